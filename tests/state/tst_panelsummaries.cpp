// Summaries on the settings panels' title bars and the slider labels.
#include "base/state/PanelSummaries.h"
#include "base/state/SettingsState.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// "name=value": lists take an index, editable lists a text, checks 0/1, numbers a value,
// memos lines separated by "|".
void apply(TSettingsState& state, const QString& assignments) {
    // Empty parts are skipped, so an empty string changes nothing and the row shows the defaults.
    for (const QString& a : assignments.split(u';', Qt::SkipEmptyParts)) {
        const QString name = a.section(u'=', 0, 0);
        // Takes everything after the first equals sign, so a value may contain more of them.
        const QString value = a.section(u'=', 1);
        const TControlDef* d = state.def(name);
        // An unknown name fails the test and ends this helper, before d is used.
        QVERIFY2(d, qPrintable(name));
        // The kind decides how the text is read. Editable lists must be handled before isList(),
        // so that they get their text and not an index.
        if (d->kind == TControlKind::ckCheck)
            state.setChecked(name, value == u"1");
        else if (d->kind == TControlKind::ckMemo)
            state.setLines(name, value.split(u'|'));
        else if (d->kind == TControlKind::ckEditableList)
            state.setText(name, value);
        else if (d->isList())
            QVERIFY(state.setItemIndex(name, value.toInt()));
        else
            state.setNumber(name, value.toInt());
    }
}
} // namespace

class TestPanelSummaries : public QObject {
    Q_OBJECT
private slots:
    void summary_data();
    void summary();
    void labels();
};

void TestPanelSummaries::summary_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("expected");
    // Turns the four literals into one table row; the text after the tag fills settings, panel and
    // expected in that order.
    auto row = [](const char* tag, const char* settings, const char* panel, const char* expected) {
        QTest::newRow(tag) << QString::fromUtf8(settings) << QString::fromUtf8(panel)
                           << QString::fromUtf8(expected);
    };
    row("x264 crf 23", "cbH264_x264_CRF=23", "fpVideo_H264_x264", "CRF=23");
    // Mode 0 selects the bitrate, and the blanks around 2500 do not reach the summary.
    row("x264 bitrate", "cbH264_x264_EncodingMode=0;cbH264_x264_Bitrate= 2500 ", "fpVideo_H264_x264",
        "B=2500");
    row("x265 qp", "cbH265_x265_EncodingMode=2;cbH265_x265_QP=20", "fpVideo_H265_x265", "QP=20");
    row("nvenc cq", "", "fpVideo_H264_Nvidia", "CQ=21");
    row("nvenc hevc cq", "", "fpVideo_H265_Nvidia", "CQ=24");
    row("nvenc hevc bitrate auto", "cbH265_Nvidia_EncodingMode=0", "fpVideo_H265_Nvidia", "B=Auto");
    // The value is an index into the quality list, whose first item is 1, so index 0 shows Q=1.
    row("xvid quality first", "cbXvid_EncodingMode=1;cbXvid_Quality=0", "fpVideo_Xvid", "Q=1");
    row("xvid bitrate", "cbXvid_Bitrate=900", "fpVideo_Xvid", "B=900");
    // The encoder comes first and the decoder after the slash. The decoder is not set here and
    // shows Auto.
    row("video x265 auto", "cbVideoEncoder=1", "fpVideo", "H.265 HEVC / Auto");
    row("video copy cuda", "cbVideoEncoder=5;cbVideoDecoder=2", "fpVideo", "Copy / CUDA");
    // The scaling text comes first, and a star is added when any other filter is on, here the
    // flip.
    row("filters height and flip", "cbResolution=7;chFlipHorizontal=1", "fpVideoFilters",
        "Scale to height: 720 / *");
    row("filters auto", "", "fpVideoFilters", "Auto");
    row("filters width", "cbResolution=20", "fpVideoFilters", "Scale to width: 320");
    row("filters percent", "cbResolution=40", "fpVideoFilters", "190%");
    // Index 1 means a custom size, which is put together from the two number fields.
    row("filters custom crop", "cbResolution=1;udResWidth=640;udResHeight=360;udCropTop=8", "fpVideoFilters",
        "640x360 / *");
    row("filters deinterlace", "cbInterlacing=1", "fpVideoFilters", "Auto / *");
    // The memo gets two lines of blanks, which count as no filter, so the star is absent.
    row("filters blank extra filters", "meVideoFilters= | ", "fpVideoFilters", "Auto");
    row("filters extra filters", "meVideoFilters=hflip", "fpVideoFilters", "Auto / *");
    row("filters delogo", "chDelogo=1", "fpVideoFilters", "Auto / *");
    // Mode 4 shows the folder itself, without its trailing blank. In the next row the mode is not
    // set, so the same folder is ignored.
    row("output custom", "cbOutDirMode=4;cbOutDir=/data/Video ", "fpOutput", "/data/Video");
    row("output same", "cbOutDir=/data/Video", "fpOutput", "The same as input file");
    row("audio", "cbAudioCodec=2", "fpAudio", "MP3 - MPEG-1 Layer 3");
    row("additional empty", "", "fpAdditional", "");
    // This panel shows just a star once something in it is set, and nothing otherwise.
    row("additional params", "meParams=-map 0", "fpAdditional", "*");
    row("additional end time", "chTimeEnd=1", "fpAdditional", "*");
    row("profile", "", "fpProfile", "");
}

void TestPanelSummaries::summary() {
    QFETCH(QString, settings);
    QFETCH(QString, panel);
    QFETCH(QString, expected);
    // A new state for each row keeps the settings of one row out of the next.
    TSettingsState state;
    apply(state, settings);
    QCOMPARE(GetPanelSummary(state, panel), expected);
}

void TestPanelSummaries::labels() {
    // German writes a decimal comma, so the labels below prove that they always use a point. The
    // default locale applies to the whole process and is not reset.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(AudioVolumeLabelText(100), u"1.00x"_s);
    QCOMPARE(AudioVolumeLabelText(1), u"0.01x"_s);
    QCOMPARE(AudioVolumeLabelText(255), u"2.55x"_s);
    // Dividing the integer -5 by 10 gives 0 and loses the sign, so this value guards the minus of
    // small negative numbers.
    QCOMPARE(TenthsLabelText(-5), u"-0.5"_s);
    QCOMPARE(TenthsLabelText(10), u"1.0"_s);
    QCOMPARE(TenthsLabelText(0), u"0.0"_s);
}

QTEST_GUILESS_MAIN(TestPanelSummaries)
#include "tst_panelsummaries.moc"
