/*
 * Tests conversion as the user meets it, from the list in the main window to the files on disk.
 * TFixture gathers one main window with its settings in a temporary folder, makes small clips and
 * waits for a run to end. Several tests run the real ffmpeg through it. The progress and errors
 * windows are also tested alone, fed through TDriverSignals with recorded or hand-made data. Two
 * tests start the program as a separate process, since a kill and an unattended close cannot be
 * tried inside the test process.
 */
#include "MainWindowObjects.h"
#include "NoRowsConvertHost.h"
#include "TestMedia.h"
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"
#include "base/core/ToolLocators.h"
#include "base/core/Version.h"
#include "base/driver/BatchDriver.h"
#include "base/driver/DriverSignals.h"
#include "base/driver/RecoveryFile.h"
#include "base/filelist/FileListModel.h"
#include "base/state/Profiles.h"
#include "base/state/SettingsState.h"
#include "gui/convert/ConvertController.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/windows/FormErrors.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormPowerOff.h"
#include "gui/windows/FormProgress.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The program's objects of one main window, in a folder of their own.
struct TFixture : TMainWindowObjects {
    QStringList messages; // what the boxes would have said
    // Filled by convert() when a run has ended; after a timeout it keeps its earlier value.
    TRunResult result;

    TFixture() {
        // Set first, because the path of the last profile is built from it on the next line.
        ap.ProfilesDir = dir.filePath(u"profiles"_s);
        ap.LastProfileFile = ap.ProfilesDir + u"/__Last.ini"_s;
        ap.BatPreview = dir.filePath(u"vidmill_preview.bat"_s);
        ap.ffmpeg = TestMedia::ffmpeg();
        ap.ffprobe = TestMedia::ffprobe();
        ap.MediaInfoDll = FindSystemMediaInfoLibrary();
        ap.FileAnalysis = faNone;
        // Goes together with the folder in cbOutDir: the tests look for the converted files there.
        state.setItemIndex(u"cbOutDirMode"_s, 4);
        state.setText(u"cbOutDir"_s, outDir());
    }
    QString outDir() const { return dir.filePath(u"out"_s); }
    // Builds and shows the window, then replaces its message boxes, which would otherwise block a
    // run with nobody to answer. Warnings and errors are collected in messages, and questions are
    // answered with no unless a test sets its own Ask afterwards. The replacements refer to this
    // fixture, so it has to outlive the window.
    TFormMain& open() {
        window = std::make_unique<TFormMain>(ap, strings, state, list);
        window->show();
        TConvertController& c = conv();
        c.dialogs.Warning = [this](const QString& t) { messages << u"warning: "_s + t; };
        c.dialogs.Error = [this](const QString& t) { messages << u"error: "_s + t; };
        c.dialogs.Ask = [this](const QString& t) {
            messages << u"ask: "_s + t;
            return false;
        };
        return *window;
    }
    // Needs open() first, since there is no window to take the controller from before that.
    TConvertController& conv() const { return *window->conversion(); }
    QString clip(const QString& name, double seconds = 1.0) {
        const QString path = dir.filePath(name);
        QString error;
        // A clip that cannot be made gives a warning, and its path is returned all the same.
        if (!TestMedia::makeClip(path, seconds, 160, 120, &error))
            qWarning() << error;
        return path;
    }
    // The head of a real clip: FFmpeg finds nothing it can read.
    QString corrupt(const QString& name, const QString& from) {
        // The source clip must already exist, as its first 3000 bytes are copied.
        const QString path = dir.filePath(name);
        QFile src(from);
        QFile dst(path);
        if (src.open(QIODevice::ReadOnly) && dst.open(QIODevice::WriteOnly))
            dst.write(src.read(3000));
        return path;
    }
    // Starts a run and waits up to 90 seconds for its end, returning false on a timeout. The spy
    // is connected before the start. The wait keeps the event loop going, so the windows stay
    // alive and queued signals are delivered meanwhile.
    bool convert() {
        QSignalSpy finished(&conv(), &TConvertController::runFinished);
        window->startConversion();
        if (!finished.wait(90000))
            return false;
        result = finished.at(0).at(0).value<TRunResult>();
        return true;
    }
};

// Asks ffprobe for the duration alone: csv=p=0 leaves out the section name, so the output is a
// bare number. Output that is not a number becomes 0, which fails the callers' comparisons.
double probedSeconds(const QString& file) {
    const QByteArray out =
        TestMedia::runAndCapture(TestMedia::ffprobe(), {u"-v"_s, u"error"_s, u"-show_entries"_s,
                                                        u"format=duration"_s, u"-of"_s, u"csv=p=0"_s, file});
    return out.trimmed().toDouble();
}

// Searches below root because the program chooses the subfolder under its home itself. Gives the
// first match, or an empty string when there is none.
QString findFile(const QString& root, const QString& name) {
    QDirIterator it(root, {name}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

} // namespace

// Converting from the windows against the real ffmpeg: statuses, the progress and errors
// windows, abort, the after-conversion action, the recovery file and the windowed unattended run.
class TestFormConvert : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void threeRowsSecondCorrupt();
    void abortDuringSecondRow();
    void progressWindowFromRecordedOutput();
    void progressSettings();
    void errorsWindowLog();
    void afterConversion_data();
    void afterConversion();
    void recoveryAfterKill();
    void windowedAutoconvertAutoclose();
};

// Qt Test runs this before the other slots and skips them if it fails, so a missing ffmpeg gives
// one clear failure. The type is registered so that the spy can store the result carried by
// runFinished.
void TestFormConvert::initTestCase() {
    QVERIFY(!TestMedia::ffmpeg().isEmpty());
    qRegisterMetaType<TRunResult>();
}

void TestFormConvert::threeRowsSecondCorrupt() {
    TFixture f;
    const QString a = f.clip(u"a.mkv"_s);
    const QString b = f.corrupt(u"b.mkv"_s, a);
    const QString c = f.clip(u"c.mkv"_s);
    // The damaged file must be accepted into the list as well; its fault is meant to show during
    // the run.
    for (const QString& in : {a, b, c})
        QVERIFY(f.list.AddToList(in, true));
    TFormMain& w = f.open();
    QVERIFY(f.convert());

    QCOMPARE(f.list.row(0).Status, u"Done"_s);
    QVERIFY2(f.list.row(1).Status.startsWith(u"Error ("_s), qPrintable(f.list.row(1).Status));
    QCOMPARE(f.list.row(2).Status, u"Done"_s);
    QCOMPARE(f.result.ErrorCount, 1);
    // A failed row must not raise a message box, which would hold up the rows after it.
    QVERIFY(f.messages.isEmpty());
    // The errors window opens by itself with the count and FFmpeg's words.
    TFormErrors* errors = f.conv().errorsWindow();
    QTRY_VERIFY(errors->isVisible());
    QCOMPARE(errors->windowTitle(), u"Errors (1)"_s);
    QVERIFY(errors->text().startsWith(u"Error # 1\n----------\nDate & Time: "_s));
    // The log counts files from 1, so row 1 of the list is file no 2.
    QVERIFY2(errors->text().contains(u"File no 2 \""_s + b + u"\" is probably damaged!"_s),
             qPrintable(errors->text()));
    QCOMPARE(errors->text().count(u"Error # "_s), 1);
    // The window is back, its caption too; the progress window closed after the run.
    QVERIFY(!w.converting());
    QVERIFY(w.action(u"actConvert"_s)->isEnabled());
    QCOMPARE(w.windowTitle(), appFullVersion());
    // The window is hidden but not destroyed, so its button and caption can still be checked for
    // their idle state.
    QVERIFY(!f.conv().progressWindow()->isVisible());
    QCOMPARE(f.conv().progressWindow()->findChild<QPushButton*>(u"btnAbort"_s)->text(), u"Close"_s);
    QCOMPARE(f.conv().progressWindow()->windowTitle(), u"Conversion"_s);
    // The first row was selected for the run.
    QVERIFY(w.grid()->selectionModel()->isRowSelected(0, {}));
    // The encoded length may differ a little from the one second asked for, hence the tolerance.
    QVERIFY(qAbs(probedSeconds(f.outDir() + u"/a.mp4"_s) - 1.0) < 0.2);
    QVERIFY(qAbs(probedSeconds(f.outDir() + u"/c.mp4"_s) - 1.0) < 0.2);
    QVERIFY(!QFileInfo::exists(f.outDir() + u"/b.mp4"_s));
    // A run that reached its end leaves nothing to recover, even when one of its rows failed.
    QVERIFY(!QFileInfo::exists(TRecoveryFile::pathFor(f.ap)));
}

void TestFormConvert::abortDuringSecondRow() {
    TFixture f;
    const QString a = f.clip(u"a.mkv"_s);
    const QString b = f.clip(u"b.mkv"_s, 4.0);
    const QString c = f.clip(u"c.mkv"_s);
    for (const QString& in : {a, b, c})
        QVERIFY(f.list.AddToList(in, true));
    // Real time: the second row lasts long enough to be stopped in its middle.
    f.state.setLines(u"meVideoFilters"_s, {u"realtime"_s});
    f.open();
    // Remembers the thread on which the question is asked. It is compared with the test's own
    // thread below, because a message box may only be shown on the GUI thread.
    QThread* askedOn = nullptr;
    QString question;
    f.conv().dialogs.Ask = [&](const QString& t) {
        askedOn = QThread::currentThread();
        question = t;
        return true;
    };
    bool sawRunning = false;
    QPushButton* abort = f.conv().progressWindow()->findChild<QPushButton*>(u"btnAbort"_s);
    // The button is given as the context object, so the lambda runs on the button's thread even if
    // the signal comes from another one.
    connect(&f.conv().driverSignals(), &TDriverSignals::progressUpdated, abort,
            [&](const TProgressPosition& pos, const TProgressValues&, int percent) {
                // Progress is reported many times, so sawRunning makes sure of a single click. A
                // percentage above 0 shows that the second file is really being converted.
                if (pos.FileNo == 2 && percent > 0 && !sawRunning) {
                    sawRunning = true;
                    // Repainting goes on while FFmpeg works.
                    QVERIFY(f.conv().progressWindow()->isVisible());
                    QCOMPARE(abort->text(), u"Abort"_s);
                    QVERIFY(f.window->converting());
                    abort->click();
                }
            });
    QVERIFY(f.convert());
    // Without this check the test could pass the later steps on a run in which the button was
    // never pressed.
    QVERIFY(sawRunning);
    QVERIFY(f.result.bStopped);
    QCOMPARE(f.list.row(0).Status, u"Done"_s);
    QCOMPARE(f.list.row(1).Status, u"Aborted"_s);
    // The third row was never begun, so it has no status at all.
    QCOMPARE(f.list.row(2).Status, QString());
    QCOMPARE(askedOn, QThread::currentThread());
    // The question names the unfinished output. Ask answered yes, so b.mp4 must be gone, while
    // a.mp4 from the finished first row stays.
    QVERIFY2(question.contains(f.outDir() + u"/b.mp4"_s), qPrintable(question));
    QVERIFY(!QFileInfo::exists(f.outDir() + u"/b.mp4"_s));
    QVERIFY(!QFileInfo::exists(f.outDir() + u"/c.mp4"_s));
    QVERIFY(QFileInfo::exists(f.outDir() + u"/a.mp4"_s));
    QVERIFY(!f.window->converting());
}

void TestFormConvert::progressWindowFromRecordedOutput() {
    TAppParams ap;
    TAppStrings strings;
    TFormProgress progress(ap, strings);
    TDriverSignals s;
    // Connected before the driver sends anything, so the window receives the values from the
    // start.
    progress.connectDriver(s);
    TNoRowsConvertHost host;
    TBatchDriver driver(host, s);
    s.attach(&driver);
    qint64 now = 1000;
    // The window reads the time from this variable, so hours and days can pass without waiting.
    progress.clock = [&] { return now; };
    // Durations of the two rows in milliseconds; the second one is needed for the remaining time
    // of the whole batch.
    progress.setBatchDurations({10000, 20000});
    QSignalSpy hints(&progress, &TFormProgress::trayHintChanged);

    TProgressPosition pos;
    pos.FileNo = 1;
    pos.FileCount = 2;
    pos.TotalFrames = 250;
    driver.setPosition(pos);
    driver.setProgressTotal(10);
    s.startElapsedClock();
    // What FFmpeg wrote for a 10 s clip, cut to its progress part.
    driver.Output() = QStringList{
        u"Input #0, matroska,webm, from 'a.mkv':"_s,
        u"  Duration: 00:00:10.00, start: 0.000000, bitrate: 170 kb/s"_s, u"Output #0, mp4, to 'a.mp4':"_s,
        u"Press [q] to stop, [?] for help"_s,
        u"frame=  100 fps= 50 q=28.0 size=     256kB time=00:00:04.00 bitrate= 524.3kbits/s speed=2.00x"_s};
    driver.onConsoleLine();

    // The line reports 4 of the 10 seconds set as the total, which makes 40 percent.
    QCOMPARE(progress.percent(), 40);
    QCOMPARE(
        progress.valueText(u"dlblStatus"_s),
        u"Converting file: 1 / 2  ::::  Speed: 50 frames/sec  ::::  Frame: 100 / ~250  ::::  Complete: 40 %"_s);
    QCOMPARE(progress.valueText(u"dlblTime"_s), u"00:00:04.00 / 00:00:10"_s);
    QCOMPARE(progress.valueText(u"dlblSpeed"_s), u"2.00x"_s);
    QCOMPARE(progress.valueText(u"dlblBitrate"_s), u"524.3 kbits/s"_s);
    QCOMPARE(progress.valueText(u"dlblSize"_s), u"256.00 KB"_s);
    // Six seconds of the clip at twice the speed; then the next row's 20 s.
    QCOMPARE(progress.valueText(u"dlblTimeLeft"_s), u"00:00:03"_s);
    // Three seconds remain for this file, and the next one's 20 seconds at the same double speed
    // add 10.
    QCOMPARE(progress.valueText(u"dlblBatchTimeLeft"_s), u"00:00:13"_s);
    QCOMPARE(progress.windowTitle(), u"Progress: 40% (1 / 2)"_s);
    QCOMPARE(hints.size(), 1);
    QCOMPARE(hints.at(0).at(0).toString(), u"file 1/2, 40%"_s);
    QVERIFY(progress.memoText().endsWith(u"speed=2.00x"_s));
    QVERIFY(!progress.memoText().contains(u"Press [q]"_s));

    // The elapsed clock counts from its start; a day shows as "1d ".
    QVERIFY(progress.elapsedClockRunning());
    // 3723000 ms is one hour, two minutes and three seconds. The tick is called by hand in place
    // of the timer.
    now += 3723000;
    progress.tickElapsed();
    QCOMPARE(progress.valueText(u"dlblElapsedTime"_s), u"01:02:03"_s);
    now += 86400000;
    progress.tickElapsed();
    QCOMPARE(progress.valueText(u"dlblElapsedTime"_s), u"1d 01:02:03"_s);
    s.resetElapsedText();
    QCOMPARE(progress.valueText(u"dlblElapsedTime"_s), u"?"_s);

    // Hidden output: "Please wait..." until FFmpeg's final statistics.
    progress.findChild<QCheckBox*>(u"chHideEncoderOutput"_s)->setChecked(true);
    // The checkbox is passed on to the signals object, where the driver's side can read it.
    QVERIFY(s.hideEncoderOutput());
    // FFmpeg overwrites its progress line.
    driver.Output().last() =
        (u"frame=  150 fps= 50 q=28.0 size=     300kB time=00:00:06.00 bitrate= 409.6kbits/s speed=2.00x"_s);
    driver.onConsoleLine();
    QCOMPARE(progress.memoText(), u"Please wait..."_s);
    // Hiding the output affects the memo alone: 6 of 10 seconds gives 60 percent, and the
    // remaining 4 seconds at double speed take 2.
    QCOMPARE(progress.percent(), 60);
    QCOMPARE(progress.valueText(u"dlblTimeLeft"_s), u"00:00:02"_s);

    // Not running: Abort is "Close" and closes the window; F8 too.
    progress.show();
    progress.setRunning(false);
    progress.findChild<QPushButton*>(u"btnAbort"_s)->click();
    QVERIFY(!progress.isVisible());
    progress.show();
    progress.activateWindow();
    // Key presses depend on the window being active, so this is awaited before F8 is sent.
    QVERIFY(QTest::qWaitForWindowActive(&progress));
    progress.setRunning(true);
    QSignalSpy aborts(&progress, &TFormProgress::abortRequested);
    // During a run F8 must leave the window open; the same key closes it further down, once
    // setRunning(false) has been called.
    QTest::keyClick(&progress, Qt::Key_F8);
    QVERIFY(progress.isVisible());
    // Running: Abort asks once for the stop, the clock stops, a second click does nothing.
    progress.findChild<QPushButton*>(u"btnAbort"_s)->click();
    progress.findChild<QPushButton*>(u"btnAbort"_s)->click();
    QCOMPARE(aborts.size(), 1);
    // The request is also recorded in the signals object, apart from the signal the window sends
    // out.
    QVERIFY(s.stopPending());
    QVERIFY(!progress.elapsedClockRunning());
    progress.setRunning(false);
    QTest::keyClick(&progress, Qt::Key_F8);
    QVERIFY(!progress.isVisible());
}

// The window takes its part of the main settings file and gives it back as its controls are.
void TestFormConvert::progressSettings() {
    // The stored sizes lie above the minimum of 600 x 300, so the window can take them unchanged.
    // Afterwards a checkbox and the size are altered, to show that mainSettings reads the controls
    // as they are now and not the values once applied.
    TFixture f;
    f.open();
    TFormProgress* p = f.conv().progressWindow();
    QCOMPARE(p->minimumSize(), QSize(600, 300));
    TProgressWindowSettings stored;
    stored.DontShowEncoderOutput = true;
    stored.CloseAfterConversion = false;
    stored.Width = 700;
    stored.Height = 350;
    p->applySettings(stored);
    QVERIFY(p->hideEncoderOutput());
    QVERIFY(!p->closeAfterConversion());
    QCOMPARE(p->size(), QSize(700, 350));
    p->findChild<QCheckBox*>(u"chHideEncoderOutput"_s)->setChecked(false);
    p->resize(800, 400);
    const TMainSettings ms = f.window->mainSettings();
    QVERIFY(ms.ProgressWindowCreated);
    QVERIFY(!ms.Progress.DontShowEncoderOutput);
    QVERIFY(!ms.Progress.CloseAfterConversion);
    QCOMPARE(QSize(ms.Progress.Width, ms.Progress.Height), QSize(800, 400));
}

// Plays the part of the driver: the test fills a TErrorLog by hand and sends it through the
// signals, while the window is expected to show what is new in it.
void TestFormConvert::errorsWindowLog() {
    TAppParams ap;
    TAppStrings strings;
    TFormErrors errors(ap, strings);
    TDriverSignals s;
    errors.connectDriver(s);
    QCOMPARE(errors.minimumSize(), QSize(400, 200));
    TErrorLog log;
    log.ResetErrorLog();
    s.errorLogChanged(log);
    log.ErrorCount = 1;
    log.AddToErrorLog(u"first"_s, 1);
    s.errorLogChanged(log);
    // Clearing during a run keeps the numbering; the next entry follows on its own.
    errors.findChild<QPushButton*>(u"btnClearLog"_s)->click();
    QCOMPARE(errors.text(), QString());
    log.ErrorCount = 2;
    log.AddToErrorLog(u"second"_s, 2);
    // The log has not been reset since the first entry, so the window itself has to leave out what
    // the user cleared.
    s.errorLogChanged(log);
    QVERIFY(errors.text().startsWith(u"Error # 2\n"_s));
    QVERIFY(!errors.text().contains(u"first"_s));
    s.setErrorsCaption(u"Errors (2)"_s);
    QCOMPARE(errors.windowTitle(), u"Errors (2)"_s);

    QTemporaryDir dir;
    QString offered;
    // Takes the place of the file dialog: it records the suggested path and answers with one in
    // the temporary folder.
    errors.chooseLogFile = [&](const QString& start) {
        offered = start;
        return dir.filePath(u"saved.log"_s);
    };
    errors.findChild<QPushButton*>(u"btnSaveLog"_s)->click();
    QVERIFY(offered.endsWith(u"/vidmill_Errors.log"_s));
    QFile saved(dir.filePath(u"saved.log"_s));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The saved file uses CR LF line ends, although the window's text uses plain line feeds.
    QVERIFY(bytes.startsWith("Error # 2\r\n----------\r\nDate & Time: "));
    QVERIFY(bytes.contains("\r\nsecond\r\n"));
    // A blank line is written as CR LF CR LF, so two line feeds side by side would show a line end
    // that was not converted.
    QVERIFY(!bytes.contains("\n\n"));
    // A new run empties the window.
    log.ResetErrorLog();
    s.errorLogChanged(log);
    QCOMPARE(errors.text(), QString());
    errors.show();
    errors.findChild<QPushButton*>(u"btnClose"_s)->click();
    QVERIFY(!errors.isVisible());
}

// The action is the index set in cbAfterConversion. Powering off also closes the application, so
// that row expects one of each, and a cancelled countdown expects neither.
void TestFormConvert::afterConversion_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("powerOffs");
    QTest::addColumn<int>("closes");
    QTest::newRow("do nothing") << 0 << false << 0 << 0;
    QTest::newRow("close application") << 1 << false << 0 << 1;
    QTest::newRow("power off after the countdown") << 2 << false << 1 << 1;
    QTest::newRow("power off cancelled") << 2 << true << 0 << 0;
}

void TestFormConvert::afterConversion() {
    QFETCH(int, action);
    QFETCH(bool, cancel);
    TFixture f;
    QVERIFY(f.list.AddToList(f.clip(u"a.mkv"_s), true));
    f.state.setItemIndex(u"cbAfterConversion"_s, action);
    f.open();
    int powerOffs = 0;
    int closes = 0;
    // Replaced so that the test counts the call and the machine stays on.
    f.conv().powerOff = [&](QString*) {
        ++powerOffs;
        return true;
    };
    f.conv().powerOffSeconds = 3;
    // Counts the request without closing the main window, which the checks below still use.
    f.conv().hooks.CloseMain = [&] { ++closes; };
    QVERIFY(f.convert());
    QCOMPARE(f.list.row(0).Status, u"Done"_s);
    TFormPowerOff* dialog = f.conv().powerOffDialog();
    // The countdown dialog may exist only for the power-off action.
    QCOMPARE(dialog != nullptr, action == 2);
    if (dialog) {
        QVERIFY(dialog->isVisible());
        QVERIFY2(dialog->message().contains(u"3 seconds"_s), qPrintable(dialog->message()));
        if (cancel)
            dialog->findChild<QPushButton*>(u"btnCancel"_s)->click();
        // The countdown is driven by hand. Starting from 3, two ticks bring it to 1, which is
        // still too early for anything to happen.
        dialog->tick();
        dialog->tick();
        // Nothing happens before the countdown is over.
        QCOMPARE(powerOffs, 0);
        QCOMPARE(closes, 0);
        if (!cancel)
            QVERIFY(dialog->message().contains(u"1 seconds"_s));
        // The third tick ends the countdown. The fourth shows that the action is not repeated, and
        // after a cancel both must have no effect.
        dialog->tick();
        dialog->tick();
    }
    QTEST(powerOffs, "powerOffs");
    QTEST(closes, "closes");
}

// Starts the program on three files, kills it during the second, and then checks that a new window
// offers the remaining two. The first file has to be done and the second still running at the
// moment of the kill, which is why the clip lengths and the real-time filter matter.
void TestFormConvert::recoveryAfterKill() {
    TFixture f;
    const QString home = f.dir.filePath(u"home"_s);
    QVERIFY(QDir().mkpath(home));
    const QString a = f.clip(u"a.mkv"_s);
    const QString b = f.clip(u"b.mkv"_s, 4.0);
    const QString c = f.clip(u"c.mkv"_s);
    // Real time, so the program is still converting the second file when it is killed.
    TSettingsState slow;
    // The other process cannot see this test's settings, so the filter reaches it through a saved
    // profile.
    slow.setLines(u"meVideoFilters"_s, {u"realtime"_s});
    const QString profile = f.dir.filePath(u"slow.ini"_s);
    QVERIFY(SaveProfile(slow, profile, u"user"_s));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps the settings and the recovery file of the started program inside the temporary folder,
    // away from those of the user.
    env.insert(u"VIDARRO_HOME"_s, home);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"WAYLAND_DISPLAY"_s, u"vidarro-test-none"_s);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VIDARRO_EXE),
            {u"-autoconvert"_s, u"-profile="_s + profile, u"-outdir="_s + f.outDir(), a, b, c});
    QVERIFY(p.waitForStarted());
    QString recovery;
    bool firstDone = false;
    // Polls for up to 600 times 50 ms, about 30 seconds, and stops early if the program ends. The
    // recovery file is searched for until it appears and then read afresh each time, until its
    // first row is marked as done.
    for (int i = 0; i < 600 && !firstDone && p.state() == QProcess::Running; ++i) {
        QTest::qWait(50);
        if (recovery.isEmpty())
            recovery = findFile(home, u"vidmill_recovery.ini"_s);
        if (!recovery.isEmpty()) {
            const TQepMemIniFile ini(recovery);
            firstDone = ini.ReadString(u"Row1"_s, u"State"_s, QString()) == u"Done"_s;
        }
    }
    QVERIFY2(firstDone, qPrintable(QString::fromUtf8(p.readAllStandardError())));
    ::kill(pid_t(p.processId()), SIGKILL);
    // SIGKILL cannot be caught, so the program had no chance to tidy up. What is on disk now was
    // written while it was converting.
    QVERIFY(p.waitForFinished());
    QVERIFY(QFileInfo::exists(recovery));

    // The next start offers the rows that were not done, and puts exactly those back.
    f.ap.IniName = QFileInfo(recovery).absoluteDir().filePath(u"vidmill.ini"_s);
    TFormMain& w = f.open();
    QString question;
    QVERIFY(w.offerRecovery([&](const QString& q) {
        question = q;
        return true;
    }));
    // The two are the file that was interrupted and the one not yet begun.
    QVERIFY2(question.contains(u" 2 unfinished"_s), qPrintable(question));
    QCOMPARE(f.list.rowCount(), 2);
    QCOMPARE(f.list.GetNgFullFileName(0), b);
    QCOMPARE(f.list.GetNgFullFileName(1), c);
    QVERIFY(f.list.row(0).bActive && f.list.row(1).bActive);
    QVERIFY(!QFileInfo::exists(recovery));
    // Accepting the offer used up the file, so a second call has nothing to offer and returns
    // false even though the answer would be yes.
    QVERIFY(!w.offerRecovery([](const QString&) { return true; }));
}

// The damaged second file makes sure the run includes an error. The program must still finish and
// close by itself, because nobody is there to close a window.
void TestFormConvert::windowedAutoconvertAutoclose() {
    TFixture f;
    const QString home = f.dir.filePath(u"home"_s);
    QVERIFY(QDir().mkpath(home));
    const QString a = f.clip(u"a.mkv"_s);
    const QString b = f.corrupt(u"b.mkv"_s, a);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"VIDARRO_HOME"_s, home);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"WAYLAND_DISPLAY"_s, u"vidarro-test-none"_s);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VIDARRO_EXE),
            {u"-autoconvert"_s, u"-autoclose"_s, u"-silent=noerrors"_s, u"-outdir="_s + f.outDir(), a, b});
    QVERIFY(p.waitForStarted());
    QVERIFY2(p.waitForFinished(90000), "the windowed run did not close by itself");
    // Tells a regular end from a crash; the exit code itself is not looked at.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY(probedSeconds(f.outDir() + u"/a.mp4"_s) > 0.5);
    QVERIFY(!QFileInfo::exists(f.outDir() + u"/b.mp4"_s));
    // Nothing was saved at that close, and the queue is gone.
    QVERIFY(findFile(home, u"vidmill.ini"_s).isEmpty());
    // The search covers the whole home folder, so a recovery file left in any subfolder would be
    // found.
    QVERIFY(findFile(home, u"vidmill_recovery.ini"_s).isEmpty());
}

// The QApplication made here serves the windows of this process; the two started programs bring
// their own.
QTEST_MAIN(TestFormConvert)
#include "tst_formconvert.moc"
