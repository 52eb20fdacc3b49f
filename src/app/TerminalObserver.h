#pragma once

#include "base/driver/ConvertObserver.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <functional>

// The unattended run's face: one line per finished row on standard output, progress,
// warnings and the error log on standard error. A terminal gets one updating progress line,
// a pipe or file plain lines now and then.
class TTerminalObserver : public TConvertObserver {
public:
    TTerminalObserver(bool stderrIsTerminal, bool stdinIsTerminal);

    // Called from ProcessEvents: asks whether a stop was requested (Ctrl+C, SIGTERM).
    std::function<bool()> StopPending;
    // Called once when StopPending first answers true.
    std::function<void()> OnStop;
    bool ScrollToBottom = false;

    void setRowStatus(int row, const QString& status) override;
    void rowFinished(int row, const QString& status, const QString& input, const QString& output,
                     bool succeeded) override;
    void progressChanged(const TProgressPosition& pos, const TProgressValues& values, int percent) override;
    void showProgressWindow(bool show) override;
    void startElapsedClock() override;
    void Warning(const QString& text) override;
    void errorMessage(const QString& text) override;
    bool askYesNo(const QString& text) override;
    void showErrors(const TErrorLog& log, bool modal) override;
    void processEvents() override;
    bool CloseAfterConversion() const override { return true; }

    int rowsFinished() const { return FRowsFinished; }

private:
    void endProgressLine();
    void message(const QString& text);

    QTextStream FOut;
    QTextStream FErr;
    bool FErrIsTerminal;
    bool FInIsTerminal;
    bool FProgressLineOpen = false;
    bool FProgressVisible = false; // the progress is shown unless the run is silent
    bool FStopSeen = false;
    int FRowsFinished = 0;
    int FLastFileNo = -1;
    int FLastPass = 0;
    int FLastPercent = -1;
    QElapsedTimer FPassClock;
    QElapsedTimer FLastPrint;
};
