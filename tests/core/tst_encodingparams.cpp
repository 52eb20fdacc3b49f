/*
 * Checks the encoder parameter records: what Clear leaves in each, the numeric values of their
 * enumerations, and the state of a fresh TEncodingParams. The Clear tests share one path: a fill
 * helper dirties the record, Clear runs, and the fields are compared with the expected reset
 * values. Reset and fresh are different states: a fresh x264 record has Crf 0, a cleared one 22.
 */
#include "base/core/EncodingParams.h"

#include <QTest>

// The widths of the record fields are part of what builders and profiles rely on.
static_assert(sizeof(TEncodingParams::GopSize) == 2 && sizeof(TH264_x264_EncodingParams::Crf) == 1);
// These are compile-time checks, so changing the type of such a field to one of another width
// stops the build rather than failing a test run.
static_assert(sizeof(TH264_x264_EncodingParams::AqStrength) == 4 &&
              sizeof(TEncodingParams::FiltersSaturation) == 8);

// Puts a value that differs from both zero and the reset value into every field, so Clear must
// touch each of them.
template <typename T> static void fillCommonVideo(T& p) {
    p.Bitrate = 4321;
    // 3 is neither zero nor one of the reset values 16 and 18 that the tests expect for Qp.
    p.Qp = 3;
    p.Preset = u"slow"_qs;
    p.Tune = u"film"_qs;
    p.Profile = u"high"_qs;
    p.Level = u"4.1"_qs;
    p.PixelFormat = u"yuv420p10le"_qs;
    p.RcLookahead = true;
    // The reset value is -1, so 40 shows whether Clear wrote the field.
    p.RcLookaheadValue = 40;
}

// fillAll is overloaded by record type. A field added to the record needs a line here and a check
// in clearX264, otherwise a Clear that forgets it goes unnoticed.
static void fillAll(TH264_x264_EncodingParams& p) {
    fillCommonVideo(p);
    p.EncodingMode = hx264Qp;
    p.Crf = 30;
    p.Threads = 8;
    p.Subme = u"9"_qs;
    p.AqMode = u"variance"_qs;
    p.WeightB = u"1"_qs;
    p.WeightPMethod = u"smart"_qs;
    p.AqStrengthEnabled = true;
    p.AqStrength = 1.5f;
    p.MeMethod = u"umh"_qs;
    p.Coder = u"cabac"_qs;
    p.DirectPred = u"auto"_qs;
    p.b2Pass = true;
}

// Close to the x264 overload, but not interchangeable with it: this one sets WeightP and RdoLevel,
// where the other sets WeightPMethod, Coder and DirectPred.
static void fillAll(TH265_x265_EncodingParams& p) {
    fillCommonVideo(p);
    p.EncodingMode = hx265Crf;
    p.Crf = 30;
    p.Threads = 8;
    p.Subme = u"5"_qs;
    p.AqMode = u"3"_qs;
    p.WeightB = u"1"_qs;
    p.WeightP = u"0"_qs;
    p.AqStrengthEnabled = true;
    p.AqStrength = 2.0f;
    p.RdoLevel = u"5"_qs;
    p.MeMethod = u"umh"_qs;
    p.b2Pass = true;
}

// Serves both NVENC records. EncodingMode is left to clearNvidia, since each record has its own
// enumeration, and so is Tier, which only the HEVC branch sets.
template <typename T> static void fillNvidia(T& p) {
    fillCommonVideo(p);
    p.Cq = 40;
    p.Gpu = u"1"_qs;
    p.RateControl = u"vbr"_qs;
    p.Multipass = u"fullres"_qs;
    p.SpatialAQ = true;
    p.AqStrength = 12;
    p.TemporalAQ = true;
}

static void fillAll(TXvid_EncodingParams& p) {
    // Clear selects xvemQuality, so bitrate mode is the dirty value here. It is also what a fresh
    // record holds, which means only a real Clear can produce the expected mode.
    p.EncodingMode = xvemBitrate;
    p.Bitrate = 1200;
    p.Quality = 20;
    p.Gmc = u"1"_qs;
    p.MeQuality = u"6"_qs;
    p.MpegQuant = u"1"_qs;
}

// A failing QVERIFY returns from this helper only. The test is marked as failed, but its remaining
// checks still run.
template <typename T> static void checkTextsEmpty(const T& p) {
    QVERIFY(p.Preset.isEmpty());
    QVERIFY(p.Tune.isEmpty());
    QVERIFY(p.Profile.isEmpty());
    QVERIFY(p.Level.isEmpty());
    QVERIFY(p.PixelFormat.isEmpty());
}

class TestEncodingParams : public QObject {
    Q_OBJECT

private slots:
    // Inserting or reordering an enumerator shifts these numbers: a stored 2 that meant hx264Qp
    // would then select another mode.
    void enumerationOrdinals() {
        // Profiles and the settings state store these as item indexes.
        QCOMPARE(int(hx264Qp), 2);
        QCOMPARE(int(hx265Crf), 1);
        QCOMPARE(int(hn264Cq), 1);
        QCOMPARE(int(hn265Qp), 2);
        QCOMPARE(int(xvemQuality), 1);
        QCOMPARE(int(bmPreset), 2);
        QCOMPARE(int(opSkip), 2);
        QCOMPARE(int(opOverwrite), 1);
        QCOMPARE(int(faFull), 2);
        QCOMPARE(int(faNone), 0);
    }

    void clearX264() {
        TH264_x264_EncodingParams p;
        fillAll(p);
        p.Clear();
        QCOMPARE(p.EncodingMode, hx264Bitrate);
        QCOMPARE(p.Bitrate, 0);
        // QCOMPARE needs the same type on both sides, hence the quint8 casts for the one-byte
        // fields.
        QCOMPARE(p.Crf, quint8(22));
        QCOMPARE(p.Qp, quint8(16));
        QCOMPARE(p.Threads, quint8(0));
        QCOMPARE(p.RcLookahead, false);
        // This value and AqStrength reset to negative numbers, not to zero, so a zeroed record
        // does not equal a cleared one.
        QCOMPARE(p.RcLookaheadValue, -1);
        QCOMPARE(p.AqStrengthEnabled, false);
        QCOMPARE(p.AqStrength, -10.0f);
        QCOMPARE(p.b2Pass, false);
        checkTextsEmpty(p);
        for (const QString* text :
             {&p.Subme, &p.AqMode, &p.WeightB, &p.WeightPMethod, &p.MeMethod, &p.Coder, &p.DirectPred})
            QVERIFY(text->isEmpty());

        // Clearing twice is the same as once: no state survives.
        TH264_x264_EncodingParams again = p;
        again.Clear();
        QVERIFY(again == p);
    }

    // The numeric reset values match those of x264; what differs is the mode enumeration and the
    // set of text fields.
    void clearX265() {
        TH265_x265_EncodingParams p;
        fillAll(p);
        p.Clear();
        QCOMPARE(p.EncodingMode, hx265Bitrate);
        QCOMPARE(p.Bitrate, 0);
        QCOMPARE(p.Crf, quint8(22));
        QCOMPARE(p.Qp, quint8(16));
        QCOMPARE(p.Threads, quint8(0));
        QCOMPARE(p.RcLookahead, false);
        QCOMPARE(p.RcLookaheadValue, -1);
        QCOMPARE(p.AqStrengthEnabled, false);
        QCOMPARE(p.AqStrength, -10.0f);
        QCOMPARE(p.b2Pass, false);
        checkTextsEmpty(p);
        for (const QString* text : {&p.Subme, &p.AqMode, &p.WeightB, &p.WeightP, &p.RdoLevel, &p.MeMethod})
            QVERIFY(text->isEmpty());
    }

    // The two NVENC records differ only in their reset values and the HEVC tier.
    void clearNvidia_data() {
        QTest::addColumn<bool>("hevc");
        QTest::addColumn<int>("cq");
        QTest::addColumn<int>("qp");
        QTest::newRow("h264_nvenc") << false << 21 << 16;
        QTest::newRow("hevc_nvenc") << true << 24 << 18;
    }
    void clearNvidia() {
        QFETCH(bool, hevc);
        QFETCH(int, cq);
        QFETCH(int, qp);
        // A generic lambda lets one set of checks run on both record types, with int casts hiding
        // the different enumeration and field types. The caller sets a mode other than the reset
        // one first, because fillNvidia does not touch it.
        auto check = [&](auto& p, int mode) {
            fillNvidia(p);
            p.Clear();
            QCOMPARE(int(p.EncodingMode), mode);
            QCOMPARE(p.Bitrate, 0);
            QCOMPARE(int(p.Cq), cq);
            QCOMPARE(int(p.Qp), qp);
            checkTextsEmpty(p);
            QVERIFY(p.Gpu.isEmpty());
            QVERIFY(p.RateControl.isEmpty());
            QVERIFY(p.Multipass.isEmpty());
            QCOMPARE(p.RcLookahead, false);
            QCOMPARE(p.RcLookaheadValue, -1);
            QCOMPARE(p.SpatialAQ, false);
            QCOMPARE(p.AqStrength, -1);
            QCOMPARE(p.TemporalAQ, false);
        };
        if (hevc) {
            TH265_Nvidia_EncodingParams p;
            p.EncodingMode = hn265Qp;
            // Tier is set and checked outside the lambda, because the lambda is also instantiated
            // for the H.264 record.
            p.Tier = u"high"_qs;
            check(p, int(hn265Bitrate));
            QVERIFY(p.Tier.isEmpty());
        } else {
            TH264_Nvidia_EncodingParams p;
            p.EncodingMode = hn264Cq;
            check(p, int(hn264Bitrate));
        }
    }

    void clearXvid() {
        TXvid_EncodingParams p;
        fillAll(p);
        p.Clear();
        QCOMPARE(p.EncodingMode, xvemQuality);
        QCOMPARE(p.Bitrate, 0);
        // Xvid has its own scale of defaults: quality 4 in quality mode, with the bitrate at 0.
        QCOMPARE(p.Quality, quint8(4));
        QVERIFY(p.Gmc.isEmpty());
        QVERIFY(p.MeQuality.isEmpty());
        QVERIFY(p.MpegQuant.isEmpty());
    }

    void clearTouchesOnlyItsOwnRecord() {
        // A build clears the chosen encoder only; what an earlier build left in the others stays.
        TEncodingParams params;
        fillAll(params.H264_x264_Params);
        fillAll(params.Xvid_Params);
        params.VideoCodec = u"libx265"_qs;
        // The snapshot is taken after the other records are filled and before Clear, so the
        // comparisons below run against non-default content.
        const TEncodingParams before = params;
        params.H265_x265_Params.Clear();
        QVERIFY(params.H264_x264_Params == before.H264_x264_Params);
        QVERIFY(params.Xvid_Params == before.Xvid_Params);
        QCOMPARE(params.VideoCodec, u"libx265"_qs);
        // Shows that Clear did run, so the untouched neighbours above are not the result of a call
        // that did nothing.
        QCOMPARE(params.H265_x265_Params.Crf, quint8(22));
    }

    void freshInstanceIsZeroed() {
        const TEncodingParams p;
        QVERIFY(!p.bVideoConvert && !p.bVideoCopy && !p.bVideoDontCopy && !p.bVideo2Pass);
        QVERIFY(!p.bAudioConvert && !p.bAudioCopy && !p.bAudioDontCopy && !p.bAudioAsync);
        QCOMPARE(p.GopSize, qint16(0));
        QCOMPARE(p.AudioVolume, 0);
        QCOMPARE(p.StartOffsetMs, 0);
        QCOMPARE(p.FiltersSaturation, 0.0);
        QCOMPARE(p.MP3BitrateMode, bmCbr);
        QVERIFY(p.VideoCodec.isEmpty() && p.fIn.isEmpty() && p.Params_OnePass.isEmpty());
        QVERIFY(!p.Resolution.Scaling && p.Resolution.NewWidth == 0 && p.Resolution.ScaleStr.isEmpty());
        QVERIFY(p.FiltersCrop.CropStr.isEmpty() && p.FiltersCrop.Top == 0);
        QVERIFY(!p.FilterDelogo.Enabled && !p.FilterDelogo.ShowFrame && p.FilterDelogo.Width == 0);
        // Construction does not apply the reset values: Clear would give Crf 22 here and
        // xvemQuality below. Code that wants those values has to call Clear.
        QCOMPARE(p.H264_x264_Params.Crf, quint8(0));
        QCOMPARE(p.Xvid_Params.EncodingMode, xvemBitrate);
        QVERIFY(p == TEncodingParams{});
    }
};

QTEST_GUILESS_MAIN(TestEncodingParams)
#include "tst_encodingparams.moc"
