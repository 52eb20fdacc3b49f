#pragma once

#include <QString>
#include <QtGlobal>

// The settings of one conversion job, from the encoder choice down to the finished FFmpeg
// argument strings. One instance is refilled for every build.

enum TH264_x264_VideoEncodingMode : quint8 { hx264Bitrate, hx264Crf, hx264Qp };
enum TH265_x265_VideoEncodingMode : quint8 { hx265Bitrate, hx265Crf, hx265Qp };
enum TH264_Nvidia_VideoEncodingMode : quint8 { hn264Bitrate, hn264Cq, hn264Qp };
enum TH265_Nvidia_VideoEncodingMode : quint8 { hn265Bitrate, hn265Cq, hn265Qp };
enum TXvid_VideoEncodingMode : quint8 { xvemBitrate, xvemQuality };
enum TMP3BitrateMode : quint8 { bmCbr, bmAbr, bmPreset };
// What to do when the output file exists.
enum TOverwriteParams : quint8 { opRename, opOverwrite, opSkip };
// Depth of the analysis of files added to the list.
enum TFileAnalysis : quint8 { faNone, faQuick, faFull };

// Text fields hold the FFmpeg value exactly as it goes on the command line; empty leaves the
// option out. A fresh record is zeroed; Clear sets the reset values before a build fills it.
struct TH264_x264_EncodingParams {
    TH264_x264_VideoEncodingMode EncodingMode = hx264Bitrate;
    qint32 Bitrate = 0; // kbit/s; -1 when the entry was invalid
    quint8 Crf = 0;
    quint8 Qp = 0;
    QString Preset;
    QString Tune;
    QString Profile;
    QString Level;
    quint8 Threads = 0;
    QString Subme;
    QString PixelFormat;
    QString AqMode;
    bool RcLookahead = false;
    qint32 RcLookaheadValue = 0;
    QString WeightB;
    QString WeightPMethod;
    bool AqStrengthEnabled = false;
    float AqStrength = 0.0f;
    QString MeMethod;
    QString Coder;
    QString DirectPred;
    bool b2Pass = false;

    void Clear();
    bool operator==(const TH264_x264_EncodingParams&) const = default;
};

struct TH265_x265_EncodingParams {
    TH265_x265_VideoEncodingMode EncodingMode = hx265Bitrate;
    qint32 Bitrate = 0;
    quint8 Crf = 0;
    quint8 Qp = 0;
    QString Preset;
    QString Tune;
    QString Profile;
    QString Level;
    quint8 Threads = 0; // size of the thread pool ("pools=")
    QString Subme;
    QString PixelFormat;
    QString AqMode;
    bool RcLookahead = false;
    qint32 RcLookaheadValue = 0;
    QString WeightB;
    QString WeightP;
    bool AqStrengthEnabled = false;
    float AqStrength = 0.0f;
    QString RdoLevel;
    QString MeMethod;
    bool b2Pass = false;

    void Clear();
    bool operator==(const TH265_x265_EncodingParams&) const = default;
};

struct TH264_Nvidia_EncodingParams {
    TH264_Nvidia_VideoEncodingMode EncodingMode = hn264Bitrate;
    qint32 Bitrate = 0;
    quint8 Cq = 0;
    quint8 Qp = 0;
    QString Preset;
    QString Tune;
    QString Profile;
    QString Level;
    QString Gpu;
    QString PixelFormat;
    QString RateControl;
    bool RcLookahead = false;
    qint32 RcLookaheadValue = 0;
    QString Multipass;
    bool SpatialAQ = false;
    qint32 AqStrength = 0; // 1 ... 15; -1 = the encoder's own default
    bool TemporalAQ = false;

    void Clear();
    bool operator==(const TH264_Nvidia_EncodingParams&) const = default;
};

struct TH265_Nvidia_EncodingParams {
    TH265_Nvidia_VideoEncodingMode EncodingMode = hn265Bitrate;
    qint32 Bitrate = 0;
    quint8 Cq = 0;
    quint8 Qp = 0;
    QString Preset;
    QString Tune;
    QString Profile;
    QString Level;
    QString Tier;
    QString Gpu;
    QString PixelFormat;
    QString RateControl;
    bool RcLookahead = false;
    qint32 RcLookaheadValue = 0;
    QString Multipass;
    bool SpatialAQ = false;
    qint32 AqStrength = 0;
    bool TemporalAQ = false;

    void Clear();
    bool operator==(const TH265_Nvidia_EncodingParams&) const = default;
};

struct TXvid_EncodingParams {
    TXvid_VideoEncodingMode EncodingMode = xvemBitrate;
    qint32 Bitrate = 0;
    quint8 Quality = 0;
    QString Gmc;
    QString MeQuality;
    QString MpegQuant;

    void Clear();
    bool operator==(const TXvid_EncodingParams&) const = default;
};

// Target picture size. A negative new size (-2) derives it from the other side keeping the
// aspect ratio; 0 keeps the size of the filter's input.
struct TResolutionParams {
    bool Scaling = false;
    qint32 OriginalWidth = 0;
    qint32 OriginalHeight = 0;
    qint32 NewWidth = 0;
    qint32 NewHeight = 0;
    QString ScaleStr;

    bool operator==(const TResolutionParams&) const = default;
};

struct TCropParams {
    qint32 Top = 0;
    qint32 Bottom = 0;
    qint32 Left = 0;
    qint32 Right = 0;
    QString CropStr; // the finished crop filter, or empty

    bool operator==(const TCropParams&) const = default;
};

struct TDelogoParams {
    bool Enabled = false;
    qint32 X = 0;
    qint32 Y = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    bool ShowFrame = false;

    bool operator==(const TDelogoParams&) const = default;
};

struct TEncodingParams {
    bool bVideoConvert = false;
    bool bVideoCopy = false;
    bool bVideoDontCopy = false;
    QString VideoCodec;
    TH264_x264_EncodingParams H264_x264_Params;
    TH265_x265_EncodingParams H265_x265_Params;
    TH264_Nvidia_EncodingParams H264_Nvidia_Params;
    TH265_Nvidia_EncodingParams H265_Nvidia_Params;
    TXvid_EncodingParams Xvid_Params;
    qint32 VideoBitrate = 0;
    QString VideoFPS;    // "-r" value with "." as separator
    QString VideoAspect; // "setdar" value, e.g. "16/9"; empty = automatic
    bool bVideo2Pass = false;
    qint16 GopSize = 0; // -1 = not set
    bool bH264_x264 = false;
    bool bH264_Nvidia = false;
    bool bH265_x265 = false;
    bool bH265_Nvidia = false;
    bool bXvid = false;
    bool bAudioConvert = false;
    bool bAudioCopy = false;
    bool bAudioDontCopy = false;
    TMP3BitrateMode MP3BitrateMode = bmCbr;
    qint32 LamePreset = 0;
    QString AudioCodec;
    qint32 AudioBitrate = 0;  // kbit/s; -1 = not set
    qint32 AudioSampling = 0; // Hz; -1 = keep
    qint32 AudioChannels = 0; // -1 = keep
    qint32 AudioVolume = 0;   // percent, 100 = unchanged
    qint32 AudioTrack = 0;
    bool bAudioAsync = false;
    TResolutionParams Resolution;
    QString FiltersDeinterlace;
    bool bFiltersCrop = false;
    TCropParams FiltersCrop;
    bool bFiltersSaturation = false;
    double FiltersSaturation = 0.0;
    qint32 FiltersSaturationPos = 0;
    bool bFiltersConvertColors = false;
    QString FiltersConvertColors;
    bool bFiltersBrightness = false;
    double FiltersBrightness = 0.0;
    qint32 FiltersBrightnessPos = 0;
    bool bFiltersFlipHorizontal = false;
    bool bFiltersFlipVertical = false;
    bool bFiltersNegative = false;
    bool bFiltersRotate = false;
    qint32 FiltersRotate = 0;
    TDelogoParams FilterDelogo;
    QString ParamsVideo;
    QString ParamsAudio;
    QString ParamsFilters;
    QString ParamsAdditional;
    QString ParamsALL;
    QString ffmpeg;
    QString ffplay;
    QString fIn;
    QString fOut;
    bool DisableSubtitles = false;
    QString ForceFormat;
    QString Params_OnePass;
    QString Params_1stPass;
    QString Params_2ndPass;
    QString ParamsFFplay;
    QString ParamsPreviewEncoding;
    qint32 StartOffsetMs = 0;      // -1 = from the beginning
    qint32 EndOffsetMs = 0;        // -1 = to the end
    qint32 DurationMs = 0;         // -1 = unknown
    qint32 StartOffsetQuickMs = 0; // part of the start reached by seeking before the input
    qint32 StartOffsetSlowMs = 0;  // part reached by exact seeking after the input
    bool DontCopyMetadata = false;
    bool DontCopyChapters = false;

    bool operator==(const TEncodingParams&) const = default;
};
