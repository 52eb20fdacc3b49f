#include "base/state/CodecSelection.h"

#include "base/state/SettingsState.h"

namespace {
int videoEncoder(const TSettingsState& s) {
    return s.itemIndex(QStringLiteral("cbVideoEncoder"));
}
int audioCodec(const TSettingsState& s) {
    return s.itemIndex(QStringLiteral("cbAudioCodec"));
}
} // namespace

QString GetVideoCodecStr(const TSettingsState& state) {
    switch (videoEncoder(state)) {
    case 1:
        return QStringLiteral("libx265");
    case 2:
        return QStringLiteral("h264_nvenc");
    case 3:
        return QStringLiteral("hevc_nvenc");
    case 4:
        return QStringLiteral("libxvid");
    case 5:
        return QStringLiteral("copy");
    case 6:
        return {};
    default:
        return QStringLiteral("libx264");
    }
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
        return fdk;
    case 1:
        return state.itemIndex(QStringLiteral("cbAacEncoder")) == 1 ? QStringLiteral("aac") : fdk;
    case 2:
        return QStringLiteral("libmp3lame");
    case 3:
        return QStringLiteral("copy");
    case 4:
        return {};
    default:
        return fdk;
    }
}

QString GetExt(const TSettingsState& state, bool includeDot) {
    QString ext;
    switch (state.itemIndex(QStringLiteral("cbOutputFormat"))) {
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

bool IsVideoConvert(const TSettingsState& s) {
    const int i = videoEncoder(s);
    return i >= 0 && i <= 4;
}

bool IsAudioConvert(const TSettingsState& s) {
    const int i = audioCodec(s);
    return i >= 0 && i <= 2;
}
