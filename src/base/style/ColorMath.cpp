/*
 * Computes shades on plain 0 … 255 channels or in HSL and returns new colours. The per-channel
 * functions share one clamp and drop the input's alpha, so their results are opaque.
 */
#include "base/style/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace {

int clampChannel(double v) {
    return std::clamp(int(v), 0, 255);
}

template <typename F> QColor perChannel(const QColor& c, F f) {
    return QColor(clampChannel(f(c.red())), clampChannel(f(c.green())), clampChannel(f(c.blue())));
}

} // namespace

QColor GreyColor(int n) {
    return QColor(clampChannel(n), clampChannel(n), clampChannel(n));
}

QColor DarkenColor(const QColor& c, int p) {
    // Integer division truncates: 51 darkened by 30 loses 15, not 15.3, and becomes 36.
    return perChannel(c, [p](int x) { return double(x - (x * p) / 100); });
}

QColor BrightenColor(const QColor& c, int p) {
    return perChannel(c, [p](int x) { return double(x + (x * p) / 100); });
}

QColor PaleColor(const QColor& c, int p) {
    return perChannel(c, [p](int x) { return x + std::nearbyint((255 - x) * p / 100.0); });
}

QColor ShiftHsl(const QColor& c, int dh, int ds, int dl) {
    const QColor hsl = c.toHsl();
    // Qt reports hue -1 for greys, so they count as hue 0.
    double h = hsl.hslHueF() < 0 ? 0 : hsl.hslHueF() * 360;
    double s = hsl.hslSaturationF() * 100;
    double l = hsl.lightnessF() * 100;
    // The hue stops at the end instead of wrapping: 350 + 20 gives 360, which becomes 0 below, not
    // 10.
    h = std::clamp(h + dh, 0.0, 360.0);
    s = std::clamp(s + ds, 0.0, 100.0);
    l = std::clamp(l + dl, 0.0, 100.0);
    if (h >= 360)
        h = 0;
    return QColor::fromHslF(float(h / 360), float(s / 100), float(l / 100)).toRgb();
}

double ColorLuminance(const QColor& c) {
    return (0.2126 * c.red() + 0.7152 * c.green() + 0.0722 * c.blue()) / 255.0;
}
