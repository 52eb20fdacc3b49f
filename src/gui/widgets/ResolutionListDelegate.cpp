/*
 * Colours resolution entries by their row and by what their text contains, then draws them.
 * paint() passes a list row to the static paintItem(), which takes its colours from itemColors()
 * unless the row is selected, when the highlight pair replaces them. The checks in itemColors()
 * overwrite one another, so their order is the priority.
 */
#include "gui/widgets/ResolutionListDelegate.h"

#include <QComboBox>
#include <QLinearGradient>
#include <QPainter>

using namespace Qt::StringLiterals;

TResolutionListDelegate::TResolutionListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QPair<QColor, QColor> TResolutionListDelegate::itemColors(int index, const QString& text, bool dark) {
    const QColor light240 = GreyColor(240);
    QColor bg = dark ? GreyColor(40) : GreyColor(248);
    QColor fg = dark ? light240 : QColor(Qt::black);
    const bool percent = text.contains(u'%');
    if (percent)
        bg = dark ? QColor(108, 96, 68) : QColor(251, 244, 198);
    // Overrides the percentage colour: "Scale to width 50%" gets the scale colour, though its
    // percent sign still rules out the aspect checks below.
    if (text.contains(u"Scale to width"_s))
        bg = dark ? QColor(72, 61, 114) : QColor(222, 218, 235);
    else if (text.contains(u"Scale to height"_s))
        bg = dark ? QColor(92, 79, 147) : QColor(208, 203, 226);
    // Row 1 is known by position, not by text, and drops whatever background the text had chosen.
    if (index == 1) {
        bg = dark ? QColor(Qt::black) : GreyColor(248);
        fg = dark ? QColor(240, 221, 255) : QColor(75, 0, 130);
    }
    // Runs after the row 1 case, so an aspect ratio in that row's text would replace its colours
    // as well.
    if (!percent) {
        if (text.contains(u"16:9"_s) || text.contains(u"16/9"_s)) {
            bg = dark ? QColor(52, 97, 70) : QColor(67, 126, 90);
            // Light text in both modes, because the green is dark in both.
            fg = light240;
        } else if ((text.contains(u"4:3"_s) || text.contains(u"4/3"_s)) && !text.contains(u"64"_s)) {
            // Any "64" in the text blocks this colour: "1024x768 (4:3)" gets it, while "640x480
            // (4:3)" keeps the colours chosen so far.
            bg = dark ? QColor(133, 50, 50) : QColor(232, 193, 193);
            fg = dark ? light240 : GreyColor(20);
        }
    }
    return {bg, fg};
}

void TResolutionListDelegate::paintItem(QPainter& painter, const QRect& rect, int index, const QString& text,
                                        bool selected, bool open, const TListColorSet& colors,
                                        const QFont& font) {
    auto [bg, fg] = itemColors(index, text, colors.DarkStyle);
    if (selected) {
        bg = colors.Highlight;
        fg = colors.HighlightText;
    }
    // Ends one pixel below the last row so the gradient covers the full height. Unselected items
    // fade from a brighter shade to bg, selected ones from bg to a darker shade.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft() + QPoint(0, 1));
    gradient.setColorAt(0, selected ? bg : BrightenColor(bg, 4));
    gradient.setColorAt(1, selected ? DarkenColor(bg, 15) : bg);
    painter.save();
    painter.fillRect(rect, gradient);
    if (open) {
        painter.setPen(DarkenColor(bg, 8));
        painter.drawLine(rect.topLeft(), rect.topRight());
    }
    QFont f = font;
    // Bold goes by row as well, so reordering the list moves both the weight and the row 1
    // colours.
    f.setBold(index == 0 || index == 1);
    painter.setFont(f);
    painter.setPen(fg);
    const QRect textRect = rect.adjusted(4, open ? 2 : 1, 0, 0);
    // A carriage return, not a line feed, switches to wrapped drawing from the top; other texts
    // are centred on a single line.
    if (text.contains(u'\r'))
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs,
                         text);
    else
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs,
                         text);
    painter.restore();
}

void TResolutionListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    paintItem(*painter, option.rect, index.row(), index.data().toString(), selected, true, FColors,
              option.font);
}

QSize TResolutionListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The height is fixed whatever the font; the width still follows the text.
    size.setHeight(ItemHeight);
    return size;
}
