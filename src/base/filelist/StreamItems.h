#pragma once

#include <QString>
#include <QStringList>

class TAppStrings;
struct TVideoFileInfo;

// Entries of the video-stream list: "Auto (first video stream)", then one per video stream
// (at most 10): "1: h264 - 1920 x 1080 - 4500 kbit/s". Entry k maps stream k-1.
QStringList VideoStreamItems(const TVideoFileInfo& info, const TAppStrings* strings = nullptr);

// Entries of the audio-track list: "Auto (first audio track)", then one per audio stream (at
// most 98): "1: AAC - 128 kbit/s - Channels: 2 - Language: eng".
QStringList AudioTrackItems(const TVideoFileInfo& info, const TAppStrings* strings = nullptr);

// The index to select after a list was rebuilt: the old one when it still exists, else 0.
int RestoredItemIndex(int oldIndex, int itemCount);
