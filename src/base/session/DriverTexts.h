#pragma once

#include "base/driver/BatchDriver.h"

class TAppStrings;

// The texts of a conversion run from the text table, escapes turned into line breaks and tabs,
// "%s" kept for the driver; the FFmpeg-missing warning gets its two names filled in.
TDriverTexts MakeDriverTexts(const TAppStrings& strings);
