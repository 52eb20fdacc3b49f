#pragma once

#include "gui/widgets/ListColors.h"

#include <QStyledItemDelegate>

// Draws the entries of the profile drop-down: base colours by visual style, colour marks
// "[clb=rrr,ggg,bbb]" / "[clf=...]" in the display name, the entry's own BgColor / FontColor,
// a vertical gradient, line breaks and tabs of the display name, "Encoder default settings" bold.
class TProfileListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Item data: the entry's BgColor and FontColor (INI colour values, red in the low byte).
    enum Role { BgColorRole = Qt::UserRole + 11, FontColorRole = Qt::UserRole + 12 };

    explicit TProfileListDelegate(QObject* parent = nullptr);

    void setColors(const TListColorSet& colors) { FColors = colors; }
    const TListColorSet& colors() const { return FColors; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    struct TEntryLook {
        QColor background; // before the gradient
        QColor text;
        QString shownText; // marks cut off, trimmed
        bool bold = false;
    };
    // Colours and text of one entry; bgColor / fontColor: the entry's own colours (white = none).
    static TEntryLook entryLook(int index, const QString& text, int bgColor, int fontColor, bool selected,
                                const TListColorSet& colors);
    static void paintItem(QPainter& painter, const QRect& rect, int index, const QString& text, int bgColor,
                          int fontColor, bool selected, bool open, const TListColorSet& colors,
                          const QFont& font);

    static constexpr int ItemHeight = 36;
    void setItemHeight(int height) { FItemHeight = height; }
    int itemHeight() const { return FItemHeight; }

private:
    TListColorSet FColors = TListColorSet::light();
    int FItemHeight = ItemHeight;
};
