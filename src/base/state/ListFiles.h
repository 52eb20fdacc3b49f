#pragma once

#include "base/core/ListFileRec.h"
#include "base/core/WriteResult.h"

#include <QString>

// List files: one INI section per entry with "Active" and a bounded "Value" (the output
// directory list, "*.dirlist" exports).

// A directory value as the lists keep it: a trailing "." and then a trailing separator removed
// (the root folder stays "/").
QString NormalizeListDirectory(const QString& value);

// Appends the entries of fileName to list: every section with a non-blank name is one entry,
// in file order; an empty value is skipped; "Active" defaults to true. directoryMode
// normalizes each value. Nothing happens when the file does not exist.
void LoadListFile(const QString& fileName, TListFileRecArray& list, bool directoryMode);

// Writes list to fileName (UTF-8 with byte-order mark, CR LF, atomically): the marker line
// ";Encoding: UTF-8" when writeMarker, then the comment (if not empty) as ";" + line for each of
// its lines, then sections Item_01, Item_02 ... (Item_100 on from 100) with "Active" and
// "Value" and an empty line after each. Entries with an empty value are left out. A failure
// names the file and the reason (the old file then stays).
TWriteResult SaveListFile(const QString& fileName, const TListFileRecArray& list, bool writeMarker,
                          const QString& comment, bool directoryMode);

// Of entries naming the same directory (trimmed, trailing separator added, letter case ignored)
// only the last one stays; the survivors keep their order. Lists of more than 1000 entries are
// left as they are.
void RemoveDuplicateDirectories(TListFileRecArray& list);

struct TAppParams;

// Start-up: directories.ini, in directory mode, into ap.ArrListOutputDirectories.
void LoadListFiles(TAppParams& ap);
// Close: creates the data folder when missing, then writes directories.ini with the marker and
// the comment "List of directories" framed by ";" lines.
TWriteResult SaveListFiles(const TAppParams& ap);
