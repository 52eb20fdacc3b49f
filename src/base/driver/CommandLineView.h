#pragma once

#include "base/builders/BuildEnvironment.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TSettingsState;
struct TVideoFileInfo;

// One FFmpeg run as the command-line view shows it: the program, the arguments (which may hold
// a line break) and the output name.
struct TCommandLineBlock {
    QString FFmpeg;
    QString Params;
    QString Output;
};

// The arguments of one run made readable: runs of three blanks shortened, the output
// placeholder removed, the text trimmed and a line break put before the first "-c:v".
QString CommandLineViewParams(const QString& params);

// The blocks the view shows for the current settings: one for a one-pass job, two for a
// two-pass job. `inputPath` empty means no row is selected: the input is then the placeholder
// "<input_file>" and `info` should be an emptied record. `now` is the time-stamp token's clock
// (invalid: the current time).
QList<TCommandLineBlock> CommandLineViewBlocks(const TSettingsState& state, const TVideoFileInfo& info,
                                               const TBuildEnvironment& env, const QString& inputPath,
                                               const QDateTime& now = {});

// The text area's lines: per block the quoted program, the arguments and the quoted output
// name, with an empty line before every block but the first.
QStringList CommandLineViewLines(const QList<TCommandLineBlock>& blocks);
