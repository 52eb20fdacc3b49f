/*
 * Colours a table view partly through its palette and partly by painting. setLook stores the
 * colours, updates palette, frame and grid style and asks for repaints; the event filter then
 * catches the paint events of the headers, the corner box and the frame and draws them from the
 * stored look. The cells stay with the table's own drawing, which asks TGridStyle for the line
 * colour. The painter is a child of the grid and the grid style a child of the painter, so both go
 * when the grid goes.
 */
#include "gui/style/GridLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTableView>

namespace {

// The grid's style: the application's style, with the grid lines in the look's colour (the
// style hint is the only way into the table's own grid drawing).
class TGridStyle : public QProxyStyle {
public:
    // Wraps a fresh instance of the named style, because QProxyStyle takes ownership of the style
    // it is given and must not get the application's own. The parent is needed since
    // QWidget::setStyle takes no ownership.
    TGridStyle(const QString& base, QObject* owner) : QProxyStyle(QStyleFactory::create(base)), FBase(base) {
        setParent(owner);
    }
    const QString& baseName() const { return FBase; }
    void setLines(const QColor& lines) { FLines = lines; }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Table_GridLineColor && FLines.isValid())
            return int(FLines.rgba());
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QString FBase;
    QColor FLines;
};

// The text of a section keeps this much room on its left and right.
constexpr int kSectionPadding = 4;

} // namespace

// The painter is found again among the grid's children, so a grid has one at most and callers need
// not keep a pointer. A new one makes itself a child of the grid, which deletes it.
TGridLookPainter& TGridLookPainter::of(QTableView& grid) {
    for (QObject* child : grid.children())
        if (auto* painter = dynamic_cast<TGridLookPainter*>(child))
            return *painter;
    return *new TGridLookPainter(grid);
}

TGridLookPainter::TGridLookPainter(QTableView& grid) : QObject(&grid), FGrid(grid) {
    grid.installEventFilter(this);
    for (QHeaderView* header : {grid.horizontalHeader(), grid.verticalHeader()}) {
        // Headers are scroll areas and paint on their viewport, so the filter goes there and not
        // on the header. WA_Hover makes Qt send the hover events that eventFilter waits for.
        header->viewport()->installEventFilter(this);
        header->viewport()->setAttribute(Qt::WA_Hover);
    }
    // The corner box is the grid's only button child.
    FCorner = grid.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (FCorner)
        FCorner->installEventFilter(this);
}

void TGridLookPainter::setLook(const TGridLook& look) {
    FLook = look;
    QPalette pal = FGrid.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The window colour too: the style draws the frame and the cells' check boxes from it.
        pal.setColor(group, QPalette::Window, look.Background);
        pal.setColor(group, QPalette::Base, look.Background);
        pal.setColor(group, QPalette::AlternateBase, look.Background);
        pal.setColor(group, QPalette::Text, look.Text);
        pal.setColor(group, QPalette::Highlight, look.Selection);
        pal.setColor(group, QPalette::HighlightedText, look.SelectedText);
    }
    // A palette spreads to the child widgets when it is set, so an equal one is not set again.
    if (pal != FGrid.palette())
        FGrid.setPalette(pal);
    if (look.Frame.isValid() && FGrid.frameShape() != QFrame::Box) {
        // A one-pixel frame the painter draws.
        FGrid.setFrameShape(QFrame::Box);
        FGrid.setFrameShadow(QFrame::Plain);
        FGrid.setLineWidth(1);
    }
    // The scroll bars keep the application's colours.
    for (QScrollBar* bar : {FGrid.horizontalScrollBar(), FGrid.verticalScrollBar()}) {
        const QPalette own = QApplication::palette(bar);
        if (bar->palette() != own)
            bar->setPalette(own);
    }
    // A new grid style only when the application's style itself changed.
    const QString base = QApplication::style()->name();
    auto* style = dynamic_cast<TGridStyle*>(FStyle.data());
    if (!style || style->baseName() != base) {
        auto* next = new TGridStyle(base, this);
        // The grid must switch to the new style before the old one is deleted, or it would hold a
        // dangling pointer in between.
        FGrid.setStyle(next);
        delete style;
        style = next;
        FStyle = next;
    }
    style->setLines(look.Lines);
    FGrid.horizontalHeader()->viewport()->update();
    FGrid.verticalHeader()->viewport()->update();
    if (FCorner)
        FCorner->update();
    FGrid.update();
}

// Returning true ends the event here, so the widget's own painting doesn't run on top; false lets
// the event go on as usual.
bool TGridLookPainter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &FGrid) {
        // The frame: the scroll area paints nothing else itself.
        if (event->type() != QEvent::Paint || !FLook.Frame.isValid() || FGrid.frameWidth() <= 0)
            return false;
        QPainter p(&FGrid);
        p.setPen(FLook.Frame);
        // A one-pixel outline covers one pixel more than the rectangle's size each way, hence the
        // -1: in a grid 200 wide the right edge lands on pixel 199.
        p.drawRect(FGrid.rect().adjusted(0, 0, -1, -1));
        return true;
    }
    if (watched == FCorner) {
        if (event->type() != QEvent::Paint)
            return false;
        QPainter p(FCorner);
        p.fillRect(FCorner->rect(), FLook.Header);
        p.setPen(FLook.HeaderLines);
        p.drawRect(FCorner->rect().adjusted(0, 0, -1, -1));
        return true;
    }
    for (QHeaderView* header : {FGrid.horizontalHeader(), FGrid.verticalHeader()}) {
        if (watched != header->viewport())
            continue;
        switch (event->type()) {
        case QEvent::Paint:
            paintHeader(*header);
            return true;
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
            // The row header alone has a hot colour, so the column header needs no repaint here.
            if (header->orientation() == Qt::Vertical)
                header->viewport()->update();
            return false;
        default:
            return false;
        }
    }
    return false;
}

void TGridLookPainter::paintHeader(QHeaderView& header) {
    QWidget* viewport = header.viewport();
    QPainter p(viewport);
    p.fillRect(viewport->rect(), FLook.Background);
    if (!header.model() || header.count() == 0)
        return;
    const bool horizontal = header.orientation() == Qt::Horizontal;
    const int extent = horizontal ? viewport->width() : viewport->height();
    int hot = -1;
    if (!horizontal && viewport->underMouse())
        hot = header.logicalIndexAt(viewport->mapFromGlobal(QCursor::pos()));
    // Starts at the section under the viewport's first pixel and stops at the first one past the
    // edge, so a long list costs only its visible rows. visualIndexAt gives -1 where no section
    // lies, and then the loop doesn't run. Positions and sizes go by logical index, which differs
    // from the visual one once sections are moved.
    for (int visual = header.visualIndexAt(0); visual >= 0 && visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (header.isSectionHidden(logical))
            continue;
        const int pos = header.sectionViewportPosition(logical);
        if (pos >= extent)
            break;
        const int size = header.sectionSize(logical);
        const QRect rect =
            horizontal ? QRect(pos, 0, size, viewport->height()) : QRect(0, pos, viewport->width(), size);
        paintSection(p, header, logical, rect, logical == hot);
    }
}

void TGridLookPainter::paintSection(QPainter& p, QHeaderView& header, int logical, const QRect& rect,
                                    bool hot) const {
    const bool horizontal = header.orientation() == Qt::Horizontal;
    const QColor background = horizontal ? FLook.Header : hot ? FLook.IndicatorHot : FLook.Indicator;
    const QColor lines = horizontal ? FLook.HeaderLines : FLook.IndicatorLines;
    p.fillRect(rect, background);
    p.setPen(lines);
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    const QString text =
        header.model()->headerData(logical, header.orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QVariant align = header.model()->headerData(logical, header.orientation(), Qt::TextAlignmentRole);
    const Qt::Alignment alignment =
        align.isValid() ? Qt::Alignment(align.toInt()) : header.defaultAlignment();
    // Leaves 4 pixels at the left and, with the line's own pixel, 5 at the right: a section 80
    // wide gives the text 71.
    const QRect textRect = rect.adjusted(kSectionPadding, 0, -1 - kSectionPadding, -1);
    p.setFont(header.font());
    p.setPen(FLook.HeaderText);
    p.drawText(textRect, int(alignment),
               p.fontMetrics().elidedText(text, header.textElideMode(), textRect.width()));
}

TGridLook GridLookOf(const TStyleColorSet& set, TStyleColor cells) {
    TGridLook look;
    look.Background = set.color(cells);
    look.Lines = set.color(TStyleColor::GridLines);
    look.Text = set.color(TStyleColor::GridText);
    look.Selection = set.color(TStyleColor::GridSelection);
    look.SelectedText = set.color(TStyleColor::GridSelectedText);
    look.Header = set.color(TStyleColor::GridHeader);
    look.HeaderText = set.color(TStyleColor::GridHeaderText);
    look.HeaderLines = set.color(TStyleColor::GridHeaderLines);
    // These copies need Header and HeaderLines set above. IndicatorHot equals Indicator, so
    // hovering shows no change; Frame stays an invalid colour, which leaves the border to the
    // style.
    look.Indicator = look.Header;
    look.IndicatorLines = look.HeaderLines;
    look.IndicatorHot = look.Header;
    return look;
}
