/*
 * Picks the three label colours from one fixed set: dark styles take it unchanged, light styles
 * take each colour blended towards white.
 */
#include "gui/windows/ProgressColors.h"

namespace {

// Moves each channel `percent` of the way to white.
QColor lightened(const QColor& c, int percent) {
    // The step is rounded down: 47 raised by 10 percent gains 20 of the remaining 208 and becomes
    // 67; 255 stays 255.
    const auto up = [percent](int v) { return v + (255 - v) * percent / 100; };
    return QColor(up(c.red()), up(c.green()), up(c.blue()));
}

} // namespace

TProgressColors ProgressWindowColors(bool darkStyle) {
    const QColor speed(0x2F, 0x7F, 0xD0);
    const QColor size(0x2E, 0x9A, 0x4F);
    const QColor bitrate(0xC0, 0x64, 0x2A);
    TProgressColors c;
    if (darkStyle) {
        c.Speed = speed;
        c.Size = size;
        c.Bitrate = bitrate;
    } else {
        c.Speed = lightened(speed, 10);
        c.Size = lightened(size, 18);
        c.Bitrate = lightened(bitrate, 18);
    }
    return c;
}
