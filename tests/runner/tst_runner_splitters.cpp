/*
 * Feeds byte strings to two line splitters and checks what they emit. One maintains a caller's
 * QStringList, where a line either adds an entry or overwrites the last one; the other emits text
 * pieces and collects them in one string. The helpers cut the input into reads of a chosen size,
 * record each emit through the callback and then call finish, which emits what is left even when
 * that is empty. The table tests repeat each row with several read sizes, so state kept between
 * two feeds is tested as well.
 */
#include <QTest>

#include "base/runner/ConsoleTextSplitter.h"
#include "base/runner/LineListSplitter.h"

namespace {

// Each emit as "<entries>:<last entry>", so overwrites and additions are both visible.
struct TLineListRun {
    QStringList output;
    QStringList trace;
};

// The chunk must be above zero or the loop would not advance. Empty input skips the loop, so
// finish alone produces the output.
TLineListRun runLineList(const QByteArray& bytes, qsizetype chunk, bool loneLineFeedEnds) {
    TLineListRun run;
    // The callback runs after the list has changed and reads its last entry, so the list must not
    // be empty at that moment. An overwrite repeats the count in the trace ("1:frame=1",
    // "1:frame=2"), an addition raises it.
    TLineListSplitter splitter(
        run.output,
        [&run] { run.trace << QString::number(run.output.size()) + u':' + run.output.last().left(20); },
        loneLineFeedEnds);
    for (qsizetype i = 0; i < bytes.size(); i += chunk)
        splitter.feed(QByteArrayView(bytes).sliced(i, std::min(chunk, bytes.size() - i)));
    splitter.finish();
    return run;
}

// The splitter writes the whole text into the caller's string, while the callback gathers the
// single pieces; the tests compare both.
QStringList runText(const QByteArray& bytes, qsizetype chunk, QString* text) {
    QStringList pieces;
    TConsoleTextSplitter splitter(*text, [&pieces](const QString& piece) { pieces << piece; });
    for (qsizetype i = 0; i < bytes.size(); i += chunk)
        splitter.feed(QByteArrayView(bytes).sliced(i, std::min(chunk, bytes.size() - i)));
    splitter.finish();
    return pieces;
}

// U+FFFD is what the decoder puts in place of bytes that form no UTF-8 letter; the rows expect one
// for each bad byte.
const QString Replacement(QChar(0xFFFD));

} // namespace

class TestRunnerSplitters : public QObject {
    Q_OBJECT
private slots:
    void lineList_data();
    void lineList();
    void lineListCutsLongLines();
    void lineListFullLineThenLineEnd_data();
    void lineListFullLineThenLineEnd();
    void lineListAddsWhenCallerEmptiedList();
    void lineListOverwriteKeepsListSize();
    void text_data();
    void text();
    void textKeepsLongLineWhole();
};

void TestRunnerSplitters::lineList_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<bool>("loneLineFeedEnds");
    const auto row = [](const char* name, const QByteArray& bytes, const QStringList& entries,
                        const QStringList& trace, bool loneLineFeedEnds) {
        QTest::newRow(name) << bytes << entries << trace << loneLineFeedEnds;
    };

    // Line ends as written on Windows: a line feed only marks a new entry.
    row("crlf lines and a final empty entry", "a\r\nb\r\n", {u"a"_qs, u"b"_qs, QString()},
        {u"1:a"_qs, u"2:b"_qs, u"3:"_qs}, false);
    // Each carriage return emits its line, and the next line overwrites it unless a line feed came
    // in between. The line feed after frame=3 therefore makes [done] entry 2, and the one after
    // [done] makes the empty final emit entry 3.
    row("progress updates overwrite one entry", "frame=1\rframe=2\rframe=3\r\n[done]\r\n",
        {u"frame=3"_qs, u"[done]"_qs, QString()},
        {u"1:frame=1"_qs, u"1:frame=2"_qs, u"1:frame=3"_qs, u"2:[done]"_qs, u"3:"_qs}, false);
    row("line after progress without line feed overwrites it", "frame=1\rframe=2\rError opening output\r\n",
        {u"Error opening output"_qs, QString()},
        {u"1:frame=1"_qs, u"1:frame=2"_qs, u"1:Error opening output"_qs, u"2:"_qs}, false);
    // The line feed is dropped without ending the line, so x and y arrive as "xy". No line feed
    // follows the carriage return, so the empty text from finish replaces "xy" and one empty entry
    // remains.
    row("line feed alone joins lines; final emit replaces", "x\ny\r", {QString()}, {u"1:xy"_qs, u"1:"_qs},
        false);
    // No carriage return arrives, so the single emit comes from finish.
    row("line feed only output is one joined entry", "a\nb\n", {u"ab"_qs}, {u"1:ab"_qs}, false);
    row("no final line end", "one\r\nlast", {u"one"_qs, u"last"_qs}, {u"1:one"_qs, u"2:last"_qs}, false);
    row("empty output gives one empty entry", QByteArray(), {QString()}, {u"1:"_qs}, false);
    // The letter e is written as \x65 because a plain e after \x9f would be read as another hex
    // digit. With reads of one byte the euro sign is spread over three feeds, so bytes cannot be
    // decoded read by read.
    row("utf-8 letters", "Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac\r\n", {u"Grüße €"_qs, QString()},
        {u"1:Grüße €"_qs, u"2:"_qs}, false);
    // The literal is split before the b, which would otherwise belong to the hex escape \xfe.
    row("bytes that are not utf-8",
        "a\xff\xfe"
        "b\r\n",
        {u"a"_qs + Replacement + Replacement + u"b"_qs, QString()},
        {u"1:a"_qs + Replacement + Replacement + u"b"_qs, u"2:"_qs}, false);
    row("carriage return only, first line added", "50%\r", {QString()}, {u"1:50%"_qs, u"1:"_qs}, false);

    // Line ends as written elsewhere: a lone line feed ends the line too.
    row("lf: crlf lines unchanged", "a\r\nb\r\n", {u"a"_qs, u"b"_qs, QString()},
        {u"1:a"_qs, u"2:b"_qs, u"3:"_qs}, true);
    row("lf: lines are entries", "a\nb\n", {u"a"_qs, u"b"_qs, QString()}, {u"1:a"_qs, u"2:b"_qs, u"3:"_qs},
        true);
    // Both rules meet here: the line feed after the duration makes frame=1 a new entry, the
    // carriage returns overwrite entry 2, and the line feed after frame=3 opens entry 3.
    row("lf: progress between ordinary lines", "Duration: 5\nframe=1\rframe=2\rframe=3\n[done]\n",
        {u"Duration: 5"_qs, u"frame=3"_qs, u"[done]"_qs, QString()},
        {u"1:Duration: 5"_qs, u"2:frame=1"_qs, u"2:frame=2"_qs, u"2:frame=3"_qs, u"3:[done]"_qs, u"4:"_qs},
        true);
    row("lf: carriage return line at the end is replaced", "x\ny\r", {u"x"_qs, QString()},
        {u"1:x"_qs, u"2:y"_qs, u"2:"_qs}, true);
    // A line feed on an empty buffer still ends a line, which is what keeps the empty second
    // entry.
    row("lf: empty lines kept", "a\n\nb\n", {u"a"_qs, QString(), u"b"_qs, QString()},
        {u"1:a"_qs, u"2:"_qs, u"3:b"_qs, u"4:"_qs}, true);
}

// A chunk of 1 puts the carriage return and its line feed into different feeds, so the splitter
// has to remember the first when the second arrives. In lone line feed mode the pair must still
// count as one line end.
void TestRunnerSplitters::lineList() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, trace);
    QFETCH(bool, loneLineFeedEnds);
    // Where the reads cut the bytes must not matter.
    for (const qsizetype chunk :
         {qsizetype(1), qsizetype(2), qsizetype(3), TLineListSplitter::ReadBufferSize}) {
        const TLineListRun run = runLineList(bytes, chunk, loneLineFeedEnds);
        QCOMPARE(run.output, entries);
        QCOMPARE(run.trace, trace);
    }
}

void TestRunnerSplitters::lineListCutsLongLines() {
    const QByteArray full(TLineListSplitter::LineBufferSize, 'A');
    // Emitted as soon as the buffer is full, before any line end arrives.
    {
        QStringList output;
        int lines = 0;
        TLineListSplitter splitter(output, [&lines] { ++lines; });
        splitter.feed(full);
        QCOMPARE(lines, 1);
        QCOMPARE(output, QStringList{QString::fromLatin1(full)});
        // The text after a full buffer becomes a new entry although no line feed came before it;
        // overwriting would lose the first part.
        splitter.feed("tail");
        splitter.finish();
        QCOMPARE(output, (QStringList{QString::fromLatin1(full), u"tail"_qs}));
    }
    // 50 000 bytes in one line: four full entries and the rest, nothing lost.
    const QByteArray line = QByteArray(50000, 'b');
    const TLineListRun run = runLineList("head\r\n" + line + "\r\nnext\r\n", 4096, false);
    // One entry for head, five for the long line, then next and the empty final one. Five pieces
    // require a LineBufferSize from 10000 to 12499, so changing that constant outside this range
    // means changing these numbers.
    QCOMPARE(run.output.size(), 1 + 5 + 2);
    QCOMPARE(run.output.mid(1, 5).join(QString()), QString::fromLatin1(line));
    // The long line takes entries 1 to 5: entry 4 is the last full piece and entry 5 the rest.
    QCOMPARE(run.output.at(4).size(), TLineListSplitter::LineBufferSize);
    QCOMPARE(run.output.at(5).size(), 50000 - 4 * TLineListSplitter::LineBufferSize);
    QCOMPARE(run.output.at(6), u"next"_qs);
}

void TestRunnerSplitters::lineListFullLineThenLineEnd_data() {
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("loneLineFeedEnds");
    QTest::newRow("crlf") << QByteArray("\r\n") << false;
    QTest::newRow("crlf, lone lf ends") << QByteArray("\r\n") << true;
    // A lone line feed is tested just with the flag set, because without it that byte does not end
    // a line.
    QTest::newRow("lf") << QByteArray("\n") << true;
}

void TestRunnerSplitters::lineListFullLineThenLineEnd() {
    // A line of exactly the buffer size is one entry: its line end adds no empty entry.
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, loneLineFeedEnds);
    const QByteArray full(TLineListSplitter::LineBufferSize, 'A');
    // The cut at the full buffer has already emitted the line when its line end arrives in a later
    // part of the input. The three entries are the full line, next and the empty one from finish;
    // a fourth would mean the line end was counted again.
    const TLineListRun run = runLineList(full + lineEnd + "next" + lineEnd, 1000, loneLineFeedEnds);
    QCOMPARE(run.output.size(), 3);
    QCOMPARE(run.output.at(0).size(), TLineListSplitter::LineBufferSize);
    QCOMPARE(run.output.at(1), u"next"_qs);
}

void TestRunnerSplitters::lineListAddsWhenCallerEmptiedList() {
    QStringList output;
    // Emptying the list from inside the callback leaves no last entry for b to overwrite, although
    // only a carriage return came before it. The splitter must look at the list again and add.
    // Without finish, no empty entry follows.
    TLineListSplitter splitter(output, [&output] {
        if (output.constFirst() == u"a"_qs)
            output.clear();
    });
    splitter.feed("a\rb\r");
    QCOMPARE(output, QStringList{u"b"_qs});
}

void TestRunnerSplitters::lineListOverwriteKeepsListSize() {
    // Lines already in the caller's list stay; the first line is always a new entry.
    QStringList output{u"earlier"_qs};
    // No callback is passed. finish is not called either, since its empty emit would replace
    // frame=999.
    TLineListSplitter splitter(output);
    for (int i = 0; i < 1000; ++i)
        splitter.feed(QByteArray(QByteArray("frame=") + QByteArray::number(i) + "\r"));
    QCOMPARE(output, (QStringList{u"earlier"_qs, u"frame=999"_qs}));
}

void TestRunnerSplitters::text_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("text");

    // The first emitted line gets a break of its own, so the carriage return gives "a\r\n" and the
    // line feed then ends an empty line, giving "\r\n". From the second line on, the carriage
    // return emits "b" bare and the line feed adds the break.
    QTest::newRow("crlf: first line followed by two breaks")
        << QByteArray("a\r\nb\r\n") << QStringList{u"a\r\n"_qs, u"\r\n"_qs, u"b"_qs, u"\r\n"_qs, QString()}
        << u"a\r\n\r\nb\r\n"_qs;
    // The first line ended by a line feed gets one break, not two: the first-line break and the
    // line feed break do not add up.
    QTest::newRow("lf: one break each")
        << QByteArray("a\nb\n") << QStringList{u"a\r\n"_qs, u"b\r\n"_qs, QString()} << u"a\r\nb\r\n"_qs;
    QTest::newRow("no final line end")
        << QByteArray("a\nrest") << QStringList{u"a\r\n"_qs, u"rest"_qs} << u"a\r\nrest"_qs;
    QTest::newRow("carriage returns emit without a break")
        << QByteArray("x\n1\r2\r") << QStringList{u"x\r\n"_qs, u"1"_qs, u"2"_qs, QString()} << u"x\r\n12"_qs;
    // The empty emit from finish is the first one here, so it carries the first-line break.
    QTest::newRow("empty output") << QByteArray() << QStringList{u"\r\n"_qs} << u"\r\n"_qs;
    QTest::newRow("bytes that are not utf-8")
        << QByteArray("\xff\n") << QStringList{Replacement + u"\r\n"_qs, QString()}
        << Replacement + u"\r\n"_qs;
}

void TestRunnerSplitters::text() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, pieces);
    QFETCH(QString, text);
    for (const qsizetype chunk : {qsizetype(1), qsizetype(5), TConsoleTextSplitter::ReadBufferSize}) {
        QString collected;
        QCOMPARE(runText(bytes, chunk, &collected), pieces);
        QCOMPARE(collected, text);
    }
}

void TestRunnerSplitters::textKeepsLongLineWhole() {
    const QByteArray line(TConsoleTextSplitter::LineLimit + 10, 'B');
    QString collected;
    // The leading x uses up the first-line break. The long line then comes as a piece of LineLimit
    // letters without a break, and the remaining 10 letters with one; the fourth piece is the
    // empty one from finish.
    const QStringList pieces = runText("x\n" + line + "\n", 7000, &collected);
    QCOMPARE(pieces.size(), 4);
    QCOMPARE(pieces.at(1).size(), TConsoleTextSplitter::LineLimit);
    QCOMPARE(pieces.at(2), QString(10, u'B') + u"\r\n"_qs);
    // Unlike in the list splitter, the cut is invisible in the collected text, since no break is
    // put at the limit.
    QCOMPARE(collected, u"x\r\n"_qs + QString::fromLatin1(line) + u"\r\n"_qs);
}

QTEST_APPLESS_MAIN(TestRunnerSplitters)
#include "tst_runner_splitters.moc"
