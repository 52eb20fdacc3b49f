/*
 * Turns settings into the text of the FFmpeg runs they lead to. CommandLineViewBlocks builds the
 * parameters with a placeholder as output, cleans each run's text with CommandLineViewParams and
 * pairs it with a name worked out separately from the naming settings. CommandLineViewLines then
 * flattens the blocks into lines.
 */
#include "base/driver/CommandLineView.h"

#include "base/builders/BuildContext.h"
#include "base/builders/CommandLines.h"
#include "base/builders/FilterArgs.h"
#include "base/core/EncodingParams.h"
#include "base/driver/OutputNaming.h"
#include "base/state/CodecSelection.h"

namespace {
const QString kInputPlaceholder = QStringLiteral("<input_file>");
const QString kOutputPlaceholder = QStringLiteral("<output_file>");
} // namespace

QString CommandLineViewParams(const QString& params) {
    QString p = params;
    // One left-to-right pass: five blanks become three.
    p.replace(QStringLiteral("   "), QStringLiteral(" "));
    // The quoted form is looked for first; removing the bare placeholder first would leave an
    // empty pair of quotes behind.
    const QString quoted = u'"' + kOutputPlaceholder + u'"';
    qsizetype at = p.indexOf(quoted);
    if (at >= 0)
        p.remove(at, quoted.size());
    at = p.indexOf(kOutputPlaceholder);
    if (at >= 0)
        p.remove(at, kOutputPlaceholder.size());
    p = p.trimmed();
    // Searched after the trimming, so that a line break put in at position 0 is not trimmed away
    // again.
    at = p.indexOf(QStringLiteral("-c:v"));
    if (at >= 0)
        p.insert(at, u'\n');
    return p;
}

QList<TCommandLineBlock> CommandLineViewBlocks(const TSettingsState& state, const TVideoFileInfo& info,
                                               const TBuildEnvironment& env, const QString& inputPath,
                                               const QDateTime& now) {
    TEncodingParams ep;
    ep.fIn = inputPath.isEmpty() ? kInputPlaceholder : inputPath;
    ep.fOut = kOutputPlaceholder;
    TBuildEnvironment buildEnv = env;
    buildEnv.bPreviewFromPercent = false;
    GetEncodingParams(ep, TBuildContext(state, info, buildEnv));

    // The filter chain once more for the target picture size of the name templates.
    GetFiltersStr(ep, TBuildContext(state, info, buildEnv));
    const TResolutionParams& res = ep.Resolution;
    // Without scaling the name gets the original size; a 1920x1080 picture scaled to 1280x720
    // gives 1280 and 720.
    const int width = res.Scaling ? res.NewWidth : res.OriginalWidth;
    const int height = res.Scaling ? res.NewHeight : res.OriginalHeight;
    QString name = QStringLiteral("output_file") + GetExt(state, true);
    ProcessFileName(name, width, height, TOutputNamingSettings::fromState(state), now);
    name = name.trimmed();

    const QStringList runs =
        ep.bVideo2Pass ? QStringList{ep.Params_1stPass, ep.Params_2ndPass} : QStringList{ep.Params_OnePass};
    QList<TCommandLineBlock> blocks;
    for (const QString& run : runs)
        blocks.append({ep.ffmpeg, CommandLineViewParams(run), name});
    return blocks;
}

QStringList CommandLineViewLines(const QList<TCommandLineBlock>& blocks) {
    QStringList lines;
    for (const TCommandLineBlock& b : blocks) {
        // Two blocks give seven entries: three, an empty one and three more. A Params entry with a
        // line break in it still counts as one.
        if (!lines.isEmpty())
            lines << QString();
        lines << u'"' + b.FFmpeg + u'"' << b.Params << u'"' + b.Output + u'"';
    }
    return lines;
}
