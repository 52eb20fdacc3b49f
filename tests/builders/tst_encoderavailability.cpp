// What the located FFmpeg can encode: its encoder list, the one-frame NVENC test encode, and the
// cache keyed by the program's path, size and date.
#include "base/builders/EncoderAvailability.h"
#include "base/core/QepMemIniFile.h"

#include <QDateTime>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestEncoderAvailability : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void realProgram();
    void cacheIsUsedUntilTheProgramChanges();
    void testEncodeDecides();
    void missingProgramIsUnknown();

private:
    QTemporaryDir FDir;
    QString FFFmpeg;
};

void TestEncoderAvailability::initTestCase() {
    QVERIFY(FDir.isValid());
    FFFmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    QVERIFY2(!FFFmpeg.isEmpty(), "ffmpeg is needed");
}

void TestEncoderAvailability::realProgram() {
    const QString cache = FDir.filePath(u"real.ini"_s);
    const TEncoderAvailability a = CheckEncoderAvailability(FFFmpeg, cache);
    QVERIFY(a.Known);
    QVERIFY(a.Encoders.contains(u"libx264"_s));
    QVERIFY(a.Encoders.contains(u"aac"_s));
    QVERIFY(a.hasEncoder(u"aac"_s));
    QVERIFY(!a.hasEncoder(u"no_such_encoder"_s));
    // Without the encoder in the build there is nothing to test; with it the test encode decides
    // (this machine may or may not have a usable NVIDIA device).
    if (!a.Encoders.contains(u"h264_nvenc"_s))
        QVERIFY(!a.NvencH264);
    const TQepMemIniFile ini(cache);
    QVERIFY(!ini.ReadString(QFileInfo(FFFmpeg).absoluteFilePath(), u"Stamp"_s, {}).isEmpty());
    QCOMPARE(CheckEncoderAvailability(FFFmpeg, cache), a);
}

void TestEncoderAvailability::cacheIsUsedUntilTheProgramChanges() {
    // A copy of the program whose date the test can change.
    const QString exe = FDir.filePath(u"ffmpeg-copy"_s);
    QVERIFY(QFile::copy(FFFmpeg, exe));
    QVERIFY(QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner));
    const QString cache = FDir.filePath(u"copy.ini"_s);
    QVERIFY(CheckEncoderAvailability(exe, cache).Known);
    {
        TQepMemIniFile ini(cache);
        ini.WriteString(QFileInfo(exe).absoluteFilePath(), u"Encoders"_s, u"marker_enc"_s);
        QVERIFY(ini.UpdateFile());
    }
    QCOMPARE(CheckEncoderAvailability(exe, cache).Encoders, QSet<QString>{u"marker_enc"_s});
    QFile file(exe);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    file.close();
    const TEncoderAvailability fresh = CheckEncoderAvailability(exe, cache);
    QVERIFY(fresh.Encoders.contains(u"libx264"_s));
    QVERIFY(!fresh.Encoders.contains(u"marker_enc"_s));
}

void TestEncoderAvailability::testEncodeDecides() {
    // No NVIDIA device is needed to see the rule: a stand-in lists both NVENC encoders and lets
    // only the H.264 test encode succeed.
    const QString exe = FDir.filePath(u"fake-ffmpeg"_s);
    QFile script(exe);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "case \"$*\" in\n"
                 "  *-encoders*) printf ' V..... = Video\\n ------\\n V....D h264_nvenc  x\\n"
                 " V....D hevc_nvenc  x\\n A....D aac  x\\n'; exit 0;;\n"
                 "  *h264_nvenc*) exit 0;;\n"
                 "  *) exit 1;;\n"
                 "esac\n");
    script.close();
    QVERIFY(QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner));
    const TEncoderAvailability a = CheckEncoderAvailability(exe, {});
    QVERIFY(a.Known);
    QCOMPARE(a.Encoders, (QSet<QString>{u"h264_nvenc"_s, u"hevc_nvenc"_s, u"aac"_s}));
    QVERIFY(a.NvencH264);
    QVERIFY(!a.NvencHevc);
    QVERIFY(!a.hasEncoder(u"libfdk_aac"_s));
}

void TestEncoderAvailability::missingProgramIsUnknown() {
    const TEncoderAvailability a =
        CheckEncoderAvailability(FDir.filePath(u"none"_s), FDir.filePath(u"x.ini"_s));
    QVERIFY(!a.Known);
    QVERIFY(a.hasEncoder(u"libfdk_aac"_s)); // unknown counts as usable
    QVERIFY(!QFile::exists(FDir.filePath(u"x.ini"_s)));
}

QTEST_MAIN(TestEncoderAvailability)
#include "tst_encoderavailability.moc"
