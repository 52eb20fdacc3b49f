/*
 * Turns ffprobe's chapter report into chapter records: escapes are undone over the whole text, the
 * result is loaded as an INI document, and the numbered chapter sections are read in order from 0.
 * A chapter is counted once both of its times are read as zero or more. Records behind the one
 * that ends the pass are left as they were, so stale ones must be cleared beforehand.
 */
#include "base/media/ChapterReport.h"

#include "base/media/MediaNumbers.h"

#include "base/core/QepMemIniFile.h"

#include <limits>

using namespace MediaNumbers;

namespace {

// Converts seconds to rounded milliseconds: "12.5" gives 12500. Text that is no number gives
// -1000, which the caller recognises by its sign.
qint32 readTimeMs(const QString& text) {
    double seconds = -1.0;
    // The marker is set again so that it holds whatever a failed conversion left in the variable.
    if (!TryDecimal(text, seconds))
        seconds = -1.0;
    return RoundTo<qint32>(seconds * 1000.0);
}

} // namespace

QString UnescapeFFprobeIni(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\\:"), QStringLiteral(":"));
    t.replace(QStringLiteral("\\'"), QStringLiteral("'"));
    t.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    t.replace(QStringLiteral("\\?"), QStringLiteral("?"));
    t.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    t.replace(QStringLiteral("\\r"), QStringLiteral("\r\n"));
    t.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return t;
}

void ParseChaptersReport(const QString& report, TVideoFileInfo& info) {
    // The report is read in the dialect of the settings files: trimmed lines, "[section]"
    // headers, keys split at the first "=", names compared without letter case.
    TQepMemIniFile ini{QString()};
    ini.SetText(UnescapeFFprobeIni(report));
    const QString id = QStringLiteral("id");
    const QString startTime = QStringLiteral("start_time");
    const QString endTime = QStringLiteral("end_time");
    for (int i = 0; i < MaxChapters; ++i) {
        TMediaChapter& chapter = info.Chapters[i];
        const QString name = QStringLiteral("chapters.chapter.") + QString::number(i);
        if (!ini.SectionExists(name)) {
            chapter.Exists = false;
            break;
        }
        chapter.IDStr = ini.ReadString(name, id, QString());
        chapter.StartTimeStr = ini.ReadString(name, startTime, QString());
        chapter.StartTimeMs = readTimeMs(chapter.StartTimeStr);
        chapter.EndTimeStr = ini.ReadString(name, endTime, QString());
        chapter.EndTimeMs = readTimeMs(chapter.EndTimeStr);
        // The texts and times stored above stay in a rejected record, so Exists is what tells
        // whether it may be used.
        if (chapter.StartTimeMs < 0 || chapter.EndTimeMs < 0) {
            chapter.Exists = false;
            break;
        }
        // A chapter from "12.5" to "20" lasts 20000 - 12500 = 7500 ms.
        chapter.DurationMs = chapter.EndTimeMs - chapter.StartTimeMs;
        chapter.Exists = true;
        // Counting comes before the title, because a made-up title uses the new count: section 0
        // becomes "Chapter 1" when the count started at 0.
        if (info.ChapterCount < std::numeric_limits<qint32>::max())
            ++info.ChapterCount;
        const QString tags = name + QStringLiteral(".tags");
        if (ini.SectionExists(tags)) {
            chapter.Title = ini.ReadString(tags, QStringLiteral("title"), QString());
            if (chapter.Title.isEmpty())
                chapter.Title = QStringLiteral("Chapter ") + QString::number(info.ChapterCount);
        }
    }
}
