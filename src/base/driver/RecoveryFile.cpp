/*
 * Keeps the state of a run's rows in an INI file and reads it back once the process that wrote it
 * is gone. begin() copies the rows and gives each a state, rowFinished() changes one entry, and
 * both rewrite the whole file through write(). The static readers use no object state:
 * unfinishedRows() first asks isOrphaned(), which compares the recorded process id and program
 * with what runs now. begin() has to come before rowFinished(), because a row outside the stored
 * list is ignored.
 */
#include "base/driver/RecoveryFile.h"

#include "base/core/AppParams.h"
#include "base/core/QepMemIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kRun = u"RUN"_s;

// These words are part of the file format: unfinishedRows() compares the stored text with
// "Pending" and "Aborted", so a change here needs the same change there.
QString stateWord(TRecoveryState state) {
    switch (state) {
    case TRecoveryState::Pending:
        return u"Pending"_s;
    case TRecoveryState::Done:
        return u"Done"_s;
    case TRecoveryState::Failed:
        return u"Failed"_s;
    case TRecoveryState::Aborted:
        return u"Aborted"_s;
    case TRecoveryState::Unchecked:
        break;
    }
    return u"Unchecked"_s;
}

// Sections count from 1, so list index 0 is stored as "Row1".
QString rowSection(int row) {
    return u"Row"_s + QString::number(row + 1);
}

QString ownExecutable() {
    return QFileInfo(u"/proc/self/exe"_s).symLinkTarget();
}

// The program that wrote the file still runs when its process exists and runs this program.
bool ownerRunning(qint64 pid, const QString& exe) {
    // Our own id counts as running without a look at the program. An id of 0 or below, which is
    // also what unreadable text converts to, counts as not running and must not reach kill(),
    // where it would address process groups.
    if (pid <= 0 || pid == qint64(::getpid()))
        return pid == qint64(::getpid());
    // Signal 0 delivers nothing and only tests whether the process can be signalled.
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    // The id may have been given to another program since, so the executable is compared too. A
    // link that cannot be read counts as running, which leaves the queue with its owner in
    // doubtful cases.
    const QString running = QFileInfo(u"/proc/"_s + QString::number(pid) + u"/exe"_s).symLinkTarget();
    return running.isEmpty() || running == exe;
}

} // namespace

QString TRecoveryFile::pathFor(const TAppParams& ap) {
    return QFileInfo(ap.IniName).absoluteDir().filePath(u"vidmill_recovery.ini"_s);
}

TWriteResult TRecoveryFile::begin(const QList<TFileListRow>& rows) {
    FRows = rows;
    // FStates runs parallel to FRows: entry i of both belongs to the same row.
    FStates.clear();
    for (const TFileListRow& r : rows)
        FStates << (r.bActive ? TRecoveryState::Pending : TRecoveryState::Unchecked);
    return write();
}

TWriteResult TRecoveryFile::rowFinished(int row, const QString& status, TRecoveryState state) {
    // The index refers to the list given to begin(). Outside it nothing is written and success is
    // reported.
    if (row < 0 || row >= FRows.size())
        return TWriteResult::success();
    FRows[row].Status = status;
    FStates[row] = state;
    return write();
}

void TRecoveryFile::remove() {
    QFile::remove(FPath);
    FRows.clear();
    FStates.clear();
}

TWriteResult TRecoveryFile::write() const {
    TQepMemIniFile ini(FPath, TIniEncoding::Utf8);
    // Starting from empty text keeps row sections of an earlier, longer list out of the new file.
    ini.SetText(QString());
    ini.WriteString(kRun, u"Pid"_s, QString::number(qint64(::getpid())));
    ini.WriteString(kRun, u"Program"_s, ownExecutable());
    ini.WriteInteger(kRun, u"Rows"_s, int(FRows.size()));
    for (int i = 0; i < FRows.size(); ++i) {
        const TFileListRow& r = FRows.at(i);
        const QString s = rowSection(i);
        ini.WriteBoundString(s, u"File"_s, r.fullPath());
        ini.WriteString(s, u"State"_s, stateWord(FStates.at(i)));
        ini.WriteBoundString(s, u"Status"_s, r.Status);
        ini.WriteInteger(s, u"FileType"_s, r.FileType);
        if (r.isChapter()) {
            ini.WriteInteger(s, u"ChapterNo"_s, r.ChapterNo);
            ini.WriteBoundString(s, u"ChapterTitle"_s, r.ChapterTitle);
            ini.WriteString(s, u"ChapterStart"_s, QString::number(r.ChapterStart));
            ini.WriteString(s, u"ChapterEnd"_s, QString::number(r.ChapterEnd));
        }
        ini.WriteString(s, u"Duration"_s, QString::number(r.Duration));
    }
    return ini.UpdateFile();
}

bool TRecoveryFile::isOrphaned(const QString& path) {
    if (!QFileInfo(path).isFile())
        return false;
    const TQepMemIniFile ini(path);
    if (!ini.Loaded())
        return false;
    const qint64 pid = ini.ReadString(kRun, u"Pid"_s, QString()).toLongLong();
    return !ownerRunning(pid, ini.ReadString(kRun, u"Program"_s, QString()));
}

QList<TFileListRow> TRecoveryFile::unfinishedRows(const QString& path) {
    QList<TFileListRow> rows;
    if (!isOrphaned(path))
        return rows;
    const TQepMemIniFile ini(path);
    const int count = ini.ReadInteger(kRun, u"Rows"_s, 0);
    for (int i = 0; i < count; ++i) {
        const QString s = rowSection(i);
        const QString state = ini.ReadString(s, u"State"_s, QString());
        // Done, Failed, Unchecked and unknown words are all passed over.
        if (state != u"Pending"_s && state != u"Aborted"_s)
            continue;
        const QString file = ini.ReadBoundString(s, u"File"_s, QString());
        if (file.isEmpty())
            continue;
        TFileListRow r;
        const QFileInfo info(file);
        r.FileType = ini.ReadInteger(s, u"FileType"_s, 0) == 1 ? 1 : 0;
        r.Directory = QDir::toNativeSeparators(info.absolutePath());
        r.FileName = info.fileName();
        r.FullFileName = info.absoluteFilePath();
        r.Duration = ini.ReadString(s, u"Duration"_s, QString()).toLongLong();
        r.bActive = true;
        if (r.isChapter()) {
            // Chapter rows keep their indent and their place in the file; the file's analysis
            // would split it into every chapter again.
            r.FileName = u"        "_s + r.FileName;
            // The same eight blanks that ApplyFileAnalysis() puts before chapter rows.
            r.FullFileName = u"        "_s + r.FullFileName;
            r.ChapterNo = ini.ReadInteger(s, u"ChapterNo"_s, -1);
            r.ChapterTitle = ini.ReadBoundString(s, u"ChapterTitle"_s, QString());
            r.ChapterStart = ini.ReadString(s, u"ChapterStart"_s, u"-1"_s).toLongLong();
            r.ChapterEnd = ini.ReadString(s, u"ChapterEnd"_s, u"-1"_s).toLongLong();
            // Marks the row as analysed, so UpdateRowExtFileInfo() leaves it alone.
            r.StatusInt = 1;
        }
        rows << r;
    }
    return rows;
}
