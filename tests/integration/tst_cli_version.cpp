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
        env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(VIDARRO_EXE), {u"--version"_qs});
        QVERIFY2(p.waitForFinished(30000), qPrintable(p.errorString()));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("Vidarro 2.0 BETA 1  [64-bit]\n"));
    }
};

QTEST_GUILESS_MAIN(TestCliVersion)
#include "tst_cli_version.moc"
