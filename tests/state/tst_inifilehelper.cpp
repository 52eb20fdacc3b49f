// Control-bound INI operations: a control's state under its own name, with the range rules.
#include "base/core/QepMemIniFile.h"
#include "base/state/IniFileHelper.h"
#include "base/state/SettingsState.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString S(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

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
    QTemporaryDir FDir;
};

void TestIniFileHelper::writeUsesControlNameAndCurrentSection() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TSettingsState state;
    state.setItemIndex(S("cbH264_x264_Preset"), 4);
    state.setChecked(S("chH264_x264_AqStrength"), true);
    state.setFraction(S("spedH264_x264_AqStrength"), 0.8);
    state.setNumber(S("spedVideoGopSize"), 250);
    const QString path = FDir.filePath(S("h.ini"));
    {
        TQepMemIniFile ini(path);
        WriteComboBox(ini, state, S("cbH264_x264_Preset"));
        WriteCheckBox(ini, state, S("chH264_x264_AqStrength"));
        WriteSpinEditFloat(ini, state, S("spedH264_x264_AqStrength"));
        WriteSpinEdit(ini, state, S("spedVideoGopSize"), S("Video"));
        ini.SetEncoding(TIniEncoding::Utf8);
        QVERIFY(ini.UpdateFile());
    }
    TQepMemIniFile ini(path);
    QCOMPARE(ini.ToText(), S("[MAIN]\r\ncbH264_x264_Preset=4\r\nchH264_x264_AqStrength=1\r\n"
                             "spedH264_x264_AqStrength=0.8\r\n\r\n[Video]\r\nspedVideoGopSize=250\r\n\r\n"));
    TSettingsState loaded;
    QVERIFY(ReadComboBox(ini, loaded, S("cbH264_x264_Preset")));
    QVERIFY(ReadCheckBox(ini, loaded, S("chH264_x264_AqStrength")));
    QVERIFY(ReadSpinEditFloat(ini, loaded, S("spedH264_x264_AqStrength")));
    QVERIFY(ReadSpinEdit(ini, loaded, S("spedVideoGopSize"), S("Video")));
    QCOMPARE(loaded.itemIndex(S("cbH264_x264_Preset")), 4);
    QVERIFY(loaded.checked(S("chH264_x264_AqStrength")));
    QCOMPARE(loaded.fraction(S("spedH264_x264_AqStrength")), 0.8);
    QCOMPARE(loaded.number(S("spedVideoGopSize")), 250);
    QLocale::setDefault(QLocale::c());
}

void TestIniFileHelper::readComboBox_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("index");
    // cbXvid_MpegQuant has 3 items and starts at 2 here.
    QTest::newRow("in range") << S("1") << true << 1;
    QTest::newRow("first") << S("0") << true << 0;
    QTest::newRow("same") << S("2") << false << 2;
    QTest::newRow("equal to count") << S("3") << false << 2;
    QTest::newRow("negative") << S("-1") << false << 2;
    QTest::newRow("text") << S("MPEG") << false << 2;
    QTest::newRow("missing") << QString() << false << 2;
}

void TestIniFileHelper::readComboBox() {
    QFETCH(QString, stored);
    QFETCH(bool, changed);
    QFETCH(int, index);
    TQepMemIniFile ini(FDir.filePath(S("none.ini")));
    if (!stored.isNull())
        ini.WriteString(S("X"), S("cbXvid_MpegQuant"), stored);
    TSettingsState state;
    QVERIFY(state.setItemIndex(S("cbXvid_MpegQuant"), 2));
    QCOMPARE(ReadComboBox(ini, state, S("cbXvid_MpegQuant"), S("X")), changed);
    QCOMPARE(state.itemIndex(S("cbXvid_MpegQuant")), index);
}

void TestIniFileHelper::readSpinEdit_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");
    // spedDelogoWidth: 1 … 1000, default 1.
    QTest::newRow("inside") << S("640") << 640;
    QTest::newRow("maximum") << S("1000") << 1000;
    QTest::newRow("above") << S("1001") << 1;
    QTest::newRow("below") << S("0") << 1;
    QTest::newRow("hex") << S("0x20") << 32;
    QTest::newRow("trailing letters") << S("12px") << 1;
    QTest::newRow("huge") << S("99999999999999999999") << 1;
}

void TestIniFileHelper::readSpinEdit() {
    QFETCH(QString, stored);
    QFETCH(int, value);
    TQepMemIniFile ini(FDir.filePath(S("none.ini")));
    ini.WriteString(S("MAIN"), S("spedDelogoWidth"), stored);
    TSettingsState state;
    ReadSpinEdit(ini, state, S("spedDelogoWidth"));
    QCOMPARE(state.number(S("spedDelogoWidth")), value);
}

void TestIniFileHelper::readSpinEditFloat_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("value");
    QTest::newRow("dot") << S("1.5") << 1.5;
    QTest::newRow("zero") << S("0") << 0.0;
    QTest::newRow("maximum") << S("3") << 3.0;
    QTest::newRow("above") << S("3.1") << 1.0;
    QTest::newRow("negative") << S("-0.1") << 1.0;
    QTest::newRow("word") << S("strong") << 1.0;
    QTest::newRow("nan") << S("nan") << 1.0;
}

void TestIniFileHelper::readSpinEditFloat() {
    QFETCH(QString, stored);
    QFETCH(double, value);
    TQepMemIniFile ini(FDir.filePath(S("none.ini")));
    ini.WriteString(S("MAIN"), S("spedH265_x265_AqStrength"), stored);
    TSettingsState state;
    ReadSpinEditFloat(ini, state, S("spedH265_x265_AqStrength"));
    QCOMPARE(state.fraction(S("spedH265_x265_AqStrength")), value);
}

void TestIniFileHelper::readCheckBox_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("checked");
    QTest::newRow("one") << S("1") << false << true;
    QTest::newRow("zero") << S("0") << true << false;
    QTest::newRow("any non-zero") << S("-7") << false << true;
    QTest::newRow("word keeps true") << S("true") << true << true;
    QTest::newRow("word keeps false") << S("true") << false << false;
    QTest::newRow("missing keeps") << QString() << true << true;
}

void TestIniFileHelper::readCheckBox() {
    QFETCH(QString, stored);
    QFETCH(bool, start);
    QFETCH(bool, checked);
    TQepMemIniFile ini(FDir.filePath(S("none.ini")));
    if (!stored.isNull())
        ini.WriteString(S("MAIN"), S("chDelogo"), stored);
    TSettingsState state;
    state.setChecked(S("chDelogo"), start);
    ReadCheckBox(ini, state, S("chDelogo"));
    QCOMPARE(state.checked(S("chDelogo")), checked);
}

QTEST_GUILESS_MAIN(TestIniFileHelper)
#include "tst_inifilehelper.moc"
