#pragma once

#include "base/core/WriteResult.h"
#include "base/filelist/FileListRow.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// The ordered rows of the file list and every operation on them that needs no window. A view
// shows the rows; long adding loops report through the hooks so the interface stays alive.
//
// Every change is announced, so a view follows the list without resetting: each "about to"
// signal comes before the rows change, the matching one right after. Rows changed in place
// through rowRef() are announced with notifyRowsChanged().
class TFileListModel : public QObject {
    Q_OBJECT
public:
    explicit TFileListModel(QObject* parent = nullptr) : QObject(parent) {}

    // Called before the 1st, 11th, 21st ... file of a folder add: let the interface breathe,
    // scroll to the end, recalculate the footer.
    std::function<void()> onAddProgress;
    // Called on every 30th directory entry read by a folder scan.
    std::function<void()> onProcessEvents;

    // --- rows
    int rowCount() const { return int(FRows.size()); }
    bool IsValidRowIndex(int row) const { return row >= 0 && row < rowCount(); }
    const TFileListRow& row(int index) const { return FRows.at(index); }
    const QList<TFileListRow>& rows() const { return FRows; }
    // Changes a row in place; the file-name fields must not be changed through it. Call
    // notifyRowsChanged() when done.
    TFileListRow& rowRef(int index) { return FRows[index]; }
    void notifyRowsChanged(int first, int last);
    // Replaces a row (its file name may differ) and announces it.
    void setRow(int index, const TFileListRow& row);
    // Inserts a (chapter) row at `index`; its colNo is the row count afterwards.
    void insertRow(int index, const TFileListRow& row);
    void removeRow(int index);
    // Moves rows first..last so that they stand before the row `destination` had (as
    // QAbstractItemModel::moveRows counts it). False when the move is not possible.
    bool moveRows(int first, int last, int destination);
    // Puts the rows in the stable order of `less`, announced as a reset. Returns, for each old
    // row index, its new index.
    QList<int> sortRows(const std::function<bool(const TFileListRow&, const TFileListRow&)>& less);

    // --- adding
    // Files met (in folders, lists or arguments) whose names the system's encoding cannot
    // represent, so they could not be added; shown with replacement characters.
    const QStringList& unrepresentableNames() const { return FUnrepresentableNames; }
    bool AddToList(const QString& fileName, bool checked = true);
    bool IsFileOnList(const QString& fileName) const;
    // Scans `folder` and adds its supported files. Returns the number of rows added.
    int addFolder(const QString& folder);
    // The paths of one drop. Returns the folder that becomes the dialogs' initial folder (empty
    // when none). `error` gets the first list file that could not be read.
    QString dropFiles(const QStringList& paths, bool dragAcceptDirectories, QString* error = nullptr);

    // --- list files
    // Adds the files named in a list file. Returns false with `error` set when it cannot be read.
    // `notAdded`, when set, gets the path of every entry that added no row, in list order.
    bool LoadFileList(const QString& listFile, QString* error = nullptr, QStringList* notAdded = nullptr);
    // Writes every row's full path, one per line with CR LF, atomically.
    TWriteResult saveFileList(const QString& listFile) const;
    QByteArray fileListText() const;

    // --- check marks, removal, numbering
    void checkAll(bool checked);
    void setChecked(const QList<int>& rows, bool checked);
    void invertChecks();
    void removeChecked();
    void Clear();
    void RenumNg();

    // --- accessors (texts are empty for an invalid index)
    bool IsChapterRow(int row) const { return IsValidRowIndex(row) && FRows[row].isChapter(); }
    QString GetNgFullFileName(int row) const;
    QString GetNgShortFileName(int row) const;
    QString GetNgDirectory(int row) const;
    QString ngGetRowFileName(int row) const;
    int ngGetRowIntStatus(int row) const;
    int GetNgCheckedCount() const;
    int ngGetRowCountWithoutExtInfo() const;

    // --- the stop flag: set when the window closes, cleared by every adding operation
    void setStop(bool stop) { FStop = stop; }
    bool stopRequested() const { return FStop; }

    // The key under which IsFileOnList finds a path: upper case by the user's locale.
    static QString normalizedName(const QString& fileName);
    QStringList FUnrepresentableNames;

signals:
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowsChanged(int first, int last);
    void rowsAboutToBeMoved(int first, int last, int destination);
    void rowsMoved(int first, int last, int destination);
    // Everything may have changed (cleared, sorted).
    void aboutToBeReset();
    void wasReset();

private:
    // The adding loops without clearing the stop flag, so a drop of several paths ends at once.
    int addFolderFiles(const QString& folder);
    bool readFileList(const QString& listFile, QString* error, QStringList* notAdded = nullptr);
    void indexAdd(const TFileListRow& row);
    void indexRemove(const TFileListRow& row);
    void removeRange(int first, int last);

    QList<TFileListRow> FRows;
    QHash<QString, int> FNames; // normalized full path -> number of rows that yield it
    std::atomic<bool> FStop{false};
};
