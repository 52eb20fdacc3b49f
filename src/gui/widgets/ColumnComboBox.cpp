/*
 * Shows a multi-column table in a combo box by giving it a flat tree view over its own item model.
 * setColumnItems() fills the model, setItemUnavailable() marks rows in it, and the delegate reads
 * categories and marks back as item roles while painting. A refill drops the old items with their
 * marks, so rows have to be marked again afterwards.
 */
#include "gui/widgets/ColumnComboBox.h"

#include "gui/widgets/ColumnListDelegate.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

TColumnComboBox::TColumnComboBox(bool gpuShift, QWidget* parent)
    : TComboBox(parent), FModel(new QStandardItemModel(this)),
      FDelegate(new TColumnListDelegate(gpuShift, this)) {
    auto* view = new QTreeView(this);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->header()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    setModel(FModel);
    setView(view);
    view->setItemDelegate(FDelegate);
    if (gpuShift)
        FDelegate->setItemHeight(20);
}

void TColumnComboBox::setColumnItems(const QList<QStringList>& columns, const QList<int>& categories) {
    const int keep = currentIndex();
    // Silences the box but not the model: the view follows the refill, while listeners of the box
    // hear no index change, even when another row ends up current.
    const QSignalBlocker blocker(this);
    FModel->clear();
    int columnCount = 1;
    for (const QStringList& row : columns)
        columnCount = std::max(columnCount, int(row.size()));
    FModel->setColumnCount(columnCount);
    for (int r = 0; r < columns.size(); ++r) {
        QList<QStandardItem*> cells;
        for (int c = 0; c < columnCount; ++c) {
            // Short rows are padded with empty cells, so the delegate finds a category in every
            // column.
            auto* item = new QStandardItem(columns[r].value(c));
            item->setData(categories.value(r, 0), TColumnListDelegate::CategoryRole);
            item->setEditable(false);
            cells << item;
        }
        FModel->appendRow(cells);
    }
    // With 3 new rows an earlier index 2 stays, 5 or -1 becomes 0; with no rows it is -1.
    setCurrentIndex(keep >= 0 && keep < columns.size() ? keep : (columns.isEmpty() ? -1 : 0));
}

void TColumnComboBox::setItemUnavailable(int row, const QString& hint) {
    for (int c = 0; c < FModel->columnCount(); ++c) {
        QStandardItem* item = FModel->item(row, c);
        if (!item)
            continue;
        // Goes into every cell because the delegate greys cell by cell. The item's flags stay as
        // they are, so it can still be chosen.
        item->setData(!hint.isEmpty(), TColumnListDelegate::UnavailableRole);
        item->setToolTip(hint);
    }
}

bool TColumnComboBox::isItemUnavailable(int row) const {
    const QStandardItem* item = FModel->item(row, 0);
    return item && item->data(TColumnListDelegate::UnavailableRole).toBool();
}

QString TColumnComboBox::itemHint(int row) const {
    const QStandardItem* item = FModel->item(row, 0);
    return item ? item->toolTip() : QString();
}

void TColumnComboBox::showPopup() {
    auto* tree = qobject_cast<QTreeView*>(view());
    int width = 0;
    for (int c = 0; c < FModel->columnCount(); ++c) {
        tree->resizeColumnToContents(c);
        width += tree->columnWidth(c);
    }
    // Columns of 60 and 140 pixels give a minimum of 224. It is set before the pop-up opens.
    tree->setMinimumWidth(width + 24);
    TComboBox::showPopup();
}
