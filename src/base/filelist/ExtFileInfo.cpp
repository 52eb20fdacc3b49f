/*
 * Reads the details of media files and puts them into the file list, splitting a file into chapter
 * rows where that is wanted. The work has two halves: AnalyseFile() touches no list, so the pool
 * can run it on worker threads, while ApplyFileAnalysis() changes the list and belongs on the
 * list's own thread. TFileAnalysisResult carries the data between them. UpdateRowExtFileInfo()
 * runs both halves for one row, and UpdateRowsExtFileInfo() leaves the whole list to a
 * TAnalysisPool.
 */
#include "base/filelist/ExtFileInfo.h"

#include "base/core/AppStrings.h"
#include "base/core/Numbers.h"
#include "base/filelist/AnalysisPool.h"
#include "base/filelist/FileListModel.h"
#include "base/media/ChapterReader.h"
#include "base/media/FileInfoValues.h"
#include "base/media/MediaInfoPass.h"
#include "base/media/ProbeCache.h"
#include "base/media/VideoFileInfo.h"
#include "base/media/VideoProbe.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Falls back to opening the file when its directory entry cannot be queried; -1 means that neither
// way gave a size.
qint64 fileSizeOf(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.size();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        return f.size();
    return -1;
}

} // namespace

// Only the first video and the first audio stream are shown. Columns of a stream kind the file
// lacks keep their previous values.
void FillRowMediaColumns(TFileListRow& r, const TVideoFileInfo& info, const TAppStrings* strings) {
    r.Duration = RoundHalfEven(info.Duration);

    if (info.NumberOfVideoStreams > 0) {
        const TVideoStreamInfo& v = info.VideoStreams[0];
        r.VideoCodec = v.Codec;
        r.VideoCodecID = v.CodecID;
        r.VideoProfile = v.Profile;
        r.VideoBitrate = std::clamp<qint32>(v.Bitrate, 0, INT_MAX);
        r.VideoWidth = v.Width;
        r.VideoHeight = v.Height;
        r.VideoResolution = v.Width > 0 && v.Height > 0
                                ? GroupThousands(v.Width) + u" x "_s + GroupThousands(v.Height)
                                : QString();
        r.VideoDisplayAspect = v.DARStr;
        r.VideoFPS = v.FPS;
        r.VideoBpp = v.BitsPerPixel;
        r.VideoStreamSize = v.StreamSize;
        r.VideoScanType = FileInfoValues::ScanTypeText(v.ScanType, AppStringsOr(strings));

        QString summary = v.Codec;
        const QString bitrate = GroupThousands(r.VideoBitrate);
        // A bitrate of 0 means unknown here and is left out of the summary, as is an incomplete
        // resolution.
        if (bitrate != u"0"_s)
            summary += u", "_s + bitrate + u" kbit/s"_s;
        if (!r.VideoResolution.isEmpty())
            summary += u", "_s + r.VideoResolution;
        r.Video = summary;
    }

    if (info.NumberOfAudioStreams > 0) {
        const TAudioStreamInfo& a = info.AudioStreams[0];
        QString codec = a.Codec;
        const qsizetype wma = codec.indexOf(u"(Windows Media Audio)"_s);
        // sizeof counts the terminating zero of the literal, hence the 1 taken off.
        if (wma >= 0)
            codec.remove(wma, qsizetype(sizeof("(Windows Media Audio)") - 1));
        codec = codec.trimmed();
        if ((codec.contains(u"MPEG Audio - Version 1"_s) && a.Profile == u"Layer 3"_s) ||
            codec.contains(u"(MP3)"_s))
            codec = u"MP3"_s;
        if (!codec.isEmpty())
            r.AudioCodec = codec;
        r.AudioCodecID = a.CodecID;
        r.AudioProfile = a.Profile;
        r.AudioBitrate = a.Bitrate;
        r.AudioChannels = a.Channels;
        r.AudioSampling = a.SamplingRate;
        r.AudioStreamSize = a.StreamSize;

        QString summary = codec;
        const QString bitrate = GroupThousands(a.Bitrate);
        if (bitrate != u"0"_s) {
            summary += u", "_s + bitrate + u" kbit/s"_s;
            if (!a.BitrateMode.isEmpty())
                summary += u' ' + a.BitrateMode;
        }
        if (a.Channels > 0)
            summary +=
                u", "_s + AppStringsOr(strings).FileInfo.lblChannels + u' ' + QString::number(a.Channels);
        // With an empty codec name the text begins with a separator: ", 128 kbit/s" becomes "128
        // kbit/s".
        if (summary.startsWith(u", "_s))
            summary.remove(0, 2);
        if (summary.endsWith(u", "_s))
            summary.chop(2);
        r.Audio = summary;
    }
}

TFileAnalysisResult AnalyseFile(const QString& path, const TExtInfoEnv& env,
                                const std::function<bool()>& cancelled, int libraryCopy) {
    TFileAnalysisResult result;
    if (!QFileInfo(path).isFile())
        return result;
    result.bRead = true;

    // The record is large (fixed stream and chapter arrays): keep it off the stack, and make it
    // only when the file is really read.
    std::shared_ptr<const TVideoFileInfo> info;
    const bool analyse = env.Analysis == faQuick || env.Analysis == faFull;
    if (env.Probes) {
        // The conversion reads this probe again; the columns show the same record.
        std::shared_ptr<const TVideoFileInfo> probed = env.Probes->probe(path, cancelled);
        // With analysis off the probe has still been made, but Info stays empty and no media
        // columns are filled.
        if (analyse)
            info = std::move(probed);
    } else if (analyse) {
        auto quick = std::make_shared<TVideoFileInfo>();
        ClearVideoFileInfo(*quick);
        // The list shows columns only: the library's text report is not made.
        FillFromMediaInfo(path, env.MediaInfoLibrary, *quick, false, libraryCopy);
        // Full analysis makes the second, FFmpeg-assisted read only when the quick one left a gap:
        // no duration, or a first video stream without bitrate or frame rate. A file without video
        // is judged by its duration alone.
        if (env.Analysis == faFull && (quick->Duration == 0 || (quick->NumberOfVideoStreams > 0 &&
                                                                (quick->VideoStreams[0].Bitrate < 1 ||
                                                                 quick->VideoStreams[0].FPS <= 0))))
            *quick = GetVideoFileInfo(path, env.FFmpeg, env.MediaInfoLibrary, cancelled);
        info = std::move(quick);
    }
    result.Size = fileSizeOf(path);
    result.Info = info;

    if (!info || !info->MenuExists || !env.bSplitChapters)
        return result;
    // The record is const and may be shared with the probe cache, so the chapters go into a copy.
    // Its old chapters are cleared first, leaving just what ReadChapters() finds.
    auto chapters = std::make_shared<TVideoFileInfo>(*info);
    chapters->ChapterCount = 0;
    for (TMediaChapter& c : chapters->Chapters)
        c = TMediaChapter{};
    ReadChapters(path, env.FFprobe, *chapters);
    result.Chapters = std::move(chapters);
    return result;
}

// Returns the number of chapter rows inserted below the file. TAnalysisPool adds it to its shift,
// so that later jobs still find their rows.
int ApplyFileAnalysis(TFileListModel& list, int rowIndex, const TFileAnalysisResult& result,
                      const TExtInfoEnv& env) {
    if (!list.IsValidRowIndex(rowIndex) || !result.bRead)
        return 0;
    const QString path = list.row(rowIndex).FullFileName;
    TFileListRow& r = list.rowRef(rowIndex);
    // Marks the row as analysed; the pool and UpdateRowExtFileInfo() skip such rows.
    r.StatusInt = 1;
    if (result.Info)
        FillRowMediaColumns(r, *result.Info, env.Strings);
    r.Size = result.Size;
    r.Status.clear();
    r.Icon = env.IconIndex ? env.IconIndex(path) : -1;
    list.notifyRowsChanged(rowIndex, rowIndex);

    // A single chapter is no reason to split the file.
    if (!result.Chapters || result.Chapters->ChapterCount <= 1)
        return 0;
    const TVideoFileInfo& info = *result.Chapters;

    // A copy, because the loop below still needs the file's values while insertRow() changes the
    // list, and a reference into the list might not survive that.
    TFileListRow file = list.row(rowIndex);
    file.Menu = 1;
    // The chapter rows are checked in the file's place, so the same material is not queued twice.
    file.bActive = false;
    file.ChapterCount = info.ChapterCount;
    list.rowRef(rowIndex) = file;
    list.notifyRowsChanged(rowIndex, rowIndex);

    const int chapterIcon = env.IconIndex ? env.IconIndex(u".CHAPTER"_s) : -1;
    const int count = std::min<int>(info.ChapterCount, MaxChapters);
    int at = rowIndex + 1;
    for (int i = 0; i < count; ++i) {
        const TMediaChapter& ch = info.Chapters[std::size_t(i)];
        if (!ch.Exists)
            continue;
        TFileListRow c;
        c.FileType = 1;
        c.StatusInt = 1;
        c.bActive = true;
        c.FileName = QString(8, u' ') + file.FileName;
        c.FullFileName = QString(8, u' ') + file.FullFileName;
        c.Directory = file.Directory;
        c.ChapterTitle = ch.Title;
        // The number is the chapter's position in the record, not a count of inserted rows: if the
        // second of three does not exist, the rows are numbered 1 and 3.
        c.ChapterNo = i + 1;
        c.Duration = ch.DurationMs;
        c.ChapterStart = ch.StartTimeMs;
        c.ChapterEnd = ch.EndTimeMs;
        c.Icon = chapterIcon;
        // The size is estimated from the chapter's share of the running time: 25,000 ms out of
        // 100,000 ms in a file of 1,000,000 bytes gives 250,000 bytes. Without a longer file
        // duration to compare with, it is not set.
        if (ch.DurationMs > 0 && file.Duration > ch.DurationMs && file.Size > 0)
            c.Size = RoundHalfEven(double(file.Size) * double(ch.DurationMs) / double(file.Duration));
        list.insertRow(at++, c);
    }
    // For a file at row 4 with three inserted chapters, the next free position is 8, and 8 - 4 - 1
    // gives 3.
    return at - rowIndex - 1;
}

void UpdateRowExtFileInfo(TFileListModel& list, int rowIndex, const TExtInfoEnv& env, int libraryCopy) {
    if (!list.IsValidRowIndex(rowIndex))
        return;
    const QString path = list.row(rowIndex).FullFileName;
    // Chapter rows start with blanks, so no such file exists for them.
    if (!QFileInfo(path).isFile() || list.row(rowIndex).StatusInt == 1)
        return;
    // Both halves run on the calling thread, and the empty function means that there is no cancel
    // check.
    ApplyFileAnalysis(list, rowIndex, AnalyseFile(path, env, {}, libraryCopy), env);
}

// Returns when every queued result is in the list or the list's stop flag ended the work. A pool
// serves one start(), so each call makes its own.
void UpdateRowsExtFileInfo(TFileListModel& list, bool force, const TExtInfoEnv& env) {
    TAnalysisPool pool(list, env);
    pool.start(force);
    pool.applyAll();
}
