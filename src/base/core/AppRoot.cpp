#include "base/core/AppRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString TrimDirPath(const QString& dir) {
    QString s = QDir::fromNativeSeparators(dir);
    for (;;) {
        if (s.endsWith(u'/')) {
            s.chop(1);
        } else if (s == u"." || s.endsWith(u"/.")) {
            s.chop(1);
        } else {
            break;
        }
    }
    return s;
}

namespace {

bool holdsShippedFolders(const QString& dir) {
    for (const auto* name : {u"lang", u"data", u"profiles"}) {
        if (QFileInfo(dir + u'/' + QString::fromUtf16(name)).isDir()) {
            return true;
        }
    }
    return false;
}

// <prefix>/bin/vidarro reads its shipped files from <prefix>/share/vidarro.
QString sharedDirFor(const QString& programDir) {
    const QString candidate = QDir::cleanPath(programDir + u"/../share/vidarro");
    return QFileInfo(candidate).isDir() ? candidate : QString();
}

} // namespace

TAppRoot ChooseAppRoot(const TAppRootInputs& in) {
    TAppRoot root;
    const QString programDir = TrimDirPath(in.ProgramDir);
    if (!in.HomeOverride.trimmed().isEmpty()) {
        root.AppDir = TrimDirPath(QFileInfo(in.HomeOverride.trimmed()).absoluteFilePath());
        root.Portable = root.AppDir == programDir;
        if (!root.Portable && !holdsShippedFolders(root.AppDir)) {
            // A program folder carrying the shipped folders (the build tree, a portable copy)
            // seeds the home as an installed tree's share folder does.
            root.SharedDir = holdsShippedFolders(programDir) ? programDir : sharedDirFor(programDir);
        }
        return root;
    }
    if (holdsShippedFolders(programDir)) {
        root.AppDir = programDir;
        root.Portable = true;
        return root;
    }
    // An installed tree wins over a writable program folder: installed under a prefix the user
    // owns (~/.local, a test's temporary prefix) the program would otherwise write its settings
    // into bin/ and never see the shipped files.
    root.SharedDir = sharedDirFor(programDir);
    if (root.SharedDir.isEmpty() && in.ProgramDirWritable) {
        root.AppDir = programDir;
        root.Portable = true;
        return root;
    }
    root.AppDir = TrimDirPath(in.UserDataDir);
    return root;
}

TAppRoot DetermineAppRoot(const QString& programDir) {
    TAppRootInputs in;
    in.ProgramDir = programDir;
    in.HomeOverride = qEnvironmentVariable("VIDARRO_HOME");
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome)) {
        dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    }
    if (dataHome.isEmpty()) {
        dataHome = QDir::homePath() + u"/.local/share";
    }
    in.UserDataDir = dataHome + u"/vidarro";
    in.ProgramDirWritable = !programDir.isEmpty() && QFileInfo(programDir).isWritable();
    return ChooseAppRoot(in);
}
