#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A one-page HTTP server on 127.0.0.1 for the update check tests (tests linking Qt6::Network).
// It answers every request with one canned response; a null response never answers at all;
// the response "loop" redirects to the same address forever.
class TLocalHttpServer : public QObject {
public:
    explicit TLocalHttpServer(QByteArray canned) : FResponse(std::move(canned)) {
        FServer.listen(QHostAddress::LocalHost, 0);
        connect(&FServer, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = FServer.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() { answer(socket); });
        });
    }

    // "HTTP/1.1 <code> X" with the body, its length and "Connection: close".
    static QByteArray response(int code, const QByteArray& body) {
        return "HTTP/1.1 " + QByteArray::number(code) +
               " X\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/version.ini").arg(FServer.serverPort());
    }
    QByteArray LastRequest; // the head of the last request answered

private:
    void answer(QTcpSocket* socket) {
        FRequest += socket->readAll();
        if (!FRequest.contains("\r\n\r\n") || FResponse.isNull())
            return;
        LastRequest = FRequest;
        FRequest.clear();
        QByteArray reply = FResponse;
        if (reply == "loop")
            reply = "HTTP/1.1 302 Found\r\nLocation: " + url().toUtf8() + "\r\nContent-Length: 0\r\n\r\n";
        socket->write(reply);
        socket->flush();
        if (!reply.contains("Content-Length"))
            socket->disconnectFromHost();
    }

    QTcpServer FServer;
    QByteArray FResponse;
    QByteArray FRequest;
};
