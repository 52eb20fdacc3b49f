#pragma once

#include <QString>

// The web addresses the windows show and open.
namespace AppLinks {

inline QString homePage() {
    return QStringLiteral("https://vidarro.org");
}
inline QString donationPage() {
    return QStringLiteral("https://vidarro.org/donate");
}
inline QString ffmpegProject() {
    return QStringLiteral("https://ffmpeg.org");
}
inline QString mediaInfoProject() {
    return QStringLiteral("https://mediaarea.net/MediaInfo");
}

} // namespace AppLinks
