#pragma once

#include <QColor>

// The colours of the progress window: its bar and the value labels for speed, size and bit
// rate. Fixed here for now; the one place a visual style can take them over.
struct TProgressColors {
    QColor Bar;
    QColor BarBack;
    QColor Speed;
    QColor Size;
    QColor Bitrate;
};

// The designed colours are those of the dark styles; the light styles take them lightened by
// 10 (speed), 18 (size) and 18 (bit rate) percent.
TProgressColors ProgressWindowColors(bool darkStyle);
