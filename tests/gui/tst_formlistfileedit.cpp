// The list editor window: filling from the directory list, the extra row for the current
// folder, adding folders without duplicates, import and export of "*.dirlist" files.
#include "base/core/AppStrings.h"
#include "base/state/ListFiles.h"
#include "gui/windows/FormListFileEdit.h"

#include <QAction>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The tests put rows in with loadGridData and take them out with saveGridData, each with its own
// editor, so they do not depend on each other.
class TestFormListFileEdit : public QObject {
    Q_OBJECT
private slots:
    void loadShowsRowsAndCurrentFolder();
    void currentFolderAlreadyListed();
    void addFolderRefusesDuplicates();
    void exportImportRoundTrip();
    void importKeepsGoodEntriesOfJunkFile();
    void actionsFollowSelection();

private:
    TAppStrings FStrings;
};

// The grid columns are the row number, the check box and the folder. The current folder becomes a
// third row, checked and with a slash at its end.
void TestFormListFileEdit::loadShowsRowsAndCurrentFolder() {
    TFormListFileEdit editor(FStrings, {});
    QCOMPARE(editor.windowTitle(), FStrings.text(u"DirectoryList.Caption"_s));
    editor.loadGridData({{true, u"/video/out"_s}, {false, u"/archive"_s}}, u"/new/folder"_s);
    QTableWidget* grid = editor.grid();
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->item(0, 0)->text(), u"1"_s);
    QCOMPARE(grid->item(1, 1)->checkState(), Qt::Unchecked);
    QCOMPARE(grid->item(2, 0)->text(), u"3"_s);
    QCOMPARE(grid->item(2, 1)->checkState(), Qt::Checked);
    QCOMPARE(grid->item(2, 2)->text(), u"/new/folder/"_s);
    const TListFileRecArray saved = editor.saveGridData();
    QCOMPARE(saved.size(), 3);
    QCOMPARE(saved.at(1), (TListFileRec{false, u"/archive"_s}));
    // OK in the main window normalizes and removes duplicates: the new folder is in the list.
    TListFileRecArray list = saved;
    // Works in place. The size stays 3, so the added folder is not taken for a duplicate.
    RemoveDuplicateDirectories(list);
    QCOMPARE(list.size(), 3);
    QCOMPARE(NormalizeListDirectory(list.at(2).ItemValue), u"/new/folder"_s);
}

// A trailing slash does not make another folder, and an empty current folder adds no row. The
// second load replaces the first, so the count stays 1.
void TestFormListFileEdit::currentFolderAlreadyListed() {
    TFormListFileEdit editor(FStrings, {});
    editor.loadGridData({{true, u"/video/out"_s}}, u"/video/out/"_s);
    QCOMPARE(editor.grid()->rowCount(), 1);
    editor.loadGridData({{true, u"/video/out"_s}}, {});
    QCOMPARE(editor.grid()->rowCount(), 1);
}

// Folders are compared without regard to case, a trailing slash or a closing "/.". An accepted
// folder is stored without its slash and numbered as the next row.
void TestFormListFileEdit::addFolderRefusesDuplicates() {
    TFormListFileEdit editor(FStrings, {});
    editor.loadGridData({{true, u"/Video/Out"_s}}, {});
    QVERIFY(!editor.addFolder(u"/video/out/"_s));
    QVERIFY(!editor.addFolder(u"/VIDEO/OUT/."_s));
    QVERIFY(editor.addFolder(u"/video/other/"_s));
    QCOMPARE(editor.grid()->rowCount(), 2);
    QCOMPARE(editor.grid()->item(1, 2)->text(), u"/video/other"_s);
    QCOMPARE(editor.grid()->item(1, 0)->text(), u"2"_s);
}

void TestFormListFileEdit::exportImportRoundTrip() {
    QTemporaryDir dir;
    TFormListFileEdit editor(FStrings, dir.path());
    // The last row is empty and must not reach the file; "/b/" is written without its slash.
    editor.loadGridData({{true, u"/a"_s}, {false, u"/b/"_s}, {true, u""_s}}, {});
    const QString file = dir.filePath(u"mine.dirlist"_s);
    QVERIFY(editor.exportList(file));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Compared byte by byte, with byte order mark, line ends, the sections counted from 01 and the
    // brackets around each value.
    QCOMPARE(f.readAll(),
             QByteArray("\xEF\xBB\xBF;Encoding: UTF-8\r\n[Item_01]\r\nActive=1\r\nValue=[/a]\r\n\r\n"
                        "[Item_02]\r\nActive=0\r\nValue=[/b]\r\n\r\n"));
    TFormListFileEdit other(FStrings, dir.path());
    // The row loaded here has to vanish, as an import replaces the list instead of adding to it.
    other.loadGridData({{true, u"/replaced"_s}}, {});
    other.importList(file);
    QCOMPARE(other.saveGridData(), (TListFileRecArray{{true, u"/a"_s}, {false, u"/b"_s}}));
}

void TestFormListFileEdit::importKeepsGoodEntriesOfJunkFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"junk.dirlist"_s);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // [x] has no Active line and counts as active, [y] has no Value and is dropped, [z] is
    // complete and inactive, and the section with a blank name is dropped in spite of its value.
    f.write("noise line\r\n[x]\r\nValue=[/good/one]\r\nrubbish\r\n[y]\r\nActive=0\r\n[z]\r\nActive=0\r\n"
            "Value=[/good/two/]\r\n[ ]\r\nValue=[/blank-name]\r\n");
    // Closing writes the buffered text to disk before the import opens the file.
    f.close();
    TFormListFileEdit editor(FStrings, dir.path());
    editor.importList(file);
    QCOMPARE(editor.saveGridData(), (TListFileRecArray{{true, u"/good/one"_s}, {false, u"/good/two"_s}}));
}

void TestFormListFileEdit::actionsFollowSelection() {
    TFormListFileEdit editor(FStrings, {});
    // Without rows there is nothing to select or remove.
    QVERIFY(!editor.action(u"actRemoveSelected"_s)->isEnabled());
    QVERIFY(!editor.action(u"actUnselectAll"_s)->isEnabled());
    editor.loadGridData({{true, u"/a"_s}, {true, u"/b"_s}, {true, u"/c"_s}}, {});
    QVERIFY(editor.action(u"actSelectAll"_s)->isEnabled());
    editor.action(u"actSelectAll"_s)->trigger();
    QVERIFY(!editor.action(u"actSelectAll"_s)->isEnabled());
    QVERIFY(editor.action(u"actUnselectAll"_s)->isEnabled());
    // Clears what "select all" has marked, so that only the middle row is removed.
    editor.grid()->clearSelection();
    editor.grid()->selectRow(1);
    QVERIFY(editor.action(u"actRemoveSelected"_s)->isEnabled());
    editor.action(u"actRemoveSelected"_s)->trigger();
    QCOMPARE(editor.saveGridData(), (TListFileRecArray{{true, u"/a"_s}, {true, u"/c"_s}}));
    // The former third row moves up and is numbered again.
    QCOMPARE(editor.grid()->item(1, 0)->text(), u"2"_s);
    editor.action(u"actAddNewRow"_s)->trigger();
    QCOMPARE(editor.grid()->rowCount(), 3);
    QCOMPARE(editor.saveGridData().size(), 2); // the empty new row is not part of the list
}

// Supplies main() with a QApplication, without which no widget can be created.
QTEST_MAIN(TestFormListFileEdit)
#include "tst_formlistfileedit.moc"
