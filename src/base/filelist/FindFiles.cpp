/*
 * Walks a folder tree level by level without recursion, using one list both as the queue of
 * folders and as the store of the files matched in each. The matches reach the caller's list only
 * after folders and files are sorted, so the result does not depend on the order in which the file
 * system hands out entries. When asked, each folder is read a second time at byte level to find
 * the names the first reading passes over.
 */
#include "base/filelist/FindFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <dirent.h>

using namespace Qt::StringLiterals;

namespace {

struct TFolder {
    QString path;
    QStringList files;
};

// The entries of `dirPath` whose names do not survive the trip to text and back; the
// folder listing of the library passes over them without a word.
void listUnrepresentable(const QString& dirPath, QStringList& names) {
    DIR* dir = ::opendir(QFile::encodeName(dirPath).constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        const QString text = QFile::decodeName(raw);
        // A byte that cannot be decoded becomes a replacement character, which encodes to
        // different bytes, so the comparison fails for exactly such names.
        if (QFile::encodeName(text) != raw)
            names << dirPath + u'/' + text;
    }
    ::closedir(dir);
}

} // namespace

bool FindFiles(const QString& mask, const QString& folder, QStringList& result, int depth,
               const TFindFilesCallback& callback, QStringList* unrepresentable) {
    const QFileInfo startInfo(folder);
    // A start that is empty or no folder counts as a finished scan: true, with nothing appended.
    if (folder.isEmpty() || !startInfo.isDir())
        return true;

    // "*.*" is the all-files mask of the dialogs; a literal reading would skip names without a dot.
    const bool allFiles = mask.isEmpty() || mask == u"*.*"_s || mask == u"*"_s;
    QRegularExpression re;
    if (!allFiles)
        re = QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask),
                                QRegularExpression::CaseInsensitiveOption);

    QList<TFolder> folders;
    QSet<QString> seen;
    const QString start = QDir::cleanPath(startInfo.absoluteFilePath());
    // Folders are recognised by canonical path, so a link leading back to the start is not read
    // again.
    seen.insert(startInfo.canonicalFilePath());
    folders.append({start, {}});

    bool abandoned = false;
    qsizetype levelBegin = 0;
    // Folders found on this level are appended behind levelEnd and form the next one. With depth 0
    // only the start folder is read.
    for (int level = 0; level <= depth && levelBegin < folders.size() && !abandoned; ++level) {
        const qsizetype levelEnd = folders.size();
        for (qsizetype i = levelBegin; i < levelEnd && !abandoned; ++i) {
            // A copy, because appending subfolders below may move the list's elements.
            const QString dirPath = folders[i].path;
            QStringList files;
            QDirIterator it(dirPath, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            while (it.hasNext()) {
                it.next();
                if (callback && !callback()) {
                    abandoned = true;
                    break;
                }
                const QFileInfo info = it.fileInfo();
                if (info.isDir()) {
                    if (level < depth) {
                        const QString canonical = info.canonicalFilePath();
                        if (!canonical.isEmpty() && !seen.contains(canonical)) {
                            seen.insert(canonical);
                            folders.append({info.absoluteFilePath(), {}});
                        }
                    }
                } else if (allFiles || re.match(info.fileName()).hasMatch()) {
                    files << info.absoluteFilePath();
                }
            }
            // Stored after an abandoned reading too, so the matches found so far still reach the
            // result.
            folders[i].files = std::move(files);
            if (unrepresentable)
                listUnrepresentable(dirPath, *unrepresentable);
        }
        levelBegin = levelEnd;
    }

    const auto lessPath = [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names differing only in letter case get a fixed order: "A.avi" comes before "a.avi".
        return c != 0 ? c < 0 : a < b;
    };
    std::sort(folders.begin(), folders.end(),
              [&](const TFolder& a, const TFolder& b) { return lessPath(a.path, b.path); });
    for (TFolder& f : folders) {
        std::sort(f.files.begin(), f.files.end(), lessPath);
        result << f.files;
    }
    return !abandoned;
}
