/*
 * Decides which lines of encoder output are noise and removes them from a list in place.
 * IsEncoderNoiseLine tests a line against three tables in turn, by prefix, by part and by pair,
 * and the first hit settles it. Both filter functions rest on that test: ApplyNoiseFilter covers
 * the whole list, while ApplyNoiseFilterFrom leaves the lines before a given index alone, for
 * callers that filtered those earlier.
 */
#include "base/driver/NoiseFilter.h"

#include <algorithm>
#include <array>

namespace {

// Compared at the start of the line, ignoring case; the leading blanks are part of the texts.
constexpr std::array<QLatin1StringView, 20> kNoisePrefixes = {
    QLatin1StringView("FFmpeg version"),
    QLatin1StringView("  configuration:"),
    QLatin1StringView("  built with gcc"),
    QLatin1StringView("  libavutil "),
    QLatin1StringView("  libavcodec "),
    QLatin1StringView("  libavresample "),
    QLatin1StringView("  libavformat "),
    QLatin1StringView("  libavdevice "),
    QLatin1StringView("  libswscale"),
    QLatin1StringView("  libpostproc"),
    QLatin1StringView("  built on "),
    QLatin1StringView("  libavcore "),
    QLatin1StringView("  libavfilter "),
    QLatin1StringView("  libswresample "),
    QLatin1StringView("Unable to parse option value"),
    QLatin1StringView("Multiple frames in a packet from stream"),
    QLatin1StringView("[mpeg4 @ 01478BD0]"),
    QLatin1StringView("-async is forwarded"),
    QLatin1StringView("Press [q] to stop"),
    QLatin1StringView("Past duration"),
};

// Found anywhere in the line, case-sensitive.
constexpr std::array<QLatin1StringView, 19> kNoiseParts = {
    QLatin1StringView("Note: libopencore_amrnb supports dtx"),
    QLatin1StringView("The requested thread algorithm is not supported with this thread library."),
    QLatin1StringView("Buffering several frames is not supported. Please consume all available"),
    QLatin1StringView("Warning, extension is not"),
    QLatin1StringView("ff asf skip"),
    QLatin1StringView("ff asf bad header"),
    QLatin1StringView("freeing incomplete packet size"),
    QLatin1StringView("Last message repeated"),
    QLatin1StringView("Invalid and inefficient vfw-avi packed B frames detected"),
    QLatin1StringView("Invalid data found when processing input"),
    QLatin1StringView("Header missing"),
    QLatin1StringView("start time is not set in estimate_timings_from_pts"),
    QLatin1StringView("Consider increasing the value for the"),
    QLatin1StringView("Application provided invalid, non monotonically increasing"),
    QLatin1StringView("Non-monotonous DTS in output stream"),
    QLatin1StringView("Queue input is backward in time"),
    QLatin1StringView("Not yet implemented in FFmpeg, patches welcome"),
    QLatin1StringView("Update your FFmpeg version to the newest one from Git"),
    QLatin1StringView("Using AVStream.codec to pass codec parameters to muxers is deprecated"),
};

struct NoisePair {
    QLatin1StringView first;
    QLatin1StringView second;
};

// A line is noise when it holds both texts of a pair (case-sensitive).
constexpr std::array<NoisePair, 9> kNoisePairs = {{
    {QLatin1StringView("h263 @"), QLatin1StringView("warning, clipping")},
    {QLatin1StringView("vcd"), QLatin1StringView("buffer underflow")},
    {QLatin1StringView("mpeg4"), QLatin1StringView("Error at MB:")},
    {QLatin1StringView("mpeg4"), QLatin1StringView("concealing")},
    {QLatin1StringView("mpeg @"), QLatin1StringView("Invalid timestamps")},
    {QLatin1StringView("mpegts"), QLatin1StringView("hdmv_pgs_subtitle")},
    {QLatin1StringView("amrnb"), QLatin1StringView("Corrupt bitstream")},
    {QLatin1StringView("swscaler"), QLatin1StringView("deprecated pixel format used, make sure")},
    {QLatin1StringView("overread"), QLatin1StringView("enddists:")},
}};

} // namespace

bool IsEncoderNoiseLine(const QString& line) {
    // Trimming is used for this test only, so a line of blanks counts as noise. The tables are
    // compared with the untrimmed line, since some prefixes begin with two blanks: "libavutil " at
    // the very start of a line does not match "  libavutil ".
    if (line.trimmed().isEmpty())
        return true;
    for (const auto prefix : kNoisePrefixes) {
        // Ignoring case lets "ffmpeg version" match the entry "FFmpeg version". The text must
        // stand at the start; the same words later in a line do not count here.
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    for (const auto part : kNoiseParts) {
        if (line.contains(part))
            return true;
    }
    for (const auto& pair : kNoisePairs) {
        // Both texts are needed, in either order. "[mpeg4 @ 0x1] concealing errors" is dropped,
        // while a line that only mentions "mpeg4" passes this test.
        if (line.contains(pair.first) && line.contains(pair.second))
            return true;
    }
    return false;
}

void ApplyNoiseFilter(QStringList& lines) {
    ApplyNoiseFilterFrom(lines, 0);
}

void ApplyNoiseFilterFrom(QStringList& lines, qsizetype from) {
    // Going backwards keeps removeAt from shifting lines not yet tested: in "a", "", "b" index 1
    // is removed and index 0 is still "a". A negative start counts as 0; an empty list or a start
    // past the end leaves the loop without a pass.
    for (qsizetype i = lines.size() - 1; i >= std::max<qsizetype>(0, from); --i) {
        if (IsEncoderNoiseLine(lines.at(i)))
            lines.removeAt(i);
    }
}
