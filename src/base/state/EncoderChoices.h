#pragma once

#include <QString>

// The entries of the encoder and output folder lists, in item order, with what each entry means
// to the rest of the program, so no file spells the lists out by index.

enum class TVideoEncoderKind { Encode, Copy, None };

struct TVideoEncoderChoice {
    const char16_t* FFmpegName; // "-c:v" value; empty for no video
    const char16_t* Group;      // settings group and profile word ("H264_x264"); empty for copy / none
    const char16_t* Panel;      // its settings panel ("fpVideo_H264_x264"); empty for copy / none
    const char16_t* NameToken;  // <VEncoder> of output file names
    TVideoEncoderKind Kind;
};

enum class TAudioCodecKind { Auto, Aac, Mp3, Copy, None };

struct TAudioCodecChoice {
    const char16_t* NameToken; // <AEncoder> of output file names; Auto names what it chose
    TAudioCodecKind Kind;
};

struct TOutDirModeChoice {
    const char16_t* SettingsWord; // "OutDirMode" of the main settings file
};

inline constexpr int VideoEncoderChoiceCount = 7;
inline constexpr int AudioCodecChoiceCount = 5;
inline constexpr int OutDirModeChoiceCount = 5;

// The entry of item `index` of cbVideoEncoder / cbAudioCodec / cbOutDirMode; null outside the list.
const TVideoEncoderChoice* VideoEncoderChoice(int index);
const TAudioCodecChoice* AudioCodecChoice(int index);
const TOutDirModeChoice* OutDirModeChoice(int index);
// The item of an "OutDirMode" word (trimmed, any case); -1 for a word not in the list.
int OutDirModeIndex(const QString& word);
