/*
 * Computes the captions of the footer row from the list. One walk over the rows gathers the sums
 * and feeds a TAverage for each averaged column; afterwards only totals and averages above zero
 * are turned into text, with the same formatting functions as the cells.
 */
#include "base/filelist/FileListFooter.h"

#include "base/core/AppStrings.h"
#include "base/core/Numbers.h"
#include "base/filelist/FileListModel.h"
#include "base/media/ProbeOutputParser.h"

using namespace Qt::StringLiterals;

namespace {

// Averages only the positive values, so files without a value do not pull the result down: 1000, 0
// and 3000 give 4000 / 2 = 2000.
struct TAverage {
    double sum = 0;
    int count = 0;
    void add(double v) {
        if (v > 0) {
            sum += v;
            ++count;
        }
    }
};

} // namespace

TFileListFooter CalcFooter(const TFileListModel& list, const TAppStrings* strings) {
    TFileListFooter f;
    // With no rows even the two counts stay blank rather than showing 0.
    if (list.rowCount() == 0)
        return f;
    const auto set = [&](TFileListColumn c, const QString& text) { f.Captions[std::size_t(c)] = text; };
    set(colNo, GroupThousands(list.rowCount()));
    set(colActive, GroupThousands(list.GetNgCheckedCount()));

    qint64 size = 0, duration = 0, videoSize = 0, audioSize = 0;
    TAverage videoBitrate, fps, bpp, audioBitrate;
    for (const TFileListRow& r : list.rows()) {
        if (!r.bActive)
            continue;
        size += r.Size;
        duration += r.Duration;
        videoSize += r.VideoStreamSize;
        if (r.AudioStreamSize > 0)
            audioSize += r.AudioStreamSize;
        videoBitrate.add(r.VideoBitrate);
        fps.add(r.VideoFPS);
        bpp.add(r.VideoBpp);
        audioBitrate.add(r.AudioBitrate);
    }
    if (size > 0)
        set(colSize, SizeToStr(size, u" bytes"_s));
    if (duration > 0)
        set(colDuration, MillisecondsToHms(duration));
    if (videoSize > 0)
        set(colVideoStreamSize, SizeToStr(videoSize));
    if (audioSize > 0)
        set(colAudioStreamSize, SizeToStr(audioSize));

    const QString avg = AppStringsOr(strings).Main.AverageShort;
    const auto average = [&](TFileListColumn c, const TAverage& a, int decimals) {
        // The count is tested first, which avoids dividing by zero when no checked row had a
        // positive value.
        if (a.count > 0 && a.sum / a.count > 0)
            set(c, avg + u"  "_s + LocaleDecimals(a.sum / a.count, decimals));
    };
    average(colVideoBitrate, videoBitrate, 2);
    average(colVideoFPS, fps, 2);
    average(colVideoBpp, bpp, 3);
    average(colAudioBitrate, audioBitrate, 2);
    return f;
}
