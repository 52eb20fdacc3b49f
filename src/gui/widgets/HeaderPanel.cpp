/*
 * Draws a framed box with an optional title strip above a grid layout for its contents. The title
 * is a child label placed by the layout, and paintEvent() takes the strip's height from that
 * label's geometry. Background, strip and border are each painted only if their colour is valid.
 */
#include "gui/widgets/HeaderPanel.h"

#include "gui/widgets/WrapLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

THeaderPanel::THeaderPanel(const QString& title, QWidget* parent)
    : QFrame(parent), FTitle(new TWrapLabel({}, this)), FGrid(new QGridLayout) {
    auto* layout = new QVBoxLayout(this);
    // Leaves one pixel on each side for the border that paintEvent() draws along the edge.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    FTitle->setObjectName(QStringLiteral("lblTitle"));
    FTitle->setContentsMargins(6, 2, 6, 3);
    QFont bold = FTitle->font();
    bold.setBold(true);
    FTitle->setFont(bold);
    layout->addWidget(FTitle);
    FGrid->setContentsMargins(6, 4, 6, 5);
    FGrid->setHorizontalSpacing(6);
    FGrid->setVerticalSpacing(3);
    // Column 1 takes the spare width, column 0 stays as wide as its contents need.
    FGrid->setColumnStretch(1, 1);
    layout->addLayout(FGrid);
    setTitle(title);
}

void THeaderPanel::setTitle(const QString& title) {
    FTitle->setText(title);
    // A hidden label takes no room in the layout, and paintEvent() then leaves out the strip and
    // its line.
    FTitle->setVisible(!title.isEmpty());
}

QString THeaderPanel::title() const {
    return FTitle->text();
}

void THeaderPanel::setColors(const TColors& colors) {
    if (colors == FColors)
        return;
    FColors = colors;
    QPalette pal = FTitle->palette();
    // Falls back to the panel's own text colour, so passing an invalid colour undoes an earlier
    // one.
    pal.setColor(QPalette::WindowText,
                 colors.Text.isValid() ? colors.Text : palette().color(QPalette::WindowText));
    FTitle->setPalette(pal);
    update();
}

void THeaderPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    if (FColors.Background.isValid())
        p.fillRect(r, FColors.Background);
    if (FTitle->isVisible()) {
        // Reaches from the panel's top edge to the label's last pixel row: a label at y = 1 with
        // height 20 has bottom 20, which gives a strip 21 pixels high.
        const QRect header(r.left(), r.top(), r.width(), FTitle->geometry().bottom() + 1);
        if (FColors.Header.isValid())
            p.fillRect(header, FColors.Header);
        if (FColors.Border.isValid()) {
            p.setPen(FColors.Border);
            p.drawLine(header.bottomLeft(), header.bottomRight());
        }
    }
    if (FColors.Border.isValid()) {
        p.setPen(FColors.Border);
        // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's size,
        // so a panel 100 pixels wide needs a rectangle of 99 to keep its right edge visible.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}
