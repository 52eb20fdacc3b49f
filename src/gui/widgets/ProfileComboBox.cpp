#include "gui/widgets/ProfileComboBox.h"

#include "gui/widgets/ProfileListDelegate.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

constexpr int White = 16777215;
// The box's frame around the entry, each side.
constexpr int Frame = 2;

} // namespace

TProfileComboBox::TProfileComboBox(QWidget* parent)
    : QComboBox(parent), FDelegate(new TProfileListDelegate(this)) {
    setItemDelegate(FDelegate);
}

void TProfileComboBox::setItemHeight(int height) {
    FDelegate->setItemHeight(height);
    // The open list measures its rows again; the closed box takes the new height.
    view()->doItemsLayout();
    updateGeometry();
    update();
}

int TProfileComboBox::itemHeight() const {
    return FDelegate->itemHeight();
}

int TProfileComboBox::boxHeight() const {
    return itemHeight() + 2 * Frame;
}

QSize TProfileComboBox::sizeHint() const {
    return {QComboBox::sizeHint().width(), boxHeight()};
}

QSize TProfileComboBox::minimumSizeHint() const {
    return {QComboBox::minimumSizeHint().width(), boxHeight()};
}

QRect TProfileComboBox::entryRect() const {
    // The whole inside of the frame up to the arrow takes the entry's colours.
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    QRect entry = rect().adjusted(Frame, Frame, -Frame, -Frame);
    if (arrow.isValid() && arrow.left() > entry.left())
        entry.setRight(arrow.left() - 1);
    return entry;
}

void TProfileComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The frame and the arrow as the style draws them; the entry as the open list draws it.
    opt.currentText.clear();
    opt.currentIcon = {};
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const int row = currentIndex();
    if (row < 0)
        return;
    const QModelIndex index = model()->index(row, modelColumn(), rootModelIndex());
    const QVariant bg = index.data(TProfileListDelegate::BgColorRole);
    const QVariant fg = index.data(TProfileListDelegate::FontColorRole);
    TProfileListDelegate::paintItem(painter, entryRect(), row, index.data().toString(),
                                    bg.isValid() ? bg.toInt() : White, fg.isValid() ? fg.toInt() : White,
                                    hasFocus() && !view()->isVisible(), false, FDelegate->colors(), font());
}
