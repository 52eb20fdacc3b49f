// Adds 2 000 clips with the quick analysis to the main window (offscreen) and prints the longest
// stall of the event loop (the largest gap of a 10 ms timer) and the time until every row is
// analysed, against the headless add and analysis of the same files in this process. The headless
// run goes on a thread while the same timer runs on an empty event loop: its largest gap is what
// the machine alone (other processes, the analysis itself) does to the timer. The longest single
// event the window handled tells the window's own share of a stall.
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/ToolLocators.h"
#include "base/filelist/ExtFileInfo.h"
#include "base/filelist/FileListModel.h"
#include "base/state/SettingsState.h"
#include "gui/models/ListAdder.h"
#include "gui/windows/FormMain.h"

#include "SchedTrace.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The largest gap between the ticks of a 10 ms timer while `loop` runs.
struct TGapMeter {
    QElapsedTimer gap;
    QTimer tick;
    qint64 longest = 0;
    TGapMeter() {
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [this] { longest = std::max(longest, gap.restart()); });
    }
    void start() {
        gap.start();
        tick.start();
    }
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TTracedApplication app(argc, argv);
    QTextStream out(stdout);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;

    QTemporaryDir dir;
    const QString clips = dir.filePath(u"clips"_s);
    QDir().mkpath(clips);
    const QString first = clips + u"/clip0000.mp4"_s;
    QProcess ffmpeg;
    ffmpeg.start(u"ffmpeg"_s, {u"-hide_banner"_s,
                               u"-nostdin"_s,
                               u"-v"_s,
                               u"error"_s,
                               u"-y"_s,
                               u"-f"_s,
                               u"lavfi"_s,
                               u"-i"_s,
                               u"testsrc2=size=160x120:rate=25:duration=1"_s,
                               u"-f"_s,
                               u"lavfi"_s,
                               u"-i"_s,
                               u"sine=duration=1"_s,
                               u"-c:v"_s,
                               u"libx264"_s,
                               u"-preset"_s,
                               u"ultrafast"_s,
                               u"-c:a"_s,
                               u"aac"_s,
                               u"-shortest"_s,
                               first});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        out << "ffmpeg could not make the sample clip\n";
        return 1;
    }
    QStringList files{first};
    for (int i = 1; i < count; ++i) {
        files << clips + u"/clip%1.mp4"_s.arg(i, 4, 10, QChar(u'0'));
        QFile::copy(first, files.last());
    }

    TAppParams ap;
    InitAppParams(ap, dir.path());
    ap.IniName = dir.filePath(u"vidmill.ini"_s);
    ap.MediaInfoDll = FindSystemMediaInfoLibrary();
    ap.FileAnalysis = faQuick;
    TAppStrings strings;

    // Headless: the same adding and analysis on a thread of its own; this thread's event loop
    // only runs the timer.
    QElapsedTimer timer;
    TGapMeter idle;
    {
        QThread* headlessRun = QThread::create([&] {
            TFileListModel list;
            list.addFolder(clips);
            TExtInfoEnv env;
            env.Analysis = faQuick;
            env.MediaInfoLibrary = ap.MediaInfoDll;
            env.Strings = &strings;
            UpdateRowsExtFileInfo(list, false, env);
        });
        QEventLoop wait;
        QObject::connect(headlessRun, &QThread::finished, &wait, &QEventLoop::quit);
        timer.start();
        idle.start();
        headlessRun->start();
        wait.exec();
        idle.tick.stop();
        headlessRun->wait();
        delete headlessRun;
    }
    const qint64 headless = timer.elapsed();

    TSettingsState state(strings);
    TFileListModel list;
    TFormMain window(ap, strings, state, list);
    window.show();
    // The first showing (polish, fonts, icons) is not part of adding.
    {
        QEventLoop settle;
        QTimer::singleShot(500, &settle, &QEventLoop::quit);
        settle.exec();
    }
    QElapsedTimer gap;
    qint64 longest = 0;
    qint64 longestAt = 0;
    qint64 longestLater = 0; // after the first second, when the first rows have been shown
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 g = gap.restart();
        if (timer.elapsed() > 1000)
            longestLater = std::max(longestLater, g);
        if (g > longest) {
            longest = g;
            longestAt = timer.elapsed();
        }
    });
    QEventLoop loop;
    QObject::connect(&window.adder(), &TListAdder::finished, &loop, &QEventLoop::quit);
    TStallMeter stalls;
    timer.restart();
    gap.start();
    tick.start();
    stalls.start();
    app.clock.start();
    const TSchedSample guiBefore = TSchedSample::now();
    app.measuring = true;
    window.adder().addFolder(clips);
    loop.exec();
    tick.stop();
    stalls.stop();
    app.measuring = false;
    const TSchedSample guiAfter = TSchedSample::now();
    const qint64 windowed = timer.elapsed();
    int analysed = 0;
    for (const TFileListRow& r : list.rows())
        analysed += r.StatusInt == 1 && r.Duration > 0 ? 1 : 0;

    out << "clips: " << count << ", rows analysed in the window: " << analysed << '\n';
    out << "headless add + quick analysis: " << headless << " ms\n";
    out << "window add + quick analysis:   " << windowed << " ms\n";
    out << "ratio window / headless: "
        << QString::number(double(windowed) / double(std::max<qint64>(headless, 1)), 'f', 2)
        << " (goal <= 1.30)\n";
    out << "longest event-loop stall: " << longest << " ms at " << longestAt << " ms (goal <= 100)\n";
    out << "longest stall after the first second: " << longestLater << " ms\n";
    out << "longest timer gap beside the headless run (the machine's own): " << idle.longest << " ms\n";
    out << "GUI thread during the add: " << (guiAfter.CpuUs - guiBefore.CpuUs) / 1000 << " ms CPU, "
        << (guiAfter.WaitUs - guiBefore.WaitUs) / 1000 << " ms waiting for a CPU\n";
    out << "longest stall, split: " << stalls.longest().text() << '\n';
    out << "stalls over 100 ms: " << stalls.stallsOver100() << '\n';
    out << "longest event handled by the window: " << app.longestEvent.text() << '\n';
    out << "longest event handled by the window by CPU time: " << app.longestCpuEvent.text() << '\n';
    for (const QString& slow : app.slowEvents)
        out << "  " << slow << '\n';
    return analysed == count ? 0 : 1;
}
