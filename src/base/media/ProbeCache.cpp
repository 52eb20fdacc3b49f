#include "base/media/ProbeCache.h"

#include "base/media/VideoProbe.h"

#include <QFileInfo>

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
    // The stamp is taken first: a file that changes while it is read gets a stamp that no
    // longer matches, so it is probed again next time.
    const TStamp stamp = stampOf(path);
    auto info =
        std::make_shared<const TVideoFileInfo>(GetVideoFileInfo(path, FFFmpeg, FMediaInfo, cancelled));
    if (stamp.Size >= 0 && !(cancelled && cancelled())) {
        std::lock_guard<std::mutex> lock(FMutex);
        FEntries.insert(path, TEntry{stamp, info});
    }
    return info;
}

void TProbeCache::remove(const QString& path) {
    std::lock_guard<std::mutex> lock(FMutex);
    FEntries.remove(path);
}

int TProbeCache::size() const {
    std::lock_guard<std::mutex> lock(FMutex);
    return int(FEntries.size());
}
