#include "base/filelist/AnalysisPool.h"

#include "base/core/Numbers.h"
#include "base/filelist/FileListModel.h"
#include "base/media/MediaInfoLibrary.h"
#include "base/media/ProbeCache.h"

#include <QThread>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

TAnalysisPool::TAnalysisPool(TFileListModel& list, TExtInfoEnv env, int workers)
    : FList(list), FEnv(std::move(env)) {
    const int threads = workers > 0 ? workers : qMax(1, QThread::idealThreadCount());
    FThreads.setMaxThreadCount(threads);
    for (int i = threads - 1; i >= 0; --i)
        FFreeSlots.push_back(i);
}

TAnalysisPool::~TAnalysisPool() {
    cancel();
}

void TAnalysisPool::cancel() {
    FCancel = true;
    FThreads.clear();
    FThreads.waitForDone();
}

void TAnalysisPool::start(bool force) {
    if (!FJobs.empty())
        return;
    if (force) {
        for (int i = 0; i < FList.rowCount(); ++i) {
            TFileListRow& r = FList.rowRef(i);
            if (!r.isChapter() && r.Menu == 0)
                r.StatusInt = -1;
        }
    }
    FProgressTotal = FList.ngGetRowCountWithoutExtInfo();
    for (int i = 0; i < FList.rowCount(); ++i) {
        const TFileListRow& r = FList.row(i);
        if (r.isChapter() || r.StatusInt == 1)
            continue;
        TJob job;
        job.Path = r.FullFileName;
        job.Row = i;
        FJobs.push_back(std::move(job));
    }
    if (FEnv.Probes) {
        // Several files share one FFmpeg probe run.
        for (const auto& [first, count] : SharedProbeGroups(qsizetype(FJobs.size())))
            FThreads.start([this, first, count] { analyseTogether(std::size_t(first), std::size_t(count)); });
        return;
    }
    for (std::size_t k = 0; k < FJobs.size(); ++k) {
        TJob* job = &FJobs[k];
        FThreads.start([this, job] {
            TFileAnalysisResult result;
            const int slot = takeWorkerSlot();
            if (!FCancel)
                result = AnalyseFile(
                    job->Path, FEnv, [this] { return FCancel.load(); }, 1 + slot % (MaxMediaInfoCopies - 1));
            finishJob(*job, std::move(result), slot);
        });
    }
}

int TAnalysisPool::takeWorkerSlot() {
    const std::lock_guard<std::mutex> lock(FMutex);
    // Never empty: no more jobs run at once than there are workers.
    if (FFreeSlots.empty())
        return 0;
    // A thread keeps the slot it had, so each copy of the library stays in one core's cache
    // (passing copies between threads cost a fifth more CPU per file).
    thread_local const TAnalysisPool* lastPool = nullptr;
    thread_local int lastSlot = -1;
    auto it = FFreeSlots.end() - 1;
    if (lastPool == this) {
        const auto own = std::find(FFreeSlots.begin(), FFreeSlots.end(), lastSlot);
        if (own != FFreeSlots.end())
            it = own;
    }
    const int slot = *it;
    FFreeSlots.erase(it);
    lastPool = this;
    lastSlot = slot;
    return slot;
}

void TAnalysisPool::finishJob(TJob& job, TFileAnalysisResult result, int slot) {
    const std::lock_guard<std::mutex> lock(FMutex);
    job.Result = std::move(result);
    job.bDone = true;
    if (slot >= 0)
        FFreeSlots.push_back(slot);
    FDone.notify_all();
}

void TAnalysisPool::analyseTogether(std::size_t first, std::size_t count) {
    const auto cancelled = [this] { return FCancel.load(); };
    QStringList paths;
    for (std::size_t k = 0; k < count; ++k)
        paths << FJobs[first + k].Path;
    std::vector<bool> finished(count, false);
    if (!FCancel) {
        FEnv.Probes->probeAll(paths, cancelled, [&](int k, const std::shared_ptr<const TVideoFileInfo>&) {
            // The probe is kept now: the analysis finds it there.
            TJob& job = FJobs[first + std::size_t(k)];
            finishJob(job, FCancel ? TFileAnalysisResult() : AnalyseFile(job.Path, FEnv, cancelled));
            finished[std::size_t(k)] = true;
        });
    }
    for (std::size_t k = 0; k < count; ++k)
        if (!finished[k])
            finishJob(FJobs[first + k], TFileAnalysisResult());
}

bool TAnalysisPool::applyUpTo(int row) {
    bool inserted = false;
    while (FNext < FJobs.size() && FJobs[FNext].Row + FShift <= row) {
        if (FList.stopRequested()) {
            cancel();
            FNext = FJobs.size();
            return false;
        }
        TJob& job = FJobs[FNext];
        if (FEnv.onProgress)
            FEnv.onProgress(u"Getting detailed information... "_s + GroupThousands(qint64(FNext) + 1) +
                            u" / "_s + GroupThousands(FProgressTotal));
        {
            std::unique_lock<std::mutex> lock(FMutex);
            // The waiting thread may own a window: it gets a chance to repaint now and then.
            while (!job.bDone) {
                FDone.wait_for(lock, std::chrono::milliseconds(50));
                if (!job.bDone && FList.onProcessEvents) {
                    lock.unlock();
                    FList.onProcessEvents();
                    lock.lock();
                }
                if (!job.bDone && FList.stopRequested())
                    break;
            }
        }
        if (!job.bDone) {
            // A stop while a file is still being read ends its probe (and the others) at once.
            cancel();
            FNext = FJobs.size();
            return inserted;
        }
        int index = job.Row + FShift;
        if (!FList.IsValidRowIndex(index) || FList.row(index).FullFileName != job.Path) {
            // The list changed under the pool: find the file again.
            index = -1;
            for (int i = 0; i < FList.rowCount() && index < 0; ++i)
                if (!FList.row(i).isChapter() && FList.row(i).FullFileName == job.Path)
                    index = i;
        }
        if (index >= 0 && FList.row(index).StatusInt != 1) {
            const int added = ApplyFileAnalysis(FList, index, job.Result, FEnv);
            FShift += added;
            inserted = inserted || added > 0;
        }
        job.Result = TFileAnalysisResult(); // the records are large; the list has what it needs
        ++FNext;
    }
    return inserted;
}

bool TAnalysisPool::applyAll() {
    return applyUpTo(std::numeric_limits<int>::max());
}
