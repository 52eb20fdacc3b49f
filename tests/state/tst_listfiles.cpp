// List files: reading sections in file order, directory normalization, the written form, and
// the removal of duplicate directories.
#include "base/state/ListFiles.h"

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using TestSupport::readFile;
using TestSupport::writeFile;

// Qt Test fills each test that has a partner named with _data once per table row. The slots share
// one object and so one folder, which is why each test picks a file name of its own.
class TestListFiles : public QObject {
    Q_OBJECT
private slots:
    void sectionNamesDoNotMatter();
    void directoryNormalization_data();
    void directoryNormalization();
    void missingFileAppendsNothing();
    void savedForm();
    void sectionNumbersPastNinetyNine();
    void unwritableFileIsReported();
    void duplicates_data();
    void duplicates();

private:
    // Deleted with its contents when the test object is destroyed. Nothing may create none.ini in
    // it, because missingFileAppendsNothing() needs that name to be absent.
    QTemporaryDir FDir;
};

void TestListFiles::sectionNamesDoNotMatter() {
    const QString file = FDir.filePath(u"abc.ini"_s);
    // Section a has no Active key and counts as active, c has an empty value and yields no entry,
    // and d keeps the blank inside its brackets.
    QVERIFY(writeFile(file, "[a]\r\nValue=[/one]\r\n[b]\r\nActive=0\r\nValue=[/two]\r\n[c]\r\nValue=[]\r\n"
                            "[d]\r\nActive=1\r\nValue=[ /three]\r\n"));
    // The entry already in the list must still come first afterwards, which shows that loading
    // appends and does not replace.
    TListFileRecArray list{{true, u"/kept"_s}};
    LoadListFile(file, list, false);
    QCOMPARE(list, (TListFileRecArray{
                       {true, u"/kept"_s}, {true, u"/one"_s}, {false, u"/two"_s}, {true, u" /three"_s}}));
}

void TestListFiles::directoryNormalization_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("trailing separator") << u"/video/out/"_s << u"/video/out"_s;
    QTest::newRow("separator and dot") << u"/video/out/."_s << u"/video/out"_s;
    QTest::newRow("plain") << u"/video/out"_s << u"/video/out"_s;
    // The root is nothing but a separator, so stripping trailing separators must stop before the
    // path becomes empty.
    QTest::newRow("root") << u"/"_s << u"/"_s;
}

void TestListFiles::directoryNormalization() {
    QFETCH(QString, value);
    QFETCH(QString, normalized);
    QCOMPARE(NormalizeListDirectory(value), normalized);
    const QString file = FDir.filePath(u"norm.ini"_s);
    QVERIFY(SaveListFile(file, {{true, value}}, false, {}, false));
    TListFileRecArray list;
    LoadListFile(file, list, true);
    // A failing QCOMPARE returns from the test, so at(0) below is not reached with an empty list.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).ItemValue, normalized);
}

void TestListFiles::missingFileAppendsNothing() {
    TListFileRecArray list{{false, u"/x"_s}};
    LoadListFile(FDir.filePath(u"none.ini"_s), list, true);
    QCOMPARE(list.size(), 1);
}

void TestListFiles::savedForm() {
    const QString file = FDir.filePath(u"directories.ini"_s);
    QVERIFY(SaveListFile(file, {{true, uR"(D:\Video\Out)"_s}, {false, uR"(E:\Archive)"_s}}, true,
                         u"\nList of directories\n"_s, true));
    // The header text splits at its line breaks into an empty line, the title and another empty
    // line, and each gets its own semicolon. A blank line closes each section.
    QCOMPARE(readFile(file), QByteArray("\xEF\xBB\xBF;Encoding: UTF-8\r\n;\r\n;List of directories\r\n;\r\n"
                                        "[Item_01]\r\nActive=1\r\nValue=[D:\\Video\\Out]\r\n\r\n"
                                        "[Item_02]\r\nActive=0\r\nValue=[E:\\Archive]\r\n\r\n"));
}

void TestListFiles::sectionNumbersPastNinetyNine() {
    TListFileRecArray list;
    for (int i = 1; i <= 120; ++i)
        list << TListFileRec{true, u"/d"_s + QString::number(i)};
    const QString file = FDir.filePath(u"many.ini"_s);
    QVERIFY(SaveListFile(file, list, true, {}, true));
    const QByteArray text = readFile(file);
    QVERIFY(text.contains("[Item_01]\r\nActive=1\r\nValue=[/d1]"));
    QVERIFY(text.contains("[Item_99]\r\nActive=1\r\nValue=[/d99]"));
    // Numbers are padded to at least two digits and simply grow to three after 99.
    QVERIFY(text.contains("[Item_100]\r\nActive=1\r\nValue=[/d100]"));
    QVERIFY(text.contains("[Item_120]\r\nActive=1\r\nValue=[/d120]"));
    QVERIFY(!text.contains("[Item_121]"));
    TListFileRecArray back;
    LoadListFile(file, back, true);
    // The order must come from the file: sorted by name, Item_100 would land between Item_10 and
    // Item_11.
    QCOMPARE(back, list);
}

void TestListFiles::unwritableFileIsReported() {
    // The parent folders do not exist, and saving must return false instead of creating them.
    QVERIFY(!SaveListFile(FDir.filePath(u"no/such/dir/x.ini"_s), {{true, u"/a"_s}}, true, {}, true));
}

void TestListFiles::duplicates_data() {
    QTest::addColumn<TListFileRecArray>("list");
    QTest::addColumn<TListFileRecArray>("expected");
    // The first and third paths are equal without case and trailing separator. The third survives
    // with its own spelling and its inactive flag.
    QTest::newRow("case and separator: the later one stays")
        << TListFileRecArray{{true, u"/Video/Out"_s}, {true, u"/b"_s}, {false, u"/video/OUT/"_s}}
        << TListFileRecArray{{true, u"/b"_s}, {false, u"/video/OUT/"_s}};
    QTest::newRow("blanks trimmed") << TListFileRecArray{{true, u" /a "_s}, {true, u"/a"_s}, {true, u"/c"_s}}
                                    << TListFileRecArray{{true, u"/a"_s}, {true, u"/c"_s}};
    QTest::newRow("no duplicates") << TListFileRecArray{{true, u"/a"_s}, {true, u"/b"_s}}
                                   << TListFileRecArray{{true, u"/a"_s}, {true, u"/b"_s}};
    TListFileRecArray big;
    // 1001 entries is one past the limit, so even identical paths stay and the expected list is
    // the input itself.
    for (int i = 0; i < 1001; ++i)
        big << TListFileRec{true, u"/same"_s};
    QTest::newRow("over 1000 left alone") << big << big;
}

void TestListFiles::duplicates() {
    QFETCH(TListFileRecArray, list);
    QFETCH(TListFileRecArray, expected);
    RemoveDuplicateDirectories(list);
    QCOMPARE(list, expected);
}

QTEST_MAIN(TestListFiles)
#include "tst_listfiles.moc"
