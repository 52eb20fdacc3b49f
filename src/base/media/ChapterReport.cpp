#include "media/ChapterReport.h"

#include "media/MediaNumbers.h"

#include <QHash>

#include <limits>
#include <map>

using namespace MediaNumbers;

namespace {

// The few sections of the report that matter, read in the dialect of the settings files:
// trimmed lines, "[section]" headers, "key=value" split at the first "=", names compared
// without letter case, a repeated section continuing the earlier one, the first key winning.
class TReportSections {
public:
    explicit TReportSections(const QString& text) {
        QHash<QString, QString>* current = nullptr;
        const QStringList lines = text.split(QChar(u'\n'));
        for (QString line : lines) {
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
                current = &FSections[line.mid(1, line.size() - 2).trimmed().toLower()];
                continue;
            }
            const qsizetype eq = line.indexOf(u'=');
            if (!current || eq < 0)
                continue;
            const QString key = line.left(eq).trimmed().toLower();
            if (!current->contains(key))
                current->insert(key, line.mid(eq + 1).trimmed());
        }
    }
    const QHash<QString, QString>* section(const QString& name) const {
        const auto it = FSections.find(name.toLower());
        return it == FSections.end() ? nullptr : &it->second;
    }

private:
    // A node-based map: the entry being filled stays in place while later sections are added.
    std::map<QString, QHash<QString, QString>> FSections;
};

qint32 readTimeMs(const QString& text) {
    double seconds = -1.0;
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
    QString text = UnescapeFFprobeIni(report);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const TReportSections ini(text);
    const QString id = QStringLiteral("id");
    const QString startTime = QStringLiteral("start_time");
    const QString endTime = QStringLiteral("end_time");
    for (int i = 0; i < MaxChapters; ++i) {
        TMediaChapter& chapter = info.Chapters[i];
        const QString name = QStringLiteral("chapters.chapter.") + QString::number(i);
        const QHash<QString, QString>* section = ini.section(name);
        if (!section) {
            chapter.Exists = false;
            break;
        }
        chapter.IDStr = section->value(id);
        chapter.StartTimeStr = section->value(startTime);
        chapter.StartTimeMs = readTimeMs(chapter.StartTimeStr);
        chapter.EndTimeStr = section->value(endTime);
        chapter.EndTimeMs = readTimeMs(chapter.EndTimeStr);
        if (chapter.StartTimeMs < 0 || chapter.EndTimeMs < 0) {
            chapter.Exists = false;
            break;
        }
        chapter.DurationMs = chapter.EndTimeMs - chapter.StartTimeMs;
        chapter.Exists = true;
        if (info.ChapterCount < std::numeric_limits<qint32>::max())
            ++info.ChapterCount;
        if (const QHash<QString, QString>* tags = ini.section(name + QStringLiteral(".tags"))) {
            chapter.Title = tags->value(QStringLiteral("title"));
            if (chapter.Title.isEmpty())
                chapter.Title = QStringLiteral("Chapter ") + QString::number(info.ChapterCount);
        }
    }
}
