#include "gui/widgets/GridFooter.h"

#include "gui/widgets/FileListGrid.h"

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
    using C = TStyleColor;
    // The file list's footer follows the grid's colour set; any other grid's the palette.
    const auto* fileGrid = qobject_cast<const TFileListGrid*>(&FGrid);
    const auto color = [&](C entry, QPalette::ColorRole role) {
        return fileGrid ? fileGrid->styleColors().color(entry) : palette().color(role);
    };
    QPainter p(this);
    p.fillRect(rect(), color(C::GridFooter, QPalette::Button));
    p.setPen(color(C::GridFooterBorder, QPalette::Mid));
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
        // A column that sums something stands out from the footer.
        p.fillRect(QRect(x, 1, w - 1, height() - 1), color(C::GridFooterSum, QPalette::Button));
        const QRect cell(x + 3, 0, w - 6, height());
        p.setPen(color(C::GridFooterSplitter, QPalette::Mid));
        p.drawLine(x + w - 1, 2, x + w - 1, height() - 3);
        p.setPen(color(C::GridHeaderText, QPalette::ButtonText));
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(FCaptions[section], Qt::ElideRight, cell.width()));
    }
}
