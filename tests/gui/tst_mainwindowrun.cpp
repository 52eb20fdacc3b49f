// The windowed start and close through the application session: the window is made inside the
// session's order, reads the stored settings and the command line, and at close its placement
// and list columns reach the main settings file, which a self-closing run leaves alone.
#include "base/core/QepMemIniFile.h"
#include "base/session/AppSession.h"
#include "gui/MainWindowRun.h"
#include "gui/widgets/FileListGrid.h"
#include "gui/windows/FormMain.h"
#include "gui/windows/FormSplash.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"

using namespace Qt::StringLiterals;

class TestMainWindowRun : public QObject {
    Q_OBJECT

    QTemporaryDir FHome;

private slots:
    void init() {
        QVERIFY(FHome.isValid());
        QDir(FHome.path()).removeRecursively();
        QDir().mkpath(FHome.path());
        qputenv("VIDARRO_HOME", FHome.path().toUtf8());
    }

    void startShowsStepsAndReadsSettings() {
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
        QCOMPARE(window->grid()->font().pointSize(), 20);
        QVERIFY(window->grid()->isColumnHidden(colSize));
        // The command line comes last and wins over the stored settings.
        QVERIFY(!session.state().checked(u"chSaveHtml"_s));
    }

    void closeWritesTheWindowsState_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("saved");
        QTest::newRow("normal run") << QStringList() << true;
        QTest::newRow("run that closes itself") << QStringList({u"-autoclose"_s}) << false;
    }

    void closeWritesTheWindowsState() {
        QFETCH(QStringList, args);
        QFETCH(bool, saved);
        const QString ini = FHome.filePath(u"vidmill.ini"_s);
        const QByteArray before =
            "\xEF\xBB\xBF[MAIN]\r\nLeft=10\r\nTop=10\r\n[FileInfo]\r\nActiveTab=HEX\r\n";
        TestSupport::touch(ini, before);
        TAppSession session(FHome.path());
        auto window = startMainWindow(session, nullptr, args);
        QVERIFY(window);
        window->setGeometry(140, 70, 1000, 650);
        window->grid()->setColumnHidden(colDirectory, true);
        window->grid()->horizontalHeader()->resizeSection(colNo, 41);
        session.state().setItemIndex(u"cbOutputFormat"_s, 2);

        const TSessionCloseResult r = closeMainWindow(session, *window);
        if (!saved) {
            QCOMPARE(TestSupport::readFile(ini), before);
            QVERIFY(!QFileInfo::exists(session.params().LastProfileFile));
            return;
        }
        QVERIFY2(r.MainSettings.ok(), qPrintable(r.MainSettings.message()));
        QVERIFY(TestSupport::readFile(ini).startsWith("\xEF\xBB\xBF"));
        const TQepMemIniFile file(ini);
        QCOMPARE(file.ReadInteger(u"MAIN"_s, u"Left"_s, 0), 140);
        QCOMPARE(file.ReadInteger(u"MAIN"_s, u"Width"_s, 0), 1000);
        QCOMPARE(file.ReadInteger(u"MAIN"_s, u"cbOutputFormat"_s, 0), 2);
        QCOMPARE(file.ReadString(u"Columns"_s, u"colDirectory"_s, QString()).section(u',', 0, 0), u"0"_s);
        QCOMPARE(file.ReadString(u"Columns"_s, u"colNo"_s, QString()).section(u',', 1, 1), u"41"_s);
        // The file information window's section survives.
        QCOMPARE(file.ReadString(u"FileInfo"_s, u"ActiveTab"_s, QString()), u"HEX"_s);
        QVERIFY(QFileInfo::exists(session.params().LastProfileFile));
    }
};

QTEST_MAIN(TestMainWindowRun)
#include "tst_mainwindowrun.moc"
