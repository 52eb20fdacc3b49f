// The main settings file: the example file, a round trip of every key, the reading clamps and
// fallbacks, the tool keys, and files that are not settings files.
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"
#include "base/state/MainSettings.h"
#include "base/state/SettingsState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A failed QVERIFY here records the failure but returns from this helper alone, so the calling
// test runs on. The file is closed when f goes out of scope, so the bytes are written before a
// caller loads them.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, so comparing with non-empty content fails as
// it should.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each entry holds tag, visibility, width and position. Tests put this list into the settings
// before loading, and a field that the file lacks or garbles keeps its value from here.
QList<TColumnState> defaultColumns() {
    return {{u"colNo"_s, true, 40, 0},
            {u"colFullFileName"_s, false, 220, 1},
            {u"colFileName"_s, true, 220, 2},
            {u"colSize"_s, true, 70, 3},
            {u"colVdeoCodec"_s, false, 80, 4}};
}

// The pointer leads into ms.Columns and is valid while that list is unchanged. Callers use the
// result directly, so they must ask for a tag that defaultColumns() contains.
const TColumnState* column(const TMainSettings& ms, const QString& tag) {
    for (const TColumnState& c : ms.Columns)
        if (c.Tag == tag)
            return &c;
    return nullptr;
}

} // namespace

// The temporary folder lives as long as the test object, while init() removes the settings file
// before every test and every data row. Folders made by one test therefore stay for the next ones,
// but its settings do not.
class TestMainSettings : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    // Set by init(), so it must not be used before the first test starts.
    QString FIni;

    // Returns new values on each call, so a test can save one set and load into another that has
    // not seen the changes.
    TAppParams params() const {
        TAppParams ap;
        // The tool search looks around the program folder; keep it inside this test.
        ap.AppDir = FDir.filePath(u"app/prog"_s);
        ap.LangDir = FDir.filePath(u"lang"_s);
        ap.ToolsDir = FDir.filePath(u"tools"_s);
        // No test creates this folder. The row "missing stylesdir" relies on its name to see that
        // the starting value was kept.
        ap.StylesDir = FDir.filePath(u"styles"_s);
        ap.LanguageIni = u"English.ini"_s;
        ap.FileAnalysis = faFull;
        ap.SplitChapters = true;
        ap.OpenFileAfterIconClick = true;
        ap.ScrollProgressToBottom = true;
        ap.StyleName = u"Windows"_s;
        return ap;
    }

    // Loads `text` (UTF-8 with a mark) as the settings file into fresh values.
    struct TLoaded {
        TAppParams ap;
        TSettingsState state;
        TAppStrings strings;
        TMainSettings ms;
        // Handed on to SaveSettingsToIni() with the values. It stays Missing where a test calls
        // LoadSettingsFromIni() itself and does not store the result.
        TMainSettingsRead read = TMainSettingsRead::Missing;
    };
    // The columns have to be filled in before the load, because the entries of the file are merged
    // into them by tag. The screen size sets the limits for Left and Top.
    void load(TLoaded& out, const QString& text, TScreenSize screen = {1920, 1080}) {
        writeBytes(FIni, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
        out.ap = params();
        out.ms.Columns = defaultColumns();
        out.read = LoadSettingsFromIni(FIni, out.ap, out.state, out.strings, out.ms, screen);
    }

private slots:
    void init() {
        QVERIFY(FDir.isValid());
        FIni = FDir.filePath(u"vidmill.ini"_s);
        // The result is ignored because the file is usually absent. This call does not delete a
        // folder, so badFiles() has to remove the one it makes under this name.
        QFile::remove(FIni);
        QDir(FDir.path()).mkpath(u"lang"_s);
    }

    // A first session in English, closed in the normal state at 100, 80, 1045 x 676.
    void exampleFile() {
        TAppParams ap = params();
        TSettingsState state;
        state.setText(u"cbOutputFileSuffix"_s, u" - <TIMESTAMP>"_s);
        TMainSettings ms;
        ms.Left = 100;
        ms.Top = 80;
        ms.Columns = {{u"colNo"_s, true, 34, 0}};
        // Missing says that no earlier file was read, so the save may create a new one.
        const TWriteResult saved = SaveSettingsToIni(FIni, ap, state, ms, TMainSettingsRead::Missing);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
        const QByteArray bytes = readBytes(FIni);
        // Fixes the byte order mark, the CRLF line ends and the order of the first keys. The test
        // sets Left and Top alone, so 1045 and 676 are the built-in width and height.
        QVERIFY(bytes.startsWith(
            "\xEF\xBB\xBF[MAIN]\r\nLanguageIni=English.ini\r\nMaximized=0\r\nLeft=100\r\n"
            "Top=80\r\nWidth=1045\r\nHeight=676\r\nRightPanelCollapsed=0\r\ncbOutputExists=0\r\n"
            "cbAfterConversion=0\r\nOutDirMode=THESAME\r\nOutDir="));
        // Prefix and suffix are written in brackets, which keep the blank at the start of the
        // suffix.
        QVERIFY(bytes.contains(
            "\r\ncbOutputFormat=0\r\nOutputFilePrefix=[]\r\nOutputFileSuffix=[ - <TIMESTAMP>]\r\n"));
        // The fields are visibility, width and position, so {true, 34, 0} becomes 1,34,0.
        QVERIFY(bytes.contains("[Columns]\r\ncolNo=1,34,0\r\n"));
        // The section is absent because this test never sets ProgressWindowCreated;
        // roundTripEveryKey() sets it and gets its values back.
        QVERIFY(!bytes.contains("[PROGRESS]"));
        QVERIFY(!bytes.contains("StyleName="));
    }

    // The flags that params() turns on are turned off here. As ap2 starts from params() again, it
    // can match ap only if the values travelled through the file.
    void roundTripEveryKey() {
        TAppParams ap = params();
        // Both folders must exist, because the loader drops a StylesDir or LastDir that is not
        // there.
        QDir(FDir.path()).mkpath(u"styles2"_s);
        QDir(FDir.path()).mkpath(u"last"_s);
        ap.FileAnalysis = faQuick;
        ap.SplitChapters = false;
        ap.OpenFileAfterIconClick = false;
        ap.DragAcceptDirectories = true;
        ap.StylesDir = FDir.filePath(u"styles2"_s);
        ap.StyleName = u"Carbon"_s;
        ap.ScrollProgressToBottom = false;
        TSettingsState state;
        state.setItemIndex(u"cbOutputExists"_s, 2);
        state.setItemIndex(u"cbAfterConversion"_s, 1);
        // The file holds this mode as a word, such as THESAME, so the index has to survive the way
        // to a word and back.
        state.setItemIndex(u"cbOutDirMode"_s, 4);
        state.setText(u"cbOutDir"_s, u"/srv/out"_s);
        state.setChecked(u"chKeepDates"_s, true);
        state.setChecked(u"chSaveHtml"_s, true);
        state.setItemIndex(u"cbOutputFormat"_s, 2);
        // The blanks on both sides would be lost in a plain value; the brackets carry them.
        state.setText(u"cbOutputFilePrefix"_s, u"  pre "_s);
        state.setText(u"cbOutputFileSuffix"_s, u" - <TIMESTAMP>"_s);
        state.setChecked(u"chDontCopyMetadata"_s, true);
        state.setChecked(u"chDontCopyChapters"_s, true);
        TMainSettings ms;
        ms.Left = 11;
        ms.Top = 12;
        ms.Width = 900;
        ms.Height = 700;
        ms.RightPanelCollapsed = true;
        ms.GridLines = false;
        ms.RowIndicator = false;
        ms.GridFooter = false;
        ms.RowHeight = 30;
        ms.AllowRowMoving = false;
        ms.AllowColumnMoving = false;
        ms.ListFontName = u"DejaVu Sans"_s;
        ms.ListFontSize = 15;
        ms.LastDir = FDir.filePath(u"last"_s);
        ms.StyleListExists = true;
        // Alternating values, true for even indexes, make a shift by one panel visible.
        for (std::size_t i = 0; i < ms.PanelExpanded.size(); ++i)
            ms.PanelExpanded[i] = i % 2 == 0;
        // Every width differs from defaultColumns(), and the positions 3, 0, 1, 2, 4 are a real
        // reordering. The tags keep the order of that list, which the comparison by index at the
        // end depends on.
        ms.Columns = {{u"colNo"_s, false, 50, 3},
                      {u"colFullFileName"_s, true, 300, 0},
                      {u"colFileName"_s, false, 100, 1},
                      {u"colSize"_s, true, 90, 2},
                      {u"colVdeoCodec"_s, true, 60, 4}};
        // Without this flag the progress values below would not be checked, since their section
        // belongs to a window that was created.
        ms.ProgressWindowCreated = true;
        ms.Progress.DontShowEncoderOutput = true;
        ms.Progress.CloseAfterConversion = false;
        ms.Progress.Width = 640;
        ms.Progress.Height = 480;
        QVERIFY(bool(SaveSettingsToIni(FIni, ap, state, ms, TMainSettingsRead::Missing)));

        TAppParams ap2 = params();
        TSettingsState state2;
        TAppStrings strings;
        TMainSettings ms2;
        // The loader needs the tags in place, so the second set starts with the default columns
        // and not with an empty list.
        ms2.Columns = defaultColumns();
        QCOMPARE(LoadSettingsFromIni(FIni, ap2, state2, strings, ms2, {1920, 1080}), TMainSettingsRead::Read);
        for (const QString& name :
             {u"cbOutputExists"_s, u"cbAfterConversion"_s, u"cbOutDirMode"_s, u"cbOutputFormat"_s})
            QCOMPARE(state2.itemIndex(name), state.itemIndex(name));
        for (const QString& name : {u"cbOutDir"_s, u"cbOutputFilePrefix"_s, u"cbOutputFileSuffix"_s})
            QCOMPARE(state2.text(name), state.text(name));
        for (const QString& name :
             {u"chKeepDates"_s, u"chSaveHtml"_s, u"chDontCopyMetadata"_s, u"chDontCopyChapters"_s})
            QVERIFY(state2.checked(name));
        QCOMPARE(ap2.FileAnalysis, faQuick);
        QCOMPARE(ap2.SplitChapters, false);
        QCOMPARE(ap2.OpenFileAfterIconClick, false);
        QCOMPARE(ap2.DragAcceptDirectories, true);
        QCOMPARE(ap2.StylesDir, ap.StylesDir);
        QCOMPARE(ap2.StyleName, u"Carbon"_s);
        QCOMPARE(ap2.ScrollProgressToBottom, false);
        QCOMPARE(ms2.Left, 11);
        QCOMPARE(ms2.Top, 12);
        QCOMPARE(ms2.Width, 900);
        QCOMPARE(ms2.Height, 700);
        QCOMPARE(ms2.RightPanelCollapsed, true);
        QCOMPARE(ms2.GridLines, false);
        QCOMPARE(ms2.RowIndicator, false);
        QCOMPARE(ms2.GridFooter, false);
        QCOMPARE(ms2.RowHeight, 30);
        QCOMPARE(ms2.AllowRowMoving, false);
        QCOMPARE(ms2.AllowColumnMoving, false);
        QCOMPARE(ms2.ListFontName, u"DejaVu Sans"_s);
        QCOMPARE(ms2.ListFontSize, 15);
        // Never set by the test: the header height follows from the font size. Size 15 gives 34,
        // while readRules() expects 22 for size 13.
        QCOMPARE(ms2.HeaderHeight, 34);
        QCOMPARE(ms2.LastDir, ms.LastDir);
        QCOMPARE(ms2.PanelExpanded, ms.PanelExpanded);
        QCOMPARE(ms2.Progress.DontShowEncoderOutput, true);
        QCOMPARE(ms2.Progress.CloseAfterConversion, false);
        QCOMPARE(ms2.Progress.Width, 640);
        QCOMPARE(ms2.Progress.Height, 480);
        QCOMPARE(ms2.Columns.size(), ms.Columns.size());
        // Loading changes Position but does not reorder the list, so equal indexes mean equal
        // tags. The sizes were compared first to keep the index in range.
        for (qsizetype i = 0; i < ms.Columns.size(); ++i) {
            QCOMPARE(ms2.Columns[i].Visible, ms.Columns[i].Visible);
            QCOMPARE(ms2.Columns[i].Width, ms.Columns[i].Width);
            QCOMPARE(ms2.Columns[i].Position, ms.Columns[i].Position);
        }
    }

    // A maximized window keeps the last normal bounds of the file.
    void maximizedKeepsNormalBounds() {
        TLoaded a;
        load(a, u"[MAIN]\nLeft=30\nTop=40\nWidth=800\nHeight=600\n"_s);
        // Left 0 and Width 1920 imitate the bounds of a maximized window. The save must ignore
        // them and leave 30 and 800 in the file, so that restoring the window later gives its
        // former size.
        a.ms.Maximized = true;
        a.ms.Left = 0;
        a.ms.Width = 1920;
        QVERIFY(bool(SaveSettingsToIni(FIni, a.ap, a.state, a.ms, a.read)));
        TLoaded b;
        b.ap = params();
        b.ms.Columns = defaultColumns();
        QCOMPARE(LoadSettingsFromIni(FIni, b.ap, b.state, b.strings, b.ms, {1920, 1080}),
                 TMainSettingsRead::Read);
        QVERIFY(b.ms.Maximized);
        QCOMPARE(b.ms.Left, 30);
        QCOMPARE(b.ms.Width, 800);
    }

    // Each row holds one line for the [MAIN] section, the name of the value to look at, and that
    // value as text.
    void readRules_data() {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        // A position that is out of range becomes 0 and is not moved to the nearest edge. On the
        // 1920 wide screen 1921 is refused, while -1920 is still accepted.
        QTest::newRow("left far out") << u"Left=-5000"_s << u"Left"_s << u"0"_s;
        QTest::newRow("left right of screen") << u"Left=1921"_s << u"Left"_s << u"0"_s;
        QTest::newRow("left on screen") << u"Left=-1920"_s << u"Left"_s << u"-1920"_s;
        // Unlike Left, Top may not be negative: even -1 becomes 0. The lower limit comes from the
        // height of 1080, which 1081 exceeds.
        QTest::newRow("top -1") << u"Top=-1"_s << u"Top"_s << u"0"_s;
        QTest::newRow("top below") << u"Top=1081"_s << u"Top"_s << u"0"_s;
        // Sizes are raised to a minimum, 600 for the width and 400 for the height.
        QTest::newRow("narrow") << u"Width=100"_s << u"Width"_s << u"600"_s;
        QTest::newRow("low") << u"Height=10"_s << u"Height"_s << u"400"_s;
        // Expected is the font size and the header height derived from it. Sizes are clamped to 6
        // to 20, so 40 gives 20/34 and 3 gives 6/22. Text that is not a number gives the default
        // 9.
        QTest::newRow("font 40") << u"ListFontSize=40"_s << u"ListFontSize"_s << u"20/34"_s;
        QTest::newRow("font 3") << u"ListFontSize=3"_s << u"ListFontSize"_s << u"6/22"_s;
        QTest::newRow("font 13") << u"ListFontSize=13"_s << u"ListFontSize"_s << u"13/22"_s;
        QTest::newRow("font junk") << u"ListFontSize=big"_s << u"ListFontSize"_s << u"9/22"_s;
        // Row heights are clamped to 12 to 50.
        QTest::newRow("row 5") << u"RowHeight=5"_s << u"RowHeight"_s << u"12"_s;
        QTest::newRow("row 99") << u"RowHeight=99"_s << u"RowHeight"_s << u"50"_s;
        // The mode word is matched without regard to case or surrounding blanks. An unknown word
        // selects index 0.
        QTest::newRow("desktop lower") << u"OutDirMode= desktop "_s << u"cbOutDirMode"_s << u"1"_s;
        QTest::newRow("unknown mode") << u"OutDirMode=PARIS"_s << u"cbOutDirMode"_s << u"0"_s;
        // An index that is refused becomes 0 and not the last valid one.
        QTest::newRow("exists 5") << u"cbOutputExists=5"_s << u"cbOutputExists"_s << u"0"_s;
        QTest::newRow("exists 2") << u"cbOutputExists=2"_s << u"cbOutputExists"_s << u"2"_s;
        QTest::newRow("after 1") << u"cbAfterConversion=1"_s << u"cbAfterConversion"_s << u"1"_s;
        // Index 1 is restored but 2 is not, so this setting falls back to 0 on the next load.
        QTest::newRow("after 2 never") << u"cbAfterConversion=2"_s << u"cbAfterConversion"_s << u"0"_s;
        QTest::newRow("format 9") << u"cbOutputFormat=9"_s << u"cbOutputFormat"_s << u"0"_s;
        QTest::newRow("quick") << u"FileAnalysis=quick"_s << u"FileAnalysis"_s << u"1"_s;
        QTest::newRow("none") << u"FileAnalysis=none"_s << u"FileAnalysis"_s << u"0"_s;
        // An empty or unknown word leaves the analysis at 2, the same outcome for both, while
        // quick and none are recognized in lower case.
        QTest::newRow("empty analysis") << u"FileAnalysis="_s << u"FileAnalysis"_s << u"2"_s;
        QTest::newRow("odd analysis") << u"FileAnalysis=deep"_s << u"FileAnalysis"_s << u"2"_s;
        QTest::newRow("suffix bounded")
            << u"OutputFileSuffix=[ - <TIMESTAMP>]"_s << u"cbOutputFileSuffix"_s << u" - <TIMESTAMP>"_s;
        // The two folders fall back differently: a missing LastDir ends up empty, a missing
        // StylesDir keeps the value from params().
        QTest::newRow("missing lastdir") << u"LastDir=/no/such/folder"_s << u"LastDir"_s << QString();
        QTest::newRow("missing stylesdir") << u"StylesDir=/no/such/folder"_s << u"StylesDir"_s << u"styles"_s;
        // X is a filler key. It leaves the section present but without the key under test, so the
        // default shows.
        QTest::newRow("grid lines default") << u"X=1"_s << u"GridLines"_s << u"1"_s;
        QTest::newRow("esc exit") << u"EscExit=1"_s << u"EscExit"_s << u"1"_s;
        QTest::newRow("esc exit default") << u"X=1"_s << u"EscExit"_s << u"0"_s;
    }
    void readRules() {
        QFETCH(QString, main);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        TLoaded l;
        load(l, u"[MAIN]\n"_s + main + u'\n');
        QCOMPARE(l.read, TMainSettingsRead::Read);
        // The names are tested one by one, and whatever is left is taken as a control name whose
        // index is read from the state. A new row for another settings field therefore needs a
        // branch of its own.
        QString actual;
        if (what == u"Left")
            actual = QString::number(l.ms.Left);
        else if (what == u"Top")
            actual = QString::number(l.ms.Top);
        else if (what == u"Width")
            actual = QString::number(l.ms.Width);
        else if (what == u"Height")
            actual = QString::number(l.ms.Height);
        else if (what == u"ListFontSize")
            actual = u"%1/%2"_s.arg(l.ms.ListFontSize).arg(l.ms.HeaderHeight);
        else if (what == u"RowHeight")
            actual = QString::number(l.ms.RowHeight);
        else if (what == u"FileAnalysis")
            actual = QString::number(int(l.ap.FileAnalysis));
        else if (what == u"LastDir")
            actual = l.ms.LastDir;
        else if (what == u"StylesDir")
            actual = QFileInfo(l.ap.StylesDir).fileName();
        else if (what == u"GridLines")
            actual = QString::number(l.ms.GridLines);
        else if (what == u"EscExit")
            actual = QString::number(l.ms.EscExit);
        else if (what == u"cbOutputFileSuffix")
            actual = l.state.text(what);
        else
            actual = QString::number(l.state.itemIndex(what));
        QCOMPARE(actual, expected);
    }

    void columns() {
        TLoaded l;
        // The lines cover a missing third field, blanks around the fields, text in place of a
        // number, and widths on both sides of the allowed range.
        load(l, u"[MAIN]\nX=1\n[Columns]\ncolFileName=0,100,2\ncolFullFileName=0,200,1\ncolSize= 1 , 5\n"
                u"colNo=1,abc,7\ncolVdeoCodec=1,5000,4\n"_s);
        // The file hides both name columns, and colFileName is shown all the same so that the list
        // keeps a name. In roundTripEveryKey() it stays hidden because colFullFileName is visible
        // there.
        QVERIFY(column(l.ms, u"colFileName"_s)->Visible);
        QCOMPARE(column(l.ms, u"colFileName"_s)->Width, 100);
        // The width 5 is raised to 22. The position is absent from the line, so the default 3
        // remains.
        QCOMPARE(column(l.ms, u"colSize"_s)->Width, 22);
        QCOMPARE(column(l.ms, u"colSize"_s)->Position, 3);
        // The text abc leaves the default width of 40, but the field after it is still read and
        // gives position 7.
        QCOMPARE(column(l.ms, u"colNo"_s)->Width, 40);
        QCOMPARE(column(l.ms, u"colNo"_s)->Position, 7);
        // 5000 is cut to the upper limit of 1000.
        QCOMPARE(column(l.ms, u"colVdeoCodec"_s)->Width, 1000);
        QVERIFY(column(l.ms, u"colVdeoCodec"_s)->Visible);
    }

    void toolKeys() {
        QDir(FDir.path()).mkpath(u"bin/tools"_s);
        const QString tool = FDir.filePath(u"bin/myffmpeg"_s);
        // The file gets no execute permission, so being a file is enough for the loader to accept
        // it.
        writeBytes(tool, "#!/bin/sh\n");
        const QString cwd = QDir::currentPath();
        // Relative paths in the settings are resolved against the current folder, so it must be
        // changed before the load.
        QDir::setCurrent(FDir.filePath(u"bin"_s));
        TLoaded l;
        load(l, u"[MAIN]\nffmpeg=myffmpeg\nffprobe=/no/such/ffprobe\nToolsDir=tools/.\n"_s);
        // Restored before the checks, because a failing check returns at once and would leave the
        // later tests in the wrong folder.
        QDir::setCurrent(cwd);
        QCOMPARE(l.ap.ffmpeg, tool);
        // A path that does not exist is not kept. What replaces it depends on the machine:
        // nothing, or an ffprobe that the search found.
        QVERIFY(l.ap.ffprobe != u"/no/such/ffprobe"_s);
        QVERIFY(l.ap.ffprobe.isEmpty() || QFileInfo(l.ap.ffprobe).isFile());
        // The relative path becomes absolute and loses its closing dot.
        QCOMPARE(l.ap.ToolsDir, FDir.filePath(u"bin/tools"_s));
    }

    void languageFromFile() {
        // The language file goes into the folder that params() names as LangDir and init()
        // creates.
        writeBytes(
            FDir.filePath(u"lang/Plain.ini"_s),
            "\xEF\xBB\xBF[INFO]\nLangName_InEnglish=Plain\n[MAIN]\nReady=Waiting\nOutDirMode_Custom=Own\n");
        TLoaded l;
        load(l, u"[MAIN]\nLanguageIni=Plain.ini\nOutDirMode=CUSTOM\n"_s);
        QCOMPARE(l.ap.LanguageIni, u"Plain.ini"_s);
        QCOMPARE(l.strings.Main.Ready, u"Waiting"_s);
        // The mode is stored as CUSTOM, but the list shows the text of the loaded language, so its
        // items must have been replaced by the translated ones.
        QCOMPARE(l.state.text(u"cbOutDirMode"_s), u"Own"_s);
        TLoaded m;
        load(m, u"[MAIN]\nLanguageIni=Missing.ini\n"_s);
        // With no such language file the load still succeeds, and the built-in text stays.
        QCOMPARE(m.strings.Main.Ready, u"Ready"_s);
    }

    void otherSectionsSurvive() {
        TLoaded l;
        load(l, u"[FileInfo]\nWidth=700\nActiveTab=HEX\n[MAIN]\nLeft=5\n"_s);
        // Saving updates the file in place: a section it has no new values for must keep its keys.
        QVERIFY(bool(SaveSettingsToIni(FIni, l.ap, l.state, l.ms, l.read)));
        const TQepMemIniFile ini(FIni);
        QCOMPARE(ini.ReadString(u"FileInfo"_s, u"ActiveTab"_s, QString()), u"HEX"_s);
        QCOMPARE(ini.ReadInteger(u"FileInfo"_s, u"Width"_s, 0), 700);
        // The byte order mark written by load() must survive the save, or the file would no longer
        // be recognized as UTF-8 by it.
        QCOMPARE(ini.Encoding(), TIniEncoding::Utf8);
    }

    // The file information window's section and the update addresses pass through the values:
    // the section is written back only when that window existed, the addresses only when set.
    void fileInfoAndUpdateAddresses() {
        TLoaded l;
        // Tab names are turned to upper case and the address loses its surrounding blanks.
        load(l, u"[FileInfo]\nWidth=700\nActiveTab=hex\nMediaInfoTab=json\n[CheckUpdate]\n"
                u"VersionFileUrl= http://127.0.0.1:9/v.ini \nDownloadPageUrl=\n[MAIN]\nLeft=5\n"_s);
        QCOMPARE(l.ms.FileInfo.Width, 700);
        QCOMPARE(l.ms.FileInfo.ActiveTab, u"HEX"_s);
        QCOMPARE(l.ms.FileInfo.MediaInfoTab, u"JSON"_s);
        QCOMPARE(l.ms.UpdateVersionFileUrl, u"http://127.0.0.1:9/v.ini"_s);
        QVERIFY(l.ms.UpdateDownloadPageUrl.isEmpty());

        // Changed while the window still counts as never created, so the first save must leave 700
        // in the file.
        l.ms.FileInfo.Width = 640;
        QVERIFY(bool(SaveSettingsToIni(FIni, l.ap, l.state, l.ms, l.read)));
        {
            const TQepMemIniFile ini(FIni);
            QCOMPARE(ini.ReadInteger(u"FileInfo"_s, u"Width"_s, 0), 700); // the window never opened
            // The address is written back although the window was not opened, as it does not
            // depend on that flag.
            QCOMPARE(ini.ReadString(u"CheckUpdate"_s, u"VersionFileUrl"_s, QString()),
                     u"http://127.0.0.1:9/v.ini"_s);
        }
        // The same values saved again now replace 700 with 640. A new TQepMemIniFile is needed
        // below to see the file after this save.
        l.ms.FileInfoWindowCreated = true;
        QVERIFY(bool(SaveSettingsToIni(FIni, l.ap, l.state, l.ms, l.read)));
        const TQepMemIniFile ini(FIni);
        QCOMPARE(ini.ReadInteger(u"FileInfo"_s, u"Width"_s, 0), 640);
        QCOMPARE(ini.ReadString(u"FileInfo"_s, u"ActiveTab"_s, QString()), u"HEX"_s);
    }

    // The flag first is the expected result of CheckIniFile(). Of these rows Left=0 alone counts
    // as an earlier session; another number, a missing key or junk still counts as a first start.
    void firstStart_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("first");
        QTest::newRow("no file") << QByteArray() << true;
        QTest::newRow("left 0") << QByteArray("[MAIN]\nLeft=0\n") << false;
        QTest::newRow("left 10") << QByteArray("[MAIN]\nLeft=10\n") << true;
        QTest::newRow("no left") << QByteArray("[MAIN]\nTop=0\n") << true;
        QTest::newRow("left junk") << QByteArray("[MAIN]\nLeft=x\n") << true;
    }
    void firstStart() {
        QFETCH(QByteArray, content);
        QFETCH(bool, first);
        // Empty content means that no file is written, and init() has already removed the old one.
        if (!content.isEmpty())
            writeBytes(FIni, content);
        QCOMPARE(CheckIniFile(FIni), first);
    }

    // Something that is not a settings file: defaults, and saving leaves it as it is.
    void badFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind");
        QByteArray junk;
        // The step 31 is odd, so the bytes run through all 256 values, starting 7, 38, 69, before
        // they repeat. The 8192 bytes hold 32 such rounds, zero bytes included.
        for (int i = 0; i < 8192; ++i)
            junk.append(char((i * 31 + 7) % 256));
        const QString text = u"[MAIN]\r\nLeft=77\r\ncbOutputExists=2\r\n"_s;
        QTest::newRow("binary junk") << junk << u"file"_s;
        // The text would be valid settings in another encoding. Two bytes per character and no
        // mark must lead to Unreadable and not to a guess.
        QTest::newRow("UTF-16 without mark")
            << QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2) << u"file"_s;
        // The mark is fine, but the file ends inside the section name.
        QTest::newRow("truncated") << QByteArray("\xEF\xBB\xBF[MA") << u"file"_s;
        QTest::newRow("10 MB") << QByteArray() << u"huge"_s;
        QTest::newRow("a folder") << QByteArray() << u"folder"_s;
    }
    void badFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        if (kind == u"folder") {
            QVERIFY(QDir(FDir.path()).mkdir(u"vidmill.ini"_s));
        } else if (kind == u"huge") {
            // The start is valid and the 10 MB of filler follow it, so Left=77 would show up if
            // the loader read the beginning before refusing the file.
            QByteArray big("\xEF\xBB\xBF[MAIN]\r\nLeft=77\r\n");
            big.append(QByteArray(10 * 1024 * 1024, 'x'));
            writeBytes(FIni, big);
            // Kept for the comparison after the save, since the table row holds no bytes for this
            // kind.
            content = big;
        } else {
            writeBytes(FIni, content);
        }
        TAppParams ap = params();
        TSettingsState state;
        TAppStrings strings;
        TMainSettings ms;
        QCOMPARE(LoadSettingsFromIni(FIni, ap, state, strings, ms, {1920, 1080}),
                 TMainSettingsRead::Unreadable);
        // Nothing from the refused file may reach the values: Left is still the default and the
        // state equals a new one.
        QCOMPARE(ms.Left, TMainSettings().Left);
        QVERIFY(state == TSettingsState());
        // Saving after an unreadable load must refuse and name the file in its message, because
        // writing would destroy contents that the program did not understand.
        const TWriteResult saved = SaveSettingsToIni(FIni, ap, state, ms, TMainSettingsRead::Unreadable);
        QVERIFY(!saved.ok());
        QVERIFY(saved.message().contains(FIni));
        if (kind == u"folder")
            QVERIFY(QFileInfo(FIni).isDir());
        else
            QCOMPARE(readBytes(FIni), content);
        // init() deletes files but not folders, so a folder left here would block the settings
        // file of the next test.
        if (kind == u"folder")
            QDir(FIni).removeRecursively();
    }

    // A read-only file is read, and a save does not replace it.
    void readOnlyFile() {
        const QByteArray content("\xEF\xBB\xBF[MAIN]\r\nLeft=77\r\n");
        writeBytes(FIni, content);
        // The permission is taken away after writing, which is why this test does not use load():
        // that would write the file itself.
        QFile::setPermissions(FIni, QFileDevice::ReadOwner);
        TLoaded l;
        l.ap = params();
        QCOMPARE(LoadSettingsFromIni(FIni, l.ap, l.state, l.strings, l.ms, {1920, 1080}),
                 TMainSettingsRead::Read);
        QCOMPARE(l.ms.Left, 77);
        l.ms.Left = 5;
        // l.read is still Missing here, so the refusal comes from the state of the file and not
        // from an Unreadable result.
        const TWriteResult saved = SaveSettingsToIni(FIni, l.ap, l.state, l.ms, l.read);
        QVERIFY(!saved.ok());
        QVERIFY(saved.message().contains(FIni));
        // On Unix a new file can be renamed over a read-only one if the folder is writable, so the
        // bytes are compared as well as the result.
        QCOMPARE(readBytes(FIni), content);
        // Windows does not delete read-only files, so write permission is needed again for the
        // cleanup of the temporary folder.
        QFile::setPermissions(FIni, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestMainSettings)
#include "tst_mainsettings.moc"
