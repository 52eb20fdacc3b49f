/*
 * Turns the filter settings into FFmpeg's "-vf" option. GetFiltersStr works in two passes: it
 * first copies the settings into ep, then writes the chain from ep, so the record is filled even
 * when no chain comes out. ParseResolutionEntry serves the first pass by turning a list entry into
 * a size, and AdditionalFilters serves the second by adding the user's own lines at the end.
 * AutoVideoBitrate later reads ep.Resolution, so this step has to run before the video options are
 * built.
 */
#include "base/builders/FilterArgs.h"
#include "base/state/ControlNames.h"

#include "base/builders/ArgText.h"
#include "base/core/EncodingParams.h"
#include "base/core/Numbers.h"
#include "base/media/ScanType.h"
#include "base/media/VideoFileInfo.h"
#include "base/state/SettingsState.h"

#include <numbers>

namespace {

// Three rows of red, green, blue and alpha weights, one row per output channel. The rows are equal
// and each sums to 1, so all channels get the same value and the brightness range is kept.
const QString kGrayscale = QStringLiteral("colorchannelmixer=.3:.4:.3:0:.3:.4:.3:0:.3:.4:.3");
const QString kSepia = QStringLiteral("colorchannelmixer=.393:.769:.189:0:.349:.686:.168:0:.272:.534:.131");

// On failure value keeps what it held. ParseResolutionEntry relies on this: its defaults survive
// text that is not a number.
bool tryInt(const QString& text, int& value) {
    qint64 v = 0;
    if (!TryTypedInt(text, v) || v < INT_MIN || v > INT_MAX)
        return false;
    value = int(v);
    return true;
}

// v kept when a multiple of 8, else the nearest multiple (halves to even).
int toMultipleOf8(int v) {
    if (v % 8 == 0)
        return v;
    // 1366 / 8 = 170.75 gives 171 and so 1368; 180 / 8 = 22.5 is a half and goes to the even 22,
    // so 176.
    return int(8 * RoundHalfEven(v / 8.0));
}

// Rounds to a whole pixel, then lifts an odd result to the next even one: 50 percent of 1366 is
// 683, returned as 684.
int percentOf(int percent, int size) {
    int v = int(RoundHalfEven(double(percent) * size / 100.0));
    if (v % 2 != 0)
        ++v;
    return v;
}

} // namespace

// The entry is first tried as "WxH", then as a percentage, and last by its leading sign. The first
// two forms are rounded to multiples of 8; the signed forms overwrite that result with the exact
// numbers typed.
QSize ParseResolutionEntry(const QString& entry, int sourceWidth, int sourceHeight) {
    int a = 2;
    int b = 2;
    QString e = entry;
    e.remove(u' ');
    e = e.trimmed().toLower();

    if (e.contains(u'x')) {
        const qsizetype dash = e.indexOf(u'-');
        // Drops the description after the size. With "1280x720-hd" the height text would otherwise
        // be "720-hd", which is not a number.
        if (dash >= 0)
            e = e.left(dash).trimmed();
        const qsizetype x = e.indexOf(u'x');
        if (x >= 0) {
            tryInt(e.left(x), a);
            e = e.mid(x + 1);
            tryInt(e, b);
        }
    }
    if (e.contains(u'%')) {
        e = e.left(e.indexOf(u'%'));
        int d = 0;
        if (tryInt(e, d)) {
            // For a 1920 x 1080 source "50%" gives 960 and 540; the rounding below keeps 960 and
            // makes 544 of 540 (67.5 goes to 68).
            a = percentOf(d, sourceWidth);
            b = percentOf(d, sourceHeight);
        }
    }
    // The starting value 2 rounds to 0 here, which is how an entry without a readable size ends up
    // as 0. This must come before the signed forms, whose numbers are not rounded.
    int width = toMultipleOf8(a);
    int height = toMultipleOf8(b);

    const qsizetype colon = e.indexOf(u':');
    const QString afterColon = colon >= 0 ? e.mid(colon + 1) : QString();
    if (e.startsWith(u'+')) {
        // "+scalling:640:360" leaves "640:360" after the first colon, and the second colon
        // separates width from height. With one colon missing both sides stay as they were.
        const qsizetype second = afterColon.indexOf(u':');
        if (colon >= 0 && second >= 0) {
            tryInt(afterColon.left(second), width);
            tryInt(afterColon.mid(second + 1), height);
        }
    } else if (e.startsWith(u'|')) {
        if (colon >= 0)
            tryInt(afterColon, height);
        // In the scale filter -2 keeps the aspect ratio and makes the derived side divisible by 2.
        width = -2;
    } else if (e.startsWith(u'-')) {
        if (colon >= 0)
            tryInt(afterColon, width);
        height = -2;
    }
    return {width, height};
}

QString AdditionalFilters(const TSettingsState& state) {
    const QStringList lines = state.lines(ControlNames::meVideoFilters);
    if (lines.join(u'\n').trimmed().isEmpty())
        return {};
    QString result;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        result += line;
        // A line may already end with a comma, so one is added just where it is missing: "hflip,"
        // and "vflip" become "hflip,vflip".
        if (!line.endsWith(u','))
            result += u',';
    }
    if (result.endsWith(u','))
        result.chop(1);
    return result;
}

QString GetFiltersStr(TEncodingParams& ep, const TBuildContext& ctx) {
    const TSettingsState& st = ctx.State;
    // Sizes and scan type come from the first video stream, whichever stream is selected for the
    // job, and the list must not be empty.
    const TVideoStreamInfo& vs = ctx.Info.VideoStreams[0];
    const int sw = vs.Width;
    const int sh = vs.Height;
    const bool convert = ep.bVideoConvert;

    // Step 1: the settings into the record.
    ep.Resolution.OriginalWidth = sw;
    ep.Resolution.OriginalHeight = sh;
    ep.Resolution.NewWidth = 0;
    ep.Resolution.NewHeight = 0;

    ep.FilterDelogo.Enabled = st.checked(ControlNames::chDelogo);
    ep.FilterDelogo.X = st.number(ControlNames::spedDelogoX);
    ep.FilterDelogo.Y = st.number(ControlNames::spedDelogoY);
    ep.FilterDelogo.Width = st.number(ControlNames::spedDelogoWidth);
    ep.FilterDelogo.Height = st.number(ControlNames::spedDelogoHeight);
    ep.FilterDelogo.ShowFrame = st.checked(ControlNames::chDelogo_ShowFrame);

    ep.FiltersDeinterlace.clear();
    if (convert) {
        const int interlacing = st.itemIndex(ControlNames::cbInterlacing);
        // Item 0 deinterlaces when the probed scan type is interlaced, item 1 does so regardless,
        // and other items leave the filter out.
        if (interlacing == 0) {
            if (IsInterlacedScanType(vs.ScanType))
                ep.FiltersDeinterlace = QStringLiteral("yadif");
        } else if (interlacing == 1) {
            ep.FiltersDeinterlace = QStringLiteral("yadif");
        }
    }

    TCropParams& crop = ep.FiltersCrop;
    crop.CropStr.clear();
    crop.Top = st.number(ControlNames::udCropTop);
    crop.Bottom = st.number(ControlNames::udCropBottom);
    crop.Left = st.number(ControlNames::udCropLeft);
    crop.Right = st.number(ControlNames::udCropRight);
    if (convert && (crop.Top > 0 || crop.Bottom > 0 || crop.Left > 0 || crop.Right > 0)) {
        // The filter takes width, height, x and y. A 1920 x 1080 source with 140 cut from top and
        // bottom gives "crop=1920:800:0:140".
        crop.CropStr = QStringLiteral("crop=%1:%2:%3:%4")
                           .arg(sw - crop.Left - crop.Right)
                           .arg(sh - crop.Top - crop.Bottom)
                           .arg(crop.Left)
                           .arg(crop.Top);
    }

    ep.Resolution.ScaleStr.clear();
    const int resolution = st.itemIndex(ControlNames::cbResolution);
    // Item 0 means no chosen size, item 1 takes the two number fields, and higher items are parsed
    // from their text.
    ep.Resolution.Scaling = resolution > 0 && convert;
    if (ep.Resolution.Scaling) {
        if (resolution == 1) {
            ep.Resolution.NewWidth = st.number(ControlNames::udResWidth);
            ep.Resolution.NewHeight = st.number(ControlNames::udResHeight);
        } else {
            const QSize size = ParseResolutionEntry(st.text(ControlNames::cbResolution), sw, sh);
            ep.Resolution.NewWidth = size.width();
            ep.Resolution.NewHeight = size.height();
        }
    } else if (resolution == 0 && convert) {
        // Encoders want even sizes: an odd side grows by one pixel.
        const bool oddW = sw > 0 && sw % 2 != 0;
        const bool oddH = sh > 0 && sh % 2 != 0;
        if (oddW || oddH) {
            // One odd side is enough to need the filter: 853 x 480 becomes "scale=854:0", the 0
            // keeping the height.
            ep.Resolution.Scaling = true;
            if (oddW)
                ep.Resolution.NewWidth = sw + 1;
            if (oddH)
                ep.Resolution.NewHeight = sh + 1;
        }
    }

    ep.FiltersSaturationPos = st.number(ControlNames::tbSaturation);
    // The slider counts tenths, so position 15 stands for 1.5.
    ep.FiltersSaturation = ep.FiltersSaturationPos / 10.0;
    ep.bFiltersSaturation = st.checked(ControlNames::chSaturation) && convert;

    ep.FiltersBrightnessPos = st.number(ControlNames::tbBrightness);
    ep.FiltersBrightness = ep.FiltersBrightnessPos / 10.0;
    ep.bFiltersBrightness = st.checked(ControlNames::chBrightness) && convert;

    ep.FiltersConvertColors = st.itemIndex(ControlNames::cbConvertColors) == 1 ? kSepia : kGrayscale;
    ep.bFiltersConvertColors = st.checked(ControlNames::chConvertColors) && convert;

    ep.bFiltersFlipHorizontal = st.checked(ControlNames::chFlipHorizontal);
    ep.bFiltersFlipVertical = st.checked(ControlNames::chFlipVertical);
    ep.bFiltersNegative = st.checked(ControlNames::chNegative);
    ep.bFiltersRotate = st.checked(ControlNames::chRotate);

    int rotate = 0;
    if (!tryInt(st.text(ControlNames::cbRotate), rotate))
        rotate = 0;
    ep.FiltersRotate = rotate;

    ep.VideoAspect.clear();
    QString aspect = st.text(ControlNames::cbVideoAspect).trimmed().toUpper();
    const qsizetype comma = aspect.indexOf(u',');
    // A comma separates filters and a colon separates options, so neither may stay in the value:
    // "2,35" becomes "2.35" and "16:9" becomes "16/9".
    if (comma >= 0)
        aspect[comma] = u'.';
    const qsizetype colon = aspect.indexOf(u':');
    if (colon >= 0)
        aspect[colon] = u'/';
    // The aspect lands inside the filter argument: a quote, a blank or a line break would split
    // the command line (or a script that shows it), so none survives.
    aspect = RemoveDoubleQuotes(aspect);
    aspect.removeIf([](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
    if (aspect != ctx.Env.AutoWord.trimmed().toUpper() && !aspect.isEmpty())
        ep.VideoAspect = aspect;

    // Step 2: the chain.
    if (!convert)
        return {};
    // Each piece brings its own leading comma, so any of them may come first; the surplus comma is
    // removed at the end. The order matters: the logo position and the crop are in source pixels
    // and so come before scaling, and deinterlacing comes before scaling would blend the two
    // fields.
    QString s = QStringLiteral("-vf ");
    if (ep.FilterDelogo.Enabled) {
        s += QStringLiteral(",delogo=x=%1:y=%2:w=%3:h=%4")
                 .arg(ep.FilterDelogo.X)
                 .arg(ep.FilterDelogo.Y)
                 .arg(ep.FilterDelogo.Width)
                 .arg(ep.FilterDelogo.Height);
        if (ep.FilterDelogo.ShowFrame)
            s += QStringLiteral(":show=1");
    }
    if (!ep.FiltersDeinterlace.isEmpty())
        s += u',' + ep.FiltersDeinterlace;
    if (!crop.CropStr.isEmpty())
        s += u',' + crop.CropStr;
    if (ep.Resolution.Scaling)
        s += QStringLiteral(",scale=%1:%2").arg(ep.Resolution.NewWidth).arg(ep.Resolution.NewHeight);
    if (ep.bFiltersSaturation || ep.bFiltersBrightness) {
        QString h;
        if (ep.bFiltersSaturation)
            h += QStringLiteral("s=") + FloatToDotStrFixed(ep.FiltersSaturation, 1);
        if (ep.bFiltersBrightness)
            h += QStringLiteral(":b=") + FloatToDotStrFixed(ep.FiltersBrightness, 1);
        // With brightness alone the text starts with the separator, so ":b=0.2" must become
        // "b=0.2".
        if (h.startsWith(u':'))
            h.remove(0, 1);
        s += QStringLiteral(",hue=") + h;
    }
    if (ep.bFiltersConvertColors)
        s += u',' + ep.FiltersConvertColors;
    if (ep.bFiltersFlipHorizontal)
        s += QStringLiteral(",hflip");
    if (ep.bFiltersFlipVertical)
        s += QStringLiteral(",vflip");
    if (ep.bFiltersNegative)
        s += QStringLiteral(",negate");
    // The filter expects radians: 90 degrees is written as 1.5708.
    if (ep.bFiltersRotate)
        s += QStringLiteral(",rotate=") + FloatToDotStrFixed(ep.FiltersRotate * std::numbers::pi / 180.0, 4);
    if (!ep.VideoAspect.isEmpty())
        s += QStringLiteral(",setdar=") + ep.VideoAspect;
    const QString user = AdditionalFilters(st);
    if (!user.isEmpty())
        s += u',' + user;

    // Index 4 is the first character after "-vf ", so "-vf ,hflip" becomes "-vf hflip".
    if (s.startsWith(QStringLiteral("-vf ,")))
        s.remove(4, 1);
    s = s.trimmed();
    // With no filter the bare option must go too, or FFmpeg would take the next argument as its
    // value.
    if (s == u"-vf")
        return {};
    return s;
}
