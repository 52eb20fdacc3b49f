/*
 * Starts the built program as a child process and checks that the switches which ask for the
 * version or the usage text print it and end with exit code 0. One test covers the plain version
 * switch; the data-driven one runs other spellings, alone and among the switches of an unattended
 * run, with a clip added. Each child gets the system environment with VIDARRO_HOME pointed at a
 * fresh temporary folder.
 */
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The built program, passed in by the build.
#ifndef VIDARRO_EXE
#error "VIDARRO_EXE must name the built program"
#endif

class TestCliVersion : public QObject {
    Q_OBJECT

private slots:
    void printsVersionAndExits() {
        QTemporaryDir home;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VIDARRO_HOME"_qs, home.path());
        // Qt's offscreen platform plugin needs no display server.
        env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(VIDARRO_EXE), {u"--version"_qs});
        QVERIFY2(p.waitForFinished(30000), qPrintable(p.errorString()));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("Vidarro 2.0 BETA 1  [64-bit]\n"));
    }

    void printingOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("usage"); // the usage text, else the version alone
        QTest::newRow("-version") << QStringList{u"-version"_qs} << false;
        QTest::newRow("-VERSION in a run")
            << QStringList{u"-autoconvert"_qs, u"-nogui"_qs, u"-VERSION"_qs} << false;
        QTest::newRow("--help") << QStringList{u"--help"_qs} << true;
        QTest::newRow("-help") << QStringList{u"-help"_qs} << true;
        QTest::newRow("-? in a run") << QStringList{u"-nogui"_qs, u"-autoconvert"_qs, u"-?"_qs} << true;
        QTest::newRow("-H") << QStringList{u"-H"_qs} << true;
    }
    void printingOptions() {
        // Every spelling the option reader takes prints and ends at once: it neither converts the
        // files given with it nor opens a window.
        QFETCH(QStringList, args);
        QFETCH(bool, usage);
        QTemporaryDir home;
        const QString clip = home.filePath(u"clip.mp4"_qs);
        {
            // An empty file is enough, as the clip has to exist but must not be converted.
            QFile f(clip);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VIDARRO_HOME"_qs, home.path());
        // Takes away the variables that name an X11 or Wayland display, so printing is tested
        // without them.
        env.remove(u"DISPLAY"_qs);
        env.remove(u"WAYLAND_DISPLAY"_qs);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QString::fromUtf8(VIDARRO_EXE), args + QStringList{u"-outdir=out"_qs, clip});
        QVERIFY2(p.waitForFinished(30000), qPrintable(p.errorString()));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QByteArray out = p.readAllStandardOutput();
        // The usage text begins with the same version line and a blank line; what follows "Usage:
        // " is not compared.
        if (usage)
            QVERIFY2(out.startsWith("Vidarro 2.0 BETA 1  [64-bit]\n\nUsage: "), out.constData());
        else
            QCOMPARE(out, QByteArray("Vidarro 2.0 BETA 1  [64-bit]\n"));
        QVERIFY2(p.readAllStandardError().isEmpty(), "nothing was read, converted or left out");
        // The relative -outdir would land in the working directory, which is home.
        QVERIFY(!QFileInfo::exists(home.filePath(u"out"_qs)));
    }
};

QTEST_GUILESS_MAIN(TestCliVersion)
#include "tst_cli_version.moc"
