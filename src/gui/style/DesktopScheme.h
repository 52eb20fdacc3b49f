#pragma once

#include <QString>

// The desktop's colour scheme preference, asked from the freedesktop settings portal on the
// session bus: 1 prefers dark, 2 prefers light, 0 none, -1 when no portal answers.
int PortalColorScheme();
// The GTK theme name: $GTK_THEME, else "gtk-theme-name" of the user's GTK 3 settings file.
QString GtkThemeName();
// Both together, by the rule of PrefersDarkScheme.
bool DesktopPrefersDark();
