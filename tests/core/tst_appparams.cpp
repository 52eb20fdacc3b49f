/*
 * Checks how the program picks its root folder and derives its paths and start-up values from it.
 * ChooseAppRoot turns the program folder, its writability, VIDARRO_HOME and the user data folder
 * into a TAppRoot. InitAppParams spreads such a root over a TAppParams, and PrepareAppDirs then
 * works on the folders named there, so it has to run after InitAppParams. The tests share one
 * temporary folder, so what one of them creates is visible to the later ones and a new test needs
 * a subfolder name of its own.
 */
#include "base/core/AppParams.h"
#include "base/core/ToolLocators.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

// Runs `fn` with VIDARRO_HOME set to `home` (unset when null) and restores the old value.
template <typename Fn> void withHome(const QString& home, Fn fn) {
    // The value and the set flag are read separately because qgetenv returns an empty array both
    // for an unset variable and for one set to nothing. The flag lets the restore tell the two
    // apart.
    const QByteArray old = qgetenv("VIDARRO_HOME");
    const bool had = qEnvironmentVariableIsSet("VIDARRO_HOME");
    // The test is for null, not for empty: QString() removes the variable, while a non-null empty
    // string would set it to an empty value.
    if (home.isNull()) {
        qunsetenv("VIDARRO_HOME");
    } else {
        qputenv("VIDARRO_HOME", home.toUtf8());
    }
    // Code that reads the environment has to run inside fn, since the old value is back as soon as
    // this function returns.
    fn();
    // The variable belongs to the whole process, so a value left behind would steer the root
    // choice of later tests.
    if (had) {
        qputenv("VIDARRO_HOME", old);
    } else {
        qunsetenv("VIDARRO_HOME");
    }
}

} // namespace

// Qt Test calls the private slots in the order of their declaration and runs a _data slot before
// the test it feeds. FTmp lives as long as the test object and deletes its folder with everything
// in it at the end.
class TestAppParams : public QObject {
    Q_OBJECT
    QTemporaryDir FTmp;

private slots:
    void layout_data();
    void layout();
    void trimDirPath_data();
    void trimDirPath();
    void rootChoice_data();
    void rootChoice();
    void homeOverridesProgramFolder();
    void startUpValues();
    void programAtFileSystemRoot();
    void prepareCreatesProfilesAndSeedsShippedFiles();
    void logDirTimeStamp_data();
    void logDirTimeStamp();
    void runParamsDefaultsAndClear();
};

// Both records are filled here, and each row stores its own copies of the actual and the expected
// string. The local TAppParams objects can therefore be gone by the time layout() runs.
void TestAppParams::layout_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // One root chosen by VIDARRO_HOME, one portable program folder: the table holds for both.
    const QString home = FTmp.path() + u"/home";
    const QString portable = FTmp.path() + u"/portable";
    // This folder must exist to be found writable, which is what makes it a portable root without
    // any shipped folders inside. The home folder is never created here: the override counts even
    // when its folder is absent.
    QDir().mkpath(portable);
    TAppParams underHome;
    // The slash at the end of the override must not survive, or the rows below would see
    // "home//tools" instead of "home/tools". The program folder given here must not show up in the
    // paths at all.
    withHome(home + u'/', [&] { InitAppParams(underHome, FTmp.path() + u"/elsewhere/bin"); });
    TAppParams underProgram;
    withHome(QString(), [&] { InitAppParams(underProgram, portable); });

    // Temporary files do not move with the root, so both records are compared with the same system
    // folder. absolutePath() gives it without a trailing separator, ready for the names appended
    // below.
    const QString temp = QDir(QDir::tempPath()).absolutePath();
    for (const auto& [label, ap, root] :
         {std::tuple{"home", &underHome, home}, std::tuple{"portable", &underProgram, portable}}) {
        // The label is copied by an init capture because a C++17 lambda cannot capture a
        // structured binding directly. It becomes part of the row name, such as "portable ffmpeg",
        // so a failure tells which root was in use.
        const auto row = [&, label = label](const char* name, const QString& actual,
                                            const QString& expected) {
            QTest::addRow("%s %s", label, name) << actual << expected;
        };
        row("AppDir", ap->AppDir, root);
        row("ToolsDir", ap->ToolsDir, root + u"/tools");
        row("ffmpeg", ap->ffmpeg, root + u"/tools/FFmpeg64/ffmpeg");
        row("ffplay", ap->ffplay, root + u"/tools/FFmpeg64/ffplay");
        row("ffprobe", ap->ffprobe, root + u"/tools/FFmpeg64/ffprobe");
        row("MediaInfoDll", ap->MediaInfoDll, root + u"/tools/MediaInfo64/libmediainfo.so.0");
        row("LangDir", ap->LangDir, root + u"/lang");
        row("DataDir", ap->DataDir, root + u"/data");
        row("StylesDir", ap->StylesDir, root + u"/styles");
        row("ProfilesDir", ap->ProfilesDir, root + u"/profiles");
        row("LastProfileFile", ap->LastProfileFile, root + u"/profiles/__Last.ini");
        row("IniName", ap->IniName, root + u"/vidmill.ini");
        row("ListFile_Directories", ap->ListFile_Directories, root + u"/data/directories.ini");
        row("AudioBitratesHtml", ap->AudioBitratesHtml, root + u"/data/audio_bitrates.html");
        row("ResolutionTxt", ap->ResolutionTxt, root + u"/data/resolutions.txt");
        row("FileNamePrefixTxt", ap->FileNamePrefixTxt, root + u"/data/FileNamePrefix.txt");
        row("FileNameSuffixTxt", ap->FileNameSuffixTxt, root + u"/data/FileNameSuffix.txt");
        row("TempDir", ap->TempDir, temp);
        row("BatPreview", ap->BatPreview, temp + u"/vidmill_preview.bat");
        // The log folder depends on a time, so it stays empty until a path is made for a given
        // moment; see logDirTimeStamp().
        row("LogDir", ap->LogDir, QString());
    }
}

void TestAppParams::layout() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// Separators and lone "." parts are removed from the end until neither is left: "/opt/app/.//"
// loses two slashes, then the dot, then one more slash. A dot counts as a part only when it stands
// alone after a separator, so "app." and ".." stay.
void TestAppParams::trimDirPath_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trailing separator") << u"/opt/app/"_qs << u"/opt/app"_qs;
    QTest::newRow("trailing dot") << u"/opt/app/."_qs << u"/opt/app"_qs;
    QTest::newRow("separators and dots") << u"/opt/app/.//"_qs << u"/opt/app"_qs;
    QTest::newRow("plain") << u"/opt/app"_qs << u"/opt/app"_qs;
    QTest::newRow("parent kept") << u"/opt/app/.."_qs << u"/opt/app/.."_qs;
    QTest::newRow("dot in name kept") << u"/opt/app."_qs << u"/opt/app."_qs;
    // The root folder becomes the empty string, so that appending "/tools" gives "/tools" and not
    // "//tools".
    QTest::newRow("root") << u"/"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestAppParams::trimDirPath() {
    QFETCH(QString, dir);
    QFETCH(QString, expected);
    QCOMPARE(TrimDirPath(dir), expected);
}

// The folders are created for real because the choice looks at what exists on disk. Writability is
// a plain input instead, so read-only cases need no change of permissions and also work for a user
// who may write everywhere.
void TestAppParams::rootChoice_data() {
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expectedRoot");
    QTest::addColumn<QString>("expectedShared");
    QTest::addColumn<bool>("portable");

    // An installed tree: <prefix>/bin holds the program, <prefix>/share/vidarro the shipped files.
    const QString prefix = FTmp.path() + u"/usr";
    QDir().mkpath(prefix + u"/bin");
    QDir().mkpath(prefix + u"/share/vidarro/lang");
    // The build tree: the program's folder has no share folder beside it.
    const QString build = FTmp.path() + u"/build/src/app";
    QDir().mkpath(build);
    // A read-only copy that carries its own folders stays portable.
    const QString shipped = FTmp.path() + u"/shipped";
    QDir().mkpath(shipped + u"/data");
    // The build tree with the shipped folders placed beside the program.
    const QString buildWithFiles = FTmp.path() + u"/buildWithFiles/src/app";
    QDir().mkpath(buildWithFiles + u"/lang");
    const QString user = FTmp.path() + u"/xdg/vidarro";
    const QString home = FTmp.path() + u"/home";
    const QString homeWithFiles = FTmp.path() + u"/homeWithFiles";
    QDir().mkpath(homeWithFiles + u"/profiles");
    const QString none;

    // With no share folder beside it and no override, a writable program folder is the root itself
    // and needs no separate source of shipped files.
    QTest::newRow("portable build tree") << build << true << none << build << none << true;
    QTest::newRow("read-only with shipped folders") << shipped << false << none << shipped << none << true;
    // The slash after "bin" must not disturb the search for the share folder, which starts from
    // the parent of the program folder.
    QTest::newRow("read-only installation")
        << prefix + u"/bin/" << false << none << user << prefix + u"/share/vidarro" << false;
    // Being writable is not enough to be portable: the share folder found beside "bin" marks an
    // installation, and user files then go to the user data folder.
    QTest::newRow("installation in a writable prefix")
        << prefix + u"/bin" << true << none << user << prefix + u"/share/vidarro" << false;
    // The folder "nothing" is never created, so there are no shipped folders to find. The root
    // falls back to the user data folder and the shared folder stays empty.
    QTest::newRow("read-only, nothing shipped")
        << shipped + u"/nothing" << false << none << user << none << false;
    QTest::newRow("VIDARRO_HOME, installed program")
        << prefix + u"/bin" << false << home << home << prefix + u"/share/vidarro" << false;
    QTest::newRow("VIDARRO_HOME, build tree") << build << true << home + u'/' << home << none << false;
    // The override moves the root away from the program, but the folders beside the program remain
    // useful as the shared source. The row above has none there, so its shared folder is empty.
    QTest::newRow("VIDARRO_HOME, build tree carrying the shipped folders")
        << buildWithFiles << true << home << home << buildWithFiles << false;
    // The profiles folder inside this home makes it complete in itself, so even the existing share
    // folder of the installation is not used.
    QTest::newRow("VIDARRO_HOME holding its own files")
        << prefix + u"/bin" << false << homeWithFiles << homeWithFiles << none << false;
    // An override that names the program folder changes nothing, and the result still counts as
    // portable.
    QTest::newRow("VIDARRO_HOME is the program folder") << build << true << build << build << none << true;
}

void TestAppParams::rootChoice() {
    QFETCH(QString, programDir);
    QFETCH(bool, writable);
    QFETCH(QString, home);
    QFETCH(QString, expectedRoot);
    QFETCH(QString, expectedShared);
    QFETCH(bool, portable);
    TAppRootInputs in;
    in.ProgramDir = programDir;
    in.HomeOverride = home;
    // The trailing slash is deliberate: the table expects the user data folder without it.
    in.UserDataDir = FTmp.path() + u"/xdg/vidarro/";
    in.ProgramDirWritable = writable;
    const TAppRoot root = ChooseAppRoot(in);
    QCOMPARE(root.AppDir, expectedRoot);
    QCOMPARE(root.SharedDir, expectedShared);
    QCOMPARE(root.Portable, portable);
}

void TestAppParams::homeOverridesProgramFolder() {
    // Even a portable program folder yields to VIDARRO_HOME, so tests and scripts run apart.
    const QString program = FTmp.path() + u"/prog";
    QDir().mkpath(program + u"/lang");
    TAppRootInputs in;
    in.ProgramDir = program;
    in.ProgramDirWritable = true;
    // On its own this program folder would be portable, being writable and holding "lang". The
    // "/." at the end of the override must be trimmed from the resulting root.
    in.HomeOverride = FTmp.path() + u"/isolated/.";
    in.UserDataDir = FTmp.path() + u"/xdg";
    const TAppRoot root = ChooseAppRoot(in);
    QCOMPARE(root.AppDir, FTmp.path() + u"/isolated");
    QVERIFY(!root.Portable);

    // A relative VIDARRO_HOME is taken from the working folder.
    in.HomeOverride = u"rel/home"_qs;
    QCOMPARE(ChooseAppRoot(in).AppDir, QDir::currentPath() + u"/rel/home");
}

void TestAppParams::startUpValues() {
    TAppParams ap;
    // Leftovers of an earlier state must not survive: the record is zeroed first.
    ap.LogDir = u"/tmp/old"_qs;
    ap.LanguageIni = u"Polish.ini"_qs;
    ap.KeepFileDates = true;
    ap.DarkStyle = true;
    ap.RunParams.bAutoConvert = true;
    ap.RunParams.Silent = 2;
    ap.ArrListOutputDirectories.append({true, u"/out"_qs});
    ap.MonospaceFont = {u"Consolas"_qs, 10};
    ap.SemiboldFont = u"Tahoma"_qs;

    // This overload takes the root and the temporary folder directly, so the test needs neither
    // VIDARRO_HOME nor a folder on disk.
    InitAppParams(ap, TAppRoot{FTmp.path() + u"/r", {}, true}, FTmp.path());
    QCOMPARE(ap.LogDir, QString());
    QCOMPARE(ap.LanguageIni, QString());
    QVERIFY(!ap.KeepFileDates);
    QVERIFY(!ap.DarkStyle);
    QCOMPARE(ap.RunParams, TRunParams{});
    QVERIFY(ap.ArrListOutputDirectories.isEmpty());
    QCOMPARE(ap.MonospaceFont, TFontParams{});
    QCOMPARE(ap.SemiboldFont, QString());

    // These defaults are not zero or empty, so they have to be assigned after the record has been
    // cleared.
    QCOMPARE(ap.ColorOK, TRgbColor(0xFF0000FF));
    QCOMPARE(ap.ColorError, TRgbColor(0xFFFF0000));
    QVERIFY(ap.DragAcceptDirectories);
    QVERIFY(ap.AcceptAllMediaFiles);
    QVERIFY(ap.OpenFileAfterIconClick);
    QCOMPARE(ap.FileAnalysis, faFull);
    QCOMPARE(ap.StyleName, u"Windows"_qs);
    QVERIFY(ap.SplitChapters);
    QVERIFY(ap.ScrollProgressToBottom);
}

void TestAppParams::programAtFileSystemRoot() {
    // A program in "/" gets the empty root, so joined paths stay single-slashed.
    TAppParams ap;
    // Both folders are trimmed before anything is joined to them: "/" becomes empty and "/tmp/"
    // becomes "/tmp".
    InitAppParams(ap, TAppRoot{u"/"_qs, {}, true}, u"/tmp/"_qs);
    QCOMPARE(ap.AppDir, QString());
    QCOMPARE(ap.ToolsDir, u"/tools"_qs);
    QCOMPARE(ap.ffmpeg, u"/tools/FFmpeg64/ffmpeg"_qs);
    QCOMPARE(ap.IniName, u"/vidmill.ini"_qs);
    QCOMPARE(ap.BatPreview, u"/tmp/vidmill_preview.bat"_qs);
}

void TestAppParams::prepareCreatesProfilesAndSeedsShippedFiles() {
    const QString shared = FTmp.path() + u"/seed/share";
    QVERIFY(writeFile(shared + u"/lang/Polish.ini", "shipped lang"));
    QVERIFY(writeFile(shared + u"/data/resolutions.txt", "shipped list"));
    QVERIFY(writeFile(shared + u"/profiles/Fast.ini", "shipped profile"));
    QVERIFY(writeFile(shared + u"/styles/Dark.qss", "shipped style"));
    const QString user = FTmp.path() + u"/seed/user";
    // This file exists before the seeding, so its shipped counterpart must not replace it. The
    // other three have no counterpart in the user's root and must be copied.
    QVERIFY(writeFile(user + u"/data/resolutions.txt", "user's own list"));

    TAppParams ap;
    InitAppParams(ap, TAppRoot{user, shared, false}, FTmp.path());
    // Filling the record must not put a file where the profiles folder belongs. An absent folder
    // is fine here, as PrepareAppDirs creates it in the next step.
    QVERIFY(!QFileInfo(ap.ProfilesDir).exists() || QFileInfo(ap.ProfilesDir).isDir());
    PrepareAppDirs(ap);
    QVERIFY(QFileInfo(ap.ProfilesDir).isDir());
    QCOMPARE(readFile(ap.LangDir + u"/Polish.ini"), QByteArray("shipped lang"));
    QCOMPARE(readFile(ap.ProfilesDir + u"/Fast.ini"), QByteArray("shipped profile"));
    QCOMPARE(readFile(ap.StylesDir + u"/Dark.qss"), QByteArray("shipped style"));
    // The user's edit stays.
    QCOMPARE(readFile(ap.ResolutionTxt), QByteArray("user's own list"));

    // A portable folder only gets its profiles folder.
    TAppParams portable;
    InitAppParams(portable, TAppRoot{FTmp.path() + u"/seed/portable", {}, true}, FTmp.path());
    // The shared folder is empty for this root, so there is nothing to copy and no language folder
    // appears.
    PrepareAppDirs(portable);
    QVERIFY(QFileInfo(portable.ProfilesDir).isDir());
    QVERIFY(!QFileInfo::exists(portable.LangDir));

    // A file in the way of the profiles folder is left alone and does not stop start-up.
    TAppParams blocked;
    InitAppParams(blocked, TAppRoot{FTmp.path() + u"/seed/blocked", {}, true}, FTmp.path());
    QVERIFY(writeFile(blocked.ProfilesDir, "not a folder"));
    PrepareAppDirs(blocked);
    QVERIFY(QFileInfo(blocked.ProfilesDir).isFile());
}

// The parts have fixed widths, so the names sort by time as plain text: hour 9 gives "09" and 42
// milliseconds give "042". Underscores stand where a time would normally have colons.
void TestAppParams::logDirTimeStamp_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded parts") << QDateTime(QDate(2022, 5, 17), QTime(9, 5, 3, 42))
                                  << u"2022-05-17@09_05_03.042"_qs;
    QTest::newRow("afternoon is 24-hour")
        << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)) << u"2026-12-31@23_59_59.999"_qs;
    QTest::newRow("midnight") << QDateTime(QDate(2023, 1, 1), QTime(0, 0, 0, 0))
                              << u"2023-01-01@00_00_00.000"_qs;
}

void TestAppParams::logDirTimeStamp() {
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    QCOMPARE(LogDirTimeStamp(time), expected);
    TAppParams ap;
    InitAppParams(ap, TAppRoot{FTmp.path(), {}, true}, u"/var/tmp/"_qs);
    // The temporary folder is given with a trailing slash, yet only one slash may stand before the
    // folder name. The same time is passed in twice, so both results carry the same stamp.
    QCOMPARE(MakeLogDirPath(ap, time), u"/var/tmp/Orlend_vidmill_"_qs + expected);
}

void TestAppParams::runParamsDefaultsAndClear() {
    TRunParams rp;
    QVERIFY(!rp.bAutoConvert);
    QVERIFY(!rp.bAutoClose);
    QCOMPARE(rp.Overwrite, opRename);
    QVERIFY(!rp.bOverwriteParams);
    QVERIFY(rp.OutFile.isEmpty());
    QVERIFY(rp.OutDir.isEmpty());
    QCOMPARE(rp.Silent, 0);

    // Each field checked above gets a value other than its default, so a field that Clear() forgot
    // would make the comparison with a fresh record fail.
    rp.bAutoConvert = rp.bAutoClose = rp.bOverwriteParams = true;
    rp.Overwrite = opSkip;
    rp.OutFile = u"out.mkv"_qs;
    rp.OutDir = u"/out"_qs;
    rp.Silent = 2;
    rp.Clear();
    QCOMPARE(rp, TRunParams{});
}

// The guiless main creates a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestAppParams)
#include "tst_appparams.moc"
