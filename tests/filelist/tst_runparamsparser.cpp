/*
 * Checks ParseRunParams, which turns command line arguments into run parameters, tool paths,
 * settings and file list rows. The short form takes TAppParams and a set of callbacks for profiles
 * and ignored arguments; the long form also works on a TSettingsState and a TFileListModel and can
 * report ignored arguments and list files read. Arguments are handled in order, with later
 * switches overriding earlier ones. Relative paths are resolved against the current folder at the
 * time of parsing, so tests set that folder first and build their files below it.
 */
#include "base/core/AppParams.h"
#include "base/core/ToolLocators.h"
#include "base/driver/OutputNaming.h"
#include "base/filelist/FileListModel.h"
#include "base/filelist/RunParamsParser.h"
#include "base/state/SettingsState.h"

#include "RunUnprivileged.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using TestSupport::touch;

} // namespace

class TestRunParamsParser : public QObject {
    Q_OBJECT
private slots:
    // Gives each test function and data row an empty folder and makes it the current one, since
    // relative arguments are taken from there. FRoot keeps its path for building the expected
    // values.
    void init() {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FRoot = FDir->path();
        QDir::setCurrent(FRoot);
    }

    void unattendedCall() {
        const QString a = touch(FRoot + u"/in/a.mp4"_s);
        const QString b = touch(FRoot + u"/in/b.mkv"_s);
        touch(FRoot + u"/Out/b.mp4"_s); // exists already: skipped
        TAppParams ap;
        TSettingsState state;
        TFileListModel list;
        // A whole batch call: switches first, then two inputs. The outdir value arrives with
        // quotes and a closing slash, and both must be gone from OutDir.
        ParseRunParams({u"-autoconvert"_s, u"-autoclose"_s, u"-silent=noerrors"_s,
                        u"-outdir=\"%1/Out/\""_s.arg(FRoot), u"-overwrite=skip"_s, a, b},
                       ap, state, list, {});
        const TRunParams& rp = ap.RunParams;
        QVERIFY(rp.bAutoConvert);
        QVERIFY(rp.bAutoClose);
        // Silent has three levels here: 0 is off, 1 comes from a plain -silent or true, and 2 from
        // noerrors or the number 2.
        QCOMPARE(rp.Silent, 2);
        QVERIFY(rp.bOverwriteParams);
        QCOMPARE(rp.Overwrite, opSkip);
        QCOMPARE(rp.OutDir, FRoot + u"/Out"_s);
        QVERIFY(rp.OutFile.isEmpty());
        QCOMPARE(list.rowCount(), 2);

        // The naming of that run: both into Out, the existing output skipped.
        TOutputNamingContext ctx;
        // Naming needs both sources: the general settings from the state and the overrides of this
        // run, among them the output folder and the overwrite choice.
        ctx.Settings = TOutputNamingSettings::fromState(state);
        ctx.Run = rp;
        QString status = u"OK"_s, error;
        // Out holds no a.mp4 yet, so the name is free. The folder comes from the run parameters,
        // the base name from the row and the extension from the argument.
        QCOMPARE(GetOutputFileName(list.row(0), u".mp4"_s, false, status, error, 0, 0, ctx),
                 FRoot + u"/Out/a.mp4"_s);
        QVERIFY(error.isEmpty());
        TOutputNamingEffects fx;
        // For b.mkv the target Out/b.mp4 exists. The path is still returned, so the caller must
        // look at Outcome, or at the status changed from OK to Skipped, to learn that nothing
        // should be written.
        QCOMPARE(GetOutputFileName(list.row(1), u".mp4"_s, false, status, error, 0, 0, ctx, &fx),
                 FRoot + u"/Out/b.mp4"_s);
        QCOMPARE(fx.Outcome, TNamingOutcome::Skip);
        QCOMPARE(status, u"Skipped"_s);
    }

    void switches_data() {
        QTest::addColumn<QStringList>("args");
        // Needed next to the value because 0 is both the default and the choice to rename. The
        // flag tells "-overwrite=0" from no switch at all.
        QTest::addColumn<bool>("overwriteGiven");
        QTest::addColumn<int>("overwrite");
        QTest::addColumn<int>("silent");
        QTest::addColumn<QString>("outFile");
        QTest::addColumn<QString>("outDir");
        QTest::newRow("nothing") << QStringList() << false << 0 << 0 << QString() << QString();
        QTest::newRow("overwrite words")
            << QStringList{u"-Overwrite=Overwrite"_s} << true << 1 << 0 << QString() << QString();
        // Blanks around the argument and the letter case of switch and value make no difference.
        QTest::newRow("overwrite true")
            << QStringList{u" -OVERWRITE=true "_s} << true << 1 << 0 << QString() << QString();
        QTest::newRow("overwrite 2") << QStringList{u"-overwrite=2"_s} << true << 2 << 0 << QString()
                                     << QString();
        QTest::newRow("rename 0") << QStringList{u"-overwrite=0"_s} << true << 0 << 0 << QString()
                                  << QString();
        // An unknown value counts as if the switch had not been given, so the flag stays false.
        QTest::newRow("overwrite junk")
            << QStringList{u"-overwrite=maybe"_s} << false << 0 << 0 << QString() << QString();
        // Both pairs end on their last switch: rename gives 0 after skip, and false takes back the
        // plain -silent. The overwrite flag stays true because a valid choice was made.
        QTest::newRow("later wins") << QStringList{u"-overwrite=skip"_s, u"-overwrite=rename"_s, u"-silent"_s,
                                                   u"-silent=false"_s}
                                    << true << 0 << 0 << QString() << QString();
        QTest::newRow("silent alone")
            << QStringList{u"-SILENT"_s} << false << 0 << 1 << QString() << QString();
        QTest::newRow("silent true") << QStringList{u"-silent=TRUE"_s} << false << 0 << 1 << QString()
                                     << QString();
        QTest::newRow("silent 2") << QStringList{u"-silent=2"_s} << false << 0 << 2 << QString() << QString();
        // 3 is beyond the known levels and leaves the default 0 instead of being stored.
        QTest::newRow("silent junk") << QStringList{u"-silent=3"_s} << false << 0 << 0 << QString()
                                     << QString();
        // Quotes are taken out wherever they stand in the value, here in front of the extension,
        // while the letter case of the file name is kept.
        QTest::newRow("outfile keeps case, quotes go") << QStringList{u"-OutFile=\"My Result\".MKV"_s}
                                                       << false << 0 << 0 << u"My Result.MKV"_s << QString();
        // The closing "/." is cleaned off, so the folder never ends in a slash or dot when names
        // are appended to it. The blank inside stays.
        QTest::newRow("outdir trail") << QStringList{u"-outdir=/data/Out Dir/."_s} << false << 0 << 0
                                      << QString() << u"/data/Out Dir"_s;
        // The argument is split at its first equals sign, so later ones belong to the value.
        QTest::newRow("value after first =")
            << QStringList{u"-outfile=a=b.mp4"_s} << false << 0 << 0 << u"a=b.mp4"_s << QString();
    }
    void switches() {
        QFETCH(QStringList, args);
        QFETCH(bool, overwriteGiven);
        QFETCH(int, overwrite);
        QFETCH(int, silent);
        QFETCH(QString, outFile);
        QFETCH(QString, outDir);
        TAppParams ap;
        // The short form is enough because none of these switches touches the settings or the
        // list. The callbacks are left unset.
        ParseRunParams(args, ap, TRunParamsActions{});
        QCOMPARE(ap.RunParams.bOverwriteParams, overwriteGiven);
        QCOMPARE(int(ap.RunParams.Overwrite), overwrite);
        QCOMPARE(ap.RunParams.Silent, silent);
        QCOMPARE(ap.RunParams.OutFile, outFile);
        QCOMPARE(ap.RunParams.OutDir, outDir);
        // None of the rows holds -autoconvert or -autoclose, so both must keep their default.
        QVERIFY(!ap.RunParams.bAutoConvert && !ap.RunParams.bAutoClose);
    }

    void ownSwitches() {
        TAppParams ap;
        // Help and version are given with two dashes, the others with one, and letter case does
        // not matter for either kind.
        ParseRunParams({u"-NoGui"_s, u"-export=\"/tmp/my run.sh\""_s, u"--help"_s, u"--VERSION"_s}, ap,
                       TRunParamsActions{});
        QVERIFY(ap.RunParams.bNoGui);
        QCOMPARE(ap.RunParams.ExportFile, u"/tmp/my run.sh"_s);
        QVERIFY(ap.RunParams.bShowHelp);
        QVERIFY(ap.RunParams.bShowVersion);
        QVERIFY(RunParamsUsage(u"vidarro"_s).contains(u"-autoconvert"_s));
    }

    void profiles() {
        const QString profilesDir = FRoot + u"/profiles"_s;
        touch(profilesDir + u"/fast.ini"_s);
        touch(profilesDir + u"/My Settings.INI"_s);
        TAppParams ap;
        ap.ProfilesDir = profilesDir;
        QStringList loaded;
        int defaults = 0;
        TRunParamsActions act;
        // The callbacks just record, so the test sees which path would be loaded and how often the
        // defaults would be set.
        act.LoadProfile = [&](const QString& f) { loaded << f; };
        act.SetDefaultEncoderSettings = [&] { ++defaults; };

        // Five cases in one call: "fast" gets .ini added, the quoted name with its own .INI is
        // taken as it is, "missing" has no file and calls nothing, "Default" in any case asks for
        // the default settings, and an empty value does nothing. That makes two loads and one
        // reset.
        ParseRunParams({u"-profile=fast"_s, u"-PROFILE=\"My Settings.INI\""_s, u"-profile=missing"_s,
                        u"-profile=Default"_s, u"-profile="_s},
                       ap, act);
        QCOMPARE(loaded, (QStringList{profilesDir + u"/fast.ini"_s, profilesDir + u"/My Settings.INI"_s}));
        QCOMPARE(defaults, 1);

        // A fast.ini in the working folder comes first; a path with a folder is not looked up.
        touch(FRoot + u"/fast.ini"_s);
        // Emptied so that the next comparison sees the second call alone.
        loaded.clear();
        ParseRunParams({u"-profile=fast.ini"_s, u"-profile=sub/fast"_s}, ap, act);
        // The file in the working folder is passed on as the bare name it was given by, not as an
        // absolute path. "sub/fast" has no file behind it and adds nothing.
        QCOMPARE(loaded, QStringList{u"fast.ini"_s});
    }

    void defaultProfileResetsState() {
        TAppParams ap;
        TSettingsState state;
        // An untouched state supplies the expected default, so the test does not depend on its
        // number.
        const TSettingsState fresh;
        // The check on the return value makes sure the setting took hold before the profile is
        // asked to reset it.
        QVERIFY(state.setItemIndex(u"cbVideoEncoder"_s, 4));
        TFileListModel list;
        ParseRunParams({u"-profile=default"_s}, ap, state, list, {});
        QCOMPARE(state.itemIndex(u"cbVideoEncoder"_s), fresh.itemIndex(u"cbVideoEncoder"_s));
    }

    void html() {
        TAppParams ap;
        TSettingsState state;
        TFileListModel list;
        // The same state is used for the three calls, so each starts from the result of the one
        // before: on, then off, then on again.
        ParseRunParams({u"-html"_s}, ap, state, list, {});
        QVERIFY(state.checked(u"chSaveHtml"_s));
        ParseRunParams({u"-HTML=false"_s}, ap, state, list, {});
        QVERIFY(!state.checked(u"chSaveHtml"_s));
        // The three values are applied in turn, so the last one, 1, decides.
        ParseRunParams({u"-html=TRUE"_s, u"-html=0"_s, u"-html=1"_s}, ap, state, list, {});
        QVERIFY(state.checked(u"chSaveHtml"_s));
    }

    void tools() {
        const QString tools = FRoot + u"/Tools"_s;
        // ToolFileName gives the program's file name, so the test need not spell it out. The file
        // is placed in the FFmpeg subfolder, where -tools is expected to find it.
        const QString ffmpeg = touch(tools + u"/FFmpeg/"_s + ToolFileName(TToolKind::FFmpeg));
        TAppParams ap;
        ap.ffmpeg = u"/old/ffmpeg"_s;
        ap.ffplay = u"/old/ffplay"_s;
        ap.ffprobe = u"/old/ffprobe"_s;
        ap.MediaInfoDll = u"/old/mi"_s;
        // The folder holds just ffmpeg. Tools that are not found there keep their former path
        // instead of being cleared.
        ParseRunParams({u"-tools=%1/Tools/"_s.arg(FRoot)}, ap, TRunParamsActions{});
        QCOMPARE(ap.ToolsDir, tools);
        QCOMPARE(ap.ffmpeg, ffmpeg);
        QCOMPARE(ap.ffplay, u"/old/ffplay"_s);
        QCOMPARE(ap.ffprobe, u"/old/ffprobe"_s);
        QCOMPARE(ap.MediaInfoDll, u"/old/mi"_s);

        // A missing folder and a missing program both leave the earlier values in place, so a
        // mistyped option does not lose a working path.
        ParseRunParams({u"-tools=%1/none"_s.arg(FRoot), u"-ffplay=%1/none/ffplay"_s.arg(FRoot)}, ap,
                       TRunParamsActions{});
        QCOMPARE(ap.ToolsDir, tools);
        QCOMPARE(ap.ffplay, u"/old/ffplay"_s);

        const QString player = touch(FRoot + u"/my player"_s);
        const QString lib = touch(FRoot + u"/libmi.so"_s);
        // The first path contains a blank and is wrapped in quotes, which must not become part of
        // it.
        ParseRunParams(
            {u"-FFPLAY=\"%1\""_s.arg(player), u"-mediainfo=%1"_s.arg(lib), u"-ffmpeg=%1"_s.arg(FRoot)}, ap,
            TRunParamsActions{});
        QCOMPARE(ap.ffplay, player);
        QCOMPARE(ap.MediaInfoDll, lib);
        QCOMPARE(ap.ffmpeg, ffmpeg); // a folder is no program
    }

    void fileArguments() {
        const QString a = touch(FRoot + u"/v/a.mp4"_s);
        const QString b = touch(FRoot + u"/v/b.mkv"_s);
        const QString dashed = touch(FRoot + u"/-x.avi"_s);
        touch(FRoot + u"/v/notes.txt"_s);
        // The list names b before a, the reverse of their sorted order, so the expected rows show
        // that list order is kept.
        const QString lst = touch(FRoot + u"/files.LST"_s, (b + u"\r\n"_s + a + u"\r\n"_s).toUtf8());
        TAppParams ap;
        TSettingsState state;
        TFileListModel list;
        // The folder, the pattern, the missing file, the text file and the blank argument give no
        // rows; patterns are not expanded. The list adds b and a, the repeated a is dropped, and
        // "-x.avi" is added although it starts with a dash, since a file of that name exists.
        ParseRunParams({FRoot + u"/v"_s, FRoot + u"/v/*.mp4"_s, FRoot + u"/v/missing.mp4"_s,
                        FRoot + u"/v/notes.txt"_s, u"  "_s, lst, a, u"-x.avi"_s},
                       ap, state, list, {});
        QStringList names;
        for (const TFileListRow& r : list.rows())
            names << r.FileName;
        QCOMPARE(names, (QStringList{u"b.mkv"_s, u"a.mp4"_s, u"-x.avi"_s}));
        QCOMPARE(list.GetNgFullFileName(2), dashed);
        // File arguments must not alter any run parameter, so the whole struct is compared with a
        // fresh one.
        QCOMPARE(ap.RunParams, TRunParams{});
    }

    void relativePathsFromWorkingFolder() {
        const QString work = FRoot + u"/work"_s;
        touch(work + u"/bin/ffmpeg"_s);
        touch(work + u"/bin/ffplay"_s);
        touch(work + u"/lib/mi.so"_s);
        touch(work + u"/Tools/FFmpeg/"_s + ToolFileName(TToolKind::FFmpeg));
        touch(work + u"/v/a.mp4"_s);
        touch(work + u"/v/b.mkv"_s);
        // The list lies in lists/, but its entries are relative to the working folder one level
        // up. Resolving them against the list's own folder would find neither file.
        touch(work + u"/lists/files.lst"_s, "v/b.mkv\r\n./v/../v/a.mp4\r\n");
        QVERIFY(QDir::setCurrent(work));
        TAppParams ap;
        TSettingsState state;
        TFileListModel list;
        // One argument of each kind that carries a path. The output paths and run.sh do not exist
        // and are made absolute all the same, whereas the tool paths must exist to be accepted.
        ParseRunParams({u"-outdir=out/"_s, u"-outfile=sub/../sub/x.mkv"_s, u"-ffmpeg=bin/ffmpeg"_s,
                        u"-ffplay=./bin/ffplay"_s, u"-mediainfo=lib/mi.so"_s, u"-export=run.sh"_s,
                        u"lists/files.lst"_s, u"v/a.mp4"_s},
                       ap, state, list, {});
        QCOMPARE(ap.RunParams.OutDir, work + u"/out"_s);
        // A name with a folder part is made absolute and cleaned: sub/../sub/x.mkv becomes
        // sub/x.mkv below the working folder.
        QCOMPARE(ap.RunParams.OutFile, work + u"/sub/x.mkv"_s);
        QCOMPARE(ap.ffmpeg, work + u"/bin/ffmpeg"_s);
        QCOMPARE(ap.ffplay, work + u"/bin/ffplay"_s);
        QCOMPARE(ap.MediaInfoDll, work + u"/lib/mi.so"_s);
        QCOMPARE(ap.RunParams.ExportFile, work + u"/run.sh"_s);
        // List entries are taken from the working folder too, like the command line's files.
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.GetNgFullFileName(0), work + u"/v/b.mkv"_s);
        QCOMPARE(list.GetNgFullFileName(1), work + u"/v/a.mp4"_s);

        ParseRunParams({u"-tools=Tools/."_s, u"-outfile=x.mkv"_s}, ap, state, list, {});
        QCOMPARE(ap.ToolsDir, work + u"/Tools"_s);
        // Finding ffmpeg through -tools replaces the path set by -ffmpeg in the call before.
        QCOMPARE(ap.ffmpeg, work + u"/Tools/FFmpeg/"_s + ToolFileName(TToolKind::FFmpeg));
        // A bare name is left for naming: it goes into the output folder or beside the input.
        QCOMPARE(ap.RunParams.OutFile, u"x.mkv"_s);

        // Nothing of it depends on the folder the program is in later.
        QVERIFY(QDir::setCurrent(FRoot));
        QCOMPARE(ap.ToolsDir, work + u"/Tools"_s);
    }

    void ignoredArguments() {
        touch(FRoot + u"/v/a.mp4"_s);
        touch(FRoot + u"/v/tape.dv"_s);
        touch(FRoot + u"/v/notes.txt"_s);
        // A list file with an entry of each kind, the listed ones among them added no row.
        const QString lst =
            touch(FRoot + u"/mixed.lst"_s, "v/gone.mp4\r\n\r\nv/notes.txt\r\nv\r\nv/a.mp4\r\nv/tape.dv\r\n");
        // Blank lines alone: the list reads without error and adds nothing, so it is reported with
        // a count of 0 and no ignored entries.
        const QString empty = touch(FRoot + u"/empty.lst"_s, "\r\n  \r\n");
        TAppParams ap;
        TSettingsState state;
        TFileListModel list;
        QStringList lines;
        QList<TListFileRead> reads;
        TRunParamsReport report;
        // listFile tells where the argument stood and changes the wording: entries of a list name
        // that list, arguments of the command line do not.
        report.Ignored = [&](const QString& arg, TIgnoredArgument why, const QString& listFile) {
            lines << IgnoredArgumentText(arg, why, listFile);
        };
        report.ListFileRead = [&](const TListFileRead& read) { reads << read; };
        // Eight lines are expected: five from the command line and three from mixed.lst. The known
        // switches, the repeated a.mp4, the blank line and the list entries already in the model
        // produce none.
        ParseRunParams({u"v"_s, u"v/*.mp4"_s, u"v/missing.mkv"_s, u"v/notes.txt"_s, u"-html"_s, u"-html=0"_s,
                        u"-autoconvert"_s, u"-outdri=x"_s, u"v/tape.dv"_s, u"v/a.mp4"_s, u"v/a.mp4"_s,
                        u"mixed.lst"_s, empty},
                       ap, state, list, {}, report);
        // The shared middle of the messages for list entries, from the quote closing the entry's
        // name to the colon before the reason.
        const QString in = u"\" in list file \""_s + lst + u"\": "_s;
        // The argument is quoted as it was typed, not as resolved. Only the missing list entry
        // also names the working folder, because that is where its relative path was looked for.
        QCOMPARE(lines, (QStringList{u"Ignored \"v\": a folder, not a file"_s,
                                     u"Ignored \"v/*.mp4\": no such file"_s,
                                     u"Ignored \"v/missing.mkv\": no such file"_s,
                                     u"Ignored \"v/notes.txt\": not a supported media file type"_s,
                                     u"Ignored \"-outdri=x\": unknown option"_s,
                                     u"Ignored \"v/gone.mp4"_s + in +
                                         u"no such file in the working folder \""_s + FRoot + u'"',
                                     u"Ignored \"v/notes.txt"_s + in + u"not a supported media file type"_s,
                                     u"Ignored \"v"_s + in + u"a folder, not a file"_s}));
        QCOMPARE(list.rowCount(), 2);
        // tape.dv stands before a.mp4 on the command line, and the rows keep that order.
        QCOMPARE(list.row(0).FileName, u"tape.dv"_s);
        // Files already listed are no fault of the list; both lists added nothing.
        QCOMPARE(reads.size(), 2);
        // Reads arrive in argument order, so index 0 is mixed.lst. Its two usable entries were
        // listed before, hence an Added count of 0 without an error.
        QCOMPARE(reads.at(0).ListFile, lst);
        QCOMPARE(reads.at(0).Added, 0);
        QVERIFY(reads.at(0).Error.isEmpty());
        QCOMPARE(reads.at(1).ListFile, empty);
        QCOMPARE(reads.at(1).Added, 0);
    }

    void dotIsWorkingFolder_data() {
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("sub"); // below the working folder
        QTest::newRow("outdir .") << u"-outdir=."_s << QString();
        QTest::newRow("outdir ./") << u"-outdir=./"_s << QString();
        QTest::newRow("outdir quoted .") << u"-outdir=\".\""_s << QString();
        QTest::newRow("outdir out/.") << u"-outdir=out/."_s << u"/out"_s;
        // The parent of the working folder, so the expected path is FRoot itself once "/work/.."
        // is cleaned.
        QTest::newRow("outdir ..") << u"-outdir=.."_s << u"/.."_s;
    }
    void dotIsWorkingFolder() {
        QFETCH(QString, arg);
        QFETCH(QString, sub);
        const QString work = FRoot + u"/work"_s;
        // The folder must exist before it can become the current one. The out folder below it is
        // not created, as -outdir does not need it to exist.
        QVERIFY(QDir().mkpath(work));
        QVERIFY(QDir::setCurrent(work));
        TAppParams ap;
        ParseRunParams({arg}, ap, TRunParamsActions{});
        // The expected path is cleaned as well, so an empty sub gives the working folder itself
        // and the two dots are resolved.
        QCOMPARE(ap.RunParams.OutDir, QDir::cleanPath(work + sub));
    }

    void toolsDotIsWorkingFolder() {
        const QString tools = FRoot + u"/Tools"_s;
        const QString ffmpeg = touch(tools + u"/FFmpeg/"_s + ToolFileName(TToolKind::FFmpeg));
        QVERIFY(QDir::setCurrent(tools));
        TAppParams ap;
        QStringList ignored;
        TRunParamsActions actions;
        // The callback of the short form gets the argument and the reason but no list file.
        actions.Ignored = [&](const QString& arg, TIgnoredArgument) { ignored << arg; };
        // "." must turn into the full path of the current folder before the programs are looked
        // for, so that ToolsDir stays valid when the current folder changes.
        ParseRunParams({u"-tools=."_s}, ap, actions);
        QCOMPARE(ap.ToolsDir, tools);
        QCOMPARE(ap.ffmpeg, ffmpeg);
        QVERIFY(ignored.isEmpty());
    }

    void toolOptionsNamingNothing_data() {
        // The line column is the full message, or empty where the option must be accepted or
        // passed over in silence. Messages repeat the argument as typed, with its letter case and
        // quotes.
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("line"); // empty: no line
        QTest::newRow("ffmpeg missing")
            << u"-ffmpeg=bin/ffmpge"_s
            << u"Ignored \"-ffmpeg=bin/ffmpge\": no such file; the program is looked for in the usual places"_s;
        // bin exists but is a folder, which for a program option is as good as no file.
        QTest::newRow("ffplay folder")
            << u"-FFPLAY=bin"_s
            << u"Ignored \"-FFPLAY=bin\": no such file; the program is looked for in the usual places"_s;
        QTest::newRow("mediainfo missing")
            << u"-mediainfo=\"lib/mi.so\""_s
            << u"Ignored \"-mediainfo=\"lib/mi.so\"\": no such file; the program is looked for in the usual places"_s;
        QTest::newRow("tools missing")
            << u"-tools=Tols"_s
            << u"Ignored \"-tools=Tols\": no such folder; the programs are looked for in the usual places"_s;
        // The opposite case: an existing file where a folder is needed.
        QTest::newRow("tools is a file")
            << u"-tools=bin/ffmpeg"_s
            << u"Ignored \"-tools=bin/ffmpeg\": no such folder; the programs are looked for in the usual places"_s;
        // An option without a value names nothing that could be missing, so it is passed over
        // without a message.
        QTest::newRow("empty value") << u"-ffmpeg="_s << QString();
        QTest::newRow("existing program") << u"-ffmpeg=bin/ffmpeg"_s << QString();
        QTest::newRow("existing tools") << u"-tools=bin"_s << QString();
    }
    void toolOptionsNamingNothing() {
        QFETCH(QString, arg);
        QFETCH(QString, line);
        // One file serves several rows: as an existing program, as a file where a folder is
        // wanted, and through its folder bin.
        const QString ffmpeg = touch(FRoot + u"/bin/ffmpeg"_s);
        TAppParams ap;
        // Made-up paths that no argument in the table produces, so a change to one of the four
        // would be noticed.
        ap.ffmpeg = u"/usual/ffmpeg"_s;
        ap.ffplay = u"/usual/ffplay"_s;
        ap.MediaInfoDll = u"/usual/mi.so"_s;
        ap.ToolsDir = u"/usual/tools"_s;
        QStringList lines;
        TSettingsState state;
        TFileListModel list;
        TRunParamsReport report;
        report.Ignored = [&](const QString& a, TIgnoredArgument why, const QString& listFile) {
            lines << IgnoredArgumentText(a, why, listFile);
        };
        ParseRunParams({arg}, ap, state, list, {}, report);
        QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(list.rowCount(), 0);
        // Rows without a message may set a new path, so the values are compared just for the
        // refused ones.
        if (!line.isEmpty()) {
            // Told about, and nothing changed.
            QCOMPARE(ap.ffmpeg, u"/usual/ffmpeg"_s);
            QCOMPARE(ap.ffplay, u"/usual/ffplay"_s);
            QCOMPARE(ap.MediaInfoDll, u"/usual/mi.so"_s);
            QCOMPARE(ap.ToolsDir, u"/usual/tools"_s);
        }
    }

    void pipeIsNoRegularFile() {
        const QString fifo = FRoot + u"/v/live.mkv"_s;
        QVERIFY(QDir().mkpath(FRoot + u"/v"_s));
        // The pipe has a supported extension and exists, so neither the name nor a test for
        // existence keeps it out. Opening a pipe for reading without a writer would block, which
        // makes the refusal by file type important.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString lst = touch(FRoot + u"/pipes.lst"_s, "v/live.mkv\n");
        TAppParams ap;
        TSettingsState state;
        TFileListModel list;
        QStringList lines;
        TRunParamsReport report;
        report.Ignored = [&](const QString& arg, TIgnoredArgument why, const QString& listFile) {
            lines << IgnoredArgumentText(arg, why, listFile);
        };
        // The pipe is given three ways: plainly, through a list and after "--". The double dash
        // itself gives no line and does not relax the file type check, so three messages are
        // expected.
        ParseRunParams({u"v/live.mkv"_s, lst, u"--"_s, u"v/live.mkv"_s}, ap, state, list, {}, report);
        const QString why = u": not a regular file"_s;
        QCOMPARE(lines, (QStringList{u"Ignored \"v/live.mkv\""_s + why,
                                     u"Ignored \"v/live.mkv\" in list file \""_s + lst + u"\""_s + why,
                                     u"Ignored \"v/live.mkv\""_s + why}));
        QCOMPARE(list.rowCount(), 0);
    }

    void listFileReadReport() {
        touch(FRoot + u"/v/a.mp4"_s);
        touch(FRoot + u"/v/b.mkv"_s);
        const QString lst =
            touch(FRoot + u"/two.lst"_s, (FRoot + u"/v/a.mp4\n"_s + FRoot + u"/v/b.mkv\n"_s).toUtf8());
        // Its entry does not matter, since the list must fail to open before any line is read.
        const QString locked = touch(FRoot + u"/locked.lst"_s, "x.mp4\n");
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
        // Other users need to pass through FRoot, or the readable list and its files would be out
        // of reach too.
        QVERIFY(QFile::setPermissions(FRoot, open));
        // Write permission alone leaves the list existing but unreadable, which has to show up as
        // an error and not as an empty list.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
        // Root reads every file, so the list is read as an unprivileged user.
        const int result = TestSupport::runUnprivileged([&] {
            TAppParams ap;
            TSettingsState state;
            TFileListModel list;
            QList<TListFileRead> reads;
            TRunParamsReport report;
            report.ListFileRead = [&](const TListFileRead& read) { reads << read; };
            ParseRunParams({lst, locked}, ap, state, list, {}, report);
            // Checked first because the later checks index into reads. Two reports in argument
            // order also show that each list is reported, whether or not it could be read.
            if (reads.size() != 2 || reads.at(0).ListFile != lst || reads.at(1).ListFile != locked)
                return 1;
            if (reads.at(0).Added != 2 || !reads.at(0).Error.isEmpty())
                return 2;
            // The unreadable list adds nothing and carries an error text; the text itself is not
            // compared.
            return reads.at(1).Added == 0 && !reads.at(1).Error.isEmpty() ? 0 : 3;
        });
        QCOMPARE(result, 0);
    }

private:
    // Owns the folder of the running test; replacing it in init deletes the previous one.
    std::unique_ptr<QTemporaryDir> FDir;
    // Path of the folder held by FDir, set together with it in init.
    QString FRoot;
};

QTEST_GUILESS_MAIN(TestRunParamsParser)
#include "tst_runparamsparser.moc"
