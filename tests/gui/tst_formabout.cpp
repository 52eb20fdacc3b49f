/*
 * Tests the about window in two layers. The static helpers FillTemplate, Template and Colorize are
 * checked on plain text, without a window. The window itself is then built with given version
 * strings and judged by the text of its browser, by its reaction to a key, and by the pixels it
 * draws. The readability test changes the palette of the whole application, so it keeps the
 * earlier one and puts it back once the picture is taken.
 */
#include "base/core/AppStrings.h"
#include "base/style/ColorMath.h"
#include "gui/windows/FormAbout.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>

// The about window: the template filled with the run-time versions, the key that closes it.
class TestFormAbout : public QObject {
    Q_OBJECT

private slots:
    void fillTemplate();
    void showsTheVersionsFound();
    void missingToolsReadNotFound();
    void aboutKeyCloses();
    void colorTokensFilled_data();
    void colorTokensFilled();
    void readableInBothLooks_data();
    void readableInBothLooks();
};

// The sample spells its tokens in different cases to show both rules in one string: %app_url% and
// %APP_URL% are each replaced, while the second name token survives because %App_Name% has already
// used up the single replacement.
void TestFormAbout::fillTemplate() {
    const QString filled =
        TFormAbout::FillTemplate(u"<a href=\"%app_url%\">%APP_URL%</a> %App_Name% %APP_NAME% %DONATION%"_qs,
                                 {{u"%APP_URL%"_qs, u"https://x"_qs},
                                  {u"%APP_NAME%"_qs, u"Vidarro"_qs},
                                  {u"%DONATION%"_qs, u"GIVE"_qs}});
    // Every address, only the first name, case ignored.
    QCOMPARE(filled, u"<a href=\"https://x\">https://x</a> Vidarro %APP_NAME% GIVE"_qs);
}

void TestFormAbout::showsTheVersionsFound() {
    // These texts belong to the test because one of them is changed further down. The window reads
    // them again in SetLang, so they are declared before it and outlive it.
    TAppStrings strings;
    TFormAbout about(strings, u"ffmpeg version 5.1.6 Copyright"_qs, u"MediaInfoLib - v22.12"_qs);
    const QString text = about.findChild<QTextBrowser*>(u"htt"_qs)->toPlainText();
    QVERIFY(text.contains(u"ffmpeg version 5.1.6 Copyright"_qs));
    QVERIFY(text.contains(u"MediaInfoLib - v22.12"_qs));
    QVERIFY(text.contains(u"Version 2.0 BETA 1  64-bit"_qs));
    QVERIFY(text.contains(u"2022.04.12"_qs));
    QVERIFY(text.contains(u"DONATION"_qs));
    QVERIFY(text.contains(u"Other open source projects used in the program"_qs));
    // A percent sign left over would mean a token of the template had no value.
    QVERIFY(!text.contains(u'%'));
    QCOMPARE(about.windowTitle(), u"About"_qs);
    QVERIFY(about.html().contains(u"href=\"https://vidarro.org\""_qs));
    // A new language text is applied without a restart.
    strings.setText(u"About.Donation"_qs, u"SPENDE"_qs);
    // Changing a text does not redraw the window by itself in this test; SetLang builds the page
    // again from the current texts.
    about.SetLang();
    QVERIFY(about.findChild<QTextBrowser*>(u"htt"_qs)->toPlainText().contains(u"SPENDE"_qs));
}

void TestFormAbout::missingToolsReadNotFound() {
    TFormAbout about(TAppStrings::english(), QString(), QString());
    // Both version strings are empty, so the replacement text must appear once for FFmpeg and once
    // for MediaInfo.
    QCOMPARE(about.findChild<QTextBrowser*>(u"htt"_qs)->toPlainText().count(u"(not found)"_qs), 2);
}

void TestFormAbout::aboutKeyCloses() {
    TFormAbout about(TAppStrings::english(), u"f"_qs, u"m"_qs);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    about.activateWindow();
    // Qt offers shortcuts to the active window, so the key is sent only after activation has been
    // confirmed.
    QVERIFY(QTest::qWaitForWindowActive(&about));
    // The key goes to the text browser rather than to the window, because the browser fills the
    // role of the focused child and must not swallow it.
    QTest::keyClick(about.findChild<QTextBrowser*>(u"htt"_qs), Qt::Key_F1,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!about.isVisible());
}

// Each row gives the background of the first block and the text colour that Colorize must choose
// for that look.
void TestFormAbout::colorTokensFilled_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("firstBlock");
    QTest::addColumn<QString>("text");
    QTest::newRow("light") << false << u"#FFFBE0"_qs << u"#1E1E1E"_qs;
    QTest::newRow("dark") << true << u"#3B3724"_qs << u"#E8E8E8"_qs;
}

void TestFormAbout::colorTokensFilled() {
    QFETCH(bool, dark);
    QFETCH(QString, firstBlock);
    QFETCH(QString, text);
    const QString html = TFormAbout::Colorize(TFormAbout::Template(), dark);
    // Colour tokens are written in braces, so a remaining opening brace means one was not
    // replaced. Percent tokens may still be there, since FillTemplate is not run on this text.
    QVERIFY(!html.contains(u'{'));
    QVERIFY(html.contains(u"bgcolor=\"" + firstBlock + u'"'));
    // Every block sets its text colour: none is left to the style's own.
    QCOMPARE(html.count(u"color:" + text), 4);
}

// The about text stands out from its blocks whichever way the style colours the window's text:
// a dark style's light text must not land on a pale block.
void TestFormAbout::readableInBothLooks_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light style") << false;
    QTest::newRow("dark style") << true;
}

void TestFormAbout::readableInBothLooks() {
    QFETCH(bool, dark);
    // The palette belongs to the application and would leak into other tests, so the present one
    // is kept for restoring.
    const QPalette before = QApplication::palette();
    QPalette pal = before;
    // The dark run imitates a dark style by hand: grey surfaces, light text and a light link
    // colour. The light run uses the palette as it stands.
    if (dark) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, QColor(0x35, 0x35, 0x35));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(role, QColor(0xE0, 0xE0, 0xE0));
        pal.setColor(QPalette::Link, QColor(0x9C, 0xC8, 0xFF));
    }
    // Set before the window is built, so that the window starts out with these colours as it would
    // under such a style.
    QApplication::setPalette(pal);
    TFormAbout about(TAppStrings::english(), u"ffmpeg version 5.1.6"_qs, u"MediaInfoLib - v22.12"_qs);
    about.setDark(dark);
    QCOMPARE(about.isDark(), dark);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The checks that follow work on this picture alone, so the palette can be restored at once
    // and a failing pixel check does not leave the test colours behind.
    const QImage image = about.grab().toImage();
    QApplication::setPalette(before);

    // The first block's colour, left of the centred lines, and its most distinct pixel (text).
    const QColor back = image.pixelColor(12, 12);
    // The block must be on the dark side of the middle exactly when the dark look was asked for.
    QCOMPARE(ColorLuminance(back) < 0.5, dark);
    const double backLum = ColorLuminance(back);
    double best = 0;
    // Looks for the pixel whose luminance lies farthest from the block's own, within the top 120
    // pixel rows. Near-black text on a pale block comes close to 1, while pale text on a pale
    // block stays near 0.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, std::abs(ColorLuminance(image.pixelColor(x, y)) - backLum));
    // Half of the full luminance range is the least contrast accepted; the value found is printed
    // when the check fails.
    QVERIFY2(best >= 0.5, qPrintable(QString::number(best)));
}

QTEST_MAIN(TestFormAbout)
#include "tst_formabout.moc"
