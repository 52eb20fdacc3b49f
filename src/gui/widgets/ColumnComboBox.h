#pragma once

#include "gui/widgets/ComboBox.h"

#include <QList>
#include <QStringList>

class QStandardItemModel;
class TColumnListDelegate;

// Drop-down list whose items have several columns: the closed box shows the first column, the
// open list a table of all columns drawn by TColumnListDelegate.
class TColumnComboBox : public TComboBox {
    Q_OBJECT
public:
    // gpuShift: GPU items (category 2) get their own hue (video encoder and decoder lists).
    explicit TColumnComboBox(bool gpuShift, QWidget* parent = nullptr);

    // Replaces the items: one row per entry of columns; categories per row (may be empty).
    void setColumnItems(const QList<QStringList>& columns, const QList<int>& categories = {});
    // Greys an item and gives it the hint as its tooltip (an empty hint makes it ordinary).
    void setItemUnavailable(int row, const QString& hint);
    bool isItemUnavailable(int row) const;
    QString itemHint(int row) const;

    TColumnListDelegate* columnDelegate() const { return FDelegate; }
    QStandardItemModel* columnModel() const { return FModel; }

    void showPopup() override;

private:
    QStandardItemModel* FModel;
    TColumnListDelegate* FDelegate;
};
