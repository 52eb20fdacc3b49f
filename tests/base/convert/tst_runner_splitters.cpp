/*
 * Checks how two splitters turn the raw output of a program into text: one keeps a list of lines
 * in which progress updates overwrite each other, the other one running text that it also reports
 * piece by piece. The helpers feed bytes in slices of a chosen size, call finish and record what
 * was emitted, so the table-driven tests can compare both the result and the way to it for several
 * slice sizes. The other tests drive a splitter with long lines or with a list the caller has
 * touched.
 */
#include <QTest>

#include "convert/ConsoleTextSplitter.h"
#include "convert/LineListSplitter.h"

namespace {

// Each emit as "<entries>:<last entry>", so overwrites and additions are both visible.
struct TLineListRun {
    QStringList output;
    QStringList trace;
};

TLineListRun runLineList(const QByteArray& bytes, qsizetype chunk) {
    TLineListRun run;
    TLineListSplitter splitter(run.output, [&run] {
        // The callback reads the list after the splitter has changed it. Only the first 20
        // characters are kept, which "Error opening output" just fills; a longer line would appear
        // cut in the expected trace.
        run.trace << QString::number(run.output.size()) + u':' + run.output.last().left(20);
    });
    // The last slice may be shorter: 5 bytes by 2 give 2, 2 and 1. Empty input feeds nothing, so
    // only finish acts.
    for (qsizetype i = 0; i < bytes.size(); i += chunk)
        splitter.feed(QByteArrayView(bytes).sliced(i, std::min(chunk, bytes.size() - i)));
    splitter.finish();
    return run;
}

QStringList runText(const QByteArray& bytes, qsizetype chunk, QString* text) {
    QStringList pieces;
    TConsoleTextSplitter splitter(*text, [&pieces](const QString& piece) { pieces << piece; });
    for (qsizetype i = 0; i < bytes.size(); i += chunk)
        splitter.feed(QByteArrayView(bytes).sliced(i, std::min(chunk, bytes.size() - i)));
    splitter.finish();
    return pieces;
}

// The character that stands in the decoded text for each byte that is not valid UTF-8.
const QString Replacement(QChar(0xFFFD));

} // namespace

class TestRunnerSplitters : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot ending in _data to supply the rows of the test with the same name, not
    // as a test of its own.
    void lineList_data();
    void lineList();
    void lineListCutsLongLines();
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

    // After the last line end, finish still emits the empty rest, which is why this list ends in
    // an empty entry.
    QTest::newRow("crlf lines and a final empty entry")
        << QByteArray("a\r\nb\r\n") << QStringList{u"a"_qs, u"b"_qs, QString()}
        << QStringList{u"1:a"_qs, u"2:b"_qs, u"3:"_qs};
    // A carriage return emits the line but leaves its entry open to be overwritten; the line feed
    // after it closes the entry, so "[done]" is added.
    QTest::newRow("progress updates overwrite one entry")
        << QByteArray("frame=1\rframe=2\rframe=3\r\n[done]\r\n")
        << QStringList{u"frame=3"_qs, u"[done]"_qs, QString()}
        << QStringList{u"1:frame=1"_qs, u"1:frame=2"_qs, u"1:frame=3"_qs, u"2:[done]"_qs, u"3:"_qs};
    QTest::newRow("line after progress without line feed overwrites it")
        << QByteArray("frame=1\rframe=2\rError opening output\r\n")
        << QStringList{u"Error opening output"_qs, QString()}
        << QStringList{u"1:frame=1"_qs, u"1:frame=2"_qs, u"1:Error opening output"_qs, u"2:"_qs};
    // The carriage return emits "xy". No line feed follows, so the empty rest emitted by finish
    // overwrites it.
    QTest::newRow("line feed alone joins lines; final emit replaces")
        << QByteArray("x\ny\r") << QStringList{QString()} << QStringList{u"1:xy"_qs, u"1:"_qs};
    QTest::newRow("line feed only output is one joined entry")
        << QByteArray("a\nb\n") << QStringList{u"ab"_qs} << QStringList{u"1:ab"_qs};
    QTest::newRow("no final line end") << QByteArray("one\r\nlast") << QStringList{u"one"_qs, u"last"_qs}
                                       << QStringList{u"1:one"_qs, u"2:last"_qs};
    QTest::newRow("empty output gives one empty entry")
        << QByteArray() << QStringList{QString()} << QStringList{u"1:"_qs};
    // The letter e is written as \x65 because a plain e after \x9f would be read as another
    // hexadecimal digit.
    QTest::newRow("utf-8 letters") << QByteArray("Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac\r\n")
                                   << QStringList{u"Grüße €"_qs, QString()}
                                   << QStringList{u"1:Grüße €"_qs, u"2:"_qs};
    // The literal is split before the b for the same reason: it would otherwise become part of the
    // \xfe escape.
    QTest::newRow("bytes that are not utf-8")
        << QByteArray("a\xff\xfe" "b\r\n") << QStringList{u"a"_qs + Replacement + Replacement + u"b"_qs, QString()}
        << QStringList{u"1:a"_qs + Replacement + Replacement + u"b"_qs, u"2:"_qs};
    QTest::newRow("carriage return only, first line added")
        << QByteArray("50%\r") << QStringList{QString()} << QStringList{u"1:50%"_qs, u"1:"_qs};
}

void TestRunnerSplitters::lineList() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, trace);
    // Where the reads cut the bytes must not matter.
    for (const qsizetype chunk : {qsizetype(1), qsizetype(2), qsizetype(3), TLineListSplitter::ReadBufferSize}) {
        // With slices of one byte, a carriage return and its line feed, or the three bytes of the
        // euro sign, arrive in separate calls.
        const TLineListRun run = runLineList(bytes, chunk);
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
        splitter.feed("tail");
        splitter.finish();
        // The cut at a full buffer is no carriage return, so the tail becomes a new entry instead
        // of overwriting the full one.
        QCOMPARE(output, (QStringList{QString::fromLatin1(full), u"tail"_qs}));
    }
    // 50 000 bytes in one line: four full entries and the rest, nothing lost.
    const QByteArray line = QByteArray(50000, 'b');
    const TLineListRun run = runLineList("head\r\n" + line + "\r\nnext\r\n", 4096);
    // "head", five parts of the long line, "next" and the final empty entry. Four full parts and a
    // shorter rest require a buffer of more than 10 000 and less than 12 500 bytes.
    QCOMPARE(run.output.size(), 1 + 5 + 2);
    QCOMPARE(run.output.mid(1, 5).join(QString()), QString::fromLatin1(line));
    QCOMPARE(run.output.at(4).size(), TLineListSplitter::LineBufferSize);
    QCOMPARE(run.output.at(5).size(), 50000 - 4 * TLineListSplitter::LineBufferSize);
    QCOMPARE(run.output.at(6), u"next"_qs);
}

// The callback empties the list after "a". The carriage return would have "b" overwrite the last
// entry, but there is none left, so it has to be added.
void TestRunnerSplitters::lineListAddsWhenCallerEmptiedList() {
    QStringList output;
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
    TLineListSplitter splitter(output);
    for (int i = 0; i < 1000; ++i)
        splitter.feed(QByteArray(QByteArray("frame=") + QByteArray::number(i) + "\r"));
    // The first update is added after "earlier" and the other 999 overwrite it. Since finish is
    // not called, no empty rest replaces the last one.
    QCOMPARE(output, (QStringList{u"earlier"_qs, u"frame=999"_qs}));
}

void TestRunnerSplitters::text_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("text");

    // The first piece emitted carries a break even when a carriage return ends it, and the line
    // feed then adds its own. From the second line on, only the line feed brings a break.
    QTest::newRow("crlf: first line followed by two breaks")
        << QByteArray("a\r\nb\r\n") << QStringList{u"a\r\n"_qs, u"\r\n"_qs, u"b"_qs, u"\r\n"_qs, QString()}
        << u"a\r\n\r\nb\r\n"_qs;
    QTest::newRow("lf: one break each")
        << QByteArray("a\nb\n") << QStringList{u"a\r\n"_qs, u"b\r\n"_qs, QString()} << u"a\r\nb\r\n"_qs;
    QTest::newRow("no final line end")
        << QByteArray("a\nrest") << QStringList{u"a\r\n"_qs, u"rest"_qs} << u"a\r\nrest"_qs;
    QTest::newRow("carriage returns emit without a break")
        << QByteArray("x\n1\r2\r") << QStringList{u"x\r\n"_qs, u"1"_qs, u"2"_qs, QString()} << u"x\r\n12"_qs;
    QTest::newRow("empty output") << QByteArray() << QStringList{u"\r\n"_qs} << u"\r\n"_qs;
    QTest::newRow("bytes that are not utf-8")
        << QByteArray("\xff\n") << QStringList{Replacement + u"\r\n"_qs, QString()} << Replacement + u"\r\n"_qs;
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

// The short first line takes the break that goes with the first piece, so the piece cut at the
// limit can be seen to have none. The four pieces are "x", the full part, the last 10 letters with
// their break, and the empty rest.
void TestRunnerSplitters::textKeepsLongLineWhole() {
    const QByteArray line(TConsoleTextSplitter::LineLimit + 10, 'B');
    QString collected;
    const QStringList pieces = runText("x\n" + line + "\n", 7000, &collected);
    QCOMPARE(pieces.size(), 4);
    QCOMPARE(pieces.at(1).size(), TConsoleTextSplitter::LineLimit);
    QCOMPARE(pieces.at(2), QString(10, u'B') + u"\r\n"_qs);
    QCOMPARE(collected, u"x\r\n"_qs + QString::fromLatin1(line) + u"\r\n"_qs);
}

// The splitters are driven by direct calls, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestRunnerSplitters)
#include "tst_runner_splitters.moc"
