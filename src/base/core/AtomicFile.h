#pragma once

#include <QByteArray>
#include <QString>

// Writes `data` to `path` through a temporary file in the same folder that is renamed over the
// target, so a crash, a full disk or a failed write never leaves a half-written file: either
// the new content is complete or the old file is untouched. Returns false on any failure and
// then puts a message naming the file into *error.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);
