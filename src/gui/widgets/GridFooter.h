#pragma once

#include <QStringList>
#include <QWidget>

class QTableView;

// The footer row under the file list's grid: one caption per column, drawn under its column
// and following the columns' widths, order, visibility and horizontal scrolling.
class TGridFooter : public QWidget {
    Q_OBJECT
public:
    explicit TGridFooter(QTableView& grid, QWidget* parent = nullptr);

    // Sets the captions and widens every column too narrow for its caption, so no total is cut.
    void setCaptions(const QStringList& captions);
    // The width a column needs to show its caption whole (0 for an empty caption).
    int requiredWidth(int section) const;
    // Widens the shown columns that are too narrow for their captions.
    void fitColumns();
    const QStringList& captions() const { return FCaptions; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int CellPadding = 3; // each side of a caption
    QFont captionFont() const;

    QTableView& FGrid;
    QStringList FCaptions;
};
