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

// The output of one `ffmpeg -i a -i b ...` run, cut into what `ffmpeg -i` of each input alone
// would have said about it.
struct TProbeOutputParts {
    // One entry per input whose description came out whole, from the first input on: the lines
    // printed while it was opened and its description, numbered as the only input ("#0:").
    QList<QStringList> Inputs;
    // The description after those when the output ends inside it (nothing followed, so it may be
    // incomplete); `bCut` tells whether there is one.
    QStringList Cut;
    bool bCut = false;
};
TProbeOutputParts SplitProbeOutputByInput(const QStringList& lines, int inputs);
