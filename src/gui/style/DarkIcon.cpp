#include "gui/style/DarkIcon.h"

#include "base/style/DarkMode.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <algorithm>

namespace {

// A grey whose channels differ by at most this much counts as neutral …
constexpr int kNeutralSpread = 24;
// … and as dark up to this level; lighter greys already read on a dark toolbar.
constexpr int kDarkLevel = 110;

} // namespace

QRgb DarkIconPixel(QRgb pixel) {
    int r = qRed(pixel);
    int g = qGreen(pixel);
    int b = qBlue(pixel);
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    if (high - low <= kNeutralSpread && high <= kDarkLevel) {
        r = 255 - r;
        g = 255 - g;
        b = 255 - b;
    }
    return qRgba(r, g, b, DarkIconAlpha(qAlpha(pixel)));
}

QIcon DarkIcon(const QIcon& icon) {
    if (icon.isNull())
        return icon;
    QIcon dark;
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        sizes = {QSize(16, 16), QSize(24, 24), QSize(32, 32)};
    for (const QSize& size : sizes) {
        QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = DarkIconPixel(line[x]);
        }
        dark.addPixmap(QPixmap::fromImage(image));
    }
    return dark;
}
