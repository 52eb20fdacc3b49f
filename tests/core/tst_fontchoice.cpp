/*
 * Pins how a font is picked from a list of installed families: fixed candidates are tried in order
 * of preference, and the caller's fallback is used when none is present. The list is an argument,
 * so the results do not depend on the fonts of the machine that runs the test.
 */
#include "base/core/FontParams.h"

#include <QTest>

class TestFontChoice : public QObject {
    Q_OBJECT

private slots:
    void monospace_data();
    void monospace();
    void monospaceWithoutSystemFont();
    void semibold_data();
    void semibold();
};

void TestFontChoice::monospace_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    // Fira Mono stands last in the list and still wins: the order of preference decides, not the
    // order of installation.
    QTest::newRow("all three") << QStringList{u"Courier New"_qs, u"Consolas"_qs, u"Fira Mono"_qs}
                               << u"Fira Mono"_qs << 9;
    QTest::newRow("Consolas is larger")
        << QStringList{u"DejaVu Sans"_qs, u"Courier New"_qs, u"Consolas"_qs} << u"Consolas"_qs << 10;
    QTest::newRow("Courier New") << QStringList{u"Courier New"_qs} << u"Courier New"_qs << 9;
    // The bracketed foundry is ignored for the match, and the result carries the candidate's own
    // spelling, not the installed one.
    QTest::newRow("letter case and foundry ignored")
        << QStringList{u"fira mono [Mozilla]"_qs} << u"Fira Mono"_qs << 9;
    // Whole names are compared; a prefix match would wrongly pick Fira Mono here.
    QTest::newRow("a longer name is another font")
        << QStringList{u"Fira Mono Medium"_qs, u"Consolas"_qs} << u"Consolas"_qs << 10;
    QTest::newRow("none: the caller's fallback")
        << QStringList{u"DejaVu Sans Mono"_qs} << u"DejaVu Sans Mono"_qs << 10;
}

void TestFontChoice::monospace() {
    QFETCH(QStringList, installed);
    QFETCH(QString, name);
    QFETCH(int, size);
    // Each row gets the same fallback, which is where the size 10 of the last row comes from.
    const TFontParams font = ChooseMonospaceFont(installed, {u"DejaVu Sans Mono"_qs, 10});
    QCOMPARE(font.Name, name);
    QCOMPARE(font.Size, size);
}

void TestFontChoice::monospaceWithoutSystemFont() {
    // With no system font to offer, the last candidate is used as named.
    QCOMPARE(ChooseMonospaceFont({u"Noto Sans"_qs}), (TFontParams{u"Courier New"_qs, 9}));
}

void TestFontChoice::semibold_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("expected");
    // Ordered from least to most preferred, so each shorter mid() drops the current favourite:
    // mid(0, 3) loses Segoe UI Semibold and leaves Open Sans Semibold as the best.
    const QStringList all{u"Tahoma"_qs, u"Segoe UI"_qs, u"Open Sans Semibold"_qs, u"Segoe UI Semibold"_qs};
    QTest::newRow("first of four") << all << QString() << u"Segoe UI Semibold"_qs;
    QTest::newRow("second") << all.mid(0, 3) << QString() << u"Open Sans Semibold"_qs;
    QTest::newRow("third") << all.mid(0, 2) << QString() << u"Segoe UI"_qs;
    QTest::newRow("fourth") << all.mid(0, 1) << QString() << u"Tahoma"_qs;
    // With an empty fallback the result is empty too, so callers must expect an empty name.
    QTest::newRow("none is empty") << QStringList{u"Noto Sans"_qs} << QString() << QString();
    QTest::newRow("nothing installed") << QStringList{} << QString() << QString();
    QTest::newRow("none with system font")
        << QStringList{u"Noto Sans"_qs} << u"Noto Sans"_qs << u"Noto Sans"_qs;
}

void TestFontChoice::semibold() {
    QFETCH(QStringList, installed);
    QFETCH(QString, fallback);
    QFETCH(QString, expected);
    QCOMPARE(ChooseSemiboldFont(installed, fallback), expected);
}

QTEST_GUILESS_MAIN(TestFontChoice)
#include "tst_fontchoice.moc"
