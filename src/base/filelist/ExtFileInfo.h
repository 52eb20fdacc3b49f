#pragma once

#include "base/core/EncodingParams.h"

#include <QString>

#include <functional>
#include <memory>

class TAppStrings;
class TProbeCache;
class TFileListModel;
struct TFileListRow;
struct TVideoFileInfo;

// What the analysis of listed files needs: the depth, the tools and the hooks into the window.
struct TExtInfoEnv {
    TFileAnalysis Analysis = faNone;
    bool bSplitChapters = false;
    QString MediaInfoLibrary;
    QString FFmpeg;
    QString FFprobe;
    const TAppStrings* Strings = nullptr; // English when null
    // Icon index for a file ("/x/a.mkv") or the chapter pseudo extension ".CHAPTER"; -1 without.
    std::function<int(const QString& fileName)> IconIndex;
    // "Getting detailed information... 3 / 10", then a chance to process pending events.
    std::function<void(const QString& text)> onProgress;
    // When set, every file gets the full FFmpeg probe that its conversion needs, kept here for
    // it, and the media columns come from that probe (a conversion run).
    TProbeCache* Probes = nullptr;
};

// What the analysis of one file found. It is made without the list, so it can be made on any
// thread; ApplyFileAnalysis puts it into the list.
struct TFileAnalysisResult {
    bool bRead = false; // the path named a file
    qint64 Size = -1;
    std::shared_ptr<const TVideoFileInfo> Info;     // media values; null when not analysed
    std::shared_ptr<const TVideoFileInfo> Chapters; // chapters read with ffprobe; null when not split
};

// Analyses one file as the depth of `env` asks. `cancelled` ends its FFmpeg probe early.
// `libraryCopy` is the copy of the MediaInfo library that reads it (see MediaInfoApiCopy).
TFileAnalysisResult AnalyseFile(const QString& path, const TExtInfoEnv& env,
                                const std::function<bool()>& cancelled = {}, int libraryCopy = 0);

// Puts the analysis of file row `row` into the list and, for a file with more than one chapter
// while splitting is on, inserts its chapter rows below it. Returns the number of rows inserted.
int ApplyFileAnalysis(TFileListModel& list, int row, const TFileAnalysisResult& result,
                      const TExtInfoEnv& env);

// Analyses one file row (once: rows already analysed and chapter rows are left alone) and, for a
// file with more than one chapter while splitting is on, inserts its chapter rows below it.
// `libraryCopy` as for AnalyseFile: readers on other threads each pass their own.
void UpdateRowExtFileInfo(TFileListModel& list, int row, const TExtInfoEnv& env, int libraryCopy = 0);

// Analyses every file row that still needs it, on as many threads as there are processors; the
// results go into the list in list order on the calling thread. With `force` every file row that
// was not split into chapters is analysed again.
void UpdateRowsExtFileInfo(TFileListModel& list, bool force, const TExtInfoEnv& env);

// The media columns of a file row from a probe record (video and audio stream 0, duration).
void FillRowMediaColumns(TFileListRow& row, const TVideoFileInfo& info, const TAppStrings* strings = nullptr);
