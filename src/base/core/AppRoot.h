#pragma once

#include <QString>

// Where the program keeps its folders. Every path of the layout derives from AppDir; shipped
// read-only files of an installed program live apart in SharedDir.
struct TAppRoot {
    QString AppDir;        // root of the layout, no trailing separator ("" stands for the file system root)
    QString SharedDir;     // shipped files that seed AppDir (share/vidarro, a program folder), else empty
    bool Portable = false; // AppDir is the program's own folder
};

// What decides the root, gathered so the choice can be made without touching the environment.
struct TAppRootInputs {
    QString ProgramDir;   // folder of the executable
    QString HomeOverride; // VIDARRO_HOME; when not empty it is the root
    QString UserDataDir;  // per-user data folder, e.g. $XDG_DATA_HOME/vidarro
    bool ProgramDirWritable = false;
};

// Removes trailing path separators and a trailing "." component: "/opt/app/." and "/opt/app/"
// give "/opt/app", "/" gives "" (the root joins as "" + "/tools").
QString TrimDirPath(const QString& dir);

// VIDARRO_HOME, when set, is the root; its shipped files then come from a program folder that
// carries them (the build tree) or from share/vidarro beside the program's bin folder. Otherwise
// the program folder is the (portable) root when it carries any of the shipped lang/, data/,
// profiles/ folders, or when it is writable and not part of an installed tree (the build tree).
// An installed program, one with <prefix>/share/vidarro
// beside its bin folder, keeps its layout in the per-user data folder and reads shipped files
// from that share folder; so does a read-only program folder with nothing shipped.
TAppRoot ChooseAppRoot(const TAppRootInputs& in);

// The same, with VIDARRO_HOME, $XDG_DATA_HOME and the file system of this machine.
TAppRoot DetermineAppRoot(const QString& programDir);
