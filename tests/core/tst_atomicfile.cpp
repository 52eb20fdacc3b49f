#include "base/core/AtomicFile.h"

#include "RunUnprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAtomicFile : public QObject {
    Q_OBJECT

    static QByteArray readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

private slots:
    void writesNewAndReplacesExisting() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"settings.ini"_qs);
        QString error = u"stale"_qs;
        QVERIFY(WriteFileAtomically(path, "first\r\n", &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(readAll(path), QByteArray("first\r\n"));

        QVERIFY(WriteFileAtomically(path, QByteArray("x"), &error));
        QCOMPARE(readAll(path), QByteArray("x"));

        QVERIFY(WriteFileAtomically(path, QByteArray()));
        QCOMPARE(QFileInfo(path).size(), 0);
        // Nothing but the target is left behind in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"settings.ini"_qs});
    }

    void writesLargeData() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"big.bin"_qs);
        QByteArray data(3 * 1024 * 1024, '\0');
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i * 7 + i / 251);
        QVERIFY(WriteFileAtomically(path, data));
        QCOMPARE(readAll(path), data);
    }

    void keepsLinkAndPermissions() {
        // Replacing the file must not turn a linked settings file into a copy, nor widen or
        // narrow who may read it.
        QTemporaryDir dir;
        const QString target = dir.filePath(u"real.ini"_qs);
        const QString link = dir.filePath(u"link.ini"_qs);
        QVERIFY(WriteFileAtomically(target, "old"));
        const auto permissions =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(target, permissions));
        QVERIFY(QFile::link(target, link));
        QVERIFY(WriteFileAtomically(link, "new"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new"));
        QCOMPARE(QFileInfo(target).permissions(), permissions);
    }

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
        QString error;
        QVERIFY(!WriteFileAtomically(path, "data", &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(QFileInfo(dir.filePath(u"folder"_qs)).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                 2);
    }

    void emptyPathIsReported() {
        QString error;
        QVERIFY(!WriteFileAtomically(QString(), "data", &error));
        QVERIFY(!error.isEmpty());
    }

    void readOnlyFolderKeepsOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"settings.ini"_qs);
        QVERIFY(WriteFileAtomically(path, "old content"));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const int result = TestSupport::runUnprivileged([&] {
            QString error;
            const bool ok = WriteFileAtomically(path, "new content", &error);
            return ok ? 1 : (error.contains(path) ? 0 : 2);
        });
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(result, 0);
        QCOMPARE(readAll(path), QByteArray("old content"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
