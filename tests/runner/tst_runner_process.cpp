/*
 * Tests the console runner against real child processes, mostly small shell scripts whose
 * behaviour is known in advance. Most tests start a child, let it print a marker such as "ready",
 * act on it from the line callback while the run is still in progress, and then check exit code
 * and collected lines. Children that should be gone are looked up by process id in /proc. The last
 * group does the same for the runner object, which keeps executable, folder and text between runs.
 * The temporary folder and the script that prints its arguments are shared by the tests.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

#include "TestFiles.h"

#include "base/runner/ConsoleRunner.h"
#include "base/runner/LineListSplitter.h"

namespace {

// A process that has ended (or only waits to be reaped) counts as gone.
bool processGone(qint64 pid) {
    QFile stat(u"/proc/"_qs + QString::number(pid) + u"/stat"_qs);
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The program name stands in parentheses and may itself contain blanks or parentheses, so the
    // search is for the last one. The state letter follows after one blank: in "42 (sleep) Z 1"
    // the parenthesis is at 9 and the Z at 11.
    const qsizetype close = text.lastIndexOf(')');
    // Text without a parenthesis counts as gone too, as when the process vanishes between opening
    // the file and reading it.
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

bool waitGone(qint64 pid) {
    // Polls for up to ten seconds, since a killed process may take a moment to disappear.
    return QTest::qWaitFor([pid] { return processGone(pid); }, 10000);
}

} // namespace

class TestRunnerProcess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void argumentsReachChildWhole_data();
    void argumentsReachChildWhole();
    void startFailureCarriesSystemText_data();
    void startFailureCarriesSystemText();
    void exitCode_data();
    void exitCode();
    void outputAndErrorMergedInOrder();
    void bytesThroughRealPipe();
    void stopRequestReachesRunningChild();
    void sendWithoutRunFails();
    void sendFailsWhenChildClosedItsInput();
    void closedOutputStillRunningGives259();
    void silentChildIsWatchedAndEnded();
    void timeLimitEndsChild();
    void workingDirectory_data();
    void workingDirectory();
    void hiddenChildHasNoDisplay();
    void terminateScriptIgnoringStop();
    void terminateByProgramNameOnly();
    void childDoesNotOutliveRunner();
    void appRunnerCommandLine_data();
    void appRunnerCommandLine();
    void appRunnerFolderFollowsExecutable();
    void appRunnerCollectsText();
    void appRunnerStillRunningGives259();

private:
    QTemporaryDir FDir;
    QString FArgvScript;
};

void TestRunnerProcess::initTestCase() {
    QVERIFY(FDir.isValid());
    // The shell's printf repeats its format for each argument, so every argument comes back on a
    // line of its own and can be compared one by one.
    FArgvScript = TestSupport::writeScript(FDir.filePath(u"argv.sh"_qs), "printf '%s\\r\\n' \"$@\"\n");
    QVERIFY(!FArgvScript.isEmpty());
}

void TestRunnerProcess::argumentsReachChildWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks") << u"my holiday clip.mp4"_qs;
    QTest::newRow("double quotes") << u"the \"best\" take.mkv"_qs;
    QTest::newRow("single quotes") << u"it's 'here'.mp4"_qs;
    QTest::newRow("dollar") << u"$HOME $(rm -rf x) `id`.mp4"_qs;
    QTest::newRow("percent") << u"100% %PATH%.mp4"_qs;
    QTest::newRow("backslashes") << u"a\\b\\\"c\\"_qs;
    QTest::newRow("non-ascii") << u"Ünïcødé 映画 ñ.mkv"_qs;
    QTest::newRow("leading dash") << u"-y -i evil.mp4"_qs;
    QTest::newRow("semicolon and pipe") << u"a; b | c & d > e.mp4"_qs;
}

void TestRunnerProcess::argumentsReachChildWhole() {
    QFETCH(QString, name);
    // The name is put between quotes without any escaping. That only works because the same name
    // is also passed to the splitter as a value to take whole.
    const QString text = u"-i \""_qs + name + u"\" -c copy \"out.mp4\""_qs;
    QStringList output;
    const quint32 code =
        RunConsoleAppArgs(FArgvScript, SplitCommandLine(text, {name}), output, QString(), ConsoleShowHide);
    QCOMPARE(code, 0u);
    // The empty last entry is the line begun by the final line end. Other tests expect it as well
    // wherever the output ends with one.
    QCOMPARE(output, (QStringList{u"-i"_qs, name, u"-c"_qs, u"copy"_qs, u"out.mp4"_qs, QString()}));

    // Names without quotes or backslashes also pass through the plain argument text.
    if (!name.contains(u'"') && !name.contains(u'\\')) {
        // Emptied first, so entry 1 can only come from this second run.
        output.clear();
        QCOMPARE(RunConsoleApp(FArgvScript, text, output, QString(), ConsoleShowHide), 0u);
        QCOMPARE(output.at(1), name);
    }
}

void TestRunnerProcess::startFailureCarriesSystemText_data() {
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("workDir");
    QTest::addColumn<QString>("systemText");
    const QString plain = FDir.path() + u"/plain.txt"_qs;
    QFile f(plain);
    // A newly written file has no execute permission, which is what makes the system refuse it in
    // the "not executable" row.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a program\n");
    f.close();
    QTest::newRow("missing program") << FDir.path() + u"/no-such-tool"_qs << QString()
                                     << u"No such file or directory"_qs;
    QTest::newRow("missing program in missing folder")
        << u"/no/such/folder/ffmpeg"_qs << QString() << u"No such file or directory"_qs;
    QTest::newRow("not executable") << plain << QString() << u"Permission denied"_qs;
    // The program itself exists here. The failure comes from the folder alone and still has to be
    // reported as a failed start.
    QTest::newRow("missing working folder")
        << FArgvScript << FDir.path() + u"/gone"_qs << u"No such file or directory"_qs;
}

void TestRunnerProcess::startFailureCarriesSystemText() {
    QFETCH(QString, exe);
    QFETCH(QString, workDir);
    QFETCH(QString, systemText);
    // The list starts with an entry so that the test can see that a failed start leaves the
    // caller's list untouched.
    QStringList output{u"kept"_qs};
    try {
        RunConsoleApp(exe, u"-version"_qs, output, workDir, ConsoleShowHide);
        QFAIL("no error");
    } catch (const ERunnerError& e) {
        QVERIFY2(e.message().contains(systemText), qPrintable(e.message()));
    }
    QCOMPARE(output, QStringList{u"kept"_qs});
    // After the failed start no run may be left registered that would accept input.
    QVERIFY(!SendToConsoleApp(u"q"_qs));

    TConsoleAppRunner runner;
    runner.SetExecutable(exe);
    runner.SetExeCurrentDir(workDir);
    QVERIFY_THROWS_EXCEPTION(ERunnerError, runner.Execute());
    QCOMPARE(runner.ConProcessID(), 0u);
}

void TestRunnerProcess::exitCode_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<quint32>("code");
    QTest::newRow("success") << u"exit 0"_qs << 0u;
    QTest::newRow("failure") << u"echo failed; exit 3"_qs << 3u;
    QTest::newRow("large code") << u"exit 255"_qs << 255u;
    // The shell kills itself with signal 9, and a death by signal is reported as 128 plus its
    // number, so 137 here.
    QTest::newRow("killed by a signal") << u"kill -9 $$"_qs << quint32(128 + SIGKILL);
}

void TestRunnerProcess::exitCode() {
    QFETCH(QString, command);
    QFETCH(quint32, code);
    QStringList output;
    QCOMPARE(RunConsoleAppArgs(u"/bin/sh"_qs, {u"-c"_qs, command}, output, QString(), ConsoleShowHide), code);
}

void TestRunnerProcess::outputAndErrorMergedInOrder() {
    QStringList output;
    // The error line stands between two output lines. Were the two streams read separately, this
    // order could not be relied on.
    const quint32 code = RunConsoleAppArgs(
        u"/bin/sh"_qs, {u"-c"_qs, u"printf 'out1\\r\\n'; printf 'err1\\r\\n' >&2; printf 'out2\\r\\n'"_qs},
        output, QString(), ConsoleShowHide);
    QCOMPARE(code, 0u);
    QCOMPARE(output, (QStringList{u"out1"_qs, u"err1"_qs, u"out2"_qs, QString()}));
}

void TestRunnerProcess::bytesThroughRealPipe() {
    // Progress lines, a 50 000-byte line, bytes that are not UTF-8 and no final line end.
    const QByteArray bytes =
        "frame=1\rframe=2\r\n" + QByteArray(50000, 'x') + "\r\nbad \xff\xfe end\r\nno end";
    const QString path = FDir.path() + u"/bytes.bin"_qs;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    QStringList output;
    int lines = 0;
    QCOMPARE(
        RunConsoleAppArgs(u"/bin/cat"_qs, {path}, output, QString(), ConsoleShowHide, [&lines] { ++lines; }),
        0u);
    // The expected list comes from the splitter fed with the same bytes in one piece. The pipe
    // delivers them in chunks of unknown size, so equal lists show that chunk borders do not
    // change the result.
    QStringList expected;
    TLineListSplitter splitter(expected);
    splitter.feed(bytes);
    splitter.finish();
    QCOMPARE(output, expected);
    // The bare carriage return lets frame=2 replace frame=1 in the same entry.
    QCOMPARE(output.first(), u"frame=2"_qs);
    // The long line is cut into five entries, 1 to 5, which puts the line with the invalid bytes
    // at 6. Each of those bytes becomes one replacement character.
    QCOMPARE(output.mid(1, 5).join(QString()), QString(50000, u'x'));
    QCOMPARE(output.at(6), u"bad \uFFFD\uFFFD end"_qs);
    QCOMPARE(output.last(), u"no end"_qs);
    // Two progress updates, five pieces of the long line, the "bad" line and the unfinished last
    // line make nine calls, though the list has only eight entries because frame=2 replaced
    // frame=1.
    QCOMPARE(lines, 2 + 5 + 1 + 1);
}

void TestRunnerProcess::stopRequestReachesRunningChild() {
    // The child answers only after the stop byte, which is sent from the line handler while it runs.
    const QString script = TestSupport::writeScript(
        FDir.filePath(u"stop.sh"_qs),
        "printf 'ready\\r\\n'\nc=$(head -c 1)\nprintf 'got %s\\r\\n' \"$c\"\nexit 0\n");
    QStringList output;
    QList<bool> sent;
    const quint32 code = RunConsoleApp(script, QString(), output, QString(), ConsoleShowHide, [&] {
        // The callback runs for later lines too, so it sends only on the marker. The list of
        // results then also proves that exactly one byte was sent.
        if (output.last() == u"ready"_qs)
            sent << SendToConsoleApp(u"q"_qs);
    });
    QCOMPARE(code, 0u);
    QCOMPARE(sent, QList<bool>{true});
    QCOMPARE(output, (QStringList{u"ready"_qs, u"got q"_qs, QString()}));
}

void TestRunnerProcess::sendWithoutRunFails() {
    QVERIFY(!SendToConsoleApp(u"q"_qs));
    // Not after a run either, nor from the final emit once the child has ended.
    QStringList output;
    QList<bool> sent;
    // The program prints nothing, so the callback runs just once, at the end, when the child no
    // longer accepts input.
    RunConsoleAppArgs(u"/bin/true"_qs, {}, output, QString(), ConsoleShowHide,
                      [&sent] { sent << SendToConsoleApp(u"q"_qs); });
    QCOMPARE(sent, QList<bool>{false});
    QVERIFY(!SendToConsoleApp(u"q"_qs));
}

void TestRunnerProcess::sendFailsWhenChildClosedItsInput() {
    QStringList output;
    QList<bool> sent;
    const quint32 code =
        RunConsoleAppArgs(u"/bin/sh"_qs, {u"-c"_qs, u"exec <&-; printf 'ready\\r\\n'; sleep 0.5"_qs}, output,
                          QString(), ConsoleShowHide, [&] {
                              if (output.last() == u"ready"_qs)
                                  sent << SendToConsoleApp(u"q"_qs);
                          });
    QCOMPARE(code, 0u);
    QCOMPARE(sent, QList<bool>{false});
}

void TestRunnerProcess::closedOutputStillRunningGives259() {
    QStringList output;
    const quint32 code =
        RunConsoleAppArgs(u"/bin/sh"_qs, {u"-c"_qs, u"printf '%s\\r\\n' $$; exec >&- 2>&-; exec sleep 60"_qs},
                          output, QString(), ConsoleShowHide);
    QCOMPARE(code, ConsoleStillActiveCode);
    QCOMPARE(output.size(), 2);
    // It is not left behind.
    QVERIFY(waitGone(output.first().toLongLong()));
}

void TestRunnerProcess::silentChildIsWatchedAndEnded() {
    // A child that prints nothing still lets the caller look at its stop request regularly, and
    // the caller's answer ends it at once.
    QStringList output;
    int ticks = 0;
    TRunWatch watch;
    // Answers true on the fifth call. A count of exactly five below shows that the runner does not
    // ask again after that.
    watch.onTick = [&] { return ++ticks == 5; };
    const quint32 code =
        RunConsoleAppWatched(u"/bin/sh"_qs, {u"-c"_qs, u"trap '' INT TERM; exec sleep 60"_qs}, output,
                             QString(), ConsoleShowHide, watch);
    QCOMPARE(ticks, 5);
    QCOMPARE(code, ProbeEndedCode);
    QCOMPARE(output, QStringList{QString()});
}

void TestRunnerProcess::timeLimitEndsChild() {
    QStringList output;
    TRunWatch watch;
    // Far shorter than the 60 seconds the child sleeps, yet long enough for its first line to
    // arrive. The same limit serves the second run below.
    watch.TimeLimitMs = 300;
    const quint32 code =
        RunConsoleAppWatched(u"/bin/sh"_qs, {u"-c"_qs, u"printf 'started\\n'; exec sleep 60"_qs}, output,
                             QString(), ConsoleShowHide, watch);
    QCOMPARE(code, ProbeEndedCode);
    QCOMPARE(output.first(), u"started"_qs);
    // A child that ends in time keeps its own exit code.
    QCOMPARE(RunConsoleAppWatched(u"/bin/sh"_qs, {u"-c"_qs, u"exit 4"_qs}, output, QString(), ConsoleShowHide,
                                  watch),
             4u);
}

void TestRunnerProcess::workingDirectory_data() {
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("workDir");
    QTest::addColumn<QString>("expected");
    // pwd -P prints the path with links resolved. The expected values are canonical paths for the
    // same reason, since the temporary folder may be reached through a link.
    const QString pwd =
        TestSupport::writeScript(FDir.filePath(u"pwd.sh"_qs), "printf '%s\\r\\n' \"$(pwd -P)\"\n");
    QVERIFY(QDir(FDir.path()).mkpath(u"sub"_qs));
    const QString real = QFileInfo(FDir.path()).canonicalFilePath();
    QTest::newRow("empty: the program's folder") << pwd << QString() << real;
    QTest::newRow("given folder") << pwd << FDir.path() + u"/sub"_qs << real + u"/sub"_qs;
    // A bare name has no folder of its own to run in, so the home folder is used instead.
    QTest::newRow("program found on PATH: home")
        << u"pwd"_qs << QString() << QFileInfo(QDir::homePath()).canonicalFilePath();
}

void TestRunnerProcess::workingDirectory() {
    QFETCH(QString, exe);
    QFETCH(QString, workDir);
    QFETCH(QString, expected);
    QStringList output;
    // The script already contains -P, so only the bare program gets it as an argument.
    QCOMPARE(RunConsoleAppArgs(exe, exe == u"pwd"_qs ? QStringList{u"-P"_qs} : QStringList{}, output, workDir,
                               ConsoleShowHide),
             0u);
    QCOMPARE(output.first(), expected);
}

void TestRunnerProcess::hiddenChildHasNoDisplay() {
    qputenv("DISPLAY", ":42");
    // "${DISPLAY-none}" gives "none" only if the variable is unset; an empty one would give an
    // empty line. The hidden run must therefore remove it, not just blank it.
    const QStringList args{u"-c"_qs, u"printf '%s\\r\\n' \"${DISPLAY-none}\""_qs};
    QStringList hidden, shown;
    RunConsoleAppArgs(u"/bin/sh"_qs, args, hidden, QString(), ConsoleShowHide);
    RunConsoleAppArgs(u"/bin/sh"_qs, args, shown, QString(), ConsoleShowNormal);
    QCOMPARE(hidden.first(), u"none"_qs);
    QCOMPARE(shown.first(), u":42"_qs);
}

void TestRunnerProcess::terminateScriptIgnoringStop() {
    // A stubborn child: reads a whole line that never comes, so "q" does nothing. Beside it a
    // process of the same program that is not our child must survive.
    const QString script = TestSupport::writeScript(
        FDir.filePath(u"stubborn.sh"_qs), "printf 'ready\\r\\n'\nwhile read -r line; do :; done\nexit 0\n");
    // The outer shell starts a pipeline in the background, prints the id of its last process, the
    // script, and ends. The script is then nobody's child here, and the sleep holds its input open
    // so that it keeps waiting. Its output goes to /dev/null so that it does not hold the pipe
    // that is read here.
    QProcess stranger;
    stranger.start(u"/bin/sh"_qs,
                   {u"-c"_qs, u"sleep 20 2>/dev/null | '"_qs + script + u"' >/dev/null 2>&1 & echo $!"_qs});
    QVERIFY(stranger.waitForFinished(5000));
    const qint64 strangerPid = stranger.readAllStandardOutput().trimmed().toLongLong();
    QVERIFY(strangerPid > 0);

    QStringList output;
    // otherProgram starts as true, so the false expected below can only come from the call made in
    // the callback.
    bool sent = false, otherProgram = true, terminated = false;
    const quint32 code = RunConsoleApp(script, QString(), output, QString(), ConsoleShowHide, [&] {
        if (output.last() != u"ready"_qs)
            return;
        // The send succeeds because the script does read its input, but without a line end the
        // read never returns. Only the termination further down ends the run.
        sent = SendToConsoleApp(u"q"_qs);
        otherProgram = TerminateApp(u"/bin/true"_qs);
        terminated = TerminateApp(script);
    });
    QVERIFY(sent);
    QVERIFY(!otherProgram);
    QVERIFY(terminated);
    QVERIFY(code != 0);
    // Same script, but not started by the runner: ending by program name must be limited to the
    // runner's own child.
    QVERIFY(!processGone(strangerPid));
    ::kill(pid_t(strangerPid), SIGKILL);
}

void TestRunnerProcess::terminateByProgramNameOnly() {
    // A binary child, named without a folder: found on PATH like the runner found it.
    QStringList output;
    bool terminated = false;
    const quint32 code =
        RunConsoleAppArgs(u"/bin/sh"_qs, {u"-c"_qs, u"printf 'ready\\r\\n'; exec sleep 60"_qs}, output,
                          QString(), ConsoleShowHide, [&] {
                              if (output.last() == u"ready"_qs) {
                                  QTest::qWait(200); // let the shell become sleep
                                  // The runner started /bin/sh, so a match on "sleep" shows that
                                  // the name is compared with what the child runs now and not with
                                  // what was started.
                                  terminated = TerminateApp(u"sleep"_qs);
                              }
                          });
    QVERIFY(terminated);
    QCOMPARE(code, quint32(128 + SIGKILL));
    // The run is over, so the same name finds no child any more.
    QVERIFY(!TerminateApp(u"sleep"_qs));
}

void TestRunnerProcess::childDoesNotOutliveRunner() {
    const QString pidFile = FDir.path() + u"/grandchild.pid"_qs;
    QProcess helper;
    helper.start(QStringLiteral(RUNNER_ORPHAN_HELPER), {pidFile});
    QVERIFY(helper.waitForStarted(5000));
    // The helper's shell writes the id to a temporary name and then renames it, so once this file
    // exists its content is complete.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(pidFile); }, 10000));
    QFile f(pidFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const qint64 grandchild = f.readAll().trimmed().toLongLong();
    QVERIFY(grandchild > 0);
    // Must be seen alive before the helper is killed, or its absence later would prove nothing.
    QVERIFY(!processGone(grandchild));

    ::kill(pid_t(helper.processId()), SIGKILL);
    // SIGKILL gives the helper no chance to clean up, so the grandchild's end cannot depend on
    // code that runs when the helper exits.
    QVERIFY(helper.waitForFinished(5000));
    QVERIFY(waitGone(grandchild));
}

void TestRunnerProcess::appRunnerCommandLine_data() {
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("with arguments") << u"/usr/bin/ffprobe"_qs << u"-hide_banner -show_format"_qs
                                    << u"/usr/bin/ffprobe -hide_banner -show_format"_qs;
    QTest::newRow("blank arguments") << u"/usr/bin/ffprobe"_qs << u"   "_qs << u"/usr/bin/ffprobe"_qs;
    // Without an executable the text is empty, even though arguments are set.
    QTest::newRow("no executable") << QString() << u"-i x"_qs << QString();
    // The blank in the path stays bare, so this text cannot be split back reliably into program
    // and arguments.
    QTest::newRow("path not quoted") << u"/opt/my tools/ffprobe"_qs << u"-i \"a b\""_qs
                                     << u"/opt/my tools/ffprobe -i \"a b\""_qs;
}

void TestRunnerProcess::appRunnerCommandLine() {
    QFETCH(QString, exe);
    QFETCH(QString, params);
    QFETCH(QString, commandLine);
    TConsoleAppRunner runner;
    runner.SetExecutable(exe);
    runner.SetParams(params);
    QCOMPARE(runner.GetCommandLine(), commandLine);
}

void TestRunnerProcess::appRunnerFolderFollowsExecutable() {
    TConsoleAppRunner runner;
    runner.SetExecutable(u"/usr/bin/ffprobe"_qs);
    QCOMPARE(runner.ExeCurrentDir(), u"/usr/bin"_qs);
    // An existing folder stays when the executable changes; a missing one follows it.
    runner.SetExeCurrentDir(FDir.path());
    runner.SetExecutable(u"/bin/sh"_qs);
    QCOMPARE(runner.ExeCurrentDir(), FDir.path());
    runner.SetExeCurrentDir(FDir.path() + u"/missing"_qs);
    runner.SetExecutable(u"/usr/bin/env"_qs);
    QCOMPARE(runner.ExeCurrentDir(), u"/usr/bin"_qs);
    // An empty folder does not clear the setting: the folder of the executable stays in force.
    runner.SetExeCurrentDir(QString());
    QCOMPARE(runner.ExeCurrentDir(), u"/usr/bin"_qs);

    TConsoleAppRunner empty;
    // A runner without an executable reports false with exit code 1 and does not throw, unlike a
    // start that the system refuses.
    QVERIFY(!empty.Execute());
    QCOMPARE(empty.ConExitCode(), 1u);
}

void TestRunnerProcess::appRunnerCollectsText() {
    const QString script = TestSupport::writeScript(FDir.filePath(u"text.sh"_qs),
                                                    "printf 'a\\nb\\n'\nprintf 'noise\\n' >&2\nexit 4\n");
    TConsoleAppRunner runner;
    QList<quint32> handles;
    QStringList pieces;
    // Notes the handle with each piece, so the test can check that one run passes the same nonzero
    // value from first to last call.
    runner.SetOnConsoleNewLine([&](quint32 handle, const QString& text) {
        handles << handle;
        pieces << text;
    });
    QVERIFY(runner.Execute(script, QString(), QString(), false));
    QCOMPARE(runner.ConExitCode(), 4u);
    QCOMPARE(runner.ConsoleOutput(), u"a\r\nb\r\n"_qs);
    // Each line arrives with its line end turned into CR LF, and one last call with an empty text
    // marks the end of the output.
    QCOMPARE(pieces, (QStringList{u"a\r\n"_qs, u"b\r\n"_qs, QString()}));
    QVERIFY(handles.first() != 0);
    QCOMPARE(handles.first(), handles.last());
    // Handle and process id are valid only while the child runs and go back to 0 afterwards.
    QCOMPARE(runner.ConProcessHandle(), 0u);
    QCOMPARE(runner.ConProcessID(), 0u);

    // Standard error only when asked for; a new run starts from an empty text.
    runner.SetIncludeStdErrorInOutput(true);
    // Runs the script given to the first Execute again, since the runner keeps its executable.
    // Were the old text kept as well, a and b would appear twice below.
    QVERIFY(runner.Execute());
    QCOMPARE(runner.ConsoleOutput(), u"a\r\nb\r\nnoise\r\n"_qs);
}

void TestRunnerProcess::appRunnerStillRunningGives259() {
    TConsoleAppRunner runner;
    // How long the runner waits for the child to exit after its output has closed. The child
    // sleeps for 60 seconds, so 200 ms always run out and the still-active code is returned.
    runner.SetTerminationWaitTime(200);
    QVERIFY(runner.Execute(u"/bin/sh"_qs, u"-c \"echo $$; exec >&-; exec sleep 60\""_qs, QString(), false));
    QCOMPARE(runner.ConExitCode(), ConsoleStillActiveCode);
    // The text is the id followed by CR LF, so the part before the first carriage return is the
    // number alone.
    const QString pid = runner.ConsoleOutput().section(u'\r', 0, 0);
    QVERIFY(waitGone(pid.toLongLong()));
}

QTEST_GUILESS_MAIN(TestRunnerProcess)
#include "tst_runner_process.moc"
