/*
 * Colours one text block at a time by running a single pattern over it and formatting each match
 * as quoted text, option or number. The colours are chosen on every call from the dark flag, so
 * changing the scheme only needs a new pass over the document.
 */
#include "gui/preview/CmdLineHighlighter.h"

#include <QRegularExpression>

TCmdLineHighlighter::TCmdLineHighlighter(QTextDocument* document, bool dark)
    : QSyntaxHighlighter(document), FDark(dark) {}

void TCmdLineHighlighter::setDark(bool dark) {
    FDark = dark;
    rehighlight();
}

void TCmdLineHighlighter::highlightBlock(const QString& text) {
    // A quoted part first, so that a dash inside a path is not taken for an option.
    static const QRegularExpression token(QStringLiteral(
        "(\"[^\"]*\"?)|(?:^|(?<=\\s))(-[A-Za-z_][\\w:.+-]*)|(?<![\\w.])(\\d+(?:\\.\\d+)?)(?![\\w])"));
    QTextCharFormat quoted;
    quoted.setForeground(FDark ? QColor(0xce, 0x91, 0x78) : QColor(0xa3, 0x15, 0x15));
    QTextCharFormat option;
    option.setForeground(FDark ? QColor(0x56, 0x9c, 0xd6) : QColor(0x00, 0x00, 0xcc));
    option.setFontWeight(QFont::Bold);
    QTextCharFormat number;
    number.setForeground(FDark ? QColor(0xb5, 0xce, 0xa8) : QColor(0x09, 0x86, 0x58));
    // In "-crf 23 libx264" the option and 23 are coloured, but 264 is not because a letter
    // precedes it. An unclosed quote colours to the end of the block.
    auto it = token.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The groups are alternatives, so a match fills just one of them.
        for (int group = 1; group <= 3; ++group) {
            if (m.capturedLength(group) > 0) {
                setFormat(int(m.capturedStart(group)), int(m.capturedLength(group)),
                          group == 1   ? quoted
                          : group == 2 ? option
                                       : number);
                break;
            }
        }
    }
}
