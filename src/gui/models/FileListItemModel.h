#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

class TAppStrings;
class TFileListModel;

// The file list as a Qt table for the grid: one column per grid column, the check marks as
// check states, the display rules as the shown text, the file-type icons in the icon column.
// It follows the list's signals, so the grid keeps its selection and scroll position while rows
// are added, analysed, moved or removed.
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
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The images behind the rows' icon indexes (colIcon).
    void setIcons(const QList<QIcon>* icons) { FIcons = icons; }
    // Bold font for the file-name columns (file rows only).
    void setBoldFont(const QFont& font);
    void setStrings(const TAppStrings* strings);

    TFileListModel& list() const { return FList; }

signals:
    // A check mark was changed by a click in the grid.
    void checkToggled(int row);

private:
    TFileListModel& FList;
    const TAppStrings* FStrings;
    const QList<QIcon>* FIcons = nullptr;
    QVariant FBold;
};
