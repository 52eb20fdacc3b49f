/*
 * Builds the texts for choosing a video stream or an audio track, and works out which index to
 * select after such a list is rebuilt. Both builders put an automatic choice at index 0, so stream
 * i of the record sits at index i + 1, which is also the number shown in its text.
 */
#include "base/filelist/StreamItems.h"

#include "base/core/AppStrings.h"
#include "base/media/VideoFileInfo.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A stream with an unknown bit rate drops the "- 0 kbit/s" part.
QString dropZeroBitrate(QString entry) {
    // The leading dash and space keep a rate such as " - 10 kbit/s" from matching. "1: AAC - 0
    // kbit/s - Channels: 2" becomes "1: AAC - Channels: 2".
    const QString zero = u" - 0 kbit/s"_s;
    const qsizetype at = entry.indexOf(zero);
    if (at >= 0)
        entry.remove(at, zero.size());
    return entry;
}

} // namespace

QStringList VideoStreamItems(const TVideoFileInfo& info, const TAppStrings* strings) {
    QStringList items{AppStringsOr(strings).Main.Auto + u' ' + AppStringsOr(strings).Main.FirstVideoStream};
    // The cap keeps the loop within the first MaxVideoStreams records when the count is larger; a
    // count of zero leaves just the automatic entry.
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
    QStringList items{AppStringsOr(strings).Main.Auto + u' ' + AppStringsOr(strings).Main.FirstAudioTrack};
    const QString channels = AppStringsOr(strings).Main.AudioChannels;
    const QString language = AppStringsOr(strings).Main.AudioLanguage;
    const QString undefined = AppStringsOr(strings).Main.AudioLanguageUndefined;
    const int count = std::min<int>(info.NumberOfAudioStreams, MaxAudioStreams);
    for (int i = 0; i < count; ++i) {
        const TAudioStreamInfo& a = info.AudioStreams[std::size_t(i)];
        // A codec text that contains "(MP3)" is shortened to "MP3"; other texts are shown as they
        // are.
        const QString codec = a.Codec.contains(u"(MP3)"_s) ? u"MP3"_s : a.Codec;
        const QString lang = a.Language.isEmpty() ? undefined : a.Language;
        items << dropZeroBitrate(QString::number(i + 1) + u": "_s + codec + u" - "_s +
                                 QString::number(a.Bitrate) + u" kbit/s"_s + u" - "_s + channels + u' ' +
                                 QString::number(a.Channels) + u" - "_s + language + u' ' + lang);
    }
    return items;
}

// With 3 items an old index of 2 is kept, while 3 and -1 give 0. An item count of 0 gives 0 as
// well.
int RestoredItemIndex(int oldIndex, int itemCount) {
    return oldIndex >= 0 && oldIndex < itemCount ? oldIndex : 0;
}
