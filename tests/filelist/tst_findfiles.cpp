/*
 * Checks FindFiles on small trees built in a temporary folder of each test's own. A test creates
 * files with touch, runs the scan with a pattern and compares the collected paths, often relative
 * to the start. Two results are kept apart: the return value turns false when the callback
 * abandons the scan, while missing or unreadable folders merely contribute no files.
 */
#include "RunUnprivileged.h"
#include "base/filelist/FindFiles.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using TestSupport::touch;

// Cuts off the random temporary folder name so that expected lists can be written out; order is
// kept.
QStringList relative(const QString& root, const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths)
        out << QDir(root).relativeFilePath(p);
    return out;
}

} // namespace

class TestFindFiles : public QObject {
    Q_OBJECT
private slots:
    void breadthFirstSortedFolders() {
        QTemporaryDir tmp;
        const QString r = tmp.path();
        touch(r + u"/top.mp4"_s);
        touch(r + u"/noext"_s);
        touch(r + u"/b/2.mp4"_s);
        touch(r + u"/B2/x.mkv"_s);
        touch(r + u"/a/deep/1.mp4"_s);
        touch(r + u"/a/A.avi"_s);
        touch(r + u"/a/b.txt"_s);
        QStringList found;
        // "*.*" also matches a name without a dot. The result follows the sorted folder paths, so
        // a/deep/1.mp4 comes before b/2.mp4 although it lies deeper.
        QVERIFY(FindFiles(u"*.*"_s, r, found));
        // Folders ordered case-insensitively by their path, files of each folder after it.
        QCOMPARE(relative(r, found), (QStringList{u"noext"_s, u"top.mp4"_s, u"a/A.avi"_s, u"a/b.txt"_s,
                                                  u"a/deep/1.mp4"_s, u"b/2.mp4"_s, u"B2/x.mkv"_s}));
        found.clear();
        QVERIFY(FindFiles(u"*.MP4"_s, r, found));
        QCOMPARE(relative(r, found), (QStringList{u"top.mp4"_s, u"a/deep/1.mp4"_s, u"b/2.mp4"_s}));
    }

    void depthLimit_data() {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("expected");
        // One file in the start folder plus one in each of 20 levels makes 21. With 21 levels
        // there are 22 files, and the deepest is left out.
        QTest::newRow("20 levels down") << 20 << 21;
        QTest::newRow("21 levels down") << 21 << 21;
    }
    void depthLimit() {
        QFETCH(int, levels);
        QFETCH(int, expected);
        QTemporaryDir tmp;
        QString dir = tmp.path();
        touch(dir + u"/f.mp4"_s);
        for (int i = 1; i <= levels; ++i) {
            dir += u"/d"_s + QString::number(i);
            touch(dir + u"/f.mp4"_s);
        }
        QStringList found;
        QVERIFY(FindFiles(u"*.*"_s, tmp.path(), found));
        QCOMPARE(found.size(), expected);
        QVERIFY(found.last().endsWith(u"/d20/f.mp4"_s));
    }

    void symlinkLoopEnds() {
        QTemporaryDir tmp;
        touch(tmp.path() + u"/a/f.mp4"_s);
        // One link leads back to the start folder and one to its own parent. Following either
        // would list f.mp4 again.
        QVERIFY(QFile::link(tmp.path(), tmp.path() + u"/a/loop"_s));
        QVERIFY(QFile::link(tmp.path() + u"/a"_s, tmp.path() + u"/a/self"_s));
        QStringList found;
        QVERIFY(FindFiles(u"*.*"_s, tmp.path(), found));
        QCOMPARE(relative(tmp.path(), found), QStringList{u"a/f.mp4"_s});
    }

    void unreadableFolderIsPassedOver() {
        QTemporaryDir tmp;
        touch(tmp.path() + u"/locked/x.mp4"_s);
        touch(tmp.path() + u"/open/y.mp4"_s);
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
        // Root reads every folder, so the scan runs as an unprivileged user.
        QVERIFY(QFile::setPermissions(tmp.path(), open));
        QVERIFY(QFile::setPermissions(tmp.path() + u"/open"_s, open));
        QVERIFY(QFile::setPermissions(tmp.path() + u"/locked"_s, QFileDevice::Permissions()));
        // Different codes tell a failed scan (1) from a wrong list (2).
        const int result = TestSupport::runUnprivileged([&] {
            QStringList found;
            if (!FindFiles(u"*.*"_s, tmp.path(), found))
                return 1;
            return relative(tmp.path(), found) == QStringList{u"open/y.mp4"_s} ? 0 : 2;
        });
        // Restored before the comparison, which leaves the test on failure, so that the folder can
        // still be cleaned up.
        QFile::setPermissions(tmp.path() + u"/locked"_s, open);
        QCOMPARE(result, 0);
    }

    void callbackAbandonsScan() {
        QTemporaryDir tmp;
        for (int i = 0; i < 50; ++i)
            touch(tmp.path() + u"/f%1.mp4"_s.arg(i));
        int calls = 0;
        QStringList found;
        // The tenth call returns false and must be the last one.
        QVERIFY(!FindFiles(u"*.*"_s, tmp.path(), found, 20, [&] { return ++calls < 10; }));
        QCOMPARE(calls, 10);
        QVERIFY(found.size() < 10);
    }

    void missingOrFileStart() {
        QTemporaryDir tmp;
        touch(tmp.path() + u"/f.mp4"_s);
        QStringList found;
        // A start that is missing, a file or empty counts as a finished scan without results.
        QVERIFY(FindFiles(u"*.*"_s, tmp.path() + u"/none"_s, found));
        QVERIFY(FindFiles(u"*.*"_s, tmp.path() + u"/f.mp4"_s, found));
        QVERIFY(FindFiles(u"*.*"_s, QString(), found));
        QVERIFY(found.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFindFiles)
#include "tst_findfiles.moc"
