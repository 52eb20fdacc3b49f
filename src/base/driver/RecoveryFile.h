#pragma once

#include "base/core/WriteResult.h"
#include "base/filelist/FileListRow.h"

#include <QList>
#include <QString>

struct TAppParams;

// What a run's rows have come to, as the recovery file keeps it.
enum class TRecoveryState { Pending, Done, Failed, Aborted, Unchecked };

// The queue of a running conversion, kept on disk so that a crash or a kill loses no work: the
// list with every row's state is written (atomically) when the run starts and after every row;
// a run that ends normally removes the file. At the next start a file whose program is no longer
// running names the rows that were not done, for the user to put back into the list.
class TRecoveryFile {
public:
    explicit TRecoveryFile(QString path) : FPath(std::move(path)) {}

    // The file beside the main settings file.
    static QString pathFor(const TAppParams& ap);

    const QString& path() const { return FPath; }

    // The run begins with these rows: the checked ones are pending.
    TWriteResult begin(const QList<TFileListRow>& rows);
    // A row is finished: done (converted or skipped), failed or aborted.
    TWriteResult rowFinished(int row, const QString& status, TRecoveryState state);
    // The run ended normally.
    void remove();

    // The rows of a file left behind by a program that no longer runs, which were checked and
    // not done, failed or skipped: pending, or aborted. Empty when there is no such file (or its
    // program still runs: a second window must not take over the queue of the first).
    static QList<TFileListRow> unfinishedRows(const QString& path);
    // True when the file exists and its program is not running any more.
    static bool isOrphaned(const QString& path);

private:
    TWriteResult write() const;

    QString FPath;
    QList<TFileListRow> FRows;
    QList<TRecoveryState> FStates;
};
