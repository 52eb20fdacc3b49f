#pragma once

#include <QColor>

// The colours of the progress window's value labels for speed, size and bit rate (its bar draws
// itself in the active style's colours).
struct TProgressColors {
    QColor Speed;
    QColor Size;
    QColor Bitrate;
};

// The designed colours are those of the dark styles; the light styles take them lightened by
// 10 (speed), 18 (size) and 18 (bit rate) percent.
TProgressColors ProgressWindowColors(bool darkStyle);
