#pragma once

#include "base/core/ListFileRec.h"

#include <QDialog>

class QAction;
class QTableWidget;
class TAppStrings;

// The list editor window: one row per entry with its number, an "Active" check box and the
// editable value; rows can be added (empty, from a folder dialog or by dropping folders),
// removed, and the whole list loaded from or saved to a "*.dirlist" file.
class TFormListFileEdit : public QDialog {
    Q_OBJECT
public:
    // dataDir: where the dirlist dialogs start.
    TFormListFileEdit(const TAppStrings& strings, const QString& dataDir, QWidget* parent = nullptr);

    // Fills the grid from list; a non-empty currentValue that no row holds (both compared with a
    // trailing separator) is appended as an active row with a trailing separator.
    void loadGridData(const TListFileRecArray& list, const QString& currentValue);
    // The rows in order, empty values left out.
    TListFileRecArray saveGridData() const;

    // Appends an active row for dir (normalized) unless a row holds the same folder (compared
    // normalized, letter case ignored). True when added.
    bool addFolder(const QString& dir);
    // Replaces the rows by the entries of a list file (directory mode) / writes the non-empty rows
    // with the marker line.
    void importList(const QString& fileName);
    bool exportList(const QString& fileName) const;

    void setStartFolder(const QString& folder) { FStartFolder = folder; }
    QTableWidget* grid() const { return FGrid; }
    QAction* action(const QString& name) const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void appendRow(bool active, const QString& value);
    void renumber();
    void updateActions();
    QString text(const char* key) const;

    const TAppStrings& FStrings;
    QString FDataDir;
    QString FStartFolder;
    QTableWidget* FGrid;
    QList<QAction*> FActions;
};
