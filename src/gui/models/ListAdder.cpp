#include "gui/models/ListAdder.h"

#include "base/core/AppStrings.h"
#include "base/core/Numbers.h"
#include "base/core/ThreadPriority.h"
#include "base/filelist/FileListModel.h"
#include "gui/models/ListAdderWorker.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Four nice steps give the GUI thread about three times a worker's weight.
constexpr int kWorkerNiceSteps = 4;

// Rows handed to the worker at once: enough to hide the round trip, few enough that a cancel
// has little to wait for.
constexpr int kInFlightPerWorker = 3;
// Reading a file's properties is mostly waiting for the disk and the library, so two workers
// keep a two-core machine busy without starving the window.
constexpr int kWorkers = 2;
} // namespace

TListAdder::TListAdder(TFileListModel& list, QObject* parent)
    : QObject(parent), FList(list), FGeneration(std::make_shared<std::atomic<quint64>>(1)) {
    qRegisterMetaType<TFileListRow>();
    qRegisterMetaType<QList<TFileListRow>>();
    for (int i = 0; i < kWorkers; ++i) {
        auto thread = std::make_unique<QThread>();
        // Copy 0 is the shared library the reports use; the workers read with private ones.
        auto* worker = new TListAdderWorker(FGeneration, 1 + i);
        worker->moveToThread(thread.get());
        connect(thread.get(), &QThread::finished, worker, &QObject::deleteLater);
        connect(worker, &TListAdderWorker::pathsFound, this, &TListAdder::onPathsFound);
        connect(worker, &TListAdderWorker::scanDone, this, &TListAdder::onScanDone);
        connect(worker, &TListAdderWorker::analysed, this, &TListAdder::onAnalysed);
        thread->setObjectName(u"ListAdder%1"_s.arg(i));
        thread->start();
        // The reading yields to the window: on a busy machine the GUI thread is served first.
        QMetaObject::invokeMethod(worker, [] { LowerCurrentThreadPriority(kWorkerNiceSteps); });
        FWorkers.push_back(worker);
        FThreads.push_back(std::move(thread));
    }
    FWorker = FWorkers.front();
}

TListAdder::~TListAdder() {
    cancel();
    for (const auto& thread : FThreads) {
        thread->quit();
        thread->wait();
    }
}

void TListAdder::addFiles(const QStringList& files) {
    FList.setStop(false);
    for (const QString& f : files) {
        if (FList.stopRequested())
            break;
        FList.AddToList(f, true);
    }
    emit rowsAdded();
    startAnalysis();
}

void TListAdder::addFolder(const QString& folder) {
    FList.setStop(false);
    ++FPendingJobs;
    const quint64 gen = FGeneration->load();
    emit progress(folder);
    QMetaObject::invokeMethod(FWorker, [w = FWorker, gen, folder] {
        w->scan(gen, TListAdderWorker::TScanKind::Folder, {folder}, true);
    });
}

void TListAdder::drop(const QStringList& paths, bool dragAcceptDirectories) {
    FList.setStop(false);
    ++FPendingJobs;
    const quint64 gen = FGeneration->load();
    QMetaObject::invokeMethod(FWorker, [w = FWorker, gen, paths, dragAcceptDirectories] {
        w->scan(gen, TListAdderWorker::TScanKind::Drop, paths, dragAcceptDirectories);
    });
}

void TListAdder::loadFileList(const QString& listFile) {
    FList.setStop(false);
    ++FPendingJobs;
    const quint64 gen = FGeneration->load();
    emit progress(listFile);
    QMetaObject::invokeMethod(FWorker, [w = FWorker, gen, listFile] {
        w->scan(gen, TListAdderWorker::TScanKind::ListFile, {listFile}, false);
    });
}

void TListAdder::cancel() {
    ++*FGeneration;
    FList.setStop(true);
    FPendingJobs = 0;
    FInFlight = 0;
    FAnalysing = false;
    FCursor = 0;
    FAnalysisDone = 0;
    FAnalysisTotal = 0;
    FMissing.clear();
    emit progress(QString());
}

void TListAdder::onPathsFound(quint64 generation, const QStringList& paths) {
    if (generation != FGeneration->load())
        return;
    for (const QString& p : paths) {
        if (FList.stopRequested())
            break;
        FList.AddToList(p, true);
    }
    if (!paths.isEmpty())
        showProgress(paths.constLast());
    emit rowsAdded();
}

void TListAdder::onScanDone(quint64 generation, const QString& folder, const QString& error, bool renumber) {
    if (generation != FGeneration->load())
        return;
    --FPendingJobs;
    if (!folder.isEmpty())
        emit initialFolder(folder);
    if (!error.isEmpty())
        emit warning(error);
    if (renumber)
        FList.RenumNg();
    emit rowsAdded();
    startAnalysis();
}

void TListAdder::startAnalysis() {
    if (FPendingJobs > 0)
        return; // the scan still running ends with it
    if (!FAnalysing) {
        FAnalysing = true;
        FCursor = 0;
        FAnalysisDone = 0;
        FAnalysisTotal = 0;
    }
    int waiting = 0;
    for (int i = FCursor; i < FList.rowCount(); ++i) {
        const TFileListRow& r = FList.row(i);
        if (!r.isChapter() && r.StatusInt != 1)
            ++waiting;
    }
    FAnalysisTotal = FAnalysisDone + FInFlight + waiting;
    dispatchAnalysis();
    checkFinished();
}

void TListAdder::dispatchAnalysis() {
    const quint64 gen = FGeneration->load();
    while (FInFlight < kInFlightPerWorker * int(FWorkers.size())) {
        while (FCursor < FList.rowCount() &&
               (FList.row(FCursor).isChapter() || FList.row(FCursor).StatusInt == 1))
            ++FCursor;
        if (FCursor >= FList.rowCount())
            break;
        // Marked at once, so a second sweep or a new drop does not hand it out twice.
        FList.rowRef(FCursor).StatusInt = 1;
        const TFileListRow row = FList.row(FCursor);
        ++FInFlight;
        if (progressDue()) {
            const int done = FAnalysisDone + FInFlight;
            showProgress((FEnv.Strings ? FEnv.Strings->Main.GettingDetailedInfo + u' ' : QString()) +
                         GroupThousands(done) + u" / "_s + GroupThousands(std::max(FAnalysisTotal, done)) +
                         u"   "_s + row.FullFileName);
        }
        TListAdderWorker* worker = FWorkers[FNextAnalyser++ % FWorkers.size()];
        QMetaObject::invokeMethod(
            worker, [w = worker, gen, hint = FCursor, row, env = FEnv] { w->analyse(gen, hint, row, env); });
        ++FCursor;
    }
    if (FInFlight == 0)
        FAnalysing = false;
}

int TListAdder::findRow(int hint, const QString& path) const {
    // Rows may have moved since the job left (chapters inserted above, rows removed or dragged).
    const auto matches = [&](int i) {
        return FList.IsValidRowIndex(i) && !FList.row(i).isChapter() && FList.row(i).FullFileName == path;
    };
    for (int d = 0; d < FList.rowCount(); ++d) {
        if (matches(hint + d))
            return hint + d;
        if (d > 0 && matches(hint - d))
            return hint - d;
        if (hint + d >= FList.rowCount() && hint - d < 0)
            break;
    }
    return -1;
}

void TListAdder::onAnalysed(quint64 generation, int rowHint, const QString& path,
                            const QList<TFileListRow>& rows, const QString& fileType) {
    if (generation != FGeneration->load())
        return;
    --FInFlight;
    ++FAnalysisDone;
    const int at = findRow(rowHint, path);
    if (at >= 0 && !rows.isEmpty()) {
        const TFileListRow& shown = FList.row(at);
        TFileListRow r = rows.first();
        if (r.StatusInt != 1 && !QFileInfo(path).isFile()) {
            // Gone since it was added: the row says so instead of staying blank.
            r.Status = FEnv.Strings ? FEnv.Strings->Main.FileNotFoundStatus : QString();
            FMissing << path;
        }
        r.No = shown.No;
        // A check mark set while the file was read stays, unless the file was split.
        if (r.Menu == 0)
            r.bActive = shown.bActive;
        if (r.StatusInt == 1 && FEnv.IconIndex)
            r.Icon = FEnv.IconIndex(fileType);
        FList.setRow(at, r);
        const int chapterIcon = FEnv.IconIndex && rows.size() > 1 ? FEnv.IconIndex(u".CHAPTER"_s) : -1;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            TFileListRow c = rows[i];
            c.Icon = chapterIcon;
            FList.insertRow(at + int(i), c);
        }
        if (at < FCursor)
            FCursor += int(rows.size()) - 1;
        emit rowsAnalysed();
    }
    dispatchAnalysis();
    checkFinished();
}

bool TListAdder::progressDue() const {
    return !FSinceProgress.isValid() || FSinceProgress.elapsed() >= 50;
}

void TListAdder::showProgress(const QString& text) {
    if (!progressDue())
        return;
    FSinceProgress.start();
    emit progress(text);
}

void TListAdder::checkFinished() {
    if (busy())
        return;
    FAnalysing = false;
    QString line;
    if (!FMissing.isEmpty()) {
        line = FEnv.Strings ? FEnv.Strings->Main.FileNotFound : QString();
        line.replace(u"%s"_s, FMissing.constLast());
        if (FMissing.size() > 1)
            line += u"  ("_s + GroupThousands(int(FMissing.size())) + u")"_s;
        FMissing.clear();
    }
    emit progress(line);
    emit finished();
}
