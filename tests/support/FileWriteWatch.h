#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

namespace TestSupport {

// Watches the folder of one file through inotify and counts how the file was written since the
// watch began: put in place by a rename (an atomic write: a finished temporary file renamed over
// it) or written in place (opened for writing and closed).
class TFileWriteWatch {
public:
    explicit TFileWriteWatch(const QString& path)
        : FName(QFile::encodeName(QFileInfo(path).fileName())), FFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (FFd >= 0)
            FWatch = inotify_add_watch(FFd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                       IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~TFileWriteWatch() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileWriteWatch(const TFileWriteWatch&) = delete;
    TFileWriteWatch& operator=(const TFileWriteWatch&) = delete;

    bool valid() const { return FFd >= 0 && FWatch >= 0; }
    // Renames onto the file: one per atomic write.
    int renames() {
        drain();
        return FRenames;
    }
    // Writes into the file itself, which a reader could see half done.
    int inPlaceWrites() {
        drain();
        return FInPlace;
    }

private:
    void drain() {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(FFd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len > 0 && FName == QByteArray(e->name)) {
                    if (e->mask & IN_MOVED_TO)
                        ++FRenames;
                    if (e->mask & IN_CLOSE_WRITE)
                        ++FInPlace;
                }
                at += ssize_t(sizeof(inotify_event)) + ssize_t(e->len);
            }
        }
    }

    QByteArray FName;
    int FFd = -1;
    int FWatch = -1;
    int FRenames = 0;
    int FInPlace = 0;
};

} // namespace TestSupport
