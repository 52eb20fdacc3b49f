#pragma once

#include <QString>

// What the desktop's file manager offers, reached through the freedesktop FileManager1
// interface on the session bus.

// Opens the file's folder with the file selected; without a file manager that offers it, opens
// the folder with the default handler.
void ShowFileInFileManager(const QString& file);
// The file manager's properties dialog of the file. False where no file manager offers it.
bool ShowFileProperties(const QString& file);
// Opens a folder, file or web address with the desktop's default handler.
void OpenWithDefaultHandler(const QString& pathOrUrl);
