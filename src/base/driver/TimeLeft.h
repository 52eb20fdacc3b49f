#pragma once

#include "base/driver/ProgressParser.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// Seconds of work left, -1 where it cannot be told.
struct TTimeLeft {
    qint64 File = -1;
    qint64 Batch = -1;
};

// FFmpeg's "speed=1.92x" as a factor; 0 when it is not a positive number.
double ParseSpeedFactor(const QString& speed);

// The time left from FFmpeg's speed (media seconds per second, averaged by FFmpeg over the
// pass): the rest of the current job, a second pass still to come, and the lengths of the
// checked rows after the current one (`durationsMs`, one per checked row in order; the
// position's FileNo counts from 1). The batch figure needs every remaining length.
TTimeLeft EstimateTimeLeft(const TProgressPosition& pos, const TProgressValues& values, qint64 totalSeconds,
                           const QList<qint64>& durationsMs);
