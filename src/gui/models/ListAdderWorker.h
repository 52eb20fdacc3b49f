#pragma once

#include "base/filelist/ExtFileInfo.h"
#include "base/filelist/FileListRow.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

// The worker-thread half of TListAdder: scans and analyses on private lists, so nothing it does
// touches the list the window shows. A job whose generation is no longer current stops early.
class TListAdderWorker : public QObject {
    Q_OBJECT
public:
    enum class TScanKind { Folder, Drop, ListFile };

    // `libraryCopy`: the copy of the MediaInfo library this worker reads with (see
    // MediaInfoApiCopy); each worker has its own.
    TListAdderWorker(std::shared_ptr<std::atomic<quint64>> generation, int libraryCopy)
        : FGeneration(std::move(generation)), FLibraryCopy(libraryCopy) {}

    void scan(quint64 generation, TScanKind kind, const QStringList& paths, bool dragAcceptDirectories);
    void analyse(quint64 generation, int rowHint, const TFileListRow& row, const TExtInfoEnv& env);

signals:
    void pathsFound(quint64 generation, const QStringList& paths);
    void scanDone(quint64 generation, const QString& initialFolder, const QString& error, bool renumber);
    // `fileType` is the file's MIME type name, its icon name and its generic icon name joined by
    // tabs, so the window finds the icon without reading the type database itself.
    void analysed(quint64 generation, int rowHint, const QString& path, const QList<TFileListRow>& rows,
                  const QString& fileType);

private:
    bool current(quint64 generation) const { return FGeneration->load() == generation; }
    std::shared_ptr<std::atomic<quint64>> FGeneration;
    int FLibraryCopy;
};
