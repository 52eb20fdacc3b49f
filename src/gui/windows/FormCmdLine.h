#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class TAppStrings;
class TCmdLineHighlighter;
struct TAppParams;

// The command-line view: the FFmpeg program and the arguments the current settings give for the
// selected file, one block per FFmpeg run, in the monospace font with syntax colouring. Esc
// closes it.
class TFormCmdLine : public QDialog {
    Q_OBJECT

public:
    TFormCmdLine(const TAppParams& ap, const TAppStrings& strings, QWidget* parent = nullptr);

    // Replaces the text with these lines.
    void setLines(const QStringList& lines);
    QString text() const;
    // The caption from the language table.
    void SetLang();
    // The light or dark colouring of the current style.
    void setDark(bool dark);
    QPlainTextEdit* memo() const { return FMemo; }

protected:
    // A new language of the string table: SetLang.
    void changeEvent(QEvent* event) override;

private:
    const TAppParams& FAp;
    const TAppStrings& FStrings;
    QPlainTextEdit* FMemo;
    TCmdLineHighlighter* FHighlighter;
};
