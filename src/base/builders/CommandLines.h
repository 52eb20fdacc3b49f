#pragma once

#include "base/builders/BuildContext.h"

#include <QString>

struct TEncodingParams;

// Start and end offsets of the Additional panel in milliseconds.
qint64 StartOffsetFromState(const TSettingsState& state);
qint64 EndOffsetFromState(const TSettingsState& state);

// The time limit ("-t") and the user's extra argument lines; sets StartOffsetMs, EndOffsetMs
// and DurationMs. A chapter row's range comes from ctx.Chapter; a preview started from a
// percentage (ctx.Env.bPreviewFromPercent) keeps the caller's StartOffsetMs and runs to the end.
QString GetAdditionalParamsStr(TEncodingParams& ep, const TBuildContext& ctx);

// Fills every field of ep for one job except fIn and fOut (set them first): selection flags,
// the filter, video and audio fragments, the time range and seeking, the one-pass and the two
// pass argument strings and the two preview strings. A fragment that is "ERROR" stays in the
// strings; whoever runs them checks the four fragments first (see HasErrorFragment).
void GetEncodingParams(TEncodingParams& ep, const TBuildContext& ctx);

// True when one of the video, audio, filter or additional fragments is the "ERROR" marker.
bool HasErrorFragment(const TEncodingParams& ep);
