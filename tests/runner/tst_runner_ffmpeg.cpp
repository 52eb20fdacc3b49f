/*
 * Drives the real FFmpeg and ffprobe through the console runner. One test stops an endless
 * conversion from within the output callback and then probes the file it left, one checks the
 * error text of a failing conversion, and one collects ffprobe's text through the runner object.
 * Files go to a temporary folder that is removed with the test object.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestMedia.h"
#include "base/runner/ConsoleRunner.h"

class TestRunnerFFmpeg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stopByteEndsConversionWithPlayableFile();
    void failingConversionReportsItsError();
    void streamProbeTextFromFFprobe();

private:
    QTemporaryDir FDir;
};

void TestRunnerFFmpeg::initTestCase() {
    // A skip in initTestCase skips the whole test object, so the tests below need not check for
    // the programs again.
    if (TestMedia::ffmpeg().isEmpty() || TestMedia::ffprobe().isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(FDir.isValid());
}

void TestRunnerFFmpeg::stopByteEndsConversionWithPlayableFile() {
    // An endless source: only the stop byte can end this conversion.
    const QString out = FDir.path() + u"/stopped clip.mp4"_qs;
    const QString params = u"-hide_banner -f lavfi -i testsrc2=size=160x120:rate=25 -c:v libx264 "
                           u"-preset ultrafast -y \""_qs +
                           out + u'"';
    QStringList output;
    bool sent = false;
    int progressUpdates = 0;
    QElapsedTimer sinceStop;
    const quint32 code = RunConsoleAppArgs(
        TestMedia::ffmpeg(), SplitCommandLine(params, {out}), output, FDir.path(), ConsoleShowHide, [&] {
            // The callback also runs for banner and stream lines. Only progress lines count, which
            // FFmpeg begins with "frame=".
            if (!output.last().startsWith(u"frame="_qs))
                return;
            ++progressUpdates;
            // By the third update the encoder is at work, so the stop leaves a file with some
            // content. The flag keeps the byte from being sent again on later updates.
            if (!sent && output.last().contains(u"time="_qs) && progressUpdates >= 3) {
                sent = SendToConsoleApp(u"q"_qs);
                QVERIFY(sent);
                sinceStop.start();
            }
        });
    qInfo("ended %lld ms after the stop byte", qint64(sinceStop.elapsed()));
    // Repeated outside the callback, because a failed check in there only leaves the callback and
    // not the test.
    QVERIFY(sent);
    QCOMPARE(code, 0u);

    // Successive progress updates shared one entry (the final report after the stop is its own).
    QVERIFY(progressUpdates > 3);
    // FFmpeg ends its progress updates with a carriage return, so each one replaces the entry
    // before it: more than three updates leave at most two entries.
    QVERIFY2(output.filter(u"frame="_qs).size() <= 2, qPrintable(output.join(u'\n')));
    QVERIFY(output.filter(u"Output #0"_qs).size() == 1);

    // A file that was not closed properly would give no usable duration, so a value above zero
    // shows that FFmpeg finished writing it.
    const QByteArray duration = TestMedia::probeEntry(out, u"format=duration"_qs);
    QVERIFY2(duration.toDouble() > 0.0, duration.constData());
}

void TestRunnerFFmpeg::failingConversionReportsItsError() {
    const QString missing = FDir.path() + u"/no such input.mp4"_qs;
    QStringList output;
    const quint32 code =
        RunConsoleApp(TestMedia::ffmpeg(), u"-hide_banner -i \""_qs + missing + u"\" -y \"out.mp4\""_qs,
                      output, FDir.path(), ConsoleShowHide);
    QVERIFY(code != 0);
    // The error is its own entry, naming the file.
    const QStringList errors = output.filter(u"No such file or directory"_qs);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().startsWith(missing));
}

void TestRunnerFFmpeg::streamProbeTextFromFFprobe() {
    const QString clip = FDir.path() + u"/clip.mkv"_qs;
    QString error;
    QVERIFY2(TestMedia::makeClip(clip, 0.5, 64, 48, &error), qPrintable(error));
    TConsoleAppRunner runner;
    QStringList lines;
    runner.SetOnConsoleNewLine([&lines](quint32, const QString& text) { lines << text; });
    QVERIFY(runner.Execute(TestMedia::ffprobe(),
                           u"-hide_banner -show_streams -print_format ini \""_qs + clip + u'"', QString(),
                           false));
    QCOMPARE(runner.ConExitCode(), 0u);
    // The runner ends lines with CR LF although ffprobe writes a bare LF here, so the searched
    // texts carry both characters.
    QVERIFY(runner.ConsoleOutput().contains(u"[streams.stream.0]\r\n"_qs));
    QVERIFY(runner.ConsoleOutput().contains(u"codec_name=h264\r\n"_qs));
    QVERIFY(lines.contains(u"codec_type=audio\r\n"_qs));
    // The pieces given to the callback, joined, must equal the collected text: nothing is lost,
    // repeated or reordered between the two.
    QCOMPARE(lines.join(QString()), runner.ConsoleOutput());
}

QTEST_GUILESS_MAIN(TestRunnerFFmpeg)
#include "tst_runner_ffmpeg.moc"
