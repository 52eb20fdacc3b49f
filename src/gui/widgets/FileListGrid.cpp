#include "gui/widgets/FileListGrid.h"

#include "base/filelist/FileListColumns.h"

#include "base/style/ColorMath.h"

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
    explicit TFileListCellDelegate(TFileListGrid& grid) : QStyledItemDelegate(&grid), FGrid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        const TStyleColorSet& c = FGrid.styleColors();
        const bool focused = FGrid.hasFocus();
        const bool unchecked =
            index.sibling(index.row(), colActive).data(Qt::CheckStateRole).toInt() == Qt::Unchecked;
        const bool selected = opt.state & QStyle::State_Selected;
        painter->fillRect(opt.rect, c.color(unchecked && !selected ? C::UncheckedRow : C::GridCell));
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            opt.palette.setColor(group, QPalette::Highlight,
                                 c.color(focused ? C::GridSelection : C::GridSelectionNoFocus));
            opt.palette.setColor(group, QPalette::HighlightedText, c.color(C::GridSelectedText));
            opt.palette.setColor(group, QPalette::Text, c.color(C::GridText));
            opt.palette.setColor(group, QPalette::WindowText, c.color(C::GridText));
        }
        QStyledItemDelegate::paint(painter, opt, index);
        if (selected && FGrid.windowsStyle() && FGrid.showGrid()) {
            // The system look outlines a selected cell a shade darker than its selection.
            QColor line;
            if (focused && FGrid.window()->isActiveWindow())
                line = manyRowsSelected() ? DarkenColor(c.color(C::GridSelection), 10)
                                          : c.color(C::GridSelection);
            else
                line = DarkenColor(c.color(C::GridSelectionNoFocus), 10);
            painter->save();
            painter->setPen(line);
            painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
            painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
            painter->restore();
        }
    }

private:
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

QString css(const QColor& c) {
    return c.name(QColor::HexRgb);
}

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
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setMinimumWidth(14);
    setItemDelegate(new TFileListCellDelegate(*this));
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

void TFileListGrid::setStyleColors(const TStyleColorSet& colors, bool windowsStyle) {
    FColors = colors;
    FWindowsStyle = windowsStyle;
    const auto c = [&colors](C e) { return css(colors.color(e)); };
    // The header, corner and indicator column follow the set in every look, so a return to the
    // system look brings back the designed colours.
    setStyleSheet(u"TFileListGrid { background: %1; gridline-color: %2; color: %3; }"
                  "TFileListGrid QHeaderView { background: %1; }"
                  "TFileListGrid QHeaderView::section:horizontal { background: %4; color: %5; padding: 0 4px;"
                  " border: none; border-right: 1px solid %6; border-bottom: 1px solid %6; }"
                  "TFileListGrid QHeaderView::section:vertical { background: %7; color: %5; border: none;"
                  " border-right: 1px solid %8; border-bottom: 1px solid %8; }"
                  "TFileListGrid QHeaderView::section:vertical:hover { background: %9; }"
                  "TFileListGrid QTableCornerButton::section { background: %4; border: 1px solid %6; }"_s.arg(
                      c(C::GridBackground), c(C::GridLines), c(C::GridText), c(C::GridHeader),
                      c(C::GridHeaderText), c(C::GridHeaderLines), c(C::Indicator), c(C::IndicatorLines),
                      c(C::IndicatorHot)));
    viewport()->update();
}

void TFileListGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void TFileListGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}
