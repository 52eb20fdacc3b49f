#include "base/core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The permission bits a newly created file gets here (0666 less the umask), read without
// changing the process-wide umask.
mode_t newFileMode() {
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
        }
    }
    return 0666 & ~mask;
}

// Writes all of `data` to `fd`; false with errno set on the first failed or short write.
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

TWriteResult WriteFileAtomically(const QString& path, const QByteArray& data, LinkPolicy links) {
    if (path.isEmpty())
        return TWriteResult::cannotWrite(path, QStringLiteral("no file name"));

    QString target = path;
    const QFileInfo info(path);
    if (links == LinkPolicy::Follow && info.isSymLink()) {
        const QString resolved = info.canonicalFilePath();
        // A dangling link is replaced like a missing file.
        if (!resolved.isEmpty())
            target = resolved;
    }
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing = {};
    const bool exists = ::lstat(targetName.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return TWriteResult::cannotWrite(path, QStringLiteral("it is a folder"));

    const QString dir = QFileInfo(target).absolutePath();
    QByteArray temp =
        QFile::encodeName(dir + QStringLiteral("/.") + QFileInfo(target).fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return TWriteResult::cannotWrite(path, systemReason(errno));

    auto fail = [&](int error, bool open) {
        if (open)
            ::close(fd);
        ::unlink(temp.constData());
        return TWriteResult::cannotWrite(path, systemReason(error));
    };
    const mode_t mode = exists && S_ISREG(existing.st_mode) ? (existing.st_mode & 07777) : newFileMode();
    if (::fchmod(fd, mode) != 0)
        return fail(errno, true);
    if (!writeAll(fd, data.constData(), data.size()))
        return fail(errno, true);
    // The data must be on the disk before the name points at it, or a crash right after the
    // rename could leave an empty file where the old one was.
    if (::fsync(fd) != 0)
        return fail(errno, true);
    if (::close(fd) != 0)
        return fail(errno, false);
    if (::rename(temp.constData(), targetName.constData()) != 0)
        return fail(errno, false);

    // Make the new name itself lasting; a file system that cannot sync folders has done what
    // it can.
    const int dirFd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return TWriteResult::success();
}
