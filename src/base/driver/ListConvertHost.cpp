/*
 * Connects a batch conversion to the file list, the settings, the probes and the argument
 * builders. For each row the input is probed into FInfo first, since nameOutput and buildJob both
 * read that result; probeOutput later examines the finished file on its own, without touching
 * FInfo. FEp is a reference to the caller's object: prepareRun resets it, nameOutput has its
 * picture size worked out, and buildJob refills it and copies the outcome into a separate job.
 */
#include "base/driver/ListConvertHost.h"

#include "base/builders/BuildContext.h"
#include "base/builders/CommandLines.h"
#include "base/builders/FilterArgs.h"
#include "base/builders/RunnableArgs.h"
#include "base/core/AppParams.h"
#include "base/filelist/AnalysisPool.h"
#include "base/filelist/FileListModel.h"
#include "base/media/MediaInfoLibrary.h"
#include "base/media/ProbeCache.h"
#include "base/media/ProbeOutputParser.h"
#include "base/media/VideoProbe.h"
#include "base/state/CodecSelection.h"

#include <QFileInfo>

#include <optional>

namespace {

// The streams and length of a finished file as the MediaInfo library reads them in this process,
// without starting FFmpeg; nothing when the library cannot be loaded.
std::optional<TOutputProbe> quickLook(const QString& output, const QString& library) {
    // The tests run from left to right, so loading is tried last. A name with a slash is a path
    // and must exist; a bare name skips that test and is left to the loader.
    if (library.isEmpty() || (library.contains(u'/') && !QFileInfo::exists(library)) ||
        !LoadMediaInfoLibrary(library))
        return std::nullopt;
    const TMediaInfoApi* api = MediaInfoApi();
    if (!api)
        return std::nullopt;
    TOutputProbe probe;
    probe.bFull = false;
    const TMediaInfoHandle mi(*api, output);
    // A file that cannot be opened still gives a result, unlike a library that cannot be loaded.
    // The caller therefore does not go on to the full probe.
    if (!mi.isOpen())
        return probe;
    bool known = false;
    // Missing or non-numeric counts convert to 0, so one video or audio stream is enough for the
    // file to count as readable.
    const int streams = mi.get(mskVideo, 0, QStringLiteral("StreamCount")).toInt() +
                        mi.get(mskAudio, 0, QStringLiteral("StreamCount")).toInt();
    probe.bReadable = streams > 0;
    // The value is parsed as a double because it may carry a fraction, which the cast cuts off:
    // "2000.48" gives 2000. Text that is no number gives 0.
    probe.DurationMs = qint64(mi.get(mskGeneral, 0, QStringLiteral("Duration")).toDouble(&known));
    if (!known)
        probe.DurationMs = 0;
    return probe;
}

} // namespace

TListConvertHost::TListConvertHost(TFileListModel& list, const TSettingsState& state, const TAppParams& app,
                                   TEncodingParams& ep, TBuildEnvironment env, const TAppStrings* strings)
    : FList(list), FState(state), FApp(app), FEp(ep), FEnv(std::move(env)), FStrings(strings) {
    // FInfo must point to something from the start, because probedSeconds, probedFrameCount and
    // currentFileInfo dereference it without a test, even before the first probe.
    auto none = std::make_shared<TVideoFileInfo>();
    ClearVideoFileInfo(*none);
    FInfo = std::move(none);
}

void TListConvertHost::setAnalysis(TAnalysisPool* pool, TProbeCache* probes) {
    FPool = pool;
    FProbes = probes;
}

bool TListConvertHost::awaitRow(int row) {
    // Without a pool the result is false and nothing is waited for.
    return FPool && FPool->applyUpTo(row);
}

void TListConvertHost::beginRun(const TRunContext& context) {
    TConvertHost::beginRun(context);
    // The set is rebuilt for each run, as the list may have changed since the last one. Several
    // chapter rows of one file collapse into one entry, and rows without a valid identity are left
    // out.
    FInputIds.clear();
    for (int row = 0; row < FList.rowCount(); ++row) {
        const TFileIdentity id = TFileIdentity::of(FList.GetNgFullFileName(row));
        if (id.bValid)
            FInputIds.insert(id);
    }
}

bool TListConvertHost::isListedInput(const QString& path) const {
    const TFileIdentity id = TFileIdentity::of(path);
    // Files are compared by identity and not by path text. A path without a valid identity is
    // reported as not listed.
    return id.bValid && FInputIds.contains(id);
}

int TListConvertHost::RowCount() const {
    return FList.rowCount();
}

bool TListConvertHost::isRowChecked(int row) const {
    // The index test must come first, since it keeps row() from being called with an index outside
    // the list.
    return FList.IsValidRowIndex(row) && FList.row(row).bActive;
}

QString TListConvertHost::rowInputPath(int row) const {
    return FList.GetNgFullFileName(row);
}

bool TListConvertHost::IsChapterRow(int row) const {
    return FList.IsChapterRow(row);
}

bool TListConvertHost::prepareRun() {
    TVideoFileInfo none;
    ClearVideoFileInfo(none);
    // Starting from a fresh object keeps values of an earlier run out of this one. No input has
    // been probed yet, so the parameters are built against a cleared file info.
    FEp = TEncodingParams();
    GetEncodingParams(FEp, TBuildContext(FState, none, FEnv));
    return FEp.bVideoDontCopy && !FEp.bAudioDontCopy;
}

void TListConvertHost::probeInput(const QString& path) {
    // Without a cache every call probes again, even for the next chapter of the same file.
    if (!FProbes) {
        FInfo = std::make_shared<const TVideoFileInfo>(
            GetVideoFileInfo(path, FApp.ffmpeg, FApp.MediaInfoDll, FRun.StopRequested));
        return;
    }
    // The rows of one file (its chapters) follow each other: once the list has moved on to
    // another file, the previous probe is not asked for again.
    if (!FProbedPath.isEmpty() && FProbedPath != path)
        FProbes->remove(FProbedPath);
    FProbedPath = path;
    FInfo = FProbes->probe(path, FRun.StopRequested);
}

qint64 TListConvertHost::probedSeconds() const {
    return FInfo->Seconds;
}

quint64 TListConvertHost::probedFrameCount() const {
    return FInfo->VideoStreams[0].Frames;
}

TRowNaming TListConvertHost::nameOutput(int row, bool isChapter, const QString& doneStatus) {
    // The filter chain is built once so that the target picture size is known.
    GetFiltersStr(FEp, TBuildContext(FState, *FInfo, FEnv));
    // The call above is made for its effect on FEp.Resolution. With scaling on, 1920 x 1080 scaled
    // to 1280 x 720 passes 1280 and 720 to the naming; with it off, the original size is passed.
    const TResolutionParams& res = FEp.Resolution;
    const int width = res.Scaling ? res.NewWidth : res.OriginalWidth;
    const int height = res.Scaling ? res.NewHeight : res.OriginalHeight;

    TOutputNamingContext ctx =
        TOutputNamingContext::system(TOutputNamingSettings::fromState(FState), FApp.RunParams, FStrings);
    ctx.IsListedInput = [this](const QString& path) { return isListedInput(path); };
    ctx.IsTakenInRun = FRun.IsTakenInRun;
    TRowNaming naming;
    // The status is filled in before the call because GetOutputFileName is given this field; the
    // effects are read only after it has returned.
    naming.Status = doneStatus;
    TOutputNamingEffects effects;
    naming.OutputPath = GetOutputFileName(FList.row(row), GetExt(FState, true), isChapter, naming.Status,
                                          naming.Error, width, height, ctx, &effects);
    naming.Outcome = effects.Outcome;
    naming.bShowWarning = effects.bShowWarning;
    naming.bQuitAfterRun = effects.bQuitAfterRun;
    naming.ExistsRule = effects.ExistsRule;
    return naming;
}

TRowJob TListConvertHost::buildJob(int row, const QString& input, const QString& output) {
    // The paths are set first because the builders and ArgumentVector below all work from FEp.
    FEp.fIn = input;
    FEp.fOut = output;
    // The range stays empty for an ordinary row, so only chapter rows hand a start and an end to
    // the builders.
    std::optional<TChapterRange> chapter;
    if (FList.IsChapterRow(row)) {
        const TFileListRow& r = FList.row(row);
        chapter = TChapterRange{qint32(r.ChapterStart), qint32(r.ChapterEnd)};
    }
    GetEncodingParams(FEp, TBuildContext(FState, *FInfo, FEnv, chapter));
    TRowJob job;
    job.bInvalid = HasErrorFragment(FEp);
    job.bTwoPass = FEp.bVideo2Pass;
    job.ParamsOnePass = FEp.Params_OnePass;
    job.Params1stPass = FEp.Params_1stPass;
    job.Params2ndPass = FEp.Params_2ndPass;
    // A job marked invalid keeps its parameter texts, but its argument vectors stay empty.
    if (!job.bInvalid) {
        job.ArgsOnePass = ArgumentVector(FEp.Params_OnePass, FEp);
        job.Args1stPass = ArgumentVector(FEp.Params_1stPass, FEp);
        job.Args2ndPass = ArgumentVector(FEp.Params_2ndPass, FEp);
    }
    job.DurationMs = FEp.DurationMs;
    job.StartOffsetMs = FEp.StartOffsetMs;
    job.EndOffsetMs = FEp.EndOffsetMs;
    return job;
}

TOutputProbe TListConvertHost::probeOutput(const QString& output, bool full,
                                           const std::function<bool()>& cancelled) {
    TOutputProbe probe;
    // A missing file or a folder yields the untouched default probe, before either way of reading
    // it is tried.
    if (!QFileInfo(output).isFile())
        return probe;
    if (!full) {
        // Falling through is intended: when quickLook returns nothing, the full probe runs
        // although it was not asked for. A quick result carries no report values, only readability
        // and duration.
        if (const std::optional<TOutputProbe> quick = quickLook(output, FApp.MediaInfoDll))
            return *quick;
    }
    const TVideoFileInfo info = GetVideoFileInfo(output, FApp.ffmpeg, FApp.MediaInfoDll, cancelled);
    probe.bReadable = info.NumberOfVideoStreams + info.NumberOfAudioStreams > 0;
    probe.DurationMs = qint64(info.Duration);
    THtmlReportValues& v = probe.Values;
    v.SizeText = SizeToStr(QFileInfo(output).size(), QStringLiteral(" bytes"));
    v.DurationText = info.DurationStr;
    v.OverallBitrate = info.OverallBitrate;
    v.VideoCodec = info.VideoStreams[0].Codec;
    v.VideoBitrate = info.VideoStreams[0].Bitrate;
    v.Width = info.VideoStreams[0].Width;
    v.Height = info.VideoStreams[0].Height;
    v.AudioCodec = info.AudioStreams[0].Codec;
    v.AudioBitrate = info.AudioStreams[0].Bitrate;
    return probe;
}
