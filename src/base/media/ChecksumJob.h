#pragma once

#include "base/media/FileChecksums.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// Computes the checksums of one file on a thread of its own and reports back through signals,
// which arrive on the thread this object lives in. One pass at a time: starting again cancels
// the running pass, whose result is then dropped.
class TChecksumJob : public QObject {
    Q_OBJECT

public:
    explicit TChecksumJob(QObject* parent = nullptr);
    ~TChecksumJob() override;

    void start(const QString& fileName, const TChecksumKinds& kinds = {});
    // Asks the running pass to stop; `finished` follows with Cancelled set.
    void cancel();
    bool isRunning() const { return FThread != nullptr; }
    // Blocks until no pass runs (for the end of the program and for tests).
    void wait();

signals:
    void progress(qint64 done, qint64 total);
    void finished(const QString& fileName, const TFileChecksums& result);

private:
    struct TRun {
        std::atomic<bool> Cancel{false};
        std::atomic<qint64> Done{0};
    };
    QThread* FThread = nullptr;
    std::shared_ptr<TRun> FRun;
    quint64 FGeneration = 0;
};
