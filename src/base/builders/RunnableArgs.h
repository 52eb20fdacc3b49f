#pragma once

#include <QString>
#include <QStringList>

struct TEncodingParams;

// The argument vector for the console runner from one argument string of ep (Params_OnePass,
// Params_1stPass, Params_2ndPass or ParamsFFplay). The string is split by the command-line
// convention, but the input and output paths, the player path and the window titles are taken
// whole, so any character in a file name stays inside one argument.
QStringList ArgumentVector(const QString& argsText, const TEncodingParams& ep);

// The encoding preview (ParamsPreviewEncoding) as two argument vectors: FFmpeg writing Matroska
// to its standard output, and the player (ep.ffplay) reading it from its standard input.
// False when the string does not hold the pipe to the player.
bool SplitPreviewEncoding(const TEncodingParams& ep, QStringList& ffmpegArgs, QStringList& ffplayArgs);
