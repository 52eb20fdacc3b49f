#pragma once

#include "base/media/VideoFileInfo.h"

#include <QString>
#include <QStringList>

class TAppStrings;

// The values the file information window shows for one probed file, formatted as shown, and
// the pieces of its plain-text report. No widgets: the window puts them into labels, the
// report puts them after the labels' captions.
namespace FileInfoValues {

// General values, in the order of the window's rows.
enum TGeneralRow {
    grFileSize,
    grDuration,
    grOverallBitrate,
    grFormat,
    grEncodedApplication,
    grDataStreams,
    grVideoStreams,
    grAudioStreams,
    grCount
};
// Video values: codec, profile, bit rate, resolution, display aspect, frames per second, scan
// type, pixel format, bits per pixel, frames, stream size, encoded library, stream index.
enum TVideoRow {
    vrCodec,
    vrProfile,
    vrBitrate,
    vrResolution,
    vrDisplayAspect,
    vrFPS,
    vrScanType,
    vrPixelFormat,
    vrBitsPerPixel,
    vrFrames,
    vrStreamSize,
    vrEncodedLibrary,
    vrStreamIndex,
    vrCount
};
// Audio values: codec, profile, bit rate, channels, sampling rate, bits per sample, samples,
// video delay, language, stream size, encoded library, stream index.
enum TAudioRow {
    arCodec,
    arProfile,
    arBitrate,
    arChannels,
    arSamplingRate,
    arBitsPerSample,
    arSamples,
    arVideoDelay,
    arLanguage,
    arStreamSize,
    arEncodedLibrary,
    arStreamIndex,
    arCount
};

// "1.50 MB (1 572 864 bytes)" and the other general values.
QStringList General(const TVideoFileInfo& info);
// The values of video stream `index` (0-based); all empty when the stream is not there.
QStringList Video(const TVideoFileInfo& info, int index, const TAppStrings& strings);
// The values of audio stream `index` (0-based); all empty when the stream is not there.
QStringList Audio(const TVideoFileInfo& info, int index);

// The trimmed, lower-cased scan type with "interlaced" and "progressive" translated.
QString ScanTypeText(const QString& scanType, const TAppStrings& strings);

// One raw stream line of ffmpeg as the data streams grid shows it: ("Stream #0:1(eng)",
// "Audio: aac ..."), or ("", whole line) when it has no second colon after the first.
QPair<QString, QString> SplitStreamLine(const QString& line);

// The kind of a data stream row from its details: "audio", "video", "subtitle" or "".
QString StreamKind(const QString& details);

// The lines of one group of the text report, "caption value" each.
QString CaptionValue(const QString& caption, const QString& value);

} // namespace FileInfoValues
