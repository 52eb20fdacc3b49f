#pragma once

// Small file chores of the tests: making files of a given content and reading them back.

#include <QByteArray>
#include <QString>

namespace TestSupport {

// Creates the file (and its missing parent folders) with `data`, replacing an older one. Ends the
// test program when the file cannot be made: every later step would test the wrong thing.
// Returns `path` unchanged, so a call can stand where the path is needed.
QString touch(const QString& path, const QByteArray& data = {});

// The same for a file whose failure the test checks itself: true when the whole of `data` is in
// the file.
bool writeFile(const QString& path, const QByteArray& data);

// A stand-in program: an sh script with `body` after its first line, runnable by everybody (so
// PATH lookups find it). Returns `path`, or an empty string when it could not be made.
QString writeScript(const QString& path, const QByteArray& body);

// The whole content of the file, empty when it cannot be read.
QByteArray readFile(const QString& path);

} // namespace TestSupport
