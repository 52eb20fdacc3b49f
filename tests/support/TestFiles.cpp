/*
 * Creates and reads small files through QFile, with writeFile as the common base: touch turns its
 * failure into a fatal end, and writeScript adds the shell line and the execute permissions.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace TestSupport {

QString touch(const QString& path, const QByteArray& data) {
    if (!writeFile(path, data)) {
        qFatal("cannot create test file %s", qPrintable(path));
    }
    return path;
}

bool writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as failure, and the flush brings out errors of buffered data while they
    // can still change the result.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() && f.flush();
}

QString writeScript(const QString& path, const QByteArray& body) {
    if (!writeFile(path, "#!/bin/sh\n" + body))
        return {};
    const bool runnable = QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadGroup | QFile::ExeGroup |
                                                          QFile::ReadOther | QFile::ExeOther);
    return runnable ? path : QString();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace TestSupport
