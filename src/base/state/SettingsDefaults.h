#pragma once

class TSettingsState;

// The "Default" operations of the settings panels. Each restores the defaults of its panel;
// applying the enabling rules afterwards is up to the caller (GetControlEnabling).

// Every encoder setting: video (with every encoder panel and the filters), audio (with AAC and
// MP3), the extra arguments, the after-conversion action and the time range. The Output panel
// is not touched: it belongs to the main settings file.
void SetDefaultParams(TSettingsState& state);

void SetDefaultParams_Video(TSettingsState& state); // video panel, encoder panels, filters
void SetDefaultParams_H264_x264(TSettingsState& state);
void SetDefaultParams_H265_x265(TSettingsState& state);
void SetDefaultParams_H264_Nvidia(TSettingsState& state);
void SetDefaultParams_H265_Nvidia(TSettingsState& state);
void SetDefaultParams_Xvid(TSettingsState& state);
void SetDefaultParams_VideoFilters(TSettingsState& state);
void SetDefaultParams_Audio(TSettingsState& state); // audio panel, then AAC and MP3
void SetDefaultParams_AAC(TSettingsState& state);
void SetDefaultParams_MP3(TSettingsState& state);
