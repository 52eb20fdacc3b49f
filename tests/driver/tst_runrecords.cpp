/*
 * Checks the records and files that surround a conversion run by comparing exact lines, bytes and
 * directory contents. Log, report and script texts are mostly compared as lists of lines, with
 * separate checks on the written bytes for line ends and a byte order mark. Where quoting matters
 * the result is put to use: the shell script is executed and the report link is parsed back into a
 * path. Tests that touch the disk work in a temporary directory of their own, which is removed
 * when the test ends, so they leave nothing for each other.
 */
#include "base/driver/BatchScript.h"
#include "base/driver/ErrorLog.h"
#include "base/driver/FileDates.h"
#include "base/driver/HtmlReport.h"
#include "base/driver/PassLogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The texts a run leaves behind: the error log, the HTML report, the exported script, and the
// file housekeeping around two-pass jobs and kept dates.
class TestRunRecords : public QObject {
    Q_OBJECT
private slots:
    void errorEntry_data();
    void errorEntry();
    void errorLogNumberingSurvivesClear();
    void failedPassText();
    void escapeHtml_data();
    void escapeHtml();
    void htmlReportLayout();
    void htmlReportHostilePath();
    void htmlReportFile();
    void batText();
    void batEscapesPercent();
    void shScriptRunsWithHostileNames();
    void kindForFile_data();
    void kindForFile();
    void clearLogs();
    void clearLogsKeepsForeignFiles();
    void claimLogDirNeverShares();
    void keepDates();
};

// The table holds just the lines after the date, since the date text comes from the locale and is
// built in the test. Number 0 means an entry without the "Error #" heading and its short rule.
void TestRunRecords::errorEntry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("tail"); // the lines after the date line
    QTest::addColumn<bool>("numbered");
    QTest::newRow("numbered") << QStringLiteral("one\ntwo") << 3
                              << QStringList{QStringLiteral("one"), QStringLiteral("two"), QString(69, u'-')}
                              << true;
    QTest::newRow("number 0") << QStringLiteral("only") << 0
                              << QStringList{QStringLiteral("only"), QString(69, u'-')} << false;
    // CR LF counts as one break, and a text that ends with it leaves one empty line before the
    // closing rule of 69 dashes.
    QTest::newRow("ends with break") << QStringLiteral("text\r\n") << 1
                                     << QStringList{QStringLiteral("text"), QString(), QString(69, u'-')}
                                     << true;
}

void TestRunRecords::errorEntry() {
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QStringList, tail);
    QFETCH(bool, numbered);
    const QDateTime when(QDate(2024, 3, 9), QTime(14, 5, 7));
    // The C locale is passed in so that the result does not depend on the machine's settings. The
    // expected date line is formatted with the same locale, so the test fixes the order of the
    // parts, not the spelling of the date.
    const QLocale c(QLocale::C);
    const QStringList lines = TErrorLog::entryLines(text, number, when, c);
    QStringList expected;
    if (numbered)
        expected << QStringLiteral("Error # ") + QString::number(number) << QStringLiteral("----------");
    expected << QStringLiteral("Date & Time: ") + c.toString(when.date(), QLocale::ShortFormat) +
                    QStringLiteral(" / ") + c.toString(when.time(), QLocale::LongFormat);
    expected += tail;
    QCOMPARE(lines, expected);
}

// The caller owns the count: AddToErrorLog prints the number it is given and does not raise
// ErrorCount, or the second entry would read 3. clearLog drops the lines but keeps the count,
// while ResetErrorLog clears both.
void TestRunRecords::errorLogNumberingSurvivesClear() {
    TErrorLog log;
    log.ErrorCount = 1;
    log.AddToErrorLog(QStringLiteral("a"), log.ErrorCount);
    log.clearLog();
    QVERIFY(log.lines().isEmpty());
    ++log.ErrorCount;
    log.AddToErrorLog(QStringLiteral("b"), log.ErrorCount);
    QCOMPARE(log.lines().first(), QStringLiteral("Error # 2"));
    // The bytes for the file use CR LF, whatever the platform.
    QVERIFY(log.fileBytes().contains("Error # 2\r\n----------\r\n"));
    log.ResetErrorLog();
    QCOMPARE(log.ErrorCount, 0);
    QVERIFY(log.Text().isEmpty());
}

void TestRunRecords::failedPassText() {
    QCOMPARE(
        TErrorLog::failedPassText(1, QStringLiteral("/films/Trip.mkv"), 1,
                                  {QStringLiteral("Input #0"), QStringLiteral("broken")}),
        QStringLiteral("File no 2 \"/films/Trip.mkv\" is probably damaged!\nExitCode: 1\nInput #0\nbroken"));
}

void TestRunRecords::escapeHtml_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("plain") << QStringLiteral("a b") << QStringLiteral("a b");
    // An ampersand is escaped even where it already starts an entity, so text that looks like HTML
    // is shown literally.
    QTest::newRow("amp first") << QStringLiteral("&lt;") << QStringLiteral("&amp;lt;");
    // This row guards the order of replacement. If the ampersand were handled last, the "&lt;"
    // just made from "<" would turn into "&amp;lt;".
    QTest::newRow("tags") << QStringLiteral("<b>x</b>") << QStringLiteral("&lt;b&gt;x&lt;/b&gt;");
    // Quotes pass through unchanged, so this function alone cannot keep a text inside a quoted
    // attribute. The href check in htmlReportHostilePath covers the link.
    QTest::newRow("quotes stay") << QStringLiteral("\"q\"") << QStringLiteral("\"q\"");
}

void TestRunRecords::escapeHtml() {
    QFETCH(QString, in);
    QTEST(EscapeHtml(in), "out");
}

// The overall bitrate has seven digits to show the grouping as "1 234 567", and the video bitrate
// is 0 to show its line being left out. Changing a value here also changes the lines expected in
// htmlReportLayout.
static THtmlReportValues sampleValues() {
    THtmlReportValues v;
    v.SizeText = QStringLiteral("1.18 MB");
    v.DurationText = QStringLiteral("00:00:02.00");
    v.OverallBitrate = 1234567;
    v.VideoCodec = QStringLiteral("h264");
    v.VideoBitrate = 0;
    v.Width = 160;
    v.Height = 120;
    v.AudioCodec = QStringLiteral("aac");
    v.AudioBitrate = 128;
    return v;
}

void TestRunRecords::htmlReportLayout() {
    // The blank and the ampersand in the name show the two encodings at work: the link has "%20"
    // for the blank and "&amp;" for the ampersand, while the visible text only has the ampersand
    // escaped.
    const QStringList l = HtmlReportLines(QStringLiteral("/out/Trip & Co.mp4"), sampleValues());
    const QStringList head = {
        QStringLiteral("<html>"), QString(), QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"UTF-8\">"), QStringLiteral("<title>Trip &amp; Co.mp4</title>"),
        QStringLiteral("</head>"), QString(),
        QStringLiteral("<body style=\"margin-left: 60px; margin-top: 20px;\">"), QString(),
        QStringLiteral("<h1>Trip &amp; Co.mp4</h1>"), QString(), QStringLiteral("<p>"),
        QStringLiteral("Location: <a href=\"file:///out/Trip%20&amp;%20Co.mp4\">/out/Trip &amp; Co.mp4</a>"),
        QStringLiteral("</p>"), QString(), QStringLiteral("<p>"), QStringLiteral("File size: 1.18 MB<br>"),
        QStringLiteral("Duration: 00:00:02.00<br>"), QStringLiteral("Overall bitrate: 1 234 567 kbit/s"),
        QStringLiteral("</p>"), QString(), QStringLiteral("<p>"), QStringLiteral("Video codec: h264<br>"),
        // a video bit rate of 0 leaves its line out
        QStringLiteral("Resolution: 160 x 120"), QStringLiteral("</p>"), QString(), QStringLiteral("<p>"),
        QStringLiteral("Audio codec: aac<br>"), QStringLiteral("Audio bitrate: 128 kbit/s"),
        QStringLiteral("</p>"), QString()};
    QCOMPARE(l.mid(0, head.size()), head);
    const QStringList tag = {QStringLiteral("<video width=\"160\" height=\"120\" controls>"),
                             QStringLiteral("  <source src=\"Trip &amp; Co.mp4\" type=\"video/mp4\">"),
                             QStringLiteral("Your browser does not support the video tag."),
                             QStringLiteral("</video>")};
    // The same four tag lines must appear twice, first as the live player and then inside the
    // textarea for copying. The second comparison starts where the head ended, so a line too many
    // in the head breaks it as well.
    QStringList tail = tag;
    tail << QString() << QStringLiteral("<p>") << QStringLiteral("The HTML5 video tag code:")
         << QStringLiteral("</p>") << QString() << QStringLiteral("<p>")
         << QStringLiteral("<textarea rows=\"6\" cols=\"80\">");
    tail += tag;
    tail << QStringLiteral("</textarea>") << QStringLiteral("</p>") << QString() << QStringLiteral("<p>");
    QCOMPARE(l.mid(head.size(), tail.size()), tail);
    const QStringList end = {QStringLiteral("</p>"), QString(), QStringLiteral("</body>"),
                             QStringLiteral("</html>")};
    QCOMPARE(l.mid(l.size() - 4), end);
    // The credit line stands right before the closing four lines. Only its link text is checked,
    // so the address behind it may change without breaking the test.
    QVERIFY(l.at(l.size() - 5).contains(QLatin1StringView(">Vidarro</a>")));
}

void TestRunRecords::htmlReportHostilePath() {
    const QString path = QStringLiteral("/out/a\"><script>x</script>.mp4");
    const QStringList l = HtmlReportLines(path, sampleValues());
    const QString text = l.join(u'\n');
    QVERIFY(!text.contains(QLatin1StringView("<script>")));
    // Index 12 is the "Location:" line, as the head list in htmlReportLayout shows. Adding a line
    // above it in the report means changing this number.
    const QString location = l.at(12);
    // The link stays one attribute whose value is a file URL of the whole path.
    const qsizetype hrefStart = location.indexOf(QLatin1StringView("href=\"")) + 6;
    const qsizetype hrefEnd = location.indexOf(u'"', hrefStart);
    QVERIFY(hrefEnd > hrefStart);
    // The first quote after the start must be the one that closes the tag. A raw quote from the
    // file name would end the value early, and other characters would follow it.
    QCOMPARE(location.mid(hrefEnd, 2), QStringLiteral("\">"));
    // The HTML escaping has to be undone before the URL is parsed, in the order a browser would do
    // it. Getting the exact path back shows that nothing was lost or cut off.
    const QUrl url(location.mid(hrefStart, hrefEnd - hrefStart)
                       .replace(QLatin1StringView("&amp;"), QLatin1StringView("&")));
    QCOMPARE(url.toLocalFile(), path);
}

void TestRunRecords::htmlReportFile() {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(SaveHtmlReportFile(out, sampleValues()).ok());
    // The report goes beside the video, under the same base name with the suffix html.
    QFile f(dir.filePath(QStringLiteral("clip.html")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    // The file starts with the UTF-8 byte order mark, directly followed by the first tag.
    QVERIFY(data.startsWith("\xEF\xBB\xBF<html>\r\n\r\n<head>\r\n"));
    QVERIFY(data.endsWith("</body>\r\n</html>\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    QCOMPARE(data.count("\n"), data.count("\r\n"));
}

void TestRunRecords::batText() {
    TBatchScript s(TBatchScript::Kind::Bat);
    s.begin();
    s.setFFmpeg(QStringLiteral("C:/Tools/ffmpeg.exe"));
    s.beginFile(1);
    // The Bat kind writes the command text as given, so the argument list can stay empty. The Sh
    // kind does the reverse, as shScriptRunsWithHostileNames shows.
    s.addCommand(QStringLiteral("-y -i \"a.mp4\" \"b.mp4\""), {});
    s.beginFile(2);
    s.addCommand(QStringLiteral("-y -i \"c.mp4\" \"d.mp4\""), {});
    s.finish();
    QCOMPARE(
        s.lines(),
        QStringList(
            {QStringLiteral("@echo off"), QStringLiteral("chcp 65001"), QStringLiteral("rem UTF-8 encoding"),
             QString(), QStringLiteral("set ffmpeg=\"C:/Tools/ffmpeg.exe\""), QString(),
             QStringLiteral("rem ///////////////////////////////// file 1 /////////////////////////////////"),
             QStringLiteral("%ffmpeg% -y -i \"a.mp4\" \"b.mp4\""), QString(),
             QStringLiteral("rem ///////////////////////////////// file 2 /////////////////////////////////"),
             QStringLiteral("%ffmpeg% -y -i \"c.mp4\" \"d.mp4\""), QString(), QStringLiteral("pause")}));
    // No byte order mark here, unlike in the HTML report: cmd would read it as part of the first
    // command. The chcp line switches the console to UTF-8 instead.
    QVERIFY(s.fileBytes().startsWith("@echo off\r\nchcp 65001\r\n"));
    QVERIFY(s.fileBytes().endsWith("\r\npause\r\n"));
}

void TestRunRecords::batEscapesPercent() {
    TBatchScript s(TBatchScript::Kind::Bat);
    // Percent signs in paths and arguments are doubled, because cmd would otherwise expand %PATH%
    // as a variable. The leading %ffmpeg% is a real variable reference and must keep its single
    // signs.
    s.setFFmpeg(QStringLiteral("/t/%PATH%/ffmpeg"));
    s.addCommand(QStringLiteral("-i \"50%.mp4\""), {});
    QCOMPARE(s.lines(), QStringList({QStringLiteral("set ffmpeg=\"/t/%%PATH%%/ffmpeg\""),
                                     QStringLiteral("%ffmpeg% -i \"50%%.mp4\"")}));
    // Ampersand and percent are accepted, since the first is literal inside quotes and the second
    // gets doubled. A double quote would end the quoted argument and a line break would end the
    // command, so both are refused.
    QVERIFY(TBatchScript::isBatSafe(QStringLiteral("a & b %x%.mp4")));
    QVERIFY(!TBatchScript::isBatSafe(QStringLiteral("a\" & calc.mp4")));
    QVERIFY(!TBatchScript::isBatSafe(QStringLiteral("a\nb.mp4")));
}

void TestRunRecords::shScriptRunsWithHostileNames() {
    // The script is run by the real sh with a fake "ffmpeg" that records its arguments, so a
    // name that would break the quoting shows up as a wrong argument or a stray file.
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("args.txt"));
    // The blank and the apostrophe in the tool's own name test the quoting of the program path as
    // well.
    const QString tool = dir.filePath(QStringLiteral("my tool's ffmpeg"));
    {
        // The inner scope closes the file before the script runs it. Until then the text may still
        // sit in the buffer, and Linux refuses to execute a file that is open for writing.
        QFile f(tool);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$RECORD\"; done\n");
    }
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    // Each argument holds something the shell would act on if the quoting failed: an apostrophe, a
    // command substitution, backticks, double quotes, a semicolon. The percent sign must stay
    // single here, unlike in a batch file.
    const QStringList argv = {QStringLiteral("-i"), QStringLiteral("it's $(touch pwned) `x` \"q\" %d.mp4"),
                              QStringLiteral("-c:v"), QStringLiteral("libx264"),
                              QStringLiteral("out;rm -rf x.mp4")};
    TBatchScript s(TBatchScript::Kind::Sh);
    s.begin();
    s.setFFmpeg(tool);
    s.beginFile(1);
    s.addCommand(QStringLiteral("ignored"), argv);
    s.finish();
    QCOMPARE(s.lines().at(0), QStringLiteral("#!/bin/sh"));
    QCOMPARE(s.lines().at(1), QStringLiteral("set -u"));
    const QString script = dir.filePath(QStringLiteral("run.sh"));
    QVERIFY(s.write(script));
    QVERIFY(QFileInfo(script).isExecutable());
    QProcess p;
    // A relative "touch pwned" would create its file in this directory, which is where the last
    // check looks for it.
    p.setWorkingDirectory(dir.path());
    // The record path is added to the inherited environment; a set holding nothing but RECORD
    // would take PATH and the rest away from the script.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RECORD"), record);
    p.setProcessEnvironment(env);
    // The script is started directly, not handed to sh, so its first line and its execute
    // permission are tested too.
    p.start(script, {});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
    QFile f(record);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The fake tool appends one line per argument, so this also shows that it ran exactly once. It
    // works because no argument contains a line break.
    QCOMPARE(QString::fromUtf8(f.readAll()), argv.join(u'\n') + u'\n');
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("pwned"))));
}

void TestRunRecords::kindForFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bat");
    QTest::newRow("bat") << QStringLiteral("/x/run.bat") << true;
    QTest::newRow("BAT") << QStringLiteral("/x/RUN.BAT") << true;
    QTest::newRow("sh") << QStringLiteral("/x/run.sh") << false;
    QTest::newRow("none") << QStringLiteral("/x/run") << false;
    // Only the last suffix decides, and case does not matter.
    QTest::newRow("bat inside") << QStringLiteral("/x/run.bat.txt") << false;
}

void TestRunRecords::kindForFile() {
    QFETCH(QString, name);
    QFETCH(bool, bat);
    QCOMPARE(TBatchScript::kindForFile(name) == TBatchScript::Kind::Bat, bat);
}

void TestRunRecords::clearLogs() {
    QTemporaryDir root;
    const QString logDir = root.filePath(QStringLiteral("logs"));
    QVERIFY(QDir().mkpath(logDir));
    // Creates an empty file for each name the clean-up knows, so a name in the list that is not
    // deleted would keep the folder alive and fail the check below.
    for (const QString& name : PassLogFileNames()) {
        QFile f(QDir(logDir).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString preview = root.filePath(QStringLiteral("preview.sh"));
    QFile pf(preview);
    QVERIFY(pf.open(QIODevice::WriteOnly));
    pf.close();
    ClearLogs(logDir, preview);
    QVERIFY(!QFileInfo::exists(logDir));
    QVERIFY(!QFileInfo::exists(preview));
    ClearLogs(logDir, preview); // nothing left: no harm
}

void TestRunRecords::clearLogsKeepsForeignFiles() {
    QTemporaryDir root;
    const QString logDir = root.filePath(QStringLiteral("logs"));
    QVERIFY(QDir().mkpath(logDir));
    QFile own(QDir(logDir).filePath(QStringLiteral("x264_2pass.log")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.close();
    QFile foreign(QDir(logDir).filePath(QStringLiteral("keep.txt")));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.close();
    // Deletes by known name and not the whole tree: the statistics file goes, keep.txt stays, and
    // the folder stays because it is not empty. A recursive delete would take the user's file with
    // it.
    ClearLogs(logDir);
    QVERIFY(!own.exists());
    QVERIFY(foreign.exists());
    QVERIFY(QFileInfo(logDir).isDir());
}

void TestRunRecords::claimLogDirNeverShares() {
    // Two runs started in the same millisecond want the same folder name; each must get its own,
    // or the first to finish deletes the other's pass statistics mid-run.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // The "sub" folder does not exist yet, so claiming has to create the parents as well.
    const QString wanted = tmp.filePath(QStringLiteral("sub/Orlend_vidmill_2026-12-14@10_00_00.000"));
    const QString first = ClaimLogDir(wanted);
    // A claim creates the folder at once, which is what makes the next call see the name as taken.
    // The suffixes start at _2, and the caller must use the returned path, not the one it asked
    // for.
    const QString second = ClaimLogDir(wanted);
    const QString third = ClaimLogDir(wanted);
    QCOMPARE(first, wanted);
    QCOMPARE(second, wanted + QStringLiteral("_2"));
    QCOMPARE(third, wanted + QStringLiteral("_3"));
    QVERIFY(QFileInfo(second).isDir());
    ClearLogs(first);
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(QFileInfo(second).isDir());
    // An empty result means that no folder was claimed, whether the wish was empty or the path is
    // blocked. No suffix could help below a plain file, so the call has to give up instead of
    // counting on.
    QCOMPARE(ClaimLogDir(QString()), QString());
    // A name blocked by a plain file cannot be claimed at all.
    QFile blocker(tmp.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(ClaimLogDir(tmp.filePath(QStringLiteral("file/x"))), QString());
}

void TestRunRecords::keepDates() {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.mp4"));
    const QString out = dir.filePath(QStringLiteral("out.mp4"));
    for (const QString& p : {in, out}) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The two dates differ so that mixing up modification and access time would show. Both are
    // whole seconds, which keeps the comparison independent of finer file system resolution.
    const QDateTime modified(QDate(2001, 2, 3), QTime(4, 5, 6));
    const QDateTime accessed(QDate(2002, 3, 4), QTime(5, 6, 7));
    {
        // setFileTime needs an open file. The dates are set after the content was written and the
        // file closed, since a later write would replace the modification time.
        QFile f(in);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
        QVERIFY(f.setFileTime(accessed, QFileDevice::FileAccessTime));
    }
    const TFileDates dates = TFileDates::Read(in);
    QVERIFY(dates.bValid);
    QVERIFY(dates.applyTo(out));
    const QFileInfo fi(out);
    QCOMPARE(fi.lastModified(), modified);
    QCOMPARE(fi.lastRead(), accessed);
    // A missing file gives an invalid record instead of made-up dates, and applying an invalid
    // record reports failure.
    QVERIFY(!TFileDates::Read(dir.filePath(QStringLiteral("missing"))).bValid);
    QVERIFY(!TFileDates().applyTo(out));
}

QTEST_GUILESS_MAIN(TestRunRecords)
#include "tst_runrecords.moc"
