#include "gui/widgets/WrapCheckBox.h"

#include <QEvent>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

const QRegularExpression& blanks() {
    static const QRegularExpression re(QStringLiteral("\\s+"));
    return re;
}

} // namespace

TWrapCheckBox::TWrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    FHeights.fill(QPoint(-1, 0));
    // A button neither shrinks below its size hint nor grows taller; this one may, down to its
    // longest word and up to the height of its lines.
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize TWrapCheckBox::sizeForText(const QString& text) const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QSize textSize =
        style()->itemTextRect(fontMetrics(), QRect(), Qt::TextShowMnemonic, false, text).size();
    return style()->sizeFromContents(QStyle::CT_CheckBox, &opt, textSize, this);
}

QString TWrapCheckBox::wrappedText(int width) const {
    const QString caption = text();
    if (caption.isEmpty() || width >= sizeHint().width())
        return caption;
    // A line fits when the style's box around it fits the width.
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(blanks(), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || sizeForText(longer).width() <= width) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
    }
    lines << line;
    return lines.join(u'\n');
}

void TWrapCheckBox::dropMeasuresUnlessFor(const QString& caption) const {
    if (caption == FMeasuredText)
        return;
    FMeasuredText = caption;
    FMinimumWidth = -1;
    FHeights.fill(QPoint(-1, 0));
}

void TWrapCheckBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        FMinimumWidth = -1;
        FHeights.fill(QPoint(-1, 0));
    }
    QCheckBox::changeEvent(event);
}

QSize TWrapCheckBox::minimumSizeHint() const {
    const QSize one = sizeHint();
    const QString caption = text();
    if (caption.isEmpty())
        return one;
    dropMeasuresUnlessFor(caption);
    if (FMinimumWidth < 0) {
        int widest = 0;
        for (const QString& word : caption.split(blanks(), Qt::SkipEmptyParts))
            widest = std::max(widest, sizeForText(word).width());
        FMinimumWidth = widest;
    }
    return {std::min(one.width(), FMinimumWidth), one.height()};
}

bool TWrapCheckBox::hasHeightForWidth() const {
    return !text().isEmpty();
}

int TWrapCheckBox::heightForWidth(int width) const {
    dropMeasuresUnlessFor(text());
    for (const QPoint& known : FHeights)
        if (known.x() == width)
            return known.y();
    const int height = std::max(sizeHint().height(), sizeForText(wrappedText(width)).height());
    FHeights[FNextHeight] = QPoint(width, height);
    FNextHeight = (FNextHeight + 1) % FHeights.size();
    return height;
}

void TWrapCheckBox::paintEvent(QPaintEvent* event) {
    if (width() >= sizeHint().width()) {
        QCheckBox::paintEvent(event);
        return;
    }
    // The style draws the indicator, the caption and the focus frame, the caption in lines.
    QStylePainter painter(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = wrappedText(width());
    painter.drawControl(QStyle::CE_CheckBox, opt);
}

bool TWrapCheckBox::hitButton(const QPoint& pos) const {
    // Every line of a wrapped caption toggles the box, as the one line of a plain check box does.
    if (width() >= sizeHint().width())
        return QCheckBox::hitButton(pos);
    return rect().contains(pos);
}
