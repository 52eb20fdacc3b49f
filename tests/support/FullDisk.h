#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace TestSupport {

// A folder whose disk can be made full. As root it is a small tmpfs mounted for the test and
// filled up by `fill()`; otherwise `fill()` sets the file size limit to 0 for this process, so
// every write that grows a file fails as a full disk would. Files written before `fill()` stay
// readable; `release()` (or the destructor) undoes both.
class TFullDisk {
public:
    TFullDisk() {
        if (!FTemp.isValid()) {
            FProblem = QStringLiteral("no temporary folder");
            return;
        }
        FPath = FTemp.path();
        if (::geteuid() == 0) {
            const QByteArray where = QFile::encodeName(FPath);
            if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=256k") != 0) {
                FProblem = QStringLiteral("cannot mount a small tmpfs as root: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno)));
                return;
            }
            FMounted = true;
        }
    }
    ~TFullDisk() { release(); }
    TFullDisk(const TFullDisk&) = delete;
    TFullDisk& operator=(const TFullDisk&) = delete;

    bool isValid() const { return FProblem.isEmpty(); }
    // Why the full disk cannot be made here.
    QString problem() const { return FProblem; }
    QString path() const { return FPath; }
    QString filePath(const QString& name) const { return FPath + u'/' + name; }

    // From now on nothing more fits.
    bool fill() {
        if (FMounted) {
            const QByteArray filler = QFile::encodeName(filePath(QStringLiteral(".filler")));
            const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0)
                return false;
            const QByteArray block(4096, 'x');
            while (::write(fd, block.constData(), size_t(block.size())) > 0) {
            }
            // The last partial block, byte by byte.
            while (::write(fd, "x", 1) == 1) {
            }
            ::close(fd);
            return true;
        }
        if (::getrlimit(RLIMIT_FSIZE, &FOldLimit) != 0)
            return false;
        FOldXfsz = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = FOldLimit;
        none.rlim_cur = 0;
        FLimited = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
        return FLimited;
    }

    // Room again (the filler removed, the size limit back), then unmounted at the end.
    void makeRoom() {
        if (FMounted)
            QFile::remove(filePath(QStringLiteral(".filler")));
        if (FLimited) {
            ::setrlimit(RLIMIT_FSIZE, &FOldLimit);
            std::signal(SIGXFSZ, FOldXfsz);
            FLimited = false;
        }
    }

    void release() {
        makeRoom();
        if (FMounted) {
            ::umount2(QFile::encodeName(FPath).constData(), MNT_DETACH);
            FMounted = false;
        }
    }

private:
    QTemporaryDir FTemp;
    QString FPath;
    QString FProblem;
    bool FMounted = false;
    bool FLimited = false;
    rlimit FOldLimit = {};
    void (*FOldXfsz)(int) = SIG_DFL;
};

} // namespace TestSupport
