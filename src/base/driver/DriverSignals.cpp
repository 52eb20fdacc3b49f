#include "base/driver/DriverSignals.h"

#include "base/driver/BatchDriver.h"
#include "base/driver/ErrorLog.h"

TDriverSignals::TDriverSignals(QObject* parent) : QObject(parent) {}

void TDriverSignals::updateMemo(const QStringList& lines, qsizetype unchanged, bool scrollToBottom) {
    // Only what changed crosses the threads: a long output costs no copy per line.
    unchanged = std::clamp<qsizetype>(unchanged, 0, lines.size());
    emit memoUpdated(lines.mid(unchanged), unchanged, scrollToBottom);
}

void TDriverSignals::progressChanged(const TProgressPosition& pos, const TProgressValues& values,
                                     int percent) {
    emit progressUpdated(pos, values, percent, FDriver ? FDriver->progressTotal() : 0);
}

void TDriverSignals::Warning(const QString& text) {
    if (!FDetached)
        emit warningAsked(text);
}

void TDriverSignals::errorMessage(const QString& text) {
    if (!FDetached)
        emit errorAsked(text);
}

bool TDriverSignals::askYesNo(const QString& text) {
    bool answer = false;
    if (!FDetached)
        emit questionAsked(text, &answer);
    return answer;
}

void TDriverSignals::showErrors(const TErrorLog& log, bool modal) {
    (void)log; // the window has every entry already, through errorLogAppended
    emit errorsShown(modal);
    if (modal && !FDetached)
        emit errorsShownModal();
}

void TDriverSignals::errorLogChanged(const TErrorLog& log) {
    const QStringList& lines = log.lines();
    if (lines.size() < FLogLinesSent || lines.isEmpty()) {
        FLogLinesSent = 0;
        emit errorLogReset();
    }
    if (lines.size() > FLogLinesSent) {
        emit errorLogAppended(lines.mid(FLogLinesSent), log.ErrorCount);
        FLogLinesSent = lines.size();
    }
}

void TDriverSignals::processEvents() {
    // The driver's own thread: the stop is carried out here, where FFmpeg is talked to.
    if (FStop && FDriver && FDriver->isRunning() && !FDriver->stopRequested())
        FDriver->requestStop();
}
