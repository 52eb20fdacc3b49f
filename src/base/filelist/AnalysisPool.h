#pragma once

#include "base/filelist/ExtFileInfo.h"

#include <QString>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

class TFileListModel;

// The analysis of the listed files on a pool of worker threads (one per processor by default).
// The files are read in list order on the workers; their results go into the list only on the
// thread that owns the pool, in list order, when it asks for them, so the list is never touched
// from two threads. A conversion can start on the first row while the later ones are still read.
class TAnalysisPool {
public:
    // `workers` 0 means one per processor.
    TAnalysisPool(TFileListModel& list, TExtInfoEnv env, int workers = 0);
    // Work not yet begun is dropped; work in progress is waited for.
    ~TAnalysisPool();
    TAnalysisPool(const TAnalysisPool&) = delete;
    TAnalysisPool& operator=(const TAnalysisPool&) = delete;

    // Queues every file row that still needs its analysis (with `force`, every file row not split
    // into chapters) and starts the workers. Once per pool.
    void start(bool force);
    // Puts the results into the list in list order up to and including list row `row` (the list
    // as it is now, with the chapter rows inserted so far), waiting for any still being read.
    // True when rows were inserted. Ends early (false) when the list's stop flag is set.
    bool applyUpTo(int row);
    // The same for every queued file.
    bool applyAll();
    // True while queued results have not all gone into the list.
    bool pending() const { return FNext < FJobs.size(); }
    // Number of files queued by start().
    int total() const { return int(FJobs.size()); }

private:
    struct TJob {
        QString Path;
        int Row = 0; // index in the list when queued
        bool bDone = false;
        TFileAnalysisResult Result;
    };
    void cancel();
    // Analyses jobs [first, first + count) as a conversion run does: their FFmpeg probes share runs.
    void analyseTogether(std::size_t first, std::size_t count);
    void finishJob(TJob& job, TFileAnalysisResult result, int slot = -1);
    int takeWorkerSlot();

    TFileListModel& FList;
    const TExtInfoEnv FEnv;
    QThreadPool FThreads;
    std::deque<TJob> FJobs; // never reallocated while workers fill it
    std::size_t FNext = 0;  // first job not yet in the list
    int FShift = 0;         // rows inserted by the jobs before FNext
    int FProgressTotal = 0;
    std::mutex FMutex;
    // Worker numbers not in use: worker k reads with private copy k + 1 of the MediaInfo library
    // (modulo the copies there are, see MediaInfoApiCopy), so workers do not share the library's
    // locks, and even one worker reads without the texts the list does not show.
    std::vector<int> FFreeSlots;
    std::condition_variable FDone;
    std::atomic<bool> FCancel{false};
};
