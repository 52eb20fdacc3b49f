#pragma once

#include <QSyntaxHighlighter>

// Colours FFmpeg command lines: quoted paths, options ("-c:v") and numbers, in a light and a
// dark scheme.
class TCmdLineHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit TCmdLineHighlighter(QTextDocument* document, bool dark = false);
    void setDark(bool dark);
    bool isDark() const { return FDark; }

protected:
    void highlightBlock(const QString& text) override;

private:
    bool FDark = false;
};
