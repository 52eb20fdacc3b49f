#pragma once

#include "base/media/VideoFileInfo.h"

#include <QString>
#include <QStringList>

// "h:m:s.f" (with "." or ",") to seconds. Text without ":" gives 0; with one ":" only the hours.
double TimeStrToSeconds(const QString& text);

// A byte count as text: " 5 bytes" (suffix for small sizes), "1.50 KB", "2.00 MB", "1.23 GB".
QString SizeToStr(qint64 size, const QString& smallSuffix = QStringLiteral(" bytes"));

// Reads what `ffmpeg -i <file>` printed about its input (the captured console lines) into
// `info`: duration, start, overall bit rate estimate, the raw stream lines and the video and
// audio streams. Fields that the output does not give keep their values.
void ParseFFmpegProbeOutput(const QStringList& lines, TVideoFileInfo& info);
