#pragma once

#include "base/media/VideoFileInfo.h"

#include <QString>

#include <functional>

// Reads the named parameters of one file from the MediaInfo library into `info`, adding to what
// it holds. Does nothing (and says nothing) when the library cannot be loaded, the file is empty
// or missing, or the library cannot open it. Without `withTextReport` the library's text report
// (MediaInfoFull_Text, the costliest part by far) is left empty: the quick analysis of a list
// shows columns only. `libraryCopy` picks the copy of the library that reads (see
// MediaInfoApiCopy): parallel readers each use their own.
void FillFromMediaInfo(const QString& fileName, const QString& mediaInfoLibrary, TVideoFileInfo& info,
                       bool withTextReport = true, int libraryCopy = 0);

// The value of one parameter: stream kind (0 General .. 6 Menu), stream number, parameter name.
using TMediaInfoValueGetter = std::function<QString(int streamKind, int streamNumber, const QString& name)>;

// The reading rules of the MediaInfo pass over any source of parameter values (the library, or
// a table in tests): stream counts, general, video and audio values, then the audio-only rule.
void ApplyMediaInfoValues(const TMediaInfoValueGetter& get, TVideoFileInfo& info);

// A file with one audio stream and nothing else: its bit rate is at least the overall bit rate.
void ApplyAudioOnlyRule(TVideoFileInfo& info);

// With one video stream whose size the library did not give: the file size minus the audio
// streams, when they have sizes.
void EstimateSingleVideoStreamSize(TVideoFileInfo& info);

// Milliseconds as HH:MM:SS.mmm.
QString MillisecondsToTimeStr(qint64 ms);
