#pragma once

#include <QHash>
#include <QString>

class TSettingsState;

// Result of the enabling rules: which controls are enabled and which encoder panel and audio
// pages are shown. A pure function of the settings state (GetControlEnabling).
struct TControlEnabling {
    // Enabled state of every settings control, plus the actions and buttons the rules name
    // (actBrowseOutDir, actEditOutputDirList, actExploreOutDir, actPreview_Filters,
    // actPreview_Encoding).
    QHash<QString, bool> enabled;
    // "fpVideo_H264_x264", "fpVideo_H265_x265", "fpVideo_H264_Nvidia", "fpVideo_H265_Nvidia",
    // "fpVideo_Xvid", or empty for copy and "None".
    QString videoEncoderPanel;
    QString audioPage; // "MP3", "AAC" or "NONE"
    QString aacPage;   // "LIBFDK" or "FFMPEG"

    // True for names the rules do not mention.
    bool isEnabled(const QString& name) const { return enabled.value(name, true); }
};

// Applies the enabling rules to state. fileListHasRows enables the two preview actions.
TControlEnabling GetControlEnabling(const TSettingsState& state, bool fileListHasRows = false);

// The encoder panel that belongs to a video encoder list index (empty for copy, "None" and
// indexes outside the list).
QString VideoEncoderPanelName(int videoEncoderIndex);
