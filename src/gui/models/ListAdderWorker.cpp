/*
 * Turns paths into file batches and single rows into analysed rows, answering by signal alone. A
 * scan fills a private list through the list model's own loading methods, while hooks called
 * during that loading send the new rows on in batches; scanDone follows the last batch. An
 * analysis runs on a one-row list and sends back the resulting rows with the file's type. Both
 * compare their generation with the shared counter, and a job that is outdated at the start emits
 * nothing.
 */
#include "gui/models/ListAdderWorker.h"

#include "base/filelist/FileListModel.h"

#include <QElapsedTimer>
#include <QMimeDatabase>

using namespace Qt::StringLiterals;

void TListAdderWorker::scan(quint64 generation, TScanKind kind, const QStringList& paths,
                            bool dragAcceptDirectories) {
    if (!current(generation))
        return;
    // The private list finds the files exactly as the shown list would (supported types,
    // duplicates, list-file rules); its rows go to the window in batches.
    TFileListModel found;
    // Count of rows already sent: with 100 flushed and 250 found, the next batch holds rows 100 to
    // 249.
    int flushed = 0;
    QElapsedTimer sinceFlush;
    sinceFlush.start();
    const auto flush = [&] {
        if (found.rowCount() == flushed)
            return;
        QStringList batch;
        batch.reserve(found.rowCount() - flushed);
        for (int i = flushed; i < found.rowCount(); ++i)
            batch << found.row(i).FullFileName;
        flushed = found.rowCount();
        sinceFlush.restart();
        emit pathsFound(generation, batch);
    };
    // Sends at 100 unsent rows or 50 ms after the last batch, whichever comes first. An empty
    // flush leaves the timer running, so after a quiet stretch the next file found goes out at
    // once.
    const auto poll = [&] {
        if (!current(generation))
            found.setStop(true);
        else if (found.rowCount() - flushed >= 100 || sinceFlush.elapsed() >= 50)
            flush();
    };
    found.onAddProgress = poll;
    found.onProcessEvents = poll;

    QString folder;
    QString error;
    switch (kind) {
    case TScanKind::Folder:
        found.addFolder(paths.value(0));
        folder = paths.value(0);
        break;
    case TScanKind::Drop:
        folder = found.dropFiles(paths, dragAcceptDirectories, &error);
        break;
    case TScanKind::ListFile:
        if (!found.LoadFileList(paths.value(0), &error))
            error = paths.value(0) + u": "_s + error;
        break;
    }
    // An outdated scan drops its unsent rows and emits no scanDone.
    if (!current(generation))
        return;
    flush();
    emit scanDone(generation, folder, error, kind == TScanKind::Drop);
}

void TListAdderWorker::analyse(quint64 generation, int rowHint, const TFileListRow& row,
                               const TExtInfoEnv& env) {
    if (!current(generation))
        return;
    TFileListModel one;
    TFileListRow copy = row;
    copy.StatusInt = -1;
    one.insertRow(0, copy);
    TExtInfoEnv workerEnv = env;
    // IconIndex may only be called on the GUI thread, so the worker's copy of the environment goes
    // without it.
    workerEnv.IconIndex = nullptr;
    workerEnv.onProgress = nullptr;
    UpdateRowExtFileInfo(one, 0, workerEnv, FLibraryCopy);
    static const QMimeDatabase types;
    // MatchExtension decides by the file name alone, so the file is not opened again for its type.
    const QMimeType type = types.mimeTypeForFile(row.FullFileName, QMimeDatabase::MatchExtension);
    const QString fileType = type.name() + u'\t' + type.iconName() + u'\t' + type.genericIconName();
    emit analysed(generation, rowHint, row.FullFileName, one.rows(), fileType);
}
