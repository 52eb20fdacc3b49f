// Built-in value lists and the text lists that replace them.
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/state/SettingsState.h"
#include "base/state/ValueLists.h"

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestSupport::writeFile;
QString S(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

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
    QTemporaryDir FDir;
};

void TestValueLists::resolutionDisplay_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("item");
    QTest::newRow("height") << S("[scaleH=720]") << S("| Scale to height: 720");
    QTest::newRow("width lower case") << S("[scalew=1280]") << S("- Scale to width: 1280");
    QTest::newRow("scale upper case") << S("[SCALE=iw/2:-2]") << S("+ Scalling: iw/2:-2");
    QTest::newRow("width without bracket") << S("[scaleW=1280") << S("- Scale to width: 128");
    QTest::newRow("bare prefix") << S("[scaleH=") << S("| Scale to height: ");
    QTest::newRow("percent") << S("50%") << S("50%");
    QTest::newRow("size") << S("1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720")
                          << S("1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720");
    QTest::newRow("leading blank not a scale") << S(" [scaleH=720]") << S(" [scaleH=720]");
}

void TestValueLists::resolutionDisplay() {
    QFETCH(QString, entry);
    QFETCH(QString, item);
    QCOMPARE(ResolutionDisplayItem(entry), item);
}

void TestValueLists::builtInResolutions() {
    const QStringList entries = BuiltInResolutionEntries();
    QCOMPARE(entries.size(), 18 + 19 + 1 + 9 + 9 + 34);
    QCOMPARE(entries.first(), S("[scaleH=200]"));
    QCOMPARE(entries.at(17), S("[scaleH=2160]"));
    QCOMPARE(entries.at(18), S("[scaleW=320]"));
    QCOMPARE(entries.at(37), S("200% of original"));
    QCOMPARE(entries.at(38), S("190%"));
    QCOMPARE(entries.at(46), S("110%"));
    QCOMPARE(entries.at(47), S("90%"));
    QCOMPARE(entries.at(55), S("10%"));
    QCOMPARE(entries.at(56), S("128 x 96 - 12 288 pixels - 4:3 (1.33) - SQCIF"));
    QCOMPARE(entries.last(), S("15360 x 8640 - 132.71 Mp - 16:9 (1.78) - QUHD"));
    QCOMPARE(BuiltInFileNamePrefixItems(),
             (QStringList{S(" - <TIMESTAMP>"), S(" - <VEncoder>"), S(" - <AEncoder>"),
                          S(" - [<VEncoder> <AEncoder>]")}));
    QCOMPARE(BuiltInFileNameSuffixItems(), BuiltInFileNamePrefixItems());
}

void TestValueLists::readTextList_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("detectBom");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("comment, empty, leading blank")
        << QByteArray("// prefixes\n\n - <TIMESTAMP>\n") << false << QStringList{S(" - <TIMESTAMP>")};
    QTest::newRow("crlf and utf-8") << QByteArray("Größe\r\n//x\r\n\r\nb \r\n") << false
                                    << QStringList{S("Größe"), S("b ")};
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF[scaleH=720]\n50%") << true
                               << QStringList{S("[scaleH=720]"), S("50%")};
    QTest::newRow("utf-16 bom") << QByteArray("\xFF\xFE"
                                              "a\0\n\0b\0",
                                              8)
                                << true << QStringList{S("a"), S("b")};
    QTest::newRow("empty file") << QByteArray() << false << QStringList{};
}

void TestValueLists::readTextList() {
    QFETCH(QByteArray, data);
    QFETCH(bool, detectBom);
    QFETCH(QStringList, items);
    const QString path = FDir.filePath(S("list.txt"));
    QVERIFY(writeFile(path, data));
    QStringList read{S("old")};
    QVERIFY(ReadTextList(path, read, detectBom));
    QCOMPARE(read, items);
    QStringList untouched{S("old")};
    QVERIFY(!ReadTextList(FDir.filePath(S("missing.txt")), untouched));
    QCOMPARE(untouched, QStringList{S("old")});
}

void TestValueLists::resolutionListFromFile() {
    const QString path = FDir.filePath(S("resolutions.txt"));
    QVERIFY(writeFile(path, "// my sizes\n[scaleW=1280]\n640 x 360\n\n75%\n"));
    TSettingsState state;
    QVERIFY(state.setItemIndex(S("cbResolution"), 5));
    LoadResolutionList(state, path, TAppStrings::english());
    QCOMPARE(state.items(S("cbResolution")),
             (QStringList{S("Auto"), S("Custom"), S("- Scale to width: 1280"), S("640 x 360"), S("75%")}));
    QCOMPARE(state.itemIndex(S("cbResolution")), 0);
}

void TestValueLists::resolutionListWithoutFile() {
    TAppStrings strings;
    strings.setText(S("Main.Custom"), S("Eigene"));
    TSettingsState state;
    LoadResolutionList(state, FDir.filePath(S("no-resolutions.txt")), strings);
    const QStringList items = state.items(S("cbResolution"));
    QCOMPARE(items.size(), 2 + BuiltInResolutionEntries().size());
    QCOMPARE(items.at(1), S("Eigene"));
    QCOMPARE(items.at(2), S("| Scale to height: 200"));
    QCOMPARE(items.at(20), S("- Scale to width: 320"));
}

void TestValueLists::affixList() {
    const QString path = FDir.filePath(S("FileNameSuffix.txt"));
    QVERIFY(writeFile(path, "//comment\n\n _<TIMESTAMP>\n-small\n"));
    TSettingsState state;
    state.setText(S("cbOutputFileSuffix"), S("-small"));
    LoadFileNameAffixList(state, S("cbOutputFileSuffix"), path);
    QCOMPARE(state.items(S("cbOutputFileSuffix")), (QStringList{S(" _<TIMESTAMP>"), S("-small")}));
    QCOMPARE(state.text(S("cbOutputFileSuffix")), S("-small"));
    QCOMPARE(state.itemIndex(S("cbOutputFileSuffix")), 1);
    // Without the file the built-in items stay.
    state.setText(S("cbOutputFilePrefix"), S("x-"));
    LoadFileNameAffixList(state, S("cbOutputFilePrefix"), FDir.filePath(S("FileNamePrefix.txt")));
    QCOMPARE(state.items(S("cbOutputFilePrefix")), BuiltInFileNamePrefixItems());
    QCOMPARE(state.text(S("cbOutputFilePrefix")), S("x-"));
}

void TestValueLists::startUpLists() {
    QTemporaryDir data;
    TAppParams ap;
    ap.ResolutionTxt = data.filePath(S("resolutions.txt"));
    ap.FileNamePrefixTxt = data.filePath(S("FileNamePrefix.txt"));
    ap.FileNameSuffixTxt = data.filePath(S("FileNameSuffix.txt"));
    QVERIFY(writeFile(ap.FileNamePrefixTxt, "<YYYY>-\n"));
    QVERIFY(writeFile(ap.ResolutionTxt, "[scaleH=1080]\n"));
    ap.ArrListOutputDirectories = {{true, S("/video/out")}, {false, S("/archive")}, {true, S("/tmp")}};
    TSettingsState state;
    state.setText(S("cbOutDir"), S("/home/me/Desktop"));
    LoadValueLists(state, ap, TAppStrings::english());
    QCOMPARE(state.items(S("cbResolution")),
             (QStringList{S("Auto"), S("Custom"), S("| Scale to height: 1080")}));
    QCOMPARE(state.items(S("cbOutputFilePrefix")), QStringList{S("<YYYY>-")});
    QCOMPARE(state.items(S("cbOutputFileSuffix")), BuiltInFileNameSuffixItems());
    QCOMPARE(state.items(S("cbOutDir")), (QStringList{S("/video/out"), S("/tmp")}));
    QCOMPARE(state.text(S("cbOutDir")), S("/home/me/Desktop"));
    QCOMPARE(state.itemIndex(S("cbOutDir")), -1);
}

QTEST_GUILESS_MAIN(TestValueLists)
#include "tst_valuelists.moc"
