#pragma once

#include <QSyntaxHighlighter>

// Colours the JSON report: keys, strings, numbers and the literals true, false and null.
class TJsonHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit TJsonHighlighter(QTextDocument* document, bool dark = false);
    void setDark(bool dark);

protected:
    void highlightBlock(const QString& text) override;

private:
    bool FDark = false;
};
