#pragma once

#include "base/media/VideoFileInfo.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

// The FFmpeg probes (GetVideoFileInfo) of one run, so that each file is probed once: a record
// is handed out again only while the file keeps the size and modification time it had when it
// was probed. Safe to use from several threads.
class TProbeCache {
public:
    TProbeCache(QString ffmpegExe, QString mediaInfoLibrary);

    // The stored record of `path`, or null when there is none or the file has changed since.
    std::shared_ptr<const TVideoFileInfo> find(const QString& path) const;
    // The stored record while it is current, else a new probe (stored for the next call). A probe
    // ended by `cancelled` is handed out but not kept. A file that a running probeAll is reading
    // is waited for instead of being probed a second time.
    std::shared_ptr<const TVideoFileInfo> probe(const QString& path,
                                                const std::function<bool()>& cancelled = {});
    // The same for many files: the ones without a current record are probed together, several
    // with one FFmpeg run (GetVideoFileInfos). `onProbed` gets each record with its index in
    // `paths` as soon as it is ready, the current ones first.
    void probeAll(const QStringList& paths, const std::function<bool()>& cancelled,
                  const std::function<void(int index, std::shared_ptr<const TVideoFileInfo> info)>& onProbed);
    // Forgets the record of `path` (its rows are done).
    void remove(const QString& path);
    int size() const;

private:
    struct TStamp {
        qint64 Size = -1;
        QDateTime Modified;
        bool operator==(const TStamp&) const = default;
    };
    struct TEntry {
        TStamp Stamp;
        std::shared_ptr<const TVideoFileInfo> Info;
    };
    static TStamp stampOf(const QString& path);
    void keep(const QString& path, const TStamp& stamp, std::shared_ptr<const TVideoFileInfo> info,
              const std::function<bool()>& cancelled);

    const QString FFFmpeg;
    const QString FMediaInfo;
    mutable std::mutex FMutex;
    QHash<QString, TEntry> FEntries;
    QHash<QString, int> FPending; // files that running probeAll calls are reading
    std::condition_variable FPendingDone;
};

// How the files of a run are split into shared probe runs, as (first index, count) pairs: a short
// first run, so that the first row can start converting soon, then longer ones.
QList<std::pair<qsizetype, qsizetype>> SharedProbeGroups(qsizetype files);
