#pragma once

#include <QSet>
#include <QString>

// What the argument builders need to know about the machine and the located tools. Filled
// once by the caller (see DefaultBuildEnvironment) and passed in, so a build never reads a
// global and tests can state any machine they like.
struct TBuildEnvironment {
    // Processors reported by the system; the thread default is half of it (see the video builder).
    int ProcessorCount = 0;
    // Full paths of the FFmpeg program and of the player.
    QString FFmpegPath;
    QString FFplayPath;
    // Encoder names the located FFmpeg offers ("libx264", "aac", ...). Empty means "not known":
    // then every encoder is taken as present.
    QSet<QString> Encoders;
    // Set while a preview is started from a percentage of the file: the time range is then
    // the caller's start offset to the end of the file.
    bool bPreviewFromPercent = false;
    // The word the lists show for the automatic choice (language table key "Auto").
    QString AutoWord = QStringLiteral("Auto");
};

// Processor count of this machine; the tool paths and encoders are left for the caller.
TBuildEnvironment DefaultBuildEnvironment();

// The environment for the located tools: the default one with the tool paths, the encoders the
// FFmpeg program offers (asked once per path; it runs FFmpeg the first time) and the word for the
// automatic choice when one is given.
TBuildEnvironment ToolBuildEnvironment(const QString& ffmpeg, const QString& ffplay,
                                       const QString& autoWord = {});
