/*
 * Finds the external media tools and remembers their paths in the caller's TAppParams. The Get
 * functions share locate(), which tries the stored path, the default place below ToolsDir, a
 * search by version file near the program and finally the system's own places. The version-file
 * search lists folders in a fixed order and lets the first file with matching tool, bits and
 * version decide. Nothing is cached here apart from the path written back to TAppParams, and an
 * empty result means the tool was not found.
 */
#include "base/core/ToolLocators.h"

#include "base/core/QepMemIniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <deque>
#include <utility>

namespace {

// The build of each tool that a shipped tools installation describes in its version file.
const QString kFFmpegBuild = QStringLiteral("N-105446-g2e82c61055-XK");
const QString kMediaInfoBuild = QStringLiteral("22.03.0.0");

// Folders below the start of a version-file search; the start itself is level 0.
constexpr int kVerSearchDepth = 3;
// A guard for a start folder at the file system root or in a huge tree: the search looks at
// no more folders than this, so it always ends quickly.
constexpr int kVerSearchMaxFolders = 20000;

QString exeName(const QString& base) {
#ifdef Q_OS_WIN
    return base + u".exe";
#else
    return base;
#endif
}

// The parent of a top-level folder such as "/app" is cut to an empty string, which here stands for
// the root.
QString dirOrRoot(const QString& dir) {
    return dir.isEmpty() ? QStringLiteral("/") : dir;
}

// Folder and its sub-folders down to `depth` levels, breadth first, then sorted by path with
// letter case ignored. Each real folder is taken once, so link loops end.
QStringList collectFolders(const QString& start, int depth) {
    QStringList folders;
    const QFileInfo startInfo(start);
    if (!startInfo.isDir()) {
        return folders;
    }
    QSet<QString> seen;
    std::deque<std::pair<QString, int>> queue;
    queue.emplace_back(start, 0);
    // Canonical paths identify folders, so one reached both directly and through a link is taken
    // once.
    seen.insert(startInfo.canonicalFilePath());
    while (!queue.empty() && folders.size() < kVerSearchMaxFolders) {
        auto [folder, level] = queue.front();
        queue.pop_front();
        folders.append(folder);
        // A folder at the depth limit is listed but not opened: depth 3 yields levels 0 to 3.
        if (level >= depth) {
            continue;
        }
        const QDir dir(folder);
        const QFileInfoList subs = dir.entryInfoList(
            QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& sub : subs) {
            const QString canonical = sub.canonicalFilePath();
            // The canonical path is empty when the entry no longer resolves, as with a dangling
            // link.
            if (canonical.isEmpty() || seen.contains(canonical)) {
                continue;
            }
            seen.insert(canonical);
            // The root already ends with a slash; adding another would give "//usr" instead of
            // "/usr".
            const QString path = folder.endsWith(u'/') ? QString(folder + sub.fileName())
                                                       : QString(folder + u'/' + sub.fileName());
            queue.emplace_back(path, level + 1);
        }
    }
    // The caller takes the first match, so this order decides between several installations. Paths
    // that differ only in case are ordered by exact comparison, which keeps the result independent
    // of the traversal order.
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return folders;
}

struct VerFileValues {
    QString tool;
    QString bits;
    QString ver;
};

// Reads section MAIN of a version file; false when the file has no such section.
bool readVerFile(const QString& path, VerFileValues& out) {
    // A file that cannot be loaded is an empty document, so it fails the section test like one
    // without MAIN.
    const TQepMemIniFile ini(path);
    if (!ini.SectionExists(QStringLiteral("MAIN"))) {
        return false;
    }
    out.tool = ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("tool"), QString());
    out.bits = ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("bits"), QString());
    out.ver = ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("ver"), QString());
    return true;
}

// One search: the first matching version file decides, whether or not its tool is beside it.
QString searchVerFiles(const QString& start, const QString& verFileName, const QString& toolFile,
                       const QString& tool, const QString& bits, const QString& version) {
    const QStringList folders = collectFolders(dirOrRoot(start), kVerSearchDepth);
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // "FFmpeg.ver" names the same version file as "ffmpeg.ver", on every file system.
        QDir matching(dir);
        // Name filters ignore letter case unless QDir::CaseSensitive is set, so every spelling is
        // listed here.
        matching.setNameFilters({verFileName});
        matching.setFilter(QDir::Files | QDir::Hidden | QDir::System);
        matching.setSorting(QDir::Name | QDir::IgnoreCase);
        const QStringList found = matching.entryList();
        for (const QString& name : found) {
            if (name.compare(verFileName, Qt::CaseInsensitive) != 0) {
                continue;
            }
            VerFileValues values;
            if (!readVerFile(dir.filePath(name), values)) {
                continue;
            }
            // The caller passes tool, bits and version already in upper case; only the file's
            // values are converted here.
            if (values.tool.toUpper() != tool || values.bits.toUpper() != bits ||
                values.ver.toUpper() != version) {
                continue;
            }
            const QString candidate = dir.filePath(toolFile);
            // An empty result ends this search even if a later folder also holds a match;
            // FindToolByVerFile may still try its second start folder.
            return QFileInfo(candidate).isFile() ? candidate : QString();
        }
    }
    return {};
}

// Gives the absolute path of an existing regular file, otherwise an empty string. Links are
// followed, and a folder does not count as a file.
QString existingFile(const QString& path) {
    if (path.isEmpty()) {
        return {};
    }
    const QFileInfo info(path);
    return info.isFile() ? info.absoluteFilePath() : QString();
}

// Each step runs only while the path is still empty, so a valid stored path avoids the folder
// search. `field` selects the TAppParams member that is both the first candidate and the place for
// the result.
QString locate(TAppParams& ap, QString TAppParams::*field, TToolKind tool, const QString& toolName,
               const QString& build) {
    QString path = existingFile(ap.*field);
    if (path.isEmpty()) {
        path = existingFile(DefaultToolPath(ap.ToolsDir, tool));
    }
    if (path.isEmpty()) {
        path = existingFile(FindToolByVerFile(ap.AppDir, toolName, QStringLiteral("64"), build));
    }
    if (path.isEmpty()) {
        // MediaInfo is a shared library, so it is looked for in library folders; the other tools
        // are looked up on PATH.
        path = tool == TToolKind::MediaInfo ? FindSystemMediaInfoLibrary()
                                            : QStandardPaths::findExecutable(ToolFileName(tool));
        path = existingFile(path);
    }
    // The result is stored even when empty: a stale path is cleared, and the next call goes
    // through all the steps again.
    ap.*field = path;
    return path;
}

} // namespace

QString ToolFileName(TToolKind tool) {
    switch (tool) {
    case TToolKind::FFmpeg:
        return exeName(QStringLiteral("ffmpeg"));
    case TToolKind::FFplay:
        return exeName(QStringLiteral("ffplay"));
    case TToolKind::FFprobe:
        return exeName(QStringLiteral("ffprobe"));
    case TToolKind::MediaInfo:
#if defined(Q_OS_WIN)
        return QStringLiteral("MediaInfo.dll");
#elif defined(Q_OS_MACOS)
        return QStringLiteral("libmediainfo.0.dylib");
#else
        return QStringLiteral("libmediainfo.so.0");
#endif
    }
    return {};
}

// Only builds the path, without checking that it exists. On Linux "/opt/tools" and FFmpeg give
// "/opt/tools/FFmpeg64/ffmpeg".
QString DefaultToolPath(const QString& toolsDir, TToolKind tool) {
    const QString sub =
        tool == TToolKind::MediaInfo ? QStringLiteral("/MediaInfo64/") : QStringLiteral("/FFmpeg64/");
    return toolsDir + sub + ToolFileName(tool);
}

QString GetFFmpegExe(TAppParams& ap) {
    return locate(ap, &TAppParams::ffmpeg, TToolKind::FFmpeg, QStringLiteral("ffmpeg"), kFFmpegBuild);
}

QString GetFFplayExe(TAppParams& ap) {
    return locate(ap, &TAppParams::ffplay, TToolKind::FFplay, QStringLiteral("ffplay"), kFFmpegBuild);
}

QString GetFFprobeExe(TAppParams& ap) {
    return locate(ap, &TAppParams::ffprobe, TToolKind::FFprobe, QStringLiteral("ffprobe"), kFFmpegBuild);
}

QString GetMediaInfoDll(TAppParams& ap) {
    return locate(ap, &TAppParams::MediaInfoDll, TToolKind::MediaInfo, QStringLiteral("MediaInfo"),
                  kMediaInfoBuild);
}

// Tool names are matched without regard to case, and an unknown name returns empty before any
// folder is read.
QString FindToolByVerFile(const QString& appDir, const QString& toolName, const QString& bits,
                          const QString& version) {
    const QString tool = toolName.toUpper();
    QString verFileName;
    TToolKind kind;
    if (tool == u"FFMPEG") {
        verFileName = QStringLiteral("ffmpeg.ver");
        kind = TToolKind::FFmpeg;
    } else if (tool == u"MEDIAINFO") {
        verFileName = QStringLiteral("MediaInfo.ver");
        kind = TToolKind::MediaInfo;
    } else if (tool == u"FFPLAY") {
        verFileName = QStringLiteral("ffplay.ver");
        kind = TToolKind::FFplay;
    } else if (tool == u"FFPROBE") {
        verFileName = QStringLiteral("ffprobe.ver");
        kind = TToolKind::FFprobe;
    } else {
        return {};
    }
    const QString wantBits = bits.toUpper();
    const QString wantVersion = version.toUpper();
    const QString dir = TrimDirPath(appDir);
    const qsizetype slash = dir.lastIndexOf(u'/');
    // For "/opt/suite/app" the parent is "/opt/suite", so folders beside the program's own are
    // searched too. A name without a slash serves as its own parent.
    const QString parent = slash < 0 ? dir : dir.left(slash);
    const QString toolFile = ToolFileName(kind);

    // "_common" goes first, so its copy wins over one elsewhere. Starting there also reaches one
    // level deeper than the search from the parent, where "_common" is already level 1.
    QString found = searchVerFiles(parent + u"/_common", verFileName, toolFile, tool, wantBits, wantVersion);
    if (!QFileInfo(found).isFile()) {
        found = searchVerFiles(parent, verFileName, toolFile, tool, wantBits, wantVersion);
    }
    return QFileInfo(found).isFile() ? found : QString();
}

// Returns the first existing library file, so the order in which folders are appended is the order
// of preference, with LD_LIBRARY_PATH ahead of the fixed folders.
QString FindSystemMediaInfoLibrary() {
    QStringList dirs;
    for (const QString& dir : qEnvironmentVariable("LD_LIBRARY_PATH").split(u':', Qt::SkipEmptyParts)) {
        dirs.append(dir);
    }
    // The library of this build's architecture first, so a 64-bit program never picks a 32-bit copy.
    QString triplet;
#if defined(__x86_64__)
    triplet = QStringLiteral("x86_64-linux-gnu");
#elif defined(__aarch64__)
    triplet = QStringLiteral("aarch64-linux-gnu");
#elif defined(__arm__)
    triplet = QStringLiteral("arm-linux-gnueabihf");
#elif defined(__i386__)
    triplet = QStringLiteral("i386-linux-gnu");
#endif
    dirs.append(QStringLiteral("/usr/local/lib"));
    if (!triplet.isEmpty()) {
        dirs.append(u"/usr/lib/" + triplet);
        dirs.append(u"/lib/" + triplet);
    }
    // The lib64 folders are added only when pointers are 8 bytes wide, that is in a 64-bit build.
    if (sizeof(void*) == 8) {
        dirs.append(QStringLiteral("/usr/lib64"));
        dirs.append(QStringLiteral("/lib64"));
    }
    dirs.append(QStringLiteral("/usr/lib"));
    dirs.append(QStringLiteral("/lib"));
    const QString name = ToolFileName(TToolKind::MediaInfo);
    for (const QString& dir : dirs) {
        const QFileInfo info(dir + u'/' + name);
        // A versioned library name is often a symbolic link; isFile() follows it, so a link to a
        // regular file is accepted.
        if (info.isFile()) {
            return info.absoluteFilePath();
        }
    }
    return {};
}
