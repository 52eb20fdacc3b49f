#pragma once

#include <QString>
#include <QStringList>

class TAppStrings;
struct TAppParams;
struct TListFileRec;
class TSettingsState;

// Built-in items of the lists that a user can extend with text files in the data directory.

// File name prefix and suffix templates used when FileNamePrefix.txt / FileNameSuffix.txt are
// missing (tokens as in output naming).
QStringList BuiltInFileNamePrefixItems();
QStringList BuiltInFileNameSuffixItems();

// Resolution entries used when resolutions.txt is missing, in file form ("[scaleH=720]",
// "50%", "1280 x 720 - 921 600 pixels - 16:9 (1.78) - HD 720").
QStringList BuiltInResolutionEntries();

// The list text of one resolution entry: "[scaleH=N]" gives "| Scale to height: N",
// "[scaleW=N]" "- Scale to width: N", "[scale=X]" "+ Scalling: X" (prefixes compared without
// regard to case); any other entry stays as it is.
QString ResolutionDisplayItem(const QString& entry);
QStringList ResolutionDisplayItems(const QStringList& entries);

// Reads a text list: one item per line, taken as it stands (leading blanks kept); empty lines
// and lines beginning with "//" are skipped. detectBom: honour a UTF-8/UTF-16 byte-order mark
// (otherwise the text is UTF-8). False when the file cannot be read (items left untouched).
bool ReadTextList(const QString& path, QStringList& items, bool detectBom = false);

// Fills cbResolution: "Auto", "Custom", then the entries of resolutionTxt when that file exists,
// otherwise the built-in entries; item 0 is selected.
void LoadResolutionList(TSettingsState& state, const QString& resolutionTxt, const TAppStrings& strings);

// Replaces the items of cbOutputFilePrefix or cbOutputFileSuffix (controlName) by the items of
// listTxt when that file exists; the box's text is kept. Without the file nothing changes.
void LoadFileNameAffixList(TSettingsState& state, const QString& controlName, const QString& listTxt);

// Fills cbOutDir's items with the values of the active entries, in order; the box's text stays.
void LoadComboList(TSettingsState& state, const QString& controlName, const QList<TListFileRec>& list);

// Start-up filling of the lists that come from the data directory: the resolutions, the file
// name prefixes and suffixes, and the output directories of ap.
void LoadValueLists(TSettingsState& state, const TAppParams& ap, const TAppStrings& strings);
