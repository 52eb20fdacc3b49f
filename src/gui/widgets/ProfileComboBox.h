#pragma once

#include <QComboBox>

class TProfileListDelegate;

// The profile drop-down: its entries, in the open list and in the closed box, are drawn by
// TProfileListDelegate, and both are as high as the item height.
class TProfileComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TProfileComboBox(QWidget* parent = nullptr);

    TProfileListDelegate* profileDelegate() const { return FDelegate; }
    // The height of an entry in the open list and of the entry field of the closed box.
    void setItemHeight(int height);
    int itemHeight() const;
    // Where the closed box draws its entry.
    QRect entryRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int boxHeight() const;
    TProfileListDelegate* FDelegate;
};
