#pragma once

#include "base/builders/BuildEnvironment.h"
#include "base/builders/ChapterRange.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class TSettingsState;
struct TEncodingParams;
struct TVideoFileInfo;

// Which preview to play.
enum class TPreviewKind { Filters, Encoding };

// Where a preview starts: at the time range of the settings, at the chapter of a chapter row,
// or at a share of the file's duration chosen from a "Start from N%" entry.
struct TPreviewRequest {
    QString InputPath;
    std::optional<TChapterRange> Chapter;
    bool bFromPercent = false; // a "Start from N%" entry asked for it
    int Percent = 0;           // 0 ... 100, read only with bFromPercent
};

// The share of the duration a menu entry asks for; values outside 0 ... 100 become 0.
int PreviewPercent(int percent);

// Fills ep for the preview of one probed file: the player arguments (ParamsFFplay) and the
// encoding preview (ParamsPreviewEncoding) with every other field GetEncodingParams fills.
// `errors`, when given, gets the message of every invalid setting.
void GetPreviewParams(TEncodingParams& ep, const TSettingsState& state, const TVideoFileInfo& info,
                      TBuildEnvironment env, const TPreviewRequest& request, QStringList* errors = nullptr);

// True when a fragment the preview of this kind plays holds the "ERROR" marker of an invalid
// setting: the filter chain for the player, every fragment for the encoding preview.
bool PreviewHasErrorFragment(const TEncodingParams& ep, TPreviewKind kind);

// The text of the preview script, for the user to read (it is never run): the FFmpeg command of
// the encoding preview with its pipe into the player, UTF-8 with CR LF.
QByteArray PreviewScriptText(const TEncodingParams& ep);
