// libFuzzer target over what files and tools can make the media readers see: ffmpeg's input
// description, ffprobe's chapter report, time texts and MediaInfo parameter values.
#include "base/media/ChapterReport.h"
#include "base/media/MediaInfoPass.h"
#include "base/media/ProbeOutputParser.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = text.split(u'\n');

    TVideoFileInfo info;
    ParseFFmpegProbeOutput(lines, info);
    for (const QString& line : lines) {
        (void)TimeStrToSeconds(line);
        (void)SizeToStr(qint64(line.size()) * 1000003 - 500000, line);
    }

    // Parameter values picked from the input lines, so every rule meets arbitrary text.
    const TMediaInfoValueGetter get = [&lines](int kind, int number, const QString& name) {
        if (lines.isEmpty())
            return QString();
        const size_t h = qHash(name, size_t(kind * 31 + number));
        return lines.at(qsizetype(h % size_t(lines.size())));
    };
    ApplyMediaInfoValues(get, info);
    info.FileSize = qint64(size);
    EstimateSingleVideoStreamSize(info);

    TVideoFileInfo chapters;
    ParseChaptersReport(text, chapters);
    if (chapters.ChapterCount < 0 || chapters.ChapterCount > MaxChapters)
        __builtin_trap();
    return 0;
}
