/*
 * Checks how the paths of ffmpeg, ffplay, ffprobe and the MediaInfo library are found. Some tests
 * call FindToolByVerFile directly on trees of version files in a temporary folder; others fill a
 * TAppParams with InitAppParams and call the getters, which return a path and also store it in
 * that struct. The fake tools are tiny scripts, since the search needs something that exists and,
 * on PATH, can be run. PathGuard changes PATH for the whole process, so it must outlive the
 * lookups. Two tests use what the machine has installed and skip without it.
 */
#include "base/core/AppParams.h"
#include "base/core/ToolLocators.h"

#include "TestMedia.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using TestSupport::writeFile;

// Mixed case matters here: findByVerFile searches for the lower-case form while the version files
// hold this one, so a match proves that letter case is ignored.
const QString kBuild = u"N-105446-g2e82c61055-XK"_qs;

// A stand-in file where the search only needs something to exist; runnable for PATH lookups.
bool makeTool(const QString& path) {
    // An empty return from writeScript counts as failure; the bool lets callers wrap the call in
    // QVERIFY.
    return !TestSupport::writeScript(path, "exit 0\n").isEmpty();
}

// Writes one version file in INI form. Callers pass folders that don't exist yet and rely on
// writeFile to create them. A section other than MAIN gives a file whose keys must not be found.
bool writeVer(const QString& dir, const QString& fileName, const QString& tool, const QString& bits,
              const QString& ver, const QString& section = u"MAIN"_qs) {
    // The text starts with a byte order mark and uses CRLF line ends, so the reader has to cope
    // with both. For ffmpeg, 64 and build X it is the mark, then [MAIN], tool=ffmpeg, bits=64 and
    // ver=X, one to a line.
    const QString text = u"\uFEFF["_qs + section + u"]\r\ntool="_qs + tool + u"\r\nbits="_qs + bits +
                         u"\r\nver="_qs + ver + u"\r\n"_qs;
    return writeFile(dir + u'/' + fileName, text.toUtf8());
}

// Sets PATH for one test and puts the old value back.
class PathGuard {
public:
    // The initializer list runs before the body, so FOld holds the old value by the time PATH is
    // replaced.
    explicit PathGuard(const QString& path) : FOld(qgetenv("PATH")) { qputenv("PATH", path.toUtf8()); }
    // Runs also when a failed QVERIFY or QCOMPARE returns early, so the changed PATH does not
    // reach later tests.
    ~PathGuard() { qputenv("PATH", FOld); }

private:
    QByteArray FOld;
};

} // namespace

// QtTest calls the private slots in the order declared here. A slot ending in _data runs before
// its namesake, which is then called once for each row it added.
class TestToolLocators : public QObject {
    Q_OBJECT

private slots:
    void findByVerFile_data();
    void findByVerFile();
    void verFileNameInAnyCase_data();
    void verFileNameInAnyCase();
    void unknownToolName();
    void linkLoopsAndClutterEnd();
    void unreadableFolderIsSkipped();
    void locatorChain_data();
    void locatorChain();
    void storedPathStaysAndRelativeIsExpanded();
    void systemFFmpegFromPath();
    void nothingAnywhereGivesEmpty();
    void systemMediaInfoLibraryLoads();
};

// Each row builds a tree under <tmp>/root, with the program folder <tmp>/root/app; the search
// starts in <tmp>/root/_common and then in <tmp>/root. "files" lists version files as
// "relative/dir|tool|bits|ver" and tools to create as "relative/path".
void TestToolLocators::findByVerFile_data() {
    // The values streamed into a row must follow the order of these columns, and findByVerFile
    // fetches them by the same names and types.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("verFiles");
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<QString>("expected");

    // The file says G2E82C61055-xk and the tool name is FFmpeg, while the search asks for ffmpeg
    // and an all lower-case build.
    QTest::newRow("common folder, any letter case")
        << u"ffmpeg"_qs << QStringList{u"_common/FFmpeg-N/bin|FFmpeg|64|n-105446-G2E82C61055-xk"_qs}
        << QStringList{u"_common/FFmpeg-N/bin/ffmpeg"_qs} << u"_common/FFmpeg-N/bin/ffmpeg"_qs;
    // Folder a matches but holds no tool. Folders b and zz would both do, yet the result is empty:
    // the first match decides and nothing after it is tried.
    QTest::newRow("match without tool ends the search")
        << u"ffmpeg"_qs
        << QStringList{u"_common/a|ffmpeg|64|"_qs + kBuild, u"_common/b|ffmpeg|64|"_qs + kBuild,
                       u"zz|ffmpeg|64|"_qs + kBuild}
        << QStringList{u"_common/b/ffmpeg"_qs, u"zz/ffmpeg"_qs} << QString();
    // Every folder has a runnable ffmpeg, so the version files alone decide: a has the wrong bits,
    // b is for ffprobe, c has another build, and d fits in all three values.
    QTest::newRow("wrong values are skipped")
        << u"ffmpeg"_qs
        << QStringList{u"_common/a|ffmpeg|32|"_qs + kBuild, u"_common/b|ffprobe|64|"_qs + kBuild,
                       u"_common/c|ffmpeg|64|N-1-other"_qs, u"_common/d|ffmpeg|64|"_qs + kBuild}
        << QStringList{u"_common/a/ffmpeg"_qs, u"_common/b/ffmpeg"_qs, u"_common/c/ffmpeg"_qs,
                       u"_common/d/ffmpeg"_qs}
        << u"_common/d/ffmpeg"_qs;
    QTest::newRow("parent folder when common has none")
        << u"ffprobe"_qs << QStringList{u"tools2/x|ffprobe|64|"_qs + kBuild}
        << QStringList{u"tools2/x/ffprobe"_qs} << u"tools2/x/ffprobe"_qs;
    // Depth counts from the folder where the search starts: root/x/a/b is three folders down and
    // still looked into, root/x/a/b/c in the next row is one too many.
    QTest::newRow("three levels deep is found")
        << u"ffplay"_qs << QStringList{u"x/a/b|ffplay|64|"_qs + kBuild} << QStringList{u"x/a/b/ffplay"_qs}
        << u"x/a/b/ffplay"_qs;
    QTest::newRow("four levels deep is not") << u"ffplay"_qs << QStringList{u"x/a/b/c|ffplay|64|"_qs + kBuild}
                                             << QStringList{u"x/a/b/c/ffplay"_qs} << QString();
    // Folders are sorted as one list with letter case ignored, so a/deep/x precedes B.
    QTest::newRow("sorted folder order")
        << u"ffmpeg"_qs
        << QStringList{u"_common/B|ffmpeg|64|"_qs + kBuild, u"_common/a/deep/x|ffmpeg|64|"_qs + kBuild}
        << QStringList{u"_common/B/ffmpeg"_qs, u"_common/a/deep/x/ffmpeg"_qs}
        << u"_common/a/deep/x/ffmpeg"_qs;
    // The file to find is not named after the tool: a match for mediainfo leads to
    // libmediainfo.so.0 beside the version file.
    QTest::newRow("MediaInfo library")
        << u"mediainfo"_qs << QStringList{u"_common/MediaInfo|MediaInfo|64|22.03.0.0"_qs}
        << QStringList{u"_common/MediaInfo/libmediainfo.so.0"_qs}
        << u"_common/MediaInfo/libmediainfo.so.0"_qs;
    // The fifth field replaces the section name, so tool, bits and ver are right but stand under
    // OTHER.
    QTest::newRow("file without MAIN section")
        << u"ffmpeg"_qs << QStringList{u"_common/a|ffmpeg|64|"_qs + kBuild + u"|OTHER"_qs}
        << QStringList{u"_common/a/ffmpeg"_qs} << QString();
    QTest::newRow("tool without version file")
        << u"ffmpeg"_qs << QStringList{} << QStringList{u"_common/a/ffmpeg"_qs} << QString();
}

void TestToolLocators::findByVerFile() {
    QFETCH(QString, tool);
    QFETCH(QStringList, verFiles);
    QFETCH(QStringList, tools);
    QFETCH(QString, expected);

    QTemporaryDir tmp;
    const QString root = tmp.path() + u"/root";
    QVERIFY(QDir().mkpath(root + u"/app"));
    for (const QString& entry : verFiles) {
        const QStringList p = entry.split(u'|');
        // An entry with four fields gets MAIN. Fields 0 to 3 are read without a check, so an entry
        // must have at least those four.
        const QString section = p.size() > 4 ? p[4] : u"MAIN"_qs;
        // FFmpeg becomes ffmpeg.ver here, while MediaInfo keeps its capitals. Other spellings of
        // the file name are left to verFileNameInAnyCase.
        const QString fileName = p[1].compare(u"MediaInfo", Qt::CaseInsensitive) == 0
                                     ? u"MediaInfo.ver"_qs
                                     : p[1].toLower() + u".ver"_qs;
        QVERIFY(writeVer(root + u'/' + p[0], fileName, p[1], p[2], p[3], section));
    }
    for (const QString& t : tools) {
        QVERIFY(makeTool(root + u'/' + t));
    }
    const QString build = tool == u"mediainfo" ? u"22.03.0.0"_qs : kBuild.toLower();
    // The program folder ends in a slash here and has none in the other tests; both forms must
    // lead to the same parent folder.
    const QString found = FindToolByVerFile(root + u"/app/"_qs, tool, u"64"_qs, build);
    // An empty expectation has to stay empty; with the root put in front, it would be compared as
    // a folder path and the rows for "not found" would fail.
    QCOMPARE(found, expected.isEmpty() ? QString() : root + u'/' + expected);
}

void TestToolLocators::verFileNameInAnyCase_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("verFile");
    QTest::addColumn<QString>("build");
    QTest::newRow("FFmpeg.ver") << u"ffmpeg"_qs << u"FFmpeg.ver"_qs << kBuild;
    QTest::newRow("FFMPEG.VER") << u"ffmpeg"_qs << u"FFMPEG.VER"_qs << kBuild;
    QTest::newRow("Ffprobe.Ver") << u"ffprobe"_qs << u"Ffprobe.Ver"_qs << kBuild;
    QTest::newRow("mediainfo.ver") << u"MediaInfo"_qs << u"mediainfo.ver"_qs << u"22.03.0.0"_qs;
}

// The file holds exactly the tool, bits and build that the search asks for, so only the letter
// case of its name can make a row fail.
void TestToolLocators::verFileNameInAnyCase() {
    QFETCH(QString, tool);
    QFETCH(QString, verFile);
    QFETCH(QString, build);
    QTemporaryDir tmp;
    const QString bin = tmp.path() + u"/_common/pkg/bin"_qs;
    QVERIFY(writeVer(bin, verFile, tool, u"64"_qs, build));
    // Anything but ffmpeg and ffprobe ends up as MediaInfo, so a row for ffplay would need a
    // branch of its own.
    const TToolKind kind = tool == u"ffmpeg"    ? TToolKind::FFmpeg
                           : tool == u"ffprobe" ? TToolKind::FFprobe
                                                : TToolKind::MediaInfo;
    QVERIFY(makeTool(bin + u'/' + ToolFileName(kind)));
    QCOMPARE(FindToolByVerFile(tmp.path() + u"/app"_qs, tool, u"64"_qs, build),
             bin + u'/' + ToolFileName(kind));
}

// File name, values and tool all agree, but x264 is not one of the tools the search knows, so even
// a perfect match gives an empty path.
void TestToolLocators::unknownToolName() {
    QTemporaryDir tmp;
    QVERIFY(writeVer(tmp.path() + u"/_common/x"_qs, u"x264.ver"_qs, u"x264"_qs, u"64"_qs, kBuild));
    QVERIFY(makeTool(tmp.path() + u"/_common/x/x264"_qs));
    QCOMPARE(FindToolByVerFile(tmp.path() + u"/app"_qs, u"x264"_qs, u"64"_qs, kBuild), QString());
}

// The only usable installation lies in zz, which sorts after a and clutter, so the search must get
// past the obstacles there before it can succeed.
void TestToolLocators::linkLoopsAndClutterEnd() {
    QTemporaryDir tmp;
    const QString common = tmp.path() + u"/_common"_qs;
    QVERIFY(QDir().mkpath(common + u"/a/b"));
    // Links back to an ancestor and to itself, and a dangling one.
    QVERIFY(QFile::link(common, common + u"/a/b/up"));
    // QFile::link takes the target first and the name of the link second; here both are the same
    // path, which can never be resolved.
    QVERIFY(QFile::link(common + u"/a/self", common + u"/a/self"));
    QVERIFY(QFile::link(common + u"/missing", common + u"/dangling"));
    // Unrelated files and folders, and a folder named like the version file.
    for (int i = 0; i < 40; ++i) {
        QVERIFY(writeFile(common + u"/clutter/d" + QString::number(i) + u"/f.bin", QByteArray(64, 'x')));
    }
    QVERIFY(QDir().mkpath(common + u"/a/ffmpeg.ver"));
    // The content matches, but there is no tool in this folder. If the .bak file were accepted,
    // the search would end here with an empty result instead of reaching zz.
    QVERIFY(
        writeFile(common + u"/a/b/ffmpeg.ver.bak", "[MAIN]\ntool=ffmpeg\nbits=64\nver=" + kBuild.toUtf8()));
    // One MiB (1 << 20 bytes) of opening brackets, with no line end and no closing bracket, so no
    // section can be found in it.
    QVERIFY(writeFile(common + u"/a/huge/ffmpeg.ver", QByteArray(1 << 20, '[')));
    QVERIFY(writeVer(common + u"/zz", u"ffmpeg.ver"_qs, u"ffmpeg"_qs, u"64"_qs, kBuild));
    QVERIFY(makeTool(common + u"/zz/ffmpeg"));

    QCOMPARE(FindToolByVerFile(tmp.path() + u"/app"_qs, u"ffmpeg"_qs, u"64"_qs, kBuild),
             common + u"/zz/ffmpeg");
}

void TestToolLocators::unreadableFolderIsSkipped() {
    QTemporaryDir tmp;
    // Others may walk the tree, so an unprivileged search can read all but the locked parts.
    QVERIFY(QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    const QString common = tmp.path() + u"/_common"_qs;
    // A matching installation inside a folder nobody may list, and a version file nobody may read.
    QVERIFY(writeVer(common + u"/a/locked", u"ffmpeg.ver"_qs, u"ffmpeg"_qs, u"64"_qs, kBuild));
    QVERIFY(makeTool(common + u"/a/locked/ffmpeg"));
    // Comes after the files inside are written, because without the read and execute bits the
    // owner can neither list the folder nor reach a/locked.
    QVERIFY(QFile::setPermissions(common + u"/a", QFile::WriteOwner));
    QVERIFY(writeVer(common + u"/b", u"ffmpeg.ver"_qs, u"ffmpeg"_qs, u"64"_qs, kBuild));
    QVERIFY(makeTool(common + u"/b/ffmpeg"));
    // The folder and its tool stay reachable. The unreadable file must not count as a match, or
    // the search would end at b and never get to c.
    QVERIFY(QFile::setPermissions(common + u"/b/ffmpeg.ver", QFile::WriteOwner));
    QVERIFY(writeVer(common + u"/c", u"ffmpeg.ver"_qs, u"ffmpeg"_qs, u"64"_qs, kBuild));
    QVERIFY(makeTool(common + u"/c/ffmpeg"));

    const QString appDir = tmp.path() + u"/app"_qs;
    QString found;
    if (::geteuid() != 0) {
        found = FindToolByVerFile(appDir, u"ffmpeg"_qs, u"64"_qs, kBuild);
    } else {
        // Root reads everything, so the search runs in a child that gave up its privileges; it
        // needs a temporary folder that others may reach.
        for (QFileInfo dir(QFileInfo(tmp.path()).absolutePath()); !dir.isRoot();
             dir = QFileInfo(dir.absolutePath())) {
            // The walk begins above the temporary folder, which was opened to others at the start:
            // for /tmp/abc it checks /tmp and stops at the root.
            if (!dir.permissions().testFlag(QFile::ExeOther)) {
                QSKIP("the temporary folder is closed to other users");
            }
        }
        int fds[2];
        QVERIFY(::pipe(fds) == 0);
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        // The child has its own copy of the memory, so its answer goes back through the pipe. It
        // must leave by _exit: returning would run the remaining tests twice and remove the
        // temporary folder under the parent.
        if (pid == 0) {
            ::close(fds[0]);
            // The group goes first, since after setuid the process no longer has the right to
            // change it.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(2);
            }
            const QByteArray result = FindToolByVerFile(appDir, u"ffmpeg"_qs, u"64"_qs, kBuild).toUtf8();
            const bool written = ::write(fds[1], result.constData(), size_t(result.size())) == result.size();
            ::_exit(written ? 0 : 3);
        }
        ::close(fds[1]);
        QByteArray result;
        char buffer[4096];
        // read reports the end only once no write end is open, which is why the parent closed its
        // own copy before this loop. Reading before waitpid also keeps a child with a long answer
        // from blocking on a full pipe.
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
            result.append(buffer, n);
        }
        ::close(fds[0]);
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        // False if a signal ended the child. Otherwise exit code 2 means the privileges could not
        // be dropped and 3 that the answer was not written whole.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        found = QString::fromUtf8(result);
    }
    // Done before the comparison, which returns on failure: QTemporaryDir can't empty a folder
    // that its owner may not list.
    QFile::setPermissions(common + u"/a", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(found, common + u"/c/ffmpeg");
}

// Each row: which places hold the tool; the expected winner. Places: "default" (tools folder),
// "ver" (a version-file installation beside the program folder), "path" (a folder on PATH).
void TestToolLocators::locatorChain_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QString>("expected");
    // Three rows for each of these three programs. MediaInfo gets its two rows below, without a
    // PATH row.
    const struct {
        TToolKind kind;
        const char* name;
    } kinds[] = {
        {TToolKind::FFmpeg, "ffmpeg"}, {TToolKind::FFplay, "ffplay"}, {TToolKind::FFprobe, "ffprobe"}};
    for (const auto& k : kinds) {
        const int tool = int(k.kind);
        QTest::addRow("%s: tools folder first", k.name)
            << tool << QStringList{u"default"_qs, u"ver"_qs, u"path"_qs} << u"default"_qs;
        QTest::addRow("%s: version file next", k.name)
            << tool << QStringList{u"ver"_qs, u"path"_qs} << u"ver"_qs;
        QTest::addRow("%s: PATH last", k.name) << tool << QStringList{u"path"_qs} << u"path"_qs;
    }
    QTest::newRow("MediaInfo: tools folder first")
        << int(TToolKind::MediaInfo) << QStringList{u"default"_qs, u"ver"_qs} << u"default"_qs;
    QTest::newRow("MediaInfo: version file next")
        << int(TToolKind::MediaInfo) << QStringList{u"ver"_qs} << u"ver"_qs;
}

void TestToolLocators::locatorChain() {
    QFETCH(int, tool);
    QFETCH(QStringList, places);
    QFETCH(QString, expected);
    const auto kind = TToolKind(tool);

    QTemporaryDir tmp;
    TAppParams ap;
    // Must come before DefaultToolPath, which needs ap.ToolsDir. With root/app as the program
    // folder, root/_common is the place for version files.
    InitAppParams(ap, TAppRoot{tmp.path() + u"/root/app", {}, true}, tmp.path());
    const QString file = ToolFileName(kind);
    QString toolName;
    QString verFile;
    QString build = kBuild;
    switch (kind) {
    case TToolKind::FFmpeg:
        toolName = u"ffmpeg"_qs;
        break;
    case TToolKind::FFplay:
        toolName = u"ffplay"_qs;
        break;
    case TToolKind::FFprobe:
        toolName = u"ffprobe"_qs;
        break;
    case TToolKind::MediaInfo:
        toolName = u"MediaInfo"_qs;
        build = u"22.03.0.0"_qs;
        break;
    }
    // Lists the path for each place, whether or not the row uses it; the loop below creates only
    // the files the row names.
    QMap<QString, QString> where{
        {u"default"_qs, DefaultToolPath(ap.ToolsDir, kind)},
        {u"ver"_qs, tmp.path() + u"/root/_common/pkg/bin/" + file},
        {u"path"_qs, tmp.path() + u"/bin/" + file},
    };
    for (const QString& place : places) {
        QVERIFY(makeTool(where[place]));
    }
    // A tool in this place counts only with a matching version file beside it.
    if (places.contains(u"ver"_qs)) {
        QVERIFY(writeVer(tmp.path() + u"/root/_common/pkg/bin"_qs, toolName + u".ver"_qs, toolName, u"64"_qs,
                         build));
    }
    // PATH now holds this one folder, so an ffmpeg installed on the machine can't win a row.
    PathGuard path(tmp.path() + u"/bin"_qs);

    QString result;
    // Each getter fills a field of its own, so both the returned and the stored path are compared.
    switch (kind) {
    case TToolKind::FFmpeg:
        result = GetFFmpegExe(ap);
        QCOMPARE(ap.ffmpeg, result);
        break;
    case TToolKind::FFplay:
        result = GetFFplayExe(ap);
        QCOMPARE(ap.ffplay, result);
        break;
    case TToolKind::FFprobe:
        result = GetFFprobeExe(ap);
        QCOMPARE(ap.ffprobe, result);
        break;
    case TToolKind::MediaInfo:
        result = GetMediaInfoDll(ap);
        QCOMPARE(ap.MediaInfoDll, result);
        break;
    }
    QCOMPARE(result, where[expected]);
}

// Takes one TAppParams through several states in turn. The steps depend on their order, since each
// getter call starts from the path the step before left in ap.ffmpeg.
void TestToolLocators::storedPathStaysAndRelativeIsExpanded() {
    QTemporaryDir tmp;
    TAppParams ap;
    InitAppParams(ap, TAppRoot{tmp.path() + u"/app", {}, true}, tmp.path());
    QVERIFY(makeTool(DefaultToolPath(ap.ToolsDir, TToolKind::FFmpeg)));
    QVERIFY(makeTool(tmp.path() + u"/custom/ffmpeg"));

    // A path from the settings or the command line that exists wins over the tools folder.
    ap.ffmpeg = tmp.path() + u"/custom/ffmpeg";
    QCOMPARE(GetFFmpegExe(ap), tmp.path() + u"/custom/ffmpeg");

    // A relative stored path is taken from the working folder and stored expanded.
    const QString oldCwd = QDir::currentPath();
    // The working folder belongs to the whole process, so it is put back right after the one call
    // that needs it and before any comparison can return.
    QVERIFY(QDir::setCurrent(tmp.path()));
    ap.ffmpeg = u"custom/ffmpeg"_qs;
    const QString expanded = GetFFmpegExe(ap);
    QDir::setCurrent(oldCwd);
    QCOMPARE(expanded, tmp.path() + u"/custom/ffmpeg");
    QCOMPARE(ap.ffmpeg, expanded);

    // Once the stored file is gone the next call looks again; a folder is not a program.
    QVERIFY(QFile::remove(tmp.path() + u"/custom/ffmpeg"));
    QVERIFY(QDir().mkpath(tmp.path() + u"/custom/ffmpeg"));
    QCOMPARE(GetFFmpegExe(ap), DefaultToolPath(ap.ToolsDir, TToolKind::FFmpeg));
    // Repeated calls keep the result.
    QCOMPARE(GetFFmpegExe(ap), DefaultToolPath(ap.ToolsDir, TToolKind::FFmpeg));
}

// The new temporary folder holds neither a tools folder nor a version file, so the search has to
// fall through to the real PATH.
void TestToolLocators::systemFFmpegFromPath() {
    const QString system = QStandardPaths::findExecutable(u"ffmpeg"_qs);
    if (system.isEmpty()) {
        QSKIP("no ffmpeg on PATH");
    }
    QTemporaryDir tmp;
    TAppParams ap;
    InitAppParams(ap, TAppRoot{tmp.path() + u"/root/app", {}, true}, tmp.path());
    QCOMPARE(GetFFmpegExe(ap), system);
    // On a machine without ffprobe both sides are empty, so the comparison still holds.
    QCOMPARE(GetFFprobeExe(ap), QStandardPaths::findExecutable(u"ffprobe"_qs));
    // The located program is the real one and runs.
    int exitCode = -1;
    const QByteArray out =
        TestMedia::runAndCapture(ap.ffmpeg, {u"-hide_banner"_qs, u"-version"_qs}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY(out.startsWith("ffmpeg version"));
}

// GetMediaInfoDll is left out, because it may return a library installed on the system, as the
// next test shows.
void TestToolLocators::nothingAnywhereGivesEmpty() {
    QTemporaryDir tmp;
    QVERIFY(QDir().mkpath(tmp.path() + u"/emptybin"));
    PathGuard path(tmp.path() + u"/emptybin"_qs);
    TAppParams ap;
    InitAppParams(ap, TAppRoot{tmp.path() + u"/root/app", {}, true}, tmp.path());
    QCOMPARE(GetFFmpegExe(ap), QString());
    QCOMPARE(ap.ffmpeg, QString());
    QCOMPARE(GetFFplayExe(ap), QString());
    QCOMPARE(ap.ffplay, QString());
    QCOMPARE(GetFFprobeExe(ap), QString());
    QCOMPARE(ap.ffprobe, QString());
}

void TestToolLocators::systemMediaInfoLibraryLoads() {
    const QString system = FindSystemMediaInfoLibrary();
    if (system.isEmpty()) {
        QSKIP("no MediaInfo library installed");
    }
    QTemporaryDir tmp;
    TAppParams ap;
    InitAppParams(ap, TAppRoot{tmp.path() + u"/root/app", {}, true}, tmp.path());
    QCOMPARE(GetMediaInfoDll(ap), system);
    QLibrary lib(ap.MediaInfoDll);
    QVERIFY2(lib.load(), qPrintable(lib.errorString()));
    // Finding this entry point shows that the file is a MediaInfo library and not just something
    // that loads.
    QVERIFY(lib.resolve("MediaInfo_New") != nullptr);
    lib.unload();
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestToolLocators)
#include "tst_toollocators.moc"
