/*
 * Runs a preview in two steps: start() ends the previous one, notes the request and hands the file
 * to the probe; launch() then builds the parameters from the probe's result and starts either the
 * player alone or FFmpeg piped into the player. Each launch ends in either started or failed. The
 * end of the processes is passed on as finished.
 */
#include "gui/preview/PreviewController.h"

#include "base/builders/RunnableArgs.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/AtomicFile.h"
#include "base/core/ToolLocators.h"
#include "base/filelist/FileListModel.h"
#include "base/runner/RunnerError.h"

TPreviewController::TPreviewController(TAppParams& ap, const TAppStrings& strings,
                                       const TSettingsState& state, const TFileListModel& list,
                                       QObject* parent)
    : QObject(parent), FAp(ap), FStrings(strings), FState(state), FList(list) {
    connect(&FProcesses, &TPreviewProcesses::finished, this, &TPreviewController::finished);
}

TPreviewController::~TPreviewController() {
    FProbe.cancel();
    // Signals are blocked before the stop, so that ending the processes does not emit finished
    // from an object being destroyed.
    FProcesses.blockSignals(true);
    FProcesses.stop();
}

void TPreviewController::stop() {
    FProbe.cancel();
    FProcesses.stop();
}

void TPreviewController::start(TPreviewKind kind, int row, bool fromPercent, int percent) {
    stop();
    // The start request is stored before the row is checked, so it is kept even when the row is
    // invalid and nothing gets previewed.
    FStartFlag = fromPercent;
    FStartPercent = fromPercent ? PreviewPercent(percent) : 0;
    if (!FList.IsValidRowIndex(row))
        return;

    TPreviewRequest request;
    request.InputPath = FList.GetNgFullFileName(row);
    if (FList.IsChapterRow(row)) {
        const TFileListRow& r = FList.row(row);
        request.Chapter = TChapterRange{qint32(r.ChapterStart), qint32(r.ChapterEnd)};
    }
    request.bFromPercent = FStartFlag;
    request.Percent = FStartPercent;

    const QString ffmpeg = GetFFmpegExe(FAp);
    const QString ffplay = GetFFplayExe(FAp);
    // The request is captured by value because the callback runs after start() has returned.
    // Cancelling the probe drops the callback, so a replaced preview never reaches launch().
    FProbe.start(request.InputPath, ffmpeg, ffplay, FAp.MediaInfoDll, FStrings.Main.Auto,
                 [this, kind, request](const TRowProbeResult& probe) { launch(kind, request, probe); });
}

void TPreviewController::launch(TPreviewKind kind, const TPreviewRequest& request,
                                const TRowProbeResult& probe) {
    // The record and both vectors are emptied first, so nothing from an earlier preview remains
    // when this one fails.
    FEp = TEncodingParams();
    FFFmpegArgs.clear();
    FPlayerArgs.clear();
    QStringList errors;
    GetPreviewParams(FEp, FState, probe.Info, probe.Env, request, &errors);
    // Only an error in the part that this kind of preview uses stops it; other collected errors
    // are not reported here.
    if (PreviewHasErrorFragment(FEp, kind)) {
        errors.removeDuplicates();
        emit failed(errors.join(u'\n'));
        return;
    }
    try {
        if (kind == TPreviewKind::Filters) {
            FPlayerArgs = ArgumentVector(FEp.ParamsFFplay, FEp);
            FProcesses.startPlayer(FEp.ffplay, FPlayerArgs);
        } else {
            // The script shows the user what runs; the programs themselves are started directly.
            if (!FAp.BatPreview.isEmpty())
                static_cast<void>(WriteFileAtomically(FAp.BatPreview, PreviewScriptText(FEp)));
            if (!SplitPreviewEncoding(FEp, FFFmpegArgs, FPlayerArgs)) {
                // When the split fails, the unsplit text itself serves as the message.
                emit failed(FEp.ParamsPreviewEncoding);
                return;
            }
            FProcesses.startPiped(FEp.ffmpeg, FFFmpegArgs, FEp.ffplay, FPlayerArgs);
        }
    } catch (const ERunnerError& e) {
        emit failed(e.message());
        return;
    }
    emit started();
}
