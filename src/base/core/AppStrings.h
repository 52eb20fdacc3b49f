#pragma once

#include <QList>
#include <QString>

class TQepMemIniFile;

// The module records of the text table: one field per control or message of a window. The field
// name is the key of the text in a language file, apart from the few exceptions of the field
// tables in AppStrings.cpp, which also hold the English texts.
struct TMainModuleStrings {
    QString Yes, No, Auto, AverageShort, gbInterlacing, cbInterlacing_Deinterlace, cbInterlacing_KeepOriginal,
        actShowCmdLine, cbProfile_TheLastSessionSettings, cbProfile_DefaultSettings, cpProfile,
        actLoadSelectedProfile, mnuView, dlgSaveProfile_Filter, dlgOpenProfile_Filter, dlgSaveFileList_Filter,
        dlgOpenFileList_Filter, dlgSaveBAT_Filter, dlgOpen_Filter1, Custom, mnuFile, mnuFileList, mnuEncoder,
        mnuHelp, mnuLinks, colNo, colIcon, colFullFileName, colFile, colDirectory, colSize, colStatus,
        colDuration, colVideo, colVideoCodec, colVideoCodecID, colVideoProfile, colVideoBitrate,
        colVideoWidth, colVideoHeight, colVideoResolution, colVideoDisplayAspect, colVideoFPS,
        colVideoScanType, colVideoBpp, colVideoStreamSize, colAudio, colAudioCodec, colAudioCodecID,
        colAudioProfile, colAudioBitrate, colAudioChannels, colAudioSampling, colAudioStreamSize, colMenu,
        colChapterCount, colChapterTitle, colChapterStart, colChapterEnd, colChapterNo, actConvert, actExit,
        actLoadProfile, actSaveProfile, actAddFiles, actAddFolder, actRemoveChecked, actMinimizeToTray,
        actShowMainWindow, actLoadFileList, actSaveFileList, actCheckAll, actUncheckAll, actInvertSelection,
        actCheckSelected, actUncheckSelected, actClearFileList, actGoToHomePage, actAbout, actShowOptions,
        actBrowseOutDir, actExploreOutDir, actSaveBAT, actSetDefaultEncoderSettings, actShowHideFormErrors,
        actShowHideFileInfo, actShowProgressWindow, lblIfOutputExists, lblAfterConversion, OutputDir,
        OutDirMode_TheSame, OutDirMode_Desktop, OutDirMode_MyVideos, OutDirMode_MyDocuments,
        OutDirMode_Custom, cbAfterConversion_DoNothing, cbAfterConversion_CloseApplication,
        cbAfterConversion_CloseWindows, cbOutputExists_Rename, cbOutputExists_Overwrite, cbOutputExists_Skip,
        cpOutput, cpVideo, cpAudio, cpAdditional, lblVideoThreads, lblVideoCodec, lblVideoBitrate,
        lblVideoFPS, lblVideoAspect, chVideo2Pass, VideoCodec_None, lblAudioCodec, lblAudioBitrate,
        lblAudioSampling, lblAudioChannels, AudioCodec_None, gbResolution, edResWidth, edResHeight,
        gbCropping, edCropTop, edCropBottom, edCropLeft, edCropRight, btnAdd, btnRemove, btnConvert,
        btnOptions, btnHomePage, btnAbout, btnFileInfo, VideoCodec_Copy, AudioCodec_Copy, lblAudioVolume,
        gbFFmpegParams, actExploreDirectory, Error, Errors, Abort, Aborted, Close, CantCreateDirectory,
        Converting, Done, OK_Renamed, Skipped, OK_Overwritten, PleaseWait, Ready, VideoBitrateMustBeInteger,
        FPSMustBeFloat, AudioBitrateMustBeInteger, AudioSamplingMustBeInteger, CommandLineInfo,
        FFmpegNotExists, gbAudioTrackNo, AudioLanguageUndefined, AudioLanguage, AudioChannels,
        FirstAudioTrack, VideoBasicSettings, VideoFilters, gbAudioEncodingMode, lblAudioQuality,
        chConvertColors, chBrightness, chSaturation, chFlipHorizontal, chFlipVertical, chNegative, chRotate,
        Preview, Preview_Filters, Preview_Encoding, StartFrom_Percent, gbTimeRange, chTimeStart, chTimeEnd,
        lblTimeH, lblTimeM, lblTimeS, lblTimeMs, chSaveHtml, lblOutputFileExt, cbOutputFilePrefix,
        cbOutputFileSuffix, btnAddFolder, lblVideoProfile, lblVideoLevel, lblVideoPreset, lblVideoTune,
        actPanelsExpand, actPanelsCollapse, actShowSettingsPanel, actHideSettingsPanel, actStayOnTop,
        btnStayOnTop, EditOutputDirList, actToolsInfo, FirstVideoStream, lblVideoStream, actCheckUpdate,
        mnuColumns, chKeepDates, KeepDates, DeleteUnfinished, CannotDeleteFile, lblVideoEncodingMode,
        lblAacVbrInfo, AacEncoder, pnEncoderAAC, cbAacFFmpegEncodingMethod, chAacFFmpegQuality,
        cbAacFFmpegProfile, chLowpassFilter, lblAacVbrMode, cbAacBitrateMode, cbVideoCRF, cbVideoQP,
        cbVideoCQ, cbMp3BitrateMode, cbMp3Preset, cbMp3StereoMode, cbMp3AlgoQuality, cbMp3BitReservoir,
        pnEncoderMP3, cpVideoFilters, cpVideoEncoder_H264_x264, cpVideoEncoder_H265_x265,
        cpVideoEncoder_H264_Nvidia, cpVideoEncoder_H265_Nvidia, cpVideoEncoder_Xvid, cbOutputFormat,
        chDontCopyMetadata, chDontCopyChapters, chCopySubtitles, cbVideoEncoder, cbVideoDecoder,
        chVideoGopSize, cbH264_x264_Subme, cbH264_x264_PixelFormat, cbH264_x264_AqMode,
        chH264_x264_RcLookahead, spedH264_x264_RcLookahead_RightLabel, cbH264_x264_WeightB,
        cbH264_x264_WeightP_Method, chH264_x264_AqStrength, cbH264_x264_MeMethod, cbH264_x264_Coder,
        cbH264_x264_DirectPred, cbH265_x265_Subme, cbH265_x265_PixelFormat, cbH265_x265_AqMode,
        chH265_x265_RcLookahead, spedH265_x265_RcLookahead_RightLabel, cbH265_x265_WeightB,
        cbH265_x265_WeightP, chH265_x265_AqStrength, cbH265_x265_RdoLevel, cbH265_x265_MeMethod,
        cbH265_x265_Coder, cbH265_x265_DirectPred, cbH264_Nvidia_Gpu, cbH264_Nvidia_PixelFormat,
        cbH264_Nvidia_RateControl, chH264_Nvidia_RcLookahead, spedH264_Nvidia_RcLookahead_RightLabel,
        cbH264_Nvidia_Multipass, chH264_Nvidia_SpatialAQ, cbH264_Nvidia_AqStrength, chH264_Nvidia_TemporalAQ,
        cbH265_Nvidia_Tier, cbH265_Nvidia_Gpu, cbH265_Nvidia_PixelFormat, cbH265_Nvidia_RateControl,
        chH265_Nvidia_RcLookahead, spedH265_Nvidia_RcLookahead_RightLabel, cbH265_Nvidia_Multipass,
        chH265_Nvidia_SpatialAQ, cbH265_Nvidia_AqStrength, chH265_Nvidia_TemporalAQ, cbXvid_Quality,
        cbXvid_Gmc, cbXvid_MeQuality, cbXvid_MpegQuant, gbDelogo, lblDelogoXY, chDelogo, spedDelogoWidth,
        spedDelogoHeight, chDelogo_ShowFrame, meVideoFilters, lblAdditionalFilters_Info,
        actSetDefaultParams_Video, actSetDefaultParams_H264_x264, actSetDefaultParams_H265_x265,
        actSetDefaultParams_H264_Nvidia, actSetDefaultParams_H265_Nvidia, actSetDefaultParams_Xvid,
        actSetDefaultParams_VideoFilters, actSetDefaultParams_Audio, actSetDefaultParams_AAC,
        actSetDefaultParams_MP3, sbtnDefault,
        // The window's further commands, messages and the settings panel's own labels.
        actRenumFiles, actShowSelectedFileProperties, cpVideoEncoder, actHelp, actGoToDonation,
        actGoToFacebook, actGoToTwitter, Warning, DirectoryNotExists, GettingDetailedInfo, FileNotFound,
        FileNotFoundStatus, dlgSaveBAT_FilterSh, ConversionFinished, ConversionFinishedErrors,
        ConversionStopped, RestoreUnfinished, PowerOffCountdown, PowerOffCancel, PowerOffFailed,
        btnPanelOutput, btnPanelProfile, btnPanelVideo, btnPanelVideoEncoder, btnPanelVideoFilters,
        btnPanelAudio, btnPanelAdditional, btnPanelsExpand, btnPanelsCollapse, SpeedButton1,
        btnAudioBitrateInfo, lblAudioNone, EncoderMissing, NvencNoDevice, chLowpass, lblBitrate, lblCRF,
        lblCQ, lblQP, lblQuality, lblTier, lblSubme, lblPixelFormat, lblAqMode, lblRcLookahead, lblWeightB,
        lblWeightP, lblAqStrength, lblRdoLevel, lblMeMethod, lblCoder, lblDirectPred, lblGpu, lblRateControl,
        lblMultipass, lblGmc, lblMeQuality, lblMpegQuant, lblResolution, lblResCustom, lblInterlacing,
        lblCropTop, lblCropBottom, lblCropLeft, lblCropRight, lblDelogo, lblDelogoX, lblDelogoY,
        UnsafeBatchName, CannotWriteScript, ExportIsInput,
        OutputTakenInRun, // a later row of a run would overwrite an earlier row's output
        OutputIsFolder,   // the output file named on the command line is a folder
        UAuto, GOPSizeMustBeInteger;
};

struct TErrorsModuleStrings {
    QString Caption, actClose, actSaveLog, actClearLog, dlgSaveLogFilter;
};

struct TFileInfoModuleStrings {
    QString Caption, lblDataStreams, ColumnTitle_Stream, ColumnTitle_Details, gbGeneralInfo, lblFileSize,
        lblDuration, lblFileName, lblDirectory, lblOverallBitrate, lblFormat, lblNumberOfDataStreams,
        lblNumberOfVideoStreams, lblNumberOfAudioStreams, lblEncodedApplication, gbVideoStream, lblVideoCodec,
        lblVideoProfile, lblVideoBitrate, lblResolution, lblDisplayAspectRatio, lblFPS, lblScanType,
        lblPixelFormat, lblBitsPerPixel, lblVideoFrames, lblVideoStreamSize, lblVideoEncodedLibrary,
        lblVideoStreamIndex, gbAudioStream, lblAudioCodec, lblAudioProfile, lblAudioBitrate, lblChannels,
        lblSamplingRate, lblBitsPerSample, lblAudioFrames, lblVideoDelay, lblAudioLanguage,
        lblAudioStreamSize, lblAudioEncodedLibrary, lblAudioStreamIndex, actClose, actSave, dlgSaveFilter,
        Report_Info, Report_File, Report_GeneralInfo, Report_FirstVideoStream, Report_VideoStream,
        Report_FirstAudioStream, Report_AudioStream, Report_DataStreams, Report_DataStream,
        ScanType_Interlaced, ScanType_Progressive, actCopy, btnCopy, tabBasicInfo, lblVideoAspect,
        tabDetailedInfo, lblFileContent, lblCurrentOffset, ChecksumCopyHint;
};

struct TOptionsModuleStrings {
    QString Caption, gbShortcuts, chShortcutDesktop, chShortcutStartMenu, gbLanguage, lblVisualStyle,
        pnFileList, lblFileListFontName, lblFileListFontSize, lblFileListRowHeight, chFileListAllowRowMoving,
        chFileListAllowColumnMoving, chFileListGridLines, chFileListFooter, chFileListRowIndicator,
        chFileListIconClickOpen, btnCreateShortcutOnDesktop, lblFileAnalysis, FileAnalysis_Full,
        FileAnalysis_Quick, FileAnalysis_None, chSplitChapters;
};

struct TProgressModuleStrings {
    QString Caption, lblEncoderOutput, lblStatus, lblInputFile, lblOutputFile, lblProgress, btnAbort,
        chHideEncoderOutput, ConvertingFile, Conversion_Pass, Conversion_Speed, Conversion_FramesPerSecond,
        Conversion_Frame, Conversion_Complete, chCloseAfterConversion, lblTime, lblSize, lblBitrate, lblSpeed,
        lblElapsedTime, lblTimeLeft, lblBatchTimeLeft;
};

struct TAboutModuleStrings {
    QString Caption, Donation, NotFound;
};

struct TToolsInfoModuleStrings {
    QString Caption, actClose;
};

struct TDirectoryListModuleStrings {
    QString Caption, actAddNewRow, actAddNewFolder, actRemoveSelected, actLoadList, actSaveList, actSelectAll,
        actUnselectAll, actOk, actCancel, colNo, colActive, colDirectory, lblDragInfo, dlgDirListFilter;
};

struct TCheckUpdateModuleStrings {
    QString Caption, lblUserVersion, lblLatestVersion, CheckNow, NoUpdates, UpdatesAvailable, CheckingUpdates,
        ConnectionFailed, GoToDownloadPage, btnDownload, CannotCheck, actClose;
};

// One text of a language file: its section, key and the text as the table holds it (escapes and
// "%s" kept).
struct TAppStringEntry {
    QString Section;
    QString Key;
    QString Text;
};

// The table of every user-visible text. It starts with the built-in English texts; a language
// file overlays them. Texts keep their "\n", "\t" and "%s" until ExpandAppString shows them.
class TAppStrings {
public:
    TAppStrings(); // English texts

    TMainModuleStrings Main;
    TErrorsModuleStrings Errors;
    TFileInfoModuleStrings FileInfo;
    TOptionsModuleStrings Options;
    TProgressModuleStrings Progress;
    TAboutModuleStrings About;
    TToolsInfoModuleStrings ToolsInfo;
    TDirectoryListModuleStrings DirectoryList;
    TCheckUpdateModuleStrings CheckUpdate;
    QString LanguageName;

    // Every field gets its English text, LanguageName "English".
    void SetEN();

    // Overlays the texts of a language file: a key that is missing keeps the current text, an
    // empty value empties it. A file that is missing or unreadable, or that names no
    // "INFO"/"LangName_InEnglish" (binary junk, UTF-16 without a mark) changes nothing and
    // gives false. Call SetEN first so that a text the file lacks is English.
    bool LoadFromFile(const QString& fileName);
    // The same from a document already loaded.
    bool LoadFromIni(const TQepMemIniFile& ini);

    // The text of "<Module>.<Field>" ("Main.Auto"); empty for a name the table does not have.
    QString text(const QString& key) const;
    bool contains(const QString& key) const;
    // Replaces the text of "<Module>.<Field>"; false for a name the table does not have.
    bool setText(const QString& key, const QString& text);

    // Every text a language file can set, in file order (the INFO entries first), for writing
    // a reference language file and for checking shipped ones.
    QList<TAppStringEntry> languageEntries() const;
    // "<Module>.<Field>" of every field, in table order.
    static QStringList fieldNames();

    // A shared English table for callers that were given none.
    static const TAppStrings& english();
};

// `strings`, or the English table when a caller was given none.
inline const TAppStrings& AppStringsOr(const TAppStrings* strings) {
    return strings ? *strings : TAppStrings::english();
}

// Only the escapes: "\n" becomes a line break, "\t" a tab; "%s" stays for a later expansion.
QString ExpandAppEscapes(const QString& text);

// Replaces every "\n" with a line break, every "\t" with a tab, then the first "%s" with
// `arg1` and the first "%s" that remains after that with `arg2`.
QString ExpandAppString(const QString& text, const QString& arg1 = QString(),
                        const QString& arg2 = QString());
