/*
 * Builds the short texts shown for settings panels and sliders from the current control values.
 * GetPanelSummary picks a rule by the panel's name and leaves encoder and filter panels to the
 * helpers above it. The state is taken as const throughout, so asking for a summary changes no
 * setting. A panel name that matches no rule falls through to an empty text.
 */
#include "base/state/PanelSummaries.h"

#include "base/core/Numbers.h"
#include "base/state/ControlNames.h"
#include "base/state/SettingsState.h"

using namespace Qt::StringLiterals;

namespace {

// An item without columns falls back to the control's whole text, so a plain list still gives a
// usable summary.
QString firstColumn(const TSettingsState& s, const QString& name) {
    const QStringList columns = s.itemColumns(name, s.itemIndex(name));
    return columns.isEmpty() ? s.text(name) : columns.first();
}

// Encoder panels: bit rate, or the index of the quality list of the chosen mode.
QString encoderSummary(const TSettingsState& s, const QString& prefix, const char* secondMode) {
    // Control names are put together from the prefix, and `secondMode` is both label and name
    // ending: "CRF" with "H264_x264_" reads cbH264_x264_CRF, and item 23 there gives "CRF=23".
    const int mode = s.itemIndex(u"cb" + prefix + u"EncodingMode");
    if (mode == 0)
        return u"B=" + s.text(u"cb" + prefix + u"Bitrate").trimmed();
    if (mode == 1)
        return QString::fromLatin1(secondMode) + u'=' +
               QString::number(s.itemIndex(u"cb" + prefix + QString::fromLatin1(secondMode)));
    if (mode == 2)
        return u"QP=" + QString::number(s.itemIndex(u"cb" + prefix + u"QP"));
    // Reached for other modes and for no selection; the panel then has no summary.
    return {};
}

// The resolution is left out here because filtersSummary already shows it as text.
bool otherFilterActive(const TSettingsState& s) {
    if (s.itemIndex(ControlNames::cbInterlacing) != 0)
        return true;
    namespace N = ControlNames;
    for (const QString& check : {N::chConvertColors, N::chBrightness, N::chSaturation, N::chFlipHorizontal,
                                 N::chFlipVertical, N::chRotate, N::chNegative, N::chDelogo})
        if (s.checked(check))
            return true;
    for (const QString& crop : {N::udCropTop, N::udCropBottom, N::udCropLeft, N::udCropRight})
        if (s.number(crop) != 0)
            return true;
    // Lines holding only blanks do not count as a filter.
    return !s.lines(ControlNames::meVideoFilters).join(u'\n').trimmed().isEmpty();
}

// With item 1 chosen the two size boxes are shown, so 1280 and 720 with a flip checked give
// "1280x720 / *".
QString filtersSummary(const TSettingsState& s) {
    QString text = s.itemIndex(ControlNames::cbResolution) == 1
                       ? QString::number(s.number(ControlNames::udResWidth)) + u'x' +
                             QString::number(s.number(ControlNames::udResHeight))
                       : s.text(ControlNames::cbResolution);
    if (otherFilterActive(s))
        text += u" / *"_s;
    // The two markers are tested one after the other, so "- | x" becomes "x" while "| - x" keeps
    // its "- ".
    if (text.startsWith(u"- "))
        text.remove(0, 2);
    if (text.startsWith(u"| "))
        text.remove(0, 2);
    return text;
}

} // namespace

QString GetPanelSummary(const TSettingsState& s, const QString& panel) {
    if (panel == u"fpOutput")
        return s.itemIndex(ControlNames::cbOutDirMode) == 4 ? s.text(ControlNames::cbOutDir).trimmed()
                                                            : s.text(ControlNames::cbOutDirMode);
    if (panel == u"fpVideo")
        return firstColumn(s, ControlNames::cbVideoEncoder) + u" / " +
               firstColumn(s, ControlNames::cbVideoDecoder);
    if (panel == u"fpVideo_H264_x264")
        return encoderSummary(s, u"H264_x264_"_s, "CRF");
    if (panel == u"fpVideo_H265_x265")
        return encoderSummary(s, u"H265_x265_"_s, "CRF");
    if (panel == u"fpVideo_H264_Nvidia")
        return encoderSummary(s, u"H264_Nvidia_"_s, "CQ");
    if (panel == u"fpVideo_H265_Nvidia")
        return encoderSummary(s, u"H265_Nvidia_"_s, "CQ");
    // Quality is shown counted from one: item 0 gives "Q=1".
    if (panel == u"fpVideo_Xvid")
        return s.itemIndex(ControlNames::cbXvid_EncodingMode) == 0
                   ? u"B=" + s.text(ControlNames::cbXvid_Bitrate).trimmed()
                   : u"Q=" + QString::number(s.itemIndex(ControlNames::cbXvid_Quality) + 1);
    if (panel == u"fpVideoFilters")
        return filtersSummary(s);
    if (panel == u"fpAudio")
        return s.text(ControlNames::cbAudioCodec);
    if (panel == u"fpAdditional") {
        // The joined text is not trimmed here, so a line of blanks is enough for the star.
        const bool any = !s.lines(ControlNames::meParams).join(u'\n').isEmpty() ||
                         s.checked(ControlNames::chTimeStart) || s.checked(ControlNames::chTimeEnd);
        return any ? u"*"_s : QString();
    }
    return {};
}

QString AudioVolumeLabelText(int position) {
    return FloatToDotStrFixed(position / 100.0, 2) + u'x';
}

QString TenthsLabelText(int position) {
    return FloatToDotStrFixed(position / 10.0, 1);
}
