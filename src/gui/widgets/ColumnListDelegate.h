#pragma once

#include "gui/widgets/ListColors.h"

#include <QStyledItemDelegate>

// Draws the cells of a multi-column list (video encoder and decoder, quality scales, audio
// presets) in the colours of the active style. Column 0 carries the short name and gets its own
// background; in the encoder and decoder lists the GPU items (category 2) get a hue shift.
class TColumnListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Item data roles the list model fills.
    enum Role { CategoryRole = Qt::UserRole + 1, UnavailableRole = Qt::UserRole + 2 };

    TColumnListDelegate(bool gpuShift, QObject* parent = nullptr);

    void setColors(const TListColorSet& colors) { FColors = colors; }
    const TListColorSet& colors() const { return FColors; }
    void setItemHeight(int height) { FItemHeight = height; }
    int itemHeight() const { return FItemHeight; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Background of one cell.
    static QColor cellBackground(const TListColorSet& colors, int column, bool selected, bool enabled,
                                 bool gpuShift, int category);
    // Colour of the horizontal line under a first-column cell (invalid: no line).
    static QColor cellLine(const TListColorSet& colors, int column, bool selected, bool enabled,
                           bool gpuShift, int category);

    // Colour of the line on a cell's right: the selected item's lines follow the style.
    static QColor verticalLine(const TListColorSet& colors, bool selected);

private:
    TListColorSet FColors = TListColorSet::light();
    bool FGpuShift = false;
    int FItemHeight = 17;
};
