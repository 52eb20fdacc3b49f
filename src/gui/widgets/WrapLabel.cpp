/*
 * Measures the label's text so that the size hint is just wide enough to keep its lines unwrapped;
 * rich text is left to QLabel, because font metrics would count the tags as text.
 */
#include "gui/widgets/WrapLabel.h"

#include <QTextDocument>

TWrapLabel::TWrapLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setWordWrap(true);
}

QSize TWrapLabel::sizeHint() const {
    if (!wordWrap() || textFormat() == Qt::RichText ||
        (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())))
        return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    const int extra = m.left() + m.right() + 2 * margin();
    // At this width only the text's own line breaks count, so this is the height, in pixels, that
    // the loop below compares with.
    const int lines = heightForWidth(QWIDGETSIZE_MAX);
    int width = fontMetrics().size(Qt::TextShowMnemonic, text()).width() + extra;
    // The label's own wrapping measures in fractions of a pixel: widen until nothing wraps.
    for (int step = 0; step < 4 && heightForWidth(width) > lines; ++step)
        ++width;
    return {width, lines};
}
