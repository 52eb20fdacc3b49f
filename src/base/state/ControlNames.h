#pragma once

#include <QString>
#include <QStringList>

// The names of the settings controls that code outside the control schema reads or writes, one
// constant per name, so a misspelt name fails to compile instead of reading nothing. Every one is
// a control of the schema (a test checks it).
// clang-format off
#define VIDARRO_CONTROL_NAMES(X) \
    X(cbOutputFormat) X(cbOutputExists) X(cbOutDirMode) X(cbOutDir) X(cbOutputFilePrefix) \
    X(cbOutputFileSuffix) X(chKeepDates) X(chSaveHtml) X(chDontCopyMetadata) X(chDontCopyChapters) \
    X(chCopySubtitles) X(cbAfterConversion) X(cbVideoEncoder) X(cbVideoDecoder) X(cbResolution) \
    X(cbInterlacing) X(cbVideoAspect) X(meVideoFilters) X(cbAudioCodec) X(cbAacEncoder) \
    X(cbAudioBitrate) X(cbMp3StereoMode) X(tbAudioVolume) X(tbBrightness) X(tbSaturation) X(meParams) \
    X(cbAacBitrateMode) X(cbAacFFmpegEncodingMethod) X(cbAacFFmpegProfile) X(cbAacFFmpegQuality) \
    X(cbAacPreset) X(cbAacProfile) X(cbAudioChannels) X(cbAudioSampling) X(cbAudioTrackNo) \
    X(cbConvertColors) X(cbH265_Nvidia_Tier) X(cbMp3AlgoQuality) X(cbMp3BitReservoir) \
    X(cbMp3BitrateMode) X(cbMp3Preset) X(cbRotate) X(cbVideoFPS) X(cbVideoStream) X(chAacFFmpegLowpass) \
    X(chAacFFmpegQuality) X(chAacLowpass) X(chBrightness) X(chConvertColors) X(chDelogo) \
    X(chDelogo_ShowFrame) X(chFlipHorizontal) X(chFlipVertical) X(chH264_x264_2pass) \
    X(chH265_x265_2Pass) X(chMp3Lowpass) X(chNegative) X(chRotate) X(chSaturation) X(chTimeEnd) \
    X(chTimeStart) X(chVideoGopSize) X(spedAacFFmpegLowpass) X(spedAacLowpass) X(spedDelogoHeight) \
    X(spedDelogoWidth) X(spedDelogoX) X(spedDelogoY) X(spedMp3Lowpass) X(spedVideoGopSize) \
    X(udCropBottom) X(udCropLeft) X(udCropRight) X(udCropTop) X(udResHeight) X(udResWidth) \
    X(cbXvid_Bitrate) X(cbXvid_EncodingMode) X(cbXvid_Quality)
// clang-format on

namespace ControlNames {
#define VIDARRO_CONTROL_NAME(name) inline const QString name = QStringLiteral(#name);
VIDARRO_CONTROL_NAMES(VIDARRO_CONTROL_NAME)
#undef VIDARRO_CONTROL_NAME

// Every name above, in the order of the list.
inline QStringList all() {
#define VIDARRO_CONTROL_NAME(name) QStringLiteral(#name),
    return {VIDARRO_CONTROL_NAMES(VIDARRO_CONTROL_NAME)};
#undef VIDARRO_CONTROL_NAME
}
} // namespace ControlNames
