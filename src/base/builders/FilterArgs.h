#pragma once

#include "base/builders/BuildContext.h"

#include <QSize>
#include <QString>

class TSettingsState;
struct TEncodingParams;

// The video filter chain: reads the "Video - Filters" panel and the display aspect into the
// filter fields of ep (Resolution, crop, deinterlace, colours, flips, rotation, logo removal,
// VideoAspect) and returns "-vf " + the comma-separated chain, or empty when there is nothing
// to filter or the video is not encoded. Reads ep.bVideoConvert, so the caller sets it first.
// The untouched side of an odd source size, and both sides when nothing is scaled, are 0 after
// every build (0 keeps the input's size in the scale filter).
QString GetFiltersStr(TEncodingParams& ep, const TBuildContext& ctx);

// Target size of an entry of the resolution list (display form: "1280 x 720 - ...", "50%",
// "| Scale to height: 720", "- Scale to width: 1280", "+ Scalling: 640:360") for a source of
// sourceWidth x sourceHeight. -2 derives that side from the other; 0 where nothing was found.
QSize ParseResolutionEntry(const QString& entry, int sourceWidth, int sourceHeight);

// The user's extra filters of meVideoFilters: trimmed non-empty lines joined with ",".
QString AdditionalFilters(const TSettingsState& state);
