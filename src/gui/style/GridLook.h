#pragma once

#include "base/style/StyleColorSet.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class QHeaderView;
class QPainter;
class QStyle;
class QTableView;

// The colours a grid is drawn in apart from its cells: its empty area, its headers, its corner
// box and, when valid, its frame.
struct TGridLook {
    QColor Background;     // the area below and beside the cells, and the headers' empty part
    QColor Lines;          // grid lines
    QColor Text;           // cell text
    QColor Selection;      // selection (also without the focus)
    QColor SelectedText;   //
    QColor Header;         // column header; corner box
    QColor HeaderText;     //
    QColor HeaderLines;    // column header lines; corner box border
    QColor Indicator;      // row header (indicator column)
    QColor IndicatorLines; //
    QColor IndicatorHot;   // row header under the mouse
    QColor Frame;          // the grid's border; invalid: the style draws it
};

// The grid colours of `set` with `cells` as the cell background: the row header takes the column
// header's colours and no frame is drawn.
TGridLook GridLookOf(const TStyleColorSet& set, TStyleColor cells);

// Draws a grid's headers, corner box and frame in a TGridLook and gives its palette the cell
// colours: a palette and a few painted parts instead of a style sheet, which would re-polish
// the grid and its headers on every change of style and draw each cell through the slower
// style-sheet style.
class TGridLookPainter : public QObject {
public:
    // The painter of the grid, made on first use.
    static TGridLookPainter& of(QTableView& grid);
    void setLook(const TGridLook& look);
    const TGridLook& look() const { return FLook; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TGridLookPainter(QTableView& grid);
    void paintHeader(QHeaderView& header);
    void paintSection(QPainter& p, QHeaderView& header, int logical, const QRect& rect, bool hot) const;

    QTableView& FGrid;
    QPointer<QWidget> FCorner;
    QPointer<QStyle> FStyle;
    TGridLook FLook;
};
