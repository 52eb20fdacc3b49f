#pragma once

#include "base/filelist/FileListColumns.h"

#include <QString>

#include <array>

class TAppStrings;
class TFileListModel;

// The footer row of the grid: one caption per column, empty where nothing is shown.
struct TFileListFooter {
    std::array<QString, FileListColumnCount> Captions;

    const QString& caption(TFileListColumn column) const { return Captions.at(std::size_t(column)); }
    void ClearFooter() { Captions.fill(QString()); }
};

// Row count and checked count; over the checked rows (chapter rows too) the sums of size,
// duration and stream sizes and the averages of the positive bit rates, frame rates and bits per
// pixel.
TFileListFooter CalcFooter(const TFileListModel& list, const TAppStrings* strings = nullptr);
