// Converts 20 clips of 5 s (320x240) from the main window (offscreen, the progress window shown)
// and through the unattended run of the built program (its path is the first argument), each
// twice with the faster run counting, and prints the wall-time ratio (window / unattended) and
// the longest stall of the window's event loop during the conversions (the largest gap of a
// 10 ms timer).
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/ToolLocators.h"
#include "base/filelist/FileListModel.h"
#include "base/state/SettingsState.h"
#include "gui/convert/ConvertController.h"
#include "gui/models/ListAdder.h"
#include "gui/windows/FormMain.h"

#include "SchedTrace.h"
#include "ThreadCpuTime.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Rounded down to whole milliseconds, so a difference of two readings can be off by one.
qint64 threadCpuMs() {
    return threadCpuUs() / 1000;
}

// False when ffmpeg does not start, needs more than two minutes or exits with an error.
bool makeClip(const QString& path, int seconds) {
    QProcess ffmpeg;
    ffmpeg.start(u"ffmpeg"_s, {u"-hide_banner"_s,
                               u"-nostdin"_s,
                               u"-v"_s,
                               u"error"_s,
                               u"-y"_s,
                               u"-f"_s,
                               u"lavfi"_s,
                               u"-i"_s,
                               u"testsrc2=size=320x240:rate=25:duration=%1"_s.arg(seconds),
                               u"-f"_s,
                               u"lavfi"_s,
                               u"-i"_s,
                               u"sine=duration=%1"_s.arg(seconds),
                               u"-c:v"_s,
                               u"libx264"_s,
                               u"-preset"_s,
                               u"ultrafast"_s,
                               u"-c:a"_s,
                               u"aac"_s,
                               u"-shortest"_s,
                               path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Has to be set before the application object exists, since Qt picks its platform plugin while
    // constructing it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TTracedApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 2) {
        out << "usage: bench_convert_window <path of the vidarro program> [clips] [seconds]\n";
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int count = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20;
    const int seconds = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 5;

    QTemporaryDir dir;
    QStringList clips;
    for (int i = 0; i < count; ++i) {
        const QString clip = dir.filePath(u"clip%1.mp4"_s.arg(i, 2, 10, QLatin1Char('0')));
        if (!makeClip(clip, seconds)) {
            out << "ffmpeg could not make the clips\n";
            return 1;
        }
        clips << clip;
    }
    // Both sides write to this one folder, so every run after the first meets the files of an
    // earlier one.
    const QString outDir = dir.filePath(u"out"_s);
    const QString home = dir.filePath(u"home"_s);
    QDir().mkpath(home);
    // Child processes inherit this environment, so the unattended program gets the same home
    // folder that InitAppParams receives below.
    qputenv("VIDARRO_HOME", home.toLocal8Bit());

    // Wall time of one unattended run, with the program's start and exit included. A failed run is
    // reported, but its time is still returned.
    const auto unattended = [&] {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(program, QStringList{u"-autoconvert"_s, u"-nogui"_s, u"-overwrite=overwrite"_s,
                                     u"-outdir="_s + outDir} +
                             clips);
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            out << "the unattended run failed: " << p.readAllStandardError() << '\n';
        return t.elapsed();
    };

    // The window works on these objects, so they are declared before it and destroyed after it.
    TAppParams ap;
    InitAppParams(ap, home);
    ap.IniName = dir.filePath(u"vidmill.ini"_s);
    GetFFmpegExe(ap);
    GetFFprobeExe(ap);
    GetMediaInfoDll(ap);
    TAppStrings strings;
    TSettingsState state(strings);
    state.setItemIndex(u"cbOutDirMode"_s, 4);
    state.setText(u"cbOutDir"_s, outDir);
    state.setItemIndex(u"cbOutputExists"_s, 1);
    TFileListModel list;
    TFormMain window(ap, strings, state, list);
    window.show();

    // The two maxima are not reset between runs and so cover both window runs, whereas `stalls`,
    // `meter` and the longest events start afresh in each and describe the last one.
    qint64 longestStall = 0;
    qint64 longestBusy = 0; // the GUI thread's own CPU time within one gap
    qint64 cpuAtBeat = 0;
    QElapsedTimer beat;
    QElapsedTimer sinceStart;
    QStringList stalls; // over 50 ms: when, how long
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Only the delay beyond the 10 ms interval counts: ticks 75 ms apart give a gap of 65,
        // which also enters the list of stalls over 50 ms. TStallMeter does not subtract the
        // interval and would report 75.
        const qint64 gap = beat.restart() - 10;
        const qint64 cpu = threadCpuMs();
        const qint64 busy = cpu - cpuAtBeat;
        cpuAtBeat = cpu;
        longestStall = std::max(longestStall, gap);
        longestBusy = std::max(longestBusy, busy);
        if (gap > 50)
            stalls << u"%1 ms (%3 ms busy) at %2 ms"_s.arg(gap).arg(sinceStart.elapsed()).arg(busy);
    });
    TStallMeter meter;
    // One conversion of all clips through the window, in ms of wall time from adding the files to
    // the end of the run.
    const auto fromWindow = [&] {
        // Without this the second run would also hold the clips of the first, and its CheckedCount
        // would no longer equal `count`.
        list.Clear();
        QElapsedTimer t;
        t.start();
        sinceStart.start();
        stalls.clear();
        // Both baselines are taken just before the ticker starts; otherwise the first tick of the
        // second run would count the unattended run in between as a stall.
        beat.start();
        cpuAtBeat = threadCpuMs();
        ticker.start();
        meter.start();
        app.longestEvent = {};
        app.longestCpuEvent = {};
        app.measuring = true;
        QEventLoop loop;
        // `loop` is the context object, so the connection ends with this call and the handler of
        // the first run cannot fire during the second.
        QObject::connect(window.conversion(), &TConvertController::runFinished, &loop,
                         [&](const TRunResult& r) {
                             // A run with errors still ends the loop, and its time still counts;
                             // only the message tells.
                             if (r.CheckedCount != count || r.ErrorCount != 0 || r.bEndedEarly)
                                 out << "the window's run did not convert every clip\n";
                             loop.quit();
                         });
        QElapsedTimer call;
        call.start();
        window.adder().addFiles(clips);
        // restart() returns the time spent adding and begins anew, so the later elapsed() covers
        // the start of the conversion alone.
        const qint64 addMs = call.restart();
        window.startConversion();
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            out << "adding took " << addMs << " ms, starting " << call.elapsed() << " ms\n";
        // The ticker fires only while events are processed. Time that addFiles and startConversion
        // spend without processing events therefore appears as a gap at the next tick.
        loop.exec();
        ticker.stop();
        meter.stop();
        app.measuring = false;
        return t.elapsed();
    };

    // The two sides take turns, so a slow change in the machine's load touches both, and the
    // minimum drops the run that was disturbed more.
    const qint64 u1 = unattended();
    const qint64 w1 = fromWindow();
    const qint64 u2 = unattended();
    const qint64 w2 = fromWindow();
    const qint64 u = std::min(u1, u2);
    const qint64 w = std::min(w1, w2);
    out << count << " clips of " << seconds << " s: unattended run " << u1 << " / " << u2
        << " ms, from the window " << w1 << " / " << w2 << " ms (the faster of each counts)\n";
    // Above 1 the window is slower: 4200 ms against 4000 ms prints 1.050.
    out << "ratio (window / unattended) " << QString::number(double(w) / double(u), 'f', 3) << '\n';
    out << "longest event-loop stall during the window's conversions " << longestStall << " ms wall; "
        << "the most CPU time the GUI thread spent between two timer ticks " << longestBusy << " ms\n";
    // This can differ from the stall printed above, which has the 10 ms interval taken off and may
    // come from the first window run.
    out << "longest stall of the last window run, split: " << meter.longest().text() << '\n';
    out << "longest event of the last window run: " << app.longestEvent.text() << '\n';
    out << "longest event of the last window run by CPU time: " << app.longestCpuEvent.text() << '\n';
    if (!stalls.isEmpty())
        out << "stalls over 50 ms in the last window run: " << stalls.join(u", "_s) << '\n';
    return 0;
}
