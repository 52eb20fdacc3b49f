#pragma once

#include "base/builders/BuildEnvironment.h"
#include "base/media/VideoFileInfo.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// What a preview or the command-line view needs to know before it builds: the FFmpeg probe of
// the file and the build environment of the located tools.
struct TRowProbeResult {
    QString FileName; // empty: no file was probed, Info is an emptied record
    TVideoFileInfo Info;
    TBuildEnvironment Env;
};

// Probes one file (and asks FFmpeg for its encoders) on a pool thread, so the window never waits
// for FFmpeg. The result comes back on this object's thread. A new start or cancel() drops the
// one on its way; so does the end of this object.
class TRowProbe : public QObject {
    Q_OBJECT
public:
    explicit TRowProbe(QObject* parent = nullptr);
    ~TRowProbe() override;

    // `done` runs with the result unless it was dropped. An empty fileName probes nothing: the
    // record is then emptied.
    void start(const QString& fileName, const QString& ffmpeg, const QString& ffplay,
               const QString& mediaInfoLibrary, const QString& autoWord,
               std::function<void(const TRowProbeResult&)> done);
    void cancel();
    bool isBusy() const { return FBusy; }

private:
    std::shared_ptr<std::atomic_bool> FCancelled;
    quint64 FGeneration = 0;
    bool FBusy = false;
};
