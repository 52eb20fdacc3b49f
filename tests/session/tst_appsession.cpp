// The application session: the start-up order, what it loads from the user's folders, and what
// the close order writes.
#include "base/core/Version.h"
#include "base/session/AppSession.h"
#include "base/session/DriverTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Creates missing parent folders and replaces an existing file. A failed open is recorded as a
// test failure but returns from this helper alone, so the calling test goes on.
void writeText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The text is written as UTF-8 behind a byte order mark.
    f.write(QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

} // namespace

// The tests share one temporary home folder, which init empties before each test and each data
// row, so a test has to write every user file it relies on.
class TestAppSession : public QObject {
    Q_OBJECT

    QTemporaryDir FHome;

    QString home(const QString& rel) const { return FHome.filePath(rel); }

private slots:
    void init() {
        QVERIFY(FHome.isValid());
        // This deletes the folder itself along with its contents, so it has to be created again
        // before a session uses it.
        QDir(FHome.path()).removeRecursively();
        QDir().mkpath(FHome.path());
        // Points the sessions at the temporary folder for the user's files; it must be set before
        // a session is constructed.
        qputenv("VIDARRO_HOME", FHome.path().toUtf8());
    }

    void statusOrder() {
        TAppSession session(FHome.path());
        QStringList statuses;
        TSessionHooks hooks;
        // The hooks capture local lists by reference, so those lists must live as long as start
        // can call the hooks.
        hooks.SetStatus = [&](const QString& text) { statuses << text; };
        QStringList steps;
        hooks.PrepareControls = [&] { steps << u"controls"_s; };
        hooks.ApplyLanguage = [&] { steps << u"language"_s; };
        hooks.ApplyStyle = [&] { steps << u"style"_s; };
        hooks.CommandLineRead = [&] { steps << u"command line"_s; };
        session.start(hooks);
        // The whole list is compared, so a status that is added, dropped or moved fails the test.
        // LastProfileFile is read after start, when the session has its paths.
        QCOMPARE(statuses,
                 QStringList({u"Initializing application parameters..."_s, u"Loading data files..."_s,
                              u"Preparing skins..."_s, u"Preparing controls..."_s,
                              u"Preparing images for dark mode..."_s, u"Applying default settings..."_s,
                              u"Loading encoder settings from\n\""_s + session.params().LastProfileFile +
                                  u"\" file..."_s,
                              u"Loading main application settings..."_s, u"Initializing controls..."_s,
                              u"Loading list of profiles..."_s, u"Applying visual style..."_s,
                              u"Finishing..."_s, u"Finished\nHave a nice day!"_s}));
        // The command line hook comes last, when controls, language and style are already done.
        QCOMPARE(steps, QStringList({u"controls"_s, u"language"_s, u"style"_s, u"command line"_s}));
        // The home folder is empty, so there is no settings file: the start counts as the first
        // and the read reports Missing, not an error.
        QVERIFY(session.isFirstStart());
        QCOMPARE(session.settingsRead(), TMainSettingsRead::Missing);
    }

    // The program's own command line is read by the session, last, for the windows and the
    // unattended run alike: its switches reach the parameters and the settings, and what it
    // leaves out is reported instead of lost.
    void readsTheCommandLine() {
        const QString clip = home(u"in/clip.mp4"_s);
        writeText(clip, u"not really a video"_s);
        TAppSession session(FHome.path());
        QStringList steps;
        TSessionHooks hooks;
        // The row count is taken inside the hook: "after: 1" shows that the files of the command
        // line were already in the list when the hook ran.
        hooks.CommandLineRead = [&] {
            steps << u"after: "_s + QString::number(session.fileList().rowCount());
        };
        const QString lst = home(u"files.lst"_s);
        // The list file exists, but its one entry names a file that does not, so the list is read
        // and adds nothing.
        writeText(lst, home(u"gone.mkv"_s) + u"\r\n"_s);
        session.start(hooks, {u"-autoconvert"_s, u"-html"_s, u"-profile=NoSuchProfile"_s, u"-bogus"_s,
                              u"-export="_s + home(u"out.sh"_s), home(u"missing.mp4"_s), lst, clip});
        const TAppParams& ap = session.params();
        QVERIFY(ap.RunParams.bAutoConvert);
        QCOMPARE(ap.RunParams.ExportFile, home(u"out.sh"_s));
        QVERIFY(session.state().checked(u"chSaveHtml"_s));
        // Of missing.mp4, the list file and the clip, just the clip becomes a row.
        QCOMPARE(session.fileList().rowCount(), 1);
        QCOMPARE(steps, QStringList{u"after: 1"_s});
        const TCommandLineReport& report = session.commandLineReport();
        QCOMPARE(report.MissingProfiles, QStringList{u"NoSuchProfile"_s});
        // The unknown switch, the missing file and the list's missing entry make three. The
        // unknown profile is not among them; it has its own list in MissingProfiles.
        QCOMPARE(report.Ignored.size(), 3);
        QCOMPARE(report.Ignored.at(0).Arg, u"-bogus"_s);
        QCOMPARE(report.Ignored.at(0).Why, TIgnoredArgument::UnknownOption);
        // An empty ListFile marks something given directly on the command line and not through a
        // list.
        QVERIFY(report.Ignored.at(0).ListFile.isEmpty());
        QCOMPARE(report.Ignored.at(1).Arg, home(u"missing.mp4"_s));
        QCOMPARE(report.Ignored.at(1).Why, TIgnoredArgument::Missing);
        // An entry of a list file is told about like an argument, naming its list.
        QCOMPARE(report.Ignored.at(2).Arg, home(u"gone.mkv"_s));
        QCOMPARE(report.Ignored.at(2).Why, TIgnoredArgument::Missing);
        QCOMPARE(report.Ignored.at(2).ListFile, lst);
        // A list file is reported even when it added no file, here with Added at 0.
        QCOMPARE(report.ListFiles.size(), 1);
        QCOMPARE(report.ListFiles.at(0).ListFile, lst);
        QCOMPARE(report.ListFiles.at(0).Added, 0);
    }

    // The user's value lists, tool keys and language reach the state of the run.
    void loadsUserFiles() {
        // This first session just supplies the paths of the user's files. The files are then
        // written there, and a second session has to find them.
        TAppSession probe(FHome.path());
        probe.start();
        const TAppParams& ap = probe.params();
        writeText(ap.ResolutionTxt, u"[scaleH=333]\r\n"_s);
        // Entry b is switched off with Active=0. Both entries are kept in the parameters, but the
        // combo box offers the active one alone, and "/srv/out/" appears there without its closing
        // slash.
        writeText(ap.ListFile_Directories,
                  u"[a]\r\nValue=[/srv/out/]\r\n[b]\r\nActive=0\r\nValue=[/srv/old]\r\n"_s);
        const QString tool = home(u"mytools/ffmpeg-wrapper"_s);
        writeText(tool, u"#!/bin/sh\n"_s);
        writeText(
            QDir(ap.LangDir).filePath(u"Plain.ini"_s),
            u"[INFO]\r\nLangName_InEnglish=Plain\r\nLangName_Native=Plain\r\n[MAIN]\r\nReady=Waiting\r\n"_s);
        // Left=0 matters: a settings file with Left=1 still counts as a first start, as the rows
        // of firstStartLanguage show.
        writeText(ap.IniName, u"[MAIN]\r\nLeft=0\r\nffmpeg="_s + tool + u"\r\nLanguageIni=Plain.ini\r\n"_s);

        TAppSession session(FHome.path());
        session.start();
        QVERIFY(!session.isFirstStart());
        QCOMPARE(session.settingsRead(), TMainSettingsRead::Read);
        // The bracketed line of the resolution file is turned into a readable item of the combo
        // box.
        QVERIFY(session.state().items(u"cbResolution"_s).contains(u"| Scale to height: 333"_s));
        QCOMPARE(session.params().ArrListOutputDirectories.size(), 2);
        QCOMPARE(session.state().items(u"cbOutDir"_s), QStringList({u"/srv/out"_s}));
        QCOMPARE(session.params().ffmpeg, tool);
        // The tool path has to arrive in the build environment too, not just in the parameters.
        QCOMPARE(session.buildEnvironment().FFmpegPath, tool);
        QCOMPARE(session.params().LanguageIni, u"Plain.ini"_s);
        QCOMPARE(session.strings().Main.Ready, u"Waiting"_s);
        // The file is called Plain.ini, so the lookup must ignore case.
        QVERIFY(session.languages().GetItemByShortFileName(u"plain.ini"_s) != nullptr);
    }

    void closeSavesUnlessAutoClose_data() {
        QTest::addColumn<bool>("autoClose");
        QTest::newRow("normal close") << false;
        QTest::newRow("unattended, closing itself") << true;
    }
    void closeSavesUnlessAutoClose() {
        QFETCH(bool, autoClose);
        TAppSession session(FHome.path());
        session.start();
        // Set after start, so it is close that has to look at the flag.
        session.params().RunParams.bAutoClose = autoClose;
        session.params().ArrListOutputDirectories = {{true, u"/srv/a"_s}};
        const TSessionCloseResult r = session.close();
        QVERIFY(r.ValueLists.ok());
        // The value lists are saved in both cases; the flag holds back the main settings and the
        // last session's profile.
        QVERIFY(QFileInfo::exists(session.params().ListFile_Directories));
        // The home folder began empty, and the row with auto-close shows that start does not
        // create these files, so finding them means that close wrote them.
        QCOMPARE(QFileInfo::exists(session.params().IniName), !autoClose);
        QCOMPARE(QFileInfo::exists(session.params().LastProfileFile), !autoClose);
        if (!autoClose) {
            QVERIFY2(r.MainSettings.ok(), qPrintable(r.MainSettings.message()));
            QVERIFY(r.LastSession.ok());
        }
    }

    // A first start (no settings file) takes the language file of the system's language from the
    // shipped files, which an installed program copies into the user's folder first; a later
    // start keeps the language of the settings file.
    void firstStartLanguage_data() {
        // A null settings text stands for no settings file at all; any other text is written below
        // [MAIN].
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("languageIni");
        QTest::addColumn<QString>("ready");
        QTest::newRow("German system") << u"de_DE"_s << QString() << u"German.ini"_s << u"Bereit"_s;
        // The language decides, not the country: de_AT leads to the same file as de_DE, and es_MX
        // to the Spanish one.
        QTest::newRow("Austrian German") << u"de_AT"_s << QString() << u"German.ini"_s << u"Bereit"_s;
        QTest::newRow("French system") << u"fr_FR"_s << QString() << u"French.ini"_s << u"Prêt"_s;
        QTest::newRow("Polish system") << u"pl_PL"_s << QString() << u"Polish.ini"_s << u"Gotowy"_s;
        QTest::newRow("Mexican Spanish") << u"es_MX"_s << QString() << u"Spanish.ini"_s << u"Listo"_s;
        // With no matching file the name stays empty and the built-in English text is used.
        QTest::newRow("language without a file") << u"ja_JP"_s << QString() << QString() << u"Ready"_s;
        QTest::newRow("English system") << u"en_US"_s << QString() << u"English.ini"_s << u"Ready"_s;
        QTest::newRow("settings file decides")
            << u"de_DE"_s << u"Left=0\r\nLanguageIni=French.ini\r\n"_s << u"French.ini"_s << u"Prêt"_s;
        // A settings file without a language entry is not a first start, so the German system
        // locale is not consulted and the built-in text remains.
        QTest::newRow("settings file without a language")
            << u"de_DE"_s << u"Left=0\r\n"_s << QString() << u"Ready"_s;
        // Left=1 makes the start a first one although the file exists, so the system locale picks
        // French.
        QTest::newRow("settings file that is no first start marker")
            << u"fr_FR"_s << u"Left=1\r\n"_s << u"French.ini"_s << u"Prêt"_s;
    }
    void firstStartLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, settings);
        QFETCH(QString, languageIni);
        QFETCH(QString, ready);
        // An installed program: <prefix>/bin with the shipped files in <prefix>/share/vidarro.
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        // The environment variable must name the source folder that holds the shipped language
        // files.
        const QDir shipped(qEnvironmentVariable("VIDARRO_SOURCE_DIR") + u"/share/vidarro/lang"_s);
        const QStringList files = shipped.entryList({u"*.ini"_s}, QDir::Files);
        // Stops the test early if the folder was not found; otherwise an empty list would be
        // copied and the rows would fail for a misleading reason.
        QVERIFY(files.contains(u"German.ini"_s));
        QVERIFY(QDir().mkpath(prefix.filePath(u"share/vidarro/lang"_s)));
        QVERIFY(QDir().mkpath(prefix.filePath(u"bin"_s)));
        for (const QString& f : files)
            QVERIFY(QFile::copy(shipped.filePath(f), prefix.filePath(u"share/vidarro/lang/"_s + f)));
        if (!settings.isNull())
            writeText(home(u"vidmill.ini"_s), u"[MAIN]\r\n"_s + settings);

        // The session is given the bin folder as the program's place, so it has to find the
        // shipped files through the neighbouring share folder.
        TAppSession session(prefix.filePath(u"bin"_s));
        // Must come before start, because start chooses the language. It also keeps the result
        // independent of the machine's own locale.
        session.setSystemLocale(QLocale(locale));
        session.start();
        QCOMPARE(session.isFirstStart(), settings.isNull() || settings.startsWith(u"Left=1"_s));
        // The language folder in use is the copy in the user's home, not the shipped one.
        QCOMPARE(session.params().LangDir, home(u"lang"_s));
        QCOMPARE(session.params().LanguageIni, languageIni);
        QCOMPARE(session.strings().Main.Ready, ready);
        // Equal counts show that each shipped file was copied and also loaded as a language.
        QCOMPARE(session.languages().Items.size(), files.size());
    }

    void ffmpegMissingText() {
        // Default strings give the English texts, so no session or language file is needed.
        const TDriverTexts t = MakeDriverTexts(TAppStrings());
        QVERIFY(t.FFmpegMissing.startsWith(u"Could not find FFmpeg encoder!\n\nRemember to extract ALL files "
                                           u"from the original ZIP archive (Vidarro.zip)."_s));
        QVERIFY(t.FFmpegMissing.contains(u"latest version of Vidarro from "_s));
        // The %s must still be there, since the file name is filled in later.
        QCOMPARE(t.CannotDeleteFile, u"Cannot delete file:\n\n%s"_s);
    }
};

QTEST_GUILESS_MAIN(TestAppSession)
#include "tst_appsession.moc"
