/*
 * Draws a file as rows of sixteen bytes: offset, hexadecimal pairs, then printable characters. The
 * vertical scroll bar counts rows, not pixels, and its value is the only record of the position;
 * painting multiplies it by the row length to find where to read. Mouse and keys both end in
 * setCurrentOffset, which moves the selection, scrolls to it and emits the signal. The file stays
 * open between paints, until another name is set.
 */
#include "gui/windows/HexView.h"

#include "base/core/Numbers.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

QString HexOffsetText(qint64 offset) {
    return u'$' + QStringLiteral("%1").arg(offset, 4, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral("  /  ") + GroupThousands(offset);
}

THexView::THexView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

// The state is reset before the file is opened, so a failed open leaves size 0 and offset -1,
// which the other methods take as nothing to show. The signal goes out even if nothing was
// selected before.
void THexView::setFileName(const QString& fileName) {
    FFile.close();
    FSize = 0;
    FCurrent = -1;
    if (!fileName.isEmpty()) {
        FFile.setFileName(fileName);
        if (FFile.open(QIODevice::ReadOnly))
            FSize = FFile.size();
    }
    verticalScrollBar()->setValue(0);
    updateScrollBar();
    viewport()->update();
    emit currentOffsetChanged(FCurrent);
}

// Offsets outside the file are ignored, so -1 does not clear the selection; setFileName does that.
// The view scrolls by the least distance that shows the row: with 20 visible rows and the top at
// 0, offset 400 lies in row 25 and the top becomes 6.
void THexView::setCurrentOffset(qint64 offset) {
    if (offset < 0 || offset >= FSize || offset == FCurrent)
        return;
    FCurrent = offset;
    const qint64 row = offset / BytesPerRow;
    const int top = verticalScrollBar()->value();
    if (row < top)
        verticalScrollBar()->setValue(int(row));
    else if (row >= top + visibleRows())
        verticalScrollBar()->setValue(int(row - visibleRows() + 1));
    viewport()->update();
    emit currentOffsetChanged(FCurrent);
}

int THexView::rowHeight() const {
    return fontMetrics().height();
}

int THexView::visibleRows() const {
    // The inner maximum prevents a division by zero; the outer one makes a page at least one row
    // even in a tiny viewport.
    return std::max(1, viewport()->height() / std::max(1, rowHeight()));
}

// Counted in character widths: eight offset digits and a gap of two, three per byte, and one more
// from column 8 on. Column 0 starts at 10, column 7 at 31 and column 8 at 35.
int THexView::hexColumnX(int column) const {
    const int ch = fontMetrics().horizontalAdvance(u'0');
    return ch * (10 + column * 3 + (column >= 8 ? 1 : 0));
}

void THexView::updateScrollBar() {
    // Rounded up, so a partly filled last row counts: 33 bytes make 3 rows.
    const qint64 rows = (FSize + BytesPerRow - 1) / BytesPerRow;
    // Rows beyond the range of the scroll bar are not reachable; a file of 32 GB is.
    const qint64 maximum = std::max<qint64>(0, rows - visibleRows());
    verticalScrollBar()->setRange(0, int(std::min<qint64>(maximum, INT_MAX)));
    verticalScrollBar()->setPageStep(visibleRows());
}

void THexView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void THexView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    FLastRead = 0;
    if (FSize <= 0)
        return;
    const qint64 firstRow = verticalScrollBar()->value();
    // One row more than fits whole, to fill the strip left at the bottom.
    const int rows = visibleRows() + 1;
    const qint64 from = firstRow * BytesPerRow;
    if (!FFile.seek(from))
        return;
    const QByteArray bytes = FFile.read(qint64(rows) * BytesPerRow);
    FLastRead = bytes.size();
    const int h = rowHeight();
    const int ascent = fontMetrics().ascent();
    const int ch = fontMetrics().horizontalAdvance(u'0');
    // Column 16 does not exist as a byte; its position is the end of the hexadecimal part, from
    // which the text is set off by one character.
    const int textX = hexColumnX(BytesPerRow) + ch;
    for (int r = 0; r * BytesPerRow < bytes.size(); ++r) {
        const int y = r * h;
        const qint64 rowOffset = from + qint64(r) * BytesPerRow;
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(0, y + ascent,
                         QStringLiteral("%1").arg(rowOffset, 8, 16, QLatin1Char('0')).toUpper());
        QString text;
        for (int c = 0; c < BytesPerRow; ++c) {
            const qsizetype i = qsizetype(r) * BytesPerRow + c;
            if (i >= bytes.size())
                break;
            const auto b = uchar(bytes.at(i));
            const bool current = rowOffset + c == FCurrent;
            if (current) {
                painter.fillRect(hexColumnX(c), y, ch * 2, h, palette().highlight());
                painter.setPen(palette().color(QPalette::HighlightedText));
            } else {
                painter.setPen(palette().color(QPalette::Text));
            }
            painter.drawText(hexColumnX(c), y + ascent,
                             QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
            text += b >= 32 && b < 127 ? QChar(char16_t(b)) : QChar(u'.');
        }
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(textX, y + ascent, text);
    }
}

void THexView::mousePressEvent(QMouseEvent* event) {
    const int row = int(event->position().y()) / std::max(1, rowHeight());
    const int x = int(event->position().x());
    for (int c = 0; c < BytesPerRow; ++c) {
        // A byte owns its two digits and the gap after them. The extra gap between columns 7 and
        // 8, the offsets and the text part belong to no byte, so a click there changes nothing.
        if (x >= hexColumnX(c) && x < hexColumnX(c) + fontMetrics().horizontalAdvance(u'0') * 3) {
            setCurrentOffset((verticalScrollBar()->value() + row) * qint64(BytesPerRow) + c);
            return;
        }
    }
}

void THexView::keyPressEvent(QKeyEvent* event) {
    qint64 step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -BytesPerRow;
        break;
    case Qt::Key_Down:
        step = BytesPerRow;
        break;
    case Qt::Key_PageDown:
        step = qint64(visibleRows()) * BytesPerRow;
        break;
    case Qt::Key_PageUp:
        step = -qint64(visibleRows()) * BytesPerRow;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // With nothing selected the step counts from byte 0. The clamp makes a long step stop at the
    // edge: in a file of 20 bytes, Down from 10 aims at 26 and lands on 19. For an empty file the
    // target is 0, which setCurrentOffset rejects.
    const qint64 target =
        std::clamp<qint64>(std::max<qint64>(FCurrent, 0) + step, 0, std::max<qint64>(FSize - 1, 0));
    setCurrentOffset(target);
}
