/*
 * Checks ApplyMediaInfoValues, EstimateSingleVideoStreamSize and MillisecondsToTimeStr without the
 * MediaInfo library or a media file. A test fills a table of parameter texts, getterFor turns it
 * into the callback that the pass reads through, and the test then compares fields of the
 * TVideoFileInfo record. Values put into the record before the call stand for an earlier ffmpeg
 * parse and show what the pass overwrites and what it keeps. The size estimate and the time text
 * are called directly, with no table in between.
 */
#include "base/media/MediaInfoPass.h"

#include <QHash>
#include <QLocale>
#include <QTest>

// The reading rules of the MediaInfo pass, fed from a table of parameter values.
using TValues = QHash<QString, QString>; // "kind/number/parameter" -> value
Q_DECLARE_METATYPE(TValues)

namespace {

// The lambda holds its own copy of the table, so a later change to the test's table does not reach
// a getter already made; the tests therefore call getterFor again for each pass. A key that is not
// in the table gives an empty QString, which is how a test says that a parameter is unknown.
TMediaInfoValueGetter getterFor(const TValues& values) {
    return [values](int kind, int number, const QString& name) {
        return values.value(QString::number(kind) + u'/' + QString::number(number) + u'/' + name);
    };
}

// A file with one video and one audio stream; tests override single values.
TValues videoAndAudio() {
    // Kind 0 is the file as a whole, 1 is video and 2 is audio. Rates are given in bit/s and
    // stored in kb/s with the rest cut off, so 728999 is stored as 728 and not as 729.
    return {
        {u"0/0/StreamCount"_qs, u"1"_qs},
        {u"1/0/StreamCount"_qs, u"1"_qs},
        {u"2/0/StreamCount"_qs, u"1"_qs},
        {u"0/0/Format"_qs, u"MPEG-4"_qs},
        {u"0/0/OverallBitRate"_qs, u"816488"_qs},
        {u"1/0/Format"_qs, u"AVC"_qs},
        {u"1/0/BitRate"_qs, u"728999"_qs},
        {u"1/0/Width"_qs, u"320"_qs},
        {u"1/0/Height"_qs, u"240"_qs},
        {u"1/0/FrameRate"_qs, u"25.000"_qs},
        {u"2/0/Format"_qs, u"AAC"_qs},
        {u"2/0/BitRate"_qs, u"70280"_qs},
    };
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the rows for
// the slot named without that ending. That test then runs once per row. Rename such a pair
// together, and keep column names and types the same in addColumn, QFETCH and QTEST.
class TestMediaInfoPass : public QObject {
    Q_OBJECT

private slots:
    void streamCounts();
    void general();
    void video();
    void frameCountFromDuration();
    void darTextUsesTheUserSeparator();
    void audioCodecText_data();
    void audioCodecText();
    void audioBitrate_data();
    void audioBitrate();
    void audioDurationFillsAnEmptyDuration();
    void audioFields();
    void streamSize_data();
    void streamSize();
    void audioOnlyRule_data();
    void audioOnlyRule();
    void limitsOfTheArrays();
    void singleVideoSizeEstimate_data();
    void singleVideoSizeEstimate();
    void msToTimeStr_data();
    void msToTimeStr();
};

// The total leaves out the general kind, which reports a count of 1 as well: 1 video + 2 audio + 1
// text + 1 menu = 5.
void TestMediaInfoPass::streamCounts() {
    TValues v = videoAndAudio();
    v[u"2/0/StreamCount"_qs] = u"2"_qs;
    v[u"3/0/StreamCount"_qs] = u"1"_qs;
    v[u"6/0/StreamCount"_qs] = u"1"_qs;
    TVideoFileInfo info;
    info.NumberOfVideoStreams = 3; // from an earlier ffmpeg parse; the library's count wins
    ApplyMediaInfoValues(getterFor(v), info);
    QCOMPARE(int(info.NumberOfDataStreams), 5); // video, 2 audio, text, menu
    QCOMPARE(int(info.NumberOfVideoStreams), 1);
    QCOMPARE(int(info.NumberOfAudioStreams), 2);
    QVERIFY(info.MenuExists);

    // With an empty table each lookup gives an empty text, which has to read as a count of 0.
    TVideoFileInfo none;
    ApplyMediaInfoValues(getterFor({}), none);
    QCOMPARE(int(none.NumberOfDataStreams), 0);
    QVERIFY(!none.MenuExists);
}

// Encoded_Library fills EncodedApplication as long as Encoded_Application is empty. The second
// pass runs on the same record, so it also shows that a new value replaces the stored one.
void TestMediaInfoPass::general() {
    TValues v = videoAndAudio();
    v[u"0/0/Format/Info"_qs] = u"Moving Picture Experts Group"_qs;
    v[u"0/0/Encoded_Library"_qs] = u"Lavf59"_qs;
    TVideoFileInfo info;
    ApplyMediaInfoValues(getterFor(v), info);
    QCOMPARE(info.Format, u"MPEG-4"_qs);
    QCOMPARE(info.FormatInfo, u"Moving Picture Experts Group"_qs);
    QCOMPARE(info.OverallBitrate, 816);
    QCOMPARE(info.EncodedApplication, u"Lavf59"_qs);
    v[u"0/0/Encoded_Application"_qs] = u"HandBrake"_qs;
    ApplyMediaInfoValues(getterFor(v), info);
    QCOMPARE(info.EncodedApplication, u"HandBrake"_qs);
}

void TestMediaInfoPass::video() {
    TValues v = videoAndAudio();
    v[u"1/0/Format_Version"_qs] = u"Version 2"_qs;
    v[u"1/0/CodecID"_qs] = u"avc1"_qs;
    v[u"1/0/Format_Profile"_qs] = u"High@L4"_qs;
    // The comma is read as a decimal separator, so this text has to give 1.333.
    v[u"1/0/DisplayAspectRatio"_qs] = u"1,333"_qs;
    v[u"1/0/FrameCount"_qs] = u"50"_qs;
    v[u"1/0/ScanType/String"_qs] = u"Progressive"_qs;
    v[u"1/0/Encoded_Library/String"_qs] = u"x264 core 164"_qs;
    TVideoFileInfo info;
    info.VideoStreams[0].PixelFormat = u"yuv420p"_qs; // ffmpeg's own fields are left alone
    info.VideoStreams[0].StreamIndex = 3;
    ApplyMediaInfoValues(getterFor(v), info);
    const TVideoStreamInfo& s = info.VideoStreams[0];
    QCOMPARE(s.Codec, u"AVC - Version 2"_qs);
    QCOMPARE(s.CodecID, u"avc1"_qs);
    QCOMPARE(s.Profile, u"High@L4"_qs);
    QCOMPARE(s.Bitrate, 728);
    QCOMPARE(int(s.Width), 320);
    QCOMPARE(int(s.Height), 240);
    QCOMPARE(s.DAR, 1.333);
    QCOMPARE(s.FPS, 25.0);
    QCOMPARE(s.Frames, 50u);
    // Computed from the stored 728 kb/s and not from the raw 728999: 728000 / 1920000 is about
    // 0.3792. The raw value would give about 0.3797 and fail, since QCOMPARE allows doubles only a
    // tiny relative difference.
    QCOMPARE(s.BitsPerPixel, 728000.0 / (320 * 240 * 25));
    QCOMPARE(s.ScanType, u"Progressive"_qs);
    QCOMPARE(s.EncodedLibrary, u"x264 core 164"_qs);
    QCOMPARE(s.PixelFormat, u"yuv420p"_qs);
    QCOMPARE(int(s.StreamIndex), 3);
    // The pass fills the fields but does not mark the stream as existing; that flag is set by the
    // ffmpeg parse.
    QVERIFY(!s.Exists);

    // The library's own figure wins over the computed one; a hint wins over the id.
    v[u"1/0/Bits-(Pixel*Frame)"_qs] = u"0.379"_qs;
    v[u"1/0/CodecID/Hint"_qs] = u"AVC hint"_qs;
    // A negative rate replaces the 728 of the first pass with 0. The library's 0.379 still stands,
    // although there is no rate left to compute it from.
    v[u"1/0/BitRate"_qs] = u"-1"_qs;
    ApplyMediaInfoValues(getterFor(v), info);
    QCOMPARE(info.VideoStreams[0].BitsPerPixel, 0.379);
    QCOMPARE(info.VideoStreams[0].CodecID, u"AVC hint"_qs);
    QCOMPARE(info.VideoStreams[0].Bitrate, 0);
}

// A count of -1 is a number but not a usable one, so the frames come from the duration: 10000 ms
// at 25 fps give 10 * 25 = 250. The duration has to be in the record before the pass runs, as the
// table holds none.
void TestMediaInfoPass::frameCountFromDuration() {
    TValues v = videoAndAudio();
    v[u"1/0/FrameCount"_qs] = u"-1"_qs;
    TVideoFileInfo info;
    info.Duration = 10000;
    ApplyMediaInfoValues(getterFor(v), info);
    QCOMPARE(info.VideoStreams[0].Frames, 250u);

    // A text that is no number is treated differently from -1: the count already in the record
    // stays. This record has no duration, so the 7 cannot come from a computation.
    v[u"1/0/FrameCount"_qs] = u"many"_qs;
    TVideoFileInfo other;
    other.VideoStreams[0].Frames = 7;
    ApplyMediaInfoValues(getterFor(v), other);
    QCOMPARE(other.VideoStreams[0].Frames, 7u);
}

void TestMediaInfoPass::darTextUsesTheUserSeparator() {
    // A default-constructed QLocale is a copy of the current default, so it has to be taken before
    // the default is replaced.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TValues v = videoAndAudio();
    v[u"1/0/DisplayAspectRatio/String"_qs] = u"1.85:1"_qs;
    TVideoFileInfo info;
    ApplyMediaInfoValues(getterFor(v), info);
    // Restored before the comparison, because a failing QCOMPARE returns from the function at once
    // and the German default would stay on for the tests that run later.
    QLocale::setDefault(saved);
    QCOMPARE(info.VideoStreams[0].DARStr, u"1,85:1"_qs);
}

// The codec text is the format, then a dash and the version if there is one, then a note in
// brackets. The note is the hint, or the info text when the hint is empty or a plain number. A
// hint equal to the format gives no note, and the info text does not take its place.
void TestMediaInfoPass::audioCodecText_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("codec");
    QTest::newRow("mp3") << u"MPEG Audio"_qs << u"Version 1"_qs << u"MP3"_qs << QString()
                         << u"MPEG Audio - Version 1 (MP3)"_qs;
    QTest::newRow("numeric hint: info instead")
        << u"MPEG Audio"_qs << QString() << u"55"_qs << u"Layer 3"_qs << u"MPEG Audio (Layer 3)"_qs;
    QTest::newRow("empty hint: info instead")
        << u"AC-3"_qs << QString() << QString() << u"Dolby AC3"_qs << u"AC-3 (Dolby AC3)"_qs;
    QTest::newRow("hint equal to the format dropped")
        << u"AAC"_qs << QString() << u"AAC"_qs << u"ignored"_qs << u"AAC"_qs;
    QTest::newRow("plain") << u"AAC"_qs << QString() << QString() << QString() << u"AAC"_qs;
}

void TestMediaInfoPass::audioCodecText() {
    QFETCH(QString, format);
    QFETCH(QString, version);
    QFETCH(QString, hint);
    QFETCH(QString, info);
    TValues v = videoAndAudio();
    v[u"2/0/Format"_qs] = format;
    v[u"2/0/Format_Version"_qs] = version;
    v[u"2/0/CodecID/Hint"_qs] = hint;
    v[u"2/0/CodecID/Info"_qs] = info;
    v[u"2/0/CodecID"_qs] = u"A_MPEG/L3"_qs;
    TVideoFileInfo record;
    // The name found by ffmpeg has its own field, which has to survive while the pass writes Codec
    // and CodecID next to it.
    record.AudioStreams[0].CodecFF = u"mp3"_qs;
    ApplyMediaInfoValues(getterFor(v), record);
    // QTEST fetches the expected value from the named column itself, so that column needs no
    // QFETCH.
    QTEST(record.AudioStreams[0].Codec, "codec");
    QCOMPARE(record.AudioStreams[0].CodecID, u"A_MPEG/L3"_qs);
    QCOMPARE(record.AudioStreams[0].CodecFF, u"mp3"_qs);
}

// The before column is the rate already in the record. Getting 5 back means that the pass took
// nothing from the text, while 0 means that it read a number and stored zero, as for a negative
// rate or for 900 / 1000.
void TestMediaInfoPass::audioBitrate_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("plain") << u"70280"_qs << u"VBR"_qs << 5 << 70;
    // 127000 gives 127, and with a constant rate an odd result is raised to the next even number,
    // 128.
    QTest::newRow("odd CBR rounded up") << u"127000"_qs << u"CBR"_qs << 5 << 128;
    // 191999 is first cut to 191 and then raised to 192. The mode is compared without regard to
    // case.
    QTest::newRow("odd cbr any case") << u"191999"_qs << u"cbr"_qs << 5 << 192;
    QTest::newRow("odd VBR kept") << u"127000"_qs << u"VBR"_qs << 5 << 127;
    QTest::newRow("even CBR kept") << u"128000"_qs << u"CBR"_qs << 5 << 128;
    QTest::newRow("two rates averaged") << u"128000 / 192000"_qs << QString() << 5 << 160;
    // Each rate fits a signed 32-bit integer but their sum, 4100000000, does not, so the average
    // needs wider arithmetic: 2050000000 / 1000 = 2050000.
    QTest::newRow("two big rates") << u"2000000000 / 2100000000"_qs << QString() << 5 << 2050000;
    // Both halves have to be numbers; with the second one empty the pair is dropped and the 5
    // stays.
    QTest::newRow("half a pair missing") << u"128000 / "_qs << QString() << 5 << 5;
    QTest::newRow("negative") << u"-3000"_qs << QString() << 5 << 0;
    QTest::newRow("not a number") << u"unknown"_qs << QString() << 5 << 5;
    QTest::newRow("below 1000") << u"900"_qs << QString() << 5 << 0;
}

void TestMediaInfoPass::audioBitrate() {
    QFETCH(QString, rate);
    QFETCH(QString, mode);
    QFETCH(int, before);
    TValues v = videoAndAudio();
    v[u"2/0/BitRate"_qs] = rate;
    v[u"2/0/BitRate_Mode"_qs] = mode;
    TVideoFileInfo info;
    info.AudioStreams[0].Bitrate = before;
    ApplyMediaInfoValues(getterFor(v), info);
    QTEST(int(info.AudioStreams[0].Bitrate), "after");
    QCOMPARE(info.AudioStreams[0].BitrateMode, mode);
}

// 3723456 ms are 3600000 + 120000 + 3000 + 456, that is 1 h, 2 min, 3 s and 456 ms. A record
// without a duration takes both the number and the text from the audio stream.
void TestMediaInfoPass::audioDurationFillsAnEmptyDuration() {
    TValues v = videoAndAudio();
    v[u"2/0/Duration"_qs] = u"3723456"_qs;
    TVideoFileInfo info;
    ApplyMediaInfoValues(getterFor(v), info);
    QCOMPARE(info.Duration, 3723456.0);
    QCOMPARE(info.DurationStr, u"01:02:03.456"_qs);
    QCOMPARE(info.AudioStreams[0].DurationMs, 3723456);

    // A duration found earlier keeps its text even though the audio stream reports another length;
    // the stream's own DurationMs is filled either way.
    TVideoFileInfo probed;
    probed.Duration = 2000;
    probed.DurationStr = u"00:00:02.00"_qs;
    ApplyMediaInfoValues(getterFor(v), probed);
    QCOMPARE(probed.DurationStr, u"00:00:02.00"_qs);
    QCOMPARE(probed.AudioStreams[0].DurationMs, 3723456);

    v[u"2/0/Duration"_qs] = u"2000.000000"_qs; // a whole count written with decimals
    TVideoFileInfo whole;
    ApplyMediaInfoValues(getterFor(v), whole);
    QCOMPARE(whole.Duration, 2000.0);
    QCOMPARE(whole.AudioStreams[0].DurationMs, 2000);

    v[u"2/0/Duration"_qs] = u"1045.333"_qs; // not an integer: nothing taken
    TVideoFileInfo fractional;
    // The 9 shows that a refused text resets this field to 0, unlike the bitrate, which keeps its
    // earlier value when the text is no number.
    fractional.AudioStreams[0].DurationMs = 9;
    ApplyMediaInfoValues(getterFor(v), fractional);
    QCOMPARE(fractional.AudioStreams[0].DurationMs, 0);
    QCOMPARE(fractional.Duration, 0.0);
}

void TestMediaInfoPass::audioFields() {
    TValues v = videoAndAudio();
    // The original channel count goes before the plain one, so 6 wins over 2. Once it is removed
    // further down, the 2 is used.
    v[u"2/0/Channel(s)_Original"_qs] = u"6"_qs;
    v[u"2/0/Channel(s)"_qs] = u"2"_qs;
    v[u"2/0/Channel(s)/String"_qs] = u"6 channels"_qs;
    v[u"2/0/SamplingRate"_qs] = u"48000"_qs;
    v[u"2/0/BitDepth"_qs] = u"24"_qs;
    v[u"2/0/SamplingCount"_qs] = u"96000"_qs;
    // A delay can be negative, so the -42 has to arrive with its sign and not turn into 0 as a
    // negative bitrate does.
    v[u"2/0/Video_Delay"_qs] = u"-42"_qs;
    v[u"2/0/Language/String"_qs] = u"German"_qs;
    v[u"2/0/Format_Profile"_qs] = u"LC"_qs;
    v[u"2/0/Encoded_Library/String"_qs] = u"LAME 3.100"_qs;
    TVideoFileInfo info;
    ApplyMediaInfoValues(getterFor(v), info);
    const TAudioStreamInfo& a = info.AudioStreams[0];
    QCOMPARE(int(a.Channels), 6);
    QCOMPARE(a.ChannelsStr, u"6 channels"_qs);
    QCOMPARE(a.SamplingRate, 48000);
    QCOMPARE(int(a.BitsPerSample), 24);
    QCOMPARE(a.Frames, 96000u);
    QCOMPARE(a.VideoDelay, -42);
    QCOMPARE(a.Language, u"German"_qs);
    QCOMPARE(a.Profile, u"LC"_qs);
    QCOMPARE(a.EncodedLibrary, u"LAME 3.100"_qs);

    v.remove(u"2/0/Channel(s)_Original"_qs);
    TVideoFileInfo stereo;
    ApplyMediaInfoValues(getterFor(v), stereo);
    QCOMPARE(int(stereo.AudioStreams[0].Channels), 2);
}

// The byte count and the text are read independently. StreamSize gives the bytes;
// StreamSize/String gives the size text before the bracket and the share inside it. Only the unit
// name changes, not the number: 1.23 MiB (45%) gives 1.23 MB and 45.
void TestMediaInfoPass::streamSize_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("sizeStr");
    QTest::addColumn<int>("percent");
    QTest::newRow("MiB with share") << u"1289748"_qs << u"1.23 MiB (45%)"_qs << qint64(1289748)
                                    << u"1.23 MB"_qs << 45;
    QTest::newRow("KiB any case") << u"8727"_qs << u"8.52 kib (9%)"_qs << qint64(8727) << u"8.52 KB"_qs << 9;
    QTest::newRow("GiB without share") << QString() << u"2.00 GiB"_qs << qint64(0) << u"2.00 GB"_qs << 0;
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so the byte count stays 0
    // while the text and the share are still taken.
    QTest::newRow("above 32 bits not taken")
        << u"3000000000"_qs << u"2.79 GiB (99%)"_qs << qint64(0) << u"2.79 GB"_qs << 99;
    QTest::newRow("share not a number")
        << u"10"_qs << u"10 Bytes (n/a)"_qs << qint64(10) << u"10 Bytes"_qs << 0;
    QTest::newRow("share above 100 ignored")
        << u"10"_qs << u"10 Bytes (300%)"_qs << qint64(10) << u"10 Bytes"_qs << 0;
}

void TestMediaInfoPass::streamSize() {
    QFETCH(QString, size);
    QFETCH(QString, text);
    TValues v = videoAndAudio();
    v[u"1/0/StreamSize"_qs] = size;
    v[u"1/0/StreamSize/String"_qs] = text;
    // Video and audio get the same input, so one set of expected values checks that both follow
    // the same rules.
    v[u"2/0/StreamSize"_qs] = size;
    v[u"2/0/StreamSize/String"_qs] = text;
    TVideoFileInfo info;
    ApplyMediaInfoValues(getterFor(v), info);
    QTEST(info.VideoStreams[0].StreamSize, "bytes");
    QTEST(info.VideoStreams[0].StreamSizeStr, "sizeStr");
    QTEST(int(info.VideoStreams[0].StreamSizeInPercent), "percent");
    QTEST(info.AudioStreams[0].StreamSize, "bytes");
    QTEST(info.AudioStreams[0].StreamSizeStr, "sizeStr");
    QTEST(int(info.AudioStreams[0].StreamSizeInPercent), "percent");
}

// With a video count of 0 the audio stream gets the higher of the overall and its own rate: 130
// against 120 gives 130, 100 against 120 stays 120. With a video stream the overall rate covers
// the video as well, so the 900 must not reach the audio.
void TestMediaInfoPass::audioOnlyRule_data() {
    QTest::addColumn<QString>("videoCount");
    QTest::addColumn<QString>("overall");
    QTest::addColumn<QString>("audioRate");
    QTest::addColumn<int>("expected");
    QTest::newRow("audio only: overall wins") << u"0"_qs << u"130000"_qs << u"120000"_qs << 130;
    QTest::newRow("audio only: equal") << u"0"_qs << u"128000"_qs << u"128000"_qs << 128;
    QTest::newRow("audio only: overall lower") << u"0"_qs << u"100000"_qs << u"120000"_qs << 120;
    QTest::newRow("with video: untouched") << u"1"_qs << u"900000"_qs << u"120000"_qs << 120;
}

void TestMediaInfoPass::audioOnlyRule() {
    QFETCH(QString, videoCount);
    QFETCH(QString, overall);
    QFETCH(QString, audioRate);
    TValues v = videoAndAudio();
    v[u"1/0/StreamCount"_qs] = videoCount;
    v[u"0/0/OverallBitRate"_qs] = overall;
    v[u"2/0/BitRate"_qs] = audioRate;
    TVideoFileInfo info;
    ApplyMediaInfoValues(getterFor(v), info);
    QTEST(int(info.AudioStreams[0].Bitrate), "expected");
}

void TestMediaInfoPass::limitsOfTheArrays() {
    // A library reporting absurd counts: every stream kind is read only within its array.
    TValues v;
    // The stored counts are capped: 400 and 70000 both become 255. The total is not built from the
    // capped counts, which would give 510; 400 + 70000 = 70400 is capped at 65535.
    v[u"0/0/StreamCount"_qs] = u"1"_qs;
    v[u"1/0/StreamCount"_qs] = u"400"_qs;
    v[u"2/0/StreamCount"_qs] = u"70000"_qs;
    // Both loops fill two entries more than the arrays hold. The last slots have to show 100 + 9 =
    // 109 and 8000 + 97 = 8097, which matches arrays of 10 and 98 entries.
    for (int i = 0; i < 12; ++i)
        v[QStringLiteral("1/%1/Width").arg(i)] = QString::number(100 + i);
    for (int i = 0; i < 100; ++i)
        v[QStringLiteral("2/%1/SamplingRate").arg(i)] = QString::number(8000 + i);
    TVideoFileInfo info;
    ApplyMediaInfoValues(getterFor(v), info);
    QCOMPARE(int(info.NumberOfVideoStreams), 255);
    QCOMPARE(int(info.NumberOfAudioStreams), 255);
    QCOMPARE(int(info.NumberOfDataStreams), 65535);
    QCOMPARE(int(info.VideoStreams[MaxVideoStreams - 1].Width), 109);
    QCOMPARE(info.AudioStreams[MaxAudioStreams - 1].SamplingRate, 8097);
}

// Hours are padded to two digits but do not roll over into days: 360000000 / 3600000 = 100.
void TestMediaInfoPass::msToTimeStr_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << u"00:00:00.000"_qs;
    QTest::newRow("mixed") << qint64(3723456) << u"01:02:03.456"_qs;
    QTest::newRow("hundred hours") << qint64(360000000) << u"100:00:00.000"_qs;
}

void TestMediaInfoPass::msToTimeStr() {
    QFETCH(qint64, ms);
    QTEST(MillisecondsToTimeStr(ms), "text");
}

// The estimate is the file size less the sizes of the counted audio streams. The record stays as
// it was when there are two videos, when the video already has a size, when no audio size is known
// or when the audio is larger than the file.
void TestMediaInfoPass::singleVideoSizeEstimate_data() {
    QTest::addColumn<int>("videos");
    QTest::addColumn<qint64>("videoSize");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<qint64>("audio1");
    QTest::addColumn<qint64>("audio2");
    QTest::addColumn<int>("audios");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("sizeStr");
    QTest::addColumn<int>("percent");
    // 1048576 - 262144 = 786432 bytes, which is 768 KB and 75 percent of the file.
    QTest::newRow("file minus audio") << 1 << qint64(0) << qint64(1048576) << qint64(262144) << qint64(0) << 1
                                      << qint64(786432) << u"768.00 KB"_qs << 75;
    QTest::newRow("two audio streams") << 1 << qint64(0) << qint64(10000) << qint64(1000) << qint64(2000) << 2
                                       << qint64(7000) << u"6.84 KB"_qs << 70;
    // A second audio size is set, but the record counts one audio stream, so the 2000 is ignored
    // and 10000 - 1000 = 9000 remains.
    QTest::newRow("counted audio only") << 1 << qint64(0) << qint64(10000) << qint64(1000) << qint64(2000)
                                        << 1 << qint64(9000) << u"8.79 KB"_qs << 90;
    // 25 of 200 bytes are 12.5 percent; the half goes to the even neighbour 12, where rounding
    // halves up would give 13.
    QTest::newRow("half percent to even") << 1 << qint64(0) << qint64(200) << qint64(175) << qint64(0) << 1
                                          << qint64(25) << u"25 bytes"_qs << 12;
    QTest::newRow("library size kept")
        << 1 << qint64(5) << qint64(10000) << qint64(1000) << qint64(0) << 1 << qint64(5) << QString() << 0;
    QTest::newRow("two videos: nothing")
        << 2 << qint64(0) << qint64(10000) << qint64(1000) << qint64(0) << 1 << qint64(0) << QString() << 0;
    QTest::newRow("no audio sizes") << 1 << qint64(0) << qint64(10000) << qint64(0) << qint64(0) << 1
                                    << qint64(0) << QString() << 0;
    QTest::newRow("audio larger than the file")
        << 1 << qint64(0) << qint64(100) << qint64(1000) << qint64(0) << 1 << qint64(0) << QString() << 0;
}

void TestMediaInfoPass::singleVideoSizeEstimate() {
    QFETCH(int, videos);
    QFETCH(qint64, videoSize);
    QFETCH(qint64, fileSize);
    QFETCH(qint64, audio1);
    QFETCH(qint64, audio2);
    QFETCH(int, audios);
    TVideoFileInfo info;
    info.NumberOfVideoStreams = quint8(videos);
    info.NumberOfAudioStreams = quint8(audios);
    info.FileSize = fileSize;
    info.VideoStreams[0].StreamSize = videoSize;
    info.AudioStreams[0].StreamSize = audio1;
    info.AudioStreams[1].StreamSize = audio2;
    EstimateSingleVideoStreamSize(info);
    QTEST(info.VideoStreams[0].StreamSize, "size");
    QTEST(info.VideoStreams[0].StreamSizeStr, "sizeStr");
    QTEST(int(info.VideoStreams[0].StreamSizeInPercent), "percent");
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc include has to follow
// because a Q_OBJECT class defined in a .cpp file gets its generated code from there.
QTEST_GUILESS_MAIN(TestMediaInfoPass)
#include "tst_mediainfopass.moc"
