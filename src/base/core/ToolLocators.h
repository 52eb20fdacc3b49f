#pragma once

#include "base/core/AppParams.h"

#include <QString>

// The external tools the program drives.
enum class TToolKind { FFmpeg, FFplay, FFprobe, MediaInfo };

// File name of a tool on this platform: "ffmpeg" (".exe" on Windows), "libmediainfo.so.0".
QString ToolFileName(TToolKind tool);
// Default place inside the tools folder: ToolsDir/FFmpeg64/ffmpeg, ToolsDir/MediaInfo64/<library>.
QString DefaultToolPath(const QString& toolsDir, TToolKind tool);

// The locators: keep the stored path when it names an existing file, else the default place in
// ToolsDir, else a tool installation found by its version file next to the program folder, else
// the tool on PATH (the library in the system's library folders). The result (empty when the
// tool is nowhere) is stored in the record and returned.
QString GetFFmpegExe(TAppParams& ap);
QString GetFFplayExe(TAppParams& ap);
QString GetFFprobeExe(TAppParams& ap);
QString GetMediaInfoDll(TAppParams& ap);

// Looks for "<tool>.ver" INI files in <parent of appDir>/_common, then in the parent itself,
// three folder levels deep in sorted order. The first file whose section MAIN names this tool,
// bit width and build (letter case ignored) decides: the result is the tool beside it, or empty
// when it is not there. `toolName` is "ffmpeg", "ffplay", "ffprobe" or "MediaInfo".
QString FindToolByVerFile(const QString& appDir, const QString& toolName, const QString& bits,
                          const QString& version);

// The system's copy of the MediaInfo library: LD_LIBRARY_PATH, then the standard library
// folders. Empty when none is installed.
QString FindSystemMediaInfoLibrary();
