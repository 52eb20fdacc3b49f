/*
 * Builds a panel from a self-drawn title bar, a summary label laid over that bar, and a content
 * widget below. Bar and content hold references to the panel's one TPanelColors, so setPanelColors
 * changes that and asks both to repaint. A click on the bar goes through toggle to setExpanded,
 * which hides or shows the content and turns the triangle. The label is in no layout: placeSummary
 * positions it again whenever the bar's size or font, the title or the summary changes.
 */
#include "gui/widgets/CollapsiblePanel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The title bar drawn in the panel's colours: a gradient, the expand triangle and the title,
// all changing while the mouse is over it.
class TPanelTitleBar : public QToolButton {
public:
    // Only binds the reference: the panel creates the bar before its own FColors member is
    // constructed, so the colours must not be read in this constructor.
    TPanelTitleBar(const TPanelColors& colors, QWidget* parent) : QToolButton(parent), FColors(colors) {
        // Makes Qt repaint the bar when the mouse enters or leaves, which paintEvent relies on for
        // its hot colours.
        setAttribute(Qt::WA_Hover);
    }

    QFont titleFont() const {
        QFont bold = font();
        bold.setBold(true);
        return bold;
    }

    // The title is drawn bold: the bar asks for the width that takes.
    QSize sizeHint() const override {
        // A title 80 pixels wide in bold asks for 22 + 80 + 8 = 110. titleTextRight works back
        // from this sum, so the two must change together.
        return {TCollapsiblePanel::TitleTextLeft + QFontMetrics(titleFont()).horizontalAdvance(text()) +
                    TCollapsiblePanel::SummaryMargin,
                TCollapsiblePanel::TitleHeight};
    }
    // The same as the hint, so a layout does not squeeze the bar until the title is cut.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, false);
        const bool hot = underMouse() && isEnabled();
        const QRect r = rect();
        const QColor top = hot ? FColors.Hot : FColors.Header;
        const QColor bottom = hot ? FColors.HotEnd : FColors.HeaderEnd;
        if (FColors.Bordered) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, top);
            g.setColorAt(1, bottom);
            p.fillRect(r, g);
        } else {
            // The system look: the gradient fills the top part, the rest keeps the end colour.
            p.fillRect(r, bottom);
            // At the bar's height of 22 the gradient covers the upper 11 pixels and ends in the
            // colour already filled below, so no edge shows between them.
            QLinearGradient g(r.topLeft(), QPoint(r.left(), r.top() + r.height() / 2));
            g.setColorAt(0, top);
            g.setColorAt(1, bottom);
            p.fillRect(QRect(r.left(), r.top(), r.width(), r.height() / 2), g);
        }
        if (FColors.BorderWidth > 0) {
            p.setPen(QPen(hot ? FColors.HotBorder : FColors.Border, FColors.BorderWidth));
            // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's
            // size, so it is made smaller to keep them inside the bar.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        // The triangle points down when expanded, right when collapsed.
        p.setRenderHint(QPainter::Antialiasing, true);
        // The centre is half of TitleTextLeft from the left. At height 22 it is (11, 11), which
        // puts the expanded triangle at (7, 9), (15, 9) and (11, 14), clear of the text starting
        // at 22.
        const QPointF c(11, r.height() / 2.0);
        QPainterPath tri;
        // The arrow type doubles as the expanded state here; setExpanded keeps it in step with
        // FExpanded.
        if (arrowType() == Qt::DownArrow) {
            tri.moveTo(c + QPointF(-4, -2));
            tri.lineTo(c + QPointF(4, -2));
            tri.lineTo(c + QPointF(0, 3));
        } else {
            tri.moveTo(c + QPointF(-2, -4));
            tri.lineTo(c + QPointF(3, 0));
            tri.lineTo(c + QPointF(-2, 4));
        }
        tri.closeSubpath();
        p.fillPath(tri, hot ? FColors.TriangleHot : FColors.Triangle);
        p.setFont(titleFont());
        p.setPen(FColors.HeaderText);
        p.drawText(r.adjusted(TCollapsiblePanel::TitleTextLeft, 0, -TCollapsiblePanel::SummaryMargin, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    const TPanelColors& FColors;
};

// The panel's content: it paints the panel's background itself, so a new colour repaints one
// widget instead of handing a palette down to every control inside.
class TPanelContent : public QWidget {
public:
    TPanelContent(const TPanelColors& colors, QWidget* parent) : QWidget(parent), FColors(colors) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // With no valid colour nothing is painted, and the window's own background shows through.
        if (!FColors.Background.isValid())
            return;
        QPainter p(this);
        p.fillRect(rect(), FColors.Background);
    }

private:
    const TPanelColors& FColors;
};

} // namespace

// Background stays invalid, and Bordered and BorderWidth keep their defaults, so the bar gets the
// half-height gradient and its border colours are set but not drawn.
TPanelColors TPanelColors::designed() {
    TPanelColors c;
    c.Header = QColor(232, 237, 244);
    c.HeaderEnd = QColor(211, 220, 232);
    c.Border = QColor(176, 188, 204);
    c.HeaderText = QColor(71, 71, 71);
    c.Hot = QColor(214, 228, 245);
    c.HotEnd = QColor(190, 210, 235);
    c.HotBorder = c.Border;
    c.Triangle = QColor(110, 110, 110);
    c.TriangleHot = QColor(0, 90, 180);
    return c;
}

TCollapsiblePanel::TCollapsiblePanel(const QString& name, const QString& title, QWidget* parent)
    : QWidget(parent), FTitleBar(new TPanelTitleBar(FColors, this)), FSummary(new QLabel(FTitleBar)),
      FContent(new TPanelContent(FColors, this)), FContentLayout(new QVBoxLayout(FContent)) {
    setObjectName(name);
    FTitleBar->setObjectName(name + u"_Title"_s);
    FTitleBar->setText(title);
    FTitleBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FTitleBar->setArrowType(Qt::DownArrow);
    FTitleBar->setAutoRaise(false);
    FTitleBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FTitleBar->setFixedHeight(TitleHeight);
    FSummary->setObjectName(name + u"_Summary"_s);
    FSummary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Clicks on the summary reach the bar beneath, so the panel toggles there too.
    FSummary->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Placed by hand, so a long summary never widens the bar.
    FTitleBar->installEventFilter(this);

    FContentLayout->setContentsMargins(6, 4, 6, 6);
    FContentLayout->setSpacing(3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FTitleBar);
    layout->addWidget(FContent);
    connect(FTitleBar, &QToolButton::clicked, this, &TCollapsiblePanel::toggle);
    // Comes last because it uses the label, the bar and the content.
    setPanelColors(TPanelColors::designed());
}

QString TCollapsiblePanel::title() const {
    return FTitleBar->text();
}

void TCollapsiblePanel::setTitle(const QString& title) {
    FTitleBar->setText(title);
    // The layout must ask for the new width, and the summary is placed again here because a bar
    // that keeps its size sends no Resize event.
    FTitleBar->updateGeometry();
    placeSummary();
}

QString TCollapsiblePanel::summary() const {
    return FSummaryText;
}

QString TCollapsiblePanel::shownSummary() const {
    return FSummary->text();
}

void TCollapsiblePanel::setSummary(const QString& summary) {
    if (FSummaryText == summary)
        return;
    FSummaryText = summary;
    placeSummary();
}

int TCollapsiblePanel::titleTextRight() const {
    return FTitleBar->sizeHint().width() - SummaryMargin;
}

bool TCollapsiblePanel::eventFilter(QObject* watched, QEvent* event) {
    // A font change counts too, as it alters the title's width and so the room beside it. The
    // event is only observed and still goes on to the bar.
    if (watched == FTitleBar && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        placeSummary();
    return QWidget::eventFilter(watched, event);
}

void TCollapsiblePanel::placeSummary() {
    const int right = FTitleBar->width() - SummaryMargin;
    // For a bar 300 wide and a title ending at 102, right is 292 and the room 292 - 102 - 12 =
    // 178. In a bar of just 110 the sum is negative and becomes 0.
    const int room = std::max(0, right - titleTextRight() - SummaryGap);
    const QFontMetrics fm = FSummary->fontMetrics();
    const QString shown = fm.horizontalAdvance(FSummaryText) <= room
                              ? FSummaryText
                              : fm.elidedText(FSummaryText, Qt::ElideMiddle, room);
    if (FSummary->text() != shown)
        FSummary->setText(shown);
    FTitleBar->setToolTip(shown == FSummaryText ? QString() : FSummaryText);
    const int width = FSummary->sizeHint().width();
    // Placed from its right edge: a label 100 wide in that 300-pixel bar starts at 192. The full
    // bar height lets its alignment centre the text.
    FSummary->setGeometry(right - width, 0, width, FTitleBar->height());
}

void TCollapsiblePanel::setExpanded(bool expanded) {
    // Stops a repeated call from emitting expandedChanged without a change.
    if (FExpanded == expanded)
        return;
    FExpanded = expanded;
    FContent->setVisible(expanded);
    FTitleBar->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    emit expandedChanged(expanded);
}

void TCollapsiblePanel::setPanelColors(const TPanelColors& colors) {
    // Copied into the existing member, which the bar and the content refer to, so they need no
    // more than a repaint.
    FColors = colors;
    QPalette summary = FSummary->palette();
    // The label draws its text from its palette, not from FColors, so the colour is handed over,
    // and only when it differs, to spare a needless palette change.
    if (summary.color(QPalette::WindowText) != colors.HeaderText) {
        summary.setColor(QPalette::WindowText, colors.HeaderText);
        FSummary->setPalette(summary);
    }
    FTitleBar->update();
    FContent->update();
}
