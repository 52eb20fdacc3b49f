/*
 * Kills the direct children of this process that run a given program, found by scanning /proc. The
 * path is resolved once, then compared with each child's exe link and, for a file starting with
 * "#!", with the child's command line. The helpers return an empty value or -1 for what they
 * cannot read, so a process that ends during the scan simply fails to match.
 */
#include "base/runner/ConsoleRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

QString readLink(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
    if (n <= 0)
        return {};
    target.truncate(n);
    return QFile::decodeName(target);
}

QByteArray readProcFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The parent id of a live process, -1 when it cannot be read or the process is a zombie.
qint64 liveParentId(const QString& procDir) {
    const QByteArray stat = readProcFile(procDir + QLatin1String("/stat"));
    // "pid (name) S ppid ...": the name may hold blanks and parentheses, so start after the last ')'.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return -1;
    // For "12 (a) b) S 7 1" the part after the last ')' splits into "S", "7" and "1": the state,
    // then the parent id.
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    if (fields.size() < 2 || fields.at(0) == "Z" || fields.at(0) == "X")
        return -1;
    bool ok = false;
    const qint64 ppid = fields.at(1).toLongLong(&ok);
    return ok ? ppid : -1;
}

// An empty path means a failed lookup, so it must not match anything, not even another empty one.
bool samePath(const QString& a, const QString& b) {
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// A script runs under its interpreter: the kernel starts "interpreter [one option] script ...".
bool runsScript(const QString& procDir, const QString& script) {
    const QList<QByteArray> argv = readProcFile(procDir + QLatin1String("/cmdline")).split('\0');
    // A relative script argument counts from the child's working folder, which may differ from
    // ours.
    const QDir cwd(readLink(procDir + QLatin1String("/cwd")));
    // Entry 0 is the interpreter. With "sh -e run.sh" the script is entry 2, without the option it
    // is entry 1.
    for (qsizetype k = 1; k <= 2 && k < argv.size(); ++k) {
        const QString arg = QFile::decodeName(argv.at(k));
        if (!arg.isEmpty() && samePath(QFileInfo(cwd, arg).canonicalFilePath(), script))
            return true;
    }
    return false;
}

} // namespace

bool TerminateApp(const QString& exePath) {
    if (exePath.isEmpty())
        return false;
    QString path = exePath;
    if (!path.contains(u'/')) {
        const QFileInfo here(QDir::current(), path);
        path = here.exists() ? here.absoluteFilePath() : QStandardPaths::findExecutable(path);
        if (path.isEmpty())
            return false;
    }
    // The exe link holds a resolved path, so symbolic links are followed here too; the result is
    // empty when the file does not exist.
    QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QFile file(target);
    const bool isScript = file.open(QIODevice::ReadOnly) && file.read(2) == "#!";

    const qint64 self = ::getpid();
    bool any = false;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        const QString procDir = QLatin1String("/proc/") + entry;
        // Other users of the same program are left alone, since only our own children pass.
        if (liveParentId(procDir) != self)
            continue;
        const bool matches = samePath(readLink(procDir + QLatin1String("/exe")), target) ||
                             (isScript && runsScript(procDir, target));
        if (matches && ::kill(pid_t(pid), SIGKILL) == 0)
            any = true;
    }
    return any;
}
