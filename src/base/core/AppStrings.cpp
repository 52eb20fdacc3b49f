#include "base/core/AppStrings.h"

#include "base/core/QepMemIniFile.h"

#include <QFileInfo>

#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

template <class R> struct TStringField {
    const char16_t* Key; // key in the language file; null for a field no file sets
    const char16_t* Field;
    QString R::*Member;
};

const TStringField<TMainModuleStrings> kMainFields[] = {
    {u"Yes", u"Yes", &TMainModuleStrings::Yes},
    {u"No", u"No", &TMainModuleStrings::No},
    {u"Auto", u"Auto", &TMainModuleStrings::Auto},
    {u"AverageShort", u"AverageShort", &TMainModuleStrings::AverageShort},
    {u"gbInterlacing", u"gbInterlacing", &TMainModuleStrings::gbInterlacing},
    {u"cbInterlacing_Deinterlace", u"cbInterlacing_Deinterlace",
     &TMainModuleStrings::cbInterlacing_Deinterlace},
    {u"cbInterlacing_KeepOriginal", u"cbInterlacing_KeepOriginal",
     &TMainModuleStrings::cbInterlacing_KeepOriginal},
    {u"actShowCmdLine", u"actShowCmdLine", &TMainModuleStrings::actShowCmdLine},
    {u"cbProfile_TheLastSessionSettings", u"cbProfile_TheLastSessionSettings",
     &TMainModuleStrings::cbProfile_TheLastSessionSettings},
    {u"cbProfile_DefaultSettings", u"cbProfile_DefaultSettings",
     &TMainModuleStrings::cbProfile_DefaultSettings},
    {u"cpProfile", u"cpProfile", &TMainModuleStrings::cpProfile},
    {u"actLoadSelectedProfile", u"actLoadSelectedProfile", &TMainModuleStrings::actLoadSelectedProfile},
    {u"mnuView", u"mnuView", &TMainModuleStrings::mnuView},
    {u"dlgSaveProfile_Filter", u"dlgSaveProfile_Filter", &TMainModuleStrings::dlgSaveProfile_Filter},
    {u"dlgOpenProfile_Filter", u"dlgOpenProfile_Filter", &TMainModuleStrings::dlgOpenProfile_Filter},
    {u"dlgSaveFileList_Filter", u"dlgSaveFileList_Filter", &TMainModuleStrings::dlgSaveFileList_Filter},
    {u"dlgOpenFileList_Filter", u"dlgOpenFileList_Filter", &TMainModuleStrings::dlgOpenFileList_Filter},
    {u"dlgSaveBAT_Filter", u"dlgSaveBAT_Filter", &TMainModuleStrings::dlgSaveBAT_Filter},
    {u"dlgOpen_Filter1", u"dlgOpen_Filter1", &TMainModuleStrings::dlgOpen_Filter1},
    {u"Custom", u"Custom", &TMainModuleStrings::Custom},
    {u"mnuFile", u"mnuFile", &TMainModuleStrings::mnuFile},
    {u"mnuFileList", u"mnuFileList", &TMainModuleStrings::mnuFileList},
    {u"mnuEncoder", u"mnuEncoder", &TMainModuleStrings::mnuEncoder},
    {u"mnuHelp", u"mnuHelp", &TMainModuleStrings::mnuHelp},
    {u"mnuLinks", u"mnuLinks", &TMainModuleStrings::mnuLinks},
    {u"colNo", u"colNo", &TMainModuleStrings::colNo},
    {u"colIcon", u"colIcon", &TMainModuleStrings::colIcon},
    {u"colFullFileName", u"colFullFileName", &TMainModuleStrings::colFullFileName},
    {u"colFile", u"colFile", &TMainModuleStrings::colFile},
    {u"colDirectory", u"colDirectory", &TMainModuleStrings::colDirectory},
    {u"colSize", u"colSize", &TMainModuleStrings::colSize},
    {u"colStatus", u"colStatus", &TMainModuleStrings::colStatus},
    {u"colDuration", u"colDuration", &TMainModuleStrings::colDuration},
    {u"colVideo", u"colVideo", &TMainModuleStrings::colVideo},
    {u"colVideoCodec", u"colVideoCodec", &TMainModuleStrings::colVideoCodec},
    {u"colVideoCodecID", u"colVideoCodecID", &TMainModuleStrings::colVideoCodecID},
    {u"colVideoProfile", u"colVideoProfile", &TMainModuleStrings::colVideoProfile},
    {u"colVideoBitrate", u"colVideoBitrate", &TMainModuleStrings::colVideoBitrate},
    {u"colVideoWidth", u"colVideoWidth", &TMainModuleStrings::colVideoWidth},
    {u"colVideoHeight", u"colVideoHeight", &TMainModuleStrings::colVideoHeight},
    {u"colVideoResolution", u"colVideoResolution", &TMainModuleStrings::colVideoResolution},
    {u"colVideoDisplayAspect", u"colVideoDisplayAspect", &TMainModuleStrings::colVideoDisplayAspect},
    {u"colVideoFPS", u"colVideoFPS", &TMainModuleStrings::colVideoFPS},
    {u"colVideoScanType", u"colVideoScanType", &TMainModuleStrings::colVideoScanType},
    {u"colVideoBpp", u"colVideoBpp", &TMainModuleStrings::colVideoBpp},
    {u"colVideoStreamSize", u"colVideoStreamSize", &TMainModuleStrings::colVideoStreamSize},
    {u"colAudio", u"colAudio", &TMainModuleStrings::colAudio},
    {u"colAudioCodec", u"colAudioCodec", &TMainModuleStrings::colAudioCodec},
    {u"colAudioCodecID", u"colAudioCodecID", &TMainModuleStrings::colAudioCodecID},
    {u"colAudioProfile", u"colAudioProfile", &TMainModuleStrings::colAudioProfile},
    {u"colAudioBitrate", u"colAudioBitrate", &TMainModuleStrings::colAudioBitrate},
    {u"colAudioChannels", u"colAudioChannels", &TMainModuleStrings::colAudioChannels},
    {u"colAudioSampling", u"colAudioSampling", &TMainModuleStrings::colAudioSampling},
    {u"colAudioStreamSize", u"colAudioStreamSize", &TMainModuleStrings::colAudioStreamSize},
    {u"colMenu", u"colMenu", &TMainModuleStrings::colMenu},
    {u"colChapterCount", u"colChapterCount", &TMainModuleStrings::colChapterCount},
    {u"colChapterTitle", u"colChapterTitle", &TMainModuleStrings::colChapterTitle},
    {u"colChapterStart", u"colChapterStart", &TMainModuleStrings::colChapterStart},
    {u"colChapterEnd", u"colChapterEnd", &TMainModuleStrings::colChapterEnd},
    {u"colChapterNo", u"colChapterNo", &TMainModuleStrings::colChapterNo},
    {u"actConvert", u"actConvert", &TMainModuleStrings::actConvert},
    {u"actExit", u"actExit", &TMainModuleStrings::actExit},
    {u"actLoadProfile", u"actLoadProfile", &TMainModuleStrings::actLoadProfile},
    {u"actSaveProfile", u"actSaveProfile", &TMainModuleStrings::actSaveProfile},
    {u"actAddFiles", u"actAddFiles", &TMainModuleStrings::actAddFiles},
    {u"actAddFolder", u"actAddFolder", &TMainModuleStrings::actAddFolder},
    {u"actRemoveChecked", u"actRemoveChecked", &TMainModuleStrings::actRemoveChecked},
    {u"actMinimizeToTray", u"actMinimizeToTray", &TMainModuleStrings::actMinimizeToTray},
    {u"actShowMainWindow", u"actShowMainWindow", &TMainModuleStrings::actShowMainWindow},
    {u"actLoadFileList", u"actLoadFileList", &TMainModuleStrings::actLoadFileList},
    {u"actSaveFileList", u"actSaveFileList", &TMainModuleStrings::actSaveFileList},
    {u"actCheckAll", u"actCheckAll", &TMainModuleStrings::actCheckAll},
    {u"actUncheckAll", u"actUncheckAll", &TMainModuleStrings::actUncheckAll},
    {u"actInvertSelection", u"actInvertSelection", &TMainModuleStrings::actInvertSelection},
    {u"actCheckSelected", u"actCheckSelected", &TMainModuleStrings::actCheckSelected},
    {u"actUncheckSelected", u"actUncheckSelected", &TMainModuleStrings::actUncheckSelected},
    {u"actClearFileList", u"actClearFileList", &TMainModuleStrings::actClearFileList},
    {u"actGoToHomePage", u"actGoToHomePage", &TMainModuleStrings::actGoToHomePage},
    {u"actAbout", u"actAbout", &TMainModuleStrings::actAbout},
    {u"actShowOptions", u"actShowOptions", &TMainModuleStrings::actShowOptions},
    {u"actBrowseOutDir", u"actBrowseOutDir", &TMainModuleStrings::actBrowseOutDir},
    {u"actExploreOutDir", u"actExploreOutDir", &TMainModuleStrings::actExploreOutDir},
    {u"actSaveBAT", u"actSaveBAT", &TMainModuleStrings::actSaveBAT},
    {u"actSetDefaultEncoderSettings", u"actSetDefaultEncoderSettings",
     &TMainModuleStrings::actSetDefaultEncoderSettings},
    {u"actShowHideFormErrors", u"actShowHideFormErrors", &TMainModuleStrings::actShowHideFormErrors},
    {u"actShowHideFileInfo", u"actShowHideFileInfo", &TMainModuleStrings::actShowHideFileInfo},
    {u"actShowProgressWindow", u"actShowProgressWindow", &TMainModuleStrings::actShowProgressWindow},
    {u"lblIfOutputExists", u"lblIfOutputExists", &TMainModuleStrings::lblIfOutputExists},
    {u"lblAfterConversion", u"lblAfterConversion", &TMainModuleStrings::lblAfterConversion},
    {u"OutputDir", u"OutputDir", &TMainModuleStrings::OutputDir},
    {u"OutDirMode_TheSame", u"OutDirMode_TheSame", &TMainModuleStrings::OutDirMode_TheSame},
    {u"OutDirMode_Desktop", u"OutDirMode_Desktop", &TMainModuleStrings::OutDirMode_Desktop},
    {u"OutDirMode_MyVideos", u"OutDirMode_MyVideos", &TMainModuleStrings::OutDirMode_MyVideos},
    {u"OutDirMode_MyDocuments", u"OutDirMode_MyDocuments", &TMainModuleStrings::OutDirMode_MyDocuments},
    {u"OutDirMode_Custom", u"OutDirMode_Custom", &TMainModuleStrings::OutDirMode_Custom},
    {u"cbAfterConversion_DoNothing", u"cbAfterConversion_DoNothing",
     &TMainModuleStrings::cbAfterConversion_DoNothing},
    {u"cbAfterConversion_CloseApplication", u"cbAfterConversion_CloseApplication",
     &TMainModuleStrings::cbAfterConversion_CloseApplication},
    {u"cbAfterConversion_CloseWindows", u"cbAfterConversion_CloseWindows",
     &TMainModuleStrings::cbAfterConversion_CloseWindows},
    {u"cbOutputExists_Rename", u"cbOutputExists_Rename", &TMainModuleStrings::cbOutputExists_Rename},
    {u"cbOutputExists_Overwrite", u"cbOutputExists_Overwrite", &TMainModuleStrings::cbOutputExists_Overwrite},
    {u"cbOutputExists_Skip", u"cbOutputExists_Skip", &TMainModuleStrings::cbOutputExists_Skip},
    {u"cpOutput", u"cpOutput", &TMainModuleStrings::cpOutput},
    {u"cpVideo", u"cpVideo", &TMainModuleStrings::cpVideo},
    {u"cpAudio", u"cpAudio", &TMainModuleStrings::cpAudio},
    {u"cpAdditional", u"cpAdditional", &TMainModuleStrings::cpAdditional},
    {u"lblVideoThreads", u"lblVideoThreads", &TMainModuleStrings::lblVideoThreads},
    {u"lblVideoCodec", u"lblVideoCodec", &TMainModuleStrings::lblVideoCodec},
    {u"lblVideoBitrate", u"lblVideoBitrate", &TMainModuleStrings::lblVideoBitrate},
    {u"lblVideoFPS", u"lblVideoFPS", &TMainModuleStrings::lblVideoFPS},
    {u"lblVideoAspect", u"lblVideoAspect", &TMainModuleStrings::lblVideoAspect},
    {u"chVideo2Pass", u"chVideo2Pass", &TMainModuleStrings::chVideo2Pass},
    {u"VideoCodec_None", u"VideoCodec_None", &TMainModuleStrings::VideoCodec_None},
    {u"lblAudioCodec", u"lblAudioCodec", &TMainModuleStrings::lblAudioCodec},
    {u"lblAudioBitrate", u"lblAudioBitrate", &TMainModuleStrings::lblAudioBitrate},
    {u"lblAudioSampling", u"lblAudioSampling", &TMainModuleStrings::lblAudioSampling},
    {u"lblAudioChannels", u"lblAudioChannels", &TMainModuleStrings::lblAudioChannels},
    {u"AudioCodec_None", u"AudioCodec_None", &TMainModuleStrings::AudioCodec_None},
    {u"gbResolution", u"gbResolution", &TMainModuleStrings::gbResolution},
    {u"edResWidth", u"edResWidth", &TMainModuleStrings::edResWidth},
    {u"edResHeight", u"edResHeight", &TMainModuleStrings::edResHeight},
    {u"gbCropping", u"gbCropping", &TMainModuleStrings::gbCropping},
    {u"edCropTop", u"edCropTop", &TMainModuleStrings::edCropTop},
    {u"edCropBottom", u"edCropBottom", &TMainModuleStrings::edCropBottom},
    {u"edCropLeft", u"edCropLeft", &TMainModuleStrings::edCropLeft},
    {u"edCropRight", u"edCropRight", &TMainModuleStrings::edCropRight},
    {u"btnAdd", u"btnAdd", &TMainModuleStrings::btnAdd},
    {u"btnRemove", u"btnRemove", &TMainModuleStrings::btnRemove},
    {u"btnConvert", u"btnConvert", &TMainModuleStrings::btnConvert},
    {u"btnOptions", u"btnOptions", &TMainModuleStrings::btnOptions},
    {u"btnHomePage", u"btnHomePage", &TMainModuleStrings::btnHomePage},
    {u"btnAbout", u"btnAbout", &TMainModuleStrings::btnAbout},
    {u"btnFileInfo", u"btnFileInfo", &TMainModuleStrings::btnFileInfo},
    {u"VideoCodec_Copy", u"VideoCodec_Copy", &TMainModuleStrings::VideoCodec_Copy},
    {u"AudioCodec_Copy", u"AudioCodec_Copy", &TMainModuleStrings::AudioCodec_Copy},
    {u"lblAudioVolume", u"lblAudioVolume", &TMainModuleStrings::lblAudioVolume},
    {u"gbFFmpegParams", u"gbFFmpegParams", &TMainModuleStrings::gbFFmpegParams},
    {u"actExploreDirectory", u"actExploreDirectory", &TMainModuleStrings::actExploreDirectory},
    {u"Error", u"Error", &TMainModuleStrings::Error},
    {u"Errors", u"Errors", &TMainModuleStrings::Errors},
    {u"Abort", u"Abort", &TMainModuleStrings::Abort},
    {u"Aborted", u"Aborted", &TMainModuleStrings::Aborted},
    {u"Close", u"Close", &TMainModuleStrings::Close},
    {u"CantCreateDirectory", u"CantCreateDirectory", &TMainModuleStrings::CantCreateDirectory},
    {u"Converting", u"Converting", &TMainModuleStrings::Converting},
    {u"Done", u"Done", &TMainModuleStrings::Done},
    {u"OK_Renamed", u"OK_Renamed", &TMainModuleStrings::OK_Renamed},
    {u"Skipped", u"Skipped", &TMainModuleStrings::Skipped},
    {u"OK_Overwritten", u"OK_Overwritten", &TMainModuleStrings::OK_Overwritten},
    {u"PleaseWait", u"PleaseWait", &TMainModuleStrings::PleaseWait},
    {u"Ready", u"Ready", &TMainModuleStrings::Ready},
    {u"VideoBitrateMustBeInteger", u"VideoBitrateMustBeInteger",
     &TMainModuleStrings::VideoBitrateMustBeInteger},
    {u"FPSMustBeFloat", u"FPSMustBeFloat", &TMainModuleStrings::FPSMustBeFloat},
    {u"AudioBitrateMustBeInteger", u"AudioBitrateMustBeInteger",
     &TMainModuleStrings::AudioBitrateMustBeInteger},
    {u"AudioSamplingMustBeInteger", u"AudioSamplingMustBeInteger",
     &TMainModuleStrings::AudioSamplingMustBeInteger},
    {u"CommandLineInfo", u"CommandLineInfo", &TMainModuleStrings::CommandLineInfo},
    {u"FFmpegNotExists", u"FFmpegNotExists", &TMainModuleStrings::FFmpegNotExists},
    {u"gbAudioTrackNo", u"gbAudioTrackNo", &TMainModuleStrings::gbAudioTrackNo},
    {u"AudioLanguageUndefined", u"AudioLanguageUndefined", &TMainModuleStrings::AudioLanguageUndefined},
    {u"AudioLanguage", u"AudioLanguage", &TMainModuleStrings::AudioLanguage},
    {u"AudioChannels", u"AudioChannels", &TMainModuleStrings::AudioChannels},
    {u"FirstAudioTrack", u"FirstAudioTrack", &TMainModuleStrings::FirstAudioTrack},
    {u"VideoBasicSettings", u"VideoBasicSettings", &TMainModuleStrings::VideoBasicSettings},
    {u"VideoFilters", u"VideoFilters", &TMainModuleStrings::VideoFilters},
    {u"gbAudioEncodingMode", u"gbAudioEncodingMode", &TMainModuleStrings::gbAudioEncodingMode},
    {u"lblAudioQuality", u"lblAudioQuality", &TMainModuleStrings::lblAudioQuality},
    {u"chConvertColors", u"chConvertColors", &TMainModuleStrings::chConvertColors},
    {u"chBrightness", u"chBrightness", &TMainModuleStrings::chBrightness},
    {u"chSaturation", u"chSaturation", &TMainModuleStrings::chSaturation},
    {u"chFlipHorizontal", u"chFlipHorizontal", &TMainModuleStrings::chFlipHorizontal},
    {u"chFlipVertical", u"chFlipVertical", &TMainModuleStrings::chFlipVertical},
    {u"chNegative", u"chNegative", &TMainModuleStrings::chNegative},
    {u"chRotate", u"chRotate", &TMainModuleStrings::chRotate},
    {u"Preview", u"Preview", &TMainModuleStrings::Preview},
    {u"Preview_Filters", u"Preview_Filters", &TMainModuleStrings::Preview_Filters},
    {u"Preview_Encoding", u"Preview_Encoding", &TMainModuleStrings::Preview_Encoding},
    {u"StartFrom_Percent", u"StartFrom_Percent", &TMainModuleStrings::StartFrom_Percent},
    {u"gbTimeRange", u"gbTimeRange", &TMainModuleStrings::gbTimeRange},
    {u"chTimeStart", u"chTimeStart", &TMainModuleStrings::chTimeStart},
    {u"chTimeEnd", u"chTimeEnd", &TMainModuleStrings::chTimeEnd},
    {u"lblTimeH", u"lblTimeH", &TMainModuleStrings::lblTimeH},
    {u"lblTimeM", u"lblTimeM", &TMainModuleStrings::lblTimeM},
    {u"lblTimeS", u"lblTimeS", &TMainModuleStrings::lblTimeS},
    {u"lblTimeMs", u"lblTimeMs", &TMainModuleStrings::lblTimeMs},
    {u"chSaveHtml", u"chSaveHtml", &TMainModuleStrings::chSaveHtml},
    {u"lblOutputFileExt", u"lblOutputFileExt", &TMainModuleStrings::lblOutputFileExt},
    {u"cbOutputFilePrefix", u"cbOutputFilePrefix", &TMainModuleStrings::cbOutputFilePrefix},
    {u"cbOutputFileSuffix", u"cbOutputFileSuffix", &TMainModuleStrings::cbOutputFileSuffix},
    {u"btnAddFolder", u"btnAddFolder", &TMainModuleStrings::btnAddFolder},
    {u"lblVideoProfile", u"lblVideoProfile", &TMainModuleStrings::lblVideoProfile},
    {u"lblVideoLevel", u"lblVideoLevel", &TMainModuleStrings::lblVideoLevel},
    {u"lblVideoPreset", u"lblVideoPreset", &TMainModuleStrings::lblVideoPreset},
    {u"lblVideoTune", u"lblVideoTune", &TMainModuleStrings::lblVideoTune},
    {u"actPanelsExpand", u"actPanelsExpand", &TMainModuleStrings::actPanelsExpand},
    {u"actPanelsCollapse", u"actPanelsCollapse", &TMainModuleStrings::actPanelsCollapse},
    {u"actShowSettingsPanel", u"actShowSettingsPanel", &TMainModuleStrings::actShowSettingsPanel},
    {u"actHideSettingsPanel", u"actHideSettingsPanel", &TMainModuleStrings::actHideSettingsPanel},
    {u"actStayOnTop", u"actStayOnTop", &TMainModuleStrings::actStayOnTop},
    {u"btnStayOnTop", u"btnStayOnTop", &TMainModuleStrings::btnStayOnTop},
    {u"EditOutputDirList", u"EditOutputDirList", &TMainModuleStrings::EditOutputDirList},
    {u"actToolsInfo", u"actToolsInfo", &TMainModuleStrings::actToolsInfo},
    {u"FirstVideoStream", u"FirstVideoStream", &TMainModuleStrings::FirstVideoStream},
    {u"lblVideoStream", u"lblVideoStream", &TMainModuleStrings::lblVideoStream},
    {u"actCheckUpdate", u"actCheckUpdate", &TMainModuleStrings::actCheckUpdate},
    {u"mnuColumns", u"mnuColumns", &TMainModuleStrings::mnuColumns},
    {u"chKeepFileDates", u"chKeepDates", &TMainModuleStrings::chKeepDates},
    {u"KeepFileDates", u"KeepDates", &TMainModuleStrings::KeepDates},
    {u"DeleteUnfinished", u"DeleteUnfinished", &TMainModuleStrings::DeleteUnfinished},
    {u"CannotDeleteFile", u"CannotDeleteFile", &TMainModuleStrings::CannotDeleteFile},
    {u"lblVideoEncodingMode", u"lblVideoEncodingMode", &TMainModuleStrings::lblVideoEncodingMode},
    {u"lblAacVbrInfo", u"lblAacVbrInfo", &TMainModuleStrings::lblAacVbrInfo},
    {u"AacEncoder", u"AacEncoder", &TMainModuleStrings::AacEncoder},
    {u"pnEncoderAAC", u"pnEncoderAAC", &TMainModuleStrings::pnEncoderAAC},
    {u"cbAacFFmpegEncodingMethod", u"cbAacFFmpegEncodingMethod",
     &TMainModuleStrings::cbAacFFmpegEncodingMethod},
    {u"chAacFFmpegQuality", u"chAacFFmpegQuality", &TMainModuleStrings::chAacFFmpegQuality},
    {u"cbAacFFmpegProfile", u"cbAacFFmpegProfile", &TMainModuleStrings::cbAacFFmpegProfile},
    {u"chLowpassFilter", u"chLowpassFilter", &TMainModuleStrings::chLowpassFilter},
    {u"lblAacVbrMode", u"lblAacVbrMode", &TMainModuleStrings::lblAacVbrMode},
    {u"cbAacBitrateMode", u"cbAacBitrateMode", &TMainModuleStrings::cbAacBitrateMode},
    {u"cbVideoCRF", u"cbVideoCRF", &TMainModuleStrings::cbVideoCRF},
    {u"cbVideoQP", u"cbVideoQP", &TMainModuleStrings::cbVideoQP},
    {u"cbVideoCQ", u"cbVideoCQ", &TMainModuleStrings::cbVideoCQ},
    {u"cbMp3BitrateMode", u"cbMp3BitrateMode", &TMainModuleStrings::cbMp3BitrateMode},
    {u"cbMp3Preset", u"cbMp3Preset", &TMainModuleStrings::cbMp3Preset},
    {u"cbMp3StereoMode", u"cbMp3StereoMode", &TMainModuleStrings::cbMp3StereoMode},
    {u"cbMp3AlgoQuality", u"cbMp3AlgoQuality", &TMainModuleStrings::cbMp3AlgoQuality},
    {u"cbMp3BitReservoir", u"cbMp3BitReservoir", &TMainModuleStrings::cbMp3BitReservoir},
    {u"pnEncoderMP3", u"pnEncoderMP3", &TMainModuleStrings::pnEncoderMP3},
    {u"cpVideoFilters", u"cpVideoFilters", &TMainModuleStrings::cpVideoFilters},
    {u"cpVideoEncoder_H264_x264", u"cpVideoEncoder_H264_x264", &TMainModuleStrings::cpVideoEncoder_H264_x264},
    {u"cpVideoEncoder_H265_x265", u"cpVideoEncoder_H265_x265", &TMainModuleStrings::cpVideoEncoder_H265_x265},
    {u"cpVideoEncoder_H264_Nvidia", u"cpVideoEncoder_H264_Nvidia",
     &TMainModuleStrings::cpVideoEncoder_H264_Nvidia},
    {u"cpVideoEncoder_H265_Nvidia", u"cpVideoEncoder_H265_Nvidia",
     &TMainModuleStrings::cpVideoEncoder_H265_Nvidia},
    {u"cpVideoEncoder_Xvid", u"cpVideoEncoder_Xvid", &TMainModuleStrings::cpVideoEncoder_Xvid},
    {u"cbOutputFormat", u"cbOutputFormat", &TMainModuleStrings::cbOutputFormat},
    {u"chDontCopyMetadata", u"chDontCopyMetadata", &TMainModuleStrings::chDontCopyMetadata},
    {u"chDontCopyChapters", u"chDontCopyChapters", &TMainModuleStrings::chDontCopyChapters},
    {u"chCopySubtitles", u"chCopySubtitles", &TMainModuleStrings::chCopySubtitles},
    {u"cbVideoEncoder", u"cbVideoEncoder", &TMainModuleStrings::cbVideoEncoder},
    {u"cbVideoDecoder", u"cbVideoDecoder", &TMainModuleStrings::cbVideoDecoder},
    {u"chVideoGopSize", u"chVideoGopSize", &TMainModuleStrings::chVideoGopSize},
    {u"cbH264_x264_Subme", u"cbH264_x264_Subme", &TMainModuleStrings::cbH264_x264_Subme},
    {u"cbH264_x264_PixelFormat", u"cbH264_x264_PixelFormat", &TMainModuleStrings::cbH264_x264_PixelFormat},
    {u"cbH264_x264_AqMode", u"cbH264_x264_AqMode", &TMainModuleStrings::cbH264_x264_AqMode},
    {u"chH264_x264_RcLookahead", u"chH264_x264_RcLookahead", &TMainModuleStrings::chH264_x264_RcLookahead},
    {u"spedH264_x264_RcLookahead_RightLabel", u"spedH264_x264_RcLookahead_RightLabel",
     &TMainModuleStrings::spedH264_x264_RcLookahead_RightLabel},
    {u"cbH264_x264_WeightB", u"cbH264_x264_WeightB", &TMainModuleStrings::cbH264_x264_WeightB},
    {u"cbH264_x264_WeightP_Method", u"cbH264_x264_WeightP_Method",
     &TMainModuleStrings::cbH264_x264_WeightP_Method},
    {u"chH264_x264_AqStrength", u"chH264_x264_AqStrength", &TMainModuleStrings::chH264_x264_AqStrength},
    {u"cbH264_x264_MeMethod", u"cbH264_x264_MeMethod", &TMainModuleStrings::cbH264_x264_MeMethod},
    {u"cbH264_x264_Coder", u"cbH264_x264_Coder", &TMainModuleStrings::cbH264_x264_Coder},
    {u"cbH264_x264_DirectPred", u"cbH264_x264_DirectPred", &TMainModuleStrings::cbH264_x264_DirectPred},
    {u"cbH265_x265_Subme", u"cbH265_x265_Subme", &TMainModuleStrings::cbH265_x265_Subme},
    {u"cbH265_x265_PixelFormat", u"cbH265_x265_PixelFormat", &TMainModuleStrings::cbH265_x265_PixelFormat},
    {u"cbH265_x265_AqMode", u"cbH265_x265_AqMode", &TMainModuleStrings::cbH265_x265_AqMode},
    {u"chH265_x265_RcLookahead", u"chH265_x265_RcLookahead", &TMainModuleStrings::chH265_x265_RcLookahead},
    {u"spedH265_x265_RcLookahead_RightLabel", u"spedH265_x265_RcLookahead_RightLabel",
     &TMainModuleStrings::spedH265_x265_RcLookahead_RightLabel},
    {u"cbH265_x265_WeightB", u"cbH265_x265_WeightB", &TMainModuleStrings::cbH265_x265_WeightB},
    {u"cbH265_x265_WeightP", u"cbH265_x265_WeightP", &TMainModuleStrings::cbH265_x265_WeightP},
    {u"chH265_x265_AqStrength", u"chH265_x265_AqStrength", &TMainModuleStrings::chH265_x265_AqStrength},
    {u"cbH265_x265_RdoLevel", u"cbH265_x265_RdoLevel", &TMainModuleStrings::cbH265_x265_RdoLevel},
    {u"cbH265_x265_MeMethod", u"cbH265_x265_MeMethod", &TMainModuleStrings::cbH265_x265_MeMethod},
    {u"cbH265_x265_Coder", u"cbH265_x265_Coder", &TMainModuleStrings::cbH265_x265_Coder},
    {u"cbH265_x265_DirectPred", u"cbH265_x265_DirectPred", &TMainModuleStrings::cbH265_x265_DirectPred},
    {u"cbH264_Nvidia_Gpu", u"cbH264_Nvidia_Gpu", &TMainModuleStrings::cbH264_Nvidia_Gpu},
    {u"cbH264_Nvidia_PixelFormat", u"cbH264_Nvidia_PixelFormat",
     &TMainModuleStrings::cbH264_Nvidia_PixelFormat},
    {u"cbH264_Nvidia_RateControl", u"cbH264_Nvidia_RateControl",
     &TMainModuleStrings::cbH264_Nvidia_RateControl},
    {u"chH264_Nvidia_RcLookahead", u"chH264_Nvidia_RcLookahead",
     &TMainModuleStrings::chH264_Nvidia_RcLookahead},
    {u"spedH264_Nvidia_RcLookahead_RightLabel", u"spedH264_Nvidia_RcLookahead_RightLabel",
     &TMainModuleStrings::spedH264_Nvidia_RcLookahead_RightLabel},
    {u"cbH264_Nvidia_Multipass", u"cbH264_Nvidia_Multipass", &TMainModuleStrings::cbH264_Nvidia_Multipass},
    {u"chH264_Nvidia_SpatialAQ", u"chH264_Nvidia_SpatialAQ", &TMainModuleStrings::chH264_Nvidia_SpatialAQ},
    {u"cbH264_Nvidia_AqStrength", u"cbH264_Nvidia_AqStrength", &TMainModuleStrings::cbH264_Nvidia_AqStrength},
    {u"chH264_Nvidia_TemporalAQ", u"chH264_Nvidia_TemporalAQ", &TMainModuleStrings::chH264_Nvidia_TemporalAQ},
    {u"cbH265_Nvidia_Tier", u"cbH265_Nvidia_Tier", &TMainModuleStrings::cbH265_Nvidia_Tier},
    {u"cbH265_Nvidia_Gpu", u"cbH265_Nvidia_Gpu", &TMainModuleStrings::cbH265_Nvidia_Gpu},
    {u"cbH265_Nvidia_PixelFormat", u"cbH265_Nvidia_PixelFormat",
     &TMainModuleStrings::cbH265_Nvidia_PixelFormat},
    {u"cbH265_Nvidia_RateControl", u"cbH265_Nvidia_RateControl",
     &TMainModuleStrings::cbH265_Nvidia_RateControl},
    {u"chH265_Nvidia_RcLookahead", u"chH265_Nvidia_RcLookahead",
     &TMainModuleStrings::chH265_Nvidia_RcLookahead},
    {u"spedH265_Nvidia_RcLookahead_RightLabel", u"spedH265_Nvidia_RcLookahead_RightLabel",
     &TMainModuleStrings::spedH265_Nvidia_RcLookahead_RightLabel},
    {u"cbH265_Nvidia_Multipass", u"cbH265_Nvidia_Multipass", &TMainModuleStrings::cbH265_Nvidia_Multipass},
    {u"chH265_Nvidia_SpatialAQ", u"chH265_Nvidia_SpatialAQ", &TMainModuleStrings::chH265_Nvidia_SpatialAQ},
    {u"cbH265_Nvidia_AqStrength", u"cbH265_Nvidia_AqStrength", &TMainModuleStrings::cbH265_Nvidia_AqStrength},
    {u"chH265_Nvidia_TemporalAQ", u"chH265_Nvidia_TemporalAQ", &TMainModuleStrings::chH265_Nvidia_TemporalAQ},
    {u"cbXvid_Quality", u"cbXvid_Quality", &TMainModuleStrings::cbXvid_Quality},
    {u"cbXvid_Gmc", u"cbXvid_Gmc", &TMainModuleStrings::cbXvid_Gmc},
    {u"cbXvid_MeQuality", u"cbXvid_MeQuality", &TMainModuleStrings::cbXvid_MeQuality},
    {u"cbXvid_MpegQuant", u"cbXvid_MpegQuant", &TMainModuleStrings::cbXvid_MpegQuant},
    {u"gbDelogo", u"gbDelogo", &TMainModuleStrings::gbDelogo},
    {u"lblDelogoXY", u"lblDelogoXY", &TMainModuleStrings::lblDelogoXY},
    {u"chDelogo", u"chDelogo", &TMainModuleStrings::chDelogo},
    {u"spedDelogoWidth", u"spedDelogoWidth", &TMainModuleStrings::spedDelogoWidth},
    {u"spedDelogoHeight", u"spedDelogoHeight", &TMainModuleStrings::spedDelogoHeight},
    {u"chDelogo_ShowFrame", u"chDelogo_ShowFrame", &TMainModuleStrings::chDelogo_ShowFrame},
    {u"meVideoFilters", u"meVideoFilters", &TMainModuleStrings::meVideoFilters},
    {u"lblAdditionalFilters_Info", u"lblAdditionalFilters_Info",
     &TMainModuleStrings::lblAdditionalFilters_Info},
    {u"actSetDefaultParams_Video", u"actSetDefaultParams_Video",
     &TMainModuleStrings::actSetDefaultParams_Video},
    {u"actSetDefaultParams_H264_x264", u"actSetDefaultParams_H264_x264",
     &TMainModuleStrings::actSetDefaultParams_H264_x264},
    {u"actSetDefaultParams_H265_x265", u"actSetDefaultParams_H265_x265",
     &TMainModuleStrings::actSetDefaultParams_H265_x265},
    {u"actSetDefaultParams_H264_Nvidia", u"actSetDefaultParams_H264_Nvidia",
     &TMainModuleStrings::actSetDefaultParams_H264_Nvidia},
    {u"actSetDefaultParams_H265_Nvidia", u"actSetDefaultParams_H265_Nvidia",
     &TMainModuleStrings::actSetDefaultParams_H265_Nvidia},
    {u"actSetDefaultParams_Xvid", u"actSetDefaultParams_Xvid", &TMainModuleStrings::actSetDefaultParams_Xvid},
    {u"actSetDefaultParams_VideoFilters", u"actSetDefaultParams_VideoFilters",
     &TMainModuleStrings::actSetDefaultParams_VideoFilters},
    {u"actSetDefaultParams_Audio", u"actSetDefaultParams_Audio",
     &TMainModuleStrings::actSetDefaultParams_Audio},
    {u"actSetDefaultParams_AAC", u"actSetDefaultParams_AAC", &TMainModuleStrings::actSetDefaultParams_AAC},
    {u"actSetDefaultParams_MP3", u"actSetDefaultParams_MP3", &TMainModuleStrings::actSetDefaultParams_MP3},
    {u"sbtnDefault", u"sbtnDefault", &TMainModuleStrings::sbtnDefault},
    {nullptr, u"UAuto", &TMainModuleStrings::UAuto},
    {nullptr, u"GOPSizeMustBeInteger", &TMainModuleStrings::GOPSizeMustBeInteger},
};
const TStringField<TErrorsModuleStrings> kErrorsFields[] = {
    {u"Caption", u"Caption", &TErrorsModuleStrings::Caption},
    {u"actClose", u"actClose", &TErrorsModuleStrings::actClose},
    {u"actSaveLog", u"actSaveLog", &TErrorsModuleStrings::actSaveLog},
    {u"actClearLog", u"actClearLog", &TErrorsModuleStrings::actClearLog},
    {u"dlgSaveLogFilter", u"dlgSaveLogFilter", &TErrorsModuleStrings::dlgSaveLogFilter},
};
const TStringField<TFileInfoModuleStrings> kFileInfoFields[] = {
    {u"Caption", u"Caption", &TFileInfoModuleStrings::Caption},
    {u"lblDataStreams", u"lblDataStreams", &TFileInfoModuleStrings::lblDataStreams},
    {u"ColumnTitle_Stream", u"ColumnTitle_Stream", &TFileInfoModuleStrings::ColumnTitle_Stream},
    {u"ColumnTitle_Details", u"ColumnTitle_Details", &TFileInfoModuleStrings::ColumnTitle_Details},
    {u"gbGeneralInfo", u"gbGeneralInfo", &TFileInfoModuleStrings::gbGeneralInfo},
    {u"lblFileSize", u"lblFileSize", &TFileInfoModuleStrings::lblFileSize},
    {u"lblDuration", u"lblDuration", &TFileInfoModuleStrings::lblDuration},
    {u"lblFileName", u"lblFileName", &TFileInfoModuleStrings::lblFileName},
    {u"lblDirectory", u"lblDirectory", &TFileInfoModuleStrings::lblDirectory},
    {u"lblOverallBitrate", u"lblOverallBitrate", &TFileInfoModuleStrings::lblOverallBitrate},
    {u"lblFormat", u"lblFormat", &TFileInfoModuleStrings::lblFormat},
    {u"lblNumberOfDataStreams", u"lblNumberOfDataStreams", &TFileInfoModuleStrings::lblNumberOfDataStreams},
    {u"lblNumberOfVideoStreams", u"lblNumberOfVideoStreams",
     &TFileInfoModuleStrings::lblNumberOfVideoStreams},
    {u"lblNumberOfAudioStreams", u"lblNumberOfAudioStreams",
     &TFileInfoModuleStrings::lblNumberOfAudioStreams},
    {u"lblEncodedApplication", u"lblEncodedApplication", &TFileInfoModuleStrings::lblEncodedApplication},
    {u"gbVideoStream", u"gbVideoStream", &TFileInfoModuleStrings::gbVideoStream},
    {u"lblVideoCodec", u"lblVideoCodec", &TFileInfoModuleStrings::lblVideoCodec},
    {u"lblVideoProfile", u"lblVideoProfile", &TFileInfoModuleStrings::lblVideoProfile},
    {u"lblVideoBitrate", u"lblVideoBitrate", &TFileInfoModuleStrings::lblVideoBitrate},
    {u"lblResolution", u"lblResolution", &TFileInfoModuleStrings::lblResolution},
    {u"lblDisplayAspectRatio", u"lblDisplayAspectRatio", &TFileInfoModuleStrings::lblDisplayAspectRatio},
    {u"lblFPS", u"lblFPS", &TFileInfoModuleStrings::lblFPS},
    {u"lblScanType", u"lblScanType", &TFileInfoModuleStrings::lblScanType},
    {u"lblPixelFormat", u"lblPixelFormat", &TFileInfoModuleStrings::lblPixelFormat},
    {u"lblBitsPerPixel", u"lblBitsPerPixel", &TFileInfoModuleStrings::lblBitsPerPixel},
    {u"lblVideoFrames", u"lblVideoFrames", &TFileInfoModuleStrings::lblVideoFrames},
    {u"lblVideoStreamSize", u"lblVideoStreamSize", &TFileInfoModuleStrings::lblVideoStreamSize},
    {u"lblVideoEncodedLibrary", u"lblVideoEncodedLibrary", &TFileInfoModuleStrings::lblVideoEncodedLibrary},
    {u"lblVideoStreamIndex", u"lblVideoStreamIndex", &TFileInfoModuleStrings::lblVideoStreamIndex},
    {u"gbAudioStream", u"gbAudioStream", &TFileInfoModuleStrings::gbAudioStream},
    {u"lblAudioCodec", u"lblAudioCodec", &TFileInfoModuleStrings::lblAudioCodec},
    {u"lblAudioProfile", u"lblAudioProfile", &TFileInfoModuleStrings::lblAudioProfile},
    {u"lblAudioBitrate", u"lblAudioBitrate", &TFileInfoModuleStrings::lblAudioBitrate},
    {u"lblChannels", u"lblChannels", &TFileInfoModuleStrings::lblChannels},
    {u"lblSamplingRate", u"lblSamplingRate", &TFileInfoModuleStrings::lblSamplingRate},
    {u"lblBitsPerSample", u"lblBitsPerSample", &TFileInfoModuleStrings::lblBitsPerSample},
    {u"lblAudioFrames", u"lblAudioFrames", &TFileInfoModuleStrings::lblAudioFrames},
    {u"lblVideoDelay", u"lblVideoDelay", &TFileInfoModuleStrings::lblVideoDelay},
    {u"lblAudioLanguage", u"lblAudioLanguage", &TFileInfoModuleStrings::lblAudioLanguage},
    {u"lblAudioStreamSize", u"lblAudioStreamSize", &TFileInfoModuleStrings::lblAudioStreamSize},
    {u"lblAudioEncodedLibrary", u"lblAudioEncodedLibrary", &TFileInfoModuleStrings::lblAudioEncodedLibrary},
    {u"lblAudioStreamIndex", u"lblAudioStreamIndex", &TFileInfoModuleStrings::lblAudioStreamIndex},
    {u"actClose", u"actClose", &TFileInfoModuleStrings::actClose},
    {u"actSave", u"actSave", &TFileInfoModuleStrings::actSave},
    {u"dlgSaveFilter", u"dlgSaveFilter", &TFileInfoModuleStrings::dlgSaveFilter},
    {u"Report_Info", u"Report_Info", &TFileInfoModuleStrings::Report_Info},
    {u"Report_File", u"Report_File", &TFileInfoModuleStrings::Report_File},
    {u"Report_GeneralInfo", u"Report_GeneralInfo", &TFileInfoModuleStrings::Report_GeneralInfo},
    {u"Report_FirstVideoStream", u"Report_FirstVideoStream",
     &TFileInfoModuleStrings::Report_FirstVideoStream},
    {u"Report_VideoStream", u"Report_VideoStream", &TFileInfoModuleStrings::Report_VideoStream},
    {u"Report_FirstAudioStream", u"Report_FirstAudioStream",
     &TFileInfoModuleStrings::Report_FirstAudioStream},
    {u"Report_AudioStream", u"Report_AudioStream", &TFileInfoModuleStrings::Report_AudioStream},
    {u"Report_DataStreams", u"Report_DataStreams", &TFileInfoModuleStrings::Report_DataStreams},
    {u"Report_DataStream", u"Report_DataStream", &TFileInfoModuleStrings::Report_DataStream},
    {u"ScanType_Interlaced", u"ScanType_Interlaced", &TFileInfoModuleStrings::ScanType_Interlaced},
    {u"ScanType_Progressive", u"ScanType_Progressive", &TFileInfoModuleStrings::ScanType_Progressive},
    {u"actCopy", u"actCopy", &TFileInfoModuleStrings::actCopy},
    {u"btnCopy", u"btnCopy", &TFileInfoModuleStrings::btnCopy},
    {u"tabBasicInfo", u"tabBasicInfo", &TFileInfoModuleStrings::tabBasicInfo},
    {nullptr, u"lblVideoAspect", &TFileInfoModuleStrings::lblVideoAspect},
    {nullptr, u"tabDetailedInfo", &TFileInfoModuleStrings::tabDetailedInfo},
};
const TStringField<TOptionsModuleStrings> kOptionsFields[] = {
    {u"Caption", u"Caption", &TOptionsModuleStrings::Caption},
    {u"gbShortcuts", u"gbShortcuts", &TOptionsModuleStrings::gbShortcuts},
    {u"chShortcutDesktop", u"chShortcutDesktop", &TOptionsModuleStrings::chShortcutDesktop},
    {u"chShortcutStartMenu", u"chShortcutStartMenu", &TOptionsModuleStrings::chShortcutStartMenu},
    {u"gbLanguage", u"gbLanguage", &TOptionsModuleStrings::gbLanguage},
    {u"lblVisualStyle", u"lblVisualStyle", &TOptionsModuleStrings::lblVisualStyle},
    {u"pnFileList", u"pnFileList", &TOptionsModuleStrings::pnFileList},
    {u"lblFileListFontName", u"lblFileListFontName", &TOptionsModuleStrings::lblFileListFontName},
    {u"lblFileListFontSize", u"lblFileListFontSize", &TOptionsModuleStrings::lblFileListFontSize},
    {u"lblFileListRowHeight", u"lblFileListRowHeight", &TOptionsModuleStrings::lblFileListRowHeight},
    {u"chFileListAllowRowMoving", u"chFileListAllowRowMoving",
     &TOptionsModuleStrings::chFileListAllowRowMoving},
    {u"chFileListAllowColumnMoving", u"chFileListAllowColumnMoving",
     &TOptionsModuleStrings::chFileListAllowColumnMoving},
    {u"chFileListGridLines", u"chFileListGridLines", &TOptionsModuleStrings::chFileListGridLines},
    {u"chFileListFooter", u"chFileListFooter", &TOptionsModuleStrings::chFileListFooter},
    {u"chFileListRowIndicator", u"chFileListRowIndicator", &TOptionsModuleStrings::chFileListRowIndicator},
    {u"chFileListIconClickOpen", u"chFileListIconClickOpen", &TOptionsModuleStrings::chFileListIconClickOpen},
    {u"btnCreateShortcutOnDesktop", u"btnCreateShortcutOnDesktop",
     &TOptionsModuleStrings::btnCreateShortcutOnDesktop},
    {u"lblFileAnalysis", u"lblFileAnalysis", &TOptionsModuleStrings::lblFileAnalysis},
    {u"FileAnalysis_Full", u"FileAnalysis_Full", &TOptionsModuleStrings::FileAnalysis_Full},
    {u"FileAnalysis_Quick", u"FileAnalysis_Quick", &TOptionsModuleStrings::FileAnalysis_Quick},
    {u"FileAnalysis_None", u"FileAnalysis_None", &TOptionsModuleStrings::FileAnalysis_None},
    {u"chSplitChapters", u"chSplitChapters", &TOptionsModuleStrings::chSplitChapters},
};
const TStringField<TProgressModuleStrings> kProgressFields[] = {
    {u"Caption", u"Caption", &TProgressModuleStrings::Caption},
    {u"lblEncoderOutput", u"lblEncoderOutput", &TProgressModuleStrings::lblEncoderOutput},
    {u"lblStatus", u"lblStatus", &TProgressModuleStrings::lblStatus},
    {u"lblInputFile", u"lblInputFile", &TProgressModuleStrings::lblInputFile},
    {u"lblOutputFile", u"lblOutputFile", &TProgressModuleStrings::lblOutputFile},
    {u"lblProgress", u"lblProgress", &TProgressModuleStrings::lblProgress},
    {u"btnAbort", u"btnAbort", &TProgressModuleStrings::btnAbort},
    {u"chHideEncoderOutput", u"chHideEncoderOutput", &TProgressModuleStrings::chHideEncoderOutput},
    {u"ConvertingFile", u"ConvertingFile", &TProgressModuleStrings::ConvertingFile},
    {u"Conversion_Pass", u"Conversion_Pass", &TProgressModuleStrings::Conversion_Pass},
    {u"Conversion_Speed", u"Conversion_Speed", &TProgressModuleStrings::Conversion_Speed},
    {u"Conversion_FramesPerSecond", u"Conversion_FramesPerSecond",
     &TProgressModuleStrings::Conversion_FramesPerSecond},
    {u"Conversion_Frame", u"Conversion_Frame", &TProgressModuleStrings::Conversion_Frame},
    {u"Conversion_Complete", u"Conversion_Complete", &TProgressModuleStrings::Conversion_Complete},
    {u"chCloseAfterConversion", u"chCloseAfterConversion", &TProgressModuleStrings::chCloseAfterConversion},
    {u"lblTime", u"lblTime", &TProgressModuleStrings::lblTime},
    {u"lblSize", u"lblSize", &TProgressModuleStrings::lblSize},
    {u"lblBitrate", u"lblBitrate", &TProgressModuleStrings::lblBitrate},
    {u"lblSpeed", u"lblSpeed", &TProgressModuleStrings::lblSpeed},
};
const TStringField<TAboutModuleStrings> kAboutFields[] = {
    {u"Caption", u"Caption", &TAboutModuleStrings::Caption},
    {u"Donation", u"Donation", &TAboutModuleStrings::Donation},
};
const TStringField<TToolsInfoModuleStrings> kToolsInfoFields[] = {
    {u"Caption", u"Caption", &TToolsInfoModuleStrings::Caption},
    {nullptr, u"actClose", &TToolsInfoModuleStrings::actClose},
};
const TStringField<TDirectoryListModuleStrings> kDirectoryListFields[] = {
    {u"Caption", u"Caption", &TDirectoryListModuleStrings::Caption},
    {u"actAddNewRow", u"actAddNewRow", &TDirectoryListModuleStrings::actAddNewRow},
    {u"actAddNewFolder", u"actAddNewFolder", &TDirectoryListModuleStrings::actAddNewFolder},
    {u"actRemoveSelected", u"actRemoveSelected", &TDirectoryListModuleStrings::actRemoveSelected},
    {u"actLoadList", u"actLoadList", &TDirectoryListModuleStrings::actLoadList},
    {u"actSaveList", u"actSaveList", &TDirectoryListModuleStrings::actSaveList},
    {u"actSelectAll", u"actSelectAll", &TDirectoryListModuleStrings::actSelectAll},
    {u"actUnselectAll", u"actUnselectAll", &TDirectoryListModuleStrings::actUnselectAll},
    {u"actOk", u"actOk", &TDirectoryListModuleStrings::actOk},
    {u"actCancel", u"actCancel", &TDirectoryListModuleStrings::actCancel},
    {u"colNo", u"colNo", &TDirectoryListModuleStrings::colNo},
    {u"colActive", u"colActive", &TDirectoryListModuleStrings::colActive},
    {u"colDirectory", u"colDirectory", &TDirectoryListModuleStrings::colDirectory},
    {u"lblDragInfo", u"lblDragInfo", &TDirectoryListModuleStrings::lblDragInfo},
};
const TStringField<TCheckUpdateModuleStrings> kCheckUpdateFields[] = {
    {u"Caption", u"Caption", &TCheckUpdateModuleStrings::Caption},
    {u"lblUserVersion", u"lblUserVersion", &TCheckUpdateModuleStrings::lblUserVersion},
    {u"lblLatestVersion", u"lblLatestVersion", &TCheckUpdateModuleStrings::lblLatestVersion},
    {u"CheckNow", u"CheckNow", &TCheckUpdateModuleStrings::CheckNow},
    {u"NoUpdates", u"NoUpdates", &TCheckUpdateModuleStrings::NoUpdates},
    {u"UpdatesAvailable", u"UpdatesAvailable", &TCheckUpdateModuleStrings::UpdatesAvailable},
    {u"CheckingUpdates", u"CheckingUpdates", &TCheckUpdateModuleStrings::CheckingUpdates},
    {u"ConnectionFailed", u"ConnectionFailed", &TCheckUpdateModuleStrings::ConnectionFailed},
    {u"GoToDownloadPage", u"GoToDownloadPage", &TCheckUpdateModuleStrings::GoToDownloadPage},
    {u"btnDownload", u"btnDownload", &TCheckUpdateModuleStrings::btnDownload},
    {u"CannotCheck", u"CannotCheck", &TCheckUpdateModuleStrings::CannotCheck},
    {nullptr, u"actClose", &TCheckUpdateModuleStrings::actClose},
};

// Runs `fn(module, section, fields)` for each module record in language-file order.
template <class Table, class Fn> void forEachModule(Table& t, Fn&& fn) {
    fn(u"Main", u"MAIN", t.Main, kMainFields);
    fn(u"Errors", u"Errors", t.Errors, kErrorsFields);
    fn(u"FileInfo", u"FileInfo", t.FileInfo, kFileInfoFields);
    fn(u"Options", u"Options", t.Options, kOptionsFields);
    fn(u"Progress", u"Progress", t.Progress, kProgressFields);
    fn(u"About", u"About", t.About, kAboutFields);
    fn(u"ToolsInfo", u"ToolsInfo", t.ToolsInfo, kToolsInfoFields);
    fn(u"DirectoryList", u"DirectoryList", t.DirectoryList, kDirectoryListFields);
    fn(u"CheckUpdate", u"CheckUpdate", t.CheckUpdate, kCheckUpdateFields);
}

// The field "<Module>.<Field>" of `t`, or null.
template <class Table> auto findField(Table& t, const QString& key) {
    using Str = std::conditional_t<std::is_const_v<Table>, const QString, QString>;
    Str* found = nullptr;
    const qsizetype dot = key.indexOf(u'.');
    if (dot <= 0)
        return found;
    const QStringView module = QStringView(key).left(dot);
    const QStringView field = QStringView(key).mid(dot + 1);
    forEachModule(t, [&](QStringView name, QStringView, auto& record, const auto& fields) {
        if (found || name != module)
            return;
        for (const auto& f : fields) {
            if (field == QStringView(f.Field)) {
                found = &(record.*(f.Member));
                return;
            }
        }
    });
    return found;
}

} // namespace

TAppStrings::TAppStrings() {
    SetEN();
}

void TAppStrings::SetEN() {
    Main.Yes = u"Yes"_s;
    Main.No = u"No"_s;
    Main.Auto = u"Auto"_s;
    Main.AverageShort = u"AVG"_s;
    Main.gbInterlacing = u"Deinterlacing"_s;
    Main.cbInterlacing_Deinterlace = u"Deinterlace"_s;
    Main.cbInterlacing_KeepOriginal = u"Keep original"_s;
    Main.actShowCmdLine = u"Show / hide FFmpeg command-line parameters..."_s;
    Main.cbProfile_TheLastSessionSettings = u"The last session settings"_s;
    Main.cbProfile_DefaultSettings = u"Encoder default settings"_s;
    Main.cpProfile = u"Profile"_s;
    Main.actLoadSelectedProfile = u"<-- Load"_s;
    Main.mnuView = u"View"_s;
    Main.dlgSaveProfile_Filter = u"Ini files (*.INI)"_s;
    Main.dlgOpenProfile_Filter = u"Ini files (*.INI)"_s;
    Main.dlgSaveFileList_Filter = u"File list (*.LST)"_s;
    Main.dlgOpenFileList_Filter = u"File list (*.LST)"_s;
    Main.dlgSaveBAT_Filter = u"Batch files (*.BAT)"_s;
    Main.dlgOpen_Filter1 = u"Video and audio files"_s;
    Main.Custom = u"Custom"_s;
    Main.mnuFile = u"File"_s;
    Main.mnuFileList = u"File list"_s;
    Main.mnuEncoder = u"Encoder"_s;
    Main.mnuHelp = u"Help"_s;
    Main.mnuLinks = u"Links"_s;
    Main.colNo = u"No"_s;
    Main.colIcon = u"Icon"_s;
    Main.colFullFileName = u"Full file name"_s;
    Main.colFile = u"File"_s;
    Main.colDirectory = u"Directory"_s;
    Main.colSize = u"Size"_s;
    Main.colStatus = u"Status"_s;
    Main.colDuration = u"Duration"_s;
    Main.colVideo = u"Video"_s;
    Main.colVideoCodec = u"Video codec"_s;
    Main.colVideoCodecID = u"Video codec ID"_s;
    Main.colVideoProfile = u"Video profile"_s;
    Main.colVideoBitrate = u"Video bitrate"_s;
    Main.colVideoWidth = u"Width"_s;
    Main.colVideoHeight = u"Height"_s;
    Main.colVideoResolution = u"Resolution"_s;
    Main.colVideoDisplayAspect = u"Display aspect"_s;
    Main.colVideoFPS = u"Frames/sec."_s;
    Main.colVideoScanType = u"Scan type"_s;
    Main.colVideoBpp = u"Bits/pixel"_s;
    Main.colVideoStreamSize = u"Video stream size"_s;
    Main.colAudio = u"Audio"_s;
    Main.colAudioCodec = u"Audio codec"_s;
    Main.colAudioCodecID = u"Audio codec ID"_s;
    Main.colAudioProfile = u"Audio profile"_s;
    Main.colAudioBitrate = u"Audio bitrate"_s;
    Main.colAudioChannels = u"Channels"_s;
    Main.colAudioSampling = u"Sampling"_s;
    Main.colAudioStreamSize = u"Audio stream size"_s;
    Main.colMenu = u"Menu"_s;
    Main.colChapterCount = u"Chapters"_s;
    Main.colChapterTitle = u"Chapter title"_s;
    Main.colChapterStart = u"Chapter start"_s;
    Main.colChapterEnd = u"Chapter end"_s;
    Main.colChapterNo = u"Chapter No"_s;
    Main.actConvert = u"Convert checked files"_s;
    Main.actExit = u"Exit"_s;
    Main.actLoadProfile = u"Load encoder settings..."_s;
    Main.actSaveProfile = u"Save encoder settings..."_s;
    Main.actAddFiles = u"Add files to list..."_s;
    Main.actAddFolder = u"Add folder..."_s;
    Main.actRemoveChecked = u"Remove checked files from list"_s;
    Main.actMinimizeToTray = u"Minimize to system tray"_s;
    Main.actShowMainWindow = u"Show main window"_s;
    Main.actLoadFileList = u"Load file list..."_s;
    Main.actSaveFileList = u"Save file list..."_s;
    Main.actCheckAll = u"Check all"_s;
    Main.actUncheckAll = u"Uncheck all"_s;
    Main.actInvertSelection = u"Invert selection"_s;
    Main.actCheckSelected = u"Check selected files"_s;
    Main.actUncheckSelected = u"Uncheck selected files"_s;
    Main.actClearFileList = u"Clear file list"_s;
    Main.actGoToHomePage = u"Home page"_s;
    Main.actAbout = u"About..."_s;
    Main.actShowOptions = u"Options..."_s;
    Main.actBrowseOutDir = u"Browse..."_s;
    Main.actExploreOutDir = u"Explore..."_s;
    Main.actSaveBAT = u"Save BAT file..."_s;
    Main.actSetDefaultEncoderSettings = u"Default encoder settings"_s;
    Main.actShowHideFormErrors = u"Show / hide error log"_s;
    Main.actShowHideFileInfo = u"Show / hide video file properties"_s;
    Main.actShowProgressWindow = u"Show progress window"_s;
    Main.lblIfOutputExists = u"If output file exists:"_s;
    Main.lblAfterConversion = u"After conversion:"_s;
    Main.OutputDir = u"Output directory:"_s;
    Main.OutDirMode_TheSame = u"The same as input file"_s;
    Main.OutDirMode_Desktop = u"System folder: Desktop"_s;
    Main.OutDirMode_MyVideos = u"System folder: My Videos"_s;
    Main.OutDirMode_MyDocuments = u"System folder: My Documents"_s;
    Main.OutDirMode_Custom = u"Custom"_s;
    Main.cbAfterConversion_DoNothing = u"Do nothing"_s;
    Main.cbAfterConversion_CloseApplication = u"Close application"_s;
    // On Linux the third after-conversion choice powers the computer off.
    Main.cbAfterConversion_CloseWindows = u"Power off the computer"_s;
    Main.cbOutputExists_Rename = u"Rename file"_s;
    Main.cbOutputExists_Overwrite = u"Overwrite it"_s;
    Main.cbOutputExists_Skip = u"Skip file"_s;
    Main.cpOutput = u"Output"_s;
    Main.cpVideo = u"Video settings"_s;
    Main.cpAudio = u"Audio"_s;
    Main.cpAdditional = u"Additional settings"_s;
    Main.lblVideoThreads = u"Threads:"_s;
    Main.lblVideoCodec = u"Video encoder:"_s;
    Main.lblVideoBitrate = u"Bitrate [kbit/s]:"_s;
    Main.lblVideoFPS = u"Frames/sec.:"_s;
    Main.lblVideoAspect = u"Aspect ratio:"_s;
    Main.chVideo2Pass = u"2-pass encoding"_s;
    Main.VideoCodec_None = u"No video stream"_s;
    Main.lblAudioCodec = u"Audio encoder:"_s;
    Main.lblAudioBitrate = u"Bitrate [kbit/s]:"_s;
    Main.lblAudioSampling = u"Sampling [Hz]:"_s;
    Main.lblAudioChannels = u"Channels:"_s;
    Main.AudioCodec_None = u"No audio stream"_s;
    Main.gbResolution = u"Resolution"_s;
    Main.edResWidth = u"Width"_s;
    Main.edResHeight = u"Height"_s;
    Main.gbCropping = u"Cropping"_s;
    Main.edCropTop = u"Top"_s;
    Main.edCropBottom = u"Bottom"_s;
    Main.edCropLeft = u"Left"_s;
    Main.edCropRight = u"Right"_s;
    Main.btnAdd = u"Add"_s;
    Main.btnRemove = u"Remove"_s;
    Main.btnConvert = u"Convert"_s;
    Main.btnOptions = u"Options"_s;
    Main.btnHomePage = u"Home page"_s;
    Main.btnAbout = u"About"_s;
    Main.btnFileInfo = u"File info"_s;
    Main.VideoCodec_Copy = u"Copy original video stream"_s;
    Main.AudioCodec_Copy = u"Copy original audio stream"_s;
    Main.lblAudioVolume = u"Volume:"_s;
    Main.gbFFmpegParams = u"Additional FFmpeg command-line parameters:"_s;
    Main.actExploreDirectory = u"Open directory \"%s\""_s;
    Main.Error = u"Error"_s;
    Main.Errors = u"Errors"_s;
    Main.Abort = u"Abort"_s;
    Main.Aborted = u"Aborted"_s;
    Main.Close = u"Close"_s;
    Main.CantCreateDirectory = u"Couldn't create directory \"%s\" !"_s;
    Main.Converting = u"Converting"_s;
    Main.Done = u"Done"_s;
    Main.OK_Renamed = u"OK - Renamed"_s;
    Main.Skipped = u"Skipped"_s;
    Main.OK_Overwritten = u"OK - Overwritten"_s;
    Main.PleaseWait = u"Please wait..."_s;
    Main.Ready = u"Ready"_s;
    Main.VideoBitrateMustBeInteger = u"Video bitrate: %s\\nBitrate must be an integer value!"_s;
    Main.FPSMustBeFloat = u"Video FPS: %s\\nFPS must be a float value!"_s;
    Main.AudioBitrateMustBeInteger = u"Audio bitrate: %s\\nBitrate must be an integer value!"_s;
    Main.AudioSamplingMustBeInteger = u"Audio sampling frequency: %s\\nFrequency must be an integer value!"_s;
    Main.CommandLineInfo = u"FFmpeg command-line parameters"_s;
    Main.FFmpegNotExists =
        u"Could not find FFmpeg encoder!\\n\\nRemember to extract ALL files from the original ZIP archive (%s). Especially tools directory and all EXE and DLL files.\\n\\nYou can download the latest version of %s from https://github.com/vidarro/vidarro."_s;
    Main.gbAudioTrackNo = u"Audio track:"_s;
    Main.AudioLanguageUndefined = u"(undefined)"_s;
    Main.AudioLanguage = u"Language:"_s;
    Main.AudioChannels = u"Channels:"_s;
    Main.FirstAudioTrack = u"(first audio track)"_s;
    Main.VideoBasicSettings = u"Video settings"_s;
    Main.VideoFilters = u"Video - Filters"_s;
    Main.gbAudioEncodingMode = u"Encoding mode"_s;
    Main.lblAudioQuality = u"Quality:"_s;
    Main.chConvertColors = u"Convert colors to:"_s;
    Main.chBrightness = u"Brightness:"_s;
    Main.chSaturation = u"Saturation:"_s;
    Main.chFlipHorizontal = u"Flip horizontal"_s;
    Main.chFlipVertical = u"Flip vertical"_s;
    Main.chNegative = u"Negative"_s;
    Main.chRotate = u"Rotate:"_s;
    Main.Preview = u"Preview"_s;
    Main.Preview_Filters = u"Preview with filters"_s;
    Main.Preview_Encoding = u"Encoding preview"_s;
    Main.StartFrom_Percent = u"Start from %s"_s;
    Main.gbTimeRange = u"Time range"_s;
    Main.chTimeStart = u"Start time offset:"_s;
    Main.chTimeEnd = u"End time offset:"_s;
    Main.lblTimeH = u"h"_s;
    Main.lblTimeM = u"m"_s;
    Main.lblTimeS = u"s"_s;
    Main.lblTimeMs = u"ms"_s;
    Main.chSaveHtml = u"Save HTML file after conversion"_s;
    Main.lblOutputFileExt = u"Output file format:"_s;
    Main.cbOutputFilePrefix = u"File name prefix:"_s;
    Main.cbOutputFileSuffix = u"File name suffix:"_s;
    Main.btnAddFolder = u"Add folder"_s;
    Main.lblVideoProfile = u"Profile:"_s;
    Main.lblVideoLevel = u"Level:"_s;
    Main.lblVideoPreset = u"Preset:"_s;
    Main.lblVideoTune = u"Tune:"_s;
    Main.actPanelsExpand = u"Expand all panels"_s;
    Main.actPanelsCollapse = u"Collapse all panels"_s;
    Main.actShowSettingsPanel = u"Show settings panel"_s;
    Main.actHideSettingsPanel = u"Hide settings panel"_s;
    Main.actStayOnTop = u"Stay on top"_s;
    Main.btnStayOnTop = u""_s;
    Main.EditOutputDirList = u"Edit output directory list..."_s;
    Main.actToolsInfo = u"Tools info..."_s;
    Main.FirstVideoStream = u"(first video stream)"_s;
    Main.lblVideoStream = u"Video stream:"_s;
    Main.actCheckUpdate = u"Check for updates..."_s;
    Main.mnuColumns = u"Columns"_s;
    Main.chKeepDates = u"Keep the dates of the source files"_s;
    Main.KeepDates = u"Keep file dates"_s;
    Main.DeleteUnfinished =
        u"The conversion has been aborted.\\n\\nDo you want to delete a partially converted file:\\n\\n%s"_s;
    Main.CannotDeleteFile = u"Cannot delete file:\\n\\n%s"_s;
    Main.lblVideoEncodingMode = u"Encoding mode:"_s;
    Main.lblAacVbrInfo = u"Currently only the <b>AAC-LC</b> profile supports <b>VBR</b> encoding"_s;
    Main.AacEncoder = u"AAC encoder:"_s;
    Main.pnEncoderAAC = u"AAC encoder settings"_s;
    Main.cbAacFFmpegEncodingMethod = u"Encoding method:"_s;
    Main.chAacFFmpegQuality = u"Quality-based encoding"_s;
    Main.cbAacFFmpegProfile = u"Profile:"_s;
    Main.chLowpassFilter = u"Lowpass filter [Hz]:"_s;
    Main.lblAacVbrMode = u"VBR mode:"_s;
    Main.cbAacBitrateMode = u"Bitrate mode:"_s;
    Main.cbVideoCRF = u"CRF - Constant rate factor"_s;
    Main.cbVideoQP = u"QP - Constant quantizer"_s;
    Main.cbVideoCQ = u"CQ - Constant quality"_s;
    Main.cbMp3BitrateMode = u"Bitrate mode:"_s;
    Main.cbMp3Preset = u"Preset:"_s;
    Main.cbMp3StereoMode = u"Stereo mode:"_s;
    Main.cbMp3AlgoQuality = u"Algorithm quality:"_s;
    Main.cbMp3BitReservoir = u"Bit reservoir:"_s;
    Main.pnEncoderMP3 = u"MP3 encoder settings"_s;
    Main.cpVideoFilters = u"Video - Filters"_s;
    Main.cpVideoEncoder_H264_x264 = u"H.264 AVC (libx264)"_s;
    Main.cpVideoEncoder_H265_x265 = u"H.265 HEVC (libx265)"_s;
    Main.cpVideoEncoder_H264_Nvidia = u"NVIDIA NVENC H.264"_s;
    Main.cpVideoEncoder_H265_Nvidia = u"NVIDIA NVENC HEVC"_s;
    Main.cpVideoEncoder_Xvid = u"Xvid MPEG-4"_s;
    Main.cbOutputFormat = u"Output file format:"_s;
    Main.chDontCopyMetadata = u"Do not copy metadata from the source files"_s;
    Main.chDontCopyChapters = u"Do not copy chapters from the source files"_s;
    Main.chCopySubtitles = u"Try to copy the subtitles (use MKV format)"_s;
    Main.cbVideoEncoder = u"Video encoder:"_s;
    Main.cbVideoDecoder = u"Video decoder:"_s;
    Main.chVideoGopSize = u"Group of picture (GOP) size:"_s;
    Main.cbH264_x264_Subme = u"Subpixel motion estimation:"_s;
    Main.cbH264_x264_PixelFormat = u"Pixel format:"_s;
    Main.cbH264_x264_AqMode = u"Adaptive quantization (AQ) mode:"_s;
    Main.chH264_x264_RcLookahead = u"Number of frames to look ahead for rate-control"_s;
    Main.spedH264_x264_RcLookahead_RightLabel = u"frames"_s;
    Main.cbH264_x264_WeightB = u"Weighted prediction for B-frames:"_s;
    Main.cbH264_x264_WeightP_Method = u"Weighted prediction for P-frames:"_s;
    Main.chH264_x264_AqStrength = u"Adaptive quantization (AQ) strength"_s;
    Main.cbH264_x264_MeMethod = u"Motion estimation method:"_s;
    Main.cbH264_x264_Coder = u"Entropy coder:"_s;
    Main.cbH264_x264_DirectPred = u"Direct MV prediction mode:"_s;
    Main.cbH265_x265_Subme = u"Subpixel motion estimation:"_s;
    Main.cbH265_x265_PixelFormat = u"Pixel format:"_s;
    Main.cbH265_x265_AqMode = u"Adaptive quantization (AQ) mode:"_s;
    Main.chH265_x265_RcLookahead = u"Number of frames to look ahead for rate-control"_s;
    Main.spedH265_x265_RcLookahead_RightLabel = u"frames"_s;
    Main.cbH265_x265_WeightB = u"Weighted prediction for B-frames:"_s;
    Main.cbH265_x265_WeightP = u"Weighted prediction for P-frames:"_s;
    Main.chH265_x265_AqStrength = u"Adaptive quantization (AQ) strength"_s;
    Main.cbH265_x265_RdoLevel = u"Rate distortion optimization level:"_s;
    Main.cbH265_x265_MeMethod = u"Motion estimation method:"_s;
    Main.cbH265_x265_Coder = u"Entropy coder:"_s;
    Main.cbH265_x265_DirectPred = u"Direct MV prediction mode:"_s;
    Main.cbH264_Nvidia_Gpu = u"GPU:"_s;
    Main.cbH264_Nvidia_PixelFormat = u"Pixel format:"_s;
    Main.cbH264_Nvidia_RateControl = u"Rate control:"_s;
    Main.chH264_Nvidia_RcLookahead = u"Number of frames to look ahead for rate-control"_s;
    Main.spedH264_Nvidia_RcLookahead_RightLabel = u"frames"_s;
    Main.cbH264_Nvidia_Multipass = u"Multipass:"_s;
    Main.chH264_Nvidia_SpatialAQ = u"Spatial adaptive quantization (AQ)"_s;
    Main.cbH264_Nvidia_AqStrength = u"AQ strength:"_s;
    Main.chH264_Nvidia_TemporalAQ = u"Temporal adaptive quantization (AQ)"_s;
    Main.cbH265_Nvidia_Tier = u"Tier:"_s;
    Main.cbH265_Nvidia_Gpu = u"GPU:"_s;
    Main.cbH265_Nvidia_PixelFormat = u"Pixel format:"_s;
    Main.cbH265_Nvidia_RateControl = u"Rate control:"_s;
    Main.chH265_Nvidia_RcLookahead = u"Number of frames to look ahead for rate-control"_s;
    Main.spedH265_Nvidia_RcLookahead_RightLabel = u"frames"_s;
    Main.cbH265_Nvidia_Multipass = u"Multipass:"_s;
    Main.chH265_Nvidia_SpatialAQ = u"Spatial adaptive quantization (AQ)"_s;
    Main.cbH265_Nvidia_AqStrength = u"AQ strength:"_s;
    Main.chH265_Nvidia_TemporalAQ = u"Temporal adaptive quantization (AQ)"_s;
    Main.cbXvid_Quality = u"Quality:"_s;
    Main.cbXvid_Gmc = u"Global motion compensation:"_s;
    Main.cbXvid_MeQuality = u"Motion estimation quality:"_s;
    Main.cbXvid_MpegQuant = u"MPEG quantizer:"_s;
    Main.gbDelogo = u"Remove logo"_s;
    Main.lblDelogoXY = u"X, Y:"_s;
    Main.chDelogo = u"Enabled"_s;
    Main.spedDelogoWidth = u"Width:"_s;
    Main.spedDelogoHeight = u"Height:"_s;
    Main.chDelogo_ShowFrame = u"Show frame (for testing)"_s;
    Main.meVideoFilters = u"Additional filters:"_s;
    Main.lblAdditionalFilters_Info = u"Filters separated by commas, passed to FFmpeg as they are"_s;
    Main.actSetDefaultParams_Video = u"Apply default video settings"_s;
    Main.actSetDefaultParams_H264_x264 = u"Apply default x264 settings"_s;
    Main.actSetDefaultParams_H265_x265 = u"Apply default x265 settings"_s;
    Main.actSetDefaultParams_H264_Nvidia = u"Apply default NVENC H.264 settings"_s;
    Main.actSetDefaultParams_H265_Nvidia = u"Apply default NVENC HEVC settings"_s;
    Main.actSetDefaultParams_Xvid = u"Apply default Xvid settings"_s;
    Main.actSetDefaultParams_VideoFilters = u"Apply default filter settings"_s;
    Main.actSetDefaultParams_Audio = u"Apply default audio settings"_s;
    Main.actSetDefaultParams_AAC = u"Apply default AAC settings"_s;
    Main.actSetDefaultParams_MP3 = u"Apply default MP3 settings"_s;
    Main.sbtnDefault = u"Default"_s;
    Main.UAuto = u"AUTO"_s;
    Main.GOPSizeMustBeInteger = u"GOP size: %s\\nGOP size must be an integer value!"_s;
    Errors.Caption = u"Errors"_s;
    Errors.actClose = u"Close"_s;
    Errors.actSaveLog = u"Save log..."_s;
    Errors.actClearLog = u"Clear log"_s;
    Errors.dlgSaveLogFilter = u"Log file"_s;
    FileInfo.Caption = u"File information"_s;
    FileInfo.lblDataStreams = u"Data streams:"_s;
    FileInfo.ColumnTitle_Stream = u"Stream"_s;
    FileInfo.ColumnTitle_Details = u"Details"_s;
    FileInfo.gbGeneralInfo = u"General info"_s;
    FileInfo.lblFileSize = u"File size:"_s;
    FileInfo.lblDuration = u"Duration:"_s;
    FileInfo.lblFileName = u"File name:"_s;
    FileInfo.lblDirectory = u"Directory:"_s;
    FileInfo.lblOverallBitrate = u"Overall bitrate:"_s;
    FileInfo.lblFormat = u"Format:"_s;
    FileInfo.lblNumberOfDataStreams = u"Number of all data streams:"_s;
    FileInfo.lblNumberOfVideoStreams = u"Number of video streams:"_s;
    FileInfo.lblNumberOfAudioStreams = u"Number of audio streams:"_s;
    FileInfo.lblEncodedApplication = u"Encoded application:"_s;
    FileInfo.gbVideoStream = u"Video stream"_s;
    FileInfo.lblVideoCodec = u"Video codec:"_s;
    FileInfo.lblVideoProfile = u"Profile:"_s;
    FileInfo.lblVideoBitrate = u"Bitrate:"_s;
    FileInfo.lblResolution = u"Resolution:"_s;
    FileInfo.lblDisplayAspectRatio = u"Display aspect:"_s;
    FileInfo.lblFPS = u"Frames / second:"_s;
    FileInfo.lblScanType = u"Scan type:"_s;
    FileInfo.lblPixelFormat = u"Pixel format:"_s;
    FileInfo.lblBitsPerPixel = u""_s;
    FileInfo.lblVideoFrames = u"Frames:"_s;
    FileInfo.lblVideoStreamSize = u"Stream size:"_s;
    FileInfo.lblVideoEncodedLibrary = u"Encoded library:"_s;
    FileInfo.lblVideoStreamIndex = u"Stream index:"_s;
    FileInfo.gbAudioStream = u"Audio stream"_s;
    FileInfo.lblAudioCodec = u"Audio codec:"_s;
    FileInfo.lblAudioProfile = u"Profile:"_s;
    FileInfo.lblAudioBitrate = u"Bitrate:"_s;
    FileInfo.lblChannels = u"Channels:"_s;
    FileInfo.lblSamplingRate = u"Sampling rate:"_s;
    FileInfo.lblBitsPerSample = u"Bits per sample:"_s;
    FileInfo.lblAudioFrames = u"Samples:"_s;
    FileInfo.lblVideoDelay = u"Video delay:"_s;
    FileInfo.lblAudioLanguage = u"Language:"_s;
    FileInfo.lblAudioStreamSize = u"Stream size:"_s;
    FileInfo.lblAudioEncodedLibrary = u"Encoded library:"_s;
    FileInfo.lblAudioStreamIndex = u"Stream index:"_s;
    FileInfo.actClose = u"Close"_s;
    FileInfo.actSave = u"Save..."_s;
    FileInfo.dlgSaveFilter = u"Text files (*.TXT)"_s;
    FileInfo.Report_Info = u"%s - Video file information report"_s;
    FileInfo.Report_File = u"File:"_s;
    FileInfo.Report_GeneralInfo = u"GENERAL INFO"_s;
    FileInfo.Report_FirstVideoStream = u"FIRST VIDEO STREAM"_s;
    FileInfo.Report_VideoStream = u"VIDEO STREAM"_s;
    FileInfo.Report_FirstAudioStream = u"FIRST AUDIO STREAM"_s;
    FileInfo.Report_AudioStream = u"AUDIO STREAM"_s;
    FileInfo.Report_DataStreams = u"DATA STREAMS:"_s;
    FileInfo.Report_DataStream = u"DATA STREAM"_s;
    FileInfo.ScanType_Interlaced = u"interlaced"_s;
    FileInfo.ScanType_Progressive = u"progressive"_s;
    FileInfo.actCopy = u"Copy to the Clipboard"_s;
    FileInfo.btnCopy = u"Copy"_s;
    FileInfo.tabBasicInfo = u"Basic info"_s;
    FileInfo.lblVideoAspect = u"Aspect ratio:"_s;
    FileInfo.tabDetailedInfo = u"Detailed info"_s;
    Options.Caption = u"Options"_s;
    Options.gbShortcuts = u"Shortcuts"_s;
    Options.chShortcutDesktop = u"Desktop"_s;
    Options.chShortcutStartMenu = u"Start menu"_s;
    Options.gbLanguage = u"Language"_s;
    Options.lblVisualStyle = u"Visual style:"_s;
    Options.pnFileList = u"File list"_s;
    Options.lblFileListFontName = u"Font name:"_s;
    Options.lblFileListFontSize = u"Font size:"_s;
    Options.lblFileListRowHeight = u"Row height:"_s;
    Options.chFileListAllowRowMoving = u"Allow row moving"_s;
    Options.chFileListAllowColumnMoving = u"Allow column moving"_s;
    Options.chFileListGridLines = u"Show grid lines"_s;
    Options.chFileListFooter = u"Show table footer"_s;
    Options.chFileListRowIndicator = u"Show selected row indicator"_s;
    Options.chFileListIconClickOpen = u"Open file after click on the icon"_s;
    Options.btnCreateShortcutOnDesktop = u"Create shortcut on the Desktop"_s;
    Options.lblFileAnalysis = u"File analysis:"_s;
    Options.FileAnalysis_Full = u"Full"_s;
    Options.FileAnalysis_Quick = u"Quick"_s;
    Options.FileAnalysis_None = u"None"_s;
    Options.chSplitChapters = u"Split files by chapters"_s;
    Progress.Caption = u"Conversion"_s;
    Progress.lblEncoderOutput = u"Encoder output:"_s;
    Progress.lblStatus = u"Status:"_s;
    Progress.lblInputFile = u"Input file:"_s;
    Progress.lblOutputFile = u"Output file:"_s;
    Progress.lblProgress = u"Progress:"_s;
    Progress.btnAbort = u"Abort"_s;
    Progress.chHideEncoderOutput = u"Don't show encoder output"_s;
    Progress.ConvertingFile = u"Converting file:"_s;
    Progress.Conversion_Pass = u"pass"_s;
    Progress.Conversion_Speed = u"Speed:"_s;
    Progress.Conversion_FramesPerSecond = u"frames/sec"_s;
    Progress.Conversion_Frame = u"Frame:"_s;
    Progress.Conversion_Complete = u"Complete:"_s;
    Progress.chCloseAfterConversion = u"Close after conversion"_s;
    Progress.lblTime = u"Time:"_s;
    Progress.lblSize = u"Size:"_s;
    Progress.lblBitrate = u"Bitrate:"_s;
    Progress.lblSpeed = u"Speed:"_s;
    About.Caption = u"About"_s;
    About.Donation = u"DONATION"_s;
    ToolsInfo.Caption = u"Tools info"_s;
    ToolsInfo.actClose = u"Close"_s;
    DirectoryList.Caption = u"Directories"_s;
    DirectoryList.actAddNewRow = u"Add new row"_s;
    DirectoryList.actAddNewFolder = u"Add new folder..."_s;
    DirectoryList.actRemoveSelected = u"Remove selected rows"_s;
    DirectoryList.actLoadList = u"Load directory list..."_s;
    DirectoryList.actSaveList = u"Save directory list..."_s;
    DirectoryList.actSelectAll = u"Select all rows"_s;
    DirectoryList.actUnselectAll = u"Unselect all rows"_s;
    DirectoryList.actOk = u"OK"_s;
    DirectoryList.actCancel = u"Cancel"_s;
    DirectoryList.colNo = u"No"_s;
    DirectoryList.colActive = u""_s;
    DirectoryList.colDirectory = u"Directory"_s;
    DirectoryList.lblDragInfo = u"You can drop folders from the Explorer"_s;
    CheckUpdate.Caption = u"Check for updates"_s;
    CheckUpdate.lblUserVersion = u"Your version:"_s;
    CheckUpdate.lblLatestVersion = u"The latest version:"_s;
    CheckUpdate.CheckNow = u"Check now"_s;
    CheckUpdate.NoUpdates = u"No updates available.\\nYou have the latest version."_s;
    CheckUpdate.UpdatesAvailable = u"A new version is available."_s;
    CheckUpdate.CheckingUpdates = u"Checking available updates.\\nPlease wait..."_s;
    CheckUpdate.ConnectionFailed = u"Can not connect to the server.\\nPlease try again in a few minutes."_s;
    CheckUpdate.GoToDownloadPage = u"Go to the download page..."_s;
    CheckUpdate.btnDownload = u"Download..."_s;
    CheckUpdate.CannotCheck =
        u"Unable to retrieve version information.\\nPlease try again in a few minutes."_s;
    CheckUpdate.actClose = u"Close"_s;
    LanguageName = u"English"_s;
}

bool TAppStrings::LoadFromFile(const QString& fileName) {
    if (!QFileInfo(fileName).isFile())
        return false;
    const TQepMemIniFile ini(fileName);
    return ini.Loaded() && LoadFromIni(ini);
}

bool TAppStrings::LoadFromIni(const TQepMemIniFile& ini) {
    const QString name = ini.ReadString(u"INFO"_s, u"LangName_InEnglish"_s, QString()).trimmed();
    if (name.isEmpty())
        return false;
    LanguageName = name;
    forEachModule(*this, [&](QStringView, QStringView section, auto& record, const auto& fields) {
        const QString sectionName = section.toString();
        for (const auto& f : fields) {
            if (f.Key == nullptr)
                continue;
            QString& field = record.*(f.Member);
            field = ini.ReadString(sectionName, QString::fromUtf16(f.Key), field);
        }
    });
    ToolsInfo.actClose = Errors.actClose;
    CheckUpdate.actClose = Errors.actClose;
    return true;
}

QString TAppStrings::text(const QString& key) const {
    const QString* field = findField(*this, key);
    return field ? *field : QString();
}

bool TAppStrings::contains(const QString& key) const {
    return findField(*this, key) != nullptr;
}

bool TAppStrings::setText(const QString& key, const QString& text) {
    QString* field = findField(*this, key);
    if (!field)
        return false;
    *field = text;
    return true;
}

QList<TAppStringEntry> TAppStrings::languageEntries() const {
    QList<TAppStringEntry> entries{{u"INFO"_s, u"LangName_InEnglish"_s, LanguageName},
                                   {u"INFO"_s, u"LangName_Native"_s, LanguageName}};
    forEachModule(*this, [&](QStringView, QStringView section, const auto& record, const auto& fields) {
        for (const auto& f : fields) {
            if (f.Key != nullptr)
                entries.append({section.toString(), QString::fromUtf16(f.Key), record.*(f.Member)});
        }
    });
    return entries;
}

QStringList TAppStrings::fieldNames() {
    QStringList names;
    const TAppStrings& table = english();
    forEachModule(table, [&](QStringView module, QStringView, const auto&, const auto& fields) {
        for (const auto& f : fields)
            names.append(module.toString() + u'.' + QString::fromUtf16(f.Field));
    });
    return names;
}

const TAppStrings& TAppStrings::english() {
    static const TAppStrings table;
    return table;
}

QString ExpandAppEscapes(const QString& text) {
    QString out = text;
    // A line break in this platform's convention.
    out.replace(u"\\n"_s, u"\n"_s);
    out.replace(u"\\t"_s, u"\t"_s);
    return out;
}

QString ExpandAppString(const QString& text, const QString& arg1, const QString& arg2) {
    QString out = ExpandAppEscapes(text);
    qsizetype at = out.indexOf(u"%s"_s);
    if (at >= 0) {
        out.replace(at, 2, arg1);
        at = out.indexOf(u"%s"_s);
        if (at >= 0)
            out.replace(at, 2, arg2);
    }
    return out;
}
