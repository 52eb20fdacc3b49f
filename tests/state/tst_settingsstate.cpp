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

using namespace Qt::StringLiterals;

namespace {

// Applies "name=value;name=value": lists take an item index, editable lists "#index" or a typed
// text, checks 0/1, numbers and fractions their value, memos lines separated by "|".
void apply(TSettingsState& state, const QString& assignments) {
    // Assignments are applied from left to right and empty parts are skipped. A value cannot
    // contain a semicolon, because the split knows no escape.
    for (const QString& a : assignments.split(u';', Qt::SkipEmptyParts)) {
        const QString name = a.section(u'=', 0, 0);
        // The name ends at the first equals sign and the value is everything after it, so a value
        // may contain further equals signs.
        const QString value = a.section(u'=', 1);
        const TControlDef* d = state.def(name);
        // In a helper QVERIFY2 returns from the helper alone. The failure is recorded and the rest
        // of the assignments are dropped, but the calling test runs on.
        QVERIFY2(d, qPrintable(u"unknown control " + name));
        switch (d->kind) {
        case TControlKind::ckList:
        case TControlKind::ckColumnList:
            QVERIFY2(state.setItemIndex(name, value.toInt()), qPrintable(a));
            break;
        case TControlKind::ckEditableList:
            // The mark tells an index from typed text: "#4" selects item 4, while "1234" is
            // entered as text even if an item reads the same.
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
            // "a|b" becomes the two lines a and b.
            state.setLines(name, value.split(u'|'));
            break;
        default:
            // Whatever kind has no case of its own is written as a whole number; toInt() gives 0
            // for text that is no number.
            state.setNumber(name, value.toInt());
        }
    }
}

// The value of a control as text, as apply() takes it.
QString valueOf(const TSettingsState& state, const QString& name) {
    // For an editable list with a selected item the text holds index and item, as in "#0:Auto".
    // The tests compare this form, so a row shows at once which of the two is off.
    return TestSupport::stateValue(state, name);
}

} // namespace

// Every test builds its own state, so the order of the slots does not matter. Each slot ending in
// _data fills the table for the slot of the same name, which then runs once per row. Settings in
// tables are short texts that apply() writes into a default state.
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
    // The control name doubles as the row tag, so a failing row names its control.
    auto row = [](const char* n, const char* v) {
        QTest::newRow(n) << QString::fromUtf8(n) << QString::fromUtf8(v);
    };
    row("cbOutputFormat", "0");
    row("cbVideoEncoder", "0");
    row("cbVideoFPS", "#0:Auto");
    row("cbVideoAspect", "#0:Auto");
    row("spedVideoGopSize", "20");
    row("cbVideoStream", "0");
    // Index 1 is the constant-quality mode, which is why enabling_data() finds the CRF box enabled
    // and the bit-rate box disabled on a default state.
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
    // A plain list is read as its index, not its text: index 4 here is the item "5", as
    // schemaItems_data() shows.
    row("cbXvid_Quality", "4");
    row("cbXvid_EncodingMode", "0");
    row("cbH264_Nvidia_EncodingMode", "1");
    row("spedH264_x264_RcLookahead", "15");
    row("spedH265_x265_RcLookahead", "20");
    row("spedH264_Nvidia_RcLookahead", "15");
    row("spedH265_Nvidia_RcLookahead", "15");
    row("spedH264_x264_AqStrength", "1");
    row("cbH264_x264_Threads", "#0:Auto");
    // The angles run in steps of 15, starting at 15, so item 11 is (11 + 1) * 15 = 180. By the
    // same sum the last item, 22, is 345.
    row("cbRotate", "#11:180");
    row("udResWidth", "854");
    row("udResHeight", "480");
    row("tbSaturation", "10");
    row("tbBrightness", "0");
    row("spedDelogoWidth", "1");
    row("tbAudioVolume", "100");
    row("cbAacPreset", "3");
    // Index 19 is the item "2.0": the list starts at 0.1 and rises by 0.1, giving (19 + 1) / 10.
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

// has() is asked first, so a misspelt name fails as a missing control and not as a wrong value.
void TestSettingsState::defaults() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const TSettingsState state;
    QVERIFY(state.has(name));
    QCOMPARE(valueOf(state, name), expected);
}

// Each row checks the length of a list and one item at a telling place, often the last. Indexes
// are what the state stores for plain lists, so a moved or inserted item would silently change
// what a stored index means.
void TestSettingsState::schemaItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    auto row = [](const char* tag, const char* n, int count, int index, const char* text) {
        QTest::newRow(tag) << QString::fromUtf8(n) << count << index << QString::fromUtf8(text);
    };
    // The bit-rate list keeps its odd "2600, 2500" order.
    row("bitrate 2600", "cbH264_x264_Bitrate", 70, 28, "2600");
    row("bitrate 2500", "cbXvid_Bitrate", 70, 29, "2500");
    row("bitrate last", "cbH265_Nvidia_Bitrate", 70, 69, "45000");
    // Auto takes index 0, so the list has 65 entries and the index equals the thread count: 64 is
    // at 64.
    row("threads", "cbH264_x264_Threads", 65, 64, "64");
    row("x264 preset", "cbH264_x264_Preset", 11, 6, "medium");
    row("x265 tune", "cbH265_x265_Tune", 7, 1, "animation");
    // The text's own number is one less than the index, because another item comes first: index 12
    // reads "11 - ...". The x265 list in the next row is shifted the same way, with 2 at index 3.
    row("x264 subme", "cbH264_x264_Subme", 13, 12, "11 - Full RD: disable all early terminations");
    row("x265 subme", "cbH265_x265_Subme", 9, 3, "2 - Encoder default");
    // The number is not the index here: item 4 reads "5". Code that needs the level has to use the
    // item's text.
    row("x265 rdo", "cbH265_x265_RdoLevel", 6, 4, "5");
    row("x265 pixel", "cbH265_x265_PixelFormat", 19, 18, "gray12le");
    row("x265 coder has x264 items", "cbH265_x265_Coder", 4, 3, "cabac");
    row("nvenc preset", "cbH264_Nvidia_Preset", 19, 15, "p4 - medium (default)");
    row("nvenc hevc level", "cbH265_Nvidia_Level", 14, 13, "6.2");
    row("nvenc h264 level", "cbH264_Nvidia_Level", 21, 18, "6.0");
    // Here index and number agree, so item 8 is strength 8 and item 15 is strength 15.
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
    // The length is written as a sum of group sizes and comes to 92. Auto and Custom are the
    // leading 2, so the first scaling entry is item 2, as the next row checks.
    row("resolution custom", "cbResolution", 2 + 18 + 19 + 1 + 9 + 9 + 34, 1, "Custom");
    row("resolution first height", "cbResolution", 2 + 18 + 19 + 1 + 9 + 9 + 34, 2, "| Scale to height: 200");
    row("audio codec", "cbAudioCodec", 5, 3, "Copy original audio stream");
    row("audio bitrate", "cbAudioBitrate", 23, 22, "640");
    // The item contains a space between the thousands, so its text is not a number that toInt()
    // would accept.
    row("audio sampling", "cbAudioSampling", 7, 5, "44 100");
    row("aac quality", "cbAacFFmpegQuality", 30, 19, "2.0");
    row("aac quality last", "cbAacFFmpegQuality", 30, 29, "3.0");
    row("mp3 preset", "cbMp3Preset", 11, 3, "-V 2");
    row("mp3 algo", "cbMp3AlgoQuality", 11, 6, "5");
    row("after conversion", "cbAfterConversion", 3, 2, "Power off the computer");
    row("out dir mode", "cbOutDirMode", 5, 4, "Custom");
    row("prefix built in", "cbOutputFilePrefix", 4, 3, " - [<VEncoder> <AEncoder>]");
    // A fresh state knows no input file, so the stream lists hold just their automatic entry.
    // dynamicItems() shows how setItems() brings in the tracks of a file.
    row("video stream", "cbVideoStream", 1, 0, "Auto (first video stream)");
    row("audio track", "cbAudioTrackNo", 1, 0, "Auto (first audio track)");
}

// The length is compared first. A mismatch ends the test there, before at() could be called with
// an index beyond a list that is too short.
void TestSettingsState::schemaItems() {
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QString, text);
    const TSettingsState state;
    QCOMPARE(state.itemCount(name), count);
    QCOMPARE(state.items(name).at(index), text);
}

// Walks the whole schema for rules that hold whatever the control: unique names, a panel, a group,
// and a default that the control can really hold.
void TestSettingsState::everyControlHasAPanelAndValidDefault() {
    const TSettingsState state;
    QSet<QString> seen;
    // A lower bound, not the exact number, so controls can be added freely. It keeps the loop
    // below from passing on an empty schema.
    QVERIFY(state.names().size() > 150);
    for (const QString& name : state.names()) {
        QVERIFY2(!seen.contains(name), qPrintable(u"duplicate " + name));
        seen.insert(name);
        const TControlDef* d = state.def(name);
        QVERIFY2(d->panel.startsWith(u"fp"), qPrintable(name));
        QVERIFY2(!d->group.isEmpty(), qPrintable(name));
        // Editable lists are left out because their index may be -1 while they hold typed text. A
        // plain list must have a selected item, and its text is that item.
        if (d->kind == TControlKind::ckList || d->kind == TControlKind::ckColumnList) {
            QVERIFY2(state.itemIndex(name) >= 0 && state.itemIndex(name) < state.itemCount(name),
                     qPrintable(name));
            QCOMPARE(state.text(name), state.items(name).at(state.itemIndex(name)));
        }
        // Columns run parallel to the items, one row of cells per item. A new item without its
        // cells would shift the descriptions of those after it.
        if (d->kind == TControlKind::ckColumnList) {
            QCOMPARE(d->columns.size(), d->items.size());
            for (const QStringList& c : d->columns)
                QVERIFY2(c.size() >= 2, qPrintable(name));
        }
        // Writes are clamped to minimum and maximum, so a default outside them would be a value
        // the user could not set again.
        if (d->isNumeric()) {
            QVERIFY2(d->minimum <= d->defaultValue && d->defaultValue <= d->maximum, qPrintable(name));
        }
    }
    // One category per encoder item, in item order. XVID at index 4 shares category 1 with x264
    // and x265, the two NVENC encoders form 2, and Copy and None form 3.
    QCOMPARE(state.def(u"cbVideoEncoder"_s)->categories, (QList<int>{1, 1, 2, 2, 1, 3, 3}));
    QCOMPARE(state.itemColumns(u"cbVideoEncoder"_s, 5),
             (QStringList{u"Copy"_s, u"Copy original video stream"_s}));
    // The word default in the second column stands beside 22, the value defaults_data() expects
    // for this control, so the label and the real default must be changed together.
    QCOMPARE(state.itemColumns(u"cbH264_x264_CRF"_s, 22), (QStringList{u"22"_s, u"default"_s}));
    QCOMPARE(state.itemColumns(u"cbH265_Nvidia_CQ"_s, 24), (QStringList{u"24"_s, u"default"_s}));
    QCOMPARE(state.itemColumns(u"cbH265_Nvidia_CQ"_s, 21), (QStringList{u"21"_s, u""_s}));
    QCOMPARE(state.itemColumns(u"cbMp3Preset"_s, 0).size(), 4);
    // The list has 11 items, so 11 is one past the last index. Asking for it gives an empty row
    // instead of a failed access.
    QVERIFY(state.itemColumns(u"cbMp3Preset"_s, 11).isEmpty());
}

// Each row names a reset operation, the changes it must undo and changes outside its panel that it
// must leave alone.
void TestSettingsState::panelDefaultRestoresOnlyItsPanel_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("untouched");
    // The row mixes plain lists, editable lists, a check box, a whole number and a fraction, so
    // the reset is tried on several kinds of control.
    QTest::newRow("x264") << u"H264_x264"_s
                          << QString::fromUtf8(
                                 "cbH264_x264_EncodingMode=0;cbH264_x264_Bitrate=1234;chH264_x264_2pass=1;"
                                 "cbH264_x264_CRF=30;cbH264_x264_Subme=7;cbH264_x264_Threads=#4;"
                                 "spedH264_x264_RcLookahead=40;spedH264_x264_AqStrength=2.5;"
                                 "cbH264_x264_DirectPred=4")
                          << u"cbH265_x265_CRF=10"_s;
    QTest::newRow("x265") << u"H265_x265"_s
                          << QString::fromUtf8("cbH265_x265_RdoLevel=3;chH265_x265_2Pass=1;cbH265_x265_CRF=1;"
                                               "spedH265_x265_RcLookahead=3;cbH265_x265_WeightP=2")
                          << u"cbH264_x264_CRF=10"_s;
    // The untouched control is the H.264 twin of one that is reset. A reset that matched on the
    // common part of the names would be caught here.
    QTest::newRow("nvenc hevc") << u"H265_Nvidia"_s
                                << QString::fromUtf8(
                                       "cbH265_Nvidia_Tier=2;cbH265_Nvidia_CQ=3;cbH265_Nvidia_QP=5;"
                                       "cbH265_Nvidia_AqStrength=9;chH265_Nvidia_TemporalAQ=1")
                                << u"cbH264_Nvidia_CQ=3"_s;
    QTest::newRow("xvid") << u"Xvid"_s << u"cbXvid_EncodingMode=1;cbXvid_Quality=0;cbXvid_MpegQuant=2"_s
                          << u"cbAudioCodec=2"_s;
    QTest::newRow("filters")
        << u"VideoFilters"_s
        << QString::fromUtf8("cbRotate=#3;udResWidth=1280;tbSaturation=3;chDelogo=1;meVideoFilters=a|b;"
                             "spedDelogoHeight=90;udCropTop=16")
        << u"cbVideoEncoder=3"_s;
    // The audio bit rate belongs to the Audio panel and not to a codec's panel, so resetting AAC
    // or MP3 keeps it. The "audio" row below expects it to be reset.
    QTest::newRow("aac") << u"AAC"_s << u"cbAacEncoder=1;cbAacFFmpegQuality=2;spedAacLowpass=8000"_s
                         << u"cbMp3Preset=0;cbAudioBitrate=#3"_s;
    QTest::newRow("mp3") << u"MP3"_s << u"cbMp3Preset=0;cbMp3StereoMode=2;chMp3Lowpass=1"_s
                         << u"cbAacPreset=0;cbAudioBitrate=#3"_s;
    // Resetting the Audio panel reaches into the panels of the codecs as well: an MP3 and an AAC
    // control are among the changes.
    QTest::newRow("audio") << u"Audio"_s
                           << QString::fromUtf8(
                                  "cbAudioCodec=2;cbAudioBitrate=#3;tbAudioVolume=250;cbMp3Preset=0;"
                                  "cbAacFFmpegQuality=1")
                           << u"cbVideoEncoder=3"_s;
    // The Video reset likewise covers the encoder panels and the filters, here with x264, Xvid and
    // brightness values. The frame rate 25 has no mark and is therefore entered as text.
    QTest::newRow("video") << u"Video"_s
                           << QString::fromUtf8(
                                  "cbVideoEncoder=4;cbVideoFPS=25;chVideoGopSize=1;cbH264_x264_CRF=0;"
                                  "cbXvid_Quality=0;tbBrightness=-5")
                           << u"cbAudioCodec=3"_s;
    // SetDefaultParams is the widest of these resets, down to the time range and the extra
    // parameters. It still spares output settings such as the format, the directory mode and the
    // keep-dates box.
    QTest::newRow("all")
        << u""_s
        << QString::fromUtf8("cbVideoEncoder=4;cbAudioCodec=1;meParams=-map 0;chTimeStart=1;udTimeStartS=30;"
                             "cbAfterConversion=1;udTimeEndH=2")
        << u"cbOutputFormat=2;chKeepDates=1;cbOutDirMode=4"_s;
}

// Changes a state inside and outside one panel, runs that panel's reset and compares the result
// with defaults plus the outside changes.
void TestSettingsState::panelDefaultRestoresOnlyItsPanel() {
    QFETCH(QString, operation);
    QFETCH(QString, changes);
    QFETCH(QString, untouched);
    const TSettingsState defaults;
    TSettingsState state;
    apply(state, changes);
    apply(state, untouched);
    // Guards the test itself: if the changes did not take, the comparisons below would succeed
    // without the reset doing anything.
    QVERIFY(state != defaults);

    // Maps the names in the table to the functions. It is static, so it is built once and not
    // again for every row.
    static const QHash<QString, void (*)(TSettingsState&)> operations = {
        {u"H264_x264"_s, SetDefaultParams_H264_x264},
        {u"H265_x265"_s, SetDefaultParams_H265_x265},
        {u"H265_Nvidia"_s, SetDefaultParams_H265_Nvidia},
        {u"Xvid"_s, SetDefaultParams_Xvid},
        {u"VideoFilters"_s, SetDefaultParams_VideoFilters},
        {u"AAC"_s, SetDefaultParams_AAC},
        {u"MP3"_s, SetDefaultParams_MP3},
        {u"Audio"_s, SetDefaultParams_Audio},
        {u"Video"_s, SetDefaultParams_Video},
        {u""_s, SetDefaultParams}};
    // value() returns a null pointer for a name the map lacks, and calling that would crash. A new
    // row with a new operation needs its entry above.
    operations.value(operation)(state);

    // Goes through the changed controls one at a time, so a failure shows the values of a control
    // and not just that two states differ.
    for (const QString& a : changes.split(u';')) {
        const QString name = a.section(u'=', 0, 0);
        QCOMPARE(valueOf(state, name), valueOf(defaults, name));
    }
    // Comparing whole states finds what the loop cannot: a control outside both lists that the
    // reset altered, or an untouched one that it put back.
    TSettingsState expected;
    apply(expected, untouched);
    QCOMPARE(state, expected);
}

// Four output settings of different kinds are set away from their defaults and must survive the
// full reset, including the two typed texts.
void TestSettingsState::setDefaultParamsKeepsOutputPanel() {
    TSettingsState state;
    state.setItemIndex(u"cbOutputFormat"_s, 2);
    state.setText(u"cbOutDir"_s, u"/tmp/out"_s);
    state.setText(u"cbOutputFileSuffix"_s, u" - x"_s);
    state.setChecked(u"chCopySubtitles"_s, true);
    SetDefaultParams(state);
    QCOMPARE(state.itemIndex(u"cbOutputFormat"_s), 2);
    QCOMPARE(state.text(u"cbOutDir"_s), u"/tmp/out"_s);
    QCOMPARE(state.text(u"cbOutputFileSuffix"_s), u" - x"_s);
    QVERIFY(state.checked(u"chCopySubtitles"_s));
}

void TestSettingsState::valueRules() {
    TSettingsState state;
    // List indexes outside the items are refused and change nothing.
    QVERIFY(!state.setItemIndex(u"cbVideoEncoder"_s, 7));
    // -1 is what itemIndex() reports for typed text, but it cannot be written to a plain list. The
    // encoder has 7 items, so the valid indexes are 0 to 6.
    QVERIFY(!state.setItemIndex(u"cbVideoEncoder"_s, -1));
    QCOMPARE(state.itemIndex(u"cbVideoEncoder"_s), 0);
    QVERIFY(state.setItemIndex(u"cbVideoEncoder"_s, 6));
    QCOMPARE(state.text(u"cbVideoEncoder"_s), u"None"_s);
    // A plain list selects by text, ignoring case; an editable list takes the text as typed.
    QVERIFY(state.setText(u"cbH264_x264_Preset"_s, u"SLOW"_s));
    QCOMPARE(state.itemIndex(u"cbH264_x264_Preset"_s), 7);
    // The selected item keeps its own spelling: typing "SLOW" reads back as "slow".
    QCOMPARE(state.text(u"cbH264_x264_Preset"_s), u"slow"_s);
    QVERIFY(!state.setText(u"cbH264_x264_Preset"_s, u"warp"_s));
    // A text that matches no item leaves the earlier selection in place and does not clear it.
    QCOMPARE(state.itemIndex(u"cbH264_x264_Preset"_s), 7);
    QVERIFY(state.setText(u"cbAudioBitrate"_s, u"1 28"_s));
    // The text with the space matches no item, so there is no index, yet the text is kept as
    // typed.
    QCOMPARE(state.itemIndex(u"cbAudioBitrate"_s), -1);
    QCOMPARE(state.text(u"cbAudioBitrate"_s), u"1 28"_s);
    QVERIFY(state.setText(u"cbAudioBitrate"_s, u"128"_s));
    // Typed text that equals an item selects it: "128" is item 12. The index therefore follows the
    // text in both directions.
    QCOMPARE(state.itemIndex(u"cbAudioBitrate"_s), 12);
    // Numbers are clamped like the controls clamp them; fractions keep one decimal.
    state.setNumber(u"tbAudioVolume"_s, 500);
    // The range is 1 to 300, so 500 becomes 300 and -20 becomes 1. Zero volume cannot be set.
    QCOMPARE(state.number(u"tbAudioVolume"_s), 300);
    state.setNumber(u"tbAudioVolume"_s, -20);
    QCOMPARE(state.number(u"tbAudioVolume"_s), 1);
    state.setFraction(u"spedH264_x264_AqStrength"_s, 0.84);
    // 0.84 is rounded to one decimal, 0.8, while 7.0 lies above the range and becomes 3.0.
    // QCOMPARE on doubles is fuzzy, so binary rounding does not disturb it.
    QCOMPARE(state.fraction(u"spedH264_x264_AqStrength"_s), 0.8);
    state.setFraction(u"spedH264_x264_AqStrength"_s, 7.0);
    QCOMPARE(state.fraction(u"spedH264_x264_AqStrength"_s), 3.0);
    // Inserting before the selection keeps the selected item selected.
    QVERIFY(state.setItemIndex(u"cbXvid_Bitrate"_s, 5));
    state.insertItem(u"cbXvid_Bitrate"_s, 1, u"777"_s);
    // The new item went in at 1, before the selected 5, so the index moves to 6 and still means
    // 250. An unmoved index would select the item before it.
    QCOMPARE(state.itemIndex(u"cbXvid_Bitrate"_s), 6);
    QCOMPARE(state.items(u"cbXvid_Bitrate"_s).at(1), u"777"_s);
    QCOMPARE(state.text(u"cbXvid_Bitrate"_s), u"250"_s);
    // Unknown names read empty and ignore writes.
    QTest::ignoreMessage(QtWarningMsg, "Unknown settings control cbNoSuchBox");
    QCOMPARE(state.itemIndex(u"cbNoSuchBox"_s), -1);
    // The expected warning has to be registered before the call that logs it. The test also fails
    // if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "Unknown settings control chNoSuchBox");
    state.setChecked(u"chNoSuchBox"_s, true);
    // The ignored write must not have created a control under that name.
    QVERIFY(!state.has(u"chNoSuchBox"_s));
}

// Lists that depend on the input file or the user are replaced at run time; the two kinds treat
// the old selection differently.
void TestSettingsState::dynamicItems() {
    TSettingsState state;
    const QString streams = u"cbAudioTrackNo"_s;
    state.setItems(streams, {u"Auto (first audio track)"_s, u"1: eng"_s, u"2: deu"_s});
    QVERIFY(state.setItemIndex(streams, 2));
    // Another file with fewer streams: the selection falls back to Auto.
    state.setItems(streams, {u"Auto (first audio track)"_s, u"1: fra"_s});
    // Index 2 does not exist in the new list of 2 entries, so the selection returns to 0. The
    // track chosen for the earlier file does not carry over to this one.
    QCOMPARE(state.itemIndex(streams), 0);
    QCOMPARE(state.text(streams), u"Auto (first audio track)"_s);
    // An editable list keeps its typed text when its items change.
    state.setText(u"cbOutDir"_s, u"/data/out"_s);
    state.setItems(u"cbOutDir"_s, {u"/a"_s, u"/b"_s});
    QCOMPARE(state.text(u"cbOutDir"_s), u"/data/out"_s);
    // The typed path equals neither new item, so it stays as text and the index is -1.
    QCOMPARE(state.itemIndex(u"cbOutDir"_s), -1);
}

// Builds a state from strings with three German texts. Texts that were not set stay English, so
// one list can hold both languages.
void TestSettingsState::translatedItems() {
    TAppStrings strings;
    strings.setText(u"Main.Auto"_s, u"Automatisch"_s);
    strings.setText(u"Main.cbOutputExists_Skip"_s, u"Datei überspringen"_s);
    strings.setText(u"Main.VideoCodec_None"_s, u"Kein Video"_s);
    const TSettingsState state(strings);
    QCOMPARE(state.text(u"cbVideoFPS"_s), u"Automatisch"_s);
    QCOMPARE(state.items(u"cbH264_x264_Bitrate"_s).first(), u"Automatisch"_s);
    QCOMPARE(state.items(u"cbOutputExists"_s).at(2), u"Datei überspringen"_s);
    // Column 0 holds the short encoder name and column 1 the description; the translation goes
    // into the description.
    QCOMPARE(state.itemColumns(u"cbVideoEncoder"_s, 6).at(1), u"Kein Video"_s);
    QCOMPARE(state.items(u"cbResolution"_s).first(), u"Automatisch"_s);
    // This item is put together from two strings. Just the word for Auto was translated, so the
    // part in brackets is still English.
    QCOMPARE(state.items(u"cbVideoStream"_s).first(), u"Automatisch (first video stream)"_s);
    // The English schema stays English.
    QCOMPARE(ControlSchema().at(0).name, u"cbOutputFormat"_s);
    // The translated items live in the state's own definitions. The schema shared by the whole
    // program must not change, or a later state would start out in the wrong language.
    QCOMPARE(FindControlDef(u"cbVideoFPS"_s)->items.first(), u"Auto"_s);
}

// Switches the language of a state in use. Selections are kept by index, typed text stays as it
// is, and entries that came from a file are not translated.
void TestSettingsState::languageSwitchKeepsSelections() {
    TSettingsState state;
    QVERIFY(state.setItemIndex(u"cbOutputExists"_s, 2));
    QVERIFY(state.setItemIndex(u"cbH264_x264_Bitrate"_s, 0));
    state.setText(u"cbXvid_Bitrate"_s, u"1234"_s);
    // Stands for a list filled from an input file: an automatic entry that has a translation,
    // followed by a track that has none.
    state.setItems(u"cbAudioTrackNo"_s, {u"Auto (first audio track)"_s, u"1: eng"_s});
    QVERIFY(state.setItemIndex(u"cbAudioTrackNo"_s, 1));
    QVERIFY(state.setItemIndex(u"cbResolution"_s, 1));
    TAppStrings german;
    german.setText(u"Main.Auto"_s, u"Automatisch"_s);
    german.setText(u"Main.Custom"_s, u"Eigene"_s);
    german.setText(u"Main.cbOutputExists_Skip"_s, u"Überspringen"_s);
    german.setText(u"Main.FirstAudioTrack"_s, u"(erste Tonspur)"_s);
    state.applyStrings(german);
    QCOMPARE(state.itemIndex(u"cbOutputExists"_s), 2);
    QCOMPARE(state.text(u"cbOutputExists"_s), u"Überspringen"_s);
    QCOMPARE(state.text(u"cbH264_x264_Bitrate"_s), u"Automatisch"_s);
    QCOMPARE(state.text(u"cbXvid_Bitrate"_s), u"1234"_s);
    // The first entry is rebuilt from the two German strings, while "1: eng" and its selection
    // stay. Refilling from the schema would lose the tracks.
    QCOMPARE(state.items(u"cbAudioTrackNo"_s), (QStringList{u"Automatisch (erste Tonspur)"_s, u"1: eng"_s}));
    QCOMPARE(state.itemIndex(u"cbAudioTrackNo"_s), 1);
    QCOMPARE(state.text(u"cbResolution"_s), u"Eigene"_s);
    // The translated list must have as many entries as that of a fresh state, so stored indexes
    // still fit.
    QCOMPARE(state.itemCount(u"cbResolution"_s), TSettingsState().itemCount(u"cbResolution"_s));
    QCOMPARE(state.def(u"cbVideoFPS"_s)->items.first(), u"Automatisch"_s);
    // Back to English: the same state as before the switch.
    state.applyStrings(TAppStrings::english());
    // The state still knows its selections after a second switch, so the English texts come back
    // without any control being set again.
    QCOMPARE(state.text(u"cbOutputExists"_s), u"Skip file"_s);
    QCOMPARE(state.text(u"cbH264_x264_Bitrate"_s), u"Auto"_s);
}

void TestSettingsState::videoCodec_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("codec");
    // The entries follow the item order of cbVideoEncoder, so the loop can use its counter both as
    // list index and as position here. Reordering the encoder list means reordering this one.
    const char* codecs[] = {"libx264", "libx265", "h264_nvenc", "hevc_nvenc", "libxvid", "copy", ""};
    for (int i = 0; i < 7; ++i)
        QTest::addRow("%d", i) << i << QString::fromUtf8(codecs[i]);
}

void TestSettingsState::videoCodec() {
    QFETCH(int, index);
    QFETCH(QString, codec);
    TSettingsState state;
    QVERIFY(state.setItemIndex(u"cbVideoEncoder"_s, index));
    QCOMPARE(GetVideoCodecStr(state), codec);
}

// Each row gives settings, the encoders ffmpeg reports and the codec that must result. The set
// matters just for the automatic choice; explicit choices are taken as they are.
void TestSettingsState::audioCodec_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("encoders");
    QTest::addColumn<QString>("codec");
    // An empty set means that nothing is known about ffmpeg, which is not the same as an encoder
    // being missing: the automatic choice then still names libfdk_aac.
    const QStringList unknown;
    const QStringList withFdk{u"aac"_s, u"libfdk_aac"_s, u"libmp3lame"_s};
    const QStringList withoutFdk{u"aac"_s, u"libmp3lame"_s, u"libx264"_s};
    QTest::newRow("auto x264") << u"cbAudioCodec=0"_s << unknown << u"libfdk_aac"_s;
    QTest::newRow("auto x264 fdk present") << u"cbAudioCodec=0"_s << withFdk << u"libfdk_aac"_s;
    // The list is known and lacks libfdk_aac, so the automatic choice falls back to ffmpeg's own
    // aac.
    QTest::newRow("auto x264 fdk missing") << u"cbAudioCodec=0"_s << withoutFdk << u"aac"_s;
    QTest::newRow("auto nvenc fdk missing") << u"cbAudioCodec=0;cbVideoEncoder=3"_s << withoutFdk << u"aac"_s;
    QTest::newRow("auto copy video") << u"cbAudioCodec=0;cbVideoEncoder=5"_s << unknown << u"libfdk_aac"_s;
    // With Xvid the automatic choice is MP3, whether or not the encoders are known.
    QTest::newRow("auto xvid") << u"cbAudioCodec=0;cbVideoEncoder=4"_s << unknown << u"libmp3lame"_s;
    QTest::newRow("auto xvid fdk missing")
        << u"cbAudioCodec=0;cbVideoEncoder=4"_s << withoutFdk << u"libmp3lame"_s;
    // The user picked libfdk_aac, and that choice stands although the set does not contain it.
    // There is no fallback outside the automatic mode.
    QTest::newRow("aac fdk explicit") << u"cbAudioCodec=1;cbAacEncoder=0"_s << withoutFdk << u"libfdk_aac"_s;
    QTest::newRow("aac ffmpeg") << u"cbAudioCodec=1;cbAacEncoder=1"_s << withFdk << u"aac"_s;
    QTest::newRow("mp3") << u"cbAudioCodec=2;cbVideoEncoder=1"_s << unknown << u"libmp3lame"_s;
    QTest::newRow("copy") << u"cbAudioCodec=3"_s << unknown << u"copy"_s;
    QTest::newRow("none") << u"cbAudioCodec=4"_s << unknown << u""_s;
}

void TestSettingsState::audioCodec() {
    QFETCH(QString, settings);
    QFETCH(QStringList, encoders);
    QFETCH(QString, codec);
    TSettingsState state;
    apply(state, settings);
    // GetAudioCodecStr takes a set, while the table holds lists because they are easy to write in
    // a row; the iterator pair converts one into the other.
    QCOMPARE(GetAudioCodecStr(state, QSet<QString>(encoders.begin(), encoders.end())), codec);
}

// The flag decides whether the extension comes with its dot, so a caller must not add a second
// one.
void TestSettingsState::ext_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("dot");
    QTest::addColumn<QString>("ext");
    QTest::newRow("mp4") << 0 << false << u"mp4"_s;
    QTest::newRow(".mp4") << 0 << true << u".mp4"_s;
    QTest::newRow("m4v") << 1 << false << u"m4v"_s;
    QTest::newRow(".mkv") << 2 << true << u".mkv"_s;
    QTest::newRow("mkv") << 2 << false << u"mkv"_s;
}

void TestSettingsState::ext() {
    QFETCH(int, format);
    QFETCH(bool, dot);
    QFETCH(QString, ext);
    TSettingsState state;
    QVERIFY(state.setItemIndex(u"cbOutputFormat"_s, format));
    QCOMPARE(GetExt(state, dot), ext);
}

// Checks all 7 x 7 pairs of encoder and predicate: exactly the predicate at the selected index may
// be true. The array must therefore keep the item order of cbVideoEncoder.
void TestSettingsState::predicates() {
    bool (*const video[])(const TSettingsState&) = {cvH264_x264, cvH265_x265, cvH264_Nvidia, cvH265_Nvidia,
                                                    cvXvid,      cvCopy,      cvDontCopy};
    TSettingsState state;
    for (int i = 0; i < 7; ++i) {
        QVERIFY(state.setItemIndex(u"cbVideoEncoder"_s, i));
        for (int j = 0; j < 7; ++j)
            QCOMPARE(video[j](state), i == j);
        // Items 0 to 4 encode; 5 copies the stream and 6 leaves it out. For audio, below, the
        // limit is 2, with copy at 3 and none at 4.
        QCOMPARE(IsVideoConvert(state), i <= 4);
    }
    for (int i = 0; i < 5; ++i) {
        QVERIFY(state.setItemIndex(u"cbAudioCodec"_s, i));
        QCOMPARE(caCopy(state), i == 3);
        QCOMPARE(caDontCopy(state), i == 4);
        QCOMPARE(IsAudioConvert(state), i <= 2);
    }
}

// Runs a real ffmpeg if the test helper finds one and is skipped otherwise, so a machine without
// it does not fail. That ffmpeg must have libx264, aac and libmp3lame.
void TestSettingsState::encodersOfRealFFmpeg() {
    const QString ffmpeg = TestMedia::ffmpeg();
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg not found");
    const QSet<QString> encoders = GetFFmpegEncoders(ffmpeg);
    QVERIFY(encoders.contains(u"libx264"_s));
    QVERIFY(encoders.contains(u"aac"_s));
    QVERIFY(encoders.contains(u"libmp3lame"_s));
    // The heading and the legend of ffmpeg's output must not end up as names. A legend line such
    // as " V..... = Video" would yield "=" if it were read like an encoder line.
    QVERIFY(!encoders.contains(u"Encoders:"_s));
    QVERIFY(!encoders.contains(u"="_s));
    // This FFmpeg has no libfdk_aac, so the automatic audio choice falls back to aac.
    TSettingsState state;
    // The expected value depends on the set just read, so the test holds for an ffmpeg with or
    // without libfdk_aac.
    QCOMPARE(GetAudioCodecStr(state, encoders),
             encoders.contains(u"libfdk_aac"_s) ? u"libfdk_aac"_s : u"aac"_s);
    // A repeated call gives the same set. A program that cannot be started gives an empty one,
    // which the codec choice treats as unknown.
    QCOMPARE(GetFFmpegEncoders(ffmpeg), encoders);
    QVERIFY(GetFFmpegEncoders(u"/nonexistent/ffmpeg"_s).isEmpty());
    QVERIFY(GetFFmpegEncoders(QString()).isEmpty());
}

void TestSettingsState::parseEncoders() {
    // A shortened ffmpeg listing with a legend, the dashed line, three encoders, one CRLF line
    // end, a line of other text and a blank line.
    const QString output = QString::fromUtf8("Encoders:\n"
                                             " V..... = Video\n"
                                             " A..... = Audio\n"
                                             " ------\n"
                                             " V....D libx264              libx264 H.264 (codec h264)\r\n"
                                             " A....D aac                  AAC (Advanced Audio Coding)\n"
                                             " A..X.. opus                 Opus\n"
                                             "garbage line\n"
                                             "\n");
    // The encoder's name is the second word, after the flags. The flags may vary, as in "A..X..",
    // and the line of other text is dropped.
    QCOMPARE(ParseFFmpegEncoders(output), (QSet<QString>{u"libx264"_s, u"aac"_s, u"opus"_s}));
    // Reading starts after the dashed line. Without that line even a well-formed encoder line
    // yields nothing.
    QVERIFY(ParseFFmpegEncoders(u" V..... = Video\n V....D libx264 x\n"_s).isEmpty());
}

// Each row starts from defaults, applies the settings and asks about one control. Rows come in
// pairs or groups that differ in one condition, so a failure points at the rule concerned.
void TestSettingsState::enabling_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("enabled");
    auto row = [](const char* tag, const char* settings, const char* control, bool on) {
        QTest::newRow(tag) << QString::fromUtf8(settings) << QString::fromUtf8(control) << on;
    };
    // Video panel.
    row("decoder x264", "", "cbVideoDecoder", true);
    row("decoder copy", "cbVideoEncoder=5", "cbVideoDecoder", false);
    row("fps none", "cbVideoEncoder=6", "cbVideoFPS", false);
    row("gop unchecked", "", "spedVideoGopSize", false);
    row("gop checked", "chVideoGopSize=1", "spedVideoGopSize", true);
    // The number box needs two things, its check box and an encoder that really encodes. With Copy
    // the ticked box does not help.
    row("gop checked copy", "chVideoGopSize=1;cbVideoEncoder=5", "spedVideoGopSize", false);
    // Copying still needs to know which video stream to take, so this choice goes away just with
    // None.
    row("stream copy", "cbVideoEncoder=5", "cbVideoStream", true);
    row("stream none", "cbVideoEncoder=6", "cbVideoStream", false);
    // Encoding modes and the two-pass box.
    row("x264 crf default", "", "cbH264_x264_CRF", true);
    row("x264 bitrate in crf mode", "", "cbH264_x264_Bitrate", false);
    // Two passes belong to the bit-rate mode, index 0. Index 1 is constant quality and 2 is
    // constant QP, and each mode enables its own value box.
    row("x264 2pass in crf mode", "", "chH264_x264_2pass", false);
    row("x264 2pass in bitrate mode", "cbH264_x264_EncodingMode=0", "chH264_x264_2pass", true);
    row("x264 bitrate in bitrate mode", "cbH264_x264_EncodingMode=0", "cbH264_x264_Bitrate", true);
    row("x264 qp mode", "cbH264_x264_EncodingMode=2", "cbH264_x264_QP", true);
    row("x264 crf in qp mode", "cbH264_x264_EncodingMode=2", "cbH264_x264_CRF", false);
    // The mode alone is not enough: with Copy selected, the x264 box is disabled even in bit-rate
    // mode.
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
    // The strength depends on the spatial AQ box, not on a box of its own as with x264 and x265.
    row("nvenc aq strength spatial off", "cbVideoEncoder=2", "cbH264_Nvidia_AqStrength", false);
    row("nvenc aq strength spatial on", "cbVideoEncoder=2;chH264_Nvidia_SpatialAQ=1",
        "cbH264_Nvidia_AqStrength", true);
    row("nvenc hevc tier other", "cbVideoEncoder=2", "cbH265_Nvidia_Tier", false);
    row("nvenc hevc tier chosen", "cbVideoEncoder=3", "cbH265_Nvidia_Tier", true);
    row("xvid bitrate", "cbVideoEncoder=4", "cbXvid_Bitrate", true);
    // Xvid starts in bit-rate mode, index 0, unlike the other encoders, so here the bit rate is
    // enabled and the quality is not.
    row("xvid quality bitrate mode", "cbVideoEncoder=4", "cbXvid_Quality", false);
    row("xvid quality mode", "cbVideoEncoder=4;cbXvid_EncodingMode=1", "cbXvid_Quality", true);
    // This control does not follow the encoder choice and stays enabled even with None.
    row("xvid gmc always", "cbVideoEncoder=6", "cbXvid_Gmc", true);
    // Filters.
    row("resolution copy", "cbVideoEncoder=5", "cbResolution", false);
    row("custom size auto", "", "udResWidth", false);
    // Item 1 of cbResolution is Custom; width and height are open for input just in that case, and
    // not when the video is copied.
    row("custom size custom", "cbResolution=1", "udResHeight", true);
    row("custom size custom copy", "cbResolution=1;cbVideoEncoder=5", "udResHeight", false);
    row("brightness off", "", "tbBrightness", false);
    row("brightness on", "chBrightness=1", "tbBrightness", true);
    row("rotate on copy", "chRotate=1;cbVideoEncoder=5", "cbRotate", false);
    // Cropping has no check box in front of it, so an encoder that converts is enough.
    row("crop xvid", "cbVideoEncoder=4", "udCropLeft", true);
    row("delogo off", "", "spedDelogoX", false);
    // The logo fields follow their check box alone and stay enabled with Copy, unlike rotation in
    // the "rotate on copy" row.
    row("delogo on with copy", "chDelogo=1;cbVideoEncoder=5", "spedDelogoWidth", true);
    // Audio: the bit-rate box.
    row("bitrate auto", "", "cbAudioBitrate", true);
    // With automatic audio the AAC mode is not consulted, so a VBR setting left there does not
    // disable the bit rate.
    row("bitrate auto fdk vbr", "cbAacBitrateMode=1", "cbAudioBitrate", true);
    row("bitrate mp3 cbr", "cbAudioCodec=2", "cbAudioBitrate", true);
    row("bitrate mp3 abr", "cbAudioCodec=2;cbMp3BitrateMode=1", "cbAudioBitrate", true);
    // MP3 modes 0 and 1, constant and average, need a bit rate; mode 2 is variable and uses the
    // preset instead.
    row("bitrate mp3 vbr", "cbAudioCodec=2;cbMp3BitrateMode=2", "cbAudioBitrate", false);
    row("bitrate fdk cbr", "cbAudioCodec=1", "cbAudioBitrate", true);
    row("bitrate fdk vbr", "cbAudioCodec=1;cbAacBitrateMode=1", "cbAudioBitrate", false);
    row("bitrate ffmpeg-aac", "cbAudioCodec=1;cbAacEncoder=1", "cbAudioBitrate", true);
    // cbAacBitrateMode counts for libfdk_aac. With ffmpeg's encoder it is ignored, and the quality
    // check box in the next row decides in its place.
    row("bitrate ffmpeg-aac vbr mode ignored", "cbAudioCodec=1;cbAacEncoder=1;cbAacBitrateMode=1",
        "cbAudioBitrate", true);
    row("bitrate ffmpeg-aac quality", "cbAudioCodec=1;cbAacEncoder=1;chAacFFmpegQuality=1", "cbAudioBitrate",
        false);
    row("bitrate copy", "cbAudioCodec=3", "cbAudioBitrate", false);
    row("bitrate none", "cbAudioCodec=4", "cbAudioBitrate", false);
    // Audio: other controls.
    row("sampling copy", "cbAudioCodec=3", "cbAudioSampling", false);
    row("volume mp3", "cbAudioCodec=2", "tbAudioVolume", true);
    // A copied track must still be chosen, so this follows the same rule as the video stream.
    row("track copy", "cbAudioCodec=3", "cbAudioTrackNo", true);
    row("track none", "cbAudioCodec=4", "cbAudioTrackNo", false);
    row("mp3 preset cbr", "cbAudioCodec=2", "cbMp3Preset", false);
    row("mp3 preset vbr", "cbAudioCodec=2;cbMp3BitrateMode=2", "cbMp3Preset", true);
    row("mp3 mode aac", "cbAudioCodec=1", "cbMp3BitrateMode", false);
    row("mp3 lowpass", "cbAudioCodec=2;chMp3Lowpass=1", "spedMp3Lowpass", true);
    row("mp3 lowpass aac", "cbAudioCodec=1;chMp3Lowpass=1", "spedMp3Lowpass", false);
    row("mp3 stereo auto", "cbAudioCodec=2", "cbMp3StereoMode", true);
    row("mp3 stereo stereo", "cbAudioCodec=2;cbAudioChannels=2", "cbMp3StereoMode", true);
    // Mono has no stereo mode to choose. Auto and stereo leave the box enabled.
    row("mp3 stereo mono", "cbAudioCodec=2;cbAudioChannels=1", "cbMp3StereoMode", false);
    row("aac preset cbr", "cbAudioCodec=1", "cbAacPreset", false);
    row("aac preset vbr", "cbAudioCodec=1;cbAacBitrateMode=1", "cbAacPreset", true);
    row("aac profile mp3", "cbAudioCodec=2", "cbAacProfile", false);
    row("aac lowpass", "cbAudioCodec=1;chAacLowpass=1", "spedAacLowpass", true);
    // The AAC encoder is still at its default, libfdk_aac, yet this ffmpeg field is enabled: it
    // depends on the codec being AAC and on its check box, not on the encoder picked.
    row("aac ffmpeg lowpass", "cbAudioCodec=1;chAacFFmpegLowpass=1", "spedAacFFmpegLowpass", true);
    row("aac ffmpeg lowpass auto", "chAacFFmpegLowpass=1", "spedAacFFmpegLowpass", false);
    row("aac quality off", "cbAudioCodec=1", "cbAacFFmpegQuality", false);
    row("aac quality on", "cbAudioCodec=1;chAacFFmpegQuality=1", "cbAacFFmpegQuality", true);
    // Other.
    row("start time off", "", "udTimeStartM", false);
    row("start time on", "chTimeStart=1", "udTimeStartMs", true);
    // Start and end have separate check boxes, and ticking one does not open the fields of the
    // other.
    row("end time on start off", "chTimeEnd=1", "udTimeStartH", false);
    row("end time on", "chTimeEnd=1", "udTimeEndH", true);
    row("out dir same", "", "cbOutDir", false);
    // Names beginning with act are answered by the same result as the controls. The actions for
    // the output directory follow its mode and are enabled with Custom, item 4.
    row("out dir desktop", "cbOutDirMode=1", "actEditOutputDirList", false);
    row("out dir custom", "cbOutDirMode=4", "cbOutDir", true);
    row("explore custom", "cbOutDirMode=4", "actExploreOutDir", true);
    // The output format does not depend on the codecs and stays enabled with neither video nor
    // audio.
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
    // Makes sure the result knows the name, so a row that expects false cannot pass because of a
    // misspelt control.
    QVERIFY2(result.enabled.contains(control), qPrintable(control));
    QCOMPARE(result.isEnabled(control), enabled);
}

// Besides enabling controls, the result says which encoder panel and which audio and AAC pages to
// show; the rows pair settings with these three names.
void TestSettingsState::pages_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("audioPage");
    QTest::addColumn<QString>("aacPage");
    // Automatic audio shows no codec page even though it may end up as AAC. The AAC page is still
    // named, because it follows cbAacEncoder alone.
    QTest::newRow("defaults") << u""_s << u"fpVideo_H264_x264"_s << u"NONE"_s << u"LIBFDK"_s;
    QTest::newRow("x265 aac") << u"cbVideoEncoder=1;cbAudioCodec=1"_s << u"fpVideo_H265_x265"_s << u"AAC"_s
                              << u"LIBFDK"_s;
    QTest::newRow("nvenc ffmpeg aac") << u"cbVideoEncoder=2;cbAudioCodec=1;cbAacEncoder=1"_s
                                      << u"fpVideo_H264_Nvidia"_s << u"AAC"_s << u"FFMPEG"_s;
    QTest::newRow("nvenc hevc mp3") << u"cbVideoEncoder=3;cbAudioCodec=2"_s << u"fpVideo_H265_Nvidia"_s
                                    << u"MP3"_s << u"LIBFDK"_s;
    QTest::newRow("xvid copy") << u"cbVideoEncoder=4;cbAudioCodec=3"_s << u"fpVideo_Xvid"_s << u"NONE"_s
                               << u"LIBFDK"_s;
    // Audio is off here, but the AAC page already answers to the chosen encoder and is right as
    // soon as AAC is selected.
    QTest::newRow("copy none") << u"cbVideoEncoder=5;cbAudioCodec=4;cbAacEncoder=1"_s << u""_s << u"NONE"_s
                               << u"FFMPEG"_s;
    QTest::newRow("none") << u"cbVideoEncoder=6"_s << u""_s << u"NONE"_s << u"LIBFDK"_s;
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
    // The second argument governs the preview actions: with true the encoding preview is enabled,
    // with false the filter preview is disabled, whatever the settings in the row.
    QVERIFY(result.isEnabled(u"actPreview_Encoding"_s));
    QVERIFY(!GetControlEnabling(state, false).isEnabled(u"actPreview_Filters"_s));
}

QTEST_GUILESS_MAIN(TestSettingsState)
#include "tst_settingsstate.moc"
