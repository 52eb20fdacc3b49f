#pragma once

// Where the GUI thread's time goes during a stall of its event loop: running (its own CPU time),
// waiting for a CPU while ready to run (the kernel's run-queue delay of the thread), or asleep
// (waiting in the event loop, on a lock or on the disk). A stall made of run-queue delay is the
// machine being busy; one made of CPU time is work to move off the thread; one made of sleep
// inside an event is blocking work.

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

// The calling thread's CPU time and run-queue delay in microseconds, from
// /proc/thread-self/schedstat (zero when the kernel does not keep them).
struct TSchedSample {
    qint64 CpuUs = 0;
    qint64 WaitUs = 0;

    static TSchedSample now() {
        // Opened once per thread: reading it again costs a few microseconds, opening it far more.
        thread_local const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        TSchedSample s;
        char text[128];
        const ssize_t n = fd >= 0 ? ::pread(fd, text, sizeof text - 1, 0) : -1;
        if (n <= 0)
            return s;
        text[n] = 0;
        unsigned long long cpu = 0, wait = 0;
        if (std::sscanf(text, "%llu %llu", &cpu, &wait) == 2) {
            s.CpuUs = qint64(cpu / 1000);
            s.WaitUs = qint64(wait / 1000);
        }
        return s;
    }
};

// One stretch of wall time split into the thread's CPU time, its wait for a CPU and the rest.
struct TSchedSpan {
    qint64 WallMs = 0;
    qint64 CpuMs = 0;
    qint64 WaitMs = 0;
    QString What; // the event, where known

    qint64 asleepMs() const { return std::max<qint64>(0, WallMs - CpuMs - WaitMs); }
    QString text() const {
        return QStringLiteral("%1 ms wall = %2 ms CPU + %3 ms waiting for a CPU + %4 ms asleep%5")
            .arg(WallMs)
            .arg(CpuMs)
            .arg(WaitMs)
            .arg(asleepMs())
            .arg(What.isEmpty() ? QString() : QStringLiteral(" (") + What + QStringLiteral(")"));
    }
};

// The largest gap between the ticks of a 10 ms timer, with its split.
class TStallMeter {
public:
    TStallMeter() {
        FTick.setInterval(10);
        FTick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&FTick, &QTimer::timeout, [this] { tick(); });
    }
    void start() {
        FLongest = {};
        FOver100 = 0;
        FGap.start();
        FLast = TSchedSample::now();
        FTick.start();
    }
    void stop() { FTick.stop(); }
    const TSchedSpan& longest() const { return FLongest; }
    int stallsOver100() const { return FOver100; }

private:
    void tick() {
        const TSchedSample s = TSchedSample::now();
        TSchedSpan span;
        span.WallMs = FGap.restart();
        span.CpuMs = (s.CpuUs - FLast.CpuUs) / 1000;
        span.WaitMs = (s.WaitUs - FLast.WaitUs) / 1000;
        FLast = s;
        if (span.WallMs > 100)
            ++FOver100;
        if (span.WallMs > FLongest.WallMs)
            FLongest = span;
    }
    QTimer FTick;
    QElapsedTimer FGap;
    TSchedSample FLast;
    TSchedSpan FLongest;
    int FOver100 = 0;
};

// Times every event the GUI thread handles while `measuring` is on and keeps the longest by
// wall time and the longest by CPU time, each with its split.
class TTracedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool measuring = false;
    TSchedSpan longestEvent;
    TSchedSpan longestCpuEvent;
    // With BENCH_TRACE set: every event of at least 5 ms, with its start in ms of `clock`.
    QElapsedTimer clock;
    QStringList slowEvents;

    bool notify(QObject* receiver, QEvent* event) override {
        if (!measuring || QThread::currentThread() != thread() || FDepth > 0) {
            ++FDepth;
            const bool done = QApplication::notify(receiver, event);
            --FDepth;
            return done;
        }
        QElapsedTimer t;
        t.start();
        const TSchedSample before = TSchedSample::now();
        const int type = event->type();
        const QString what = QString::fromLatin1(receiver->metaObject()->className()) + QStringLiteral("/") +
                             receiver->objectName() + QStringLiteral(", event type ") + QString::number(type);
        ++FDepth;
        const bool done = QApplication::notify(receiver, event);
        --FDepth;
        const TSchedSample after = TSchedSample::now();
        TSchedSpan span{t.elapsed(), (after.CpuUs - before.CpuUs) / 1000,
                        (after.WaitUs - before.WaitUs) / 1000, what};
        if (span.WallMs >= 5 && FTrace && clock.isValid())
            slowEvents << QStringLiteral("at %1 ms: %2").arg(clock.elapsed() - span.WallMs).arg(span.text());
        if (span.WallMs > longestEvent.WallMs)
            longestEvent = span;
        if (span.CpuMs > longestCpuEvent.CpuMs)
            longestCpuEvent = span;
        return done;
    }

private:
    thread_local static inline int FDepth = 0;
    const bool FTrace = qEnvironmentVariableIsSet("BENCH_TRACE");
};
