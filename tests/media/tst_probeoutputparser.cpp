/*
 * Checks ParseFFmpegProbeOutput, which reads the lines ffmpeg prints about its input into a
 * TVideoFileInfo record, and the helpers TimeStrToSeconds and SizeToStr. The tests hand over the
 * lines as text, so no ffmpeg process is started. A Duration line gives the length, the start and
 * a first estimate of the video rate; the stream lines after it fill the video and audio entries
 * and can replace that estimate. Frame count and bits per pixel are derived from these values, so
 * a changed rule for one line can alter what another row expects.
 */
#include "base/media/ProbeOutputParser.h"

#include <QTest>

// The console text that `ffmpeg -i` prints about its input, read into the file record.
class TestProbeOutputParser : public QObject {
    Q_OBJECT

private slots:
    void timeStrToSeconds_data();
    void timeStrToSeconds();
    void sizeToStr_data();
    void sizeToStr();
    void durationLine_data();
    void durationLine();
    void videoLine_data();
    void videoLine();
    void audioLine_data();
    void audioLine();
    void wholeConsoleOutput();
    void guessedLayoutIsNotAStream();
    void streamCountsBeyondTheArrays();
    void streamLinesBeyondTheLimit();
    void hostileLines_data();
    void hostileLines();
};

// The hours count as soon as there is one colon, the rest needs a second one: 3:45 gives 3 * 3600
// = 10800 and the 45 is dropped. A text without a colon gives 0. A part that is no number counts
// as 0 while the others still add up, so x:01:00 gives 60.
void TestProbeOutputParser::timeStrToSeconds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds");
    // 2 * 60 + 31.04 = 151.04. The fraction has to survive, as durationLine expects 151040 ms from
    // the same text.
    QTest::newRow("ffmpeg duration") << u"00:02:31.04"_qs << 151.04;
    QTest::newRow("comma decimal") << u"01:00:00,5"_qs << 3600.5;
    QTest::newRow("blanks removed") << u" 0 : 1 : 2.25 "_qs << 62.25;
    QTest::newRow("hours only") << u"2:"_qs << 7200.0;
    QTest::newRow("one colon") << u"3:45"_qs << 10800.0;
    QTest::newRow("no colon") << u"12.5"_qs << 0.0;
    QTest::newRow("n/a") << u"N/A"_qs << 0.0;
    QTest::newRow("bad hours count as 0") << u"x:01:00"_qs << 60.0;
    QTest::newRow("bad seconds count as 0") << u"00:01:zz"_qs << 60.0;
    QTest::newRow("empty") << QString() << 0.0;
}

void TestProbeOutputParser::timeStrToSeconds() {
    QFETCH(QString, text);
    QFETCH(double, seconds);
    QCOMPARE(TimeStrToSeconds(text), seconds);
}

// The suffix is used for sizes below 1024 bytes; above that the unit is KB, MB or GB with two
// decimals, and the suffix is ignored.
void TestProbeOutputParser::sizeToStr_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");
    // Small numbers are right-aligned in two places, hence the blank before the 0.
    QTest::newRow("zero, right-aligned") << qint64(0) << u" bytes"_qs << u" 0 bytes"_qs;
    QTest::newRow("two digits") << qint64(42) << u" bytes"_qs << u"42 bytes"_qs;
    QTest::newRow("1023") << qint64(1023) << u" B"_qs << u"1023 B"_qs;
    QTest::newRow("1 KB") << qint64(1024) << u" bytes"_qs << u"1.00 KB"_qs;
    QTest::newRow("1.5 KB") << qint64(1536) << u" bytes"_qs << u"1.50 KB"_qs;
    // The unit is chosen from the exact size, before rounding: 1048575 is below 1048576 and stays
    // in KB, and 1048575 / 1024 = 1023.999 is then written as 1024.00.
    QTest::newRow("just under 1 MiB") << qint64(1048575) << u" bytes"_qs << u"1024.00 KB"_qs;
    QTest::newRow("MB") << qint64(5 * 1048576 + 524288) << u" bytes"_qs << u"5.50 MB"_qs;
    QTest::newRow("GB") << qint64(1321205760) << u" bytes"_qs << u"1.23 GB"_qs;
    // The unit follows the magnitude, so -2048 is shown in KB and not as a count of bytes.
    QTest::newRow("negative") << qint64(-2048) << u" bytes"_qs << u"-2.00 KB"_qs;
    // The sign stands before the padded magnitude, which is why a blank separates it from the 5.
    QTest::newRow("negative small") << qint64(-5) << u" bytes"_qs << u"- 5 bytes"_qs;
    // This value has no positive counterpart in qint64, so a plain negation would overflow. 2^63 /
    // 2^30 = 2^33 = 8589934592, as GB is the largest unit used.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << u" bytes"_qs
                                   << u"-8589934592.00 GB"_qs;
}

void TestProbeOutputParser::sizeToStr() {
    QFETCH(qint64, size);
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    QCOMPARE(SizeToStr(size, suffix), text);
}

// The rate of the whole file serves as a first estimate of the video rate. Above 100 kb/s 60 is
// subtracted, otherwise it is taken as it stands: 1200 gives 1140, 101 gives 41, 100 stays 100.
// Seconds is the length less the start, rounded with halves going to the even number and with 0 as
// the lower limit.
void TestProbeOutputParser::durationLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("durationStr");
    QTest::addColumn<double>("duration");
    QTest::addColumn<uint>("start");
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<int>("videoBitrate");
    // Seconds is worked out from the unrounded start: 60.5 - 1.5 = 59. Using the stored start,
    // which is 1.5 rounded to 2, would give 58.5 instead.
    QTest::newRow("start and estimate") << u"  Duration: 00:01:00.50, start: 1.500000, bitrate: 1200 kb/s"_qs
                                        << u"00:01:00.50"_qs << 60500.0 << 2u << 59u << 1140;
    QTest::newRow("low rate kept") << u"  Duration: 00:00:10.00, start: 0.000000, bitrate: 90 kb/s"_qs
                                   << u"00:00:10.00"_qs << 10000.0 << 0u << 10u << 90;
    QTest::newRow("100 kept") << u"  Duration: 00:00:10.00, start: 0.000000, bitrate: 100 kb/s"_qs
                              << u"00:00:10.00"_qs << 10000.0 << 0u << 10u << 100;
    QTest::newRow("101 estimated") << u"  Duration: 00:00:10.00, start: 0.000000, bitrate: 101 kb/s"_qs
                                   << u"00:00:10.00"_qs << 10000.0 << 0u << 10u << 41;
    QTest::newRow("own text kept") << u"  Duration: 00:02:31.04, start: 0.000000, bitrate: 1000 kb/s"_qs
                                   << u"00:02:31.04"_qs << 151040.0 << 0u << 151u << 940;
    // The text N/A is kept for display while the numbers are 0.
    QTest::newRow("n/a") << u"  Duration: N/A, start: 0.000000, bitrate: N/A"_qs << u"N/A"_qs << 0.0 << 0u
                         << 0u << 0;
    // Without a start field the start counts as 0. 4.5 goes down to the even 4, and the 3.5 of the
    // next row goes up to the same 4.
    QTest::newRow("no start") << u"  Duration: 00:00:04.50, bitrate: 300 kb/s"_qs << u"00:00:04.50"_qs
                              << 4500.0 << 0u << 4u << 240;
    QTest::newRow("half to even up") << u"  Duration: 00:00:03.50, start: 0.000000, bitrate: N/A"_qs
                                     << u"00:00:03.50"_qs << 3500.0 << 0u << 4u << 0;
    // 1 - 5 is negative and Seconds is unsigned, so the result has to stop at 0 and not wrap to a
    // huge number.
    QTest::newRow("start after end") << u"  Duration: 00:00:01.00, start: 5.000000, bitrate: 10 kb/s"_qs
                                     << u"00:00:01.00"_qs << 1000.0 << 5u << 0u << 10;
    // The stored start stops at 0, yet the length is worked out with the real one: 10 + 1.6 =
    // 11.6, rounded to 12.
    QTest::newRow("negative start") << u"  Duration: 00:00:10.00, start: -1.600000, bitrate: 80 kb/s"_qs
                                    << u"00:00:10.00"_qs << 10000.0 << 0u << 12u << 80;
    // The length is read up to a comma; in a line without one nothing is taken, not even the text.
    QTest::newRow("no comma") << u"  Duration: 00:00:02.50"_qs << QString() << 0.0 << 0u << 0u << 0;
    // 2000000 hours are 7200000000 s, more than the 4294967295 a quint32 can hold, so Seconds
    // stops at that limit. Duration is a double and keeps the full 7.2e12 ms.
    QTest::newRow("huge duration clamps")
        << u"  Duration: 2000000:00:00.00, start: 0.000000, bitrate: 5 kb/s"_qs << u"2000000:00:00.00"_qs
        << 7.2e12 << 0u << std::numeric_limits<quint32>::max() << 5;
    // A rate that does not fit is dropped as a whole, which leaves 0 and not the lower bits of the
    // number.
    QTest::newRow("rate beyond 32 bits ignored")
        << u"  Duration: 00:00:01.00, start: 0.000000, bitrate: 99999999999 kb/s"_qs << u"00:00:01.00"_qs
        << 1000.0 << 0u << 1u << 0;
}

void TestProbeOutputParser::durationLine() {
    QFETCH(QString, line);
    TVideoFileInfo info;
    // The Input line has commas and digits of its own and must not disturb the result. As no
    // stream line follows, the rate found in VideoStreams[0] is the bare estimate.
    ParseFFmpegProbeOutput({u"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.mp4':"_qs, line}, info);
    QTEST(info.DurationStr, "durationStr");
    QTEST(info.Duration, "duration");
    QTEST(uint(info.Start), "start");
    QTEST(uint(info.Seconds), "seconds");
    QTEST(int(info.VideoStreams[0].Bitrate), "videoBitrate");
}

// The text after the Video marker is split at the commas: field 0 is the codec, 1 the pixel
// format, 2 the size, 3 the rate and 4 the fps. Frames is the fps times the duration, rounded:
// 23.98 * 10 = 239.8 gives 240.
void TestProbeOutputParser::videoLine_data() {
    QTest::addColumn<QString>("durationLine");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<double>("fps");
    QTest::addColumn<uint>("frames");

    // This line carries no total rate, so there is no estimate and a rate in these rows can come
    // only from the stream line.
    const QString tenSeconds = u"  Duration: 00:00:10.00, start: 0.000000, bitrate: N/A"_qs;
    QTest::newRow("h264 with rate") << tenSeconds
                                    << u"    Stream #0:0(und): Video: h264 (High), yuv420p, 1280x720 [SAR "
                                       u"1:1 DAR 16:9], 1500 kb/s, 25 fps, "
                                       "25 tbr, 12800 tbn (default)"_qs
                                    << 0 << u"h264 (High)"_qs << u"yuv420p"_qs << 1280 << 720 << 1500 << 25.0
                                    << 250u;
    // Without a rate the later fields move up by one, so the fps have to be looked for in field 3
    // as well. The next row has no fps and falls back to tbr.
    QTest::newRow("no rate field: fps from field 3")
        << tenSeconds
        << u"    Stream #0:0: Video: h264 (High), yuv420p, 1920x1080, 23.98 fps, 23.98 tbr, 1k tbn"_qs << 0
        << u"h264 (High)"_qs << u"yuv420p"_qs << 1920 << 1080 << 0 << 23.98 << 240u;
    QTest::newRow("tbr only") << tenSeconds
                              << u"    Stream #0:0: Video: vp9, yuv420p, 64x48, 30 tbr, 1k tbn"_qs << 0
                              << u"vp9"_qs << u"yuv420p"_qs << 64 << 48 << 0 << 30.0 << 300u;
    // The split does not look at brackets, so the three parts of the pixel format take up fields 1
    // to 3 and push size, rate and fps out of the places where they are read. These are then
    // expected as 0, and so are the frames.
    QTest::newRow("parenthesised pixel format shifts the fields")
        << tenSeconds
        << u"    Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709, "
           u"progressive), "
           "1920x1080 [SAR 1:1 DAR 16:9], 4000 kb/s, 29.97 fps, 29.97 tbr, 30k tbn (default)"_qs
        << 0 << u"h264 (High) (avc1 / 0x31637661)"_qs << u"yuv420p(tv"_qs << 0 << 0 << 0 << 0.0 << 0u;
    // The whole run of digits after the colon is the index, so this gives 12 and not 1.
    QTest::newRow("index 12")
        << tenSeconds
        << u"    Stream #0:12(eng): Video: mpeg4 (Simple Profile), yuv420p, 640x480, 800 kb/s, "
           "30 fps, 30 tbr, 30 tbn"_qs
        << 12 << u"mpeg4 (Simple Profile)"_qs << u"yuv420p"_qs << 640 << 480 << 800 << 30.0 << 300u;
    // For mpeg1video the 104857 kb/s are not taken and the estimate 2000 - 60 = 1940 stays. The
    // next two rows show where this rule ends: the same codec with 1150 kb/s and h264 with 20000
    // kb/s both replace the estimate.
    QTest::newRow("mpeg1video keeps the estimate")
        << u"  Duration: 00:00:10.00, start: 0.000000, bitrate: 2000 kb/s"_qs
        << u"    Stream #0:0[0x1e0]: Video: mpeg1video, yuv420p(tv), 352x240 [SAR 200:219 DAR 20:11], 104857 "
           u"kb/s, "
           "29.97 fps, 29.97 tbr, 90k tbn"_qs
        << 0 << u"mpeg1video"_qs << u"yuv420p(tv)"_qs << 352 << 240 << 1940 << 29.97 << 300u;
    QTest::newRow("mpeg1video below 10000 taken")
        << u"  Duration: 00:00:10.00, start: 0.000000, bitrate: 2000 kb/s"_qs
        << u"    Stream #0:0: Video: mpeg1video, yuv420p(tv), 352x240, 1150 kb/s, 25 fps, 25 tbr, 90k tbn"_qs
        << 0 << u"mpeg1video"_qs << u"yuv420p(tv)"_qs << 352 << 240 << 1150 << 25.0 << 250u;
    QTest::newRow("other codec above 10000 taken")
        << u"  Duration: 00:00:10.00, start: 0.000000, bitrate: 2000 kb/s"_qs
        << u"    Stream #0:0: Video: h264, yuv420p, 352x240, 20000 kb/s, 25 fps, 25 tbr, 90k tbn"_qs << 0
        << u"h264"_qs << u"yuv420p"_qs << 352 << 240 << 20000 << 25.0 << 250u;
    // A stream rate of 0 counts as unknown, so the estimate 500 - 60 = 440 stays.
    QTest::newRow("rate 0 keeps the estimate")
        << u"  Duration: 00:00:10.00, start: 0.000000, bitrate: 500 kb/s"_qs
        << u"    Stream #0:0: Video: h264, yuv420p, 352x240, 0 kb/s, 25 fps"_qs << 0 << u"h264"_qs
        << u"yuv420p"_qs << 352 << 240 << 440 << 25.0 << 250u;
    // Neither 70000 nor -5 is taken, so both sides stay 0, while the fps after them are still
    // read.
    QTest::newRow("too wide for the field")
        << tenSeconds << u"    Stream #0:0: Video: h264, yuv420p, 70000x-5, 25 fps"_qs << 0 << u"h264"_qs
        << u"yuv420p"_qs << 0 << 0 << 0 << 25.0 << 250u;
}

void TestProbeOutputParser::videoLine() {
    QFETCH(QString, durationLine);
    QFETCH(QString, line);
    TVideoFileInfo info;
    // The Duration line goes first, as in ffmpeg's output: the estimate has to exist before the
    // stream line can keep or replace it, and the frame count needs the length.
    ParseFFmpegProbeOutput({durationLine, line}, info);
    QCOMPARE(int(info.NumberOfVideoStreams), 1);
    QCOMPARE(int(info.NumberOfAudioStreams), 0);
    const TVideoStreamInfo& v = info.VideoStreams[0];
    QVERIFY(v.Exists);
    QTEST(int(v.StreamIndex), "index");
    QTEST(v.Codec, "codec");
    QTEST(v.PixelFormat, "pixelFormat");
    QTEST(int(v.Width), "width");
    QTEST(int(v.Height), "height");
    QTEST(int(v.Bitrate), "bitrate");
    QTEST(v.FPS, "fps");
    QTEST(uint(v.Frames), "frames");
    // The line is also kept as text without the blanks at its ends. Slots are filled in order of
    // appearance, so the row with index 12 lands in slot 0 too.
    QCOMPARE(info.StreamsStr[0].Str1, line.trimmed());
    // With a size or frame rate of 0 the division would have no finite result, so 0 is expected
    // there. The first row gives 1500000 / (1280 * 720 * 25), about 0.065. A kept estimate counts
    // as the rate here just like one from the stream line.
    if (v.Bitrate > 0 && v.Width > 0 && v.Height > 0 && v.FPS > 0)
        QCOMPARE(v.BitsPerPixel, v.Bitrate * 1000.0 / (v.Width * v.Height * v.FPS));
    else
        QCOMPARE(v.BitsPerPixel, 0.0);
}

// Codec is the whole first field and CodecFF its first word. The bits come from the sample format,
// where s16 gives 16 and fltp gives 0. Mono is 1 channel and stereo 2, while 5.1(side) gives 0.
void TestProbeOutputParser::audioLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("codecFF");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("channels");
    QTest::newRow("aac mono")
        << u"    Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, 70 kb/s (default)"_qs
        << 1 << u"aac (LC) (mp4a / 0x6134706D)"_qs << u"aac"_qs << 70 << 0 << 1;
    QTest::newRow("pcm index 12")
        << u"    Stream #0:12(eng): Audio: pcm_s16le ([1][0][0][0] / 0x0001), 48000 Hz, stereo, s16, 1536 kb/s"_qs
        << 12 << u"pcm_s16le ([1][0][0][0] / 0x0001)"_qs << u"pcm_s16le"_qs << 1536 << 16 << 2;
    // The 32 comes from the s32 format; the 24 in brackets is not used. No kb/s field means a rate
    // of 0.
    QTest::newRow("24 bit in s32") << u"    Stream #0:2: Audio: flac, 96000 Hz, 5.1(side), s32 (24 bit)"_qs
                                   << 2 << u"flac"_qs << u"flac"_qs << 0 << 32 << 0;
    QTest::newRow("mp3 stereo") << u"  Stream #0:0: Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s"_qs << 0
                                << u"mp3"_qs << u"mp3"_qs << 128 << 0 << 2;
    QTest::newRow("rate in an odd field")
        << u"  Stream #0:3(ger): Audio: ac3, 48000 Hz, 5.1(side), fltp, 448 kb/s"_qs << 3 << u"ac3"_qs
        << u"ac3"_qs << 448 << 0 << 0;
}

void TestProbeOutputParser::audioLine() {
    QFETCH(QString, line);
    TVideoFileInfo info;
    // No Duration line is needed, since none of the audio fields checked here depends on the
    // length.
    ParseFFmpegProbeOutput({line}, info);
    QCOMPARE(int(info.NumberOfAudioStreams), 1);
    QCOMPARE(int(info.NumberOfVideoStreams), 0);
    QVERIFY(!info.VideoStreams[0].Exists);
    const TAudioStreamInfo& a = info.AudioStreams[0];
    QVERIFY(a.Exists);
    QTEST(int(a.StreamIndex), "index");
    QTEST(a.Codec, "codec");
    QTEST(a.CodecFF, "codecFF");
    QTEST(int(a.Bitrate), "bitrate");
    QTEST(int(a.BitsPerSample), "bits");
    QTEST(int(a.Channels), "channels");
}

// The version, metadata and closing lines describe no stream and must add nothing, which shows in
// the counts and in the text slots ending after three entries.
void TestProbeOutputParser::wholeConsoleOutput() {
    // What ffmpeg 5.1 prints for an MP4 with one video and two audio streams.
    const QStringList lines =
        QStringLiteral(
            "ffmpeg version 5.1.6-0+deb12u1 Copyright (c) 2000-2024 the FFmpeg developers\n"
            "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/tmp/clip.mp4':\n"
            "  Metadata:\n"
            "    major_brand     : isom\n"
            "    encoder         : Lavf59.27.100\n"
            "  Duration: 00:00:02.00, start: 0.000000, bitrate: 816 kb/s\n"
            "  Stream #0:0[0x1](und): Video: h264 (Constrained Baseline) (avc1 / 0x31637661), "
            "yuv420p(progressive), "
            "320x240 [SAR 1:1 DAR 4:3], 728 kb/s, 25 fps, 25 tbr, 12800 tbn (default)\n"
            "    Metadata:\n"
            "      handler_name    : VideoHandler\n"
            "  Stream #0:1[0x2](eng): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, 70 kb/s "
            "(default)\n"
            "  Stream #0:2[0x3](ger): Audio: mp3 (mp4a / 0x6134706D), 48000 Hz, stereo, fltp, 128 kb/s\n"
            "At least one output file must be specified")
            .split(u'\n');
    TVideoFileInfo info;
    ParseFFmpegProbeOutput(lines, info);
    QCOMPARE(info.DurationStr, u"00:00:02.00"_qs);
    QCOMPARE(info.Seconds, 2u);
    QCOMPARE(int(info.NumberOfVideoStreams), 1);
    QCOMPARE(int(info.NumberOfAudioStreams), 2);
    QVERIFY(info.StreamsStr[2].StreamExists);
    QVERIFY(!info.StreamsStr[3].StreamExists);
    QVERIFY(info.StreamsStr[0].Str1.startsWith(u"Stream #0:0[0x1](und): Video: h264"_qs));
    const TVideoStreamInfo& v = info.VideoStreams[0];
    // There is no comma inside these brackets, so the pixel format stays one field and the size is
    // found in its usual place.
    QCOMPARE(v.PixelFormat, u"yuv420p(progressive)"_qs);
    QCOMPARE(int(v.Width), 320);
    QCOMPARE(int(v.Height), 240);
    // The estimate would have been 816 - 60 = 756.
    QCOMPARE(v.Bitrate, 728); // the stream's own rate replaces the estimate
    QCOMPARE(v.FPS, 25.0);
    QCOMPARE(v.Frames, 50u);
    // StreamIndex is ffmpeg's number within the file and not the position in the array: the first
    // audio stream sits in slot 0 but has index 1, because the video took index 0.
    QCOMPARE(int(info.AudioStreams[0].StreamIndex), 1);
    QCOMPARE(int(info.AudioStreams[1].StreamIndex), 2);
    QCOMPARE(info.AudioStreams[1].CodecFF, u"mp3"_qs);
    QCOMPARE(int(info.AudioStreams[1].Channels), 2);
    QVERIFY(!info.AudioStreams[2].Exists);
}

// The first line contains the words Stream # as well. If it counted as a stream, it would take
// text slot 0 and push the real audio line to slot 1.
void TestProbeOutputParser::guessedLayoutIsNotAStream() {
    TVideoFileInfo info;
    ParseFFmpegProbeOutput({u"Guessed Channel Layout for Input Stream #0.0 : mono"_qs,
                            u"  Stream #0:0: Audio: pcm_s16le, 8000 Hz, mono, s16, 128 kb/s"_qs},
                           info);
    QCOMPARE(int(info.NumberOfAudioStreams), 1);
    QVERIFY(info.StreamsStr[0].Str1.startsWith(u"Stream #0:0"_qs));
    QVERIFY(!info.StreamsStr[1].StreamExists);
}

// Gives one video and one audio line more than the arrays hold. The counts still go up to 11 and
// 99, so code that loops up to a count also has to stop at MaxVideoStreams or MaxAudioStreams.
void TestProbeOutputParser::streamCountsBeyondTheArrays() {
    QStringList lines;
    for (int i = 0; i < 11; ++i)
        lines << QStringLiteral("  Stream #0:%1: Video: h264, yuv420p, 64x48, %2 kb/s, 25 fps")
                     .arg(i)
                     .arg(100 + i);
    for (int i = 0; i < 99; ++i)
        lines << QStringLiteral("  Stream #0:%1: Audio: aac, 44100 Hz, stereo, fltp, %2 kb/s")
                     .arg(11 + i)
                     .arg(i + 1);
    TVideoFileInfo info;
    ParseFFmpegProbeOutput(lines, info);
    QCOMPARE(int(info.NumberOfVideoStreams), 11);
    QCOMPARE(int(info.NumberOfAudioStreams), 99);
    // Slot 9 has to keep the tenth line, with index 9 and rate 100 + 9 = 109. If the eleventh line
    // overwrote it, the index would be 10.
    QCOMPARE(int(info.VideoStreams[MaxVideoStreams - 1].StreamIndex), 9);
    QCOMPARE(info.VideoStreams[MaxVideoStreams - 1].Bitrate, 109);
    // Slot 97 holds the audio line with i = 97: index 11 + 97 = 108 and rate 97 + 1 = 98.
    QCOMPARE(int(info.AudioStreams[MaxAudioStreams - 1].StreamIndex), 108);
    QCOMPARE(info.AudioStreams[MaxAudioStreams - 1].Bitrate, 98);
    // The eleventh video line is kept as text only.
    QVERIFY(info.StreamsStr[10].Str1.startsWith(u"Stream #0:10: Video"_qs));
}

// Data lines are neither video nor audio but are kept as text. Index 254 is the last one stored
// and the final slot stays unset, so a walk that stops at the first unset slot ends inside the
// array.
void TestProbeOutputParser::streamLinesBeyondTheLimit() {
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("  Stream #0:%1: Data: none").arg(i);
    TVideoFileInfo info;
    ParseFFmpegProbeOutput(lines, info);
    QVERIFY(info.StreamsStr[MaxStreamLines - 2].StreamExists);
    QCOMPARE(info.StreamsStr[MaxStreamLines - 2].Str1, u"Stream #0:254: Data: none"_qs);
    QVERIFY(!info.StreamsStr[MaxStreamLines - 1].StreamExists);
}

// These lines have the markers the parser looks for, but broken or absent content after them. The
// rows give no expected values, as hostileLines checks conditions that have to hold whatever was
// read.
void TestProbeOutputParser::hostileLines_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("bare markers") << QStringList{u"Stream #"_qs, u"Video:"_qs, u"Audio:"_qs, u"Duration:"_qs};
    QTest::newRow("empty fields") << QStringList{u"Duration:,,,,"_qs, u"Stream #0:: Video: ,,,,,,,"_qs,
                                                 u"Stream #0:0: Audio:,,,,kb/s,kb/s"_qs};
    QTest::newRow("markers at the end")
        << QStringList{u"Duration: 1:2:3, start:"_qs, u"Duration: 1:2:3, bitrate:"_qs,
                       u"Stream #0:0: Video:"_qs, u"Stream #0:0: Audio:"_qs};
    // One index has no digits at all, the other is too large for 32 bits.
    QTest::newRow("index without digits")
        << QStringList{u"Stream #: Video: h, y, x, kb/s, fps, tbr"_qs,
                       u"Stream #0:99999999999999: Audio: a, b, c, s, kb/s"_qs};
    QTest::newRow("odd numbers") << QStringList{
        u"Stream #0:0: Video: h, y, 1e9x1e9, -5 kb/s, inf fps, nan tbr"_qs,
        u"Duration: -99:-99:-99, start: nan, bitrate: -1 kb/s"_qs};
}

void TestProbeOutputParser::hostileLines() {
    QFETCH(QStringList, lines);
    TVideoFileInfo info;
    ParseFFmpegProbeOutput(lines, info);
    // The loops cover the full arrays, so entries that no line has touched must meet the
    // conditions too.
    for (const TVideoStreamInfo& v : info.VideoStreams) {
        QVERIFY(v.Bitrate >= 0);
        QVERIFY(std::isfinite(v.FPS));
        // Bits per pixel is a quotient, so a zero or non-finite factor that slipped through would
        // show up here.
        QVERIFY(std::isfinite(v.BitsPerPixel));
    }
    for (const TAudioStreamInfo& a : info.AudioStreams)
        QVERIFY(a.Bitrate >= 0);
    QVERIFY(std::isfinite(info.Duration));
}

// The parser needs no window, so the main without a GUI is enough.
QTEST_GUILESS_MAIN(TestProbeOutputParser)
#include "tst_probeoutputparser.moc"
