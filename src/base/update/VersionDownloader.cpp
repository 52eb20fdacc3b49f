/*
 * Fetches the head of a document asynchronously, one request at a time. After download() has
 * started the request and the timer, the arriving data, the end of the reply or the timer may
 * settle it, and whichever comes first calls done(). FReply is the state they share: it is set
 * only while a request is open, and the handlers return at once when it is null.
 */
#include "base/update/VersionDownloader.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

TVersionDownloader::TVersionDownloader(QObject* parent)
    : QObject(parent), FManager(new QNetworkAccessManager(this)) {
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &TVersionDownloader::onTimeout);
}

TVersionDownloader::~TVersionDownloader() {
    dropReply();
}

QString TVersionDownloader::bytesToText(const QByteArray& bytes) {
    // The cut counts bytes, not characters, so a multi-byte character split at the limit decodes
    // to a replacement character.
    QByteArray head = bytes.left(MaxBytes);
    const qsizetype zero = head.indexOf('\0');
    if (zero >= 0)
        head.truncate(zero);
    return QString::fromUtf8(head);
}

void TVersionDownloader::download(const QString& url) {
    dropReply();
    FData.clear();
    FEnough = false;
    const QUrl address(url);
    if (!address.isValid() || address.scheme().isEmpty()) {
        // Still asynchronous, as every other outcome.
        QMetaObject::invokeMethod(
            this, [this]() { emit finished(QString()); }, Qt::QueuedConnection);
        return;
    }
    // The system's proxy settings, except for this machine itself.
    const QHostAddress host(address.host());
    if (address.host() == u"localhost" || (!host.isNull() && host.isLoopback())) {
        FManager->setProxy(QNetworkProxy::NoProxy);
    } else {
        const QList<QNetworkProxy> proxies =
            QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(address));
        FManager->setProxy(proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.first());
    }

    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1)"));
    request.setRawHeader("Accept", "*/*");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    // This limit concerns a transfer that makes no progress; FTimer below bounds the total time.
    request.setTransferTimeout(FTimeoutMs);

    FReply = FManager->get(request);
    // Holds the unread data to 4 * 1024 = 4096 bytes, so a large body cannot pile up in memory.
    FReply->setReadBufferSize(MaxBytes * 4);
    connect(FReply, &QNetworkReply::readyRead, this, &TVersionDownloader::onReadyRead);
    connect(FReply, &QNetworkReply::finished, this, &TVersionDownloader::onFinished);
    // The whole exchange, however slowly the server trickles, ends within the limit.
    FTimer.start(FTimeoutMs);
}

void TVersionDownloader::onReadyRead() {
    if (!FReply || FEnough)
        return;
    const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300)
        return; // an error page or a redirect's body is not the document
    // Reads only the room left: with 1000 bytes held, at most 24 more. FEnough keeps this from
    // running again once the limit is reached.
    FData += FReply->read(MaxBytes - FData.size());
    if (FData.size() >= MaxBytes) {
        // The rest of a large body is never read.
        FEnough = true;
        done(bytesToText(FData));
    }
}

void TVersionDownloader::onFinished() {
    if (!FReply)
        return;
    QNetworkReply* reply = FReply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status of 0 means that the reply carried no HTTP status, which counts as a failure even
    // without a network error.
    if (reply->error() != QNetworkReply::NoError || status >= 300 || status == 0) {
        done(QString());
        return;
    }
    // Picks up what arrived after the last readyRead.
    if (FData.size() < MaxBytes)
        FData += reply->read(MaxBytes - FData.size());
    done(bytesToText(FData));
}

void TVersionDownloader::onTimeout() {
    if (FReply)
        done(QString());
}

void TVersionDownloader::done(const QString& text) {
    // The reply must go before the signal: a receiver may call download() again from its slot, and
    // dropping afterwards would abort that new request.
    dropReply();
    emit finished(text);
}

void TVersionDownloader::dropReply() {
    FTimer.stop();
    if (!FReply)
        return;
    QNetworkReply* reply = FReply;
    // abort() can emit finished at once, so the pointer is cleared and the signals are
    // disconnected first; otherwise onFinished would run and report a second result. The deletion
    // is deferred because this may be running inside one of the reply's own signals.
    FReply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}
