#pragma once

#include "base/builders/BuildEnvironment.h"
#include "base/builders/ChapterRange.h"

#include <QStringList>

#include <optional>

class TSettingsState;
struct TVideoFileInfo;

// Everything one build reads: the settings, the probed file, the machine and, for a chapter row,
// the chapter's range. The builders only read it; the result goes into TEncodingParams.
struct TBuildContext {
    TBuildContext(const TSettingsState& state, const TVideoFileInfo& info, TBuildEnvironment env = {},
                  std::optional<TChapterRange> chapter = std::nullopt, QStringList* errors = nullptr)
        : State(state), Info(info), Env(std::move(env)), Chapter(chapter), Errors(errors) {}

    const TSettingsState& State;
    const TVideoFileInfo& Info;
    TBuildEnvironment Env;
    std::optional<TChapterRange> Chapter;
    // When set, every invalid entry adds its message here (the fragment becomes "ERROR" either way).
    QStringList* Errors = nullptr;
};
