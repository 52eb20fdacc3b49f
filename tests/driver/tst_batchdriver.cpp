/*
 * Runs TBatchDriver through whole conversions and script exports, with the real ffmpeg or with
 * shell scripts that misbehave in its place. A test fills a Host with rows, attaches an Observer,
 * calls run and then compares the returned TRunResult, what the observer recorded and the files on
 * disk. The driver asks the Host for rows, names and command lines and lets it probe finished
 * outputs; statuses, warnings, questions and progress go to the Observer. The tests share one
 * temporary folder, so a check that a file is absent holds only while no other test writes that
 * name.
 */
#include "base/driver/BatchDriver.h"

#include "FullDisk.h"
#include "TestFiles.h"
#include "TestMedia.h"
#include "base/core/FileIdentity.h"
#include "base/media/VideoProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

#include <functional>

// The batch driver against the real ffmpeg, with a small host standing in for the file list,
// naming and the builders, and an observer that records what a front end would show.
namespace {

// One line of the file list together with the answers the Host gives for it.
struct Row {
    QString input;
    QString output;
    bool checked = true;
    bool twoPass = false;
    bool invalid = false;
    // Empty lets naming succeed, the word "skip" makes the row a skipped one, and any other text
    // becomes a naming error with that text.
    QString namingError;
    // Replaces the status the driver proposes for a finished row; empty keeps the driver's text.
    QString namingStatus;
    bool realtime = false; // read the input at its own speed, so the run lasts long enough to stop
    qint64 durationMs = 0; // the length this row's job expects; 0 for the host's

    // Lets tests write rows as brace lists. realtime and durationMs have no parameter here, so
    // tests set them on the finished row.
    Row(const QString& in, const QString& out, bool isChecked = true, bool isTwoPass = false,
        bool isInvalid = false, const QString& error = {}, const QString& status = {})
        : input(in), output(out), checked(isChecked), twoPass(isTwoPass), invalid(isInvalid),
          namingError(error), namingStatus(status) {}
};

// Answers the driver from the rows list. Row numbers start at 0 here, while the file numbers in
// log texts and progress reports start at 1. The rows must stay in place during a run, as they are
// read by index.
class Host : public TConvertHost {
public:
    QList<Row> rows;
    QString logDir;
    int probes = 0;
    int existsRule = 0;       // the rule naming reports for every row
    qint64 durationMs = 2000; // the length every job expects

    int RowCount() const override { return int(rows.size()); }
    bool isRowChecked(int row) const override { return rows.at(row).checked; }
    QString rowInputPath(int row) const override { return rows.at(row).input; }
    bool IsChapterRow(int) const override { return false; }
    // The runs in these tests go ahead after this answer, so false does not refuse a run.
    bool prepareRun() override { return false; }
    void probeInput(const QString&) override { ++probes; }
    // Fixed answers that fit the default job length of 2000 ms, not the clip, which lasts one
    // second.
    qint64 probedSeconds() const override { return 2; }
    quint64 probedFrameCount() const override { return 50; }
    TRowNaming nameOutput(int row, bool, const QString& doneStatus) override {
        TRowNaming n;
        // The rule is only passed on: OutputPath stays the row's own even if that file exists. The
        // tests use 0 for rename, 1 for overwrite and 2 for skip.
        n.ExistsRule = existsRule;
        n.OutputPath = rows.at(row).output;
        n.Status = rows.at(row).namingStatus.isEmpty() ? doneStatus : rows.at(row).namingStatus;
        const QString& error = rows.at(row).namingError;
        // A skipped row gets its own status here, so a namingStatus set on the same row is lost.
        if (error == QLatin1StringView("skip")) {
            n.Outcome = TNamingOutcome::Skip;
            n.Status = QStringLiteral("Skipped");
        } else if (!error.isEmpty()) {
            n.Outcome = TNamingOutcome::Error;
            n.Error = error;
        }
        return n;
    }
    // Builds each command twice: as an argument list, with which ffmpeg is started, and as a text,
    // which a script export writes. Only the fields for the row's kind of job, one pass or two,
    // are filled.
    TRowJob buildJob(int row, const QString& input, const QString& output) override {
        const Row& r = rows.at(row);
        TRowJob job;
        job.bInvalid = r.invalid;
        job.bTwoPass = r.twoPass;
        // A length on the row wins over the host's: with 6000 on one row and 0 on the others,
        // those others expect 2000 ms.
        job.DurationMs = r.durationMs > 0 ? r.durationMs : durationMs;
        // With -y ffmpeg overwrites an existing output without asking, so it does not wait for an
        // answer.
        QStringList head = {QStringLiteral("-y"), QStringLiteral("-hide_banner")};
        // An input option, so it has to stand before the -i it applies to.
        if (r.realtime)
            head << QStringLiteral("-re");
        head << QStringLiteral("-i") << input;
        const QStringList codec = {QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                   QStringLiteral("-preset"), QStringLiteral("ultrafast")};
        if (!r.twoPass) {
            job.ArgsOnePass = head + codec + QStringList{QStringLiteral("-c:a"), QStringLiteral("aac")} +
                              QStringList{output};
            job.ParamsOnePass = QStringLiteral("-y -i \"") + input + QStringLiteral("\" \"") + output + u'"';
        } else {
            const QStringList rate = {QStringLiteral("-b:v"), QStringLiteral("100k")};
            // The first pass only collects statistics: audio is dropped and the result goes to
            // /dev/null, a name that tells ffmpeg no format, hence the -f. Codec and rate must be
            // the same in both passes.
            job.Args1stPass =
                head + codec + rate + QStringList{QStringLiteral("-pass"), QStringLiteral("1"),
                                                  QStringLiteral("-an"),   QStringLiteral("-f"),
                                                  QStringLiteral("mp4"),   QStringLiteral("/dev/null")};
            job.Args2ndPass = head + codec + rate +
                              QStringList{QStringLiteral("-pass"), QStringLiteral("2"),
                                          QStringLiteral("-c:a"), QStringLiteral("aac"), output};
            // Plain marker texts, which exportWritesScriptOnly looks for; they are never run.
            job.Params1stPass = QStringLiteral("pass 1 text");
            job.Params2ndPass = QStringLiteral("pass 2 text");
        }
        return job;
    }
    // Compares file identities and not path texts, so another spelling of a listed path is
    // recognised too. A path without a valid identity matches no row.
    bool isListedInput(const QString& path) const override {
        const TFileIdentity id = TFileIdentity::of(path);
        for (const Row& r : rows) {
            if (id.bValid && TFileIdentity::of(r.input) == id)
                return true;
        }
        return false;
    }
    // Atomic because probeOutput may run on another thread than the test that reads the count.
    std::atomic<int> probesOnDriverThread{0};
    // Taken when the Host is constructed, so the Host must be created on the thread that calls
    // run.
    QThread* driverThread = QThread::currentThread();
    // Can be called beside the driver's thread, so it touches no member but the atomic counter and
    // the thread pointer, which stays unchanged after construction. Passing cancelled on lets a
    // stop cut the probe short.
    TOutputProbe probeOutput(const QString& output, bool, const std::function<bool()>& cancelled) override {
        if (QThread::currentThread() == driverThread)
            ++probesOnDriverThread;
        const TVideoFileInfo info = GetVideoFileInfo(output, TestMedia::ffmpeg(), QString(), cancelled);
        TOutputProbe p;
        // One video or audio stream is enough. A file with plain text in it has none and counts as
        // unreadable.
        p.bReadable = info.NumberOfVideoStreams + info.NumberOfAudioStreams > 0;
        p.DurationMs = qint64(info.Duration);
        // The codec and size are fixed, not read from the file; only readability and length come
        // from the real probe.
        p.Values.VideoCodec = QStringLiteral("h264");
        p.Values.Width = 160;
        p.Values.Height = 120;
        return p;
    }
};

// Records what the driver reports for the comparisons after the run. Through onProgress and
// onEvents a test can also act in the middle of a run, for example by calling requestStop.
class Observer : public TConvertObserver {
public:
    // Keeps only the latest status of a row, and a row that never got one has no entry. The order
    // in which rows end is in finished.
    QMap<int, QString> statuses;
    QStringList finished; // "row status"
    QStringList warnings;
    QStringList questions;
    // The reply to every question. After a stop, true means that the partial output is deleted.
    bool answer = false;
    int errorsShown = 0;
    bool errorsModal = false;
    QString errorsCaption;
    QList<int> afterActions;
    int closed = 0;
    bool progressShown = false;
    std::function<void(const TProgressPosition&)> onProgress;
    std::function<void()> onEvents;
    // The hook is tested first, because calling an empty std::function throws.
    void processEvents() override {
        if (onEvents)
            onEvents();
    }

    void setRowStatus(int row, const QString& status) override { statuses[row] = status; }
    void rowFinished(int row, const QString& status, const QString&, const QString&, bool) override {
        finished << QString::number(row) + u' ' + status;
    }
    void Warning(const QString& text) override { warnings << text; }
    QStringList errors;
    void errorMessage(const QString& text) override { errors << text; }
    bool askYesNo(const QString& text) override {
        questions << text;
        return answer;
    }
    void setErrorsCaption(const QString& caption) override { errorsCaption = caption; }
    void showErrors(const TErrorLog&, bool modal) override {
        ++errorsShown;
        errorsModal = modal;
    }
    // Once true it stays true, so hiding the window at the end of a run does not erase that it was
    // shown.
    void showProgressWindow(bool show) override { progressShown = progressShown || show; }
    void afterConversion(int action) override { afterActions << action; }
    void closeProgram() override { ++closed; }
    void progressChanged(const TProgressPosition& pos, const TProgressValues&, int) override {
        if (onProgress)
            onProgress(pos);
    }
};

} // namespace

// QtTest runs initTestCase before the other slots. The two clips it makes are shared, so a test
// that needs to change an input works on a copy.
class TestBatchDriver : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneFailingRowOfThree();
    void twoPassRemovesPassLogs();
    void skippedAndUncheckedRows();
    void earlyEnds_data();
    void earlyEnds();
    void stopDuringSecondRow();
    void stopEscalatesToTermination();
    void exportWritesScriptOnly();
    void batExportRefusesQuotedNames();
    void failedFirstPass();
    void htmlAndKeptDates();
    void silentFFmpegIgnoringStopIsEnded();
    void failedRowRemovesOutputItCreated();
    void secondPassFailureReadsLikeAnyFailure();
    void badOutputOfCleanExitIsAnError_data();
    void badOutputOfCleanExitIsAnError();
    void fullDiskIsAnErrorNamingTheCause();
    void rowsReportedInOrderWhileOutputsAreChecked();
    void htmlReportFollowsNamingRule_data();
    void htmlReportFollowsNamingRule();
    void exportNeverReplacesListedInput();
    void exportOnFullDiskKeepsOldScript();

private:
    QTemporaryDir FDir;
    QString FClip;
    QString FBroken;
    QString path(const QString& name) const { return FDir.filePath(name); }
    // Returns a new set of options at each call, so a test can change its own. The logs folder is
    // not created here, which lets tests check that a run leaves none behind.
    TBatchDriverOptions options() const {
        TBatchDriverOptions o;
        o.FFmpeg = TestMedia::ffmpeg();
        o.LogDir = FDir.filePath(QStringLiteral("logs"));
        return o;
    }
};

// If this fails, QtTest runs none of the other tests, so they can take the two clips for granted.
void TestBatchDriver::initTestCase() {
    QVERIFY(!TestMedia::ffmpeg().isEmpty());
    FClip = path(QStringLiteral("clip.mp4"));
    QString error;
    QVERIFY2(TestMedia::makeClip(FClip, 1.0, 160, 120, &error), qPrintable(error));
    // The head of a real clip: FFmpeg finds no index and gives up.
    FBroken = path(QStringLiteral("broken.mp4"));
    QFile clip(FClip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    QFile f(FBroken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 3000 bytes are enough for FFmpeg to take the file as MP4 but end before its index. The
    // message that oneFailingRowOfThree looks for in the log depends on that.
    f.write(clip.read(3000));
}

// The broken input is in the middle, which shows both that the finished row is kept and that the
// run goes on after a failure.
void TestBatchDriver::oneFailingRowOfThree() {
    Host host;
    host.rows = {
        {FClip, path(QStringLiteral("o1.mp4"))},
        {FBroken, path(QStringLiteral("o2.mp4"))},
        {FClip, path(QStringLiteral("o3.mp4")), true, false, false, {}, QStringLiteral("OK - Renamed")}};
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    o.AfterConversion = 1;
    const TRunResult r = driver.run(o);
    QVERIFY(!r.bEndedEarly);
    QCOMPARE(r.CheckedCount, 3);
    QCOMPARE(r.ErrorCount, 1);
    QCOMPARE(obs.statuses.value(0), QStringLiteral("Done"));
    // The number in brackets is the exit code of ffmpeg, not a count; the one in the caption
    // "Errors (1)" below is the count.
    QCOMPARE(obs.statuses.value(1), QStringLiteral("Error (1)"));
    QCOMPARE(obs.statuses.value(2), QStringLiteral("OK - Renamed"));
    QVERIFY(QFileInfo(path(QStringLiteral("o1.mp4"))).size() > 0);
    QVERIFY(QFileInfo(path(QStringLiteral("o3.mp4"))).size() > 0);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("o2.mp4"))));
    QCOMPARE(obs.errorsShown, 1);
    QVERIFY(!obs.errorsModal);
    QCOMPARE(obs.errorsCaption, QStringLiteral("Errors (1)"));
    QVERIFY(obs.afterActions.isEmpty()); // not after a run with errors
    const QString log = driver.errorLog().Text();
    QVERIFY(log.startsWith(QStringLiteral("Error # 1\n----------\nDate & Time: ")));
    // Row 1 of the list is file number 2 in the log.
    QVERIFY2(log.contains(QStringLiteral("File no 2 \"") + FBroken +
                          QStringLiteral("\" is probably damaged!\nExitCode: 1\n")),
             qPrintable(log));
    QVERIFY2(log.contains(QLatin1StringView("moov atom not found")), qPrintable(log)); // FFmpeg's own words
    QVERIFY(!log.contains(QLatin1StringView("  libavcodec")));                         // noise filtered
    QVERIFY(obs.questions.isEmpty());
}

// The statistics of the first pass go into the log folder, and the run has to remove that folder
// as well as the files in it.
void TestBatchDriver::twoPassRemovesPassLogs() {
    Host host;
    host.rows = {{FClip, path(QStringLiteral("two.mp4")), true, true}};
    Observer obs;
    TBatchDriver driver(host, obs);
    const TRunResult r = driver.run(options());
    QCOMPARE(r.ErrorCount, 0);
    QCOMPARE(obs.statuses.value(0), QStringLiteral("Done"));
    QVERIFY(QFileInfo(path(QStringLiteral("two.mp4"))).size() > 0);
    QVERIFY(!QFileInfo::exists(options().LogDir));
}

void TestBatchDriver::skippedAndUncheckedRows() {
    Host host;
    host.rows = {{FClip, path(QStringLiteral("s1.mp4")), true, false, false, QStringLiteral("skip")},
                 {FClip, path(QStringLiteral("s2.mp4")), false},
                 {FClip, path(QStringLiteral("s3.mp4"))}};
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    o.AfterConversion = 2;
    const TRunResult r = driver.run(o);
    // The skipped row counts as checked and the unchecked one does not, so three rows give 2.
    QCOMPARE(r.CheckedCount, 2);
    QCOMPARE(obs.finished, QStringList({QStringLiteral("0 Skipped"), QStringLiteral("2 Done")}));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("s1.mp4"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("s2.mp4"))));
    // A skipped row is no error, so the action still runs, with the number from the options.
    QCOMPARE(obs.afterActions, QList<int>({2}));
    QVERIFY(obs.progressShown);
}

// Each row gives one reason for a run to end before it converts anything. An empty ffmpeg keeps
// the real program, and an empty outDir the shared folder.
void TestBatchDriver::earlyEnds_data() {
    QTest::addColumn<QString>("ffmpeg");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("namingError");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("outDir");
    QTest::addColumn<QString>("warning"); // beginning of the one warning, empty for none
    QTest::newRow("ffmpeg missing") << QStringLiteral("/nonexistent/ffmpeg") << true << QString() << false
                                    << QString() << QStringLiteral("Could not find FFmpeg");
    QTest::newRow("nothing checked") << QString() << false << QString() << false << QString() << QString();
    QTest::newRow("naming error") << QString() << true << QStringLiteral("Bad name") << false << QString()
                                  << QStringLiteral("Bad name");
    QTest::newRow("invalid setting") << QString() << true << QString() << true << QString() << QString();
    // Nobody can create folders under /proc, not even root, so the row works for any user.
    QTest::newRow("folder not creatable")
        << QString() << true << QString() << false << QStringLiteral("/proc/vidarro-no/sub")
        << QStringLiteral("Couldn't create directory \"/proc/vidarro-no/sub\" !");
}

// The first row carries the fault and the second is sound, so a missing early2.mp4 shows that the
// run ended instead of going on to the next row.
void TestBatchDriver::earlyEnds() {
    QFETCH(QString, ffmpeg);
    QFETCH(bool, checked);
    QFETCH(QString, namingError);
    QFETCH(bool, invalid);
    QFETCH(QString, outDir);
    QFETCH(QString, warning);
    Host host;
    const QString out = (outDir.isEmpty() ? FDir.path() : outDir) + QStringLiteral("/early.mp4");
    host.rows = {{FClip, out, checked, false, invalid, namingError},
                 {FClip, path(QStringLiteral("early2.mp4"))}};
    // Both rows get the same mark, because "nothing checked" needs every row off.
    host.rows[1].checked = checked;
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    if (!ffmpeg.isEmpty())
        o.FFmpeg = ffmpeg;
    // This and the action below are set so that a run wrongly taken as finished would show up in
    // closed or afterActions.
    o.bAutoClose = true;
    o.AfterConversion = 1;
    const TRunResult r = driver.run(o);
    QVERIFY(r.bEndedEarly);
    QVERIFY(!driver.isRunning());
    QCOMPARE(obs.warnings.size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QVERIFY2(obs.warnings.first().startsWith(warning), qPrintable(obs.warnings.first()));
    QCOMPARE(obs.closed, 0); // an early end never closes an unattended run
    QVERIFY(obs.afterActions.isEmpty());
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("early2.mp4"))));
    // The row is marked as converting before its job is built, so that status remains when the job
    // turns out invalid.
    if (invalid)
        QCOMPARE(obs.statuses.value(0), QStringLiteral("Converting"));
}

// Runs the same rows twice, first with questions and then silent, to compare what becomes of the
// partial output.
void TestBatchDriver::stopDuringSecondRow() {
    const QString longClip = path(QStringLiteral("long.mp4"));
    QVERIFY(TestMedia::makeClip(longClip, 4.0, 160, 120));
    Host host;
    host.rows = {{FClip, path(QStringLiteral("a1.mp4"))},
                 {longClip, path(QStringLiteral("a2.mp4"))},
                 {FClip, path(QStringLiteral("a3.mp4"))}};
    // Read at its own speed, the 4 s clip takes about four seconds, long enough for progress
    // reports to come in and trigger the stop.
    host.rows[1].realtime = true;
    Observer obs;
    obs.answer = true;
    TBatchDriver driver(host, obs);
    // FileNo counts from 1, so 2 is rows[1]. The request may come again with each further report,
    // and repeating it must change nothing.
    obs.onProgress = [&](const TProgressPosition& pos) {
        if (pos.FileNo == 2)
            driver.requestStop();
    };
    TBatchDriverOptions o = options();
    o.bAutoClose = true;
    const TRunResult r = driver.run(o);
    QVERIFY(r.bStopped);
    QVERIFY(!r.bStopTimedOut);
    QCOMPARE(obs.statuses.value(1), QStringLiteral("Aborted"));
    // The third row never got as far as a status.
    QVERIFY(!obs.statuses.contains(2));
    QCOMPARE(obs.questions.size(), 1);
    QVERIFY(obs.questions.first().endsWith(path(QStringLiteral("a2.mp4"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("a2.mp4")))); // "Yes" deleted it
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("a3.mp4"))));
    // The request is cleared by the end of the run, so it can't stop the next one.
    QVERIFY(!driver.stopRequested());
    // Unlike an early end, a stopped run still closes the program when bAutoClose is set.
    QCOMPARE(obs.closed, 1);

    // Silent runs keep the partial file without asking.
    Observer quiet;
    TBatchDriver driver2(host, quiet);
    quiet.onProgress = [&](const TProgressPosition& pos) {
        if (pos.FileNo == 2)
            driver2.requestStop();
    };
    o.Silent = 1;
    QVERIFY(driver2.run(o).bStopped);
    QVERIFY(quiet.questions.isEmpty());
    // The first run deleted this file, so it can only come from the second.
    QVERIFY(QFileInfo::exists(path(QStringLiteral("a2.mp4"))));
}

void TestBatchDriver::stopEscalatesToTermination() {
    // A stand-in encoder that ignores "q" and keeps printing progress: only termination ends it.
    const QString fake = path(QStringLiteral("stubborn-ffmpeg"));
    {
        QFile f(fake);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The printed line has the form of ffmpeg's progress and ends in a carriage return. The
        // driver takes it as progress, and that is what makes the hook below ask for the stop.
        f.write(
            "#!/bin/sh\ntrap '' INT TERM\nwhile :; do printf 'frame= 1 fps= 1 q=1 size= 1kB time=00:00:01.00 "
            "bitrate= 1.0kbits/s speed=1x\\r'; sleep 0.1; done\n");
    }
    // The block above has closed the file by now; Linux refuses to run a program that is still
    // open for writing.
    QFile::setPermissions(fake, QFile::permissions(fake) | QFileDevice::ExeOwner);
    Host host;
    host.rows = {{FClip, path(QStringLiteral("stub.mp4"))}};
    Observer obs;
    TBatchDriver driver(host, obs);
    obs.onProgress = [&](const TProgressPosition&) { driver.requestStop(); };
    TBatchDriverOptions o = options();
    o.FFmpeg = fake;
    o.bAutoClose = true;
    const TRunResult r = driver.run(o);
    QVERIFY(r.bStopped);
    QVERIFY(r.bStopTimedOut);
    QCOMPARE(obs.statuses.value(0), QStringLiteral("Aborted"));
    // An encoder ended by force counts as an error, although the row's status says "Aborted".
    QCOMPARE(r.ErrorCount, 1);
    QCOMPARE(obs.errorsShown, 0); // no errors window after a timed-out stop
    QCOMPARE(obs.closed, 1);
}

// In batch mode the driver writes the commands to BatchFile and starts no conversion, so there are
// no outputs, no statuses and no progress window.
void TestBatchDriver::exportWritesScriptOnly() {
    Host host;
    host.rows = {{FClip, path(QStringLiteral("e1.mp4"))},
                 {FClip, path(QStringLiteral("e2.mp4")), true, true}};
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    o.bBatchMode = true;
    o.BatchFile = path(QStringLiteral("export.bat"));
    const TRunResult r = driver.run(o);
    QVERIFY(!r.bEndedEarly);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("e1.mp4"))));
    QVERIFY(obs.statuses.isEmpty());
    QVERIFY(obs.finished.isEmpty());
    QVERIFY(!obs.progressShown);
    QFile f(o.BatchFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The lines end in CRLF, so the split leaves an empty piece after the last one.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.at(4), QStringLiteral("set ffmpeg=\"") + o.FFmpeg + u'"');
    // Index 7 is the one-pass row. The two-pass row takes two lines in a row, 10 and 11, one for
    // each pass.
    QCOMPARE(lines.at(7), QStringLiteral("%ffmpeg% -y -i \"") + FClip + QStringLiteral("\" \"") +
                              path(QStringLiteral("e1.mp4")) + u'"');
    QCOMPARE(lines.at(10), QStringLiteral("%ffmpeg% pass 1 text"));
    QCOMPARE(lines.at(11), QStringLiteral("%ffmpeg% pass 2 text"));
    // What remains after the last command: an empty line, "pause" and the empty piece behind the
    // final line end.
    QCOMPARE(lines.mid(12), QStringList({QString(), QStringLiteral("pause"), QString()}));
    QVERIFY(!QFileInfo::exists(o.LogDir));

    // An invalid setting ends the export without a file.
    host.rows[1].invalid = true;
    o.BatchFile = path(QStringLiteral("none.bat"));
    // The same driver is used again, so a finished run must leave nothing behind that disturbs the
    // next.
    QVERIFY(driver.run(o).bEndedEarly);
    QVERIFY(!QFileInfo::exists(o.BatchFile));
}

void TestBatchDriver::batExportRefusesQuotedNames() {
    // A quote would end the quoted path in the batch file and let the rest of the name run.
    const QString quoted = path(QStringLiteral("a\" & echo pwned & \".mp4"));
    QVERIFY(QFile::copy(FClip, quoted));
    Host host;
    host.rows = {{quoted, path(QStringLiteral("q.mp4"))}};
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    o.bBatchMode = true;
    o.BatchFile = path(QStringLiteral("quoted.bat"));
    QVERIFY(driver.run(o).bEndedEarly);
    QCOMPARE(obs.warnings.size(), 1);
    // The warning names the input, so the user can tell which file to rename.
    QVERIFY(obs.warnings.first().contains(quoted));
    QVERIFY(!QFileInfo::exists(o.BatchFile));
    // The sh script quotes every character, so the same name exports there.
    o.BatchFile = path(QStringLiteral("quoted.sh"));
    // Only the ending of BatchFile has changed, from .bat to .sh, so the ending decides which
    // quoting is used and whether the name is refused.
    QVERIFY(!driver.run(o).bEndedEarly);
    QVERIFY(QFileInfo::exists(o.BatchFile));
}

void TestBatchDriver::failedFirstPass() {
    Host host;
    host.rows = {{FBroken, path(QStringLiteral("never.mp4")), true, true}};
    Observer obs;
    TBatchDriver driver(host, obs);
    const TRunResult r = driver.run(options());
    QCOMPARE(r.ErrorCount, 1);
    // One entry and not two: after a failed first pass the second is not reported as a failure of
    // its own.
    QCOMPARE(driver.errorLog().Text().count(QStringLiteral("Error # ")), 1);
    QCOMPARE(obs.statuses.value(0), QStringLiteral("Error (1)"));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("never.mp4"))));
    // The log folder goes away after a failure too.
    QVERIFY(!QFileInfo::exists(options().LogDir));
}

void TestBatchDriver::htmlAndKeptDates() {
    // A time of whole seconds, so it compares equal after a trip through the file system.
    const QDateTime stamp(QDate(2010, 6, 7), QTime(8, 9, 10));
    const QString input = path(QStringLiteral("dated.mp4"));
    // A copy, because the date is about to change and FClip serves the other tests.
    QVERIFY(QFile::copy(FClip, input));
    {
        QFile f(input);
        // setFileTime works only on an open file. The block closes it before the run reads the
        // date.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    Host host;
    host.rows = {{input, path(QStringLiteral("dated-out.mp4"))}};
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    o.bKeepDates = true;
    o.bSaveHtml = true;
    QCOMPARE(driver.run(o).ErrorCount, 0);
    QCOMPARE(QFileInfo(path(QStringLiteral("dated-out.mp4"))).lastModified(), stamp);
    // The report takes the name of the output with .html in place of .mp4.
    QVERIFY(QFileInfo(path(QStringLiteral("dated-out.html"))).size() > 0);
}

void TestBatchDriver::silentFFmpegIgnoringStopIsEnded() {
    // Prints nothing, ignores "q" and the usual signals: only the forced stop can end it, and it
    // must come without any output line to trigger it.
    const QString fake = TestSupport::writeScript(path(QStringLiteral("silent.sh")),
                                                  "trap '' INT TERM\nwhile :; do sleep 0.2; done\n");
    Host host;
    host.rows = {{FClip, path(QStringLiteral("silent.mp4"))}};
    Observer obs;
    TBatchDriver driver(host, obs);
    int calls = 0;
    obs.onEvents = [&] {
        // The third call comes while the script prints nothing, so the driver must keep calling
        // processEvents as it waits. Comparing with == makes the request happen just once.
        if (++calls == 3)
            driver.requestStop();
    };
    TBatchDriverOptions o = options();
    o.FFmpeg = fake;
    // A silent run asks nothing about the partial output.
    o.Silent = 1;
    const TRunResult r = driver.run(o);
    QVERIFY(r.bStopped);
    QVERIFY(r.bStopTimedOut);
    QCOMPARE(obs.statuses.value(0), QStringLiteral("Aborted"));
}

// The loop in the script walks through its arguments and leaves the last one, the output path, in
// $last. Both rows fail in the same way; they differ only in whether the output was there before.
void TestBatchDriver::failedRowRemovesOutputItCreated() {
    // Writes part of the output, then fails, as FFmpeg does when the disk fills or the input breaks.
    const QString fake = TestSupport::writeScript(path(QStringLiteral("partial.sh")),
                                                  "for last; do :; done\nprintf 'half a file' > \"$last\"\n"
                                                  "echo 'Conversion failed!'\nexit 1\n");
    const QString fresh = path(QStringLiteral("fresh.mp4"));
    const QString existing = path(QStringLiteral("existing.mp4"));
    QVERIFY(QFile::copy(FClip, existing));
    Host host;
    host.rows = {{FClip, fresh}, {FClip, existing}};
    // With the overwrite rule the second row is allowed to write to the file that exists.
    host.existsRule = 1;
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    o.FFmpeg = fake;
    const TRunResult r = driver.run(o);
    QCOMPARE(r.ErrorCount, 2);
    QCOMPARE(obs.statuses.value(0), QStringLiteral("Error (1)"));
    // The row made that file, so nothing of it is left for a later run to take as done ...
    QVERIFY(!QFileInfo::exists(fresh));
    // ... but a file that was there before the row is not the row's to delete.
    QVERIFY(QFileInfo::exists(existing));
}

void TestBatchDriver::secondPassFailureReadsLikeAnyFailure() {
    const QString fake =
        TestSupport::writeScript(path(QStringLiteral("pass2.sh")),
                                 "case \" $* \" in *\" -pass 2 \"*) echo 'pass 2 failed'; exit 3;; esac\n");
    Host host;
    host.rows = {{FClip, path(QStringLiteral("p2.mp4")), true, true}};
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    o.FFmpeg = fake;
    QCOMPARE(driver.run(o).ErrorCount, 1);
    // Exit code 3 of the second pass shows up in the status just as one from a single pass would.
    QCOMPARE(obs.statuses.value(0), QStringLiteral("Error (3)"));
}

void TestBatchDriver::badOutputOfCleanExitIsAnError_data() {
    QTest::addColumn<QByteArray>("fake"); // empty: the real FFmpeg
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<bool>("error");
    // A 1 s clip where the job expects 6 s: what a cut-off input or a full disk leaves.
    QTest::newRow("much too short") << QByteArray() << qint64(6000)
                                    << QStringLiteral("lasts 1.0 s instead of 6.0 s") << true;
    // Within 1 s of the expected length: fine.
    QTest::newRow("short by a second") << QByteArray() << qint64(2000) << QString() << false;
    // Writes text to the last argument, which is the output path, and ends with exit code 0.
    QTest::newRow("unreadable") << QByteArray("for last; do :; done\nprintf 'not a video' > \"$last\"\n")
                                << qint64(2000) << QStringLiteral("cannot be read") << true;
}

// FFmpeg exits with 0 in every row here, so only the check of the finished output can find the
// fault.
void TestBatchDriver::badOutputOfCleanExitIsAnError() {
    QFETCH(QByteArray, fake);
    QFETCH(qint64, durationMs);
    QFETCH(QString, finding);
    QFETCH(bool, error);
    // The row's name goes into the file name, so the output of one row can't be taken for that of
    // another.
    const QString out =
        path(QStringLiteral("checked-%1.mp4").arg(QString::fromLatin1(QTest::currentDataTag())));
    Host host;
    host.rows = {{FClip, out}};
    host.durationMs = durationMs;
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    if (!fake.isEmpty())
        o.FFmpeg = TestSupport::writeScript(path(QStringLiteral("writes-junk.sh")), fake);
    const TRunResult r = driver.run(o);
    QCOMPARE(r.ErrorCount, error ? 1 : 0);
    // The exit code in brackets is 0, yet the row is an error: the status shows what ffmpeg
    // returned, not what the check found.
    QCOMPARE(obs.statuses.value(0), error ? QStringLiteral("Error (0)") : QStringLiteral("Done"));
    const QString log = driver.errorLog().Text();
    if (error) {
        QVERIFY2(log.contains(finding), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("ExitCode: 0")));
        QVERIFY(!QFileInfo::exists(out));
    } else {
        QVERIFY(log.isEmpty());
        QVERIFY(QFileInfo(out).size() > 0);
    }
}

// The disk is filled after the driver is set up and before the run, so it is the writing of the
// output that fails.
void TestBatchDriver::fullDiskIsAnErrorNamingTheCause() {
    TestSupport::TFullDisk disk;
    // Some machines can't provide the small disk; the test is then skipped with the reason given.
    if (!disk.isValid())
        QSKIP(qPrintable(disk.problem()));
    const QString out = disk.filePath(QStringLiteral("full.mp4"));
    Host host;
    host.rows = {{FClip, out}};
    Observer obs;
    TBatchDriver driver(host, obs);
    QVERIFY(disk.fill());
    const TRunResult r = driver.run(options());
    disk.makeRoom();
    QCOMPARE(r.ErrorCount, 1);
    // Only the beginning is compared, so the test does not depend on the exit code ffmpeg gives
    // for a full disk.
    QVERIFY2(obs.statuses.value(0).startsWith(QStringLiteral("Error (")), qPrintable(obs.statuses.value(0)));
    const QString log = driver.errorLog().Text();
    QVERIFY2(log.contains(QStringLiteral("No space left on device")), qPrintable(log));
    // That text would blame the input, which is sound.
    QVERIFY(!log.contains(QStringLiteral("is probably damaged")));
}

void TestBatchDriver::rowsReportedInOrderWhileOutputsAreChecked() {
    // The first output turns out short while the second row already converts, and the second
    // row fails: the rows, their error numbers and their log entries still come in row order.
    Host host;
    host.rows = {{FClip, path(QStringLiteral("order-1.mp4"))},
                 {FBroken, path(QStringLiteral("order-2.mp4"))},
                 {FClip, path(QStringLiteral("order-3.mp4"))}};
    // The job expects 6 s from a 1 s clip, so ffmpeg exits with 0 and only the later check turns
    // the row into an error.
    host.rows[0].durationMs = 6000;
    Observer obs;
    TBatchDriver driver(host, obs);
    const TRunResult r = driver.run(options());
    QCOMPARE(r.ErrorCount, 2);
    // The exit codes tell the two failures apart: 0 for the output that is too short, 1 for the
    // input that can't be read.
    QCOMPARE(obs.finished, QStringList({QStringLiteral("0 Error (0)"), QStringLiteral("1 Error (1)"),
                                        QStringLiteral("2 Done")}));
    const QString log = driver.errorLog().Text();
    const qsizetype first = log.indexOf(QStringLiteral("Error # 1\n"));
    const qsizetype second = log.indexOf(QStringLiteral("Error # 2\n"));
    QVERIFY(first >= 0 && second > first);
    // The text on file 1 must lie between the two headings; after the second it would belong to
    // the wrong error.
    QVERIFY2(log.indexOf(QStringLiteral("File no 1 \"")) > first &&
                 log.indexOf(QStringLiteral("File no 1 \"")) < second,
             qPrintable(log));
    QVERIFY(log.indexOf(QStringLiteral("File no 2 \"")) > second);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("order-1.mp4"))));
    QVERIFY(QFileInfo(path(QStringLiteral("order-3.mp4"))).size() > 0);
    // The outputs were looked at beside the driver, not on its thread.
    QCOMPARE(host.probesOnDriverThread.load(), 0);
}

// newReport is the part added to the name of the output without its ending. With rule 0, an
// existing x.html sends the new report to x_001.html.
void TestBatchDriver::htmlReportFollowsNamingRule_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<bool>("link");         // the existing report name is a link to a file elsewhere
    QTest::addColumn<QString>("newReport"); // where the report goes; empty: nowhere
    QTest::newRow("rename") << 0 << false << QStringLiteral("_001.html");
    QTest::newRow("skip") << 2 << false << QString();
    // The link itself is replaced by a real file, while the file it points to keeps its content.
    QTest::newRow("overwrite a link") << 1 << true << QStringLiteral(".html");
    QTest::newRow("rename a link") << 0 << true << QStringLiteral("_001.html");
}

void TestBatchDriver::htmlReportFollowsNamingRule() {
    QFETCH(int, rule);
    QFETCH(bool, link);
    QFETCH(QString, newReport);
    QTemporaryDir elsewhere;
    // Blanks in the row's name become hyphens: "rename a link" gives report-rename-a-link.
    const QString base = path(
        QStringLiteral("report-%1").arg(QString::fromLatin1(QTest::currentDataTag())).replace(u' ', u'-'));
    const QString existing = base + QStringLiteral(".html");
    const QString victim = elsewhere.filePath(QStringLiteral("victim.html"));
    {
        // Puts a page in the way of the report, either under the report's own name or behind a
        // link with that name.
        QFile f(link ? victim : existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("someone else's page");
    }
    if (link)
        QVERIFY(QFile::link(victim, existing));
    Host host;
    // The name of the video is free; only the report beside it meets an existing file.
    host.rows = {{FClip, base + QStringLiteral(".mp4")}};
    host.existsRule = rule;
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    o.bSaveHtml = true;
    QCOMPARE(driver.run(o).ErrorCount, 0);
    // Nothing is ever written through the link.
    QCOMPARE(TestSupport::readFile(link ? victim : existing), QByteArray("someone else's page"));
    if (newReport.isEmpty()) {
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("_001.html")));
    } else {
        const QString report = base + newReport;
        // Without this check, a report written through a link would pass as one in its own file.
        QVERIFY(!QFileInfo(report).isSymLink());
        QVERIFY(TestSupport::readFile(report).contains("<html>"));
    }
}

// The path of the script is that of an input in the list, so writing the script would destroy the
// user's video.
void TestBatchDriver::exportNeverReplacesListedInput() {
    const QString input = path(QStringLiteral("listed.mp4"));
    QVERIFY(QFile::copy(FClip, input));
    const QByteArray before = TestSupport::readFile(input);
    Host host;
    host.rows = {{input, path(QStringLiteral("listed-out.mp4"))}};
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    o.bBatchMode = true;
    o.BatchFile = input;
    const TRunResult r = driver.run(o);
    // The refusal counts as a failed write and gives one error message that names the file.
    QVERIFY(r.bWriteFailed);
    QCOMPARE(obs.errors.size(), 1);
    QVERIFY(obs.errors.first().contains(input));
    QCOMPARE(TestSupport::readFile(input), before);
    // Another spelling of the same file is the same file.
    o.BatchFile = path(QStringLiteral("./sub/../listed.mp4"));
    // The folder must exist, or the file system could not resolve "sub/..".
    QVERIFY(QDir().mkpath(path(QStringLiteral("sub"))));
    QVERIFY(driver.run(o).bWriteFailed);
    QCOMPARE(TestSupport::readFile(input), before);
}

// The old script must survive a failed export, so the driver may not empty it before the new text
// is safely on disk.
void TestBatchDriver::exportOnFullDiskKeepsOldScript() {
    TestSupport::TFullDisk disk;
    if (!disk.isValid())
        QSKIP(qPrintable(disk.problem()));
    const QString script = disk.filePath(QStringLiteral("convert.sh"));
    const QByteArray old = "#!/bin/sh\necho the old script\n";
    {
        // Written while there is still room, and closed at the end of the block, so the content is
        // complete before the disk fills.
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(old), old.size());
    }
    Host host;
    host.rows = {{FClip, path(QStringLiteral("e1.mp4"))}, {FClip, path(QStringLiteral("e2.mp4"))}};
    Observer obs;
    TBatchDriver driver(host, obs);
    TBatchDriverOptions o = options();
    o.bBatchMode = true;
    o.BatchFile = script;
    QVERIFY(disk.fill());
    const TRunResult r = driver.run(o);
    // Room is made before the checks, since a failed one returns from the test.
    disk.makeRoom();
    QVERIFY(r.bWriteFailed);
    // Compared byte for byte, so a shortened or half replaced script would be noticed.
    QCOMPARE(TestSupport::readFile(script), old);
}

QTEST_GUILESS_MAIN(TestBatchDriver)
#include "tst_batchdriver.moc"
