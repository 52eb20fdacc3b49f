#pragma once

#include <QIcon>
#include <QString>

// An icon from the desktop's icon theme, or the program's own picture of the same meaning when
// the theme has none (`fallback` names a file of the bundled set, without ".svg").
QIcon ActionIcon(const QString& themeName, const QString& fallback);
