#include "base/builders/PreviewJob.h"

#include "base/builders/BuildContext.h"
#include "base/builders/CommandLines.h"
#include "base/core/EncodingParams.h"
#include "base/core/Numbers.h"
#include "base/media/VideoFileInfo.h"

#include <limits>

int PreviewPercent(int percent) {
    return percent < 0 || percent > 100 ? 0 : percent;
}

void GetPreviewParams(TEncodingParams& ep, const TSettingsState& state, const TVideoFileInfo& info,
                      TBuildEnvironment env, const TPreviewRequest& request, QStringList* errors) {
    const int percent = request.bFromPercent ? PreviewPercent(request.Percent) : 0;
    ep.fIn = request.InputPath;
    ep.StartOffsetMs = 0;
    if (percent >= 1) {
        const qint64 start = RoundHalfEven(percent * info.Duration / 100.0);
        ep.StartOffsetMs = qint32(std::min<qint64>(start, std::numeric_limits<qint32>::max()));
    }
    // With a percentage the time range of the settings is left alone: the preview runs from
    // that point to the end. A chapter row keeps its own range either way.
    env.bPreviewFromPercent = request.bFromPercent;
    GetEncodingParams(ep, TBuildContext(state, info, std::move(env), request.Chapter, errors));
}

bool PreviewHasErrorFragment(const TEncodingParams& ep, TPreviewKind kind) {
    if (kind == TPreviewKind::Filters)
        return ep.ParamsFilters == QStringLiteral("ERROR");
    return HasErrorFragment(ep);
}

QByteArray PreviewScriptText(const TEncodingParams& ep) {
    const QString text = QStringLiteral("@echo off\r\n\"") + ep.ffmpeg + QStringLiteral("\" ") +
                         ep.ParamsPreviewEncoding + QStringLiteral("\r\n");
    return text.toUtf8();
}
