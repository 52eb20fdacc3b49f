#pragma once

#include <QLayout>
#include <QList>

// Rows of widgets, left to right, that go on to a further row where the width runs out. A row
// break can be asked for after an item; the items of the trailing group stand together at the
// right end of the last row, or right-aligned on a row of their own when that row is full.
// Hidden widgets take no room.
class TWrapRowLayout : public QLayout {
    Q_OBJECT
public:
    explicit TWrapRowLayout(QWidget* parent = nullptr);
    ~TWrapRowLayout() override;

    // A new row starts after the item added last.
    void addRowBreak();
    // The items added from now on form the trailing group.
    void beginTrailingGroup();
    // Between rows (spacing() is between the items of a row).
    void setRowSpacing(int spacing);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct TEntry {
        QLayoutItem* item;
        bool breakAfter;
        bool trailing;
    };
    // Places the items in rect (or only measures, when apply is false); gives the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<TEntry> FEntries;
    bool FTrailing = false;
    int FRowSpacing = 0;
};
