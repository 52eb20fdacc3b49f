/*
 * Carries out one conversion from a copied setup: it rebuilds the file list, probes the inputs
 * ahead on a second thread, runs the batch driver on the calling thread and keeps the recovery
 * file in step with the finished rows. Prober and host share one probe cache, and a pending stop
 * in FSignals also ends the probing. The objects in run() refer to one another, so the order in
 * which they are declared, and so destroyed, matters.
 */
#include "base/driver/ConversionRun.h"

#include "base/builders/BuildEnvironment.h"
#include "base/builders/FFmpegEncoders.h"
#include "base/core/EncodingParams.h"
#include "base/driver/DriverSignals.h"
#include "base/driver/ListConvertHost.h"
#include "base/driver/RecoveryFile.h"
#include "base/filelist/FileListModel.h"
#include "base/media/ProbeCache.h"
#include "base/runner/RunnerError.h"

#include <QScopeGuard>

#include <atomic>
#include <optional>
#include <thread>

TConversionRun::TConversionRun(TConversionSetup setup, TDriverSignals& driverSignals)
    : FSetup(std::move(setup)), FSignals(driverSignals) {}

TConversionRun::~TConversionRun() = default;

TRunResult TConversionRun::run() {
    TFileListModel list;
    for (int i = 0; i < FSetup.Rows.size(); ++i)
        list.insertRow(i, FSetup.Rows.at(i));

    TBuildEnvironment env = DefaultBuildEnvironment();
    env.FFmpegPath = FSetup.App.ffmpeg;
    env.FFplayPath = FSetup.App.ffplay;
    if (!env.FFmpegPath.isEmpty())
        env.Encoders = GetFFmpegEncoders(env.FFmpegPath);
    if (!FSetup.Strings.Main.Auto.isEmpty())
        env.AutoWord = FSetup.Strings.Main.Auto;

    TEncodingParams ep;
    TListConvertHost host(list, FSetup.State, FSetup.App, ep, env, &FSetup.Strings);
    // The checked inputs are probed ahead, several per FFmpeg run, beside the conversions; the
    // driver takes each record from the cache (or waits for the run that is reading it).
    TProbeCache probes(FSetup.App.ffmpeg, FSetup.App.MediaInfoDll);
    host.setAnalysis(nullptr, &probes);
    std::atomic<bool> probingOver = false;
    QStringList ahead;
    for (int i = 0; i < list.rowCount(); ++i) {
        const QString path = list.GetNgFullFileName(i);
        // Rows that share an input lead to one probe; unchecked rows and empty paths to none.
        if (list.row(i).bActive && !path.isEmpty() && !ahead.contains(path))
            ahead << path;
    }
    std::thread prober([&] {
        // Asked between groups and also handed to probeAll, so the end of the run or a stop by the
        // user can cut a group short.
        const auto cancelled = [&] { return probingOver.load() || FSignals.stopPending(); };
        for (const auto& [first, count] : SharedProbeGroups(ahead.size())) {
            if (cancelled())
                break;
            probes.probeAll(ahead.mid(first, count), cancelled, [](int, const auto&) {});
        }
    });
    // Declared after the thread, so it runs before the thread's destructor, which would end the
    // program if the thread were still joinable. The join also comes before the cache and the path
    // list go away, even when an exception leaves run().
    const auto stopProbing = qScopeGuard([&] {
        probingOver = true;
        prober.join();
    });
    TBatchDriver driver(host, FSignals);
    driver.Texts = FSetup.Texts;
    FSignals.attach(&driver);

    std::optional<TRecoveryFile> recovery;
    if (!FSetup.RecoveryFile.isEmpty()) {
        recovery.emplace(FSetup.RecoveryFile);
        // A failure here is only noted; the later rows still try to write.
        const TWriteResult written = recovery->begin(FSetup.Rows);
        if (!written)
            FRecoveryError = written.message();
    }
    // Direct: the file is written on this thread, right after the row.
    const auto connection = QObject::connect(
        &FSignals, &TDriverSignals::rowDone, &FSignals,
        [&](int row, const QString& status, const QString&, const QString&, bool ok) {
            if (!recovery)
                return;
            // The signal has no flag for an abort, so it is recognised by its status text; this
            // relies on the driver having been given the same Texts.
            TRecoveryState state = ok ? TRecoveryState::Done : TRecoveryState::Failed;
            if (status == FSetup.Texts.Aborted)
                state = TRecoveryState::Aborted;
            const TWriteResult written = recovery->rowFinished(row, status, state);
            // The first message is kept; later failures don't replace it.
            if (!written && FRecoveryError.isEmpty())
                FRecoveryError = written.message();
        },
        Qt::DirectConnection);

    TRunResult result;
    try {
        result = driver.run(FSetup.Options);
    } catch (const ERunnerError& e) {
        // The assignment to result never happened, so its counts stay 0 and bEndedEarly alone
        // marks the failure.
        FRunnerError = e.message();
        result.bEndedEarly = true;
    }
    // The handler refers to locals of this function while FSignals lives on, so it has to be cut
    // off before they go; the driver pointer is taken back for the same reason.
    QObject::disconnect(connection);
    FSignals.attach(nullptr);
    // Also reached after a runner error, so the file is removed then too.
    if (recovery)
        recovery->remove();
    return result;
}
