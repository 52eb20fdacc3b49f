#include "base/filelist/StreamItems.h"

#include "base/core/AppStrings.h"
#include "base/media/VideoFileInfo.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString appText(const TAppStrings* strings, const QString& key, const QString& english) {
    const TAppStrings& s = strings ? *strings : TAppStrings::english();
    return s.contains(key) ? s.text(key) : english;
}

// A stream with an unknown bit rate drops the "- 0 kbit/s" part.
QString dropZeroBitrate(QString entry) {
    const QString zero = u" - 0 kbit/s"_s;
    const qsizetype at = entry.indexOf(zero);
    if (at >= 0)
        entry.remove(at, zero.size());
    return entry;
}

} // namespace

QStringList VideoStreamItems(const TVideoFileInfo& info, const TAppStrings* strings) {
    QStringList items{appText(strings, u"Main.Auto"_s, u"Auto"_s) + u' ' +
                      appText(strings, u"Main.FirstVideoStream"_s, u"(first video stream)"_s)};
    const int count = std::min<int>(info.NumberOfVideoStreams, MaxVideoStreams);
    for (int i = 0; i < count; ++i) {
        const TVideoStreamInfo& v = info.VideoStreams[std::size_t(i)];
        items << dropZeroBitrate(QString::number(i + 1) + u": "_s + v.Codec + u" - "_s +
                                 QString::number(v.Width) + u" x "_s + QString::number(v.Height) + u" - "_s +
                                 QString::number(v.Bitrate) + u" kbit/s"_s);
    }
    return items;
}

QStringList AudioTrackItems(const TVideoFileInfo& info, const TAppStrings* strings) {
    QStringList items{appText(strings, u"Main.Auto"_s, u"Auto"_s) + u' ' +
                      appText(strings, u"Main.FirstAudioTrack"_s, u"(first audio track)"_s)};
    const QString channels = appText(strings, u"Main.AudioChannels"_s, u"Channels:"_s);
    const QString language = appText(strings, u"Main.AudioLanguage"_s, u"Language:"_s);
    const QString undefined = appText(strings, u"Main.AudioLanguageUndefined"_s, u"(undefined)"_s);
    const int count = std::min<int>(info.NumberOfAudioStreams, MaxAudioStreams);
    for (int i = 0; i < count; ++i) {
        const TAudioStreamInfo& a = info.AudioStreams[std::size_t(i)];
        const QString codec = a.Codec.contains(u"(MP3)"_s) ? u"MP3"_s : a.Codec;
        const QString lang = a.Language.isEmpty() ? undefined : a.Language;
        items << dropZeroBitrate(QString::number(i + 1) + u": "_s + codec + u" - "_s +
                                 QString::number(a.Bitrate) + u" kbit/s"_s + u" - "_s + channels + u' ' +
                                 QString::number(a.Channels) + u" - "_s + language + u' ' + lang);
    }
    return items;
}

int RestoredItemIndex(int oldIndex, int itemCount) {
    return oldIndex >= 0 && oldIndex < itemCount ? oldIndex : 0;
}
