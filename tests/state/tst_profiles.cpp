// Profiles: writing and reading every encoder setting, the reading rules for hand-edited files,
// the last-session file and the sorted list of profiles.
#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"
#include "base/state/Profiles.h"
#include "base/state/SettingsState.h"

#include "StateDump.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

// The value of a control as the user sees it: text for editable lists, index otherwise.
QString valueOf(const TSettingsState& state, const QString& name) {
    return TestSupport::stateValue(state, name, TestSupport::EditableListForm::Text);
}

QString S(const char* s) {
    return QString::fromUtf8(s);
}

// Controls that profiles do not carry: the Output panel (main settings file), the stream
// choices of the selected file and the after-conversion action.
bool inProfile(const TSettingsState& state, const QString& name) {
    return state.def(name)->group != u"Output" && name != u"cbVideoStream" && name != u"cbAudioTrackNo" &&
           name != u"cbAfterConversion";
}

// Every profile control away from its default.
void changeEverything(TSettingsState& s, int variant) {
    for (const QString& name : s.names()) {
        if (!inProfile(s, name))
            continue;
        const TControlDef* d = s.def(name);
        switch (d->kind) {
        case TControlKind::ckList:
        case TControlKind::ckColumnList:
        case TControlKind::ckEditableList: {
            const int count = s.itemCount(name);
            int index = variant == 0 ? count - 1 : 1 + (variant % (count - 1));
            if (index == s.itemIndex(name))
                index = (index + 1) % count;
            QVERIFY(s.setItemIndex(name, index));
            break;
        }
        case TControlKind::ckCheck:
            s.setChecked(name, !s.checked(name));
            break;
        case TControlKind::ckFraction:
            s.setFraction(name, variant == 0 ? 2.5 : 0.3);
            break;
        case TControlKind::ckMemo:
            s.setLines(name, {S("-vf x=1"), S("  leading blanks"), S("a=b;c"), S("")});
            break;
        default: {
            const int value = variant == 0 ? int(d->maximum) : int(d->minimum);
            s.setNumber(name, value == s.number(name) ? int(variant == 0 ? d->minimum : d->maximum) : value);
        }
        }
    }
}

void apply(TSettingsState& s, const QString& assignments) {
    for (const QString& a : assignments.split(u';', Qt::SkipEmptyParts)) {
        const QString name = a.section(u'=', 0, 0);
        const QString value = a.section(u'=', 1);
        const TControlDef* d = s.def(name);
        QVERIFY(d);
        if (d->kind == TControlKind::ckCheck)
            s.setChecked(name, value == u"1");
        else if (d->kind == TControlKind::ckMemo)
            s.setLines(name, value.split(u'|'));
        else if (d->kind == TControlKind::ckEditableList)
            s.setText(name, value);
        else if (d->isList())
            QVERIFY(s.setItemIndex(name, value.toInt()));
        else
            s.setFraction(name, value.toDouble());
    }
}

} // namespace

class TestProfiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void roundTripEveryControl_data();
    void roundTripEveryControl();
    void roundTripTable_data();
    void roundTripTable();
    void savedBeginning();
    void lastSessionFile();
    void emptyMemoWritesNoSection();
    void reading_data();
    void reading();
    void missingFileLoadsNothing();
    void junkAndWrongAppName();
    void mangledProfilesKeepValuesValid();
    void saveFailureKeepsPreviousFile();
    void saveKeepsForeignKeys();
    void listOrder();
    void listFractionalSortIndexUnderCommaLocale();
    void listDisplayNamesAndColors();
    void quickSortKeepsEveryEntry_data();
    void quickSortKeepsEveryEntry();
    void chosenItem();

private:
    QTemporaryDir FDir;
};

void TestProfiles::init() {
    QVERIFY(FDir.isValid());
    QLocale::setDefault(QLocale::c());
}

void TestProfiles::roundTripEveryControl_data() {
    QTest::addColumn<int>("variant");
    QTest::newRow("last items, maxima") << 0;
    QTest::newRow("middle items, minima") << 1;
    QTest::newRow("other middle items") << 7;
}

void TestProfiles::roundTripEveryControl() {
    QFETCH(int, variant);
    TSettingsState changed;
    changeEverything(changed, variant);
    const TSettingsState defaults;
    const QString path = FDir.filePath(S("all.ini"));

    // Into defaults: every control takes the saved value.
    QVERIFY(SaveProfile(changed, path, S("user"), S("5")));
    TSettingsState loaded;
    QVERIFY(LoadProfile(loaded, path));
    int compared = 0;
    for (const QString& name : changed.names()) {
        if (!inProfile(changed, name))
            continue;
        QVERIFY2(valueOf(changed, name) != valueOf(defaults, name) ||
                     changed.def(name)->kind == TControlKind::ckMemo,
                 qPrintable(name));
        QCOMPARE(valueOf(loaded, name) + u' ' + name, valueOf(changed, name) + u' ' + name);
        ++compared;
    }
    QVERIFY(compared > 150);

    // And back: the defaults saved over the changed state restore every default.
    QVERIFY(QFile::remove(path));
    QVERIFY(SaveProfile(defaults, path, S("user")));
    TSettingsState back = changed;
    QVERIFY(LoadProfile(back, path));
    for (const QString& name : changed.names()) {
        if (inProfile(changed, name) && changed.def(name)->kind != TControlKind::ckMemo)
            QCOMPARE(valueOf(back, name) + u' ' + name, valueOf(defaults, name) + u' ' + name);
    }
}

void TestProfiles::roundTripTable_data() {
    QTest::addColumn<QString>("settings");
    QTest::newRow("typed bit rates") << S(
        "cbH264_x264_EncodingMode=0;cbH264_x264_Bitrate=1234;"
        "cbH265_Nvidia_Bitrate=777;cbXvid_Bitrate=31000;cbAudioBitrate=100");
    QTest::newRow("typed fps and aspect") << S("cbVideoFPS=12.5;cbVideoAspect=2.35:1");
    QTest::newRow("threads beyond the list") << S("cbH264_x264_Threads=128;cbH265_x265_Threads=3");
    QTest::newRow("sampling with blank") << S("cbAudioSampling=44 100;cbAudioCodec=2");
    QTest::newRow("typed sampling") << S("cbAudioSampling=96000");
    QTest::newRow("rotation") << S("chRotate=1;cbRotate=90");
    QTest::newRow("odd rotation") << S("chRotate=1;cbRotate=-45");
    QTest::newRow("resolution size") << S("cbResolution=60;udResWidth=1000");
    QTest::newRow("custom resolution") << S("cbResolution=1;udResWidth=642;udResHeight=360");
    QTest::newRow("fraction") << S("chH265_x265_AqStrength=1;spedH265_x265_AqStrength=0.7");
    QTest::newRow("time range") << S(
        "chTimeStart=1;udTimeStartH=1;udTimeStartM=2;udTimeStartS=3;udTimeStartMs=4;"
        "chTimeEnd=1;udTimeEndH=10;udTimeEndMs=999");
    QTest::newRow("memos") << S("meParams=-map 0| -x |[b]|;meVideoFilters=hue=s=0");
    QTest::newRow("mp3") << S("cbAudioCodec=2;cbMp3BitrateMode=2;cbMp3Preset=10;cbMp3StereoMode=1;"
                              "cbMp3BitReservoir=2;chMp3Lowpass=1;spedMp3Lowpass=17500");
    QTest::newRow("ffmpeg aac") << S(
        "cbAudioCodec=1;cbAacEncoder=1;chAacFFmpegQuality=1;cbAacFFmpegQuality=0;"
        "cbAacFFmpegEncodingMethod=3;cbAacFFmpegProfile=4");
    QTest::newRow("volume") << S("tbAudioVolume=1");
    QTest::newRow("brightness") << S("chBrightness=1;tbBrightness=-20;tbSaturation=30");
}

void TestProfiles::roundTripTable() {
    QFETCH(QString, settings);
    TSettingsState state;
    apply(state, settings);
    const QString path = FDir.filePath(S("table.ini"));
    QFile::remove(path);
    QVERIFY(SaveProfile(state, path, S("user")));
    TSettingsState loaded;
    changeEverything(loaded, 1);
    QVERIFY(LoadProfile(loaded, path));
    for (const QString& name : state.names()) {
        // An empty memo leaves no section, so loading keeps the memo's lines (emptyMemoWritesNoSection).
        if (inProfile(state, name) &&
            !(state.def(name)->kind == TControlKind::ckMemo && state.lines(name).isEmpty()))
            QCOMPARE(valueOf(loaded, name) + u' ' + name, valueOf(state, name) + u' ' + name);
    }
}

void TestProfiles::savedBeginning() {
    TSettingsState state;
    QVERIFY(state.setItemIndex(S("cbVideoEncoder"), 1));
    const QString path = FDir.filePath(S("Phone.ini"));
    QVERIFY(SaveProfile(state, path, S("user"), QString::number(3 - 1000)));
    const QByteArray data = readFile(path);
    const QByteArray expected =
        "\xEF\xBB\xBF[MAIN]\r\nAppName=Vidarro\r\nAppVer=2.0\r\nDisplayName=Phone\r\n"
        "SortIndex=-997\r\nType=user\r\n\r\n[Video]\r\nVideoEncoder=x265\r\n"
        "VideoDecoder=\r\nVideoFPS=\r\nVideoAspect=\r\nchVideoGopSize=0\r\n"
        "spedVideoGopSize=20\r\n\r\n[Video_H264_x264]\r\ncbH264_x264_EncodingMode=1\r\n"
        "cbH264_x264_Bitrate=\r\nchH264_x264_2pass=0\r\ncbH264_x264_CRF=22\r\n";
    QCOMPARE(data.left(expected.size()), expected);

    // The remaining sections in their order, with their keys in order.
    TQepMemIniFile ini(path);
    QCOMPARE(ini.ReadSections(),
             (QStringList{S("MAIN"), S("Video"), S("Video_H264_x264"), S("Video_H265_x265"),
                          S("Video_H264_Nvidia"), S("Video_H265_Nvidia"), S("Video_Xvid"), S("Video_Filters"),
                          S("Audio"), S("Additional")}));
    const QStringList x265 = ini.ReadSection(S("Video_H265_x265"));
    QCOMPARE(x265.size(), 23);
    QCOMPARE(x265.at(2), S("chH265_x265_2Pass"));
    QCOMPARE(x265.at(16), S("cbH265_x265_WeightP"));
    QCOMPARE(x265.at(19), S("cbH265_x265_RdoLevel"));
    QCOMPARE(x265.at(20), S("cbH265_x265_MeMethod"));
    QCOMPARE(ini.ReadString(S("Video_H265_x265"), S("cbH265_x265_CRF"), {}), S("26"));
    QCOMPARE(ini.ReadString(S("Video_H264_x264"), S("spedH264_x264_AqStrength"), {}), S("1"));
    const QStringList nv = ini.ReadSection(S("Video_H265_Nvidia"));
    QCOMPARE(nv.size(), 18);
    QCOMPARE(nv.at(7), S("cbH265_Nvidia_Level"));
    QCOMPARE(nv.at(8), S("cbH265_Nvidia_Tier"));
    QCOMPARE(nv.last(), S("chH265_Nvidia_TemporalAQ"));
    QCOMPARE(ini.ReadSection(S("Video_H264_Nvidia")).size(), 17);
    QCOMPARE(ini.ReadSection(S("Video_Xvid")),
             (QStringList{S("cbXvid_EncodingMode"), S("cbXvid_Bitrate"), S("cbXvid_Quality"), S("cbXvid_Gmc"),
                          S("cbXvid_MeQuality"), S("cbXvid_MpegQuant")}));
    QCOMPARE(ini.ReadSection(S("Video_Filters")),
             (QStringList{S("Interlacing"),        S("Resolution"),      S("ResWidth"),
                          S("ResHeight"),          S("CropTop"),         S("CropBottom"),
                          S("CropLeft"),           S("CropRight"),       S("ConvertColors"),
                          S("ConvertColorsValue"), S("Brightness"),      S("BrightnessValue"),
                          S("Saturation"),         S("SaturationValue"), S("FlipHorizontal"),
                          S("FlipVertical"),       S("Negative"),        S("Rotate"),
                          S("RotateValue"),        S("chDelogo"),        S("spedDelogoX"),
                          S("spedDelogoY"),        S("spedDelogoWidth"), S("spedDelogoHeight"),
                          S("chDelogo_ShowFrame")}));
    QCOMPARE(ini.ReadString(S("Video_Filters"), S("Resolution"), {}), S("Auto"));
    QCOMPARE(ini.ReadString(S("Video_Filters"), S("RotateValue"), {}), S("180"));
    QCOMPARE(ini.ReadSection(S("Audio")), (QStringList{S("AudioCodec"),
                                                       S("AudioBitrate"),
                                                       S("AudioSampling"),
                                                       S("AudioChannels"),
                                                       S("Volume"),
                                                       S("Mp3BitrateMode"),
                                                       S("Mp3Preset"),
                                                       S("Mp3AlgoQuality"),
                                                       S("Mp3LowpassFilterEnabled"),
                                                       S("Mp3LowpassFilter"),
                                                       S("Mp3StereoMode"),
                                                       S("Mp3BitReservoir"),
                                                       S("AacEncoder"),
                                                       S("AacFdkBitrateMode"),
                                                       S("AacFdkPreset"),
                                                       S("AacFdkProfile"),
                                                       S("AacFdkLowpassFilterEnabled"),
                                                       S("AacFdkLowpassFilter"),
                                                       S("AacFFmpegEncodingMethod"),
                                                       S("AacFFmpegQualityEnabled"),
                                                       S("AacFFmpegQuality"),
                                                       S("AacFFmpegProfile"),
                                                       S("AacFFmpegLowpassFilterEnabled"),
                                                       S("AacFFmpegLowpassFilter")}));
    QCOMPARE(ini.ReadString(S("Audio"), S("AudioSampling"), {}), S("Auto"));
    QCOMPARE(ini.ReadString(S("Audio"), S("AudioBitrate"), S("x")), S(""));
    QCOMPARE(ini.ReadString(S("Audio"), S("Mp3StereoMode"), {}), S("Auto"));
    QCOMPARE(ini.ReadString(S("Audio"), S("AacEncoder"), {}), S("fdk"));
    QCOMPARE(ini.ReadString(S("Audio"), S("AacFFmpegQuality"), {}), S("19"));
    QCOMPARE(ini.ReadSection(S("Additional")),
             (QStringList{S("TimeStart"), S("TimeStartH"), S("TimeStartM"), S("TimeStartS"), S("TimeStartMs"),
                          S("TimeEnd"), S("TimeEndH"), S("TimeEndM"), S("TimeEndS"), S("TimeEndMs")}));
}

void TestProfiles::lastSessionFile() {
    TSettingsState state;
    const QString path = FDir.filePath(S("__Last.ini"));
    QVERIFY(SaveProfile(state, path, S("last")));
    TQepMemIniFile ini(path);
    QCOMPARE(ini.ReadSection(S("MAIN")),
             (QStringList{S("AppName"), S("AppVer"), S("DisplayName"), S("Type")}));
    QCOMPARE(ini.ReadString(S("MAIN"), S("Type"), {}), S("last"));
    QCOMPARE(ini.ReadString(S("MAIN"), S("DisplayName"), {}), S("__Last"));
}

void TestProfiles::emptyMemoWritesNoSection() {
    TSettingsState state;
    const QString path = FDir.filePath(S("nomemo.ini"));
    QVERIFY(SaveProfile(state, path, S("user")));
    TQepMemIniFile ini(path);
    QVERIFY(!ini.SectionExists(S("Additional_User")));
    QVERIFY(!ini.SectionExists(S("Video_Filters_User")));
    TSettingsState other;
    other.setLines(S("meParams"), {S("-map 0")});
    QVERIFY(LoadProfile(other, path));
    QCOMPARE(other.lines(S("meParams")), QStringList{S("-map 0")});

    // A memo that was emptied after an earlier save loses its section on the next save.
    state.setLines(S("meParams"), {S("-x")});
    QVERIFY(SaveProfile(state, path, S("user")));
    state.setLines(S("meParams"), {});
    QVERIFY(SaveProfile(state, path, S("user")));
    QVERIFY(!TQepMemIniFile(path).SectionExists(S("Additional_User")));
}

void TestProfiles::reading_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* tag, const char* start, const char* file, const char* control,
                  const char* expected) {
        QTest::newRow(tag) << S(start) << QByteArray(file) << S(control) << S(expected);
    };
    // Encoder and decoder words.
    row("encoder XVID blank", "", "[Video]\nVideoEncoder=XVID \n", "cbVideoEncoder", "4");
    row("encoder unknown word", "cbVideoEncoder=3", "[Video]\nVideoEncoder=hevc\n", "cbVideoEncoder", "0");
    row("encoder missing key", "cbVideoEncoder=3", "[Video]\nchVideoGopSize=1\n", "cbVideoEncoder", "0");
    row("encoder none", "", "[Video]\nVideoEncoder=None\n", "cbVideoEncoder", "6");
    row("decoder word", "", "[Video]\nVideoDecoder= NVIDIA-CUVID-AV1\n", "cbVideoDecoder", "6");
    row("decoder unknown", "cbVideoDecoder=3", "[Video]\nVideoDecoder=dxva\n", "cbVideoDecoder", "0");
    row("decoder missing", "cbVideoDecoder=3", "[Video]\nVideoEncoder=x264\n", "cbVideoDecoder", "3");
    // Number boxes.
    row("bitrate with blank in list", "", "[Video_H264_x264]\ncbH264_x264_Bitrate=1 500\n",
        "cbH264_x264_Bitrate", "#20:1500");
    row("bitrate with blank inserted", "", "[Video_H264_x264]\ncbH264_x264_Bitrate=1 2 34\n",
        "cbH264_x264_Bitrate", "#1:1234");
    row("bitrate word", "cbH264_x264_Bitrate=500", "[Video_H264_x264]\ncbH264_x264_Bitrate=fast\n",
        "cbH264_x264_Bitrate", "#0:Auto");
    row("bitrate huge", "", "[Video_Xvid]\ncbXvid_Bitrate=99999999999999\n", "cbXvid_Bitrate", "#0:Auto");
    row("bitrate missing keeps", "cbXvid_Bitrate=500", "[Video_Xvid]\ncbXvid_Gmc=1\n", "cbXvid_Bitrate",
        "#10:500");
    row("fps list", "", "[Video]\nVideoFPS=23.976\n", "cbVideoFPS", "#3:23.976");
    row("fps typed", "", "[Video]\nVideoFPS=12.5\n", "cbVideoFPS", "#1:12.5");
    row("fps word", "cbVideoFPS=25", "[Video]\nVideoFPS=PAL\n", "cbVideoFPS", "#0:Auto");
    row("aspect empty", "cbVideoAspect=4:3", "[Video]\nVideoAspect=\n", "cbVideoAspect", "#0:Auto");
    row("aspect unchecked text", "", "[Video]\nVideoAspect=wide\n", "cbVideoAspect", "wide");
    row("sampling", "", "[Audio]\nAudioSampling=22050\n", "cbAudioSampling", "#2:22 050");
    row("audio bitrate blank", "", "[Audio]\nAudioBitrate=1 92\n", "cbAudioBitrate", "#14:192");
    // Threads box: no default.
    row("threads item", "", "[Video_H264_x264]\ncbH264_x264_Threads=8\n", "cbH264_x264_Threads", "#8:8");
    row("threads appended", "", "[Video_H264_x264]\ncbH264_x264_Threads=100\n", "cbH264_x264_Threads",
        "#65:100");
    row("threads word", "cbH264_x264_Threads=4", "[Video_H264_x264]\ncbH264_x264_Threads=all\n",
        "cbH264_x264_Threads", "#0:Auto");
    row("threads missing", "cbH264_x264_Threads=4", "[Video_H264_x264]\ncbH264_x264_Preset=2\n",
        "cbH264_x264_Threads", "#0:Auto");
    // Indexes, spins and floats.
    row("index in range", "", "[Video_H264_x264]\ncbH264_x264_CRF=18\n", "cbH264_x264_CRF", "18");
    row("index = count", "", "[Video_H264_x264]\ncbH264_x264_CRF=52\n", "cbH264_x264_CRF", "22");
    row("index negative", "", "[Video_H264_x264]\ncbH264_x264_CRF=-1\n", "cbH264_x264_CRF", "22");
    row("index hex", "", "[Video_H264_x264]\ncbH264_x264_Preset=0x2\n", "cbH264_x264_Preset", "2");
    row("spin out of range", "", "[Video_H264_x264]\nspedH264_x264_RcLookahead=65\n",
        "spedH264_x264_RcLookahead", "15");
    row("spin in range", "", "[Video_H265_x265]\nspedH265_x265_RcLookahead=64\n", "spedH265_x265_RcLookahead",
        "64");
    row("float", "", "[Video_H264_x264]\nspedH264_x264_AqStrength=0.8\n", "spedH264_x264_AqStrength", "0.8");
    row("float out of range", "", "[Video_H264_x264]\nspedH264_x264_AqStrength=3.5\n",
        "spedH264_x264_AqStrength", "1");
    row("float junk", "", "[Video_H264_x264]\nspedH264_x264_AqStrength=lots\n", "spedH264_x264_AqStrength",
        "1");
    row("bool word", "chVideoGopSize=1", "[Video]\nchVideoGopSize=yes\n", "chVideoGopSize", "1");
    row("bool number", "", "[Video]\nchVideoGopSize=7\n", "chVideoGopSize", "1");
    // Filters.
    row("interlacing", "", "[Video_Filters]\nInterlacing=2\n", "cbInterlacing", "2");
    row("interlacing outside", "cbInterlacing=1", "[Video_Filters]\nInterlacing=3\n", "cbInterlacing", "0");
    row("resolution custom", "", "[Video_Filters]\nResolution=Custom\n", "cbResolution", "1");
    row("resolution text", "",
        "[Video_Filters]\nResolution=1280 X 720 - 921 600 pixels - 16:9 (1.78) - hd 720\n", "cbResolution",
        "73");
    row("resolution unknown", "cbResolution=5", "[Video_Filters]\nResolution=8K\n", "cbResolution", "0");
    row("resolution missing", "cbResolution=5", "[Video_Filters]\nInterlacing=1\n", "cbResolution", "5");
    row("res width clamped", "", "[Video_Filters]\nResWidth=900000\n", "udResWidth", "150000");
    row("crop", "", "[Video_Filters]\nCropLeft=64\n", "udCropLeft", "64");
    row("colors value outside", "", "[Video_Filters]\nConvertColorsValue=2\n", "cbConvertColors", "0");
    row("brightness outside", "tbBrightness=5", "[Video_Filters]\nBrightnessValue=21\n", "tbBrightness", "0");
    row("saturation outside", "tbSaturation=5", "[Video_Filters]\nSaturationValue=0\n", "tbSaturation", "10");
    row("saturation inside", "", "[Video_Filters]\nSaturationValue=30\n", "tbSaturation", "30");
    row("rotate value", "", "[Video_Filters]\nRotateValue=90\n", "cbRotate", "#5:90");
    row("rotate junk", "cbRotate=45", "[Video_Filters]\nRotateValue=ninety\n", "cbRotate", "#2:45");
    row("rotate odd", "", "[Video_Filters]\nRotateValue=100\n", "cbRotate", "100");
    // Audio.
    row("volume high", "", "[Audio]\nVolume=500\n", "tbAudioVolume", "300");
    row("volume negative", "", "[Audio]\nVolume=-20\n", "tbAudioVolume", "1");
    row("codec outside keeps", "cbAudioCodec=2", "[Audio]\nAudioCodec=9\n", "cbAudioCodec", "2");
    row("mp3 preset outside", "cbMp3Preset=5", "[Audio]\nMp3Preset=11\n", "cbMp3Preset", "3");
    row("mp3 mode outside", "cbMp3BitrateMode=2", "[Audio]\nMp3BitrateMode=-1\n", "cbMp3BitrateMode", "0");
    row("stereo word", "", "[Audio]\nMp3StereoMode=jointSTEREO\n", "cbMp3StereoMode", "2");
    row("stereo unknown", "cbMp3StereoMode=1", "[Audio]\nMp3StereoMode=mono\n", "cbMp3StereoMode", "0");
    row("lowpass clamped", "", "[Audio]\nMp3LowpassFilter=999999\n", "spedMp3Lowpass", "96000");
    row("aac encoder", "", "[Audio]\nAacEncoder= FFmpeg \n", "cbAacEncoder", "1");
    row("aac encoder unknown", "cbAacEncoder=1", "[Audio]\nAacEncoder=vo-aacenc\n", "cbAacEncoder", "0");
    row("aac preset outside", "cbAacPreset=0", "[Audio]\nAacFdkPreset=5\n", "cbAacPreset", "3");
    row("aac quality clamped high", "", "[Audio]\nAacFFmpegQuality=99\n", "cbAacFFmpegQuality", "29");
    row("aac quality clamped low", "", "[Audio]\nAacFFmpegQuality=-4\n", "cbAacFFmpegQuality", "0");
    row("aac method clamped", "", "[Audio]\nAacFFmpegEncodingMethod=7\n", "cbAacFFmpegEncodingMethod", "3");
    row("aac profile outside", "cbAacFFmpegProfile=2", "[Audio]\nAacFFmpegProfile=5\n", "cbAacFFmpegProfile",
        "0");
    // Time range and memos.
    row("time clamped", "", "[Additional]\nTimeStartH=11\nTimeStartMs=5\n", "udTimeStartH", "10");
    row("time end", "", "[Additional]\nTimeEnd=1\n", "chTimeEnd", "1");
    row("memo missing keeps", "meParams=-map 0", "[Additional]\nTimeEnd=1\n", "meParams", "-map 0");
    row("memo lines any keys", "meParams=x", "[Additional_User]\nA=[ one]\nB=two]\nC=[]\n", "meParams",
        " one|two|");
    // Duplicate sections and keys.
    row("duplicate key", "", "[Video]\nVideoEncoder=xvid\nVideoEncoder=copy\n", "cbVideoEncoder", "4");
    row("repeated section", "", "[Video]\nVideoEncoder=copy\n[Audio]\nVolume=5\n[video]\nchVideoGopSize=1\n",
        "chVideoGopSize", "1");
}

void TestProfiles::reading() {
    QFETCH(QString, start);
    QFETCH(QByteArray, file);
    QFETCH(QString, control);
    QFETCH(QString, expected);
    const QString path = FDir.filePath(S("read.ini"));
    QVERIFY(writeFile(path, "[MAIN]\nAppName=Vidarro\nAppVer=2.0\n" + file));
    TSettingsState state;
    apply(state, start);
    QVERIFY(LoadProfile(state, path));
    QString actual = valueOf(state, control);
    if (expected.startsWith(u'#'))
        actual = u'#' + QString::number(state.itemIndex(control)) + u':' + state.text(control);
    QCOMPARE(actual, expected);
}

void TestProfiles::missingFileLoadsNothing() {
    TSettingsState state;
    state.setItemIndex(S("cbVideoEncoder"), 3);
    QVERIFY(!LoadProfile(state, FDir.filePath(S("nothing.ini"))));
    QVERIFY(!LoadProfile(state, FDir.path()));
    QCOMPARE(state.itemIndex(S("cbVideoEncoder")), 3);
}

void TestProfiles::junkAndWrongAppName() {
    // Binary junk around valid lines: what can be read is read, nothing crashes.
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 37 + 11) % 256));
    const QString path = FDir.filePath(S("junk.ini"));
    QVERIFY(writeFile(path, junk + "\n[MAIN]\nAppName=Other\nAppVer=9\n[Audio]\nVolume=250\n\x01\x02=\x03\n" +
                                junk));
    TSettingsState state;
    QVERIFY(LoadProfile(state, path));
    QCOMPARE(state.number(S("tbAudioVolume")), 250);
    // Sections that are missing leave everything else as it was, except the encoder word's
    // own default.
    const TSettingsState defaults;
    for (const QString& name : state.names())
        if (name != u"tbAudioVolume")
            QCOMPARE(valueOf(state, name) + u' ' + name, valueOf(defaults, name) + u' ' + name);
    // A file of another program is not listed, but loads.
    QList<TProfileInfo> list;
    QVERIFY(!AP_AddProfile(list, path));
    QVERIFY(list.isEmpty());
}

void TestProfiles::mangledProfilesKeepValuesValid() {
    // Hand edits gone wrong: values swapped for words, huge or negative numbers, cut lines.
    TSettingsState source;
    changeEverything(source, 0);
    const QString path = FDir.filePath(S("mangled.ini"));
    QVERIFY(SaveProfile(source, path, S("user")));
    const QList<QByteArray> lines = readFile(path).split('\n');
    const QByteArray replacements[] = {"",    "-1",         "2147483648", "-99999",  "1e9",
                                       "abc", "0x7FFFFFFF", " 1 2 ",      "\xff\xfe"};
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 60; ++round) {
        QByteArray text;
        for (const QByteArray& line : lines) {
            const quint32 r = next();
            const int eq = line.indexOf('=');
            if (eq > 0 && r % 3 == 0)
                text += line.left(eq + 1) + replacements[(r / 3) % std::size(replacements)] + '\n';
            else if (r % 17 == 1)
                text += line.left(int(r % qMax(1, int(line.size())))) + '\n';
            else
                text += line + '\n';
        }
        QVERIFY(writeFile(path, text));
        TSettingsState state;
        QVERIFY(LoadProfile(state, path));
        for (const QString& name : state.names()) {
            const TControlDef* d = state.def(name);
            if (d->kind == TControlKind::ckList || d->kind == TControlKind::ckColumnList)
                QVERIFY2(state.itemIndex(name) >= 0 && state.itemIndex(name) < state.itemCount(name),
                         qPrintable(name));
            if (d->isNumeric())
                QVERIFY2(state.fraction(name) >= d->minimum && state.fraction(name) <= d->maximum,
                         qPrintable(name));
        }
    }
}

void TestProfiles::saveFailureKeepsPreviousFile() {
    TSettingsState state;
    // A folder where the file should be: nothing is written, nothing crashes.
    QVERIFY(!SaveProfile(state, FDir.path(), S("user")));
    const QString blocker = FDir.filePath(S("blocker"));
    QVERIFY(writeFile(blocker, "x"));
    QVERIFY(!SaveProfile(state, blocker + S("/p.ini"), S("user")));

    // An unreadable (oversized marker: a folder) target keeps the previous profile intact.
    const QString path = FDir.filePath(S("keep.ini"));
    QVERIFY(SaveProfile(state, path, S("user")));
    const QByteArray before = readFile(path);
    QVERIFY(!before.isEmpty());
    QVERIFY(!SaveProfile(state, path + S("/sub.ini"), S("user")));
    QCOMPARE(readFile(path), before);
    QVERIFY(QDir(FDir.path()).entryList({S("*.tmp*"), S(".*keep*")}, QDir::Files | QDir::Hidden).isEmpty());
}

void TestProfiles::saveKeepsForeignKeys() {
    const QString path = FDir.filePath(S("Colored.ini"));
    QVERIFY(writeFile(path, "[MAIN]\nAppName=Vidarro\nAppVer=2.0\nBgColor=255\nDisplayName=Old name\n"));
    TSettingsState state;
    QVERIFY(SaveProfile(state, path, S("user"), S("-990")));
    TQepMemIniFile ini(path);
    QCOMPARE(ini.ReadInteger(S("MAIN"), S("BgColor"), 0), 255);
    QCOMPARE(ini.ReadString(S("MAIN"), S("DisplayName"), {}), S("Colored"));
    QCOMPARE(ini.ReadString(S("MAIN"), S("SortIndex"), {}), S("-990"));
}

void TestProfiles::listOrder() {
    const QString dir = FDir.filePath(S("profiles"));
    QVERIFY(QDir().mkpath(dir));
    const TSettingsState state;
    QVERIFY(SaveProfile(state, dir + S("/__Last.ini"), S("last")));
    QVERIFY(SaveProfile(state, dir + S("/Alpha.ini"), S("user"), S("-1")));
    QVERIFY(SaveProfile(state, dir + S("/Beta.ini"), S("user")));
    QVERIFY(SaveProfile(state, dir + S("/Gamma.ini"), S("user"), S("10")));
    QVERIFY(writeFile(dir + S("/Old.ini"), "[MAIN]\nAppName=Vidarro\nAppVer=1.0\nDisplayName=Old\n"));
    QVERIFY(writeFile(dir + S("/notes.txt"), "[MAIN]\nAppName=Vidarro\nAppVer=2.0\n"));
    QVERIFY(QDir().mkpath(dir + S("/sub")));
    QVERIFY(SaveProfile(state, dir + S("/sub/Deep.ini"), S("user")));

    QList<TProfileInfo> list;
    const QStringList items = GetProfiles(list, dir, dir + S("/__Last.ini"));
    QCOMPARE(items, (QStringList{S("The last session settings"), S("Encoder default settings"), S("Beta"),
                                 S("Alpha"), S("Gamma")}));
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).ShortFileName, S("Beta.ini"));
    QCOMPARE(list.at(0).SortIndex, -1.0);
    QCOMPARE(list.at(2).SortIndex, 10.0);

    // Without a last-session path the file is listed like any other ("last" has no sort index).
    GetProfiles(list, dir, QString());
    QCOMPARE(list.size(), 4);
    // A missing folder gives the two fixed entries only.
    QCOMPARE(GetProfiles(list, dir + S("/none"), QString()).size(), 2);
    QVERIFY(list.isEmpty());
}

void TestProfiles::listFractionalSortIndexUnderCommaLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString dir = FDir.filePath(S("fractions"));
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writeFile(dir + S("/A.ini"), "[MAIN]\nAppName=vidarro\nAppVer=2.0\nSortIndex=1.5\n"));
    QVERIFY(writeFile(dir + S("/B.ini"), "[MAIN]\nAppName=VIDARRO\nAppVer=2.0\nSortIndex=1\n"));
    QVERIFY(writeFile(dir + S("/C.ini"), "[MAIN]\nAppName=Vidarro\nAppVer=2.0\nSortIndex=soon\n"));
    QList<TProfileInfo> list;
    const QStringList items = GetProfiles(list, dir, QString());
    QCOMPARE(items.mid(2), (QStringList{S("C"), S("B"), S("A")}));
    QCOMPARE(list.at(0).SortIndex, -1.0);
    QCOMPARE(list.at(2).SortIndex, 1.5);
}

void TestProfiles::listDisplayNamesAndColors() {
    const QString dir = FDir.filePath(S("names"));
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writeFile(
        dir + S("/Two.ini"),
        "[MAIN]\nAppName=Vidarro\nAppVer=2.0\nDisplayName=Phone\\nsmall\\tscreen [clb=255,000,000]\n"
        "FontColor=$FF\n"));
    QList<TProfileInfo> list;
    const QStringList items = GetProfiles(list, dir, QString());
    QCOMPARE(items.at(2), S("Phone\nsmall\tscreen [clb=255,000,000]"));
    QCOMPARE(list.at(0).DisplayName, S("Phone\\nsmall\\tscreen [clb=255,000,000]"));
    QCOMPARE(list.at(0).BgColor, 16777215);
    QCOMPARE(list.at(0).FontColor, 255);
    TAppStrings strings;
    strings.setText(S("Main.cbProfile_DefaultSettings"), S("Standard"));
    QCOMPARE(GetProfiles(list, dir, QString(), &strings).at(1), S("Standard"));
}

void TestProfiles::quickSortKeepsEveryEntry_data() {
    QTest::addColumn<QList<double>>("indexes");
    QTest::newRow("empty") << QList<double>{};
    QTest::newRow("one") << QList<double>{3};
    QTest::newRow("equal") << QList<double>{1, 1, 1, 1, 1};
    QTest::newRow("descending") << QList<double>{9, 7, 5, 3, 1, -1, -1000};
    QTest::newRow("mixed") << QList<double>{-997, 10, -1, 2.5, -1, 10, 0, -998, 3};
}

void TestProfiles::quickSortKeepsEveryEntry() {
    QFETCH(QList<double>, indexes);
    QList<TProfileInfo> list;
    for (int i = 0; i < indexes.size(); ++i) {
        TProfileInfo p;
        p.ShortFileName = QString::number(i);
        p.SortIndex = indexes.at(i);
        list << p;
    }
    SortProfiles(list);
    QCOMPARE(list.size(), indexes.size());
    QSet<QString> names;
    for (int i = 0; i < list.size(); ++i) {
        names.insert(list.at(i).ShortFileName);
        if (i > 0)
            QVERIFY(list.at(i - 1).SortIndex <= list.at(i).SortIndex);
    }
    QCOMPARE(names.size(), indexes.size());
}

void TestProfiles::chosenItem() {
    QList<TProfileInfo> list(2);
    list[0].ShortFileName = S("Beta.ini");
    list[1].ShortFileName = S("Alpha.ini");
    const QString dir = S("/p");
    const QString last = S("/p/__Last.ini");
    QCOMPARE(ProfileFileOfItem(list, dir, last, 0), last);
    QCOMPARE(ProfileFileOfItem(list, dir, last, 1), QString());
    QCOMPARE(ProfileFileOfItem(list, dir, last, 2), S("/p/Beta.ini"));
    QCOMPARE(ProfileFileOfItem(list, dir, last, 3), S("/p/Alpha.ini"));
    QCOMPARE(ProfileFileOfItem(list, dir, last, 9), S("/p/Beta.ini"));
    QCOMPARE(ProfileFileOfItem({}, dir, last, 4), QString());
}

QTEST_GUILESS_MAIN(TestProfiles)
#include "tst_profiles.moc"
