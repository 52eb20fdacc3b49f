#include "base/core/AppStrings.h"

TAppStrings::TAppStrings() {
    SetEN();
}

QString TAppStrings::text(const QString& key) const {
    return FTexts.value(key);
}

void TAppStrings::SetEN() {
    static const char* const kEnglish[][2] = {
        {"Main.Yes", "Yes"},
        {"Main.No", "No"},
        {"Main.Auto", "Auto"},
        {"Main.Custom", "Custom"},
        {"Main.cbInterlacing_Deinterlace", "Deinterlace"},
        {"Main.cbInterlacing_KeepOriginal", "Keep original"},
        {"Main.cbProfile_TheLastSessionSettings", "The last session settings"},
        {"Main.cbProfile_DefaultSettings", "Encoder default settings"},
        {"Main.dlgSaveProfile_Filter", "Ini files (*.INI)"},
        {"Main.dlgOpenProfile_Filter", "Ini files (*.INI)"},
        {"Main.OutDirMode_TheSame", "The same as input file"},
        {"Main.OutDirMode_Desktop", "System folder: Desktop"},
        {"Main.OutDirMode_MyVideos", "System folder: My Videos"},
        {"Main.OutDirMode_MyDocuments", "System folder: My Documents"},
        {"Main.OutDirMode_Custom", "Custom"},
        {"Main.cbAfterConversion_DoNothing", "Do nothing"},
        {"Main.cbAfterConversion_CloseApplication", "Close application"},
        {"Main.cbAfterConversion_CloseWindows", "Close Windows"},
        {"Main.cbOutputExists_Rename", "Rename file"},
        {"Main.cbOutputExists_Overwrite", "Overwrite it"},
        {"Main.cbOutputExists_Skip", "Skip file"},
        {"Main.VideoCodec_Copy", "Copy original video stream"},
        {"Main.VideoCodec_None", "No video stream"},
        {"Main.AudioCodec_Copy", "Copy original audio stream"},
        {"Main.AudioCodec_None", "No audio stream"},
        {"Main.FirstVideoStream", "(first video stream)"},
        {"Main.FirstAudioTrack", "(first audio track)"},
        {"Main.AudioLanguageUndefined", "(undefined)"},
    };
    for (const auto& entry : kEnglish)
        FTexts.insert(QString::fromUtf8(entry[0]), QString::fromUtf8(entry[1]));
}

const TAppStrings& TAppStrings::english() {
    static const TAppStrings table;
    return table;
}
