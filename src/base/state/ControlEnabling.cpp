#include "base/state/ControlEnabling.h"

#include "base/state/CodecSelection.h"
#include "base/state/EncoderChoices.h"
#include "base/state/SettingsState.h"

QString VideoEncoderPanelName(int videoEncoderIndex) {
    const TVideoEncoderChoice* choice = VideoEncoderChoice(videoEncoderIndex);
    return choice ? QString::fromUtf16(choice->Panel) : QString();
}

namespace {

class TRules {
public:
    TRules(const TSettingsState& s, TControlEnabling& r) : S(s), R(r) {}

    void set(const QString& name, bool on) { R.enabled.insert(name, on); }
    int idx(const QString& name) const { return S.itemIndex(name); }
    bool ch(const QString& name) const { return S.checked(name); }

    // x264, x265, NVENC H.264, NVENC HEVC: prefix such as "H264_x264_".
    void encoderPanel(const QString& prefix, int encoderIndex, const QString& secondModeList,
                      const QString& twoPass, bool x26x, bool videoConvert) {
        const bool chosen = idx(QStringLiteral("cbVideoEncoder")) == encoderIndex;
        const int mode = idx(u"cb" + prefix + u"EncodingMode");
        // Every control of the panel follows the encoder choice, except the ones set below.
        for (const QString& name : S.names())
            if (S.def(name)->panel == panel(encoderIndex))
                set(name, chosen);
        const bool bitrate = videoConvert && mode == 0;
        set(u"cb" + prefix + u"Bitrate", bitrate);
        set(u"cb" + prefix + secondModeList, videoConvert && mode == 1);
        set(u"cb" + prefix + u"QP", videoConvert && mode == 2);
        if (x26x) {
            set(twoPass, bitrate);
            set(u"sped" + prefix + u"AqStrength", ch(u"ch" + prefix + u"AqStrength"));
        } else {
            set(u"cb" + prefix + u"AqStrength", ch(u"ch" + prefix + u"SpatialAQ"));
        }
        set(u"sped" + prefix + u"RcLookahead", chosen && ch(u"ch" + prefix + u"RcLookahead"));
    }

    static QString panel(int encoderIndex) { return VideoEncoderPanelName(encoderIndex); }

    const TSettingsState& S;
    TControlEnabling& R;
};

} // namespace

TControlEnabling GetControlEnabling(const TSettingsState& state, bool fileListHasRows) {
    TControlEnabling result;
    TRules r(state, result);
    auto set = [&](const char* name, bool on) { r.set(QString::fromLatin1(name), on); };
    auto idx = [&](const char* name) { return state.itemIndex(QString::fromLatin1(name)); };
    auto ch = [&](const char* name) { return state.checked(QString::fromLatin1(name)); };

    // Everything not named by a rule stays enabled.
    for (const QString& name : state.names())
        r.set(name, true);

    const int encoder = idx("cbVideoEncoder");
    const bool vc = IsVideoConvert(state);
    const bool ac = IsAudioConvert(state);

    // Video panel.
    set("cbVideoDecoder", vc);
    set("cbVideoFPS", vc);
    set("cbVideoAspect", vc);
    set("chVideoGopSize", vc);
    set("spedVideoGopSize", vc && ch("chVideoGopSize"));
    set("cbVideoStream", encoder != 6);
    result.videoEncoderPanel = VideoEncoderPanelName(encoder);

    // Encoder panels.
    r.encoderPanel(QStringLiteral("H264_x264_"), 0, QStringLiteral("CRF"),
                   QStringLiteral("chH264_x264_2pass"), true, vc);
    r.encoderPanel(QStringLiteral("H265_x265_"), 1, QStringLiteral("CRF"),
                   QStringLiteral("chH265_x265_2Pass"), true, vc);
    r.encoderPanel(QStringLiteral("H264_Nvidia_"), 2, QStringLiteral("CQ"), {}, false, vc);
    r.encoderPanel(QStringLiteral("H265_Nvidia_"), 3, QStringLiteral("CQ"), {}, false, vc);
    const int xvidMode = idx("cbXvid_EncodingMode");
    set("cbXvid_Bitrate", vc && xvidMode == 0);
    set("cbXvid_Quality", vc && xvidMode == 1);

    // Filters.
    for (const char* name : {"cbResolution", "cbInterlacing", "udCropTop", "udCropBottom", "udCropLeft",
                             "udCropRight", "chConvertColors", "chBrightness", "chSaturation",
                             "chFlipHorizontal", "chFlipVertical", "chNegative", "chRotate"})
        set(name, vc);
    const bool custom = vc && idx("cbResolution") == 1;
    set("udResWidth", custom);
    set("udResHeight", custom);
    set("cbConvertColors", vc && ch("chConvertColors"));
    set("tbBrightness", vc && ch("chBrightness"));
    set("tbSaturation", vc && ch("chSaturation"));
    set("cbRotate", vc && ch("chRotate"));
    const bool delogo = ch("chDelogo");
    for (const char* name :
         {"spedDelogoX", "spedDelogoY", "spedDelogoWidth", "spedDelogoHeight", "chDelogo_ShowFrame"})
        set(name, delogo);

    // Audio: pages first; the bit-rate rule asks which AAC page is shown.
    const int codec = idx("cbAudioCodec");
    result.audioPage = codec == 2   ? QStringLiteral("MP3")
                       : codec == 1 ? QStringLiteral("AAC")
                                    : QStringLiteral("NONE");
    const bool fdkPage = idx("cbAacEncoder") == 0;
    result.aacPage = fdkPage ? QStringLiteral("LIBFDK") : QStringLiteral("FFMPEG");
    const bool mp3 = codec == 2;
    const bool aac = codec == 1;

    set("cbAudioCodec", true);
    set("cbAudioTrackNo", codec != 4);
    set("cbAudioSampling", ac);
    set("cbAudioChannels", ac);
    set("tbAudioVolume", ac);
    bool bitrate = ac;
    if (mp3)
        bitrate = bitrate && idx("cbMp3BitrateMode") != 2;
    else if (aac && fdkPage)
        bitrate = bitrate && idx("cbAacBitrateMode") == 0;
    else if (aac)
        bitrate = bitrate && !ch("chAacFFmpegQuality");
    set("cbAudioBitrate", bitrate);

    set("cbMp3BitrateMode", mp3);
    set("cbMp3AlgoQuality", mp3);
    set("chMp3Lowpass", mp3);
    set("spedMp3Lowpass", mp3 && ch("chMp3Lowpass"));
    set("cbMp3Preset", mp3 && idx("cbMp3BitrateMode") == 2);
    const int channels = idx("cbAudioChannels");
    set("cbMp3StereoMode", mp3 && (channels == 0 || channels == 2));

    set("cbAacPreset", idx("cbAacBitrateMode") == 1);
    set("cbAacProfile", aac);
    set("chAacLowpass", aac);
    set("spedAacLowpass", aac && ch("chAacLowpass"));
    set("chAacFFmpegLowpass", aac);
    set("spedAacFFmpegLowpass", aac && ch("chAacFFmpegLowpass"));
    set("cbAacFFmpegQuality", ch("chAacFFmpegQuality"));

    // Time range.
    for (const char* which : {"Start", "End"}) {
        const QString w = QString::fromLatin1(which);
        const bool on = state.checked(u"chTime" + w);
        for (const char* part : {"H", "M", "S", "Ms"})
            r.set(u"udTime" + w + QString::fromLatin1(part), on);
    }

    // Output directory.
    const bool customDir = idx("cbOutDirMode") == 4;
    for (const char* name : {"cbOutDir", "actBrowseOutDir", "actEditOutputDirList", "actExploreOutDir"})
        set(name, customDir);

    set("actPreview_Filters", fileListHasRows);
    set("actPreview_Encoding", fileListHasRows);
    return result;
}
