#include "TerminalObserver.h"

#include "base/driver/ErrorLog.h"
#include "base/driver/ProgressParser.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

// A path as one field of a result line: tab, line breaks and the backslash itself are written
// as \t, \n, \r and \\, so a name holding them cannot split the line or its fields.
QString lineField(const QString& path) {
    QString out;
    out.reserve(path.size());
    for (const QChar c : path) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1StringView("\\\\");
            break;
        case u'\t':
            out += QLatin1StringView("\\t");
            break;
        case u'\n':
            out += QLatin1StringView("\\n");
            break;
        case u'\r':
            out += QLatin1StringView("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

TTerminalObserver::TTerminalObserver(bool stderrIsTerminal, bool stdinIsTerminal)
    : FOut(stdout), FErr(stderr), FErrIsTerminal(stderrIsTerminal), FInIsTerminal(stdinIsTerminal) {
    FPassClock.start();
}

void TTerminalObserver::endProgressLine() {
    if (FProgressLineOpen) {
        FErr << '\n';
        FErr.flush();
        FProgressLineOpen = false;
    }
}

void TTerminalObserver::message(const QString& text) {
    endProgressLine();
    FErr << text << '\n';
    FErr.flush();
}

void TTerminalObserver::setRowStatus(int, const QString&) {}

void TTerminalObserver::rowFinished(int, const QString& status, const QString& input, const QString& output,
                                    bool) {
    endProgressLine();
    ++FRowsFinished;
    FOut << status << '\t' << lineField(input) << '\t' << lineField(output) << '\n';
    FOut.flush();
}

void TTerminalObserver::showProgressWindow(bool show) {
    // Only the start of a run shows it; silent runs never do.
    if (show)
        FProgressVisible = true;
}

void TTerminalObserver::startElapsedClock() {
    FPassClock.restart();
}

void TTerminalObserver::progressChanged(const TProgressPosition& pos, const TProgressValues& values,
                                        int percent) {
    if (!FProgressVisible || values.Elapsed < 0)
        return; // silent, or not a statistics line
    const bool newFile = pos.FileNo != FLastFileNo || pos.Pass != FLastPass;
    if (newFile)
        FLastPercent = -1;
    if (FErrIsTerminal) {
        // Redrawing more often than the eye can follow only costs time.
        if (!newFile && FLastPrint.isValid() && FLastPrint.elapsed() < 100)
            return;
    } else {
        // A log gets a line for every tenth of the file, the end, and one at least every 10 s.
        const bool step = percent >= FLastPercent + 10 || (percent == 100 && FLastPercent < 100);
        const bool quiet = FLastPrint.isValid() && FLastPrint.elapsed() >= 10000;
        if (percent == FLastPercent || (!step && !quiet))
            return;
    }
    FLastPercent = percent;
    FLastPass = pos.Pass;
    FLastFileNo = pos.FileNo;
    FLastPrint.start();
    QString line = QStringLiteral("file %1/%2").arg(pos.FileNo).arg(pos.FileCount);
    if (pos.bTwoPass)
        line += QStringLiteral(" pass %1").arg(pos.Pass);
    line += QStringLiteral("  %1%").arg(percent, 3);
    if (!values.Speed.isEmpty())
        line += QStringLiteral("  speed ") + values.Speed;
    line += QStringLiteral("  elapsed ") + ElapsedTimeText(FPassClock.elapsed());
    if (FErrIsTerminal) {
        FErr << '\r' << line << QStringLiteral("\x1b[K");
        FProgressLineOpen = true;
    } else {
        FErr << line << '\n';
    }
    FErr.flush();
}

void TTerminalObserver::Warning(const QString& text) {
    message(QStringLiteral("Warning: ") + text);
}

void TTerminalObserver::errorMessage(const QString& text) {
    message(QStringLiteral("Error: ") + text);
}

bool TTerminalObserver::askYesNo(const QString& text) {
    if (!FInIsTerminal) {
        // Nobody to answer: the file stays, and the user is told where it is.
        message(text + QStringLiteral("\n(no terminal to answer: the file is kept)"));
        return false;
    }
    message(text + QStringLiteral("\n[y/N] "));
    // The answer is awaited in short steps, so that another Ctrl+C or SIGTERM ends the question
    // at once instead of being swallowed by a read that goes on after the signal.
    const int stopsBefore = stopCount();
    for (;;) {
        pollfd in = {STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&in, 1, 100);
        if (stopCount() > stopsBefore) {
            message(QStringLiteral("Stopped again: the file is kept."));
            return false;
        }
        if (ready > 0)
            break;
        if (ready < 0 && errno != EINTR)
            return false;
    }
    char buffer[64] = {};
    if (!std::fgets(buffer, sizeof buffer, stdin))
        return false;
    const QString answer = QString::fromLocal8Bit(buffer).trimmed().toLower();
    return answer == QLatin1StringView("y") || answer == QLatin1StringView("yes");
}

void TTerminalObserver::showErrors(const TErrorLog& log, bool) {
    message(log.Text());
}

int TTerminalObserver::stopCount() const {
    return StopCount ? StopCount() : 0;
}

void TTerminalObserver::processEvents() {
    const int stops = stopCount();
    if (stops == FStopsSeen)
        return;
    if (FStopsSeen == 0) {
        message(QStringLiteral("Stopping..."));
        if (OnStop)
            OnStop();
        // Signals that came together count as one; only a later one forces the end.
        FStopsSeen = stops;
        return;
    }
    FStopsSeen = stops;
    message(QStringLiteral("Stopping at once..."));
    if (OnForceStop)
        OnForceStop();
}
