// A small HTTP server on 127.0.0.1 for tests of downloads: one answer per
// path (status, extra headers, body, or a generated body of a given size,
// streamed as the socket drains so the server holds little of it, or
// trickled a byte at a time). Given a certificate and its key it speaks
// https instead (TlsCredentials makes a self-signed pair for 127.0.0.1).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

namespace ZorpaTest {

// A self-signed certificate for 127.0.0.1 and its key, made by openssl for
// this run; Valid() is false when openssl is missing or failed.
struct TlsCredentials
{
    TlsCredentials()
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty() || !dir.isValid())
            return;
        const QString keyPath = dir.filePath(QStringLiteral("key.pem")),
                      certPath = dir.filePath(QStringLiteral("cert.pem"));
        QProcess p;
        p.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                          "-keyout", keyPath, "-out", certPath, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                          "subjectAltName=IP:127.0.0.1"});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return;
        const QList<QSslCertificate> certs = QSslCertificate::fromPath(certPath);
        QFile k(keyPath);
        if (certs.isEmpty() || !k.open(QIODevice::ReadOnly))
            return;
        certificate = certs.front();
        key = QSslKey(k.readAll(), QSsl::Ec);
    }
    bool Valid() const { return !certificate.isNull() && !key.isNull(); }

    QTemporaryDir dir;
    QSslCertificate certificate;
    QSslKey key;
};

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

    FeedServer() : FeedServer(nullptr) {}
    // An https server with the pair's certificate.
    explicit FeedServer(const TlsCredentials& tls) : FeedServer(&tls) {}
    explicit FeedServer(const TlsCredentials* tls) : server(tls)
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
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(server.tls ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(server.serverPort())
            .arg(QLatin1String(path));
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
    // Sockets of an https server start their encryption as they come in;
    // their readyRead then carries the decrypted request.
    class Listener : public QTcpServer
    {
    public:
        explicit Listener(const TlsCredentials* credentials) : tls(credentials) {}
        const TlsCredentials* tls;

    protected:
        void incomingConnection(qintptr descriptor) override
        {
            if (!tls) {
                QTcpServer::incomingConnection(descriptor);
                return;
            }
            auto* s = new QSslSocket(this);
            if (!s->setSocketDescriptor(descriptor)) {
                delete s;
                return;
            }
            s->setLocalCertificate(tls->certificate);
            s->setPrivateKey(tls->key);
            addPendingConnection(s);
            s->startServerEncryption();
        }
    };
    Listener server;
};

} // namespace ZorpaTest
