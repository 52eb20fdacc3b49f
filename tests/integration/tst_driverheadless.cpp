/*
 * Runs the built program unattended on small clips made with the real FFmpeg and checks its result
 * rows, its error text, its exit code and the files on disk. Before each test init() sets up an
 * own folder, the helpers put clips, profiles or wrapper scripts into it, and run() starts the
 * program there and returns a RunOutput. A row holds status, input and output, parted by tabs. In
 * these tests exit code 0 goes with rows that succeeded or were skipped, 1 with a failed or
 * aborted conversion, and 2 with a run that ended before its first row.
 */
#include "TestFiles.h"
#include "TestMedia.h"
#include "UnattendedRun.h"

#include "base/state/Profiles.h"
#include "base/state/SettingsState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// The unattended run of the built program against the real ffmpeg: what it prints, the files
// it leaves and its exit status.
using TestSupport::RunOutput;

namespace {

// The probe runs among logged FFmpeg calls: each names only its inputs, "-i A -i B ...".
QStringList probeRuns(const QStringList& calls) {
    // The anchor keeps conversions out: they also hold "-i", but their logged line starts with "-y
    // ". The question for the encoders starts with "-hide_banner" and drops out the same way.
    return calls.filter(QRegularExpression(QStringLiteral("^-i ")));
}

// How often `file` was among the inputs of the probe runs.
int probesOf(const QStringList& calls, const QString& file) {
    int n = 0;
    // mid(3) cuts the leading "-i ", and the split then leaves the bare paths: "-i /w/a.mp4 -i
    // /w/b.mkv" becomes "/w/a.mp4" and "/w/b.mkv". Paths are compared whole, so a file whose path
    // merely begins with `file` is not counted. A path holding " -i " itself would be torn apart,
    // so the clips of the tests that count probes must not be named that way.
    for (const QString& run : probeRuns(calls))
        n += int(run.mid(3).split(QStringLiteral(" -i ")).count(file));
    return n;
}

} // namespace

class TestDriverHeadless : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void failedRowAmongThree();
    void twoPass_data();
    void twoPass();
    void existingOutput_data();
    void existingOutput();
    void inputEqualsOutputOnOverwrite();
    void outDirIsCreated();
    void stopDuringSecondRow();
    void keepDatesAndHtmlReport();
    void chaptersBecomeRows();
    void exportMatchesConversion();
    void earlyEnds_data();
    void earlyEnds();
    void relativePathsFromWorkingFolder();
    void relativeToolInExportedScript();
    void ignoredArgumentsAreNamed();
    void onlyInputIgnored();
    void mbaffDeinterlacedAtAuto();
    void programStreamCopiedIntoMkv();
    void eachFileProbedOnce();
    void truncatedInputIsAnError();
    void storedToolKeys_data();
    void storedToolKeys();
    void missingProfileEndsEarly();
    void stopDuringFirstAnalysis();
    void secondStopEndsQuestion();
    void resultLineEscapesPaths();
    void outFileIsFolder_data();
    void outFileIsFolder();
    void listFileEntriesIgnoredAreNamed();
    void listFileWithoutUsableEntries();
    void outDirDotIsWorkingFolder();
    void missingToolIsNamed();
    void unstartableFFmpegIsNamed();
    void unrepresentableNameToldBeforeRun();

private:
    // `whileRunning` is called with the live process, for tests that send signals in the middle of
    // a run. `path` stands in for the program's PATH, and a null string keeps the real one.
    // `input` takes the name of a terminal device, for the test in which the program asks a
    // question.
    RunOutput run(const QStringList& args, const std::function<void(QProcess&)>& whileRunning = {},
                  const QString& path = {}, const QString& input = {});
    QString clip(const QString& name, double seconds = 1.0);
    QString makeProfile(bool x265);
    // A script that logs its arguments to `log` and hands them to the real `tool`.
    QString loggingWrapper(const QString& name, const QString& tool, const QString& log);
    QString chapterClip();

    // Shared by all tests of the run and removed with its contents when the test object is
    // destroyed. Each test works in its own numbered subfolder, so equal names such as in.mp4 do
    // not meet.
    QTemporaryDir FRoot;
    QString FWork; // per test
    // Counted up before use, so the first folder is "1". QtTest calls init() for each data row
    // too: the two rows of twoPass get two folders.
    int FCounter = 0;
};

// QtTest runs no test function once initTestCase() has failed, so a missing FFmpeg or an unusable
// program path is reported once and not again by every test.
void TestDriverHeadless::initTestCase() {
    QVERIFY(!TestMedia::ffmpeg().isEmpty());
    QVERIFY(QFileInfo(QStringLiteral(VIDARRO_EXE)).isExecutable());
}

void TestDriverHeadless::init() {
    FWork = FRoot.filePath(QString::number(++FCounter));
    // mkpath() makes the parent folders as well, so this one call creates both FWork and the home
    // folder inside it. Tests that need stored settings write vidmill.ini into home before they
    // start the program.
    QVERIFY(QDir().mkpath(FWork + QStringLiteral("/home")));
}

// A new runner is built for each call, but always on the same FWork. Files left by a first run are
// therefore still there for a second one in the same test, which matters because existing outputs
// change the status of a row.
RunOutput TestDriverHeadless::run(const QStringList& args, const std::function<void(QProcess&)>& whileRunning,
                                  const QString& path, const QString& input) {
    return TestSupport::UnattendedRunner(QStringLiteral(VIDARRO_EXE), FWork)
        .run(args, whileRunning, path, input);
}

// `name` may hold a subfolder, which the caller has to create first. The picture is 160 x 120, the
// size the HTML report test looks for. A failure only warns, because QVERIFY returns without a
// value and so cannot stand in a function that returns one; the path comes back even then, and the
// test fails later on the clip that was not made.
QString TestDriverHeadless::clip(const QString& name, double seconds) {
    const QString path = FWork + u'/' + name;
    QString error;
    if (!TestMedia::makeClip(path, seconds, 160, 120, &error))
        qWarning() << error;
    return path;
}

// Builds a two-pass profile for x264 or x265 and returns the path of its .ini file. Most control
// names are put together from a common prefix: "cb" + "H264_x264_" + "Bitrate" gives
// "cbH264_x264_Bitrate". The check boxes are spelled out in full because the two names differ in
// case, "2Pass" for x265 and "2pass" for x264. As in clip(), a failed save only warns.
QString TestDriverHeadless::makeProfile(bool x265) {
    TSettingsState state;
    const QString p = x265 ? QStringLiteral("H265_x265_") : QStringLiteral("H264_x264_");
    state.setItemIndex(QStringLiteral("cbVideoEncoder"), x265 ? 1 : 0);
    state.setItemIndex(QStringLiteral("cb") + p + QStringLiteral("EncodingMode"), 0);
    state.setText(QStringLiteral("cb") + p + QStringLiteral("Bitrate"), QStringLiteral("100"));
    state.setChecked(x265 ? QStringLiteral("chH265_x265_2Pass") : QStringLiteral("chH264_x264_2pass"), true);
    state.setItemIndex(QStringLiteral("cb") + p + QStringLiteral("Preset"), 1); // the fastest preset
    const QString file = FWork + (x265 ? QStringLiteral("/x265.ini") : QStringLiteral("/x264.ini"));
    const TWriteResult saved = SaveProfile(state, file, QStringLiteral("user"));
    if (!saved)
        qWarning() << saved.message();
    return file;
}

// A broken file between two good ones: its row fails, the row after it is still converted, and the
// exit code of the whole run becomes 1.
void TestDriverHeadless::failedRowAmongThree() {
    const QString a = clip(QStringLiteral("a.mp4"));
    const QString c = clip(QStringLiteral("c.mp4"));
    // The head of a real clip: FFmpeg finds no index and fails.
    const QString b = FWork + QStringLiteral("/b.mp4");
    {
        // The inner block closes both files, so the bytes written to b.mp4 are on disk before the
        // program is started. The test rests on FFmpeg's MP4 writer placing the moov index after
        // the media data; a clip with its index in front could keep it within the first 3000 bytes
        // and fail for another reason.
        QFile src(a);
        QVERIFY(src.open(QIODevice::ReadOnly));
        QFile dst(b);
        QVERIFY(dst.open(QIODevice::WriteOnly));
        dst.write(src.read(3000));
    }
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-outdir=") + outDir, a, b, c});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.rows.size(), 3);
    QCOMPARE(r.rows.at(0), QStringLiteral("Done\t") + a + u'\t' + outDir + QStringLiteral("/a.mp4"));
    // Just the beginning of the status is compared, as the brackets hold FFmpeg's exit code, which
    // is not this test's concern.
    QVERIFY2(r.rows.at(1).startsWith(QStringLiteral("Error (")), qPrintable(r.rows.at(1)));
    QVERIFY(r.rows.at(1).contains(u'\t' + b + u'\t'));
    QCOMPARE(r.rows.at(2), QStringLiteral("Done\t") + c + u'\t' + outDir + QStringLiteral("/c.mp4"));
    QVERIFY(QFileInfo(outDir + QStringLiteral("/a.mp4")).size() > 0);
    QVERIFY(QFileInfo(outDir + QStringLiteral("/c.mp4")).size() > 0);
    QVERIFY(!QFileInfo::exists(outDir + QStringLiteral("/b.mp4")));
    // One entry, naming the file's position and holding FFmpeg's own words.
    QCOMPARE(r.err.count(QStringLiteral("Error # ")), 1);
    QVERIFY2(r.err.contains(QStringLiteral("File no 2 \"") + b + QStringLiteral("\" is probably damaged!")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QLatin1StringView("moov atom not found")), qPrintable(r.err));
}

void TestDriverHeadless::twoPass_data() {
    QTest::addColumn<bool>("x265");
    QTest::newRow("x264") << false;
    QTest::newRow("x265") << true;
}

// Runs a whole two-pass conversion with each encoder. The codec of the output proves that the
// profile was applied: makeProfile(true) has to end in "hevc", makeProfile(false) in "h264". After
// that the test looks for left-over statistics files.
void TestDriverHeadless::twoPass() {
    QFETCH(bool, x265);
    const QString in = clip(QStringLiteral("in.mkv"));
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r =
        run({QStringLiteral("-profile=") + makeProfile(x265), QStringLiteral("-outdir=") + outDir, in});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.rows, QStringList{QStringLiteral("Done\t") + in + u'\t' + outDir + QStringLiteral("/in.mp4")});
    const QByteArray codec = TestMedia::probeEntry(
        outDir + QStringLiteral("/in.mp4"), QStringLiteral("stream=codec_name"), QStringLiteral("v:0"));
    QCOMPARE(codec, x265 ? QByteArray("hevc") : QByteArray("h264"));
    // No pass statistics are left anywhere: not in the temporary folders, not beside the files.
    const QDir temp(QDir::tempPath());
    // A log folder may stay behind, but it must not hold a file with "2pass" in its name. When no
    // folder matches the pattern, the loop has nothing to check and the test goes on.
    const QStringList logDirs = temp.entryList({QStringLiteral("Orlend_vidmill_*")}, QDir::Dirs);
    for (const QString& d : logDirs)
        QVERIFY2(QDir(temp.filePath(d)).entryList(QDir::Files).filter(QStringLiteral("2pass")).isEmpty(),
                 qPrintable(d));
    // entryList() does not go down into subfolders, so the work folder and the output folder are
    // each listed on their own.
    QVERIFY(QDir(FWork).entryList({QStringLiteral("*2pass*")}).isEmpty());
    QVERIFY(QDir(outDir).entryList({QStringLiteral("*2pass*")}).isEmpty());
}

void TestDriverHeadless::existingOutput_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("outName");
    // True when the file that was there before must have been replaced by the conversion.
    QTest::addColumn<bool>("replaced");
    QTest::newRow("skip") << QStringLiteral("skip") << QStringLiteral("Skipped") << QStringLiteral("in.mp4")
                          << false;
    QTest::newRow("rename") << QStringLiteral("rename") << QStringLiteral("OK - Renamed")
                            << QStringLiteral("in_001.mp4") << false;
    QTest::newRow("overwrite") << QStringLiteral("overwrite") << QStringLiteral("OK - Overwritten")
                               << QStringLiteral("in.mp4") << true;
}

void TestDriverHeadless::existingOutput() {
    QFETCH(QString, rule);
    QFETCH(QString, status);
    QFETCH(QString, outName);
    QFETCH(bool, replaced);
    const QString in = clip(QStringLiteral("in.mkv"));
    const QString outDir = FWork + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(outDir));
    const QString existing = outDir + QStringLiteral("/in.mp4");
    {
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old content");
    }
    const RunOutput r = run({QStringLiteral("-overwrite=") + rule, QStringLiteral("-outdir=") + outDir, in});
    QCOMPARE(r.exitCode, 0);
    // The third field names the file the rule settled on: the untouched in.mp4 for a skipped row,
    // in_001.mp4 for a renamed one. Skipping is no failure, so the exit code above is 0 for all
    // three rules.
    QCOMPARE(r.rows, QStringList{status + u'\t' + in + u'\t' + outDir + u'/' + outName});
    // "old content" is 11 bytes long, so any other size means that the file was replaced. With
    // "skip" and "rename" the size has to stay at 11 and `replaced` is false; with "overwrite" a
    // real clip takes its place.
    QCOMPARE(QFileInfo(existing).size() != 11, replaced);
    if (rule == QLatin1StringView("rename"))
        QVERIFY(QFileInfo(outDir + QStringLiteral("/in_001.mp4")).size() > 0);
}

// Without -outdir the output goes beside the input, and same.mp4 would be written to same.mp4.
// Overwriting would destroy the source while it is being read, so even under the overwrite rule
// the program has to turn to a numbered name and leave the input as it was, byte for byte.
void TestDriverHeadless::inputEqualsOutputOnOverwrite() {
    const QString in = clip(QStringLiteral("same.mp4"));
    // If the file cannot be opened, the lambda returns an empty array. The comparison at the end
    // then fails, as a clip that was made is not empty, so the error does not go unnoticed.
    const QByteArray before = [&] {
        QFile f(in);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const RunOutput r = run({QStringLiteral("-overwrite=overwrite"), in});
    QCOMPARE(r.exitCode, 0);
    // Diverted to a numbered name, the row says so.
    QCOMPARE(r.rows, QStringList{QStringLiteral("OK - Renamed\t") + in + u'\t' + FWork +
                                 QStringLiteral("/same_001.mp4")});
    QFile f(in);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QVERIFY(QFileInfo(FWork + QStringLiteral("/same_001.mp4")).size() > 0);
}

void TestDriverHeadless::outDirIsCreated() {
    const QString in = clip(QStringLiteral("in.mp4"));
    const QString outDir = FWork + QStringLiteral("/new/deeper/folder");
    // The quotes are part of the argument, and the path ends in "/.". Both have to be gone from
    // the reported output path. None of the three folder levels exists beforehand, so the run must
    // create the whole chain.
    const RunOutput r = run({QStringLiteral("-outdir=\"") + outDir + QStringLiteral("/.\""), in});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.rows, QStringList{QStringLiteral("Done\t") + in + u'\t' + outDir + QStringLiteral("/in.mp4")});
    QVERIFY(QFileInfo(outDir + QStringLiteral("/in.mp4")).size() > 0);
}

// A stop in the middle of a list ends the row in work as "Aborted" and starts no further one:
// c.mp4 gets neither a row nor an output, which makes two rows for three inputs. The exit code is
// 1 although the first row succeeded.
void TestDriverHeadless::stopDuringSecondRow() {
    const QString a = clip(QStringLiteral("a.mp4"));
    const QString b = clip(QStringLiteral("b.mp4"), 30.0);
    const QString c = clip(QStringLiteral("c.mp4"));
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r =
        run({QStringLiteral("-silent"), QStringLiteral("-outdir=") + outDir, a, b, c}, [](QProcess& p) {
            // Stop as soon as the first row is reported, while the second one is in work.
            while (p.state() == QProcess::Running && !p.canReadLine())
                p.waitForReadyRead(100);
            // The first row has been printed by now, and the pause leaves time for the conversion
            // of b.mp4 to begin. That clip lasts 30 s so that it is still in work when the signal
            // comes. canReadLine() just looks at the buffer; reading the line here would take it
            // away from the rows collected after the run.
            QTest::qWait(300);
            ::kill(pid_t(p.processId()), SIGTERM);
        });
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.rows.size(), 2);
    QVERIFY(r.rows.at(0).startsWith(QStringLiteral("Done\t") + a));
    QCOMPARE(r.rows.at(1), QStringLiteral("Aborted\t") + b + u'\t' + outDir + QStringLiteral("/b.mp4"));
    QVERIFY(!QFileInfo::exists(outDir + QStringLiteral("/c.mp4")));
    // Silent: no question; a partial file may stay but is never reported as done.
    QVERIFY(!r.err.contains(QLatin1StringView("delete a partially converted file")));
}

void TestDriverHeadless::keepDatesAndHtmlReport() {
    const QString in = clip(QStringLiteral("dated.mp4"));
    const QDateTime stamp(QDate(2012, 12, 21), QTime(12, 0, 0));
    {
        QFile f(in);
        // ReadWrite keeps the contents, whereas WriteOnly alone would cut the clip to zero bytes.
        // setFileTime() needs an open file. The stamp has no fraction of a second, so a file
        // system that stores whole seconds gives back the same value.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    {
        QFile ini(FWork + QStringLiteral("/home/vidmill.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The settings must be in place before the program starts. The file is written with a
        // UTF-8 byte order mark and CR LF line ends, like the HTML report checked further down.
        ini.write("\xEF\xBB\xBF[MAIN]\r\nKeepFileDates=1\r\n");
    }
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-html"), QStringLiteral("-outdir=") + outDir, in});
    QCOMPARE(r.exitCode, 0);
    const QString out = outDir + QStringLiteral("/dated.mp4");
    QCOMPARE(QFileInfo(out).lastModified(), stamp);
    QFile html(outDir + QStringLiteral("/dated.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QByteArray bytes = html.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF<html>\r\n"));
    const QString text = QString::fromUtf8(bytes);
    QVERIFY(text.contains(QStringLiteral("<h1>dated.mp4</h1>")));
    QVERIFY(text.contains(QStringLiteral("Resolution: 160 x 120")));
    // The probe ends with the MediaInfo pass, whose format name wins.
    QVERIFY(text.contains(QStringLiteral("Video codec: AVC<br>")));
    QVERIFY(text.contains(QStringLiteral("<a href=\"file://") + out + QStringLiteral("\">")));
}

// One input with two chapters has to give two rows with the same input path. The output names are
// made of the input's base name, a two-digit number and the chapter title. The colon in "Finale:
// end" becomes an underscore, so the second file is "concert - 02 - Finale_ end.mp4".
void TestDriverHeadless::chaptersBecomeRows() {
    const QString plain = clip(QStringLiteral("plain.mp4"), 3.0);
    const QString meta = FWork + QStringLiteral("/chapters.txt");
    {
        QFile f(meta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // With a time base of 1/1000 the numbers are milliseconds: the chapters run from 0 to 1.5
        // s and from 1.5 to 3 s, which fills the 3 s clip.
        f.write(";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\ntitle=Intro\n"
                "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=3000\ntitle=Finale: end\n");
    }
    const QString in = FWork + QStringLiteral("/concert.mp4");
    // Input 1 is the text file. No -map_chapters is needed, since FFmpeg takes chapters from the
    // first input that has any, and the plain clip has none. Streams are copied, not encoded
    // again.
    QVERIFY(TestMedia::runFFmpeg({QStringLiteral("-i"), plain, QStringLiteral("-i"), meta,
                                  QStringLiteral("-map_metadata"), QStringLiteral("1"), QStringLiteral("-c"),
                                  QStringLiteral("copy"), in}));
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-outdir=") + outDir, in});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.rows, QStringList({QStringLiteral("Done\t") + in + u'\t' + outDir +
                                      QStringLiteral("/concert - 01 - Intro.mp4"),
                                  QStringLiteral("Done\t") + in + u'\t' + outDir +
                                      QStringLiteral("/concert - 02 - Finale_ end.mp4")}));
    for (const QString& name :
         {QStringLiteral("/concert - 01 - Intro.mp4"), QStringLiteral("/concert - 02 - Finale_ end.mp4")}) {
        const QByteArray duration = TestMedia::probeEntry(outDir + name, QStringLiteral("format=duration"));
        // Cuts do not fall exactly on the chapter marks, so lengths between 1.2 and 1.8 s pass. A
        // row that converted the whole 3 s clip would fail.
        QVERIFY2(qAbs(duration.toDouble() - 1.5) < 0.3, duration.constData());
    }
}

// Exports the same two files as a batch file and as a shell script, runs the shell script, and
// then lets the program convert them itself. The names are chosen for their quoting: the
// apostrophe would end a single-quoted word in sh, and the percent sign starts a variable in a
// batch file.
void TestDriverHeadless::exportMatchesConversion() {
    const QString a = clip(QStringLiteral("one it's.mp4"));
    const QString b = clip(QStringLiteral("two 100%.mkv"));
    const QString outDir = FWork + QStringLiteral("/out");
    const QString bat = FWork + QStringLiteral("/run.bat");
    RunOutput r = run({QStringLiteral("-export=") + bat, QStringLiteral("-outdir=") + outDir, a, b});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.rows.isEmpty());
    QVERIFY(!QFileInfo::exists(outDir + QStringLiteral("/one it's.mp4")));
    QFile f(bat);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // cmd.exe would take a byte order mark as part of the first command. The encoding is announced
    // by the "chcp 65001" line instead.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    const QString rule = QStringLiteral("/////////////////////////////////");
    // Thirteen lines that each end in CR LF split into fourteen parts, the last of them empty:
    // four of heading, the set line and a blank, then rem, command and blank for each of the two
    // files, then "pause".
    QCOMPARE(lines.size(), 14); // the last CR LF ends the "pause" line
    QCOMPARE(lines.mid(0, 4), QStringList({QStringLiteral("@echo off"), QStringLiteral("chcp 65001"),
                                           QStringLiteral("rem UTF-8 encoding"), QString()}));
    QCOMPARE(lines.at(4), QStringLiteral("set ffmpeg=\"") + TestMedia::ffmpeg() + u'"');
    QCOMPARE(lines.at(5), QString());
    QCOMPARE(lines.at(6), QStringLiteral("rem ") + rule + QStringLiteral(" file 1 ") + rule);
    QVERIFY(lines.at(7).startsWith(QStringLiteral("%ffmpeg% ")));
    QVERIFY(lines.at(7).contains(u'"' + a + u'"'));
    QVERIFY(lines.at(7).endsWith(u'"' + outDir + QStringLiteral("/one it's.mp4\"")));
    QCOMPARE(lines.at(8), QString());
    QCOMPARE(lines.at(9), QStringLiteral("rem ") + rule + QStringLiteral(" file 2 ") + rule);
    // In a batch file a literal percent sign has to be doubled, so "two 100%.mkv" appears as "two
    // 100%%.mkv".
    QVERIFY(lines.at(10).contains(QStringLiteral("\"") + FWork + QStringLiteral("/two 100%%.mkv\"")));
    QCOMPARE(lines.mid(11), QStringList({QString(), QStringLiteral("pause"), QString()}));

    // The sh script converts the same files to the same outputs as the run itself.
    const QString sh = FWork + QStringLiteral("/run.sh");
    r = run({QStringLiteral("-export=") + sh, QStringLiteral("-outdir=") + outDir, a, b});
    QCOMPARE(r.exitCode, 0);
    QProcess script;
    // Started directly, without naming a shell, so the export must also have made the script
    // executable. If it cannot start, waitForFinished() returns false and the test fails there.
    script.start(sh, {});
    QVERIFY(script.waitForFinished(60000));
    QCOMPARE(script.exitCode(), 0);
    const QStringList expected = {outDir + QStringLiteral("/one it's.mp4"),
                                  outDir + QStringLiteral("/two 100%.mp4")};
    for (const QString& out : expected)
        QVERIFY2(QFileInfo(out).size() > 0, qPrintable(out));
    // Moves the script's outputs out of the way. If they stayed, the next run would find existing
    // files and its rows could not say "Done".
    QVERIFY(QDir().rename(outDir, outDir + QStringLiteral("-script")));
    r = run({QStringLiteral("-outdir=") + outDir, a, b});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.rows, QStringList({QStringLiteral("Done\t") + a + u'\t' + expected.at(0),
                                  QStringLiteral("Done\t") + b + u'\t' + expected.at(1)}));
}

void TestDriverHeadless::earlyEnds_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("path"); // PATH of the program; null keeps it
    QTest::newRow("nothing to convert")
        << QStringList() << QStringLiteral("Nothing to convert: no file was given.") << QString();
    // The option and PATH both lead nowhere. A wrong -ffmpeg alone would not end the run, because
    // the program then falls back to the usual places, as missingToolIsNamed() shows.
    QTest::newRow("ffmpeg missing") << QStringList{QStringLiteral("-ffmpeg=/nonexistent")}
                                    << QStringLiteral("Could not find FFmpeg")
                                    << QStringLiteral("/nonexistent");
    // /proc takes no new folders, not even from root, so this row fails whoever runs the tests.
    QTest::newRow("folder cannot be made") << QStringList{QStringLiteral("-outdir=/proc/vidarro/out")}
                                           << QStringLiteral("Couldn't create directory") << QString();
}

void TestDriverHeadless::earlyEnds() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QFETCH(QString, path);
    QStringList all = args;
    // The row without arguments is the one that tests a run without files. The other rows get a
    // real clip, so that the cause they name is the one reason left for ending early.
    if (!args.isEmpty())
        all << clip(QStringLiteral("in.mp4"));
    const RunOutput r = run(all, {}, path);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.rows.isEmpty());
    if (!message.isEmpty())
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

// Each path is given relative to FWork and has to come back absolute in the row. The first run
// uses a two-pass profile and a folder with a trailing slash, the second names the output file
// itself.
void TestDriverHeadless::relativePathsFromWorkingFolder() {
    // The program runs in FWork; FFmpeg runs elsewhere (the two passes in their log folder), so
    // every relative name must reach it as an absolute one.
    clip(QStringLiteral("in.mp4"));
    const QString profile = makeProfile(false);
    RunOutput r = run(
        {QStringLiteral("-profile=") + profile, QStringLiteral("-outdir=out/"), QStringLiteral("in.mp4")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.rows, QStringList{QStringLiteral("Done\t") + FWork + QStringLiteral("/in.mp4\t") + FWork +
                                 QStringLiteral("/out/in.mp4")});
    QVERIFY(QFileInfo(FWork + QStringLiteral("/out/in.mp4")).size() > 0);

    // The path goes in and out of a folder that does not exist yet. The row has to show it cleaned
    // up, as FWork + "/sub/x.mkv", and the run has to create sub.
    r = run({QStringLiteral("-outfile=sub/../sub/x.mkv"), QStringLiteral("./in.mp4")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.rows, QStringList{QStringLiteral("Done\t") + FWork + QStringLiteral("/in.mp4\t") + FWork +
                                 QStringLiteral("/sub/x.mkv")});
    QVERIFY(QFileInfo(FWork + QStringLiteral("/sub/x.mkv")).size() > 0);
}

// An exported script may be started from any folder, so the tool and the output must stand in it
// as absolute paths even though they were given as relative ones.
void TestDriverHeadless::relativeToolInExportedScript() {
    const QString in = clip(QStringLiteral("in.mp4"));
    QVERIFY(QDir().mkpath(FWork + QStringLiteral("/bin")));
    // A link under a known name in FWork. The script is expected to hold the path of the link, not
    // the path of the FFmpeg it points to.
    QVERIFY(QFile::link(TestMedia::ffmpeg(), FWork + QStringLiteral("/bin/ffmpeg")));
    const RunOutput r = run({QStringLiteral("-ffmpeg=bin/ffmpeg"), QStringLiteral("-export=run.sh"),
                             QStringLiteral("-outdir=out"), in});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QFile f(FWork + QStringLiteral("/run.sh"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(f.readAll());
    QVERIFY2(script.contains(QStringLiteral("ffmpeg='") + FWork + QStringLiteral("/bin/ffmpeg'")),
             qPrintable(script));
    QVERIFY2(script.contains(FWork + QStringLiteral("/out/in.mp4")), qPrintable(script));
}

// Arguments that cannot be used are named with their reason, and the run goes on with the rest and
// ends with 0. Each message repeats the name as it was typed, without the working folder.
void TestDriverHeadless::ignoredArgumentsAreNamed() {
    const QString good = clip(QStringLiteral("good.mp4"));
    const QString dv = FWork + QStringLiteral("/tape.dv");
    // FFmpeg's DV encoder accepts a few fixed formats. 720x576 at 25 frames per second with
    // yuv420p and 48 kHz stereo PCM sound is one of them, so these values cannot be changed
    // freely.
    QVERIFY(TestMedia::runFFmpeg(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc2=size=720x576:rate=25:duration=0.4"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=0.4:sample_rate=48000"),
         QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:v"),
         QStringLiteral("dvvideo"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"),
         QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-shortest"), dv}));
    QVERIFY(QDir().mkpath(FWork + QStringLiteral("/folder")));
    // The file has to exist, or it would be reported as "no such file" and the check of its type
    // would not be tested.
    QFile notes(FWork + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-outdir=") + outDir, QStringLiteral("folder"),
                             QStringLiteral("notes.txt"), QStringLiteral("missing.mp4"), dv, good});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("Ignored \"folder\": a folder, not a file\n")), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("Ignored \"notes.txt\": not a supported media file type\n")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("Ignored \"missing.mp4\": no such file\n")), qPrintable(r.err));
    // Exactly three lines: neither the DV tape nor the good clip may be reported as ignored.
    QCOMPARE(r.err.count(QStringLiteral("Ignored ")), 3);
    QCOMPARE(r.rows,
             QStringList({QStringLiteral("Done\t") + dv + u'\t' + outDir + QStringLiteral("/tape.mp4"),
                          QStringLiteral("Done\t") + good + u'\t' + outDir + QStringLiteral("/good.mp4")}));
}

// When the one file given is left out, two messages are due: first the reason for that file, then
// the statement that nothing remains. The second differs from the text for a run that was given no
// file at all.
void TestDriverHeadless::onlyInputIgnored() {
    const RunOutput r = run({FWork + QStringLiteral("/gone.mkv")});
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.rows.isEmpty());
    QVERIFY2(r.err.startsWith(QStringLiteral("Ignored \"") + FWork +
                              QStringLiteral("/gone.mkv\": no such file\n")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("Nothing to convert: every file given was ignored.\n")),
             qPrintable(r.err));
}

void TestDriverHeadless::mbaffDeinterlacedAtAuto() {
    // Interlaced H.264 as camcorders write it: the real MediaInfo names its scan type "MBAFF".
    const QString mbaff = FWork + QStringLiteral("/camcorder.mp4");
    // The flags ilme and ildct switch on interlaced coding and tff=1 puts the top field first.
    // Without them libx264 would write a progressive stream, and the test would have nothing to
    // deinterlace.
    QVERIFY(TestMedia::runFFmpeg(
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc2=size=320x240:rate=25:duration=1"), QStringLiteral("-c:v"),
         QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
         QStringLiteral("-flags"), QStringLiteral("+ilme+ildct"), QStringLiteral("-x264opts"),
         QStringLiteral("tff=1"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), mbaff}));
    const QString progressive = clip(QStringLiteral("progressive.mp4"));
    // Exporting shows the filter in the command line without converting anything. The progressive
    // clip serves as the counter-check: it must not be given the filter.
    const RunOutput r =
        run({QStringLiteral("-export=run.sh"), QStringLiteral("-outdir=out"), mbaff, progressive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QFile f(FWork + QStringLiteral("/run.sh"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QStringList commands;
    // Picks out the lines that call FFmpeg through the script's variable, in the order of the
    // inputs. Other lines, such as the one that sets the variable, do not begin this way.
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (line.startsWith(QStringLiteral("\"$ffmpeg\"")))
            commands << line;
    QCOMPARE(commands.size(), 2);
    QVERIFY2(commands.at(0).contains(QStringLiteral("'-vf' 'yadif'")), qPrintable(commands.at(0)));
    QVERIFY2(!commands.at(1).contains(QStringLiteral("yadif")), qPrintable(commands.at(1)));
}

void TestDriverHeadless::programStreamCopiedIntoMkv() {
    // An MPEG program stream whose video packets do not all carry a time stamp, as DVD and
    // broadcast recordings are: every second video packet header loses its PTS and DTS.
    const QString ps = FWork + QStringLiteral("/recording.mpg");
    QVERIFY(TestMedia::runFFmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                  QStringLiteral("testsrc2=size=720x576:rate=25:duration=1"),
                                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                  QStringLiteral("sine=duration=1"), QStringLiteral("-c:v"),
                                  QStringLiteral("mpeg2video"), QStringLiteral("-bf"), QStringLiteral("2"),
                                  QStringLiteral("-b:v"), QStringLiteral("8M"), QStringLiteral("-c:a"),
                                  QStringLiteral("mp2"), QStringLiteral("-f"), QStringLiteral("vob"), ps}));
    {
        QFile f(ps);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray data = f.readAll();
        int stamped = 0;
        int cleared = 0;
        // Walks over the headers of video packets, which begin with 00 00 01 E0. The length 4 is
        // given because the pattern starts with zero bytes, which would otherwise end the string.
        // The loop needs at + 8 to lie inside the data, so the two flag bytes at + 6 and + 7 can
        // be read.
        for (qsizetype at = data.indexOf(QByteArrayView("\x00\x00\x01\xE0", 4));
             at >= 0 && at + 8 < data.size();
             at = data.indexOf(QByteArrayView("\x00\x00\x01\xE0", 4), at + 4)) {
            const auto flags = quint8(data.at(at + 7));
            // The top bits of the first flag byte must be 10, the mark of an MPEG-2 packet header.
            // The top two bits of the second tell whether PTS and DTS are there; a packet without
            // either does not count as stamped.
            if ((quint8(data.at(at + 6)) & 0xC0) != 0x80 || (flags & 0xC0) == 0)
                continue;
            // The first stamped packet keeps its stamp, the second loses it, the third keeps it,
            // and so on. Masking with 0x3F clears just the two stamp bits, so flags of 0xC0 become
            // 0x00. The header length byte and the old stamp bytes stay, so nothing in the file
            // moves.
            if (++stamped % 2 == 0) {
                data[at + 7] = char(flags & 0x3F);
                ++cleared;
            }
        }
        // At least three stamps must have gone, or the file would still be an ordinary recording
        // and the run would prove little.
        QVERIFY(cleared > 2);
        // readAll() left the position at the end. Going back makes the write replace the old bytes
        // instead of appending to them, and the size stays the same.
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(data), data.size());
    }
    TSettingsState state;
    state.setItemIndex(QStringLiteral("cbVideoEncoder"), 5); // copy
    state.setItemIndex(QStringLiteral("cbAudioCodec"), 3);   // copy
    const QString profile = FWork + QStringLiteral("/copy.ini");
    QVERIFY(SaveProfile(state, profile, QStringLiteral("user")).ok());
    {
        QFile ini(FWork + QStringLiteral("/home/vidmill.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Selects the output format by its stored index; the expected row shows that 2 yields an
        // .mkv file.
        ini.write("\xEF\xBB\xBF[MAIN]\r\ncbOutputFormat=2\r\n");
    }
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-profile=") + profile, QStringLiteral("-outdir=") + outDir, ps});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.rows,
             QStringList{QStringLiteral("Done\t") + ps + u'\t' + outDir + QStringLiteral("/recording.mkv")});
    const QByteArray codec =
        TestMedia::probeEntry(outDir + QStringLiteral("/recording.mkv"), QStringLiteral("stream=codec_name"),
                              QStringLiteral("v:0"));
    QVERIFY2(codec.startsWith("mpeg2video"), codec.constData());
}

void TestDriverHeadless::eachFileProbedOnce() {
    const QString a = clip(QStringLiteral("a.mp4"));
    const QString b = clip(QStringLiteral("b.mkv"));
    const QString log = FWork + QStringLiteral("/calls.log");
    // The script appends its arguments to the log as one line and then becomes the real FFmpeg
    // through exec, so the program sees FFmpeg's own output and exit code. Counting the log lines
    // gives the number of calls.
    const QString wrapper = TestSupport::writeScript(FWork + QStringLiteral("/ffmpeg"),
                                                     (QStringLiteral("printf '%s\\n' \"$*\" >> '") + log +
                                                      QStringLiteral("'\nexec '") + TestMedia::ffmpeg() +
                                                      QStringLiteral("' \"$@\"\n"))
                                                         .toUtf8());
    QVERIFY(!wrapper.isEmpty());
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r =
        run({QStringLiteral("-ffmpeg=") + wrapper, QStringLiteral("-outdir=") + outDir, a, b});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.rows.size(), 2);
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList calls = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // One probe per input, both in one FFmpeg run, one question for the encoders, one conversion
    // per file. The outputs are looked at by the MediaInfo library in the program itself: FFmpeg
    // never reads them.
    QCOMPARE(probesOf(calls, a), 1);
    QCOMPARE(probesOf(calls, b), 1);
    QCOMPARE(probeRuns(calls).size(), 1);
    QCOMPARE(calls.count(QStringLiteral("-hide_banner -encoders")), 1);
    const auto conversions = std::count_if(
        calls.cbegin(), calls.cend(), [](const QString& c) { return c.startsWith(QStringLiteral("-y ")); });
    QCOMPARE(conversions, 2);
    // Any line that reads from the output folder would show here as "-i " followed by that path.
    QVERIFY2(calls.filter(QStringLiteral("-i ") + outDir).isEmpty(), qPrintable(calls.join(u'\n')));
}

void TestDriverHeadless::truncatedInputIsAnError() {
    // The second half of a Matroska file is missing, but its header still promises 6 s: FFmpeg
    // converts the half it finds and ends with 0. The short output is an error, not "Done".
    const QString whole = clip(QStringLiteral("whole.mkv"), 6.0);
    const QByteArray bytes = TestSupport::readFile(whole);
    // Matroska is used because its beginning can be read without the rest; an MP4 cut like this
    // would lose its index and fail to open, which failedRowAmongThree() covers.
    const QString cut = TestSupport::touch(FWork + QStringLiteral("/cut.mkv"), bytes.left(bytes.size() / 2));
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-outdir=") + outDir, cut, whole});
    QCOMPARE(r.exitCode, 1);
    // The brackets hold FFmpeg's exit code, and it is 0 here: the row fails on the length of the
    // output alone. The whole file after it is converted as usual.
    QCOMPARE(r.rows,
             QStringList({QStringLiteral("Error (0)\t") + cut + u'\t' + outDir + QStringLiteral("/cut.mp4"),
                          QStringLiteral("Done\t") + whole + u'\t' + outDir + QStringLiteral("/whole.mp4")}));
    // The length that was measured depends on where the cut fell, so the text before it and the
    // text after it are checked apart, and the number itself is left out.
    QVERIFY2(r.err.contains(QStringLiteral("File no 1 \"") + cut + QStringLiteral("\": the output \"") +
                            outDir + QStringLiteral("/cut.mp4\" lasts ")),
             qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral(" s instead of 6.0 s\nExitCode: 0\n")));
    // The row made that file, so a failed row takes it away again.
    QVERIFY(!QFileInfo::exists(outDir + QStringLiteral("/cut.mp4")));
}

// "$*" joins the arguments with blanks, so one call is one log line as long as no argument holds a
// line break. "$@" hands them on unchanged, with blanks inside an argument kept. exec replaces the
// shell, so a signal sent to the process reaches the tool itself.
QString TestDriverHeadless::loggingWrapper(const QString& name, const QString& tool, const QString& log) {
    return TestSupport::writeScript(FWork + u'/' + name,
                                    (QStringLiteral("printf '%s\\n' \"$*\" >> '") + log +
                                     QStringLiteral("'\nexec '") + tool + QStringLiteral("' \"$@\"\n"))
                                        .toUtf8());
}

// A 2 s clip with two chapters of 1 s each, titled One and Two. As in clip(), a failure only warns
// and the path is still returned.
QString TestDriverHeadless::chapterClip() {
    const QString plain = clip(QStringLiteral("plain.mp4"), 2.0);
    const QString meta = TestSupport::touch(FWork + QStringLiteral("/chapters.txt"),
                                            ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\n"
                                            "title=One\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\n"
                                            "title=Two\n");
    const QString in = FWork + QStringLiteral("/chapters.mp4");
    if (!TestMedia::runFFmpeg({QStringLiteral("-i"), plain, QStringLiteral("-i"), meta,
                               QStringLiteral("-map_metadata"), QStringLiteral("1"), QStringLiteral("-c"),
                               QStringLiteral("copy"), in}))
        qWarning() << "cannot make" << in;
    return in;
}

void TestDriverHeadless::storedToolKeys_data() {
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute paths") << false;
    QTest::newRow("paths relative to the working folder") << true;
}

void TestDriverHeadless::storedToolKeys() {
    QFETCH(bool, relative);
    // The tools named in the main settings file run, not the ones on PATH: each logs its calls.
    const QString in = chapterClip();
    const QString log = FWork + QStringLiteral("/calls.log");
    // Both wrappers write to the same log. Their calls can still be told apart by the arguments,
    // as -show_chapters is an option of ffprobe.
    const QString ffmpeg = loggingWrapper(QStringLiteral("my-ffmpeg"), TestMedia::ffmpeg(), log);
    const QString ffprobe = loggingWrapper(QStringLiteral("my-ffprobe"), TestMedia::ffprobe(), log);
    QVERIFY(!ffmpeg.isEmpty() && !ffprobe.isEmpty());
    // The relative form is "./my-ffmpeg". The settings file lies in home but the tools lie in
    // FWork, so the path must be taken from the working folder and not from the folder of the
    // settings file.
    const QString prefix = relative ? QStringLiteral("./") : FWork + u'/';
    TestSupport::touch(FWork + QStringLiteral("/home/vidmill.ini"),
                       (QStringLiteral("\uFEFF[MAIN]\r\nffmpeg=") + prefix +
                        QStringLiteral("my-ffmpeg\r\nffprobe=") + prefix + QStringLiteral("my-ffprobe\r\n"))
                           .toUtf8());
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-outdir=") + outDir, in});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.rows.size(), 2); // the chapters, found by the stored ffprobe
    const QStringList calls = QString::fromUtf8(TestSupport::readFile(log)).split(u'\n', Qt::SkipEmptyParts);
    // The stored FFmpeg probed the input and converted both chapters; the stored ffprobe read
    // the chapters.
    QCOMPARE(probesOf(calls, in), 1);
    // The extra text limits the count to the outputs of the chapters, "chapters - 01 - One.mp4"
    // and "chapters - 02 - Two.mp4".
    const auto conversions = std::count_if(calls.cbegin(), calls.cend(), [](const QString& c) {
        return c.startsWith(QStringLiteral("-y ")) && c.contains(QStringLiteral("/out/chapters - 0"));
    });
    QCOMPARE(conversions, 2);
    QVERIFY2(calls.filter(QStringLiteral("-show_chapters")).size() >= 1, qPrintable(calls.join(u'\n')));
    // Field 2, counted from 0, is the output path, so each row has to name a file that is there
    // and not empty.
    for (const QString& row : r.rows)
        QVERIFY2(QFileInfo(row.section(u'\t', 2)).size() > 0, qPrintable(row));
}

// A profile that cannot be found must end the run and not fall back to other settings. The output
// folder is not even created, which shows that the run ended before any work on files.
void TestDriverHeadless::missingProfileEndsEarly() {
    const QString in = clip(QStringLiteral("in.mp4"));
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-profile=") + FWork + QStringLiteral("/x246.ini"),
                             QStringLiteral("-outdir=") + outDir, in});
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.rows.isEmpty());
    QVERIFY2(r.err.contains(QStringLiteral("Profile not found: ") + FWork + QStringLiteral("/x246.ini")),
             qPrintable(r.err));
    // Nothing was converted with settings the user did not ask for.
    QVERIFY(!QFileInfo::exists(outDir));
}

void TestDriverHeadless::stopDuringFirstAnalysis() {
    // The probe of the only file takes long (a file on a slow disk): the real FFmpeg behind a
    // wrapper that first marks that it was started and then waits.
    const QString in = clip(QStringLiteral("in.mp4"));
    const QString started = FWork + QStringLiteral("/probe-started");
    const QString finished = FWork + QStringLiteral("/probe-finished");
    // A call with exactly two arguments, the first being -i, is the probe of the single input. It
    // leaves a mark, sleeps for 30 s and leaves a second mark. Other calls, such as the question
    // for the encoders, go straight on to the real FFmpeg.
    const QString wrapper = TestSupport::writeScript(
        FWork + QStringLiteral("/slow-ffmpeg"),
        (QStringLiteral("if [ \"$#\" = 2 ] && [ \"$1\" = -i ]; then\n  : > '") + started +
         QStringLiteral("'\n  sleep 30\n  : > '") + finished + QStringLiteral("'\nfi\nexec '") +
         TestMedia::ffmpeg() + QStringLiteral("' \"$@\"\n"))
            .toUtf8());
    QVERIFY(!wrapper.isEmpty());
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-ffmpeg=") + wrapper, QStringLiteral("-outdir=") + outDir, in},
                            [&](QProcess& p) {
                                // The signal is sent once the first mark exists, so it surely
                                // falls into the probe and not before it.
                                QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(started); }, 30000));
                                ::kill(pid_t(p.processId()), SIGTERM);
                            });
    QCOMPARE(r.exitCode, 1);
    // The probe was ended, not waited for; nothing was converted, nothing is left half-written.
    QVERIFY(!QFileInfo::exists(finished));
    // Whether the file gets a row at this early point is left open: no row passes, and a row that
    // is there must say "Aborted". In the same way, the listing below is empty both for an empty
    // output folder and for one that was not created.
    for (const QString& row : r.rows)
        QVERIFY2(row.startsWith(QStringLiteral("Aborted\t")), qPrintable(row));
    QVERIFY(QDir(outDir).entryList(QDir::Files).isEmpty());
}

void TestDriverHeadless::secondStopEndsQuestion() {
    // With a terminal to answer on, a stop asks whether the partial file is to be deleted; a
    // second stop ends that question at once and keeps the file.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    // ptsname() returns a pointer to a static buffer, so the name is copied at once. The master
    // end is closed after run() has returned, because closing it earlier would hang up the
    // terminal.
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    const QString in = clip(QStringLiteral("long.mp4"), 60.0);
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run(
        {QStringLiteral("-outdir=") + outDir, in},
        [&](QProcess& p) {
            QByteArray err;
            // Collects standard error until `text` has appeared, for at most 60 s. The whole text
            // so far is searched, so a word that arrives in two pieces is still found. What is
            // read here is gone from the process, so the checks below use `err` and not the result
            // of the run.
            const auto waitFor = [&](const char* text) {
                return QTest::qWaitFor(
                    [&] {
                        p.waitForReadyRead(50);
                        err += p.readAllStandardError();
                        return err.contains(text);
                    },
                    60000);
            };
            // Stopped once the conversion has made some progress.
            QVERIFY(waitFor("file 1/1"));
            ::kill(pid_t(p.processId()), SIGTERM);
            // The question has to be on the screen before the second signal is sent; otherwise
            // both stops could arrive before it and the case would not be tested.
            QVERIFY2(waitFor("[y/N]"), err.constData());
            ::kill(pid_t(p.processId()), SIGTERM);
            // Nothing is ever typed into the terminal, so an end within 10 s shows that the signal
            // closed the question.
            QVERIFY(p.waitForFinished(10000));
            err += p.readAllStandardError();
            QVERIFY2(err.contains("Stopped again: the file is kept."), err.constData());
        },
        QString(), terminal);
    ::close(master);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.rows,
             QStringList{QStringLiteral("Aborted\t") + in + u'\t' + outDir + QStringLiteral("/long.mp4")});
    QVERIFY(QFileInfo::exists(outDir + QStringLiteral("/long.mp4")));
}

void TestDriverHeadless::resultLineEscapesPaths() {
    // Names holding the field and line separators, a backslash, and an ordinary name with a
    // blank, which prints as it is.
    const QString outDir = FWork + QStringLiteral("/out");
    const QStringList names = {QStringLiteral("tab\there.mp4"), QStringLiteral("two\nlines.mp4"),
                               QStringLiteral("carriage\rreturn.mp4"), QStringLiteral("back\\slash\\t.mp4"),
                               QStringLiteral("plain name.mp4")};
    // Tab, line feed and carriage return appear as \t, \n and \r, and a backslash is doubled.
    // Without the doubling, the name "back\slash\t.mp4" would show a "\t" that reads like an
    // escaped tab.
    const QStringList shown = {QStringLiteral("tab\\there.mp4"), QStringLiteral("two\\nlines.mp4"),
                               QStringLiteral("carriage\\rreturn.mp4"),
                               QStringLiteral("back\\\\slash\\\\t.mp4"), QStringLiteral("plain name.mp4")};
    QStringList args{QStringLiteral("-outdir=") + outDir};
    QStringList expected;
    for (qsizetype i = 0; i < names.size(); ++i) {
        args << clip(names.at(i));
        QVERIFY(QFileInfo(args.last()).isFile());
        expected << QStringLiteral("Done\t") + FWork + u'/' + shown.at(i) + u'\t' + outDir + u'/' +
                        shown.at(i);
    }
    const RunOutput r = run(args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.rows, expected);
    // Two tabs part the three fields; a third one would mean that a tab from a file name got
    // through unescaped.
    for (const QString& row : r.rows)
        QCOMPARE(row.count(u'\t'), 2);
    // The escapes belong to the printed row alone: on disk the outputs carry the original names.
    for (const QString& name : names)
        QVERIFY2(QFileInfo(outDir + u'/' + name).size() > 0, qPrintable(name));
}

void TestDriverHeadless::outFileIsFolder_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("bareName"); // the folder named without a path, found in -outdir
    QTest::newRow("rename") << QStringLiteral("rename") << false;
    QTest::newRow("overwrite") << QStringLiteral("overwrite") << false;
    QTest::newRow("skip") << QStringLiteral("skip") << false;
    QTest::newRow("bare name in outdir") << QStringLiteral("rename") << true;
}

// An existing folder is given as the output file. Whatever the overwrite rule, both inputs must
// fail with the same status, and no numbered name is tried in its place. The listing at the end
// includes hidden entries, so a temporary file beside the folder would be noticed too.
void TestDriverHeadless::outFileIsFolder() {
    QFETCH(QString, rule);
    QFETCH(bool, bareName);
    const QString a = clip(QStringLiteral("a.mp4"));
    const QString b = clip(QStringLiteral("b.mp4"));
    const QString folder = FWork + QStringLiteral("/out/result");
    QVERIFY(QDir().mkpath(folder));
    QStringList args{QStringLiteral("-overwrite=") + rule};
    // With the bare name, "result" is joined to -outdir and leads to the same folder as the full
    // path in the other rows, so the same checks hold for both.
    if (bareName)
        args << QStringLiteral("-outdir=") + FWork + QStringLiteral("/out")
             << QStringLiteral("-outfile=result");
    else
        args << QStringLiteral("-outfile=") + folder;
    const RunOutput r = run(args << a << b);
    QCOMPARE(r.exitCode, 1);
    const QString status = QStringLiteral("Error (the output file is a folder)\t");
    QCOMPARE(r.rows, QStringList({status + a + u'\t' + folder, status + b + u'\t' + folder}));
    // The error log names the file and the reason.
    QVERIFY2(r.err.contains(QStringLiteral("File no 1 \"") + a +
                            QStringLiteral("\": not converted, the output \"") + folder +
                            QStringLiteral("\" is a folder")),
             qPrintable(r.err));
    // Nothing named like the folder was written, and the folder is left as it was.
    QCOMPARE(QDir(FWork + QStringLiteral("/out"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("result")});
    QVERIFY(QDir(folder).isEmpty());
}

// Six lines give one row and three messages. The blank line is passed over without a word, and
// good.mp4 and ./good.mp4 are the same file, which is converted once and not reported.
void TestDriverHeadless::listFileEntriesIgnoredAreNamed() {
    const QString good = clip(QStringLiteral("good.mp4"));
    QVERIFY(QDir().mkpath(FWork + QStringLiteral("/folder")));
    QFile notes(FWork + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    const QString lst = FWork + QStringLiteral("/files.lst");
    {
        QFile f(lst);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Entries taken from the working folder; the good clip twice (no fault of the list).
        f.write("missing.mp4\r\nnotes.txt\r\n\r\nfolder\r\ngood.mp4\r\n./good.mp4\r\n");
    }
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-outdir=") + outDir, QStringLiteral("files.lst")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The middle part shared by the three messages; it starts with the quote that closes the
    // entry's name. The list was given as "files.lst" but is shown with its full path.
    const QString in = QStringLiteral("\" in list file \"") + lst + QStringLiteral("\": ");
    // The working folder is named: the entry is not looked for beside its list.
    QVERIFY2(r.err.contains(QStringLiteral("Ignored \"missing.mp4") + in +
                            QStringLiteral("no such file in the working folder \"") + FWork +
                            QStringLiteral("\"\n")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("Ignored \"notes.txt") + in +
                            QStringLiteral("not a supported media file type\n")),
             qPrintable(r.err));
    QVERIFY2(
        r.err.contains(QStringLiteral("Ignored \"folder") + in + QStringLiteral("a folder, not a file\n")),
        qPrintable(r.err));
    QCOMPARE(r.err.count(QStringLiteral("Ignored ")), 3);
    QCOMPARE(r.rows,
             QStringList{QStringLiteral("Done\t") + good + u'\t' + outDir + QStringLiteral("/good.mp4")});
}

void TestDriverHeadless::listFileWithoutUsableEntries() {
    const QString lst = FWork + QStringLiteral("/empty.lst");
    {
        QFile f(lst);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An empty line and a line of blanks, followed by an absolute path to a file that is not
        // there: none of them yields an input.
        f.write("\r\n   \r\n");
        f.write((FWork + QStringLiteral("/gone.mkv\r\n")).toUtf8());
    }
    RunOutput r = run({lst});
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.rows.isEmpty());
    // For an absolute entry the message does not mention the working folder, unlike the one for
    // the relative entry in listFileEntriesIgnoredAreNamed().
    QVERIFY2(r.err.contains(QStringLiteral("Ignored \"") + FWork +
                            QStringLiteral("/gone.mkv\" in list file \"") + lst +
                            QStringLiteral("\": no such file\n")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("Nothing to convert: the list file \"") + lst +
                            QStringLiteral("\" has no usable entries.\n")),
             qPrintable(r.err));
    QVERIFY2(!r.err.contains(QStringLiteral("no file was given")), qPrintable(r.err));

    // Besides an ignored argument, both reasons are given.
    r = run({lst, FWork + QStringLiteral("/also-gone.mp4")});
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(
        r.err.contains(QStringLiteral("Nothing to convert: every file given was ignored; the list file \"") +
                       lst + QStringLiteral("\" has no usable entries.\n")),
        qPrintable(r.err));
}

// Starts its own process because the working folder must be FWork + "/out", while run() works in
// FWork. The runner still supplies the environment and collects the result.
void TestDriverHeadless::outDirDotIsWorkingFolder() {
    // "-outdir=." from the folder the user stands in: the outputs land there, not beside inputs.
    QVERIFY(QDir().mkpath(FWork + QStringLiteral("/in")));
    const QString in = clip(QStringLiteral("in/clip.mp4"));
    const QString tools = FWork + QStringLiteral("/Tools/FFmpeg");
    QVERIFY(QDir().mkpath(tools));
    QVERIFY(QFile::link(TestMedia::ffmpeg(), tools + QStringLiteral("/ffmpeg")));
    const QString out = FWork + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(out));
    // The same run, started in another folder.
    QProcess q;
    q.setProcessEnvironment(TestSupport::UnattendedRunner(QStringLiteral(VIDARRO_EXE), FWork).environment());
    q.setWorkingDirectory(out);
    // Seen from out, "../in/clip.mp4" is the clip and "../Tools/." is the tools folder, in which
    // FFmpeg sits one level down in a folder of its own. -autoconvert and -nogui are passed by
    // hand here.
    q.start(QStringLiteral(VIDARRO_EXE),
            {QStringLiteral("-autoconvert"), QStringLiteral("-nogui"), QStringLiteral("-outdir=."),
             QStringLiteral("-tools=../Tools/."), QStringLiteral("../in/clip.mp4")});
    const RunOutput r = TestSupport::UnattendedRunner::finish(q);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.rows, QStringList{QStringLiteral("Done\t") + in + u'\t' + out + QStringLiteral("/clip.mp4")});
    QVERIFY(QFileInfo(out + QStringLiteral("/clip.mp4")).size() > 0);
    // This is the name the output would have got beside the input, where clip.mp4 is the source
    // itself and would have been avoided.
    QVERIFY(!QFileInfo::exists(FWork + QStringLiteral("/in/clip_001.mp4")));
    QVERIFY2(!r.err.contains(QLatin1StringView("Ignored")), qPrintable(r.err));
}

void TestDriverHeadless::missingToolIsNamed() {
    // A misspelt tool path is told about; the run goes on with the usual FFmpeg.
    const QString in = clip(QStringLiteral("in.mp4"));
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-ffmpeg=bin/ffmpge"), QStringLiteral("-tools=Tols"),
                             QStringLiteral("-outdir=") + outDir, in});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.rows, QStringList{QStringLiteral("Done\t") + in + u'\t' + outDir + QStringLiteral("/in.mp4")});
    // Both lines must open the error text, in the order of the arguments and ahead of anything the
    // conversion writes. The names are repeated as typed, option included.
    QVERIFY2(
        r.err.startsWith(QStringLiteral(
            "Ignored \"-ffmpeg=bin/ffmpge\": no such file; the program is looked for in the usual places\n"
            "Ignored \"-tools=Tols\": no such folder; the programs are looked for in the usual places\n")),
        qPrintable(r.err));

    // With nothing else given, the tool line is no file that was left out.
    const RunOutput none = run({QStringLiteral("-ffmpeg=bin/ffmpge")});
    QCOMPARE(none.exitCode, 2);
    QVERIFY2(none.err.contains(QLatin1StringView("Nothing to convert: no file was given.")),
             qPrintable(none.err));
}

// notes.txt exists, so it is not passed over like a misspelt path, and the run does not fall back
// to another FFmpeg. It ends with 2 as soon as the start fails. The message shows the full path
// although the option was relative.
void TestDriverHeadless::unstartableFFmpegIsNamed() {
    // A file that is no program: the message names it, not only the system's reason.
    const QString in = clip(QStringLiteral("in.mp4"));
    const QString notes = TestSupport::touch(FWork + QStringLiteral("/notes.txt"), "not a program\n");
    const QString outDir = FWork + QStringLiteral("/out");
    const RunOutput r = run({QStringLiteral("-ffmpeg=notes.txt"), QStringLiteral("-outdir=") + outDir, in});
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("Error: cannot run FFmpeg \"") + notes + QStringLiteral("\": ")),
             qPrintable(r.err));
    QVERIFY(r.rows.isEmpty());
    // Not even the empty file that held the name: a later run would skip it as converted.
    QVERIFY(!QFileInfo::exists(outDir + QStringLiteral("/in.mp4")));
}

void TestDriverHeadless::unrepresentableNameToldBeforeRun() {
    // The line about a name that is not valid text comes before the run, not after it ends.
    const QByteArray badName = QFile::encodeName(FWork) + "/caf\xe9.mp4";
    const QString good = clip(QStringLiteral("good.mp4"));
    // The copy first gets an ordinary name and is then renamed with std::rename(), which takes raw
    // bytes. The byte E9 followed by a dot is not valid UTF-8, so such a name cannot be made from
    // a QString.
    QVERIFY(QFile::copy(good, FWork + QStringLiteral("/copy.mp4")));
    QCOMPARE(
        std::rename(QFile::encodeName(FWork + QStringLiteral("/copy.mp4")).constData(), badName.constData()),
        0);
    // A truncated file fails, so the run writes its error log entry to standard error.
    const QString cut =
        TestSupport::touch(FWork + QStringLiteral("/cut.mp4"), TestSupport::readFile(good).left(3000));
    QProcess q;
    // The process started below is /bin/sh. Its script gets the program's path as "$0" and
    // replaces itself with it through exec, so the exit code is the program's own. Octal 351 in
    // the printf is the byte E9 of the renamed file.
    q.setProcessEnvironment(TestSupport::UnattendedRunner(QStringLiteral(VIDARRO_EXE), FWork).environment());
    q.setWorkingDirectory(FWork);
    // The raw bytes of the name reach the program through a shell.
    q.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" -autoconvert -nogui -outdir=out \"$(printf 'caf\\351.mp4')\" cut.mp4"),
         QStringLiteral(VIDARRO_EXE)});
    const RunOutput r = TestSupport::UnattendedRunner::finish(q);
    QCOMPARE(r.exitCode, 1);
    // The file with the unreadable name gets no row, so the truncated clip is the single one.
    QCOMPARE(r.rows.size(), 1);
    QVERIFY2(r.rows.constFirst().contains(u'\t' + cut + u'\t'), qPrintable(r.rows.constFirst()));
    const qsizetype told =
        r.err.indexOf(QLatin1StringView("Skipped a file whose name is not valid text here: "));
    const qsizetype logged = r.err.indexOf(QLatin1StringView("Error # 1"));
    // indexOf() gives -1 for a text that is not there. As `told` must be at least 0 and `logged`
    // greater than it, both lines have to be present and in this order.
    QVERIFY2(told >= 0 && logged > told, qPrintable(r.err));
}

// Creates a QCoreApplication, which gives QTest::qWait() and QProcess an event loop without
// needing a display. The moc file is included below because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestDriverHeadless)
#include "tst_driverheadless.moc"
