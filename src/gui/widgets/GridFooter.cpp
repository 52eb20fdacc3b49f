#include "gui/widgets/GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

TGridFooter::TGridFooter(QTableView& grid, QWidget* parent) : QWidget(parent), FGrid(grid) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView* header = grid.horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void TGridFooter::setCaptions(const QStringList& captions) {
    if (captions == FCaptions)
        return;
    FCaptions = captions;
    update();
}

QSize TGridFooter::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(palette().mid().color());
    p.drawLine(rect().topLeft(), rect().topRight());
    const QHeaderView* header = FGrid.horizontalHeader();
    // The grid's frame and row indicator stand left of the first column.
    const int x0 = mapFromGlobal(header->mapToGlobal(QPoint(0, 0))).x();
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    for (int section = 0; section < FCaptions.size() && section < header->count(); ++section) {
        if (header->isSectionHidden(section) || FCaptions[section].isEmpty())
            continue;
        const int x = x0 + header->sectionViewportPosition(section);
        const int w = header->sectionSize(section);
        const QRect cell(x + 3, 0, w - 6, height());
        p.setPen(palette().mid().color());
        p.drawLine(x + w - 1, 2, x + w - 1, height() - 3);
        p.setPen(palette().buttonText().color());
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(FCaptions[section], Qt::ElideRight, cell.width()));
    }
}
