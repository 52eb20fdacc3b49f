/*
 * Turns FFmpeg's progress lines into values and display texts. parseProgressEntry reads one line
 * and reports the fields it found as bits; ParseProgressLines applies it to a whole list, while
 * TProgressScan keeps what the settled entries gave and reads only the rest on each update. In
 * both, the earliest entry that carries a field wins, and a halting entry marks the result as
 * halted. The other functions format position, values and percentage into status, title and time
 * texts.
 */
#include "base/driver/ProgressParser.h"

#include "base/core/Numbers.h"
#include "base/core/Version.h"
#include "base/media/ProbeOutputParser.h"

#include <algorithm>

namespace {

const QString kSeparator = QStringLiteral("  ::::  ");

QString twoDigits(qint64 v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace {

// Single bits, so one int can hold a set of fields; the -1 for a halt is never such a set.
enum ProgressField {
    FieldFrame = 1,
    FieldFps = 2,
    FieldSpeed = 4,
    FieldBitrate = 8,
    FieldSize = 16,
    FieldTime = 32
};

// Reads one entry into `v`, setting only what the entry carries; returns those fields, or -1
// for the entry that halts every display update.
int parseProgressEntry(QString line, TProgressValues& v) {
    if (line.startsWith(QLatin1StringView("Multiple frames in a packet from stream"), Qt::CaseInsensitive))
        return -1;
    int fields = 0;
    const bool stats = line.contains(QLatin1StringView("time=")) && line.contains(QLatin1StringView("size="));
    if (line.startsWith(QLatin1StringView("frame="), Qt::CaseInsensitive)) {
        line = line.mid(6);
        const qsizetype fpsAt = line.indexOf(QLatin1StringView("fps="));
        if (fpsAt >= 0) {
            bool ok = false;
            const qint64 frame = line.left(fpsAt).trimmed().toLongLong(&ok);
            if (ok) {
                v.Frame = frame;
                fields |= FieldFrame;
            }
            // From "frame=  120 fps= 30 q=28.0" come Frame 120 and Fps "30". The rate is taken
            // only when a blank follows it, so one at the very end of the line is left out.
            const QString rest = line.mid(fpsAt + 4).trimmed();
            const qsizetype blank = rest.indexOf(u' ');
            if (blank >= 0) {
                v.Fps = rest.left(blank);
                fields |= FieldFps;
            }
        }
    }
    if (!stats)
        return fields;

    const qsizetype speedAt = line.indexOf(QLatin1StringView("speed="));
    if (speedAt >= 0) {
        // Takes everything up to the end of the line, which relies on "speed=" being the last
        // field.
        v.Speed = line.mid(speedAt + 6).trimmed();
        fields |= FieldSpeed;
    }

    const qsizetype bitrateAt = line.indexOf(QLatin1StringView("bitrate="));
    if (bitrateAt >= 0) {
        QString bitrate = line.mid(bitrateAt + 8).trimmed();
        // Cutting at the unit also drops the fields behind it: "1677.7kbits/s speed=1.2x" becomes
        // "1677.7 kbits/s".
        const qsizetype kbits = bitrate.indexOf(QLatin1StringView("kbits/s"));
        if (kbits >= 0)
            bitrate = bitrate.left(kbits) + QStringLiteral(" kbits/s");
        v.Bitrate = bitrate;
        fields |= FieldBitrate;
    }

    const qsizetype timeAt = line.indexOf(QLatin1StringView("time="));
    const QString beforeTime = line.left(timeAt);
    const qsizetype sizeAt = beforeTime.indexOf(QLatin1StringView("size="));
    if (sizeAt >= 0) {
        QString size = beforeTime.mid(sizeAt + 5).trimmed();
        // "1024kB" gives 1024 * 1024 = 1048576 for SizeToStr; a text that is no number, such as
        // "N/A", is kept as it stands.
        const qsizetype kb = size.indexOf(QLatin1StringView("kB"));
        QString number = size;
        if (kb >= 0)
            number.remove(kb, 2);
        bool ok = false;
        const qint64 n = number.toLongLong(&ok);
        v.Size = ok ? SizeToStr(n * 1024, QStringLiteral(" bytes")) : size;
        fields |= FieldSize;
    }

    const QString time = line.mid(timeAt + 5).trimmed();
    const qsizetype blank = time.indexOf(u' ');
    if (blank >= 0) {
        v.Time = time.left(blank);
        v.Elapsed = RoundHalfEven(TimeStrToSeconds(v.Time));
        fields |= FieldTime;
    }
    return fields;
}

// Copies the fields of `from` that `into` does not have yet.
void takeMissing(TProgressValues& into, int& have, const TProgressValues& from, int fields) {
    // With Frame and Fps present (3) and an entry carrying Frame and Time (33), only Time (32) is
    // taken.
    const int take = fields & ~have;
    if (take & FieldFrame)
        into.Frame = from.Frame;
    if (take & FieldFps)
        into.Fps = from.Fps;
    if (take & FieldSpeed)
        into.Speed = from.Speed;
    if (take & FieldBitrate)
        into.Bitrate = from.Bitrate;
    if (take & FieldSize)
        into.Size = from.Size;
    if (take & FieldTime) {
        into.Time = from.Time;
        into.Elapsed = from.Elapsed;
    }
    have |= take;
}

} // namespace

TProgressValues ParseProgressLines(const QStringList& lines) {
    TProgressValues v;
    // Going backwards, earlier entries overwrite later ones in `v`, which leaves the earliest
    // value of each field. On a halt `v` still holds what the entries after the halting one gave.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (parseProgressEntry(lines.at(i), v) < 0) {
            v.bHalted = true;
            return v;
        }
    }
    return v;
}

void TProgressScan::reset() {
    FDone = 0;
    FStable = TProgressValues();
    FStableFields = 0;
    FHalted = false;
}

TProgressValues TProgressScan::update(const QStringList& lines) {
    // The last two entries may still change (the last is overwritten by the next progress
    // update, and the one before becomes the last when a filter drops the last); everything
    // before them is final and is read once.
    const qsizetype stableEnd = std::max<qsizetype>(0, lines.size() - 2);
    // After 10 entries FDone is 8; a list cut to 5 has a stableEnd of 3 and is read anew. A change
    // that does not shorten the list this far goes unnoticed, so settled entries must not be
    // altered.
    if (stableEnd < FDone)
        reset(); // the list was emptied or cut: read it again
    for (; FDone < stableEnd; ++FDone) {
        TProgressValues entry;
        const int fields = parseProgressEntry(lines.at(FDone), entry);
        // A halt among the settled entries lasts until the next reset.
        if (fields < 0)
            FHalted = true;
        else
            takeMissing(FStable, FStableFields, entry, fields);
    }
    // Works on a copy, so values from the last two entries do not get into FStable.
    TProgressValues v = FStable;
    int have = FStableFields;
    for (qsizetype i = FDone; i < lines.size(); ++i) {
        TProgressValues entry;
        const int fields = parseProgressEntry(lines.at(i), entry);
        if (fields < 0 || FHalted) {
            TProgressValues halted;
            halted.bHalted = true;
            return halted;
        }
        takeMissing(v, have, entry, fields);
    }
    if (FHalted) {
        TProgressValues halted;
        halted.bHalted = true;
        return halted;
    }
    return v;
}

int ProgressPercent(qint64 elapsedSeconds, qint64 totalSeconds) {
    // A total below 1 gives 0 instead of a division by zero. 30 of 120 s is 25, and running past
    // the total stays at 100.
    if (totalSeconds < 1 || elapsedSeconds < 1)
        return 0;
    const qint64 p = RoundHalfEven(double(elapsedSeconds) * 100.0 / double(totalSeconds));
    return int(qBound(qint64(0), p, qint64(100)));
}

QString ProgressStatusText(const TProgressPosition& pos, const TProgressValues& values, int percent,
                           const TProgressTexts& texts) {
    QString s = texts.ConvertingFile + u' ' + QString::number(pos.FileNo) + QStringLiteral(" / ") +
                QString::number(pos.FileCount);
    // For audio the text ends after the file count, without pass, speed, frames or percentage.
    if (pos.bAudioOnly)
        return s;
    if (pos.bTwoPass)
        s += QStringLiteral(" (") + texts.Pass + u' ' + QString::number(pos.Pass) + u')';
    s += kSeparator + texts.Speed + u' ' + values.Fps + u' ' + texts.FramesPerSecond + kSeparator +
         texts.Frame + u' ' + QString::number(values.Frame) + QStringLiteral(" / ~") +
         QString::number(pos.TotalFrames) + kSeparator + texts.Complete + u' ' + QString::number(percent) +
         QStringLiteral(" %");
    return s;
}

QString ProgressApplicationTitle(const TProgressPosition& pos, int percent) {
    return QString::number(pos.FileNo) + QStringLiteral(" / ") + QString::number(pos.FileCount) + kSeparator +
           QString::number(percent) + QStringLiteral("% ") + appFullVersion();
}

QString ProgressWindowCaption(const TProgressPosition& pos, int percent, const TProgressTexts& texts) {
    return texts.Progress + u' ' + QString::number(percent) + QStringLiteral("% (") +
           QString::number(pos.FileNo) + QStringLiteral(" / ") + QString::number(pos.FileCount) + u')';
}

QString ProgressRunningTitle(const TProgressPosition& pos, int percent) {
    return u'(' + QString::number(pos.FileNo) + u'/' + QString::number(pos.FileCount) + QStringLiteral(") ") +
           QString::number(percent) + QStringLiteral(" % - ") + appName();
}

QString ProgressTimeText(const QString& timeText, qint64 totalSeconds) {
    return timeText + QStringLiteral(" / ") + SecondsToHms(totalSeconds);
}

// Hours are not wrapped at a day: 3725 s is "01:02:05" and 90000 s is "25:00:00".
QString SecondsToHms(qint64 seconds) {
    if (seconds < 0)
        seconds = 0;
    return twoDigits(seconds / 3600) + u':' + twoDigits(seconds / 60 % 60) + u':' + twoDigits(seconds % 60);
}

// Days are split off first, so the hours stay below 24: 90061000 ms is "1d 01:01:01". Fractions of
// a second are dropped, and a negative time counts as zero.
QString ElapsedTimeText(qint64 milliseconds) {
    const qint64 seconds = qMax<qint64>(0, milliseconds) / 1000;
    const qint64 days = seconds / 86400;
    const QString hms = SecondsToHms(seconds % 86400);
    return days > 0 ? QString::number(days) + QStringLiteral("d ") + hms : hms;
}
