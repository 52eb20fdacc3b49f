#pragma once

#include "base/core/WriteResult.h"

#include <QByteArray>
#include <QString>

// What to do when the target name is a symbolic link.
enum class LinkPolicy {
    Follow,  // replace the file the link points to (a linked settings file stays linked)
    Replace, // replace the link itself; nothing is ever written through it
};

// Writes `data` to `path` through a temporary file in the same folder that is renamed over the
// target. Every write, the flush to the disk and the close are checked; on any failure the
// temporary file is removed and the old file stays byte for byte as it was, so a crash or a
// full disk never leaves a half-written file and never reports success. A replaced file keeps
// its permissions; a new one gets the usual permissions of new files.
TWriteResult WriteFileAtomically(const QString& path, const QByteArray& data,
                                 LinkPolicy links = LinkPolicy::Follow);
