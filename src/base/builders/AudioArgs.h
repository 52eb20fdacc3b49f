#pragma once

#include "base/builders/BuildContext.h"

#include <QString>

struct TEncodingParams;

// The audio fragment: reads the audio panel into ep (AudioCodec, MP3BitrateMode, LamePreset,
// AudioBitrate, AudioSampling, AudioChannels, AudioVolume) and returns "-c:a <encoder> <options>
// -map 0:N", "-c:a copy -map 0:N", "-an", or "ERROR" when a typed bit rate or sampling
// frequency is invalid. The caller sets bAudioConvert, bAudioCopy, bAudioDontCopy and
// bAudioAsync first.
QString GetAudioParamsStr(TEncodingParams& ep, const TBuildContext& ctx);

// "-map 0:N" for the audio track chosen in cbAudioTrackNo (Auto = the first one), or empty when
// the file has no such track.
QString GetMapParams(const TBuildContext& ctx);

// The next standard bit rate (32, 40, ... 640 kbit/s) at or above x, `defaultRate` above 640;
// then `min` when x is below it and `max` when x is above it.
int StandardAudioBitrate(int x, int defaultRate, int min, int max);
