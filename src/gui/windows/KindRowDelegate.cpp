/*
 * Paints the background and grid lines of an item itself and then lets the style draw the content
 * on top. The colour comes from the item's data, is shifted if the item is selected, and only then
 * gives the shade of the lines, so these follow the selection. Items without data for the role go
 * to the standard delegate.
 */
#include "gui/windows/KindRowDelegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

TKindRowDelegate::TKindRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QColor TKindRowDelegate::selectedColor(const QColor& color, bool dark) {
    const QColor hsl = color.toHsl();
    // The HSL model in degrees and percent, each rounded to an integer as the colour rules say.
    const int hue = hsl.hslHue() < 0 ? 0 : int(std::lround(hsl.hslHueF() * 360.0)) % 360;
    // White in a light style goes from saturation 0 and lightness 100 to 20 and 84. A grey has no
    // hue and counts as hue 0, so its selected form is tinted towards red.
    const int saturation = std::clamp(int(std::lround(hsl.hslSaturationF() * 100.0)) + 20, 0, 100);
    const int lightness = std::clamp(int(std::lround(hsl.lightnessF() * 100.0)) + (dark ? 10 : -16), 0, 100);
    return QColor::fromHslF(float(hue) / 360.0f, float(saturation) / 100.0f, float(lightness) / 100.0f)
        .toRgb();
}

QColor TKindRowDelegate::gridLineColor(const QColor& color, bool dark) {
    const int percent = dark ? 22 : 15;
    // The reduction is rounded down: 200 loses 30 in a light style and 44 in a dark one.
    const auto shade = [percent](int c) { return c - c * percent / 100; };
    return QColor(shade(color.red()), shade(color.green()), shade(color.blue()));
}

void TKindRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QVariant kind = index.data(KindColorRole);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (!kind.isValid()) {
        // Rows of no kind keep the style's colours; a type-0 row (an invalid colour) still gets
        // the selection shift and the grid-line shade of the base colour.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QColor cell = kind.value<QColor>();
    if (!cell.isValid())
        cell = option.palette.color(QPalette::Base);
    if (selected)
        cell = selectedColor(cell, FDark);
    painter->save();
    painter->fillRect(option.rect, cell);
    painter->setPen(gridLineColor(cell, FDark));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();

    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // Without the selected state and the background brush the style does not paint its own
    // background over the cell filled above.
    plain.state &= ~QStyle::State_Selected;
    plain.backgroundBrush = Qt::NoBrush;
    const QColor text =
        selected && FBlackSelectedText ? QColor(Qt::black) : option.palette.color(QPalette::WindowText);
    // Both roles get the colour, so the text is the same whichever of them the style reads.
    plain.palette.setColor(QPalette::Text, text);
    plain.palette.setColor(QPalette::WindowText, text);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
}
