/*
 * Runs the VIDARRO_EXE program as a separate process on small generated clips and checks its exit
 * code, its report rows and the files left on disk. Each test gets a fresh numbered folder in
 * FWork from init(), fills it through clip(), then calls run(), or start() and finish() when two
 * processes must overlap. A report row is tab-separated: status, input path, output path, so the
 * tests pick fields with section(). Exit codes seen here are 0 for success, 1 when a row is
 * refused and 2 when the export itself is refused.
 */
#include "TestMedia.h"
#include "UnattendedRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The unattended program where outputs meet links, other inputs, other rows and other
// programs: no input is ever destroyed, no two rows write one file, and what a row reports is
// what happened.
using TestSupport::RunOutput;

namespace {

// A file that cannot be opened yields a marker instead of empty bytes, so an input that was
// readable before a run and is gone afterwards fails the comparison.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Qt Test calls the private slots by name: initTestCase() once, init() before every test function
// and every data row, and a slot ending in _data to supply rows to its namesake. The helpers stay
// out of the slots section so that they are not run as tests.
class TestHostileOutputs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void overwriteNeverDestroysInput_data();
    void overwriteNeverDestroysInput();
    void twoRowsOneOutput_data();
    void twoRowsOneOutput();
    void exportGivesEveryRowItsOwnOutput();
    void twoProgramsIntoOneFolder();
    void linkAtOutputName_data();
    void linkAtOutputName();
    void exportRefusesListedInput();
    void doubleDashEndsOptions();
    void namesComparedExactly();

private:
    QProcess* start(const QStringList& args);
    RunOutput finish(QProcess& p);
    RunOutput run(const QStringList& args);
    QString clip(const QString& name, double seconds = 1.0);

    // Holds the folders of all rows and is removed with its contents when the test object is
    // destroyed.
    QTemporaryDir FRoot;
    QString FWork;
    // Raised before use, so the first folder is "1" and no two rows share leftovers.
    int FCounter = 0;
};

// A failure here makes Qt Test skip the other tests, so a missing ffmpeg or program shows up once
// and not as many unrelated failures.
void TestHostileOutputs::initTestCase() {
    QVERIFY(!TestMedia::ffmpeg().isEmpty());
    QVERIFY(QFileInfo(QStringLiteral(VIDARRO_EXE)).isExecutable());
}

// Creating the nested home folder also creates FWork itself, which clip() needs before it can
// write.
void TestHostileOutputs::init() {
    FWork = FRoot.filePath(QString::number(++FCounter));
    QVERIFY(QDir().mkpath(FWork + QStringLiteral("/home")));
}

// The process is owned by the test object, so callers do not delete it. Pass it to finish() to get
// its result.
QProcess* TestHostileOutputs::start(const QStringList& args) {
    auto* p = new QProcess(this);
    TestSupport::UnattendedRunner(QStringLiteral(VIDARRO_EXE), FWork).start(*p, args);
    return p;
}

RunOutput TestHostileOutputs::finish(QProcess& p) {
    return TestSupport::UnattendedRunner::finish(p);
}

RunOutput TestHostileOutputs::run(const QStringList& args) {
    return TestSupport::UnattendedRunner(QStringLiteral(VIDARRO_EXE), FWork).run(args);
}

// A failed clip only logs a warning and the path is still returned, because QVERIFY cannot be used
// in a function that returns a value. Look for that warning first when a later check fails oddly.
QString TestHostileOutputs::clip(const QString& name, double seconds) {
    const QString path = FWork + u'/' + name;
    QString error;
    if (!TestMedia::makeClip(path, seconds, 160, 120, &error))
        qWarning() << error;
    return path;
}

void TestHostileOutputs::overwriteNeverDestroysInput_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("hard link to the input") << QStringLiteral("hardlink");
    QTest::newRow("symbolic link to another input") << QStringLiteral("symlink");
    QTest::newRow("folder spelled with ..") << QStringLiteral("dotdot");
    QTest::newRow("folder spelled with //") << QStringLiteral("slashes");
}

// In each case the natural output name leads back to a listed input, although the path text
// differs. With overwriting allowed, the bytes of that input must still be unchanged and the first
// row must move to a _001 name.
void TestHostileOutputs::overwriteNeverDestroysInput() {
    QFETCH(QString, kind);
    const QString a = clip(QStringLiteral("a.mkv"));
    const QString b = clip(QStringLiteral("b.mkv"));
    QStringList args = {QStringLiteral("-overwrite=overwrite")};
    QString victim = a;
    QString outName = QStringLiteral("a.mp4");
    if (kind == QLatin1StringView("hardlink")) {
        // Both names now refer to the same file data, so writing a.mp4 in place would change
        // a.mkv. Comparing or resolving paths cannot reveal this, as neither name is a link to the
        // other.
        QCOMPARE(::link(QFile::encodeName(a).constData(),
                        QFile::encodeName(FWork + QStringLiteral("/a.mp4")).constData()),
                 0);
        args << a;
    } else if (kind == QLatin1StringView("symlink")) {
        // Here a.mp4 leads to b.mkv, so converting the first input threatens the second one, which
        // is why b is the victim.
        QVERIFY(QFile::link(b, FWork + QStringLiteral("/a.mp4")));
        victim = b;
        args << a << b;
    } else {
        // The input itself, an MP4, reached through another spelling of its folder.
        const QString in = clip(QStringLiteral("c.mp4"));
        // The folder must exist, since "sub/.." cannot be resolved by the system through a missing
        // directory.
        QVERIFY(QDir().mkpath(FWork + QStringLiteral("/sub")));
        args << (kind == QLatin1StringView("dotdot")
                     ? QStringLiteral("-outdir=") + FWork + QStringLiteral("/sub/..")
                     : QStringLiteral("-outdir=") + FWork + QStringLiteral("//"))
             << in;
        victim = in;
        outName = QStringLiteral("c.mp4");
    }
    // Read after the links are in place and before the run, so any difference comes from the
    // program.
    const QByteArray before = readAll(victim);
    const RunOutput r = run(args);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readAll(victim), before);
    // The row that could not overwrite got a new name and says so.
    QVERIFY2(r.rows.first().startsWith(QStringLiteral("OK - Renamed\t")), qPrintable(r.rows.join(u'\n')));
    QVERIFY(r.rows.first().endsWith(QStringLiteral("_001.mp4")));
    // The new name keeps the base name: a.mp4 becomes a_001.mp4, and c.mp4 becomes c_001.mp4.
    QVERIFY(r.rows.first().contains(outName.left(1) + QStringLiteral("_001.mp4")));
}

void TestHostileOutputs::twoRowsOneOutput_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("outFile");
    QTest::newRow("a.mkv and a.mov, overwrite") << QStringLiteral("overwrite") << false;
    QTest::newRow("-outfile with two inputs, overwrite") << QStringLiteral("overwrite") << true;
    QTest::newRow("a.mkv and a.mov, rename") << QStringLiteral("rename") << false;
}

// Two inputs lead to one output name, either through a shared base name or through -outfile. Under
// rename both rows succeed with separate files; under overwrite the second row must fail, because
// the rule does not extend to files made by the same run.
void TestHostileOutputs::twoRowsOneOutput() {
    QFETCH(QString, rule);
    QFETCH(bool, outFile);
    // Different lengths tell the outputs apart.
    const QString first = clip(QStringLiteral("a.mkv"), 1.0);
    const QString second = clip(QStringLiteral("a.mov"), 3.0);
    QStringList args = {QStringLiteral("-overwrite=") + rule,
                        QStringLiteral("-outdir=") + FWork + QStringLiteral("/out")};
    if (outFile)
        args << QStringLiteral("-outfile=joined.mp4");
    args << first << second;
    const RunOutput r = run(args);
    QCOMPARE(r.rows.size(), 2);
    const QString firstOut = r.rows.at(0).section(u'\t', 2);
    QVERIFY(QFileInfo(firstOut).size() > 0);
    if (rule == QLatin1StringView("rename")) {
        QCOMPARE(r.exitCode, 0);
        const QString secondOut = r.rows.at(1).section(u'\t', 2);
        QVERIFY(secondOut != firstOut);
        QVERIFY(secondOut.endsWith(QStringLiteral("_001.mp4")));
        // The second clip lasts 3 seconds against 1, so its larger output shows that the contents
        // were not swapped.
        QVERIFY(QFileInfo(secondOut).size() > QFileInfo(firstOut).size());
        return;
    }
    // The second row is refused, and the first row's output is still the first row's.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.rows.at(1).startsWith(QStringLiteral("Error (written by an earlier file of this run)\t")),
             qPrintable(r.rows.at(1)));
    // The limit of 2.0 seconds lies between the two clip lengths: about 1 passes, while about 3
    // would mean the second row had replaced the first output.
    const QByteArray probe = TestMedia::probeEntry(firstOut, QStringLiteral("format=duration"));
    QVERIFY2(!probe.isEmpty() && probe.toDouble() < 2.0, probe.constData());
    QVERIFY(r.err.contains(QStringLiteral("written by an earlier file of this run")));
}

void TestHostileOutputs::exportGivesEveryRowItsOwnOutput() {
    const QString first = clip(QStringLiteral("a.mkv"));
    const QString second = clip(QStringLiteral("a.mov"));
    const QString script = FWork + QStringLiteral("/convert.sh");
    const RunOutput r =
        run({QStringLiteral("-overwrite=rename"), QStringLiteral("-export=") + script, first, second});
    QCOMPARE(r.exitCode, 0);
    const QString text = QString::fromUtf8(readAll(script));
    // The closing quote is part of the search, so only the complete path matches.
    QVERIFY2(text.contains(u'\'' + FWork + QStringLiteral("/a.mp4'")), qPrintable(text));
    // Nothing named a.mp4 is on disk at this point, so the second name can only come from
    // remembering what the first row was given.
    QVERIFY2(text.contains(u'\'' + FWork + QStringLiteral("/a_001.mp4'")), qPrintable(text));
    // Exporting plans outputs; it creates none.
    QVERIFY(!QFileInfo::exists(FWork + QStringLiteral("/a.mp4")));
}

// Both processes are started before either is waited for, so they compete for the same output
// name. Neither can know the other's rows, so the separation has to hold through the shared
// folder.
void TestHostileOutputs::twoProgramsIntoOneFolder() {
    const QString in = clip(QStringLiteral("same.mkv"), 2.0);
    const QString outDir = FWork + QStringLiteral("/shared");
    const QStringList args = {QStringLiteral("-overwrite=rename"), QStringLiteral("-outdir=") + outDir, in};
    QProcess* one = start(args);
    QProcess* two = start(args);
    const RunOutput r1 = finish(*one);
    const RunOutput r2 = finish(*two);
    QCOMPARE(r1.exitCode, 0);
    QCOMPARE(r2.exitCode, 0);
    // value(0) gives an empty string when there is no row, where at(0) would abort the whole test
    // program.
    const QString out1 = r1.rows.value(0).section(u'\t', 2);
    const QString out2 = r2.rows.value(0).section(u'\t', 2);
    QVERIFY2(out1 != out2, qPrintable(out1));
    // Exactly one file per program may remain. Names starting with a dot are not counted, as
    // QDir::Hidden is not requested.
    QCOMPARE(QDir(outDir).entryList(QDir::Files).size(), 2);
    for (const QString& out : {out1, out2}) {
        const QByteArray probe = TestMedia::probeEntry(out, QStringLiteral("format=duration"));
        // A full output lasts about 2 seconds, so the 1.5 limit catches one that was cut short.
        QVERIFY2(probe.toDouble() > 1.5, qPrintable(out));
    }
}

void TestHostileOutputs::linkAtOutputName_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("outName");
    QTest::newRow("rename") << QStringLiteral("rename") << QStringLiteral("in_001.mp4");
    QTest::newRow("overwrite") << QStringLiteral("overwrite") << QStringLiteral("in.mp4");
    QTest::newRow("skip") << QStringLiteral("skip") << QStringLiteral("in.mp4");
}

// The link counts as an occupied name although its target is missing: rename moves on to
// in_001.mp4, skip leaves the link alone, and overwrite puts a real file in its place.
void TestHostileOutputs::linkAtOutputName() {
    QFETCH(QString, rule);
    QFETCH(QString, outName);
    // A link that points nowhere yet: writing through it would create a file elsewhere.
    const QString in = clip(QStringLiteral("in.mkv"));
    QVERIFY(QDir().mkpath(FWork + QStringLiteral("/elsewhere")));
    const QString target = FWork + QStringLiteral("/elsewhere/target.mp4");
    QVERIFY(QFile::link(target, FWork + QStringLiteral("/in.mp4")));
    const RunOutput r = run({QStringLiteral("-overwrite=") + rule, in});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(r.rows.value(0).section(u'\t', 2), FWork + u'/' + outName);
    if (rule == QLatin1StringView("skip")) {
        QVERIFY(r.rows.value(0).startsWith(QStringLiteral("Skipped\t")));
        QVERIFY(QFileInfo(FWork + QStringLiteral("/in.mp4")).isSymLink());
    } else {
        // Checked apart from the size, because size() follows links and would accept a file
        // written elsewhere.
        QVERIFY(!QFileInfo(FWork + u'/' + outName).isSymLink());
        QVERIFY(QFileInfo(FWork + u'/' + outName).size() > 0);
    }
}

// The export script is aimed at the input itself. The run must stop with code 2, name the path in
// its error output and leave the clip as it was.
void TestHostileOutputs::exportRefusesListedInput() {
    const QString in = clip(QStringLiteral("in.mkv"));
    const QByteArray before = readAll(in);
    const RunOutput r = run({QStringLiteral("-export=") + in, in});
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(readAll(in), before);
    QVERIFY(!r.err.contains(QStringLiteral("Exported to")));
    QVERIFY2(r.err.contains(in), qPrintable(r.err));
}

void TestHostileOutputs::doubleDashEndsOptions() {
    // A file named like an option, as a shell pattern hands it over.
    clip(QStringLiteral("-outfile=keep.mkv"));
    // The name is passed without a folder, since a leading path would hide the dash. Without "--"
    // it would read as the option that names the output keep.mkv, which the last file check rules
    // out.
    const RunOutput r = run({QStringLiteral("--"), QStringLiteral("-outfile=keep.mkv")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.rows.size(), 1);
    QVERIFY2(r.rows.first().startsWith(QStringLiteral("Done\t")), qPrintable(r.rows.first()));
    QVERIFY(QFileInfo(FWork + QStringLiteral("/-outfile=keep.mp4")).size() > 0);
    QVERIFY(!QFileInfo::exists(FWork + QStringLiteral("/keep.mkv")));

    QProcess help;
    help.start(QStringLiteral(VIDARRO_EXE), {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(10000));
    // The pattern asks for a help line of its own, so a mention of "--" inside another option's
    // text does not count.
    QVERIFY(QString::fromUtf8(help.readAllStandardOutput()).contains(QStringLiteral("\n  --   ")));
}

// Needs a file system that tells letter case apart; otherwise Clip.mkv and clip.mkv would be one
// file.
void TestHostileOutputs::namesComparedExactly() {
    // Blanks belong to the name, and letter case tells files apart.
    const QString blank = clip(QStringLiteral(" clip.mkv"));
    const QString upper = clip(QStringLiteral("Clip.mkv"));
    const QString lower = clip(QStringLiteral("clip.mkv"), 2.0);
    const RunOutput r =
        run({QStringLiteral("-outdir=") + FWork + QStringLiteral("/out"), blank, upper, lower});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.rows.size(), 3);
    // The whole row is compared, so a trimmed blank in either the reported input or the output
    // name fails.
    QCOMPARE(r.rows.at(0),
             QStringLiteral("Done\t") + blank + u'\t' + FWork + QStringLiteral("/out/ clip.mp4"));
    QCOMPARE(r.rows.at(1).section(u'\t', 1, 1), upper);
    QCOMPARE(r.rows.at(2).section(u'\t', 1, 1), lower);
}

// Supplies a main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestHostileOutputs)
#include "tst_hostileoutputs.moc"
