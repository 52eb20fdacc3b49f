#pragma once

#include "base/core/AppParams.h"

#include <QString>
#include <QStringList>

// The text blocks of the tools information: one file's name, size, CRC-32, binary type and
// version, and the whole list of the located FFmpeg programs, the MediaInfo library and the
// FFmpeg libraries.

// The lines of one file, each label right-aligned to `labelWidth`, a blank and the value.
// `version` (the version line the file's program or library reports) is shown as "Product
// version:" when not empty. Empty when the file does not exist.
QString FileInfoText(const QString& path, int labelWidth, const QString& version = QString());

// The first non-empty line a program prints for "-version" ("ffmpeg version 5.1.6 ..."),
// empty when it cannot be run or prints nothing.
QString ToolVersionLine(const QString& exe);

// The MediaInfo library's own version text ("MediaInfoLib - v22.12"), empty when it does not
// load.
QString MediaInfoVersionText(const QString& library);

// The FFmpeg shared libraries (libav*, libsw*, libpostproc*) that belong to the FFmpeg program:
// those in its folder when it has any; otherwise, for a dynamically linked program, the ones
// the dynamic loader resolves for it. Ordered by those three groups, then by file name.
QStringList FFmpegLibraryFiles(const QString& ffmpegExe);

// Refreshes the four tool paths with the locators, then lists each tool under its heading, and
// the FFmpeg libraries after "FFMPEG LIBRARIES" when the FFmpeg program's folder exists.
QString BuildToolsInfoText(TAppParams& ap, int labelWidth);
