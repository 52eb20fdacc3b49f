#pragma once

#include "base/media/VideoFileInfo.h"

#include <QString>

// Undoes ffprobe's INI escapes of the whole report text, in a fixed order.
QString UnescapeFFprobeIni(const QString& text);

// Reads the chapters of ffprobe's captured INI report (already joined into one text) into
// info.Chapters, incrementing info.ChapterCount. Stops at the first missing chapter or the first
// chapter whose times do not read; at most MaxChapters.
void ParseChaptersReport(const QString& report, TVideoFileInfo& info);
