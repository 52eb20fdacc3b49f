/*
 * Checks how the path of an output file is made from an input row and the settings, using real
 * files in a temporary folder. The tests go from the small parts, replacing characters, numbering
 * taken names and filling in templates, up to GetOutputFileName, which joins them with the choice
 * of folder, the rule for existing files and the options of unattended runs. That function returns
 * the path and reports the rest through status, error and an optional effects object. Collisions
 * are looked up on disk, so the tests create the files that are meant to be in the way.
 */
#include "base/driver/OutputNaming.h"
#include "base/filelist/FileListRow.h"
#include "base/state/SettingsState.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using TestSupport::touch;

TFileListRow fileRow(const QString& path) {
    TFileListRow r;
    r.FullFileName = path;
    r.FileName = QFileInfo(path).fileName();
    r.Directory = QFileInfo(path).absolutePath();
    return r;
}

// A chapter row shows its name indented by eight blanks, here in the full path as well. The naming
// code has to find the input in spite of them and keep them out of the result.
TFileListRow chapterRow(const QString& path, int no, const QString& title) {
    TFileListRow r = fileRow(path);
    r.FileName = QString(8, u' ') + r.FileName;
    r.FullFileName = QString(8, u' ') + r.FullFileName;
    r.FileType = 1;
    r.ChapterNo = no;
    r.ChapterTitle = title;
    return r;
}

} // namespace

class TestOutputNaming : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The assignment deletes the previous folder, so no
    // file left by one row can cause a collision in the next.
    void init() {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FRoot = FDir->path();
    }

    void invalidChars_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("quotes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every invalid") << u"a?b*c:d/e\\f<g>h|i"_s << true << u"a_b_c_d_e_f_g_h_i"_s;
        // With the flag on, a double quote becomes a single one and not the replacement character;
        // with it off the quote stays.
        QTest::newRow("quote flag on") << u"say \"hi\""_s << true << u"say 'hi'"_s;
        QTest::newRow("quote flag off") << u"say \"hi\""_s << false << u"say \"hi\""_s;
        QTest::newRow("allowed") << u"100% $x 'é' - [1]"_s << true << u"100% $x 'é' - [1]"_s;
        // Only the slashes are replaced. The dots may stay, because without a separator the text
        // is a single name and cannot lead out of the folder.
        QTest::newRow("climbing") << u"../../etc"_s << true << u".._.._etc"_s;
    }
    void invalidChars() {
        QFETCH(QString, text);
        QFETCH(bool, quotes);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceInvalidFileNameChars(text, u"_"_s, quotes), expected);
    }

    // A free name comes back unchanged. Otherwise numbers are tried from 1 upwards and the first
    // free one is used.
    void uniqueName() {
        const QString trip = FRoot + u"/Trip.mp4"_s;
        QCOMPARE(MakeUniqueFileName(trip), trip);
        touch(trip);
        touch(FRoot + u"/Trip_001.mp4"_s);
        QCOMPARE(MakeUniqueFileName(trip, u"_"_s, 3), FRoot + u"/Trip_002.mp4"_s);
        // More digits when the number needs them.
        touch(FRoot + u"/x.mkv"_s);
        // Takes x-1 to x-9, so the next number needs two digits although only one was asked for:
        // the digits are a minimum width.
        for (int i = 1; i <= 9; ++i)
            touch(FRoot + u"/x-%1.mkv"_s.arg(i));
        QCOMPARE(MakeUniqueFileName(FRoot + u"/x.mkv"_s, u"-"_s, 1), FRoot + u"/x-10.mkv"_s);
        // A dot in a folder name is no extension.
        touch(FRoot + u"/a.b/name"_s);
        // Looking for the last dot in the whole path would split the folder name and give
        // a_001.b/name.
        QCOMPARE(MakeUniqueFileName(FRoot + u"/a.b/name"_s), FRoot + u"/a.b/name_001"_s);
    }

    void processFileName_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("videoEncoder");
        QTest::addColumn<int>("audioCodec");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // A height of -2 is written as AutoHeight, while the width of 1280 is used as it is.
        QTest::newRow("size suffix") << QString() << u"_<VEncoder>_<width>x<height>"_s << 1 << 0 << 1280 << -2
                                     << u"/v/Trip.mp4"_s << u"/v/Trip_x265_1280xAutoHeight.mp4"_s;
        // With neither prefix nor suffix the name is not touched at all, so even a token or a
        // colon in it stays.
        QTest::newRow("no templates leaves all") << QString() << QString() << 1 << 0 << 10 << 10
                                                 << u"/v/a<width>:b.mp4"_s << u"/v/a<width>:b.mp4"_s;
        // Any template switches the replacement on for the whole name, so a token in the input's
        // own name is filled in too, in upper or lower case.
        QTest::newRow("size in base name") << u"p-"_s << QString() << 0 << 0 << 640 << 480
                                           << u"/v/clip <WIDTH>.mp4"_s << u"/v/p-clip 640.mp4"_s;
        // The width and height of -1 have no effect because no size token is used. The time of day
        // is written with semicolons, since a colon may not stand in a name.
        QTest::newRow("case-insensitive tokens")
            << u"<vencoder>-<AENCODER>-"_s << u"_<timestamp>"_s << 4 << 0 << -1 << -1 << u"/v/a.avi"_s
            << u"/v/Xvid-MP3-a_2022-05-17_09;05;03.042.avi"_s;
        QTest::newRow("codec aliases") << u"<VideoCodec>+<AudioCodec> "_s << QString() << 5 << 3 << 0 << 0
                                       << u"/v/a.mkv"_s << u"/v/VIDEO COPY+AUDIO COPY a.mkv"_s;
        // <AutoWidth> is no token, so its brackets are replaced like other invalid characters.
        QTest::newRow("no video no audio")
            << QString() << u" <VEncoder> <AEncoder> <AutoWidth>"_s << 6 << 4 << 1 << 1 << u"/v/a.mkv"_s
            << u"/v/a NO VIDEO NO AUDIO _AutoWidth_.mkv"_s;
        // The slash in the prefix is replaced as well, so a template cannot add a folder.
        QTest::newRow("invalid in templates")
            << u"a:\"b\"/"_s << u"|?*"_s << 2 << 1 << 0 << 0 << u"/v/c.mp4"_s << u"/v/a_'b'_c___.mp4"_s;
        QTest::newRow("no folder") << u"x_"_s << QString() << 3 << 2 << 0 << 0 << u"c.mp4"_s << u"x_c.mp4"_s;
        // The folder already ends in a slash here, and the result must not get a second one.
        QTest::newRow("root folder") << u"x_"_s << QString() << 3 << 2 << 0 << 0 << u"/c.mp4"_s
                                     << u"/x_c.mp4"_s;
    }
    void processFileName() {
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QFETCH(int, videoEncoder);
        QFETCH(int, audioCodec);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        TOutputNamingSettings s;
        s.Prefix = prefix;
        s.Suffix = suffix;
        s.VideoEncoder = videoEncoder;
        s.AudioCodec = audioCodec;
        // A fixed moment makes the timestamp predictable; the 42 milliseconds show the padding to
        // .042.
        const QDateTime now(QDate(2022, 5, 17), QTime(9, 5, 3, 42));
        ProcessFileName(input, width, height, s, now);
        QCOMPARE(input, expected);
    }

    // Only the token that fits the encoder and its mode gets a value. The other two become empty,
    // so their labels stay in the name with nothing after them.
    void qualityTokensFromState() {
        TSettingsState st;
        QVERIFY(st.setItemIndex(u"cbVideoEncoder"_s, 0));
        QVERIFY(st.setItemIndex(u"cbH264_x264_EncodingMode"_s, 1));
        QVERIFY(st.setItemIndex(u"cbH264_x264_CRF"_s, 23));
        st.setText(u"cbOutputFileSuffix"_s, u"_crf<CRF>_qp<QP>_cq<CQ>"_s);
        TOutputNamingSettings s = TOutputNamingSettings::fromState(st);
        QString name = u"/v/a.mp4"_s;
        ProcessFileName(name, 0, 0, s);
        QCOMPARE(name, u"/v/a_crf23_qp_cq.mp4"_s);

        QVERIFY(st.setItemIndex(u"cbVideoEncoder"_s, 3));
        // For this encoder mode 2 takes the number from the QP box and mode 1, further down, from
        // the CQ box.
        QVERIFY(st.setItemIndex(u"cbH265_Nvidia_EncodingMode"_s, 2));
        QVERIFY(st.setItemIndex(u"cbH265_Nvidia_QP"_s, 30));
        s = TOutputNamingSettings::fromState(st);
        name = u"/v/a.mp4"_s;
        ProcessFileName(name, 0, 0, s);
        QCOMPARE(name, u"/v/a_crf_qp30_cq.mp4"_s);

        QVERIFY(st.setItemIndex(u"cbH265_Nvidia_EncodingMode"_s, 1));
        QVERIFY(st.setItemIndex(u"cbH265_Nvidia_CQ"_s, 24));
        s = TOutputNamingSettings::fromState(st);
        QCOMPARE(s.CQ, u"24"_s);
        QVERIFY(s.CRF.isEmpty() && s.QP.isEmpty());
    }

    // A name is built from the input's base name, the chapter number in two digits and the trimmed
    // title. A title that starts with a digit goes without the number, and a blank one becomes
    // "Chapter 03".
    void chapterNames_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("titled") << u"Trip.mkv"_s << 3 << u"Arrival: day 1"_s
                                << u"Trip - 03 - Arrival_ day 1.mp4"_s;
        QTest::newRow("digit first") << u"Concert.mkv"_s << 1 << u"  1st movement "_s
                                     << u"Concert - 1st movement.mp4"_s;
        QTest::newRow("untitled") << u"Concert.mkv"_s << 3 << u"   "_s << u"Concert - 03 - Chapter 03.mp4"_s;
        // Eight characters turn into underscores, the outer quotes into single ones, and the dots
        // stay.
        QTest::newRow("every invalid char")
            << u"T.mkv"_s << 12 << u"\"?*:/\\<>|..\""_s << u"T - 12 - '________..'.mp4"_s;
        QTest::newRow("climbing title")
            << u"T.mkv"_s << 2 << u"../../../etc/passwd"_s << u"T - 02 - .._.._.._etc_passwd.mp4"_s;
    }
    void chapterNames() {
        QFETCH(QString, input);
        QFETCH(int, no);
        QFETCH(QString, title);
        QFETCH(QString, expectedName);
        const QString in = touch(FRoot + u"/Films/"_s + input);
        TOutputNamingContext ctx;
        QString status = u"OK"_s, error;
        const QString out =
            GetOutputFileName(chapterRow(in, no, title), u".mp4"_s, true, status, error, 320, 240, ctx);
        QCOMPARE(out, FRoot + u"/Films/"_s + expectedName);
        // The status given in comes back unchanged when nothing was in the way.
        QCOMPARE(status, u"OK"_s);
        QVERIFY(error.isEmpty());
    }

    // Rule 0 renames, 1 overwrites and 2 skips. The command line's rule counts only when cmdLine
    // is true.
    void sameFolderSameContainer_data() {
        QTest::addColumn<int>("settingsRule");
        QTest::addColumn<bool>("cmdLine");
        QTest::addColumn<int>("cmdRule");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("expectedStatus");
        QTest::addColumn<bool>("expectedSkip");
        QTest::newRow("rename") << 0 << false << 0 << u"name_001.mp4"_s << u"OK - Renamed"_s << false;
        // Kept from overwriting its own input, the row reports the new name it got.
        QTest::newRow("overwrite keeps input")
            << 1 << false << 0 << u"name_001.mp4"_s << u"OK - Renamed"_s << false;
        // A skipped row still gets the name that was in its way, so a caller must look at the
        // outcome and not at the path.
        QTest::newRow("skip") << 2 << false << 0 << u"name.mp4"_s << u"Skipped"_s << true;
        QTest::newRow("command line wins")
            << 0 << true << int(opSkip) << u"name.mp4"_s << u"Skipped"_s << true;
        QTest::newRow("command line rename")
            << 2 << true << int(opRename) << u"name_001.mp4"_s << u"OK - Renamed"_s << false;
    }
    void sameFolderSameContainer() {
        QFETCH(int, settingsRule);
        QFETCH(bool, cmdLine);
        QFETCH(int, cmdRule);
        QFETCH(QString, expectedName);
        QFETCH(QString, expectedStatus);
        QFETCH(bool, expectedSkip);
        // Input and output share folder and container, so the first name tried is the input
        // itself.
        const QString in = touch(FRoot + u"/name.mp4"_s);
        TOutputNamingContext ctx;
        ctx.Settings.OutputExists = settingsRule;
        ctx.Run.bOverwriteParams = cmdLine;
        ctx.Run.Overwrite = TOverwriteParams(cmdRule);
        QString status = u"OK"_s, error;
        TOutputNamingEffects fx;
        const QString out = GetOutputFileName(fileRow(in), u".mp4"_s, false, status, error, 0, 0, ctx, &fx);
        QCOMPARE(out, FRoot + u'/' + expectedName);
        QCOMPARE(status, expectedStatus);
        QVERIFY(error.isEmpty());
        QCOMPARE(fx.Outcome, expectedSkip ? TNamingOutcome::Skip : TNamingOutcome::Named);
    }

    // Overwriting is allowed for an unrelated file only. Each later step adds one way in which the
    // target can turn out to be an input.
    void overwriteOtherFileButNeverAnInput() {
        const QString in = touch(FRoot + u"/a.mkv"_s);
        const QString other = touch(FRoot + u"/a.mp4"_s);
        TOutputNamingContext ctx;
        ctx.Settings.OutputExists = 1;
        QString status, error;
        QCOMPARE(GetOutputFileName(fileRow(in), u".mp4"_s, false, status, error, 0, 0, ctx), other);
        QCOMPARE(status, u"OK - Overwritten"_s);
        // The same target is refused when it is itself on the list.
        ctx.IsListedInput = [&](const QString& p) { return p == other; };
        QCOMPARE(GetOutputFileName(fileRow(in), u".mp4"_s, false, status, error, 0, 0, ctx),
                 FRoot + u"/a_001.mp4"_s);
        // A symbolic link to the input is the input.
        const QString real = touch(FRoot + u"/out/real.mp4"_s);
        // The output folder is set to the one holding the link, so the first name tried leads back
        // to the input. Comparing the paths as text would miss that, and FFmpeg would write over
        // the file it reads.
        QVERIFY(QFile::link(real, FRoot + u"/real.mp4"_s));
        ctx.IsListedInput = nullptr;
        ctx.Settings.OutDirMode = 4;
        ctx.Settings.OutDir = FRoot;
        QCOMPARE(GetOutputFileName(fileRow(real), u".mp4"_s, false, status, error, 0, 0, ctx),
                 FRoot + u"/real_001.mp4"_s);
    }

    void directoryModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<QString>("expectedDir");
        QTest::newRow("same as input") << 0 << QString() << u"in"_s;
        QTest::newRow("desktop") << 1 << QString() << u"Desktop"_s;
        QTest::newRow("videos") << 2 << QString() << u"Videos"_s;
        QTest::newRow("documents") << 3 << QString() << u"Documents"_s;
        // Blanks around the folder and the trailing "/." have to go before the file name is added.
        QTest::newRow("custom with trail") << 4 << u" %1/custom/. "_s << u"custom"_s;
        // A folder of blanks counts as none, and the output goes next to the input.
        QTest::newRow("custom empty") << 4 << u"  "_s << u"in"_s;
    }
    void directoryModes() {
        QFETCH(int, mode);
        QFETCH(QString, custom);
        QFETCH(QString, expectedDir);
        const QString in = touch(FRoot + u"/in/clip.avi"_s);
        TOutputNamingContext ctx;
        // Only this folder ends in a slash, to show that the result has one separator either way.
        ctx.DesktopDir = FRoot + u"/Desktop/"_s;
        ctx.VideosDir = FRoot + u"/Videos"_s;
        ctx.DocumentsDir = FRoot + u"/Documents"_s;
        ctx.Settings.OutDirMode = mode;
        // The root is known only when the test runs, so the data row carries a placeholder for it.
        ctx.Settings.OutDir = custom.contains(u"%1"_s) ? custom.arg(FRoot) : custom;
        QString status, error;
        QCOMPARE(GetOutputFileName(fileRow(in), u".m4v"_s, false, status, error, 0, 0, ctx),
                 FRoot + u'/' + expectedDir + u"/clip.m4v"_s);
    }

    // Each step adds one option to the same context: a bare name goes to the input's folder, then
    // to OutDir, and a full path ignores OutDir.
    void unattendedOutFile() {
        const QString in1 = touch(FRoot + u"/src/one.mp4"_s);
        TOutputNamingContext ctx;
        ctx.Run.OutFile = u"result.mkv"_s;
        QString status, error;
        // Not an unattended run: OutFile is not used.
        QCOMPARE(GetOutputFileName(fileRow(in1), u".mp4"_s, false, status, error, 0, 0, ctx),
                 FRoot + u"/src/one_001.mp4"_s);
        ctx.Run.bAutoConvert = true;
        QCOMPARE(GetOutputFileName(fileRow(in1), u".mp4"_s, false, status, error, 0, 0, ctx),
                 FRoot + u"/src/result.mkv"_s);
        // The name given for the output is numbered when it is taken, and it keeps its own .mkv
        // instead of the container's extension.
        touch(FRoot + u"/src/result.mkv"_s);
        QCOMPARE(GetOutputFileName(fileRow(in1), u".mp4"_s, false, status, error, 0, 0, ctx),
                 FRoot + u"/src/result_001.mkv"_s);
        ctx.Run.OutDir = FRoot + u"/dest/"_s;
        QCOMPARE(GetOutputFileName(fileRow(in1), u".mp4"_s, false, status, error, 0, 0, ctx),
                 FRoot + u"/dest/result.mkv"_s);
        ctx.Run.OutFile = FRoot + u"/else/r.ts"_s;
        QCOMPARE(GetOutputFileName(fileRow(in1), u".mp4"_s, false, status, error, 0, 0, ctx),
                 ctx.Run.OutFile);
    }

    // An explicitly named output that is a folder is refused and not numbered, and a link to a
    // folder counts as one. The path is returned all the same, so only the outcome and the texts
    // tell the caller.
    void unattendedOutFileIsFolder() {
        const QString in = touch(FRoot + u"/src/one.mp4"_s);
        QVERIFY(QDir().mkpath(FRoot + u"/out/folder"_s));
        QVERIFY(QFile::link(FRoot + u"/out/folder"_s, FRoot + u"/out/link"_s));
        TOutputNamingContext ctx;
        ctx.Run.bAutoConvert = true;
        for (const QString& name : {u"/out/folder"_s, u"/out/link"_s}) {
            ctx.Run.OutFile = FRoot + name;
            QString status = u"Done"_s, error;
            TOutputNamingEffects fx;
            QCOMPARE(GetOutputFileName(fileRow(in), u".mp4"_s, false, status, error, 0, 0, ctx, &fx),
                     ctx.Run.OutFile);
            QCOMPARE(fx.Outcome, TNamingOutcome::Refused);
            QCOMPARE(status, u"Error (the output file is a folder)"_s);
            QCOMPARE(error, u"not converted, the output \""_s + ctx.Run.OutFile + u"\" is a folder"_s);
        }
        // A folder in the way of a name made from the input is numbered around as before.
        ctx.Run.OutFile.clear();
        ctx.Run.OutDir = FRoot + u"/out"_s;
        // This name was made from the input and not asked for, so the folder is treated like an
        // existing file.
        QVERIFY(QDir().mkpath(FRoot + u"/out/one.mp4"_s));
        QString status = u"Done"_s, error;
        TOutputNamingEffects fx;
        QCOMPARE(GetOutputFileName(fileRow(in), u".mp4"_s, false, status, error, 0, 0, ctx, &fx),
                 FRoot + u"/out/one_001.mp4"_s);
        QCOMPARE(fx.Outcome, TNamingOutcome::Named);
        QCOMPARE(status, u"OK - Renamed"_s);
    }

    // The output folder is created with its missing parents. When that fails, the Silent option
    // decides between a warning and carrying on.
    void unattendedOutDir() {
        const QString in = touch(FRoot + u"/src/clip.mkv"_s);
        TOutputNamingContext ctx;
        ctx.Run.bAutoConvert = true;
        ctx.Run.OutDir = FRoot + u"/new/deeper/."_s;
        QString status, error;
        TOutputNamingEffects fx;
        QCOMPARE(GetOutputFileName(fileRow(in), u".mp4"_s, false, status, error, 0, 0, ctx, &fx),
                 FRoot + u"/new/deeper/clip.mp4"_s);
        QVERIFY(QFileInfo(FRoot + u"/new/deeper"_s).isDir());
        QVERIFY(!fx.bShowWarning && !fx.bQuitAfterRun);

        // A folder below a plain file cannot be made.
        touch(FRoot + u"/blocker"_s);
        ctx.Run.OutDir = FRoot + u"/blocker/out"_s;
        // An empty path means there is no output. The warning and the wish to quit are handed back
        // in fx for the caller to act on.
        const QString out = GetOutputFileName(fileRow(in), u".mp4"_s, false, status, error, 0, 0, ctx, &fx);
        QVERIFY(out.isEmpty());
        QCOMPARE(error, u"Couldn't create directory \"%1\" !"_s.arg(FRoot + u"/blocker/out"_s));
        QVERIFY(fx.bShowWarning && fx.bQuitAfterRun);

        ctx.Run.Silent = 2;
        // Emptied by hand, so that the check below speaks only for the next call. The effects
        // object is used again without that, and the call itself has to take back the warning set
        // before.
        error.clear();
        QCOMPARE(GetOutputFileName(fileRow(in), u".mp4"_s, false, status, error, 0, 0, ctx, &fx),
                 FRoot + u"/blocker/out/clip.mp4"_s);
        QVERIFY(error.isEmpty());
        QVERIFY(!fx.bShowWarning);
    }

    void awkwardNamesStayInTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("quotes") << u"say \"hi\".mkv"_s;
        QTest::newRow("percent dollar") << u"100% $HOME.mkv"_s;
        QTest::newRow("non-ASCII") << u"Größe 東京.mkv"_s;
        QTest::newRow("leading dash") << u"-y.mkv"_s;
        // The 251 letters and the extension fill 255 bytes exactly, so adding the suffix forces
        // the name to be shortened.
        QTest::newRow("255 bytes") << QString(251, u'n') + u".mkv"_s;
        // The limit counts bytes and not characters: each of these takes three in UTF-8, so 83 of
        // them with the extension make 253 and the suffix goes past 255.
        QTest::newRow("255 bytes non-ASCII") << QString(83, u'東') + u".mkv"_s;
    }
    void awkwardNamesStayInTheFolder() {
        QFETCH(QString, name);
        const QString in = touch(FRoot + u"/in/"_s + name);
        TOutputNamingContext ctx;
        ctx.Settings.OutDirMode = 4;
        ctx.Settings.OutDir = FRoot + u"/out"_s;
        ctx.Settings.Suffix = u"_<VEncoder>_<width>x<height>"_s;
        QString status, error;
        const QString out = GetOutputFileName(fileRow(in), u".mp4"_s, false, status, error, 1920, 1080, ctx);
        QCOMPARE(QFileInfo(out).absolutePath(), FRoot + u"/out"_s);
        QVERIFY(out.endsWith(u".mp4"_s));
        QVERIFY(QFileInfo(out).fileName().toUtf8().size() <= 255);
        QVERIFY(!QFileInfo(out).fileName().contains(u'"'));
        // The file can really be made.
        QDir().mkpath(FRoot + u"/out"_s);
        // Creating the file proves that the file system accepts the name, which the checks on the
        // text alone cannot.
        QVERIFY(!touch(out).isEmpty());
        QVERIFY(QFileInfo::exists(out));
    }

    // FFmpeg takes an argument with a leading dash for an option, so a relative path of that kind
    // gets "./" in front.
    void relativeOutputNeverStartsWithDash() {
        const QString in = touch(FRoot + u"/in/a.mkv"_s);
        // Changes the working folder of the whole process, against which the relative output
        // folder is resolved.
        QDir::setCurrent(FRoot);
        TOutputNamingContext ctx;
        ctx.Settings.OutDirMode = 4;
        ctx.Settings.OutDir = u"-out"_s;
        QString status, error;
        QCOMPARE(GetOutputFileName(fileRow(in), u".mp4"_s, false, status, error, 0, 0, ctx),
                 u"./-out/a.mp4"_s);
    }

private:
    // Held by pointer because QTemporaryDir cannot be assigned; a new object is the way to get a
    // new folder.
    std::unique_ptr<QTemporaryDir> FDir;
    QString FRoot;
};

QTEST_GUILESS_MAIN(TestOutputNaming)
#include "tst_outputnaming.moc"
