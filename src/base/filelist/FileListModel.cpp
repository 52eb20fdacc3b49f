/*
 * Keeps the file rows in list order and, beside them, FNames, a count of rows per normalised path
 * that answers whether a file is already listed. Folder scans, dropped paths and list files all
 * end in AddToList, which checks a path before appending it. Changes to the rows are announced by
 * signals, in pairs around inserting, removing, moving and resetting. FStop is shared by the long
 * operations: the public entry points clear it, and the loops below them end once it is set.
 */
#include "base/filelist/FileListModel.h"

#include "base/core/AtomicFile.h"
#include "base/filelist/FindFiles.h"
#include "base/filelist/MediaFileTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

// Makes the key under which FNames stores a path. Storing and looking up must both go through it,
// otherwise on Windows a file would be listed twice when its name is given in another case.
QString TFileListModel::normalizedName(const QString& fileName) {
#ifdef Q_OS_WIN
    return QLocale().toUpper(fileName);
#else
    // Here "a.mkv" and "A.MKV" are two files.
    return fileName;
#endif
}

// A count is kept rather than a plain set because setRow and insertRow do not refuse duplicates,
// so several rows can share one path.
void TFileListModel::indexAdd(const TFileListRow& row) {
    ++FNames[normalizedName(row.fullPath())];
}

void TFileListModel::indexRemove(const TFileListRow& row) {
    const auto it = FNames.find(normalizedName(row.fullPath()));
    // The entry goes with its last row. With two rows on one path, removing the first leaves a
    // count of 1 and the file still counts as listed; an entry left at 0 would block adding it
    // again.
    if (it != FNames.end() && --it.value() <= 0)
        FNames.erase(it);
}

// Clamping turns an empty change into no signal: checkAll on an empty list passes 0 and -1, and
// setChecked without a valid row passes rowCount() and -1.
void TFileListModel::notifyRowsChanged(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    if (first <= last)
        emit rowsChanged(first, last);
}

void TFileListModel::setRow(int index, const TFileListRow& row) {
    if (!IsValidRowIndex(index))
        return;
    // The old path must leave the index before the row is overwritten, since its key is made from
    // the old row.
    indexRemove(FRows[index]);
    FRows[index] = row;
    indexAdd(row);
    emit rowsChanged(index, index);
}

// An index out of range is clamped, so a negative one inserts at the top and one past the end
// appends.
void TFileListModel::insertRow(int index, const TFileListRow& row) {
    index = std::clamp(index, 0, rowCount());
    emit rowsAboutToBeInserted(index, index);
    FRows.insert(index, row);
    // The number is the new row count, not the position: a row inserted at index 2 of five rows
    // gets No 6 until RenumNg runs.
    FRows[index].No = rowCount();
    indexAdd(row);
    emit rowsInserted(index, index);
}

void TFileListModel::removeRow(int index) {
    if (IsValidRowIndex(index))
        removeRange(index, index);
}

// Expects a valid range with first <= last; the callers see to that. The paths leave the index
// while the rows still exist, and the remaining rows keep their old numbers until RenumNg.
void TFileListModel::removeRange(int first, int last) {
    emit rowsAboutToBeRemoved(first, last);
    for (int i = first; i <= last; ++i)
        indexRemove(FRows[i]);
    FRows.remove(first, last - first + 1);
    emit rowsRemoved(first, last);
}

// `destination` is the row before which the block lands, counted before the move. A destination
// inside the block or at either edge would change nothing and is refused. The paths stay the same,
// so FNames is not touched.
bool TFileListModel::moveRows(int first, int last, int destination) {
    if (!IsValidRowIndex(first) || !IsValidRowIndex(last) || first > last || destination < 0 ||
        destination > rowCount() || (destination >= first && destination <= last + 1))
        return false;
    emit rowsAboutToBeMoved(first, last, destination);
    const QList<TFileListRow> moved = FRows.mid(first, last - first + 1);
    FRows.remove(first, moved.size());
    // Taking the block out shifts the rows behind it up. Moving rows 1 to 2 of A B C D E to
    // destination 5 inserts at 5 - 2 = 3 and gives A D E B C.
    const int at = destination > last ? destination - int(moved.size()) : destination;
    for (qsizetype i = 0; i < moved.size(); ++i)
        FRows.insert(at + i, moved[i]);
    emit rowsMoved(first, last, destination);
    return true;
}

QList<int>
TFileListModel::sortRows(const std::function<bool(const TFileListRow&, const TFileListRow&)>& less) {
    // Sorts a list of indexes instead of the rows, so that the new place of each old row is known.
    // The result is indexed by old row: an order of 2, 0, 1 returns 1, 2, 0, so old row 0 is now
    // row 1. Rows that compare equal keep their order.
    emit aboutToBeReset();
    QList<int> order(rowCount());
    for (int i = 0; i < rowCount(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(FRows[a], FRows[b]); });
    QList<TFileListRow> sorted;
    sorted.reserve(FRows.size());
    QList<int> newIndex(rowCount());
    for (int i = 0; i < rowCount(); ++i) {
        sorted.append(std::move(FRows[order[i]]));
        newIndex[order[i]] = i;
    }
    FRows = std::move(sorted);
    emit wasReset();
    return newIndex;
}

bool TFileListModel::IsFileOnList(const QString& fileName) const {
    return FNames.contains(normalizedName(fileName));
}

bool TFileListModel::AddToList(const QString& fileName, bool checked) {
    if (fileName.isEmpty() || !IsSupportedMediaFile(fileName))
        return false;
    const QFileInfo info(fileName);
    // Made absolute and cleaned, "a/../b.mkv" and "b.mkv" give the same key and are recognised as
    // one file.
    const QString full = QDir::cleanPath(info.absoluteFilePath());
    QString key = normalizedName(full);
    // The replacement character alone is not enough, since an existing file may really have it in
    // its name; only a path that names no file is reported here.
    if (!info.isFile() && fileName.contains(QChar::ReplacementCharacter)) {
        // A name that is not valid in the system's encoding cannot be handed to the tools; it
        // is reported rather than dropped without a word.
        FUnrepresentableNames << full;
        return false;
    }
    if (FNames.contains(key) || !info.isFile())
        return false;

    TFileListRow row;
    row.bActive = checked;
    const qsizetype slash = full.lastIndexOf(u'/');
    row.FileName = full.mid(slash + 1);
    // For "/a.mkv" the slash is at 0 and the part before it would be empty, so the root is written
    // out as "/".
    row.Directory = slash <= 0 ? u"/"_s : full.left(slash);
    row.FullFileName = full;
    row.No = rowCount() + 1;
    const int at = rowCount();
    emit rowsAboutToBeInserted(at, at);
    FRows.append(std::move(row));
    ++FNames[std::move(key)];
    emit rowsInserted(at, at);
    return true;
}

// Clears FStop here and not in addFolderFiles, because dropFiles calls that for one folder after
// another and a stop must hold for the remaining ones.
int TFileListModel::addFolder(const QString& folder) {
    FStop = false;
    return addFolderFiles(folder);
}

int TFileListModel::addFolderFiles(const QString& folder) {
    QStringList found;
    int calls = 0;
    FindFiles(
        u"*.*"_s, folder, found, 20,
        [&] {
            // Events are processed at call 30, 60 and so on; a handler run there may set FStop,
            // and the return value passes that on at once.
            if (++calls % 30 == 0 && onProcessEvents)
                onProcessEvents();
            return !FStop;
        },
        &FUnrepresentableNames);
    found.erase(
        std::remove_if(found.begin(), found.end(), [](const QString& f) { return !IsSupportedMediaFile(f); }),
        found.end());
    int added = 0;
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (i % 10 == 0) {
            if (FStop)
                break;
            if (onAddProgress)
                onAddProgress();
            // Tested again because the progress callback may itself have led to the stop;
            // otherwise up to ten more files would be added first.
            if (FStop)
                break;
        }
        if (AddToList(found[i], true))
            ++added;
    }
    return added;
}

// Returns the folder of the last path that was not a list file, or an accepted folder itself; it
// is empty when there was none. Only the first list file that fails is reported in `error`, and
// the paths after it are still handled.
QString TFileListModel::dropFiles(const QStringList& paths, bool dragAcceptDirectories, QString* error) {
    FStop = false;
    QStringList sorted;
    for (const QString& p : paths)
        if (!p.isEmpty())
            sorted << p;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });

    QString initialFolder;
    bool failed = false;
    for (const QString& path : sorted) {
        if (FStop)
            break;
        const QFileInfo info(path);
        if (path.endsWith(u".lst"_s, Qt::CaseInsensitive)) {
            QString err;
            if (!readFileList(path, &err) && !failed) {
                failed = true;
                if (error)
                    *error = err;
            }
        } else if (info.isDir() && dragAcceptDirectories) {
            initialFolder = info.absoluteFilePath();
            addFolderFiles(path);
        } else {
            AddToList(path, true);
            initialFolder = info.absolutePath();
        }
    }
    RenumNg();
    return initialFolder;
}

// Clears an earlier stop before reading; dropFiles calls readFileList directly so that a stop is
// kept between its paths.
bool TFileListModel::LoadFileList(const QString& listFile, QString* error, QStringList* notAdded) {
    FStop = false;
    return readFileList(listFile, error, notAdded);
}

// False means only that the list file could not be opened. Entries that are refused, duplicates
// included, do not change the result but are collected in `notAdded`.
bool TFileListModel::readFileList(const QString& listFile, QString* error, QStringList* notAdded) {
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    // A byte-order mark chooses UTF-8 or UTF-16; otherwise the system's 8-bit encoding.
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(data);
    QStringDecoder decoder(bom.value_or(QStringConverter::System), QStringConverter::Flag::Default);
    const QString text = decoder.decode(data);

    qsizetype pos = 0;
    while (pos < text.size() && !FStop) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = text.mid(pos, end - pos);
        pos = end;
        // CR LF, a lone CR and a lone LF each end one line, because both characters are skipped
        // when they follow each other in that order.
        if (pos < text.size() && text[pos] == u'\r')
            ++pos;
        if (pos < text.size() && text[pos] == u'\n')
            ++pos;
        if (line.trimmed().isEmpty())
            continue;

        const qsizetype slash = line.lastIndexOf(u'/');
        QString folder = line.left(slash + 1);
        const QString name = line.mid(slash + 1);
        if (folder.endsWith(u'.'))
            folder.chop(1);
        // Remembered before the slashes are cut off: for "/a.mkv" the folder "/" becomes empty,
        // and without this flag the path would turn into a relative one. "/x//a.mkv" becomes
        // "/x/a.mkv".
        const bool rooted = folder.startsWith(u'/');
        while (folder.endsWith(u'/'))
            folder.chop(1);
        if (!folder.isEmpty() || rooted)
            folder += u'/';
        if (!AddToList(folder + name, true) && notAdded)
            *notAdded << folder + name;
    }
    return true;
}

// Writes checked and unchecked rows alike, in the system's encoding without a byte-order mark,
// which is the encoding readFileList falls back to when it finds no mark.
QByteArray TFileListModel::fileListText() const {
    QString text;
    for (const TFileListRow& r : FRows)
        text += r.fullPath() + u"\r\n"_s;
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

TWriteResult TFileListModel::saveFileList(const QString& listFile) const {
    return WriteFileAtomically(listFile, fileListText());
}

void TFileListModel::checkAll(bool checked) {
    for (TFileListRow& r : FRows)
        r.bActive = checked;
    notifyRowsChanged(0, rowCount() - 1);
}

// Accepts rows in any order and ignores invalid ones. One signal spans the lowest to the highest
// changed row, so rows 7 and 2 report 2 to 7, with the untouched rows between them.
void TFileListModel::setChecked(const QList<int>& rows, bool checked) {
    int first = rowCount();
    int last = -1;
    for (int i : rows) {
        if (IsValidRowIndex(i)) {
            FRows[i].bActive = checked;
            first = std::min(first, i);
            last = std::max(last, i);
        }
    }
    notifyRowsChanged(first, last);
}

void TFileListModel::invertChecks() {
    for (TFileListRow& r : FRows)
        r.bActive = !r.bActive;
    notifyRowsChanged(0, rowCount() - 1);
}

void TFileListModel::removeChecked() {
    // When all rows go, a single reset replaces the removals run by run.
    if (GetNgCheckedCount() == rowCount()) {
        Clear();
        return;
    }
    // From the end, one run of neighbouring checked rows at a time, so a view keeps its
    // selection and position on the rows that stay.
    int i = rowCount() - 1;
    while (i >= 0) {
        if (!FRows[i].bActive) {
            --i;
            continue;
        }
        const int last = i;
        while (i >= 0 && FRows[i].bActive)
            --i;
        // Working from the end keeps the smaller indexes valid. With rows 1, 2 and 4 of five
        // checked, this removes 4 to 4 and then 1 to 2.
        removeRange(i + 1, last);
    }
    RenumNg();
}

// Both containers are emptied together; a path left in FNames would keep its file from being added
// again.
void TFileListModel::Clear() {
    emit aboutToBeReset();
    FRows.clear();
    FNames.clear();
    emit wasReset();
}

void TFileListModel::RenumNg() {
    for (int i = 0; i < rowCount(); ++i)
        FRows[i].No = i + 1;
    notifyRowsChanged(0, rowCount() - 1);
}

QString TFileListModel::GetNgFullFileName(int row) const {
    return IsValidRowIndex(row) ? FRows[row].fullPath() : QString();
}

QString TFileListModel::GetNgShortFileName(int row) const {
    return IsValidRowIndex(row) ? FRows[row].FileName : QString();
}

QString TFileListModel::GetNgDirectory(int row) const {
    return IsValidRowIndex(row) ? FRows[row].Directory : QString();
}

QString TFileListModel::ngGetRowFileName(int row) const {
    return IsValidRowIndex(row) ? FRows[row].FullFileName : QString();
}

// An invalid row gives 0, the same as a row whose status is 0, so callers that must tell them
// apart check the index first.
int TFileListModel::ngGetRowIntStatus(int row) const {
    return IsValidRowIndex(row) ? FRows[row].StatusInt : 0;
}

int TFileListModel::GetNgCheckedCount() const {
    return int(std::count_if(FRows.cbegin(), FRows.cend(), [](const TFileListRow& r) { return r.bActive; }));
}

// Both 0 and -1 count as not yet analysed.
int TFileListModel::ngGetRowCountWithoutExtInfo() const {
    return int(std::count_if(FRows.cbegin(), FRows.cend(),
                             [](const TFileListRow& r) { return r.StatusInt == 0 || r.StatusInt == -1; }));
}
