/*
 * Fills the record of paths and start-up switches, and readies the folders those paths name.
 * InitAppParams derives the layout from the chosen root and temporary folder. PrepareAppDirs needs
 * that filled record, since it takes both the shipped source and the user's target folders from
 * it. Seeding handles one folder at a time and copies only names the target lacks. MakeLogDirPath
 * just composes a path under TempDir and creates nothing.
 */
#include "base/core/AppParams.h"

#include "base/core/AtomicFile.h"
#include "base/core/ToolLocators.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void InitAppParams(TAppParams& ap, const TAppRoot& root, const QString& tempDir) {
    // Drops all earlier values, RunParams and LogDir among them, so command-line options have to
    // be stored after this call.
    ap = TAppParams{};
    ap.AppDir = TrimDirPath(root.AppDir);
    ap.SharedDir = TrimDirPath(root.SharedDir);
    ap.TempDir = TrimDirPath(tempDir);
    const QString& app = ap.AppDir;

    ap.ToolsDir = app + u"/tools";
    ap.ffmpeg = DefaultToolPath(ap.ToolsDir, TToolKind::FFmpeg);
    ap.ffplay = DefaultToolPath(ap.ToolsDir, TToolKind::FFplay);
    ap.ffprobe = DefaultToolPath(ap.ToolsDir, TToolKind::FFprobe);
    ap.MediaInfoDll = DefaultToolPath(ap.ToolsDir, TToolKind::MediaInfo);

    ap.LangDir = app + u"/lang";
    ap.DataDir = app + u"/data";
    ap.StylesDir = app + u"/styles";
    ap.IniName = app + u"/vidmill.ini";
    ap.AudioBitratesHtml = ap.DataDir + u"/audio_bitrates.html";
    ap.ResolutionTxt = ap.DataDir + u"/resolutions.txt";
    ap.FileNamePrefixTxt = ap.DataDir + u"/FileNamePrefix.txt";
    ap.FileNameSuffixTxt = ap.DataDir + u"/FileNameSuffix.txt";
    ap.ProfilesDir = app + u"/profiles";
    ap.LastProfileFile = ap.ProfilesDir + u"/__Last.ini";
    ap.ListFile_Directories = ap.DataDir + u"/directories.ini";
    ap.BatPreview = ap.TempDir + u"/vidmill_preview.bat";

    ap.ColorOK = kColorOK;
    ap.ColorError = kColorError;
    ap.DragAcceptDirectories = true;
    ap.AcceptAllMediaFiles = true;
    ap.OpenFileAfterIconClick = true;
    ap.FileAnalysis = faFull;
    ap.StyleName = QStringLiteral("Windows");
    ap.SplitChapters = true;
    ap.ScrollProgressToBottom = true;
}

void InitAppParams(TAppParams& ap, const QString& programDir) {
    InitAppParams(ap, DetermineAppRoot(programDir), QDir::tempPath());
}

namespace {

// Copies the files of one shipped folder that the user's folder lacks; subfolders are left out.
void seedFolder(const QString& from, const QString& to) {
    const QDir source(from);
    if (!source.exists()) {
        return;
    }
    const QStringList names = source.entryList(QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
    // With nothing to copy, the target folder is not created either.
    if (names.isEmpty() || !QDir().mkpath(to)) {
        return;
    }
    for (const QString& name : names) {
        const QString target = to + u'/' + name;
        // Any entry of this name blocks the copy, so later runs neither overwrite edits nor
        // refresh older copies.
        if (QFileInfo::exists(target)) {
            continue;
        }
        QFile in(source.filePath(name));
        if (in.open(QIODevice::ReadOnly)) {
            // A shipped file that cannot be copied is read from its shipped place instead.
            (void)WriteFileAtomically(target, in.readAll());
        }
    }
}

} // namespace

void PrepareAppDirs(const TAppParams& ap) {
    // A portable root has an empty SharedDir and skips the seeding.
    if (!ap.SharedDir.isEmpty() && ap.SharedDir != ap.AppDir) {
        seedFolder(ap.SharedDir + u"/lang", ap.LangDir);
        seedFolder(ap.SharedDir + u"/data", ap.DataDir);
        seedFolder(ap.SharedDir + u"/styles", ap.StylesDir);
        seedFolder(ap.SharedDir + u"/profiles", ap.ProfilesDir);
    }
    if (!QFileInfo(ap.ProfilesDir).isDir()) {
        QDir().mkpath(ap.ProfilesDir);
    }
}

QString LogDirTimeStamp(const QDateTime& localTime) {
    // The milliseconds keep runs started within the same second apart.
    return localTime.toString(QStringLiteral("yyyy-MM-dd@hh_mm_ss.zzz"));
}

QString MakeLogDirPath(const TAppParams& ap, const QDateTime& localTime) {
    return ap.TempDir + u"/Orlend_vidmill_" + LogDirTimeStamp(localTime);
}
