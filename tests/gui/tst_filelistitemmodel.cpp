/*
 * Checks the Qt table model laid over the program's file list: what its cells report, which cells
 * accept edits, and how views follow changes. Rows are put into the TFileListModel directly, and
 * the tests then read them through TFileListItemModel, which holds no rows of its own filling
 * here. Edits go the other way, from setData into the list. The last test adds a real QTableView,
 * so that selection and scroll position depend on the row changes being announced correctly.
 */
#include "base/filelist/FileListColumns.h"
#include "base/filelist/FileListModel.h"
#include "gui/models/FileListItemModel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The name goes unchanged into the full path, so the leading spaces that mark a chapter row are
// kept in both fields.
TFileListRow fileRow(const QString& name) {
    TFileListRow r;
    r.FileName = name;
    r.Directory = u"/v"_s;
    r.FullFileName = u"/v/"_s + name;
    return r;
}

} // namespace

class TestFileListItemModel : public QObject {
    Q_OBJECT
private slots:
    void cellsAndChecks() {
        TFileListModel m;
        TFileListItemModel model(m);
        QCOMPARE(model.columnCount(), int(FileListColumnCount));
        QCOMPARE(model.rowCount(), 0);
        TFileListRow r;
        r.FullFileName = r.FileName = u"a.mp4"_s;
        // Durations are in milliseconds. This one rounds up to 60 seconds and carries into the
        // minute, so cutting off the fraction would show 00:00:59 instead of the 00:01:00 expected
        // below.
        r.Duration = 59600;
        m.insertRow(0, r);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0, colDuration)).toString(), u"00:01:00"_s);
        QCOMPARE(model.headerData(colDirectory, Qt::Horizontal).toString(), u" Directory"_s);
        const QModelIndex check = model.index(0, colActive);
        // The row was inserted without touching bActive, so this also pins that new rows start
        // checked.
        QCOMPARE(model.data(check, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(model.flags(check) & Qt::ItemIsUserCheckable);
        QVERIFY(!(model.flags(model.index(0, colFileName)) & Qt::ItemIsUserCheckable));
        // Unchecking through the model has to reach the list's own row, which is read back next;
        // the conversion list and the view share that one flag.
        QVERIFY(model.setData(check, Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!m.row(0).bActive);
        // A refused edit must return false and also leave the list as it was, hence the check of
        // the name afterwards.
        QVERIFY(!model.setData(model.index(0, colFileName), u"x"_s, Qt::EditRole));
        QCOMPARE(m.row(0).FileName, u"a.mp4"_s);
    }

    // The model stays consistent (checked by Qt's own model tester) through every kind of
    // change the list announces.
    void followsEveryChange() {
        TFileListModel m;
        TFileListItemModel model(m);
        // In QtTest mode the tester reports a broken model signal or index as a failure of this
        // test. It listens from here on, so it has to exist before the first row is inserted.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < 6; ++i)
            m.insertRow(m.rowCount(), fileRow(u"f%1.mkv"_s.arg(i)));
        m.insertRow(2, fileRow(u"        chapter"_s));
        // With the chapter at row 2, rows 0, 3 and 5 are f0, f2 and f4. Unchecking them keeps them
        // through removeChecked, while f5 goes; that is why f4 comes first in the descending sort
        // below.
        m.setChecked({0, 3, 5}, false);
        m.removeChecked();
        QVERIFY(m.moveRows(0, 0, 3));
        m.RenumNg();
        model.sort(colFileName, Qt::DescendingOrder);
        QCOMPARE(model.data(model.index(0, colFileName)).toString(), u"f4.mkv"_s);
        m.Clear();
        QCOMPARE(model.rowCount(), 0);
    }

    // On 20 000 rows a view keeps its selection and scroll position while rows are added at
    // the end, analysed, inserted above and removed elsewhere.
    void viewKeepsSelectionAndPosition() {
        TFileListModel m;
        TFileListItemModel model(m);
        QTableView view;
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.resize(600, 400);
        view.show();
        // Names are padded to five digits, so row 10000 holds f10000.mkv and the text order equals
        // the number order. The later checks recognise the selected row by that name.
        for (int i = 0; i < 20000; ++i)
            m.insertRow(m.rowCount(), fileRow(u"f%1.mkv"_s.arg(i, 5, 10, QChar(u'0'))));
        QCOMPARE(model.rowCount(), 20000);
        view.selectRow(10000);
        view.scrollTo(model.index(10000, 0), QAbstractItemView::PositionAtTop);
        // The view lays itself out and scrolls from the event loop, so the scroll value is read
        // only after pending events are handled.
        QCoreApplication::processEvents();
        const int scroll = view.verticalScrollBar()->value();
        // A view still at the top would make the later comparison of scroll values pass without
        // proving anything.
        QVERIFY(scroll > 0);

        m.insertRow(m.rowCount(), fileRow(u"late.mkv"_s)); // added at the end
        // Writing through rowRef changes the row in place, so notifyRowsChanged has to follow for
        // the view to learn of it.
        m.rowRef(10000).Duration = 5000;                   // analysed
        m.notifyRowsChanged(10000, 10000);
        m.removeRow(19000); // removed below
        QCoreApplication::processEvents();
        QCOMPARE(view.currentIndex().row(), 10000);
        QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(view.verticalScrollBar()->value(), scroll);
        QCOMPARE(model.data(model.index(10000, colDuration)).toString(), u"00:00:05"_s);

        m.insertRow(5, fileRow(u"        chapter.mkv"_s)); // a chapter row above
        // One row inserted above moves the selected file from row 10000 to 10001; both the current
        // index and the selection must move along with it.
        QCOMPARE(view.currentIndex().row(), 10001);
        // value(0) on an empty selection gives an invalid index whose row is -1, so a lost
        // selection fails the comparison here.
        QCOMPARE(view.selectionModel()->selectedRows().value(0).row(), 10001);
        QCOMPARE(m.row(10001).FileName, u"f10000.mkv"_s);

        // Sorting moves the selection with its row.
        model.sort(colFileName, Qt::DescendingOrder);
        const int row = view.selectionModel()->selectedRows().value(0).row();
        QCOMPARE(m.row(row).FileName, u"f10000.mkv"_s);
    }
};

// Supplies main with a QApplication, which the table view needs, and runs the private slots in the
// order they are declared.
QTEST_MAIN(TestFileListItemModel)
#include "tst_filelistitemmodel.moc"
