/*
 * Translates the drop-down indexes kept in the settings state into FFmpeg encoder names, a file
 * extension and yes/no answers. The index numbers are written out here, so reordering a drop-down
 * list or its choice table means changing the matching cases and predicates as well.
 */
#include "base/state/CodecSelection.h"

#include "base/state/ControlNames.h"
#include "base/state/EncoderChoices.h"
#include "base/state/SettingsState.h"

namespace {
int videoEncoder(const TSettingsState& s) {
    return s.itemIndex(ControlNames::cbVideoEncoder);
}
int audioCodec(const TSettingsState& s) {
    return s.itemIndex(ControlNames::cbAudioCodec);
}
} // namespace

QString GetVideoCodecStr(const TSettingsState& state) {
    // An index outside the list encodes with the first entry.
    const TVideoEncoderChoice* choice = VideoEncoderChoice(videoEncoder(state));
    // Entry 0 has to exist, since the fallback pointer is used without a check.
    return QString::fromUtf16((choice ? choice : VideoEncoderChoice(0))->FFmpegName);
}

QString GetAudioCodecStr(const TSettingsState& state, const QSet<QString>& ffmpegEncoders) {
    const QString fdk = QStringLiteral("libfdk_aac");
    switch (audioCodec(state)) {
    case 0:
        if (cvXvid(state))
            return QStringLiteral("libmp3lame");
        // The automatic choice must be something the located FFmpeg can encode.
        if (!ffmpegEncoders.isEmpty() && !ffmpegEncoders.contains(fdk))
            return QStringLiteral("aac");
        // An empty encoder set means the list is not known, and the choice then stays with
        // libfdk_aac.
        return fdk;
    case 1:
        // An explicit AAC choice is taken as it is, without consulting the encoder set.
        return state.itemIndex(ControlNames::cbAacEncoder) == 1 ? QStringLiteral("aac") : fdk;
    case 2:
        return QStringLiteral("libmp3lame");
    case 3:
        return QStringLiteral("copy");
    case 4:
        // Index 4 is the one caDontCopy() tests: no audio, hence no encoder name.
        return {};
    default:
        return fdk;
    }
}

QString GetExt(const TSettingsState& state, bool includeDot) {
    QString ext;
    switch (state.itemIndex(ControlNames::cbOutputFormat)) {
    case 0:
        ext = QStringLiteral("mp4");
        break;
    case 1:
        ext = QStringLiteral("m4v");
        break;
    case 2:
        ext = QStringLiteral("mkv");
        break;
    default:
        // Returns before the dot is added, so an unknown format never yields a lone ".", while
        // index 2 with the dot gives ".mkv".
        return {};
    }
    return includeDot ? u'.' + ext : ext;
}

bool cvH264_x264(const TSettingsState& s) {
    return videoEncoder(s) == 0;
}
bool cvH265_x265(const TSettingsState& s) {
    return videoEncoder(s) == 1;
}
bool cvH264_Nvidia(const TSettingsState& s) {
    return videoEncoder(s) == 2;
}
bool cvH265_Nvidia(const TSettingsState& s) {
    return videoEncoder(s) == 3;
}
bool cvXvid(const TSettingsState& s) {
    return videoEncoder(s) == 4;
}
bool cvCopy(const TSettingsState& s) {
    return videoEncoder(s) == 5;
}
bool cvDontCopy(const TSettingsState& s) {
    return videoEncoder(s) == 6;
}
bool caCopy(const TSettingsState& s) {
    return audioCodec(s) == 3;
}
bool caDontCopy(const TSettingsState& s) {
    return audioCodec(s) == 4;
}

// An index without a table entry counts as not converting, although GetVideoCodecStr() still names
// the first encoder for it.
bool IsVideoConvert(const TSettingsState& s) {
    const TVideoEncoderChoice* choice = VideoEncoderChoice(videoEncoder(s));
    return choice && choice->Kind == TVideoEncoderKind::Encode;
}

bool IsAudioConvert(const TSettingsState& s) {
    const TAudioCodecChoice* choice = AudioCodecChoice(audioCodec(s));
    // The test excludes two kinds instead of listing the accepted ones, so a newly added kind
    // counts as converting.
    return choice && choice->Kind != TAudioCodecKind::Copy && choice->Kind != TAudioCodecKind::None;
}
