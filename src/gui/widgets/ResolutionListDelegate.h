#pragma once

#include "gui/widgets/ListColors.h"

#include <QStyledItemDelegate>

class QPainter;

// Draws the items of the resolution list: a light vertical gradient whose colour tells the kind
// of entry (percentages, scale entries, 16:9 and 4:3 sizes, Custom), Auto and Custom in bold.
class TResolutionListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TResolutionListDelegate(QObject* parent = nullptr);

    void setColors(const TListColorSet& colors) { FColors = colors; }
    const TListColorSet& colors() const { return FColors; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Background and text colour of an unselected item.
    static QPair<QColor, QColor> itemColors(int index, const QString& text, bool dark);
    // Draws one item into rect; open: in the open list (top line, text 2 px from the top),
    // otherwise the closed box.
    static void paintItem(QPainter& painter, const QRect& rect, int index, const QString& text, bool selected,
                          bool open, const TListColorSet& colors, const QFont& font);

    static constexpr int ItemHeight = 18;

private:
    TListColorSet FColors = TListColorSet::light();
};
