#pragma once

#include <QString>
#include <QStringList>

// Makes test media with the real ffmpeg from its lavfi sources, so every test works on
// files that a real encoder wrote.
namespace TestMedia {

// The ffmpeg / ffprobe found on PATH (empty when missing).
QString ffmpeg();
QString ffprobe();

// Runs ffmpeg with "-hide_banner -nostdin -y -v error" + args. Returns true on exit code 0;
// otherwise puts ffmpeg's output into *error.
bool runFFmpeg(const QStringList& args, QString* error = nullptr);

// A short H.264/AAC clip (testsrc2 + sine) of the given length and size at `path`.
// The container follows the file extension.
bool makeClip(const QString& path, double seconds = 2.0, int width = 320, int height = 240,
              QString* error = nullptr);

// Runs a program and returns its standard output (empty on failure).
QByteArray runAndCapture(const QString& program, const QStringList& args, int* exitCode = nullptr);

// One value that ffprobe reads from `file` ("format=duration", "stream=codec_name"), of the
// streams `streams` selects ("v:0") when given; trimmed, empty when ffprobe fails.
QByteArray probeEntry(const QString& file, const QString& entry, const QString& streams = {});

} // namespace TestMedia
