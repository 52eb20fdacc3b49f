#include "base/core/AppStrings.h"
#include "gui/windows/FormAbout.h"

#include <QTest>
#include <QTextBrowser>

// The about window: the template filled with the run-time versions, the key that closes it.
class TestFormAbout : public QObject {
    Q_OBJECT

private slots:
    void fillTemplate();
    void showsTheVersionsFound();
    void missingToolsReadNotFound();
    void aboutKeyCloses();
};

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
    TAppStrings strings;
    TFormAbout about(strings, u"ffmpeg version 5.1.6 Copyright"_qs, u"MediaInfoLib - v22.12"_qs);
    const QString text = about.findChild<QTextBrowser*>(u"htt"_qs)->toPlainText();
    QVERIFY(text.contains(u"ffmpeg version 5.1.6 Copyright"_qs));
    QVERIFY(text.contains(u"MediaInfoLib - v22.12"_qs));
    QVERIFY(text.contains(u"Version 2.0 BETA 1  64-bit"_qs));
    QVERIFY(text.contains(u"2022.04.12"_qs));
    QVERIFY(text.contains(u"DONATION"_qs));
    QVERIFY(text.contains(u"Other open source projects used in the program"_qs));
    QVERIFY(!text.contains(u'%'));
    QCOMPARE(about.windowTitle(), u"About"_qs);
    QVERIFY(about.html().contains(u"href=\"https://vidarro.org\""_qs));
    // A new language text is applied without a restart.
    strings.setText(u"About.Donation"_qs, u"SPENDE"_qs);
    about.SetLang();
    QVERIFY(about.findChild<QTextBrowser*>(u"htt"_qs)->toPlainText().contains(u"SPENDE"_qs));
}

void TestFormAbout::missingToolsReadNotFound() {
    TFormAbout about(TAppStrings::english(), QString(), QString());
    QCOMPARE(about.findChild<QTextBrowser*>(u"htt"_qs)->toPlainText().count(u"(not found)"_qs), 2);
}

void TestFormAbout::aboutKeyCloses() {
    TFormAbout about(TAppStrings::english(), u"f"_qs, u"m"_qs);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QTest::keyClick(about.findChild<QTextBrowser*>(u"htt"_qs), Qt::Key_F1,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!about.isVisible());
}

QTEST_MAIN(TestFormAbout)
#include "tst_formabout.moc"
