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

    // How many stops were asked for so far (Ctrl+C, SIGTERM); looked at by processEvents and
    // while a question waits for its answer.
    std::function<int()> StopCount;
    // Called once when the first stop is seen.
    std::function<void()> OnStop;
    // Called once when a further stop is seen: the run is to end without waiting.
    std::function<void()> OnForceStop;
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
    int stopCount() const;
    void endProgressLine();
    void message(const QString& text);

    QTextStream FOut;
    QTextStream FErr;
    bool FErrIsTerminal;
    bool FInIsTerminal;
    bool FProgressLineOpen = false;
    bool FProgressVisible = false; // the progress is shown unless the run is silent
    int FStopsSeen = 0;
    int FRowsFinished = 0;
    int FLastFileNo = -1;
    int FLastPass = 0;
    int FLastPercent = -1;
    QElapsedTimer FPassClock;
    QElapsedTimer FLastPrint;
};
