/*
 * Fills the environment a build reads; the tool variant starts from the default one and adds
 * paths, encoders and the automatic word.
 */
#include "base/builders/BuildEnvironment.h"

#include "base/builders/FFmpegEncoders.h"

#include <QThread>

TBuildEnvironment DefaultBuildEnvironment() {
    TBuildEnvironment env;
    env.ProcessorCount = QThread::idealThreadCount();
    return env;
}

TBuildEnvironment ToolBuildEnvironment(const QString& ffmpeg, const QString& ffplay,
                                       const QString& autoWord) {
    TBuildEnvironment env = DefaultBuildEnvironment();
    env.FFmpegPath = ffmpeg;
    env.FFplayPath = ffplay;
    // An empty path skips the query and leaves the encoder set empty, meaning unknown.
    if (!ffmpeg.isEmpty())
        env.Encoders = GetFFmpegEncoders(ffmpeg);
    if (!autoWord.isEmpty())
        env.AutoWord = autoWord;
    return env;
}
