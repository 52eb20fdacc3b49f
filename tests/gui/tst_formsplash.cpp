/*
 * Opens a real splash window to check its size, flags and texts, and runs the hue rotation on its
 * own, as a static function applied to one muted violet. Qt Test calls turnHue once for each row
 * that turnHue_data adds, so the column names and types must match in both.
 */
#include "gui/windows/FormSplash.h"

#include <QLabel>
#include <QTest>

// The splash window: its size, its texts and the turned gradient colour.
class TestFormSplash : public QObject {
    Q_OBJECT

private slots:
    void layoutAndTexts();
    void turnHue_data();
    void turnHue();
};

void TestFormSplash::layoutAndTexts() {
    TFormSplash splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QCOMPARE(splash.size(), QSize(447, 163));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("lblAppName"))->text(), u"Vidarro"_qs);
    QCOMPARE(splash.status(), u"Please wait..."_qs);
    splash.SetStatus(u"Reading the settings..."_qs);
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), u"Reading the settings..."_qs);
    // The second colour keeps the saturation and lightness of the muted violet.
    const QColor violet = QColor(91, 64, 89).toHsl();
    // Both values run from 0 to 255, and the small tolerances absorb the rounding between HSL and
    // RGB.
    const QColor end = splash.gradientEnd().toHsl();
    QVERIFY(qAbs(end.hslSaturation() - violet.hslSaturation()) <= 3);
    QVERIFY(qAbs(end.lightness() - violet.lightness()) <= 2);
}

void TestFormSplash::turnHue_data() {
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("hue");
    const int base = QColor(91, 64, 89).toHsl().hslHue();
    QTest::newRow("none") << 0 << base;
    // The violet's hue is about 304, so 90 degrees more gives 394, which wraps to 34.
    QTest::newRow("ninety") << 90 << (base + 90) % 360;
    QTest::newRow("wraps") << 359 << (base + 359) % 360;
}

void TestFormSplash::turnHue() {
    QFETCH(int, degrees);
    QFETCH(int, hue);
    const QColor turned = TFormSplash::turnHue(QColor(91, 64, 89), degrees).toHsl();
    // Hue is circular: 359 against 1 differs by 358 but lies only 2 degrees away.
    QVERIFY2(qAbs(turned.hslHue() - hue) <= 2 || qAbs(turned.hslHue() - hue) >= 358,
             qPrintable(QString::number(turned.hslHue())));
}

QTEST_MAIN(TestFormSplash)
#include "tst_formsplash.moc"
