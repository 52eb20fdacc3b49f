#pragma once

#include <QString>

// The clips that media reports are tried on, made with the real ffmpeg from lavfi sources.
namespace ReportClips {

// MP4: one H.264 video stream and two AAC audio tracks (English, German), 1 s.
bool makeTwoAudioMp4(const QString& path, QString* error = nullptr);
// MKV: video, audio, an SRT subtitle track and two chapters ("Opening", "Ending"), 2 s.
bool makeChaptersSubtitlesMkv(const QString& path, QString* error = nullptr);
// M4A: one AAC audio stream, nothing else, 1 s.
bool makeAudioOnly(const QString& path, QString* error = nullptr);
// The first 2 KB of a real MP4 followed by random bytes: a damaged file.
bool makeDamaged(const QString& path, QString* error = nullptr);

// The four clips above in `dir`: "two audio.mp4" (a blank in the name on purpose),
// "chapters.mkv", "audio.m4a" and "damaged.mp4".
struct TClipSet {
    QString Mp4, Mkv, AudioOnly, Damaged;
};
bool makeAll(const QString& dir, TClipSet& clips, QString* error = nullptr);

} // namespace ReportClips
