/*
 * Runs whole conversions with a real FFmpeg on a worker thread and checks what reaches the thread
 * that owns the receivers, then checks the time-left arithmetic and the recovery file on their
 * own. The conversion tests share one path: setupFor builds the settings, a TConversionRun takes
 * them with a TDriverSignals, run() is called inside a QThread, and waiting for the thread's
 * finished signal spins the event loop that delivers the queued calls. One temporary folder serves
 * the whole class, so the tests keep apart by using different media names and output folders.
 */
#include "base/driver/ConversionRun.h"
#include "base/driver/DriverSignals.h"
#include "base/driver/RecoveryFile.h"
#include "base/driver/TimeLeft.h"

#include "TestFiles.h"
#include "TestMedia.h"
#include "base/core/QepMemIniFile.h"
#include "base/filelist/FileListModel.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace Qt::StringLiterals;

// The driver on a worker thread as the windows see it: its calls arrive as signals on the GUI
// thread, in order; the time left; the recovery file.
class TestDriverSignals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void workerRunArrivesInOrderOnGuiThread();
    void stopFromGuiThreadReachesWorker();
    void inputsProbedTogetherAhead();
    void timeLeft_data();
    void timeLeft();
    void speedFactor_data();
    void speedFactor();
    void recoveryKeepsUnfinishedRows();
    void recoveryOfOtherProgramIsOffered();

private:
    TConversionSetup setupFor(const QStringList& inputs, const QString& outDir);
    QTemporaryDir FDir;
};

// Runs once before the first test. When a check fails here Qt Test runs none of the others, so
// they may count on FFmpeg and the folder.
void TestDriverSignals::initTestCase() {
    QVERIFY(!TestMedia::ffmpeg().isEmpty());
    QVERIFY(FDir.isValid());
}

// Builds the settings for one run over the given inputs, writing into outDir. The ini, the logs
// and the recovery file have the same paths for every caller, so two runs must not overlap.
TConversionSetup TestDriverSignals::setupFor(const QStringList& inputs, const QString& outDir) {
    TConversionSetup setup;
    // Comes before the single fields are set, so that the values given below are the ones that
    // stay.
    InitAppParams(setup.App, FDir.path());
    setup.App.IniName = FDir.filePath(u"vidmill.ini"_s);
    setup.App.ffmpeg = TestMedia::ffmpeg();
    setup.App.ffprobe = TestMedia::ffprobe();
    // Without this library the driver checks its outputs with FFmpeg, which
    // inputsProbedTogetherAhead has to allow for when it counts calls.
    setup.App.MediaInfoDll.clear();
    TFileListModel list;
    for (const QString& in : inputs)
        list.AddToList(in, true);
    setup.Rows = list.rows();
    // Item 4 takes the folder from the text of cbOutDir, set on the next line; without it outDir
    // would have no effect.
    setup.State.setItemIndex(u"cbOutDirMode"_s, 4);
    setup.State.setText(u"cbOutDir"_s, outDir);
    // The FFmpeg path is held in two places. A test that puts another program in its place has to
    // change both.
    setup.Options.FFmpeg = setup.App.ffmpeg;
    setup.Options.LogDir = FDir.filePath(u"logs"_s);
    setup.RecoveryFile = FDir.filePath(u"recovery.ini"_s);
    return setup;
}

// Converts two one-second clips and compares the calls as they were made with the calls as they
// arrived. The signals are emitted on the worker, while the receiver lives on the thread of this
// test.
void TestDriverSignals::workerRunArrivesInOrderOnGuiThread() {
    const QString a = FDir.filePath(u"a.mkv"_s);
    const QString b = FDir.filePath(u"b.mkv"_s);
    QVERIFY(TestMedia::makeClip(a, 1.0, 160, 120));
    QVERIFY(TestMedia::makeClip(b, 1.0, 160, 120));
    const QString outDir = FDir.filePath(u"out1"_s);
    TDriverSignals s;
    // Each call is noted twice: on the driver's thread as it is made, and on the GUI thread as
    // it arrives; both lists must be the same.
    QStringList made;
    // The worker appends to made and this thread appends to events. There is no lock: made is read
    // only after the worker has finished.
    QStringList events;
    bool offThread = false;
    QObject receiver;
    // A call noted on both sides: where it is made, and where it arrives.
    const auto note = [&](QStringList& list, const QString& e) {
        // The address of the list tells the two sides apart. Only arrivals have to be on the
        // receiver's thread; the direct calls are expected to run on the worker.
        if (&list == &events)
            offThread = offThread || QThread::currentThread() != receiver.thread();
        list << e;
    };
    // Makes the same connections twice, so both lists get the same wording and can be compared as
    // they are.
    for (QStringList* list : {&made, &events}) {
        // An automatic connection compares the emitting thread with the one its context lives in.
        // With receiver as context a call from the worker is queued to this thread, while the
        // direct one runs at once where it is emitted.
        QObject* context = list == &made ? static_cast<QObject*>(&s) : &receiver;
        const Qt::ConnectionType type = list == &made ? Qt::DirectConnection : Qt::AutoConnection;
        // The list pointer is captured by value because the lambda outlives this step of the loop.
        // The rest is captured by reference and stays alive until the test ends.
        connect(
            &s, &TDriverSignals::mainEnabledChanged, context,
            [&, list](bool on) { note(*list, u"enabled "_s + QString::number(on)); }, type);
        connect(
            &s, &TDriverSignals::rowStatusChanged, context,
            [&, list](int row, const QString& st) { note(*list, u"status %1 %2"_s.arg(row).arg(st)); }, type);
        connect(
            &s, &TDriverSignals::rowDone, context,
            [&, list](int row, const QString& st, const QString&, const QString&, bool ok) {
                note(*list, u"done %1 %2 %3"_s.arg(row).arg(st).arg(ok ? 1 : 0));
            },
            type);
        connect(
            &s, &TDriverSignals::progressBarChanged, context,
            [&, list](int p) { note(*list, u"bar "_s + QString::number(p)); }, type);
        connect(
            &s, &TDriverSignals::inputLabelChanged, context,
            [&, list](const QString& t) { note(*list, u"input "_s + t); }, type);
    }
    int progressAfterDone = 0;
    int lastFile = 0;
    connect(&s, &TDriverSignals::progressUpdated, &receiver,
            [&](const TProgressPosition& pos, const TProgressValues&, int, qint64 total) {
                offThread = offThread || QThread::currentThread() != receiver.thread();
                // The total is in seconds and each clip lasts one. A failed comparison leaves only
                // this lambda, but the test still counts as failed.
                QCOMPARE(total, 1);
                // Progress never goes back to an earlier file.
                if (pos.FileNo < lastFile)
                    ++progressAfterDone;
                lastFile = pos.FileNo;
            });
    // Seeing the file once is enough. Delivery is queued, so it may already be gone by the time
    // the signal of the last row is handled.
    bool recoveryDuringRun = false;
    connect(&s, &TDriverSignals::rowDone, &receiver, [&] {
        recoveryDuringRun = recoveryDuringRun || QFileInfo::exists(FDir.filePath(u"recovery.ini"_s));
    });

    TConversionRun run(setupFor({a, b}, outDir), s);
    TRunResult result;
    // The lambda writes result on the worker, so result must not be read before the thread has
    // finished.
    std::unique_ptr<QThread> thread(QThread::create([&] { result = run.run(); }));
    // Set up before the start, so that even a very short run cannot end unnoticed.
    QSignalSpy finished(thread.get(), &QThread::finished);
    thread->start();
    // Waiting runs the event loop, and queued calls are delivered meanwhile. A run of more than a
    // minute fails here.
    QVERIFY(finished.wait(60000));
    // Delivers what the worker posted last and the wait may not have handled before it returned.
    QCoreApplication::processEvents();

    QVERIFY(!offThread);
    QCOMPARE(result.ErrorCount, 0);
    QCOMPARE(result.CheckedCount, 2);
    QCOMPARE(events, made);
    // Two empty lists would be equal too, so this makes sure that the comparison had something to
    // compare.
    QVERIFY(events.size() > 10);
    QCOMPARE(events.first(), u"enabled 0"_s);
    QCOMPARE(events.last(), u"enabled 1"_s);
    // Each row: "Converting" first, then its final status, then done with it.
    for (int row = 0; row < 2; ++row) {
        // indexOf gives -1 for a missing entry. Asking for converting > 0 and then a rising order
        // therefore also proves that all three entries exist; index 0 is taken by "enabled 0".
        const qsizetype converting = events.indexOf(u"status %1 Converting"_s.arg(row));
        const qsizetype status = events.indexOf(u"status %1 Done"_s.arg(row));
        const qsizetype done = events.indexOf(u"done %1 Done 1"_s.arg(row));
        QVERIFY(converting > 0 && converting < status && status < done);
    }
    QVERIFY(events.indexOf(u"done 0 Done 1"_s) < events.indexOf(u"done 1 Done 1"_s));
    QCOMPARE(progressAfterDone, 0);
    // FileNo counts from 1, so 2 is the second of the two files.
    QVERIFY(lastFile == 2);
    QVERIFY(recoveryDuringRun);
    // A run that ended normally leaves no recovery file behind.
    QVERIFY(!QFileInfo::exists(FDir.filePath(u"recovery.ini"_s)));
    QVERIFY(QFileInfo(outDir + u"/a.mp4"_s).size() > 0);
    QVERIFY(QFileInfo(outDir + u"/b.mp4"_s).size() > 0);
}

// Stops a run from this thread while its first row is converting, and answers the question about
// the partial file with yes.
void TestDriverSignals::stopFromGuiThreadReachesWorker() {
    const QString a = FDir.filePath(u"long.mkv"_s);
    const QString b = FDir.filePath(u"next.mkv"_s);
    QVERIFY(TestMedia::makeClip(a, 3.0, 160, 120));
    QVERIFY(TestMedia::makeClip(b, 1.0, 160, 120));
    const QString outDir = FDir.filePath(u"out2"_s);
    TConversionSetup setup = setupFor({a, b}, outDir);
    // Real time: the row lasts long enough to be stopped in the middle.
    setup.State.setLines(u"meVideoFilters"_s, {u"realtime"_s});
    TDriverSignals s;
    QObject receiver;
    QThread* askedOn = nullptr;
    QString question;
    // The connection blocks the worker until this lambda has returned, so the answer is written
    // before the driver reads it through the pointer. That needs a receiver on another thread with
    // a running event loop; on the emitter's own thread it would lock up.
    connect(
        &s, &TDriverSignals::questionAsked, &receiver,
        [&](const QString& text, bool* answer) {
            askedOn = QThread::currentThread();
            question = text;
            *answer = true;
        },
        Qt::BlockingQueuedConnection);
    connect(&s, &TDriverSignals::progressUpdated, &receiver,
            [&](const TProgressPosition&, const TProgressValues&, int percent) {
                // Above 0 the conversion is really under way and there is a partial file to ask
                // about. Later updates may ask for the stop again, which has to do no harm.
                if (percent > 0)
                    s.requestStop();
            });
    QStringList statuses;
    connect(&s, &TDriverSignals::rowDone, &receiver, [&](int, const QString& st) { statuses << st; });

    TConversionRun run(std::move(setup), s);
    TRunResult result;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = run.run(); }));
    QSignalSpy finished(thread.get(), &QThread::finished);
    thread->start();
    QVERIFY(finished.wait(60000));
    QCoreApplication::processEvents();
    QVERIFY(result.bStopped);
    // A single entry also shows that next.mkv was never finished: the stop ends the whole run, not
    // just the current row.
    QCOMPARE(statuses, QStringList{u"Aborted"_s});
    // The pointer stays null when no question is asked, so this fails in that case as well.
    QCOMPARE(askedOn, receiver.thread());
    QVERIFY2(question.contains(outDir + u"/long.mp4"_s), qPrintable(question));
    // "Yes" deleted the partial file.
    QVERIFY(!QFileInfo::exists(outDir + u"/long.mp4"_s));
}

void TestDriverSignals::inputsProbedTogetherAhead() {
    // The window's run reads its inputs several per FFmpeg run ahead of the conversions, and the
    // driver takes those records instead of probing each file again.
    QStringList inputs;
    // A blank, a single quote and a leading dash are the characters most likely to break a command
    // line that joins several inputs.
    for (const QString& name : {u"p 1.mkv"_s, u"p'2.mkv"_s, u"-p3.mkv"_s}) {
        inputs << FDir.filePath(name);
        QVERIFY(TestMedia::makeClip(inputs.last(), 1.0, 160, 120));
    }
    const QString log = FDir.filePath(u"probe-calls.log"_s);
    // The script appends its arguments to the log as one line, then exec puts the real FFmpeg in
    // its place. "$*" joins the arguments with blanks for the log, while "$@" hands them on one by
    // one, so names with blanks arrive whole. Both paths stand in single quotes and must not
    // contain one.
    const QString wrapper = TestSupport::writeScript(
        FDir.filePath(u"ffmpeg-logged"_s),
        (u"printf '%s\\n' \"$*\" >> '"_s + log + u"'\nexec '"_s + TestMedia::ffmpeg() + u"' \"$@\"\n"_s)
            .toUtf8());
    QVERIFY(!wrapper.isEmpty());
    TConversionSetup setup = setupFor(inputs, FDir.filePath(u"out-probed"_s));
    setup.App.ffmpeg = wrapper;
    setup.Options.FFmpeg = wrapper;
    TDriverSignals s;
    TConversionRun run(std::move(setup), s);
    TRunResult result;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = run.run(); }));
    QSignalSpy finished(thread.get(), &QThread::finished);
    thread->start();
    QVERIFY(finished.wait(60000));
    QCOMPARE(result.CheckedCount, 3);
    QCOMPARE(result.ErrorCount, 0);

    const QStringList calls = QString::fromUtf8(TestSupport::readFile(log)).split(u'\n', Qt::SkipEmptyParts);
    // The outputs are checked with FFmpeg here (no MediaInfo library): only the inputs' calls count.
    QStringList probes;
    for (const QString& c : calls)
        if (!c.startsWith(u"-y "_s) && c.contains(u"-i "_s) && !c.contains(u"/out-probed/"_s))
            probes << c;
    // What is left are calls that open an input, do not start with -y and do not name the output
    // folder. Exactly one of them for three files means that they were read together.
    QVERIFY2(probes.size() == 1, qPrintable(probes.join(u"\n"_s)));
    for (const QString& in : std::as_const(inputs)) {
        QVERIFY2(probes.first().contains(u"-i "_s + in), qPrintable(probes.first()));
        QVERIFY(
            QFileInfo(FDir.filePath(u"out-probed/"_s + QFileInfo(in).completeBaseName() + u".mp4"_s)).size() >
            0);
    }
}

// The lengths of the files are in milliseconds; elapsed, total and the expected results are in
// seconds. A result of -1 means that no estimate can be given.
void TestDriverSignals::timeLeft_data() {
    QTest::addColumn<bool>("twoPass");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("fileNo");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QList<qint64>>("durations");
    QTest::addColumn<qint64>("file");
    QTest::addColumn<qint64>("batch");
    const QList<qint64> three = {60000, 40000, 20000};
    // The file has 60 - 20 = 40 seconds of media left, which takes 20 at 2x. The later files add
    // (40 + 20) / 2 = 30, so the batch needs 50.
    QTest::newRow("first of three") << false << 1 << 1 << u"2x"_s << qint64(20) << qint64(60) << three
                                    << qint64(20) << qint64(50);
    QTest::newRow("last row") << false << 1 << 3 << u"4.00x"_s << qint64(8) << qint64(20) << three
                              << qint64(3) << qint64(3);
    // The first pass has (40 - 10) / 2 = 15 seconds to go and the second needs 40 / 2 = 20,
    // together 35. The last file counts twice as well: 2 * 20 / 2 = 20, which gives 55.
    QTest::newRow("two-pass, first pass")
        << true << 1 << 2 << u"2x"_s << qint64(10) << qint64(40) << three << qint64(35) << qint64(55);
    QTest::newRow("two-pass, second pass")
        << true << 2 << 2 << u"2x"_s << qint64(10) << qint64(40) << three << qint64(15) << qint64(35);
    // A length of 0 is an unknown one. It spoils only the batch; the current file still gets its
    // 60 seconds.
    QTest::newRow("unknown length later") << false << 1 << 1 << u"1x"_s << qint64(0) << qint64(60)
                                          << QList<qint64>{60000, 0} << qint64(60) << qint64(-1);
    QTest::newRow("no speed yet") << false << 1 << 1 << u"N/A"_s << qint64(3) << qint64(60) << three
                                  << qint64(-1) << qint64(-1);
    QTest::newRow("no total") << false << 1 << 1 << u"2x"_s << qint64(3) << qint64(0) << three << qint64(-1)
                              << qint64(-1);
}

void TestDriverSignals::timeLeft() {
    QFETCH(bool, twoPass);
    QFETCH(int, pass);
    QFETCH(int, fileNo);
    QFETCH(QString, speed);
    QFETCH(qint64, elapsed);
    QFETCH(qint64, total);
    QFETCH(QList<qint64>, durations);
    TProgressPosition pos;
    pos.bTwoPass = twoPass;
    pos.Pass = pass;
    pos.FileNo = fileNo;
    // Taken from the list itself, so the count and the lengths cannot disagree.
    pos.FileCount = int(durations.size());
    TProgressValues values;
    values.Speed = speed;
    values.Elapsed = elapsed;
    const TTimeLeft left = EstimateTimeLeft(pos, values, total, durations);
    QTEST(left.File, "file");
    QTEST(left.Batch, "batch");
}

// Text that holds no usable speed gives 0.0, and so does a real "0x", so one test for zero covers
// all cases without an estimate.
void TestDriverSignals::speedFactor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("factor");
    QTest::newRow("plain") << u"1.92x"_s << 1.92;
    QTest::newRow("blank before x") << u" 12 x"_s << 12.0;
    QTest::newRow("not available") << u"N/A"_s << 0.0;
    QTest::newRow("zero") << u"0x"_s << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
}

void TestDriverSignals::speedFactor() {
    QFETCH(QString, text);
    QTEST(ParseSpeedFactor(text), "factor");
}

// Of five rows, the done and the failed one are settled and the inactive one was never to be
// converted. The aborted row d.mkv and the untouched e.mkv are left to offer.
void TestDriverSignals::recoveryKeepsUnfinishedRows() {
    const QString path = FDir.filePath(u"rec1.ini"_s);
    QList<TFileListRow> rows;
    for (const QString& name : {u"a.mkv"_s, u"b c.mkv"_s, u"d.mkv"_s, u"e.mkv"_s, u"f.mkv"_s}) {
        TFileListRow r;
        r.Directory = u"/videos"_s;
        r.FileName = name;
        r.FullFileName = u"/videos/"_s + name;
        r.Duration = 5000;
        rows << r;
    }
    rows[4].bActive = false;
    // A chapter row keeps its place in the file.
    rows[3].FileType = 1;
    // The displayed name is indented but FullFileName is not; fullPath() must give the path
    // without the blanks.
    rows[3].FileName = u"        e.mkv"_s;
    rows[3].ChapterNo = 2;
    // The blanks at both ends have to survive being written to the ini file and read back.
    rows[3].ChapterTitle = u" Second "_s;
    rows[3].ChapterStart = 1000;
    rows[3].ChapterEnd = 4000;
    TRecoveryFile file(path);
    QVERIFY(file.begin(rows));
    QVERIFY(file.rowFinished(0, u"Done"_s, TRecoveryState::Done));
    QVERIFY(file.rowFinished(1, u"Error (1)"_s, TRecoveryState::Failed));
    QVERIFY(file.rowFinished(2, u"Aborted"_s, TRecoveryState::Aborted));
    // Written by this process, which still runs: nothing to offer.
    QVERIFY(!TRecoveryFile::isOrphaned(path));
    QVERIFY(TRecoveryFile::unfinishedRows(path).isEmpty());

    // The same file left by a process that has ended.
    QProcess gone;
    gone.start(u"true"_s, {});
    QVERIFY(gone.waitForStarted());
    // Read before waitForFinished, because QProcess gives 0 as the id once the process has ended.
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    QVERIFY(deadPid > 0);
    {
        // Overwrites the process id that decides who owns the file. UpdateFile puts the change on
        // disk, where the static functions below look for it.
        TQepMemIniFile ini(path);
        ini.WriteString(u"RUN"_s, u"Pid"_s, QString::number(deadPid));
        QVERIFY(ini.UpdateFile());
    }
    QVERIFY(TRecoveryFile::isOrphaned(path));
    const QList<TFileListRow> left = TRecoveryFile::unfinishedRows(path);
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.at(0).fullPath(), u"/videos/d.mkv"_s);
    QVERIFY(left.at(0).bActive);
    QCOMPARE(left.at(1).fullPath(), u"/videos/e.mkv"_s);
    QVERIFY(left.at(1).isChapter());
    QCOMPARE(left.at(1).ChapterNo, 2);
    QCOMPARE(left.at(1).ChapterTitle, u" Second "_s);
    QCOMPARE(left.at(1).ChapterStart, 1000);
    QCOMPARE(left.at(1).ChapterEnd, 4000);

    file.remove();
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(TRecoveryFile::unfinishedRows(path).isEmpty());
}

// A live process id alone does not make the file owned: the process must also be this program,
// since the system hands out old numbers again.
void TestDriverSignals::recoveryOfOtherProgramIsOffered() {
    // Written by this (running) program: its own; a live pid of another program: left behind.
    const QString path = FDir.filePath(u"rec2.ini"_s);
    TFileListRow r;
    r.Directory = u"/videos"_s;
    r.FileName = u"a.mkv"_s;
    r.FullFileName = u"/videos/a.mkv"_s;
    TRecoveryFile file(path);
    QVERIFY(file.begin({r}));
    QVERIFY(!TRecoveryFile::isOrphaned(path));
    // A live process of another program does not hold it (its pid was taken over).
    QProcess sleeper;
    // Five seconds are far longer than the checks need, so the process is still alive when its id
    // is looked up.
    sleeper.start(u"sleep"_s, {u"5"_s});
    QVERIFY(sleeper.waitForStarted());
    {
        TQepMemIniFile ini(path);
        ini.WriteString(u"RUN"_s, u"Pid"_s, QString::number(sleeper.processId()));
        QVERIFY(ini.UpdateFile());
    }
    QVERIFY(TRecoveryFile::isOrphaned(path));
    QCOMPARE(TRecoveryFile::unfinishedRows(path).size(), 1);
    sleeper.kill();
    // Waits for the end after the kill, so that the QProcess is not destroyed while its process
    // still runs.
    sleeper.waitForFinished();
}

// Starts a QCoreApplication, so no display is needed, and the main thread stands in for the GUI
// thread. The moc file is included below because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(TestDriverSignals)
#include "tst_driversignals.moc"
