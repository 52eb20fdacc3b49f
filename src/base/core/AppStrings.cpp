/*
 * Holds the interface texts with their built-in English and moves them between memory and language
 * files. One table per module ties each record member to its name, its English text and its file
 * key, and forEachModule walks these tables, so filling, loading, listing and lookup by name all
 * follow the same rows. Construction fills in English; LoadFromFile hands the parsed file to
 * LoadFromIni, which puts the file's texts over the current ones. Texts keep the two-character
 * escapes \n and \t and the %s placeholders until ExpandAppEscapes or ExpandAppString turns them
 * into display text.
 */
#include "base/core/AppStrings.h"

#include "base/core/QepMemIniFile.h"

#include <QFileInfo>

#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// One field of a module record: the member, its name, its English text and its key in a
// language file. A null key means the field's own name; an empty key, a field no file sets.
template <class R> struct TStringField {
    // A pointer to member is not an address inside some object: record.*(f.Member) reaches the
    // field in whichever record is passed. One constant table therefore serves every TAppStrings
    // instance, and a const record yields a const QString without a second table.
    QString R::*Member;
    // Has to be kept equal to the member's identifier by hand, because the compiler checks Member
    // but not this text. findField compares it exactly, fieldNames lists it, and it doubles as the
    // file key when Key is null. Changing it therefore also changes the key looked up in language
    // files, unless Key pins a name of its own, as the chKeepDates row does.
    const char16_t* Field;
    // SetEN passes this to QString::fromUtf16 without a length, so it must end in a zero
    // character, as a literal does. An empty text is allowed: btnStayOnTop has one. Line breaks
    // are written as a backslash and an n, a form that fits a one-line ini value, so English and
    // translated texts can go through the same ExpandAppEscapes.
    const char16_t* English;
    // The default lets a row stop after three values. A fourth value either names a different file
    // key, as chKeepDates does with chKeepFileDates, or keeps the field out of language files
    // through kNotInFile. Null and empty have opposite effects here, so one must not be replaced
    // by the other.
    const char16_t* Key = nullptr;
};

// Fields marked with this are passed over by LoadFromIni and languageEntries, but they still get
// their English from SetEN and stay reachable through text, contains and setText. The mark is
// recognised by being empty, not by its address.
constexpr const char16_t* kNotInFile = u"";

// The key of a field in a language file; empty for a field no file sets.
template <class R> QString fileKey(const TStringField<R>& f) {
    // Only a null Key falls back to the field name; an empty one is passed on as it is. So Yes
    // gives "Yes", chKeepDates gives "chKeepFileDates" and UAuto gives an empty string, which
    // callers must test for before using the result as a key.
    return QString::fromUtf16(f.Key ? f.Key : f.Field);
}

// Row order shows outside: languageEntries and fieldNames return the fields in this order. A
// member of TMainModuleStrings without a row here would get no English text, would not be loaded
// and could not be found by key. UAuto and GOPSizeMustBeInteger stay out of language files, so a
// load leaves them as they were. Texts with %s are templates for ExpandAppString; FFmpegNotExists
// holds two placeholders, the first for arg1 and the second for arg2.
const TStringField<TMainModuleStrings> kMainFields[] = {
    {&TMainModuleStrings::Yes, u"Yes", u"Yes"},
    {&TMainModuleStrings::No, u"No", u"No"},
    {&TMainModuleStrings::Auto, u"Auto", u"Auto"},
    {&TMainModuleStrings::AverageShort, u"AverageShort", u"AVG"},
    {&TMainModuleStrings::gbInterlacing, u"gbInterlacing", u"Deinterlacing"},
    {&TMainModuleStrings::cbInterlacing_Deinterlace, u"cbInterlacing_Deinterlace", u"Deinterlace"},
    {&TMainModuleStrings::cbInterlacing_KeepOriginal, u"cbInterlacing_KeepOriginal", u"Keep original"},
    {&TMainModuleStrings::actShowCmdLine, u"actShowCmdLine",
     u"Show / hide FFmpeg command-line parameters..."},
    {&TMainModuleStrings::cbProfile_TheLastSessionSettings, u"cbProfile_TheLastSessionSettings",
     u"The last session settings"},
    {&TMainModuleStrings::cbProfile_DefaultSettings, u"cbProfile_DefaultSettings",
     u"Encoder default settings"},
    {&TMainModuleStrings::cpProfile, u"cpProfile", u"Profile"},
    {&TMainModuleStrings::actLoadSelectedProfile, u"actLoadSelectedProfile", u"<-- Load"},
    {&TMainModuleStrings::mnuView, u"mnuView", u"View"},
    {&TMainModuleStrings::dlgSaveProfile_Filter, u"dlgSaveProfile_Filter", u"Ini files (*.INI)"},
    {&TMainModuleStrings::dlgOpenProfile_Filter, u"dlgOpenProfile_Filter", u"Ini files (*.INI)"},
    {&TMainModuleStrings::dlgSaveFileList_Filter, u"dlgSaveFileList_Filter", u"File list (*.LST)"},
    {&TMainModuleStrings::dlgOpenFileList_Filter, u"dlgOpenFileList_Filter", u"File list (*.LST)"},
    {&TMainModuleStrings::dlgSaveBAT_Filter, u"dlgSaveBAT_Filter", u"Batch files (*.BAT)"},
    {&TMainModuleStrings::dlgOpen_Filter1, u"dlgOpen_Filter1", u"Video and audio files"},
    {&TMainModuleStrings::Custom, u"Custom", u"Custom"},
    {&TMainModuleStrings::mnuFile, u"mnuFile", u"File"},
    {&TMainModuleStrings::mnuFileList, u"mnuFileList", u"File list"},
    {&TMainModuleStrings::mnuEncoder, u"mnuEncoder", u"Encoder"},
    {&TMainModuleStrings::mnuHelp, u"mnuHelp", u"Help"},
    {&TMainModuleStrings::mnuLinks, u"mnuLinks", u"Links"},
    {&TMainModuleStrings::colNo, u"colNo", u"No"},
    {&TMainModuleStrings::colIcon, u"colIcon", u"Icon"},
    {&TMainModuleStrings::colFullFileName, u"colFullFileName", u"Full file name"},
    {&TMainModuleStrings::colFile, u"colFile", u"File"},
    {&TMainModuleStrings::colDirectory, u"colDirectory", u"Directory"},
    {&TMainModuleStrings::colSize, u"colSize", u"Size"},
    {&TMainModuleStrings::colStatus, u"colStatus", u"Status"},
    {&TMainModuleStrings::colDuration, u"colDuration", u"Duration"},
    {&TMainModuleStrings::colVideo, u"colVideo", u"Video"},
    {&TMainModuleStrings::colVideoCodec, u"colVideoCodec", u"Video codec"},
    {&TMainModuleStrings::colVideoCodecID, u"colVideoCodecID", u"Video codec ID"},
    {&TMainModuleStrings::colVideoProfile, u"colVideoProfile", u"Video profile"},
    {&TMainModuleStrings::colVideoBitrate, u"colVideoBitrate", u"Video bitrate"},
    {&TMainModuleStrings::colVideoWidth, u"colVideoWidth", u"Width"},
    {&TMainModuleStrings::colVideoHeight, u"colVideoHeight", u"Height"},
    {&TMainModuleStrings::colVideoResolution, u"colVideoResolution", u"Resolution"},
    {&TMainModuleStrings::colVideoDisplayAspect, u"colVideoDisplayAspect", u"Display aspect"},
    {&TMainModuleStrings::colVideoFPS, u"colVideoFPS", u"Frames/sec."},
    {&TMainModuleStrings::colVideoScanType, u"colVideoScanType", u"Scan type"},
    {&TMainModuleStrings::colVideoBpp, u"colVideoBpp", u"Bits/pixel"},
    {&TMainModuleStrings::colVideoStreamSize, u"colVideoStreamSize", u"Video stream size"},
    {&TMainModuleStrings::colAudio, u"colAudio", u"Audio"},
    {&TMainModuleStrings::colAudioCodec, u"colAudioCodec", u"Audio codec"},
    {&TMainModuleStrings::colAudioCodecID, u"colAudioCodecID", u"Audio codec ID"},
    {&TMainModuleStrings::colAudioProfile, u"colAudioProfile", u"Audio profile"},
    {&TMainModuleStrings::colAudioBitrate, u"colAudioBitrate", u"Audio bitrate"},
    {&TMainModuleStrings::colAudioChannels, u"colAudioChannels", u"Channels"},
    {&TMainModuleStrings::colAudioSampling, u"colAudioSampling", u"Sampling"},
    {&TMainModuleStrings::colAudioStreamSize, u"colAudioStreamSize", u"Audio stream size"},
    {&TMainModuleStrings::colMenu, u"colMenu", u"Menu"},
    {&TMainModuleStrings::colChapterCount, u"colChapterCount", u"Chapters"},
    {&TMainModuleStrings::colChapterTitle, u"colChapterTitle", u"Chapter title"},
    {&TMainModuleStrings::colChapterStart, u"colChapterStart", u"Chapter start"},
    {&TMainModuleStrings::colChapterEnd, u"colChapterEnd", u"Chapter end"},
    {&TMainModuleStrings::colChapterNo, u"colChapterNo", u"Chapter No"},
    {&TMainModuleStrings::actConvert, u"actConvert", u"Convert checked files"},
    {&TMainModuleStrings::actExit, u"actExit", u"Exit"},
    {&TMainModuleStrings::actLoadProfile, u"actLoadProfile", u"Load encoder settings..."},
    {&TMainModuleStrings::actSaveProfile, u"actSaveProfile", u"Save encoder settings..."},
    {&TMainModuleStrings::actAddFiles, u"actAddFiles", u"Add files to list..."},
    {&TMainModuleStrings::actAddFolder, u"actAddFolder", u"Add folder..."},
    {&TMainModuleStrings::actRemoveChecked, u"actRemoveChecked", u"Remove checked files from list"},
    {&TMainModuleStrings::actMinimizeToTray, u"actMinimizeToTray", u"Minimize to system tray"},
    {&TMainModuleStrings::actShowMainWindow, u"actShowMainWindow", u"Show main window"},
    {&TMainModuleStrings::actLoadFileList, u"actLoadFileList", u"Load file list..."},
    {&TMainModuleStrings::actSaveFileList, u"actSaveFileList", u"Save file list..."},
    {&TMainModuleStrings::actCheckAll, u"actCheckAll", u"Check all"},
    {&TMainModuleStrings::actUncheckAll, u"actUncheckAll", u"Uncheck all"},
    {&TMainModuleStrings::actInvertSelection, u"actInvertSelection", u"Invert selection"},
    {&TMainModuleStrings::actCheckSelected, u"actCheckSelected", u"Check selected files"},
    {&TMainModuleStrings::actUncheckSelected, u"actUncheckSelected", u"Uncheck selected files"},
    {&TMainModuleStrings::actClearFileList, u"actClearFileList", u"Clear file list"},
    {&TMainModuleStrings::actGoToHomePage, u"actGoToHomePage", u"Home page"},
    {&TMainModuleStrings::actAbout, u"actAbout", u"About..."},
    {&TMainModuleStrings::actShowOptions, u"actShowOptions", u"Options..."},
    {&TMainModuleStrings::actBrowseOutDir, u"actBrowseOutDir", u"Browse..."},
    {&TMainModuleStrings::actExploreOutDir, u"actExploreOutDir", u"Explore..."},
    {&TMainModuleStrings::actSaveBAT, u"actSaveBAT", u"Save BAT file..."},
    {&TMainModuleStrings::actSetDefaultEncoderSettings, u"actSetDefaultEncoderSettings",
     u"Default encoder settings"},
    {&TMainModuleStrings::actShowHideFormErrors, u"actShowHideFormErrors", u"Show / hide error log"},
    {&TMainModuleStrings::actShowHideFileInfo, u"actShowHideFileInfo", u"Show / hide video file properties"},
    {&TMainModuleStrings::actShowProgressWindow, u"actShowProgressWindow", u"Show progress window"},
    {&TMainModuleStrings::lblIfOutputExists, u"lblIfOutputExists", u"If output file exists:"},
    {&TMainModuleStrings::lblAfterConversion, u"lblAfterConversion", u"After conversion:"},
    {&TMainModuleStrings::OutputDir, u"OutputDir", u"Output directory:"},
    {&TMainModuleStrings::OutDirMode_TheSame, u"OutDirMode_TheSame", u"The same as input file"},
    {&TMainModuleStrings::OutDirMode_Desktop, u"OutDirMode_Desktop", u"System folder: Desktop"},
    {&TMainModuleStrings::OutDirMode_MyVideos, u"OutDirMode_MyVideos", u"System folder: My Videos"},
    {&TMainModuleStrings::OutDirMode_MyDocuments, u"OutDirMode_MyDocuments", u"System folder: My Documents"},
    {&TMainModuleStrings::OutDirMode_Custom, u"OutDirMode_Custom", u"Custom"},
    {&TMainModuleStrings::cbAfterConversion_DoNothing, u"cbAfterConversion_DoNothing", u"Do nothing"},
    {&TMainModuleStrings::cbAfterConversion_CloseApplication, u"cbAfterConversion_CloseApplication",
     u"Close application"},
    // On Linux the third after-conversion choice powers the computer off.
    {&TMainModuleStrings::cbAfterConversion_CloseWindows, u"cbAfterConversion_CloseWindows",
     u"Power off the computer"},
    {&TMainModuleStrings::cbOutputExists_Rename, u"cbOutputExists_Rename", u"Rename file"},
    {&TMainModuleStrings::cbOutputExists_Overwrite, u"cbOutputExists_Overwrite", u"Overwrite it"},
    {&TMainModuleStrings::cbOutputExists_Skip, u"cbOutputExists_Skip", u"Skip file"},
    {&TMainModuleStrings::cpOutput, u"cpOutput", u"Output"},
    {&TMainModuleStrings::cpVideo, u"cpVideo", u"Video settings"},
    {&TMainModuleStrings::cpAudio, u"cpAudio", u"Audio settings"},
    {&TMainModuleStrings::cpAdditional, u"cpAdditional", u"Additional settings"},
    {&TMainModuleStrings::lblVideoThreads, u"lblVideoThreads", u"Threads:"},
    {&TMainModuleStrings::lblVideoCodec, u"lblVideoCodec", u"Video encoder:"},
    {&TMainModuleStrings::lblVideoBitrate, u"lblVideoBitrate", u"Bitrate [kbit/s]:"},
    {&TMainModuleStrings::lblVideoFPS, u"lblVideoFPS", u"Frames/sec.:"},
    {&TMainModuleStrings::lblVideoAspect, u"lblVideoAspect", u"Aspect ratio:"},
    {&TMainModuleStrings::chVideo2Pass, u"chVideo2Pass", u"2-pass encoding"},
    {&TMainModuleStrings::VideoCodec_None, u"VideoCodec_None", u"No video stream"},
    {&TMainModuleStrings::lblAudioCodec, u"lblAudioCodec", u"Audio encoder:"},
    {&TMainModuleStrings::lblAudioBitrate, u"lblAudioBitrate", u"Bitrate [kbit/s]:"},
    {&TMainModuleStrings::lblAudioSampling, u"lblAudioSampling", u"Sampling [Hz]:"},
    {&TMainModuleStrings::lblAudioChannels, u"lblAudioChannels", u"Channels:"},
    {&TMainModuleStrings::AudioCodec_None, u"AudioCodec_None", u"No audio stream"},
    {&TMainModuleStrings::gbResolution, u"gbResolution", u"Resolution"},
    {&TMainModuleStrings::edResWidth, u"edResWidth", u"Width"},
    {&TMainModuleStrings::edResHeight, u"edResHeight", u"Height"},
    {&TMainModuleStrings::gbCropping, u"gbCropping", u"Cropping"},
    {&TMainModuleStrings::edCropTop, u"edCropTop", u"Top"},
    {&TMainModuleStrings::edCropBottom, u"edCropBottom", u"Bottom"},
    {&TMainModuleStrings::edCropLeft, u"edCropLeft", u"Left"},
    {&TMainModuleStrings::edCropRight, u"edCropRight", u"Right"},
    {&TMainModuleStrings::btnAdd, u"btnAdd", u"Add"},
    {&TMainModuleStrings::btnRemove, u"btnRemove", u"Remove"},
    {&TMainModuleStrings::btnConvert, u"btnConvert", u"Convert"},
    {&TMainModuleStrings::btnOptions, u"btnOptions", u"Options"},
    {&TMainModuleStrings::btnHomePage, u"btnHomePage", u"Home page"},
    {&TMainModuleStrings::btnAbout, u"btnAbout", u"About"},
    {&TMainModuleStrings::btnFileInfo, u"btnFileInfo", u"File info"},
    {&TMainModuleStrings::VideoCodec_Copy, u"VideoCodec_Copy", u"Copy original video stream"},
    {&TMainModuleStrings::AudioCodec_Copy, u"AudioCodec_Copy", u"Copy original audio stream"},
    {&TMainModuleStrings::lblAudioVolume, u"lblAudioVolume", u"Volume:"},
    {&TMainModuleStrings::gbFFmpegParams, u"gbFFmpegParams", u"Additional FFmpeg command-line parameters:"},
    {&TMainModuleStrings::actExploreDirectory, u"actExploreDirectory", u"Open directory \"%s\""},
    {&TMainModuleStrings::Error, u"Error", u"Error"},
    {&TMainModuleStrings::Errors, u"Errors", u"Errors"},
    {&TMainModuleStrings::Abort, u"Abort", u"Abort"},
    {&TMainModuleStrings::Aborted, u"Aborted", u"Aborted"},
    {&TMainModuleStrings::Close, u"Close", u"Close"},
    {&TMainModuleStrings::CantCreateDirectory, u"CantCreateDirectory", u"Couldn't create directory \"%s\" !"},
    {&TMainModuleStrings::Converting, u"Converting", u"Converting"},
    {&TMainModuleStrings::Done, u"Done", u"Done"},
    {&TMainModuleStrings::OK_Renamed, u"OK_Renamed", u"OK - Renamed"},
    {&TMainModuleStrings::Skipped, u"Skipped", u"Skipped"},
    {&TMainModuleStrings::OK_Overwritten, u"OK_Overwritten", u"OK - Overwritten"},
    {&TMainModuleStrings::PleaseWait, u"PleaseWait", u"Please wait..."},
    {&TMainModuleStrings::Ready, u"Ready", u"Ready"},
    {&TMainModuleStrings::VideoBitrateMustBeInteger, u"VideoBitrateMustBeInteger",
     u"Video bitrate: %s\\nBitrate must be an integer value!"},
    {&TMainModuleStrings::FPSMustBeFloat, u"FPSMustBeFloat", u"Video FPS: %s\\nFPS must be a float value!"},
    {&TMainModuleStrings::AudioBitrateMustBeInteger, u"AudioBitrateMustBeInteger",
     u"Audio bitrate: %s\\nBitrate must be an integer value!"},
    {&TMainModuleStrings::AudioSamplingMustBeInteger, u"AudioSamplingMustBeInteger",
     u"Audio sampling frequency: %s\\nFrequency must be an integer value!"},
    {&TMainModuleStrings::CommandLineInfo, u"CommandLineInfo", u"FFmpeg command-line parameters"},
    {&TMainModuleStrings::FFmpegNotExists, u"FFmpegNotExists",
     u"Could not find FFmpeg encoder!\\n\\nRemember to extract ALL files from the original ZIP archive (%s). "
     u"Especially tools directory and all EXE and DLL files.\\n\\nYou can download the latest version of %s "
     u"from https://github.com/vidarro/vidarro."},
    {&TMainModuleStrings::gbAudioTrackNo, u"gbAudioTrackNo", u"Audio track:"},
    {&TMainModuleStrings::AudioLanguageUndefined, u"AudioLanguageUndefined", u"(undefined)"},
    {&TMainModuleStrings::AudioLanguage, u"AudioLanguage", u"Language:"},
    {&TMainModuleStrings::AudioChannels, u"AudioChannels", u"Channels:"},
    {&TMainModuleStrings::FirstAudioTrack, u"FirstAudioTrack", u"(first audio track)"},
    {&TMainModuleStrings::VideoBasicSettings, u"VideoBasicSettings", u"Video settings"},
    {&TMainModuleStrings::VideoFilters, u"VideoFilters", u"Video - Filters"},
    {&TMainModuleStrings::gbAudioEncodingMode, u"gbAudioEncodingMode", u"Encoding mode"},
    {&TMainModuleStrings::lblAudioQuality, u"lblAudioQuality", u"Quality:"},
    {&TMainModuleStrings::chConvertColors, u"chConvertColors", u"Convert colors to:"},
    {&TMainModuleStrings::chBrightness, u"chBrightness", u"Brightness:"},
    {&TMainModuleStrings::chSaturation, u"chSaturation", u"Saturation:"},
    {&TMainModuleStrings::chFlipHorizontal, u"chFlipHorizontal", u"Flip horizontal"},
    {&TMainModuleStrings::chFlipVertical, u"chFlipVertical", u"Flip vertical"},
    {&TMainModuleStrings::chNegative, u"chNegative", u"Negative"},
    {&TMainModuleStrings::chRotate, u"chRotate", u"Rotate:"},
    {&TMainModuleStrings::Preview, u"Preview", u"Preview"},
    {&TMainModuleStrings::Preview_Filters, u"Preview_Filters", u"Preview with filters"},
    {&TMainModuleStrings::Preview_Encoding, u"Preview_Encoding", u"Encoding preview"},
    {&TMainModuleStrings::StartFrom_Percent, u"StartFrom_Percent", u"Start from %s"},
    {&TMainModuleStrings::gbTimeRange, u"gbTimeRange", u"Time range"},
    {&TMainModuleStrings::chTimeStart, u"chTimeStart", u"Start time offset:"},
    {&TMainModuleStrings::chTimeEnd, u"chTimeEnd", u"End time offset:"},
    {&TMainModuleStrings::lblTimeH, u"lblTimeH", u"h"},
    {&TMainModuleStrings::lblTimeM, u"lblTimeM", u"m"},
    {&TMainModuleStrings::lblTimeS, u"lblTimeS", u"s"},
    {&TMainModuleStrings::lblTimeMs, u"lblTimeMs", u"ms"},
    {&TMainModuleStrings::chSaveHtml, u"chSaveHtml", u"Save HTML file after conversion"},
    {&TMainModuleStrings::lblOutputFileExt, u"lblOutputFileExt", u"Output file format:"},
    {&TMainModuleStrings::cbOutputFilePrefix, u"cbOutputFilePrefix", u"File name prefix:"},
    {&TMainModuleStrings::cbOutputFileSuffix, u"cbOutputFileSuffix", u"File name suffix:"},
    {&TMainModuleStrings::btnAddFolder, u"btnAddFolder", u"Add folder"},
    {&TMainModuleStrings::lblVideoProfile, u"lblVideoProfile", u"Profile:"},
    {&TMainModuleStrings::lblVideoLevel, u"lblVideoLevel", u"Level:"},
    {&TMainModuleStrings::lblVideoPreset, u"lblVideoPreset", u"Preset:"},
    {&TMainModuleStrings::lblVideoTune, u"lblVideoTune", u"Tune:"},
    {&TMainModuleStrings::actPanelsExpand, u"actPanelsExpand", u"Expand all panels"},
    {&TMainModuleStrings::actPanelsCollapse, u"actPanelsCollapse", u"Collapse all panels"},
    {&TMainModuleStrings::actShowSettingsPanel, u"actShowSettingsPanel", u"Show settings panel"},
    {&TMainModuleStrings::actHideSettingsPanel, u"actHideSettingsPanel", u"Hide settings panel"},
    {&TMainModuleStrings::actStayOnTop, u"actStayOnTop", u"Stay on top"},
    {&TMainModuleStrings::btnStayOnTop, u"btnStayOnTop", u""},
    {&TMainModuleStrings::EditOutputDirList, u"EditOutputDirList", u"Edit output directory list..."},
    {&TMainModuleStrings::actToolsInfo, u"actToolsInfo", u"Tools info..."},
    {&TMainModuleStrings::FirstVideoStream, u"FirstVideoStream", u"(first video stream)"},
    {&TMainModuleStrings::lblVideoStream, u"lblVideoStream", u"Video stream:"},
    {&TMainModuleStrings::actCheckUpdate, u"actCheckUpdate", u"Check for updates..."},
    {&TMainModuleStrings::mnuColumns, u"mnuColumns", u"Columns"},
    {&TMainModuleStrings::chKeepDates, u"chKeepDates", u"Keep the dates of the source files",
     u"chKeepFileDates"},
    {&TMainModuleStrings::KeepDates, u"KeepDates", u"Keep file dates", u"KeepFileDates"},
    {&TMainModuleStrings::DeleteUnfinished, u"DeleteUnfinished",
     u"The conversion has been aborted.\\n\\nDo you want to delete a partially converted file:\\n\\n%s"},
    {&TMainModuleStrings::CannotDeleteFile, u"CannotDeleteFile", u"Cannot delete file:\\n\\n%s"},
    {&TMainModuleStrings::lblVideoEncodingMode, u"lblVideoEncodingMode", u"Encoding mode:"},
    {&TMainModuleStrings::lblAacVbrInfo, u"lblAacVbrInfo",
     u"Currently only the <b>AAC-LC</b> profile supports <b>VBR</b> encoding"},
    {&TMainModuleStrings::AacEncoder, u"AacEncoder", u"AAC encoder:"},
    {&TMainModuleStrings::pnEncoderAAC, u"pnEncoderAAC", u"AAC encoder settings"},
    {&TMainModuleStrings::cbAacFFmpegEncodingMethod, u"cbAacFFmpegEncodingMethod", u"Encoding method:"},
    {&TMainModuleStrings::chAacFFmpegQuality, u"chAacFFmpegQuality", u"Quality-based encoding"},
    {&TMainModuleStrings::cbAacFFmpegProfile, u"cbAacFFmpegProfile", u"Profile:"},
    {&TMainModuleStrings::chLowpassFilter, u"chLowpassFilter", u"Lowpass filter [Hz]:"},
    {&TMainModuleStrings::lblAacVbrMode, u"lblAacVbrMode", u"VBR mode:"},
    {&TMainModuleStrings::cbAacBitrateMode, u"cbAacBitrateMode", u"Bitrate mode:"},
    {&TMainModuleStrings::cbVideoCRF, u"cbVideoCRF", u"CRF - Constant rate factor"},
    {&TMainModuleStrings::cbVideoQP, u"cbVideoQP", u"QP - Constant quantizer"},
    {&TMainModuleStrings::cbVideoCQ, u"cbVideoCQ", u"CQ - Constant quality"},
    {&TMainModuleStrings::cbMp3BitrateMode, u"cbMp3BitrateMode", u"Bitrate mode:"},
    {&TMainModuleStrings::cbMp3Preset, u"cbMp3Preset", u"Preset:"},
    {&TMainModuleStrings::cbMp3StereoMode, u"cbMp3StereoMode", u"Stereo mode:"},
    {&TMainModuleStrings::cbMp3AlgoQuality, u"cbMp3AlgoQuality", u"Algorithm quality:"},
    {&TMainModuleStrings::cbMp3BitReservoir, u"cbMp3BitReservoir", u"Bit reservoir:"},
    {&TMainModuleStrings::pnEncoderMP3, u"pnEncoderMP3", u"MP3 encoder settings"},
    {&TMainModuleStrings::cpVideoFilters, u"cpVideoFilters", u"Video - Filters"},
    {&TMainModuleStrings::cpVideoEncoder_H264_x264, u"cpVideoEncoder_H264_x264",
     u"Video - H.264 encoder - x264"},
    {&TMainModuleStrings::cpVideoEncoder_H265_x265, u"cpVideoEncoder_H265_x265",
     u"Video - H.265 encoder - x265"},
    {&TMainModuleStrings::cpVideoEncoder_H264_Nvidia, u"cpVideoEncoder_H264_Nvidia",
     u"Video - H.264 encoder - Nvidia"},
    {&TMainModuleStrings::cpVideoEncoder_H265_Nvidia, u"cpVideoEncoder_H265_Nvidia",
     u"Video - H.265 encoder - Nvidia"},
    {&TMainModuleStrings::cpVideoEncoder_Xvid, u"cpVideoEncoder_Xvid", u"Video - Xvid encoder"},
    {&TMainModuleStrings::cbOutputFormat, u"cbOutputFormat", u"Output file format:"},
    {&TMainModuleStrings::chDontCopyMetadata, u"chDontCopyMetadata",
     u"Do not copy metadata from the source files"},
    {&TMainModuleStrings::chDontCopyChapters, u"chDontCopyChapters",
     u"Do not copy chapters from the source files"},
    {&TMainModuleStrings::chCopySubtitles, u"chCopySubtitles", u"Try to copy the subtitles (use MKV format)"},
    {&TMainModuleStrings::cbVideoEncoder, u"cbVideoEncoder", u"Video encoder:"},
    {&TMainModuleStrings::cbVideoDecoder, u"cbVideoDecoder", u"Video decoder:"},
    {&TMainModuleStrings::chVideoGopSize, u"chVideoGopSize", u"Group of picture (GOP) size:"},
    {&TMainModuleStrings::cbH264_x264_Subme, u"cbH264_x264_Subme", u"Subpixel motion estimation:"},
    {&TMainModuleStrings::cbH264_x264_PixelFormat, u"cbH264_x264_PixelFormat", u"Pixel format:"},
    {&TMainModuleStrings::cbH264_x264_AqMode, u"cbH264_x264_AqMode", u"Adaptive quantization (AQ) mode:"},
    {&TMainModuleStrings::chH264_x264_RcLookahead, u"chH264_x264_RcLookahead",
     u"Number of frames to look ahead for rate-control"},
    {&TMainModuleStrings::spedH264_x264_RcLookahead_RightLabel, u"spedH264_x264_RcLookahead_RightLabel",
     u"frames"},
    {&TMainModuleStrings::cbH264_x264_WeightB, u"cbH264_x264_WeightB", u"Weighted prediction for B-frames:"},
    {&TMainModuleStrings::cbH264_x264_WeightP_Method, u"cbH264_x264_WeightP_Method",
     u"Weighted prediction for P-frames:"},
    {&TMainModuleStrings::chH264_x264_AqStrength, u"chH264_x264_AqStrength",
     u"Adaptive quantization (AQ) strength"},
    {&TMainModuleStrings::cbH264_x264_MeMethod, u"cbH264_x264_MeMethod", u"Motion estimation method:"},
    {&TMainModuleStrings::cbH264_x264_Coder, u"cbH264_x264_Coder", u"Entropy coder:"},
    {&TMainModuleStrings::cbH264_x264_DirectPred, u"cbH264_x264_DirectPred", u"Direct MV prediction mode:"},
    {&TMainModuleStrings::cbH265_x265_Subme, u"cbH265_x265_Subme", u"Subpixel motion estimation:"},
    {&TMainModuleStrings::cbH265_x265_PixelFormat, u"cbH265_x265_PixelFormat", u"Pixel format:"},
    {&TMainModuleStrings::cbH265_x265_AqMode, u"cbH265_x265_AqMode", u"Adaptive quantization (AQ) mode:"},
    {&TMainModuleStrings::chH265_x265_RcLookahead, u"chH265_x265_RcLookahead",
     u"Number of frames to look ahead for rate-control"},
    {&TMainModuleStrings::spedH265_x265_RcLookahead_RightLabel, u"spedH265_x265_RcLookahead_RightLabel",
     u"frames"},
    {&TMainModuleStrings::cbH265_x265_WeightB, u"cbH265_x265_WeightB", u"Weighted prediction for B-frames:"},
    {&TMainModuleStrings::cbH265_x265_WeightP, u"cbH265_x265_WeightP", u"Weighted prediction for P-frames:"},
    {&TMainModuleStrings::chH265_x265_AqStrength, u"chH265_x265_AqStrength",
     u"Adaptive quantization (AQ) strength"},
    {&TMainModuleStrings::cbH265_x265_RdoLevel, u"cbH265_x265_RdoLevel",
     u"Rate distortion optimization level:"},
    {&TMainModuleStrings::cbH265_x265_MeMethod, u"cbH265_x265_MeMethod", u"Motion estimation method:"},
    {&TMainModuleStrings::cbH265_x265_Coder, u"cbH265_x265_Coder", u"Entropy coder:"},
    {&TMainModuleStrings::cbH265_x265_DirectPred, u"cbH265_x265_DirectPred", u"Direct MV prediction mode:"},
    {&TMainModuleStrings::cbH264_Nvidia_Gpu, u"cbH264_Nvidia_Gpu", u"GPU:"},
    {&TMainModuleStrings::cbH264_Nvidia_PixelFormat, u"cbH264_Nvidia_PixelFormat", u"Pixel format:"},
    {&TMainModuleStrings::cbH264_Nvidia_RateControl, u"cbH264_Nvidia_RateControl", u"Rate control:"},
    {&TMainModuleStrings::chH264_Nvidia_RcLookahead, u"chH264_Nvidia_RcLookahead",
     u"Number of frames to look ahead for rate-control"},
    {&TMainModuleStrings::spedH264_Nvidia_RcLookahead_RightLabel, u"spedH264_Nvidia_RcLookahead_RightLabel",
     u"frames"},
    {&TMainModuleStrings::cbH264_Nvidia_Multipass, u"cbH264_Nvidia_Multipass", u"Multipass:"},
    {&TMainModuleStrings::chH264_Nvidia_SpatialAQ, u"chH264_Nvidia_SpatialAQ",
     u"Spatial adaptive quantization (AQ)"},
    {&TMainModuleStrings::cbH264_Nvidia_AqStrength, u"cbH264_Nvidia_AqStrength", u"AQ strength:"},
    {&TMainModuleStrings::chH264_Nvidia_TemporalAQ, u"chH264_Nvidia_TemporalAQ",
     u"Temporal adaptive quantization (AQ)"},
    {&TMainModuleStrings::cbH265_Nvidia_Tier, u"cbH265_Nvidia_Tier", u"Tier:"},
    {&TMainModuleStrings::cbH265_Nvidia_Gpu, u"cbH265_Nvidia_Gpu", u"GPU:"},
    {&TMainModuleStrings::cbH265_Nvidia_PixelFormat, u"cbH265_Nvidia_PixelFormat", u"Pixel format:"},
    {&TMainModuleStrings::cbH265_Nvidia_RateControl, u"cbH265_Nvidia_RateControl", u"Rate control:"},
    {&TMainModuleStrings::chH265_Nvidia_RcLookahead, u"chH265_Nvidia_RcLookahead",
     u"Number of frames to look ahead for rate-control"},
    {&TMainModuleStrings::spedH265_Nvidia_RcLookahead_RightLabel, u"spedH265_Nvidia_RcLookahead_RightLabel",
     u"frames"},
    {&TMainModuleStrings::cbH265_Nvidia_Multipass, u"cbH265_Nvidia_Multipass", u"Multipass:"},
    {&TMainModuleStrings::chH265_Nvidia_SpatialAQ, u"chH265_Nvidia_SpatialAQ",
     u"Spatial adaptive quantization (AQ)"},
    {&TMainModuleStrings::cbH265_Nvidia_AqStrength, u"cbH265_Nvidia_AqStrength", u"AQ strength:"},
    {&TMainModuleStrings::chH265_Nvidia_TemporalAQ, u"chH265_Nvidia_TemporalAQ",
     u"Temporal adaptive quantization (AQ)"},
    {&TMainModuleStrings::cbXvid_Quality, u"cbXvid_Quality", u"Quality:"},
    {&TMainModuleStrings::cbXvid_Gmc, u"cbXvid_Gmc", u"Global motion compensation:"},
    {&TMainModuleStrings::cbXvid_MeQuality, u"cbXvid_MeQuality", u"Motion estimation quality:"},
    {&TMainModuleStrings::cbXvid_MpegQuant, u"cbXvid_MpegQuant", u"MPEG quantizer:"},
    {&TMainModuleStrings::gbDelogo, u"gbDelogo", u"Remove logo"},
    {&TMainModuleStrings::lblDelogoXY, u"lblDelogoXY", u"X, Y:"},
    {&TMainModuleStrings::chDelogo, u"chDelogo", u"Enabled"},
    {&TMainModuleStrings::spedDelogoWidth, u"spedDelogoWidth", u"Width:"},
    {&TMainModuleStrings::spedDelogoHeight, u"spedDelogoHeight", u"Height:"},
    {&TMainModuleStrings::chDelogo_ShowFrame, u"chDelogo_ShowFrame", u"Show frame (for testing)"},
    {&TMainModuleStrings::meVideoFilters, u"meVideoFilters", u"Additional filters:"},
    {&TMainModuleStrings::lblAdditionalFilters_Info, u"lblAdditionalFilters_Info",
     u"Filters separated by commas, passed to FFmpeg as they are"},
    {&TMainModuleStrings::actSetDefaultParams_Video, u"actSetDefaultParams_Video",
     u"Apply default video settings"},
    {&TMainModuleStrings::actSetDefaultParams_H264_x264, u"actSetDefaultParams_H264_x264",
     u"Apply default x264 settings"},
    {&TMainModuleStrings::actSetDefaultParams_H265_x265, u"actSetDefaultParams_H265_x265",
     u"Apply default x265 settings"},
    {&TMainModuleStrings::actSetDefaultParams_H264_Nvidia, u"actSetDefaultParams_H264_Nvidia",
     u"Apply default NVENC H.264 settings"},
    {&TMainModuleStrings::actSetDefaultParams_H265_Nvidia, u"actSetDefaultParams_H265_Nvidia",
     u"Apply default NVENC HEVC settings"},
    {&TMainModuleStrings::actSetDefaultParams_Xvid, u"actSetDefaultParams_Xvid",
     u"Apply default Xvid settings"},
    {&TMainModuleStrings::actSetDefaultParams_VideoFilters, u"actSetDefaultParams_VideoFilters",
     u"Apply default filter settings"},
    {&TMainModuleStrings::actSetDefaultParams_Audio, u"actSetDefaultParams_Audio",
     u"Apply default audio settings"},
    {&TMainModuleStrings::actSetDefaultParams_AAC, u"actSetDefaultParams_AAC", u"Apply default AAC settings"},
    {&TMainModuleStrings::actSetDefaultParams_MP3, u"actSetDefaultParams_MP3", u"Apply default MP3 settings"},
    {&TMainModuleStrings::sbtnDefault, u"sbtnDefault", u"Default"},
    {&TMainModuleStrings::actRenumFiles, u"actRenumFiles", u"Renumber files ascending"},
    {&TMainModuleStrings::actShowSelectedFileProperties, u"actShowSelectedFileProperties",
     u"Show the system 'File Properties' dialog box..."},
    {&TMainModuleStrings::cpVideoEncoder, u"cpVideoEncoder", u"Video encoder"},
    {&TMainModuleStrings::actHelp, u"actHelp", u"Help"},
    {&TMainModuleStrings::actGoToDonation, u"actGoToDonation", u"Donation"},
    {&TMainModuleStrings::actGoToFacebook, u"actGoToFacebook", u"Facebook"},
    {&TMainModuleStrings::actGoToTwitter, u"actGoToTwitter", u"Twitter"},
    {&TMainModuleStrings::Warning, u"Warning", u"Warning"},
    {&TMainModuleStrings::DirectoryNotExists, u"DirectoryNotExists", u"Directory \"%s\" does not exists!"},
    {&TMainModuleStrings::GettingDetailedInfo, u"GettingDetailedInfo", u"Getting detailed information..."},
    {&TMainModuleStrings::FileNotFound, u"FileNotFound", u"File not found: %s"},
    {&TMainModuleStrings::FileNotFoundStatus, u"FileNotFoundStatus", u"File not found"},
    {&TMainModuleStrings::dlgSaveBAT_FilterSh, u"dlgSaveBAT_FilterSh", u"Shell scripts (*.sh)"},
    {&TMainModuleStrings::ConversionFinished, u"ConversionFinished", u"The conversion has finished."},
    {&TMainModuleStrings::ConversionFinishedErrors, u"ConversionFinishedErrors",
     u"The conversion has finished. Errors: %s"},
    {&TMainModuleStrings::ConversionStopped, u"ConversionStopped", u"The conversion has been stopped."},
    {&TMainModuleStrings::RestoreUnfinished, u"RestoreUnfinished",
     u"The last conversion did not finish.\\n\\nDo you want to put its %s unfinished files back into the "
     u"list?"},
    {&TMainModuleStrings::PowerOffCountdown, u"PowerOffCountdown",
     u"The computer will be powered off in %s seconds."},
    {&TMainModuleStrings::PowerOffCancel, u"PowerOffCancel", u"Cancel"},
    {&TMainModuleStrings::PowerOffFailed, u"PowerOffFailed", u"Cannot power off the computer:\\n\\n%s"},
    {&TMainModuleStrings::btnPanelOutput, u"btnPanelOutput", u"Output"},
    {&TMainModuleStrings::btnPanelProfile, u"btnPanelProfile", u"Profile"},
    {&TMainModuleStrings::btnPanelVideo, u"btnPanelVideo", u"Video"},
    {&TMainModuleStrings::btnPanelVideoEncoder, u"btnPanelVideoEncoder", u"Video encoder"},
    {&TMainModuleStrings::btnPanelVideoFilters, u"btnPanelVideoFilters", u"Video filters"},
    {&TMainModuleStrings::btnPanelAudio, u"btnPanelAudio", u"Audio"},
    {&TMainModuleStrings::btnPanelAdditional, u"btnPanelAdditional", u"Additional"},
    {&TMainModuleStrings::btnPanelsExpand, u"btnPanelsExpand", u"Expand"},
    {&TMainModuleStrings::btnPanelsCollapse, u"btnPanelsCollapse", u"Collapse"},
    {&TMainModuleStrings::SpeedButton1, u"SpeedButton1", u"INFO"},
    {&TMainModuleStrings::btnAudioBitrateInfo, u"btnAudioBitrateInfo", u"Info"},
    {&TMainModuleStrings::lblAudioNone, u"lblAudioNone",
     u"The audio encoder will be selected automatically.\\n\\nAll advanced audio encoding parameters\\nwill "
     u"be set automatically."},
    {&TMainModuleStrings::EncoderMissing, u"EncoderMissing", u"The located FFmpeg has no %s encoder."},
    {&TMainModuleStrings::NvencNoDevice, u"NvencNoDevice",
     u"No usable NVIDIA GPU: a test encode with %s failed."},
    {&TMainModuleStrings::chLowpass, u"chLowpass", u"Lowpass filter"},
    {&TMainModuleStrings::lblBitrate, u"lblBitrate", u"Bitrate:"},
    {&TMainModuleStrings::lblCRF, u"lblCRF", u"CRF:"},
    {&TMainModuleStrings::lblCQ, u"lblCQ", u"CQ:"},
    {&TMainModuleStrings::lblQP, u"lblQP", u"QP:"},
    {&TMainModuleStrings::lblQuality, u"lblQuality", u"Quality:"},
    {&TMainModuleStrings::lblTier, u"lblTier", u"Tier:"},
    {&TMainModuleStrings::lblSubme, u"lblSubme", u"Subpixel ME:"},
    {&TMainModuleStrings::lblPixelFormat, u"lblPixelFormat", u"Pixel format:"},
    {&TMainModuleStrings::lblAqMode, u"lblAqMode", u"AQ mode:"},
    {&TMainModuleStrings::lblRcLookahead, u"lblRcLookahead", u"Frames:"},
    {&TMainModuleStrings::lblWeightB, u"lblWeightB", u"Weighted B-frames:"},
    {&TMainModuleStrings::lblWeightP, u"lblWeightP", u"Weighted P-frames:"},
    {&TMainModuleStrings::lblAqStrength, u"lblAqStrength", u"Strength:"},
    {&TMainModuleStrings::lblRdoLevel, u"lblRdoLevel", u"RDO level:"},
    {&TMainModuleStrings::lblMeMethod, u"lblMeMethod", u"ME method:"},
    {&TMainModuleStrings::lblCoder, u"lblCoder", u"Coder:"},
    {&TMainModuleStrings::lblDirectPred, u"lblDirectPred", u"Direct prediction:"},
    {&TMainModuleStrings::lblGpu, u"lblGpu", u"GPU:"},
    {&TMainModuleStrings::lblRateControl, u"lblRateControl", u"Rate control:"},
    {&TMainModuleStrings::lblMultipass, u"lblMultipass", u"Multipass:"},
    {&TMainModuleStrings::lblGmc, u"lblGmc", u"Global motion comp.:"},
    {&TMainModuleStrings::lblMeQuality, u"lblMeQuality", u"ME quality:"},
    {&TMainModuleStrings::lblMpegQuant, u"lblMpegQuant", u"Quantization type:"},
    {&TMainModuleStrings::lblResolution, u"lblResolution", u"Resolution:"},
    {&TMainModuleStrings::lblResCustom, u"lblResCustom", u"Width, height:"},
    {&TMainModuleStrings::lblInterlacing, u"lblInterlacing", u"Deinterlacing:"},
    {&TMainModuleStrings::lblCropTop, u"lblCropTop", u"Crop top:"},
    {&TMainModuleStrings::lblCropBottom, u"lblCropBottom", u"bottom:"},
    {&TMainModuleStrings::lblCropLeft, u"lblCropLeft", u"Crop left:"},
    {&TMainModuleStrings::lblCropRight, u"lblCropRight", u"right:"},
    {&TMainModuleStrings::lblDelogo, u"lblDelogo", u"Logo removal:"},
    {&TMainModuleStrings::lblDelogoX, u"lblDelogoX", u"X:"},
    {&TMainModuleStrings::lblDelogoY, u"lblDelogoY", u"Y:"},
    {&TMainModuleStrings::UnsafeBatchName, u"UnsafeBatchName",
     u"This file name cannot be written safely into a batch file:\\n\\n%s"},
    {&TMainModuleStrings::CannotWriteScript, u"CannotWriteScript", u"Cannot write file:\\n\\n%s"},
    {&TMainModuleStrings::ExportIsInput, u"ExportIsInput",
     u"The script would replace a file of the list, so it was not written:\\n\\n%s"},
    {&TMainModuleStrings::OutputTakenInRun, u"OutputTakenInRun",
     u"Error (written by an earlier file of this run)"},
    {&TMainModuleStrings::OutputIsFolder, u"OutputIsFolder", u"Error (the output file is a folder)"},
    {&TMainModuleStrings::UAuto, u"UAuto", u"AUTO", kNotInFile},
    {&TMainModuleStrings::GOPSizeMustBeInteger, u"GOPSizeMustBeInteger",
     u"GOP size: %s\\nGOP size must be an integer value!", kNotInFile},
};
// The actClose row feeds more than its own module: LoadFromIni copies the loaded text into
// ToolsInfo and CheckUpdate, whose own rows are kept out of language files. Marking this row
// kNotInFile as well would leave all three with the text they had before the load.
const TStringField<TErrorsModuleStrings> kErrorsFields[] = {
    {&TErrorsModuleStrings::Caption, u"Caption", u"Errors"},
    {&TErrorsModuleStrings::actClose, u"actClose", u"Close"},
    {&TErrorsModuleStrings::actSaveLog, u"actSaveLog", u"Save log..."},
    {&TErrorsModuleStrings::actClearLog, u"actClearLog", u"Clear log"},
    {&TErrorsModuleStrings::dlgSaveLogFilter, u"dlgSaveLogFilter", u"Log file"},
};
// lblVideoAspect and tabDetailedInfo are not read from language files, although the Main module
// has an lblVideoAspect of its own that is. Equal names do not clash, because each module has a
// separate record and a separate section. actClose is read from this module's section and does not
// follow Errors.actClose. Report_Info needs its %s filled in, while the other Report_ texts are
// plain headings.
const TStringField<TFileInfoModuleStrings> kFileInfoFields[] = {
    {&TFileInfoModuleStrings::Caption, u"Caption", u"Video file properties"},
    {&TFileInfoModuleStrings::lblDataStreams, u"lblDataStreams", u"Data streams:"},
    {&TFileInfoModuleStrings::ColumnTitle_Stream, u"ColumnTitle_Stream", u"Stream"},
    {&TFileInfoModuleStrings::ColumnTitle_Details, u"ColumnTitle_Details", u"Details"},
    {&TFileInfoModuleStrings::gbGeneralInfo, u"gbGeneralInfo", u"General info"},
    {&TFileInfoModuleStrings::lblFileSize, u"lblFileSize", u"File size:"},
    {&TFileInfoModuleStrings::lblDuration, u"lblDuration", u"Duration:"},
    {&TFileInfoModuleStrings::lblFileName, u"lblFileName", u"File name:"},
    {&TFileInfoModuleStrings::lblDirectory, u"lblDirectory", u"Directory:"},
    {&TFileInfoModuleStrings::lblOverallBitrate, u"lblOverallBitrate", u"Overall bitrate:"},
    {&TFileInfoModuleStrings::lblFormat, u"lblFormat", u"Format:"},
    {&TFileInfoModuleStrings::lblNumberOfDataStreams, u"lblNumberOfDataStreams",
     u"Number of all data streams:"},
    {&TFileInfoModuleStrings::lblNumberOfVideoStreams, u"lblNumberOfVideoStreams",
     u"Number of video streams:"},
    {&TFileInfoModuleStrings::lblNumberOfAudioStreams, u"lblNumberOfAudioStreams",
     u"Number of audio streams:"},
    {&TFileInfoModuleStrings::lblEncodedApplication, u"lblEncodedApplication", u"Encoded application:"},
    {&TFileInfoModuleStrings::gbVideoStream, u"gbVideoStream", u"Video stream"},
    {&TFileInfoModuleStrings::lblVideoCodec, u"lblVideoCodec", u"Video codec:"},
    {&TFileInfoModuleStrings::lblVideoProfile, u"lblVideoProfile", u"Profile:"},
    {&TFileInfoModuleStrings::lblVideoBitrate, u"lblVideoBitrate", u"Bitrate:"},
    {&TFileInfoModuleStrings::lblResolution, u"lblResolution", u"Resolution:"},
    {&TFileInfoModuleStrings::lblDisplayAspectRatio, u"lblDisplayAspectRatio", u"Display aspect:"},
    {&TFileInfoModuleStrings::lblFPS, u"lblFPS", u"Frames / second:"},
    {&TFileInfoModuleStrings::lblScanType, u"lblScanType", u"Scan type:"},
    {&TFileInfoModuleStrings::lblPixelFormat, u"lblPixelFormat", u"Pixel format:"},
    {&TFileInfoModuleStrings::lblBitsPerPixel, u"lblBitsPerPixel", u"Bits per pixel:"},
    {&TFileInfoModuleStrings::lblVideoFrames, u"lblVideoFrames", u"Frames:"},
    {&TFileInfoModuleStrings::lblVideoStreamSize, u"lblVideoStreamSize", u"Stream size:"},
    {&TFileInfoModuleStrings::lblVideoEncodedLibrary, u"lblVideoEncodedLibrary", u"Encoded library:"},
    {&TFileInfoModuleStrings::lblVideoStreamIndex, u"lblVideoStreamIndex", u"Stream index:"},
    {&TFileInfoModuleStrings::gbAudioStream, u"gbAudioStream", u"Audio stream"},
    {&TFileInfoModuleStrings::lblAudioCodec, u"lblAudioCodec", u"Audio codec:"},
    {&TFileInfoModuleStrings::lblAudioProfile, u"lblAudioProfile", u"Profile:"},
    {&TFileInfoModuleStrings::lblAudioBitrate, u"lblAudioBitrate", u"Bitrate:"},
    {&TFileInfoModuleStrings::lblChannels, u"lblChannels", u"Channels:"},
    {&TFileInfoModuleStrings::lblSamplingRate, u"lblSamplingRate", u"Sampling rate:"},
    {&TFileInfoModuleStrings::lblBitsPerSample, u"lblBitsPerSample", u"Bits per sample:"},
    {&TFileInfoModuleStrings::lblAudioFrames, u"lblAudioFrames", u"Samples:"},
    {&TFileInfoModuleStrings::lblVideoDelay, u"lblVideoDelay", u"Video delay:"},
    {&TFileInfoModuleStrings::lblAudioLanguage, u"lblAudioLanguage", u"Language:"},
    {&TFileInfoModuleStrings::lblAudioStreamSize, u"lblAudioStreamSize", u"Stream size:"},
    {&TFileInfoModuleStrings::lblAudioEncodedLibrary, u"lblAudioEncodedLibrary", u"Encoded library:"},
    {&TFileInfoModuleStrings::lblAudioStreamIndex, u"lblAudioStreamIndex", u"Stream index:"},
    {&TFileInfoModuleStrings::actClose, u"actClose", u"Close"},
    {&TFileInfoModuleStrings::actSave, u"actSave", u"Save..."},
    {&TFileInfoModuleStrings::dlgSaveFilter, u"dlgSaveFilter", u"Text files (*.TXT)"},
    {&TFileInfoModuleStrings::Report_Info, u"Report_Info", u"%s - Video file information report"},
    {&TFileInfoModuleStrings::Report_File, u"Report_File", u"File:"},
    {&TFileInfoModuleStrings::Report_GeneralInfo, u"Report_GeneralInfo", u"GENERAL INFO"},
    {&TFileInfoModuleStrings::Report_FirstVideoStream, u"Report_FirstVideoStream", u"FIRST VIDEO STREAM"},
    {&TFileInfoModuleStrings::Report_VideoStream, u"Report_VideoStream", u"VIDEO STREAM"},
    {&TFileInfoModuleStrings::Report_FirstAudioStream, u"Report_FirstAudioStream", u"FIRST AUDIO STREAM"},
    {&TFileInfoModuleStrings::Report_AudioStream, u"Report_AudioStream", u"AUDIO STREAM"},
    {&TFileInfoModuleStrings::Report_DataStreams, u"Report_DataStreams", u"DATA STREAMS:"},
    {&TFileInfoModuleStrings::Report_DataStream, u"Report_DataStream", u"DATA STREAM"},
    {&TFileInfoModuleStrings::ScanType_Interlaced, u"ScanType_Interlaced", u"interlaced"},
    {&TFileInfoModuleStrings::ScanType_Progressive, u"ScanType_Progressive", u"progressive"},
    {&TFileInfoModuleStrings::actCopy, u"actCopy", u"Copy to the Clipboard"},
    {&TFileInfoModuleStrings::btnCopy, u"btnCopy", u"Copy"},
    {&TFileInfoModuleStrings::tabBasicInfo, u"tabBasicInfo", u"Basic info"},
    {&TFileInfoModuleStrings::lblVideoAspect, u"lblVideoAspect", u"Aspect ratio:", kNotInFile},
    {&TFileInfoModuleStrings::tabDetailedInfo, u"tabDetailedInfo", u"Detailed info", kNotInFile},
    {&TFileInfoModuleStrings::lblFileContent, u"lblFileContent", u"File content:"},
    {&TFileInfoModuleStrings::lblCurrentOffset, u"lblCurrentOffset", u"Current offset:"},
    {&TFileInfoModuleStrings::ChecksumCopyHint, u"ChecksumCopyHint", u"Double click to copy to clipboard"},
};
// No row has a fourth value, so each file key is the field name itself. pnFileList has the same
// English text as Main's mnuFileList, yet the two are separate fields: a language file has to
// supply both, as nothing copies one to the other.
const TStringField<TOptionsModuleStrings> kOptionsFields[] = {
    {&TOptionsModuleStrings::Caption, u"Caption", u"Options"},
    {&TOptionsModuleStrings::gbShortcuts, u"gbShortcuts", u"Shortcuts"},
    {&TOptionsModuleStrings::chShortcutDesktop, u"chShortcutDesktop", u"Desktop"},
    {&TOptionsModuleStrings::chShortcutStartMenu, u"chShortcutStartMenu", u"Start menu"},
    {&TOptionsModuleStrings::gbLanguage, u"gbLanguage", u"Language"},
    {&TOptionsModuleStrings::lblVisualStyle, u"lblVisualStyle", u"Visual style:"},
    {&TOptionsModuleStrings::pnFileList, u"pnFileList", u"File list"},
    {&TOptionsModuleStrings::lblFileListFontName, u"lblFileListFontName", u"Font name:"},
    {&TOptionsModuleStrings::lblFileListFontSize, u"lblFileListFontSize", u"Font size:"},
    {&TOptionsModuleStrings::lblFileListRowHeight, u"lblFileListRowHeight", u"Row height:"},
    {&TOptionsModuleStrings::chFileListAllowRowMoving, u"chFileListAllowRowMoving", u"Allow row moving"},
    {&TOptionsModuleStrings::chFileListAllowColumnMoving, u"chFileListAllowColumnMoving",
     u"Allow column moving"},
    {&TOptionsModuleStrings::chFileListGridLines, u"chFileListGridLines", u"Show grid lines"},
    {&TOptionsModuleStrings::chFileListFooter, u"chFileListFooter", u"Show table footer"},
    {&TOptionsModuleStrings::chFileListRowIndicator, u"chFileListRowIndicator",
     u"Show selected row indicator"},
    {&TOptionsModuleStrings::chFileListIconClickOpen, u"chFileListIconClickOpen",
     u"Open file after click on the icon"},
    {&TOptionsModuleStrings::btnCreateShortcutOnDesktop, u"btnCreateShortcutOnDesktop",
     u"Create shortcut on the Desktop"},
    {&TOptionsModuleStrings::lblFileAnalysis, u"lblFileAnalysis", u"File analysis:"},
    {&TOptionsModuleStrings::FileAnalysis_Full, u"FileAnalysis_Full", u"Full"},
    {&TOptionsModuleStrings::FileAnalysis_Quick, u"FileAnalysis_Quick", u"Quick"},
    {&TOptionsModuleStrings::FileAnalysis_None, u"FileAnalysis_None", u"None"},
    {&TOptionsModuleStrings::chSplitChapters, u"chSplitChapters", u"Split files by chapters"},
};
// Several rows are bare fragments, such as "pass", "Frame:" and "frames/sec", without a
// placeholder, so the values shown next to them have to be joined on by the code that uses them.
// btnAbort here and Main's Abort are separate fields with equal English; a language file that sets
// only one leaves the other unchanged.
const TStringField<TProgressModuleStrings> kProgressFields[] = {
    {&TProgressModuleStrings::Caption, u"Caption", u"Conversion"},
    {&TProgressModuleStrings::lblEncoderOutput, u"lblEncoderOutput", u"Encoder output:"},
    {&TProgressModuleStrings::lblStatus, u"lblStatus", u"Status:"},
    {&TProgressModuleStrings::lblInputFile, u"lblInputFile", u"Input file:"},
    {&TProgressModuleStrings::lblOutputFile, u"lblOutputFile", u"Output file:"},
    {&TProgressModuleStrings::lblProgress, u"lblProgress", u"Progress:"},
    {&TProgressModuleStrings::btnAbort, u"btnAbort", u"Abort"},
    {&TProgressModuleStrings::chHideEncoderOutput, u"chHideEncoderOutput", u"Don't show encoder output"},
    {&TProgressModuleStrings::ConvertingFile, u"ConvertingFile", u"Converting file:"},
    {&TProgressModuleStrings::Conversion_Pass, u"Conversion_Pass", u"pass"},
    {&TProgressModuleStrings::Conversion_Speed, u"Conversion_Speed", u"Speed:"},
    {&TProgressModuleStrings::Conversion_FramesPerSecond, u"Conversion_FramesPerSecond", u"frames/sec"},
    {&TProgressModuleStrings::Conversion_Frame, u"Conversion_Frame", u"Frame:"},
    {&TProgressModuleStrings::Conversion_Complete, u"Conversion_Complete", u"Complete:"},
    {&TProgressModuleStrings::chCloseAfterConversion, u"chCloseAfterConversion", u"Close after conversion"},
    {&TProgressModuleStrings::lblTime, u"lblTime", u"Time:"},
    {&TProgressModuleStrings::lblSize, u"lblSize", u"Size:"},
    {&TProgressModuleStrings::lblBitrate, u"lblBitrate", u"Bitrate:"},
    {&TProgressModuleStrings::lblSpeed, u"lblSpeed", u"Speed:"},
    {&TProgressModuleStrings::lblElapsedTime, u"lblElapsedTime", u"Elapsed time:"},
    {&TProgressModuleStrings::lblTimeLeft, u"lblTimeLeft", u"Time left:"},
    {&TProgressModuleStrings::lblBatchTimeLeft, u"lblBatchTimeLeft", u"Total time left:"},
};
// The parentheses of NotFound and the capitals of Donation are part of the texts, so a translation
// replaces them along with the words. Main's actGoToDonation is a separate field with its own key.
const TStringField<TAboutModuleStrings> kAboutFields[] = {
    {&TAboutModuleStrings::Caption, u"Caption", u"About"},
    {&TAboutModuleStrings::Donation, u"Donation", u"DONATION"},
    {&TAboutModuleStrings::NotFound, u"NotFound", u"(not found)"},
};
// Only Caption is read from the ToolsInfo section. actClose starts with the English given here and
// equals Errors.actClose after a successful LoadFromIni; an actClose key in a file's ToolsInfo
// section has no effect.
const TStringField<TToolsInfoModuleStrings> kToolsInfoFields[] = {
    {&TToolsInfoModuleStrings::Caption, u"Caption", u"Tools info"},
    {&TToolsInfoModuleStrings::actClose, u"actClose", u"Close", kNotInFile},
};
const TStringField<TDirectoryListModuleStrings> kDirectoryListFields[] = {
    {&TDirectoryListModuleStrings::Caption, u"Caption", u"Directories"},
    {&TDirectoryListModuleStrings::actAddNewRow, u"actAddNewRow", u"Add new row"},
    {&TDirectoryListModuleStrings::actAddNewFolder, u"actAddNewFolder", u"Add new folder..."},
    {&TDirectoryListModuleStrings::actRemoveSelected, u"actRemoveSelected", u"Remove selected rows"},
    {&TDirectoryListModuleStrings::actLoadList, u"actLoadList", u"Load directory list..."},
    {&TDirectoryListModuleStrings::actSaveList, u"actSaveList", u"Save directory list..."},
    {&TDirectoryListModuleStrings::actSelectAll, u"actSelectAll", u"Select all rows"},
    {&TDirectoryListModuleStrings::actUnselectAll, u"actUnselectAll", u"Unselect all rows"},
    {&TDirectoryListModuleStrings::actOk, u"actOk", u"OK"},
    {&TDirectoryListModuleStrings::actCancel, u"actCancel", u"Cancel"},
    {&TDirectoryListModuleStrings::colNo, u"colNo", u"No"},
    {&TDirectoryListModuleStrings::colActive, u"colActive", u"Active"},
    {&TDirectoryListModuleStrings::colDirectory, u"colDirectory", u"Value"},
    {&TDirectoryListModuleStrings::lblDragInfo, u"lblDragInfo", u"You can drop folders from the Explorer"},
    {&TDirectoryListModuleStrings::dlgDirListFilter, u"dlgDirListFilter", u"DIRLIST files"},
};
// NoUpdates, CheckingUpdates, ConnectionFailed and CannotCheck contain a \n escape and would show
// a literal backslash and n if displayed without ExpandAppEscapes. actClose is handled as in
// ToolsInfo: English from this row at first, then a copy of Errors.actClose after each successful
// load.
const TStringField<TCheckUpdateModuleStrings> kCheckUpdateFields[] = {
    {&TCheckUpdateModuleStrings::Caption, u"Caption", u"Check for updates"},
    {&TCheckUpdateModuleStrings::lblUserVersion, u"lblUserVersion", u"Your version:"},
    {&TCheckUpdateModuleStrings::lblLatestVersion, u"lblLatestVersion", u"The latest version:"},
    {&TCheckUpdateModuleStrings::CheckNow, u"CheckNow", u"Check now"},
    {&TCheckUpdateModuleStrings::NoUpdates, u"NoUpdates",
     u"No updates available.\\nYou have the latest version."},
    {&TCheckUpdateModuleStrings::UpdatesAvailable, u"UpdatesAvailable", u"A new version is available."},
    {&TCheckUpdateModuleStrings::CheckingUpdates, u"CheckingUpdates",
     u"Checking available updates.\\nPlease wait..."},
    {&TCheckUpdateModuleStrings::ConnectionFailed, u"ConnectionFailed",
     u"Can not connect to the server.\\nPlease try again in a few minutes."},
    {&TCheckUpdateModuleStrings::GoToDownloadPage, u"GoToDownloadPage", u"Go to the download page..."},
    {&TCheckUpdateModuleStrings::btnDownload, u"btnDownload", u"Download..."},
    {&TCheckUpdateModuleStrings::CannotCheck, u"CannotCheck",
     u"Unable to retrieve version information.\\nPlease try again in a few minutes."},
    {&TCheckUpdateModuleStrings::actClose, u"actClose", u"Close", kNotInFile},
};

// Runs `fn(module, section, fields)` for each module record in language-file order.
template <class Table, class Fn> void forEachModule(Table& t, Fn&& fn) {
    // Main is the one module whose two names differ: lookup keys use "Main", as in Main.Yes, while
    // the section in a language file is "MAIN". findField and fieldNames use the first name,
    // LoadFromIni and languageEntries the second, so swapping them would break lookup by key. The
    // callback has to be generic, because each call passes a different record type together with
    // the table made for it.
    fn(u"Main", u"MAIN", t.Main, kMainFields);
    // The record is passed by reference, here as in the other calls, so a callback that assigns
    // changes the object itself. When Table is const the record arrives as const too, and a
    // callback that tries to write does not compile.
    fn(u"Errors", u"Errors", t.Errors, kErrorsFields);
    fn(u"FileInfo", u"FileInfo", t.FileInfo, kFileInfoFields);
    fn(u"Options", u"Options", t.Options, kOptionsFields);
    fn(u"Progress", u"Progress", t.Progress, kProgressFields);
    fn(u"About", u"About", t.About, kAboutFields);
    fn(u"ToolsInfo", u"ToolsInfo", t.ToolsInfo, kToolsInfoFields);
    fn(u"DirectoryList", u"DirectoryList", t.DirectoryList, kDirectoryListFields);
    // A new module needs a line in this list besides its record and table. Without it SetEN would
    // leave the record's strings empty, and loading, lookup and listing would pass it by. The
    // order of the calls sets the order of sections in languageEntries and of modules in
    // fieldNames. No callback depends on an earlier module having been visited; the copying of
    // Errors.actClose waits until the whole walk is over.
    fn(u"CheckUpdate", u"CheckUpdate", t.CheckUpdate, kCheckUpdateFields);
}

// The field "<Module>.<Field>" of `t`, or null.
template <class Table> auto findField(Table& t, const QString& key) {
    using Str = std::conditional_t<std::is_const_v<Table>, const QString, QString>;
    // Str is const QString for a const table and plain QString otherwise, so text and contains get
    // a read-only pointer while setText can write through its own. Both return statements give
    // back this variable so that auto deduces one type; a bare nullptr in the early return would
    // not compile beside it.
    Str* found = nullptr;
    // Only the first dot splits the key, and whatever follows it belongs to the field name. For
    // "Main.Yes" the result is 4.
    const qsizetype dot = key.indexOf(u'.');
    // indexOf gives -1 for a key without a dot and 0 for one that begins with a dot. Neither names
    // a module, so "Yes", ".Yes" and an empty key all end here as not found.
    if (dot <= 0)
        return found;
    // Both parts are views into key and copy nothing; they are used only during this call, while
    // key is alive. For "Main.Yes", with dot 4, module is the first four characters and field
    // starts at index 5. A key such as "Main." passes the check above with an empty field, which
    // then matches no row.
    const QStringView module = QStringView(key).left(dot);
    const QStringView field = QStringView(key).mid(dot + 1);
    // The walk cannot be broken off from inside, since a return in the lambda only goes back to
    // forEachModule, which calls it again for the next module. The result therefore leaves through
    // the captured variable and not as a return value.
    forEachModule(t, [&](QStringView name, QStringView, auto& record, const auto& fields) {
        // Once the field is known, the calls for the remaining modules do nothing. The comparison
        // is case-sensitive and uses the module name, so "MAIN.Yes", spelled like the section in a
        // language file, finds nothing.
        if (found || name != module)
            return;
        for (const auto& f : fields) {
            // A linear search through the module's rows, where the first match wins, so a name
            // repeated within one table would make the later row unreachable by key. Its cost
            // grows with the table, and Main has by far the longest one.
            if (field == QStringView(f.Field)) {
                // The address of the field inside t itself, not of a copy. It stays valid for as
                // long as that object lives, the caller must not delete it, and a later SetEN or
                // load changes the text behind it without moving it.
                found = &(record.*(f.Member));
                return;
            }
        }
    });
    // Still null when no module has the given name or the module has no such field, so a caller
    // must test the pointer before reading or writing through it.
    return found;
}

} // namespace

// A new object is usable at once, because the fields in the tables hold English before any
// language file is read. LoadFromIni builds on this when it takes the current text as the fallback
// for a missing key.
TAppStrings::TAppStrings() {
    SetEN();
}

// Replaces whatever language was loaded, so it is also the way back to English. Loading does not
// call it: when a second language file follows a first one and lacks a key, the field keeps the
// first language's text unless SetEN ran in between.
void TAppStrings::SetEN() {
    // Neither name is needed for filling, so both parameters stay unnamed. The loop does not look
    // at Key, which means that fields marked kNotInFile are filled as well; for most of them this
    // is the only bulk source of text.
    forEachModule(*this, [](QStringView, QStringView, auto& record, const auto& fields) {
        for (const auto& f : fields)
            record.*(f.Member) = QString::fromUtf16(f.English);
    });
    // LanguageName has no row in the tables, so the walk does not reach it. It has to be set
    // separately here, as it also is in LoadFromIni.
    LanguageName = u"English"_s;
}

// Gives false for a path that is no file, for an ini that reports itself as not loaded and for one
// without a language name. In each of these cases the texts stay as they were, so a caller can try
// a file and carry on with the current language when it is refused.
bool TAppStrings::LoadFromFile(const QString& fileName) {
    // isFile is false for a missing path and for a folder, and it follows symbolic links, so a
    // link to a language file is accepted.
    if (!QFileInfo(fileName).isFile())
        return false;
    const TQepMemIniFile ini(fileName);
    // The order matters: LoadFromIni is not run on an ini that failed to load, and its own result
    // decides the rest.
    return ini.Loaded() && LoadFromIni(ini);
}

// Works in two stages: the language name is checked first, and only then are fields assigned. A
// refused ini therefore changes nothing. Past the check there is no way to fail, so a file that
// holds the name and just a few translations still counts as loaded, with the other fields keeping
// their texts.
bool TAppStrings::LoadFromIni(const TQepMemIniFile& ini) {
    // This entry is what marks an ini as a language file. The empty default makes a missing key
    // look like a blank value, and trimmed() does the same for a value made up of spaces, so one
    // test covers all three.
    const QString name = ini.ReadString(u"INFO"_s, u"LangName_InEnglish"_s, QString()).trimmed();
    if (name.isEmpty())
        return false;
    // Stored in its trimmed form. This is the first change to the object, and from here on the
    // load goes through to the end.
    LanguageName = name;
    // The section name is used here, not the module name, so the Main fields are looked for under
    // MAIN.
    forEachModule(*this, [&](QStringView, QStringView section, auto& record, const auto& fields) {
        // Converted once per module and ahead of the inner loop, so that the view is not turned
        // into a new string for every field.
        const QString sectionName = section.toString();
        for (const auto& f : fields) {
            const QString key = fileKey(f);
            // A field marked kNotInFile has no key to ask for, so it keeps its current text. For
            // the two actClose fields with this mark, the assignments after the walk supply the
            // text instead.
            if (key.isEmpty())
                continue;
            QString& field = record.*(f.Member);
            // The current text is handed in as the default, so a key the file lacks leaves the
            // field as it is. With English in memory and a file that has Yes=Oui under MAIN but no
            // entry for No, Main.Yes becomes "Oui" and Main.No stays "No".
            field = ini.ReadString(sectionName, key, field);
        }
    });
    // Both copies have to wait for the walk to finish: earlier, Errors.actClose could still hold
    // the previous language's text. When the file has no actClose under Errors, the copies receive
    // whatever text that field kept. Without these assignments the two Close texts would not
    // change with the language at all.
    ToolsInfo.actClose = Errors.actClose;
    CheckUpdate.actClose = Errors.actClose;
    return true;
}

// An unknown key and a field whose text is empty both give an empty string; Main.btnStayOnTop, for
// one, is empty in English. Callers that need to tell the two apart use contains. The text comes
// back raw, with its escapes and placeholders still in it.
QString TAppStrings::text(const QString& key) const {
    const QString* field = findField(*this, key);
    return field ? *field : QString();
}

// Tells whether a table has a row for the key, not whether a language file can set it, so it is
// true for kNotInFile fields such as Main.UAuto. An empty text does not matter either.
bool TAppStrings::contains(const QString& key) const {
    return findField(*this, key) != nullptr;
}

// Changes one field in memory through its "Module.Field" key. The new text lasts until SetEN, or
// until a load whose file supplies that field. Setting Errors.actClose this way does not reach the
// ToolsInfo and CheckUpdate copies, because copying happens only in LoadFromIni.
bool TAppStrings::setText(const QString& key, const QString& text) {
    QString* field = findField(*this, key);
    // An unknown key adds no field: nothing changes, and the caller learns of it only from the
    // result.
    if (!field)
        return false;
    *field = text;
    return true;
}

// Lists the current texts under the sections and keys that LoadFromIni asks for, so the result has
// the shape of a language file. Called on the English table, it gives the full set of entries that
// a translation can supply. Fields marked kNotInFile are left out, so the Close text shared by
// ToolsInfo and CheckUpdate appears only under Errors.
QList<TAppStringEntry> TAppStrings::languageEntries() const {
    // The INFO entries are added by hand because LanguageName belongs to no table. LoadFromIni
    // rejects an ini without LangName_InEnglish, so a file made from this list needs that entry to
    // be accepted.
    QList<TAppStringEntry> entries{{u"INFO"_s, u"LangName_InEnglish"_s, LanguageName},
                                   {u"INFO"_s, u"LangName_Native"_s, LanguageName}};
    // The method is const, so the records arrive as const and their texts are copied into the
    // entries. Later changes to this object do not show in a list already returned.
    forEachModule(*this, [&](QStringView, QStringView section, const auto& record, const auto& fields) {
        for (const auto& f : fields) {
            // The key exists only within this if statement, which tests and uses the same string.
            // chKeepDates is listed as chKeepFileDates, the name a load will ask for, while UAuto
            // has an empty key and is not listed.
            if (const QString key = fileKey(f); !key.isEmpty())
                entries.append({section.toString(), key, record.*(f.Member)});
        }
    });
    return entries;
}

// Gives names in the form that text, contains and setText accept. Unlike languageEntries it
// includes the kNotInFile fields, leaves out the INFO entries and uses Field instead of Key, so
// the two lists differ both in length and in some names.
QStringList TAppStrings::fieldNames() {
    QStringList names;
    // forEachModule needs an object to take the records from, although only the rows' names are
    // read here. The shared English table serves for that, and no further set of texts has to be
    // built.
    const TAppStrings& table = english();
    forEachModule(table, [&](QStringView module, QStringView, const auto&, const auto& fields) {
        // Built from the module name and not from the section, which gives "Main.Yes" where a
        // section would give "MAIN.Yes", a key that findField does not accept.
        for (const auto& f : fields)
            names.append(module.toString() + u'.' + QString::fromUtf16(f.Field));
    });
    return names;
}

// An English reference set that does not depend on the language loaded elsewhere. Callers get a
// const reference, so they can neither load a file into it nor set a text.
const TAppStrings& TAppStrings::english() {
    // Built on the first call and then kept until the program ends; C++ guarantees that this
    // happens once even when several threads arrive together. The constructor fills it through
    // SetEN, which must not call english() itself, since that would enter this initialisation
    // again.
    static const TAppStrings table;
    return table;
}

// Turns the escapes that the tables and language files use into real control characters. In the
// CannotDeleteFile text the two \n pairs, four characters in all, become two line feeds, while the
// %s after them is left for ExpandAppString. Other backslash sequences stay as they are.
QString ExpandAppEscapes(const QString& text) {
    // Works on a copy, so the caller's text, often a field of the string table, keeps its escapes.
    // Qt shares the data until something is changed, which makes the copy cheap.
    QString out = text;
    // A line break in this platform's convention.
    out.replace(u"\\n"_s, u"\n"_s);
    // The order of the two passes does not matter: a line feed put in by the first one contains
    // neither a backslash nor a t, so it cannot form a new \t pair.
    out.replace(u"\\t"_s, u"\t"_s);
    return out;
}

// Prepares a template for display: escapes first, then up to two %s placeholders. Other format
// marks, such as %d, are not recognised and stay in the result.
QString ExpandAppString(const QString& text, const QString& arg1, const QString& arg2) {
    // Expanding before the arguments go in protects their content. A file name on Linux may
    // contain a backslash followed by an n, and in the opposite order that pair would turn into a
    // line break in the middle of the name.
    QString out = ExpandAppEscapes(text);
    // For FPSMustBeFloat, "Video FPS: " takes up indexes 0 to 10, so the search gives 11. With
    // "abc" as arg1 the result reads "Video FPS: abc", a line break, and then "FPS must be a float
    // value!".
    qsizetype at = out.indexOf(u"%s"_s);
    // -1 means that the text has no placeholder. Both arguments are then ignored and the text
    // comes back with just its escapes expanded, so a translation that drops the %s loses the
    // value but causes no failure.
    if (at >= 0) {
        // The 2 is the length of "%s", so exactly the placeholder is overwritten, however long
        // arg1 is. An empty arg1 simply removes it.
        out.replace(at, 2, arg1);
        at = out.indexOf(u"%s"_s);
        if (at >= 0)
            out.replace(at, 2, arg2);
    }
    return out;
}
