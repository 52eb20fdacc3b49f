#pragma once

#include <QFont>

struct TFontParams;

// The fixed-width font of the output and report memos: the system's fixed font with the family
// and size chosen at start-up (either may be unset).
QFont MemoFont(const TFontParams& chosen);
