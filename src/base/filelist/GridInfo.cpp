/*
 * Counts checked and unchecked rows, for the whole list through the model and for the selection by
 * walking its indexes, with a set of those already met so that a repeat counts once.
 */
#include "base/filelist/GridInfo.h"

#include "base/filelist/FileListModel.h"

#include <QSet>

TGridInfo GetGridInfo(const TFileListModel& list, const QList<int>& selectedRows) {
    TGridInfo gi;
    gi.RowCount = list.rowCount();
    gi.CheckedCount = list.GetNgCheckedCount();
    gi.UncheckedCount = gi.RowCount - gi.CheckedCount;
    QSet<int> seen;
    for (int i : selectedRows) {
        if (!list.IsValidRowIndex(i) || seen.contains(i))
            continue;
        seen.insert(i);
        ++gi.SelectedCount;
        if (list.row(i).bActive)
            ++gi.SelectedCheckedCount;
        else
            ++gi.SelectedUncheckedCount;
    }
    return gi;
}
