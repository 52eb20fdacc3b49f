/*
 * Checks how a command line text is cut into arguments, using tables of input text and expected
 * list. The first table covers the ordinary rules for blanks, quotes and backslashes. The second
 * also passes values known to the caller, which are to be taken verbatim when they stand in
 * quotes, even if they contain quotes or backslashes themselves.
 */
#include <QTest>

#include "base/runner/CommandLineSplit.h"

class TestRunnerCmdline : public QObject {
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void wholeArgs_data();
    void wholeArgs();
};

void TestRunnerCmdline::split_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("args");

    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("blanks only") << u"  \t "_qs << QStringList{};
    QTest::newRow("blanks and tabs separate")
        << u"  -i\tin.mp4   -y "_qs << QStringList{u"-i"_qs, u"in.mp4"_qs, u"-y"_qs};
    QTest::newRow("quotes group and are removed")
        << u"-i \"my clip.mp4\" -vf \"scale=640:-2, setdar=16/9\""_qs
        << QStringList{u"-i"_qs, u"my clip.mp4"_qs, u"-vf"_qs, u"scale=640:-2, setdar=16/9"_qs};
    QTest::newRow("quoted part inside an argument")
        << u"-metadata title=\"A B\"x"_qs << QStringList{u"-metadata"_qs, u"title=A Bx"_qs};
    QTest::newRow("empty quotes are an empty argument")
        << u"a \"\" b"_qs << QStringList{u"a"_qs, QString(), u"b"_qs};
    // The doubled quote gives one quote character and the group stays open, so the blank before c
    // does not split the argument.
    QTest::newRow("doubled quote inside quotes is a quote")
        << u"\"a\"\"b c\""_qs << QStringList{u"a\"b c"_qs};
    QTest::newRow("backslashes without a quote are literal")
        << u"a\\\\b c\\d"_qs << QStringList{u"a\\\\b"_qs, u"c\\d"_qs};
    QTest::newRow("odd backslashes escape the quote") << u"a\\\"b"_qs << QStringList{u"a\"b"_qs};
    // The first two backslashes become one and the third escapes the quote, which leaves a, one
    // backslash, a quote and b.
    QTest::newRow("three backslashes and a quote") << u"a\\\\\\\"b"_qs << QStringList{u"a\\\"b"_qs};
    // Two backslashes become one and the quote keeps its grouping role, so it closes the group and
    // "next" is an argument of its own.
    QTest::newRow("even backslashes then a grouping quote")
        << u"\"dir\\\\\" next"_qs << QStringList{u"dir\\"_qs, u"next"_qs};
    QTest::newRow("unclosed quote runs to the end") << u"-i \"a b"_qs << QStringList{u"-i"_qs, u"a b"_qs};
    QTest::newRow("non-ascii and symbols are plain")
        << u"Ünïcødé $HOME %PATH% 'x'"_qs << QStringList{u"Ünïcødé"_qs, u"$HOME"_qs, u"%PATH%"_qs, u"'x'"_qs};
}

void TestRunnerCmdline::split() {
    QFETCH(QString, text);
    QFETCH(QStringList, args);
    QCOMPARE(SplitCommandLine(text), args);
}

void TestRunnerCmdline::wholeArgs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("whole");
    QTest::addColumn<QStringList>("args");

    const QString quoted = u"my \"odd\" name.mp4"_qs;
    // By the ordinary rules the inner quotes would close and reopen the group and vanish from the
    // name.
    QTest::newRow("path with quotes stays whole")
        << u"-i \""_qs + quoted + u"\" -y \"out.mp4\""_qs << QStringList{quoted}
        << QStringList{u"-i"_qs, quoted, u"-y"_qs, u"out.mp4"_qs};
    const QString backslashes = u"a\\\"b\\ c\\"_qs;
    // The value ends in a backslash right before the closing quote. Ordinary rules would read that
    // pair as an escaped quote and never close the group.
    QTest::newRow("backslashes taken verbatim")
        << u"-i \""_qs + backslashes + u"\""_qs << QStringList{backslashes}
        << QStringList{u"-i"_qs, backslashes};
    const QString dash = u"-rf \"x\" y"_qs;
    QTest::newRow("input and output both whole")
        << u"-i \""_qs + dash + u"\" -c copy \"$o %d%.mkv\""_qs << QStringList{dash, u"$o %d%.mkv"_qs}
        << QStringList{u"-i"_qs, dash, u"-c"_qs, u"copy"_qs, u"$o %d%.mkv"_qs};
    // Both values match at the first quote, and each is followed by a quote and then a blank or
    // the end. Taking the shorter x would give two arguments instead of one.
    QTest::newRow("longest value wins")
        << u"\"x\" \"y\""_qs << QStringList{u"x"_qs, u"x\" \"y"_qs} << QStringList{u"x\" \"y"_qs};
    QTest::newRow("only at the start of an argument")
        << u"title=\"x y\""_qs << QStringList{u"x y"_qs} << QStringList{u"title=x y"_qs};
    // The z directly after the closing quote rules out a verbatim match, so the ordinary rules
    // join both parts into one argument.
    QTest::newRow("only when a blank or the end follows")
        << u"\"x y\"z"_qs << QStringList{u"x y"_qs} << QStringList{u"x yz"_qs};
    QTest::newRow("empty value") << u"a \"\" b"_qs << QStringList{QString()}
                                 << QStringList{u"a"_qs, QString(), u"b"_qs};
}

void TestRunnerCmdline::wholeArgs() {
    QFETCH(QString, text);
    QFETCH(QStringList, whole);
    QFETCH(QStringList, args);
    QCOMPARE(SplitCommandLine(text, whole), args);
}

QTEST_APPLESS_MAIN(TestRunnerCmdline)
#include "tst_runner_cmdline.moc"
