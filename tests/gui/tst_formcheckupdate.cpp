/*
 * Runs the update window through its possible results without leaving the machine. Each test
 * starts a small server with one canned reply, puts its address into the settings, and builds the
 * window from them. The check runs asynchronously: it is started, the window's waiting state can
 * be read at once, and checkFinished arrives later through the event loop. The spy is therefore
 * connected before the check starts, and the results are read after it has fired.
 */
#include "base/core/AppStrings.h"
#include "base/update/UpdateSettings.h"
#include "gui/windows/FormCheckUpdate.h"

#include "LocalHttpServer.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

// The update check window against a server of the test's own on 127.0.0.1.
class TestFormCheckUpdate : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void silentServerFailsAtTheLimit();
    void automaticCheckAfterShowing();
};

namespace {

// The canned reply of status `code` with `body`; a null body never answers.
QByteArray reply(int code, const QByteArray& body) {
    // The test is for null, not for empty: an empty but non-null body still gets a proper
    // response.
    return body.isNull() ? QByteArray() : TLocalHttpServer::response(code, body);
}

} // namespace

// The rows rest on the program's own version being 2.0, so 2.1 counts as newer and 2.0 as equal.
// An invalid QColor stands for a result that has no colour of its own.
void TestFormCheckUpdate::outcomes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("download");
    QTest::addColumn<QColor>("background");
    QTest::newRow("newer") << 200 << QByteArray("[VersionInfo]\nLastVersion=2.1\nReleaseDate=2023.05.06\n")
                           << int(TUpdateStatus::StatusUpdateAvailable) << u"2.1"_qs << true
                           << QColor(230, 240, 227);
    // This file has no release date; the version alone must be enough for a result.
    QTest::newRow("equal") << 200 << QByteArray("[VersionInfo]\nLastVersion=2.0\n")
                           << int(TUpdateStatus::StatusNoUpdates) << u"2.0"_qs << false << QColor();
    QTest::newRow("404") << 404 << QByteArray("no") << int(TUpdateStatus::StatusFailed) << QString() << false
                         << QColor(250, 218, 218);
}

void TestFormCheckUpdate::outcomes() {
    QFETCH(int, code);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, latest);
    QFETCH(bool, download);
    QFETCH(QColor, background);
    TLocalHttpServer server(reply(code, body));
    TUpdateSettings settings;
    // The server is already listening at this point, so its address is known and can replace the
    // normal one before the window is made.
    settings.VersionFileUrl = server.url();
    TFormCheckUpdate window(TAppStrings::english(), settings);
    QCOMPARE(window.windowTitle(), u"Check for updates"_qs);
    QSignalSpy finished(&window, &TFormCheckUpdate::checkFinished);
    window.checkNow();
    // Read before the event loop runs again, so the reply cannot have been handled yet. The button
    // has to be off during this time and is checked to be on again after the result.
    QVERIFY(!window.checkEnabled());
    QCOMPARE(window.statusText(), u"Checking available updates.\nPlease wait..."_qs);
    QVERIFY(finished.wait(10000));
    QCOMPARE(int(window.status()), status);
    QCOMPARE(window.latestVersion(), latest);
    QCOMPARE(window.downloadVisible(), download);
    QVERIFY(window.checkEnabled());
    auto* memo = window.findChild<QPlainTextEdit*>(u"me"_qs);
    // Without a colour of its own, the text field must blend in with the window's button colour.
    if (background.isValid())
        QCOMPARE(memo->palette().color(QPalette::Base), background);
    else
        QCOMPARE(memo->palette().color(QPalette::Base), window.palette().color(QPalette::Button));
    // The window writes its own labels: LastVersion in the downloaded file appears as
    // LatestVersion in the text.
    if (download)
        QVERIFY(window.statusText().endsWith(u"LatestVersion=2.1\nReleaseDate=2023.05.06"_qs));
}

void TestFormCheckUpdate::silentServerFailsAtTheLimit() {
    // Braces are needed here. With parentheses the line would declare a function taking a function
    // that returns QByteArray, not a server.
    TLocalHttpServer server{QByteArray()};
    TUpdateSettings settings;
    settings.VersionFileUrl = server.url();
    TFormCheckUpdate window(TAppStrings::english(), settings);
    // The server never answers, so the end has to come from the window's own limit. Half a second
    // keeps the test short, and the wait of five seconds leaves room for a slow machine.
    window.setTimeoutMs(500);
    QSignalSpy finished(&window, &TFormCheckUpdate::checkFinished);
    window.checkNow();
    QVERIFY(finished.wait(5000));
    QCOMPARE(window.status(), TUpdateStatus::StatusFailed);
    QCOMPARE(window.statusText(), u"Can not connect to the server.\nPlease try again in a few minutes."_qs);
    QCOMPARE(window.findChild<QPlainTextEdit*>(u"me"_qs)->palette().color(QPalette::Text),
             QColor(79, 11, 11));
}

void TestFormCheckUpdate::automaticCheckAfterShowing() {
    TLocalHttpServer server(reply(200, "[VersionInfo]\nLastVersion=2.0\n"));
    TUpdateSettings settings;
    settings.VersionFileUrl = server.url();
    TFormCheckUpdate window(TAppStrings::english(), settings);
    QSignalSpy finished(&window, &TFormCheckUpdate::checkFinished);
    window.showAndCheck();
    // The window is already visible but its text is still empty, which shows that showAndCheck
    // leaves the check itself to the event loop.
    QVERIFY(window.isVisible());
    QVERIFY(window.statusText().isEmpty());
    QVERIFY(finished.wait(5000));
    QCOMPARE(window.status(), TUpdateStatus::StatusNoUpdates);
}

// Provides the QApplication and with it the event loop that both the window and the local server
// depend on.
QTEST_MAIN(TestFormCheckUpdate)
#include "tst_formcheckupdate.moc"
