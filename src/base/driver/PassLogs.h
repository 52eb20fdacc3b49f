#pragma once

#include <QString>
#include <QStringList>

// The statistics files that FFmpeg and the x264/x265 encoders leave in the working folder
// of a two-pass job.
QStringList PassLogFileNames();

// Deletes the pass statistics in `logDir`, the preview script `batPreview` (when given) and
// then the folder itself; a folder that is not empty stays.
void ClearLogs(const QString& logDir, const QString& batPreview = {});

// Creates a folder for this run's pass statistics named `wanted`, or `wanted_2`, `wanted_3`...
// when another run (started in the same millisecond) already owns that name, so two runs never
// delete each other's statistics. Returns the folder made, or an empty string.
QString ClaimLogDir(const QString& wanted);
