/*
 * Probes a file on the global thread pool and delivers the result to a callback on the owner's
 * thread through a promise and a watcher. Each start first cancels the previous one, so at most
 * one result is awaited. Two guards drop an old probe: a shared flag that the pool thread polls,
 * and a generation number compared on delivery.
 */
#include "gui/preview/RowProbe.h"

#include "base/media/VideoProbe.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

TRowProbe::TRowProbe(QObject* parent) : QObject(parent) {}

TRowProbe::~TRowProbe() {
    cancel();
}

void TRowProbe::cancel() {
    if (FCancelled)
        FCancelled->store(true);
    FCancelled.reset();
    // A probe may have finished before it saw the flag; the new number makes its waiting result
    // stale.
    ++FGeneration;
    FBusy = false;
}

void TRowProbe::start(const QString& fileName, const QString& ffmpeg, const QString& ffplay,
                      const QString& mediaInfoLibrary, const QString& autoWord,
                      std::function<void(const TRowProbeResult&)> done) {
    cancel();
    const quint64 generation = FGeneration;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    FCancelled = cancelled;
    FBusy = true;

    // The watcher belongs to this object: when it goes, the result has nowhere to go and is
    // dropped; the pool thread only ever touches the promise.
    auto promise = std::make_shared<QPromise<TRowProbeResult>>();
    auto* watcher = new QFutureWatcher<TRowProbeResult>(this);
    // Connected before setFuture() so that the finished signal cannot be missed.
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, generation, done = std::move(done)] {
                watcher->deleteLater();
                if (generation != FGeneration || watcher->future().resultCount() == 0)
                    return;
                // Cleared before the callback, which may call start() again and set it anew.
                FBusy = false;
                done(watcher->future().result());
            });
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start(
        [promise, cancelled, fileName, ffmpeg, ffplay, mediaInfoLibrary, autoWord] {
            TRowProbeResult result;
            result.FileName = fileName;
            result.Env = ToolBuildEnvironment(ffmpeg, ffplay, autoWord);
            if (fileName.isEmpty())
                ClearVideoFileInfo(result.Info);
            else
                result.Info = GetVideoFileInfo(fileName, ffmpeg, mediaInfoLibrary,
                                               [cancelled] { return cancelled->load(); });
            if (!cancelled->load())
                promise->addResult(result);
            // Finished even when cancelled and without a result, so that the watcher still fires
            // and deletes itself.
            promise->finish();
        });
}
