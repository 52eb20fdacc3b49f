#pragma once

#include <QString>
#include <QStringList>

// FFmpeg prints banners, library versions and harmless decoder chatter that hide the lines
// the user needs; these are dropped before the output is shown or logged.
bool IsEncoderNoiseLine(const QString& line);

// Deletes every noise entry, walking from the last entry to the first.
void ApplyNoiseFilter(QStringList& lines);
// The same for the entries from `from` to the end, for a list whose earlier entries were
// filtered before and have not changed since.
void ApplyNoiseFilterFrom(QStringList& lines, qsizetype from);
