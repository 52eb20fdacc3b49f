/*
 * Holds the layout tables of the settings window and the lookups into them. kHints describes
 * single controls, kPanels the panels; both are constant, and callers get pointers into them that
 * stay valid for the whole run and must not be freed. FindControlLayoutHint() tries the control's
 * exact name first, then a shared name in which "*" replaces the encoder part, so one row such as
 * "cb*Preset" serves the same option of every encoder. The "*" is an ordinary character of the
 * key, not a search pattern.
 */
#include "gui/widgets/SettingsLayout.h"

#include <QHash>
#include <QRegularExpression>
#include <iterator>

namespace {

// clang-format off
const TControlLayoutHint kHints[] = {
    // Output
    {"cbOutputFormat", "Main.cbOutputFormat", false, "", ""},
    {"cbOutputExists", "Main.lblIfOutputExists", false, "", ""},
    {"cbOutDirMode", "Main.OutputDir", false, "", ""},
    {"cbOutputFilePrefix", "Main.cbOutputFilePrefix", false, "", ""},
    {"cbOutputFileSuffix", "Main.cbOutputFileSuffix", false, "", ""},
    // Video
    {"cbVideoEncoder", "Main.cbVideoEncoder", false, "", ""},
    {"cbVideoDecoder", "Main.cbVideoDecoder", false, "", ""},
    {"cbVideoFPS", "Main.lblVideoFPS", false, "", ""},
    {"cbVideoAspect", "Main.lblVideoAspect", false, "", ""},
    {"spedVideoGopSize", "", true, "", ""},
    {"cbVideoStream", "Main.lblVideoStream", false, "", ""},
    // Encoder panels (every encoder)
    {"cb*EncodingMode", "Main.lblVideoEncodingMode", false, "", ""},
    {"cb*Bitrate", "Main.lblBitrate", false, "kbit/s", ""},
    {"cb*CRF", "Main.lblCRF", false, "", ""},
    {"cb*CQ", "Main.lblCQ", false, "", ""},
    {"cb*QP", "Main.lblQP", false, "", ""},
    {"cb*Quality", "Main.lblQuality", false, "", ""},
    {"cb*Preset", "Main.lblVideoPreset", false, "", ""},
    {"cb*Tune", "Main.lblVideoTune", false, "", ""},
    {"cb*Profile", "Main.lblVideoProfile", false, "", ""},
    {"cb*Level", "Main.lblVideoLevel", false, "", ""},
    {"cb*Tier", "Main.lblTier", false, "", ""},
    {"cb*Threads", "Main.lblVideoThreads", false, "", ""},
    {"cb*Subme", "Main.lblSubme", false, "", ""},
    {"cb*PixelFormat", "Main.lblPixelFormat", false, "", ""},
    {"cb*AqMode", "Main.lblAqMode", false, "", ""},
    {"sped*RcLookahead", "Main.lblRcLookahead", false, "", ""},
    {"cb*WeightB", "Main.lblWeightB", false, "", ""},
    {"cb*WeightP_Method", "Main.lblWeightP", false, "", ""},
    {"cb*WeightP", "Main.lblWeightP", false, "", ""},
    {"sped*AqStrength", "Main.lblAqStrength", false, "", ""},
    {"cb*AqStrength", "Main.lblAqStrength", false, "", ""},
    {"cb*RdoLevel", "Main.lblRdoLevel", false, "", ""},
    {"cb*MeMethod", "Main.lblMeMethod", false, "", ""},
    {"cb*Coder", "Main.lblCoder", false, "", ""},
    {"cb*DirectPred", "Main.lblDirectPred", false, "", ""},
    {"cb*Gpu", "Main.lblGpu", false, "", ""},
    {"cb*RateControl", "Main.lblRateControl", false, "", ""},
    {"cb*Multipass", "Main.lblMultipass", false, "", ""},
    {"cb*Gmc", "Main.lblGmc", false, "", ""},
    {"cb*MeQuality", "Main.lblMeQuality", false, "", ""},
    {"cb*MpegQuant", "Main.lblMpegQuant", false, "", ""},
    // Video filters
    {"cbResolution", "Main.lblResolution", false, "", ""},
    {"udResWidth", "Main.lblResCustom", false, "X", ""},
    {"udResHeight", "", true, "", ""},
    {"cbInterlacing", "Main.lblInterlacing", false, "", ""},
    {"cbConvertColors", "", true, "", ""},
    {"tbBrightness", "", true, "", ""},
    {"tbSaturation", "", true, "", ""},
    {"chFlipHorizontal", "Main.chFlipHorizontal", false, "", ""},
    {"chFlipVertical", "Main.chFlipVertical", true, "", ""},
    {"chNegative", "Main.chNegative", true, "", ""},
    {"cbRotate", "", true, "", ""},
    {"udCropTop", "Main.lblCropTop", false, "", ""},
    {"udCropBottom", "Main.lblCropBottom", true, "", ""},
    {"udCropLeft", "Main.lblCropLeft", false, "", ""},
    {"udCropRight", "Main.lblCropRight", true, "", ""},
    {"chDelogo", "Main.lblDelogo", false, "", ""},
    {"spedDelogoX", "Main.lblDelogoX", false, "", ""},
    {"spedDelogoY", "Main.lblDelogoY", true, "", ""},
    {"spedDelogoWidth", "Main.spedDelogoWidth", false, "", ""},
    {"spedDelogoHeight", "Main.spedDelogoHeight", true, "", ""},
    {"meVideoFilters", "Main.meVideoFilters", false, "", ""},
    // Audio
    {"cbAudioCodec", "Main.lblAudioCodec", false, "", ""},
    {"cbAudioBitrate", "Main.lblAudioBitrate", false, "kbit/s", ""},
    {"cbAudioSampling", "Main.lblAudioSampling", false, "Hz", ""},
    {"cbAudioChannels", "Main.lblAudioChannels", false, "", ""},
    {"tbAudioVolume", "Main.lblAudioVolume", false, "", ""},
    {"cbAudioTrackNo", "Main.gbAudioTrackNo", false, "", ""},
    {"cbAacEncoder", "Main.AacEncoder", false, "", "AAC"},
    {"cbAacBitrateMode", "Main.cbAacBitrateMode", false, "", "LIBFDK"},
    {"cbAacPreset", "Main.lblAacVbrMode", false, "", "LIBFDK"},
    {"cbAacProfile", "Main.lblVideoProfile", false, "", "LIBFDK"},
    {"chAacLowpass", "", false, "", "LIBFDK"},
    {"spedAacLowpass", "", true, "Hz", "LIBFDK"},
    {"cbAacFFmpegEncodingMethod", "Main.cbAacFFmpegEncodingMethod", false, "", "FFMPEG"},
    {"cbAacFFmpegProfile", "Main.cbAacFFmpegProfile", false, "", "FFMPEG"},
    {"chAacFFmpegLowpass", "", false, "", "FFMPEG"},
    {"spedAacFFmpegLowpass", "", true, "Hz", "FFMPEG"},
    {"chAacFFmpegQuality", "", false, "", "FFMPEG"},
    {"cbAacFFmpegQuality", "", true, "", "FFMPEG"},
    {"cbMp3BitrateMode", "Main.cbMp3BitrateMode", false, "", "MP3"},
    {"cbMp3Preset", "Main.cbMp3Preset", false, "", "MP3"},
    {"cbMp3AlgoQuality", "Main.cbMp3AlgoQuality", false, "", "MP3"},
    {"chMp3Lowpass", "", false, "", "MP3"},
    {"spedMp3Lowpass", "", true, "Hz", "MP3"},
    {"cbMp3StereoMode", "Main.cbMp3StereoMode", false, "", "MP3"},
    {"cbMp3BitReservoir", "Main.cbMp3BitReservoir", false, "", "MP3"},
    // Additional
    {"udTimeStartH", "", false, "lblTimeH", ""},
    {"udTimeStartM", "", true, "lblTimeM", ""},
    {"udTimeStartS", "", true, "lblTimeS", ""},
    {"udTimeStartMs", "", true, "lblTimeMs", ""},
    {"udTimeEndH", "", false, "lblTimeH", ""},
    {"udTimeEndM", "", true, "lblTimeM", ""},
    {"udTimeEndS", "", true, "lblTimeS", ""},
    {"udTimeEndMs", "", true, "lblTimeMs", ""},
    {"cbAfterConversion", "Main.lblAfterConversion", false, "", ""},
};

// Handed out as it stands, so callers see the panels in this order. The five encoder panels carry
// the same encoder names as encoderPrefix(); a new encoder needs its name there too, or its
// controls will not reach the shared "*" rows.
const TPanelLayout kPanels[] = {
    {"fpOutput", "Main.cpOutput", true},
    {"fpProfile", "Main.cpProfile", true},
    {"fpVideo", "Main.cpVideo", true},
    {"fpVideo_H264_x264", "Main.cpVideoEncoder_H264_x264", true},
    {"fpVideo_H265_x265", "Main.cpVideoEncoder_H265_x265", false},
    {"fpVideo_H264_Nvidia", "Main.cpVideoEncoder_H264_Nvidia", false},
    {"fpVideo_H265_Nvidia", "Main.cpVideoEncoder_H265_Nvidia", false},
    {"fpVideo_Xvid", "Main.cpVideoEncoder_Xvid", false},
    {"fpVideoFilters", "Main.cpVideoFilters", false},
    {"fpAudio", "Main.cpAudio", true},
    {"fpAdditional", "Main.cpAdditional", false},
};
// clang-format on

const QRegularExpression& encoderPrefix() {
    // Group 1 is the control's kind, group 2 the encoder. The anchor and the closing underscore
    // keep general names out: "cbVideoEncoder" does not match, while "cbXvid_Quality" matches with
    // "cbXvid_". Matching is case-sensitive. The expression is compiled once, at the first call.
    static const QRegularExpression re(
        QStringLiteral("^(cb|ch|sped)(H264_x264|H265_x265|H264_Nvidia|H265_Nvidia|Xvid)_"));
    return re;
}

} // namespace

// Returns nullptr when neither the exact nor the shared name has a row, so callers must check the
// result. A row with the control's full name wins over the shared one, which allows an exception
// for a single encoder without touching the others.
const TControlLayoutHint* FindControlLayoutHint(const QString& controlName) {
    // Built at the first call and kept. The values point into kHints, which is never changed or
    // moved, so they cannot dangle.
    static const QHash<QString, const TControlLayoutHint*> byName = [] {
        QHash<QString, const TControlLayoutHint*> map;
        // Names have to be unique: insert() replaces an existing key, so of two rows with the same
        // name the later one would win. Apart from that, the order of the rows has no effect on
        // the lookup.
        for (const TControlLayoutHint& hint : kHints)
            map.insert(QString::fromLatin1(hint.control), &hint);
        return map;
    }();
    // value() yields a null pointer for an unknown name, which leads on to the shared lookup.
    if (const TControlLayoutHint* hint = byName.value(controlName))
        return hint;
    // Names without an encoder prefix end here: "cbAacPreset" is found by its own row or not at
    // all, and never falls back to "cb*Preset".
    const QRegularExpressionMatch match = encoderPrefix().match(controlName);
    if (!match.hasMatch())
        return nullptr;
    // Swaps the encoder part for "*": for "cbH264_x264_Preset" the match is 12 characters long,
    // group 1 is "cb" and the rest is "Preset", giving "cb*Preset". The kind stays in the key, so
    // "sped*AqStrength" and "cb*AqStrength" are separate rows. The table has no "ch*" row, so an
    // encoder's check box gets a hint just from a row with its full name.
    return byName.value(match.captured(1) + u'*' + controlName.mid(match.capturedLength()));
}

// Gives the panel table as a pointer to its first row and writes its length to count, whose old
// value is ignored. There is no end marker, so a loop over the rows has to stop at count.
const TPanelLayout* SettingsPanelLayouts(int& count) {
    // Taken from the array itself, so adding or removing a row needs no change here.
    count = int(std::size(kPanels));
    return kPanels;
}
