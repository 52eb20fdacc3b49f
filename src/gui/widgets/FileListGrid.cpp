#include "gui/widgets/FileListGrid.h"

#include "base/filelist/FileListColumns.h"

#include <QHeaderView>
#include <QSignalBlocker>

TFileListGrid::TFileListGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setSortingEnabled(false);
    setAcceptDrops(false); // drops go to the window
    viewport()->setAcceptDrops(false);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setMinimumWidth(14);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit headerMenuRequested(horizontalHeader()->mapToGlobal(pos)); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == colIcon)
            emit iconClicked(index.row());
    });
    // The header only shows the drag; the list is moved and the header put back in order, so
    // view positions and list rows stay the same thing.
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int oldVisual, int newVisual) {
        {
            const QSignalBlocker blocker(verticalHeader());
            verticalHeader()->moveSection(newVisual, oldVisual);
        }
        emit rowMoveRequested(oldVisual, newVisual);
    });
}

void TFileListGrid::setRowMovingAllowed(bool allowed) {
    FRowMoving = allowed;
    verticalHeader()->setSectionsMovable(allowed);
}

QList<int> TFileListGrid::selectedRowIndexes() const {
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFileListGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
    const int top = rowAt(0);
    const int bottom = rowAt(viewport()->height() - 1);
    if (top >= 0 && topLeft.isValid() && bottomRight.isValid() &&
        (bottomRight.row() < top || (bottom >= 0 && topLeft.row() > bottom)))
        return;
    QTableView::dataChanged(topLeft, bottomRight, roles);
}
