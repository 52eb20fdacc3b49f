#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The built program and the source tree's shipped files, passed in by the build.
#ifndef VIDARRO_EXE
#error "VIDARRO_EXE must name the built program"
#endif
#ifndef VIDARRO_SHIPPED_DIR
#error "VIDARRO_SHIPPED_DIR must name share/vidarro of the source tree"
#endif

// The program run from the build tree with its own home (as the demo and the tests run it)
// finds the shipped languages, data and styles: the home is seeded from them.
class TestBuildTreeHome : public QObject {
    Q_OBJECT

private slots:
    void homeGetsTheShippedFiles_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("languages") << u"lang"_qs;
        QTest::newRow("data") << u"data"_qs;
        QTest::newRow("styles") << u"styles"_qs;
    }

    void homeGetsTheShippedFiles() {
        QFETCH(QString, folder);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VIDARRO_HOME"_qs, home.path());
        env.remove(u"DISPLAY"_qs);
        env.remove(u"WAYLAND_DISPLAY"_qs);
        p.setProcessEnvironment(env);
        // Nothing to convert: the run prepares its folders and ends at once.
        p.start(QString::fromUtf8(VIDARRO_EXE), {u"-autoconvert"_qs, u"-nogui"_qs});
        QVERIFY2(p.waitForFinished(30000), qPrintable(p.errorString()));
        QCOMPARE(p.exitCode(), 2);

        const QStringList shipped =
            QDir(QString::fromUtf8(VIDARRO_SHIPPED_DIR) + u'/' + folder).entryList(QDir::Files, QDir::Name);
        QVERIFY(!shipped.isEmpty());
        QCOMPARE(QDir(home.filePath(folder)).entryList(QDir::Files, QDir::Name), shipped);
    }
};

QTEST_GUILESS_MAIN(TestBuildTreeHome)
#include "tst_buildtreehome.moc"
