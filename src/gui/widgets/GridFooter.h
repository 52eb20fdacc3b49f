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

    void setCaptions(const QStringList& captions);
    const QStringList& captions() const { return FCaptions; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView& FGrid;
    QStringList FCaptions;
};
