#pragma once

class TAppStrings;

// The English texts of the main window's commands, menus and messages, entered into the table
// only where it has no text for the key yet (a loaded language keeps its own).
void AddMainWindowTexts(TAppStrings& strings);
