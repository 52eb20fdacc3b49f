#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The values FFmpeg's statistics line carries, as read from the shared output list.
struct TProgressValues {
    // An entry begins with "Multiple frames in a packet from stream": nothing may be shown.
    bool bHalted = false;
    qint64 Frame = 0;
    QString Fps;
    QString Speed;
    QString Bitrate;
    QString Size;
    QString Time;
    // Whole seconds reached, -1 when no time was found.
    qint64 Elapsed = -1;
};

// The words of the progress texts; English by default, replaced by the language texts.
struct TProgressTexts {
    QString ConvertingFile = QStringLiteral("Converting file:");
    QString Pass = QStringLiteral("pass");
    QString Speed = QStringLiteral("Speed:");
    QString FramesPerSecond = QStringLiteral("frames/sec");
    QString Frame = QStringLiteral("Frame:");
    QString Complete = QStringLiteral("Complete:");
    QString Progress = QStringLiteral("Progress:");
};

// Where the run is, as far as the progress texts need it.
struct TProgressPosition {
    int FileNo = 0;
    int FileCount = 0;
    bool bAudioOnly = false;
    bool bTwoPass = false;
    int Pass = 1;
    quint64 TotalFrames = 0;
};

// Reads the list from the last entry to the first; the earliest qualifying entry wins.
TProgressValues ParseProgressLines(const QStringList& lines);

// ParseProgressLines for a list that grows while it is read: each entry is read once when it
// has become final, so following a whole run costs time in proportion to its output. Between
// two calls the list may gain entries at its end and change or lose its last entries; when it
// is emptied or cut shorter, it is read again from the start.
class TProgressScan {
public:
    void reset();
    TProgressValues update(const QStringList& lines);

private:
    qsizetype FDone = 0; // entries read for good
    TProgressValues FStable;
    int FStableFields = 0;
    bool FHalted = false;
};

// round(elapsed * 100 / total), halves to even, limited to 0..100; 0 when either is below 1.
int ProgressPercent(qint64 elapsedSeconds, qint64 totalSeconds);

// "Converting file: N / T (pass p)  ::::  Speed: ...  ::::  Complete: P %"
QString ProgressStatusText(const TProgressPosition& pos, const TProgressValues& values, int percent,
                           const TProgressTexts& texts = {});

// "N / T  ::::  P% Vidarro 2.0 BETA 1  [64-bit]"
QString ProgressApplicationTitle(const TProgressPosition& pos, int percent);
// "Progress: P% (N / T)"
QString ProgressWindowCaption(const TProgressPosition& pos, int percent, const TProgressTexts& texts = {});
// "(N/T) P % - Vidarro", the title while a conversion runs.
QString ProgressRunningTitle(const TProgressPosition& pos, int percent);

// The time label: time text + " / " + the job's length as HH:MM:SS.
QString ProgressTimeText(const QString& timeText, qint64 totalSeconds);

// HH:MM:SS, each part two digits (hours beyond 99 keep all their digits).
QString SecondsToHms(qint64 seconds);
// The elapsed-time clock: HH:MM:SS, preceded by "<days>d " once a day has passed.
QString ElapsedTimeText(qint64 milliseconds);
