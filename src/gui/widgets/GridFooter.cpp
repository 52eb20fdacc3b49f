#include "gui/widgets/GridFooter.h"

#include "gui/widgets/FileListGrid.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

#include <cmath>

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
    fitColumns();
    update();
}

QFont TGridFooter::captionFont() const {
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

int TGridFooter::requiredWidth(int section) const {
    const QString caption = FCaptions.value(section);
    if (caption.isEmpty())
        return 0;
    // The column's right border line takes one pixel of the cell, and one more keeps a text of
    // fractional width from being cut.
    const qreal text = QFontMetricsF(captionFont()).horizontalAdvance(caption);
    return int(std::ceil(text)) + 2 * CellPadding + 2;
}

void TGridFooter::fitColumns() {
    QHeaderView* header = FGrid.horizontalHeader();
    for (int section = 0; section < FCaptions.size() && section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const int needed = requiredWidth(section);
        if (header->sectionSize(section) < needed)
            header->resizeSection(section, needed);
    }
}

void TGridFooter::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitColumns();
        updateGeometry();
    }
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
    // Cells scrolled out of the grid's view are not drawn beside it either.
    p.setClipRect(QRect(x0, 0, header->viewport()->width(), height()));
    p.setFont(captionFont());
    for (int section = 0; section < FCaptions.size() && section < header->count(); ++section) {
        if (header->isSectionHidden(section) || FCaptions[section].isEmpty())
            continue;
        const int x = x0 + header->sectionViewportPosition(section);
        const int w = header->sectionSize(section);
        // A column that sums something stands out from the footer.
        p.fillRect(QRect(x, 1, w - 1, height() - 1), color(C::GridFooterSum, QPalette::Button));
        const QRect cell(x + CellPadding, 0, w - 2 * CellPadding - 1, height());
        p.setPen(color(C::GridFooterSplitter, QPalette::Mid));
        p.drawLine(x + w - 1, 2, x + w - 1, height() - 3);
        p.setPen(color(C::GridHeaderText, QPalette::ButtonText));
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(FCaptions[section], Qt::ElideRight, cell.width()));
    }
}
