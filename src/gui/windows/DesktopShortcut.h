#pragma once

#include <QString>

// The program's shortcut on the desktop: a freedesktop desktop entry "Vidarro.desktop".

// The entry's text: the program `exe` started in `workDir`, `comment` as its description.
QString DesktopEntryText(const QString& exe, const QString& workDir, const QString& comment);
// The user's desktop folder (XDG), where the shortcut goes.
QString DesktopFolder();
// Writes `folder`/Vidarro.desktop when it is missing (creating the folder first), executable and
// marked trusted for desktops that ask for it. False when nothing could be written; an existing
// file is kept and counts as done.
bool CreateDesktopShortcut(const QString& folder, const QString& exe, const QString& workDir,
                           const QString& comment);
