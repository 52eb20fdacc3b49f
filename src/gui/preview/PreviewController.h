#pragma once

#include "base/builders/PreviewJob.h"
#include "base/core/EncodingParams.h"
#include "base/runner/PreviewProcesses.h"
#include "gui/preview/RowProbe.h"

#include <QObject>
#include <QString>

#include <optional>

class TAppStrings;
class TFileListModel;
class TSettingsState;
struct TAppParams;

// The two previews of the selected file: the player with the filter chain, or FFmpeg encoding
// with every setting into a pipe that the player reads. A start probes the file off the window's
// thread, builds the arguments and starts the programs; starting another preview, stop() and the
// end of this object end the running one.
class TPreviewController : public QObject {
    Q_OBJECT
public:
    TPreviewController(TAppParams& ap, const TAppStrings& strings, const TSettingsState& state,
                       const TFileListModel& list, QObject* parent = nullptr);
    ~TPreviewController() override;

    // Previews `row` of the file list. With fromPercent (a "Start from N%" entry) the preview
    // starts at that share of the file's duration and runs to its end; otherwise at the time
    // range of the settings or the row's chapter.
    void start(TPreviewKind kind, int row, bool fromPercent, int percent);
    // Ends the running preview and drops one being prepared.
    void stop();

    // The player (and FFmpeg) run.
    bool isRunning() const { return FProcesses.isRunning(); }
    // A start is waiting for its probe.
    bool isPreparing() const { return FProbe.isBusy(); }
    TPreviewProcesses& processes() { return FProcesses; }
    // The record of the last preview that was started, with the vectors the programs got.
    const TEncodingParams& params() const { return FEp; }
    const QStringList& ffmpegArguments() const { return FFFmpegArgs; }
    const QStringList& playerArguments() const { return FPlayerArgs; }

    // The program-wide "start from" request of the menu entries; a conversion clears it.
    bool startFlag() const { return FStartFlag; }
    int startPercent() const { return FStartPercent; }
    void clearStartRequest() { FStartFlag = false; }

signals:
    void started();
    // The preview is over (the user closed the player, or it was stopped).
    void finished();
    // The programs could not be started, or the settings are not valid; the text says why.
    void failed(const QString& message);

private:
    void launch(TPreviewKind kind, const TPreviewRequest& request, const TRowProbeResult& probe);

    TAppParams& FAp;
    const TAppStrings& FStrings;
    const TSettingsState& FState;
    const TFileListModel& FList;
    TPreviewProcesses FProcesses;
    TRowProbe FProbe;
    TEncodingParams FEp;
    QStringList FFFmpegArgs;
    QStringList FPlayerArgs;
    bool FStartFlag = false;
    int FStartPercent = 0;
};
