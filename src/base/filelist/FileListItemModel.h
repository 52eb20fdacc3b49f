#pragma once

#include <QAbstractTableModel>

class TAppStrings;
class TFileListModel;

// The file list as a Qt table for a view: one column per grid column, the check marks as
// check states, the display rules as the shown text. The list stays the owner of the rows;
// call reset() after changing them.
class TFileListItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TFileListItemModel(TFileListModel& list, const TAppStrings* strings = nullptr,
                                QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The rows changed (added, removed, analysed, renumbered).
    void reset();

private:
    TFileListModel& FList;
    const TAppStrings* FStrings;
};
