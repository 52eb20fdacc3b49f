/*
 * Checks that private copies of the MediaInfo library act as separate libraries and read the same
 * values as the shared one. One helper runs the MediaInfo pass with a callback that notes each
 * question and answer, which gives a map per copy to compare with the shared map. The finished
 * records are then compared as well. The setup must load the library first, because the tests
 * fetch the shared interface without loading it.
 */
#include "base/core/ToolLocators.h"
#include "base/media/MediaInfoLibrary.h"
#include "base/media/MediaInfoPass.h"
#include "base/media/VideoFileInfo.h"

#include "ReportClips.h"
#include "TestMedia.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under the address or thread sanitizer a request for a copy is expected to return the shared
// interface.
constexpr bool CopiesExpected = false;
#else
constexpr bool CopiesExpected = true;
#endif

// Every value the MediaInfo pass asks of `api` for `file`, "kind/number/parameter" -> value.
QMap<QString, QString> valuesAsked(const TMediaInfoApi& api, const QString& file) {
    // The map is sorted by key, so two key lists can be compared directly, whatever the order of
    // the questions.
    QMap<QString, QString> asked;
    const TMediaInfoHandle mi(api, file);
    // A file that does not open gives an empty map, which the caller has to rule out before
    // comparing.
    if (!mi.isOpen())
        return asked;
    auto info = std::make_unique<TVideoFileInfo>();
    ClearVideoFileInfo(*info);
    ApplyMediaInfoValues(
        [&](int kind, int number, const QString& name) {
            const QString value = mi.get(kind, number, name);
            // Kind 2, number 0 and StreamCount give the key "2/0/StreamCount". Asking the same
            // thing again overwrites the entry.
            asked.insert(QString::number(kind) + u'/' + QString::number(number) + u'/' + name, value);
            return value;
        },
        *info);
    return asked;
}

} // namespace

// The binding of the MediaInfo library and its private copies for parallel readers.
class TestMediaInfoLibrary : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(FDir.isValid());
        FLibrary = FindSystemMediaInfoLibrary();
        QVERIFY2(!FLibrary.isEmpty(), "libmediainfo is needed");
        // Must succeed before the tests run, as they use the result of MediaInfoApi() directly.
        QVERIFY(LoadMediaInfoLibrary(FLibrary));
        QString error;
        FMp4 = FDir.filePath(u"two audio.mp4"_s);
        QVERIFY2(ReportClips::makeTwoAudioMp4(FMp4, &error), qPrintable(error));
        FMkv = FDir.filePath(u"chapters.mkv"_s);
        QVERIFY2(ReportClips::makeChaptersSubtitlesMkv(FMkv, &error), qPrintable(error));
        FAudio = FDir.filePath(u"audio.m4a"_s);
        QVERIFY2(ReportClips::makeAudioOnly(FAudio, &error), qPrintable(error));
        // Interlaced MPEG-2 with a wide display aspect in a transport stream: the scan type and
        // aspect texts are shown in the list.
        FTs = FDir.filePath(u"interlaced.ts"_s);
        // Joins a generated picture and tone of one second each. The encoder flags ask for
        // interlaced coding with the top field first, and 16:9 differs from the 11:9 shape of
        // 352x288, so the aspect has to come from the stream and not from the frame size.
        QVERIFY2(TestMedia::runFFmpeg(
                     {u"-f"_s,   u"lavfi"_s,      u"-i"_s,      u"testsrc2=size=352x288:rate=25:duration=1"_s,
                      u"-f"_s,   u"lavfi"_s,      u"-i"_s,      u"sine=duration=1"_s,
                      u"-c:v"_s, u"mpeg2video"_s, u"-flags"_s,  u"+ilme+ildct"_s,
                      u"-top"_s, u"1"_s,          u"-aspect"_s, u"16:9"_s,
                      u"-c:a"_s, u"mp2"_s,        u"-f"_s,      u"mpegts"_s,
                      FTs},
                     &error),
                 qPrintable(error));
    }

    void copiesAreSeparateLibraries() {
        const TMediaInfoApi* shared = MediaInfoApi();
        QVERIFY(shared);
        // Copy numbers run from 1 to MaxMediaInfoCopies - 1; zero, negative and too large numbers
        // fall back to the shared library.
        QCOMPARE(MediaInfoApiCopy(0), shared);
        QCOMPARE(MediaInfoApiCopy(-1), shared);
        QCOMPARE(MediaInfoApiCopy(MaxMediaInfoCopies), shared);
        const TMediaInfoApi* first = MediaInfoApiCopy(1);
        QVERIFY(first);
        // Asking for the same number again returns the same interface, so a copy keeps its
        // settings between calls.
        QCOMPARE(MediaInfoApiCopy(1), first);
        if (!CopiesExpected) {
            QCOMPARE(first, shared);
            return;
        }
        QVERIFY(first != shared);
        QVERIFY(MediaInfoApiCopy(2) != first);
        // A setting of the whole library in a copy stays in that copy.
        const QString before = MediaInfoStaticOption(*shared, u"Complete_Get"_s, QString());
        MediaInfoStaticOption(*first, u"Complete"_s, u"1"_s);
        QCOMPARE(MediaInfoStaticOption(*first, u"Complete_Get"_s, QString()), u"1"_s);
        QCOMPARE(MediaInfoStaticOption(*shared, u"Complete_Get"_s, QString()), before);
        // Copy 1 stays loaded and is read again by everyCopyReadsTheSameValues, so the setting
        // must not remain.
        MediaInfoStaticOption(*first, u"Complete"_s, QString());
    }

    void everyCopyReadsTheSameValues_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The key is kind, stream number and parameter, where kind 1 is video, 2 audio and 6 menu.
        QTest::newRow("mp4, two audio streams") << FMp4 << u"2/0/StreamCount"_s << u"2"_s;
        QTest::newRow("mkv, chapters and subtitles") << FMkv << u"6/0/StreamCount"_s << u"1"_s;
        // Without a video stream the count is an empty text, not 0.
        QTest::newRow("audio only") << FAudio << u"1/0/StreamCount"_s << QString();
        QTest::newRow("interlaced mpeg-ts") << FTs << u"1/0/ScanType/String"_s << u"Interlaced"_s;
    }

    void everyCopyReadsTheSameValues() {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QMap<QString, QString> shared = valuesAsked(*MediaInfoApi(), file);
        // Shows that the file was really opened; otherwise both maps could be empty and compare as
        // equal.
        QVERIFY(shared.contains(u"0/0/Format"_s));
        QVERIFY(!shared.value(u"0/0/Format"_s).isEmpty());
        QCOMPARE(shared.value(key), expected);
        // The copies leave out the human-readable texts of sizes, channels, scan types and
        // library names; every other value is the same, and the plain scan type is the text.
        static const QStringList leftOut{u"/StreamSize/String"_s, u"/Channel(s)/String"_s,
                                         u"/ScanType/String"_s, u"/Encoded_Library/String"_s};
        // Starts at 1 because number 0 is the shared library itself.
        for (int copy = 1; copy < MaxMediaInfoCopies; ++copy) {
            const QMap<QString, QString> copied = valuesAsked(*MediaInfoApiCopy(copy), file);
            // The pass must ask the same questions of every copy, even where the answers may
            // differ.
            QCOMPARE(copied.keys(), shared.keys());
            for (auto it = shared.cbegin(); it != shared.cend(); ++it) {
                // value() returns a temporary, and binding it to a const reference keeps it alive
                // to the end of the loop body.
                const QString& value = copied.value(it.key());
                if (value == it.value())
                    continue;
                const bool text = std::any_of(leftOut.cbegin(), leftOut.cend(),
                                              [&](const QString& end) { return it.key().endsWith(end); });
                // A difference passes only if separate copies are expected, the key has one of the
                // listed endings and the copy's answer is empty. A wrong text, as opposed to a
                // missing one, fails.
                QVERIFY2(CopiesExpected && text && value.isEmpty(),
                         qPrintable(it.key() + u": "_s + value + u" instead of "_s + it.value()));
            }
            const QString scanKey = u"1/0/ScanType"_s;
            // Not every file leads the pass to ask for a scan type. Where it does, the copy's
            // plain value must equal the shared library's text, such as "Interlaced".
            if (shared.contains(scanKey))
                QCOMPARE(copied.value(scanKey), shared.value(scanKey + u"/String"_s));
        }

        // The record of the pass is the same whichever copy reads.
        auto viaShared = std::make_unique<TVideoFileInfo>();
        auto viaCopy = std::make_unique<TVideoFileInfo>();
        ClearVideoFileInfo(*viaShared);
        ClearVideoFileInfo(*viaCopy);
        FillFromMediaInfo(file, FLibrary, *viaShared, false, 0);
        // The last argument picks the copy: 0 above is the shared library, and this is the highest
        // valid number.
        FillFromMediaInfo(file, FLibrary, *viaCopy, false, MaxMediaInfoCopies - 1);
        // Two records left as cleared would be equal too, so one real value is required first.
        QVERIFY(viaShared->Duration > 0);
        QCOMPARE(viaCopy->Duration, viaShared->Duration);
        QCOMPARE(viaCopy->NumberOfDataStreams, viaShared->NumberOfDataStreams);
        QCOMPARE(viaCopy->MenuExists, viaShared->MenuExists);
        QCOMPARE(viaCopy->VideoStreams[0].Codec, viaShared->VideoStreams[0].Codec);
        QCOMPARE(viaCopy->VideoStreams[0].DARStr, viaShared->VideoStreams[0].DARStr);
        // Equal although the copies leave out the scan type text, because their plain value
        // carries the same words.
        QCOMPARE(viaCopy->VideoStreams[0].ScanType, viaShared->VideoStreams[0].ScanType);
        QCOMPARE(viaCopy->AudioStreams[0].Codec, viaShared->AudioStreams[0].Codec);
        QCOMPARE(viaCopy->AudioStreams[0].Bitrate, viaShared->AudioStreams[0].Bitrate);
    }

private:
    QTemporaryDir FDir;
    QString FLibrary;
    QString FMp4;
    QString FMkv;
    QString FAudio;
    QString FTs;
};

QTEST_GUILESS_MAIN(TestMediaInfoLibrary)
#include "tst_mediainfolibrary.moc"
