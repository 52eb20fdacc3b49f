// Adds a generated tree of 20 000 empty media files (no analysis) and compares the time with
// `find` listing the same tree. Also compares the cost per file of a small and the big list.
#include "base/filelist/ExtFileInfo.h"
#include "base/filelist/FileListModel.h"
#include "base/filelist/MediaFileTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Fills `root` with "Dir a/sub b" folders, ten subfolders to a Dir and 100 files to a subfolder.
// `made` counts across all three loops and ends them together: 20 000 files give Dir 0 to Dir 19,
// 100 files just Dir 0/sub0.
void makeTree(const QString& root, int files) {
    const QStringList& exts = SupportedMediaExtensions();
    int made = 0;
    for (int a = 0; made < files; ++a) {
        for (int b = 0; b < 10 && made < files; ++b) {
            const QString dir = u"%1/Dir %2/sub%3"_s.arg(root).arg(a).arg(b);
            QDir().mkpath(dir);
            for (int i = 0; i < 100 && made < files; ++i, ++made) {
                // The running total picks the extension, so the types keep rotating from one
                // folder to the next.
                QFile f(u"%1/clip %2.%3"_s.arg(dir).arg(i).arg(exts[made % exts.size()].toLower()));
                // Opening for writing is what creates the empty file; the destructor closes it.
                if (!f.open(QIODevice::WriteOnly))
                    qFatal("cannot create %s", qPrintable(f.fileName()));
            }
        }
    }
}

// Time in ms from building the model to reading its row count. The model is destroyed after the
// result is computed, so its teardown is not counted.
double addMs(const QString& root, int* rows) {
    QElapsedTimer t;
    t.start();
    TFileListModel m;
    m.addFolder(root);
    TExtInfoEnv env;
    env.Analysis = faNone;
    UpdateRowsExtFileInfo(m, false, env);
    *rows = m.rowCount();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString big = tmp.filePath(u"big"_s);
    const QString small = tmp.filePath(u"small"_s);
    makeTree(big, 20000);
    makeTree(small, 100);

    QElapsedTimer t;
    t.start();
    QProcess find;
    find.start(u"find"_s, {big, u"-type"_s, u"f"_s});
    find.waitForFinished(-1);
    // `find` prints one path per line, so the newlines give the number of files.
    const int found = int(find.readAllStandardOutput().count('\n'));
    const double findMs = t.nsecsElapsed() / 1e6;

    int rows = 0, smallRows = 0;
    const double bigMs = addMs(big, &rows);
    const double smallMs = addMs(small, &smallRows);

    std::printf("find: %d files in %.1f ms\n", found, findMs);
    std::printf("add folder (no analysis): %d rows in %.1f ms\n", rows, bigMs);
    std::printf("ratio add / find: %.2f\n", bigMs / findMs);
    // The last figure shows how the cost grows with the list: 20 us per file in the big list
    // against 10 us in the small one gives 2.00, and a cost proportional to the file count gives
    // about 1.
    std::printf("per file: %.1f us for %d rows, %.1f us for %d rows (ratio %.2f)\n",
                smallMs * 1000 / smallRows, smallRows, bigMs * 1000 / rows, rows,
                (bigMs / rows) / (smallMs / smallRows));
    return 0;
}
