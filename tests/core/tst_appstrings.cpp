/*
 * Checks the table of interface texts: how many there are, their English wording, how a language
 * file replaces them and how placeholders are filled in. A text is reached either as a member,
 * such as Main.Ready, or by its dotted name through text() and setText(), and both ways lead to
 * the same string. A new TAppStrings starts in English, so tests that load a file compare the
 * result with a second, untouched object. Loaded texts keep their escapes and placeholders until
 * ExpandAppString resolves them.
 */
#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The file is flushed and closed when f goes out of scope, so its whole content is on disk before
// the caller loads it. The function returns void because QVERIFY leaves it with a plain return on
// failure.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Puts the UTF-8 byte order mark, three bytes long, in front of the encoded text.
QByteArray utf8WithMark(const QString& text) {
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace

class TestAppStrings : public QObject {
    Q_OBJECT
private slots:
    // The counts are written as sums to keep the two groups of fields apart, for example 307 + 2 +
    // 71 = 380 for Main. Adding or removing a text means changing the sum here and, if it has a
    // key, the matching one in languageFileKeysPerSection().
    void moduleSizes_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("fields");
        // The described fields and the window texts beyond them: in the main window the status of
        // a row refused for an output an earlier row wrote, of a row whose output file is a
        // folder, and 71 commands, messages (script export and power-off among them) and settings
        // panel labels; three in the file information window (hex page, checksum hint), the
        // three time captions of the progress window, "(not found)" of the about window and the
        // directory list filter.
        QTest::newRow("Main") << u"Main"_s << 307 + 2 + 71;
        QTest::newRow("Errors") << u"Errors"_s << 5;
        QTest::newRow("FileInfo") << u"FileInfo"_s << 61 + 3;
        QTest::newRow("Options") << u"Options"_s << 22;
        QTest::newRow("Progress") << u"Progress"_s << 19 + 3;
        QTest::newRow("About") << u"About"_s << 2 + 1;
        QTest::newRow("ToolsInfo") << u"ToolsInfo"_s << 2;
        QTest::newRow("DirectoryList") << u"DirectoryList"_s << 14 + 1;
        QTest::newRow("CheckUpdate") << u"CheckUpdate"_s << 12;
    }
    // Counts the names that begin with the module and a dot. The dot keeps a module from also
    // counting one whose name merely starts with the same letters.
    void moduleSizes() {
        QFETCH(QString, module);
        QFETCH(int, fields);
        int count = 0;
        for (const QString& name : TAppStrings::fieldNames())
            count += name.startsWith(module + u'.') ? 1 : 0;
        QCOMPARE(count, fields);
    }

    // Six fields have no key of their own: the four that no file sets, two each in Main and
    // FileInfo, and the close texts of ToolsInfo and CheckUpdate, which follow the one in Errors.
    // That is why Main drops from 380 fields to 378 keys, FileInfo from 64 to 62, ToolsInfo from 2
    // to 1 and CheckUpdate from 12 to 11.
    void languageFileKeysPerSection() {
        // Every field but the four no file sets has a key; the INFO section adds two.
        const QList<TAppStringEntry> entries = TAppStrings().languageEntries();
        QHash<QString, int> perSection;
        for (const TAppStringEntry& e : entries)
            ++perSection[e.Section];
        // Sections are looked up as the file spells them, so this one is "MAIN" although its
        // fields begin with "Main.". value() gives 0 for a section that is not there, which makes
        // the comparison fail.
        QCOMPARE(perSection.value(u"MAIN"_s), 307 + 71);
        QCOMPARE(perSection.value(u"FileInfo"_s), 59 + 3);
        QCOMPARE(perSection.value(u"ToolsInfo"_s), 1);
        QCOMPARE(perSection.value(u"CheckUpdate"_s), 11);
        QCOMPARE(perSection.value(u"INFO"_s), 2);
        // The terms follow the order INFO, Main, Errors, FileInfo, Options, Progress, About,
        // ToolsInfo, DirectoryList, CheckUpdate and add up to 521.
        QCOMPARE(entries.size(), 2 + 378 + 5 + 62 + 22 + 22 + 3 + 1 + 15 + 11);
    }

    // The texts are expected in their stored form: "\\n" in this source is a backslash and an n,
    // and "%s" is still in place. Neither is resolved before ExpandAppString is called.
    void englishTexts_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("english");
        QTest::newRow("Yes") << u"Main.Yes"_s << u"Yes"_s;
        QTest::newRow("renumber") << u"Main.actRenumFiles"_s << u"Renumber files ascending"_s;
        QTest::newRow("properties") << u"Main.actShowSelectedFileProperties"_s
                                    << u"Show the system 'File Properties' dialog box..."_s;
        QTest::newRow("warning") << u"Main.Warning"_s << u"Warning"_s;
        QTest::newRow("no directory")
            << u"Main.DirectoryNotExists"_s << u"Directory \"%s\" does not exists!"_s;
        QTest::newRow("elapsed") << u"Progress.lblElapsedTime"_s << u"Elapsed time:"_s;
        QTest::newRow("file content") << u"FileInfo.lblFileContent"_s << u"File content:"_s;
        QTest::newRow("offset") << u"FileInfo.lblCurrentOffset"_s << u"Current offset:"_s;
        QTest::newRow("checksum hint")
            << u"FileInfo.ChecksumCopyHint"_s << u"Double click to copy to clipboard"_s;
        QTest::newRow("AVG") << u"Main.AverageShort"_s << u"AVG"_s;
        QTest::newRow("last session")
            << u"Main.cbProfile_TheLastSessionSettings"_s << u"The last session settings"_s;
        QTest::newRow("profile filter") << u"Main.dlgOpenProfile_Filter"_s << u"Ini files (*.INI)"_s;
        QTest::newRow("list filter") << u"Main.dlgSaveFileList_Filter"_s << u"File list (*.LST)"_s;
        QTest::newRow("bat filter") << u"Main.dlgSaveBAT_Filter"_s << u"Batch files (*.BAT)"_s;
        QTest::newRow("after 2") << u"Main.cbAfterConversion_CloseWindows"_s << u"Power off the computer"_s;
        QTest::newRow("explore") << u"Main.actExploreDirectory"_s << u"Open directory \"%s\""_s;
        QTest::newRow("renamed") << u"Main.OK_Renamed"_s << u"OK - Renamed"_s;
        QTest::newRow("mkdir") << u"Main.CantCreateDirectory"_s << u"Couldn't create directory \"%s\" !"_s;
        QTest::newRow("fps") << u"Main.FPSMustBeFloat"_s << u"Video FPS: %s\\nFPS must be a float value!"_s;
        QTest::newRow("delete") << u"Main.DeleteUnfinished"_s
                                << u"The conversion has been aborted.\\n\\nDo you want to delete a partially "
                                   u"converted file:\\n\\n%s"_s;
        QTest::newRow("start from") << u"Main.StartFrom_Percent"_s << u"Start from %s"_s;
        QTest::newRow("aac info")
            << u"Main.lblAacVbrInfo"_s
            << u"Currently only the <b>AAC-LC</b> profile supports <b>VBR</b> encoding"_s;
        QTest::newRow("keep dates field") << u"Main.chKeepDates"_s << u"Keep the dates of the source files"_s;
        QTest::newRow("frames/sec") << u"Progress.Conversion_FramesPerSecond"_s << u"frames/sec"_s;
        QTest::newRow("report") << u"FileInfo.Report_Info"_s << u"%s - Video file information report"_s;
        QTest::newRow("interlaced") << u"FileInfo.ScanType_Interlaced"_s << u"interlaced"_s;
        // The windows' own captions, as their descriptions show them.
        QTest::newRow("bpp label") << u"FileInfo.lblBitsPerPixel"_s << u"Bits per pixel:"_s;
        // This button has no caption, so an empty text is the right answer here and not a sign of
        // an unknown name.
        QTest::newRow("stay on top") << u"Main.btnStayOnTop"_s << QString();
        QTest::newRow("active") << u"DirectoryList.colActive"_s << u"Active"_s;
        QTest::newRow("value column") << u"DirectoryList.colDirectory"_s << u"Value"_s;
        QTest::newRow("audio panel") << u"Main.cpAudio"_s << u"Audio settings"_s;
        QTest::newRow("x264 panel") << u"Main.cpVideoEncoder_H264_x264"_s
                                    << u"Video - H.264 encoder - x264"_s;
        QTest::newRow("NVENC HEVC panel")
            << u"Main.cpVideoEncoder_H265_Nvidia"_s << u"Video - H.265 encoder - Nvidia"_s;
        QTest::newRow("Xvid panel") << u"Main.cpVideoEncoder_Xvid"_s << u"Video - Xvid encoder"_s;
        QTest::newRow("file info caption") << u"FileInfo.Caption"_s << u"Video file properties"_s;
        QTest::newRow("output taken in run")
            << u"Main.OutputTakenInRun"_s << u"Error (written by an earlier file of this run)"_s;
        QTest::newRow("drag") << u"DirectoryList.lblDragInfo"_s
                              << u"You can drop folders from the Explorer"_s;
        QTest::newRow("quick") << u"Options.FileAnalysis_Quick"_s << u"Quick"_s;
        QTest::newRow("no updates") << u"CheckUpdate.NoUpdates"_s
                                    << u"No updates available.\\nYou have the latest version."_s;
        QTest::newRow("tools close") << u"ToolsInfo.actClose"_s << u"Close"_s;
    }
    void englishTexts() {
        QFETCH(QString, field);
        QFETCH(QString, english);
        const TAppStrings strings;
        // Checked before the text itself, because an empty result alone would not tell an unknown
        // field from one whose text is empty.
        QVERIFY(strings.contains(field));
        QCOMPARE(strings.text(field), english);
        QCOMPARE(strings.LanguageName, u"English"_s);
    }

    // The first argument fills the name of the archive and the second the name of the program. No
    // "%s" may remain afterwards, so the text can hold no more than these two placeholders. The
    // end of the last sentence is pinned only by its full stop.
    void ffmpegMissingTextFilled() {
        const TAppStrings strings;
        const QString text = ExpandAppString(strings.Main.FFmpegNotExists, u"Vidarro.zip"_s, u"Vidarro"_s);
        QVERIFY(text.startsWith(u"Could not find FFmpeg encoder!\n\nRemember to extract ALL files from the "
                                u"original ZIP archive (Vidarro.zip). Especially tools directory and all EXE "
                                u"and DLL files.\n\nYou can download the latest version of Vidarro from "_s));
        QVERIFY(text.endsWith(u'.'));
        QVERIFY(!text.contains(u"%s"_s));
    }

    // A name needs both its module and its field: "Auto" alone is not found. setText() reports an
    // unknown name by returning false, and for a known one it changes the very member that other
    // code reads. SetEN() then brings the English text back.
    void unknownNames() {
        TAppStrings strings;
        QVERIFY(!strings.contains(u"Main.NoSuchText"_s));
        QVERIFY(!strings.contains(u"Auto"_s));
        QVERIFY(!strings.setText(u"Nowhere.Auto"_s, u"x"_s));
        QVERIFY(strings.setText(u"Progress.btnAbort"_s, u"Stop"_s));
        QCOMPARE(strings.Progress.btnAbort, u"Stop"_s);
        strings.SetEN();
        QCOMPARE(strings.Progress.btnAbort, u"Abort"_s);
    }

    // The example language file: three texts change, every other stays English.
    void loadExampleFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Plain.ini"_s);
        // The lines end in CR LF, and the carriage return must not become part of a value: Ready
        // has to equal "Waiting" exactly.
        writeBytes(path,
                   utf8WithMark(u"[INFO]\r\nLangName_InEnglish=Plain English\r\nLangName_Native=Plain "
                                u"English\r\n\r\n[MAIN]\r\nReady=Waiting\r\nCannotDeleteFile=The file could "
                                u"not be deleted:\\n\\n%s\r\n\r\n[Progress]\r\nbtnAbort=Stop\r\n"_s));
        TAppStrings strings;
        QVERIFY(strings.LoadFromFile(path));
        QCOMPARE(strings.LanguageName, u"Plain English"_s);
        QCOMPARE(strings.Main.Ready, u"Waiting"_s);
        QCOMPARE(strings.Progress.btnAbort, u"Stop"_s);
        QCOMPARE(strings.Main.Done, u"Done"_s);
        // The file holds two escaped line breaks in a row, so the expanded message has three lines
        // with an empty one in the middle.
        QCOMPARE(ExpandAppString(strings.Main.CannotDeleteFile, u"/v/a.mkv"_s).split(u'\n'),
                 QStringList({u"The file could not be deleted:"_s, QString(), u"/v/a.mkv"_s}));
        const TAppStrings english;
        // Comparing all fields with a fresh object also catches a key that lands in the wrong
        // field. The language name changes too but is not among the field names, so the count is
        // three: Ready, CannotDeleteFile and btnAbort.
        int differing = 0;
        for (const QString& name : TAppStrings::fieldNames())
            differing += strings.text(name) != english.text(name) ? 1 : 0;
        QCOMPARE(differing, 3);
    }

    // The two renamed keys, the fields no file sets, empty values, and the close texts that follow
    // the errors window.
    void keyExceptions() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"X.ini"_s);
        // Each value "wrong" stands under a key or section that must be ignored. The keys
        // chKeepFileDates and KeepFileDates feed the fields chKeepDates and KeepDates, so a key
        // spelled like the field chKeepDates has no effect.
        writeBytes(
            path, utf8WithMark(u"[INFO]\nLangName_InEnglish=X\n[MAIN]\nchKeepFileDates=K1\nKeepFileDates=K2\n"
                               u"chKeepDates=wrong\nUAuto=wrong\nGOPSizeMustBeInteger=wrong\nDone=\n"
                               u"[FileInfo]\nlblVideoAspect=wrong\ntabDetailedInfo=wrong\n"
                               u"[ToolsInfo]\nactClose=wrong\n[Errors]\nactClose=Shut\n"
                               u"[Nowhere]\nDone=wrong\n"_s));
        TAppStrings strings;
        QVERIFY(strings.LoadFromFile(path));
        const TAppStrings english;
        QCOMPARE(strings.Main.chKeepDates, u"K1"_s);
        QCOMPARE(strings.Main.KeepDates, u"K2"_s);
        QCOMPARE(strings.Main.UAuto, english.Main.UAuto);
        QCOMPARE(strings.Main.GOPSizeMustBeInteger, english.Main.GOPSizeMustBeInteger);
        QCOMPARE(strings.FileInfo.lblVideoAspect, english.FileInfo.lblVideoAspect);
        QCOMPARE(strings.FileInfo.tabDetailedInfo, english.FileInfo.tabDetailedInfo);
        // A key with nothing after the equals sign sets an empty text; it does not fall back to
        // English. The Done in the unknown section must not fill it either.
        QCOMPARE(strings.Main.Done, QString());
        // The close text of Errors is passed on to both windows, and it wins over the key that the
        // ToolsInfo section holds itself.
        QCOMPARE(strings.ToolsInfo.actClose, u"Shut"_s);
        QCOMPARE(strings.CheckUpdate.actClose, u"Shut"_s);
    }

    // A file that cannot be a language file leaves every text as it was.
    void unusableFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isFolder");
        const QString good = u"[INFO]\r\nLangName_InEnglish=Junk\r\n[MAIN]\r\nReady=Waiting\r\n"_s;
        // This row and the next have the same empty bytes. The flag alone decides whether nothing
        // is created or a folder takes the place of the file.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("a folder") << QByteArray() << true;
        QTest::newRow("no language name")
            << utf8WithMark(u"[INFO]\r\nLangName_Native=N\r\n[MAIN]\r\nReady=W\r\n"_s) << false;
        // A name made of two spaces counts as empty.
        QTest::newRow("empty name") << utf8WithMark(
                                           u"[INFO]\r\nLangName_InEnglish=  \r\n[MAIN]\r\nReady=W\r\n"_s)
                                    << false;
        QByteArray junk;
        // The bytes come from a formula, so each run sees the same junk: 13, then 252, then 235.
        // As 7919 is odd, any 256 bytes in a row contain each byte value once, zero and line
        // breaks included.
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 7919 + 13) % 256));
        QTest::newRow("binary junk") << junk << false;
        // size() counts UTF-16 units of two bytes each, hence the doubling. Without a mark the
        // plain letters are read with zero bytes between them, so no "[INFO]" can be recognised.
        QByteArray utf16(reinterpret_cast<const char*>(good.utf16()), good.size() * 2);
        QTest::newRow("UTF-16 without mark") << utf16 << false;
        // Ten bytes are the three of the mark, the six of "[INFO]" and the carriage return, so the
        // section begins but its language name is cut off.
        QTest::newRow("truncated before INFO") << utf8WithMark(good).left(10) << false;
    }
    void unusableFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isFolder);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Bad.ini"_s);
        // QVERIFY expands to a do-while statement, so it can stand without braces in front of the
        // else.
        if (isFolder)
            QVERIFY(QDir(dir.path()).mkdir(u"Bad.ini"_s));
        else if (!bytes.isEmpty())
            writeBytes(path, bytes);
        TAppStrings strings;
        QVERIFY(!strings.LoadFromFile(path));
        const TAppStrings english;
        // Goes through all fields, since a single text taken from a rejected file would leave the
        // interface in two languages.
        for (const QString& name : TAppStrings::fieldNames())
            QCOMPARE(strings.text(name), english.text(name));
        QCOMPARE(strings.LanguageName, u"English"_s);
    }

    // Each argument replaces the first "%s" found at that moment, one after the other, and escapes
    // such as "\\n" and "\\t" become real characters.
    void expand_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("arg1");
        QTest::addColumn<QString>("arg2");
        QTest::addColumn<QString>("expected");
        QTest::newRow("english delete") << u"Cannot delete file:\\n\\n%s"_s << u"/a/b.mkv"_s << QString()
                                        << u"Cannot delete file:\n\n/a/b.mkv"_s;
        QTest::newRow("tab") << u"a\\tb"_s << QString() << QString() << u"a\tb"_s;
        QTest::newRow("two") << u"%s of %s"_s << u"1"_s << u"2"_s << u"1 of 2"_s;
        // The first step gives "[x%sy] %s". The placeholder that came in with the argument is now
        // the first one, so Z goes there and the one at the end stays.
        QTest::newRow("arg holds %s") << u"[%s] %s"_s << u"x%sy"_s << u"Z"_s << u"[xZy] %s"_s;
        // There are two arguments at most, so a third placeholder is left as it is.
        QTest::newRow("three placeholders") << u"%s %s %s"_s << u"a"_s << u"b"_s << u"a b %s"_s;
        QTest::newRow("none") << u"plain"_s << u"a"_s << u"b"_s << u"plain"_s;
        // An argument that is not given acts as an empty string: the placeholder disappears, but
        // the space before it stays.
        QTest::newRow("missing arg") << u"Start from %s"_s << QString() << QString() << u"Start from "_s;
    }
    void expand() {
        QFETCH(QString, text);
        QFETCH(QString, arg1);
        QFETCH(QString, arg2);
        QFETCH(QString, expected);
        QCOMPARE(ExpandAppString(text, arg1, arg2), expected);
    }
};

// The texts of the windows are tested as plain strings, without creating a window, so an
// application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestAppStrings)
#include "tst_appstrings.moc"
