/*
 * Runs a checksum pass on a worker thread and posts its progress and result to the owner's thread
 * as queued calls. Each pass has its own shared cancel flag and a generation number; a queued call
 * whose number is no longer current emits nothing.
 */
#include "base/media/ChecksumJob.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

TChecksumJob::TChecksumJob(QObject* parent) : QObject(parent) {}

TChecksumJob::~TChecksumJob() {
    cancel();
    wait();
}

void TChecksumJob::start(const QString& fileName, const TChecksumKinds& kinds) {
    // The old pass must have ended before FThread is replaced, so a restart blocks until it
    // notices its cancel flag.
    cancel();
    wait();
    auto run = std::make_shared<TRun>();
    FRun = run;
    const quint64 generation = ++FGeneration;
    QPointer<TChecksumJob> self(this);
    FThread = QThread::create([self, run, fileName, kinds, generation]() {
        const TChecksumProgress onProgress = [self, run, generation](qint64 done, qint64 total) {
            run->Done = done;
            QMetaObject::invokeMethod(
                self.data(),
                [self, generation, done, total]() {
                    if (self && self->FGeneration == generation)
                        emit self->progress(done, total);
                },
                Qt::QueuedConnection);
        };
        const TFileChecksums result = ComputeFileChecksums(fileName, kinds, onProgress, &run->Cancel);
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, fileName, result]() {
                if (!self || self->FGeneration != generation)
                    return;
                // Clearing the thread first makes isRunning() false inside handlers of `finished`,
                // which may then start another pass.
                self->wait();
                emit self->finished(fileName, result);
            },
            Qt::QueuedConnection);
    });
    FThread->start();
}

void TChecksumJob::cancel() {
    if (FRun)
        FRun->Cancel = true;
}

void TChecksumJob::wait() {
    if (!FThread)
        return;
    // A QThread must not be deleted while it still runs.
    FThread->wait();
    delete FThread;
    FThread = nullptr;
}
