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
// Entries whose names are not valid in the system's encoding cannot be opened by a name in
// text; they are left out of `result` and, when `unrepresentable` is given, listed there
// (with replacement characters) so that the caller can report them.
bool FindFiles(const QString& mask, const QString& folder, QStringList& result, int depth = 20,
               const TFindFilesCallback& callback = {}, QStringList* unrepresentable = nullptr);
