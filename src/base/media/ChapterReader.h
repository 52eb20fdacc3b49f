#pragma once

#include "base/media/VideoFileInfo.h"

#include <QString>

// Reads the chapters of `fileName` with ffprobe's INI report into info.Chapters, counting them in
// info.ChapterCount (incremented, not reset: pass a record cleared of chapters). Nothing happens
// when the file or ffprobe is missing; ffprobe's failures simply give no chapters.
void ReadChapters(const QString& fileName, const QString& ffprobeExe, TVideoFileInfo& info);
