/*
 * Shortens folder paths as plain text: "/a/b//." becomes "/a/b", "." becomes empty.
 */
#include "base/core/PathUtils.h"

using namespace Qt::StringLiterals;

QString TrimDirTrail(const QString& dir) {
    QString d = dir;
    if (d.endsWith(u"/."_s) || d == u"."_s)
        d.chop(1);
    while (d.size() > 1 && d.endsWith(u'/'))
        d.chop(1);
    return d;
}
