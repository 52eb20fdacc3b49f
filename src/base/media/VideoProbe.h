#pragma once

#include "base/media/VideoFileInfo.h"

#include <QString>

#include <functional>

// Probes one file: runs `ffmpeg -i <file>`, reads what it prints about the input, adds the
// MediaInfo pass (when `mediaInfoLibrary` is not empty) and reconciles a few values. Always
// returns a record; when the file or ffmpeg is missing it holds only FileName and FileSize.
// Chapters are left cleared (ReadChapters fills them). The probe ends as failed after
// ProbeTimeLimitMs, or at once when `cancelled` (asked at least every 100 ms) answers true.
// Only regular files are handed to MediaInfo, which reads in this process and could not be
// stopped on a pipe or a device.
TVideoFileInfo GetVideoFileInfo(const QString& fileName, const QString& ffmpegExe,
                                const QString& mediaInfoLibrary = QString(),
                                const std::function<bool()>& cancelled = {});
