/*
 * Checks the colour set a style name leads to and the colour arithmetic that goes with it. Two
 * tests pick sets by name from a fresh table and compare entries with literal colours, so changing
 * a constant in the palette means changing it here too. The default set test works on one table in
 * steps, and its last checks depend on the captures made before them. Qt Test runs the private
 * slots one by one, and a slot ending in _data fills the rows for the slot of the same name
 * without that ending. The slots share no state.
 */
#include "base/style/ColorMath.h"
#include "base/style/DarkMode.h"
#include "base/style/StyleColorSet.h"
#include "base/style/StyleNames.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// n must lie in 0 to 255: QColor does not clamp a channel outside that range but becomes an
// invalid colour. Alpha keeps its default of 255, so the result is opaque.
QColor grey(int n) {
    return QColor(n, n, n);
}

} // namespace

class TestStyleColorSet : public QObject {
    Q_OBJECT
private slots:
    // The dark example set, every entry.
    void carbonEntries() {
        // The table is a temporary that ends with this statement. The set is kept by value, so it
        // can still be read below.
        const TStyleColorSet set = TStyleColorTable().PickStyleColorSet(u"Carbon"_s);
        // The rows follow the numeric order of TStyleColor, because the loop below uses one index
        // for both sides. The invalid QColor() at index 28 holds the place of the percentage
        // entry; taking it out would shift the later rows by one.
        const QColor expected[] = {grey(32),
                                   grey(56),
                                   grey(35),
                                   grey(200),
                                   grey(25),
                                   grey(50),
                                   grey(200),
                                   grey(255),
                                   QColor(38, 95, 120),
                                   grey(56),
                                   grey(0),
                                   grey(0),
                                   grey(44),
                                   grey(60),
                                   grey(51),
                                   grey(30),
                                   grey(45),
                                   grey(56),
                                   grey(35),
                                   QColor(20, 58, 101),
                                   QColor(62, 152, 191),
                                   grey(30),
                                   grey(50),
                                   grey(51),
                                   grey(45),
                                   grey(35),
                                   grey(25),
                                   QColor(38, 95, 120),
                                   QColor(),
                                   grey(200),
                                   QColor(38, 95, 120),
                                   grey(85),
                                   QColor(132, 191, 217),
                                   grey(58),
                                   grey(35),
                                   grey(25),
                                   grey(45),
                                   grey(65),
                                   grey(0),
                                   QColor(87, 168, 202),
                                   QColor(87, 168, 202),
                                   grey(0),
                                   QColor(82, 132, 207),
                                   QColor(82, 132, 207),
                                   grey(75),
                                   grey(20),
                                   grey(0),
                                   QColor(46, 120, 152),
                                   QColor(36, 95, 121),
                                   QColor(34, 90, 115),
                                   QColor(30, 79, 100),
                                   QColor(27, 68, 86),
                                   QColor(23, 60, 74),
                                   QColor(35, 93, 116),
                                   grey(25),
                                   grey(81),
                                   QColor(35, 93, 116),
                                   QColor(0, 53, 76),
                                   QColor(38, 102, 127),
                                   QColor(27, 72, 89),
                                   grey(170),
                                   grey(170)};
        // The bound comes from the set, not from the array. A new TStyleColor entry needs its row
        // above at the same position, or the loop reads past the end of the 62 rows.
        for (int i = 0; i < TStyleColorSet::Count; ++i) {
            // This slot of the set holds a percentage, so comparing it as a colour means nothing.
            // It is checked through percent() after the loop.
            if (i == int(TStyleColor::PanelHotPercent))
                continue;
            // QCOMPARE leaves the test at the first mismatch, and its message shows the two
            // colours but not i. Entries after the first wrong one stay unchecked in that run.
            QCOMPARE(set.color(TStyleColor(i)), expected[i]);
        }
        QCOMPARE(set.percent(), -20);
    }

    // Each family's character: grid background, cell text, selection, panel background, panel
    // header text, hot-header percentage.
    void character_data() {
        // Column names and types must match the QFETCH lines in character(), and the values of a
        // row must be streamed in this column order. Qt Test matches the types exactly, hence the
        // _s literals, which make a QString.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("selection");
        QTest::addColumn<QColor>("panel");
        QTest::addColumn<QColor>("panelText");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("dark");
        QTest::newRow("AURIC") << u"Auric"_s << grey(72) << grey(230) << QColor(245, 216, 137) << grey(88)
                               << grey(200) << -20 << true;
        QTest::newRow("CARBON") << u"Carbon"_s << grey(32) << grey(200) << QColor(38, 95, 120) << grey(51)
                                << grey(200) << -20 << true;
        QTest::newRow("CHARCOAL") << u"Charcoal Dark Slate"_s << grey(50) << grey(200) << grey(105)
                                  << grey(62) << grey(200) << -20 << true;
        QTest::newRow("ICEBERG") << u"Iceberg Classico"_s << grey(255) << grey(0) << QColor(240, 216, 116)
                                 << QColor(217, 228, 237) << grey(0) << -140 << false;
        QTest::newRow("LUNA") << u"Luna"_s << grey(255) << grey(0) << QColor(255, 232, 149)
                              << QColor(227, 238, 253) << grey(0) << -80 << false;
        QTest::newRow("SILVER") << u"Silver"_s << grey(245) << grey(0) << QColor(240, 226, 151) << grey(214)
                                << grey(0) << -150 << false;
        QTest::newRow("SLATE") << u"Slate Classico"_s << grey(255) << grey(0) << QColor(243, 218, 113)
                               << grey(216) << grey(0) << -150 << false;
        // The one-word spelling matters. "Tablet Dark" with a space picks the default set, which
        // defaultSet() checks further down.
        QTest::newRow("TABLETDARK") << u"TabletDark"_s << QColor(57, 66, 100) << grey(230)
                                    << QColor(26, 188, 156) << QColor(43, 41, 55) << grey(220) << -10 << true;
        QTest::newRow("COBALT") << u"Cobalt XEMedia"_s << QColor(4, 7, 14) << grey(218) << QColor(13, 63, 117)
                                << grey(1) << grey(218) << -10 << true;
    }
    void character() {
        QFETCH(QString, name);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QFETCH(QColor, selection);
        QFETCH(QColor, panel);
        QFETCH(QColor, panelText);
        QFETCH(int, percent);
        QFETCH(bool, dark);
        const TStyleColorSet set = TStyleColorTable().PickStyleColorSet(name);
        QCOMPARE(set.color(TStyleColor::GridBackground), background);
        QCOMPARE(set.color(TStyleColor::GridText), text);
        QCOMPARE(set.color(TStyleColor::GridSelection), selection);
        QCOMPARE(set.color(TStyleColor::PanelBackground), panel);
        QCOMPARE(set.color(TStyleColor::PanelHeaderText), panelText);
        QCOMPARE(set.percent(), percent);
        // Every colour entry of a constant set is a colour; the unchecked rows stand apart from
        // the cells, and text is readable on its background and on the selection.
        for (int i = 0; i < TStyleColorSet::Count; ++i)
            if (i != int(TStyleColor::PanelHotPercent))
                QVERIFY2(set.color(TStyleColor(i)).isValid() && set.color(TStyleColor(i)).alpha() == 255,
                         qPrintable(QString::number(i)));
        // This asks only for inequality, so a difference of a single step in one channel passes.
        QVERIFY(set.color(TStyleColor::UncheckedRow) != set.color(TStyleColor::GridCell));
        // The absolute difference lets one threshold serve light text on dark and dark text on
        // light: 0.9 on 0.1 and 0.1 on 0.9 both give 0.8.
        const auto contrast = [](const QColor& a, const QColor& b) {
            return std::abs(ColorLuminance(a) - ColorLuminance(b));
        };
        QVERIFY(contrast(set.color(TStyleColor::GridText), set.color(TStyleColor::GridCell)) > 0.5);
        QVERIFY(contrast(set.color(TStyleColor::GridSelectedText), set.color(TStyleColor::GridSelection)) >
                0.3);
        QVERIFY(contrast(set.color(TStyleColor::PanelHeaderText), set.color(TStyleColor::PanelHeader)) > 0.4);
        // Comparing two bools checks both directions: a dark row needs a cell below 0.5, and a
        // light row needs one at 0.5 or above. The next line holds IsDarkStyle to the same flag,
        // so the name rule and the palette cannot drift apart unnoticed.
        QCOMPARE(ColorLuminance(set.color(TStyleColor::GridCell)) < 0.5, dark);
        QCOMPARE(IsDarkStyle(name), dark);
    }

    void sets_are_distinct() {
        const TStyleColorTable table;
        // b starts at a + 1, so a set is never compared with itself and a pair is tried once. On
        // failure the message gives the two indexes.
        for (int a = 0; a < TStyleColorTable::SetCount; ++a)
            for (int b = a + 1; b < TStyleColorTable::SetCount; ++b)
                QVERIFY2(!(table.set(a) == table.set(b)), qPrintable(u"%1 %2"_s.arg(a).arg(b)));
    }

    void defaultSet() {
        // The colour passed in comes back as SortedColumn below.
        TStyleColorTable table(QColor(239, 239, 239));
        // d refers to a set inside the table, so it is valid only while the table lives. The
        // checks through d describe the state before any capture.
        const TStyleColorSet& d = table.defaultSet();
        QCOMPARE(d.color(TStyleColor::GridBackground), QColor(Qt::white));
        QCOMPARE(d.color(TStyleColor::GridHeaderLines), grey(200));
        QCOMPARE(d.color(TStyleColor::GridLines), grey(240));
        QCOMPARE(d.color(TStyleColor::GridSelection), grey(200));
        QCOMPARE(d.color(TStyleColor::GridSelectionNoFocus), grey(229));
        QCOMPARE(d.color(TStyleColor::Unused10), QColor(66, 137, 217));
        QCOMPARE(d.color(TStyleColor::Unused11), QColor(166, 200, 238));
        QCOMPARE(d.color(TStyleColor::UncheckedRow), grey(240));
        QCOMPARE(d.color(TStyleColor::GridFooterSplitter), grey(230));
        QCOMPARE(d.color(TStyleColor::GridFooterBorder), grey(210));
        QCOMPARE(d.color(TStyleColor::IndicatorHot), QColor(100, 95, 79));
        QCOMPARE(d.color(TStyleColor::IndicatorSelectedLines), QColor(140, 133, 110));
        QCOMPARE(d.color(TStyleColor::IndicatorHotTriangle), QColor(Qt::white));
        QCOMPARE(d.color(TStyleColor::SortedColumn), QColor(239, 239, 239));
        // Never captured, never given a colour.
        QCOMPARE(d.raw(TStyleColor::PanelHotBorder), 0u);
        // raw() compares the stored number, so an entry that was never set is recognised by its
        // plain 0.
        QCOMPARE(d.raw(TStyleColor::PanelHotPercent), 0u);
        QCOMPARE(d.raw(TStyleColor::ProgressText), 0u);

        // One captured header colour must reach three entries: header, footer and indicator.
        table.captureGridHeader(QColor(1, 2, 3));
        QCOMPARE(table.defaultSet().color(TStyleColor::GridHeader), QColor(1, 2, 3));
        QCOMPARE(table.defaultSet().color(TStyleColor::GridFooter), QColor(1, 2, 3));
        QCOMPARE(table.defaultSet().color(TStyleColor::Indicator), QColor(1, 2, 3));
        table.captureDefault(TStyleColor::Link, QColor(9, 8, 7));
        // Both names lead to the default set, "Windows" as the system look and "Tablet Dark"
        // because its first word has no set of its own. The captured link colour must therefore
        // show through either name.
        QCOMPARE(table.PickStyleColorSet(u"Windows"_s).color(TStyleColor::Link), QColor(9, 8, 7));
        QCOMPARE(table.PickStyleColorSet(u"Tablet Dark"_s).color(TStyleColor::Link), QColor(9, 8, 7));
        // The constant sets do not follow a capture.
        QVERIFY(table.PickStyleColorSet(u"Carbon"_s).color(TStyleColor::Link) != QColor(9, 8, 7));
    }

    void colorHelpers() {
        // The expected values fit taking off 20 percent of a channel with the fraction of that
        // share dropped: 38 loses 7 (from 7.6) and gives 31, 95 loses 19, 120 loses 24.
        QCOMPARE(DarkenColor(QColor(38, 95, 120), 20), QColor(31, 76, 96));
        // The same dropping of fractions when adding 4 percent: 67 gains 2 (from 2.68), 126 gains
        // 5, 90 gains 3 (from 3.6).
        QCOMPARE(BrightenColor(QColor(67, 126, 90), 4), QColor(69, 131, 93));
        // Paling moves a channel towards 255 by a share of the remaining distance: 25 + 10 percent
        // of 230 is 48.
        QCOMPARE(PaleColor(grey(25), 10), grey(48));
        // Here halves go up: 0 moves to 127.5 and gives 128, 120 moves to 187.5 and gives 188.
        QCOMPARE(PaleColor(QColor(0, 120, 215), 50), QColor(128, 188, 235));
        // A negative percentage brightens. 100 would become 400, so this row pins the clamp at
        // 255.
        QCOMPARE(DarkenColor(grey(100), -300), grey(255));
    }

    void darkMode() {
        // Full alpha is lowered to 190 and zero stays zero, so fully transparent pixels remain so.
        // Scaling 128 by 190/255 gives about 95.4, so an implementation that truncates or rounds
        // to nearest that way would miss the 96 below.
        QCOMPARE(DarkIconAlpha(255), 190);
        QCOMPARE(DarkIconAlpha(0), 0);
        QCOMPARE(DarkIconAlpha(128), 96);
        // Both modes go through the same checks; comparing with the flag demands a dark hint
        // background in dark mode and a light one otherwise.
        for (const bool dark : {false, true}) {
            const THintColors hint = HintColors(dark);
            QCOMPARE(ColorLuminance(hint.Background) < 0.5, dark);
            QVERIFY(std::abs(ColorLuminance(hint.Text) - ColorLuminance(hint.Background)) > 0.6);
            // The comparison is turned round against the background check: dark mode needs light
            // text.
            QCOMPARE(ColorLuminance(WindowTextColor(dark)) > 0.5, dark);
        }
    }
};

QTEST_GUILESS_MAIN(TestStyleColorSet)
#include "tst_stylecolorset.moc"
