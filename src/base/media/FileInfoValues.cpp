/*
 * Turns the figures of one probed file into display strings and cuts raw ffmpeg stream lines into
 * their parts. General, Video and Audio each make a list as long as their row enum and fill it by
 * row constant, so a list position is a row and a row left unset stays an empty string. For data
 * streams, SplitStreamLine comes first and StreamKind then works on the details half of its
 * result. Nothing is kept between calls.
 */
#include "base/media/FileInfoValues.h"

#include "base/core/AppStrings.h"
#include "base/core/Numbers.h"
#include "base/media/ProbeOutputParser.h"

namespace FileInfoValues {

namespace {

QString withId(const QString& codec, const QString& id) {
    return id.isEmpty() ? codec : codec + QStringLiteral(" (ID: ") + id + u')';
}

QString sizeWithPercent(const QString& size, int percent) {
    return size + QStringLiteral(" (") + QString::number(percent) + QStringLiteral("%)");
}

// Asks contains() first, so that a key without a translation shows the caller's own word.
QString textOr(const TAppStrings& strings, const QString& key, const QString& fallback) {
    return strings.contains(key) ? strings.text(key) : fallback;
}

} // namespace

QStringList General(const TVideoFileInfo& info) {
    QStringList v(grCount);
    v[grFileSize] = SizeToStr(info.FileSize, QStringLiteral(" bytes")) + QStringLiteral(" (") +
                    GroupThousands(info.FileSize) + QStringLiteral(" bytes)");
    v[grDuration] = info.DurationStr;
    v[grOverallBitrate] = GroupThousands(info.OverallBitrate) + QStringLiteral(" kbit/s");
    v[grFormat] =
        info.FormatInfo.isEmpty() ? info.Format : info.Format + QStringLiteral(" (") + info.FormatInfo + u')';
    v[grEncodedApplication] = info.EncodedApplication;
    v[grDataStreams] = QString::number(info.NumberOfDataStreams);
    v[grVideoStreams] = QString::number(info.NumberOfVideoStreams);
    v[grAudioStreams] = QString::number(info.NumberOfAudioStreams);
    return v;
}

QString ScanTypeText(const QString& scanType, const TAppStrings& strings) {
    // The lower-cased text is both the comparison key and the fallback: " Interlaced " without a
    // translation shows as "interlaced", and other types pass through in lower case.
    const QString scan = scanType.trimmed().toLower();
    if (scan == u"interlaced")
        return textOr(strings, QStringLiteral("FileInfo.ScanType_Interlaced"), scan);
    if (scan == u"progressive")
        return textOr(strings, QStringLiteral("FileInfo.ScanType_Progressive"), scan);
    return scan;
}

QStringList Video(const TVideoFileInfo& info, int index, const TAppStrings& strings) {
    QStringList v(vrCount);
    // The stream count alone is not a sufficient bound: it may exceed MaxVideoStreams, so the
    // index is held below both. The early return still gives a list of vrCount entries, which
    // callers can index by row.
    if (index < 0 || index >= info.NumberOfVideoStreams || index >= MaxVideoStreams)
        return v;
    const TVideoStreamInfo& s = info.VideoStreams[size_t(index)];
    v[vrCodec] = withId(s.Codec, s.CodecID);
    v[vrProfile] = s.Profile;
    // A rate below 1 counts as unknown and leaves the row blank instead of showing "0 kbit/s".
    v[vrBitrate] = s.Bitrate < 1 ? QString() : GroupThousands(s.Bitrate) + QStringLiteral(" kbit/s");
    v[vrResolution] = GroupThousands(s.Width) + QStringLiteral(" x ") + GroupThousands(s.Height);
    v[vrDisplayAspect] = s.DARStr;
    v[vrFPS] = FloatToDotStrFixed(s.FPS, 2);
    v[vrScanType] = ScanTypeText(s.ScanType, strings);
    v[vrPixelFormat] = s.PixelFormat;
    v[vrBitsPerPixel] = s.BitsPerPixel > 0 ? FloatToDotStrFixed(s.BitsPerPixel, 3) : QString();
    v[vrFrames] = QStringLiteral("~ ") + GroupThousands(s.Frames);
    // The number decides whether the row is shown, the prepared string supplies its text.
    v[vrStreamSize] = s.StreamSize >= 1 ? sizeWithPercent(s.StreamSizeStr, s.StreamSizeInPercent) : QString();
    v[vrEncodedLibrary] = s.EncodedLibrary;
    v[vrStreamIndex] = QString::number(s.StreamIndex);
    return v;
}

QStringList Audio(const TVideoFileInfo& info, int index) {
    QStringList v(arCount);
    if (index < 0 || index >= info.NumberOfAudioStreams || index >= MaxAudioStreams)
        return v;
    const TAudioStreamInfo& s = info.AudioStreams[size_t(index)];
    v[arCodec] = withId(s.Codec, s.CodecID);
    v[arProfile] = s.Profile;
    const QString bitrate = GroupThousands(s.Bitrate);
    // The test is on the formatted text, so it depends on GroupThousands giving exactly "0" for
    // zero. The rate mode follows after two blanks.
    v[arBitrate] = bitrate == u"0"
                       ? QString()
                       : bitrate + QStringLiteral(" kbit/s") + QStringLiteral("  ") + s.BitrateMode;
    // The descriptive text wins; the bare channel count is the fallback.
    v[arChannels] = s.ChannelsStr.isEmpty() ? QString::number(s.Channels) : s.ChannelsStr;
    const QString sampling = GroupThousands(s.SamplingRate);
    v[arSamplingRate] = sampling == u"0" ? QString() : sampling + QStringLiteral(" Hz");
    v[arBitsPerSample] = s.BitsPerSample == 0 ? QString() : QString::number(s.BitsPerSample);
    v[arSamples] = QStringLiteral("~ ") + GroupThousands(s.Frames);
    v[arVideoDelay] = QString::number(s.VideoDelay) + QStringLiteral(" ms");
    v[arLanguage] = s.Language;
    // Unlike the video row, this one is decided by the string itself: empty or "0" means no size.
    v[arStreamSize] = s.StreamSizeStr.isEmpty() || s.StreamSizeStr == u"0"
                          ? QString()
                          : sizeWithPercent(s.StreamSizeStr, s.StreamSizeInPercent);
    v[arEncodedLibrary] = s.EncodedLibrary;
    v[arStreamIndex] = QString::number(s.StreamIndex);
    return v;
}

QPair<QString, QString> SplitStreamLine(const QString& line) {
    const qsizetype first = line.indexOf(u':');
    // The first colon belongs to the stream number, the second ends the stream's name. In "Stream
    // #0:1(eng): Audio: aac" they are at 9 and 16, so the parts are "Stream #0:1(eng)" and "Audio:
    // aac"; later colons stay in the details.
    const qsizetype second = first < 0 ? -1 : line.indexOf(u':', first + 1);
    if (second < 0)
        return {QString(), line};
    return {line.left(second).trimmed(), line.mid(second + 1).trimmed()};
}

QString StreamKind(const QString& details) {
    const QString t = details.trimmed().toLower();
    const qsizetype colon = t.indexOf(u':');
    if (colon < 0)
        return {};
    // The whole text before the first colon must match: "Audio: aac" gives "audio", while "Data:
    // none" or a line without a colon gives an empty string.
    const QString head = t.left(colon);
    if (head == u"audio" || head == u"video" || head == u"subtitle")
        return head;
    return {};
}

QString CaptionValue(const QString& caption, const QString& value) {
    return caption + u' ' + value;
}

} // namespace FileInfoValues
