// A small HTTP server on 127.0.0.1 for tests of downloads: one answer per
// path (status, extra headers, body, or a generated body of a given size,
// streamed as the socket drains so the server holds little of it, or
// trickled a byte at a time).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

namespace ZorpaTest {

class FeedServer
{
public:
    struct Answer
    {
        QByteArray status = "200 OK";
        QByteArray headers;
        QByteArray body;
        qint64 streamBytes = 0; // a generated body of this many bytes instead
        int trickleMs = 0;      // with streamBytes: one byte every this many ms
    };

    FeedServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                ++connections;
                ++open;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { Serve(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    --open;
                    s->deleteLater();
                });
            }
        });
    }
    QString Url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(QLatin1String(path));
    }

    std::map<QByteArray, Answer> routes;
    int connections = 0;
    qint64 streamed = 0;
    int open = 0;           // connections not yet closed
    QByteArray lastRequest; // the head of the last request

private:
    void Serve(QTcpSocket* s)
    {
        const QByteArray request = s->readAll();
        lastRequest = request;
        const QByteArray path = request.split(' ').value(1).split('?').value(0);
        const auto it = routes.find(path);
        const Answer a = it == routes.end() ? Answer{"404 Not Found", {}, {}, 0} : it->second;
        const qint64 length = a.streamBytes ? a.streamBytes : a.body.size();
        s->write("HTTP/1.1 " + a.status + "\r\nContent-Length: " + QByteArray::number(length) +
                 "\r\nConnection: close\r\n" + a.headers + "\r\n");
        if (!a.streamBytes) {
            s->write(a.body);
            s->disconnectFromHost();
            return;
        }
        auto left = std::make_shared<qint64>(a.streamBytes);
        if (a.trickleMs > 0) {
            auto* timer = new QTimer(s);
            QObject::connect(timer, &QTimer::timeout, s, [this, s, left] {
                if (*left <= 0 || s->state() != QAbstractSocket::ConnectedState)
                    return;
                s->write("x", 1);
                --*left;
                ++streamed;
            });
            timer->start(a.trickleMs);
            return;
        }
        // Stream in chunks as the socket drains, so the server holds little.
        auto pump = [this, s, left] {
            while (*left > 0 && s->bytesToWrite() < 256 * 1024) {
                const qint64 n = std::min<qint64>(*left, 64 * 1024);
                s->write(QByteArray(int(n), 'x'));
                *left -= n;
                streamed += n;
            }
            if (*left == 0)
                s->disconnectFromHost();
        };
        QObject::connect(s, &QTcpSocket::bytesWritten, s, pump);
        pump();
    }
    QTcpServer server;
};

} // namespace ZorpaTest
