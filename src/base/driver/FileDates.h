#pragma once

#include <QDateTime>
#include <QString>

// The dates of an input, kept so that its output can be given the same ones. Linux cannot set
// the creation time, so the modification and access times are carried over.
struct TFileDates {
    bool bValid = false;
    QDateTime Created;
    QDateTime Modified;
    QDateTime Accessed;

    static TFileDates Read(const QString& path);
    // Gives `path` the kept modification and access times; false when nothing was kept or the
    // system refused.
    bool applyTo(const QString& path) const;
};
