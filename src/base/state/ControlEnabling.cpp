/*
 * Turns one settings state into a table of enabled flags plus the names of the encoder panel and
 * audio pages to show. GetControlEnabling first marks every control of the state as enabled, then
 * runs the rules section by section, each writing over earlier entries, so a later rule wins over
 * an earlier one for the same name. The four x264, x265 and NVENC panels share one rule set in
 * TRules, while the other sections are written out in place. Nothing is read back from the result,
 * so the rules depend only on the state and fileListHasRows.
 */
#include "base/state/ControlEnabling.h"

#include "base/state/CodecSelection.h"
#include "base/state/ControlNames.h"
#include "base/state/EncoderChoices.h"
#include "base/state/SettingsState.h"

// An index without a table entry gives a null choice and so an empty name. GetControlEnabling
// shows this name, and encoderPanel compares it with the panel of each control definition, so both
// must use the same spelling.
QString VideoEncoderPanelName(int videoEncoderIndex) {
    const TVideoEncoderChoice* choice = VideoEncoderChoice(videoEncoderIndex);
    return choice ? QString::fromUtf16(choice->Panel) : QString();
}

namespace {

// Holds references to the state and the result, so it must not outlive either; GetControlEnabling
// keeps all three as parameters or locals of one call.
class TRules {
public:
    TRules(const TSettingsState& s, TControlEnabling& r) : S(s), R(r) {}

    // insert replaces an existing entry, which is what lets a specific rule override the general
    // one set before it.
    void set(const QString& name, bool on) { R.enabled.insert(name, on); }
    int idx(const QString& name) const { return S.itemIndex(name); }
    bool ch(const QString& name) const { return S.checked(name); }

    // x264, x265, NVENC H.264, NVENC HEVC: prefix such as "H264_x264_".
    void encoderPanel(const QString& prefix, int encoderIndex, const QString& secondModeList,
                      const QString& twoPass, bool x26x, bool videoConvert) {
        // Says whether this panel belongs to the selected encoder, whereas videoConvert says only
        // that some encoder is selected.
        const bool chosen = idx(ControlNames::cbVideoEncoder) == encoderIndex;
        // The mode index follows the order of the EncodingMode list in the schema: 0 is bitrate, 1
        // is CRF or CQ, 2 is QP.
        const int mode = idx(u"cb" + prefix + u"EncodingMode");
        // Every control of the panel follows the encoder choice, except the ones set below.
        for (const QString& name : S.names())
            if (S.def(name)->panel == panel(encoderIndex))
                set(name, chosen);
        // The three value fields follow videoConvert and the mode, not chosen, and overwrite what
        // the loop above stored. At most one of them is enabled: mode 1 leaves the CRF or CQ list
        // on and turns bitrate and QP off.
        const bool bitrate = videoConvert && mode == 0;
        set(u"cb" + prefix + u"Bitrate", bitrate);
        set(u"cb" + prefix + secondModeList, videoConvert && mode == 1);
        set(u"cb" + prefix + u"QP", videoConvert && mode == 2);
        // The two families differ in their names. x264 and x265 have a two-pass box, useful only
        // with a target bitrate, and a numeric AQ strength with its own check box; NVENC has a
        // strength list that is unlocked by SpatialAQ.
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
    auto set = [&](const QString& name, bool on) { r.set(name, on); };
    auto setAction = [&](const char* name, bool on) { r.set(QString::fromLatin1(name), on); };
    auto idx = [&](const QString& name) { return state.itemIndex(name); };
    auto ch = [&](const QString& name) { return state.checked(name); };

    // Everything not named by a rule stays enabled.
    for (const QString& name : state.names())
        r.set(name, true);

    // Index 5 is copy and 6 is "None"; both make vc false, but copy still needs a source stream,
    // so cbVideoStream is tested against 6 alone.
    const int encoder = idx(ControlNames::cbVideoEncoder);
    const bool vc = IsVideoConvert(state);
    const bool ac = IsAudioConvert(state);

    // Video panel.
    set(ControlNames::cbVideoDecoder, vc);
    set(ControlNames::cbVideoFPS, vc);
    set(ControlNames::cbVideoAspect, vc);
    set(ControlNames::chVideoGopSize, vc);
    set(ControlNames::spedVideoGopSize, vc && ch(ControlNames::chVideoGopSize));
    set(ControlNames::cbVideoStream, encoder != 6);
    result.videoEncoderPanel = VideoEncoderPanelName(encoder);

    // Encoder panels.
    r.encoderPanel(QStringLiteral("H264_x264_"), 0, QStringLiteral("CRF"), ControlNames::chH264_x264_2pass,
                   true, vc);
    // The two-pass name is passed in whole because it cannot be built from the prefix: x265 spells
    // it "2Pass" and x264 "2pass".
    r.encoderPanel(QStringLiteral("H265_x265_"), 1, QStringLiteral("CRF"), ControlNames::chH265_x265_2Pass,
                   true, vc);
    // The empty two-pass name is not used, because x26x is false for NVENC.
    r.encoderPanel(QStringLiteral("H264_Nvidia_"), 2, QStringLiteral("CQ"), {}, false, vc);
    r.encoderPanel(QStringLiteral("H265_Nvidia_"), 3, QStringLiteral("CQ"), {}, false, vc);
    // Xvid has just two modes, 0 for bitrate and 1 for quality, so it does not go through
    // encoderPanel.
    const int xvidMode = idx(ControlNames::cbXvid_EncodingMode);
    set(ControlNames::cbXvid_Bitrate, vc && xvidMode == 0);
    set(ControlNames::cbXvid_Quality, vc && xvidMode == 1);

    // Filters.
    for (const QString& name :
         {ControlNames::cbResolution, ControlNames::cbInterlacing, ControlNames::udCropTop,
          ControlNames::udCropBottom, ControlNames::udCropLeft, ControlNames::udCropRight,
          ControlNames::chConvertColors, ControlNames::chBrightness, ControlNames::chSaturation,
          ControlNames::chFlipHorizontal, ControlNames::chFlipVertical, ControlNames::chNegative,
          ControlNames::chRotate})
        set(name, vc);
    // Item 1 of cbResolution is "Custom"; Auto and the listed sizes leave width and height
    // disabled.
    const bool custom = vc && idx(ControlNames::cbResolution) == 1;
    set(ControlNames::udResWidth, custom);
    set(ControlNames::udResHeight, custom);
    set(ControlNames::cbConvertColors, vc && ch(ControlNames::chConvertColors));
    set(ControlNames::tbBrightness, vc && ch(ControlNames::chBrightness));
    set(ControlNames::tbSaturation, vc && ch(ControlNames::chSaturation));
    set(ControlNames::cbRotate, vc && ch(ControlNames::chRotate));
    // The logo fields follow their check box alone and not vc.
    const bool delogo = ch(ControlNames::chDelogo);
    for (const QString& name :
         {ControlNames::spedDelogoX, ControlNames::spedDelogoY, ControlNames::spedDelogoWidth,
          ControlNames::spedDelogoHeight, ControlNames::chDelogo_ShowFrame})
        set(name, delogo);

    // Audio: pages first; the bit-rate rule asks which AAC page is shown.
    const int codec = idx(ControlNames::cbAudioCodec);
    // Auto, copy and "None" have no options of their own, so codec 0, 3 and 4 all give the "NONE"
    // page.
    result.audioPage = codec == 2   ? QStringLiteral("MP3")
                       : codec == 1 ? QStringLiteral("AAC")
                                    : QStringLiteral("NONE");
    // The AAC page is worked out whatever the codec is, so aacPage has a value even while
    // audioPage is not "AAC".
    const bool fdkPage = idx(ControlNames::cbAacEncoder) == 0;
    result.aacPage = fdkPage ? QStringLiteral("LIBFDK") : QStringLiteral("FFMPEG");
    const bool mp3 = codec == 2;
    const bool aac = codec == 1;

    set(ControlNames::cbAudioCodec, true);
    set(ControlNames::cbAudioTrackNo, codec != 4);
    set(ControlNames::cbAudioSampling, ac);
    set(ControlNames::cbAudioChannels, ac);
    set(ControlNames::tbAudioVolume, ac);
    // Starts from ac and can only be narrowed. For example, codec 1 with encoder 0 and bit-rate
    // mode 1 (VBR) ends up false, while codec 0 (Auto) keeps the value of ac.
    bool bitrate = ac;
    if (mp3)
        bitrate = bitrate && idx(ControlNames::cbMp3BitrateMode) != 2;
    else if (aac && fdkPage)
        bitrate = bitrate && idx(ControlNames::cbAacBitrateMode) == 0;
    else if (aac)
        bitrate = bitrate && !ch(ControlNames::chAacFFmpegQuality);
    set(ControlNames::cbAudioBitrate, bitrate);

    set(ControlNames::cbMp3BitrateMode, mp3);
    set(ControlNames::cbMp3AlgoQuality, mp3);
    set(ControlNames::chMp3Lowpass, mp3);
    set(ControlNames::spedMp3Lowpass, mp3 && ch(ControlNames::chMp3Lowpass));
    set(ControlNames::cbMp3Preset, mp3 && idx(ControlNames::cbMp3BitrateMode) == 2);
    // Index 0 is Auto and 2 is "2 - Stereo"; a stereo mode means nothing for mono.
    const int channels = idx(ControlNames::cbAudioChannels);
    set(ControlNames::cbMp3StereoMode, mp3 && (channels == 0 || channels == 2));

    set(ControlNames::cbAacPreset, idx(ControlNames::cbAacBitrateMode) == 1);
    set(ControlNames::cbAacProfile, aac);
    set(ControlNames::chAacLowpass, aac);
    set(ControlNames::spedAacLowpass, aac && ch(ControlNames::chAacLowpass));
    set(ControlNames::chAacFFmpegLowpass, aac);
    set(ControlNames::spedAacFFmpegLowpass, aac && ch(ControlNames::chAacFFmpegLowpass));
    set(ControlNames::cbAacFFmpegQuality, ch(ControlNames::chAacFFmpegQuality));

    // Time range.
    for (const char* which : {"Start", "End"}) {
        // Builds names such as "chTimeStart" and "udTimeEndMs", which must match the ones
        // addAdditional puts together.
        const QString w = QString::fromLatin1(which);
        const bool on = state.checked(u"chTime" + w);
        for (const char* part : {"H", "M", "S", "Ms"})
            r.set(u"udTime" + w + QString::fromLatin1(part), on);
    }

    // Output directory.
    const bool customDir = idx(ControlNames::cbOutDirMode) == 4;
    set(ControlNames::cbOutDir, customDir);
    // Actions are not controls of the schema, so the loop at the start gives them no entry.
    for (const char* name : {"actBrowseOutDir", "actEditOutputDirList", "actExploreOutDir"})
        setAction(name, customDir);

    setAction("actPreview_Filters", fileListHasRows);
    setAction("actPreview_Encoding", fileListHasRows);
    return result;
}
