// A small HTTP server on 127.0.0.1 for tests of downloads: one answer per
// path (status, extra headers, body, or a generated body of a given size,
// streamed as the socket drains so the server holds little of it).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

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
    };

    FeedServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { Serve(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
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

private:
    void Serve(QTcpSocket* s)
    {
        const QByteArray request = s->readAll();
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
        // Stream in chunks as the socket drains, so the server holds little.
        auto left = std::make_shared<qint64>(a.streamBytes);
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
