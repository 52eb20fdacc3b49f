#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// Everything known about one media file: what ffmpeg prints about its input, what the
// MediaInfo library reports, and its chapters. A plain value, copied freely; the arrays have
// fixed sizes so an index from a count is always checked against the limit, never trusted.

// Limits of the arrays. Counts (NumberOf...) may exceed them: extra streams are counted only.
inline constexpr int MaxVideoStreams = 10;
inline constexpr int MaxAudioStreams = 98;
inline constexpr int MaxStreamLines = 256;
inline constexpr int MaxChapters = 256;
// Longest file name kept in TVideoFileInfo::FileName (longer names are cut).
inline constexpr int MaxFileNameLength = 511;

// One raw "Stream #" line of ffmpeg's input description.
struct TSTreamInfoStr {
    bool StreamExists = false;
    QString Str1; // the trimmed line
};

struct TVideoStreamInfo {
    bool Exists = false;
    QString Codec;
    QString CodecID;
    QString Profile;
    QString PixelFormat;
    double DAR = 0.0;
    QString DARStr;
    QString ScanType;
    quint16 Width = 0;
    quint16 Height = 0;
    qint32 Bitrate = 0; // kbit/s, never negative
    double FPS = 0.0;
    double BitsPerPixel = 0.0;
    quint32 Frames = 0;
    qint64 StreamSize = 0;
    QString StreamSizeStr;
    quint8 StreamSizeInPercent = 0;
    QString EncodedLibrary;
    quint8 StreamIndex = 0; // the N of "#0:N", used for "-map 0:N"
};

struct TAudioStreamInfo {
    bool Exists = false;
    QString Codec;
    QString CodecID;
    QString CodecFF; // ffmpeg's codec name
    QString Profile;
    qint32 SamplingRate = 0;
    quint8 Channels = 0;
    QString ChannelsStr;
    quint8 BitsPerSample = 0;
    quint32 Frames = 0;
    qint32 Bitrate = 0; // kbit/s, never negative
    QString BitrateMode;
    QString Language;
    qint32 VideoDelay = 0;
    qint64 StreamSize = 0;
    QString StreamSizeStr;
    quint8 StreamSizeInPercent = 0;
    QString EncodedLibrary;
    quint8 StreamIndex = 0;
    qint32 DurationMs = 0;
};

struct TMediaChapter {
    QString Title;
    QString IDStr;
    QString StartTimeStr;
    QString EndTimeStr;
    qint32 StartTimeMs = -1;
    qint32 EndTimeMs = -1;
    qint32 DurationMs = -1;
    bool Exists = false;
};

struct TVideoFileInfo {
    QString FileName; // at most MaxFileNameLength characters
    qint64 FileSize = 0;
    quint32 Seconds = 0;   // whole seconds of playing time (duration minus start)
    double Duration = 0.0; // milliseconds
    QString DurationStr;
    quint32 Start = 0; // start time in whole seconds
    QString Format;
    QString FormatInfo;
    qint32 OverallBitrate = 0; // kbit/s
    std::array<TSTreamInfoStr, MaxStreamLines> StreamsStr{};
    std::array<TVideoStreamInfo, MaxVideoStreams> VideoStreams{};
    std::array<TAudioStreamInfo, MaxAudioStreams> AudioStreams{};
    quint8 NumberOfAudioStreams = 0;
    quint8 NumberOfVideoStreams = 0;
    quint16 NumberOfDataStreams = 0;
    QString EncodedApplication;
    bool MenuExists = false;
    std::array<TMediaChapter, MaxChapters> Chapters{};
    qint32 ChapterCount = 0;
    QString MediaInfoFull_Text;
};

// Empties every text, zeroes every number and flag, and sets the chapter times to -1.
void ClearVideoFileInfo(TVideoFileInfo& info);

// Stores a file name in the record, cut to MaxFileNameLength characters.
void SetVideoFileInfoName(TVideoFileInfo& info, const QString& fileName);
