// Control-bound INI operations: a control's state under its own name, with the range rules.
#include "base/core/QepMemIniFile.h"
#include "base/state/IniFileHelper.h"
#include "base/state/SettingsState.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestIniFileHelper : public QObject {
    Q_OBJECT
private slots:
    void writeUsesControlNameAndCurrentSection();
    void readComboBox_data();
    void readComboBox();
    void readSpinEdit_data();
    void readSpinEdit();
    void readSpinEditFloat_data();
    void readSpinEditFloat();
    void readCheckBox_data();
    void readCheckBox();

private:
    // The file none.ini in this folder is not written to disk, so each read test starts from an
    // empty INI held in memory.
    QTemporaryDir FDir;
};

void TestIniFileHelper::writeUsesControlNameAndCurrentSection() {
    // German writes decimals with a comma. The file must still get 0.8 and not 0,8, and reading
    // must take the dot, whatever the default locale is.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TSettingsState state;
    state.setItemIndex(u"cbH264_x264_Preset"_s, 4);
    state.setChecked(u"chH264_x264_AqStrength"_s, true);
    state.setFraction(u"spedH264_x264_AqStrength"_s, 0.8);
    state.setNumber(u"spedVideoGopSize"_s, 250);
    const QString path = FDir.filePath(u"h.ini"_s);
    {
        TQepMemIniFile ini(path);
        // Without a section argument the value goes to [MAIN]; the GOP size below names its own
        // section.
        WriteComboBox(ini, state, u"cbH264_x264_Preset"_s);
        WriteCheckBox(ini, state, u"chH264_x264_AqStrength"_s);
        WriteSpinEditFloat(ini, state, u"spedH264_x264_AqStrength"_s);
        WriteSpinEdit(ini, state, u"spedVideoGopSize"_s, u"Video"_s);
        ini.SetEncoding(TIniEncoding::Utf8);
        // Writes the file to disk, so the second object below reads real file contents and not the
        // first one's memory.
        QVERIFY(ini.UpdateFile());
    }
    TQepMemIniFile ini(path);
    // Keys stand in the order of writing, and a blank line closes each section.
    QCOMPARE(
        ini.ToText(),
        QString::fromUtf8("[MAIN]\r\ncbH264_x264_Preset=4\r\nchH264_x264_AqStrength=1\r\n"
                          "spedH264_x264_AqStrength=0.8\r\n\r\n[Video]\r\nspedVideoGopSize=250\r\n\r\n"));
    // A fresh state, so the values compared below must have come from the file.
    TSettingsState loaded;
    QVERIFY(ReadComboBox(ini, loaded, u"cbH264_x264_Preset"_s));
    QVERIFY(ReadCheckBox(ini, loaded, u"chH264_x264_AqStrength"_s));
    QVERIFY(ReadSpinEditFloat(ini, loaded, u"spedH264_x264_AqStrength"_s));
    QVERIFY(ReadSpinEdit(ini, loaded, u"spedVideoGopSize"_s, u"Video"_s));
    QCOMPARE(loaded.itemIndex(u"cbH264_x264_Preset"_s), 4);
    QVERIFY(loaded.checked(u"chH264_x264_AqStrength"_s));
    QCOMPARE(loaded.fraction(u"spedH264_x264_AqStrength"_s), 0.8);
    QCOMPARE(loaded.number(u"spedVideoGopSize"_s), 250);
    // The default locale belongs to the whole process, so it is set back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

void TestIniFileHelper::readComboBox_data() {
    QTest::addColumn<QString>("stored");
    // The return value tells whether the selection changed, not whether the entry was valid:
    // storing 2 over 2 gives false.
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("index");
    // cbXvid_MpegQuant has 3 items and starts at 2 here.
    QTest::newRow("in range") << u"1"_s << true << 1;
    QTest::newRow("first") << u"0"_s << true << 0;
    QTest::newRow("same") << u"2"_s << false << 2;
    // With 3 items the valid indexes are 0 to 2, so 3 is refused and the selection stays at 2.
    QTest::newRow("equal to count") << u"3"_s << false << 2;
    QTest::newRow("negative") << u"-1"_s << false << 2;
    QTest::newRow("text") << u"MPEG"_s << false << 2;
    QTest::newRow("missing") << QString() << false << 2;
}

void TestIniFileHelper::readComboBox() {
    QFETCH(QString, stored);
    QFETCH(bool, changed);
    QFETCH(int, index);
    TQepMemIniFile ini(FDir.filePath(u"none.ini"_s));
    // A null text means that the key is left out, which differs from a key with an empty value.
    if (!stored.isNull())
        ini.WriteString(u"X"_s, u"cbXvid_MpegQuant"_s, stored);
    TSettingsState state;
    QVERIFY(state.setItemIndex(u"cbXvid_MpegQuant"_s, 2));
    QCOMPARE(ReadComboBox(ini, state, u"cbXvid_MpegQuant"_s, u"X"_s), changed);
    QCOMPARE(state.itemIndex(u"cbXvid_MpegQuant"_s), index);
}

void TestIniFileHelper::readSpinEdit_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");
    // spedDelogoWidth: 1 … 1000, default 1.
    QTest::newRow("inside") << u"640"_s << 640;
    QTest::newRow("maximum") << u"1000"_s << 1000;
    // A value out of range is ignored and not moved to the nearest limit: 1001 leaves the 1 in
    // place and does not become 1000.
    QTest::newRow("above") << u"1001"_s << 1;
    QTest::newRow("below") << u"0"_s << 1;
    // Hexadecimal is accepted: 0x20 is 2 * 16 = 32.
    QTest::newRow("hex") << u"0x20"_s << 32;
    // The whole text must be a number; the leading 12 is not taken on its own.
    QTest::newRow("trailing letters") << u"12px"_s << 1;
    // Too large for an integer, so it counts as unreadable and must not wrap round into the range.
    QTest::newRow("huge") << u"99999999999999999999"_s << 1;
}

void TestIniFileHelper::readSpinEdit() {
    QFETCH(QString, stored);
    QFETCH(int, value);
    TQepMemIniFile ini(FDir.filePath(u"none.ini"_s));
    ini.WriteString(u"MAIN"_s, u"spedDelogoWidth"_s, stored);
    TSettingsState state;
    ReadSpinEdit(ini, state, u"spedDelogoWidth"_s);
    QCOMPARE(state.number(u"spedDelogoWidth"_s), value);
}

void TestIniFileHelper::readSpinEditFloat_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("value");
    QTest::newRow("dot") << u"1.5"_s << 1.5;
    QTest::newRow("zero") << u"0"_s << 0.0;
    QTest::newRow("maximum") << u"3"_s << 3.0;
    // The limits 0 and 3 are themselves accepted. Beyond them the starting value 1.0 stays, so 3.1
    // does not become 3.
    QTest::newRow("above") << u"3.1"_s << 1.0;
    QTest::newRow("negative") << u"-0.1"_s << 1.0;
    QTest::newRow("word") << u"strong"_s << 1.0;
    // Every comparison with NaN is false, so a plain test for below minimum or above maximum would
    // let it through.
    QTest::newRow("nan") << u"nan"_s << 1.0;
}

void TestIniFileHelper::readSpinEditFloat() {
    QFETCH(QString, stored);
    QFETCH(double, value);
    TQepMemIniFile ini(FDir.filePath(u"none.ini"_s));
    ini.WriteString(u"MAIN"_s, u"spedH265_x265_AqStrength"_s, stored);
    TSettingsState state;
    ReadSpinEditFloat(ini, state, u"spedH265_x265_AqStrength"_s);
    QCOMPARE(state.fraction(u"spedH265_x265_AqStrength"_s), value);
}

void TestIniFileHelper::readCheckBox_data() {
    QTest::addColumn<QString>("stored");
    // The first rows start from the opposite state, so a read that did nothing would fail them.
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("checked");
    QTest::newRow("one") << u"1"_s << false << true;
    QTest::newRow("zero") << u"0"_s << true << false;
    QTest::newRow("any non-zero") << u"-7"_s << false << true;
    // The entry is read as a number, so the word "true" is no value at all. Two rows with
    // different starts show that the old state is kept and not set.
    QTest::newRow("word keeps true") << u"true"_s << true << true;
    QTest::newRow("word keeps false") << u"true"_s << false << false;
    QTest::newRow("missing keeps") << QString() << true << true;
}

void TestIniFileHelper::readCheckBox() {
    QFETCH(QString, stored);
    QFETCH(bool, start);
    QFETCH(bool, checked);
    TQepMemIniFile ini(FDir.filePath(u"none.ini"_s));
    if (!stored.isNull())
        ini.WriteString(u"MAIN"_s, u"chDelogo"_s, stored);
    TSettingsState state;
    state.setChecked(u"chDelogo"_s, start);
    ReadCheckBox(ini, state, u"chDelogo"_s);
    QCOMPARE(state.checked(u"chDelogo"_s), checked);
}

QTEST_GUILESS_MAIN(TestIniFileHelper)
#include "tst_inifilehelper.moc"
