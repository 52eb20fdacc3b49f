/*
 * Compares the video part of ffmpeg command lines, character by character, for x264, x265, NVENC,
 * Xvid, copy and no video. The helper build() applies setting strings to a new state and runs
 * GetEncodingParams on a new record, from which the tests read ParamsVideo and single fields.
 * Tests about leftovers do without the helper: they run GetEncodingParams twice on one record and
 * change the state in between. ThreadsFromText and GetMapParams_Video are also called directly, as
 * they answer without a full build.
 */
#include "BuilderTestKit.h"

#include "base/builders/CommandLines.h"
#include "base/builders/VideoArgs.h"
#include "base/core/EncodingParams.h"

#include <QTest>

using namespace BuilderTestKit;
using namespace Qt::StringLiterals;

class TestBuildersVideo : public QObject {
    Q_OBJECT

private slots:
    void fragment_data();
    void fragment();
    void autoBitrate_data();
    void autoBitrate();
    void threads_data();
    void threads();
    void invalidEntries_data();
    void invalidEntries();
    void streamMap_data();
    void streamMap();
    void autoOptionClearedInNextBuild();
    void twoPassFlag_data();
    void twoPassFlag();
    void decimalsIgnoreLocale();
};

namespace {

// Each call starts from a new state and a new record, so nothing carries over from one row to the
// next. Callers that expect bad input pass errors to receive the messages.
TEncodingParams build(const QStringList& settings, const TVideoFileInfo& info, int processors = 8,
                      QStringList* errors = nullptr) {
    TSettingsState state;
    const QString error = applySettings(state, settings);
    // QVERIFY cannot be used here: on failure it returns without a value, which a function with a
    // result does not allow. qFatal ends the whole test program instead.
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    TBuildEnvironment env = exampleEnv();
    // A fixed count keeps the automatic thread number independent of the machine that runs the
    // tests.
    env.ProcessorCount = processors;
    TEncodingParams ep;
    ep.fIn = QStringLiteral("in.avi");
    ep.fOut = QStringLiteral("out.mp4");
    GetEncodingParams(ep, TBuildContext(state, info, env, std::nullopt, errors));
    return ep;
}

} // namespace

// The full text is compared, so the order of the options is tested along with their values. Moving
// one option in the builder will break many rows at once.
void TestBuildersVideo::fragment_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("processors");
    QTest::addColumn<QString>("expected");

    QTest::newRow("x264 defaults") << QStringList{} << 25.0 << 8
                                   << u"-c:v libx264 -r 25.000 -crf 22 -preset:v fast -threads 4 -map 0:0"_s;
    // x265 gets its thread count as pools inside -x265-params, not through -threads.
    QTest::newRow("x265 defaults")
        << QStringList{u"cbVideoEncoder#1"_s} << 25.0 << 8
        << u"-c:v libx265 -r 25.000 -crf 26 -preset:v faster -x265-params pools=4 -map 0:0"_s;
    QTest::newRow("nvenc h264 defaults with gop")
        << QStringList{u"cbVideoEncoder#2"_s, u"chVideoGopSize+"_s, u"spedVideoGopSize:20"_s} << 25.0 << 8
        << u"-c:v h264_nvenc -r 25.000 -g 20 -cq 21 -preset:v medium -map 0:0"_s;
    QTest::newRow("nvenc hevc defaults") << QStringList{u"cbVideoEncoder#3"_s} << 25.0 << 8
                                         << u"-c:v hevc_nvenc -r 25.000 -cq 24 -preset:v medium -map 0:0"_s;
    // A copied stream gets no rate, quality or preset but still needs its map. With no video at
    // all, -vn stands alone.
    QTest::newRow("copy") << QStringList{u"cbVideoEncoder#5"_s} << 25.0 << 8 << u"-c:v copy -map 0:0"_s;
    QTest::newRow("none") << QStringList{u"cbVideoEncoder#6"_s} << 25.0 << 8 << u"-vn"_s;
    // A rate read from the source is written with three decimals, so 29.97 becomes 29.970 in the
    // next row. A typed rate keeps its digits: 29,97 becomes 29.97, and 30 stays 30.
    QTest::newRow("source 23.976") << QStringList{} << 23.976 << 8
                                   << u"-c:v libx264 -r 23.976 -crf 22 -preset:v fast -threads 4 -map 0:0"_s;
    QTest::newRow("source 29.97") << QStringList{} << 29.97 << 8
                                  << u"-c:v libx264 -r 29.970 -crf 22 -preset:v fast -threads 4 -map 0:0"_s;
    // 0 means that the rate is unknown. Without -r, ffmpeg keeps the rate of the input.
    QTest::newRow("unknown source rate leaves -r out")
        << QStringList{} << 0.0 << 8 << u"-c:v libx264 -crf 22 -preset:v fast -threads 4 -map 0:0"_s;
    QTest::newRow("typed rate with comma")
        << QStringList{u"cbVideoFPS=29,97"_s} << 25.0 << 8
        << u"-c:v libx264 -r 29.97 -crf 22 -preset:v fast -threads 4 -map 0:0"_s;
    // A typed 0 is a valid integer and no error; it leaves -b:v out, so the encoder uses its own
    // rate control.
    QTest::newRow("bitrate box at 0 gives no rate")
        << QStringList{u"cbH264_x264_EncodingMode#0"_s, u"cbH264_x264_Bitrate=0"_s} << 25.0 << 8
        << u"-c:v libx264 -r 25.000 -preset:v fast -threads 4 -map 0:0"_s;
    // Auto takes half of the processors, so 8 give 4, and half of 1 in whole numbers is 0. With
    // -threads 0 the number is chosen automatically.
    QTest::newRow("threads auto on one processor")
        << QStringList{} << 25.0 << 1
        << u"-c:v libx264 -r 25.000 -crf 22 -preset:v fast -threads 0 -map 0:0"_s;
    // The number of a list item is not always the value written: AqMode item 3 becomes
    // autovariance and Subme item 8 becomes 7. The strength 1.3 is written with two decimals, and
    // subme travels in -x264-params because it is handed straight to the encoder.
    QTest::newRow("x264 every option")
        << QStringList{u"cbVideoFPS=30"_s,
                       u"chVideoGopSize+"_s,
                       u"spedVideoGopSize:50"_s,
                       u"cbH264_x264_EncodingMode#0"_s,
                       u"cbH264_x264_Bitrate=2000"_s,
                       u"cbH264_x264_Preset=veryslow"_s,
                       u"cbH264_x264_Tune=film"_s,
                       u"cbH264_x264_Profile=high"_s,
                       u"cbH264_x264_Level=4.1"_s,
                       u"cbH264_x264_Threads=2"_s,
                       u"cbH264_x264_PixelFormat=yuv420p"_s,
                       u"cbH264_x264_AqMode#3"_s,
                       u"chH264_x264_RcLookahead+"_s,
                       u"spedH264_x264_RcLookahead:30"_s,
                       u"cbH264_x264_WeightB#1"_s,
                       u"cbH264_x264_WeightP_Method=smart"_s,
                       u"chH264_x264_AqStrength+"_s,
                       u"spedH264_x264_AqStrength:1.3"_s,
                       u"cbH264_x264_MeMethod=umh"_s,
                       u"cbH264_x264_Coder=cabac"_s,
                       u"cbH264_x264_DirectPred#4"_s,
                       u"cbH264_x264_Subme#8"_s}
        << 25.0 << 8
        << u"-c:v libx264 -r 30 -g 50 -b:v 2000k -preset:v veryslow -tune:v film -profile:v high -level:v 4.1 "_s
           u"-threads 2 -pix_fmt yuv420p -aq-mode autovariance -rc-lookahead 30 -weightb 1 -weightp smart "_s
           u"-aq-strength 1.30 -me_method umh -coder cabac -direct-pred auto -x264-params subme=7 -map 0:0"_s;
    // Item 2 of WeightB writes -weightb 0 and item 1 of AqMode writes none. Switching a feature
    // off is therefore different from leaving its list alone, which writes nothing. For QP the
    // item number is the value itself.
    QTest::newRow("x264 qp with weightb disabled")
        << QStringList{u"cbH264_x264_EncodingMode#2"_s, u"cbH264_x264_QP#18"_s, u"cbH264_x264_WeightB#2"_s,
                       u"cbH264_x264_AqMode#1"_s}
        << 25.0 << 8
        << u"-c:v libx264 -r 25.000 -qp 18 -preset:v fast -threads 4 -aq-mode none -weightb 0 -map 0:0"_s;
    // Preset, tune, profile, level and pixel format stay ffmpeg options, while the rest is joined
    // with colons in one -x265-params argument. Positions and values differ here too: AqMode item
    // 3 gives 2, Subme item 8 gives 7 and RdoLevel item 5 gives 6.
    QTest::newRow("x265 every option")
        << QStringList{u"cbVideoEncoder#1"_s,
                       u"cbH265_x265_EncodingMode#2"_s,
                       u"cbH265_x265_QP#20"_s,
                       u"cbH265_x265_Preset=slow"_s,
                       u"cbH265_x265_Tune=grain"_s,
                       u"cbH265_x265_Profile=main"_s,
                       u"cbH265_x265_Level=5.1"_s,
                       u"cbH265_x265_Threads=3"_s,
                       u"cbH265_x265_PixelFormat=yuv420p10le"_s,
                       u"cbH265_x265_AqMode#3"_s,
                       u"cbH265_x265_Subme#8"_s,
                       u"chH265_x265_RcLookahead+"_s,
                       u"spedH265_x265_RcLookahead:40"_s,
                       u"cbH265_x265_WeightB#2"_s,
                       u"cbH265_x265_WeightP#1"_s,
                       u"chH265_x265_AqStrength+"_s,
                       u"spedH265_x265_AqStrength:0.5"_s,
                       u"cbH265_x265_RdoLevel#5"_s,
                       u"cbH265_x265_MeMethod=star"_s}
        << 25.0 << 8
        << u"-c:v libx265 -r 25.000 -qp 20 -preset:v slow -tune:v grain -profile:v main -level:v 5.1 "_s
           u"-pix_fmt yuv420p10le -x265-params pools=3:aq-mode=2:subme=7:rc-lookahead=40:weightb=0:weightp=1:"_s
           u"aq-strength=0.50:rd=6:me=star -map 0:0"_s;
    // Some entries carry a description, and the part before the dash is what counts: "p4 - medium
    // (default)" gives p4 and "hq - High quality" gives hq. Gpu item 2 means device 1, while
    // AqStrength item 8 means 8.
    QTest::newRow("nvenc hevc every option")
        << QStringList{u"cbVideoEncoder#3"_s,
                       u"cbH265_Nvidia_EncodingMode#0"_s,
                       u"cbH265_Nvidia_Bitrate=3000"_s,
                       u"cbH265_Nvidia_Preset=p4 - medium (default)"_s,
                       u"cbH265_Nvidia_Tune=hq - High quality"_s,
                       u"cbH265_Nvidia_Profile=main10"_s,
                       u"cbH265_Nvidia_Level=5.1"_s,
                       u"cbH265_Nvidia_Tier=high"_s,
                       u"cbH265_Nvidia_Gpu#2"_s,
                       u"cbH265_Nvidia_PixelFormat=p010le"_s,
                       u"cbH265_Nvidia_RateControl#2"_s,
                       u"chH265_Nvidia_RcLookahead+"_s,
                       u"spedH265_Nvidia_RcLookahead:20"_s,
                       u"cbH265_Nvidia_Multipass#2"_s,
                       u"chH265_Nvidia_SpatialAQ+"_s,
                       u"cbH265_Nvidia_AqStrength#8"_s,
                       u"chH265_Nvidia_TemporalAQ+"_s}
        << 25.0 << 8
        << u"-c:v hevc_nvenc -r 25.000 -b:v 3000k -preset:v p4 -tune:v hq -profile:v main10 -level:v 5.1 "_s
           u"-tier high -gpu 1 -pix_fmt p010le -rc vbr -rc-lookahead 20 -multipass qres -spatial-aq 1 "_s
           u"-aq-strength 8 -temporal-aq 1 -map 0:0"_s;
    // The strength belongs to spatial AQ, so without that box the chosen 8 is not written.
    // Multipass item 1 is written as disabled and not left out.
    QTest::newRow("nvenc h264 qp, aq strength without spatial aq")
        << QStringList{u"cbVideoEncoder#2"_s, u"cbH264_Nvidia_EncodingMode#2"_s, u"cbH264_Nvidia_QP#16"_s,
                       u"cbH264_Nvidia_AqStrength#8"_s, u"cbH264_Nvidia_Multipass#1"_s}
        << 25.0 << 8 << u"-c:v h264_nvenc -r 25.000 -qp 16 -preset:v medium -multipass disabled -map 0:0"_s;
    // No strength is chosen, so -aq-strength is missing and the encoder uses its own. The
    // lookahead of 15 is what the number box holds in a new state.
    QTest::newRow("nvenc spatial aq at the encoder's strength")
        << QStringList{u"cbVideoEncoder#2"_s, u"chH264_Nvidia_SpatialAQ+"_s, u"chH264_Nvidia_RcLookahead+"_s}
        << 25.0 << 8
        << u"-c:v h264_nvenc -r 25.000 -cq 21 -preset:v medium -rc-lookahead 15 -spatial-aq 1 -map 0:0"_s;
    // The two lists run in opposite directions: Gmc item 1 means 1, but MpegQuant needs item 2 for
    // 1. The next row has the other item of each, and both give 0.
    QTest::newRow("xvid bitrate with options")
        << QStringList{u"cbVideoEncoder#4"_s, u"cbXvid_EncodingMode#0"_s,        u"cbXvid_Bitrate=1200"_s,
                       u"cbXvid_Gmc#1"_s,     u"cbXvid_MeQuality=4 - default"_s, u"cbXvid_MpegQuant#2"_s}
        << 25.0 << 8 << u"-c:v libxvid -r 25.000 -b:v 1200k -gmc 1 -me_quality 4 -mpeg_quant 1 -map 0:0"_s;
    // Quality items count from 0 but the scale starts at 1, so item 0 gives -qscale:v 1.
    QTest::newRow("xvid quality item 0")
        << QStringList{u"cbVideoEncoder#4"_s, u"cbXvid_EncodingMode#1"_s, u"cbXvid_Quality#0"_s,
                       u"cbXvid_MpegQuant#1"_s, u"cbXvid_Gmc#2"_s}
        << 25.0 << 8 << u"-c:v libxvid -r 25.000 -qscale:v 1 -gmc 0 -mpeg_quant 0 -map 0:0"_s;
    // The rate abc would be an error for an encoder; with copy it is not looked at, and the GOP
    // size is dropped too.
    QTest::newRow("copy ignores encoder settings")
        << QStringList{u"cbVideoEncoder#5"_s, u"cbVideoFPS=abc"_s, u"chVideoGopSize+"_s} << 25.0 << 8
        << u"-c:v copy -map 0:0"_s;
}

void TestBuildersVideo::fragment() {
    QFETCH(QStringList, settings);
    QFETCH(double, fps);
    QFETCH(int, processors);
    QFETCH(QString, expected);
    TVideoFileInfo info = makeInfo(1920, 1080, fps);
    const TEncodingParams ep = build(settings, info, processors);
    QCOMPARE(ep.ParamsVideo, expected);
}

// The bit rate box is left as it is in a new state, so the builder works the rate out. Its basis
// is width * height * frame rate * bits per pixel, divided by 1000 for kbit/s; the source here has
// 1920 x 1080 at 25 frames.
void TestBuildersVideo::autoBitrate_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("sourceKbps");
    QTest::addColumn<double>("bitsPerPixel");
    QTest::addColumn<int>("expectedKbps");
    const QStringList bitrateMode{u"cbH264_x264_EncodingMode#0"_s};
    // The formula would give 1920 * 1080 * 25 * 0.1 / 1000 = 5184, but at an unchanged size the
    // source's own 5000 is used.
    QTest::newRow("source rate when bits per pixel is low") << bitrateMode << 5000 << 0.1 << 5000;
    // 0.5 is above the limit, so 0.4 is used: 51840000 pixels per second * 0.4 / 1000 = 20736, far
    // below the source's 50000.
    QTest::newRow("capped at 0.4 bits per pixel") << bitrateMode << 50000 << 0.5 << 20736;
    // With neither a rate nor bits per pixel to start from, a fixed 1500 is used; it must not fall
    // to the floor of 150 in the next row.
    QTest::newRow("unknown source gives 1500") << bitrateMode << 0 << 0.0 << 1500;
    QTest::newRow("floor of 150") << bitrateMode << 100 << 0.1 << 150;
    // The pixels of the output count, not those of the source: 1280 * 720 * 25 * 0.4 / 1000 =
    // 9216.
    QTest::newRow("scaled to custom size")
        << (bitrateMode + QStringList{u"cbResolution#1"_s, u"udResWidth:1280"_s, u"udResHeight:720"_s})
        << 50000 << 0.5 << 9216;
    // This entry leaves the width to ffmpeg as -2, so the width must first be worked out from the
    // source: 720 * 1920 / 1080 = 1280. The result then equals that of the row above.
    QTest::newRow("scaled by height keeps aspect")
        << (bitrateMode +
            QStringList{u"cbResolution@Auto;Custom;| Scale to height: 720"_s, u"cbResolution#2"_s})
        << 50000 << 0.5 << 9216;
    // 0.1 is under the limit and is used unchanged: 23040000 pixels per second * 0.1 / 1000 =
    // 2304.
    QTest::newRow("scaled with low bits per pixel")
        << (bitrateMode + QStringList{u"cbResolution#1"_s, u"udResWidth:1280"_s, u"udResHeight:720"_s})
        << 50000 << 0.1 << 2304;
    // Bits per pixel of 0 would make the formula give 0, so the source rate of 3000 is taken even
    // though the picture gets smaller.
    QTest::newRow("scaled, unknown bits per pixel: source rate")
        << (bitrateMode + QStringList{u"cbResolution#1"_s, u"udResWidth:1280"_s, u"udResHeight:720"_s})
        << 3000 << 0.0 << 3000;
}

void TestBuildersVideo::autoBitrate() {
    QFETCH(QStringList, settings);
    QFETCH(int, sourceKbps);
    QFETCH(double, bitsPerPixel);
    QFETCH(int, expectedKbps);
    TVideoFileInfo info = makeInfo();
    info.VideoStreams[0].Bitrate = sourceKbps;
    info.VideoStreams[0].BitsPerPixel = bitsPerPixel;
    const TEncodingParams ep = build(settings, info);
    // The number is checked in the record and again in the command line, where it carries the unit
    // k.
    QCOMPARE(ep.H264_x264_Params.Bitrate, expectedKbps);
    QVERIFY2(ep.ParamsVideo.contains(QStringLiteral(" -b:v %1k ").arg(expectedKbps)),
             qPrintable(ep.ParamsVideo));
}

// The rows cover both the automatic choice and typed numbers. Text that is not a usable number
// gives 0 and not an error.
void TestBuildersVideo::threads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("processors");
    QTest::addColumn<int>("expected");
    QTest::newRow("auto, 8 processors") << u"Auto"_s << 8 << 4;
    QTest::newRow("auto any case") << u" aUTO "_s << 8 << 4;
    // A count of 0 gives 1 thread, unlike a real count of 1, which gives 0 in fragment_data().
    QTest::newRow("auto, none reported") << u"Auto"_s << 0 << 1;
    // More than 64 processors are not halved: 128 give 2 threads and not 64.
    QTest::newRow("auto, more than 64") << u"Auto"_s << 128 << 2;
    QTest::newRow("typed") << u"12"_s << 8 << 12;
    // Values above 255 stop at 255. Cut down to one byte, 300 would become 300 - 256 = 44.
    QTest::newRow("above a byte is clamped") << u"300"_s << 8 << 255;
    QTest::newRow("negative") << u"-3"_s << 8 << 0;
    QTest::newRow("junk") << u"many"_s << 8 << 0;
    // The 4 before the quote is not used, as the text must be a number as a whole.
    QTest::newRow("quote") << u"4\""_s << 8 << 0;
}

void TestBuildersVideo::threads() {
    QFETCH(QString, text);
    QFETCH(int, processors);
    QFETCH(int, expected);
    TBuildEnvironment env = exampleEnv();
    env.ProcessorCount = processors;
    // The cast makes both sides int, since QCOMPARE wants two values of the same type.
    QCOMPARE(int(ThreadsFromText(text, env)), expected);
    const TEncodingParams ep = build({u"cbH264_x264_Threads="_s + text}, makeInfo(), processors);
    // The blank after the number matters: without it an expected 1 would also match 12.
    QVERIFY2(ep.ParamsVideo.contains(QStringLiteral(" -threads %1 ").arg(expected)),
             qPrintable(ep.ParamsVideo));
}

// Each message repeats the typed text unchanged and names the rule on a second line.
void TestBuildersVideo::invalidEntries_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("message");
    QTest::newRow("frame rate") << QStringList{u"cbVideoFPS=25 fps"_s}
                                << u"Video FPS: 25 fps\nFPS must be a float value!"_s;
    // An empty box is an error as well and is not taken as Auto.
    QTest::newRow("empty frame rate")
        << QStringList{u"cbVideoFPS="_s} << u"Video FPS: \nFPS must be a float value!"_s;
    // A blank between the digits is refused, so 2 000 is not read as 2000.
    QTest::newRow("x264 bit rate") << QStringList{u"cbH264_x264_EncodingMode#0"_s,
                                                  u"cbH264_x264_Bitrate=2 000"_s}
                                   << u"Video bitrate: 2 000\nBitrate must be an integer value!"_s;
    // The encoding mode is not set in this row. x265 starts in its -crf mode, so a bad bit rate is
    // reported even when that mode would not write it; the NVENC row shows the same for -cq.
    QTest::newRow("x265 bit rate with quote")
        << QStringList{u"cbVideoEncoder#1"_s, u"cbH265_x265_Bitrate=20\"00"_s}
        << u"Video bitrate: 20\"00\nBitrate must be an integer value!"_s;
    QTest::newRow("xvid bit rate") << QStringList{u"cbVideoEncoder#4"_s, u"cbXvid_Bitrate=1.5"_s}
                                   << u"Video bitrate: 1.5\nBitrate must be an integer value!"_s;
    QTest::newRow("nvenc bit rate") << QStringList{u"cbVideoEncoder#2"_s, u"cbH264_Nvidia_Bitrate=fast"_s}
                                    << u"Video bitrate: fast\nBitrate must be an integer value!"_s;
}

void TestBuildersVideo::invalidEntries() {
    QFETCH(QStringList, settings);
    QFETCH(QString, message);
    QStringList errors;
    const TEncodingParams ep = build(settings, makeInfo(), 8, &errors);
    QCOMPARE(ep.ParamsVideo, QStringLiteral("ERROR"));
    QVERIFY(HasErrorFragment(ep));
    // Comparing the complete list also proves that the message is reported once and that no other
    // comes with it.
    QCOMPARE(errors, QStringList{message});
    // The marker goes into the assembled strings as it is, with no stream map after it.
    QVERIFY(ep.Params_OnePass.contains(QStringLiteral(" ERROR ")));
    // A map after the marker would make the broken fragment look like a partly valid one.
    QVERIFY(!ep.Params_OnePass.contains(QStringLiteral("-map 0:0")));
}

// choice is the item in the stream list, where 0 is Auto and 1 is the first stream. The number in
// the map is the StreamIndex stored for the stream, 3 or 5 here, and not its position among the
// video streams.
void TestBuildersVideo::streamMap_data() {
    QTest::addColumn<int>("streams");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("encoder");
    QTest::addColumn<QString>("expectedMap");
    QTest::newRow("auto takes the first") << 2 << 0 << 0 << u"-map 0:3"_s;
    QTest::newRow("second stream") << 2 << 2 << 0 << u"-map 0:5"_s;
    QTest::newRow("copy of the second") << 2 << 2 << 5 << u"-map 0:5"_s;
    // The list does have an item 3, but the file has two video streams, so the count in the info
    // decides and no map is written.
    QTest::newRow("beyond the file's streams") << 2 << 3 << 0 << u""_s;
    // VideoStreams[0] still holds index 3 here, so Auto must look at the count before it reads the
    // first stream.
    QTest::newRow("file without video") << 0 << 0 << 0 << u""_s;
    // The choice is valid, yet encoder item 6 writes no video and so needs no map.
    QTest::newRow("no video output") << 2 << 1 << 6 << u""_s;
}

void TestBuildersVideo::streamMap() {
    QFETCH(int, streams);
    QFETCH(int, choice);
    QFETCH(int, encoder);
    QFETCH(QString, expectedMap);
    TVideoFileInfo info = makeInfo();
    // Only the count changes between rows; the two stream entries are filled in even when it is 0.
    info.NumberOfVideoStreams = quint8(streams);
    info.VideoStreams[0].StreamIndex = 3;
    info.VideoStreams[1].StreamIndex = 5;
    TSettingsState state;
    // The list is filled first, because the next setting picks one of its items.
    const QString error = applySettings(state, {u"cbVideoStream@Auto (first video stream);#0:3;#0:5;#0:7"_s,
                                                u"cbVideoStream#"_s + QString::number(choice),
                                                u"cbVideoEncoder#"_s + QString::number(encoder)});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(GetMapParams_Video(TBuildContext(state, info, exampleEnv())), expectedMap);
}

// An option that was set once must disappear when its list goes back to item 0. That needs one
// record for both builds, as a new one would start out empty.
void TestBuildersVideo::autoOptionClearedInNextBuild() {
    TSettingsState state;
    QVERIFY(applySettings(state, {u"cbVideoEncoder#1"_s, u"cbH265_x265_MeMethod=umh"_s}).isEmpty());
    const TVideoFileInfo info = makeInfo();
    TEncodingParams ep;
    GetEncodingParams(ep, TBuildContext(state, info, exampleEnv()));
    QCOMPARE(ep.H265_x265_Params.MeMethod, QStringLiteral("umh"));
    // With a motion search chosen, the text is added after pools=4 with a colon; the final compare
    // below expects pools=4 alone again.
    QVERIFY2(ep.ParamsVideo.contains(QStringLiteral(" -x265-params pools=4:me=umh ")),
             qPrintable(ep.ParamsVideo));
    // Only this list changes. The state keeps encoder item 1 from the first call, so the second
    // build is still x265.
    QVERIFY(applySettings(state, {u"cbH265_x265_MeMethod#0"_s}).isEmpty());
    GetEncodingParams(ep, TBuildContext(state, info, exampleEnv()));
    QVERIFY(ep.H265_x265_Params.MeMethod.isEmpty());
    QCOMPARE(ep.ParamsVideo,
             QStringLiteral("-c:v libx265 -r 25.000 -crf 26 -preset:v faster -x265-params pools=4 -map 0:0"));
}

// second holds the settings applied after a first two-pass x264 build, and twoPass is the flag
// expected after the second build.
void TestBuildersVideo::twoPassFlag_data() {
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("twoPass");
    const QStringList x264TwoPass{u"cbVideoEncoder#0"_s, u"cbH264_x264_EncodingMode#0"_s,
                                  u"chH264_x264_2pass+"_s};
    QTest::newRow("x264 two-pass stays") << x264TwoPass << true;
    // The 2-pass box is still ticked from the first build, but a constant quality has no bit rate
    // to reach, so the flag must go off.
    QTest::newRow("x264 crf ignores the box") << QStringList{u"cbH264_x264_EncodingMode#1"_s} << false;
    QTest::newRow("x265 two-pass") << QStringList{u"cbVideoEncoder#1"_s, u"cbH265_x265_EncodingMode#0"_s,
                                                  u"chH265_x265_2Pass+"_s}
                                   << true;
    // In this row and the next three the x264 mode and box stay as they were. The flag must follow
    // the encoder now chosen and not those old settings.
    QTest::newRow("then nvenc") << QStringList{u"cbVideoEncoder#2"_s} << false;
    QTest::newRow("then xvid") << QStringList{u"cbVideoEncoder#4"_s} << false;
    QTest::newRow("then copy") << QStringList{u"cbVideoEncoder#5"_s} << false;
    QTest::newRow("then none") << QStringList{u"cbVideoEncoder#6"_s} << false;
}

void TestBuildersVideo::twoPassFlag() {
    // A two-pass x264 build first, then the row's settings on the same record.
    QFETCH(QStringList, second);
    QFETCH(bool, twoPass);
    TSettingsState state;
    QVERIFY(applySettings(state, {u"cbH264_x264_EncodingMode#0"_s, u"chH264_x264_2pass+"_s}).isEmpty());
    const TVideoFileInfo info = makeInfo();
    TEncodingParams ep;
    GetEncodingParams(ep, TBuildContext(state, info, exampleEnv()));
    // Makes sure that the flag was really set; otherwise the rows that expect false would prove
    // nothing.
    QVERIFY(ep.bVideo2Pass);
    QVERIFY(applySettings(state, second).isEmpty());
    GetEncodingParams(ep, TBuildContext(state, info, exampleEnv()));
    QCOMPARE(ep.bVideo2Pass, twoPass);
}

void TestBuildersVideo::decimalsIgnoreLocale() {
    // Holds the default locale that is put back once both builds are done.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The comma in the typed rate must become a point, while the strength 1.3 must not come out as
    // 1,30, which is how German would write it.
    const TEncodingParams typed = build(
        {u"cbVideoFPS=29,97"_s, u"chH264_x264_AqStrength+"_s, u"spedH264_x264_AqStrength:1.3"_s}, makeInfo());
    // This rate comes from the source as a number, so it tests the formatting, whereas the build
    // above tests the reading of typed text.
    const TEncodingParams source = build({}, makeInfo(1920, 1080, 23.976));
    // Both builds are finished by now. Restoring the locale before the compares keeps a failed one
    // from leaving German in place.
    QLocale::setDefault(saved);
    QCOMPARE(typed.ParamsVideo,
             u"-c:v libx264 -r 29.97 -crf 22 -preset:v fast -threads 4 -aq-strength 1.30 -map 0:0"_s);
    QCOMPARE(source.VideoFPS, u"23.976"_s);
}

QTEST_GUILESS_MAIN(TestBuildersVideo)
#include "tst_builders_video.moc"
