/*
 * Presents the file list to Qt views without copying it: each request looks up the row in the list
 * and has FileListColumns format it. The only edit it accepts is the check mark, which it writes
 * straight into the row. The list is held by reference and must outlive this model.
 */
#include "base/filelist/FileListItemModel.h"

#include "base/filelist/FileListColumns.h"
#include "base/filelist/FileListModel.h"

TFileListItemModel::TFileListItemModel(TFileListModel& list, const TAppStrings* strings, QObject* parent)
    : QAbstractTableModel(parent), FList(list), FStrings(strings) {}

// The table is flat, so a valid parent, meaning a cell asked for its children, has none.
int TFileListItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FList.rowCount();
}

int TFileListItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FileListColumnCount);
}

QVariant TFileListItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !FList.IsValidRowIndex(index.row()) || index.column() >= FileListColumnCount)
        return {};
    const TFileListRow& r = FList.row(index.row());
    const auto column = TFileListColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return FileListCellText(r, column, FStrings);
    case Qt::CheckStateRole:
        if (column == colActive)
            return r.bActive ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        return column == colIcon ? QVariant(r.Icon) : QVariant();
    default:
        return {};
    }
}

bool TFileListItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != colActive ||
        !FList.IsValidRowIndex(index.row()))
        return false;
    // Only Qt::Checked switches the row on; a partially checked state counts as off. The check
    // above has already made sure that the row exists.
    FList.rowRef(index.row()).bActive = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TFileListItemModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == colActive)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TFileListItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= FileListColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return FileListColumnCaption(TFileListColumn(section), FStrings);
}

// The list has already changed when this runs, so nothing stands between the two calls. Together
// they make attached views drop their old indexes and read everything again.
void TFileListItemModel::reset() {
    beginResetModel();
    endResetModel();
}
