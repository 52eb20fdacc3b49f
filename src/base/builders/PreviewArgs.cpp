/*
 * Writes the command text for the two previews: the player showing the filtered input directly,
 * and FFmpeg piping its encoded output into the player. Both are single strings with quoted paths,
 * which RunnableArgs.cpp later splits, using the same title functions to recognise the titles.
 */
#include "base/builders/PreviewArgs.h"
#include "base/state/ControlNames.h"

#include "base/builders/ArgText.h"
#include "base/builders/FilterArgs.h"
#include "base/core/EncodingParams.h"
#include "base/core/Numbers.h"
#include "base/state/SettingsState.h"

#include <QFileInfo>

QString FFplayWindowTitle(const QString& inputPath) {
    return QStringLiteral("Vidarro - ") + QFileInfo(inputPath).fileName() +
           QStringLiteral(" - Press Q to exit!");
}

QString EncodingPreviewWindowTitle() {
    return QStringLiteral("Vidarro - Conversion Preview - Press Q to exit!");
}

QString GetFFplayParamsStr(TEncodingParams& ep, const TBuildContext& ctx) {
    const QString q = QStringLiteral("\"");
    const QString s =
        ep.StartOffsetMs > 0 ? QStringLiteral("-ss ") + TimeText4(ep.StartOffsetMs) + u' ' : QString();
    const QString l = ep.DurationMs > 0 ? QStringLiteral(" -t ") + TimeText4(ep.DurationMs) : QString();
    const int volume = ctx.State.number(ControlNames::tbAudioVolume);
    // 100 is the unchanged volume and needs no filter; 150 is written as "volume=1.50".
    const QString a = volume != 100
                          ? QStringLiteral(" -af volume=") + FloatToDotStrFixed(volume / 100.0, 2) + u' '
                          : QString();
    // Also rewrites the filter fields of ep.
    const QString v = GetFiltersStr(ep, ctx);
    return QStringLiteral(" -i ") + q + ep.fIn + q + u' ' + s + v + l + a +
           QStringLiteral(" -sn -window_title ") + q + FFplayWindowTitle(ep.fIn) + q;
}

QString GetPreviewParams_Encoding(const TEncodingParams& ep) {
    const QString q = QStringLiteral("\"");
    // Before "-i" the seek jumps in the input, which is quick; the one after "-i" decodes and
    // discards up to its point, which is slower but exact.
    const QString i = ep.StartOffsetQuickMs > 0
                          ? QStringLiteral("-ss ") + TimeText4(ep.StartOffsetQuickMs) + u' '
                          : QString();
    const QString o = ep.StartOffsetSlowMs > 0
                          ? QStringLiteral("-ss ") + TimeText4(ep.StartOffsetSlowMs) + u' '
                          : QString();
    // A pipe has no file extension to tell the format, so "-f matroska" names it.
    return i + QStringLiteral(" -i ") + q + ep.fIn + q + u' ' + o + ep.ParamsVideo + u' ' + ep.ParamsAudio +
           u' ' + ep.ParamsFilters + u' ' + ep.ParamsAdditional + QStringLiteral(" -f matroska - | ") + q +
           ep.ffplay + q + QStringLiteral(" -i - -window_title ") + q + EncodingPreviewWindowTitle() + q;
}
