#pragma once

#include <QList>
#include <QtGlobal>

class TFileListModel;

// Row counts of the list and of the grid's selection.
struct TGridInfo {
    qint32 RowCount = 0;
    qint32 CheckedCount = 0;
    qint32 UncheckedCount = 0;
    qint32 SelectedCount = 0;
    qint32 SelectedCheckedCount = 0;
    qint32 SelectedUncheckedCount = 0;
};

// `selectedRows` are the rows selected in the grid (invalid or repeated indexes are ignored).
TGridInfo GetGridInfo(const TFileListModel& list, const QList<int>& selectedRows = {});
