/*
 * Feeds hand-written FFmpeg output to TBatchDriver::onConsoleLine and checks what the observer is
 * told, with no FFmpeg running. A test puts lines into driver.Output() as a runner would, calls
 * onConsoleLine, and reads the values its observer has recorded. That list is shared: the driver
 * drops noise from it in place while the output is shown and leaves it whole while it is hidden,
 * so the list is checked along with the display. The last test replays long sequences and compares
 * the line-by-line handling with a full reading of the list.
 */
#include "NoRowsConvertHost.h"
#include "base/driver/BatchDriver.h"
#include "base/driver/NoiseFilter.h"

#include <QTest>

// The driver's line handler on lines as the runner leaves them in the shared list: what the
// progress window would show.
namespace {

// The sequence of entries the runner leaves: a new entry, or the last one overwritten.
struct Step {
    QString text;
    // An overwrite on an empty list is taken as a new entry.
    bool overwrite;
};

// A memo that keeps its text and only appends what changed, as a window's text area would.
class AppendingWindow : public TConvertObserver {
public:
    QStringList shown;
    bool hidden = false;
    QString memo;
    qsizetype kept = 0; // lines kept by the last update
    bool hideEncoderOutput() const override { return hidden; }
    void SetMemoText(const QString& text, bool) override {
        // The lines belong to the replaced text, so a later updateMemo must not build on them.
        memo = text;
        shown.clear();
    }
    // Trusts the count it is given: the first unchanged lines are its own old ones and only the
    // rest is taken from lines. With a, b, c shown and a, b, d coming in, a count of 2 gives a, b,
    // d; a count of 3 would wrongly keep c, and the comparison with the reference would show it.
    void updateMemo(const QStringList& lines, qsizetype unchanged, bool) override {
        kept = unchanged;
        shown = shown.mid(0, unchanged) + lines.mid(unchanged);
        memo = shown.join(u'\n');
    }
};

// Records the last value of each call. The start values -1 and "untouched" are ones the tests
// never expect from the driver, so they prove that a call was not made.
class Window : public TConvertObserver {
public:
    bool hidden = false;
    int events = 0;
    int bar = -1;
    QString memo = QStringLiteral("untouched");
    QString status, caption, title, time, size, bitrate, speed;
    void processEvents() override { ++events; }
    bool hideEncoderOutput() const override { return hidden; }
    void setProgressBar(int percent) override { bar = percent; }
    void SetMemoText(const QString& text, bool) override { memo = text; }
    void setStatusLabel(const QString& text, TStatusColor) override { status = text; }
    void setProgressCaption(const QString& text) override { caption = text; }
    void setMainTitle(const QString& text) override { title = text; }
    // An empty text means no new value, so the label keeps what it showed before.
    void setValueLabels(const QString& t, const QString& s, const QString& b, const QString& sp) override {
        if (!t.isEmpty())
            time = t;
        if (!s.isEmpty())
            size = s;
        if (!b.isEmpty())
            bitrate = b;
        if (!sp.isEmpty())
            speed = sp;
    }
};

// One minute of media: 3 % of the 1800 seconds used in one test and 60 % of the 100 used in
// others.
const QString kProgress60 = QStringLiteral(
    "frame= 1500 fps= 48 q=28.0 size=    3072kB time=00:01:00.00 bitrate= 419.4kbits/s speed=1.92x");

} // namespace

class TestLineHandler : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    void unknownDurationLeavesBarAndStatus();
    void barNeverMovesBack();
    void hiddenOutput_data();
    void hiddenOutput();
    void multipleFramesFreezesDisplay();
    void eachLineHandledOnceMatchesWholeList_data();
    void eachLineHandledOnceMatchesWholeList();
};

// Puts the driver at file 2 of 5 in the first of two passes. The total is the length in seconds,
// with 0 for an unknown one.
static void setUp(TBatchDriver& driver, qint64 total) {
    TProgressPosition pos;
    pos.FileNo = 2;
    pos.FileCount = 5;
    pos.bTwoPass = true;
    pos.Pass = 1;
    pos.TotalFrames = 43200;
    driver.setPosition(pos);
    driver.setProgressTotal(total);
}

// Follows one progress line to every label. 60 of 1800 seconds is 3.33 %, shown as 3; 3072 kB /
// 1024 gives 3.00 MB; 1800 seconds are written as 00:30:00.
void TestLineHandler::workedExample() {
    TNoRowsConvertHost host;
    Window w;
    TBatchDriver driver(host, w);
    setUp(driver, 1800);
    driver.Output() = {QStringLiteral("ffmpeg version 5.1"), QStringLiteral("Output #0, mp4"), kProgress60};
    driver.onConsoleLine();
    // One call of the handler lets the window process its events once, although three lines were
    // waiting.
    QCOMPARE(w.events, 1);
    QCOMPARE(w.bar, 3);
    QCOMPARE(w.status, QStringLiteral("Converting file: 2 / 5 (pass 1)  ::::  Speed: 48 frames/sec  ::::  "
                                      "Frame: 1500 / ~43200  ::::  Complete: 3 %"));
    QCOMPARE(w.caption, QStringLiteral("Progress: 3% (2 / 5)"));
    QCOMPARE(w.time, QStringLiteral("00:01:00.00 / 00:30:00"));
    QCOMPARE(w.size, QStringLiteral("3.00 MB"));
    QCOMPARE(w.bitrate, QStringLiteral("419.4 kbits/s"));
    QCOMPARE(w.speed, QStringLiteral("1.92x"));
    // Shown output: the banner is filtered out of the list and the rest is the memo.
    QCOMPARE(driver.Output().size(), 2);
    QCOMPARE(w.memo, QStringLiteral("Output #0, mp4\n") + kProgress60);
}

// Without a length there is no percentage, so whatever depends on one stays as it was and the time
// label shows a total of zero.
void TestLineHandler::unknownDurationLeavesBarAndStatus() {
    TNoRowsConvertHost host;
    Window w;
    TBatchDriver driver(host, w);
    setUp(driver, 0);
    driver.Output() = {kProgress60};
    driver.onConsoleLine();
    QCOMPARE(w.bar, -1);
    QVERIFY(w.status.isEmpty());
    QVERIFY(w.caption.isEmpty());
    QCOMPARE(w.speed, QStringLiteral("1.92x")); // the value labels still change
    QCOMPARE(w.time, QStringLiteral("00:01:00.00 / 00:00:00"));
}

void TestLineHandler::barNeverMovesBack() {
    TNoRowsConvertHost host;
    Window w;
    TBatchDriver driver(host, w);
    setUp(driver, 100);
    driver.Output() = {
        QStringLiteral("frame=1 fps=1 q=1 size=1kB time=00:00:50.00 bitrate=1kbits/s speed=1x")};
    driver.onConsoleLine();
    QCOMPARE(w.bar, 50);
    // The whole list is replaced, so the old progress line cannot be read again. Taking the
    // missing time as 0 would throw the bar back.
    driver.Output() = {QStringLiteral("[mp4 @ 0x1] some message without progress")};
    driver.onConsoleLine();
    QCOMPARE(w.bar, 50);
}

// The test sets a total of 100 seconds, so 00:01:40.00 is exactly 100 % while kProgress60 stops at
// 60 %.
void TestLineHandler::hiddenOutput_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("wholeList");
    const QString done =
        QStringLiteral("frame=1 fps=1 q=1 size=1kB time=00:01:40.00 bitrate=1kbits/s speed=1x");
    QTest::newRow("in progress") << QStringList{kProgress60} << false;
    QTest::newRow("at 100 %") << QStringList{done} << true;
    QTest::newRow("final statistics")
        << QStringList{kProgress60, QStringLiteral("video:1kB audio:1kB subtitle:0kB other streams:0kB "
                                                   "global headers:0kB muxing overhead: 1.5%")}
        << true;
    // Only the muxing overhead marks the final statistics; the headers text alone does not.
    QTest::newRow("headers without overhead")
        << QStringList{kProgress60, QStringLiteral("video:1kB global headers:0kB")} << false;
}

// While the output is hidden the memo shows a waiting text, and the whole list appears only at the
// end of the file.
void TestLineHandler::hiddenOutput() {
    QFETCH(QStringList, lines);
    QFETCH(bool, wholeList);
    TNoRowsConvertHost host;
    Window w;
    w.hidden = true;
    TBatchDriver driver(host, w);
    setUp(driver, 100);
    // The version line is one the filter would drop, so the size below shows whether the filter
    // ran.
    driver.Output() = QStringList{QStringLiteral("ffmpeg version 5.1")} + lines;
    driver.onConsoleLine();
    // With the output hidden the list is not filtered.
    QCOMPARE(driver.Output().size(), lines.size() + 1);
    QCOMPARE(w.memo, wholeList ? driver.Output().join(u'\n') : QStringLiteral("Please wait..."));
}

// A halting message wins over a valid progress line after it: events are still processed, but no
// label, bar or memo is touched.
void TestLineHandler::multipleFramesFreezesDisplay() {
    TNoRowsConvertHost host;
    Window w;
    w.hidden = true; // so the filter leaves the entry in
    TBatchDriver driver(host, w);
    setUp(driver, 100);
    driver.Output() = {QStringLiteral("Multiple frames in a packet from stream 1"), kProgress60};
    driver.onConsoleLine();
    QCOMPARE(w.events, 1);
    QCOMPARE(w.bar, -1);
    QVERIFY(w.speed.isEmpty());
    QCOMPARE(w.memo, QStringLiteral("untouched"));
}

void TestLineHandler::eachLineHandledOnceMatchesWholeList_data() {
    QTest::addColumn<QList<Step>>("steps");
    const QString progress =
        QStringLiteral("frame= %1 fps= 48 q=28.0 size=    %2kB time=00:00:%3.00 bitrate= "
                       "419.4kbits/s speed=1.92x");
    QList<Step> tags;
    tags << Step{QStringLiteral("ffmpeg version 5.1"), false}
         << Step{QStringLiteral("  libavutil 57"), false};
    // A long list that no longer changes makes it visible whether the memo is redone from the
    // start or only at its end.
    for (int i = 0; i < 300; ++i)
        tags << Step{QStringLiteral("    tag%1         : value %1").arg(i), false};
    // The first line is appended and the next eight overwrite it, so the list holds a single
    // progress entry. The seconds are padded to two digits, as in 00:00:03.00.
    for (int s = 1; s <= 9; ++s)
        tags << Step{progress.arg(s * 25).arg(s * 10).arg(s, 2, 10, QChar(u'0')), s > 1};
    tags << Step{QString(), true} << Step{QStringLiteral("[out] muxing overhead: 1%"), false};
    QTest::newRow("tags then progress") << tags;

    // Noise and empty entries that the filter drops between progress updates, and a line
    // that overwrites a dropped entry's neighbour.
    QList<Step> mixed;
    for (int i = 0; i < 60; ++i) {
        mixed << Step{progress.arg(i).arg(i).arg(i % 60, 2, 10, QChar(u'0')), i % 3 != 0};
        if (i % 7 == 0)
            mixed << Step{QStringLiteral("Past duration 0.99 too large"), false};
        if (i % 11 == 0)
            mixed << Step{QString(), false} << Step{QStringLiteral("[aac] warning %1").arg(i), true};
    }
    QTest::newRow("progress with noise") << mixed;
}

void TestLineHandler::eachLineHandledOnceMatchesWholeList() {
    QFETCH(QList<Step>, steps);
    // Both modes are needed because the filter changes the list between steps only while the
    // output is shown.
    for (const bool hidden : {false, true}) {
        TNoRowsConvertHost host;
        AppendingWindow window;
        window.hidden = hidden;
        TBatchDriver driver(host, window);
        driver.setProgressTotal(10);
        // The same list, handled the old way: filtered and read whole after every line.
        QStringList reference;
        TProgressScan scan; // follows the list like the handler does
        for (const Step& step : steps) {
            // A reference to the driver's own list, so the entry to overwrite is the last one that
            // the filter has left.
            QStringList& list = driver.Output();
            if (step.overwrite && !list.isEmpty())
                list.last() = step.text;
            else
                list.append(step.text);
            // The reference takes the same step on its own entries. If the two lists ever
            // differed, later overwrites would hit different lines.
            if (step.overwrite && !reference.isEmpty())
                reference.last() = step.text;
            else
                reference.append(step.text);
            driver.onConsoleLine();
            if (!hidden)
                ApplyNoiseFilter(reference);
            QCOMPARE(list, reference);
            // Reads everything from the start each time, while scan carries its state from step to
            // step; both must find the same values after every line.
            const TProgressValues whole = ParseProgressLines(reference);
            const TProgressValues scanned = scan.update(reference);
            QCOMPARE(scanned.bHalted, whole.bHalted);
            QCOMPARE(scanned.Time, whole.Time);
            QCOMPARE(scanned.Elapsed, whole.Elapsed);
            QCOMPARE(scanned.Frame, whole.Frame);
            QCOMPARE(scanned.Fps, whole.Fps);
            QCOMPARE(scanned.Size, whole.Size);
            QCOMPARE(scanned.Bitrate, whole.Bitrate);
            QCOMPARE(scanned.Speed, whole.Speed);
            if (!hidden) {
                QCOMPARE(window.memo, reference.join(u'\n'));
                // Only the end of the memo was redone.
                QVERIFY(window.kept >= window.shown.size() - 2);
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestLineHandler)
#include "tst_linehandler.moc"
