/*
 * Paints table cells by hand from a colour set and the item roles. paint() asks the static colour
 * functions for background and lines, then draws fill, lines, frame and text in that order, each
 * over the one before. The colour functions depend on their arguments alone, so they can be called
 * without a delegate or a painter.
 */
#include "gui/widgets/ColumnListDelegate.h"

#include <QPainter>

TColumnListDelegate::TColumnListDelegate(bool gpuShift, QObject* parent)
    : QStyledItemDelegate(parent), FGpuShift(gpuShift) {}

// Only column 0 is tinted; the others return the plain list or highlight colour. In a light style
// the tint starts from Highlight even when unselected. A selected GPU item there goes through
// PaleColor 50, ShiftHsl (0, 20, -35) and last ShiftHsl (100, -40, 0). The disabled state changes
// the tint in light styles only.
QColor TColumnListDelegate::cellBackground(const TListColorSet& colors, int column, bool selected,
                                           bool enabled, bool gpuShift, int category) {
    QColor bg = selected ? colors.Highlight : colors.ListBackground;
    if (column != 0)
        return bg;
    if (colors.DarkStyle) {
        bg = PaleColor(bg, 10);
        if (selected)
            bg = PaleColor(bg, 10);
    } else {
        bg = PaleColor(colors.Highlight, 50);
        if (selected)
            bg = ShiftHsl(bg, 0, 20, -35);
        if (!enabled)
            bg = PaleColor(bg, 80);
    }
    if (gpuShift && category == 2)
        bg = ShiftHsl(bg, 100, -40, 0);
    return bg;
}

// Repeats the light-style steps of cellBackground() and darkens the result by 10, so the line
// matches the fill above it. A change to the tint there has to be made here too. Outside the
// Windows style the colour stays invalid and paint() draws no line.
QColor TColumnListDelegate::cellLine(const TListColorSet& colors, int column, bool selected, bool enabled,
                                     bool gpuShift, int category) {
    if (column != 0)
        return {};
    QColor line;
    if (colors.WindowsStyle) {
        QColor x = PaleColor(colors.Highlight, 50);
        if (selected)
            x = ShiftHsl(x, 0, 20, -35);
        if (!enabled)
            x = PaleColor(x, 80);
        line = DarkenColor(x, 10);
    }
    if (line.isValid() && gpuShift && category == 2)
        line = ShiftHsl(line, 100, -40, 0);
    return line;
}

QColor TColumnListDelegate::verticalLine(const TListColorSet& colors, bool selected) {
    return selected ? colors.Lines.Selected : colors.Lines.Vertical;
}

void TColumnListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const bool enabled = option.state & QStyle::State_Enabled;
    const int category = index.data(CategoryRole).toInt();
    const QColor bg = cellBackground(FColors, index.column(), selected, enabled, FGpuShift, category);
    painter->save();
    painter->fillRect(option.rect, bg);
    // The line under the cell: the first column's own, the others' in the system look only.
    QColor line = cellLine(FColors, index.column(), selected, enabled, FGpuShift, category);
    // cellLine() returns an invalid colour for these columns, so theirs is taken from the set.
    if (index.column() != 0)
        line = FColors.Lines.Horizontal;
    if (line.isValid()) {
        painter->setPen(line);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
    // This pen stays in use for the frame below, which therefore covers the bottom line drawn
    // before. QRect corners are inclusive: in a cell 20 pixels high from y = 0 the bottom line
    // lies at y = 19, inside the cell.
    painter->setPen(verticalLine(FColors, selected));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    if (selected) {
        // The selected item is framed in its line colour.
        const QRect r = option.rect;
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        // The left edge belongs to the first cell only; further cells already have their
        // neighbour's right line there.
        if (index.column() == 0)
            painter->drawLine(r.topLeft(), r.bottomLeft());
    }
    QColor fg = selected ? FColors.HighlightText : FColors.ListText;
    // Comes after the selection colour, so an unavailable item stays grey while highlighted.
    if (index.data(UnavailableRole).toBool() || !enabled)
        fg = FColors.DarkStyle ? GreyColor(120) : GreyColor(150);
    painter->setPen(fg);
    QFont font = option.font;
    font.setBold(index.column() == 0);
    painter->setFont(font);
    painter->drawText(option.rect.adjusted(4, 0, -2, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
    painter->restore();
}

// The height is the same for every row, which the combo box's tree relies on with its uniform row
// heights. Of the 12 extra pixels in width, the text margins in paint() take 4 on the left and 2
// on the right.
QSize TColumnListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(FItemHeight);
    size.setWidth(size.width() + 12);
    return size;
}
