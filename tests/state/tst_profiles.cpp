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

using namespace Qt::StringLiterals;

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

// The value of a control as the user sees it: text for editable lists, index otherwise.
QString valueOf(const TSettingsState& state, const QString& name) {
    // The Text form makes an editable list compare by its shown entry, so a value typed by hand
    // that matches no list entry can still be compared.
    return TestSupport::stateValue(state, name, TestSupport::EditableListForm::Text);
}

// Controls that profiles do not carry: the Output panel (main settings file), the stream
// choices of the selected file and the after-conversion action.
bool inProfile(const TSettingsState& state, const QString& name) {
    // The Output group is excluded as a whole and the other three controls by name. The round-trip
    // tests use this filter to skip values that a save does not write.
    return state.def(name)->group != u"Output" && name != u"cbVideoStream" && name != u"cbAudioTrackNo" &&
           name != u"cbAfterConversion";
}

// Every profile control away from its default.
void changeEverything(TSettingsState& s, int variant) {
    // Controls are changed relative to their present value, so the result depends on the state
    // passed in. The callers here pass a freshly built state, which makes the outcome differ from
    // the defaults.
    for (const QString& name : s.names()) {
        if (!inProfile(s, name))
            continue;
        const TControlDef* d = s.def(name);
        switch (d->kind) {
        case TControlKind::ckList:
        case TControlKind::ckColumnList:
        case TControlKind::ckEditableList: {
            const int count = s.itemCount(name);
            // Variant 0 takes the last entry. Other variants take an entry from 1 to count - 1, so
            // a list of 10 gives 1 + 1 % 9 = 2 for variant 1 and 1 + 7 % 9 = 8 for variant 7. The
            // divisor is count - 1, so those variants need lists with at least two entries.
            int index = variant == 0 ? count - 1 : 1 + (variant % (count - 1));
            // Landing on the entry already chosen would change nothing, so the index moves one on
            // and wraps to 0 after the last entry.
            if (index == s.itemIndex(name))
                index = (index + 1) % count;
            // QVERIFY in a helper marks the running test as failed but returns from this helper
            // alone; the test that called it goes on.
            QVERIFY(s.setItemIndex(name, index));
            break;
        }
        case TControlKind::ckCheck:
            s.setChecked(name, !s.checked(name));
            break;
        case TControlKind::ckFraction:
            // Both fractions must differ from the defaults of the controls they are given to;
            // roundTripEveryControl checks this for each control it compares.
            s.setFraction(name, variant == 0 ? 2.5 : 0.3);
            break;
        case TControlKind::ckMemo:
            // The lines hold what an ini format could easily damage: an equals sign inside the
            // text, leading blanks, a semicolon and an empty last line.
            s.setLines(name, {u"-vf x=1"_s, u"  leading blanks"_s, u"a=b;c"_s, u""_s});
            break;
        default: {
            // Whole-number controls go to one end of their range, and to the other end when they
            // already stand there. A control at its maximum therefore gets its minimum under
            // variant 0.
            const int value = variant == 0 ? int(d->maximum) : int(d->minimum);
            s.setNumber(name, value == s.number(name) ? int(variant == 0 ? d->minimum : d->maximum) : value);
        }
        }
    }
}

// Applies a test row's settings, written as name=value pairs separated by semicolons. A semicolon
// therefore cannot be part of a value, and the pairs are applied from left to right.
void apply(TSettingsState& s, const QString& assignments) {
    // Skipping empty parts makes an empty string a valid argument that changes nothing; many rows
    // of reading_data start from the defaults that way.
    for (const QString& a : assignments.split(u';', Qt::SkipEmptyParts)) {
        const QString name = a.section(u'=', 0, 0);
        // Takes everything after the first equals sign, so "meVideoFilters=hue=s=0" yields the
        // value "hue=s=0" and not just "hue".
        const QString value = a.section(u'=', 1);
        const TControlDef* d = s.def(name);
        // A misspelt control name in a test row fails here, before the pointer is used.
        QVERIFY(d);
        // The kind of control decides how the value is understood: "1" checks a box, a memo is
        // split into lines at '|', an editable list takes text and another list takes an index.
        // What remains is numeric and goes through setFraction, whole numbers included.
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

// Qt Test runs the private slots as tests. A slot ending in _data builds the rows for the test of
// the same name, which then runs once per row and reads its columns with QFETCH under the names
// given in addColumn.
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
    // One folder serves the whole run, since the test object is created once. Files left by one
    // test or row are still there for the next, so tests use their own file names, and a test that
    // needs a new file removes the old one first.
    QTemporaryDir FDir;
};

void TestProfiles::init() {
    // Qt Test calls init before each test function and each data row, so a folder that could not
    // be created is reported before a test tries to write into it.
    QVERIFY(FDir.isValid());
    // Undoes the German default locale set by listFractionalSortIndexUnderCommaLocale, which would
    // otherwise stay in force for the tests after it.
    QLocale::setDefault(QLocale::c());
}

void TestProfiles::roundTripEveryControl_data() {
    QTest::addColumn<int>("variant");
    // The number is the variant handed to changeEverything: 0 selects last entries and maxima,
    // other numbers select minima. Variants 1 and 7 therefore differ in the list entries they
    // reach, not in the numbers.
    QTest::newRow("last items, maxima") << 0;
    QTest::newRow("middle items, minima") << 1;
    QTest::newRow("other middle items") << 7;
}

void TestProfiles::roundTripEveryControl() {
    QFETCH(int, variant);
    TSettingsState changed;
    // Runs before the save so that the file holds values which a newly built state does not have
    // by itself.
    changeEverything(changed, variant);
    const TSettingsState defaults;
    const QString path = FDir.filePath(u"all.ini"_s);

    // Into defaults: every control takes the saved value.
    QVERIFY(SaveProfile(changed, path, u"user"_s, u"5"_s));
    TSettingsState loaded;
    QVERIFY(LoadProfile(loaded, path));
    // Counts the controls that were really compared, for the check after the loop.
    int compared = 0;
    for (const QString& name : changed.names()) {
        if (!inProfile(changed, name))
            continue;
        // Without this check a control still at its default would pass the comparison below even
        // if it was neither saved nor loaded. Memos are exempt.
        QVERIFY2(valueOf(changed, name) != valueOf(defaults, name) ||
                     changed.def(name)->kind == TControlKind::ckMemo,
                 qPrintable(name));
        // The control's name is joined to both values so that a failed comparison shows which
        // control it concerns.
        QCOMPARE(valueOf(loaded, name) + u' ' + name, valueOf(changed, name) + u' ' + name);
        ++compared;
    }
    // Guards against a loop that passes because it skipped nearly everything, for example after a
    // change to the groups tested in inProfile.
    QVERIFY(compared > 150);

    // And back: the defaults saved over the changed state restore every default.
    QVERIFY(QFile::remove(path));
    QVERIFY(SaveProfile(defaults, path, u"user"_s));
    // Starting from the changed values means that a default missing from the file would show up as
    // a value left unchanged.
    TSettingsState back = changed;
    QVERIFY(LoadProfile(back, path));
    for (const QString& name : changed.names()) {
        // Memos are left out because an empty one writes no section; the loaded state then keeps
        // the lines it had.
        if (inProfile(changed, name) && changed.def(name)->kind != TControlKind::ckMemo)
            QCOMPARE(valueOf(back, name) + u' ' + name, valueOf(defaults, name) + u' ' + name);
    }
}

void TestProfiles::roundTripTable_data() {
    QTest::addColumn<QString>("settings");
    // Each row is an assignment list for apply. These bit rates are given as text, since the boxes
    // are editable lists, while the encoding mode before them is an index.
    QTest::newRow("typed bit rates") << QString::fromUtf8(
        "cbH264_x264_EncodingMode=0;cbH264_x264_Bitrate=1234;"
        "cbH265_Nvidia_Bitrate=777;cbXvid_Bitrate=31000;cbAudioBitrate=100");
    QTest::newRow("typed fps and aspect") << u"cbVideoFPS=12.5;cbVideoAspect=2.35:1"_s;
    // A thread count of 128 has no entry of its own in the list, so it has to survive the file as
    // typed text.
    QTest::newRow("threads beyond the list") << u"cbH264_x264_Threads=128;cbH265_x265_Threads=3"_s;
    // The blank is a thousands separator within the value, which must come back in the same form
    // after saving and loading.
    QTest::newRow("sampling with blank") << u"cbAudioSampling=44 100;cbAudioCodec=2"_s;
    QTest::newRow("typed sampling") << u"cbAudioSampling=96000"_s;
    QTest::newRow("rotation") << u"chRotate=1;cbRotate=90"_s;
    QTest::newRow("odd rotation") << u"chRotate=1;cbRotate=-45"_s;
    // cbResolution is a plain list here, so 60 is an entry's index and not a size, whereas
    // udResWidth takes the number itself.
    QTest::newRow("resolution size") << u"cbResolution=60;udResWidth=1000"_s;
    QTest::newRow("custom resolution") << u"cbResolution=1;udResWidth=642;udResHeight=360"_s;
    QTest::newRow("fraction") << u"chH265_x265_AqStrength=1;spedH265_x265_AqStrength=0.7"_s;
    QTest::newRow("time range") << QString::fromUtf8(
        "chTimeStart=1;udTimeStartH=1;udTimeStartM=2;udTimeStartS=3;udTimeStartMs=4;"
        "chTimeEnd=1;udTimeEndH=10;udTimeEndMs=999");
    // The first memo becomes four lines: "-map 0", " -x " with its outer blanks, "[b]" with its
    // brackets, and an empty last line. The second contains equals signs of its own.
    QTest::newRow("memos") << u"meParams=-map 0| -x |[b]|;meVideoFilters=hue=s=0"_s;
    QTest::newRow("mp3") << QString::fromUtf8(
        "cbAudioCodec=2;cbMp3BitrateMode=2;cbMp3Preset=10;cbMp3StereoMode=1;"
        "cbMp3BitReservoir=2;chMp3Lowpass=1;spedMp3Lowpass=17500");
    QTest::newRow("ffmpeg aac") << QString::fromUtf8(
        "cbAudioCodec=1;cbAacEncoder=1;chAacFFmpegQuality=1;cbAacFFmpegQuality=0;"
        "cbAacFFmpegEncodingMethod=3;cbAacFFmpegProfile=4");
    QTest::newRow("volume") << u"tbAudioVolume=1"_s;
    QTest::newRow("brightness") << u"chBrightness=1;tbBrightness=-20;tbSaturation=30"_s;
}

void TestProfiles::roundTripTable() {
    QFETCH(QString, settings);
    TSettingsState state;
    apply(state, settings);
    const QString path = FDir.filePath(u"table.ini"_s);
    // Fails harmlessly on the first row, when there is no file yet. Later rows need it so that
    // sections written by an earlier row, such as the memos, do not carry over.
    QFile::remove(path);
    QVERIFY(SaveProfile(state, path, u"user"_s));
    TSettingsState loaded;
    // The target starts far from the defaults, so a setting missing from the file would keep its
    // changed value and fail the comparison.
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
    // Entry 1 of the encoder list is written as the word x265, not as a number; the expected text
    // below depends on this choice.
    QVERIFY(state.setItemIndex(u"cbVideoEncoder"_s, 1));
    const QString path = FDir.filePath(u"Phone.ini"_s);
    // Passes 3 - 1000 = -997 as text, which must appear unchanged as SortIndex. DisplayName is not
    // passed at all: it comes from the file name without its extension.
    QVERIFY(SaveProfile(state, path, u"user"_s, QString::number(3 - 1000)));
    const QByteArray data = readFile(path);
    // Compared byte for byte: a UTF-8 byte order mark, CRLF line ends and an empty line between
    // sections. In the literal, the escape \xBF ends at the bracket because '[' is not a hex
    // digit; a letter from A to F in that place would be read as part of the escape.
    const QByteArray expected =
        "\xEF\xBB\xBF[MAIN]\r\nAppName=Vidarro\r\nAppVer=2.0\r\nDisplayName=Phone\r\n"
        "SortIndex=-997\r\nType=user\r\n\r\n[Video]\r\nVideoEncoder=x265\r\n"
        "VideoDecoder=\r\nVideoFPS=\r\nVideoAspect=\r\nchVideoGopSize=0\r\n"
        "spedVideoGopSize=20\r\n\r\n[Video_H264_x264]\r\ncbH264_x264_EncodingMode=1\r\n"
        "cbH264_x264_Bitrate=\r\nchH264_x264_2pass=0\r\ncbH264_x264_CRF=22\r\n";
    // Compares the beginning of the file and no more. The rest is checked below through the ini
    // reader, by section and key.
    QCOMPARE(data.left(expected.size()), expected);

    // The remaining sections in their order, with their keys in order.
    TQepMemIniFile ini(path);
    // The encoder sections are present although x265 is the chosen encoder, since settings are
    // saved for the unused encoders too. No section for user lines appears because the memos are
    // empty.
    QCOMPARE(ini.ReadSections(),
             (QStringList{u"MAIN"_s, u"Video"_s, u"Video_H264_x264"_s, u"Video_H265_x265"_s,
                          u"Video_H264_Nvidia"_s, u"Video_H265_Nvidia"_s, u"Video_Xvid"_s, u"Video_Filters"_s,
                          u"Audio"_s, u"Additional"_s}));
    // The number of keys and a few positions pin the order without listing the section in full.
    // Inserting a key near the top shifts the later positions and fails several checks.
    const QStringList x265 = ini.ReadSection(u"Video_H265_x265"_s);
    QCOMPARE(x265.size(), 23);
    // The capital P matters: the x264 section spells its key 2pass and this one 2Pass, and the
    // comparison is case-sensitive.
    QCOMPARE(x265.at(2), u"chH265_x265_2Pass"_s);
    QCOMPARE(x265.at(16), u"cbH265_x265_WeightP"_s);
    QCOMPARE(x265.at(19), u"cbH265_x265_RdoLevel"_s);
    QCOMPARE(x265.at(20), u"cbH265_x265_MeMethod"_s);
    QCOMPARE(ini.ReadString(u"Video_H265_x265"_s, u"cbH265_x265_CRF"_s, {}), u"26"_s);
    // A fraction without decimals is written as "1", not as "1.0".
    QCOMPARE(ini.ReadString(u"Video_H264_x264"_s, u"spedH264_x264_AqStrength"_s, {}), u"1"_s);
    // The two Nvidia sections are not copies of each other: this one has 18 keys and the H264 one
    // 17, so a key added to one need not belong in the other.
    const QStringList nv = ini.ReadSection(u"Video_H265_Nvidia"_s);
    QCOMPARE(nv.size(), 18);
    QCOMPARE(nv.at(7), u"cbH265_Nvidia_Level"_s);
    QCOMPARE(nv.at(8), u"cbH265_Nvidia_Tier"_s);
    QCOMPARE(nv.last(), u"chH265_Nvidia_TemporalAQ"_s);
    QCOMPARE(ini.ReadSection(u"Video_H264_Nvidia"_s).size(), 17);
    QCOMPARE(ini.ReadSection(u"Video_Xvid"_s),
             (QStringList{u"cbXvid_EncodingMode"_s, u"cbXvid_Bitrate"_s, u"cbXvid_Quality"_s, u"cbXvid_Gmc"_s,
                          u"cbXvid_MeQuality"_s, u"cbXvid_MpegQuant"_s}));
    // Most keys here differ from the control names, for example BrightnessValue for tbBrightness,
    // while the delogo keys repeat the names with their prefix. Renaming a key would lose that
    // setting in profiles already saved.
    QCOMPARE(ini.ReadSection(u"Video_Filters"_s),
             (QStringList{u"Interlacing"_s,        u"Resolution"_s,      u"ResWidth"_s,
                          u"ResHeight"_s,          u"CropTop"_s,         u"CropBottom"_s,
                          u"CropLeft"_s,           u"CropRight"_s,       u"ConvertColors"_s,
                          u"ConvertColorsValue"_s, u"Brightness"_s,      u"BrightnessValue"_s,
                          u"Saturation"_s,         u"SaturationValue"_s, u"FlipHorizontal"_s,
                          u"FlipVertical"_s,       u"Negative"_s,        u"Rotate"_s,
                          u"RotateValue"_s,        u"chDelogo"_s,        u"spedDelogoX"_s,
                          u"spedDelogoY"_s,        u"spedDelogoWidth"_s, u"spedDelogoHeight"_s,
                          u"chDelogo_ShowFrame"_s}));
    // The resolution is stored as the text of its entry, so files do not depend on the order of
    // that list.
    QCOMPARE(ini.ReadString(u"Video_Filters"_s, u"Resolution"_s, {}), u"Auto"_s);
    QCOMPARE(ini.ReadString(u"Video_Filters"_s, u"RotateValue"_s, {}), u"180"_s);
    QCOMPARE(ini.ReadSection(u"Audio"_s), (QStringList{u"AudioCodec"_s,
                                                       u"AudioBitrate"_s,
                                                       u"AudioSampling"_s,
                                                       u"AudioChannels"_s,
                                                       u"Volume"_s,
                                                       u"Mp3BitrateMode"_s,
                                                       u"Mp3Preset"_s,
                                                       u"Mp3AlgoQuality"_s,
                                                       u"Mp3LowpassFilterEnabled"_s,
                                                       u"Mp3LowpassFilter"_s,
                                                       u"Mp3StereoMode"_s,
                                                       u"Mp3BitReservoir"_s,
                                                       u"AacEncoder"_s,
                                                       u"AacFdkBitrateMode"_s,
                                                       u"AacFdkPreset"_s,
                                                       u"AacFdkProfile"_s,
                                                       u"AacFdkLowpassFilterEnabled"_s,
                                                       u"AacFdkLowpassFilter"_s,
                                                       u"AacFFmpegEncodingMethod"_s,
                                                       u"AacFFmpegQualityEnabled"_s,
                                                       u"AacFFmpegQuality"_s,
                                                       u"AacFFmpegProfile"_s,
                                                       u"AacFFmpegLowpassFilterEnabled"_s,
                                                       u"AacFFmpegLowpassFilter"_s}));
    QCOMPARE(ini.ReadString(u"Audio"_s, u"AudioSampling"_s, {}), u"Auto"_s);
    // The fallback "x" tells two cases apart: a missing key would return "x", while the expected
    // empty string shows that the key was written without a value.
    QCOMPARE(ini.ReadString(u"Audio"_s, u"AudioBitrate"_s, u"x"_s), u""_s);
    QCOMPARE(ini.ReadString(u"Audio"_s, u"Mp3StereoMode"_s, {}), u"Auto"_s);
    QCOMPARE(ini.ReadString(u"Audio"_s, u"AacEncoder"_s, {}), u"fdk"_s);
    QCOMPARE(ini.ReadString(u"Audio"_s, u"AacFFmpegQuality"_s, {}), u"19"_s);
    // Both the switches and the time fields are written even though the range is switched off by
    // default.
    QCOMPARE(ini.ReadSection(u"Additional"_s),
             (QStringList{u"TimeStart"_s, u"TimeStartH"_s, u"TimeStartM"_s, u"TimeStartS"_s, u"TimeStartMs"_s,
                          u"TimeEnd"_s, u"TimeEndH"_s, u"TimeEndM"_s, u"TimeEndS"_s, u"TimeEndMs"_s}));
}

void TestProfiles::lastSessionFile() {
    TSettingsState state;
    const QString path = FDir.filePath(u"__Last.ini"_s);
    QVERIFY(SaveProfile(state, path, u"last"_s));
    TQepMemIniFile ini(path);
    // SaveProfile was called without a sort index, so the SortIndex key is absent altogether
    // rather than written empty.
    QCOMPARE(ini.ReadSection(u"MAIN"_s),
             (QStringList{u"AppName"_s, u"AppVer"_s, u"DisplayName"_s, u"Type"_s}));
    QCOMPARE(ini.ReadString(u"MAIN"_s, u"Type"_s, {}), u"last"_s);
    QCOMPARE(ini.ReadString(u"MAIN"_s, u"DisplayName"_s, {}), u"__Last"_s);
}

void TestProfiles::emptyMemoWritesNoSection() {
    TSettingsState state;
    const QString path = FDir.filePath(u"nomemo.ini"_s);
    QVERIFY(SaveProfile(state, path, u"user"_s));
    TQepMemIniFile ini(path);
    QVERIFY(!ini.SectionExists(u"Additional_User"_s));
    QVERIFY(!ini.SectionExists(u"Video_Filters_User"_s));
    // A second state with its own memo line shows the reading side of the rule: a missing section
    // leaves the lines alone and does not empty them.
    TSettingsState other;
    other.setLines(u"meParams"_s, {u"-map 0"_s});
    QVERIFY(LoadProfile(other, path));
    QCOMPARE(other.lines(u"meParams"_s), QStringList{u"-map 0"_s});

    // A memo that was emptied after an earlier save loses its section on the next save.
    state.setLines(u"meParams"_s, {u"-x"_s});
    // Puts the section into the file first; without this save the final check would pass without
    // testing any removal.
    QVERIFY(SaveProfile(state, path, u"user"_s));
    state.setLines(u"meParams"_s, {});
    QVERIFY(SaveProfile(state, path, u"user"_s));
    QVERIFY(!TQepMemIniFile(path).SectionExists(u"Additional_User"_s));
}

// Each row gives the settings before loading, the file text after the [MAIN] section, the control
// to look at and its expected value. An expected value such as "#20:1500" checks both index and
// text of an editable list; without the '#' it is compared with valueOf.
void TestProfiles::reading_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");
    auto row = [](const char* tag, const char* start, const char* file, const char* control,
                  const char* expected) {
        QTest::newRow(tag) << QString::fromUtf8(start) << QByteArray(file) << QString::fromUtf8(control)
                           << QString::fromUtf8(expected);
    };
    // Encoder and decoder words.
    row("encoder XVID blank", "", "[Video]\nVideoEncoder=XVID \n", "cbVideoEncoder", "4");
    // Starting from entry 3 proves that an unknown word really sets entry 0 and does not just
    // leave the control alone.
    row("encoder unknown word", "cbVideoEncoder=3", "[Video]\nVideoEncoder=hevc\n", "cbVideoEncoder", "0");
    // A missing encoder key also resets to entry 0. The decoder behaves differently: in the
    // "decoder missing" row it keeps entry 3.
    row("encoder missing key", "cbVideoEncoder=3", "[Video]\nchVideoGopSize=1\n", "cbVideoEncoder", "0");
    row("encoder none", "", "[Video]\nVideoEncoder=None\n", "cbVideoEncoder", "6");
    // Words are matched without regard to case or outer blanks.
    row("decoder word", "", "[Video]\nVideoDecoder= NVIDIA-CUVID-AV1\n", "cbVideoDecoder", "6");
    row("decoder unknown", "cbVideoDecoder=3", "[Video]\nVideoDecoder=dxva\n", "cbVideoDecoder", "0");
    row("decoder missing", "cbVideoDecoder=3", "[Video]\nVideoEncoder=x264\n", "cbVideoDecoder", "3");
    // Number boxes.
    row("bitrate with blank in list", "", "[Video_H264_x264]\ncbH264_x264_Bitrate=1 500\n",
        "cbH264_x264_Bitrate", "#20:1500");
    // Blanks are dropped before the number is read, giving 1234. That is not a list entry and ends
    // up at index 1, whereas 1500 in the row above is found at index 20.
    row("bitrate with blank inserted", "", "[Video_H264_x264]\ncbH264_x264_Bitrate=1 2 34\n",
        "cbH264_x264_Bitrate", "#1:1234");
    // A value that is present but unreadable sets Auto and discards the earlier 500; two rows
    // further on, a missing key keeps it.
    row("bitrate word", "cbH264_x264_Bitrate=500", "[Video_H264_x264]\ncbH264_x264_Bitrate=fast\n",
        "cbH264_x264_Bitrate", "#0:Auto");
    // The number does not fit into 32 bits and is treated like an unreadable one.
    row("bitrate huge", "", "[Video_Xvid]\ncbXvid_Bitrate=99999999999999\n", "cbXvid_Bitrate", "#0:Auto");
    row("bitrate missing keeps", "cbXvid_Bitrate=500", "[Video_Xvid]\ncbXvid_Gmc=1\n", "cbXvid_Bitrate",
        "#10:500");
    row("fps list", "", "[Video]\nVideoFPS=23.976\n", "cbVideoFPS", "#3:23.976");
    row("fps typed", "", "[Video]\nVideoFPS=12.5\n", "cbVideoFPS", "#1:12.5");
    row("fps word", "cbVideoFPS=25", "[Video]\nVideoFPS=PAL\n", "cbVideoFPS", "#0:Auto");
    row("aspect empty", "cbVideoAspect=4:3", "[Video]\nVideoAspect=\n", "cbVideoAspect", "#0:Auto");
    // The aspect box takes any text as it stands, unlike the frame rate box, where the word PAL
    // ends in Auto.
    row("aspect unchecked text", "", "[Video]\nVideoAspect=wide\n", "cbVideoAspect", "wide");
    // The number is matched to the entry "22 050" although the file writes it without the blank.
    row("sampling", "", "[Audio]\nAudioSampling=22050\n", "cbAudioSampling", "#2:22 050");
    row("audio bitrate blank", "", "[Audio]\nAudioBitrate=1 92\n", "cbAudioBitrate", "#14:192");
    // Threads box: no default.
    row("threads item", "", "[Video_H264_x264]\ncbH264_x264_Threads=8\n", "cbH264_x264_Threads", "#8:8");
    // A thread count outside the list is added at the end, at index 65, and not placed at index 1
    // as for bit rates.
    row("threads appended", "", "[Video_H264_x264]\ncbH264_x264_Threads=100\n", "cbH264_x264_Threads",
        "#65:100");
    row("threads word", "cbH264_x264_Threads=4", "[Video_H264_x264]\ncbH264_x264_Threads=all\n",
        "cbH264_x264_Threads", "#0:Auto");
    // Here a missing key resets the box to Auto, while a missing bit rate keeps its value.
    row("threads missing", "cbH264_x264_Threads=4", "[Video_H264_x264]\ncbH264_x264_Preset=2\n",
        "cbH264_x264_Threads", "#0:Auto");
    // Indexes, spins and floats.
    row("index in range", "", "[Video_H264_x264]\ncbH264_x264_CRF=18\n", "cbH264_x264_CRF", "18");
    // The list has 52 entries, 0 to 51, so 52 is the first index outside it. The result is the
    // default 22, not the nearest entry 51.
    row("index = count", "", "[Video_H264_x264]\ncbH264_x264_CRF=52\n", "cbH264_x264_CRF", "22");
    row("index negative", "", "[Video_H264_x264]\ncbH264_x264_CRF=-1\n", "cbH264_x264_CRF", "22");
    // Indexes may be written in hexadecimal with the 0x prefix.
    row("index hex", "", "[Video_H264_x264]\ncbH264_x264_Preset=0x2\n", "cbH264_x264_Preset", "2");
    // These number boxes fall back to their default when the value is out of range. Other controls
    // clamp instead, as the rows for ResWidth and Volume show.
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
    // A number other than 0 or 1 still checks the box.
    row("bool number", "", "[Video]\nchVideoGopSize=7\n", "chVideoGopSize", "1");
    // Filters.
    row("interlacing", "", "[Video_Filters]\nInterlacing=2\n", "cbInterlacing", "2");
    row("interlacing outside", "cbInterlacing=1", "[Video_Filters]\nInterlacing=3\n", "cbInterlacing", "0");
    row("resolution custom", "", "[Video_Filters]\nResolution=Custom\n", "cbResolution", "1");
    row("resolution text", "",
        "[Video_Filters]\nResolution=1280 X 720 - 921 600 pixels - 16:9 (1.78) - hd 720\n", "cbResolution",
        "73");
    // Unknown text selects entry 0, while the next row shows that a missing key keeps entry 5.
    row("resolution unknown", "cbResolution=5", "[Video_Filters]\nResolution=8K\n", "cbResolution", "0");
    row("resolution missing", "cbResolution=5", "[Video_Filters]\nInterlacing=1\n", "cbResolution", "5");
    // Clamped to the largest width, 150000, and not reset to a default.
    row("res width clamped", "", "[Video_Filters]\nResWidth=900000\n", "udResWidth", "150000");
    row("crop", "", "[Video_Filters]\nCropLeft=64\n", "udCropLeft", "64");
    row("colors value outside", "", "[Video_Filters]\nConvertColorsValue=2\n", "cbConvertColors", "0");
    // Out-of-range brightness and saturation are reset, to 0 and 10, so neither the starting value
    // 5 nor the nearest limit is used.
    row("brightness outside", "tbBrightness=5", "[Video_Filters]\nBrightnessValue=21\n", "tbBrightness", "0");
    row("saturation outside", "tbSaturation=5", "[Video_Filters]\nSaturationValue=0\n", "tbSaturation", "10");
    row("saturation inside", "", "[Video_Filters]\nSaturationValue=30\n", "tbSaturation", "30");
    row("rotate value", "", "[Video_Filters]\nRotateValue=90\n", "cbRotate", "#5:90");
    // Junk keeps the earlier angle of 45, which differs from the bit rate boxes, where junk sets
    // Auto.
    row("rotate junk", "cbRotate=45", "[Video_Filters]\nRotateValue=ninety\n", "cbRotate", "#2:45");
    // An angle without a list entry is accepted as typed text.
    row("rotate odd", "", "[Video_Filters]\nRotateValue=100\n", "cbRotate", "100");
    // Audio.
    row("volume high", "", "[Audio]\nVolume=500\n", "tbAudioVolume", "300");
    // Volume is clamped at both ends: 500 in the row above becomes 300, and -20 becomes 1, not 0.
    row("volume negative", "", "[Audio]\nVolume=-20\n", "tbAudioVolume", "1");
    // A codec index outside the list leaves the earlier choice alone, while the preset and mode
    // rows below go to fixed values, 3 and 0.
    row("codec outside keeps", "cbAudioCodec=2", "[Audio]\nAudioCodec=9\n", "cbAudioCodec", "2");
    row("mp3 preset outside", "cbMp3Preset=5", "[Audio]\nMp3Preset=11\n", "cbMp3Preset", "3");
    row("mp3 mode outside", "cbMp3BitrateMode=2", "[Audio]\nMp3BitrateMode=-1\n", "cbMp3BitrateMode", "0");
    row("stereo word", "", "[Audio]\nMp3StereoMode=jointSTEREO\n", "cbMp3StereoMode", "2");
    row("stereo unknown", "cbMp3StereoMode=1", "[Audio]\nMp3StereoMode=mono\n", "cbMp3StereoMode", "0");
    row("lowpass clamped", "", "[Audio]\nMp3LowpassFilter=999999\n", "spedMp3Lowpass", "96000");
    row("aac encoder", "", "[Audio]\nAacEncoder= FFmpeg \n", "cbAacEncoder", "1");
    row("aac encoder unknown", "cbAacEncoder=1", "[Audio]\nAacEncoder=vo-aacenc\n", "cbAacEncoder", "0");
    row("aac preset outside", "cbAacPreset=0", "[Audio]\nAacFdkPreset=5\n", "cbAacPreset", "3");
    // Quality and method are clamped to the nearest limit, so 99 becomes 29 and -4 becomes 0. The
    // profile two rows on is reset to 0 instead, although 5 lies above its range.
    row("aac quality clamped high", "", "[Audio]\nAacFFmpegQuality=99\n", "cbAacFFmpegQuality", "29");
    row("aac quality clamped low", "", "[Audio]\nAacFFmpegQuality=-4\n", "cbAacFFmpegQuality", "0");
    row("aac method clamped", "", "[Audio]\nAacFFmpegEncodingMethod=7\n", "cbAacFFmpegEncodingMethod", "3");
    row("aac profile outside", "cbAacFFmpegProfile=2", "[Audio]\nAacFFmpegProfile=5\n", "cbAacFFmpegProfile",
        "0");
    // Time range and memos.
    row("time clamped", "", "[Additional]\nTimeStartH=11\nTimeStartMs=5\n", "udTimeStartH", "10");
    row("time end", "", "[Additional]\nTimeEnd=1\n", "chTimeEnd", "1");
    row("memo missing keeps", "meParams=-map 0", "[Additional]\nTimeEnd=1\n", "meParams", "-map 0");
    // Keys in a memo section can have any name; the lines follow file order. One bracket at each
    // end is removed if present: "[ one]" keeps its leading blank, "two]" loses its bracket and
    // "[]" becomes an empty line, shown by the trailing '|'.
    row("memo lines any keys", "meParams=x", "[Additional_User]\nA=[ one]\nB=two]\nC=[]\n", "meParams",
        " one|two|");
    // Duplicate sections and keys.
    row("duplicate key", "", "[Video]\nVideoEncoder=xvid\nVideoEncoder=copy\n", "cbVideoEncoder", "4");
    // A section that appears twice is read as one, and its name is matched without regard to case.
    // For a key repeated inside a section, the row above shows that the first value counts.
    row("repeated section", "", "[Video]\nVideoEncoder=copy\n[Audio]\nVolume=5\n[video]\nchVideoGopSize=1\n",
        "chVideoGopSize", "1");
}

void TestProfiles::reading() {
    QFETCH(QString, start);
    QFETCH(QByteArray, file);
    QFETCH(QString, control);
    QFETCH(QString, expected);
    const QString path = FDir.filePath(u"read.ini"_s);
    // The text has plain line feeds and no byte order mark, so these rows also cover files that
    // differ in form from the saved ones.
    QVERIFY(writeFile(path, "[MAIN]\nAppName=Vidarro\nAppVer=2.0\n" + file));
    TSettingsState state;
    // Has to come before the load, because many rows check whether an earlier value is kept or
    // replaced.
    apply(state, start);
    QVERIFY(LoadProfile(state, path));
    QString actual = valueOf(state, control);
    if (expected.startsWith(u'#'))
        actual = u'#' + QString::number(state.itemIndex(control)) + u':' + state.text(control);
    QCOMPARE(actual, expected);
}

void TestProfiles::missingFileLoadsNothing() {
    TSettingsState state;
    state.setItemIndex(u"cbVideoEncoder"_s, 3);
    QVERIFY(!LoadProfile(state, FDir.filePath(u"nothing.ini"_s)));
    // An existing folder is refused in the same way as a missing file. The encoder set above must
    // survive both failed attempts.
    QVERIFY(!LoadProfile(state, FDir.path()));
    QCOMPARE(state.itemIndex(u"cbVideoEncoder"_s), 3);
}

void TestProfiles::junkAndWrongAppName() {
    // Binary junk around valid lines: what can be read is read, nothing crashes.
    QByteArray junk;
    // Since 37 is odd, 256 successive steps produce each byte value once. The 4096 bytes repeat
    // that cycle 16 times and include zero bytes, line ends, brackets and equals signs.
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 37 + 11) % 256));
    const QString path = FDir.filePath(u"junk.ini"_s);
    QVERIFY(writeFile(path, junk + "\n[MAIN]\nAppName=Other\nAppVer=9\n[Audio]\nVolume=250\n\x01\x02=\x03\n" +
                                junk));
    TSettingsState state;
    // Loading succeeds in spite of the other program name and version: LoadProfile does not insist
    // on them, whereas AP_AddProfile below does.
    QVERIFY(LoadProfile(state, path));
    QCOMPARE(state.number(u"tbAudioVolume"_s), 250);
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
    // Starts from changed values with filled memos, so the text to be damaged includes the memo
    // sections as well.
    changeEverything(source, 0);
    const QString path = FDir.filePath(u"mangled.ini"_s);
    QVERIFY(SaveProfile(source, path, u"user"_s));
    // Saved lines end in CRLF, so splitting at the line feed leaves a carriage return on the
    // pieces. Untouched lines keep it and replaced ones lose it, which mixes both kinds of line
    // end.
    const QList<QByteArray> lines = readFile(path).split('\n');
    // 2147483648 is one more than the largest 32-bit signed integer, 0x7FFFFFFF is that largest
    // value in hexadecimal, and the last entry is not valid UTF-8.
    const QByteArray replacements[] = {"",    "-1",         "2147483648", "-99999",  "1e9",
                                       "abc", "0x7FFFFFFF", " 1 2 ",      "\xff\xfe"};
    // A fixed seed gives the same damaged files on each run, so a failure can be repeated.
    quint32 seed = 12345;
    // The unsigned 32-bit arithmetic wraps around by definition, which keeps the sequence the same
    // on different platforms.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 60; ++round) {
        QByteArray text;
        for (const QByteArray& line : lines) {
            const quint32 r = next();
            const int eq = line.indexOf('=');
            // About a third of the lines with a key get another value. The replacement is picked
            // with r / 3 because r is a multiple of 3 here: r % 9 would reach only entries 0, 3
            // and 6 of the nine.
            if (eq > 0 && r % 3 == 0)
                text += line.left(eq + 1) + replacements[(r / 3) % std::size(replacements)] + '\n';
            else if (r % 17 == 1)
                text += line.left(int(r % qMax(1, int(line.size())))) + '\n';
            else
                text += line + '\n';
        }
        QVERIFY(writeFile(path, text));
        // A new state each round, so values accepted in one round cannot hide what the next one
        // does.
        TSettingsState state;
        QVERIFY(LoadProfile(state, path));
        for (const QString& name : state.names()) {
            const TControlDef* d = state.def(name);
            // Editable lists are not checked because they may hold typed text. The other lists
            // must have a valid index, and numeric controls must stay within their limits.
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
    QVERIFY(!SaveProfile(state, FDir.path(), u"user"_s));
    // A plain file is used as if it were a folder, so the path below it cannot be created.
    const QString blocker = FDir.filePath(u"blocker"_s);
    QVERIFY(writeFile(blocker, "x"));
    QVERIFY(!SaveProfile(state, blocker + u"/p.ini"_s, u"user"_s));

    // An unreadable (oversized marker: a folder) target keeps the previous profile intact.
    const QString path = FDir.filePath(u"keep.ini"_s);
    QVERIFY(SaveProfile(state, path, u"user"_s));
    const QByteArray before = readFile(path);
    QVERIFY(!before.isEmpty());
    // The same trick with the profile itself as the folder: the save has to fail and the profile
    // must stay identical to the last byte.
    QVERIFY(!SaveProfile(state, path + u"/sub.ini"_s, u"user"_s));
    QCOMPARE(readFile(path), before);
    // Checks that failed saves leave no temporary files behind. The Hidden filter is needed
    // because names that begin with a dot are otherwise not listed on Unix.
    QVERIFY(QDir(FDir.path()).entryList({u"*.tmp*"_s, u".*keep*"_s}, QDir::Files | QDir::Hidden).isEmpty());
}

void TestProfiles::saveKeepsForeignKeys() {
    const QString path = FDir.filePath(u"Colored.ini"_s);
    QVERIFY(writeFile(path, "[MAIN]\nAppName=Vidarro\nAppVer=2.0\nBgColor=255\nDisplayName=Old name\n"));
    TSettingsState state;
    // Saving over the file updates the keys SaveProfile knows and leaves BgColor in place. "Old
    // name" is replaced by the file's own base name, so a name typed by hand does not survive a
    // save.
    QVERIFY(SaveProfile(state, path, u"user"_s, u"-990"_s));
    TQepMemIniFile ini(path);
    QCOMPARE(ini.ReadInteger(u"MAIN"_s, u"BgColor"_s, 0), 255);
    QCOMPARE(ini.ReadString(u"MAIN"_s, u"DisplayName"_s, {}), u"Colored"_s);
    QCOMPARE(ini.ReadString(u"MAIN"_s, u"SortIndex"_s, {}), u"-990"_s);
}

void TestProfiles::listOrder() {
    const QString dir = FDir.filePath(u"profiles"_s);
    QVERIFY(QDir().mkpath(dir));
    const TSettingsState state;
    QVERIFY(SaveProfile(state, dir + u"/__Last.ini"_s, u"last"_s));
    QVERIFY(SaveProfile(state, dir + u"/Alpha.ini"_s, u"user"_s, u"-1"_s));
    // Saved without a sort index, which the list reads as -1, so Beta ties with Alpha.
    QVERIFY(SaveProfile(state, dir + u"/Beta.ini"_s, u"user"_s));
    QVERIFY(SaveProfile(state, dir + u"/Gamma.ini"_s, u"user"_s, u"10"_s));
    // Not listed: the app name matches but the version is 1.0. The next files are left out for
    // their extension and for lying in a subfolder.
    QVERIFY(writeFile(dir + u"/Old.ini"_s, "[MAIN]\nAppName=Vidarro\nAppVer=1.0\nDisplayName=Old\n"));
    QVERIFY(writeFile(dir + u"/notes.txt"_s, "[MAIN]\nAppName=Vidarro\nAppVer=2.0\n"));
    QVERIFY(QDir().mkpath(dir + u"/sub"_s));
    QVERIFY(SaveProfile(state, dir + u"/sub/Deep.ini"_s, u"user"_s));

    QList<TProfileInfo> list;
    const QStringList items = GetProfiles(list, dir, dir + u"/__Last.ini"_s);
    // Two fixed entries come first. Beta stands before Alpha although both have index -1, so a
    // tie-break by name would fail this check.
    QCOMPARE(items, (QStringList{u"The last session settings"_s, u"Encoder default settings"_s, u"Beta"_s,
                                 u"Alpha"_s, u"Gamma"_s}));
    // The list holds the files alone, so entry n of the list is entry n + 2 of the returned names.
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).ShortFileName, u"Beta.ini"_s);
    QCOMPARE(list.at(0).SortIndex, -1.0);
    QCOMPARE(list.at(2).SortIndex, 10.0);

    // Without a last-session path the file is listed like any other ("last" has no sort index).
    GetProfiles(list, dir, QString());
    // The three profiles plus __Last.ini. The list is not cleared here, so the count also shows
    // that GetProfiles starts it afresh.
    QCOMPARE(list.size(), 4);
    // A missing folder gives the two fixed entries only.
    QCOMPARE(GetProfiles(list, dir + u"/none"_s, QString()).size(), 2);
    QVERIFY(list.isEmpty());
}

void TestProfiles::listFractionalSortIndexUnderCommaLocale() {
    // German uses a comma as the decimal sign. Reading 1.5 through the default locale would fail
    // and disturb the order.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString dir = FDir.filePath(u"fractions"_s);
    QVERIFY(QDir().mkpath(dir));
    // The three files spell the app name in different cases and all of them must be listed.
    QVERIFY(writeFile(dir + u"/A.ini"_s, "[MAIN]\nAppName=vidarro\nAppVer=2.0\nSortIndex=1.5\n"));
    QVERIFY(writeFile(dir + u"/B.ini"_s, "[MAIN]\nAppName=VIDARRO\nAppVer=2.0\nSortIndex=1\n"));
    QVERIFY(writeFile(dir + u"/C.ini"_s, "[MAIN]\nAppName=Vidarro\nAppVer=2.0\nSortIndex=soon\n"));
    QList<TProfileInfo> list;
    const QStringList items = GetProfiles(list, dir, QString());
    // mid(2) skips the two fixed entries. The unreadable index "soon" counts as -1, which gives
    // the order -1, 1, 1.5.
    QCOMPARE(items.mid(2), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
    QCOMPARE(list.at(0).SortIndex, -1.0);
    QCOMPARE(list.at(2).SortIndex, 1.5);
}

void TestProfiles::listDisplayNamesAndColors() {
    const QString dir = FDir.filePath(u"names"_s);
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writeFile(
        dir + u"/Two.ini"_s,
        "[MAIN]\nAppName=Vidarro\nAppVer=2.0\nDisplayName=Phone\\nsmall\\tscreen [clb=255,000,000]\n"
        "FontColor=$FF\n"));
    QList<TProfileInfo> list;
    const QStringList items = GetProfiles(list, dir, QString());
    // The file contains a backslash followed by a letter, not real control characters. The
    // returned names have them turned into a line feed and a tab, while the profile entry keeps
    // the text as written.
    QCOMPARE(items.at(2), u"Phone\nsmall\tscreen [clb=255,000,000]"_s);
    QCOMPARE(list.at(0).DisplayName, u"Phone\\nsmall\\tscreen [clb=255,000,000]"_s);
    // The file has no BgColor key, so the colour is 16777215, which is 0xFFFFFF. The [clb=...]
    // part of the name stays in the text and does not set it.
    QCOMPARE(list.at(0).BgColor, 16777215);
    // The dollar sign marks a hexadecimal number, so $FF is 255.
    QCOMPARE(list.at(0).FontColor, 255);
    TAppStrings strings;
    strings.setText(u"Main.cbProfile_DefaultSettings"_s, u"Standard"_s);
    // A text supplied under this key replaces the built-in title of the second fixed entry.
    QCOMPARE(GetProfiles(list, dir, QString(), &strings).at(1), u"Standard"_s);
}

void TestProfiles::quickSortKeepsEveryEntry_data() {
    QTest::addColumn<QList<double>>("indexes");
    QTest::newRow("empty") << QList<double>{};
    QTest::newRow("one") << QList<double>{3};
    QTest::newRow("equal") << QList<double>{1, 1, 1, 1, 1};
    QTest::newRow("descending") << QList<double>{9, 7, 5, 3, 1, -1, -1000};
    // Mixes negative numbers, a fraction, zero and two pairs of equal indexes, -1 and 10.
    QTest::newRow("mixed") << QList<double>{-997, 10, -1, 2.5, -1, 10, 0, -998, 3};
}

void TestProfiles::quickSortKeepsEveryEntry() {
    QFETCH(QList<double>, indexes);
    QList<TProfileInfo> list;
    for (int i = 0; i < indexes.size(); ++i) {
        TProfileInfo p;
        // The original position serves as a name, giving each entry an identity even when sort
        // indexes are equal.
        p.ShortFileName = QString::number(i);
        p.SortIndex = indexes.at(i);
        list << p;
    }
    SortProfiles(list);
    QCOMPARE(list.size(), indexes.size());
    QSet<QString> names;
    for (int i = 0; i < list.size(); ++i) {
        names.insert(list.at(i).ShortFileName);
        // Equal neighbours are allowed; the order among them is not checked here.
        if (i > 0)
            QVERIFY(list.at(i - 1).SortIndex <= list.at(i).SortIndex);
    }
    // If the sort overwrote one entry with a copy of another, the size would still match but the
    // set would hold fewer names: eight instead of nine in the mixed row.
    QCOMPARE(names.size(), indexes.size());
}

void TestProfiles::chosenItem() {
    // Creates two default entries that are filled in by index below.
    QList<TProfileInfo> list(2);
    list[0].ShortFileName = u"Beta.ini"_s;
    list[1].ShortFileName = u"Alpha.ini"_s;
    const QString dir = u"/p"_s;
    const QString last = u"/p/__Last.ini"_s;
    QCOMPARE(ProfileFileOfItem(list, dir, last, 0), last);
    // Item 1 is the encoder defaults, which have no file, hence the empty path.
    QCOMPARE(ProfileFileOfItem(list, dir, last, 1), QString());
    // Items from 2 on map to list entry item - 2, matching the two fixed entries that GetProfiles
    // puts first.
    QCOMPARE(ProfileFileOfItem(list, dir, last, 2), u"/p/Beta.ini"_s);
    QCOMPARE(ProfileFileOfItem(list, dir, last, 3), u"/p/Alpha.ini"_s);
    // An item beyond the end falls back to the first profile; with no profiles at all, the next
    // check expects an empty path.
    QCOMPARE(ProfileFileOfItem(list, dir, last, 9), u"/p/Beta.ini"_s);
    QCOMPARE(ProfileFileOfItem({}, dir, last, 4), QString());
}

// Provides main with a QCoreApplication, so the tests run without a display. The moc file is
// included after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestProfiles)
#include "tst_profiles.moc"
