/*
 * Runs real FFmpeg and ffplay processes through the preview object and inspects them from outside
 * by process id. Most tests start a player alone or an encoder piped into a player, note the ids
 * while both run, then end the preview by one particular route: a stop, a closed player, a second
 * start or destruction. Afterwards the noted ids must be dead, and where a signal spy is attached
 * the finished signal must have come the expected number of times. The clip and the player path
 * are prepared once and shared by the tests.
 */
#include "ProcInfo.h"
#include "TestMedia.h"
#include "base/runner/PreviewProcesses.h"
#include "base/runner/RunnerError.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The preview's programs: the real player (SDL's dummy drivers stand in for a screen and a sound
// card) alone or fed by the real FFmpeg through a pipe, with the argument vectors they are given
// and an end that leaves nothing running.
class TestPreviewProcesses : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void playerGetsTheVectorUnchanged_data();
    void playerGetsTheVectorUnchanged();
    void encoderPipesIntoThePlayer();
    void closedPlayerEndsTheEncoder();
    void playerOutlivesAFinishedEncoder();
    void secondStartEndsTheFirst();
    void missingProgramsStartNothing();
    void destructionEndsThePreview();

private:
    QStringList longEncoderArgs() const;

    QTemporaryDir FDir;
    QString FClip;
    QString FPlayer;
};

void TestPreviewProcesses::initTestCase() {
    // Set before the first player starts, because a child takes its environment from this process
    // when it is created.
    qputenv("SDL_VIDEODRIVER", "dummy");
    qputenv("SDL_AUDIODRIVER", "dummy");
    FPlayer = QStandardPaths::findExecutable(u"ffplay"_s);
    // A failed check in initTestCase keeps Qt Test from running the other test functions, so they
    // can rely on the player and the clip being there.
    QVERIFY2(!FPlayer.isEmpty(), "ffplay is needed");
    QVERIFY(!TestMedia::ffmpeg().isEmpty());
    FClip = FDir.filePath(u"clip.mp4"_s);
    QString error;
    QVERIFY2(TestMedia::makeClip(FClip, 1.0, 160, 120, &error), qPrintable(error));
}

// FFmpeg kept busy at the pace of real time, so it still runs when the test looks at it.
QStringList TestPreviewProcesses::longEncoderArgs() const {
    // The -re option reads the 60-second source at its native rate, so the encoder lasts about a
    // minute unless it is ended. The final "-" sends the Matroska stream to standard output, where
    // the pipe to the player begins.
    return {u"-hide_banner"_s, u"-re"_s,   u"-f"_s, u"lavfi"_s,    u"-i"_s, u"testsrc2=s=160x120:d=60"_s,
            u"-c:v"_s,         u"mpeg4"_s, u"-f"_s, u"matroska"_s, u"-"_s};
}

void TestPreviewProcesses::playerGetsTheVectorUnchanged_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << u"clip copy.mp4"_s;
    QTest::newRow("quotes, dollar, percent") << u"a 'b' \"c\" $HOME %PATH% 100%.mp4"_s;
    QTest::newRow("non-ascii") << u"Grüße 日本 ñ.mp4"_s;
    QTest::newRow("leading dash") << u"-y -i x.mp4"_s;
}

void TestPreviewProcesses::playerGetsTheVectorUnchanged() {
    QFETCH(QString, name);
    const QString path = FDir.filePath(name);
    // QFile::copy refuses to overwrite an existing file, so a leftover of the same name has to go
    // first.
    QFile::remove(path);
    QVERIFY(QFile::copy(FClip, path));
    const QStringList args = {u"-i"_s, path, u"-sn"_s, u"-window_title"_s,
                              u"Vidarro - "_s + name + u" - Press Q to exit!"_s};
    TPreviewProcesses preview;
    // The spy is attached before the start, so a signal sent as early as the start itself would be
    // counted too.
    QSignalSpy finished(&preview, &TPreviewProcesses::finished);
    preview.startPlayer(FPlayer, args);
    QVERIFY(preview.isRunning());
    const qint64 pid = preview.playerProcessId();
    // Read once the child has replaced this program's image with the player's.
    QTRY_COMPARE(ProcInfo::commandLine(pid), QStringList{FPlayer} + args);
    // The player opened exactly that file: the name reached it whole.
    QVERIFY2(QTest::qWaitFor([&] { return ProcInfo::openFiles(pid).contains(path); }, 20000),
             qPrintable(ProcInfo::openFiles(pid).join(u", "_s)));
    QVERIFY(ProcInfo::isAlive(pid));
    preview.stop();
    QVERIFY(!preview.isRunning());
    QVERIFY(!ProcInfo::isAlive(pid));
    // No event loop runs between stop() and this line, so the signal has to be sent, and the
    // process be gone, before stop() returns.
    QCOMPARE(finished.size(), 1);
    preview.stop(); // nothing runs: no second signal
    QCOMPARE(finished.size(), 1);
}

void TestPreviewProcesses::encoderPipesIntoThePlayer() {
    const QStringList playerArgs = {u"-i"_s, u"-"_s, u"-window_title"_s,
                                    u"Vidarro - Conversion Preview - Press Q to exit!"_s};
    TPreviewProcesses preview;
    preview.startPiped(TestMedia::ffmpeg(), longEncoderArgs(), FPlayer, playerArgs);
    const qint64 encoder = preview.encoderProcessId();
    const qint64 player = preview.playerProcessId();
    // Retried because a freshly started child shows this program's command line until it has
    // replaced its image. The same goes for the player below.
    QTRY_COMPARE(ProcInfo::commandLine(encoder), QStringList{TestMedia::ffmpeg()} + longEncoderArgs());
    QTRY_COMPARE(ProcInfo::commandLine(player), QStringList{FPlayer} + playerArgs);
    // FFmpeg's standard output is the player's standard input: one pipe, no shell between.
    const QString pipe = ProcInfo::fdTarget(encoder, 1);
    // Linux shows a pipe descriptor as "pipe:" followed by its inode number, so equal texts at the
    // two ends mean one and the same pipe.
    QVERIFY2(pipe.startsWith(u"pipe:"_s), qPrintable(pipe));
    QCOMPARE(ProcInfo::fdTarget(player, 0), pipe);
    // Both are children of this program itself.
    QCOMPARE(ProcInfo::parentId(encoder), qint64(::getpid()));
    QCOMPARE(ProcInfo::parentId(player), qint64(::getpid()));
    preview.stop();
    QVERIFY(!ProcInfo::isAlive(encoder));
    QVERIFY(!ProcInfo::isAlive(player));
    QVERIFY(!preview.isRunning());
}

void TestPreviewProcesses::closedPlayerEndsTheEncoder() {
    TPreviewProcesses preview;
    QSignalSpy finished(&preview, &TPreviewProcesses::finished);
    preview.startPiped(TestMedia::ffmpeg(), longEncoderArgs(), FPlayer, {u"-i"_s, u"-"_s});
    const qint64 encoder = preview.encoderProcessId();
    const qint64 player = preview.playerProcessId();
    // The user closes the player window.
    QCOMPARE(::kill(pid_t(player), SIGTERM), 0);
    // The signal may come only once both programs have ended: the checks that follow look at the
    // two ids at once and do not wait for the encoder to die.
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.size(), 1);
    QVERIFY(!preview.isRunning());
    QVERIFY(!ProcInfo::isAlive(encoder));
    QVERIFY(!ProcInfo::isAlive(player));
}

void TestPreviewProcesses::playerOutlivesAFinishedEncoder() {
    TPreviewProcesses preview;
    QSignalSpy finished(&preview, &TPreviewProcesses::finished);
    // One second of video, encoded at full speed: FFmpeg is done long before the player.
    preview.startPiped(
        TestMedia::ffmpeg(),
        {u"-i"_s, FClip, u"-c:v"_s, u"mpeg4"_s, u"-c:a"_s, u"pcm_s16le"_s, u"-f"_s, u"matroska"_s, u"-"_s},
        FPlayer, {u"-i"_s, u"-"_s});
    const qint64 encoder = preview.encoderProcessId();
    const qint64 player = preview.playerProcessId();
    // The encoder must really be gone before the player is looked at, otherwise the checks below
    // would pass without testing anything.
    QVERIFY(QTest::qWaitFor([&] { return !ProcInfo::isAlive(encoder); }, 20000));
    QTest::qWait(50); // let the end of FFmpeg be delivered
    QVERIFY(preview.isRunning());
    QVERIFY(ProcInfo::isAlive(player));
    // The end of the encoder alone is not the end of the preview. The player may still have
    // buffered video to show, so the signal waits for the player, here ended by stop().
    QCOMPARE(finished.size(), 0);
    preview.stop();
    QCOMPARE(finished.size(), 1);
    QVERIFY(!ProcInfo::isAlive(player));
}

void TestPreviewProcesses::secondStartEndsTheFirst() {
    TPreviewProcesses preview;
    QSignalSpy finished(&preview, &TPreviewProcesses::finished);
    preview.startPiped(TestMedia::ffmpeg(), longEncoderArgs(), FPlayer, {u"-i"_s, u"-"_s});
    const qint64 encoder = preview.encoderProcessId();
    const qint64 firstPlayer = preview.playerProcessId();
    preview.startPlayer(FPlayer, {u"-i"_s, FClip});
    // The second start ends the first preview before it returns and reports that end once. The new
    // preview has not ended yet, so the count stays at one.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!ProcInfo::isAlive(encoder));
    QVERIFY(!ProcInfo::isAlive(firstPlayer));
    // A player started alone has no encoder, and the id of the earlier one must not linger.
    QCOMPARE(preview.encoderProcessId(), 0);
    const qint64 player = preview.playerProcessId();
    QVERIFY(ProcInfo::isAlive(player));
    QVERIFY(preview.isRunning());
    preview.stop();
    QVERIFY(!ProcInfo::isAlive(player));
}

void TestPreviewProcesses::missingProgramsStartNothing() {
    TPreviewProcesses preview;
    const QString missing = FDir.filePath(u"no-such-player"_s);
    QVERIFY_THROWS_EXCEPTION(ERunnerError, preview.startPlayer(missing, {u"-i"_s, FClip}));
    QVERIFY(!preview.isRunning());
    try {
        // Here the encoder exists and only the player is missing. The start must fail as a whole,
        // which is why the encoder's id is expected to be 0 after the exception.
        preview.startPiped(TestMedia::ffmpeg(), longEncoderArgs(), missing, {u"-i"_s, u"-"_s});
        QFAIL("a missing player must not start");
    } catch (const ERunnerError& e) {
        // The message has to name the program that could not be started, so the user can tell
        // which of the two it was.
        QVERIFY2(e.message().contains(missing), qPrintable(e.message()));
    }
    QVERIFY(!preview.isRunning());
    QCOMPARE(preview.encoderProcessId(), 0);
}

void TestPreviewProcesses::destructionEndsThePreview() {
    // Held by a pointer so that the destructor can run in the middle of the test. The ids are
    // copied out first, as they cannot be asked for after reset().
    auto preview = std::make_unique<TPreviewProcesses>();
    preview->startPiped(TestMedia::ffmpeg(), longEncoderArgs(), FPlayer, {u"-i"_s, u"-"_s});
    const qint64 encoder = preview->encoderProcessId();
    const qint64 player = preview->playerProcessId();
    preview.reset();
    QVERIFY(!ProcInfo::isAlive(encoder));
    QVERIFY(!ProcInfo::isAlive(player));
}

QTEST_GUILESS_MAIN(TestPreviewProcesses)
#include "tst_previewprocesses.moc"
