#pragma once

#include "base/builders/BuildEnvironment.h"
#include "base/core/EncodingParams.h"
#include "base/core/FileIdentity.h"
#include "base/driver/ConvertHost.h"
#include "base/driver/OutputNaming.h"
#include "base/media/VideoFileInfo.h"

#include <QSet>
#include <memory>

struct TAppParams;
class TAnalysisPool;
class TAppStrings;
class TFileListModel;
class TProbeCache;
class TSettingsState;

// The batch driver's view of the real program: the file list's rows, the FFmpeg probe, output
// naming and the argument builders working on the settings state. The one TEncodingParams of
// the run is refilled for every row.
class TListConvertHost : public TConvertHost {
public:
    TListConvertHost(TFileListModel& list, const TSettingsState& state, const TAppParams& app,
                     TEncodingParams& ep, TBuildEnvironment env, const TAppStrings* strings = nullptr);

    // The analysis still running for the list, and the probes it keeps for the conversion: a
    // row's probe is then taken from there while its file has not changed.
    void setAnalysis(TAnalysisPool* pool, TProbeCache* probes);

    bool awaitRow(int row) override;
    void beginRun(const TRunContext& context) override;
    int RowCount() const override;
    bool isRowChecked(int row) const override;
    QString rowInputPath(int row) const override;
    bool IsChapterRow(int row) const override;
    bool prepareRun() override;
    void probeInput(const QString& path) override;
    qint64 probedSeconds() const override;
    quint64 probedFrameCount() const override;
    TRowNaming nameOutput(int row, bool isChapter, const QString& doneStatus) override;
    TRowJob buildJob(int row, const QString& input, const QString& output) override;
    TOutputProbe probeOutput(const QString& output, bool full,
                             const std::function<bool()>& cancelled) override;
    bool isListedInput(const QString& path) const override;

    // The probe of the current input.
    const TVideoFileInfo& currentFileInfo() const { return *FInfo; }

private:
    TFileListModel& FList;
    const TSettingsState& FState;
    const TAppParams& FApp;
    TEncodingParams& FEp;
    TBuildEnvironment FEnv;
    const TAppStrings* FStrings;
    std::shared_ptr<const TVideoFileInfo> FInfo;
    TAnalysisPool* FPool = nullptr;
    TProbeCache* FProbes = nullptr;
    QString FProbedPath;
    QSet<TFileIdentity> FInputIds; // the listed inputs, by identity, taken at the start of a run
};
