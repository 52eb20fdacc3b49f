#pragma once

// What the system knows about a running process, read from /proc: the argument vector it was
// started with, where its file descriptors lead and whether it is still alive.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace ProcInfo {

// The argument vector (program first) exactly as the process got it; empty when it is gone.
inline QStringList commandLine(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QStringList args;
    for (const QByteArray& part : bytes.split('\0'))
        args << QString::fromUtf8(part);
    return args;
}

// Where descriptor fd leads ("pipe:[1234]", a file path); empty when unknown.
inline QString linkTarget(const QString& link) {
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
    return n > 0 ? QFile::decodeName(QByteArray(buffer, n)) : QString();
}

inline QString fdTarget(qint64 pid, int fd) {
    return linkTarget(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd));
}

// Every path the process has open.
inline QStringList openFiles(qint64 pid) {
    QStringList out;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        out << linkTarget(fds.filePath(fd));
    return out;
}

// The parent's process id; 0 when the process is gone.
inline qint64 parentId(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

// True while the process exists and has not ended (a zombie counts as ended).
inline bool isAlive(qint64 pid) {
    if (pid <= 0)
        return false;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    return close > 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z' && stat.at(close + 2) != 'X';
}

} // namespace ProcInfo
