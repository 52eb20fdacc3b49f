/*
 * Checks the audio part of the FFmpeg command line as exact text. Most tests take a list of
 * settings entries, which build() applies to a fresh settings state and runs through
 * GetEncodingParams together with a source file description and a build environment; ParamsAudio,
 * or the list of messages, is then compared with what is expected. Rate rounding and stream
 * mapping are also checked directly, through StandardAudioBitrate and GetMapParams. Because whole
 * texts are compared, the order and spacing of the options count as much as their values.
 */
#include "BuilderTestKit.h"

#include "base/builders/AudioArgs.h"
#include "base/builders/CommandLines.h"
#include "base/core/EncodingParams.h"

#include <QTest>

using namespace BuilderTestKit;
using namespace Qt::StringLiterals;

// Qt Test runs the private slots by name: a slot ending in _data fills a table, and the slot
// without that ending then runs once per row. Rename the two together, or the test loses its rows.
class TestBuildersAudio : public QObject {
    Q_OBJECT

private slots:
    void standardBitrate_data();
    void standardBitrate();
    void fragment_data();
    void fragment();
    void autoCodecFollowsTheLocatedFFmpeg();
    void invalidEntries_data();
    void invalidEntries();
    void streamMap_data();
    void streamMap();
    void volumeIgnoresLocale();
};

namespace {

// Starts from a new state on each call, so one row's settings cannot leak into the next. Hand in a
// list as errors to receive the messages about refused entries.
TEncodingParams build(const QStringList& settings, const TVideoFileInfo& info, const TBuildEnvironment& env,
                      QStringList* errors = nullptr) {
    TSettingsState state;
    const QString error = applySettings(state, settings);
    // QVERIFY leaves a function with a bare return, which cannot compile where a record must be
    // returned, so a mistyped settings entry ends the program here.
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    TEncodingParams ep;
    GetEncodingParams(ep, TBuildContext(state, info, env, std::nullopt, errors));
    return ep;
}

} // namespace

void TestBuildersAudio::standardBitrate_data() {
    // Row values are streamed in the order of the columns, and QFETCH looks a column up by name
    // and type, so both must match the variables of the test slot.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("def");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact step") << 192 << 128 << 80 << 500 << 192;
    // Rounding goes up, not to the nearest step: 193 is one above 192 and still becomes 224.
    QTest::newRow("next step up") << 193 << 128 << 80 << 500 << 224;
    QTest::newRow("below min") << 0 << 128 << 80 << 500 << 80;
    QTest::newRow("above max") << 700 << 128 << 80 << 500 << 500;
    // The one row where def is the result: 641 lies above 640 but within max 1000, and gives 128
    // rather than a clamped value.
    QTest::newRow("above 640 within max") << 641 << 128 << 80 << 1000 << 128;
    QTest::newRow("mp3 cap") << 384 << 64 << 80 << 320 << 320;
    QTest::newRow("unknown (negative) counts as 0") << -1 << 128 << 80 << 500 << 80;
}

void TestBuildersAudio::standardBitrate() {
    QFETCH(int, x);
    QFETCH(int, def);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, expected);
    QCOMPARE(StandardAudioBitrate(x, def, min, max), expected);
}

void TestBuildersAudio::fragment_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("sourceKbps");
    QTest::addColumn<QString>("expected");

    // The automatic codec writes no -b:a, although the source rate of 192 is known.
    QTest::newRow("defaults") << QStringList{} << 192 << u"-c:a libfdk_aac -async 1 -map 0:1"_s;
    QTest::newRow("auto with xvid is mp3")
        << QStringList{u"cbVideoEncoder#4"_s} << 192 << u"-c:a libmp3lame -async 1 -map 0:1"_s;
    // An explicit codec with no typed rate derives one from the source: 192 is a step already and
    // stays 192k. The next two rows show the limits, 0 giving 80k and 700 giving 500k.
    QTest::newRow("fdk cbr auto") << QStringList{u"cbAudioCodec#1"_s} << 192
                                  << u"-c:a libfdk_aac -b:a 192k -async 1 -map 0:1"_s;
    QTest::newRow("fdk auto, unknown source")
        << QStringList{u"cbAudioCodec#1"_s} << 0 << u"-c:a libfdk_aac -b:a 80k -async 1 -map 0:1"_s;
    QTest::newRow("fdk auto, 700 source")
        << QStringList{u"cbAudioCodec#1"_s} << 700 << u"-c:a libfdk_aac -b:a 500k -async 1 -map 0:1"_s;
    QTest::newRow("mp3 cbr auto, 700 source")
        << QStringList{u"cbAudioCodec#2"_s} << 700 << u"-c:a libmp3lame -b:a 320k -async 1 -map 0:1"_s;
    // Average bit rate mode skips the rounding to steps, so 150 goes out as 150k.
    QTest::newRow("mp3 abr auto keeps the source rate")
        << QStringList{u"cbAudioCodec#2"_s, u"cbMp3BitrateMode#1"_s} << 150
        << u"-c:a libmp3lame -b:a 150k -abr 1 -async 1 -map 0:1"_s;
    // Variable bit rate replaces -b:a by -q:a, and the stereo mode is written because two channels
    // are chosen.
    QTest::newRow("mp3 vbr joint stereo")
        << QStringList{u"cbAudioCodec#2"_s, u"cbMp3BitrateMode#2"_s, u"cbMp3Preset#3"_s,
                       u"cbAudioChannels=2 - Stereo"_s, u"cbMp3StereoMode#2"_s}
        << 192 << u"-c:a libmp3lame -q:a 2 -joint_stereo 1 -ac 2 -async 1 -map 0:1"_s;
    // Preset 0 is the exception in variable mode: it writes a fixed 320k and no -q:a.
    QTest::newRow("mp3 preset insane")
        << QStringList{u"cbAudioCodec#2"_s, u"cbMp3BitrateMode#2"_s, u"cbMp3Preset#0"_s} << 192
        << u"-c:a libmp3lame -b:a 320k -async 1 -map 0:1"_s;
    QTest::newRow("mp3 stereo mode needs two channels")
        << QStringList{u"cbAudioCodec#2"_s, u"cbMp3StereoMode#1"_s} << 192
        << u"-c:a libmp3lame -b:a 192k -async 1 -map 0:1"_s;
    // The channel count is reduced before the stereo mode is judged: 6 becomes 2, so -joint_stereo
    // appears here, unlike in the row above.
    QTest::newRow("mp3 six channels become two")
        << QStringList{u"cbAudioCodec#2"_s, u"cbAudioChannels=6 - AAC only"_s, u"cbMp3StereoMode#1"_s} << 192
        << u"-c:a libmp3lame -b:a 192k -joint_stereo 0 -ac 2 -async 1 -map 0:1"_s;
    // The sign after a box name tells how it is set: # picks an index, = types text, : sets a
    // number and + ticks a box. The typed 256 wins over the source's 192.
    QTest::newRow("mp3 cbr typed, quality, lowpass, reservoir")
        << QStringList{u"cbAudioCodec#2"_s, u"cbAudioBitrate=256"_s,   u"cbMp3AlgoQuality#3"_s,
                       u"chMp3Lowpass+"_s,  u"spedMp3Lowpass:15000"_s, u"cbMp3BitReservoir#2"_s}
        << 192
        << u"-c:a libmp3lame -b:a 256k -compression_level 2 -cutoff 15000 -reservoir 0 -async 1 -map 0:1"_s;
    // No quality or cutoff is set here, so -vbr 4 and -cutoff 16000 come from the defaults of
    // those controls.
    QTest::newRow("fdk vbr, lowpass, he profile")
        << QStringList{u"cbAudioCodec#1"_s, u"cbAacBitrateMode#1"_s, u"chAacLowpass+"_s, u"cbAacProfile#2"_s}
        << 192 << u"-c:a libfdk_aac -vbr 4 -cutoff 16000 -profile:a aac_he -async 1 -map 0:1"_s;
    QTest::newRow("ffmpeg aac with options")
        << QStringList{u"cbAudioCodec#1"_s,      u"cbAacEncoder#1"_s,
                       u"cbAudioBitrate=128"_s,  u"cbAacFFmpegEncodingMethod#1"_s,
                       u"chAacFFmpegLowpass+"_s, u"spedAacFFmpegLowpass:15000"_s,
                       u"cbAacFFmpegProfile#3"_s}
        << 192
        << u"-c:a aac -b:a 128k -aac_coder twoloop -cutoff 15000 -profile:a aac_ltp -async 1 -map 0:1"_s;
    QTest::newRow("ffmpeg aac quality based")
        << QStringList{u"cbAudioCodec#1"_s, u"cbAacEncoder#1"_s, u"chAacFFmpegQuality+"_s,
                       u"cbAacFFmpegQuality#4"_s}
        << 192 << u"-c:a aac -q:a 0.5 -async 1 -map 0:1"_s;
    // Typed texts are reduced to their numbers: "44 100" loses its blank, "1 - Mono" gives 1, and
    // volume 150 is divided by 100 to 1.50.
    QTest::newRow("sampling, channels, volume")
        << QStringList{u"cbAudioSampling=44 100"_s, u"cbAudioChannels=1 - Mono"_s, u"tbAudioVolume:150"_s}
        << 192 << u"-c:a libfdk_aac -ar 44100 -ac 1 -af volume=1.50 -async 1 -map 0:1"_s;
    QTest::newRow("lowest volume") << QStringList{u"tbAudioVolume:1"_s} << 192
                                   << u"-c:a libfdk_aac -af volume=0.01 -async 1 -map 0:1"_s;
    QTest::newRow("auto writes no rate even when typed")
        << QStringList{u"cbAudioBitrate=96"_s} << 192 << u"-c:a libfdk_aac -async 1 -map 0:1"_s;
    // A copied stream is not encoded, so the junk rate is not even an error and the volume filter
    // and channel count are dropped.
    QTest::newRow("copy whatever the rest")
        << QStringList{u"cbAudioCodec#3"_s, u"cbAudioBitrate=junk"_s, u"tbAudioVolume:150"_s,
                       u"cbAudioChannels=1 - Mono"_s}
        << 192 << u"-c:a copy -map 0:1"_s;
    QTest::newRow("none") << QStringList{u"cbAudioCodec#4"_s} << 192 << u"-an"_s;
}

void TestBuildersAudio::fragment() {
    QFETCH(QStringList, settings);
    QFETCH(int, sourceKbps);
    QFETCH(QString, expected);
    TVideoFileInfo info = makeInfo();
    // With the track box on automatic, the first stream is used, so its rate is the one the
    // builder sees.
    info.AudioStreams[0].Bitrate = sourceKbps;
    const TEncodingParams ep = build(settings, info, exampleEnv());
    QCOMPARE(ep.ParamsAudio, expected);
    // Holds for the rows that choose an MP3 preset as well: the preset shows in the text, not in
    // this field.
    QCOMPARE(ep.LamePreset, -1);
}

void TestBuildersAudio::autoCodecFollowsTheLocatedFFmpeg() {
    TBuildEnvironment env = exampleEnv();
    // The environment is a local copy, so taking the encoder out affects this test alone. The
    // automatic choice then falls back to FFmpeg's own aac.
    env.Encoders.remove(QStringLiteral("libfdk_aac"));
    QCOMPARE(build({}, makeInfo(), env).ParamsAudio, QStringLiteral("-c:a aac -async 1 -map 0:1"));
    // An explicit choice is passed on as made.
    QCOMPARE(build({u"cbAudioCodec#1"_s}, makeInfo(), env).ParamsAudio,
             QStringLiteral("-c:a libfdk_aac -b:a 192k -async 1 -map 0:1"));
    // Nothing known about the FFmpeg build: the automatic choice stays as it is.
    env.Encoders.clear();
    QCOMPARE(build({}, makeInfo(), env).ParamsAudio, QStringLiteral("-c:a libfdk_aac -async 1 -map 0:1"));
}

void TestBuildersAudio::invalidEntries_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("aac bit rate") << QStringList{u"cbAudioCodec#1"_s, u"cbAudioBitrate=128k"_s}
                                  << QStringList{u"Audio bitrate: 128k\nBitrate must be an integer value!"_s};
    QTest::newRow("mp3 cbr bit rate counted once")
        << QStringList{u"cbAudioCodec#2"_s, u"cbAudioBitrate=1\"28"_s}
        << QStringList{u"Audio bitrate: 1\"28\nBitrate must be an integer value!"_s};
    // Sampling is checked even when the stream is copied, whereas a junk bit rate passes with
    // copy, as fragment() shows.
    QTest::newRow("sampling with any codec")
        << QStringList{u"cbAudioCodec#3"_s, u"cbAudioSampling=44.1k"_s}
        << QStringList{u"Audio sampling frequency: 44.1k\nFrequency must be an integer value!"_s};
    // The lists are compared in order, so the bit rate message must come before the sampling one.
    QTest::newRow("both") << QStringList{u"cbAudioCodec#1"_s, u"cbAudioBitrate=x"_s, u"cbAudioSampling=y"_s}
                          << QStringList{
                                 u"Audio bitrate: x\nBitrate must be an integer value!"_s,
                                 u"Audio sampling frequency: y\nFrequency must be an integer value!"_s};
}

void TestBuildersAudio::invalidEntries() {
    QFETCH(QStringList, settings);
    QFETCH(QStringList, messages);
    QStringList errors;
    const TEncodingParams ep = build(settings, makeInfo(), exampleEnv(), &errors);
    QCOMPARE(ep.ParamsAudio, QStringLiteral("ERROR"));
    QCOMPARE(errors, messages);
    QVERIFY(HasErrorFragment(ep));
    // One refused entry replaces the whole audio fragment, so its stream map must not reach the
    // command line either.
    QVERIFY(!ep.Params_OnePass.contains(QStringLiteral("-map 0:1")));
}

void TestBuildersAudio::streamMap_data() {
    QTest::addColumn<int>("streams");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("expectedMap");
    QTest::addColumn<int>("expectedAacKbps");
    QTest::newRow("auto takes the first") << 2 << 0 << u"-map 0:1"_s << 192;
    QTest::newRow("second track and its rate") << 2 << 2 << u"-map 0:4"_s << 256;
    // The third record holds a rate of 320, but the count is 2, so it must be ignored: no map, and
    // an unknown rate that ends at the minimum of 80.
    QTest::newRow("beyond the file's tracks") << 2 << 3 << u""_s << 80;
    QTest::newRow("file without audio") << 0 << 0 << u""_s << 80;
}

void TestBuildersAudio::streamMap() {
    QFETCH(int, streams);
    QFETCH(int, choice);
    QFETCH(QString, expectedMap);
    QFETCH(int, expectedAacKbps);
    TVideoFileInfo info = makeInfo();
    info.NumberOfAudioStreams = quint8(streams);
    info.AudioStreams[1].Bitrate = 256;
    info.AudioStreams[1].StreamIndex = 4;
    info.AudioStreams[2].Bitrate = 320; // left over, beyond the count
    info.AudioStreams[2].StreamIndex = 9;
    // The @ entry fills the track box with its items first, so that the # entry after it has
    // indexes 0 to 3 to choose from.
    const QStringList settings{u"cbAudioTrackNo@Auto (first audio track);#0:1;#0:4;#0:9"_s,
                               u"cbAudioTrackNo#"_s + QString::number(choice), u"cbAudioCodec#1"_s};
    TSettingsState state;
    const QString error = applySettings(state, settings);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(GetMapParams(TBuildContext(state, info, exampleEnv())), expectedMap);
    const TEncodingParams ep = build(settings, info, exampleEnv());
    QCOMPARE(ep.AudioBitrate, expectedAacKbps);
    // With an empty map the text may end with or without the blank after -async 1.
    QVERIFY2(ep.ParamsAudio.endsWith(QStringLiteral("-async 1 ") + expectedMap) ||
                 (expectedMap.isEmpty() && ep.ParamsAudio.endsWith(QStringLiteral("-async 1"))),
             qPrintable(ep.ParamsAudio));
}

// French writes 1,25 with a comma, while FFmpeg needs a decimal point and reads a comma as the
// separator between filters.
void TestBuildersAudio::volumeIgnoresLocale() {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const TEncodingParams ep = build({u"tbAudioVolume:125"_s}, makeInfo(), exampleEnv());
    // Restored before the comparison, since a failing QCOMPARE returns at once and would leave the
    // French locale to whatever runs next.
    QLocale::setDefault(saved);
    QCOMPARE(ep.ParamsAudio, QStringLiteral("-c:a libfdk_aac -af volume=1.25 -async 1 -map 0:1"));
}

// The class with Q_OBJECT lives in this source file, so its moc output has to be included below
// it.
QTEST_GUILESS_MAIN(TestBuildersAudio)
#include "tst_builders_audio.moc"
