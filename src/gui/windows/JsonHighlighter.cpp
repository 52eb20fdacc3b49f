/*
 * Colours JSON text block by block as Qt asks for it: one expression finds the tokens, and the
 * group that matched decides the format. No state passes from one block to the next, so a string
 * is recognised only within its own line.
 */
#include "gui/windows/JsonHighlighter.h"

#include <QRegularExpression>

TJsonHighlighter::TJsonHighlighter(QTextDocument* document, bool dark)
    : QSyntaxHighlighter(document), FDark(dark) {}

void TJsonHighlighter::setDark(bool dark) {
    FDark = dark;
    // The colours are chosen inside highlightBlock, so text already shown changes only when it
    // runs again.
    rehighlight();
}

void TJsonHighlighter::highlightBlock(const QString& text) {
    // A string is consumed whole, so digits inside it are not taken for numbers. Group 2 tells a
    // key from a value by the colon after it.
    static const QRegularExpression token(QStringLiteral(
        "(\"(?:[^\"\\\\]|\\\\.)*\")(\\s*:)?|(-?\\d+(?:\\.\\d+)?(?:[eE][+-]?\\d+)?)|\\b(true|false|null)\\b"));
    QTextCharFormat key;
    key.setForeground(FDark ? QColor(0x9c, 0xdc, 0xfe) : QColor(0x00, 0x33, 0x99));
    key.setFontWeight(QFont::Bold);
    QTextCharFormat string;
    string.setForeground(FDark ? QColor(0xce, 0x91, 0x78) : QColor(0xa3, 0x15, 0x15));
    QTextCharFormat number;
    number.setForeground(FDark ? QColor(0xb5, 0xce, 0xa8) : QColor(0x09, 0x86, 0x58));
    QTextCharFormat literal;
    literal.setForeground(FDark ? QColor(0x56, 0x9c, 0xd6) : QColor(0x00, 0x00, 0xff));
    auto it = token.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0)
            setFormat(int(m.capturedStart(1)), int(m.capturedLength(1)),
                      m.capturedLength(2) > 0 ? key : string);
        else if (m.capturedLength(3) > 0)
            setFormat(int(m.capturedStart(3)), int(m.capturedLength(3)), number);
        else
            setFormat(int(m.capturedStart(4)), int(m.capturedLength(4)), literal);
    }
}
