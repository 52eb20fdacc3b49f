#pragma once

#include "base/filelist/ExtFileInfo.h"
#include "base/filelist/FileListRow.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

class TFileListModel;
class TListAdderWorker;

// Fills the file list without blocking the window: folder scans, list files and the analysis
// of new rows run on a worker thread; the found paths and the analysed rows come back to the
// GUI thread in order and enter the list there, so the grid grows while the window repaints.
// cancel() (the list is cleared, the window closes) drops everything that is pending.
class TListAdder : public QObject {
    Q_OBJECT
public:
    explicit TListAdder(TFileListModel& list, QObject* parent = nullptr);
    ~TListAdder() override;

    // Depth, tools and texts of the analysis. IconIndex is called on the GUI thread with the
    // file's type instead of its path: the MIME type name, its icon name and its generic icon
    // name joined by tabs (".CHAPTER" for chapter rows).
    void setAnalysisEnv(const TExtInfoEnv& env) { FEnv = env; }
    const TExtInfoEnv& analysisEnv() const { return FEnv; }

    // Files chosen in a dialog or given on the command line: added at once, then analysed.
    void addFiles(const QStringList& files);
    // The folder is scanned off the GUI thread; its supported files are added in scan order.
    void addFolder(const QString& folder);
    // The paths of a drop: list files loaded, folders scanned (when allowed), files added; then
    // the rows are renumbered and analysed.
    void drop(const QStringList& paths, bool dragAcceptDirectories);
    void loadFileList(const QString& listFile);
    // Analyses every row that still needs it.
    void startAnalysis();
    void cancel();

    bool busy() const { return FPendingJobs > 0 || FInFlight > 0; }

signals:
    // The text of the information line ("n / N" and the file); when all is done empty, or the
    // file that was not found any more (with the count of such files when there were more).
    void progress(const QString& text);
    // A batch of rows entered the list (scroll to the end, recalculate the footer).
    void rowsAdded();
    // Analysis results were written into the list.
    void rowsAnalysed();
    // A folder that becomes the dialogs' initial folder.
    void initialFolder(const QString& folder);
    // A problem the user should see (a list file that cannot be read).
    void warning(const QString& text);
    // Nothing is pending any more.
    void finished();

private:
    void onPathsFound(quint64 generation, const QStringList& paths);
    void onScanDone(quint64 generation, const QString& folder, const QString& error, bool renumber);
    void onAnalysed(quint64 generation, int rowHint, const QString& path, const QList<TFileListRow>& rows,
                    const QString& fileType);
    void dispatchAnalysis();
    int findRow(int hint, const QString& path) const;
    void checkFinished();
    // The information line changes at most every 50 ms: relaying it out for every file costs more
    // than the reading of a small file.
    void showProgress(const QString& text);
    // Whether a new line would be shown now; one that would not is not built.
    bool progressDue() const;

    TFileListModel& FList;
    TExtInfoEnv FEnv;
    // Worker 0 scans; the analysis is shared by all of them (the files are read independently).
    std::vector<std::unique_ptr<QThread>> FThreads;
    std::vector<TListAdderWorker*> FWorkers;
    TListAdderWorker* FWorker = nullptr; // the scanning one
    std::size_t FNextAnalyser = 0;
    std::shared_ptr<std::atomic<quint64>> FGeneration;
    int FPendingJobs = 0;
    int FInFlight = 0;
    int FCursor = 0; // next row the analysis looks at
    int FAnalysisDone = 0;
    int FAnalysisTotal = 0;
    bool FAnalysing = false;
    QElapsedTimer FSinceProgress;
    QStringList FMissing; // files gone before their analysis, told when all is done
};
