#pragma once

#include "base/media/VideoFileInfo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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

// Called with each record of GetVideoFileInfos: its index in the list of names, and the record.
using TProbedFile = std::function<void(int index, std::shared_ptr<TVideoFileInfo> info)>;

// Probes several files and gives each the record GetVideoFileInfo would give it, but reads
// the regular files with one FFmpeg run for many of them (`ffmpeg -i a -i b ...`), so that the
// program is started once instead of once per file. FFmpeg stops at the first input it cannot
// read: that file is probed alone, as is any file whose part of the output did not come out
// whole, and the files after it are read in a further run. A run in which FFmpeg opens no further
// input for ProbeTimeLimitMs ends, and the file it stalled on ends as a failed probe. The records
// come in the order of `fileNames`, on the calling thread, each as soon as it is made.
void GetVideoFileInfos(const QStringList& fileNames, const QString& ffmpegExe,
                       const QString& mediaInfoLibrary, const std::function<bool()>& cancelled,
                       const TProbedFile& onProbed);
