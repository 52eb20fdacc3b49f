/*
 * Turns FFmpeg's reported speed into the seconds of work left for the current file and the whole
 * batch.
 */
#include "base/driver/TimeLeft.h"

#include <cmath>

double ParseSpeedFactor(const QString& speed) {
    QString s = speed.trimmed();
    if (s.endsWith(u'x'))
        s.chop(1);
    bool ok = false;
    const double factor = s.trimmed().toDouble(&ok);
    return ok && std::isfinite(factor) && factor > 0 ? factor : 0.0;
}

TTimeLeft EstimateTimeLeft(const TProgressPosition& pos, const TProgressValues& values, qint64 totalSeconds,
                           const QList<qint64>& durationsMs) {
    TTimeLeft left;
    const double speed = ParseSpeedFactor(values.Speed);
    if (speed <= 0 || totalSeconds < 1 || values.Elapsed < 0)
        return left;
    const int passes = pos.bTwoPass ? 2 : 1;
    double media = double(std::max<qint64>(0, totalSeconds - values.Elapsed));
    // In pass 1 of 2, with 40 of 100 seconds done at speed 2, this gives 60 + 100 = 160 media
    // seconds, so File becomes 80.
    if (pos.bTwoPass && pos.Pass == 1)
        media += double(totalSeconds);
    left.File = qint64(std::llround(media / speed));

    double rest = 0;
    // FileNo counts from 1, so used as an index it already points at the next row. One unknown
    // length leaves Batch at -1, while File stays valid.
    for (qsizetype i = pos.FileNo; i < durationsMs.size(); ++i) {
        if (durationsMs.at(i) <= 0)
            return left;
        rest += double(durationsMs.at(i)) / 1000.0 * passes;
    }
    left.Batch = left.File + qint64(std::llround(rest / speed));
    return left;
}
