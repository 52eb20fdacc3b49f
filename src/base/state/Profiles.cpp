/*
 * Saves the settings controls as a profile in an ini file, loads them back, and builds the sorted
 * list of profiles to choose from. SaveProfile and LoadProfile put a TProfileIo over one store,
 * and writeProfile and readProfile then go through the same sections, so a key added to one
 * belongs in the other too. The encoder sections share one key table for both directions. For many
 * keys the read default is the control's current value, so loading a partial profile changes only
 * part of the state. GetProfiles fills the profile list and the item texts in one order, which
 * ProfileFileOfItem relies on to turn an item index back into a file.
 */
#include "base/state/Profiles.h"

#include "base/core/AppStrings.h"
#include "base/core/Numbers.h"
#include "base/core/QepMemIniFile.h"
#include "base/state/IniFileHelper.h"
#include "base/state/SettingsState.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The position of a word is the item index in cbVideoEncoder, so the order must follow that list.
// writeProfile's upper limit 6 and readProfile's count 7 have to change along with the table.
const char* const kVideoEncoderWords[] = {"x264", "x265", "h264-nvidia", "h265-nvidia",
                                          "xvid", "copy", "none"};
// Item 0 is stored as an empty text. The limits 9 and 10 used by the writer and the reader follow
// the length of this table.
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
// Indexed by the item of cbMp3StereoMode. The words have capitals, so the reader compares them
// without regard to case.
const char* const kStereoModeWords[] = {"Auto", "Stereo", "JointStereo"};

constexpr int kMaxMemoLines = 100;

bool isInteger(const QString& text, int* value = nullptr) {
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    if (!re.match(text).hasMatch())
        return false;
    // The pattern lets through any number of digits, so toInt still has to refuse what does not
    // fit: "99999999999" gives false. `value` is written on success only, which lets a caller
    // preset its own default.
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

// The blanks of a regular expression's "\s": tab, line feed, vertical tab, form feed, carriage
// return and space (a non-breaking space stays).
QString withoutBlanks(QString text) {
    text.removeIf([](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); });
    return text;
}

// Profile reading and writing over one store; sections are passed explicitly.
class TProfileIo {
public:
    // The word for "Auto" is taken once, from the string table given here, and isAuto compares
    // against it for the life of the object.
    TProfileIo(TQepMemIniFile& ini, const TAppStrings& strings) : Ini(ini), Auto(AutoText(strings)) {}

    TQepMemIniFile& Ini;
    QString Auto;

    bool isAuto(const QString& text) const { return text.trimmed().compare(Auto, Qt::CaseInsensitive) == 0; }

    // Number box: the text, empty for "Auto".
    void writeNumberBox(const QString& sec, const QString& key, const TSettingsState& s,
                        const QString& name) {
        // "Auto" is stored as an empty text, so the file does not depend on the language.
        // readNumberBox finds no number in an empty text and selects item 0 again.
        const QString text = s.text(name).trimmed();
        Ini.WriteString(sec, key, isAuto(text) ? QString() : text);
    }

    // Number box: blanks removed; a number selects its item (inserted as item 1 when missing),
    // anything else selects "Auto".
    void readNumberBox(const QString& sec, const QString& key, TSettingsState& s, const QString& name,
                       bool fractional) {
        // A missing key yields the control's own text, which then takes the same path: a number
        // finds its item again, and "Auto" is no number and ends at item 0.
        const QString text = withoutBlanks(Ini.ReadString(sec, key, s.text(name)));
        double number = 0;
        // Whole-number boxes refuse "29.97" and fall back to item 0; with `fractional` set the
        // text goes through the decimal parser instead.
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
        // The new item goes in at 1 and not at 0, because the branch for non-numbers selects
        // "Auto" by index 0.
        s.insertItem(name, 1, text);
        s.setItemIndex(name, 1);
    }

    // Stricter than writeNumberBox: whatever is not an integer, not just "Auto", is stored as an
    // empty text.
    void writeThreadsBox(const QString& sec, const TSettingsState& s, const QString& name) {
        const QString text = s.text(name).trimmed();
        Ini.WriteString(sec, name, isInteger(text) ? text : QString());
    }

    // The default is an empty text and not the current value, so a missing key resets the box to
    // item 0, where readNumberBox would keep a number already chosen.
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
        // `items` is a copy taken before the insertion, so its size is the index of the appended
        // item: with 5 items the new one is inserted at 5 and selected at 5.
        s.insertItem(name, int(items.size()), text);
        s.setItemIndex(name, int(items.size()));
    }

    // An index key whose value outside the list gives `fallback`.
    void readIndexOr(const QString& sec, const QString& key, TSettingsState& s, const QString& name,
                     int fallback) {
        // Depends on setItemIndex returning false for an index it refuses; only then is the
        // fallback applied. A missing key reads as the current index and so changes nothing.
        const int index = Ini.ReadInteger(sec, key, s.itemIndex(name));
        if (!s.setItemIndex(name, index))
            s.setItemIndex(name, fallback);
    }
    // An index key clamped to the list.
    void readIndexClamped(const QString& sec, const QString& key, TSettingsState& s, const QString& name) {
        // With 12 items, 40 becomes 11 and -3 becomes 0. The list must hold at least one item, or
        // the upper bound would be below the lower one.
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
        // The range is tested before setNumber so that a value outside it becomes the fallback
        // instead of the nearest limit.
        const int v = Ini.ReadInteger(sec, key, s.number(name));
        s.setNumber(name, (v < s.minimum(name) || v > s.maximum(name)) ? fallback : v);
    }
    // For keys named differently from their control, such as "Brightness" for chBrightness;
    // ReadCheckBox takes a single name.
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
    // Names are formed as kind + prefix + suffix, so "cb", "H264_x264_" and "CRF" give
    // cbH264_x264_CRF. Names that break the pattern between the two encoders are spelled out:
    // "2Pass" against "2pass", and "WeightP" against "WeightP_Method".
    const QString p = x265 ? u"H265_x265_"_s : u"H264_x264_"_s;
    QList<std::pair<QString, TKey>> keys = {
        {u"cb" + p + u"EncodingMode", TKey::Index},
        {u"cb" + p + u"Bitrate", TKey::NumberBox},
        {x265 ? u"chH265_x265_2Pass"_s : u"chH264_x264_2pass"_s, TKey::Bool},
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
        {x265 ? u"cbH265_x265_WeightP"_s : u"cbH264_x264_WeightP_Method"_s, TKey::Index},
        {u"ch" + p + u"AqStrength", TKey::Bool},
        {u"sped" + p + u"AqStrength", TKey::SpinFloat},
    };
    // Appended here and not in the list above because this key exists for x265 only and has its
    // place between AqStrength and MeMethod.
    if (x265)
        keys.append({u"cbH265_x265_RdoLevel"_s, TKey::Index});
    keys.append({u"cb" + p + u"MeMethod", TKey::Index});
    keys.append({u"cb" + p + u"Coder", TKey::Index});
    keys.append({u"cb" + p + u"DirectPred", TKey::Index});
    return keys;
}

// Serves both Nvidia sections, with names formed as in x26xKeys. The same list drives writing and
// reading, so a control added here is handled in both directions.
QList<std::pair<QString, TKey>> nvencKeys(bool hevc) {
    const QString p = hevc ? u"H265_Nvidia_"_s : u"H264_Nvidia_"_s;
    QList<std::pair<QString, TKey>> keys = {
        {u"cb" + p + u"EncodingMode", TKey::Index}, {u"cb" + p + u"Bitrate", TKey::NumberBox},
        {u"cb" + p + u"CQ", TKey::Index},           {u"cb" + p + u"QP", TKey::Index},
        {u"cb" + p + u"Preset", TKey::Index},       {u"cb" + p + u"Tune", TKey::Index},
        {u"cb" + p + u"Profile", TKey::Index},      {u"cb" + p + u"Level", TKey::Index},
    };
    // The tier belongs to H.265 only and is written between Level and Gpu, which is why the list
    // is built in two steps.
    if (hevc)
        keys.append({u"cbH265_Nvidia_Tier"_s, TKey::Index});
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
    return {{u"cbXvid_EncodingMode"_s, TKey::Index}, {u"cbXvid_Bitrate"_s, TKey::NumberBox},
            {u"cbXvid_Quality"_s, TKey::Index},      {u"cbXvid_Gmc"_s, TKey::Index},
            {u"cbXvid_MeQuality"_s, TKey::Index},    {u"cbXvid_MpegQuant"_s, TKey::Index}};
}

// Goes through the table in order, which sets the order in which keys are handed to the store. For
// number and thread boxes the control's name is also the key, so renaming such a control would cut
// it off from values already stored.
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

// The counterpart of writeKeys; a new TKey kind needs a case in both switches, and each must read
// back what the other stores.
void readKeys(TProfileIo& io, const QString& sec, TSettingsState& s,
              const QList<std::pair<QString, TKey>>& keys) {
    for (const auto& [name, kind] : keys) {
        switch (kind) {
        case TKey::Index:
            ReadComboBox(io.Ini, s, name, sec);
            break;
        case TKey::NumberBox:
            // The encoder tables hold whole-number boxes only, so a stored "2500.5" selects item 0
            // here.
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

// The angle is taken from the text of cbRotate: "90" gives 90, while an empty text or one that is
// no integer gives 180. The writer stores this number, and the reader uses it as the default for a
// missing key.
int rotateValue(const TSettingsState& s) {
    int v = 180;
    if (!isInteger(s.text(QStringLiteral("cbRotate")).trimmed(), &v))
        v = 180;
    return v;
}

void writeProfile(TProfileIo& io, const TSettingsState& s, const QString& fileName,
                  const QString& profileType, const QString& sortIndex) {
    TQepMemIniFile& ini = io.Ini;
    QString sec = u"MAIN"_s;
    // AP_AddProfile lists a file only when AppName and AppVer hold these very words, so changing
    // them here means changing its test too.
    ini.WriteString(sec, u"AppName"_s, u"Vidarro"_s);
    ini.WriteString(sec, u"AppVer"_s, u"2.0"_s);
    // Just the last extension is dropped: "My.Preset.ini" is shown as "My.Preset".
    ini.WriteString(sec, u"DisplayName"_s, QFileInfo(fileName).completeBaseName());
    // Without an index the key is not written; AP_AddProfile takes a missing key as -1.
    if (!sortIndex.isEmpty())
        ini.WriteString(sec, u"SortIndex"_s, sortIndex);
    ini.WriteString(sec, u"Type"_s, profileType);

    sec = u"Video"_s;
    // The item is stored as a word, so the file does not depend on the item's text. An index
    // outside the table, such as -1 for no selection, is stored as the first word.
    const int encoder = s.itemIndex(u"cbVideoEncoder"_s);
    ini.WriteString(sec, u"VideoEncoder"_s,
                    QString::fromLatin1(kVideoEncoderWords[encoder >= 0 && encoder <= 6 ? encoder : 0]));
    const int decoder = s.itemIndex(u"cbVideoDecoder"_s);
    ini.WriteString(sec, u"VideoDecoder"_s,
                    QString::fromLatin1(kVideoDecoderWords[decoder >= 0 && decoder <= 9 ? decoder : 0]));
    io.writeNumberBox(sec, u"VideoFPS"_s, s, u"cbVideoFPS"_s);
    // Written like a number box, so "Auto" becomes empty, but the reader handles this key itself,
    // because the text kept here need not be a number.
    io.writeNumberBox(sec, u"VideoAspect"_s, s, u"cbVideoAspect"_s);
    WriteCheckBox(ini, s, u"chVideoGopSize"_s, sec);
    WriteSpinEdit(ini, s, u"spedVideoGopSize"_s, sec);

    writeKeys(io, u"Video_H264_x264"_s, s, x26xKeys(false));
    writeKeys(io, u"Video_H265_x265"_s, s, x26xKeys(true));
    writeKeys(io, u"Video_H264_Nvidia"_s, s, nvencKeys(false));
    writeKeys(io, u"Video_H265_Nvidia"_s, s, nvencKeys(true));
    writeKeys(io, u"Video_Xvid"_s, s, xvidKeys());

    sec = u"Video_Filters"_s;
    ini.WriteInteger(sec, u"Interlacing"_s, s.itemIndex(u"cbInterlacing"_s));
    // Items 0 and 1 are stored as fixed words and the others by their text. The reader looks that
    // text up in the list, so a stored resolution still fits when the list order changes.
    const int resolution = s.itemIndex(u"cbResolution"_s);
    ini.WriteString(sec, u"Resolution"_s,
                    resolution == 0   ? u"Auto"_s
                    : resolution == 1 ? u"Custom"_s
                                      : s.text(u"cbResolution"_s));
    ini.WriteInteger(sec, u"ResWidth"_s, s.number(u"udResWidth"_s));
    ini.WriteInteger(sec, u"ResHeight"_s, s.number(u"udResHeight"_s));
    // Each pair holds the key first and the control second; the reader walks the same table.
    for (const auto& crop : kCropKeys)
        ini.WriteInteger(sec, QString::fromLatin1(crop[0]), s.number(QString::fromLatin1(crop[1])));
    ini.WriteBool(sec, u"ConvertColors"_s, s.checked(u"chConvertColors"_s));
    ini.WriteInteger(sec, u"ConvertColorsValue"_s, s.itemIndex(u"cbConvertColors"_s));
    ini.WriteBool(sec, u"Brightness"_s, s.checked(u"chBrightness"_s));
    // The slider's raw position is stored, not the number on its label: position -5 is stored as
    // -5 and labelled "-0.5".
    ini.WriteInteger(sec, u"BrightnessValue"_s, s.number(u"tbBrightness"_s));
    ini.WriteBool(sec, u"Saturation"_s, s.checked(u"chSaturation"_s));
    ini.WriteInteger(sec, u"SaturationValue"_s, s.number(u"tbSaturation"_s));
    ini.WriteBool(sec, u"FlipHorizontal"_s, s.checked(u"chFlipHorizontal"_s));
    ini.WriteBool(sec, u"FlipVertical"_s, s.checked(u"chFlipVertical"_s));
    ini.WriteBool(sec, u"Negative"_s, s.checked(u"chNegative"_s));
    ini.WriteBool(sec, u"Rotate"_s, s.checked(u"chRotate"_s));
    ini.WriteInteger(sec, u"RotateValue"_s, rotateValue(s));
    WriteCheckBox(ini, s, u"chDelogo"_s, sec);
    for (const char* n : {"spedDelogoX", "spedDelogoY", "spedDelogoWidth", "spedDelogoHeight"})
        WriteSpinEdit(ini, s, QString::fromLatin1(n), sec);
    WriteCheckBox(ini, s, u"chDelogo_ShowFrame"_s, sec);

    ini.WriteStrings(u"Video_Filters_User"_s, s.lines(u"meVideoFilters"_s), kMaxMemoLines);

    sec = u"Audio"_s;
    ini.WriteInteger(sec, u"AudioCodec"_s, s.itemIndex(u"cbAudioCodec"_s));
    {
        // Whatever is no integer is stored as an empty text, which the reader turns into item 0.
        const QString bitrate = s.text(u"cbAudioBitrate"_s).trimmed();
        ini.WriteString(sec, u"AudioBitrate"_s, isInteger(bitrate) ? bitrate : QString());
    }
    // Stored as shown, blanks inside included. readNumberBox removes them on both sides of its
    // comparison, so "44 100" finds its item again.
    ini.WriteString(sec, u"AudioSampling"_s, s.text(u"cbAudioSampling"_s).trimmed());
    ini.WriteInteger(sec, u"AudioChannels"_s, s.itemIndex(u"cbAudioChannels"_s));
    // The slider position can be a fraction while the key holds a whole number, hence the rounding
    // before the conversion to int.
    ini.WriteInteger(sec, u"Volume"_s, int(RoundHalfEven(s.fraction(u"tbAudioVolume"_s))));
    ini.WriteInteger(sec, u"Mp3BitrateMode"_s, s.itemIndex(u"cbMp3BitrateMode"_s));
    ini.WriteInteger(sec, u"Mp3Preset"_s, s.itemIndex(u"cbMp3Preset"_s));
    ini.WriteInteger(sec, u"Mp3AlgoQuality"_s, s.itemIndex(u"cbMp3AlgoQuality"_s));
    ini.WriteBool(sec, u"Mp3LowpassFilterEnabled"_s, s.checked(u"chMp3Lowpass"_s));
    ini.WriteInteger(sec, u"Mp3LowpassFilter"_s, s.number(u"spedMp3Lowpass"_s));
    const int stereo = s.itemIndex(u"cbMp3StereoMode"_s);
    ini.WriteString(sec, u"Mp3StereoMode"_s,
                    QString::fromLatin1(kStereoModeWords[stereo >= 0 && stereo <= 2 ? stereo : 0]));
    ini.WriteInteger(sec, u"Mp3BitReservoir"_s, s.itemIndex(u"cbMp3BitReservoir"_s));
    // Two words cover the whole list: index 0 is "fdk", and every other index, no selection
    // included, is "ffmpeg".
    ini.WriteString(sec, u"AacEncoder"_s, s.itemIndex(u"cbAacEncoder"_s) == 0 ? u"fdk"_s : u"ffmpeg"_s);
    // Keys of this group carry "AacFdk" where the controls have only "Aac": AacFdkPreset belongs
    // to cbAacPreset. The FFmpeg keys below match their controls.
    ini.WriteInteger(sec, u"AacFdkBitrateMode"_s, s.itemIndex(u"cbAacBitrateMode"_s));
    ini.WriteInteger(sec, u"AacFdkPreset"_s, s.itemIndex(u"cbAacPreset"_s));
    ini.WriteInteger(sec, u"AacFdkProfile"_s, s.itemIndex(u"cbAacProfile"_s));
    ini.WriteBool(sec, u"AacFdkLowpassFilterEnabled"_s, s.checked(u"chAacLowpass"_s));
    ini.WriteInteger(sec, u"AacFdkLowpassFilter"_s, s.number(u"spedAacLowpass"_s));
    ini.WriteInteger(sec, u"AacFFmpegEncodingMethod"_s, s.itemIndex(u"cbAacFFmpegEncodingMethod"_s));
    ini.WriteBool(sec, u"AacFFmpegQualityEnabled"_s, s.checked(u"chAacFFmpegQuality"_s));
    ini.WriteInteger(sec, u"AacFFmpegQuality"_s, s.itemIndex(u"cbAacFFmpegQuality"_s));
    ini.WriteInteger(sec, u"AacFFmpegProfile"_s, s.itemIndex(u"cbAacFFmpegProfile"_s));
    ini.WriteBool(sec, u"AacFFmpegLowpassFilterEnabled"_s, s.checked(u"chAacFFmpegLowpass"_s));
    ini.WriteInteger(sec, u"AacFFmpegLowpassFilter"_s, s.number(u"spedAacFFmpegLowpass"_s));

    sec = u"Additional"_s;
    // Key and control names are built from the same parts: "Start" and "Ms" give the key
    // TimeStartMs and the control udTimeStartMs. readProfile builds them in the same way.
    for (const char* which : {"Start", "End"}) {
        const QString w = QString::fromLatin1(which);
        ini.WriteBool(sec, u"Time" + w, s.checked(u"chTime" + w));
        for (const char* part : {"H", "M", "S", "Ms"})
            ini.WriteInteger(sec, u"Time" + w + QString::fromLatin1(part),
                             s.number(u"udTime" + w + QString::fromLatin1(part)));
    }

    ini.WriteStrings(u"Additional_User"_s, s.lines(u"meParams"_s), kMaxMemoLines);
}

// Returns the index of the first matching word, or -1. The callers turn -1 into item 0, so an
// unknown word in a file selects the first item.
int wordIndex(const QString& word, const char* const* words, int count, Qt::CaseSensitivity cs) {
    for (int i = 0; i < count; ++i)
        if (word.compare(QString::fromLatin1(words[i]), cs) == 0)
            return i;
    return -1;
}

void readProfile(TProfileIo& io, TSettingsState& s) {
    TQepMemIniFile& ini = io.Ini;
    QString sec = u"Video"_s;
    {
        // The default is a fixed word, so a profile without this key switches to x264 whatever was
        // chosen before. The value is lowercased first because the comparison is case-sensitive
        // and the table is in lower case.
        const QString word = ini.ReadString(sec, u"VideoEncoder"_s, u"x264"_s).trimmed().toLower();
        const int i = wordIndex(word, kVideoEncoderWords, 7, Qt::CaseSensitive);
        s.setItemIndex(u"cbVideoEncoder"_s, i < 0 ? 0 : i);
    }
    {
        // Unlike the encoder, a missing key keeps the current decoder: its word is the default and
        // is found again in the table. An empty value matches the first word and selects item 0.
        const int current = s.itemIndex(u"cbVideoDecoder"_s);
        const QString currentWord =
            QString::fromLatin1(kVideoDecoderWords[current >= 0 && current <= 9 ? current : 0]);
        const QString word = ini.ReadString(sec, u"VideoDecoder"_s, currentWord).trimmed().toLower();
        const int i = wordIndex(word, kVideoDecoderWords, 10, Qt::CaseSensitive);
        s.setItemIndex(u"cbVideoDecoder"_s, i < 0 ? 0 : i);
    }
    // The only number box read with fractions allowed, so that rates such as "23.976" are
    // accepted.
    io.readNumberBox(sec, u"VideoFPS"_s, s, u"cbVideoFPS"_s, true);
    {
        // An empty value stands for item 0; other text is handed to the control as it is, without
        // a test for a number.
        const QString aspect = ini.ReadString(sec, u"VideoAspect"_s, s.text(u"cbVideoAspect"_s)).trimmed();
        if (aspect.isEmpty())
            s.setItemIndex(u"cbVideoAspect"_s, 0);
        else
            s.setText(u"cbVideoAspect"_s, aspect);
    }
    ReadCheckBox(ini, s, u"chVideoGopSize"_s, sec);
    ReadSpinEdit(ini, s, u"spedVideoGopSize"_s, sec);

    readKeys(io, u"Video_H264_x264"_s, s, x26xKeys(false));
    readKeys(io, u"Video_H265_x265"_s, s, x26xKeys(true));
    readKeys(io, u"Video_H264_Nvidia"_s, s, nvencKeys(false));
    readKeys(io, u"Video_H265_Nvidia"_s, s, nvencKeys(true));
    readKeys(io, u"Video_Xvid"_s, s, xvidKeys());

    sec = u"Video_Filters"_s;
    {
        // Values outside 0 to 2 select item 0 instead of being clamped.
        const int v = ini.ReadInteger(sec, u"Interlacing"_s, s.itemIndex(u"cbInterlacing"_s));
        s.setItemIndex(u"cbInterlacing"_s, v >= 0 && v <= 2 ? v : 0);
    }
    {
        // Forms the same word the writer would store, so a missing key leads back to the current
        // choice.
        const int current = s.itemIndex(u"cbResolution"_s);
        const QString currentWord = current == 0   ? u"Auto"_s
                                    : current == 1 ? u"Custom"_s
                                                   : s.text(u"cbResolution"_s);
        const QString value = ini.ReadString(sec, u"Resolution"_s, currentWord);
        int index = 0;
        if (value == u"Auto") {
            index = 0;
        } else if (value == u"Custom") {
            index = 1;
        } else {
            // A text that is not in the list leaves `index` at 0, the "Auto" item; unlike number
            // boxes, no item is added for it.
            const QStringList items = s.items(u"cbResolution"_s);
            for (int i = 0; i < items.size(); ++i) {
                if (items.at(i).compare(value, Qt::CaseInsensitive) == 0) {
                    index = i;
                    break;
                }
            }
        }
        s.setItemIndex(u"cbResolution"_s, index);
    }
    io.readClamped(sec, u"ResWidth"_s, s, u"udResWidth"_s);
    io.readClamped(sec, u"ResHeight"_s, s, u"udResHeight"_s);
    for (const auto& crop : kCropKeys)
        io.readClamped(sec, QString::fromLatin1(crop[0]), s, QString::fromLatin1(crop[1]));
    io.readBool(sec, u"ConvertColors"_s, s, u"chConvertColors"_s);
    {
        const int v = ini.ReadInteger(sec, u"ConvertColorsValue"_s, s.itemIndex(u"cbConvertColors"_s));
        s.setItemIndex(u"cbConvertColors"_s, v == 0 || v == 1 ? v : 0);
    }
    io.readBool(sec, u"Brightness"_s, s, u"chBrightness"_s);
    // Out of range falls back to the neutral position: 0 for brightness and 10 for saturation,
    // which TenthsLabelText shows as "0.0" and "1.0".
    io.readNumberOr(sec, u"BrightnessValue"_s, s, u"tbBrightness"_s, 0);
    io.readBool(sec, u"Saturation"_s, s, u"chSaturation"_s);
    io.readNumberOr(sec, u"SaturationValue"_s, s, u"tbSaturation"_s, 10);
    io.readBool(sec, u"FlipHorizontal"_s, s, u"chFlipHorizontal"_s);
    io.readBool(sec, u"FlipVertical"_s, s, u"chFlipVertical"_s);
    io.readBool(sec, u"Negative"_s, s, u"chNegative"_s);
    io.readBool(sec, u"Rotate"_s, s, u"chRotate"_s);
    // Set as text and not as an index, so an angle missing from the list is passed on too;
    // rotateValue later reads it back from that text.
    s.setText(u"cbRotate"_s, QString::number(ini.ReadInteger(sec, u"RotateValue"_s, rotateValue(s))));
    ReadCheckBox(ini, s, u"chDelogo"_s, sec);
    for (const char* n : {"spedDelogoX", "spedDelogoY", "spedDelogoWidth", "spedDelogoHeight"})
        ReadSpinEdit(ini, s, QString::fromLatin1(n), sec);
    ReadCheckBox(ini, s, u"chDelogo_ShowFrame"_s, sec);

    {
        // ReadStrings gets the current lines to work on, and whatever it leaves in them goes back
        // to the control.
        QStringList lines = s.lines(u"meVideoFilters"_s);
        ini.ReadStrings(u"Video_Filters_User"_s, lines);
        s.setLines(u"meVideoFilters"_s, lines);
    }

    sec = u"Audio"_s;
    // An index outside the list leaves the current codec selected, whereas the readIndexOr calls
    // below go to a fixed item.
    io.readIndex(sec, u"AudioCodec"_s, s, u"cbAudioCodec"_s);
    io.readNumberBox(sec, u"AudioBitrate"_s, s, u"cbAudioBitrate"_s, false);
    io.readNumberBox(sec, u"AudioSampling"_s, s, u"cbAudioSampling"_s, false);
    io.readIndex(sec, u"AudioChannels"_s, s, u"cbAudioChannels"_s);
    {
        // Clamped to 0 to 300, which AudioVolumeLabelText shows as "0.00x" to "3.00x": a stored
        // 450 becomes 300.
        const int v = ini.ReadInteger(sec, u"Volume"_s, s.number(u"tbAudioVolume"_s));
        s.setNumber(u"tbAudioVolume"_s, qBound(0, v, 300));
    }
    io.readIndexOr(sec, u"Mp3BitrateMode"_s, s, u"cbMp3BitrateMode"_s, 0);
    // The preset falls back to item 3 and not to the first item, just as the AacFdkPreset key does
    // below.
    io.readIndexOr(sec, u"Mp3Preset"_s, s, u"cbMp3Preset"_s, 3);
    io.readIndexOr(sec, u"Mp3AlgoQuality"_s, s, u"cbMp3AlgoQuality"_s, 0);
    io.readBool(sec, u"Mp3LowpassFilterEnabled"_s, s, u"chMp3Lowpass"_s);
    io.readClamped(sec, u"Mp3LowpassFilter"_s, s, u"spedMp3Lowpass"_s);
    {
        // The current item's word is the default, so a missing key keeps the choice. An unknown
        // word selects item 0.
        const int current = s.itemIndex(u"cbMp3StereoMode"_s);
        const QString word =
            ini.ReadString(sec, u"Mp3StereoMode"_s,
                           QString::fromLatin1(kStereoModeWords[current >= 0 && current <= 2 ? current : 0]));
        const int i = wordIndex(word, kStereoModeWords, 3, Qt::CaseInsensitive);
        s.setItemIndex(u"cbMp3StereoMode"_s, i < 0 ? 0 : i);
    }
    io.readIndexOr(sec, u"Mp3BitReservoir"_s, s, u"cbMp3BitReservoir"_s, 0);
    {
        const QString current = s.itemIndex(u"cbAacEncoder"_s) == 0 ? u"fdk"_s : u"ffmpeg"_s;
        // Only "ffmpeg" selects item 1; every other word, an empty one included, selects item 0.
        const QString word = ini.ReadString(sec, u"AacEncoder"_s, current).trimmed().toLower();
        s.setItemIndex(u"cbAacEncoder"_s, word == u"ffmpeg" ? 1 : 0);
    }
    io.readIndexOr(sec, u"AacFdkBitrateMode"_s, s, u"cbAacBitrateMode"_s, 0);
    io.readIndexOr(sec, u"AacFdkPreset"_s, s, u"cbAacPreset"_s, 3);
    io.readIndexOr(sec, u"AacFdkProfile"_s, s, u"cbAacProfile"_s, 0);
    io.readBool(sec, u"AacFdkLowpassFilterEnabled"_s, s, u"chAacLowpass"_s);
    io.readClamped(sec, u"AacFdkLowpassFilter"_s, s, u"spedAacLowpass"_s);
    // The encoding method and the quality go to the nearest item when out of range, while the
    // FFmpeg profile goes back to item 0.
    io.readIndexClamped(sec, u"AacFFmpegEncodingMethod"_s, s, u"cbAacFFmpegEncodingMethod"_s);
    io.readBool(sec, u"AacFFmpegQualityEnabled"_s, s, u"chAacFFmpegQuality"_s);
    io.readIndexClamped(sec, u"AacFFmpegQuality"_s, s, u"cbAacFFmpegQuality"_s);
    io.readIndexOr(sec, u"AacFFmpegProfile"_s, s, u"cbAacFFmpegProfile"_s, 0);
    io.readBool(sec, u"AacFFmpegLowpassFilterEnabled"_s, s, u"chAacFFmpegLowpass"_s);
    io.readClamped(sec, u"AacFFmpegLowpassFilter"_s, s, u"spedAacFFmpegLowpass"_s);

    sec = u"Additional"_s;
    // The time parts are clamped one by one to their own controls; whether the end lies after the
    // start is not checked here.
    for (const char* which : {"Start", "End"}) {
        const QString w = QString::fromLatin1(which);
        io.readBool(sec, u"Time" + w, s, u"chTime" + w);
        for (const char* part : {"H", "M", "S", "Ms"})
            io.readClamped(sec, u"Time" + w + QString::fromLatin1(part), s,
                           u"udTime" + w + QString::fromLatin1(part));
    }

    {
        QStringList lines = s.lines(u"meParams"_s);
        ini.ReadStrings(u"Additional_User"_s, lines);
        s.setLines(u"meParams"_s, lines);
    }
}

} // namespace

// Writes the state as a profile and returns the store's result, so the caller learns whether the
// file was written. Without `strings` the English table decides which text counts as "Auto".
TWriteResult SaveProfile(const TSettingsState& state, const QString& fileName, const QString& profileType,
                         const QString& sortIndex, const TAppStrings* strings) {
    TQepMemIniFile ini(fileName);
    TProfileIo io(ini, strings ? *strings : TAppStrings::english());
    writeProfile(io, state, fileName, profileType, sortIndex);
    // The encoding has to be chosen before UpdateFile, which is the step that writes the file.
    ini.SetEncoding(TIniEncoding::Utf8);
    return ini.UpdateFile();
}

bool LoadProfile(TSettingsState& state, const QString& fileName, const TAppStrings* strings) {
    // A missing file or a folder is turned down before the state is touched, so false means that
    // nothing changed.
    if (!QFileInfo(fileName).isFile())
        return false;
    TQepMemIniFile ini(fileName);
    TProfileIo io(ini, strings ? *strings : TAppStrings::english());
    // Has to stay alive during readProfile, so that the many single changes fall within one bulk
    // change; it ends when the function returns.
    const TSettingsState::TBulkChange bulk(state);
    readProfile(io, state);
    return true;
}

// Adds one entry for a file that carries the expected application name and version. For other
// files it returns false and leaves the list as it was.
bool AP_AddProfile(QList<TProfileInfo>& profiles, const QString& fileName) {
    TQepMemIniFile ini(fileName);
    const QString sec = u"MAIN"_s;
    if (ini.ReadString(sec, u"AppVer"_s, QString()).compare(u"2.0"_s, Qt::CaseInsensitive) != 0 ||
        ini.ReadString(sec, u"AppName"_s, QString()).compare(u"Vidarro"_s, Qt::CaseInsensitive) != 0)
        return false;
    const QFileInfo info(fileName);
    TProfileInfo entry;
    // The name is kept without its folder; ProfileFileOfItem joins it to the profiles folder
    // again.
    entry.ShortFileName = info.fileName();
    entry.DisplayName = ini.ReadString(sec, u"DisplayName"_s, QString());
    if (entry.DisplayName.isEmpty())
        entry.DisplayName = info.completeBaseName();
    // The index is a decimal, so 1.5 places a profile between 1 and 2. A missing or unreadable
    // index counts as -1 and sorts ahead of those from 0 up.
    if (!TryStrToDecimal(ini.ReadString(sec, u"SortIndex"_s, u"-1"_s), entry.SortIndex))
        entry.SortIndex = -1.0;
    entry.BgColor = ini.ReadInteger(sec, u"BgColor"_s, 16777215);
    entry.FontColor = ini.ReadInteger(sec, u"FontColor"_s, 16777215);
    profiles.append(entry);
    return true;
}

namespace {
// Sorts the range lo to hi in place, smaller SortIndex first; the range must hold at least one
// entry. For 3, 1, 2 the pivot is 1: 3 and 1 change places, leaving 1, 3, 2, and the second call
// sorts the last two.
void quickSort(QList<TProfileInfo>& list, int lo, int hi) {
    int i = lo;
    int j = hi;
    const double pivot = list.at((lo + hi) / 2).SortIndex;
    do {
        // Both scans stop at a value equal to the pivot, which keeps them inside the range. Equal
        // entries are therefore swapped as well, so they need not keep their earlier order: two
        // entries with the same index change places.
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

// The size test is needed because quickSort reads a pivot at once, and an empty list has none.
void SortProfiles(QList<TProfileInfo>& profiles) {
    if (profiles.size() > 1)
        quickSort(profiles, 0, int(profiles.size()) - 1);
}

// Refills `profiles` and returns the texts to show: two fixed items, then one per profile. Both
// must come from the same call, because an item's profile is found by its position.
QStringList GetProfiles(QList<TProfileInfo>& profiles, const QString& profilesDir,
                        const QString& lastProfileFile, const TAppStrings* strings) {
    const TAppStrings& str = strings ? *strings : TAppStrings::english();
    QStringList items{str.text(u"Main.cbProfile_TheLastSessionSettings"_s),
                      str.text(u"Main.cbProfile_DefaultSettings"_s)};
    profiles.clear();
    if (!profilesDir.isEmpty()) {
        const QDir dir(profilesDir);
        // Files come in name order, regardless of case, which gives the sort below the same
        // starting order for the same set of files.
        const QStringList files =
            dir.entryList({u"*.ini"_s}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        // The last session's file already stands behind item 0, so it is left out when it lies in
        // this folder. Both paths are made absolute because they are compared as text.
        const QString last = QFileInfo(lastProfileFile).absoluteFilePath();
        for (const QString& name : files) {
            const QString path = dir.absoluteFilePath(name);
            if (!lastProfileFile.isEmpty() && path == last)
                continue;
            // The result is not needed: a file that is no profile is simply not listed.
            AP_AddProfile(profiles, path);
        }
    }
    // Sorting has to come before the texts are added, so that item n + 2 belongs to profile n.
    SortProfiles(profiles);
    for (const TProfileInfo& p : profiles) {
        QString text = p.DisplayName;
        // A display name holds line breaks and tabs as a backslash and a letter; they become real
        // characters in the item text only, and `profiles` keeps the stored form.
        text.replace(u"\\n"_s, u"\n"_s).replace(u"\\t"_s, u"\t"_s);
        items << text;
    }
    return items;
}

QString ProfileFileOfItem(const QList<TProfileInfo>& profiles, const QString& profilesDir,
                          const QString& lastProfileFile, int index) {
    // Covers no selection (-1) as well as the first item.
    if (index <= 0)
        return lastProfileFile;
    // The default settings have no file, so the result is empty, as it is when there is no profile
    // at all.
    if (index == 1 || profiles.isEmpty())
        return {};
    // The two fixed items come first: with 3 profiles, index 4 gives entry 2, and index 5, past
    // the end, gives entry 0.
    const int entry = index - 2 < profiles.size() ? index - 2 : 0;
    return QDir(profilesDir).filePath(profiles.at(entry).ShortFileName);
}
