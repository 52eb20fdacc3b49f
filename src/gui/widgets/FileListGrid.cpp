/*
 * Provides the file list's table view and the delegate that paints its cells. setStyleColors()
 * stores the colour set, passes a look for header and indicator to the grid look painter and asks
 * for a repaint; the delegate then reads colours, look and focus back from the grid at each paint.
 * Clicks, header menus and row drags leave as signals, and the grid itself does not reorder the
 * list. Row numbers and view positions must stay equal, which the row drag handler takes care of.
 */
#include "gui/widgets/FileListGrid.h"

#include "base/filelist/FileListColumns.h"

#include "base/style/ColorMath.h"
#include "gui/style/GridLook.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace {

using C = TStyleColor;

// Draws the cells in the grid's colour set: unchecked rows apart, the selection in one colour
// with the focus and another without.
class TFileListCellDelegate : public QStyledItemDelegate {
public:
    // The delegate is a child of the grid it refers to, so the reference stays valid for the
    // delegate's lifetime.
    explicit TFileListCellDelegate(TFileListGrid& grid) : QStyledItemDelegate(&grid), FGrid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        const TStyleColorSet& c = FGrid.styleColors();
        const bool focused = FGrid.hasFocus();
        // Read from the row's check cell, whichever column is being painted, so the whole row gets
        // one colour. A missing check state converts to 0, which equals Qt::Unchecked, and counts
        // as unchecked.
        const bool unchecked =
            index.sibling(index.row(), colActive).data(Qt::CheckStateRole).toInt() == Qt::Unchecked;
        const bool selected = opt.state & QStyle::State_Selected;
        painter->fillRect(opt.rect, c.color(unchecked && !selected ? C::UncheckedRow : C::GridCell));
        // Both groups get the same colours, so the grid's focus decides the selection colour and
        // not the group the style picks for the window.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            opt.palette.setColor(group, QPalette::Highlight,
                                 c.color(focused ? C::GridSelection : C::GridSelectionNoFocus));
            opt.palette.setColor(group, QPalette::HighlightedText, c.color(C::GridSelectedText));
            opt.palette.setColor(group, QPalette::Text, c.color(C::GridText));
            opt.palette.setColor(group, QPalette::WindowText, c.color(C::GridText));
        }
        // Draws selection, icon, check box and text over the fill, using the palette set above.
        // The outline has to follow it, or the selection would cover it.
        QStyledItemDelegate::paint(painter, opt, index);
        if (selected && FGrid.windowsStyle() && FGrid.showGrid()) {
            // The system look outlines a selected cell a shade darker than its selection.
            QColor line;
            // With focus in the active window, one selected row is outlined in the selection
            // colour itself and several in a darker one. Without them the darkened no-focus colour
            // is used.
            if (focused && FGrid.window()->isActiveWindow())
                line = manyRowsSelected() ? DarkenColor(c.color(C::GridSelection), 10)
                                          : c.color(C::GridSelection);
            else
                line = DarkenColor(c.color(C::GridSelectionNoFocus), 10);
            painter->save();
            painter->setPen(line);
            // Only the bottom and right edges are drawn, where the grid's own lines run.
            painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
            painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
            painter->restore();
        }
    }

private:
    // Adds up range heights and stops at the second row, as this runs for selected cells during
    // painting. Two separate rows are two ranges of height 1 and give true at the second; one
    // range of 500 rows does so at once.
    bool manyRowsSelected() const {
        int rows = 0;
        for (const QItemSelectionRange& range : FGrid.selectionModel()->selection()) {
            rows += range.height();
            if (rows > 1)
                return true;
        }
        return false;
    }

    TFileListGrid& FGrid;
};

} // namespace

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
    // Rows keep the default height set next; neither the user nor the contents can change it.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setMinimumWidth(14);
    setItemDelegate(new TFileListCellDelegate(*this));
    // Gives the delegate and the header a full colour set before the first paint, until the active
    // style's set arrives.
    setStyleColors(TStyleColorTable().defaultSet(), true);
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
            // Moving the section back emits sectionMoved again; unblocked, that would call this
            // handler once more and ask for a second move. The inner scope ends the blocking
            // before the request goes out.
            const QSignalBlocker blocker(verticalHeader());
            verticalHeader()->moveSection(newVisual, oldVisual);
        }
        // Dragging row 2 to position 5 first moves section 5 back to 2, then emits (2, 5). The
        // receiver thus finds the header in plain order when it moves the list entry.
        emit rowMoveRequested(oldVisual, newVisual);
    });
}

void TFileListGrid::setRowMovingAllowed(bool allowed) {
    FRowMoving = allowed;
    verticalHeader()->setSectionsMovable(allowed);
}

QList<int> TFileListGrid::selectedRowIndexes() const {
    QList<int> rows;
    // A view has no selection model until it gets a model, so the list is empty then.
    if (!selectionModel())
        return rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows << i.row();
    // selectedRows() promises no order: rows picked as 7, 2, 5 come back as 2, 5, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Drops a change that lies wholly above or below the visible rows. With rows 10 to 30 in view, a
// change of 5 to 9 or of 31 is dropped, while 8 to 12 goes through. Nothing is lost, because cells
// are read from the model when they scroll into view.
void TFileListGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
    const int top = rowAt(0);
    // This is -1 when the rows end above the viewport's lower edge. Nothing can lie below the view
    // then, so only the test against the top row applies.
    const int bottom = rowAt(viewport()->height() - 1);
    if (top >= 0 && topLeft.isValid() && bottomRight.isValid() &&
        (bottomRight.row() < top || (bottom >= 0 && topLeft.row() > bottom)))
        return;
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

void TFileListGrid::setStyleColors(const TStyleColorSet& colors, bool windowsStyle) {
    FColors = colors;
    FWindowsStyle = windowsStyle;
    // The header, corner and indicator column follow the set in every look, so a return to the
    // system look brings back the designed colours.
    TGridLook look = GridLookOf(colors, C::GridBackground);
    look.Indicator = colors.color(C::Indicator);
    look.IndicatorLines = colors.color(C::IndicatorLines);
    look.IndicatorHot = colors.color(C::IndicatorHot);
    TGridLookPainter::of(*this).setLook(look);
    // Cells are painted on the viewport, so updating the grid widget alone would not redraw them.
    viewport()->update();
}

void TFileListGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The selection colour depends on hasFocus(), so all visible selected cells are out of date
    // now, not just the current one. The repaint runs later and sees the new focus state.
    viewport()->update();
}

void TFileListGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}
