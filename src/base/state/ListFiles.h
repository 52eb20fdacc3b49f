#pragma once

#include "base/core/ListFileRec.h"
#include "base/core/WriteResult.h"

#include <QString>

struct TAppParams;

// Appends the entries of a list file (one section per entry with "Active" and a bounded
// "Value"; section names do not matter, an empty value is skipped). In directory mode a value
// loses a trailing "." and then a trailing separator. A missing file adds nothing.
void LoadListFile(const QString& fileName, TListFileRecArray& list, bool directoryMode);

// Writes a list file in UTF-8 with a mark: the marker line ";Encoding: UTF-8" when asked, the
// comment as ";" lines when given, then Item_01, Item_02, ... (three digits from 100 on).
TWriteResult SaveListFile(const QString& fileName, const TListFileRecArray& list, bool writeMarker,
                          const QString& comment, bool directoryMode);

// Keeps the last of entries naming the same folder (trimmed, with a trailing separator); the
// survivors keep their order. Lists of more than 1000 entries are left as they are.
void RemoveDuplicateDirectories(TListFileRecArray& list);

// Start-up: directories.ini into ap.ArrListOutputDirectories.
void LoadListFiles(TAppParams& ap);
// Close: the data folder is created when missing, then directories.ini is written.
TWriteResult SaveListFiles(const TAppParams& ap);
