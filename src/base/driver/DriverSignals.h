#pragma once

#include "base/driver/ConvertObserver.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class TBatchDriver;

// The batch driver's observer calls as Qt signals, so windows on the GUI thread follow a driver
// that runs on a worker thread; queued connections keep the calls in their order.
//
// The calls that wait for a person (warning and error boxes, the yes/no question, the modal
// errors window) emit signals that must be connected with Qt::BlockingQueuedConnection: the
// driver then waits until the window's slot has returned, and the question's slot writes its
// answer through the pointer it gets. While detached (the windows are going away) these calls
// return at once and the question is answered "No".
//
// What the driver asks of the window (hide the output, close after the run) and the stop
// request are atomics that any thread may set; the stop reaches the driver on its own thread at
// its next look (every output line, and at least every 100 ms while FFmpeg is silent).
class TDriverSignals : public QObject, public TConvertObserver {
    Q_OBJECT
public:
    explicit TDriverSignals(QObject* parent = nullptr);

    // The driver whose stop the window requests and whose progress total goes with each update.
    void attach(TBatchDriver* driver) { FDriver = driver; }

    // --- from any thread
    void requestStop() { FStop = true; }
    void clearStop() { FStop = false; }
    bool stopPending() const { return FStop; }
    void setHideEncoderOutput(bool on) { FHideOutput = on; }
    void setCloseAfterConversion(bool on) { FCloseAfter = on; }
    void setDetached(bool on) { FDetached = on; }

    // --- TConvertObserver, called by the driver
    void setMainEnabled(bool enabled) override { emit mainEnabledChanged(enabled); }
    void showProgressWindow(bool show) override { emit progressWindowShown(show); }
    void setInputLabel(const QString& text) override { emit inputLabelChanged(text); }
    void setOutputLabel(const QString& text) override { emit outputLabelChanged(text); }
    void setStatusLabel(const QString& text, TStatusColor color) override {
        emit statusLabelChanged(text, int(color));
    }
    void setValueLabels(const QString& time, const QString& size, const QString& bitrate,
                        const QString& speed) override {
        emit valueLabelsChanged(time, size, bitrate, speed);
    }
    void clearValueLabels() override { emit valueLabelsCleared(); }
    void startElapsedClock() override { emit elapsedClockStarted(); }
    void stopElapsedClock() override { emit elapsedClockStopped(); }
    void resetElapsedText() override { emit elapsedTextReset(); }
    void setProgressBar(int percent) override { emit progressBarChanged(percent); }
    void setAbortButton(bool abort) override { emit abortButtonChanged(abort); }
    void SetMemoText(const QString& text, bool scrollToBottom) override {
        emit memoTextSet(text, scrollToBottom);
    }
    void updateMemo(const QStringList& lines, qsizetype unchanged, bool scrollToBottom) override;
    void setMainTitle(const QString& title) override { emit mainTitleChanged(title); }
    void setProgressCaption(const QString& caption) override { emit progressCaptionChanged(caption); }
    void progressChanged(const TProgressPosition& pos, const TProgressValues& values, int percent) override;
    void setRowStatus(int row, const QString& status) override { emit rowStatusChanged(row, status); }
    void rowFinished(int row, const QString& status, const QString& input, const QString& output,
                     bool succeeded) override {
        emit rowDone(row, status, input, output, succeeded);
    }
    void Warning(const QString& text) override;
    void errorMessage(const QString& text) override;
    bool askYesNo(const QString& text) override;
    void setErrorsCaption(const QString& caption) override { emit errorsCaptionChanged(caption); }
    void showErrors(const TErrorLog& log, bool modal) override;
    void errorLogChanged(const TErrorLog& log) override;
    void processEvents() override;
    void repaintPause(int ms) override { (void)ms; } // the windows repaint on their own thread
    bool hideEncoderOutput() const override { return FHideOutput; }
    bool CloseAfterConversion() const override { return FCloseAfter; }
    void afterConversion(int action) override { emit afterConversionRequested(action); }
    void closeProgram() override { emit closeRequested(); }

signals:
    void mainEnabledChanged(bool enabled);
    void progressWindowShown(bool show);
    void inputLabelChanged(const QString& text);
    void outputLabelChanged(const QString& text);
    // `color` is a TConvertObserver::TStatusColor.
    void statusLabelChanged(const QString& text, int color);
    void valueLabelsChanged(const QString& time, const QString& size, const QString& bitrate,
                            const QString& speed);
    void valueLabelsCleared();
    void elapsedClockStarted();
    void elapsedClockStopped();
    void elapsedTextReset();
    void progressBarChanged(int percent);
    void abortButtonChanged(bool abort);
    void memoTextSet(const QString& text, bool scrollToBottom);
    // The memo keeps its first `unchanged` lines and shows `tail` after them.
    void memoUpdated(const QStringList& tail, qsizetype unchanged, bool scrollToBottom);
    void mainTitleChanged(const QString& title);
    void progressCaptionChanged(const QString& caption);
    // Every parsed progress line; `totalSeconds` is the length of the current job.
    void progressUpdated(const TProgressPosition& pos, const TProgressValues& values, int percent,
                         qint64 totalSeconds);
    void rowStatusChanged(int row, const QString& status);
    void rowDone(int row, const QString& status, const QString& input, const QString& output, bool succeeded);
    void errorsCaptionChanged(const QString& caption);
    // The log was emptied (start of a run).
    void errorLogReset();
    // Entries were added: their lines, and the error count of the run.
    void errorLogAppended(const QStringList& lines, int errorCount);
    void errorsShown(bool modal);
    void afterConversionRequested(int action);
    void closeRequested();

    // Blocking: connect with Qt::BlockingQueuedConnection.
    void warningAsked(const QString& text);
    void errorAsked(const QString& text);
    void questionAsked(const QString& text, bool* answer);
    void errorsShownModal();

private:
    TBatchDriver* FDriver = nullptr;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FHideOutput{false};
    std::atomic<bool> FCloseAfter{true};
    std::atomic<bool> FDetached{false};
    qsizetype FLogLinesSent = 0; // driver thread only
};
