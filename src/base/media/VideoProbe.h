#pragma once

#include "base/media/VideoFileInfo.h"

#include <QString>

// Probes one file: runs `ffmpeg -i <file>`, reads what it prints about the input, adds the
// MediaInfo pass (when `mediaInfoLibrary` is not empty) and reconciles a few values. Always
// returns a record; when the file or ffmpeg is missing it holds only FileName and FileSize.
// Chapters are left cleared (ReadChapters fills them).
TVideoFileInfo GetVideoFileInfo(const QString& fileName, const QString& ffmpegExe,
                                const QString& mediaInfoLibrary = QString());
