// Downloads of pack archives and of the remote pack list, and the check for
// a newer remote pack list.
//
// DownloadStatus fetches one https address into one file: the bytes go to a
// fresh temporary file in the target's folder (created exclusively, never an
// existing name) that is renamed over the target only when the transfer is
// complete and checked; on any failure, cancel or failed close it is
// removed and the target is untouched. Checks: https only (also after
// redirects, which Qt's no-less-safe policy follows, at most 5); the
// application's certificate checks (never switched off); a Content-Length
// other than the expected size, more bytes than expected (or than the cap),
// a stall (less than MinimumBytesPerSecond() on average over any stall
// window, from the request on) or a transfer longer than TransferTimeoutMs()
// abort; with an expected size and SHA-256 both must
// match the file. The body is asked for and read undecoded into a bounded
// buffer, so a compressed answer never grows in memory ahead of the checks.
#pragma once

#include "gui/FileOptionsDialog.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QFile;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QTimer;
class QAuthenticator;

namespace Zorpa::Packs {

// The shared network access manager: the application's, or one of the
// process when the application object is no ZorpaApplication (tools, tests).
QNetworkAccessManager* SharedNetworkManager();

// The TLS configuration every pack request uses; by default the system's.
// Tests and the probe tool put a configuration that trusts only their own
// certificate authority here. Verification stays on whatever is set.
QSslConfiguration& PackSslConfiguration();

} // namespace Zorpa::Packs

class DownloadStatus : public Zorpa::GUI::FileOptionsDialog
{
    Q_OBJECT
public:
    explicit DownloadStatus(QWidget* parent = nullptr);
    ~DownloadStatus() override;

    // Downloads url into fileName; true only with the file in place.
    // expectedSize < 0 and an empty sha256 mean unknown (then at most
    // maxBytes are accepted).
    bool download(const QUrl& url, const QString& fileName, qint64 expectedSize = -1, const QString& sha256 = QString(),
                  qint64 maxBytes = qint64(1) << 30);

    QLabel* label() const { return label_; }
    QProgressBar* progressBar() const { return bar_; }
    // The last failure text (empty after a success), also shown to the user.
    const QString& lastError() const { return lastError_; }

    // Stall rule: fewer than MinimumBytesPerSecond() x StallWindowMs() / 1000
    // bytes in a window of StallWindowMs() abort (by default 1 KiB/s over
    // 30 s, so a server that trickles is given up within the window).
    static int& StallWindowMs();
    static qint64& MinimumBytesPerSecond();
    // The longest a whole transfer may take.
    static int& TransferTimeoutMs();
    // What the network layer may hold of a body before it is written.
    static constexpr qint64 kReadBufferBytes = 1 << 20;
    // When false the dialog is not shown (the transfer still runs in its own
    // event loop): the probe tool's fetch.
    static bool& ShowWindow();

public slots:
    void cancelDownload();
    void httpFinished();
    void httpReadyRead();
    void updateDataReadProgress(qint64 bytesRead, qint64 totalBytes);
    void slotAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);

private:
    void startRequest(const QUrl& url);
    void fail(const QString& why);
    void checkHeaders();
    void stallTick();
    void finishLoop(bool ok);
    void dropTemp();

    bool cancelled_ = false;
    bool failed_ = false;
    QUrl url_;
    QString target_;
    QNetworkAccessManager* manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QFile> temp_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QTimer* stallTimer_ = nullptr;
    QTimer* transferTimer_ = nullptr;
    qint64 expected_ = -1;
    qint64 cap_ = 0;
    qint64 received_ = 0;
    qint64 receivedAtWindowStart_ = 0;
    QString sha256_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    QString lastError_;
    bool result_ = false;
    class QEventLoop* loop_ = nullptr;
};

class FileUpdateCheck : public QObject
{
    Q_OBJECT
public:
    // Sends a HEAD request for url when localPath exists; callback runs when
    // the reply carries a valid Last-Modified later than the local file's
    // valid modification time. A missing local file emits need_update.
    FileUpdateCheck(QObject* parent, const QUrl& url, const QString& localPath, std::function<void()> callback);
    ~FileUpdateCheck() override;

    // Parses an HTTP date (RFC 7231 forms); invalid for anything else.
    static QDateTime ParseHttpDate(const QByteArray& value);

signals:
    void need_update();
    // Emitted after the reply was handled (tests wait for it).
    void checked();

public slots:
    void finished();

private:
    std::function<void()> callback_;
    QNetworkAccessManager* manager_ = nullptr;
    QDateTime localTime_;
    QPointer<QNetworkReply> reply_;
    QString localPath_;
};
