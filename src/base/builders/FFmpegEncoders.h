#pragma once

#include <QSet>
#include <QString>

// The encoder names the FFmpeg program at ffmpegExe offers ("libx264", "aac", ...), asked once
// per path with "-hide_banner -encoders" and cached. Empty when the program cannot be run.
QSet<QString> GetFFmpegEncoders(const QString& ffmpegExe);

// Encoder names from the output of "ffmpeg -encoders": the second word of every line after the
// " ------" separator whose first word is a six-character flag field.
QSet<QString> ParseFFmpegEncoders(const QString& output);
