/*
 * Turns the command texts of ep into argument lists, handing the splitter the paths and titles
 * that must stay whole.
 */
#include "base/builders/RunnableArgs.h"

#include "base/builders/PreviewArgs.h"
#include "base/core/EncodingParams.h"
#include "base/runner/CommandLineSplit.h"

namespace {

// These must equal what PreviewArgs.cpp wrote, so the titles come from the same functions.
QStringList wholeValues(const TEncodingParams& ep) {
    return {ep.fIn, ep.fOut, ep.ffplay, FFplayWindowTitle(ep.fIn), EncodingPreviewWindowTitle()};
}

} // namespace

QStringList ArgumentVector(const QString& argsText, const TEncodingParams& ep) {
    return SplitCommandLine(argsText, wholeValues(ep));
}

bool SplitPreviewEncoding(const TEncodingParams& ep, QStringList& ffmpegArgs, QStringList& ffplayArgs) {
    // The last pipe to the player: an input path may itself hold " | ".
    const QString pipe = QStringLiteral(" | \"") + ep.ffplay + u'"';
    const qsizetype at = ep.ParamsPreviewEncoding.lastIndexOf(pipe);
    if (at < 0)
        return false;
    // The 3 characters skipped are " | ", so the second part starts at the player's opening quote.
    ffmpegArgs = SplitCommandLine(ep.ParamsPreviewEncoding.left(at), wholeValues(ep));
    ffplayArgs = SplitCommandLine(ep.ParamsPreviewEncoding.mid(at + 3), wholeValues(ep));
    if (ffplayArgs.isEmpty())
        return false;
    ffplayArgs.removeFirst(); // the player's own path
    return true;
}
