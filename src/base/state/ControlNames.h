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
    X(cbAudioBitrate) X(cbMp3StereoMode) X(tbAudioVolume) X(tbBrightness) X(tbSaturation) X(meParams)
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
