/*
 * Makes short clips, starts previews and script exports through the main window's own actions, and
 * compares the argument lists the preview controller reports with the command lines of the live
 * processes. A test builds a fixture, makes its clips, opens the window, adds the files and then
 * triggers an action. Previews and exports finish their start or their work in the event loop, so
 * the tests wait for a signal or poll before they look at the result. Stopping is different: the
 * processes must be gone as soon as the call returns. Messages meant for the user are collected in
 * the fixture, where an empty list means that nothing was reported.
 */
#include "ProcInfo.h"
#include "TestFiles.h"
#include "TestMedia.h"
#include "base/builders/ArgText.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/Numbers.h"
#include "base/core/ToolLocators.h"
#include "base/filelist/FileListModel.h"
#include "base/media/VideoProbe.h"
#include "base/runner/PreviewProcesses.h"
#include "base/state/SettingsState.h"
#include "gui/preview/PreviewController.h"
#include "gui/preview/ScriptExport.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/windows/FormCmdLine.h"
#include "gui/windows/FormMain.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One message the window wanted to show, kept with its error flag so that a test can check both.
struct TMessage {
    QString text;
    bool error = false;
};

// The program's objects of one window, in a folder of their own, with the located tools.
struct TFixture {
    // The order of these members matters. The state is built from strings, and the window uses ap,
    // strings, state and list. Members are destroyed in reverse order, so the window goes before
    // all of these, and before the folder is removed.
    QTemporaryDir dir;
    TAppParams ap;
    TAppStrings strings;
    TSettingsState state{strings};
    TFileListModel list;
    std::unique_ptr<TFormMain> window;
    QList<TMessage> messages;

    TFixture() {
        // Has to run first, so that it cannot overwrite the paths set below. Those move settings,
        // profiles and the preview script into the temporary folder, away from the user's own
        // files.
        InitAppParams(ap, dir.path());
        ap.IniName = dir.filePath(u"vidmill.ini"_s);
        ap.ProfilesDir = dir.filePath(u"profiles"_s);
        QDir().mkpath(ap.ProfilesDir);
        ap.LastProfileFile = ap.ProfilesDir + u"/__Last.ini"_s;
        ap.BatPreview = dir.filePath(u"vidmill_preview.bat"_s);
        ap.ffmpeg = TestMedia::ffmpeg();
        // Empty when the player is not installed; initTestCase() checks for that once for all
        // tests.
        ap.ffplay = QStandardPaths::findExecutable(u"ffplay"_s);
        ap.ffprobe = TestMedia::ffprobe();
        ap.FileAnalysis = faNone;
    }
    TFormMain& open() {
        window = std::make_unique<TFormMain>(ap, strings, state, list);
        // Set before the window is shown, so that no message is missed. The lambda holds a pointer
        // to this fixture, which therefore must stay in place while the window lives.
        window->previewMessage = [this](const QString& text, bool error) { messages.append({text, error}); };
        window->show();
        return *window;
    }
    // Adds files the way the window sees them, with its commands refreshed.
    void add(const QStringList& paths) {
        // The files go straight into the list, past the window, so the window has to be refreshed
        // afterwards. Needs open() first, as the window is null until then.
        for (const QString& p : paths)
            list.AddToList(p);
        window->InitControls();
    }
    // Makes a clip of 160 by 120 pixels, one second long unless told otherwise, and returns its
    // full path. A failure ends the whole run with qFatal(), since QVERIFY cannot be used in a
    // function that returns a value.
    QString clip(const QString& name, double seconds = 1.0) {
        const QString path = dir.filePath(name);
        QString error;
        if (!TestMedia::makeClip(path, seconds, 160, 120, &error))
            qFatal("cannot make a clip: %s", qPrintable(error));
        return path;
    }
    TPreviewController& preview() const { return window->previewController(); }
    // Starts a preview through the window's action and waits until its programs run.
    bool trigger(const QString& action) const {
        // wait() sees only a signal that arrives after it is called, so this relies on started
        // coming from the event loop and not from inside trigger(). A preview that fails to start
        // gives false after 30 seconds.
        QSignalSpy started(&preview(), &TPreviewController::started);
        window->action(action)->trigger();
        return started.wait(30000);
    }
};

// The thread count expected in the encoder's arguments: half the processors, but at least one.
// Eight processors give 4; a single one gives 0 by division and so becomes 1.
QString threads() {
    return QString::number(QThread::idealThreadCount() / 2 > 0 ? QThread::idealThreadCount() / 2 : 1);
}

} // namespace

// The previews, the command-line view and "Save BAT file..." of the main window, with the real
// FFmpeg and the real player (SDL's dummy drivers instead of a screen and a sound card).
class TestFormPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void filterPreviewRunsThePlayer();
    void encodingPreviewPipesFFmpegIntoThePlayer();
    void startFromPercent_data();
    void startFromPercent();
    void anotherPreviewEndsTheFirst();
    void conversionStartEndsThePreview();
    void awkwardNamesReachTheProgramsWhole_data();
    void awkwardNamesReachTheProgramsWhole();
    void invalidSettingsStartNothing();
    void saveBatWritesTheUnattendedExport_data();
    void saveBatWritesTheUnattendedExport();
    void saveBatFailureIsReported();
    void commandLineView();
};

void TestFormPreview::initTestCase() {
    // Child processes inherit the environment, so setting the drivers here reaches each player
    // started later. Qt Test calls this once before the other tests and skips them if a check here
    // fails.
    qputenv("SDL_VIDEODRIVER", "dummy");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QVERIFY(!TestMedia::ffmpeg().isEmpty());
    QVERIFY2(!QStandardPaths::findExecutable(u"ffplay"_s).isEmpty(), "ffplay is needed");
}

void TestFormPreview::filterPreviewRunsThePlayer() {
    TFixture f;
    const QString clip = f.clip(u"clip.mp4"_s);
    TFormMain& w = f.open();
    f.add({clip});
    QVERIFY(f.trigger(u"actPreview_Filters"_s));
    // No row was selected: the first one is, and it plays for the length of the file.
    QCOMPARE(w.grid()->selectedRowIndexes(), QList<int>{0});
    // The player reads the file itself. The clip's one second is written as 0001.000, and the
    // title has the file name without its folder.
    const QStringList expected = {u"-i"_s,
                                  clip,
                                  u"-t"_s,
                                  u"0001.000"_s,
                                  u"-sn"_s,
                                  u"-window_title"_s,
                                  u"Vidarro - clip.mp4 - Press Q to exit!"_s};
    QCOMPARE(f.preview().playerArguments(), expected);
    QVERIFY(f.preview().ffmpegArguments().isEmpty());
    const qint64 player = f.preview().processes().playerProcessId();
    // Polled, because a process that has just started may not show its own command line yet. The
    // program's path comes first, before the arguments.
    QTRY_COMPARE(ProcInfo::commandLine(player), QStringList{f.ap.ffplay} + expected);
    QVERIFY(w.previewRunning());
    QCOMPARE(f.preview().processes().encoderProcessId(), 0);

    // Closing the window ends the player first and closes 200 ms later.
    QVERIFY(!w.close());
    QVERIFY(!ProcInfo::isAlive(player));
    QVERIFY(!w.previewRunning());
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(f.messages.isEmpty());
}

void TestFormPreview::encodingPreviewPipesFFmpegIntoThePlayer() {
    TFixture f;
    const QString clip = f.clip(u"clip.mp4"_s);
    TFormMain& w = f.open();
    f.add({clip});
    w.grid()->selectRow(0);
    QVERIFY(f.trigger(u"actPreview_Encoding"_s));
    // Which AAC encoder is used depends on the FFmpeg build, so the expected name is taken from
    // the generated parameters and the test accepts either.
    const QString audio =
        f.preview().params().ParamsAudio.contains(u"libfdk_aac"_s) ? u"libfdk_aac"_s : u"aac"_s;
    // FFmpeg writes to "-", its standard output, and the player reads "-", its standard input.
    // Matroska suits this because it can be written to a pipe without seeking back.
    const QStringList ffmpegArgs = {
        u"-i"_s,        clip,      u"-c:v"_s,     u"libx264"_s, u"-r"_s,   u"25.000"_s,   u"-crf"_s, u"22"_s,
        u"-preset:v"_s, u"fast"_s, u"-threads"_s, threads(),    u"-map"_s, u"0:0"_s,      u"-c:a"_s, audio,
        u"-async"_s,    u"1"_s,    u"-map"_s,     u"0:1"_s,     u"-f"_s,   u"matroska"_s, u"-"_s};
    const QStringList playerArgs = {u"-i"_s, u"-"_s, u"-window_title"_s,
                                    u"Vidarro - Conversion Preview - Press Q to exit!"_s};
    QCOMPARE(f.preview().ffmpegArguments(), ffmpegArgs);
    QCOMPARE(f.preview().playerArguments(), playerArgs);
    const qint64 encoder = f.preview().processes().encoderProcessId();
    const qint64 player = f.preview().processes().playerProcessId();
    QTRY_COMPARE(ProcInfo::commandLine(player), QStringList{f.ap.ffplay} + playerArgs);
    if (ProcInfo::isAlive(encoder)) // a short clip may be encoded already
        QCOMPARE(ProcInfo::commandLine(encoder), QStringList{f.ap.ffmpeg} + ffmpegArgs);
    // The script shows the user what runs; it is not what runs.
    const QByteArray script = TestSupport::readFile(f.ap.BatPreview);
    // The script has just two lines, both ending in CR LF, and the second holds the whole pipe
    // with both programs.
    QCOMPARE(script, "@echo off\r\n\"" + f.ap.ffmpeg.toUtf8() + "\" " +
                         f.preview().params().ParamsPreviewEncoding.toUtf8() + "\r\n");
    QVERIFY(
        script.contains(QByteArray(" -f matroska - | \"" + f.ap.ffplay.toUtf8() + "\" -i - -window_title")));
    // The player is a direct child of the test program, so no shell stands between them.
    QVERIFY(ProcInfo::parentId(player) == qint64(QCoreApplication::applicationPid()));

    w.close();
    QVERIFY(!ProcInfo::isAlive(player));
    QVERIFY(!ProcInfo::isAlive(encoder));
    QTRY_VERIFY(!w.isVisible());
}

void TestFormPreview::startFromPercent_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("percent");
    // Both buttons are covered, and 0 percent is the edge case in which no start time may be
    // passed.
    QTest::newRow("filters 30%") << u"btnPreview_Filters"_s << 30;
    QTest::newRow("encoding 50%") << u"btnPreview_Encoding"_s << 50;
    QTest::newRow("encoding 0%") << u"btnPreview_Encoding"_s << 0;
}

void TestFormPreview::startFromPercent() {
    QFETCH(QString, button);
    QFETCH(int, percent);
    TFixture f;
    const QString clip = f.clip(u"clip.mp4"_s, 2.0);
    // A time range in the settings: the menu entries start at their share instead.
    f.state.setChecked(u"chTimeStart"_s, true);
    f.state.setNumber(u"udTimeStartS"_s, 1);
    TFormMain& w = f.open();
    f.add({clip});
    w.grid()->selectRow(0);
    auto* b = w.findChild<QToolButton*>(button);
    QVERIFY(b && b->menu());
    QAction* entry = nullptr;
    // The entry is found by its percent property, so the test does not depend on its text.
    for (QAction* a : b->menu()->actions())
        if (a->property("percent").toInt() == percent)
            entry = a;
    QVERIFY(entry);
    QSignalSpy started(&f.preview(), &TPreviewController::started);
    entry->trigger();
    QVERIFY(started.wait(30000));
    QVERIFY(f.preview().startFlag());
    QCOMPARE(f.preview().startPercent(), percent);

    // The start is computed from the measured length, because an encoded clip need not last
    // exactly two seconds. With 2000 ms, 30 percent gives 600 ms and 50 percent gives 1000 ms.
    const TVideoFileInfo info = GetVideoFileInfo(clip, f.ap.ffmpeg);
    const qint64 startMs = RoundHalfEven(percent * info.Duration / 100.0);
    // In a filter preview the player does the seeking; in an encoding preview FFmpeg does, and the
    // player only reads the pipe.
    const QStringList args =
        button == u"btnPreview_Filters" ? f.preview().playerArguments() : f.preview().ffmpegArguments();
    QCOMPARE(args.mid(0, 2), (QStringList{u"-i"_s, clip}));
    if (percent > 0)
        QCOMPARE(args.mid(2, 2), (QStringList{u"-ss"_s, TimeText4(startMs)}));
    else
        QVERIFY(!args.contains(u"-ss"_s));
    // From there to the end of the file.
    QVERIFY2(!args.contains(u"-t"_s) || percent == 0, qPrintable(args.join(u' ')));

    // The button itself plays the time range of the settings again.
    QVERIFY(f.trigger(button == u"btnPreview_Filters" ? u"actPreview_Filters"_s : u"actPreview_Encoding"_s));
    // The plain action has to clear the flag left by the menu entry. Otherwise the percentage
    // would still replace the one-second start from the settings, which appears below as 0001.000.
    QVERIFY(!f.preview().startFlag());
    const QStringList again =
        button == u"btnPreview_Filters" ? f.preview().playerArguments() : f.preview().ffmpegArguments();
    QCOMPARE(again.mid(2, 2),
             (QStringList{u"-ss"_s, button == u"btnPreview_Filters" ? u"0001.000"_s : u"0001.000"_s}));
    w.stopPreview();
}

void TestFormPreview::anotherPreviewEndsTheFirst() {
    TFixture f;
    const QString clip = f.clip(u"clip.mp4"_s);
    TFormMain& w = f.open();
    f.add({clip});
    // Goes from filters to encoding and back, so each kind is replaced once. The old player is
    // checked without waiting and must have ended by the time the next preview reports its start.
    QVERIFY(f.trigger(u"actPreview_Filters"_s));
    const qint64 first = f.preview().processes().playerProcessId();
    QVERIFY(ProcInfo::isAlive(first));
    QVERIFY(f.trigger(u"actPreview_Encoding"_s));
    QVERIFY(!ProcInfo::isAlive(first));
    const qint64 player = f.preview().processes().playerProcessId();
    QVERIFY(player != first && ProcInfo::isAlive(player));
    QVERIFY(w.previewRunning());
    QVERIFY(f.trigger(u"actPreview_Filters"_s));
    QVERIFY(!ProcInfo::isAlive(player));
    QVERIFY(w.previewRunning());
    w.stopPreview();
}

void TestFormPreview::conversionStartEndsThePreview() {
    TFixture f;
    const QString clip = f.clip(u"clip.mp4"_s);
    TFormMain& w = f.open();
    f.add({clip});
    w.grid()->selectRow(0);
    auto* b = w.findChild<QToolButton*>(u"btnPreview_Encoding"_s);
    QSignalSpy started(&f.preview(), &TPreviewController::started);
    // A menu entry is used because it sets the start flag, which stopping then has to clear along
    // with ending both programs.
    b->menu()->actions().at(1)->trigger(); // "Start from 10%"
    QVERIFY(started.wait(30000));
    const qint64 encoder = f.preview().processes().encoderProcessId();
    const qint64 player = f.preview().processes().playerProcessId();
    QVERIFY(f.preview().startFlag());
    // What a conversion calls before its first file.
    w.stopPreview();
    QVERIFY(!ProcInfo::isAlive(encoder));
    QVERIFY(!ProcInfo::isAlive(player));
    QVERIFY(!w.previewRunning());
    QVERIFY(!f.preview().startFlag());
}

void TestFormPreview::awkwardNamesReachTheProgramsWhole_data() {
    QTest::addColumn<QString>("name");
    // These names would be split at blanks, lose their quotes or have $HOME and %PATH% expanded if
    // they passed through a shell. The last one reads like FFmpeg options, but the programs get
    // the full path, which begins with the folder.
    QTest::newRow("blanks and quotes") << u"my 'best' \"clip\".mp4"_s;
    QTest::newRow("dollar and percent") << u"$HOME %PATH% 100%.mp4"_s;
    QTest::newRow("non-ascii") << u"Grüße 日本.mp4"_s;
    QTest::newRow("leading dash") << u"-y -f null x.mp4"_s;
}

void TestFormPreview::awkwardNamesReachTheProgramsWhole() {
    QFETCH(QString, name);
    TFixture f;
    const QString clip = f.clip(name);
    TFormMain& w = f.open();
    f.add({clip});
    w.grid()->selectRow(0);

    QVERIFY(f.trigger(u"actPreview_Filters"_s));
    qint64 player = f.preview().processes().playerProcessId();
    // Position 0 is the program, so the two arguments from position 1 are -i and the path, which
    // has to be a single argument.
    QTRY_COMPARE(ProcInfo::commandLine(player).mid(1, 2), (QStringList{u"-i"_s, clip}));
    QCOMPARE(ProcInfo::commandLine(player).last(), u"Vidarro - "_s + name + u" - Press Q to exit!"_s);
    // The command line shows only what was passed. Finding the clip among the player's open files
    // proves that the name also led to the right file.
    QVERIFY2(QTest::qWaitFor([&] { return ProcInfo::openFiles(player).contains(clip); }, 20000),
             "the player did not open the file");

    QVERIFY(f.trigger(u"actPreview_Encoding"_s));
    QCOMPARE(f.preview().ffmpegArguments().mid(0, 2), (QStringList{u"-i"_s, clip}));
    QCOMPARE(f.preview().ffmpegArguments().count(clip), 1);
    const qint64 encoder = f.preview().processes().encoderProcessId();
    player = f.preview().processes().playerProcessId();
    // The encoder may have finished already, which leaves no command line to read, or may not yet
    // show its own. The comparison is made only when FFmpeg is really there; the argument list
    // checked above covers the other cases.
    const QStringList encoderLine = ProcInfo::commandLine(encoder);
    if (!encoderLine.isEmpty() && encoderLine.first() == f.ap.ffmpeg)
        QCOMPARE(encoderLine.mid(1, 2), (QStringList{u"-i"_s, clip}));
    w.stopPreview();
    QVERIFY(!ProcInfo::isAlive(player));
    QVERIFY(f.messages.isEmpty());
}

void TestFormPreview::invalidSettingsStartNothing() {
    TFixture f;
    const QString clip = f.clip(u"clip.mp4"_s);
    // Mode 0 is the one that uses the bit rate; with a mode that ignores it, the bad text would
    // not matter.
    f.state.setItemIndex(u"cbH264_x264_EncodingMode"_s, 0);
    f.state.setText(u"cbH264_x264_Bitrate"_s, u"12a"_s);
    TFormMain& w = f.open();
    f.add({clip});
    w.grid()->selectRow(0);
    QSignalSpy failed(&f.preview(), &TPreviewController::failed);
    w.action(u"actPreview_Encoding"_s)->trigger();
    // The error comes as a signal and as one message, which quotes the bad value so that the user
    // can find the field.
    QVERIFY(failed.wait(30000));
    QVERIFY(!f.preview().isRunning());
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages[0].text.contains(u"12a"_s), qPrintable(f.messages[0].text));
    // The player alone has no use for the bit rate.
    QVERIFY(f.trigger(u"actPreview_Filters"_s));
    w.stopPreview();
}

void TestFormPreview::saveBatWritesTheUnattendedExport_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("firstLine");
    // An extension in the typed name decides the format: run.sh stays a shell script although
    // filter 0 is chosen. Without an extension the filter decides, 0 for .bat and 1 for .sh. The
    // first lines also differ in their line ends, CR LF against LF.
    QTest::newRow("bat") << u"run.bat"_s << 0 << u"run.bat"_s << QByteArray("@echo off\r\n");
    QTest::newRow("sh by name") << u"run.sh"_s << 0 << u"run.sh"_s << QByteArray("#!/bin/sh\n");
    QTest::newRow("sh by filter") << u"run"_s << 1 << u"run.sh"_s << QByteArray("#!/bin/sh\n");
    QTest::newRow("bat by filter") << u"run"_s << 0 << u"run.bat"_s << QByteArray("@echo off\r\n");
}

void TestFormPreview::saveBatWritesTheUnattendedExport() {
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, firstLine);
    TFixture f;
    // The names hold an apostrophe, a percent sign and a dollar sign, which batch files or shell
    // scripts treat specially, so the quoting is part of the comparison.
    const QString a = f.clip(u"one it's.mp4"_s);
    const QString b = f.clip(u"two 100% $x.mkv"_s);
    TFormMain& w = f.open();
    f.add({a, b});
    QVERIFY(w.action(u"actSaveBAT"_s)->isEnabled());
    const QString outDir = f.dir.filePath(u"window"_s);
    QVERIFY(QDir().mkpath(outDir));
    // Stands in for the file dialog: it reports the chosen filter through the pointer and returns
    // the typed path.
    w.chooseScriptFile = [&](int* chosen) -> QString {
        *chosen = filter;
        return outDir + u'/' + typed;
    };
    QSignalSpy done(&w.scriptExport(), &TScriptExport::finished);
    w.action(u"actSaveBAT"_s)->trigger();
    // An export counts as converting from the moment it is triggered until it has finished.
    QVERIFY(w.converting());
    QVERIFY(done.wait(60000));
    QVERIFY(!w.converting());
    QVERIFY(f.messages.isEmpty());
    const QByteArray bytes = TestSupport::readFile(outDir + u'/' + written);
    QVERIFY(bytes.startsWith(firstLine));
    QCOMPARE(QDir(outDir).entryList(QDir::Files | QDir::Hidden),
             QStringList{written}); // nothing half-written
    // No FFmpeg ran: no output next to the inputs.
    QVERIFY(!QFileInfo::exists(f.dir.filePath(u"one it's.mp4"_s).replace(u".mp4"_s, u"_001.mp4"_s)));

    // The unattended export of the same files with the same (default) settings.
    const QString home = f.dir.filePath(u"home"_s);
    // An empty home folder of its own makes the second program start with default settings, as the
    // window here did.
    QVERIFY(QDir().mkpath(home));
    const QString cliScript = f.dir.filePath(u"cli/"_s) + written;
    QVERIFY(QDir().mkpath(f.dir.filePath(u"cli"_s)));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"VIDARRO_HOME"_s, home);
    // Without the display variables the program must manage with no screen at all.
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    p.setProcessEnvironment(env);
    // The files are given in the same order as in the window's list, since the script follows that
    // order.
    p.start(QStringLiteral(VIDARRO_EXE), {u"-nogui"_s, u"-export="_s + cliScript, a, b});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    // Compared byte for byte, so line ends and quoting have to match as well.
    QCOMPARE(bytes, TestSupport::readFile(cliScript));
}

void TestFormPreview::saveBatFailureIsReported() {
    TFixture f;
    const QString a = f.clip(u"one.mp4"_s);
    TFormMain& w = f.open();
    f.add({a});
    // The parent folders do not exist, so the script cannot be written.
    const QString target = f.dir.filePath(u"missing/folder/run.bat"_s);
    w.chooseScriptFile = [&](int*) -> QString { return target; };
    QSignalSpy done(&w.scriptExport(), &TScriptExport::finished);
    w.action(u"actSaveBAT"_s)->trigger();
    // The finished signal comes after a failure too. The window then has to leave its converting
    // state and enable the action again, so that the user can choose another place.
    QVERIFY(done.wait(60000));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.messages[0].error);
    QVERIFY2(f.messages[0].text.contains(target), qPrintable(f.messages[0].text));
    QVERIFY(!w.converting());
    QVERIFY(w.action(u"actSaveBAT"_s)->isEnabled());

    // A cancelled dialog does nothing.
    w.chooseScriptFile = [](int*) { return QString(); };
    // An empty path means the dialog was cancelled. The checks follow at once, because no export
    // may have been started.
    w.action(u"actSaveBAT"_s)->trigger();
    QVERIFY(!w.converting());
    QVERIFY(!w.scriptExport().isRunning());
}

void TestFormPreview::commandLineView() {
    TFixture f;
    const QString a = f.clip(u"first clip.mp4"_s);
    const QString b = f.clip(u"second.mp4"_s);
    TFormMain& w = f.open();
    TFormCmdLine* view = w.formCmdLine();
    QVERIFY(view);
    QCOMPARE(view->minimumSize(), QSize(500, 150));

    // No row: the placeholders.
    w.action(u"actShowCmdLine"_s)->trigger();
    QVERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), u"FFmpeg command-line parameters"_s);
    // The text is filled in after the view appears, so it is polled.
    QTRY_VERIFY(!view->text().isEmpty());
    QStringList lines = view->text().split(u'\n');
    // One block has four lines: the program, the input, the options and the output. With no file
    // in the list, placeholders fill the input and output lines.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], u'"' + f.ap.ffmpeg + u'"');
    QCOMPARE(lines[1], u"-y  -i \"<input_file>\" "_s);
    QVERIFY(lines[2].startsWith(u"-c:v libx264 "_s));
    QVERIFY(lines[2].endsWith(u" -f mp4"_s));
    QCOMPARE(lines[3], u"\"output_file.mp4\""_s);
    // F2 again hides it.
    w.action(u"actShowCmdLine"_s)->trigger();
    QVERIFY(!view->isVisible());

    f.add({a, b});
    w.grid()->selectRow(0);
    w.action(u"actShowCmdLine"_s)->trigger();
    QTRY_VERIFY(view->text().contains(a));
    lines = view->text().split(u'\n');
    QCOMPARE(lines[1], u"-y  -i \""_s + a + u"\" "_s);
    // The same defaults as in the encoding preview, but the container is mp4 because the output is
    // a file and not a pipe.
    QCOMPARE(lines[2], u"-c:v libx264 -r 25.000 -crf 22 -preset:v fast -threads "_s + threads() +
                           u" -map 0:0 -c:a "_s +
                           (lines[2].contains(u"libfdk_aac"_s) ? u"libfdk_aac"_s : u"aac"_s) +
                           u" -async 1 -map 0:1 -f mp4"_s);

    // A new selected row refreshes the shown view.
    w.grid()->selectRow(1);
    // The view catches up with the selection after a delay, so the new path is awaited before the
    // old one is checked to be gone.
    QTRY_VERIFY_WITH_TIMEOUT(view->text().contains(b), 5000);
    QVERIFY(!view->text().contains(a));

    // Two passes: two blocks.
    f.state.setItemIndex(u"cbH264_x264_EncodingMode"_s, 0);
    f.state.setChecked(u"chH264_x264_2pass"_s, true);
    // The state was changed directly, past the window's controls, so the view is hidden and shown
    // again to build its text anew.
    w.action(u"actShowCmdLine"_s)->trigger(); // hides
    w.action(u"actShowCmdLine"_s)->trigger();
    QTRY_VERIFY(view->text().contains(u" -pass 2 -f mp4"_s));
    lines = view->text().split(u'\n');
    // Two blocks of four lines with an empty line between them make nine. The options are the
    // third line of a block, so they stand at index 2 for the first pass and at 5 + 2 = 7 for the
    // second.
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines[4], QString());
    QVERIFY(lines[2].endsWith(u" -pass 1 -f mp4"_s));
    QVERIFY(lines[7].endsWith(u" -pass 2 -f mp4"_s));

    // Esc closes it; so does the main window.
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
    w.action(u"actShowCmdLine"_s)->trigger();
    QVERIFY(view->isVisible());
    // The view is a window of its own and could otherwise stay open after the main window is gone.
    w.close();
    QVERIFY(!view->isVisible());
}

QTEST_MAIN(TestFormPreview)
#include "tst_formpreview.moc"
