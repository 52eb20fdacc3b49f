/*
 * Builds the video part of the FFmpeg command: codec, frame rate, encoder options and stream map.
 * GetVideoParamsStr reads the controls through a TVideoReader into the record of the chosen
 * encoder, then a matching writer turns that record into options. The reader counts invalid
 * entries, and one is enough to replace the whole fragment with "ERROR". The caller must have set
 * ep.bVideoConvert, ep.bVideoDontCopy and ep.Resolution first, since an automatic bitrate depends
 * on the scaled size.
 */
#include "base/builders/VideoArgs.h"
#include "base/state/ControlNames.h"

#include "base/builders/ArgText.h"
#include "base/core/EncodingParams.h"
#include "base/core/Numbers.h"
#include "base/media/VideoFileInfo.h"
#include "base/state/CodecSelection.h"
#include "base/state/SettingsState.h"

#include <algorithm>

namespace {

// Reads the controls of one build and counts the invalid entries.
class TVideoReader {
public:
    // Holds references to the context and its settings, so the reader must not outlive them.
    TVideoReader(const TBuildContext& ctx) : FCtx(ctx), FSt(ctx.State) {}

    int index(const QString& name) const { return FSt.itemIndex(name); }
    bool checked(const QString& name) const { return FSt.checked(name); }
    int number(const QString& name) const { return FSt.number(name); }
    double fraction(const QString& name) const { return FSt.fraction(name); }

    // First word of the selected item, empty for item 0 (Auto).
    QString firstWordIfSet(const QString& name) const {
        return index(name) > 0 ? FirstWord(FSt.text(name)) : QString();
    }
    QString textIfSet(const QString& name) const { return index(name) > 0 ? FSt.text(name) : QString(); }
    // Item 1 -> "1", item 2 -> "0" (enable / disable lists).
    QString onOffIfSet(const QString& name) const {
        switch (index(name)) {
        case 1:
            return QStringLiteral("1");
        case 2:
            return QStringLiteral("0");
        default:
            return {};
        }
    }

    quint8 threads(const QString& name) const { return ThreadsFromText(FSt.text(name), FCtx.Env); }

    // Returns kbit/s, either typed or worked out by AutoVideoBitrate for the auto word. Text that
    // is neither reports an error and gives -1, which the option writers leave out because they
    // ask for a rate above 0.
    qint32 bitrate(const QString& name, const TEncodingParams& ep) {
        const QString typed = FSt.text(name);
        const QString t = typed.trimmed().toUpper();
        // Both sides are trimmed and upper-cased, so case and outer blanks do not matter in the
        // auto word.
        if (t != FCtx.Env.AutoWord.trimmed().toUpper()) {
            qint64 v = 0;
            if (TryTypedInt(t, v) && v >= INT_MIN && v <= INT_MAX)
                return qint32(v);
            error(QStringLiteral("Video bitrate: %1\nBitrate must be an integer value!").arg(typed));
            return -1;
        }
        return AutoVideoBitrate(ep, FCtx);
    }

    // Counts even when the caller passed no list, so the "ERROR" result does not depend on
    // somebody collecting the messages.
    void error(const QString& message) {
        ++FErrors;
        if (FCtx.Errors)
            FCtx.Errors->append(message);
    }
    int errors() const { return FErrors; }

private:
    const TBuildContext& FCtx;
    const TSettingsState& FSt;
    int FErrors = 0;
};

// Two decimals hide the float's rounding noise (0.8 is written as 0.80), and the separator is a
// dot as FFmpeg requires.
QString aqStrengthText(float value) {
    return FloatToDotStrFixed(double(value), 2);
}

// The rate mode, preset, tune, profile and level pieces are the same for libx264, libx265 and
// both NVENC encoders; only the word of the constant-quality mode differs ("-crf", "-cq").
template <typename Params>
QString rateAndPresetOptions(const Params& p, bool bitrateMode, bool qualityMode, QLatin1String qualityOption,
                             int quality, bool qpMode) {
    // Each option starts with a blank, so the result can be appended straight after the codec
    // name. The caller passes the three mode flags from one enum value, so at most one of them is
    // true.
    QString o;
    if (bitrateMode && p.Bitrate > 0)
        o += QStringLiteral(" -b:v %1k").arg(p.Bitrate);
    if (qualityMode)
        o += u' ' + qualityOption + u' ' + QString::number(quality);
    if (qpMode)
        o += QStringLiteral(" -qp %1").arg(p.Qp);
    if (!p.Preset.isEmpty())
        o += QStringLiteral(" -preset:v ") + p.Preset;
    if (!p.Tune.isEmpty())
        o += QStringLiteral(" -tune:v ") + p.Tune;
    if (!p.Profile.isEmpty())
        o += QStringLiteral(" -profile:v ") + p.Profile;
    if (!p.Level.isEmpty())
        o += QStringLiteral(" -level:v ") + p.Level;
    return o;
}

// Takes ep as non-const because it also passes the two-pass choice on to the job.
QString x264Options(TEncodingParams& ep) {
    const TH264_x264_EncodingParams& p = ep.H264_x264_Params;
    QString o = rateAndPresetOptions(p, p.EncodingMode == hx264Bitrate, p.EncodingMode == hx264Crf,
                                     QLatin1String("-crf"), p.Crf, p.EncodingMode == hx264Qp);
    // Written in each case; with 0 FFmpeg picks the thread count itself.
    o += QStringLiteral(" -threads %1").arg(p.Threads);
    if (!p.PixelFormat.isEmpty())
        o += QStringLiteral(" -pix_fmt ") + p.PixelFormat;
    if (!p.AqMode.isEmpty())
        o += QStringLiteral(" -aq-mode ") + p.AqMode;
    if (p.RcLookahead)
        o += QStringLiteral(" -rc-lookahead %1").arg(p.RcLookaheadValue);
    if (!p.WeightB.isEmpty())
        o += QStringLiteral(" -weightb ") + p.WeightB;
    if (!p.WeightPMethod.isEmpty())
        o += QStringLiteral(" -weightp ") + p.WeightPMethod;
    if (p.AqStrengthEnabled)
        o += QStringLiteral(" -aq-strength ") + aqStrengthText(p.AqStrength);
    if (!p.MeMethod.isEmpty())
        o += QStringLiteral(" -me_method ") + p.MeMethod;
    if (!p.Coder.isEmpty())
        o += QStringLiteral(" -coder ") + p.Coder;
    if (!p.DirectPred.isEmpty())
        o += QStringLiteral(" -direct-pred ") + p.DirectPred;
    if (!p.Subme.isEmpty())
        o += QStringLiteral(" -x264-params subme=") + p.Subme;
    // Must follow the reset in GetVideoParamsStr, which would otherwise wipe it.
    ep.bVideo2Pass = p.b2Pass;
    return o;
}

QString x265Options(TEncodingParams& ep) {
    const TH265_x265_EncodingParams& p = ep.H265_x265_Params;
    QString o = rateAndPresetOptions(p, p.EncodingMode == hx265Bitrate, p.EncodingMode == hx265Crf,
                                     QLatin1String("-crf"), p.Crf, p.EncodingMode == hx265Qp);
    if (!p.PixelFormat.isEmpty())
        o += QStringLiteral(" -pix_fmt ") + p.PixelFormat;
    ep.bVideo2Pass = p.b2Pass;

    // libx265 gets its threads and fine settings as one key=value list, not as separate FFmpeg
    // options. Each pair ends with a colon and the last colon is cut off afterwards:
    // "pools=4:aq-mode=2:" becomes "pools=4:aq-mode=2".
    QString pairs = QStringLiteral("pools=%1:").arg(p.Threads);
    if (!p.AqMode.isEmpty())
        pairs += QStringLiteral("aq-mode=") + p.AqMode + u':';
    if (!p.Subme.isEmpty())
        pairs += QStringLiteral("subme=") + p.Subme + u':';
    if (p.RcLookahead)
        pairs += QStringLiteral("rc-lookahead=%1:").arg(p.RcLookaheadValue);
    if (!p.WeightB.isEmpty())
        pairs += QStringLiteral("weightb=") + p.WeightB + u':';
    if (!p.WeightP.isEmpty())
        pairs += QStringLiteral("weightp=") + p.WeightP + u':';
    if (p.AqStrengthEnabled)
        pairs += QStringLiteral("aq-strength=") + aqStrengthText(p.AqStrength) + u':';
    if (!p.RdoLevel.isEmpty())
        pairs += QStringLiteral("rd=") + p.RdoLevel + u':';
    if (!p.MeMethod.isEmpty())
        pairs += QStringLiteral("me=") + p.MeMethod + u':';
    pairs.chop(1);
    pairs = pairs.trimmed();
    if (!pairs.isEmpty())
        o += QStringLiteral(" -x265-params ") + pairs;
    return o;
}

// NVENC H.264 and HEVC share every option; only HEVC has a tier.
template <typename P>
QString nvencOptions(const P& p, const QString& tier, bool bitrateMode, bool cqMode, bool qpMode) {
    // NVENC's constant quality option is "-cq", with the value taken from p.Cq.
    QString o = rateAndPresetOptions(p, bitrateMode, cqMode, QLatin1String("-cq"), p.Cq, qpMode);
    if (!tier.isEmpty())
        o += QStringLiteral(" -tier ") + tier;
    if (!p.Gpu.isEmpty())
        o += QStringLiteral(" -gpu ") + p.Gpu;
    if (!p.PixelFormat.isEmpty())
        o += QStringLiteral(" -pix_fmt ") + p.PixelFormat;
    if (!p.RateControl.isEmpty())
        o += QStringLiteral(" -rc ") + p.RateControl;
    if (p.RcLookahead)
        o += QStringLiteral(" -rc-lookahead %1").arg(p.RcLookaheadValue);
    if (!p.Multipass.isEmpty())
        o += QStringLiteral(" -multipass ") + p.Multipass;
    if (p.SpatialAQ)
        o += QStringLiteral(" -spatial-aq 1");
    // The strength belongs to spatial AQ, so it is written just when that is on and a strength
    // above 0 was chosen.
    if (p.SpatialAQ && p.AqStrength > 0)
        o += QStringLiteral(" -aq-strength %1").arg(p.AqStrength);
    if (p.TemporalAQ)
        o += QStringLiteral(" -temporal-aq 1");
    return o;
}

QString xvidOptions(const TXvid_EncodingParams& p) {
    QString o;
    // A rate of 0 or less is left out, which leaves the encoder at its own default.
    if (p.EncodingMode == xvemBitrate && p.Bitrate > 0)
        o += QStringLiteral(" -b:v %1k").arg(p.Bitrate);
    if (p.EncodingMode == xvemQuality)
        o += QStringLiteral(" -qscale:v %1").arg(p.Quality);
    if (!p.Gmc.isEmpty())
        o += QStringLiteral(" -gmc ") + p.Gmc;
    if (!p.MeQuality.isEmpty())
        o += QStringLiteral(" -me_quality ") + p.MeQuality;
    if (!p.MpegQuant.isEmpty())
        o += QStringLiteral(" -mpeg_quant ") + p.MpegQuant;
    return o;
}

// The libx264 and libx265 panels share most of their controls; their names differ only in the
// encoder part ("H264_x264", "H265_x265").
template <typename Params, typename Mode>
void readX26xCommon(TVideoReader& r, TEncodingParams& ep, Params& p, const QString& encoder, Mode bitrate,
                    Mode crf, Mode qp) {
    // The reset comes first, so the encoder's own reader has to call this before it sets further
    // fields such as Preset, or they would be lost.
    p.Clear();
    // Control names are put together from parts: "cb" + "H264_x264" + "_" + "Preset" is
    // "cbH264_x264_Preset". Renaming a control therefore breaks this lookup without a compile
    // error.
    const QString c = u"cb" + encoder + u'_';
    const int mode = r.index(c + u"EncodingMode");
    // Item 1 is constant quality, item 2 constant quantizer; item 0 and a list without a selection
    // fall back to bitrate.
    p.EncodingMode = mode == 1 ? crf : mode == 2 ? qp : bitrate;
    p.Bitrate = r.bitrate(c + u"Bitrate", ep);
    // The item's position is the value itself, so item 23 means CRF 23. The clamp comes before the
    // cast because a position of -1 would otherwise turn into 255.
    p.Crf = quint8(std::clamp(r.index(c + u"CRF"), 0, 255));
    p.Qp = quint8(std::clamp(r.index(c + u"QP"), 0, 255));
    p.Tune = r.firstWordIfSet(c + u"Tune");
    p.Profile = r.firstWordIfSet(c + u"Profile");
    p.Level = r.firstWordIfSet(c + u"Level");
    p.Threads = r.threads(c + u"Threads");
    p.Subme = r.firstWordIfSet(c + u"Subme");
    p.PixelFormat = r.firstWordIfSet(c + u"PixelFormat");
    p.RcLookahead = r.checked(u"ch" + encoder + u"_RcLookahead");
    p.RcLookaheadValue = r.number(u"sped" + encoder + u"_RcLookahead");
    p.WeightB = r.onOffIfSet(c + u"WeightB");
    p.AqStrengthEnabled = r.checked(u"ch" + encoder + u"_AqStrength");
    p.AqStrength = float(r.fraction(u"sped" + encoder + u"_AqStrength"));
    p.MeMethod = r.firstWordIfSet(c + u"MeMethod");
}

void readX264(TVideoReader& r, TEncodingParams& ep) {
    TH264_x264_EncodingParams& p = ep.H264_x264_Params;
    readX26xCommon(r, ep, p, QStringLiteral("H264_x264"), hx264Bitrate, hx264Crf, hx264Qp);
    const QString c = QStringLiteral("cbH264_x264_");
    // The auto item does not leave the choice to the encoder: "fast" is written out.
    p.Preset = r.index(c + u"Preset") > 0 ? r.firstWordIfSet(c + u"Preset") : QStringLiteral("fast");
    // Position in the list gives FFmpeg's word for the mode: item 2 is "variance". Item 0 is
    // empty, so no option is written, and the range check below covers positions outside the
    // table.
    static const QStringList aqModes = {QString(), QStringLiteral("none"), QStringLiteral("variance"),
                                        QStringLiteral("autovariance"),
                                        QStringLiteral("autovariance-biased")};
    const int aq = r.index(c + u"AqMode");
    p.AqMode = aq >= 1 && aq < aqModes.size() ? aqModes.at(aq) : QString();
    p.WeightPMethod = r.firstWordIfSet(c + u"WeightP_Method");
    p.Coder = r.firstWordIfSet(c + u"Coder");
    p.DirectPred = r.firstWordIfSet(c + u"DirectPred");
    // Two passes serve to hit a target bitrate, so the check box counts in bitrate mode alone.
    p.b2Pass = p.EncodingMode == hx264Bitrate && r.checked(ControlNames::chH264_x264_2pass);
}

void readX265(TVideoReader& r, TEncodingParams& ep) {
    TH265_x265_EncodingParams& p = ep.H265_x265_Params;
    readX26xCommon(r, ep, p, QStringLiteral("H265_x265"), hx265Bitrate, hx265Crf, hx265Qp);
    const QString c = QStringLiteral("cbH265_x265_");
    // Takes the item's whole text, unlike the libx264 reader, which takes its first word. The auto
    // item is written as "faster".
    p.Preset = r.index(c + u"Preset") > 0 ? r.textIfSet(c + u"Preset") : QStringLiteral("faster");
    p.AqMode = r.firstWordIfSet(c + u"AqMode");
    p.WeightP = r.onOffIfSet(c + u"WeightP");
    p.RdoLevel = r.firstWordIfSet(c + u"RdoLevel");
    p.b2Pass = p.EncodingMode == hx265Bitrate && r.checked(ControlNames::chH265_x265_2Pass);
}

// Fills either NVENC record. The two have different mode enums, so the raw item position goes back
// through mode and the caller translates it.
template <typename P>
void readNvenc(TVideoReader& r, TEncodingParams& ep, P& p, const QString& c, int& mode) {
    p.Clear();
    mode = r.index(c + u"EncodingMode");
    p.Bitrate = r.bitrate(c + u"Bitrate", ep);
    p.Cq = quint8(std::clamp(r.index(c + u"CQ"), 0, 255));
    p.Qp = quint8(std::clamp(r.index(c + u"QP"), 0, 255));
    p.Preset = r.index(c + u"Preset") > 0 ? r.firstWordIfSet(c + u"Preset") : QStringLiteral("medium");
    p.Tune = r.firstWordIfSet(c + u"Tune");
    p.Profile = r.firstWordIfSet(c + u"Profile");
    p.Level = r.firstWordIfSet(c + u"Level");
    p.Gpu = r.firstWordIfSet(c + u"Gpu");
    p.PixelFormat = r.firstWordIfSet(c + u"PixelFormat");
    p.RateControl = r.firstWordIfSet(c + u"RateControl");
    // Cuts the leading "cb", so the same name part can serve the "ch" and "sped" controls.
    const QString prefix = c.mid(2); // "H264_Nvidia_"
    p.RcLookahead = r.checked(QStringLiteral("ch") + prefix + u"RcLookahead");
    p.RcLookaheadValue = r.number(QStringLiteral("sped") + prefix + u"RcLookahead");
    static const QStringList multipass = {QString(), QStringLiteral("disabled"), QStringLiteral("qres"),
                                          QStringLiteral("fullres")};
    const int mp = r.index(c + u"Multipass");
    p.Multipass = mp >= 1 && mp < multipass.size() ? multipass.at(mp) : QString();
    p.SpatialAQ = r.checked(QStringLiteral("ch") + prefix + u"SpatialAQ");
    const int aq = r.index(c + u"AqStrength");
    // Without a chosen item the field keeps the value Clear gave it.
    if (aq > 0)
        p.AqStrength = aq;
    p.TemporalAQ = r.checked(QStringLiteral("ch") + prefix + u"TemporalAQ");
}

void readXvid(TVideoReader& r, TEncodingParams& ep) {
    TXvid_EncodingParams& p = ep.Xvid_Params;
    p.Clear();
    const QString c = QStringLiteral("cbXvid_");
    // Item 0 is bitrate; any other position selects quality.
    p.EncodingMode = r.index(c + u"EncodingMode") == 0 ? xvemBitrate : xvemQuality;
    p.Bitrate = r.bitrate(c + u"Bitrate", ep);
    // The list starts at quality 1, so item 0 gives 1 and item 4 gives 5. Without a selection (-1)
    // the sum is 0.
    p.Quality = quint8(std::clamp(r.index(c + u"Quality") + 1, 0, 255));
    p.Gmc = r.onOffIfSet(c + u"Gmc");
    p.MeQuality = r.firstWordIfSet(c + u"MeQuality");
    const int quant = r.index(c + u"MpegQuant");
    p.MpegQuant = quant == 1 ? QStringLiteral("0") : quant == 2 ? QStringLiteral("1") : QString();
}

} // namespace

// A typed number wins and is held to 0 ... 255, so "300" gives 255. The auto word gives half the
// processors, and any other text gives 0.
quint8 ThreadsFromText(const QString& text, const TBuildEnvironment& env) {
    const QString t = text.trimmed();
    qint64 v = 0;
    if (TryTypedInt(t, v))
        return quint8(std::clamp<qint64>(v, 0, 255));
    if (IsAutoText(t, env.AutoWord)) {
        int cpus = env.ProcessorCount;
        // An unknown processor count is taken as 2 and one above 64 as 4, so these give 1 and 2
        // threads; 16 processors give 8.
        if (cpus <= 0)
            cpus = 2;
        else if (cpus > 64)
            cpus = 4;
        return quint8(cpus / 2);
    }
    return 0;
}

// Result in kbit/s, from 150 up to INT_MAX. A scaled video gets the source's bits per pixel,
// capped at 0.4, applied to the new size; an unscaled one keeps the source's rate unless it
// exceeds that cap. Reads the first video stream, which must exist.
int AutoVideoBitrate(const TEncodingParams& ep, const TBuildContext& ctx) {
    const TVideoStreamInfo& vs = ctx.Info.VideoStreams[0];
    const double b = vs.Bitrate;
    const double f = vs.FPS;
    const double p = vs.BitsPerPixel;
    const TResolutionParams& res = ep.Resolution;
    qint64 rate = 0;
    if (res.Scaling) {
        // The cap stops a very high source rate from carrying over. At 0.1 bits per pixel, 1280 x
        // 720 and 25 fps give 0.1 * 921600 * 25 / 1000 = 2304.
        const double pp = std::min(p, 0.4);
        double w = res.NewWidth;
        double h = res.NewHeight;
        // A negative side is the "derive it" marker, so its real size is worked out here for the
        // estimate alone; ep keeps the marker. For 1920 x 1080 scaled to height 720 the width
        // comes to 1280.
        if (res.NewWidth < 0 && res.OriginalHeight > 0)
            w = double(
                RoundHalfEven(res.OriginalWidth * (res.NewHeight * 100.0 / res.OriginalHeight) / 100.0));
        if (res.NewHeight < 0 && res.OriginalWidth > 0)
            h = double(
                RoundHalfEven(res.OriginalHeight * (res.NewWidth * 100.0 / res.OriginalWidth) / 100.0));
        // A side of 0, which the odd-size correction can leave, fails this test, and the source's
        // rate is used.
        if (pp > 0 && w > 0 && h > 0 && f > 0)
            rate = RoundHalfEven(pp * w * h * f / 1000.0);
        else
            rate = qint64(b);
    } else {
        // For 1920 x 1080 at 25 fps the cap comes to 0.4 * 2073600 * 25 / 1000 = 20736.
        if (b > 0 && vs.Width > 0 && vs.Height > 0 && f > 0 && p > 0.4)
            rate = RoundHalfEven(0.4 * vs.Width * vs.Height * f / 1000.0);
        else
            rate = qint64(b);
        // The source rate is unknown here, so a fixed value stands in.
        if (rate <= 0)
            rate = 1500;
    }
    if (rate < 150)
        rate = 150;
    // Limited while still 64 bits wide, because narrowing a larger value to int would change it.
    return int(std::min<qint64>(rate, INT_MAX));
}

QString GetMapParams_Video(const TBuildContext& ctx) {
    const int i = ctx.State.itemIndex(ControlNames::cbVideoStream);
    if (i < 0 || ctx.State.itemIndex(ControlNames::cbVideoEncoder) == 6)
        return {};
    const int count = std::min<int>(ctx.Info.NumberOfVideoStreams, MaxVideoStreams);
    // Item 0 is automatic and means the first video stream; the streams themselves start at item
    // 1, so item 3 is index 2.
    const int stream = i == 0 ? 0 : i - 1;
    // A stream the file does not have gets no map: FFmpeg would refuse the whole job.
    if (count <= 0 || stream >= count)
        return {};
    // The map uses the stream's index within the whole file, which differs from its place among
    // the video streams when, say, audio comes first.
    return QStringLiteral("-map 0:%1").arg(ctx.Info.VideoStreams[size_t(stream)].StreamIndex);
}

QString GetVideoParamsStr(TEncodingParams& ep, const TBuildContext& ctx) {
    const TSettingsState& st = ctx.State;
    TVideoReader r(ctx);

    // Step 1: reading the settings.
    const int encoder = st.itemIndex(ControlNames::cbVideoEncoder);
    // At most one flag is set. With any other item all five are false, so no encoder record is
    // touched and no encoder options are written.
    ep.bH264_x264 = encoder == 0;
    ep.bH265_x265 = encoder == 1;
    ep.bH264_Nvidia = encoder == 2;
    ep.bH265_Nvidia = encoder == 3;
    ep.bXvid = encoder == 4;

    const QString fpsTyped = st.text(ControlNames::cbVideoFPS);
    const QString fps = fpsTyped.trimmed().toUpper();
    if (fps != ctx.Env.AutoWord.trimmed().toUpper()) {
        double value = 0;
        // The number is parsed just to check it; the typed text is what gets written, with a comma
        // turned into a dot, so "29,97" goes out as "29.97". A bad rate is no error when the video
        // is not encoded, since "-r" is then not written.
        if (!TryStrToDecimal(fps, value) && ep.bVideoConvert)
            r.error(QStringLiteral("Video FPS: %1\nFPS must be a float value!").arg(fpsTyped));
        ep.VideoFPS = QString(fps).replace(u',', u'.');
    } else {
        // An unknown source rate gives no "-r": FFmpeg then keeps the input's rate.
        const double sourceFps = ctx.Info.VideoStreams[0].FPS;
        ep.VideoFPS = sourceFps > 0 ? FloatToDotStrFixed(sourceFps, 3) : QString();
    }

    // -1 means no "-g" option; 0 is a real value and is written. The clamp keeps the number within
    // the 16 bits of the field.
    ep.GopSize = -1;
    if (st.checked(ControlNames::chVideoGopSize))
        ep.GopSize = qint16(std::clamp(st.number(ControlNames::spedVideoGopSize), -32768, 32767));

    // Only the chosen encoder's record is reset and filled.
    int nvMode = 0;
    if (ep.bH264_x264)
        readX264(r, ep);
    else if (ep.bH265_x265)
        readX265(r, ep);
    else if (ep.bH264_Nvidia) {
        readNvenc(r, ep, ep.H264_Nvidia_Params, QStringLiteral("cbH264_Nvidia_"), nvMode);
        // Translates the raw position with the same rule as the other encoders: 1 quality, 2
        // quantizer, otherwise bitrate.
        ep.H264_Nvidia_Params.EncodingMode = nvMode == 1 ? hn264Cq : nvMode == 2 ? hn264Qp : hn264Bitrate;
    } else if (ep.bH265_Nvidia) {
        readNvenc(r, ep, ep.H265_Nvidia_Params, QStringLiteral("cbH265_Nvidia_"), nvMode);
        ep.H265_Nvidia_Params.Tier = r.firstWordIfSet(ControlNames::cbH265_Nvidia_Tier);
        ep.H265_Nvidia_Params.EncodingMode = nvMode == 1 ? hn265Cq : nvMode == 2 ? hn265Qp : hn265Bitrate;
    } else if (ep.bXvid)
        readXvid(r, ep);

    // Step 2: writing the fragment.
    ep.bVideo2Pass = false;
    QString o;
    ep.VideoCodec = GetVideoCodecStr(st);
    if (ep.bVideoConvert) {
        if (!ep.VideoFPS.isEmpty())
            o += QStringLiteral(" -r ") + ep.VideoFPS;
        if (ep.GopSize >= 0)
            o += QStringLiteral(" -g %1").arg(ep.GopSize);
        if (ep.bH264_x264)
            o += x264Options(ep);
        else if (ep.bH265_x265)
            o += x265Options(ep);
        else if (ep.bH264_Nvidia) {
            const auto& p = ep.H264_Nvidia_Params;
            o += nvencOptions(p, QString(), p.EncodingMode == hn264Bitrate, p.EncodingMode == hn264Cq,
                              p.EncodingMode == hn264Qp);
        } else if (ep.bH265_Nvidia) {
            const auto& p = ep.H265_Nvidia_Params;
            o += nvencOptions(p, p.Tier, p.EncodingMode == hn265Bitrate, p.EncodingMode == hn265Cq,
                              p.EncodingMode == hn265Qp);
        } else if (ep.bXvid)
            o += xvidOptions(ep.Xvid_Params);
    }

    QString fragment = ep.VideoCodec.isEmpty() ? o : QStringLiteral("-c:v ") + ep.VideoCodec + o;
    // Typed text such as the frame rate ends up in here, and a quote in it would upset the
    // splitting of the command line later.
    fragment = RemoveDoubleQuotes(fragment);
    // Checked after the reading and writing are done, so ep is filled and all messages are
    // collected even when the fragment is the error marker.
    if (r.errors() > 0)
        return QStringLiteral("ERROR");
    // Both cases throw away the options gathered so far: no codec means no video at all, and a
    // copied stream cannot take encoder settings.
    if (ep.VideoCodec.isEmpty())
        fragment = QStringLiteral("-vn");
    else if (ep.VideoCodec == u"copy")
        fragment = QStringLiteral("-c:v copy");
    // The map may be empty, in which case this adds a single blank.
    if (!ep.bVideoDontCopy)
        fragment += u' ' + GetMapParams_Video(ctx);
    return fragment;
}
