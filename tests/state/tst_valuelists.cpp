// Built-in value lists and the text lists that replace them.
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/state/SettingsState.h"
#include "base/state/ValueLists.h"

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using TestSupport::writeFile;
} // namespace

// Checks the built-in value lists, the reader for text lists, and the loaders that put either into
// a TSettingsState. The tests go from the inside out: first the display form of single entries and
// the raw lists, then ReadTextList on files written for each row, then each loader alone, and
// finally LoadValueLists over all lists together. A readable file replaces the built-in items, and
// a missing one falls back to them.
class TestValueLists : public QObject {
    Q_OBJECT
private slots:
    void resolutionDisplay_data();
    void resolutionDisplay();
    void builtInResolutions();
    void readTextList_data();
    void readTextList();
    void resolutionListFromFile();
    void resolutionListWithoutFile();
    void affixList();
    void startUpLists();

private:
    // Shared by the tests and data rows of this object, so file names matter: missing.txt,
    // no-resolutions.txt and FileNamePrefix.txt must not be created here, because tests rely on
    // their absence.
    QTemporaryDir FDir;
};

void TestValueLists::resolutionDisplay_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("item");
    QTest::newRow("height") << u"[scaleH=720]"_s << u"| Scale to height: 720"_s;
    QTest::newRow("width lower case") << u"[scalew=1280]"_s << u"- Scale to width: 1280"_s;
    QTest::newRow("scale upper case") << u"[SCALE=iw/2:-2]"_s << u"+ Scalling: iw/2:-2"_s;
    // The last character is dropped without checking that it is a bracket, so 1280 becomes 128.
    QTest::newRow("width without bracket") << u"[scaleW=1280"_s << u"- Scale to width: 128"_s;
    QTest::newRow("bare prefix") << u"[scaleH="_s << u"| Scale to height: "_s;
    QTest::newRow("percent") << u"50%"_s << u"50%"_s;
    QTest::newRow("size") << u"1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720"_s
                          << u"1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720"_s;
    // The prefix counts only at the very start, in either case; a leading blank makes the entry
    // pass through unchanged.
    QTest::newRow("leading blank not a scale") << u" [scaleH=720]"_s << u" [scaleH=720]"_s;
}

void TestValueLists::resolutionDisplay() {
    QFETCH(QString, entry);
    QFETCH(QString, item);
    QCOMPARE(ResolutionDisplayItem(entry), item);
}

void TestValueLists::builtInResolutions() {
    const QStringList entries = BuiltInResolutionEntries();
    // Heights take indexes 0 to 17, widths 18 to 36, 200% is 37, 190% to 110% are 38 to 46, 90% to
    // 10% are 47 to 55, and the sizes run from 56 to 89: 90 entries. The positions checked below
    // are the edges of these groups.
    QCOMPARE(entries.size(), 18 + 19 + 1 + 9 + 9 + 34);
    QCOMPARE(entries.first(), u"[scaleH=200]"_s);
    QCOMPARE(entries.at(17), u"[scaleH=2160]"_s);
    QCOMPARE(entries.at(18), u"[scaleW=320]"_s);
    QCOMPARE(entries.at(37), u"200% of original"_s);
    QCOMPARE(entries.at(38), u"190%"_s);
    QCOMPARE(entries.at(46), u"110%"_s);
    QCOMPARE(entries.at(47), u"90%"_s);
    QCOMPARE(entries.at(55), u"10%"_s);
    QCOMPARE(entries.at(56), u"128 x 96 - 12 288 pixels - 4:3 (1.33) - SQCIF"_s);
    QCOMPARE(entries.last(), u"15360 x 8640 - 132.71 Mp - 16:9 (1.78) - QUHD"_s);
    QCOMPARE(BuiltInFileNamePrefixItems(),
             (QStringList{u" - <TIMESTAMP>"_s, u" - <VEncoder>"_s, u" - <AEncoder>"_s,
                          u" - [<VEncoder> <AEncoder>]"_s}));
    QCOMPARE(BuiltInFileNameSuffixItems(), BuiltInFileNamePrefixItems());
}

void TestValueLists::readTextList_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("detectBom");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("comment, empty, leading blank")
        << QByteArray("// prefixes\n\n - <TIMESTAMP>\n") << false << QStringList{u" - <TIMESTAMP>"_s};
    // The line end goes completely, carriage return included, but the blank after b stays, since
    // blanks are part of an item.
    QTest::newRow("crlf and utf-8") << QByteArray("Größe\r\n//x\r\n\r\nb \r\n") << false
                                    << QStringList{u"Größe"_s, u"b "_s};
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF[scaleH=720]\n50%") << true
                               << QStringList{u"[scaleH=720]"_s, u"50%"_s};
    // The explicit length 8 is needed because the data holds zero bytes, at which the constructor
    // would otherwise stop. The literal is split after \xFE so that the following a isn't read as
    // another hex digit.
    QTest::newRow("utf-16 bom") << QByteArray("\xFF\xFE"
                                              "a\0\n\0b\0",
                                              8)
                                << true << QStringList{u"a"_s, u"b"_s};
    // An empty file is a successful read with no items, unlike a missing file, which returns
    // false.
    QTest::newRow("empty file") << QByteArray() << false << QStringList{};
}

void TestValueLists::readTextList() {
    QFETCH(QByteArray, data);
    QFETCH(bool, detectBom);
    QFETCH(QStringList, items);
    const QString path = FDir.filePath(u"list.txt"_s);
    QVERIFY(writeFile(path, data));
    // Starting with an old item shows that a successful read replaces the list instead of
    // appending to it.
    QStringList read{u"old"_s};
    QVERIFY(ReadTextList(path, read, detectBom));
    QCOMPARE(read, items);
    // A failed read must leave the caller's list as it was; the loaders' callers can then keep
    // other items.
    QStringList untouched{u"old"_s};
    QVERIFY(!ReadTextList(FDir.filePath(u"missing.txt"_s), untouched));
    QCOMPARE(untouched, QStringList{u"old"_s});
}

void TestValueLists::resolutionListFromFile() {
    const QString path = FDir.filePath(u"resolutions.txt"_s);
    QVERIFY(writeFile(path, "// my sizes\n[scaleW=1280]\n640 x 360\n\n75%\n"));
    TSettingsState state;
    // A selection other than 0 is set first, so the check at the end proves that loading moves it
    // back to the first item.
    QVERIFY(state.setItemIndex(u"cbResolution"_s, 5));
    LoadResolutionList(state, path, TAppStrings::english());
    QCOMPARE(state.items(u"cbResolution"_s),
             (QStringList{u"Auto"_s, u"Custom"_s, u"- Scale to width: 1280"_s, u"640 x 360"_s, u"75%"_s}));
    QCOMPARE(state.itemIndex(u"cbResolution"_s), 0);
}

void TestValueLists::resolutionListWithoutFile() {
    TAppStrings strings;
    strings.setText(u"Main.Custom"_s, u"Eigene"_s);
    TSettingsState state;
    LoadResolutionList(state, FDir.filePath(u"no-resolutions.txt"_s), strings);
    const QStringList items = state.items(u"cbResolution"_s);
    QCOMPARE(items.size(), 2 + BuiltInResolutionEntries().size());
    QCOMPARE(items.at(1), u"Eigene"_s);
    QCOMPARE(items.at(2), u"| Scale to height: 200"_s);
    // Two fixed items come before the entries, so the first width, entry 18, lands at 20.
    QCOMPARE(items.at(20), u"- Scale to width: 320"_s);
}

void TestValueLists::affixList() {
    const QString path = FDir.filePath(u"FileNameSuffix.txt"_s);
    QVERIFY(writeFile(path, "//comment\n\n _<TIMESTAMP>\n-small\n"));
    TSettingsState state;
    // The text is set before loading: it must survive the new items, and the index then follows
    // from it, here 1 for the second item read.
    state.setText(u"cbOutputFileSuffix"_s, u"-small"_s);
    LoadFileNameAffixList(state, u"cbOutputFileSuffix"_s, path);
    QCOMPARE(state.items(u"cbOutputFileSuffix"_s), (QStringList{u" _<TIMESTAMP>"_s, u"-small"_s}));
    QCOMPARE(state.text(u"cbOutputFileSuffix"_s), u"-small"_s);
    QCOMPARE(state.itemIndex(u"cbOutputFileSuffix"_s), 1);
    // Without the file the built-in items stay.
    state.setText(u"cbOutputFilePrefix"_s, u"x-"_s);
    LoadFileNameAffixList(state, u"cbOutputFilePrefix"_s, FDir.filePath(u"FileNamePrefix.txt"_s));
    QCOMPARE(state.items(u"cbOutputFilePrefix"_s), BuiltInFileNamePrefixItems());
    QCOMPARE(state.text(u"cbOutputFilePrefix"_s), u"x-"_s);
}

void TestValueLists::startUpLists() {
    // A directory of its own, because affixList leaves a FileNameSuffix.txt in the shared one,
    // while this test needs the suffix file to be absent to get the built-in items.
    QTemporaryDir data;
    TAppParams ap;
    ap.ResolutionTxt = data.filePath(u"resolutions.txt"_s);
    ap.FileNamePrefixTxt = data.filePath(u"FileNamePrefix.txt"_s);
    ap.FileNameSuffixTxt = data.filePath(u"FileNameSuffix.txt"_s);
    QVERIFY(writeFile(ap.FileNamePrefixTxt, "<YYYY>-\n"));
    QVERIFY(writeFile(ap.ResolutionTxt, "[scaleH=1080]\n"));
    // Only directories flagged true reach the list, so /archive is left out and two remain.
    ap.ArrListOutputDirectories = {{true, u"/video/out"_s}, {false, u"/archive"_s}, {true, u"/tmp"_s}};
    TSettingsState state;
    state.setText(u"cbOutDir"_s, u"/home/me/Desktop"_s);
    LoadValueLists(state, ap, TAppStrings::english());
    QCOMPARE(state.items(u"cbResolution"_s),
             (QStringList{u"Auto"_s, u"Custom"_s, u"| Scale to height: 1080"_s}));
    QCOMPARE(state.items(u"cbOutputFilePrefix"_s), QStringList{u"<YYYY>-"_s});
    QCOMPARE(state.items(u"cbOutputFileSuffix"_s), BuiltInFileNameSuffixItems());
    QCOMPARE(state.items(u"cbOutDir"_s), (QStringList{u"/video/out"_s, u"/tmp"_s}));
    QCOMPARE(state.text(u"cbOutDir"_s), u"/home/me/Desktop"_s);
    // The kept text matches neither listed directory, hence no selected item.
    QCOMPARE(state.itemIndex(u"cbOutDir"_s), -1);
}

// Runs the slots with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestValueLists)
#include "tst_valuelists.moc"
