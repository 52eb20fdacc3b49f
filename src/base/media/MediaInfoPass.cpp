/*
 * Fills a video file record from the values the MediaInfo library gives for one file.
 * FillFromMediaInfo checks the paths, loads the library, opens the file and passes
 * ApplyMediaInfoValues a getter bound to the open handle. The stream counts are read first because
 * they bound the loops over the record's stream arrays, then the General, video and audio values.
 * The audio-only rule comes last, since it compares the overall bit rate with the one read for the
 * first audio stream. Numbers that are missing or malformed mostly leave their field as it was, so
 * values from an earlier pass can survive.
 */
#include "base/media/MediaInfoPass.h"

#include "base/media/MediaInfoLibrary.h"
#include "base/media/MediaNumbers.h"
#include "base/media/ProbeOutputParser.h"

#include <QFileInfo>
#include <QLocale>

using namespace MediaNumbers;

namespace {

// "1.23 MiB (45%)" -> StreamSizeStr "1.23 MB", percent 45.
template <typename Stream> void readStreamSize(const TMediaInfoValueGetter& get, int kind, int i, Stream& s) {
    qint32 size = 0;
    if (TryInt(get(kind, i, QStringLiteral("StreamSize")), size))
        s.StreamSize = size;
    // In a copy of the library that reads without the human-readable texts this is empty, so
    // StreamSizeStr becomes empty and the percentage keeps its earlier value.
    QString text = get(kind, i, QStringLiteral("StreamSize/String"));
    static const QLatin1StringView units[3][2] = {{QLatin1StringView("MiB"), QLatin1StringView("MB")},
                                                  {QLatin1StringView("KiB"), QLatin1StringView("KB")},
                                                  {QLatin1StringView("GiB"), QLatin1StringView("GB")}};
    for (const auto& unit : units) {
        const qsizetype p = text.indexOf(unit[0], 0, Qt::CaseInsensitive);
        if (p >= 0)
            text.replace(p, unit[0].size(), unit[1]);
    }
    // Searched only after the units are replaced: "MiB" to "MB" shortens the text and would shift
    // a position taken earlier.
    const qsizetype paren = text.indexOf(u'(');
    if (paren >= 0) {
        s.StreamSizeStr = text.left(paren).trimmed();
        QString percent = text.mid(paren + 1);
        percent.remove(QStringLiteral("%)"));
        qint32 n = 0;
        // The range check keeps the cast to quint8 from wrapping on an absurd percentage.
        if (TryInt(percent, n) && n >= 0 && n <= 100)
            s.StreamSizeInPercent = quint8(n);
    } else {
        s.StreamSizeStr = text;
    }
}

// Newer MediaInfo builds write whole millisecond counts of some containers (Matroska) as
// "2000.000000"; that is still an integer, while a real fraction is not.
bool TryWholeMilliseconds(const QString& text, qint32& value) {
    if (TryInt(text, value))
        return true;
    // "2000.000000" gives 2000 and "2000.5" is refused. A text with nothing before the dot, such
    // as ".000", is refused too.
    const qsizetype dot = text.indexOf(u'.');
    if (dot <= 0)
        return false;
    for (qsizetype i = dot + 1; i < text.size(); ++i) {
        if (text.at(i) != u'0')
            return false;
    }
    return TryInt(text.left(dot), value);
}

QString firstNonEmpty(const QString& a, const QString& b) {
    return a.isEmpty() ? b : a;
}

// Reads one video stream. `info` is only consulted for the duration, which at this point does not
// yet include anything the audio streams may add.
void readVideo(const TMediaInfoValueGetter& get, int i, const TVideoFileInfo& info, TVideoStreamInfo& v) {
    constexpr int k = mskVideo;
    auto val = [&](const char* name) { return get(k, i, QString::fromLatin1(name)); };
    QString fmt = val("Format");
    const QString ver = val("Format_Version");
    v.CodecID = firstNonEmpty(val("CodecID/Hint"), val("CodecID"));
    // The version is appended to the format, so "MPEG Video" and "Version 2" give "MPEG Video -
    // Version 2".
    if (!ver.isEmpty())
        fmt += QStringLiteral(" - ") + ver;
    v.Codec = fmt;
    v.Profile = val("Format_Profile");
    qint32 n = 0;
    // Bits per second become whole kbit/s by integer division: 2999999 is stored as 2999.
    if (TryInt(val("BitRate"), n))
        v.Bitrate = n / 1000;
    // Also catches a negative value that was already in the record when the library gives no rate.
    if (v.Bitrate < 0)
        v.Bitrate = 0;
    if (TryInt(val("Width"), n))
        StoreIfFits(n, v.Width);
    if (TryInt(val("Height"), n))
        StoreIfFits(n, v.Height);
    TryDecimal(val("DisplayAspectRatio"), v.DAR);
    // Shows the ratio with the decimal sign of the user's locale: "2.35:1" becomes "2,35:1" where
    // that sign is a comma.
    QString dar = val("DisplayAspectRatio/String");
    const QString sep = QLocale().decimalPoint();
    dar.replace(QStringLiteral("."), sep);
    dar.replace(QStringLiteral(","), sep);
    v.DARStr = dar;
    TryDecimal(val("FrameRate"), v.FPS);
    // A negative count is replaced by an estimate from frame rate and duration, so FPS has to be
    // read before this: 25 fps over 10000 ms gives 250 frames. With no known duration the count
    // becomes 0.
    if (TryInt(val("FrameCount"), n)) {
        qint64 frames = n;
        if (frames < 0 && info.Duration > 0)
            frames = RoundTo<qint64>(v.FPS * info.Duration / 1000.0);
        v.Frames = frames < 0 ? 0 : RoundTo<quint32>(double(frames));
    }
    // Bits per second divided by pixels per second. 5000 kbit/s at 1920x1080 and 25 fps gives
    // 5000000 / 51840000, about 0.096. The tests on all four inputs prevent a division by zero.
    if (v.Bitrate > 0 && v.Width > 0 && v.Height > 0 && v.FPS > 0.0)
        v.BitsPerPixel = double(v.Bitrate) * 1000.0 / (double(v.Width) * double(v.Height) * v.FPS);
    // The library's own figure, when it has one, takes precedence over the computed one, so this
    // must come second.
    TryDecimal(val("Bits-(Pixel*Frame)"), v.BitsPerPixel);
    // A copy of the library without its human-readable texts has the plain value only; in the
    // library's English the two are the same.
    v.ScanType = firstNonEmpty(val("ScanType/String"), val("ScanType"));
    readStreamSize(get, k, i, v);
    v.EncodedLibrary = firstNonEmpty(val("Encoded_Application"), val("Encoded_Library/String"));
}

// Reads one audio stream. Unlike the video reader it may also change `info`: a file without a
// duration takes it from an audio stream.
void readAudio(const TMediaInfoValueGetter& get, int i, TVideoFileInfo& info, TAudioStreamInfo& a) {
    constexpr int k = mskAudio;
    auto val = [&](const char* name) { return get(k, i, QString::fromLatin1(name)); };
    const QString fmt = val("Format");
    const QString ver = val("Format_Version");
    QString hint = val("CodecID/Hint");
    qint32 n = 0;
    // A hint that is empty or just a number tells the user nothing, so the descriptive text is
    // used instead.
    if (hint.isEmpty() || TryInt(hint, n))
        hint = val("CodecID/Info");
    a.CodecID = val("CodecID");
    // Avoids repeating the format in parentheses. A hint that differs is kept: "MPEG Audio",
    // "Version 1" and "MP3" give "MPEG Audio - Version 1 (MP3)".
    if (hint == fmt)
        hint.clear();
    QString codec = fmt;
    if (!ver.isEmpty())
        codec += QStringLiteral(" - ") + ver;
    if (!hint.isEmpty())
        codec += QStringLiteral(" (") + hint + u')';
    a.Codec = codec;

    a.DurationMs = 0;
    if (TryWholeMilliseconds(val("Duration"), n)) {
        // Only a missing duration is filled, so the first audio stream with a positive one decides
        // and later streams do not override it.
        if (info.Duration <= 0) {
            info.Duration = n;
            info.DurationStr = MillisecondsToTimeStr(n);
        }
        a.DurationMs = n;
    }
    a.Profile = val("Format_Profile");

    // Variable-rate streams may give "min / max": take the middle.
    const QString rateText = val("BitRate");
    bool haveRate = false;
    qint64 rate = 0;
    const qsizetype slash = rateText.indexOf(u'/');
    if (slash >= 0) {
        qint32 lo = 0, hi = 0;
        // "128000 / 192000" gives 160000, stored below as 160 kbit/s. The sum is made in 64 bits
        // because two large 32-bit rates could overflow. If either half is not a number, the rate
        // counts as not given.
        if (TryInt(rateText.left(slash).trimmed(), lo) && TryInt(rateText.mid(slash + 1).trimmed(), hi)) {
            rate = (qint64(lo) + qint64(hi)) / 2;
            haveRate = true;
        }
    } else if (TryInt(rateText, n)) {
        rate = n;
        haveRate = true;
    }
    // A rate of exactly 0 leaves the earlier bit rate alone, while a negative one resets it to 0.
    if (haveRate) {
        if (rate > 0)
            a.Bitrate = qint32(rate / 1000);
        else if (rate < 0)
            a.Bitrate = 0;
    }
    a.BitrateMode = val("BitRate_Mode");
    // A constant rate of 127 or 191 kbit/s is a rounding artefact of the library.
    if (a.BitrateMode.compare(QLatin1StringView("CBR"), Qt::CaseInsensitive) == 0 && a.Bitrate % 2 != 0)
        a.Bitrate += 1;

    // The original channel count is preferred. The plain count is consulted only while the field
    // is still 0, so it never replaces a count that is already known.
    if (TryInt(val("Channel(s)_Original"), n))
        StoreIfFits(n, a.Channels);
    if (a.Channels == 0 && TryInt(val("Channel(s)"), n))
        StoreIfFits(n, a.Channels);
    a.ChannelsStr = val("Channel(s)/String");
    if (TryInt(val("SamplingRate"), n))
        a.SamplingRate = n;
    if (TryInt(val("BitDepth"), n))
        StoreIfFits(n, a.BitsPerSample);
    if (TryInt(val("SamplingCount"), n))
        StoreIfFits(n, a.Frames);
    if (TryInt(val("Video_Delay"), n))
        a.VideoDelay = n;
    a.Language = val("Language/String");
    readStreamSize(get, k, i, a);
    a.EncodedLibrary = firstNonEmpty(val("Encoded_Library"), val("Encoded_Library/String"));
}

} // namespace

// 3723004 gives "01:02:03.004" and -1500 gives "-00:00:01.500". The widths are minimums, so 100
// hours or more simply take more digits. Negating in unsigned arithmetic keeps even the smallest
// qint64 from overflowing.
QString MillisecondsToTimeStr(qint64 ms) {
    const QString sign = ms < 0 ? QStringLiteral("-") : QString();
    const quint64 m = ms < 0 ? quint64(0) - quint64(ms) : quint64(ms);
    return sign + QStringLiteral("%1:%2:%3.%4")
                      .arg(m / 3600000, 2, 10, QLatin1Char('0'))
                      .arg(m / 60000 % 60, 2, 10, QLatin1Char('0'))
                      .arg(m / 1000 % 60, 2, 10, QLatin1Char('0'))
                      .arg(m % 1000, 3, 10, QLatin1Char('0'));
}

// With a file of 1000 bytes and 100 bytes of audio, the video gets 900 bytes and 90 percent.
// Container overhead is counted as video. An empty file never reaches the division, because the
// audio sum must be positive and below the file size.
void EstimateSingleVideoStreamSize(TVideoFileInfo& info) {
    TVideoStreamInfo& video = info.VideoStreams[0];
    if (info.NumberOfVideoStreams != 1 || video.StreamSize > 0)
        return;
    qint64 audio = 0;
    for (int i = 0; i < qMin(int(info.NumberOfAudioStreams), MaxAudioStreams); ++i)
        audio += qMax<qint64>(0, info.AudioStreams[i].StreamSize);
    // Audio larger than the file means the sizes are wrong; a negative video size would be worse.
    if (audio <= 0 || audio >= info.FileSize)
        return;
    video.StreamSize = info.FileSize - audio;
    video.StreamSizeStr = SizeToStr(video.StreamSize, QStringLiteral(" bytes"));
    video.StreamSizeInPercent =
        quint8(qMin<qint64>(100, RoundTo<qint64>(double(video.StreamSize) * 100.0 / double(info.FileSize))));
}

// NumberOfDataStreams counts the streams of every kind without the General one, so 1 here together
// with one audio stream means there is nothing else in the file.
void ApplyAudioOnlyRule(TVideoFileInfo& info) {
    if (info.NumberOfAudioStreams == 1 && info.NumberOfDataStreams == 1 &&
        info.OverallBitrate >= info.AudioStreams[0].Bitrate)
        info.AudioStreams[0].Bitrate = info.OverallBitrate;
}

void ApplyMediaInfoValues(const TMediaInfoValueGetter& get, TVideoFileInfo& info) {
    const QString streamCount = QStringLiteral("StreamCount");
    qint32 counts[7] = {0, 0, 0, 0, 0, 0, 0};
    bool countKnown[7] = {false, false, false, false, false, false, false};
    qint64 dataStreams = info.NumberOfDataStreams;
    // StreamCount is asked of stream 0 of each kind. One General, one video, two audio and one
    // text stream add up to 5, and dropping the General stream leaves 4.
    for (int kind = mskGeneral; kind <= mskMenu; ++kind) {
        countKnown[kind] = TryInt(get(kind, 0, streamCount), counts[kind]);
        if (countKnown[kind])
            dataStreams += counts[kind];
    }
    // The General stream is not one of the file's streams.
    if (dataStreams > 0)
        --dataStreams;
    info.NumberOfDataStreams = quint16(qBound(qint64(0), dataStreams, qint64(65535)));
    // The stored count may exceed MaxVideoStreams, and the audio count MaxAudioStreams, while the
    // loops below fill only that many entries. Code that walks the arrays by these counts has to
    // apply the same limit.
    if (countKnown[mskVideo])
        info.NumberOfVideoStreams = quint8(qBound(0, counts[mskVideo], 255));
    if (countKnown[mskAudio])
        info.NumberOfAudioStreams = quint8(qBound(0, counts[mskAudio], 255));
    if (countKnown[mskMenu] && counts[mskMenu] > 0)
        info.MenuExists = true;

    if (countKnown[mskGeneral] && counts[mskGeneral] > 0) {
        info.Format = get(mskGeneral, 0, QStringLiteral("Format"));
        info.FormatInfo = get(mskGeneral, 0, QStringLiteral("Format/Info"));
        qint32 n = 0;
        if (TryInt(get(mskGeneral, 0, QStringLiteral("OverallBitRate")), n))
            info.OverallBitrate = n / 1000;
        info.EncodedApplication = firstNonEmpty(get(mskGeneral, 0, QStringLiteral("Encoded_Application")),
                                                get(mskGeneral, 0, QStringLiteral("Encoded_Library")));
    }

    const int videos = countKnown[mskVideo] ? qBound(0, counts[mskVideo], MaxVideoStreams) : 0;
    for (int i = 0; i < videos; ++i)
        readVideo(get, i, info, info.VideoStreams[i]);
    const int audios = countKnown[mskAudio] ? qBound(0, counts[mskAudio], MaxAudioStreams) : 0;
    for (int i = 0; i < audios; ++i)
        readAudio(get, i, info, info.AudioStreams[i]);

    ApplyAudioOnlyRule(info);
}

void FillFromMediaInfo(const QString& fileName, const QString& mediaInfoLibrary, TVideoFileInfo& info,
                       bool withTextReport, int libraryCopy) {
    // A bare library name is left to the system loader; a path must exist.
    if (mediaInfoLibrary.isEmpty())
        return;
    // Checked before the load, so a wrong path ends here without a load attempt.
    if (mediaInfoLibrary.contains(u'/') && !QFileInfo::exists(mediaInfoLibrary))
        return;
    const QFileInfo file(fileName);
    if (!file.isFile() || file.size() == 0)
        return;
    if (!LoadMediaInfoLibrary(mediaInfoLibrary))
        return;
    // The text report sets options of the whole library: only the shared copy makes it.
    const TMediaInfoApi* api = withTextReport ? MediaInfoApi() : MediaInfoApiCopy(libraryCopy);
    // Inform and Option are required even when no text report is wanted. The other entry points
    // needed are checked by the handle, which stays closed without them.
    if (!api || !api->Inform || !api->Option)
        return;
    const TMediaInfoHandle mi(*api, fileName);
    if (!mi.isOpen())
        return;
    if (withTextReport) {
        // Held across both the option and the report, so no other holder of this lock can change
        // the setting in between. It is released before the values are read.
        const std::lock_guard<std::mutex> lock(MediaInfoReportMutex());
        MediaInfoStaticOption(*api, QStringLiteral("Complete"), QStringLiteral("0"));
        info.MediaInfoFull_Text = mi.inform();
    }
    // The getter refers to `mi`, which is fine because it is used only during this call, while the
    // handle is still open.
    ApplyMediaInfoValues(
        [&mi](int kind, int number, const QString& name) { return mi.get(kind, number, name); }, info);
}
