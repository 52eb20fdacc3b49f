/*
 * Holds three constant tables that turn the item index of the video encoder, audio codec and
 * output folder lists into names and kinds. Lookups go through one bounds-checked helper and
 * return pointers into the tables, which live for the whole run and are not owned by the caller.
 * For output folders a reverse search turns a settings word back into an index.
 */
#include "base/state/EncoderChoices.h"

namespace {

// clang-format off
constexpr TVideoEncoderChoice kVideoEncoders[VideoEncoderChoiceCount] = {
    {u"libx264",    u"H264_x264",   u"fpVideo_H264_x264",   u"x264",       TVideoEncoderKind::Encode},
    {u"libx265",    u"H265_x265",   u"fpVideo_H265_x265",   u"x265",       TVideoEncoderKind::Encode},
    {u"h264_nvenc", u"H264_Nvidia", u"fpVideo_H264_Nvidia", u"h264_nvenc", TVideoEncoderKind::Encode},
    {u"hevc_nvenc", u"H265_Nvidia", u"fpVideo_H265_Nvidia", u"hevc_nvenc", TVideoEncoderKind::Encode},
    {u"libxvid",    u"Xvid",        u"fpVideo_Xvid",        u"Xvid",       TVideoEncoderKind::Encode},
    {u"copy",       u"",            u"",                    u"VIDEO COPY", TVideoEncoderKind::Copy},
    {u"",           u"",            u"",                    u"NO VIDEO",   TVideoEncoderKind::None},
};

// Row order is item order: index 3 is AUDIO COPY. A row left out would still compile but be
// zero-filled, with a null NameToken and the kind Auto.
constexpr TAudioCodecChoice kAudioCodecs[AudioCodecChoiceCount] = {
    {u"",           TAudioCodecKind::Auto},
    {u"AAC",        TAudioCodecKind::Aac},
    {u"MP3",        TAudioCodecKind::Mp3},
    {u"AUDIO COPY", TAudioCodecKind::Copy},
    {u"NO AUDIO",   TAudioCodecKind::None},
};

constexpr TOutDirModeChoice kOutDirModes[OutDirModeChoiceCount] = {
    {u"THESAME"}, {u"DESKTOP"}, {u"MYVIDEOS"}, {u"MYDOCUMENTS"}, {u"CUSTOM"},
};
// clang-format on

template <class T, int N> const T* entry(const T (&table)[N], int index) {
    return index >= 0 && index < N ? &table[index] : nullptr;
}

} // namespace

const TVideoEncoderChoice* VideoEncoderChoice(int index) {
    return entry(kVideoEncoders, index);
}

const TAudioCodecChoice* AudioCodecChoice(int index) {
    return entry(kAudioCodecs, index);
}

const TOutDirModeChoice* OutDirModeChoice(int index) {
    return entry(kOutDirModes, index);
}

int OutDirModeIndex(const QString& word) {
    const QString w = word.trimmed();
    // Returns at the first match: " desktop " is trimmed and matches DESKTOP at index 1.
    for (int i = 0; i < OutDirModeChoiceCount; ++i)
        if (w.compare(QStringView(kOutDirModes[i].SettingsWord), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
