#pragma once

#include "base/driver/ProgressParser.h"

#include <QString>

class TErrorLog;

// How the batch driver shows a run. The windows implement it with the progress and errors
// windows; the unattended run implements it on the terminal. Every call has a do-nothing
// default, so a front end overrides only what it shows.
class TConvertObserver {
public:
    enum class TStatusColor { Normal, OK, Error };

    virtual ~TConvertObserver() = default;

    // The main window's controls off while a run is going on, and back on at its end.
    virtual void setMainEnabled(bool enabled) { (void)enabled; }
    virtual void showProgressWindow(bool show) { (void)show; }
    virtual void setInputLabel(const QString& text) { (void)text; }
    virtual void setOutputLabel(const QString& text) { (void)text; }
    virtual void setStatusLabel(const QString& text, TStatusColor color) { (void)text, (void)color; }
    // Time, size, bit rate and speed; only the non-empty texts replace what is shown.
    virtual void setValueLabels(const QString& time, const QString& size, const QString& bitrate,
                                const QString& speed) {
        (void)time, (void)size, (void)bitrate, (void)speed;
    }
    virtual void clearValueLabels() {}
    // The elapsed-time clock; "?" is shown until it runs.
    virtual void startElapsedClock() {}
    virtual void stopElapsedClock() {}
    virtual void resetElapsedText() {}
    virtual void setProgressBar(int percent) { (void)percent; }
    // True: "Abort"; false: "Close".
    virtual void setAbortButton(bool abort) { (void)abort; }
    virtual void SetMemoText(const QString& text, bool scrollToBottom) { (void)text, (void)scrollToBottom; }
    // The memo shows `lines` (joined by line breaks); the first `unchanged` of them are what it
    // showed before, so a memo that keeps its text can append instead of starting over, which
    // keeps a long output from costing time with the square of its length.
    virtual void updateMemo(const QStringList& lines, qsizetype unchanged, bool scrollToBottom) {
        (void)unchanged;
        SetMemoText(lines.join(u'\n'), scrollToBottom);
    }
    // The application title and the main window's caption.
    virtual void setMainTitle(const QString& title) { (void)title; }
    virtual void setProgressCaption(const QString& caption) { (void)caption; }
    // Every parsed progress line with a percentage above 0, for front ends that draw their own.
    virtual void progressChanged(const TProgressPosition& pos, const TProgressValues& values, int percent) {
        (void)pos, (void)values, (void)percent;
    }

    // The row's status cell.
    virtual void setRowStatus(int row, const QString& status) { (void)row, (void)status; }
    // A row is done with (converted, failed, aborted or skipped); not called when exporting.
    virtual void rowFinished(int row, const QString& status, const QString& input, const QString& output,
                             bool succeeded) {
        (void)row, (void)status, (void)input, (void)output, (void)succeeded;
    }

    // Warning box, always on top, caption "Vidarro".
    virtual void Warning(const QString& text) { (void)text; }
    // Error box.
    virtual void errorMessage(const QString& text) { (void)text; }
    // Yes/no question brought to the foreground; true for "Yes".
    virtual bool askYesNo(const QString& text) {
        (void)text;
        return false;
    }

    virtual void setErrorsCaption(const QString& caption) { (void)caption; }
    // The errors window with the log; modal for unattended runs that close by themselves.
    virtual void showErrors(const TErrorLog& log, bool modal) { (void)log, (void)modal; }
    // Emptied at the start of a run.
    virtual void errorLogChanged(const TErrorLog& log) { (void)log; }

    // Lets pending interface events run (clicks on Abort, timers, repaints).
    virtual void processEvents() {}
    // Pauses that only give windows time to repaint.
    virtual void repaintPause(int ms) { (void)ms; }
    // The progress window's "Don't show encoder output" and "Close after conversion".
    virtual bool hideEncoderOutput() const { return false; }
    virtual bool CloseAfterConversion() const { return true; }

    // After a clean run: 1 close the program, 2 also power the computer off.
    virtual void afterConversion(int action) { (void)action; }
    // The unattended run is over: close without saving settings.
    virtual void closeProgram() {}
};
