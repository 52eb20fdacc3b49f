/*
 * Runs the tools-information functions on the installed FFmpeg tools and MediaInfo library, and on
 * small files written to a temporary folder. Single-file tests compare the text with facts
 * obtained another way, such as a checksum from gzip, a size from QFileInfo or an ELF header built
 * by hand. Tests of the whole list choose which tools are found by changing the PATH of the test
 * process before the parameters are initialised. That PATH is shared state, so it is saved before
 * the first test and put back after each one.
 */
#include "base/core/AppParams.h"
#include "base/core/ToolLocators.h"
#include "base/media/ElfBinaryType.h"
#include "base/media/ToolsInfo.h"

#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The tools information: one file's lines, the binary type from the ELF header, the version
// lines and the whole list of the located tools with the FFmpeg libraries.
class TestToolsInfo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fileInfoTextOfFfmpeg();
    void fileInfoTextOfALibrary();
    void fileInfoTextOfAPlainFile();
    void missingFileGivesNothing();
    void elfBinaryType_data();
    void elfBinaryType();
    void versionLines();
    void systemLibrariesAsTheLoaderResolvesThem();
    void buildToolsInfoText();
    void missingToolGivesHeadingAndSeparator();
    void staticBuildListsNoLibraries();

private:
    TAppParams paramsWithPath(const QString& path);
    // Shared by all the tests, so each uses its own file or folder names in it; the name "none"
    // must stay uncreated, since tests use it as a missing file.
    QTemporaryDir FDir;
    // The PATH as raw bytes, so that restoring it involves no text conversion.
    QByteArray FPath;
};

namespace {

// A gzip stream ends with eight bytes: the CRC-32 of the uncompressed data, then its length, both
// little-endian. Reading the first four gives the file's checksum without sharing code with the
// tested function. The output must hold at least eight bytes, or the pointer falls before the
// buffer.
quint32 gzipCrc(const QString& file) {
    const QByteArray gz = TestMedia::runAndCapture(QStringLiteral("gzip"), {QStringLiteral("-c"), file});
    const auto* t = reinterpret_cast<const uchar*>(gz.constData() + gz.size() - 8);
    return quint32(t[0]) | quint32(t[1]) << 8 | quint32(t[2]) << 16 | quint32(t[3]) << 24;
}

const QString separator = QString(83, u'-');

} // namespace

void TestToolsInfo::initTestCase() {
    QVERIFY(FDir.isValid());
    QVERIFY(!TestMedia::ffmpeg().isEmpty());
    FPath = qgetenv("PATH");
}

// Qt Test calls this after each test function and each data row, also after a failure, so a
// narrowed PATH can't leak into the next test.
void TestToolsInfo::cleanup() {
    qputenv("PATH", FPath);
}

// PATH has to be set before InitAppParams, because the callers rely on the tools being looked up
// there. The change stays in force after the return, so BuildToolsInfoText runs under it too.
TAppParams TestToolsInfo::paramsWithPath(const QString& path) {
    qputenv("PATH", path.toLocal8Bit());
    TAppParams ap;
    const QString root = FDir.filePath(QStringLiteral("app"));
    QDir().mkpath(root);
    InitAppParams(ap, root);
    return ap;
}

void TestToolsInfo::fileInfoTextOfFfmpeg() {
    const QString ffmpeg = QFileInfo(TestMedia::ffmpeg()).canonicalFilePath();
    // The 18 is the column where the label's colon ends: eight spaces, the nine letters of "File
    // name" and the colon.
    const QString text = FileInfoText(ffmpeg, 18, u"ffmpeg version 1"_qs);
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), u"        File name: "_qs + ffmpeg);
    const qint64 size = QFileInfo(ffmpeg).size();
    QVERIFY2(lines.at(1).startsWith(u"        File size: "_qs), qPrintable(lines.at(1)));
    QVERIFY(lines.at(1).contains(u" bytes ("_qs));
    // Cuts out the number between the label and " bytes" and drops the blanks that group its
    // digits, so "12 345 678" compares as 12345678.
    QCOMPARE(lines.at(1).section(u"File size: "_qs, 1).section(u" bytes"_qs, 0, 0).remove(u' ').toLongLong(),
             size);
    // Eight upper-case hex digits, padded with zeros: a checksum of 0x1A2B must read $00001A2B.
    QCOMPARE(lines.at(2), u"       File CRC32: $"_qs +
                              QStringLiteral("%1").arg(gzipCrc(ffmpeg), 8, 16, QChar(u'0')).toUpper());
#if defined(__x86_64__)
    QCOMPARE(lines.at(3), u"      Binary type: 64-bit Executable / ELF64 / x86-64"_qs);
#else
    QVERIFY(lines.at(3).startsWith(u"      Binary type: "_qs));
#endif
    QCOMPARE(lines.at(4), u"  Product version: ffmpeg version 1"_qs);
}

void TestToolsInfo::fileInfoTextOfALibrary() {
    const QString library = QFileInfo(FindSystemMediaInfoLibrary()).canonicalFilePath();
    // canonicalFilePath is empty for a file that doesn't exist, so this also stops the test when
    // no library was found.
    QVERIFY(!library.isEmpty());
    QVERIFY(FileInfoText(library, 18).contains(u"      Binary type: 64-bit Library / ELF64 / "_qs) ||
            FileInfoText(library, 18).contains(u"Binary type: 32-bit Library / ELF32 / "_qs));
}

void TestToolsInfo::fileInfoTextOfAPlainFile() {
    const QString path = FDir.filePath(QStringLiteral("plain.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // These nine digits are the customary check input for CRC-32, whose result is CBF43926.
    f.write("123456789");
    f.close();
    // No binary type and no version for a file that is neither a program nor a library.
    QCOMPARE(FileInfoText(path, 12),
             u"  File name: "_qs + path + u"\n  File size: 9 bytes ( 9 bytes)\n File CRC32: $CBF43926"_qs);
}

void TestToolsInfo::missingFileGivesNothing() {
    QVERIFY(FileInfoText(FDir.filePath(QStringLiteral("none")), 18).isEmpty());
    QVERIFY(FileInfoText(QString(), 18).isEmpty());
    // A folder exists but is not a file, so it gives no text either.
    QVERIFY(FileInfoText(FDir.path(), 18).isEmpty());
}

void TestToolsInfo::elfBinaryType_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    // Hand-made headers: class, data encoding, type, machine.
    auto header = [](quint8 cls, quint16 type, quint16 machine, bool bigEndian) {
        // Bytes not set below stay zero, so the header announces no program or section headers.
        QByteArray h(64, '\0');
        h[0] = 0x7f;
        h[1] = 'E';
        h[2] = 'L';
        h[3] = 'F';
        h[4] = char(cls);
        h[5] = char(bigEndian ? 2 : 1);
        h[6] = 1;
        // Writes a 16-bit field in the header's own byte order. Machine 183 (0xB7) in
        // little-endian puts B7 at byte 18 and 00 at 19; machine 21 (0x15) in big-endian puts 00
        // at 18 and 15 at 19.
        auto put16 = [&](int at, quint16 v) {
            h[at + (bigEndian ? 1 : 0)] = char(v & 0xff);
            h[at + (bigEndian ? 0 : 1)] = char(v >> 8);
        };
        put16(16, type);
        put16(18, machine);
        return h;
    };
    QTest::newRow("32-bit executable x86") << header(1, 2, 3, false) << u"32-bit Executable / ELF32 / x86"_qs;
    QTest::newRow("64-bit library aarch64")
        << header(2, 3, 183, false) << u"64-bit Library / ELF64 / AArch64"_qs;
    QTest::newRow("big endian ppc64 exec")
        << header(2, 2, 21, true) << u"64-bit Executable / ELF64 / PowerPC64"_qs;
    QTest::newRow("relocatable object") << header(2, 1, 62, false) << QString();
    QTest::newRow("bad class") << header(7, 2, 62, false) << QString();
    QTest::newRow("not elf") << QByteArray("#!/bin/sh\necho hi\n") << QString();
    // The literal is split because a hex escape takes as many hex digits as follow, and the E
    // would be read as part of it.
    QTest::newRow("short") << QByteArray("\x7f"
                                         "ELF")
                           << QString();
}

void TestToolsInfo::elfBinaryType() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    const QString path = FDir.filePath(QStringLiteral("elf.bin"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    QCOMPARE(ElfBinaryType(path), type);
    // No row describes a program header, so none can name a loader, whatever its type.
    QVERIFY(!ElfNeedsLoader(path));
}

void TestToolsInfo::versionLines() {
    QVERIFY(ToolVersionLine(TestMedia::ffmpeg()).startsWith(u"ffmpeg version "_qs));
    QVERIFY(ToolVersionLine(TestMedia::ffprobe()).startsWith(u"ffprobe version "_qs));
    QVERIFY(ToolVersionLine(FDir.filePath(QStringLiteral("none"))).isEmpty());
    QVERIFY(MediaInfoVersionText(FindSystemMediaInfoLibrary()).startsWith(u"MediaInfoLib"_qs));
}

void TestToolsInfo::systemLibrariesAsTheLoaderResolvesThem() {
    const QString ffmpeg = QFileInfo(TestMedia::ffmpeg()).canonicalFilePath();
    // The rest of the test needs an ffmpeg linked to shared libraries; a static one stops here.
    QVERIFY(ElfNeedsLoader(ffmpeg));
    const QStringList libraries = FFmpegLibraryFiles(ffmpeg);
    QStringList names;
    for (const QString& l : libraries) {
        QVERIFY2(QFileInfo(l).isAbsolute() && QFileInfo::exists(l), qPrintable(l));
        names << QFileInfo(l).fileName();
    }
    QVERIFY2(names.size() >= 5, qPrintable(names.join(u',')));
    // av* first, then sw*, then postproc, each group by name.
    QVERIFY(names.first().startsWith(u"libavcodec"_qs));
    // Groups may repeat or be skipped but never go back: 0, 0, 1, 2 passes and 0, 1, 0 fails.
    int lastGroup = 0;
    for (const QString& n : names) {
        const int group = n.startsWith(u"libav"_qs) ? 0 : n.startsWith(u"libsw"_qs) ? 1 : 2;
        QVERIFY(group >= lastGroup);
        lastGroup = group;
    }
    // Takes what follows ".so." in the first libavutil name and rebuilds the name from it, so
    // "libavutil.so.58" passes. With no libavutil the rebuilt name is a bare "libavutil.so.",
    // which is not in the list.
    QVERIFY(
        names.contains(u"libavutil.so."_qs + names.filter(u"libavutil"_qs).value(0).section(u".so."_qs, 1)));
    QVERIFY(!names.filter(u"libswscale"_qs).isEmpty());
}

void TestToolsInfo::buildToolsInfoText() {
    TAppParams ap = paramsWithPath(QString::fromLocal8Bit(FPath));
    const QString text = BuildToolsInfoText(ap, 18);
    QVERIFY(text.startsWith(u"FFmpeg\n        File name: "_qs));
    // These headings follow a line break, unlike FFmpeg's, which opens the text.
    for (const QString& heading : {u"\nFFplay\n        File name: "_qs, u"\nFFprobe\n        File name: "_qs,
                                   u"\nMediaInfo\n        File name: "_qs, u"\nFFMPEG LIBRARIES\n"_qs})
        QVERIFY2(text.contains(heading), qPrintable(heading));
    QVERIFY(text.contains(u"  Product version: ffmpeg version "_qs));
    QVERIFY(text.contains(u"  Product version: ffplay version "_qs));
    QVERIFY(text.contains(u"  Product version: MediaInfoLib"_qs));
    QVERIFY(text.contains(u"libavcodec.so."_qs));
    // One separator closes each of the four tools and each library, so five libraries would make
    // nine.
    QCOMPARE(text.count(u'\n' + separator), 4 + FFmpegLibraryFiles(ap.ffmpeg).size());
    QVERIFY(text.endsWith(separator));
}

void TestToolsInfo::missingToolGivesHeadingAndSeparator() {
    // A PATH with ffmpeg and ffprobe but no player.
    const QString bin = FDir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile::link(TestMedia::ffmpeg(), bin + u"/ffmpeg"_qs);
    QFile::link(TestMedia::ffprobe(), bin + u"/ffprobe"_qs);
    TAppParams ap = paramsWithPath(bin);
    const QString text = BuildToolsInfoText(ap, 18);
    // The empty line shows that nothing stands between the heading and its separator.
    QVERIFY2(text.contains(u"\nFFplay\n\n"_qs + separator + u"\nFFprobe\n"_qs), qPrintable(text));
    QVERIFY(ap.ffplay.isEmpty());
    // The linked ffmpeg's folder holds no FFmpeg libraries: the loader's are listed.
    QVERIFY(text.contains(u"\nFFMPEG LIBRARIES\n\n        File name: "_qs));
}

void TestToolsInfo::staticBuildListsNoLibraries() {
    // A program that needs no loader stands for a static build: its folder has no libraries and
    // the loader resolves none, so the heading stands alone.
    const QString bin = FDir.filePath(QStringLiteral("static"));
    QDir().mkpath(bin);
    const QString fake = bin + u"/ffmpeg"_qs;
    QFile f(fake);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\necho \"ffmpeg version static\"\n");
    f.close();
    // Without the execute permission the script could not be run for its version line.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    TAppParams ap = paramsWithPath(bin);
    const QString text = BuildToolsInfoText(ap, 18);
    QVERIFY(text.contains(u"  Product version: ffmpeg version static"_qs));
    QVERIFY2(text.endsWith(u"\nFFMPEG LIBRARIES\n"_qs), qPrintable(text.right(200)));
    QVERIFY(text.startsWith(u"FFmpeg\n        File name: "_qs + fake));
}

QTEST_GUILESS_MAIN(TestToolsInfo)
#include "tst_toolsinfo.moc"
