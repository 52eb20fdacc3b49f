#include "base/state/PanelSummaries.h"

#include "base/core/Numbers.h"
#include "base/state/SettingsState.h"

namespace {

QString S(const char* text) {
    return QString::fromLatin1(text);
}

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
        return S(secondMode) + u'=' + QString::number(s.itemIndex(u"cb" + prefix + S(secondMode)));
    if (mode == 2)
        return u"QP=" + QString::number(s.itemIndex(u"cb" + prefix + u"QP"));
    return {};
}

bool otherFilterActive(const TSettingsState& s) {
    if (s.itemIndex(S("cbInterlacing")) != 0)
        return true;
    for (const char* check : {"chConvertColors", "chBrightness", "chSaturation", "chFlipHorizontal",
                              "chFlipVertical", "chRotate", "chNegative", "chDelogo"})
        if (s.checked(S(check)))
            return true;
    for (const char* crop : {"udCropTop", "udCropBottom", "udCropLeft", "udCropRight"})
        if (s.number(S(crop)) != 0)
            return true;
    return !s.lines(S("meVideoFilters")).join(u'\n').trimmed().isEmpty();
}

QString filtersSummary(const TSettingsState& s) {
    QString text = s.itemIndex(S("cbResolution")) == 1 ? QString::number(s.number(S("udResWidth"))) + u'x' +
                                                             QString::number(s.number(S("udResHeight")))
                                                       : s.text(S("cbResolution"));
    if (otherFilterActive(s))
        text += S(" / *");
    if (text.startsWith(u"- "))
        text.remove(0, 2);
    if (text.startsWith(u"| "))
        text.remove(0, 2);
    return text;
}

} // namespace

QString GetPanelSummary(const TSettingsState& s, const QString& panel) {
    if (panel == u"fpOutput")
        return s.itemIndex(S("cbOutDirMode")) == 4 ? s.text(S("cbOutDir")).trimmed()
                                                   : s.text(S("cbOutDirMode"));
    if (panel == u"fpVideo")
        return firstColumn(s, S("cbVideoEncoder")) + u" / " + firstColumn(s, S("cbVideoDecoder"));
    if (panel == u"fpVideo_H264_x264")
        return encoderSummary(s, S("H264_x264_"), "CRF");
    if (panel == u"fpVideo_H265_x265")
        return encoderSummary(s, S("H265_x265_"), "CRF");
    if (panel == u"fpVideo_H264_Nvidia")
        return encoderSummary(s, S("H264_Nvidia_"), "CQ");
    if (panel == u"fpVideo_H265_Nvidia")
        return encoderSummary(s, S("H265_Nvidia_"), "CQ");
    if (panel == u"fpVideo_Xvid")
        return s.itemIndex(S("cbXvid_EncodingMode")) == 0
                   ? u"B=" + s.text(S("cbXvid_Bitrate")).trimmed()
                   : u"Q=" + QString::number(s.itemIndex(S("cbXvid_Quality")) + 1);
    if (panel == u"fpVideoFilters")
        return filtersSummary(s);
    if (panel == u"fpAudio")
        return s.text(S("cbAudioCodec"));
    if (panel == u"fpAdditional") {
        const bool any = !s.lines(S("meParams")).join(u'\n').isEmpty() || s.checked(S("chTimeStart")) ||
                         s.checked(S("chTimeEnd"));
        return any ? S("*") : QString();
    }
    return {};
}

QString AudioVolumeLabelText(int position) {
    return FloatToDotStrFixed(position / 100.0, 2) + u'x';
}

QString TenthsLabelText(int position) {
    return FloatToDotStrFixed(position / 10.0, 1);
}
