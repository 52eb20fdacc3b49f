#pragma once

#include <QString>

class TSettingsState;

// The short summary at the right end of a settings panel's title bar, for the panel names
// "fpOutput", "fpVideo", "fpVideo_H264_x264", "fpVideo_H265_x265", "fpVideo_H264_Nvidia",
// "fpVideo_H265_Nvidia", "fpVideo_Xvid", "fpVideoFilters", "fpAudio", "fpAdditional"; empty for
// any other panel ("fpProfile" has none).
QString GetPanelSummary(const TSettingsState& state, const QString& panel);

// Texts of the labels beside the sliders: the volume as position / 100 with two decimals and
// "x" ("1.00x"); brightness and saturation as position / 10 with one decimal ("-0.5", "1.0").
QString AudioVolumeLabelText(int position);
QString TenthsLabelText(int position);
