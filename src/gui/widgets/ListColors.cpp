/*
 * Builds two fixed colour sets, one for the light system look and one for a dark style, for use
 * where no set has been filled from the chosen style; both delegates start with light().
 */
#include "gui/widgets/ListColors.h"

using namespace Qt::StringLiterals;

TListColorSet TListColorSet::light() {
    TListColorSet set;
    set.StyleName = u"WINDOWS"_s;
    set.DarkStyle = false;
    set.WindowsStyle = true;
    set.ListBackground = Qt::white;
    set.ListText = Qt::black;
    set.Highlight = QColor(0, 120, 215);
    set.HighlightText = Qt::white;
    set.WindowText = Qt::black;
    // The grid lines are computed from Highlight, so it must be assigned before this call.
    set.Lines = ColumnListLines(TStyleColorTable().defaultSet(), u"Windows"_s, set.Highlight);
    return set;
}

TListColorSet TListColorSet::dark() {
    TListColorSet set;
    set.StyleName = u"CARBON"_s;
    set.DarkStyle = true;
    set.WindowsStyle = false;
    set.ListBackground = GreyColor(32);
    set.ListText = GreyColor(200);
    set.Highlight = QColor(38, 95, 120);
    set.HighlightText = Qt::white;
    set.WindowText = GreyColor(220);
    set.Lines =
        ColumnListLines(TStyleColorTable().PickStyleColorSet(u"Carbon"_s), u"Carbon"_s, set.Highlight);
    return set;
}
