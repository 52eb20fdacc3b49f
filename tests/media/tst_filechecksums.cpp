/*
 * Checks CRC-32, MD5 and SHA-256 hashing both as a direct call with a progress callback and cancel
 * flag, and as a job that reports through signals. The setup makes a short clip and a larger
 * pseudo-random file, and takes reference values for the large file from md5sum, sha256sum and
 * gzip. Later tests hash the same files and compare. A 2 GiB sparse file, created on first demand
 * and then shared, gives the progress and cancel tests a pass long enough to observe or interrupt.
 */
#include "base/media/ChecksumJob.h"
#include "base/media/FileChecksums.h"

#include "TestMedia.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// CRC-32, MD5 and SHA-256 of files of any size, off the caller's thread, with progress and
// cancelling; the values are checked against the system's own tools.
class TestFileChecksums : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void knownVectors_data();
    void knownVectors();
    void formatting();
    void realClipAgainstSystemTools();
    void onlyAskedKinds();
    void blocksBeyondTheRing_data();
    void blocksBeyondTheRing();
    void missingFile();
    void cancelStopsEarly();
    void sparseTwoGigabytesWithProgress();
    void jobCancels();
    void jobRestartDropsTheOldPass();

private:
    QString sparseFile();
    // Holds every file of the run and removes them when the test object is destroyed.
    QTemporaryDir FDir;
    QString FClip;
    QString FLarge; // many read blocks of varied content, with a short last one
    // Lower-case hex as the tools print it, so it compares directly with toHex().
    QString FLargeMd5, FLargeSha256;
    quint32 FLargeCrc = 0;
};

namespace {

// The first factor is 64-bit, so the whole product is; the result, 2147483648, is one more than a
// 32-bit int can hold.
constexpr qint64 TwoGigabytes = qint64(2) * 1024 * 1024 * 1024;

// The tools print the digest, a space and then the file name, so the text before the first space
// is the digest. Empty output gives an empty string, which the length checks in initTestCase
// reject.
QString toolHex(const QString& tool, const QString& file) {
    const QByteArray out = TestMedia::runAndCapture(tool, {file});
    return QString::fromLatin1(out.left(out.indexOf(' ')));
}

// The CRC-32 that gzip writes into its trailer.
quint32 gzipCrc(const QString& file) {
    // With -c gzip writes to standard output and leaves the input file in place for the other
    // tests.
    const QByteArray gz = TestMedia::runAndCapture(QStringLiteral("gzip"), {QStringLiteral("-c"), file});
    if (gz.size() < 8)
        return 0;
    // The trailer is four bytes of CRC-32 followed by four bytes of input length, so the CRC
    // starts eight bytes before the end.
    const auto* t = reinterpret_cast<const uchar*>(gz.constData() + gz.size() - 8);
    // The trailer is little-endian: bytes 26 39 f4 cb become 0xcbf43926. Each byte is widened to
    // quint32 first, so a top byte of 0x80 or more does not shift into the sign bit of an int.
    return quint32(t[0]) | quint32(t[1]) << 8 | quint32(t[2]) << 16 | quint32(t[3]) << 24;
}

} // namespace

void TestFileChecksums::initTestCase() {
    QVERIFY(FDir.isValid());
    FClip = FDir.filePath(QStringLiteral("clip.mp4"));
    QString error;
    QVERIFY2(TestMedia::makeClip(FClip, 1.0, 160, 120, &error), qPrintable(error));

    FLarge = FDir.filePath(QStringLiteral("large.bin"));
    QFile f(FLarge);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    // A fixed seed gives the same content in every run, so a failure can be repeated.
    QRandomGenerator generator(7);
    for (int i = 0; i < 21; ++i) {
        // fillRange counts 32-bit words, 262144 for this block. Each block gets new content, so a
        // block that is skipped, repeated or swapped changes the digests.
        generator.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        QCOMPARE(f.write(block), block.size());
    }
    // Brings the file to 22032441 bytes. The odd length means no even block size divides it, so
    // the last read is short.
    QCOMPARE(f.write(block.left(12345)), 12345);
    // Closing flushes the buffer; the tools below open the file from other processes and must see
    // all of it.
    f.close();
    FLargeMd5 = toolHex(QStringLiteral("md5sum"), FLarge);
    FLargeSha256 = toolHex(QStringLiteral("sha256sum"), FLarge);
    FLargeCrc = gzipCrc(FLarge);
    QCOMPARE(FLargeMd5.size(), 32);
    QCOMPARE(FLargeSha256.size(), 64);
}

// Extends an empty file by resizing it, so no data is written and the content reads as zeros.
// Returns an empty path on failure, which callers check before hashing.
QString TestFileChecksums::sparseFile() {
    const QString path = FDir.filePath(QStringLiteral("sparse.bin"));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(TwoGigabytes))
            return {};
    }
    return path;
}

void TestFileChecksums::knownVectors_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("crc");
    QTest::addColumn<QString>("md5");
    QTest::addColumn<QString>("sha256");
    QTest::newRow("check string") << QByteArray("123456789") << u"cb f4 39 26"_qs
                                  << u"25f9 e794 323b 4538 85f5 181f 1b62 4d0b"_qs
                                  << u"15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225"_qs;
    // An empty file is a valid input: its CRC is 0 and its digests are those of a zero-length
    // message.
    QTest::newRow("empty") << QByteArray() << u"00 00 00 00"_qs
                           << u"d41d 8cd9 8f00 b204 e980 0998 ecf8 427e"_qs
                           << u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_qs;
}

void TestFileChecksums::knownVectors() {
    QFETCH(QByteArray, content);
    QFETCH(QString, crc);
    QFETCH(QString, md5);
    QFETCH(QString, sha256);
    const QString path = FDir.filePath(QStringLiteral("vector.bin"));
    QFile f(path);
    // Both rows use this path, so the nine bytes of the first must be gone before the empty
    // content is hashed.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    const TFileChecksums sums = ComputeFileChecksums(path);
    QVERIFY(sums.Valid);
    QCOMPARE(sums.Size, content.size());
    QCOMPARE(GroupedCrc32(sums.Crc32), crc);
    QCOMPARE(GroupedHex(sums.Md5), md5);
    QCOMPARE(QString::fromLatin1(sums.Sha256.toHex()), sha256);
}

void TestFileChecksums::formatting() {
    QCOMPARE(GroupedCrc32(0x0a0b0c0d), u"0a 0b 0c 0d"_qs);
    QCOMPARE(DollarCrc32(0xcbf43926), u"$CBF43926"_qs);
    // Small values are padded with zeros to eight digits.
    QCOMPARE(DollarCrc32(0x1), u"$00000001"_qs);
    // Groups count hex digits, not bytes: five bytes are ten digits, split 4, 4 and 2, with no
    // separator after the short group.
    QCOMPARE(GroupedHex(QByteArray::fromHex("0123456789"), 4), u"0123 4567 89"_qs);
}

void TestFileChecksums::realClipAgainstSystemTools() {
    const TFileChecksums sums = ComputeFileChecksums(FClip);
    QVERIFY(sums.Valid);
    QCOMPARE(QString::fromLatin1(sums.Md5.toHex()), toolHex(QStringLiteral("md5sum"), FClip));
    QCOMPARE(QString::fromLatin1(sums.Sha256.toHex()), toolHex(QStringLiteral("sha256sum"), FClip));
    QCOMPARE(sums.Crc32, gzipCrc(FClip));
    QCOMPARE(sums.Size, QFileInfo(FClip).size());
}

void TestFileChecksums::onlyAskedKinds() {
    // The flags stand in the order CRC-32, MD5, SHA-256. A kind not asked for stays empty, yet the
    // result is still valid.
    const TFileChecksums sums = ComputeFileChecksums(FClip, {true, false, false});
    QVERIFY(sums.Valid);
    QCOMPARE(sums.Crc32, gzipCrc(FClip));
    QVERIFY(sums.Md5.isEmpty());
    QVERIFY(sums.Sha256.isEmpty());
}

void TestFileChecksums::blocksBeyondTheRing_data() {
    QTest::addColumn<bool>("crc");
    QTest::addColumn<bool>("md5");
    QTest::addColumn<bool>("sha256");
    QTest::newRow("all three") << true << true << true;
    QTest::newRow("MD5 alone") << false << true << false;
    QTest::newRow("CRC-32 and SHA-256") << true << false << true;
    QTest::newRow("CRC-32 and MD5") << true << true << false;
}

// A file of many blocks: each digest must see every block once and in order, whichever thread
// computes it; the progress ends at the whole size.
void TestFileChecksums::blocksBeyondTheRing() {
    QFETCH(bool, crc);
    QFETCH(bool, md5);
    QFETCH(bool, sha256);
    qint64 last = 0;
    int calls = 0;
    bool ordered = true;
    const TFileChecksums sums =
        ComputeFileChecksums(FLarge, {crc, md5, sha256}, [&](qint64 done, qint64 total) {
            // Once false, the flag stays false, so one bad report among many is still seen after
            // the call. As last starts at 0, the first report must already be above zero.
            ordered = ordered && done > last && total == QFileInfo(FLarge).size();
            last = done;
            ++calls;
        });
    QVERIFY(sums.Valid);
    QCOMPARE(sums.Size, QFileInfo(FLarge).size());
    QCOMPARE(sums.Crc32, crc ? FLargeCrc : 0u);
    // A digest not asked for is an empty array, whose hex text equals an empty QString.
    QCOMPARE(QString::fromLatin1(sums.Md5.toHex()), md5 ? FLargeMd5 : QString());
    QCOMPARE(QString::fromLatin1(sums.Sha256.toHex()), sha256 ? FLargeSha256 : QString());
    QVERIFY(ordered);
    QVERIFY(calls > 1);
    QCOMPARE(last, sums.Size);
}

void TestFileChecksums::missingFile() {
    const TFileChecksums sums = ComputeFileChecksums(FDir.filePath(QStringLiteral("none")));
    QVERIFY(!sums.Valid);
    // Failure and cancelling are separate outcomes; a missing file sets neither flag.
    QVERIFY(!sums.Cancelled);
    QVERIFY(sums.Md5.isEmpty());
}

void TestFileChecksums::cancelStopsEarly() {
    const QString path = sparseFile();
    QVERIFY(!path.isEmpty());
    std::atomic<bool> cancel{false};
    qint64 lastDone = 0;
    int calls = 0;
    const TFileChecksums sums = ComputeFileChecksums(
        path, {},
        [&](qint64 done, qint64) {
            lastDone = done;
            // The flag is raised inside the third report, and the count checked below must still
            // be 3, so no report may follow the cancel.
            if (++calls == 3)
                cancel = true;
        },
        &cancel);
    QVERIFY(sums.Cancelled);
    QVERIFY(!sums.Valid);
    QVERIFY(sums.Md5.isEmpty());
    QCOMPARE(calls, 3);
    QVERIFY(lastDone < TwoGigabytes / 10);
}

void TestFileChecksums::sparseTwoGigabytesWithProgress() {
    const QString path = sparseFile();
    QVERIFY(!path.isEmpty());
    TChecksumJob job;
    // The spies are attached before start(), so the earliest signals are recorded too.
    QSignalSpy progress(&job, &TChecksumJob::progress);
    QSignalSpy finished(&job, &TChecksumJob::finished);
    job.start(path);
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.size(), 1);
    // The finished signal carries the path first and the result second.
    const auto result = finished.first().at(1).value<TFileChecksums>();
    QVERIFY(result.Valid);
    QCOMPARE(result.Size, TwoGigabytes);
    QCOMPARE(finished.first().at(0).toString(), path);
    // Progress came in steps, never went back, and ended at the whole size.
    QVERIFY(progress.size() > 100);
    qint64 previous = 0;
    for (const auto& args : std::as_const(progress)) {
        const qint64 done = args.at(0).toLongLong();
        // Strictly greater, so reporting the same position twice fails as well.
        QVERIFY(done > previous);
        QCOMPARE(args.at(1).toLongLong(), TwoGigabytes);
        previous = done;
    }
    QCOMPARE(previous, TwoGigabytes);
    // A file of zeros: the CRC-32 of zlib for 2 GiB of zero bytes is not zero, and the digests
    // are full length.
    QVERIFY(result.Crc32 != 0);
    QCOMPARE(result.Md5.size(), 16);
    QCOMPARE(result.Sha256.size(), 32);
}

void TestFileChecksums::jobCancels() {
    const QString path = sparseFile();
    TChecksumJob job;
    QSignalSpy progress(&job, &TChecksumJob::progress);
    QSignalSpy finished(&job, &TChecksumJob::finished);
    job.start(path);
    // Waiting for the first report makes sure the cancel meets a pass that is already reading.
    QVERIFY(progress.wait(30000));
    job.cancel();
    // A cancelled pass still emits finished. The wait counts only emissions made after it begins,
    // so the signal must arrive through the event loop and not from inside cancel().
    QVERIFY(finished.wait(30000));
    const auto result = finished.first().at(1).value<TFileChecksums>();
    QVERIFY(result.Cancelled);
    QVERIFY(!result.Valid);
    QVERIFY(!job.isRunning());
    QVERIFY(progress.last().at(0).toLongLong() < TwoGigabytes);
}

void TestFileChecksums::jobRestartDropsTheOldPass() {
    TChecksumJob job;
    QSignalSpy finished(&job, &TChecksumJob::finished);
    job.start(sparseFile());
    // Starting again while the first pass is on the sparse file replaces that pass; its result
    // must not be reported.
    job.start(FClip);
    QVERIFY(finished.wait(30000));
    // Runs the event loop a little longer, so a late finished signal of the dropped pass would
    // show up in the count.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toString(), FClip);
    QVERIFY(finished.first().at(1).value<TFileChecksums>().Valid);
}

QTEST_GUILESS_MAIN(TestFileChecksums)
#include "tst_filechecksums.moc"
