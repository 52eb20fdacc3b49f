/*
 * Keeps the probe result of each path together with the file's size and modification time, and
 * returns it only while both still match. FMutex guards the entries and the pending counts, and is
 * not held while files are read. probeAll marks its files as pending, so that probe can wait for a
 * running batch instead of reading the same file again.
 */
#include "base/media/ProbeCache.h"

#include "base/media/VideoProbe.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <vector>

TProbeCache::TProbeCache(QString ffmpegExe, QString mediaInfoLibrary)
    : FFFmpeg(std::move(ffmpegExe)), FMediaInfo(std::move(mediaInfoLibrary)) {}

TProbeCache::TStamp TProbeCache::stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toUTC()};
}

std::shared_ptr<const TVideoFileInfo> TProbeCache::find(const QString& path) const {
    const TStamp now = stampOf(path);
    // The file system was asked before taking the lock, so a slow disk does not block other
    // threads. An outdated entry is not removed here; a later keep replaces it.
    std::lock_guard<std::mutex> lock(FMutex);
    const auto it = FEntries.constFind(path);
    if (it == FEntries.cend() || now.Size < 0 || !(it->Stamp == now))
        return nullptr;
    return it->Info;
}

std::shared_ptr<const TVideoFileInfo> TProbeCache::probe(const QString& path,
                                                         const std::function<bool()>& cancelled) {
    if (auto known = find(path))
        return known;
    {
        std::unique_lock<std::mutex> lock(FMutex);
        // A cancellation does not signal the condition, hence the wake-up every 50 ms to ask for
        // it.
        while (FPending.contains(path) && !(cancelled && cancelled()))
            FPendingDone.wait_for(lock, std::chrono::milliseconds(50));
    }
    // The batch may have stored the record meanwhile. If it was cancelled or the file changed,
    // this call reads the file itself.
    if (auto known = find(path))
        return known;
    // The stamp is taken first: a file that changes while it is read gets a stamp that no
    // longer matches, so it is probed again next time.
    const TStamp stamp = stampOf(path);
    auto info =
        std::make_shared<const TVideoFileInfo>(GetVideoFileInfo(path, FFFmpeg, FMediaInfo, cancelled));
    keep(path, stamp, info, cancelled);
    return info;
}

void TProbeCache::keep(const QString& path, const TStamp& stamp, std::shared_ptr<const TVideoFileInfo> info,
                       const std::function<bool()>& cancelled) {
    // A cancelled read may be incomplete, so it is handed to the caller but not remembered.
    if (stamp.Size < 0 || (cancelled && cancelled()))
        return;
    std::lock_guard<std::mutex> lock(FMutex);
    FEntries.insert(path, TEntry{stamp, std::move(info)});
}

void TProbeCache::probeAll(
    const QStringList& paths, const std::function<bool()>& cancelled,
    const std::function<void(int index, std::shared_ptr<const TVideoFileInfo> info)>& onProbed) {
    // Three parallel lists: with paths A, B, C and only B cached, `unknown` is A, C and `indexes`
    // is 0, 2, so result 1 is reported as index 2.
    QStringList unknown;
    QList<int> indexes;
    QList<TStamp> stamps;
    for (int i = 0; i < paths.size(); ++i) {
        if (auto known = find(paths.at(i))) {
            onProbed(i, std::move(known));
            continue;
        }
        unknown << paths.at(i);
        indexes << i;
        stamps << stampOf(paths.at(i));
    }
    // The caller must hold FMutex. Counting instead of flagging lets a path listed twice, or in
    // two overlapping batches, stay pending until its last reader is done.
    const std::function<void(const QString&)> release = [this](const QString& path) {
        const auto it = FPending.find(path);
        if (it != FPending.end() && --it.value() <= 0)
            FPending.erase(it);
    };
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        for (const QString& path : std::as_const(unknown))
            ++FPending[path];
    }
    std::vector<bool> released(std::size_t(unknown.size()), false);
    // Whatever ends the run (also an exception), nobody may be left waiting for its files.
    struct TReleaseRest {
        TProbeCache& Cache;
        const QStringList& Paths;
        std::vector<bool>& Released;
        const std::function<void(const QString&)>& Release;
        ~TReleaseRest() {
            {
                // Covers only files whose callback has not released them; a second release would
                // take away the count of another batch.
                const std::lock_guard<std::mutex> lock(Cache.FMutex);
                for (qsizetype k = 0; k < Paths.size(); ++k)
                    if (!Released[std::size_t(k)])
                        Release(Paths.at(k));
            }
            Cache.FPendingDone.notify_all();
        }
    } releaseRest{*this, unknown, released, release};
    GetVideoFileInfos(unknown, FFFmpeg, FMediaInfo, cancelled,
                      [&](int k, std::shared_ptr<TVideoFileInfo> info) {
                          std::shared_ptr<const TVideoFileInfo> record = std::move(info);
                          // Stored before the release, so a waiting probe finds the record as soon
                          // as it wakes.
                          keep(unknown.at(k), stamps.at(k), record, cancelled);
                          {
                              const std::lock_guard<std::mutex> lock(FMutex);
                              release(unknown.at(k));
                              // Written under the lock because std::vector<bool> packs its
                              // elements, so writes to different ones can still collide.
                              released[std::size_t(k)] = true;
                          }
                          FPendingDone.notify_all();
                          // Called without the lock, so the callback may use this cache without a
                          // deadlock.
                          onProbed(indexes.at(k), std::move(record));
                      });
}

void TProbeCache::remove(const QString& path) {
    std::lock_guard<std::mutex> lock(FMutex);
    FEntries.remove(path);
}

int TProbeCache::size() const {
    std::lock_guard<std::mutex> lock(FMutex);
    return int(FEntries.size());
}

// Splits the files into (first, count) runs, a short one and then longer ones: 40 files give
// (0,4), (4,16), (20,16), (36,4). No files give no groups.
QList<std::pair<qsizetype, qsizetype>> SharedProbeGroups(qsizetype files) {
    constexpr qsizetype firstRun = 4;
    constexpr qsizetype longestRun = 16;
    QList<std::pair<qsizetype, qsizetype>> groups;
    // The step uses the old size before the size changes; swapping the two would skip files after
    // the first run.
    for (qsizetype first = 0, size = firstRun; first < files; first += size, size = longestRun)
        groups.append({first, std::min(size, files - first)});
    return groups;
}
