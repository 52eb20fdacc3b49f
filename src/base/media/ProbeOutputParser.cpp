/*
 * Turns the text FFmpeg prints about its inputs into the fields of a TVideoFileInfo, using string
 * searches and the positions of comma-separated fields. ParseFFmpegProbeOutput goes over the lines
 * twice: it first reads the duration line and stores the raw stream lines, then parses the stored
 * ones. The second pass relies on the first, because the frame count needs the playing time and
 * the first video stream may fall back on the container's rate. SplitProbeOutputByInput cuts the
 * output of a run with several inputs into parts that read like single-input output.
 */
#include "base/media/ProbeOutputParser.h"

#include "base/media/MediaNumbers.h"

#include <QLatin1StringView>

#include <cmath>
#include <cstdlib>

using namespace MediaNumbers;

// For "01:02:03,50" the result is 3600 + 120 + 3.5 = 3723.5. The comma becomes a point and blanks
// go before the split, so the number parsers see neither.
double TimeStrToSeconds(const QString& text) {
    QString t = text;
    t.replace(u',', u'.');
    t.remove(u' ');
    const QStringList parts = t.split(u':');
    if (parts.size() < 2)
        return 0.0;
    qint32 hours = 0;
    TryInt(parts.at(0), hours);
    if (parts.size() < 3)
        return double(hours) * 3600.0;
    qint32 minutes = 0;
    TryInt(parts.at(1), minutes);
    // Seconds are everything after the second colon.
    double seconds = 0.0;
    TryDecimal(t.section(u':', 2), seconds);
    return double(hours) * 3600.0 + double(minutes) * 60.0 + seconds;
}

// The unit follows from the magnitude and the sign is put in front, so -1536 gives "-1.50 KB".
// Below 1024 the number is padded to two characters and takes the caller's suffix.
QString SizeToStr(qint64 size, const QString& smallSuffix) {
    // The magnitude as unsigned so the most negative value has a magnitude too.
    const quint64 m = size < 0 ? quint64(0) - quint64(size) : quint64(size);
    const QString sign = size < 0 ? QStringLiteral("-") : QString();
    if (m < 1024)
        return sign + QStringLiteral("%1").arg(m, 2) + smallSuffix;
    if (m < 1024ull * 1024)
        return sign + QString::number(double(m) / 1024.0, 'f', 2) + QStringLiteral(" KB");
    if (m < 1024ull * 1024 * 1024)
        return sign + QString::number(double(m) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
    return sign + QString::number(double(m) / 1073741824.0, 'f', 2) + QStringLiteral(" GB");
}

namespace {

const QString kDuration = QStringLiteral("Duration:");
const QString kStart = QStringLiteral("start:");
const QString kBitrate = QStringLiteral("bitrate:");
const QString kKbs = QStringLiteral("kb/s");
const QString kVideo = QStringLiteral("Video:");
const QString kAudio = QStringLiteral("Audio:");

// The "Duration: ..., start: ..., bitrate: ... kb/s" line of the input description.
void parseDurationLine(const QString& line, TVideoFileInfo& info) {
    // For "Duration: 00:01:30.50, start: 0.500000, bitrate: 1200 kb/s" this stores a Duration of
    // 90500 ms, Seconds of 90 (90.5 less the start) and a rate of 1140 kb/s. Without a comma after
    // the duration nothing is stored.
    const qsizetype d = line.indexOf(kDuration);
    const QString after = line.mid(d + kDuration.size());
    const qsizetype comma = after.indexOf(u',');
    if (comma < 0)
        return;
    info.DurationStr = after.left(comma).trimmed();
    double seconds = TimeStrToSeconds(info.DurationStr);
    info.Duration = seconds * 1000.0;
    info.Seconds = RoundTo<quint32>(seconds);

    QString current = after.mid(comma + 1);
    const qsizetype s = current.indexOf(kStart);
    if (s >= 0) {
        current = current.mid(s + kStart.size()).trimmed();
        const qsizetype c = current.indexOf(u',');
        double start = 0.0;
        if (c >= 0 && TryDecimal(current.left(c), start)) {
            // A negative start (audio priming) is kept out of the unsigned field.
            info.Start = RoundTo<quint32>(start);
            // A negative start lengthens the playing time: -0.5 on 90.5 seconds gives 91.
            seconds -= start;
        }
        if (seconds < 0.0)
            seconds = 0.0;
        info.Seconds = RoundTo<quint32>(seconds);
    }

    const qsizetype b = current.indexOf(kBitrate);
    if (b >= 0) {
        QString rate = current.mid(b + kBitrate.size());
        const qsizetype k = rate.indexOf(kKbs);
        if (k >= 0)
            rate = rate.left(k).trimmed();
        qint32 n = 0;
        if (TryInt(rate, n)) {
            // The container's overall rate includes audio; above 100 kb/s take off an estimate.
            if (n > 100)
                n -= 60;
            if (n < 0)
                n = 0;
            // Stored on the first video stream before its own line is parsed, so that a rate given
            // there can replace it.
            info.VideoStreams[0].Bitrate = n;
        }
    }
}

// The N of "#0:N", looked for in the 20 characters after the first "#".
void readStreamIndex(const QString& line, quint8& index) {
    const qsizetype hash = line.indexOf(u'#');
    if (hash < 0)
        return;
    // For "Stream #0:1(und): Video: h264" the window begins "0:1(und)", and the digits after its
    // first colon give 1.
    const QString window = line.mid(hash + 1, 20);
    const qsizetype colon = window.indexOf(u':');
    if (colon < 0)
        return;
    qsizetype end = colon + 1;
    while (end < window.size() && window.at(end).isDigit() && window.at(end).unicode() < 128)
        ++end;
    qint32 n = 0;
    if (TryInt(window.mid(colon + 1, end - colon - 1), n))
        StoreIfFits(n, index);
}

// The callers go by position, so an empty field in the middle keeps its place; only an empty last
// one, left by a trailing comma, is dropped.
QStringList splitFields(const QString& line) {
    QStringList fields = line.split(u',');
    for (QString& f : fields)
        f = f.trimmed();
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

// Field 0 of a stream line: the text after "Video: " / "Audio: ", or the whole field.
QString codecText(const QString& field, const QString& marker) {
    const qsizetype p = field.indexOf(marker);
    if (p < 0)
        return field;
    return field.mid(p + marker.size() + 1).trimmed();
}

void readFrameRate(const QString& field, double& fps) {
    QString t = CutBefore(field, QStringLiteral("fps")).trimmed();
    t = CutBefore(t, QStringLiteral("tbr")).trimmed();
    TryDecimal(t, fps);
}

// Fields are taken by position: in "Stream #0:0: Video: h264, yuv420p, 1920x1080, 5000 kb/s, 25
// fps" they are codec, pixel format, size, rate and frame rate. `seconds` is the playing time
// worked out from the duration line.
void parseVideoLine(const QString& line, quint32 seconds, TVideoStreamInfo& v) {
    readStreamIndex(line, v.StreamIndex);
    QStringList f = splitFields(line);
    if (f.isEmpty())
        return;
    v.Codec = codecText(f[0], kVideo);
    v.Exists = true;
    if (f.size() > 1)
        v.PixelFormat = f[1];
    if (f.size() > 2) {
        const qsizetype x = f[2].indexOf(u'x');
        if (x >= 0) {
            qint32 n = 0;
            if (TryInt(f[2].left(x), n))
                StoreIfFits(n, v.Width);
            if (TryInt(CutBefore(f[2].mid(x + 1), QStringLiteral("[")).trimmed(), n))
                StoreIfFits(n, v.Height);
        }
    }
    if (f.size() > 3) {
        const qsizetype k = f[3].indexOf(kKbs);
        if (k >= 0) {
            f[3] = f[3].left(k).trimmed();
            qint32 n = 0;
            if (TryInt(f[3], n) && n > 0) {
                // For the first video stream this can be the estimate from the duration line,
                // which also stays when the stream gives no positive rate.
                const qint32 previous = v.Bitrate;
                v.Bitrate = n;
                // mpeg1video streams report their maximum rate; the estimate is nearer the truth.
                if (n >= 10000 && v.Codec == QLatin1StringView("mpeg1video"))
                    v.Bitrate = previous;
            }
        }
        // A stream line without a rate of its own has its frame rate one field earlier, here.
        if (f[3].contains(QLatin1StringView("tbr")) || f[3].contains(QLatin1StringView("fps")))
            readFrameRate(f[3], v.FPS);
    }
    if (f.size() > 4)
        readFrameRate(f[4], v.FPS);
    if (f.size() > 5 && v.FPS == 0.0)
        readFrameRate(f[5], v.FPS);

    // Each factor must be above zero, which also rules out a zero divisor. 5000 kb/s at 1920x1080
    // and 25 fps gives 5000000 / 51840000, about 0.096 bits per pixel.
    if (v.Bitrate > 0 && v.Width > 0 && v.Height > 0 && v.FPS > 0.0)
        v.BitsPerPixel = double(v.Bitrate) * 1000.0 / (double(v.Width) * double(v.Height) * v.FPS);
    v.Frames = RoundTo<quint32>(double(seconds) * v.FPS);
}

void parseAudioLine(const QString& line, TAudioStreamInfo& a) {
    readStreamIndex(line, a.StreamIndex);
    QStringList f = splitFields(line);
    if (f.isEmpty())
        return;
    a.Codec = codecText(f[0], kAudio);
    a.Exists = true;
    a.CodecFF = CutBefore(a.Codec, QStringLiteral(" ")).trimmed();
    // The rate is looked for in every field, not at a fixed position; if several hold "kb/s", the
    // last readable one counts. The loop variable is a reference, so the shortened text stays in
    // `f`.
    for (QString& field : f) {
        const qsizetype k = field.indexOf(kKbs);
        if (k < 0)
            continue;
        field = field.left(k).trimmed();
        qint32 n = 0;
        if (TryInt(field, n))
            a.Bitrate = n < 0 ? 0 : n;
    }
    if (f.size() > 3) {
        // Sample format: s16 -> 16, s32 (24 bit) -> 32, fltp -> nothing.
        QString fmt = CutBefore(f[3], QStringLiteral("(")).trimmed();
        if (fmt.startsWith(u's'))
            fmt.remove(0, 1);
        qint32 n = 0;
        if (TryInt(fmt, n))
            StoreIfFits(n, a.BitsPerSample);
    }
    // The first field that is exactly "stereo" or "mono" decides. A channel count already in the
    // record is kept, and other layouts, such as "5.1", leave it as it is.
    for (const QString& field : f) {
        if (a.Channels != 0)
            break;
        if (field == QLatin1StringView("stereo"))
            a.Channels = 2;
        else if (field == QLatin1StringView("mono"))
            a.Channels = 1;
    }
}

} // namespace

void ParseFFmpegProbeOutput(const QStringList& lines, TVideoFileInfo& info) {
    int streamLines = 0;
    for (const QString& line : lines) {
        if (line.contains(kDuration))
            parseDurationLine(line, info);
        const QString trimmed = line.trimmed();
        // FFmpeg's "Guessed Channel Layout for Input Stream" message also contains "Stream #" but
        // does not describe a stream, so it is passed over.
        if (line.contains(QLatin1StringView("Stream #")) && !trimmed.startsWith(QLatin1StringView("Guess"))) {
            ++streamLines;
            // The counter goes on past the limit, but only the first 255 lines are stored; the
            // second pass is bounded the same way.
            if (streamLines <= MaxStreamLines - 1) {
                info.StreamsStr[streamLines - 1].StreamExists = true;
                info.StreamsStr[streamLines - 1].Str1 = trimmed;
            }
        }
    }

    int videoCount = 0;
    int audioCount = 0;
    for (int i = 0; i < qMin(streamLines, MaxStreamLines - 1); ++i) {
        const QString& line = info.StreamsStr[i].Str1;
        if (line.contains(kVideo)) {
            ++videoCount;
            if (videoCount > MaxVideoStreams)
                continue;
            parseVideoLine(line, info.Seconds, info.VideoStreams[videoCount - 1]);
        }
        if (line.contains(kAudio)) {
            ++audioCount;
            if (audioCount > MaxAudioStreams)
                continue;
            parseAudioLine(line, info.AudioStreams[audioCount - 1]);
        }
    }
    // At most 255 lines are kept, so both counts fit.
    info.NumberOfVideoStreams = quint8(videoCount);
    info.NumberOfAudioStreams = quint8(audioCount);
}

namespace {

// "Input #3, ..." for input 3.
bool isInputHeader(const QString& line, int input) {
    // The comma closes the number, so the header of input 12 is not taken for that of input 1.
    const QString head = QStringLiteral("Input #%1,").arg(input);
    return line.startsWith(head);
}

// The numbers FFmpeg gives the streams and chapters of input `input` ("#3:1"), made those of
// the only input ("#0:1").
QString asOnlyInput(const QString& line, int input) {
    if (input == 0)
        return line;
    const QString from = QStringLiteral("#%1").arg(input);
    QString out = line;
    // Only one number is changed per line: for input 3, "Stream #3:1" becomes "Stream #0:1" and
    // the rest of the line stays as printed.
    for (const QLatin1StringView kind :
         {QLatin1StringView("Input "), QLatin1StringView("Stream "), QLatin1StringView("Chapter ")}) {
        const QString marker = kind + from;
        const qsizetype at = out.indexOf(marker);
        if (at < 0)
            continue;
        const qsizetype after = at + marker.size();
        // "#1" must not match the start of "#12".
        if (after < out.size() && out.at(after).isDigit())
            continue;
        out.replace(at + kind.size(), from.size(), QStringLiteral("#0"));
        break;
    }
    return out;
}

} // namespace

// Each round takes the lines from `at` to the end of one description, so whatever is printed
// before the first header goes to input 0.
TProbeOutputParts SplitProbeOutputByInput(const QStringList& lines, int inputs) {
    TProbeOutputParts parts;
    qsizetype at = 0;
    for (int input = 0; input < inputs; ++input) {
        // What came before the description: the lines printed while the input was opened.
        qsizetype header = at;
        while (header < lines.size() && !isInputHeader(lines.at(header), input))
            ++header;
        if (header == lines.size())
            return parts; // FFmpeg stopped before this input was described
        // The description: the header and the indented lines after it.
        qsizetype end = header + 1;
        while (end < lines.size() && lines.at(end).startsWith(u' '))
            ++end;
        QStringList part;
        part.reserve(end - at);
        for (qsizetype i = at; i < end; ++i)
            part << asOnlyInput(lines.at(i), input);
        // Whatever FFmpeg says next (about the next input, or that no output was given) is
        // not empty; without it, FFmpeg may have ended in the middle of the description.
        qsizetype next = end;
        while (next < lines.size() && lines.at(next).isEmpty())
            ++next;
        // A description with nothing but empty lines after it goes to Cut instead of Inputs, and
        // the splitting stops.
        if (next == lines.size()) {
            parts.Cut = std::move(part);
            parts.bCut = true;
            return parts;
        }
        parts.Inputs << std::move(part);
        // Going on from `end`, not `next`, hands the lines between two descriptions to the
        // following input.
        at = end;
    }
    return parts;
}
