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

QString TFileListModel::normalizedName(const QString& fileName) {
#ifdef Q_OS_WIN
    return QLocale().toUpper(fileName);
#else
    // Here "a.mkv" and "A.MKV" are two files.
    return fileName;
#endif
}

void TFileListModel::indexAdd(const TFileListRow& row) {
    ++FNames[normalizedName(row.fullPath())];
}

void TFileListModel::indexRemove(const TFileListRow& row) {
    const auto it = FNames.find(normalizedName(row.fullPath()));
    if (it != FNames.end() && --it.value() <= 0)
        FNames.erase(it);
}

void TFileListModel::insertRow(int index, const TFileListRow& row) {
    index = std::clamp(index, 0, rowCount());
    FRows.insert(index, row);
    FRows[index].No = rowCount();
    indexAdd(row);
}

void TFileListModel::removeRow(int index) {
    if (!IsValidRowIndex(index))
        return;
    indexRemove(FRows[index]);
    FRows.removeAt(index);
}

bool TFileListModel::IsFileOnList(const QString& fileName) const {
    return FNames.contains(normalizedName(fileName));
}

bool TFileListModel::AddToList(const QString& fileName, bool checked) {
    if (fileName.isEmpty() || !IsSupportedMediaFile(fileName))
        return false;
    const QFileInfo info(fileName);
    const QString full = QDir::cleanPath(info.absoluteFilePath());
    QString key = normalizedName(full);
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
    row.Directory = slash <= 0 ? u"/"_s : full.left(slash);
    row.FullFileName = full;
    row.No = rowCount() + 1;
    FRows.append(std::move(row));
    ++FNames[std::move(key)];
    return true;
}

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
            if (FStop)
                break;
        }
        if (AddToList(found[i], true))
            ++added;
    }
    return added;
}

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

bool TFileListModel::LoadFileList(const QString& listFile, QString* error) {
    FStop = false;
    return readFileList(listFile, error);
}

bool TFileListModel::readFileList(const QString& listFile, QString* error) {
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
        const bool rooted = folder.startsWith(u'/');
        while (folder.endsWith(u'/'))
            folder.chop(1);
        if (!folder.isEmpty() || rooted)
            folder += u'/';
        AddToList(folder + name, true);
    }
    return true;
}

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
}

void TFileListModel::setChecked(const QList<int>& rows, bool checked) {
    for (int i : rows)
        if (IsValidRowIndex(i))
            FRows[i].bActive = checked;
}

void TFileListModel::invertChecks() {
    for (TFileListRow& r : FRows)
        r.bActive = !r.bActive;
}

void TFileListModel::removeChecked() {
    if (GetNgCheckedCount() == rowCount()) {
        Clear();
        return;
    }
    QList<TFileListRow> kept;
    kept.reserve(FRows.size());
    for (const TFileListRow& r : std::as_const(FRows)) {
        if (r.bActive)
            indexRemove(r);
        else
            kept.append(r);
    }
    FRows = std::move(kept);
    RenumNg();
}

void TFileListModel::Clear() {
    FRows.clear();
    FNames.clear();
}

void TFileListModel::RenumNg() {
    for (int i = 0; i < rowCount(); ++i)
        FRows[i].No = i + 1;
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

int TFileListModel::ngGetRowIntStatus(int row) const {
    return IsValidRowIndex(row) ? FRows[row].StatusInt : 0;
}

int TFileListModel::GetNgCheckedCount() const {
    return int(std::count_if(FRows.cbegin(), FRows.cend(), [](const TFileListRow& r) { return r.bActive; }));
}

int TFileListModel::ngGetRowCountWithoutExtInfo() const {
    return int(std::count_if(FRows.cbegin(), FRows.cend(),
                             [](const TFileListRow& r) { return r.StatusInt == 0 || r.StatusInt == -1; }));
}
