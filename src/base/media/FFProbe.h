#pragma once

#include "base/media/FFProbeParts.h"

#include <QString>

// Reads the container format, the streams and the chapters of one media file with ffprobe's
// INI report and renders them as an indented text report.
class TFFProbe {
public:
    TFFProbe() = default;
    TFFProbe(const TFFProbe&) = delete;
    TFFProbe& operator=(const TFFProbe&) = delete;

    // False (and everything empty) when the media file or the ffprobe program does not exist;
    // true when ffprobe was run, even if it reported nothing. The parts are read in one run of
    // ffprobe that asks for every enabled part at once.
    bool ReadFile(const QString& ffprobeExe, const QString& fileName);
    // Reads an already captured report (the standard output of ffprobe), as ReadFile does.
    void ParseReport(const QString& report);

    // The format text, a line break and the streams text; then the chapters when there are any.
    QString AsText(const QString& separator) const;
    void ClearAll();

    const QString& FileName() const { return FFileName; }
    const TFFFormat& Format() const { return FFormat; }
    const TFFStreams& Streams() const { return FStreams; }
    const TFFChapters& Chapters() const { return FChapters; }

    bool ReadFormatInfo() const { return FReadFormatInfo; }
    void SetReadFormatInfo(bool value) { FReadFormatInfo = value; }
    bool ReadStreamsInfo() const { return FReadStreamsInfo; }
    void SetReadStreamsInfo(bool value) { FReadStreamsInfo = value; }
    bool ReadChapters() const { return FReadChapters; }
    void SetReadChapters(bool value) { FReadChapters = value; }

private:
    QString FFileName;
    TFFFormat FFormat;
    TFFStreams FStreams;
    TFFChapters FChapters;
    bool FReadFormatInfo = true;
    bool FReadStreamsInfo = true;
    bool FReadChapters = true;
};
