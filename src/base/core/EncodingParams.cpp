#include "base/core/EncodingParams.h"

// Each Clear assigns a fresh record and then the reset values, so a field added later is
// reset too (texts empty, flags false) without being listed here.

void TH264_x264_EncodingParams::Clear() {
    *this = TH264_x264_EncodingParams{};
    EncodingMode = hx264Bitrate;
    Bitrate = 0;
    Crf = 22;
    Qp = 16;
    Threads = 0;
    RcLookaheadValue = -1;
    AqStrength = -10.0f;
}

void TH265_x265_EncodingParams::Clear() {
    *this = TH265_x265_EncodingParams{};
    EncodingMode = hx265Bitrate;
    Bitrate = 0;
    Crf = 22;
    Qp = 16;
    Threads = 0;
    RcLookaheadValue = -1;
    AqStrength = -10.0f;
}

void TH264_Nvidia_EncodingParams::Clear() {
    *this = TH264_Nvidia_EncodingParams{};
    EncodingMode = hn264Bitrate;
    Bitrate = 0;
    Cq = 21;
    Qp = 16;
    RcLookaheadValue = -1;
    AqStrength = -1;
}

void TH265_Nvidia_EncodingParams::Clear() {
    *this = TH265_Nvidia_EncodingParams{};
    EncodingMode = hn265Bitrate;
    Bitrate = 0;
    Cq = 24;
    Qp = 18;
    RcLookaheadValue = -1;
    AqStrength = -1;
}

void TXvid_EncodingParams::Clear() {
    *this = TXvid_EncodingParams{};
    EncodingMode = xvemQuality;
    Bitrate = 0;
    Quality = 4;
}
