#pragma once

#include "base/style/StyleColorSet.h"

#include <QTableView>

// The file list's grid: a multi-select table whose header opens the column menu on a right
// click, whose icon cells report clicks, and whose rows can be dragged by the row indicator
// when row moving is allowed (the list itself is reordered, not only the view).
class TFileListGrid : public QTableView {
    Q_OBJECT
public:
    explicit TFileListGrid(QWidget* parent = nullptr);

    void setRowMovingAllowed(bool allowed);
    bool rowMovingAllowed() const { return FRowMoving; }
    // Rows of the grid's selection, ascending.
    QList<int> selectedRowIndexes() const;

    // The colours the grid is drawn in (a colour set of the active style) and whether the
    // system look is active (it changes how selected cells are outlined).
    void setStyleColors(const TStyleColorSet& colors, bool windowsStyle);
    const TStyleColorSet& styleColors() const { return FColors; }
    bool windowsStyle() const { return FWindowsStyle; }

protected:
    // Rows analysed while out of sight need no repaint: the default repaints the whole grid for
    // every changed row, which on thousands of analysed rows costs more than the analysis.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    // The selection is drawn in another colour without the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

signals:
    void headerMenuRequested(const QPoint& globalPos);
    void iconClicked(int row);
    // A row was dragged from `from` to stand at `to` (both view positions).
    void rowMoveRequested(int from, int to);

private:
    bool FRowMoving = false;
    TStyleColorSet FColors;
    bool FWindowsStyle = true;
};
