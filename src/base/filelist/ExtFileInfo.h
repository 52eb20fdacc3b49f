#pragma once

#include "base/core/EncodingParams.h"

#include <QString>

#include <functional>

class TAppStrings;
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
};

// Analyses one file row (once: rows already analysed and chapter rows are left alone) and, for a
// file with more than one chapter while splitting is on, inserts its chapter rows below it.
void UpdateRowExtFileInfo(TFileListModel& list, int row, const TExtInfoEnv& env);

// Analyses every file row that still needs it, in two sweeps. With `force` every file row that
// was not split into chapters is analysed again.
void UpdateRowsExtFileInfo(TFileListModel& list, bool force, const TExtInfoEnv& env);

// The media columns of a file row from a probe record (video and audio stream 0, duration).
void FillRowMediaColumns(TFileListRow& row, const TVideoFileInfo& info, const TAppStrings* strings = nullptr);
