#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <array>

// The 62 entries of a style's colour set for the program's own drawn controls. Every entry is a
// colour except PanelHotPercent, a signed percentage.
enum class TStyleColor : int {
    GridBackground = 0,
    GridHeader,       // column header background; both corner boxes
    GridHeaderLines,  // header grid lines; top corner box border; border of framed grids
    GridHeaderText,   //
    GridCell,         // cell background; unselected background of multi-column lists
    GridLines,        //
    GridText,         //
    GridSelectedText, //
    GridSelection,    //
    GridSelectionNoFocus,
    Unused10,
    Unused11,
    UncheckedRow,       // file list: background of unchecked rows
    GridFooter,         //
    GridFooterSplitter, //
    GridFooterSum,      // file list: footer of the summing columns
    GridFooterBorder,   // footer border; bottom corner box border
    Indicator,          // indicator column background
    IndicatorLines,     //
    IndicatorSelectedLines,
    IndicatorHot, //
    IndicatorHotTriangle,
    SortedColumn,         //
    PanelBackground = 23, // collapsible panel
    PanelHeader,          // gradient start
    PanelHeaderEnd,       // gradient end
    PanelBorder,          // bordered look; separator lines outside the system look
    PanelHotBorder,       //
    PanelHotPercent,      // percentage for the hot header's gradient end
    PanelHeaderText,      //
    PanelHot,             //
    PanelTriangle,        //
    PanelTriangleHot,     //
    HeaderPanelBackground = 33,
    HeaderPanelHeader,
    HeaderPanelBorder, // border and header line
    Splitter = 36,
    SplitterHot,
    SplitterGrip,
    Link = 39,
    LinkHot,
    LinkDisabled,
    LinkVisited,
    LinkVisitedHot,
    ProgressBackground = 44,
    ProgressBorder,
    ProgressText,
    ProgressBand1,
    ProgressBand1End,
    ProgressBand2,
    ProgressBand2End,
    ProgressBand3,
    ProgressBand3End,
    TrackProgress = 53,
    Track,
    TrackBorder,
    Thumb,
    ThumbBorder,
    ThumbHot,
    ThumbHotBorder,
    TrackTicks,
    TrackSigns,
};

// One colour set. Colours are kept as QRgb values (0xAARRGGBB); an entry that was never given a
// colour reads 0.
struct TStyleColorSet {
    static constexpr int Count = 62;
    std::array<quint32, Count> Entries{};

    QColor color(TStyleColor entry) const;
    void setColor(TStyleColor entry, const QColor& c);
    int percent() const; // PanelHotPercent
    void setPercent(int p);
    quint32 raw(TStyleColor entry) const { return Entries[size_t(entry)]; }
    bool operator==(const TStyleColorSet&) const = default;
};

// The ten colour sets, one per style family: 0 AURIC, 1 CARBON, 2 CHARCOAL, 3 ICEBERG, 4 LUNA,
// 5 SILVER, 6 SLATE, 7 TABLETDARK, 8 the default set, 9 COBALT. All but the default set are
// constant. The default set holds the controls' colours as designed: its grid entries are fixed,
// the others are captured from the designed controls when they are made.
class TStyleColorTable {
public:
    static constexpr int SetCount = 10;
    static constexpr int DefaultSet = 8;

    // `buttonFace` is the system button-face colour (default set entry 22).
    explicit TStyleColorTable(const QColor& buttonFace = QColor(240, 240, 240));

    const TStyleColorSet& set(int index) const { return FSets[size_t(index)]; }
    const TStyleColorSet& defaultSet() const { return FSets[DefaultSet]; }
    // A copy of the set of the name's family.
    TStyleColorSet PickStyleColorSet(const QString& styleName) const;
    // A designed control gives the default set one of its colours.
    void captureDefault(TStyleColor entry, const QColor& c);
    // The designed header colour of the file list's "No" column (entries 1, 13, 17).
    void captureGridHeader(const QColor& c);

private:
    std::array<TStyleColorSet, SetCount> FSets;
};
