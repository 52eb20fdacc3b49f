/*
 * Adapts TFileListModel to Qt's item views without holding rows of its own: data formats a cell
 * when the view asks for it. The list's signals before and after a change are forwarded as Qt's
 * begin and end calls, so changes made elsewhere reach the view. Edits run the other way: setData
 * writes into the list and lets its rowsChanged signal refresh the view, while sort reorders the
 * list itself and mutes its signals meanwhile.
 */
#include "gui/models/FileListItemModel.h"

#include "base/filelist/FileListColumns.h"
#include "base/filelist/FileListModel.h"

#include <QFont>
#include <QSignalBlocker>

TFileListItemModel::TFileListItemModel(TFileListModel& list, const TAppStrings* strings, QObject* parent)
    : QAbstractTableModel(parent), FList(list), FStrings(strings) {
    // Qt needs begin before the rows change and end after, in matching pairs, or the view's
    // persistent indexes go wrong.
    connect(&list, &TFileListModel::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&list, &TFileListModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(&list, &TFileListModel::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&list, &TFileListModel::rowsRemoved, this, [this] { endRemoveRows(); });
    // destination counts rows as they are before the move: rows 1 to 2 with destination 5 end up
    // at 3 and 4. Qt does not accept a destination from first to last + 1.
    connect(&list, &TFileListModel::rowsAboutToBeMoved, this, [this](int first, int last, int destination) {
        beginMoveRows({}, first, last, {}, destination);
    });
    connect(&list, &TFileListModel::rowsMoved, this, [this] { endMoveRows(); });
    connect(&list, &TFileListModel::rowsChanged, this, [this](int first, int last) {
        emit dataChanged(index(first, 0), index(last, int(FileListColumnCount) - 1));
    });
    connect(&list, &TFileListModel::aboutToBeReset, this, [this] { beginResetModel(); });
    connect(&list, &TFileListModel::wasReset, this, [this] { endResetModel(); });
}

// Sends no dataChanged, so cells already painted change at their next repaint. Until it is called
// FBold is an invalid variant, which leaves the view's own font.
void TFileListItemModel::setBoldFont(const QFont& font) {
    FBold = font;
}

void TFileListItemModel::setStrings(const TAppStrings* strings) {
    FStrings = strings;
    emit headerDataChanged(Qt::Horizontal, 0, int(FileListColumnCount) - 1);
    // An empty list has no last row to name; the range would end at row -1.
    if (FList.rowCount() > 0)
        emit dataChanged(index(0, 0), index(FList.rowCount() - 1, int(FileListColumnCount) - 1));
}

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
        if (column == colActive || column == colIcon)
            return {};
        return FileListCellText(r, column, FStrings);
    case Qt::ToolTipRole:
        return column == colFileName || column == colFullFileName ? QVariant(r.fullPath()) : QVariant();
    case Qt::CheckStateRole:
        if (column == colActive)
            return r.bActive ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        // FIcons may be unset and Icon may be negative or past the end; the cell then has no
        // picture.
        if (column == colIcon && FIcons && r.Icon >= 0 && r.Icon < FIcons->size())
            return FIcons->at(r.Icon);
        return {};
    case Qt::FontRole:
        // A chapter row's name starts with a blank and is drawn in normal weight.
        if (FileListColumnDef(column).bBold && !r.FileName.startsWith(u' '))
            return FBold;
        return {};
    case Qt::TextAlignmentRole: {
        const TColumnDisplay d = FileListColumnDef(column).Display;
        if (d == TColumnDisplay::AsStored || d == TColumnDisplay::YesBlank)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

// Accepts check marks only. Qt::Checked is 2, so 2 sets bActive and 0 or 1 clears it. Writing
// through rowRef sends no signal, hence the explicit notify; checkToggled comes last, so its
// listeners see the new state.
bool TFileListItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != colActive ||
        !FList.IsValidRowIndex(index.row()))
        return false;
    FList.rowRef(index.row()).bActive = value.toInt() == Qt::Checked;
    FList.notifyRowsChanged(index.row(), index.row());
    emit checkToggled(index.row());
    return true;
}

Qt::ItemFlags TFileListItemModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == colActive)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TFileListItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // The row indicator shows no numbers: colNo does.
        if (role == Qt::DisplayRole)
            return QString();
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section < 0 || section >= FileListColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return FileListColumnCaption(TFileListColumn(section), FStrings);
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

void TFileListItemModel::sort(int column, Qt::SortOrder order) {
    // Qt passes -1 for no sorting; the list then keeps its order.
    if (column < 0 || column >= FileListColumnCount)
        return;
    const auto c = TFileListColumn(column);
    // Numbers are compared as values, not as shown text: 900 sorts before 1000, while as text
    // "1000" would come first. Columns not named here compare by their cell text.
    const auto key = [c](const TFileListRow& r) -> QVariant {
        switch (c) {
        case colNo:
            return r.No;
        case colActive:
            return r.bActive;
        case colIcon:
            return r.Icon;
        case colSize:
            return r.Size;
        case colDuration:
            return r.Duration;
        case colVideoBitrate:
            return r.VideoBitrate;
        case colVideoWidth:
            return r.VideoWidth;
        case colVideoHeight:
            return r.VideoHeight;
        case colVideoFPS:
            return r.VideoFPS;
        case colVideoBpp:
            return r.VideoBpp;
        case colVideoStreamSize:
            return r.VideoStreamSize;
        case colAudioBitrate:
            return r.AudioBitrate;
        case colAudioChannels:
            return r.AudioChannels;
        case colAudioSampling:
            return r.AudioSampling;
        case colAudioStreamSize:
            return r.AudioStreamSize;
        case colMenu:
            return r.Menu;
        case colChapterCount:
            return r.ChapterCount;
        case colChapterNo:
            return r.ChapterNo;
        case colChapterStart:
            return r.ChapterStart;
        case colChapterEnd:
            return r.ChapterEnd;
        default:
            return FileListCellText(r, c);
        }
    };
    // Sorting puts the list itself in the new order: the conversion walks the rows as shown.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after layoutAboutToBeChanged, because views may create persistent indexes in answer to
    // it.
    const QModelIndexList before = persistentIndexList();
    // A signal from the list would be forwarded as a begin or end call in the middle of the layout
    // change.
    const QSignalBlocker blocker(&FList);
    const QList<int> newIndex = FList.sortRows([&](const TFileListRow& a, const TFileListRow& b) {
        // The strict test gives false for equal keys in both directions, as a sort comparison
        // must.
        const QPartialOrdering cmp = QVariant::compare(key(a), key(b));
        return order == Qt::AscendingOrder ? cmp == QPartialOrdering::Less : cmp == QPartialOrdering::Greater;
    });
    QModelIndexList after;
    after.reserve(before.size());
    // newIndex maps old row to new row: with {2, 0, 1} a selection on row 0 follows its file to
    // row 2. The two lists must match entry by entry.
    for (const QModelIndex& i : before)
        after << index(newIndex.value(i.row(), i.row()), i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
