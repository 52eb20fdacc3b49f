/*
 * Checks how fetched version text is judged, how the downloader behaves towards good, broken,
 * refused and silent servers, and how the update settings are read and saved. The table tests pair
 * a slot with its "_data" slot, which Qt Test calls first to fill the rows. Network tests go
 * through runCheck, which turns the downloader's signal into a plain string; the text then goes to
 * EvaluateVersionText, as in the tests without a network. An empty string stands for a failed
 * download, so refusals, time limits and bad replies all end as StatusFailed.
 */
#include "base/core/AppStrings.h"
#include "base/core/QepMemIniFile.h"
#include "base/update/UpdateSettings.h"
#include "base/update/VersionCheck.h"
#include "base/update/VersionDownloader.h"

#include "LocalHttpServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// The update check against a small HTTP server of the test's own on 127.0.0.1.
class TestUpdateCheck : public QObject {
    Q_OBJECT

private slots:
    void evaluate_data();
    void evaluate();
    void overLocalServer_data();
    void overLocalServer();
    void refusedConnection();
    void silentServerEndsAtTheTimeLimit();
    void requestHeaders();
    void bytesToText_data();
    void bytesToText();
    void settingsDefaultsAndReading();
};

namespace {

QByteArray ok(const QByteArray& body) {
    return TLocalHttpServer::response(200, body);
}

// Returns the text carried by the finished signal, or a marker in angle brackets when the signal
// came not at all or more than once. `elapsed` is written only when an answer came.
QString runCheck(const QString& url, int timeoutMs, qint64* elapsed = nullptr) {
    TVersionDownloader downloader;
    downloader.setTimeoutMs(timeoutMs);
    // The spy must be connected before the download starts, or an early signal would go uncounted.
    QSignalSpy spy(&downloader, &TVersionDownloader::finished);
    QElapsedTimer timer;
    timer.start();
    downloader.download(url);
    // The wait is 5 s longer than the downloader's own limit (3000 ms gives 8000 ms), so the
    // downloader has time to report its timeout before the test gives up.
    if (!spy.wait(timeoutMs + 5000))
        return u"<no answer>"_qs;
    if (elapsed)
        *elapsed = timer.elapsed();
    // The event loop runs a little longer so that a wrongly repeated signal can arrive and be
    // counted.
    QTest::qWait(20);
    if (spy.size() != 1)
        return u"<answered twice>"_qs;
    return spy.first().first().toString();
}

} // namespace

// Values in a row must follow the order of the columns. The expected results rest on an own
// version equal to "2.0", as the first row shows.
void TestUpdateCheck::evaluate_data() {
    QTest::addColumn<QString>("fetched");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("download");
    const QString checking = u"Checking available updates.\nPlease wait..."_qs;
    QTest::newRow("equal") << u"[VersionInfo]\nLastVersion=2.0\nReleaseDate=2022.04.12\n"_qs
                           << int(TUpdateStatus::StatusNoUpdates)
                           << u"No updates available.\nYou have the latest version."_qs << u"2.0"_qs << false;
    QTest::newRow("newer") << u"[VersionInfo]\r\nLastVersion=2.1\r\nReleaseDate=2023.01.02\r\n"_qs
                           << int(TUpdateStatus::StatusUpdateAvailable)
                           << u"A new version is available.\n\nLatestVersion=2.1\nReleaseDate=2023.01.02"_qs
                           << u"2.1"_qs << true;
    // Versions are compared as text, not as numbers: '1' sorts before '2', so "10.0" counts as
    // older than "2.0". Such an answer gives StatusNone, and the text is the waiting message
    // followed by what was fetched.
    QTest::newRow("10.0 is older as text")
        << u"[VersionInfo]\nLastVersion=10.0\n"_qs << int(TUpdateStatus::StatusNone)
        << checking + u"\n[VersionInfo]\nLastVersion=10.0\n"_qs << QString() << false;
    QTest::newRow("missing section")
        << u"[Other]\nLastVersion=3.0\n"_qs << int(TUpdateStatus::StatusFailed)
        << u"Unable to retrieve version information.\nPlease try again in a few minutes."_qs << QString()
        << false;
    // A version key without a value ends like a missing section, with the same message.
    QTest::newRow("empty version")
        << u"[versioninfo]\nLastVersion=\n"_qs << int(TUpdateStatus::StatusFailed)
        << u"Unable to retrieve version information.\nPlease try again in a few minutes."_qs << QString()
        << false;
    // Nothing fetched has a message of its own about the connection, unlike text that arrived but
    // holds no version.
    QTest::newRow("nothing fetched")
        << QString() << int(TUpdateStatus::StatusFailed)
        << u"Can not connect to the server.\nPlease try again in a few minutes."_qs << QString() << false;
}

void TestUpdateCheck::evaluate() {
    QFETCH(QString, fetched);
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, latest);
    QFETCH(bool, download);
    const TUpdateCheckOutcome outcome =
        EvaluateVersionText(fetched, UpdateCheckOwnVersion(), TAppStrings::english());
    QCOMPARE(int(outcome.Status), status);
    QCOMPARE(outcome.Text, text);
    QCOMPARE(outcome.LatestVersion, latest);
    QCOMPARE(outcome.ShowDownload, download);
}

void TestUpdateCheck::overLocalServer_data() {
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("latest");
    QTest::newRow("equal") << ok("[VersionInfo]\r\nLastVersion=2.0\r\nReleaseDate=2022.04.12\r\n")
                           << int(TUpdateStatus::StatusNoUpdates) << u"2.0"_qs;
    QTest::newRow("newer") << ok("[VersionInfo]\r\nLastVersion=2.1\r\nReleaseDate=2023.05.06\r\n")
                           << int(TUpdateStatus::StatusUpdateAvailable) << u"2.1"_qs;
    QTest::newRow("10.0") << ok("[VersionInfo]\r\nLastVersion=10.0\r\n") << int(TUpdateStatus::StatusNone)
                          << QString();
    QTest::newRow("missing section") << ok("[Info]\r\nLastVersion=9.9\r\n")
                                     << int(TUpdateStatus::StatusFailed) << QString();
    // The comment line takes 2 + 1100 + 2 = 1104 bytes, so the section starts after the 1024 bytes
    // that are kept and is not found.
    QTest::newRow("section beyond 1024 bytes")
        << ok("; " + QByteArray(1100, 'x') + "\r\n[VersionInfo]\r\nLastVersion=2.1\r\n")
        << int(TUpdateStatus::StatusFailed) << QString();
    // Here the section and version fill the first 32 bytes, so cutting the 4 MiB that follow does
    // no harm.
    QTest::newRow("section within 1024 bytes of a huge body")
        << ok("[VersionInfo]\r\nLastVersion=2.1\r\n; " + QByteArray(4 * 1024 * 1024, 'x'))
        << int(TUpdateStatus::StatusUpdateAvailable) << u"2.1"_qs;
    // The body holds a newer version, but the error status must win over it.
    QTest::newRow("404")
        << QByteArray(
               "HTTP/1.1 404 Not Found\r\nContent-Length: 36\r\n\r\n[VersionInfo]\r\nLastVersion=2.1\r\n\r\n")
        << int(TUpdateStatus::StatusFailed) << QString();
    QTest::newRow("500") << QByteArray("HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n")
                         << int(TUpdateStatus::StatusFailed) << QString();
    QTest::newRow("redirect loop") << QByteArray("loop") << int(TUpdateStatus::StatusFailed) << QString();
    // The length is given because the literal starts with a zero byte, which would otherwise end
    // it at once. That same byte ends the text in the downloader, so the section behind it is not
    // seen.
    QTest::newRow("binary body") << ok(QByteArray("\0\1\2[VersionInfo]\r\nLastVersion=2.1\r\n", 34))
                                 << int(TUpdateStatus::StatusFailed) << QString();
    QTest::newRow("garbage reply") << QByteArray("this is not HTTP at all\r\n\r\n")
                                   << int(TUpdateStatus::StatusFailed) << QString();
}

void TestUpdateCheck::overLocalServer() {
    QFETCH(QByteArray, response);
    QFETCH(int, status);
    QFETCH(QString, latest);
    TLocalHttpServer server(response);
    const QString fetched = runCheck(server.url(), 3000);
    // The markers are ruled out first, so that a missing or repeated answer is not judged as if it
    // were fetched text.
    QVERIFY2(fetched != u"<no answer>"_qs && fetched != u"<answered twice>"_qs, qPrintable(fetched));
    QVERIFY2(fetched.size() <= TVersionDownloader::MaxBytes, qPrintable(QString::number(fetched.size())));
    const TUpdateCheckOutcome outcome =
        EvaluateVersionText(fetched, UpdateCheckOwnVersion(), TAppStrings::english());
    QCOMPARE(int(outcome.Status), status);
    QCOMPARE(outcome.LatestVersion, latest);
}

void TestUpdateCheck::refusedConnection() {
    quint16 port = 0;
    {
        // Port 0 lets the system pick a free port. The probe stops listening at the end of this
        // block, which leaves a port number where a connection should be refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    qint64 elapsed = 0;
    const QString fetched = runCheck(QStringLiteral("http://127.0.0.1:%1/v.ini").arg(port), 3000, &elapsed);
    QCOMPARE(fetched, QString());
    // Ending before the 3000 ms limit shows that the refusal itself finished the download, not the
    // timeout.
    QVERIFY(elapsed < 3000);
    QCOMPARE(int(EvaluateVersionText(fetched, UpdateCheckOwnVersion(), TAppStrings::english()).Status),
             int(TUpdateStatus::StatusFailed));
}

void TestUpdateCheck::silentServerEndsAtTheTimeLimit() {
    TLocalHttpServer server{QByteArray()};
    qint64 elapsed = 0;
    const QString fetched = runCheck(server.url(), 700, &elapsed);
    QCOMPARE(fetched, QString());
    // An empty result alone could also come from an early error, so the time shows that the
    // downloader really waited. The bound is 100 ms below the limit of 700 to allow for coarse
    // timers.
    QVERIFY2(elapsed >= 600, qPrintable(QString::number(elapsed)));
}

void TestUpdateCheck::requestHeaders() {
    TLocalHttpServer server(ok("[VersionInfo]\r\nLastVersion=2.0\r\n"));
    // The text must come back unchanged, line ends included. This call also has to finish before
    // LastRequest is read.
    QCOMPARE(runCheck(server.url(), 3000), u"[VersionInfo]\r\nLastVersion=2.0\r\n"_qs);
    const QByteArray request = server.LastRequest;
    QVERIFY2(request.startsWith("GET /version.ini HTTP/1.1\r\n"), request.constData());
    // The line breaks on both sides make the whole header line match, not just a part of it.
    QVERIFY2(request.contains("\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1)\r\n"),
             request.constData());
    QVERIFY2(request.contains("\r\nAccept: */*\r\n"), request.constData());
}

void TestUpdateCheck::bytesToText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QByteArray("abc") << u"abc"_qs;
    // The explicit size of 5 keeps the bytes after the zero in the input; without it the literal
    // would stop at "ab" and the row would prove nothing.
    QTest::newRow("zero ends") << QByteArray("ab\0cd", 5) << u"ab"_qs;
    QTest::newRow("cut at 1024") << QByteArray(2000, 'z') << QString(1024, u'z');
    // Five bytes become three characters, since each é takes two bytes in UTF-8.
    QTest::newRow("utf-8") << QByteArray("\xc3\xa9t\xc3\xa9") << u"été"_qs;
}

void TestUpdateCheck::bytesToText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(TVersionDownloader::bytesToText(bytes), text);
}

void TestUpdateCheck::settingsDefaultsAndReading() {
    TUpdateSettings settings;
    QVERIFY(settings.VersionFileUrl.startsWith(u"https://"_qs));
    QVERIFY(settings.DownloadPageUrl.startsWith(u"https://"_qs));
    QTemporaryDir dir;
    TQepMemIniFile ini(dir.filePath(u"s.ini"_qs));
    ini.WriteString(u"CheckUpdate"_qs, u"VersionFileUrl"_qs, u"http://127.0.0.1:1/v.ini"_qs);
    // A value of blanks alone counts as not set, so load is expected to give the default address
    // instead.
    ini.WriteString(u"CheckUpdate"_qs, u"DownloadPageUrl"_qs, u"  "_qs);
    settings.load(ini, u"CheckUpdate"_qs);
    QCOMPARE(settings.VersionFileUrl, u"http://127.0.0.1:1/v.ini"_qs);
    QCOMPARE(settings.DownloadPageUrl, TUpdateSettings::DefaultDownloadPageUrl());
    // A second ini object and another section name show that save writes the value itself and uses
    // the section it is given.
    TQepMemIniFile other(dir.filePath(u"t.ini"_qs));
    settings.save(other, u"X"_qs);
    QCOMPARE(other.ReadString(u"X"_qs, u"VersionFileUrl"_qs, QString()), u"http://127.0.0.1:1/v.ini"_qs);
}

// This main creates a QCoreApplication, which gives the network code its event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
