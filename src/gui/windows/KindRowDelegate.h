#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Paints the rows of the data streams grid and the ffprobe tree in the colour of their kind
// (carried by the item in KindColorRole), shifted when selected, with grid lines a shade darker.
class TKindRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int KindColorRole = Qt::UserRole + 40;

    explicit TKindRowDelegate(QObject* parent = nullptr);
    void setDark(bool dark) { FDark = dark; }
    // Black text on selected cells (the style named Auric needs it).
    void setBlackSelectedText(bool value) { FBlackSelectedText = value; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Hue kept, saturation + 20, lightness + 10 (dark) or - 16 (light), each clamped.
    static QColor selectedColor(const QColor& color, bool dark);
    // Each component reduced by 22 % (dark) or 15 % (light), in integers.
    static QColor gridLineColor(const QColor& color, bool dark);

private:
    bool FDark = false;
    bool FBlackSelectedText = false;
};
