/*
 * Gives a run's two-pass statistics a folder of their own and clears it again. ClaimLogDir creates
 * the folder; ClearLogs deletes just the files that PassLogFileNames lists, so a new kind of
 * statistics file has to be added there or it keeps its folder alive.
 */
#include "base/driver/PassLogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList PassLogFileNames() {
    return {QStringLiteral("ffmpeg2pass-0.log"),   QStringLiteral("ffmpeg2pass-0.log.mbtree"),
            QStringLiteral("x264_2pass.log.temp"), QStringLiteral("x264_2pass.log.mbtree.temp"),
            QStringLiteral("x264_2pass.log"),      QStringLiteral("x264_2pass.log.mbtree"),
            QStringLiteral("x265_2pass.log.temp"), QStringLiteral("x265_2pass.log.cutree.temp"),
            QStringLiteral("x265_2pass.log"),      QStringLiteral("x265_2pass.log.cutree")};
}

void ClearLogs(const QString& logDir, const QString& batPreview) {
    if (!logDir.isEmpty()) {
        const QDir dir(logDir);
        for (const QString& name : PassLogFileNames()) {
            const QString path = dir.filePath(name);
            if (QFileInfo::exists(path))
                QFile::remove(path);
        }
    }
    if (!batPreview.isEmpty() && QFileInfo::exists(batPreview))
        QFile::remove(batPreview);
    // Has to come last: rmdir removes only an empty folder, which is what spares one holding other
    // files.
    if (!logDir.isEmpty() && QFileInfo(logDir).isDir())
        QDir().rmdir(logDir);
}

QString ClaimLogDir(const QString& wanted) {
    if (wanted.isEmpty())
        return {};
    const QFileInfo info(wanted);
    if (!QDir().mkpath(info.absolutePath()))
        return {};
    QDir parent(info.absolutePath());
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? info.fileName() : info.fileName() + u'_' + QString::number(n);
        // mkdir, unlike mkpath, fails on a folder that exists: that is the claim.
        if (parent.mkdir(name))
            return parent.filePath(name);
        // mkdir failed although the name is free, so the cause is not a rival run and further
        // numbers are not tried.
        if (!parent.exists(name))
            return {};
    }
    return {};
}
