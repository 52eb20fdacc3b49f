#pragma once

#include "base/driver/BatchDriver.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QThread;
class QWidget;
class TAppStrings;
class TConversionRun;
class TDriverSignals;
class TFileListModel;
class TFormErrors;
class TFormPowerOff;
class TFormProgress;
class TSettingsState;
struct TAppParams;

// What the conversion needs from the main window, as functions, so that the controller works
// with any window (and tests can watch every step).
struct TConvertWindowHooks {
    std::function<void(bool enabled)> SetMainEnabled;
    std::function<void(const QString& title)> SetMainTitle;
    // Hide the windows and close the main window (the program ends).
    std::function<void()> CloseMain;
    std::function<bool()> MainActive;
    std::function<void(const QString& title, const QString& text)> TrayMessage;
    std::function<void(const QString& hint)> TrayHint;
};

// What a person answers; the message boxes by default, tests answer themselves. All of them are
// called on the GUI thread.
struct TConvertDialogs {
    std::function<bool(const QString& text)> Ask;
    std::function<void(const QString& text)> Warning;
    std::function<void(const QString& text)> Error;
};

// The "Convert" action of the windows: copies the list and the settings, runs the batch driver
// on a worker thread and lets the progress and errors windows follow it. Abort and closing the
// progress window reach the driver through its stop request; the driver's questions and boxes
// are answered on the GUI thread while it waits. At the end it shows the errors, writes the
// tray message and carries out the after-conversion action or the unattended close.
class TConvertController : public QObject {
    Q_OBJECT
public:
    TConvertController(TAppParams& ap, TAppStrings& strings, TSettingsState& state, TFileListModel& list,
                       QWidget* mainWindow);
    ~TConvertController() override;

    TConvertWindowHooks hooks;
    TConvertDialogs dialogs;
    // Powers the computer off; false with the reason. Tests put their own here.
    std::function<bool(QString* error)> powerOff;
    // Seconds of the countdown before powering off.
    int powerOffSeconds = 30;

    TFormProgress* progressWindow() const { return FProgress; }
    TFormErrors* errorsWindow() const { return FErrors; }
    // The countdown before powering off, while it is open.
    TFormPowerOff* powerOffDialog() const;
    TDriverSignals& driverSignals() const { return *FSignals; }

    bool isRunning() const { return FThread != nullptr; }
    // Starts a run for the list as it is now; false when one runs already.
    bool start();
    // The abort button.
    void abort();
    const TRunResult& lastResult() const { return FResult; }

signals:
    void runStarted();
    // The run is over and the worker is gone; `result` as the driver returned it.
    void runFinished(const TRunResult& result);

private:
    void onThreadFinished();
    void doAfterConversion(int action);
    TBatchDriverOptions makeOptions() const;
    QString text(const QString& key) const;

    TAppParams& FAp;
    TAppStrings& FStrings;
    TSettingsState& FState;
    TFileListModel& FList;
    QPointer<QWidget> FMain;
    TDriverSignals* FSignals;
    TFormProgress* FProgress;
    TFormErrors* FErrors;
    QPointer<TFormPowerOff> FPowerOffDialog;
    QThread* FThread = nullptr;
    std::unique_ptr<TConversionRun> FRun;
    TRunResult FResult;
    int FAfterConversion = 0;
    bool FCloseRequested = false;
};
