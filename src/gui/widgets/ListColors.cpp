#include "gui/widgets/ListColors.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

int clampChannel(double v) {
    return std::clamp(int(v), 0, 255);
}

template <typename F> QColor perChannel(const QColor& c, F f) {
    return QColor(clampChannel(f(c.red())), clampChannel(f(c.green())), clampChannel(f(c.blue())));
}

} // namespace

TListColorSet TListColorSet::light() {
    TListColorSet set;
    set.StyleName = u"WINDOWS"_s;
    set.DarkStyle = false;
    set.WindowsStyle = true;
    set.ListBackground = Qt::white;
    set.ListText = Qt::black;
    set.Highlight = QColor(0, 120, 215);
    set.HighlightText = Qt::white;
    set.WindowText = Qt::black;
    return set;
}

TListColorSet TListColorSet::dark() {
    TListColorSet set;
    set.StyleName = u"CARBON"_s;
    set.DarkStyle = true;
    set.WindowsStyle = false;
    set.ListBackground = GreyColor(32);
    set.ListText = GreyColor(200);
    set.Highlight = QColor(38, 95, 120);
    set.HighlightText = Qt::white;
    set.WindowText = GreyColor(220);
    return set;
}

QColor GreyColor(int n) {
    return QColor(clampChannel(n), clampChannel(n), clampChannel(n));
}

QColor DarkenColor(const QColor& c, int p) {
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
    double h = hsl.hslHueF() < 0 ? 0 : hsl.hslHueF() * 360;
    double s = hsl.hslSaturationF() * 100;
    double l = hsl.lightnessF() * 100;
    h = std::clamp(h + dh, 0.0, 360.0);
    s = std::clamp(s + ds, 0.0, 100.0);
    l = std::clamp(l + dl, 0.0, 100.0);
    if (h >= 360)
        h = 0;
    return QColor::fromHslF(float(h / 360), float(s / 100), float(l / 100)).toRgb();
}
