/*
 * Paints a progress bar whose filled part passes through three coloured thirds. A paint asks
 * barColors() for its colours: the set stored by setColorSet() if there is one, otherwise the
 * active style's, or the built-in ones while StylesStarted() is false. setColorSet() and
 * clearColorSet() change that one stored value and request a repaint; painting changes no state.
 * bandOf() places a value by the same thirds of the range, without drawing.
 */
#include "gui/widgets/LevelProgressBar.h"

#include "gui/style/StyleColors.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

using C = TStyleColor;

} // namespace

TLevelBarColors TLevelBarColors::of(const TStyleColorSet& set) {
    TLevelBarColors c;
    c.Background = set.color(C::ProgressBackground);
    c.Border = set.color(C::ProgressBorder);
    c.Text = set.color(C::ProgressText);
    c.Band = {set.color(C::ProgressBand1), set.color(C::ProgressBand2), set.color(C::ProgressBand3)};
    c.BandEnd = {set.color(C::ProgressBand1End), set.color(C::ProgressBand2End),
                 set.color(C::ProgressBand3End)};
    return c;
}

TLevelBarColors TLevelBarColors::designed() {
    TLevelBarColors c;
    c.Background = QColor(230, 230, 230);
    c.Border = QColor(188, 188, 188);
    c.Text = QColor(0, 0, 0);
    c.Band = {QColor(6, 176, 37), QColor(60, 150, 220), QColor(230, 160, 40)};
    c.BandEnd = {QColor(4, 150, 30), QColor(40, 120, 190), QColor(200, 130, 20)};
    return c;
}

TLevelProgressBar::TLevelProgressBar(QWidget* parent) : QProgressBar(parent) {
    // Qt no longer erases the widget before a paint, so paintEvent() has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLevelProgressBar::setColorSet(const TStyleColorSet& set) {
    const TLevelBarColors colors = TLevelBarColors::of(set);
    // An empty FColors compares unequal, so a first set is stored even if it matches the colours
    // on screen; from then on style switches have no effect until clearColorSet().
    if (FColors == colors)
        return;
    FColors = colors;
    update();
}

void TLevelProgressBar::clearColorSet() {
    FColors.reset();
    update();
}

TLevelBarColors TLevelProgressBar::barColors() const {
    if (FColors)
        return *FColors;
    return StylesStarted() ? TLevelBarColors::of(CurrentStyle().Colors) : TLevelBarColors::designed();
}

int TLevelProgressBar::bandOf(int value) const {
    // Widened before subtracting, as the distance between two int limits can exceed int.
    const qint64 span = qint64(maximum()) - minimum();
    if (span <= 0)
        return 0;
    const qint64 at = std::clamp<qint64>(qint64(value) - minimum(), 0, span);
    // In a range of 0 to 100, 33 gives 99 / 100 = 0, 34 gives 1 and 67 gives 2; the maximum would
    // give 3, hence the cap.
    return int(std::min<qint64>(2, at * 3 / span));
}

void TLevelProgressBar::paintEvent(QPaintEvent*) {
    const TLevelBarColors c = barColors();
    QPainter p(this);
    const QRect frame = rect();
    p.fillRect(frame, c.Background);
    p.setPen(c.Border);
    // A one-pixel pen draws one pixel past the rectangle's right and bottom, so it is shrunk to
    // stay inside the widget.
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inner = frame.adjusted(1, 1, -1, -1);
    const qint64 span = qint64(maximum()) - minimum();
    if (span > 0 && value() > minimum() && inner.width() > 0) {
        const bool vertical = orientation() == Qt::Vertical;
        const int length = vertical ? inner.height() : inner.width();
        const qint64 done = std::clamp<qint64>(qint64(value()) - minimum(), 0, span);
        // Rounds down: value 50 of 0 to 100 on 300 pixels fills 150, which is the first band (0 to
        // 100) and half of the second.
        const int filled = int(done * length / span);
        // The band edges at a third and two thirds of the bar.
        const int edges[] = {0, length / 3, length * 2 / 3, length};
        for (int band = 0; band < 3 && edges[band] < filled; ++band) {
            const int from = edges[band];
            const int to = std::min(edges[band + 1], filled);
            // Vertical bars grow upwards, so offsets are counted from the lower edge; the + 1 is
            // there because bottom() is the last row inside.
            QRect part = vertical ? QRect(inner.left(), inner.bottom() + 1 - to, inner.width(), to - from)
                                  : QRect(inner.left() + from, inner.top(), to - from, inner.height());
            // Mirrors the part: the offset from the left edge becomes the same offset from the
            // right.
            if (invertedAppearance() && !vertical)
                part.moveRight(inner.right() - from);
            QLinearGradient g(part.topLeft(), vertical ? part.topRight() : part.bottomLeft());
            g.setColorAt(0, c.Band[size_t(band)]);
            g.setColorAt(1, c.BandEnd[size_t(band)]);
            p.fillRect(part, g);
        }
    }
    if (isTextVisible() && !text().isEmpty()) {
        p.setPen(c.Text);
        p.drawText(inner, Qt::AlignCenter, text());
    }
}
