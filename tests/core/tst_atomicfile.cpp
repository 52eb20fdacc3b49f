/*
 * Exercises WriteFileAtomically on real folders: a save either replaces the whole target or
 * reports an error and leaves the earlier content alone. The tests write through the function,
 * read the file back as raw bytes, and in several cases list the folder, so a leftover temporary
 * file fails them as surely as wrong content. Failures come from bad paths, a folder without write
 * permission and a full disk. By default a write through a link changes the file it points to,
 * while LinkPolicy::Replace puts a regular file in the link's place.
 */
#include "base/core/AtomicFile.h"

#include "FullDisk.h"
#include "RunUnprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAtomicFile : public QObject {
    Q_OBJECT

    static QByteArray readAll(const QString& path) {
        QFile f(path);
        // An unreadable file gives a marker instead of an empty array, so a missing file cannot
        // pass for one that was written empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

private slots:
    void writesNewAndReplacesExisting() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"settings.ini"_qs);
        const TWriteResult first = WriteFileAtomically(path, "first\r\n");
        QVERIFY(first.ok());
        QVERIFY(first.message().isEmpty());
        QCOMPARE(readAll(path), QByteArray("first\r\n"));

        // One byte over seven: any tail of the longer old content would show up in the comparison.
        QVERIFY(WriteFileAtomically(path, QByteArray("x")).ok());
        QCOMPARE(readAll(path), QByteArray("x"));

        // Empty data is a valid write and must leave a file of zero length, not be refused.
        QVERIFY(WriteFileAtomically(path, QByteArray()).ok());
        QCOMPARE(QFileInfo(path).size(), 0);
        // Nothing but the target is left behind in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"settings.ini"_qs});
    }

    void writesLargeData() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"big.bin"_qs);
        QByteArray data(3 * 1024 * 1024, '\0');
        // i * 7 alone repeats every 256 bytes; i / 251 shifts the pattern, so neighbouring blocks
        // differ. Byte 0 is 0, while byte 256 is 1792 + 1 = 1793, which wraps to 1.
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i * 7 + i / 251);
        QVERIFY(WriteFileAtomically(path, data).ok());
        QCOMPARE(readAll(path), data);
    }

    void keepsLinkAndPermissions() {
        // Replacing the file must not turn a linked settings file into a copy, nor widen or
        // narrow who may read it.
        QTemporaryDir dir;
        const QString target = dir.filePath(u"real.ini"_qs);
        const QString link = dir.filePath(u"link.ini"_qs);
        QVERIFY(WriteFileAtomically(target, "old").ok());
        // Others may read but the group may not, a mix that default creation modes rarely give, so
        // it has to be carried over from the old file. Qt reports the User bits beside the Owner
        // bits, and the comparison below is exact.
        const auto permissions =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(target, permissions));
        QVERIFY(QFile::link(target, link));
        QVERIFY(WriteFileAtomically(link, "new").ok());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new"));
        QCOMPARE(QFileInfo(target).permissions(), permissions);
    }

    // The paths are relative to a folder in which the test first creates "folder" and "plain.txt";
    // the last two rows depend on those names.
    void failuresAreReported_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("missing folder") << u"no/such/folder/file.ini"_qs;
        QTest::newRow("parent is a file") << u"plain.txt/file.ini"_qs;
        QTest::newRow("target is a folder") << u"folder"_qs;
    }
    void failuresAreReported() {
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"folder"_qs));
        QFile plain(dir.filePath(u"plain.txt"_qs));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();

        const QString path = dir.filePath(relativePath);
        const TWriteResult result = WriteFileAtomically(path, "data");
        QVERIFY(!result.ok());
        QVERIFY2(result.message().contains(path), qPrintable(result.message()));
        QVERIFY(QFileInfo(dir.filePath(u"folder"_qs)).isDir());
        // Just "folder" and "plain.txt" remain: no missing parent was created and no temporary
        // file was left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                 2);
    }

    // There is no path to name here, so the message only has to be non-empty.
    void emptyPathIsReported() {
        const TWriteResult result = WriteFileAtomically(QString(), "data");
        QVERIFY(!result.ok());
        QVERIFY(!result.message().isEmpty());
    }

    void readOnlyFolderKeepsOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"settings.ini"_qs);
        QVERIFY(WriteFileAtomically(path, "old content").ok());
        // Without the write bit no entry can be created or renamed in the folder, but the old file
        // stays readable.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        // Permission bits do not hold back root, so the write runs unprivileged. The verdict comes
        // back as a number: 0 for a failure that names the path, 1 for a write that succeeded, 2
        // for a message without the path.
        const int result = TestSupport::runUnprivileged([&] {
            const TWriteResult written = WriteFileAtomically(path, "new content");
            return written.ok() ? 1 : (written.message().contains(path) ? 0 : 2);
        });
        // Write permission returns before the checks, because a failing QCOMPARE leaves the
        // function at once and QTemporaryDir could not then delete the file inside.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(result, 0);
        QCOMPARE(readAll(path), QByteArray("old content"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Even 13 bytes must fail cleanly on a full disk, as must data that could not fit at all.
    void fullDiskKeepsOldFile_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("small") << QByteArray("new content\r\n");
        QTest::newRow("larger than the disk") << QByteArray(1024 * 1024, 'n');
    }
    void fullDiskKeepsOldFile() {
        QFETCH(QByteArray, data);
        TestSupport::TFullDisk disk;
        if (!disk.isValid())
            QSKIP(qPrintable(disk.problem()));
        const QString path = disk.filePath(u"settings.ini"_qs);
        const QByteArray old("[MAIN]\r\nkey=old value\r\n");
        // The old file has to exist before the disk is filled, or there would be nothing to
        // preserve.
        QVERIFY(WriteFileAtomically(path, old).ok());
        QVERIFY(disk.fill());
        const TWriteResult result = WriteFileAtomically(path, data);
        disk.makeRoom();
        QVERIFY(!result.ok());
        QVERIFY2(result.message().contains(path), qPrintable(result.message()));
        QCOMPARE(readAll(path), old);
        // The temporary file is gone too.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).filter(u"settings"_qs),
                 QStringList{u"settings.ini"_qs});
    }

    void replacePolicyNeverWritesThroughLink() {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(u"victim.txt"_qs);
        QVERIFY(WriteFileAtomically(victim, "precious").ok());
        const QString link = dir.filePath(u"report.html"_qs);
        QVERIFY(QFile::link(victim, link));
        // The opposite of the default shown in keepsLinkAndPermissions: the link itself is
        // exchanged, and the file it pointed to keeps its content.
        QVERIFY(WriteFileAtomically(link, "report", LinkPolicy::Replace).ok());
        QCOMPARE(readAll(victim), QByteArray("precious"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(readAll(link), QByteArray("report"));
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
