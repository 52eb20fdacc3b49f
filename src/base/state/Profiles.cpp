#include "base/state/Profiles.h"

#include "base/core/AppStrings.h"
#include "base/core/Numbers.h"
#include "base/core/QepMemIniFile.h"
#include "base/state/IniFileHelper.h"
#include "base/state/SettingsState.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString S(const char* text) {
    return QString::fromLatin1(text);
}

const char* const kVideoEncoderWords[] = {"x264", "x265", "h264-nvidia", "h265-nvidia",
                                          "xvid", "copy", "none"};
const char* const kVideoDecoderWords[] = {"",
                                          "ffmpeg",
                                          "nvidia-cuda",
                                          "nvidia-cuvid-h264",
                                          "nvidia-cuvid-h265",
                                          "nvidia-cuvid-vc1",
                                          "nvidia-cuvid-av1",
                                          "nvidia-cuvid-vp8",
                                          "nvidia-cuvid-vp9",
                                          "nvidia-cuvid-mpeg4"};
const char* const kStereoModeWords[] = {"Auto", "Stereo", "JointStereo"};

constexpr int kMaxMemoLines = 100;

bool isInteger(const QString& text, int* value = nullptr) {
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    if (!re.match(text).hasMatch())
        return false;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// Profile reading and writing over one store; sections are passed explicitly.
class TProfileIo {
public:
    TProfileIo(TQepMemIniFile& ini, const TAppStrings& strings) : Ini(ini), Auto(AutoText(strings)) {}

    TQepMemIniFile& Ini;
    QString Auto;

    bool isAuto(const QString& text) const { return text.trimmed().compare(Auto, Qt::CaseInsensitive) == 0; }

    // Number box: the text, empty for "Auto".
    void writeNumberBox(const QString& sec, const QString& key, const TSettingsState& s,
                        const QString& name) {
        const QString text = s.text(name).trimmed();
        Ini.WriteString(sec, key, isAuto(text) ? QString() : text);
    }

    // Number box: blanks removed; a number selects its item (inserted as item 1 when missing),
    // anything else selects "Auto".
    void readNumberBox(const QString& sec, const QString& key, TSettingsState& s, const QString& name,
                       bool fractional) {
        const QString text = withoutBlanks(Ini.ReadString(sec, key, s.text(name)));
        double number = 0;
        const bool isNumber = fractional ? TryStrToDecimal(text, number) : isInteger(text);
        if (!isNumber) {
            s.setItemIndex(name, 0);
            return;
        }
        // Items are compared without their blanks too, so "44100" finds "44 100".
        const QStringList items = s.items(name);
        for (int i = 0; i < items.size(); ++i) {
            if (withoutBlanks(items.at(i)).compare(text, Qt::CaseInsensitive) == 0) {
                s.setItemIndex(name, i);
                return;
            }
        }
        s.insertItem(name, 1, text);
        s.setItemIndex(name, 1);
    }

    void writeThreadsBox(const QString& sec, const TSettingsState& s, const QString& name) {
        const QString text = s.text(name).trimmed();
        Ini.WriteString(sec, name, isInteger(text) ? text : QString());
    }

    void readThreadsBox(const QString& sec, TSettingsState& s, const QString& name) {
        const QString text = Ini.ReadString(sec, name, QString()).trimmed();
        if (!isInteger(text)) {
            s.setItemIndex(name, 0);
            return;
        }
        const QStringList items = s.items(name);
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).compare(text, Qt::CaseInsensitive) == 0) {
                s.setItemIndex(name, i);
                return;
            }
        }
        s.insertItem(name, int(items.size()), text);
        s.setItemIndex(name, int(items.size()));
    }

    // An index key whose value outside the list gives `fallback`.
    void readIndexOr(const QString& sec, const QString& key, TSettingsState& s, const QString& name,
                     int fallback) {
        const int index = Ini.ReadInteger(sec, key, s.itemIndex(name));
        if (!s.setItemIndex(name, index))
            s.setItemIndex(name, fallback);
    }
    // An index key clamped to the list.
    void readIndexClamped(const QString& sec, const QString& key, TSettingsState& s, const QString& name) {
        const int index = Ini.ReadInteger(sec, key, s.itemIndex(name));
        s.setItemIndex(name, qBound(0, index, s.itemCount(name) - 1));
    }
    // An index key applied as read (an index outside the list is refused by the state).
    void readIndex(const QString& sec, const QString& key, TSettingsState& s, const QString& name) {
        s.setItemIndex(name, Ini.ReadInteger(sec, key, s.itemIndex(name)));
    }
    // An integer key clamped to the control's range.
    void readClamped(const QString& sec, const QString& key, TSettingsState& s, const QString& name) {
        s.setNumber(name, Ini.ReadInteger(sec, key, s.number(name)));
    }
    // An integer key; outside the control's range gives `fallback`.
    void readNumberOr(const QString& sec, const QString& key, TSettingsState& s, const QString& name,
                      int fallback) {
        const int v = Ini.ReadInteger(sec, key, s.number(name));
        s.setNumber(name, (v < s.minimum(name) || v > s.maximum(name)) ? fallback : v);
    }
    void readBool(const QString& sec, const QString& key, TSettingsState& s, const QString& name) {
        s.setChecked(name, Ini.ReadBool(sec, key, s.checked(name)));
    }
};

// Kinds of the keys of the encoder sections.
enum class TKey { Index, NumberBox, Threads, Bool, Spin, SpinFloat };

struct TKeyDef {
    const char* suffix;
    TKey kind;
};

// The x264 section in its written order; the x265 section differs in a few names.
QList<std::pair<QString, TKey>> x26xKeys(bool x265) {
    const QString p = x265 ? S("H265_x265_") : S("H264_x264_");
    QList<std::pair<QString, TKey>> keys = {
        {u"cb" + p + u"EncodingMode", TKey::Index},
        {u"cb" + p + u"Bitrate", TKey::NumberBox},
        {x265 ? S("chH265_x265_2Pass") : S("chH264_x264_2pass"), TKey::Bool},
        {u"cb" + p + u"CRF", TKey::Index},
        {u"cb" + p + u"QP", TKey::Index},
        {u"cb" + p + u"Preset", TKey::Index},
        {u"cb" + p + u"Tune", TKey::Index},
        {u"cb" + p + u"Profile", TKey::Index},
        {u"cb" + p + u"Level", TKey::Index},
        {u"cb" + p + u"Threads", TKey::Threads},
        {u"cb" + p + u"Subme", TKey::Index},
        {u"cb" + p + u"PixelFormat", TKey::Index},
        {u"cb" + p + u"AqMode", TKey::Index},
        {u"ch" + p + u"RcLookahead", TKey::Bool},
        {u"sped" + p + u"RcLookahead", TKey::Spin},
        {u"cb" + p + u"WeightB", TKey::Index},
        {x265 ? S("cbH265_x265_WeightP") : S("cbH264_x264_WeightP_Method"), TKey::Index},
        {u"ch" + p + u"AqStrength", TKey::Bool},
        {u"sped" + p + u"AqStrength", TKey::SpinFloat},
    };
    if (x265)
        keys.append({S("cbH265_x265_RdoLevel"), TKey::Index});
    keys.append({u"cb" + p + u"MeMethod", TKey::Index});
    keys.append({u"cb" + p + u"Coder", TKey::Index});
    keys.append({u"cb" + p + u"DirectPred", TKey::Index});
    return keys;
}

QList<std::pair<QString, TKey>> nvencKeys(bool hevc) {
    const QString p = hevc ? S("H265_Nvidia_") : S("H264_Nvidia_");
    QList<std::pair<QString, TKey>> keys = {
        {u"cb" + p + u"EncodingMode", TKey::Index}, {u"cb" + p + u"Bitrate", TKey::NumberBox},
        {u"cb" + p + u"CQ", TKey::Index},           {u"cb" + p + u"QP", TKey::Index},
        {u"cb" + p + u"Preset", TKey::Index},       {u"cb" + p + u"Tune", TKey::Index},
        {u"cb" + p + u"Profile", TKey::Index},      {u"cb" + p + u"Level", TKey::Index},
    };
    if (hevc)
        keys.append({S("cbH265_Nvidia_Tier"), TKey::Index});
    keys.append({{u"cb" + p + u"Gpu", TKey::Index},
                 {u"cb" + p + u"PixelFormat", TKey::Index},
                 {u"cb" + p + u"RateControl", TKey::Index},
                 {u"ch" + p + u"RcLookahead", TKey::Bool},
                 {u"sped" + p + u"RcLookahead", TKey::Spin},
                 {u"cb" + p + u"Multipass", TKey::Index},
                 {u"ch" + p + u"SpatialAQ", TKey::Bool},
                 {u"cb" + p + u"AqStrength", TKey::Index},
                 {u"ch" + p + u"TemporalAQ", TKey::Bool}});
    return keys;
}

QList<std::pair<QString, TKey>> xvidKeys() {
    return {{S("cbXvid_EncodingMode"), TKey::Index}, {S("cbXvid_Bitrate"), TKey::NumberBox},
            {S("cbXvid_Quality"), TKey::Index},      {S("cbXvid_Gmc"), TKey::Index},
            {S("cbXvid_MeQuality"), TKey::Index},    {S("cbXvid_MpegQuant"), TKey::Index}};
}

void writeKeys(TProfileIo& io, const QString& sec, const TSettingsState& s,
               const QList<std::pair<QString, TKey>>& keys) {
    for (const auto& [name, kind] : keys) {
        switch (kind) {
        case TKey::Index:
            WriteComboBox(io.Ini, s, name, sec);
            break;
        case TKey::NumberBox:
            io.writeNumberBox(sec, name, s, name);
            break;
        case TKey::Threads:
            io.writeThreadsBox(sec, s, name);
            break;
        case TKey::Bool:
            WriteCheckBox(io.Ini, s, name, sec);
            break;
        case TKey::Spin:
            WriteSpinEdit(io.Ini, s, name, sec);
            break;
        case TKey::SpinFloat:
            WriteSpinEditFloat(io.Ini, s, name, sec);
            break;
        }
    }
}

void readKeys(TProfileIo& io, const QString& sec, TSettingsState& s,
              const QList<std::pair<QString, TKey>>& keys) {
    for (const auto& [name, kind] : keys) {
        switch (kind) {
        case TKey::Index:
            ReadComboBox(io.Ini, s, name, sec);
            break;
        case TKey::NumberBox:
            io.readNumberBox(sec, name, s, name, false);
            break;
        case TKey::Threads:
            io.readThreadsBox(sec, s, name);
            break;
        case TKey::Bool:
            ReadCheckBox(io.Ini, s, name, sec);
            break;
        case TKey::Spin:
            ReadSpinEdit(io.Ini, s, name, sec);
            break;
        case TKey::SpinFloat:
            ReadSpinEditFloat(io.Ini, s, name, sec);
            break;
        }
    }
}

// Video_Filters keys that carry a plain Boolean or integer under their own names.
const char* const kCropKeys[][2] = {{"CropTop", "udCropTop"},
                                    {"CropBottom", "udCropBottom"},
                                    {"CropLeft", "udCropLeft"},
                                    {"CropRight", "udCropRight"}};

int rotateValue(const TSettingsState& s) {
    int v = 180;
    if (!isInteger(s.text(QStringLiteral("cbRotate")).trimmed(), &v))
        v = 180;
    return v;
}

void writeProfile(TProfileIo& io, const TSettingsState& s, const QString& fileName,
                  const QString& profileType, const QString& sortIndex) {
    TQepMemIniFile& ini = io.Ini;
    QString sec = S("MAIN");
    ini.WriteString(sec, S("AppName"), S("Vidarro"));
    ini.WriteString(sec, S("AppVer"), S("2.0"));
    ini.WriteString(sec, S("DisplayName"), QFileInfo(fileName).completeBaseName());
    if (!sortIndex.isEmpty())
        ini.WriteString(sec, S("SortIndex"), sortIndex);
    ini.WriteString(sec, S("Type"), profileType);

    sec = S("Video");
    const int encoder = s.itemIndex(S("cbVideoEncoder"));
    ini.WriteString(sec, S("VideoEncoder"),
                    S(kVideoEncoderWords[encoder >= 0 && encoder <= 6 ? encoder : 0]));
    const int decoder = s.itemIndex(S("cbVideoDecoder"));
    ini.WriteString(sec, S("VideoDecoder"),
                    S(kVideoDecoderWords[decoder >= 0 && decoder <= 9 ? decoder : 0]));
    io.writeNumberBox(sec, S("VideoFPS"), s, S("cbVideoFPS"));
    io.writeNumberBox(sec, S("VideoAspect"), s, S("cbVideoAspect"));
    WriteCheckBox(ini, s, S("chVideoGopSize"), sec);
    WriteSpinEdit(ini, s, S("spedVideoGopSize"), sec);

    writeKeys(io, S("Video_H264_x264"), s, x26xKeys(false));
    writeKeys(io, S("Video_H265_x265"), s, x26xKeys(true));
    writeKeys(io, S("Video_H264_Nvidia"), s, nvencKeys(false));
    writeKeys(io, S("Video_H265_Nvidia"), s, nvencKeys(true));
    writeKeys(io, S("Video_Xvid"), s, xvidKeys());

    sec = S("Video_Filters");
    ini.WriteInteger(sec, S("Interlacing"), s.itemIndex(S("cbInterlacing")));
    const int resolution = s.itemIndex(S("cbResolution"));
    ini.WriteString(sec, S("Resolution"),
                    resolution == 0   ? S("Auto")
                    : resolution == 1 ? S("Custom")
                                      : s.text(S("cbResolution")));
    ini.WriteInteger(sec, S("ResWidth"), s.number(S("udResWidth")));
    ini.WriteInteger(sec, S("ResHeight"), s.number(S("udResHeight")));
    for (const auto& crop : kCropKeys)
        ini.WriteInteger(sec, S(crop[0]), s.number(S(crop[1])));
    ini.WriteBool(sec, S("ConvertColors"), s.checked(S("chConvertColors")));
    ini.WriteInteger(sec, S("ConvertColorsValue"), s.itemIndex(S("cbConvertColors")));
    ini.WriteBool(sec, S("Brightness"), s.checked(S("chBrightness")));
    ini.WriteInteger(sec, S("BrightnessValue"), s.number(S("tbBrightness")));
    ini.WriteBool(sec, S("Saturation"), s.checked(S("chSaturation")));
    ini.WriteInteger(sec, S("SaturationValue"), s.number(S("tbSaturation")));
    ini.WriteBool(sec, S("FlipHorizontal"), s.checked(S("chFlipHorizontal")));
    ini.WriteBool(sec, S("FlipVertical"), s.checked(S("chFlipVertical")));
    ini.WriteBool(sec, S("Negative"), s.checked(S("chNegative")));
    ini.WriteBool(sec, S("Rotate"), s.checked(S("chRotate")));
    ini.WriteInteger(sec, S("RotateValue"), rotateValue(s));
    WriteCheckBox(ini, s, S("chDelogo"), sec);
    for (const char* n : {"spedDelogoX", "spedDelogoY", "spedDelogoWidth", "spedDelogoHeight"})
        WriteSpinEdit(ini, s, S(n), sec);
    WriteCheckBox(ini, s, S("chDelogo_ShowFrame"), sec);

    ini.WriteStrings(S("Video_Filters_User"), s.lines(S("meVideoFilters")), kMaxMemoLines);

    sec = S("Audio");
    ini.WriteInteger(sec, S("AudioCodec"), s.itemIndex(S("cbAudioCodec")));
    {
        const QString bitrate = s.text(S("cbAudioBitrate")).trimmed();
        ini.WriteString(sec, S("AudioBitrate"), isInteger(bitrate) ? bitrate : QString());
    }
    ini.WriteString(sec, S("AudioSampling"), s.text(S("cbAudioSampling")).trimmed());
    ini.WriteInteger(sec, S("AudioChannels"), s.itemIndex(S("cbAudioChannels")));
    ini.WriteInteger(sec, S("Volume"), int(RoundHalfEven(s.fraction(S("tbAudioVolume")))));
    ini.WriteInteger(sec, S("Mp3BitrateMode"), s.itemIndex(S("cbMp3BitrateMode")));
    ini.WriteInteger(sec, S("Mp3Preset"), s.itemIndex(S("cbMp3Preset")));
    ini.WriteInteger(sec, S("Mp3AlgoQuality"), s.itemIndex(S("cbMp3AlgoQuality")));
    ini.WriteBool(sec, S("Mp3LowpassFilterEnabled"), s.checked(S("chMp3Lowpass")));
    ini.WriteInteger(sec, S("Mp3LowpassFilter"), s.number(S("spedMp3Lowpass")));
    const int stereo = s.itemIndex(S("cbMp3StereoMode"));
    ini.WriteString(sec, S("Mp3StereoMode"), S(kStereoModeWords[stereo >= 0 && stereo <= 2 ? stereo : 0]));
    ini.WriteInteger(sec, S("Mp3BitReservoir"), s.itemIndex(S("cbMp3BitReservoir")));
    ini.WriteString(sec, S("AacEncoder"), s.itemIndex(S("cbAacEncoder")) == 0 ? S("fdk") : S("ffmpeg"));
    ini.WriteInteger(sec, S("AacFdkBitrateMode"), s.itemIndex(S("cbAacBitrateMode")));
    ini.WriteInteger(sec, S("AacFdkPreset"), s.itemIndex(S("cbAacPreset")));
    ini.WriteInteger(sec, S("AacFdkProfile"), s.itemIndex(S("cbAacProfile")));
    ini.WriteBool(sec, S("AacFdkLowpassFilterEnabled"), s.checked(S("chAacLowpass")));
    ini.WriteInteger(sec, S("AacFdkLowpassFilter"), s.number(S("spedAacLowpass")));
    ini.WriteInteger(sec, S("AacFFmpegEncodingMethod"), s.itemIndex(S("cbAacFFmpegEncodingMethod")));
    ini.WriteBool(sec, S("AacFFmpegQualityEnabled"), s.checked(S("chAacFFmpegQuality")));
    ini.WriteInteger(sec, S("AacFFmpegQuality"), s.itemIndex(S("cbAacFFmpegQuality")));
    ini.WriteInteger(sec, S("AacFFmpegProfile"), s.itemIndex(S("cbAacFFmpegProfile")));
    ini.WriteBool(sec, S("AacFFmpegLowpassFilterEnabled"), s.checked(S("chAacFFmpegLowpass")));
    ini.WriteInteger(sec, S("AacFFmpegLowpassFilter"), s.number(S("spedAacFFmpegLowpass")));

    sec = S("Additional");
    for (const char* which : {"Start", "End"}) {
        const QString w = S(which);
        ini.WriteBool(sec, u"Time" + w, s.checked(u"chTime" + w));
        for (const char* part : {"H", "M", "S", "Ms"})
            ini.WriteInteger(sec, u"Time" + w + S(part), s.number(u"udTime" + w + S(part)));
    }

    ini.WriteStrings(S("Additional_User"), s.lines(S("meParams")), kMaxMemoLines);
}

int wordIndex(const QString& word, const char* const* words, int count, Qt::CaseSensitivity cs) {
    for (int i = 0; i < count; ++i)
        if (word.compare(S(words[i]), cs) == 0)
            return i;
    return -1;
}

void readProfile(TProfileIo& io, TSettingsState& s) {
    TQepMemIniFile& ini = io.Ini;
    QString sec = S("Video");
    {
        const QString word = ini.ReadString(sec, S("VideoEncoder"), S("x264")).trimmed().toLower();
        const int i = wordIndex(word, kVideoEncoderWords, 7, Qt::CaseSensitive);
        s.setItemIndex(S("cbVideoEncoder"), i < 0 ? 0 : i);
    }
    {
        const int current = s.itemIndex(S("cbVideoDecoder"));
        const QString currentWord = S(kVideoDecoderWords[current >= 0 && current <= 9 ? current : 0]);
        const QString word = ini.ReadString(sec, S("VideoDecoder"), currentWord).trimmed().toLower();
        const int i = wordIndex(word, kVideoDecoderWords, 10, Qt::CaseSensitive);
        s.setItemIndex(S("cbVideoDecoder"), i < 0 ? 0 : i);
    }
    io.readNumberBox(sec, S("VideoFPS"), s, S("cbVideoFPS"), true);
    {
        const QString aspect = ini.ReadString(sec, S("VideoAspect"), s.text(S("cbVideoAspect"))).trimmed();
        if (aspect.isEmpty())
            s.setItemIndex(S("cbVideoAspect"), 0);
        else
            s.setText(S("cbVideoAspect"), aspect);
    }
    ReadCheckBox(ini, s, S("chVideoGopSize"), sec);
    ReadSpinEdit(ini, s, S("spedVideoGopSize"), sec);

    readKeys(io, S("Video_H264_x264"), s, x26xKeys(false));
    readKeys(io, S("Video_H265_x265"), s, x26xKeys(true));
    readKeys(io, S("Video_H264_Nvidia"), s, nvencKeys(false));
    readKeys(io, S("Video_H265_Nvidia"), s, nvencKeys(true));
    readKeys(io, S("Video_Xvid"), s, xvidKeys());

    sec = S("Video_Filters");
    {
        const int v = ini.ReadInteger(sec, S("Interlacing"), s.itemIndex(S("cbInterlacing")));
        s.setItemIndex(S("cbInterlacing"), v >= 0 && v <= 2 ? v : 0);
    }
    {
        const int current = s.itemIndex(S("cbResolution"));
        const QString currentWord = current == 0   ? S("Auto")
                                    : current == 1 ? S("Custom")
                                                   : s.text(S("cbResolution"));
        const QString value = ini.ReadString(sec, S("Resolution"), currentWord);
        int index = 0;
        if (value == u"Auto") {
            index = 0;
        } else if (value == u"Custom") {
            index = 1;
        } else {
            const QStringList items = s.items(S("cbResolution"));
            for (int i = 0; i < items.size(); ++i) {
                if (items.at(i).compare(value, Qt::CaseInsensitive) == 0) {
                    index = i;
                    break;
                }
            }
        }
        s.setItemIndex(S("cbResolution"), index);
    }
    io.readClamped(sec, S("ResWidth"), s, S("udResWidth"));
    io.readClamped(sec, S("ResHeight"), s, S("udResHeight"));
    for (const auto& crop : kCropKeys)
        io.readClamped(sec, S(crop[0]), s, S(crop[1]));
    io.readBool(sec, S("ConvertColors"), s, S("chConvertColors"));
    {
        const int v = ini.ReadInteger(sec, S("ConvertColorsValue"), s.itemIndex(S("cbConvertColors")));
        s.setItemIndex(S("cbConvertColors"), v == 0 || v == 1 ? v : 0);
    }
    io.readBool(sec, S("Brightness"), s, S("chBrightness"));
    io.readNumberOr(sec, S("BrightnessValue"), s, S("tbBrightness"), 0);
    io.readBool(sec, S("Saturation"), s, S("chSaturation"));
    io.readNumberOr(sec, S("SaturationValue"), s, S("tbSaturation"), 10);
    io.readBool(sec, S("FlipHorizontal"), s, S("chFlipHorizontal"));
    io.readBool(sec, S("FlipVertical"), s, S("chFlipVertical"));
    io.readBool(sec, S("Negative"), s, S("chNegative"));
    io.readBool(sec, S("Rotate"), s, S("chRotate"));
    s.setText(S("cbRotate"), QString::number(ini.ReadInteger(sec, S("RotateValue"), rotateValue(s))));
    ReadCheckBox(ini, s, S("chDelogo"), sec);
    for (const char* n : {"spedDelogoX", "spedDelogoY", "spedDelogoWidth", "spedDelogoHeight"})
        ReadSpinEdit(ini, s, S(n), sec);
    ReadCheckBox(ini, s, S("chDelogo_ShowFrame"), sec);

    {
        QStringList lines = s.lines(S("meVideoFilters"));
        ini.ReadStrings(S("Video_Filters_User"), lines);
        s.setLines(S("meVideoFilters"), lines);
    }

    sec = S("Audio");
    io.readIndex(sec, S("AudioCodec"), s, S("cbAudioCodec"));
    io.readNumberBox(sec, S("AudioBitrate"), s, S("cbAudioBitrate"), false);
    io.readNumberBox(sec, S("AudioSampling"), s, S("cbAudioSampling"), false);
    io.readIndex(sec, S("AudioChannels"), s, S("cbAudioChannels"));
    {
        const int v = ini.ReadInteger(sec, S("Volume"), s.number(S("tbAudioVolume")));
        s.setNumber(S("tbAudioVolume"), qBound(0, v, 300));
    }
    io.readIndexOr(sec, S("Mp3BitrateMode"), s, S("cbMp3BitrateMode"), 0);
    io.readIndexOr(sec, S("Mp3Preset"), s, S("cbMp3Preset"), 3);
    io.readIndexOr(sec, S("Mp3AlgoQuality"), s, S("cbMp3AlgoQuality"), 0);
    io.readBool(sec, S("Mp3LowpassFilterEnabled"), s, S("chMp3Lowpass"));
    io.readClamped(sec, S("Mp3LowpassFilter"), s, S("spedMp3Lowpass"));
    {
        const int current = s.itemIndex(S("cbMp3StereoMode"));
        const QString word = ini.ReadString(sec, S("Mp3StereoMode"),
                                            S(kStereoModeWords[current >= 0 && current <= 2 ? current : 0]));
        const int i = wordIndex(word, kStereoModeWords, 3, Qt::CaseInsensitive);
        s.setItemIndex(S("cbMp3StereoMode"), i < 0 ? 0 : i);
    }
    io.readIndexOr(sec, S("Mp3BitReservoir"), s, S("cbMp3BitReservoir"), 0);
    {
        const QString current = s.itemIndex(S("cbAacEncoder")) == 0 ? S("fdk") : S("ffmpeg");
        const QString word = ini.ReadString(sec, S("AacEncoder"), current).trimmed().toLower();
        s.setItemIndex(S("cbAacEncoder"), word == u"ffmpeg" ? 1 : 0);
    }
    io.readIndexOr(sec, S("AacFdkBitrateMode"), s, S("cbAacBitrateMode"), 0);
    io.readIndexOr(sec, S("AacFdkPreset"), s, S("cbAacPreset"), 3);
    io.readIndexOr(sec, S("AacFdkProfile"), s, S("cbAacProfile"), 0);
    io.readBool(sec, S("AacFdkLowpassFilterEnabled"), s, S("chAacLowpass"));
    io.readClamped(sec, S("AacFdkLowpassFilter"), s, S("spedAacLowpass"));
    io.readIndexClamped(sec, S("AacFFmpegEncodingMethod"), s, S("cbAacFFmpegEncodingMethod"));
    io.readBool(sec, S("AacFFmpegQualityEnabled"), s, S("chAacFFmpegQuality"));
    io.readIndexClamped(sec, S("AacFFmpegQuality"), s, S("cbAacFFmpegQuality"));
    io.readIndexOr(sec, S("AacFFmpegProfile"), s, S("cbAacFFmpegProfile"), 0);
    io.readBool(sec, S("AacFFmpegLowpassFilterEnabled"), s, S("chAacFFmpegLowpass"));
    io.readClamped(sec, S("AacFFmpegLowpassFilter"), s, S("spedAacFFmpegLowpass"));

    sec = S("Additional");
    for (const char* which : {"Start", "End"}) {
        const QString w = S(which);
        io.readBool(sec, u"Time" + w, s, u"chTime" + w);
        for (const char* part : {"H", "M", "S", "Ms"})
            io.readClamped(sec, u"Time" + w + S(part), s, u"udTime" + w + S(part));
    }

    {
        QStringList lines = s.lines(S("meParams"));
        ini.ReadStrings(S("Additional_User"), lines);
        s.setLines(S("meParams"), lines);
    }
}

} // namespace

TWriteResult SaveProfile(const TSettingsState& state, const QString& fileName, const QString& profileType,
                         const QString& sortIndex, const TAppStrings* strings) {
    TQepMemIniFile ini(fileName);
    TProfileIo io(ini, strings ? *strings : TAppStrings::english());
    writeProfile(io, state, fileName, profileType, sortIndex);
    ini.SetEncoding(TIniEncoding::Utf8);
    return ini.UpdateFile();
}

bool LoadProfile(TSettingsState& state, const QString& fileName, const TAppStrings* strings) {
    if (!QFileInfo(fileName).isFile())
        return false;
    TQepMemIniFile ini(fileName);
    TProfileIo io(ini, strings ? *strings : TAppStrings::english());
    readProfile(io, state);
    return true;
}

bool AP_AddProfile(QList<TProfileInfo>& profiles, const QString& fileName) {
    TQepMemIniFile ini(fileName);
    const QString sec = S("MAIN");
    if (ini.ReadString(sec, S("AppVer"), QString()).compare(S("2.0"), Qt::CaseInsensitive) != 0 ||
        ini.ReadString(sec, S("AppName"), QString()).compare(S("Vidarro"), Qt::CaseInsensitive) != 0)
        return false;
    const QFileInfo info(fileName);
    TProfileInfo entry;
    entry.ShortFileName = info.fileName();
    entry.DisplayName = ini.ReadString(sec, S("DisplayName"), QString());
    if (entry.DisplayName.isEmpty())
        entry.DisplayName = info.completeBaseName();
    if (!TryStrToDecimal(ini.ReadString(sec, S("SortIndex"), S("-1")), entry.SortIndex))
        entry.SortIndex = -1.0;
    entry.BgColor = ini.ReadInteger(sec, S("BgColor"), 16777215);
    entry.FontColor = ini.ReadInteger(sec, S("FontColor"), 16777215);
    profiles.append(entry);
    return true;
}

namespace {
void quickSort(QList<TProfileInfo>& list, int lo, int hi) {
    int i = lo;
    int j = hi;
    const double pivot = list.at((lo + hi) / 2).SortIndex;
    do {
        while (list.at(i).SortIndex < pivot)
            ++i;
        while (list.at(j).SortIndex > pivot)
            --j;
        if (i <= j) {
            list.swapItemsAt(i, j);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j)
        quickSort(list, lo, j);
    if (i < hi)
        quickSort(list, i, hi);
}
} // namespace

void SortProfiles(QList<TProfileInfo>& profiles) {
    if (profiles.size() > 1)
        quickSort(profiles, 0, int(profiles.size()) - 1);
}

QStringList GetProfiles(QList<TProfileInfo>& profiles, const QString& profilesDir,
                        const QString& lastProfileFile, const TAppStrings* strings) {
    const TAppStrings& str = strings ? *strings : TAppStrings::english();
    QStringList items{str.text(S("Main.cbProfile_TheLastSessionSettings")),
                      str.text(S("Main.cbProfile_DefaultSettings"))};
    profiles.clear();
    if (!profilesDir.isEmpty()) {
        const QDir dir(profilesDir);
        const QStringList files =
            dir.entryList({S("*.ini")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        const QString last = QFileInfo(lastProfileFile).absoluteFilePath();
        for (const QString& name : files) {
            const QString path = dir.absoluteFilePath(name);
            if (!lastProfileFile.isEmpty() && path == last)
                continue;
            AP_AddProfile(profiles, path);
        }
    }
    SortProfiles(profiles);
    for (const TProfileInfo& p : profiles) {
        QString text = p.DisplayName;
        text.replace(S("\\n"), S("\n")).replace(S("\\t"), S("\t"));
        items << text;
    }
    return items;
}

QString ProfileFileOfItem(const QList<TProfileInfo>& profiles, const QString& profilesDir,
                          const QString& lastProfileFile, int index) {
    if (index <= 0)
        return lastProfileFile;
    if (index == 1 || profiles.isEmpty())
        return {};
    const int entry = index - 2 < profiles.size() ? index - 2 : 0;
    return QDir(profilesDir).filePath(profiles.at(entry).ShortFileName);
}
