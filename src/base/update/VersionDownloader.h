#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches the first bytes of one small document over HTTP(S), never waiting longer than its
// time limit. Every failure (no network, name not found, refused, time limit, an HTTP error
// status, a redirect loop, a body that begins with a zero byte) ends in `finished` with the
// empty text; exactly one `finished` follows each `download`.
class TVersionDownloader : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxBytes = 1024;
    static constexpr int DefaultTimeoutMs = 10000;

    explicit TVersionDownloader(QObject* parent = nullptr);
    ~TVersionDownloader() override;

    // Starts a download; a running one is abandoned without its `finished`.
    void download(const QString& url);
    bool isRunning() const { return FReply != nullptr; }
    int timeoutMs() const { return FTimeoutMs; }
    void setTimeoutMs(int value) { FTimeoutMs = value; }

    // The text of at most the first MaxBytes bytes: the bytes up to the first zero byte,
    // decoded as UTF-8.
    static QString bytesToText(const QByteArray& bytes);

signals:
    void finished(const QString& text);

private:
    void onReadyRead();
    void onFinished();
    void onTimeout();
    void done(const QString& text);
    void dropReply();

    QNetworkAccessManager* FManager;
    QNetworkReply* FReply = nullptr;
    QTimer FTimer;
    QByteArray FData;
    bool FEnough = false;
    int FTimeoutMs = DefaultTimeoutMs;
};
