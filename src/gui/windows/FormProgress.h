#pragma once

#include "base/driver/ProgressParser.h"
#include "base/state/MainSettings.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TAppStrings;
class TDriverSignals;
class TLevelProgressBar;
struct TAppParams;

// The progress window: FFmpeg's output as it arrives, the file being converted, the parsed
// progress, the elapsed time and the time left, and the abort button. It follows a driver
// running on another thread through its signals; Abort and closing the window ask the driver to
// stop.
class TFormProgress : public QDialog {
    Q_OBJECT
public:
    TFormProgress(TAppParams& ap, const TAppStrings& strings, QWidget* parent = nullptr);

    // Follows the driver's signals (queued across threads).
    void connectDriver(TDriverSignals& driverSignals);

    // The window's part of the main settings file, which the main settings code reads and writes.
    void applySettings(const TProgressWindowSettings& settings);
    TProgressWindowSettings settings() const;
    void SetLang();
    void SetStyleColors(bool darkStyle);

    // A conversion runs: Abort stops it, otherwise the button closes the window.
    void setRunning(bool running);
    bool running() const { return FRunning; }
    bool stopRequested() const { return FStopRequested; }
    // The lengths of the run's checked rows, in order, for the time left of the whole batch.
    void setBatchDurations(const QList<qint64>& durationsMs) { FDurations = durationsMs; }

    bool hideEncoderOutput() const;
    bool closeAfterConversion() const;

    // The millisecond clock of the elapsed time (tests set their own).
    std::function<qint64()> clock;
    void StartElapsedTimeTimer();
    void StopElapsedTimeTimer();
    bool elapsedClockRunning() const { return FElapsedTimer.isActive(); }
    // One tick of the elapsed-time clock.
    void tickElapsed();

    void SetMemoText(const QString& text);
    void ScrollMemoToBottom();
    QString memoText() const;
    // The text of a value label by its control name ("dlblStatus", "dlblTime", ...).
    QString valueText(const QString& name) const;
    QColor valueColor(const QString& name) const;
    int percent() const;

    // The abort button (actAbort).
    void abort();

signals:
    // The user asked to stop the running conversion.
    void abortRequested();
    void hideEncoderOutputChanged(bool on);
    void closeAfterConversionChanged(bool on);
    // The tray icon's hint: "file i/n, p%".
    void trayHintChanged(const QString& hint);

protected:
    // A new language of the string table: SetLang.
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* addValue(const QString& name, class QGridLayout* grid, int row, int column, int span = 1);
    void setStatus(const QString& text, int color);
    void updateMemo(const QStringList& tail, qsizetype unchanged, bool scroll);
    void onProgress(const TProgressPosition& pos, const TProgressValues& values, int percent, qint64 total);
    QString text(const QString& key) const;

    TAppParams& FAp;
    const TAppStrings& FStrings;
    QPlainTextEdit* FMemo;
    QLabel* FOutputCaption = nullptr;
    TLevelProgressBar* FBar;
    QCheckBox* FHideOutput;
    QCheckBox* FCloseAfter;
    QPushButton* FAbortButton;
    QAction* FActAbort;
    QAction* FActF8;
    QList<QLabel*> FCaptions;
    QList<QLabel*> FValues;
    QTimer FElapsedTimer;
    qint64 FTicksStart = 0;
    qsizetype FMemoLines = 0; // lines the memo shows
    QString FMemoPlain;       // the text last set as a whole
    QList<qint64> FDurations;
    bool FRunning = false;
    bool FStopRequested = false;
    bool FDark = false;
};
