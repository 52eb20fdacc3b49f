/*
 * Holds the fixed colours of every style and hands out one set by style name. The table's
 * constructor does the work: eight sets are expanded from short seeds by buildSet, one is copied
 * from a literal table, and the default set is written entry by entry and can later be adjusted
 * through the capture methods. Entries are raw 32-bit values, and one slot holds a signed
 * percentage instead of a colour, so it has to go through percent and setPercent. A picked set is
 * a copy, so later captures do not reach it.
 */
#include "base/style/StyleColorSet.h"

#include "base/style/ColorMath.h"
#include "base/style/StyleNames.h"

#include <initializer_list>

namespace {

using C = TStyleColor;

QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

// The key colours of a constant set; the builder derives the remaining entries from them.
struct TSetSeed {
    // Seeds are filled by position in the table's constructor, so the field order here is part of
    // their meaning. Nearly all fields are QColor, and two swapped values would still compile.
    QColor Background, Header, HeaderLines, HeaderText, Cell, Lines, Text, SelectedText, Selection,
        SelectionNoFocus, Unchecked;
    QColor PanelBackground, PanelHeader, PanelHeaderEnd, PanelBorder, PanelHot, PanelHeaderText;
    // The eighteenth value of a seed, after seventeen colours. It is stored unchanged through
    // setPercent.
    int HotPercent;
    QColor Triangle, TriangleHot, Accent;
    // Selects the formulas in buildSet. It is not worked out from the colours, so a seed has to
    // state it to match its own brightness.
    bool Dark;
};

// Copies the seed's colours into the entries that use them directly and computes the others,
// mostly by brightening for dark sets and darkening for light ones. Several entries share one seed
// colour, so changing a seed field such as Accent moves links, progress bands and thumbs together.
TStyleColorSet buildSet(const TSetSeed& s) {
    TStyleColorSet set;
    const auto put = [&set](C e, const QColor& c) { set.setColor(e, c); };
    put(C::GridBackground, s.Background);
    put(C::GridHeader, s.Header);
    put(C::GridHeaderLines, s.HeaderLines);
    put(C::GridHeaderText, s.HeaderText);
    put(C::GridCell, s.Cell);
    put(C::GridLines, s.Lines);
    put(C::GridText, s.Text);
    put(C::GridSelectedText, s.SelectedText);
    put(C::GridSelection, s.Selection);
    put(C::GridSelectionNoFocus, s.SelectionNoFocus);
    put(C::Unused10, Qt::black);
    put(C::Unused11, Qt::black);
    put(C::UncheckedRow, s.Unchecked);
    // The shift is truncated per channel. A dark header of 60 gains 4 and becomes 64, a light one
    // of 225 loses 6 and becomes 219, and a very dark channel of 12 gains nothing because 12 × 7 /
    // 100 is 0.
    put(C::GridFooter, s.Dark ? BrightenColor(s.Header, 7) : DarkenColor(s.Header, 3));
    put(C::GridFooterSplitter, s.Lines);
    put(C::GridFooterSum, s.Dark ? BrightenColor(s.Cell, 20) : s.Cell);
    put(C::GridFooterBorder, s.HeaderLines);
    put(C::Indicator, s.Header);
    put(C::IndicatorLines, s.HeaderLines);
    // Taken from the selection colour in light and dark sets alike: (245, 216, 137) gives (172,
    // 152, 96).
    put(C::IndicatorSelectedLines, DarkenColor(s.Selection, 30));
    put(C::IndicatorHot, s.Accent);
    put(C::IndicatorHotTriangle, s.Dark ? GreyColor(30) : Qt::white);
    put(C::SortedColumn, s.Lines);
    put(C::PanelBackground, s.PanelBackground);
    put(C::PanelHeader, s.PanelHeader);
    put(C::PanelHeaderEnd, s.PanelHeaderEnd);
    put(C::PanelBorder, s.PanelBorder);
    put(C::PanelHotBorder, s.PanelHot);
    set.setPercent(s.HotPercent);
    put(C::PanelHeaderText, s.PanelHeaderText);
    put(C::PanelHot, s.PanelHot);
    put(C::PanelTriangle, s.Triangle);
    put(C::PanelTriangleHot, s.TriangleHot);
    // Brightening scales a channel by its own value, so near-black backgrounds hardly move: 88
    // becomes 96, but 1 stays 1.
    put(C::HeaderPanelBackground, s.Dark ? BrightenColor(s.PanelBackground, 10) : s.PanelBackground);
    put(C::HeaderPanelHeader, s.PanelHeaderEnd);
    put(C::HeaderPanelBorder, s.PanelBorder);
    put(C::Splitter, s.PanelHeader);
    // A dark header (10, 20, 40) becomes (14, 28, 56) when hot, and a light one of 200 becomes
    // 180, so the hot splitter moves away from the normal one in either kind of set.
    put(C::SplitterHot, s.Dark ? BrightenColor(s.PanelHeader, 40) : DarkenColor(s.PanelHeader, 10));
    put(C::SplitterGrip, s.Dark ? GreyColor(0) : DarkenColor(s.PanelBorder, 30));
    put(C::Link, s.Accent);
    put(C::LinkHot, s.Accent);
    put(C::LinkDisabled, s.Dark ? GreyColor(90) : GreyColor(150));
    // Turns the accent's hue by 20 degrees and keeps saturation and lightness. The accent (30, 90,
    // 160) has a hue of about 212 and ends near 232. ShiftHsl clamps, so an accent above 340 would
    // end at hue 0 instead of passing it.
    put(C::LinkVisited, ShiftHsl(s.Accent, 20, 0, 0));
    put(C::LinkVisitedHot, ShiftHsl(s.Accent, 20, 0, 0));
    // Light sets use PaleColor because it moves by the distance left to white: (217, 228, 237)
    // becomes (232, 239, 244). Brightening by 40 % would push all three channels past 255 and
    // leave pure white.
    put(C::ProgressBackground,
        s.Dark ? BrightenColor(s.PanelBackground, 40) : PaleColor(s.PanelBackground, 40));
    put(C::ProgressBorder, s.Dark ? DarkenColor(s.PanelBorder, 20) : s.PanelBorder);
    put(C::ProgressText, Qt::black);
    // The base of all six band entries. Each is darkened directly from this colour, not from the
    // one before, so the percentages do not add up. They rise from 0 to 50, and each band starts
    // darker than the previous one ended. In a light set the accent (0, 84, 200) first becomes (0,
    // 76, 180).
    const QColor band = s.Dark ? s.Accent : DarkenColor(s.Accent, 10);
    put(C::ProgressBand1, band);
    put(C::ProgressBand1End, DarkenColor(band, 20));
    put(C::ProgressBand2, DarkenColor(band, 25));
    put(C::ProgressBand2End, DarkenColor(band, 35));
    put(C::ProgressBand3, DarkenColor(band, 42));
    put(C::ProgressBand3End, DarkenColor(band, 50));
    put(C::TrackProgress, s.Dark ? DarkenColor(s.Accent, 25) : s.Accent);
    put(C::Track, s.Dark ? s.Cell : GreyColor(231));
    put(C::TrackBorder, s.Dark ? BrightenColor(s.Lines, 60) : GreyColor(180));
    put(C::Thumb, s.Dark ? DarkenColor(s.Accent, 25) : s.Accent);
    put(C::ThumbBorder, DarkenColor(s.Accent, 50));
    // Lighter than the resting thumb in both cases: dark sets darken the accent by 15 instead of
    // 25, and light sets brighten it. The hot border follows the same idea with 40 instead of 50.
    put(C::ThumbHot, s.Dark ? DarkenColor(s.Accent, 15) : BrightenColor(s.Accent, 15));
    put(C::ThumbHotBorder, DarkenColor(s.Accent, 40));
    put(C::TrackTicks, s.Dark ? GreyColor(170) : GreyColor(90));
    put(C::TrackSigns, s.Dark ? GreyColor(170) : GreyColor(90));
    return set;
}

// The dark set every other constant set is measured against, entry by entry.
TStyleColorSet carbonSet() {
    // The position in this array is the entry number, so the elements must stay in the order of
    // TStyleColor. The assertion below checks only how many there are; two swapped colours would
    // go unnoticed.
    const QColor g[] = {
        GreyColor(32),     GreyColor(56),    GreyColor(35),      GreyColor(200),    GreyColor(25),
        GreyColor(50),     GreyColor(200),   GreyColor(255),     rgb(38, 95, 120),  GreyColor(56),
        GreyColor(0),      GreyColor(0),     GreyColor(44),      GreyColor(60),     GreyColor(51),
        GreyColor(30),     GreyColor(45),    GreyColor(56),      GreyColor(35),     rgb(20, 58, 101),
        rgb(62, 152, 191), GreyColor(30),    GreyColor(50),      GreyColor(51),     GreyColor(45),
        GreyColor(35),     GreyColor(25),    rgb(38, 95, 120),   QColor(),          GreyColor(200),
        rgb(38, 95, 120),  GreyColor(85),    rgb(132, 191, 217), GreyColor(58),     GreyColor(35),
        GreyColor(25),     GreyColor(45),    GreyColor(65),      GreyColor(0),      rgb(87, 168, 202),
        rgb(87, 168, 202), GreyColor(0),     rgb(82, 132, 207),  rgb(82, 132, 207), GreyColor(75),
        GreyColor(20),     GreyColor(0),     rgb(46, 120, 152),  rgb(36, 95, 121),  rgb(34, 90, 115),
        rgb(30, 79, 100),  rgb(27, 68, 86),  rgb(23, 60, 74),    rgb(35, 93, 116),  GreyColor(25),
        GreyColor(81),     rgb(35, 93, 116), rgb(0, 53, 76),     rgb(38, 102, 127), rgb(27, 72, 89),
        GreyColor(170),    GreyColor(170)};
    static_assert(std::size(g) == TStyleColorSet::Count);
    TStyleColorSet set;
    for (int i = 0; i < TStyleColorSet::Count; ++i)
        if (i != int(C::PanelHotPercent))
            set.setColor(TStyleColor(i), g[i]);
    set.setPercent(-20);
    return set;
}

} // namespace

// The entry is used directly as an index, so it must be below Count. The percentage slot should be
// read with percent instead: -20 seen as a colour would be the near-white (255, 255, 236).
QColor TStyleColorSet::color(TStyleColor entry) const {
    return QColor::fromRgba(Entries[size_t(entry)]);
}

void TStyleColorSet::setColor(TStyleColor entry, const QColor& c) {
    // Stores alpha with the channels but not whether the colour was valid: an invalid QColor is
    // read back as a valid one.
    Entries[size_t(entry)] = c.rgba();
}

int TStyleColorSet::percent() const {
    // The cast to qint32 restores the sign. setPercent(-20) stores 4294967276, and without this
    // step that large number would not come back as -20.
    return int(qint32(Entries[size_t(TStyleColor::PanelHotPercent)]));
}

void TStyleColorSet::setPercent(int p) {
    Entries[size_t(TStyleColor::PanelHotPercent)] = quint32(qint32(p));
}

// The slot numbers used below must agree with what StyleColorSetIndex returns, since
// PickStyleColorSet indexes the table with it. buttonFace reaches only the default set's
// SortedColumn; the seeded sets and the literal one do not depend on the system colours.
TStyleColorTable::TStyleColorTable(const QColor& buttonFace) {
    const QColor g = GreyColor(0); // black
    // AURIC: warm dark greys, a gold selection.
    FSets[0] = buildSet({GreyColor(72),      GreyColor(60),
                         GreyColor(50),      GreyColor(230),
                         GreyColor(64),      GreyColor(86),
                         GreyColor(230),     g,
                         rgb(245, 216, 137), GreyColor(100),
                         GreyColor(92),      GreyColor(88),
                         GreyColor(74),      GreyColor(62),
                         GreyColor(50),      rgb(150, 122, 60),
                         GreyColor(200),     -20,
                         GreyColor(150),     rgb(245, 216, 137),
                         rgb(245, 216, 137), true});
    FSets[1] = carbonSet();
    // CHARCOAL: neutral dark greys, a grey selection.
    FSets[2] = buildSet({GreyColor(50),      GreyColor(70), GreyColor(45),  GreyColor(200),
                         GreyColor(44),      GreyColor(62), GreyColor(200), GreyColor(255),
                         GreyColor(105),     GreyColor(75), GreyColor(58),  GreyColor(62),
                         GreyColor(56),      GreyColor(48), GreyColor(40),  GreyColor(90),
                         GreyColor(200),     -20,           GreyColor(110), GreyColor(200),
                         rgb(120, 165, 210), true});
    // ICEBERG: white and ice blue.
    FSets[3] = buildSet({GreyColor(255),
                         rgb(226, 234, 242),
                         rgb(190, 205, 220),
                         g,
                         GreyColor(255),
                         rgb(230, 236, 242),
                         g,
                         g,
                         rgb(240, 216, 116),
                         rgb(220, 228, 236),
                         rgb(240, 244, 248),
                         rgb(217, 228, 237),
                         rgb(200, 215, 230),
                         rgb(180, 200, 220),
                         rgb(160, 180, 200),
                         rgb(170, 200, 230),
                         g,
                         -140,
                         rgb(80, 100, 120),
                         rgb(30, 90, 160),
                         rgb(30, 90, 160),
                         false});
    // LUNA: white and sky blue.
    FSets[4] = buildSet({GreyColor(255),
                         rgb(214, 229, 250),
                         rgb(160, 190, 230),
                         g,
                         GreyColor(255),
                         rgb(225, 235, 250),
                         g,
                         g,
                         rgb(255, 232, 149),
                         rgb(220, 230, 245),
                         rgb(238, 243, 250),
                         rgb(227, 238, 253),
                         rgb(196, 218, 250),
                         rgb(160, 195, 245),
                         rgb(120, 160, 220),
                         rgb(255, 220, 130),
                         g,
                         -80,
                         rgb(60, 90, 140),
                         rgb(0, 70, 160),
                         rgb(0, 84, 200),
                         false});
    // SILVER: light greys.
    FSets[5] = buildSet({GreyColor(245),
                         GreyColor(225),
                         GreyColor(190),
                         g,
                         GreyColor(255),
                         GreyColor(230),
                         g,
                         g,
                         rgb(240, 226, 151),
                         GreyColor(220),
                         GreyColor(238),
                         GreyColor(214),
                         GreyColor(235),
                         GreyColor(205),
                         GreyColor(170),
                         rgb(240, 226, 151),
                         g,
                         -150,
                         GreyColor(90),
                         GreyColor(40),
                         rgb(40, 80, 160),
                         false});
    // SLATE: white cells, grey panels, a yellow selection.
    FSets[6] = buildSet({GreyColor(255),
                         GreyColor(222),
                         GreyColor(185),
                         g,
                         GreyColor(255),
                         GreyColor(232),
                         g,
                         g,
                         rgb(243, 218, 113),
                         GreyColor(222),
                         GreyColor(240),
                         GreyColor(216),
                         GreyColor(200),
                         GreyColor(185),
                         GreyColor(160),
                         rgb(243, 218, 113),
                         g,
                         -150,
                         GreyColor(80),
                         GreyColor(30),
                         rgb(50, 90, 150),
                         false});
    // TABLETDARK: blue-grey cells, a teal selection.
    FSets[7] = buildSet({rgb(57, 66, 100),  rgb(43, 41, 55),
                         rgb(35, 33, 45),   GreyColor(220),
                         rgb(50, 58, 88),   rgb(70, 80, 115),
                         GreyColor(230),    GreyColor(255),
                         rgb(26, 188, 156), rgb(75, 85, 120),
                         rgb(66, 76, 112),  rgb(43, 41, 55),
                         rgb(57, 66, 100),  rgb(47, 54, 82),
                         rgb(30, 30, 40),   rgb(26, 150, 125),
                         GreyColor(220),    -10,
                         GreyColor(150),    rgb(26, 188, 156),
                         rgb(26, 188, 156), true});
    // COBALT: near black with deep blue.
    FSets[9] = buildSet({rgb(4, 7, 14),     rgb(12, 22, 40),
                         rgb(2, 4, 8),      GreyColor(218),
                         rgb(8, 14, 28),    rgb(20, 32, 55),
                         GreyColor(218),    GreyColor(255),
                         rgb(13, 63, 117),  rgb(25, 38, 60),
                         rgb(14, 22, 40),   GreyColor(1),
                         rgb(10, 20, 40),   rgb(5, 10, 22),
                         GreyColor(0),      rgb(13, 63, 117),
                         GreyColor(218),    -10,
                         rgb(90, 110, 140), rgb(80, 150, 230),
                         rgb(80, 150, 230), true});

    // A reference into the table, so each put below changes the stored set itself. Entries not
    // named here keep their earlier value until captureDefault replaces them.
    TStyleColorSet& d = FSets[DefaultSet];
    const auto put = [&d](C e, const QColor& c) { d.setColor(e, c); };
    put(C::GridBackground, Qt::white);
    put(C::GridHeaderLines, GreyColor(200));
    put(C::GridHeaderText, Qt::black);
    put(C::GridCell, Qt::white);
    put(C::GridLines, GreyColor(240));
    put(C::GridText, Qt::black);
    put(C::GridSelectedText, Qt::black);
    put(C::GridSelection, GreyColor(200));
    put(C::GridSelectionNoFocus, GreyColor(229));
    put(C::Unused10, rgb(66, 137, 217));
    put(C::Unused11, rgb(166, 200, 238));
    put(C::UncheckedRow, GreyColor(240));
    put(C::GridFooterSplitter, GreyColor(230));
    put(C::GridFooterSum, Qt::white);
    put(C::GridFooterBorder, GreyColor(210));
    put(C::IndicatorLines, GreyColor(200));
    put(C::IndicatorHot, rgb(100, 95, 79));
    // Derived from the same colour as IndicatorHot on the line above: (100, 95, 79) brightened by
    // 40 % gives (140, 133, 110). The two should be changed together.
    put(C::IndicatorSelectedLines, BrightenColor(rgb(100, 95, 79), 40));
    put(C::IndicatorHotTriangle, Qt::white);
    put(C::SortedColumn, buttonFace);
    // Gives the header, footer and indicator a starting grey through the same path a later capture
    // uses, so the three have a value even if no capture follows.
    captureGridHeader(GreyColor(240));
}

// Returns the whole set by value. A caller that keeps it has to pick again after captureDefault or
// captureGridHeader to see the new default colours.
TStyleColorSet TStyleColorTable::PickStyleColorSet(const QString& styleName) const {
    return FSets[size_t(StyleColorSetIndex(styleName))];
}

// Changes the default set only; the other styles keep their constants. It stores a colour, so it
// is not the way to set PanelHotPercent.
void TStyleColorTable::captureDefault(TStyleColor entry, const QColor& c) {
    FSets[DefaultSet].setColor(entry, c);
}

void TStyleColorTable::captureGridHeader(const QColor& c) {
    // These three entries are kept equal in the default set. Setting one of them through
    // captureDefault lasts only until the next call here.
    for (const C e : {C::GridHeader, C::GridFooter, C::Indicator})
        FSets[DefaultSet].setColor(e, c);
}
