/*
 * Holds the English texts of the main window and offers them in two ways: MainWindowText looks one
 * up and leaves the string table as it is, while AddMainWindowTexts writes the ones the table
 * lacks into it. Both treat an empty text in the table like a missing one, so a translation wins
 * only if it has content. Both walk the same array, so a new entry there serves them alike.
 */
#include "gui/windows/MainWindowTexts.h"

#include "base/core/AppStrings.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Each entry is a key and its English text, kept as plain UTF-16 literals; strings are built from
// them only when needed. The order has no meaning as long as the keys differ; for a repeated key
// the first entry would win. A %s is handed out as it stands, so whoever shows such a text has to
// put the value in, and a changed text must keep its placeholder.
const std::pair<const char16_t*, const char16_t*> kTexts[] = {
    {u"Main.mnuFile", u"File"},
    {u"Main.mnuFileList", u"File list"},
    {u"Main.mnuEncoder", u"Encoder"},
    {u"Main.mnuHelp", u"Help"},
    {u"Main.mnuLinks", u"Links"},
    {u"Main.mnuColumns", u"Columns"},
    {u"Main.actConvert", u"Convert checked files"},
    {u"Main.actAddFiles", u"Add files to list..."},
    {u"Main.actAddFolder", u"Add folder..."},
    {u"Main.btnAddFolder", u"Add folder"},
    {u"Main.btnAdd", u"Add files"},
    {u"Main.btnRemove", u"Remove"},
    {u"Main.btnConvert", u"Convert"},
    {u"Main.btnOptions", u"Options"},
    {u"Main.btnHomePage", u"Home page"},
    {u"Main.btnAbout", u"About"},
    {u"Main.btnFileInfo", u"File info"},
    {u"Main.Preview", u"Preview"},
    {u"Main.actRemoveChecked", u"Remove checked files from list"},
    {u"Main.actClearFileList", u"Clear file list"},
    {u"Main.actCheckAll", u"Check all"},
    {u"Main.actUncheckAll", u"Uncheck all"},
    {u"Main.actInvertSelection", u"Invert selection"},
    {u"Main.actCheckSelected", u"Check selected files"},
    {u"Main.actUncheckSelected", u"Uncheck selected files"},
    {u"Main.actRenumFiles", u"Renumber files ascending"},
    {u"Main.actLoadFileList", u"Load file list..."},
    {u"Main.actSaveFileList", u"Save file list..."},
    {u"Main.actExploreDirectory", u"Open directory \"%s\""},
    {u"Main.actShowSelectedFileProperties", u"Show the system 'File Properties' dialog box..."},
    {u"Main.actShowHideFileInfo", u"Show / hide video file properties"},
    {u"Main.actShowHideFormErrors", u"Show / hide error log"},
    {u"Main.actShowProgressWindow", u"Show progress window"},
    {u"Main.actShowCmdLine", u"Show / hide FFmpeg command-line parameters..."},
    {u"Main.actSaveBAT", u"Save BAT file..."},
    {u"Main.Preview_Filters", u"Preview with filters"},
    {u"Main.Preview_Encoding", u"Encoding preview"},
    {u"Main.StartFrom_Percent", u"Start from %s"},
    {u"Main.actLoadProfile", u"Load encoder settings..."},
    {u"Main.actSaveProfile", u"Save encoder settings..."},
    {u"Main.actLoadSelectedProfile", u"<-- Load"},
    {u"Main.actSetDefaultEncoderSettings", u"Default encoder settings"},
    {u"Main.actSetDefaultParams_Video", u"Apply default video settings"},
    {u"Main.actSetDefaultParams_H264_x264", u"Apply default H.264 x264 settings"},
    {u"Main.actSetDefaultParams_H265_x265", u"Apply default H.265 x265 settings"},
    {u"Main.actSetDefaultParams_H264_Nvidia", u"Apply default H.264 Nvidia settings"},
    {u"Main.actSetDefaultParams_H265_Nvidia", u"Apply default H.265 Nvidia settings"},
    {u"Main.actSetDefaultParams_Xvid", u"Apply default Xvid settings"},
    {u"Main.actSetDefaultParams_VideoFilters", u"Apply default video filter settings"},
    {u"Main.actSetDefaultParams_Audio", u"Apply default audio settings"},
    {u"Main.actSetDefaultParams_AAC", u"Apply default AAC settings"},
    {u"Main.actSetDefaultParams_MP3", u"Apply default MP3 settings"},
    {u"Main.actBrowseOutDir", u"Browse..."},
    {u"Main.actExploreOutDir", u"Explore..."},
    {u"Main.EditOutputDirList", u"Edit output directory list..."},
    {u"Main.actShowOptions", u"Options..."},
    {u"Main.actStayOnTop", u"Stay on top"},
    {u"Main.actMinimizeToTray", u"Minimize to system tray"},
    {u"Main.actShowMainWindow", u"Show main window"},
    {u"Main.actShowSettingsPanel", u"Show settings panel"},
    {u"Main.actHideSettingsPanel", u"Hide settings panel"},
    {u"Main.actPanelsExpand", u"Expand all panels"},
    {u"Main.actPanelsCollapse", u"Collapse all panels"},
    {u"Main.cpOutput", u"Output"},
    {u"Main.cpProfile", u"Profile"},
    {u"Main.cpVideo", u"Video"},
    {u"Main.cpVideoEncoder", u"Video encoder"},
    {u"Main.cpVideoFilters", u"Video filters"},
    {u"Main.cpAudio", u"Audio"},
    {u"Main.cpAdditional", u"Additional"},
    {u"Main.actToolsInfo", u"Tools info..."},
    {u"Main.actCheckUpdate", u"Check for updates..."},
    {u"Main.actAbout", u"About..."},
    {u"Main.actHelp", u"Help"},
    {u"Main.actGoToHomePage", u"Home page"},
    {u"Main.actGoToDonation", u"Donation"},
    {u"Main.actGoToFacebook", u"Facebook"},
    {u"Main.actGoToTwitter", u"Twitter"},
    {u"Main.actExit", u"Exit"},
    {u"Main.colIcon", u"Icon"},
    {u"Main.dlgOpen_Filter1", u"Video and audio files"},
    {u"Main.dlgOpenFileList_Filter", u"File list (*.LST)"},
    {u"Main.dlgSaveFileList_Filter", u"File list (*.LST)"},
    {u"Main.Warning", u"Warning"},
    {u"Main.DirectoryNotExists", u"Directory \"%s\" does not exists!"},
    {u"Main.GettingDetailedInfo", u"Getting detailed information... "},
    {u"Main.FileNotFound", u"File not found: %s"},
    {u"Main.FileNotFoundStatus", u"File not found"},
};

} // namespace

// Looks in the table first, then in the array, then falls back on whatever the table answers. For
// Main.actExit the result is the table's text if it has one with content, otherwise "Exit". The
// table is const here, so a fallback is not remembered and the next call searches again.
QString MainWindowText(const TAppStrings& strings, const QString& key) {
    if (strings.contains(key) && !strings.text(key).isEmpty())
        return strings.text(key);
    // A linear search that compares through a view of the literal, so a QString is built only for
    // the entry that matches.
    for (const auto& [k, english] : kTexts)
        if (key == QStringView(k))
            return QString::fromUtf16(english);
    // Reached when the array does not know the key and the table has no content for it. An entry
    // that is present but empty comes back empty; for an absent key the answer is the table's own.
    return strings.text(key);
}

// Texts entered here look like any other text afterwards, so a second call on the same table
// changes nothing. To fill the gaps of a language, the table must hold that language before the
// call.
void AddMainWindowTexts(TAppStrings& strings) {
    for (const auto& [key, english] : kTexts) {
        const QString k = QString::fromUtf16(key);
        // The table is asked for a text only after it has confirmed the key, so its answer for
        // unknown keys plays no part in the test.
        if (!strings.contains(k) || strings.text(k).isEmpty())
            strings.setText(k, QString::fromUtf16(english));
    }
}
