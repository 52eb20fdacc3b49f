#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Called once for every directory entry read; returning false abandons the scan.
using TFindFilesCallback = std::function<bool()>;

// Breadth-first scan: the start folder and its subfolders down to `depth` levels below it.
// The folders are sorted case-insensitively by path, then the files of each folder matching
// `mask` (a wildcard; "*.*" means every file) are appended to `result` with their full path.
// Folders reached twice (symbolic-link loops) are read once; unreadable folders are passed over.
// Returns false when the callback abandoned the scan (`result` then keeps what was found).
bool FindFiles(const QString& mask, const QString& folder, QStringList& result, int depth = 20,
               const TFindFilesCallback& callback = {});
