/*
 * Restores factory settings panel by panel by asking the state to reset the schema group whose
 * name is passed. The panel functions each name one group, while the video, audio and full
 * variants call them in turn inside a bulk change. Listeners therefore hear once, after the last
 * group is done, and only if something really changed.
 */
#include "base/state/SettingsDefaults.h"

#include "base/state/SettingsState.h"

void SetDefaultParams_H264_x264(TSettingsState& state) {
    state.resetGroup(QStringLiteral("H264_x264"));
}
void SetDefaultParams_H265_x265(TSettingsState& state) {
    state.resetGroup(QStringLiteral("H265_x265"));
}
void SetDefaultParams_H264_Nvidia(TSettingsState& state) {
    state.resetGroup(QStringLiteral("H264_Nvidia"));
}
void SetDefaultParams_H265_Nvidia(TSettingsState& state) {
    state.resetGroup(QStringLiteral("H265_Nvidia"));
}
void SetDefaultParams_Xvid(TSettingsState& state) {
    state.resetGroup(QStringLiteral("Xvid"));
}
void SetDefaultParams_VideoFilters(TSettingsState& state) {
    state.resetGroup(QStringLiteral("VideoFilters"));
}
void SetDefaultParams_AAC(TSettingsState& state) {
    state.resetGroup(QStringLiteral("AAC"));
}
void SetDefaultParams_MP3(TSettingsState& state) {
    state.resetGroup(QStringLiteral("MP3"));
}

void SetDefaultParams_Video(TSettingsState& state) {
    // The nested resets open bulk changes of their own; this outer one keeps the depth above zero
    // between them, so they cannot each emit a signal.
    const TSettingsState::TBulkChange bulk(state);
    // Group names are compared whole, so "Video" does not take in "VideoFilters".
    state.resetGroup(QStringLiteral("Video"));
    SetDefaultParams_H264_x264(state);
    SetDefaultParams_H265_x265(state);
    SetDefaultParams_H264_Nvidia(state);
    SetDefaultParams_H265_Nvidia(state);
    SetDefaultParams_Xvid(state);
    SetDefaultParams_VideoFilters(state);
}

void SetDefaultParams_Audio(TSettingsState& state) {
    const TSettingsState::TBulkChange bulk(state);
    state.resetGroup(QStringLiteral("Audio"));
    SetDefaultParams_AAC(state);
    SetDefaultParams_MP3(state);
}

void SetDefaultParams(TSettingsState& state) {
    const TSettingsState::TBulkChange bulk(state);
    SetDefaultParams_Video(state);
    SetDefaultParams_Audio(state);
    // Extra arguments, after-conversion action and the time range (all eight up-downs to 0).
    state.resetGroup(QStringLiteral("Additional"));
}
