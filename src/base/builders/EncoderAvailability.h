#pragma once

#include <QSet>
#include <QString>

// Which of the encoders the settings lists offer the located FFmpeg can really use.
struct TEncoderAvailability {
    bool Known = false;     // the check ran (false: everything counts as usable)
    QSet<QString> Encoders; // encoder names the program lists
    bool NvencH264 = true;  // a one-frame h264_nvenc encode succeeded
    bool NvencHevc = true;  // a one-frame hevc_nvenc encode succeeded

    bool hasEncoder(const QString& name) const { return !Known || Encoders.contains(name); }
    bool operator==(const TEncoderAvailability&) const = default;
};

// Asks ffmpegExe for its encoders and, for each NVENC encoder it lists, tries a one-frame test
// encode. The answer is kept in cacheFile (an INI file; empty: no cache) under the program's
// path together with its size and modification time, so the same program is asked only once.
// Blocks for up to a few seconds: run it off the GUI thread. Unknown (Known false) when the
// program cannot be run.
TEncoderAvailability CheckEncoderAvailability(const QString& ffmpegExe, const QString& cacheFile);
