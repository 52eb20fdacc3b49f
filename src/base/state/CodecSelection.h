#pragma once

#include <QSet>
#include <QString>

class TSettingsState;

// FFmpeg video encoder of cbVideoEncoder ("libx264", "libx265", "h264_nvenc", "hevc_nvenc",
// "libxvid", "copy"; empty for "None"; "libx264" for an index outside the list).
QString GetVideoCodecStr(const TSettingsState& state);

// FFmpeg audio encoder of cbAudioCodec. Auto gives "libmp3lame" with Xvid and otherwise
// "libfdk_aac", or "aac" when ffmpegEncoders is not empty and lacks "libfdk_aac" (the located
// FFmpeg cannot encode it). AAC gives "libfdk_aac" or "aac" by cbAacEncoder, MP3 "libmp3lame",
// copy "copy", "None" empty; any other index "libfdk_aac". An explicit choice is never changed.
// ffmpegEncoders: the encoder names of the located FFmpeg (GetFFmpegEncoders); empty = unknown.
QString GetAudioCodecStr(const TSettingsState& state, const QSet<QString>& ffmpegEncoders = {});

// Output extension of cbOutputFormat: "mp4", "m4v", "mkv" (empty for another index), with a
// leading "." when includeDot.
QString GetExt(const TSettingsState& state, bool includeDot);

// Video encoder choice (cbVideoEncoder index 0 … 6).
bool cvH264_x264(const TSettingsState& state);
bool cvH265_x265(const TSettingsState& state);
bool cvH264_Nvidia(const TSettingsState& state);
bool cvH265_Nvidia(const TSettingsState& state);
bool cvXvid(const TSettingsState& state);
bool cvCopy(const TSettingsState& state);
bool cvDontCopy(const TSettingsState& state);
// Audio codec choice (cbAudioCodec index 3 and 4).
bool caCopy(const TSettingsState& state);
bool caDontCopy(const TSettingsState& state);

// The video is encoded (encoder index 0 … 4) / the audio is encoded (codec index 0 … 2).
bool IsVideoConvert(const TSettingsState& state);
bool IsAudioConvert(const TSettingsState& state);
