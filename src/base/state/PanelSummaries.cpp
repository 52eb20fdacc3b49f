#include "base/state/PanelSummaries.h"

#include "base/core/Numbers.h"
#include "base/state/SettingsState.h"

using namespace Qt::StringLiterals;

namespace {

QString firstColumn(const TSettingsState& s, const QString& name) {
    const QStringList columns = s.itemColumns(name, s.itemIndex(name));
    return columns.isEmpty() ? s.text(name) : columns.first();
}

// Encoder panels: bit rate, or the index of the quality list of the chosen mode.
QString encoderSummary(const TSettingsState& s, const QString& prefix, const char* secondMode) {
    const int mode = s.itemIndex(u"cb" + prefix + u"EncodingMode");
    if (mode == 0)
        return u"B=" + s.text(u"cb" + prefix + u"Bitrate").trimmed();
    if (mode == 1)
        return QString::fromLatin1(secondMode) + u'=' +
               QString::number(s.itemIndex(u"cb" + prefix + QString::fromLatin1(secondMode)));
    if (mode == 2)
        return u"QP=" + QString::number(s.itemIndex(u"cb" + prefix + u"QP"));
    return {};
}

bool otherFilterActive(const TSettingsState& s) {
    if (s.itemIndex(u"cbInterlacing"_s) != 0)
        return true;
    for (const char* check : {"chConvertColors", "chBrightness", "chSaturation", "chFlipHorizontal",
                              "chFlipVertical", "chRotate", "chNegative", "chDelogo"})
        if (s.checked(QString::fromLatin1(check)))
            return true;
    for (const char* crop : {"udCropTop", "udCropBottom", "udCropLeft", "udCropRight"})
        if (s.number(QString::fromLatin1(crop)) != 0)
            return true;
    return !s.lines(u"meVideoFilters"_s).join(u'\n').trimmed().isEmpty();
}

QString filtersSummary(const TSettingsState& s) {
    QString text = s.itemIndex(u"cbResolution"_s) == 1 ? QString::number(s.number(u"udResWidth"_s)) + u'x' +
                                                             QString::number(s.number(u"udResHeight"_s))
                                                       : s.text(u"cbResolution"_s);
    if (otherFilterActive(s))
        text += u" / *"_s;
    if (text.startsWith(u"- "))
        text.remove(0, 2);
    if (text.startsWith(u"| "))
        text.remove(0, 2);
    return text;
}

} // namespace

QString GetPanelSummary(const TSettingsState& s, const QString& panel) {
    if (panel == u"fpOutput")
        return s.itemIndex(u"cbOutDirMode"_s) == 4 ? s.text(u"cbOutDir"_s).trimmed()
                                                   : s.text(u"cbOutDirMode"_s);
    if (panel == u"fpVideo")
        return firstColumn(s, u"cbVideoEncoder"_s) + u" / " + firstColumn(s, u"cbVideoDecoder"_s);
    if (panel == u"fpVideo_H264_x264")
        return encoderSummary(s, u"H264_x264_"_s, "CRF");
    if (panel == u"fpVideo_H265_x265")
        return encoderSummary(s, u"H265_x265_"_s, "CRF");
    if (panel == u"fpVideo_H264_Nvidia")
        return encoderSummary(s, u"H264_Nvidia_"_s, "CQ");
    if (panel == u"fpVideo_H265_Nvidia")
        return encoderSummary(s, u"H265_Nvidia_"_s, "CQ");
    if (panel == u"fpVideo_Xvid")
        return s.itemIndex(u"cbXvid_EncodingMode"_s) == 0
                   ? u"B=" + s.text(u"cbXvid_Bitrate"_s).trimmed()
                   : u"Q=" + QString::number(s.itemIndex(u"cbXvid_Quality"_s) + 1);
    if (panel == u"fpVideoFilters")
        return filtersSummary(s);
    if (panel == u"fpAudio")
        return s.text(u"cbAudioCodec"_s);
    if (panel == u"fpAdditional") {
        const bool any = !s.lines(u"meParams"_s).join(u'\n').isEmpty() || s.checked(u"chTimeStart"_s) ||
                         s.checked(u"chTimeEnd"_s);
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
