#pragma once

#include "base/core/WriteResult.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class TAppStrings;
class TDriverSignals;
struct TAppParams;

// The errors window: the log of the failed FFmpeg passes of the current run, which the user
// may read, edit, save or clear. The log lives in the window's text.
class TFormErrors : public QDialog {
    Q_OBJECT
public:
    TFormErrors(const TAppParams& ap, const TAppStrings& strings, QWidget* parent = nullptr);

    // Follows the driver's log (queued across threads); the modal showing is left to the caller.
    void connectDriver(TDriverSignals& driverSignals);

    void SetLang();
    // Empties the text (the start of a run).
    void ResetErrorLog();
    // Appends the lines of new entries.
    void appendLines(const QStringList& lines);
    QString text() const;
    void setText(const QString& text);

    // actSaveLog: asks for the file (chooseLogFile when set) and writes the text there in the
    // system's 8-bit code page with CR LF line ends.
    void SaveLog();
    TWriteResult saveLogTo(const QString& fileName) const;
    // actClearLog.
    void ClearLog();

    // The dialog of "Save log..." (tests answer it): the file name, empty to cancel.
    std::function<QString(const QString& startFile)> chooseLogFile;

protected:
    // A new language of the string table: SetLang.
    void changeEvent(QEvent* event) override;

private:
    const TAppParams& FAp;
    const TAppStrings& FStrings;
    QString FCaptionCount; // " (N)" of the run's caption, kept when the language changes
    QPlainTextEdit* FMemo;
    QPushButton* FSave;
    QPushButton* FClear;
    QPushButton* FClose;
};
