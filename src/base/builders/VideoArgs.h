#pragma once

#include "base/builders/BuildContext.h"

#include <QString>

struct TEncodingParams;

// The video fragment: reads the video panel and the chosen encoder's panel into ep (encoder
// flags, VideoFPS, GopSize, the chosen encoder's sub-record after Clear, bVideo2Pass,
// VideoCodec) and returns "-c:v <encoder> <options> -map 0:N", "-c:v copy -map 0:N", "-vn", or
// "ERROR" when a typed frame rate or bit rate is invalid (then without a stream map).
// Reads ep.bVideoConvert/bVideoDontCopy and ep.Resolution, so the filter chain is built first.
QString GetVideoParamsStr(TEncodingParams& ep, const TBuildContext& ctx);

// "-map 0:N" for the video stream chosen in cbVideoStream (Auto = the first one), or empty when
// the output has no video or the file has no such stream.
QString GetMapParams_Video(const TBuildContext& ctx);

// The automatic video bit rate in kbit/s for the probed file and the target size in ep.Resolution.
int AutoVideoBitrate(const TEncodingParams& ep, const TBuildContext& ctx);

// Encoding threads for a threads box text: a typed integer (kept within 0 … 255), half the
// processors for Auto, else 0.
quint8 ThreadsFromText(const QString& text, const TBuildEnvironment& env);
