// The settings state: schema items, defaults, "Default" operations, value rules, codec
// selection, the encoder list of a real ffmpeg and the enabling rules.
#include "base/builders/FFmpegEncoders.h"
#include "base/core/AppStrings.h"
#include "base/state/CodecSelection.h"
#include "base/state/ControlEnabling.h"
#include "base/state/SettingsDefaults.h"
#include "base/state/SettingsState.h"

#include "TestMedia.h"

#include "StateDump.h"

#include <QTest>

namespace {

QString S(const char* s) {
    return QString::fromUtf8(s);
}

// Applies "name=value;name=value": lists take an item index, editable lists "#index" or a typed
// text, checks 0/1, numbers and fractions their value, memos lines separated by "|".
void apply(TSettingsState& state, const QString& assignments) {
    for (const QString& a : assignments.split(u';', Qt::SkipEmptyParts)) {
        const QString name = a.section(u'=', 0, 0);
        const QString value = a.section(u'=', 1);
        const TControlDef* d = state.def(name);
        QVERIFY2(d, qPrintable(u"unknown control " + name));
        switch (d->kind) {
        case TControlKind::ckList:
        case TControlKind::ckColumnList:
            QVERIFY2(state.setItemIndex(name, value.toInt()), qPrintable(a));
            break;
        case TControlKind::ckEditableList:
            if (value.startsWith(u'#'))
                QVERIFY2(state.setItemIndex(name, value.mid(1).toInt()), qPrintable(a));
            else
                state.setText(name, value);
            break;
        case TControlKind::ckCheck:
            state.setChecked(name, value == u"1");
            break;
        case TControlKind::ckFraction:
            state.setFraction(name, value.toDouble());
            break;
        case TControlKind::ckMemo:
            state.setLines(name, value.split(u'|'));
            break;
        default:
            state.setNumber(name, value.toInt());
        }
    }
}

// The value of a control as text, as apply() takes it.
QString valueOf(const TSettingsState& state, const QString& name) {
    return TestSupport::stateValue(state, name);
}

} // namespace

class TestSettingsState : public QObject {
    Q_OBJECT
private slots:
    void defaults_data();
    void defaults();
    void schemaItems_data();
    void schemaItems();
    void everyControlHasAPanelAndValidDefault();
    void panelDefaultRestoresOnlyItsPanel_data();
    void panelDefaultRestoresOnlyItsPanel();
    void setDefaultParamsKeepsOutputPanel();
    void valueRules();
    void dynamicItems();
    void translatedItems();
    void languageSwitchKeepsSelections();
    void videoCodec_data();
    void videoCodec();
    void audioCodec_data();
    void audioCodec();
    void ext_data();
    void ext();
    void predicates();
    void encodersOfRealFFmpeg();
    void parseEncoders();
    void enabling_data();
    void enabling();
    void pages_data();
    void pages();
};

void TestSettingsState::defaults_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* n, const char* v) { QTest::newRow(n) << S(n) << S(v); };
    row("cbOutputFormat", "0");
    row("cbVideoEncoder", "0");
    row("cbVideoFPS", "#0:Auto");
    row("cbVideoAspect", "#0:Auto");
    row("spedVideoGopSize", "20");
    row("cbVideoStream", "0");
    row("cbH264_x264_EncodingMode", "1");
    row("cbH264_x264_Bitrate", "#0:Auto");
    row("cbH264_x264_CRF", "22");
    row("cbH265_x265_CRF", "26");
    row("cbH264_x264_QP", "16");
    row("cbH265_x265_QP", "16");
    row("cbH264_Nvidia_QP", "16");
    row("cbH264_Nvidia_CQ", "21");
    row("cbH265_Nvidia_CQ", "24");
    row("cbH265_Nvidia_QP", "18");
    row("cbXvid_Quality", "4");
    row("cbXvid_EncodingMode", "0");
    row("cbH264_Nvidia_EncodingMode", "1");
    row("spedH264_x264_RcLookahead", "15");
    row("spedH265_x265_RcLookahead", "20");
    row("spedH264_Nvidia_RcLookahead", "15");
    row("spedH265_Nvidia_RcLookahead", "15");
    row("spedH264_x264_AqStrength", "1");
    row("cbH264_x264_Threads", "#0:Auto");
    row("cbRotate", "#11:180");
    row("udResWidth", "854");
    row("udResHeight", "480");
    row("tbSaturation", "10");
    row("tbBrightness", "0");
    row("spedDelogoWidth", "1");
    row("tbAudioVolume", "100");
    row("cbAacPreset", "3");
    row("cbAacFFmpegQuality", "19");
    row("cbMp3Preset", "3");
    row("spedMp3Lowpass", "16000");
    row("spedAacLowpass", "16000");
    row("spedAacFFmpegLowpass", "16000");
    row("cbAudioSampling", "#0:Auto");
    row("cbOutputFilePrefix", "");
    row("cbAfterConversion", "0");
    row("chTimeStart", "0");
    row("udTimeEndMs", "0");
    row("meParams", "");
}

void TestSettingsState::defaults() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const TSettingsState state;
    QVERIFY(state.has(name));
    QCOMPARE(valueOf(state, name), expected);
}

void TestSettingsState::schemaItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    auto row = [](const char* tag, const char* n, int count, int index, const char* text) {
        QTest::newRow(tag) << S(n) << count << index << S(text);
    };
    // The bit-rate list keeps its odd "2600, 2500" order.
    row("bitrate 2600", "cbH264_x264_Bitrate", 70, 28, "2600");
    row("bitrate 2500", "cbXvid_Bitrate", 70, 29, "2500");
    row("bitrate last", "cbH265_Nvidia_Bitrate", 70, 69, "45000");
    row("threads", "cbH264_x264_Threads", 65, 64, "64");
    row("x264 preset", "cbH264_x264_Preset", 11, 6, "medium");
    row("x265 tune", "cbH265_x265_Tune", 7, 1, "animation");
    row("x264 subme", "cbH264_x264_Subme", 13, 12, "11 - Full RD: disable all early terminations");
    row("x265 subme", "cbH265_x265_Subme", 9, 3, "2 - Encoder default");
    row("x265 rdo", "cbH265_x265_RdoLevel", 6, 4, "5");
    row("x265 pixel", "cbH265_x265_PixelFormat", 19, 18, "gray12le");
    row("x265 coder has x264 items", "cbH265_x265_Coder", 4, 3, "cabac");
    row("nvenc preset", "cbH264_Nvidia_Preset", 19, 15, "p4 - medium (default)");
    row("nvenc hevc level", "cbH265_Nvidia_Level", 14, 13, "6.2");
    row("nvenc h264 level", "cbH264_Nvidia_Level", 21, 18, "6.0");
    row("nvenc aq strength 8", "cbH264_Nvidia_AqStrength", 16, 8, "8 - default");
    row("nvenc aq strength 15", "cbH265_Nvidia_AqStrength", 16, 15, "15 - aggressive");
    row("nvenc multipass", "cbH264_Nvidia_Multipass", 4, 2, "qres");
    row("nvenc pixel = x264 pixel", "cbH264_Nvidia_PixelFormat", 13, 12, "d3d11");
    row("xvid quality value", "cbXvid_Quality", 31, 4, "5");
    row("crf 51", "cbH265_x265_CRF", 52, 51, "51");
    row("encoder", "cbVideoEncoder", 7, 4, "XVID");
    row("decoder", "cbVideoDecoder", 10, 9, "MPEG-4 CUVID");
    row("fps", "cbVideoFPS", 10, 1, "14.985");
    row("aspect", "cbVideoAspect", 12, 11, "12:5");
    row("rotate", "cbRotate", 23, 22, "345");
    row("resolution custom", "cbResolution", 2 + 18 + 19 + 1 + 9 + 9 + 34, 1, "Custom");
    row("resolution first height", "cbResolution", 2 + 18 + 19 + 1 + 9 + 9 + 34, 2, "| Scale to height: 200");
    row("audio codec", "cbAudioCodec", 5, 3, "Copy original audio stream");
    row("audio bitrate", "cbAudioBitrate", 23, 22, "640");
    row("audio sampling", "cbAudioSampling", 7, 5, "44 100");
    row("aac quality", "cbAacFFmpegQuality", 30, 19, "2.0");
    row("aac quality last", "cbAacFFmpegQuality", 30, 29, "3.0");
    row("mp3 preset", "cbMp3Preset", 11, 3, "-V 2");
    row("mp3 algo", "cbMp3AlgoQuality", 11, 6, "5");
    row("after conversion", "cbAfterConversion", 3, 2, "Close Windows");
    row("out dir mode", "cbOutDirMode", 5, 4, "Custom");
    row("prefix built in", "cbOutputFilePrefix", 4, 3, " - [<VEncoder> <AEncoder>]");
    row("video stream", "cbVideoStream", 1, 0, "Auto (first video stream)");
    row("audio track", "cbAudioTrackNo", 1, 0, "Auto (first audio track)");
}

void TestSettingsState::schemaItems() {
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QString, text);
    const TSettingsState state;
    QCOMPARE(state.itemCount(name), count);
    QCOMPARE(state.items(name).at(index), text);
}

void TestSettingsState::everyControlHasAPanelAndValidDefault() {
    const TSettingsState state;
    QSet<QString> seen;
    QVERIFY(state.names().size() > 150);
    for (const QString& name : state.names()) {
        QVERIFY2(!seen.contains(name), qPrintable(u"duplicate " + name));
        seen.insert(name);
        const TControlDef* d = state.def(name);
        QVERIFY2(d->panel.startsWith(u"fp"), qPrintable(name));
        QVERIFY2(!d->group.isEmpty(), qPrintable(name));
        if (d->kind == TControlKind::ckList || d->kind == TControlKind::ckColumnList) {
            QVERIFY2(state.itemIndex(name) >= 0 && state.itemIndex(name) < state.itemCount(name),
                     qPrintable(name));
            QCOMPARE(state.text(name), state.items(name).at(state.itemIndex(name)));
        }
        if (d->kind == TControlKind::ckColumnList) {
            QCOMPARE(d->columns.size(), d->items.size());
            for (const QStringList& c : d->columns)
                QVERIFY2(c.size() >= 2, qPrintable(name));
        }
        if (d->isNumeric()) {
            QVERIFY2(d->minimum <= d->defaultValue && d->defaultValue <= d->maximum, qPrintable(name));
        }
    }
    QCOMPARE(state.def(S("cbVideoEncoder"))->categories, (QList<int>{1, 1, 2, 2, 1, 3, 3}));
    QCOMPARE(state.itemColumns(S("cbVideoEncoder"), 5),
             (QStringList{S("Copy"), S("Copy original video stream")}));
    QCOMPARE(state.itemColumns(S("cbH264_x264_CRF"), 22), (QStringList{S("22"), S("default")}));
    QCOMPARE(state.itemColumns(S("cbH265_Nvidia_CQ"), 24), (QStringList{S("24"), S("default")}));
    QCOMPARE(state.itemColumns(S("cbH265_Nvidia_CQ"), 21), (QStringList{S("21"), S("")}));
    QCOMPARE(state.itemColumns(S("cbMp3Preset"), 0).size(), 4);
    QVERIFY(state.itemColumns(S("cbMp3Preset"), 11).isEmpty());
}

void TestSettingsState::panelDefaultRestoresOnlyItsPanel_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("untouched");
    QTest::newRow("x264") << S("H264_x264")
                          << S("cbH264_x264_EncodingMode=0;cbH264_x264_Bitrate=1234;chH264_x264_2pass=1;"
                               "cbH264_x264_CRF=30;cbH264_x264_Subme=7;cbH264_x264_Threads=#4;"
                               "spedH264_x264_RcLookahead=40;spedH264_x264_AqStrength=2.5;"
                               "cbH264_x264_DirectPred=4")
                          << S("cbH265_x265_CRF=10");
    QTest::newRow("x265") << S("H265_x265")
                          << S("cbH265_x265_RdoLevel=3;chH265_x265_2Pass=1;cbH265_x265_CRF=1;"
                               "spedH265_x265_RcLookahead=3;cbH265_x265_WeightP=2")
                          << S("cbH264_x264_CRF=10");
    QTest::newRow("nvenc hevc") << S("H265_Nvidia")
                                << S("cbH265_Nvidia_Tier=2;cbH265_Nvidia_CQ=3;cbH265_Nvidia_QP=5;"
                                     "cbH265_Nvidia_AqStrength=9;chH265_Nvidia_TemporalAQ=1")
                                << S("cbH264_Nvidia_CQ=3");
    QTest::newRow("xvid") << S("Xvid") << S("cbXvid_EncodingMode=1;cbXvid_Quality=0;cbXvid_MpegQuant=2")
                          << S("cbAudioCodec=2");
    QTest::newRow("filters") << S("VideoFilters")
                             << S("cbRotate=#3;udResWidth=1280;tbSaturation=3;chDelogo=1;meVideoFilters=a|b;"
                                  "spedDelogoHeight=90;udCropTop=16")
                             << S("cbVideoEncoder=3");
    QTest::newRow("aac") << S("AAC") << S("cbAacEncoder=1;cbAacFFmpegQuality=2;spedAacLowpass=8000")
                         << S("cbMp3Preset=0;cbAudioBitrate=#3");
    QTest::newRow("mp3") << S("MP3") << S("cbMp3Preset=0;cbMp3StereoMode=2;chMp3Lowpass=1")
                         << S("cbAacPreset=0;cbAudioBitrate=#3");
    QTest::newRow("audio") << S("Audio")
                           << S("cbAudioCodec=2;cbAudioBitrate=#3;tbAudioVolume=250;cbMp3Preset=0;"
                                "cbAacFFmpegQuality=1")
                           << S("cbVideoEncoder=3");
    QTest::newRow("video") << S("Video")
                           << S("cbVideoEncoder=4;cbVideoFPS=25;chVideoGopSize=1;cbH264_x264_CRF=0;"
                                "cbXvid_Quality=0;tbBrightness=-5")
                           << S("cbAudioCodec=3");
    QTest::newRow("all") << S("")
                         << S("cbVideoEncoder=4;cbAudioCodec=1;meParams=-map 0;chTimeStart=1;udTimeStartS=30;"
                              "cbAfterConversion=1;udTimeEndH=2")
                         << S("cbOutputFormat=2;chKeepDates=1;cbOutDirMode=4");
}

void TestSettingsState::panelDefaultRestoresOnlyItsPanel() {
    QFETCH(QString, operation);
    QFETCH(QString, changes);
    QFETCH(QString, untouched);
    const TSettingsState defaults;
    TSettingsState state;
    apply(state, changes);
    apply(state, untouched);
    QVERIFY(state != defaults);

    static const QHash<QString, void (*)(TSettingsState&)> operations = {
        {S("H264_x264"), SetDefaultParams_H264_x264},
        {S("H265_x265"), SetDefaultParams_H265_x265},
        {S("H265_Nvidia"), SetDefaultParams_H265_Nvidia},
        {S("Xvid"), SetDefaultParams_Xvid},
        {S("VideoFilters"), SetDefaultParams_VideoFilters},
        {S("AAC"), SetDefaultParams_AAC},
        {S("MP3"), SetDefaultParams_MP3},
        {S("Audio"), SetDefaultParams_Audio},
        {S("Video"), SetDefaultParams_Video},
        {S(""), SetDefaultParams}};
    operations.value(operation)(state);

    for (const QString& a : changes.split(u';')) {
        const QString name = a.section(u'=', 0, 0);
        QCOMPARE(valueOf(state, name), valueOf(defaults, name));
    }
    TSettingsState expected;
    apply(expected, untouched);
    QCOMPARE(state, expected);
}

void TestSettingsState::setDefaultParamsKeepsOutputPanel() {
    TSettingsState state;
    state.setItemIndex(S("cbOutputFormat"), 2);
    state.setText(S("cbOutDir"), S("/tmp/out"));
    state.setText(S("cbOutputFileSuffix"), S(" - x"));
    state.setChecked(S("chCopySubtitles"), true);
    SetDefaultParams(state);
    QCOMPARE(state.itemIndex(S("cbOutputFormat")), 2);
    QCOMPARE(state.text(S("cbOutDir")), S("/tmp/out"));
    QCOMPARE(state.text(S("cbOutputFileSuffix")), S(" - x"));
    QVERIFY(state.checked(S("chCopySubtitles")));
}

void TestSettingsState::valueRules() {
    TSettingsState state;
    // List indexes outside the items are refused and change nothing.
    QVERIFY(!state.setItemIndex(S("cbVideoEncoder"), 7));
    QVERIFY(!state.setItemIndex(S("cbVideoEncoder"), -1));
    QCOMPARE(state.itemIndex(S("cbVideoEncoder")), 0);
    QVERIFY(state.setItemIndex(S("cbVideoEncoder"), 6));
    QCOMPARE(state.text(S("cbVideoEncoder")), S("None"));
    // A plain list selects by text, ignoring case; an editable list takes the text as typed.
    QVERIFY(state.setText(S("cbH264_x264_Preset"), S("SLOW")));
    QCOMPARE(state.itemIndex(S("cbH264_x264_Preset")), 7);
    QCOMPARE(state.text(S("cbH264_x264_Preset")), S("slow"));
    QVERIFY(!state.setText(S("cbH264_x264_Preset"), S("warp")));
    QCOMPARE(state.itemIndex(S("cbH264_x264_Preset")), 7);
    QVERIFY(state.setText(S("cbAudioBitrate"), S("1 28")));
    QCOMPARE(state.itemIndex(S("cbAudioBitrate")), -1);
    QCOMPARE(state.text(S("cbAudioBitrate")), S("1 28"));
    QVERIFY(state.setText(S("cbAudioBitrate"), S("128")));
    QCOMPARE(state.itemIndex(S("cbAudioBitrate")), 12);
    // Numbers are clamped like the controls clamp them; fractions keep one decimal.
    state.setNumber(S("tbAudioVolume"), 500);
    QCOMPARE(state.number(S("tbAudioVolume")), 300);
    state.setNumber(S("tbAudioVolume"), -20);
    QCOMPARE(state.number(S("tbAudioVolume")), 1);
    state.setFraction(S("spedH264_x264_AqStrength"), 0.84);
    QCOMPARE(state.fraction(S("spedH264_x264_AqStrength")), 0.8);
    state.setFraction(S("spedH264_x264_AqStrength"), 7.0);
    QCOMPARE(state.fraction(S("spedH264_x264_AqStrength")), 3.0);
    // Inserting before the selection keeps the selected item selected.
    QVERIFY(state.setItemIndex(S("cbXvid_Bitrate"), 5));
    state.insertItem(S("cbXvid_Bitrate"), 1, S("777"));
    QCOMPARE(state.itemIndex(S("cbXvid_Bitrate")), 6);
    QCOMPARE(state.items(S("cbXvid_Bitrate")).at(1), S("777"));
    QCOMPARE(state.text(S("cbXvid_Bitrate")), S("250"));
    // Unknown names read empty and ignore writes.
    QTest::ignoreMessage(QtWarningMsg, "Unknown settings control cbNoSuchBox");
    QCOMPARE(state.itemIndex(S("cbNoSuchBox")), -1);
    QTest::ignoreMessage(QtWarningMsg, "Unknown settings control chNoSuchBox");
    state.setChecked(S("chNoSuchBox"), true);
    QVERIFY(!state.has(S("chNoSuchBox")));
}

void TestSettingsState::dynamicItems() {
    TSettingsState state;
    const QString streams = S("cbAudioTrackNo");
    state.setItems(streams, {S("Auto (first audio track)"), S("1: eng"), S("2: deu")});
    QVERIFY(state.setItemIndex(streams, 2));
    // Another file with fewer streams: the selection falls back to Auto.
    state.setItems(streams, {S("Auto (first audio track)"), S("1: fra")});
    QCOMPARE(state.itemIndex(streams), 0);
    QCOMPARE(state.text(streams), S("Auto (first audio track)"));
    // An editable list keeps its typed text when its items change.
    state.setText(S("cbOutDir"), S("/data/out"));
    state.setItems(S("cbOutDir"), {S("/a"), S("/b")});
    QCOMPARE(state.text(S("cbOutDir")), S("/data/out"));
    QCOMPARE(state.itemIndex(S("cbOutDir")), -1);
}

void TestSettingsState::translatedItems() {
    TAppStrings strings;
    strings.setText(S("Main.Auto"), S("Automatisch"));
    strings.setText(S("Main.cbOutputExists_Skip"), S("Datei überspringen"));
    strings.setText(S("Main.VideoCodec_None"), S("Kein Video"));
    const TSettingsState state(strings);
    QCOMPARE(state.text(S("cbVideoFPS")), S("Automatisch"));
    QCOMPARE(state.items(S("cbH264_x264_Bitrate")).first(), S("Automatisch"));
    QCOMPARE(state.items(S("cbOutputExists")).at(2), S("Datei überspringen"));
    QCOMPARE(state.itemColumns(S("cbVideoEncoder"), 6).at(1), S("Kein Video"));
    QCOMPARE(state.items(S("cbResolution")).first(), S("Automatisch"));
    QCOMPARE(state.items(S("cbVideoStream")).first(), S("Automatisch (first video stream)"));
    // The English schema stays English.
    QCOMPARE(ControlSchema().at(0).name, S("cbOutputFormat"));
    QCOMPARE(FindControlDef(S("cbVideoFPS"))->items.first(), S("Auto"));
}

void TestSettingsState::languageSwitchKeepsSelections() {
    TSettingsState state;
    QVERIFY(state.setItemIndex(S("cbOutputExists"), 2));
    QVERIFY(state.setItemIndex(S("cbH264_x264_Bitrate"), 0));
    state.setText(S("cbXvid_Bitrate"), S("1234"));
    state.setItems(S("cbAudioTrackNo"), {S("Auto (first audio track)"), S("1: eng")});
    QVERIFY(state.setItemIndex(S("cbAudioTrackNo"), 1));
    QVERIFY(state.setItemIndex(S("cbResolution"), 1));
    TAppStrings german;
    german.setText(S("Main.Auto"), S("Automatisch"));
    german.setText(S("Main.Custom"), S("Eigene"));
    german.setText(S("Main.cbOutputExists_Skip"), S("Überspringen"));
    german.setText(S("Main.FirstAudioTrack"), S("(erste Tonspur)"));
    state.applyStrings(german);
    QCOMPARE(state.itemIndex(S("cbOutputExists")), 2);
    QCOMPARE(state.text(S("cbOutputExists")), S("Überspringen"));
    QCOMPARE(state.text(S("cbH264_x264_Bitrate")), S("Automatisch"));
    QCOMPARE(state.text(S("cbXvid_Bitrate")), S("1234"));
    QCOMPARE(state.items(S("cbAudioTrackNo")), (QStringList{S("Automatisch (erste Tonspur)"), S("1: eng")}));
    QCOMPARE(state.itemIndex(S("cbAudioTrackNo")), 1);
    QCOMPARE(state.text(S("cbResolution")), S("Eigene"));
    QCOMPARE(state.itemCount(S("cbResolution")), TSettingsState().itemCount(S("cbResolution")));
    QCOMPARE(state.def(S("cbVideoFPS"))->items.first(), S("Automatisch"));
    // Back to English: the same state as before the switch.
    state.applyStrings(TAppStrings::english());
    QCOMPARE(state.text(S("cbOutputExists")), S("Skip file"));
    QCOMPARE(state.text(S("cbH264_x264_Bitrate")), S("Auto"));
}

void TestSettingsState::videoCodec_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("codec");
    const char* codecs[] = {"libx264", "libx265", "h264_nvenc", "hevc_nvenc", "libxvid", "copy", ""};
    for (int i = 0; i < 7; ++i)
        QTest::addRow("%d", i) << i << S(codecs[i]);
}

void TestSettingsState::videoCodec() {
    QFETCH(int, index);
    QFETCH(QString, codec);
    TSettingsState state;
    QVERIFY(state.setItemIndex(S("cbVideoEncoder"), index));
    QCOMPARE(GetVideoCodecStr(state), codec);
}

void TestSettingsState::audioCodec_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("encoders");
    QTest::addColumn<QString>("codec");
    const QStringList unknown;
    const QStringList withFdk{S("aac"), S("libfdk_aac"), S("libmp3lame")};
    const QStringList withoutFdk{S("aac"), S("libmp3lame"), S("libx264")};
    QTest::newRow("auto x264") << S("cbAudioCodec=0") << unknown << S("libfdk_aac");
    QTest::newRow("auto x264 fdk present") << S("cbAudioCodec=0") << withFdk << S("libfdk_aac");
    QTest::newRow("auto x264 fdk missing") << S("cbAudioCodec=0") << withoutFdk << S("aac");
    QTest::newRow("auto nvenc fdk missing") << S("cbAudioCodec=0;cbVideoEncoder=3") << withoutFdk << S("aac");
    QTest::newRow("auto copy video") << S("cbAudioCodec=0;cbVideoEncoder=5") << unknown << S("libfdk_aac");
    QTest::newRow("auto xvid") << S("cbAudioCodec=0;cbVideoEncoder=4") << unknown << S("libmp3lame");
    QTest::newRow("auto xvid fdk missing")
        << S("cbAudioCodec=0;cbVideoEncoder=4") << withoutFdk << S("libmp3lame");
    QTest::newRow("aac fdk explicit") << S("cbAudioCodec=1;cbAacEncoder=0") << withoutFdk << S("libfdk_aac");
    QTest::newRow("aac ffmpeg") << S("cbAudioCodec=1;cbAacEncoder=1") << withFdk << S("aac");
    QTest::newRow("mp3") << S("cbAudioCodec=2;cbVideoEncoder=1") << unknown << S("libmp3lame");
    QTest::newRow("copy") << S("cbAudioCodec=3") << unknown << S("copy");
    QTest::newRow("none") << S("cbAudioCodec=4") << unknown << S("");
}

void TestSettingsState::audioCodec() {
    QFETCH(QString, settings);
    QFETCH(QStringList, encoders);
    QFETCH(QString, codec);
    TSettingsState state;
    apply(state, settings);
    QCOMPARE(GetAudioCodecStr(state, QSet<QString>(encoders.begin(), encoders.end())), codec);
}

void TestSettingsState::ext_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("dot");
    QTest::addColumn<QString>("ext");
    QTest::newRow("mp4") << 0 << false << S("mp4");
    QTest::newRow(".mp4") << 0 << true << S(".mp4");
    QTest::newRow("m4v") << 1 << false << S("m4v");
    QTest::newRow(".mkv") << 2 << true << S(".mkv");
    QTest::newRow("mkv") << 2 << false << S("mkv");
}

void TestSettingsState::ext() {
    QFETCH(int, format);
    QFETCH(bool, dot);
    QFETCH(QString, ext);
    TSettingsState state;
    QVERIFY(state.setItemIndex(S("cbOutputFormat"), format));
    QCOMPARE(GetExt(state, dot), ext);
}

void TestSettingsState::predicates() {
    bool (*const video[])(const TSettingsState&) = {cvH264_x264, cvH265_x265, cvH264_Nvidia, cvH265_Nvidia,
                                                    cvXvid,      cvCopy,      cvDontCopy};
    TSettingsState state;
    for (int i = 0; i < 7; ++i) {
        QVERIFY(state.setItemIndex(S("cbVideoEncoder"), i));
        for (int j = 0; j < 7; ++j)
            QCOMPARE(video[j](state), i == j);
        QCOMPARE(IsVideoConvert(state), i <= 4);
    }
    for (int i = 0; i < 5; ++i) {
        QVERIFY(state.setItemIndex(S("cbAudioCodec"), i));
        QCOMPARE(caCopy(state), i == 3);
        QCOMPARE(caDontCopy(state), i == 4);
        QCOMPARE(IsAudioConvert(state), i <= 2);
    }
}

void TestSettingsState::encodersOfRealFFmpeg() {
    const QString ffmpeg = TestMedia::ffmpeg();
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg not found");
    const QSet<QString> encoders = GetFFmpegEncoders(ffmpeg);
    QVERIFY(encoders.contains(S("libx264")));
    QVERIFY(encoders.contains(S("aac")));
    QVERIFY(encoders.contains(S("libmp3lame")));
    QVERIFY(!encoders.contains(S("Encoders:")));
    QVERIFY(!encoders.contains(S("=")));
    // This FFmpeg has no libfdk_aac, so the automatic audio choice falls back to aac.
    TSettingsState state;
    QCOMPARE(GetAudioCodecStr(state, encoders),
             encoders.contains(S("libfdk_aac")) ? S("libfdk_aac") : S("aac"));
    QCOMPARE(GetFFmpegEncoders(ffmpeg), encoders);
    QVERIFY(GetFFmpegEncoders(S("/nonexistent/ffmpeg")).isEmpty());
    QVERIFY(GetFFmpegEncoders(QString()).isEmpty());
}

void TestSettingsState::parseEncoders() {
    const QString output = S("Encoders:\n"
                             " V..... = Video\n"
                             " A..... = Audio\n"
                             " ------\n"
                             " V....D libx264              libx264 H.264 (codec h264)\r\n"
                             " A....D aac                  AAC (Advanced Audio Coding)\n"
                             " A..X.. opus                 Opus\n"
                             "garbage line\n"
                             "\n");
    QCOMPARE(ParseFFmpegEncoders(output), (QSet<QString>{S("libx264"), S("aac"), S("opus")}));
    QVERIFY(ParseFFmpegEncoders(S(" V..... = Video\n V....D libx264 x\n")).isEmpty());
}

void TestSettingsState::enabling_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("enabled");
    auto row = [](const char* tag, const char* settings, const char* control, bool on) {
        QTest::newRow(tag) << S(settings) << S(control) << on;
    };
    // Video panel.
    row("decoder x264", "", "cbVideoDecoder", true);
    row("decoder copy", "cbVideoEncoder=5", "cbVideoDecoder", false);
    row("fps none", "cbVideoEncoder=6", "cbVideoFPS", false);
    row("gop unchecked", "", "spedVideoGopSize", false);
    row("gop checked", "chVideoGopSize=1", "spedVideoGopSize", true);
    row("gop checked copy", "chVideoGopSize=1;cbVideoEncoder=5", "spedVideoGopSize", false);
    row("stream copy", "cbVideoEncoder=5", "cbVideoStream", true);
    row("stream none", "cbVideoEncoder=6", "cbVideoStream", false);
    // Encoding modes and the two-pass box.
    row("x264 crf default", "", "cbH264_x264_CRF", true);
    row("x264 bitrate in crf mode", "", "cbH264_x264_Bitrate", false);
    row("x264 2pass in crf mode", "", "chH264_x264_2pass", false);
    row("x264 2pass in bitrate mode", "cbH264_x264_EncodingMode=0", "chH264_x264_2pass", true);
    row("x264 bitrate in bitrate mode", "cbH264_x264_EncodingMode=0", "cbH264_x264_Bitrate", true);
    row("x264 qp mode", "cbH264_x264_EncodingMode=2", "cbH264_x264_QP", true);
    row("x264 crf in qp mode", "cbH264_x264_EncodingMode=2", "cbH264_x264_CRF", false);
    row("x264 2pass bitrate but copy", "cbH264_x264_EncodingMode=0;cbVideoEncoder=5", "chH264_x264_2pass",
        false);
    row("x265 2pass bitrate", "cbVideoEncoder=1;cbH265_x265_EncodingMode=0", "chH265_x265_2Pass", true);
    row("x265 2pass crf", "cbVideoEncoder=1;cbH265_x265_EncodingMode=1", "chH265_x265_2Pass", false);
    row("x265 2pass bitrate none", "cbVideoEncoder=6;cbH265_x265_EncodingMode=0", "chH265_x265_2Pass", false);
    row("nvenc cq", "cbVideoEncoder=2", "cbH264_Nvidia_CQ", true);
    row("nvenc hevc qp", "cbVideoEncoder=3;cbH265_Nvidia_EncodingMode=2", "cbH265_Nvidia_QP", true);
    row("nvenc hevc cq in qp mode", "cbVideoEncoder=3;cbH265_Nvidia_EncodingMode=2", "cbH265_Nvidia_CQ",
        false);
    // Other encoder controls follow the encoder choice and their check boxes.
    row("x264 preset chosen", "", "cbH264_x264_Preset", true);
    row("x264 preset other encoder", "cbVideoEncoder=1", "cbH264_x264_Preset", false);
    row("x265 tune chosen", "cbVideoEncoder=1", "cbH265_x265_Tune", true);
    row("x264 lookahead unchecked", "", "spedH264_x264_RcLookahead", false);
    row("x264 lookahead checked", "chH264_x264_RcLookahead=1", "spedH264_x264_RcLookahead", true);
    row("x264 lookahead checked other enc", "chH264_x264_RcLookahead=1;cbVideoEncoder=4",
        "spedH264_x264_RcLookahead", false);
    row("x265 aq strength", "cbVideoEncoder=1;chH265_x265_AqStrength=1", "spedH265_x265_AqStrength", true);
    row("x264 aq strength off", "", "spedH264_x264_AqStrength", false);
    row("nvenc aq strength spatial off", "cbVideoEncoder=2", "cbH264_Nvidia_AqStrength", false);
    row("nvenc aq strength spatial on", "cbVideoEncoder=2;chH264_Nvidia_SpatialAQ=1",
        "cbH264_Nvidia_AqStrength", true);
    row("nvenc hevc tier other", "cbVideoEncoder=2", "cbH265_Nvidia_Tier", false);
    row("nvenc hevc tier chosen", "cbVideoEncoder=3", "cbH265_Nvidia_Tier", true);
    row("xvid bitrate", "cbVideoEncoder=4", "cbXvid_Bitrate", true);
    row("xvid quality bitrate mode", "cbVideoEncoder=4", "cbXvid_Quality", false);
    row("xvid quality mode", "cbVideoEncoder=4;cbXvid_EncodingMode=1", "cbXvid_Quality", true);
    row("xvid gmc always", "cbVideoEncoder=6", "cbXvid_Gmc", true);
    // Filters.
    row("resolution copy", "cbVideoEncoder=5", "cbResolution", false);
    row("custom size auto", "", "udResWidth", false);
    row("custom size custom", "cbResolution=1", "udResHeight", true);
    row("custom size custom copy", "cbResolution=1;cbVideoEncoder=5", "udResHeight", false);
    row("brightness off", "", "tbBrightness", false);
    row("brightness on", "chBrightness=1", "tbBrightness", true);
    row("rotate on copy", "chRotate=1;cbVideoEncoder=5", "cbRotate", false);
    row("crop xvid", "cbVideoEncoder=4", "udCropLeft", true);
    row("delogo off", "", "spedDelogoX", false);
    row("delogo on with copy", "chDelogo=1;cbVideoEncoder=5", "spedDelogoWidth", true);
    // Audio: the bit-rate box.
    row("bitrate auto", "", "cbAudioBitrate", true);
    row("bitrate auto fdk vbr", "cbAacBitrateMode=1", "cbAudioBitrate", true);
    row("bitrate mp3 cbr", "cbAudioCodec=2", "cbAudioBitrate", true);
    row("bitrate mp3 abr", "cbAudioCodec=2;cbMp3BitrateMode=1", "cbAudioBitrate", true);
    row("bitrate mp3 vbr", "cbAudioCodec=2;cbMp3BitrateMode=2", "cbAudioBitrate", false);
    row("bitrate fdk cbr", "cbAudioCodec=1", "cbAudioBitrate", true);
    row("bitrate fdk vbr", "cbAudioCodec=1;cbAacBitrateMode=1", "cbAudioBitrate", false);
    row("bitrate ffmpeg-aac", "cbAudioCodec=1;cbAacEncoder=1", "cbAudioBitrate", true);
    row("bitrate ffmpeg-aac vbr mode ignored", "cbAudioCodec=1;cbAacEncoder=1;cbAacBitrateMode=1",
        "cbAudioBitrate", true);
    row("bitrate ffmpeg-aac quality", "cbAudioCodec=1;cbAacEncoder=1;chAacFFmpegQuality=1", "cbAudioBitrate",
        false);
    row("bitrate copy", "cbAudioCodec=3", "cbAudioBitrate", false);
    row("bitrate none", "cbAudioCodec=4", "cbAudioBitrate", false);
    // Audio: other controls.
    row("sampling copy", "cbAudioCodec=3", "cbAudioSampling", false);
    row("volume mp3", "cbAudioCodec=2", "tbAudioVolume", true);
    row("track copy", "cbAudioCodec=3", "cbAudioTrackNo", true);
    row("track none", "cbAudioCodec=4", "cbAudioTrackNo", false);
    row("mp3 preset cbr", "cbAudioCodec=2", "cbMp3Preset", false);
    row("mp3 preset vbr", "cbAudioCodec=2;cbMp3BitrateMode=2", "cbMp3Preset", true);
    row("mp3 mode aac", "cbAudioCodec=1", "cbMp3BitrateMode", false);
    row("mp3 lowpass", "cbAudioCodec=2;chMp3Lowpass=1", "spedMp3Lowpass", true);
    row("mp3 lowpass aac", "cbAudioCodec=1;chMp3Lowpass=1", "spedMp3Lowpass", false);
    row("mp3 stereo auto", "cbAudioCodec=2", "cbMp3StereoMode", true);
    row("mp3 stereo stereo", "cbAudioCodec=2;cbAudioChannels=2", "cbMp3StereoMode", true);
    row("mp3 stereo mono", "cbAudioCodec=2;cbAudioChannels=1", "cbMp3StereoMode", false);
    row("aac preset cbr", "cbAudioCodec=1", "cbAacPreset", false);
    row("aac preset vbr", "cbAudioCodec=1;cbAacBitrateMode=1", "cbAacPreset", true);
    row("aac profile mp3", "cbAudioCodec=2", "cbAacProfile", false);
    row("aac lowpass", "cbAudioCodec=1;chAacLowpass=1", "spedAacLowpass", true);
    row("aac ffmpeg lowpass", "cbAudioCodec=1;chAacFFmpegLowpass=1", "spedAacFFmpegLowpass", true);
    row("aac ffmpeg lowpass auto", "chAacFFmpegLowpass=1", "spedAacFFmpegLowpass", false);
    row("aac quality off", "cbAudioCodec=1", "cbAacFFmpegQuality", false);
    row("aac quality on", "cbAudioCodec=1;chAacFFmpegQuality=1", "cbAacFFmpegQuality", true);
    // Other.
    row("start time off", "", "udTimeStartM", false);
    row("start time on", "chTimeStart=1", "udTimeStartMs", true);
    row("end time on start off", "chTimeEnd=1", "udTimeStartH", false);
    row("end time on", "chTimeEnd=1", "udTimeEndH", true);
    row("out dir same", "", "cbOutDir", false);
    row("out dir desktop", "cbOutDirMode=1", "actEditOutputDirList", false);
    row("out dir custom", "cbOutDirMode=4", "cbOutDir", true);
    row("explore custom", "cbOutDirMode=4", "actExploreOutDir", true);
    row("output format", "cbVideoEncoder=6;cbAudioCodec=4", "cbOutputFormat", true);
    row("memo", "cbVideoEncoder=6", "meParams", true);
}

void TestSettingsState::enabling() {
    QFETCH(QString, settings);
    QFETCH(QString, control);
    QFETCH(bool, enabled);
    TSettingsState state;
    apply(state, settings);
    const TControlEnabling result = GetControlEnabling(state);
    QVERIFY2(result.enabled.contains(control), qPrintable(control));
    QCOMPARE(result.isEnabled(control), enabled);
}

void TestSettingsState::pages_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("audioPage");
    QTest::addColumn<QString>("aacPage");
    QTest::newRow("defaults") << S("") << S("fpVideo_H264_x264") << S("NONE") << S("LIBFDK");
    QTest::newRow("x265 aac") << S("cbVideoEncoder=1;cbAudioCodec=1") << S("fpVideo_H265_x265") << S("AAC")
                              << S("LIBFDK");
    QTest::newRow("nvenc ffmpeg aac") << S("cbVideoEncoder=2;cbAudioCodec=1;cbAacEncoder=1")
                                      << S("fpVideo_H264_Nvidia") << S("AAC") << S("FFMPEG");
    QTest::newRow("nvenc hevc mp3") << S("cbVideoEncoder=3;cbAudioCodec=2") << S("fpVideo_H265_Nvidia")
                                    << S("MP3") << S("LIBFDK");
    QTest::newRow("xvid copy") << S("cbVideoEncoder=4;cbAudioCodec=3") << S("fpVideo_Xvid") << S("NONE")
                               << S("LIBFDK");
    QTest::newRow("copy none") << S("cbVideoEncoder=5;cbAudioCodec=4;cbAacEncoder=1") << S("") << S("NONE")
                               << S("FFMPEG");
    QTest::newRow("none") << S("cbVideoEncoder=6") << S("") << S("NONE") << S("LIBFDK");
}

void TestSettingsState::pages() {
    QFETCH(QString, settings);
    QFETCH(QString, panel);
    QFETCH(QString, audioPage);
    QFETCH(QString, aacPage);
    TSettingsState state;
    apply(state, settings);
    const TControlEnabling result = GetControlEnabling(state, true);
    QCOMPARE(result.videoEncoderPanel, panel);
    QCOMPARE(result.audioPage, audioPage);
    QCOMPARE(result.aacPage, aacPage);
    QVERIFY(result.isEnabled(S("actPreview_Encoding")));
    QVERIFY(!GetControlEnabling(state, false).isEnabled(S("actPreview_Filters")));
}

QTEST_GUILESS_MAIN(TestSettingsState)
#include "tst_settingsstate.moc"
