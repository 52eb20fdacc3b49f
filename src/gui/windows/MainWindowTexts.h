#pragma once

class TAppStrings;

// The English texts of the main window's commands, menus and messages, entered into the table
// only where it has no text for the key yet (a loaded language keeps its own).
void AddMainWindowTexts(TAppStrings& strings);

#include <QString>

// The table's text for key; for a key the table does not hold, the window's own English text.
QString MainWindowText(const TAppStrings& strings, const QString& key);
