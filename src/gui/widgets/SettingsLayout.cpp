#include "gui/widgets/SettingsLayout.h"

#include <QHash>
#include <QRegularExpression>
#include <iterator>

namespace {

// clang-format off
const TControlLayoutHint kHints[] = {
    // Output
    {"cbOutputFormat", "Main.cbOutputFormat", "Output format:", false, "", ""},
    {"cbOutputExists", "Main.lblIfOutputExists", "If the output file exists:", false, "", ""},
    {"cbOutDirMode", "Main.OutputDir", "Output directory:", false, "", ""},
    {"cbOutputFilePrefix", "Main.cbOutputFilePrefix", "File name prefix:", false, "", ""},
    {"cbOutputFileSuffix", "Main.cbOutputFileSuffix", "File name suffix:", false, "", ""},
    // Video
    {"cbVideoEncoder", "Main.cbVideoEncoder", "Encoder:", false, "", ""},
    {"cbVideoDecoder", "Main.cbVideoDecoder", "Decoder:", false, "", ""},
    {"cbVideoFPS", "Main.lblVideoFPS", "Frame rate (FPS):", false, "", ""},
    {"cbVideoAspect", "Main.lblVideoAspect", "Display aspect:", false, "", ""},
    {"spedVideoGopSize", "", "", true, "", ""},
    {"cbVideoStream", "Main.lblVideoStream", "Video stream:", false, "", ""},
    // Encoder panels (every encoder)
    {"cb*EncodingMode", "Main.lblVideoEncodingMode", "Encoding mode:", false, "", ""},
    {"cb*Bitrate", "Main.lblBitrate", "Bitrate:", false, "kbit/s", ""},
    {"cb*CRF", "Main.lblCRF", "CRF:", false, "", ""},
    {"cb*CQ", "Main.lblCQ", "CQ:", false, "", ""},
    {"cb*QP", "Main.lblQP", "QP:", false, "", ""},
    {"cb*Quality", "Main.lblQuality", "Quality:", false, "", ""},
    {"cb*Preset", "Main.lblVideoPreset", "Preset:", false, "", ""},
    {"cb*Tune", "Main.lblVideoTune", "Tune:", false, "", ""},
    {"cb*Profile", "Main.lblVideoProfile", "Profile:", false, "", ""},
    {"cb*Level", "Main.lblVideoLevel", "Level:", false, "", ""},
    {"cb*Tier", "Main.lblTier", "Tier:", false, "", ""},
    {"cb*Threads", "Main.lblVideoThreads", "Threads:", false, "", ""},
    {"cb*Subme", "Main.lblSubme", "Subpixel ME:", false, "", ""},
    {"cb*PixelFormat", "Main.lblPixelFormat", "Pixel format:", false, "", ""},
    {"cb*AqMode", "Main.lblAqMode", "AQ mode:", false, "", ""},
    {"sped*RcLookahead", "Main.lblRcLookahead", "Frames:", false, "", ""},
    {"cb*WeightB", "Main.lblWeightB", "Weighted B-frames:", false, "", ""},
    {"cb*WeightP_Method", "Main.lblWeightP", "Weighted P-frames:", false, "", ""},
    {"cb*WeightP", "Main.lblWeightP", "Weighted P-frames:", false, "", ""},
    {"sped*AqStrength", "Main.lblAqStrength", "Strength:", false, "", ""},
    {"cb*AqStrength", "Main.lblAqStrength", "Strength:", false, "", ""},
    {"cb*RdoLevel", "Main.lblRdoLevel", "RDO level:", false, "", ""},
    {"cb*MeMethod", "Main.lblMeMethod", "ME method:", false, "", ""},
    {"cb*Coder", "Main.lblCoder", "Coder:", false, "", ""},
    {"cb*DirectPred", "Main.lblDirectPred", "Direct prediction:", false, "", ""},
    {"cb*Gpu", "Main.lblGpu", "GPU:", false, "", ""},
    {"cb*RateControl", "Main.lblRateControl", "Rate control:", false, "", ""},
    {"cb*Multipass", "Main.lblMultipass", "Multipass:", false, "", ""},
    {"cb*Gmc", "Main.lblGmc", "Global motion comp.:", false, "", ""},
    {"cb*MeQuality", "Main.lblMeQuality", "ME quality:", false, "", ""},
    {"cb*MpegQuant", "Main.lblMpegQuant", "Quantization type:", false, "", ""},
    // Video filters
    {"cbResolution", "Main.lblResolution", "Resolution:", false, "", ""},
    {"udResWidth", "Main.lblResCustom", "Width, height:", false, "X", ""},
    {"udResHeight", "", "", true, "", ""},
    {"cbInterlacing", "Main.lblInterlacing", "Deinterlacing:", false, "", ""},
    {"cbConvertColors", "", "", true, "", ""},
    {"tbBrightness", "", "", true, "", ""},
    {"tbSaturation", "", "", true, "", ""},
    {"chFlipHorizontal", "Main.chFlipHorizontal", "Flip horizontal", false, "", ""},
    {"chFlipVertical", "Main.chFlipVertical", "Flip vertical", true, "", ""},
    {"chNegative", "Main.chNegative", "Negative", true, "", ""},
    {"cbRotate", "", "", true, "", ""},
    {"udCropTop", "Main.lblCropTop", "Crop top:", false, "", ""},
    {"udCropBottom", "Main.lblCropBottom", "bottom:", true, "", ""},
    {"udCropLeft", "Main.lblCropLeft", "Crop left:", false, "", ""},
    {"udCropRight", "Main.lblCropRight", "right:", true, "", ""},
    {"chDelogo", "Main.lblDelogo", "Logo removal:", false, "", ""},
    {"spedDelogoX", "Main.lblDelogoX", "X:", false, "", ""},
    {"spedDelogoY", "Main.lblDelogoY", "Y:", true, "", ""},
    {"spedDelogoWidth", "Main.spedDelogoWidth", "Width:", false, "", ""},
    {"spedDelogoHeight", "Main.spedDelogoHeight", "Height:", true, "", ""},
    {"meVideoFilters", "Main.meVideoFilters", "Additional filters:", false, "", ""},
    // Audio
    {"cbAudioCodec", "Main.lblAudioCodec", "Audio encoder:", false, "", ""},
    {"cbAudioBitrate", "Main.lblAudioBitrate", "Bitrate:", false, "kbit/s", ""},
    {"cbAudioSampling", "Main.lblAudioSampling", "Sampling rate:", false, "Hz", ""},
    {"cbAudioChannels", "Main.lblAudioChannels", "Channels:", false, "", ""},
    {"tbAudioVolume", "Main.lblAudioVolume", "Volume:", false, "", ""},
    {"cbAudioTrackNo", "Main.gbAudioTrackNo", "Audio track:", false, "", ""},
    {"cbAacEncoder", "Main.AacEncoder", "AAC encoder:", false, "", "AAC"},
    {"cbAacBitrateMode", "Main.cbAacBitrateMode", "Bitrate mode:", false, "", "LIBFDK"},
    {"cbAacPreset", "Main.lblAacVbrMode", "VBR mode:", false, "", "LIBFDK"},
    {"cbAacProfile", "Main.lblVideoProfile", "Profile:", false, "", "LIBFDK"},
    {"chAacLowpass", "", "", false, "", "LIBFDK"},
    {"spedAacLowpass", "", "", true, "Hz", "LIBFDK"},
    {"cbAacFFmpegEncodingMethod", "Main.cbAacFFmpegEncodingMethod", "Encoding method:", false, "", "FFMPEG"},
    {"cbAacFFmpegProfile", "Main.cbAacFFmpegProfile", "Profile:", false, "", "FFMPEG"},
    {"chAacFFmpegLowpass", "", "", false, "", "FFMPEG"},
    {"spedAacFFmpegLowpass", "", "", true, "Hz", "FFMPEG"},
    {"chAacFFmpegQuality", "", "", false, "", "FFMPEG"},
    {"cbAacFFmpegQuality", "", "", true, "", "FFMPEG"},
    {"cbMp3BitrateMode", "Main.cbMp3BitrateMode", "Bitrate mode:", false, "", "MP3"},
    {"cbMp3Preset", "Main.cbMp3Preset", "VBR preset:", false, "", "MP3"},
    {"cbMp3AlgoQuality", "Main.cbMp3AlgoQuality", "Algorithm quality:", false, "", "MP3"},
    {"chMp3Lowpass", "", "", false, "", "MP3"},
    {"spedMp3Lowpass", "", "", true, "Hz", "MP3"},
    {"cbMp3StereoMode", "Main.cbMp3StereoMode", "Stereo mode:", false, "", "MP3"},
    {"cbMp3BitReservoir", "Main.cbMp3BitReservoir", "Bit reservoir:", false, "", "MP3"},
    // Additional
    {"udTimeStartH", "", "", false, "lblTimeH", ""},
    {"udTimeStartM", "", "", true, "lblTimeM", ""},
    {"udTimeStartS", "", "", true, "lblTimeS", ""},
    {"udTimeStartMs", "", "", true, "lblTimeMs", ""},
    {"udTimeEndH", "", "", false, "lblTimeH", ""},
    {"udTimeEndM", "", "", true, "lblTimeM", ""},
    {"udTimeEndS", "", "", true, "lblTimeS", ""},
    {"udTimeEndMs", "", "", true, "lblTimeMs", ""},
    {"cbAfterConversion", "Main.lblAfterConversion", "After conversion:", false, "", ""},
};

const TPanelLayout kPanels[] = {
    {"fpOutput", "Main.cpOutput", "Output", true},
    {"fpProfile", "Main.cpProfile", "Profile", true},
    {"fpVideo", "Main.cpVideo", "Video settings", true},
    {"fpVideo_H264_x264", "Main.cpVideoEncoder_H264_x264", "Video - H.264 encoder - x264", true},
    {"fpVideo_H265_x265", "Main.cpVideoEncoder_H265_x265", "Video - H.265 encoder - x265", false},
    {"fpVideo_H264_Nvidia", "Main.cpVideoEncoder_H264_Nvidia", "Video - H.264 encoder - Nvidia", false},
    {"fpVideo_H265_Nvidia", "Main.cpVideoEncoder_H265_Nvidia", "Video - H.265 encoder - Nvidia", false},
    {"fpVideo_Xvid", "Main.cpVideoEncoder_Xvid", "Video - Xvid encoder", false},
    {"fpVideoFilters", "Main.cpVideoFilters", "Video - Filters", false},
    {"fpAudio", "Main.cpAudio", "Audio settings", true},
    {"fpAdditional", "Main.cpAdditional", "Additional settings", false},
};
// clang-format on

const QRegularExpression& encoderPrefix() {
    static const QRegularExpression re(
        QStringLiteral("^(cb|ch|sped)(H264_x264|H265_x265|H264_Nvidia|H265_Nvidia|Xvid)_"));
    return re;
}

} // namespace

const TControlLayoutHint* FindControlLayoutHint(const QString& controlName) {
    static const QHash<QString, const TControlLayoutHint*> byName = [] {
        QHash<QString, const TControlLayoutHint*> map;
        for (const TControlLayoutHint& hint : kHints)
            map.insert(QString::fromLatin1(hint.control), &hint);
        return map;
    }();
    if (const TControlLayoutHint* hint = byName.value(controlName))
        return hint;
    const QRegularExpressionMatch match = encoderPrefix().match(controlName);
    if (!match.hasMatch())
        return nullptr;
    return byName.value(match.captured(1) + u'*' + controlName.mid(match.capturedLength()));
}

const TPanelLayout* SettingsPanelLayouts(int& count) {
    count = int(std::size(kPanels));
    return kPanels;
}
