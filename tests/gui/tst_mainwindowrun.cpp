// The windowed start and close through the application session: the window is made inside the
// session's order, reads the stored settings and the command line, and at close its placement,
// list columns and progress window reach the main settings file in one atomic write, which a
// self-closing run leaves alone.
#include "base/core/QepMemIniFile.h"
#include "base/session/AppSession.h"
#include "gui/MainWindowRun.h"
#include "gui/convert/ConvertController.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormProgress.h"
#include "gui/windows/FormSplash.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include "FileWriteWatch.h"
#include "TestFiles.h"

using namespace Qt::StringLiterals;

// FHome lasts for the whole run while init empties it, so settings files and profiles written by
// one test or data row never reach the next. The tests hand its path to TAppSession as the
// program's home.
class TestMainWindowRun : public QObject {
    Q_OBJECT

    QTemporaryDir FHome;

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init() {
        QVERIFY(FHome.isValid());
        // The removal deletes the folder itself along with its contents, so it must be made again
        // before anything can be written there.
        QDir(FHome.path()).removeRecursively();
        QDir().mkpath(FHome.path());
        // Names the same folder the tests pass to TAppSession, so code that takes its home from
        // the environment also lands in the temporary one.
        qputenv("VIDARRO_HOME", FHome.path().toUtf8());
    }

    void startShowsStepsAndReadsSettings() {
        // Written before the session is made, because the start reads it. The first three bytes
        // are the UTF-8 byte order mark. In a column entry the first field is the visibility, so
        // colSize with 0 starts hidden.
        TestSupport::touch(
            FHome.filePath(u"vidmill.ini"_s),
            "\xEF\xBB\xBF[MAIN]\r\nLeft=120\r\nTop=90\r\nWidth=900\r\nHeight=600\r\nSaveHtml=1\r\n"
            "ListFontSize=40\r\n[Columns]\r\ncolSize=0,80,3\r\n");
        TAppSession session(FHome.path());
        TFormSplash splash;
        auto window = startMainWindow(session, &splash, {u"-html=0"_s});
        QVERIFY(window);
        QCOMPARE(splash.status(), u"Finished\nHave a nice day!"_s);
        QCOMPARE(window->geometry(), QRect(120, 90, 900, 600));
        // The stored size of 40 is above what the list accepts and comes back as 20.
        QCOMPARE(window->grid()->font().pointSize(), 20);
        QVERIFY(window->grid()->isColumnHidden(colSize));
        // The command line comes last and wins over the stored settings.
        QVERIFY(!session.state().checked(u"chSaveHtml"_s));
    }

    void closeWritesTheWindowsState_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("saved");
        QTest::newRow("normal run") << QStringList() << true;
        // A run started with -autoclose must leave the stored settings as the user's last normal
        // run wrote them.
        QTest::newRow("run that closes itself") << QStringList({u"-autoclose"_s}) << false;
    }

    // The window's close writes the settings file once, atomically, through the session; the
    // end of the run after the event loop writes nothing more.
    void closeWritesTheWindowsState() {
        QFETCH(QStringList, args);
        QFETCH(bool, saved);
        const QString ini = FHome.filePath(u"vidmill.ini"_s);
        // The FileInfo section belongs to another window. It is here to show that rewriting the
        // file keeps sections the main window does not set.
        const QByteArray before =
            "\xEF\xBB\xBF[MAIN]\r\nLeft=10\r\nTop=10\r\n[FileInfo]\r\nActiveTab=HEX\r\n";
        TestSupport::touch(ini, before);
        TAppSession session(FHome.path());
        auto window = startMainWindow(session, nullptr, args);
        QVERIFY(window);
        window->show();
        // Position and size differ from the stored 10, 10, so the 140 and 1000 read back later can
        // come from nowhere but this window.
        window->setGeometry(140, 70, 1000, 650);
        window->grid()->setColumnHidden(colDirectory, true);
        window->grid()->horizontalHeader()->resizeSection(colNo, 41);
        session.state().setItemIndex(u"cbOutputFormat"_s, 2);

        // The watch begins after the test's own write and after the start, so its counts cover the
        // close alone.
        TestSupport::TFileWriteWatch writes(ini);
        QVERIFY(writes.valid());
        QVERIFY(window->close());
        QVERIFY(session.closed());
        // A second close of an already closed session must report success and write nothing. The
        // counts below are taken after it, so a repeated save would show up as a second rename.
        const TSessionCloseResult again = closeMainWindow(session, *window);
        QVERIFY(again.MainSettings.ok());
        // Holds for both rows: the settings file is never opened and overwritten where it stands.
        QCOMPARE(writes.inPlaceWrites(), 0);
        // Without saving, the file must match byte for byte, and no last-session profile may
        // appear either.
        if (!saved) {
            QCOMPARE(writes.renames(), 0);
            QCOMPARE(TestSupport::readFile(ini), before);
            QVERIFY(!QFileInfo::exists(session.params().LastProfileFile));
            return;
        }
        // One rename is the mark of an atomic save: the new content is completed under another
        // name and then takes the place of the old file, so a reader finds either the old or the
        // new settings whole.
        QCOMPARE(writes.renames(), 1);
        QVERIFY(TestSupport::readFile(ini).startsWith("\xEF\xBB\xBF"));
        // Reads the file from disk again instead of asking the session, so the checks see what the
        // next start would see.
        const TQepMemIniFile file(ini);
        QCOMPARE(file.ReadInteger(u"MAIN"_s, u"Left"_s, 0), 140);
        QCOMPARE(file.ReadInteger(u"MAIN"_s, u"Width"_s, 0), 1000);
        QCOMPARE(file.ReadInteger(u"MAIN"_s, u"cbOutputFormat"_s, 0), 2);
        // A column's entry is a comma-separated list. Field 0 is the visibility, "0" for the
        // hidden colDirectory, and field 1 is the width, 41 for colNo.
        QCOMPARE(file.ReadString(u"Columns"_s, u"colDirectory"_s, QString()).section(u',', 0, 0), u"0"_s);
        QCOMPARE(file.ReadString(u"Columns"_s, u"colNo"_s, QString()).section(u',', 1, 1), u"41"_s);
        // The file information window's section survives.
        QCOMPARE(file.ReadString(u"FileInfo"_s, u"ActiveTab"_s, QString()), u"HEX"_s);
        QVERIFY(QFileInfo::exists(session.params().LastProfileFile));
    }

    // The progress window's check boxes and size go into the settings file at close and come
    // back at the next start.
    void progressWindowSettingsSurviveRestart() {
        const QString ini = FHome.filePath(u"vidmill.ini"_s);
        {
            // The inner block ends the first window, then its session, before the file is read and
            // a second session opens on the same folder.
            TAppSession session(FHome.path());
            auto window = startMainWindow(session, nullptr, {});
            TFormProgress* progress = window->conversion()->progressWindow();
            // A first start: the window's own defaults.
            QVERIFY(!progress->hideEncoderOutput());
            QVERIFY(progress->closeAfterConversion());
            QCOMPARE(progress->size(), QSize(873, 446));
            // Both boxes and the size are moved away from the defaults checked above, so a restart
            // that merely fell back to defaults would fail.
            progress->findChild<QCheckBox*>(u"chHideEncoderOutput"_s)->setChecked(true);
            progress->findChild<QCheckBox*>(u"chCloseAfterConversion"_s)->setChecked(false);
            progress->resize(700, 350);
            session.params().ScrollProgressToBottom = false;
            window->show();
            QVERIFY(window->close());
        }
        const TQepMemIniFile file(ini);
        // Booleans are stored as "1" and "0". Reading them as text with an empty default makes a
        // missing key fail, where a numeric default of 0 could pass for a stored "0".
        QCOMPARE(file.ReadString(u"PROGRESS"_s, u"DontShowEncoderOutput"_s, QString()), u"1"_s);
        QCOMPARE(file.ReadString(u"PROGRESS"_s, u"CloseAfterConversion"_s, QString()), u"0"_s);
        QCOMPARE(file.ReadInteger(u"PROGRESS"_s, u"Width"_s, 0), 700);
        QCOMPARE(file.ReadInteger(u"PROGRESS"_s, u"Height"_s, 0), 350);
        // Only the presence of the position is checked, since the window system has a say in where
        // a window ends up.
        QVERIFY(file.ValueExists(u"PROGRESS"_s, u"Left"_s));
        QCOMPARE(file.ReadString(u"PROGRESS"_s, u"AutoScrollMemoToBottom"_s, QString()), u"0"_s);

        TAppSession session(FHome.path());
        auto window = startMainWindow(session, nullptr, {});
        TFormProgress* progress = window->conversion()->progressWindow();
        QVERIFY(progress->hideEncoderOutput());
        QVERIFY(!progress->closeAfterConversion());
        QCOMPARE(progress->size(), QSize(700, 350));
        QVERIFY(!session.params().ScrollProgressToBottom);
    }

    void progressWindowSettingsClamp_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("hideOutput");
        QTest::addColumn<bool>("closeAfter");
        // 10 and -40 are numbers, so they are raised to the minimum of 600 by 300. The two missing
        // check box keys give the defaults.
        QTest::newRow("below the minimum")
            << QByteArray("Width=10\r\nHeight=-40\r\n") << QSize(600, 300) << false << true;
        // Text that is no number gives the default size of 873 by 446, not the minimum. "yes" and
        // "maybe" are not Booleans here and leave the defaults, false and true.
        QTest::newRow("not numbers") << QByteArray("Width=wide\r\nHeight=\r\nDontShowEncoderOutput=yes\r\n"
                                                   "CloseAfterConversion=maybe\r\n")
                                     << QSize(873, 446) << false << true;
        // Any nonzero number would do for true, as 7 does here, and 0 is false. 650 by 320 lies
        // above the minimum and is taken unchanged.
        QTest::newRow("numbers as Booleans")
            << QByteArray("Width=650\r\nHeight=320\r\nDontShowEncoderOutput=7\r\nCloseAfterConversion=0\r\n")
            << QSize(650, 320) << true << false;
    }

    // Values of the file that the window cannot take give its defaults or its minimum size.
    void progressWindowSettingsClamp() {
        QFETCH(QByteArray, section);
        QFETCH(QSize, size);
        QFETCH(bool, hideOutput);
        QFETCH(bool, closeAfter);
        TestSupport::touch(FHome.filePath(u"vidmill.ini"_s),
                           "\xEF\xBB\xBF[MAIN]\r\nLeft=0\r\n[PROGRESS]\r\n" + section);
        TAppSession session(FHome.path());
        auto window = startMainWindow(session, nullptr, {});
        const TFormProgress* progress = window->conversion()->progressWindow();
        QCOMPARE(progress->size(), size);
        QCOMPARE(progress->hideEncoderOutput(), hideOutput);
        QCOMPARE(progress->closeAfterConversion(), closeAfter);
    }
};

// The moc output has to be included after the class, because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestMainWindowRun)
#include "tst_mainwindowrun.moc"
