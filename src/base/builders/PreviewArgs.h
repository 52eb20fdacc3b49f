#pragma once

#include "base/builders/BuildContext.h"

#include <QString>

struct TEncodingParams;

// Player arguments of the filter preview: the input, its start, the filter chain, the length,
// the volume, no subtitles and the window title. Reads the time fields of ep.
QString GetFFplayParamsStr(TEncodingParams& ep, const TBuildContext& ctx);

// FFmpeg arguments of the encoding preview: the job's fragments writing Matroska to the standard
// output, then " | " and the quoted player reading its standard input. Reads the seek fields
// and the fragments of ep, so GetEncodingParams fills them first.
QString GetPreviewParams_Encoding(const TEncodingParams& ep);

// Window title of the filter preview for an input path.
QString FFplayWindowTitle(const QString& inputPath);

// Window title of the encoding preview.
QString EncodingPreviewWindowTitle();
