/*
 * Qt Test cases that compare the command-line view's output with fixed text. CommandLineViewParams
 * is checked alone, from one string to another. The other tests start from a TSettingsState,
 * adjust it through applySettings where needed, have CommandLineViewBlocks build the blocks from
 * state, file info, environment and input path, and in some cases flatten them with
 * CommandLineViewLines. Every test function creates its own state, so the order of the tests
 * doesn't matter.
 */
#include "BuilderTestKit.h"
#include "base/driver/CommandLineView.h"

#include <QTest>

using namespace BuilderTestKit;
using namespace Qt::StringLiterals;

// The text of the command-line view: the arguments made readable and the blocks of one- and
// two-pass jobs, with the placeholders of a view without a selected row.
class TestCommandLineView : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its table by the _data suffix, so the two must be renamed
    // together.
    void params_data();
    void params();
    void onePassWithDefaults();
    void noRowShowsPlaceholders();
    void twoPassShowsTwoBlocks_data();
    void twoPassShowsTwoBlocks();
    void invalidSettingShowsTheMarker();
    void outputNameFollowsTemplates();
};

void TestCommandLineView::params_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Three blanks shrink to one in a single pass: 5 = 3 + 2 gives 1 + 2 = 3, and the next row's 6
    // = 3 + 3 gives 1 + 1 = 2.
    QTest::newRow("five blanks become three") << u"-y     -i x"_s << u"-y   -i x"_s;
    QTest::newRow("six blanks become two") << u"a      b"_s << u"a  b"_s;
    // The quoted placeholder and one bare one go, while the second bare one stays. Their
    // surrounding blanks leave three in a row, so blanks must not be shrunk again after the
    // removal.
    QTest::newRow("quoted placeholder, then a bare one")
        << u"-f mp4 \"<output_file>\" <output_file> <output_file>"_s << u"-f mp4   <output_file>"_s;
    QTest::newRow("bare placeholder alone") << u"-f mp4 <output_file> "_s << u"-f mp4"_s;
    // The outer blanks are trimmed, but the blank ahead of the line break stays.
    QTest::newRow("break before the first -c:v only") << u"  -y -c:v h264_cuvid -i \"a\" -c:v libx264  "_s
                                                      << u"-y \n-c:v h264_cuvid -i \"a\" -c:v libx264"_s;
    QTest::newRow("no -c:v, no break") << u"-y -i \"a\" -vn"_s << u"-y -i \"a\" -vn"_s;
}

void TestCommandLineView::params() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(CommandLineViewParams(in), out);
}

void TestCommandLineView::onePassWithDefaults() {
    TSettingsState state;
    const QList<TCommandLineBlock> blocks =
        CommandLineViewBlocks(state, makeInfo(), exampleEnv(), u"/v/in file.avi"_s);
    // One block gives three entries: quoted program, arguments, quoted output. The line break
    // before -c:v stays inside the second entry and doesn't split it.
    QCOMPARE(
        CommandLineViewLines(blocks),
        (QStringList{u"\"/opt/tools/ffmpeg\""_s,
                     u"-y  -i \"/v/in file.avi\" \n-c:v libx264 -r 25.000 -crf 22 -preset:v fast -threads 4 "
                     u"-map 0:0 -c:a libfdk_aac -async 1 -map 0:1 -f mp4"_s,
                     u"\"output_file.mp4\""_s}));
}

void TestCommandLineView::noRowShowsPlaceholders() {
    TSettingsState state;
    TVideoFileInfo none;
    ClearVideoFileInfo(none);
    const QList<TCommandLineBlock> blocks = CommandLineViewBlocks(state, none, exampleEnv(), QString());
    QCOMPARE(blocks.size(), 1);
    QVERIFY2(blocks[0].Params.startsWith(u"-y  -i \"<input_file>\" \n-c:v libx264"_s),
             qPrintable(blocks[0].Params));
    // The output name belongs to the block's Output field, so the arguments must be free of it.
    QVERIFY(!blocks[0].Params.contains(u"output_file"_s));
    QCOMPARE(blocks[0].Output, u"output_file.mp4"_s);
}

void TestCommandLineView::twoPassShowsTwoBlocks_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("first");  // the end of the first block's arguments, or a part
    QTest::addColumn<QString>("second"); // the same for the second block
    QTest::newRow("x264") << QStringList{u"cbH264_x264_EncodingMode#0"_s, u"chH264_x264_2pass+"_s}
                          << u" -pass 1 -f mp4"_s << u" -pass 2 -f mp4"_s;
    // Here the pass number sits inside a longer option string, not at the end as with x264, hence
    // the search for a part.
    QTest::newRow("x265") << QStringList{u"cbVideoEncoder#1"_s, u"cbH265_x265_EncodingMode#0"_s,
                                         u"chH265_x265_2Pass+"_s}
                          << u"pass=1:"_s << u"pass=2:"_s;
}

void TestCommandLineView::twoPassShowsTwoBlocks() {
    QFETCH(QStringList, settings);
    QFETCH(QString, first);
    QFETCH(QString, second);
    TSettingsState state;
    // An empty string means the settings were applied; anything else ends the test here and is
    // printed as the mismatch.
    QCOMPARE(applySettings(state, settings), QString());
    const QList<TCommandLineBlock> blocks =
        CommandLineViewBlocks(state, makeInfo(), exampleEnv(), u"/v/a.avi"_s);
    QCOMPARE(blocks.size(), 2);
    QVERIFY2(blocks[0].Params.endsWith(first) || blocks[0].Params.contains(first),
             qPrintable(blocks[0].Params));
    QVERIFY2(blocks[1].Params.endsWith(second) || blocks[1].Params.contains(second),
             qPrintable(blocks[1].Params));
    // Catches swapped passes or a first block that carries both.
    QVERIFY(!blocks[0].Params.contains(second));
    const QStringList lines = CommandLineViewLines(blocks);
    // Two blocks of three entries plus the separator: 3 + 1 + 3 = 7.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[3], QString()); // the empty line before the second block
    QCOMPARE(lines[4], u"\"/opt/tools/ffmpeg\""_s);
    QCOMPARE(lines[6], lines[2]);
}

void TestCommandLineView::invalidSettingShowsTheMarker() {
    TSettingsState state;
    QCOMPARE(applySettings(state, {u"cbH264_x264_EncodingMode#0"_s, u"cbH264_x264_Bitrate=12a"_s}),
             QString());
    const QList<TCommandLineBlock> blocks =
        CommandLineViewBlocks(state, makeInfo(), exampleEnv(), u"/v/a.avi"_s);
    // The bad bitrate "12a" still yields a block, with the marker among its arguments.
    QCOMPARE(blocks.size(), 1);
    QVERIFY2(blocks[0].Params.contains(u" ERROR "_s), qPrintable(blocks[0].Params));
}

void TestCommandLineView::outputNameFollowsTemplates() {
    TSettingsState state;
    QCOMPARE(applySettings(state, {u"cbOutputFormat#2"_s, u"cbOutputFilePrefix=new_"_s,
                                   u"cbOutputFileSuffix=_<width>x<height>"_s}),
             QString());
    const QList<TCommandLineBlock> blocks =
        CommandLineViewBlocks(state, makeInfo(1280, 720), exampleEnv(), u"/v/a.avi"_s);
    // The prefix and the filled-in suffix wrap the placeholder name: new_ + output_file +
    // _1280x720 + .mkv. On an empty list value(0) returns a default block, so this comparison
    // fails and returns before blocks[0] is reached.
    QCOMPARE(blocks.value(0).Output, u"new_output_file_1280x720.mkv"_s);
    QVERIFY(blocks[0].Params.endsWith(u" -f matroska"_s));
}

// Runs without a GUI application object, so the tests need no display.
QTEST_GUILESS_MAIN(TestCommandLineView)
#include "tst_commandlineview.moc"
