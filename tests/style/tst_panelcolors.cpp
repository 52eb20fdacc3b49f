#include "base/style/ColorMath.h"
#include "base/style/PanelColors.h"
#include "base/style/StyleColorSet.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

} // namespace

class TestPanelColors : public QObject {
    Q_OBJECT
private slots:
    // The multi-column lists' lines: the vertical ones a shade darker than the set's grid lines,
    // the selected item's by the family, the horizontal ones in the system look only.
    void columnListLines_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QColor>("highlight");
        QTest::addColumn<QColor>("vertical");
        QTest::addColumn<QColor>("selected");
        QTest::addColumn<bool>("horizontal");
        const QColor blue = rgb(0, 120, 215);
        const QColor teal = rgb(38, 95, 120);
        // The default set's grid lines are grey 240; darkened by 5 %: 228.
        QTest::newRow("system look") << u"Windows"_s << blue << GreyColor(228) << rgb(0, 102, 183) << true;
        QTest::newRow("empty name") << QString() << blue << GreyColor(228) << rgb(0, 102, 183) << true;
        // CARBON: grid lines grey 50 give 48; the selection brightened by 20 %.
        QTest::newRow("Carbon") << u"Carbon"_s << teal << GreyColor(48) << rgb(45, 114, 144) << false;
        // AURIC and TABLETDARK take the highlight itself.
        QTest::newRow("Auric") << u"Auric"_s << teal << GreyColor(82) << teal << false;
        QTest::newRow("TabletDark")
            << u"TabletDark"_s << teal
            << DarkenColor(
                   TStyleColorTable().PickStyleColorSet(u"TabletDark"_s).color(TStyleColor::GridLines), 5)
            << teal << false;
        // Other dark styles brighten by 15 %.
        QTest::newRow("Charcoal")
            << u"Charcoal Dark Slate"_s << GreyColor(100)
            << DarkenColor(TStyleColorTable().PickStyleColorSet(u"Charcoal"_s).color(TStyleColor::GridLines),
                           5)
            << GreyColor(115) << false;
        QTest::newRow("Cobalt")
            << u"Cobalt XEMedia"_s << GreyColor(100)
            << DarkenColor(TStyleColorTable().PickStyleColorSet(u"Cobalt"_s).color(TStyleColor::GridLines), 5)
            << GreyColor(115) << false;
        // Light styles darken by 15 %; ICEBERG's grid lines (230, 236, 242) give (219, 225, 230).
        QTest::newRow("Iceberg") << u"Iceberg Classico"_s << blue << rgb(219, 225, 230) << rgb(0, 102, 183)
                                 << false;
        // "Tablet Dark" is of the family TABLET: light, the default set, not the system look.
        QTest::newRow("Tablet Dark") << u"Tablet Dark"_s << blue << GreyColor(228) << rgb(0, 102, 183)
                                     << false;
    }
    void columnListLines() {
        QFETCH(QString, style);
        QFETCH(QColor, highlight);
        QFETCH(QColor, vertical);
        QFETCH(QColor, selected);
        QFETCH(bool, horizontal);
        const TStyleColorSet set = TStyleColorTable().PickStyleColorSet(style);
        const TColumnListLines lines = ColumnListLines(set, style, highlight);
        QCOMPARE(lines.Vertical, vertical);
        QCOMPARE(lines.Selected, selected);
        QCOMPARE(lines.Horizontal.isValid(), horizontal);
        if (horizontal)
            QCOMPARE(lines.Horizontal, vertical);
    }

    // The audio header panels and the inner AAC panel, from the style's button face and shadow.
    void audioPanels_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("shadow");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("noneText");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("aac");
        // Light: paled by -32 (away from white), text darkened by 35 %, inner panel paled by 35.
        QTest::newRow("system look") << u"Windows"_s << GreyColor(240) << GreyColor(160) << GreyColor(235)
                                     << GreyColor(153) << GreyColor(185) << GreyColor(245);
        QTest::newRow("Iceberg") << u"Iceberg Classico"_s << rgb(236, 240, 244) << rgb(150, 160, 170)
                                 << rgb(230, 235, 240) << rgb(150, 153, 156) << rgb(150, 160, 170)
                                 << rgb(243, 245, 248);
        // Dark: paled by 4, text brightened by 60 %, inner panel paled by 15.
        QTest::newRow("Carbon") << u"Carbon"_s << GreyColor(58) << GreyColor(16) << GreyColor(66)
                                << GreyColor(105) << GreyColor(16) << GreyColor(88);
        // COBALT brightens the text by 150 %.
        QTest::newRow("Cobalt") << u"Cobalt XEMedia"_s << rgb(20, 30, 50) << rgb(2, 8, 18) << rgb(29, 39, 58)
                                << rgb(72, 97, 145) << rgb(2, 8, 18) << rgb(55, 64, 81);
    }
    void audioPanels() {
        QFETCH(QString, style);
        QFETCH(QColor, face);
        QFETCH(QColor, shadow);
        QFETCH(QColor, background);
        QFETCH(QColor, noneText);
        QFETCH(QColor, border);
        QFETCH(QColor, aac);
        const TAudioPanelColors c = AudioPanelColors(style, face, shadow);
        QCOMPARE(c.Background, background);
        QCOMPARE(c.NoneText, noneText);
        QCOMPARE(c.Border, border);
        QCOMPARE(c.AacEncoderBackground, aac);
    }
};

QTEST_GUILESS_MAIN(TestPanelColors)
#include "tst_panelcolors.moc"
