/*
 * Downloads a file over https into a temporary file beside the target and renames it into place
 * once its size, checksum and identity hold; a second class asks by a HEAD request whether a local
 * file is older than the server's copy. download() blocks its caller in a nested event loop while
 * the reply's signals and two timers drive the transfer. A failure during the transfer goes
 * through fail(), which aborts the reply so that httpFinished cleans up and reports, and
 * finishLoop then releases the caller. The members describe a single transfer and are reset when
 * download() starts, so one object serves one download at a time.
 */
#include "effects/packs/PackDownload.h"
#include "effects/EffectsLog.h"

#include "effects/packs/PackArchive.h"
#include "effects/packs/PackManager.h"

#include "core/TempJournal.h"
#include "core/ZorpaApplication.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <sys/stat.h>

namespace Zorpa::Packs {

QNetworkAccessManager* SharedNetworkManager()
{
    if (ZorpaApplication* app = ZorpaApplication::instance())
        return app->NetworkAccessManager();
    // Used when there is no ZorpaApplication instance. It is created on first use and owned by the
    // application object, so callers must not delete it.
    static QNetworkAccessManager* own = new QNetworkAccessManager(QCoreApplication::instance());
    return own;
}

// Returns a reference to shared settings: a change made through it applies to requests built
// afterwards, because MakeRequest copies the configuration each time.
QSslConfiguration& PackSslConfiguration()
{
    static QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    return config;
}

} // namespace Zorpa::Packs

namespace {

QNetworkRequest MakeRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // Undecoded: the network layer would inflate a compressed body by itself,
    // ahead of the size checks.
    request.setRawHeader("Accept-Encoding", "identity");
    QSslConfiguration config = Zorpa::Packs::PackSslConfiguration();
    // Set on the copy after it is taken, so peer verification stays on whatever the shared
    // configuration says.
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(config);
    return request;
}

} // namespace

// Length of one stall window in milliseconds. This and the three accessors below return references
// to process-wide values, so a change affects all later downloads.
int& DownloadStatus::StallWindowMs()
{
    static int ms = 30000;
    return ms;
}

qint64& DownloadStatus::MinimumBytesPerSecond()
{
    static qint64 rate = 1024;
    return rate;
}

// Limit for the whole transfer however steadily data arrives: 30 minutes, or 1800000 ms, by
// default. FileUpdateCheck uses it too, capped at one minute.
int& DownloadStatus::TransferTimeoutMs()
{
    static int ms = 30 * 60 * 1000;
    return ms;
}

bool& DownloadStatus::ShowWindow()
{
    static bool show = true;
    return show;
}

DownloadStatus::DownloadStatus(QWidget* parent) : Zorpa::GUI::FileOptionsDialog(parent, 0x1D)
{
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(QCoreApplication::translate("PackManager", "Downloading..."), this);
    bar_ = new QProgressBar(this);
    // Progress is shown in thousandths rather than bytes, so file sizes beyond int cannot overflow
    // the bar.
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addWidget(buttons);
    setMinimumWidth(350);
    ApplyWindowFlags(layout, Zorpa::GUI::ReserveTitleBar);
    connect(buttons, &QDialogButtonBox::rejected, this, &DownloadStatus::cancelDownload);
    manager_ = Zorpa::Packs::SharedNetworkManager();
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    stallTimer_ = new QTimer(this);
    connect(stallTimer_, &QTimer::timeout, this, &DownloadStatus::stallTick);
    transferTimer_ = new QTimer(this);
    transferTimer_->setSingleShot(true);
    connect(transferTimer_, &QTimer::timeout, this, [this] {
        if (reply_ && !failed_)
            fail(tr("the transfer took longer than %1 s").arg(TransferTimeoutMs() / 1000));
    });
    adjustSize();
}

// The signals are disconnected before abort(), which would otherwise emit finished and run
// httpFinished on an object being destroyed.
DownloadStatus::~DownloadStatus()
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    dropTemp();
}

// Does nothing without a temporary file, so every exit path may call it. The name is copied first
// because reset() destroys the QFile that holds it.
void DownloadStatus::dropTemp()
{
    if (!temp_)
        return;
    const QString name = temp_->fileName();
    temp_->close();
    temp_.reset();
    Zorpa::Packs::RemoveTemp(name);
}

bool DownloadStatus::download(const QUrl& url, const QString& fileName, qint64 expectedSize, const QString& sha256,
                              qint64 maxBytes)
{
    url_ = url;
    target_ = fileName;
    // Removes what an earlier download on this object may have left before its state is reset.
    dropTemp();
    cancelled_ = false;
    failed_ = false;
    result_ = false;
    lastError_.clear();
    received_ = 0;
    receivedAtWindowStart_ = 0;
    expected_ = expectedSize;
    // A known size is also the upper limit; maxBytes counts only when expectedSize is negative.
    // With expectedSize 5000 and maxBytes 9000 the cap is 5000.
    cap_ = expectedSize >= 0 ? expectedSize : maxBytes;
    // Lower case matches the output of toHex(), with which httpFinished compares it. An empty
    // string skips the checksum.
    sha256_ = sha256.toLower();
    hash_.reset();
    bar_->setValue(0);
    // There is no reply and no loop yet, so fail() reports the error at once and finishLoop has
    // nothing to quit.
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        fail(tr("only https addresses are accepted"));
        return false;
    }
    temp_ = std::make_unique<QFile>();
    if (!Zorpa::Packs::CreateExclusiveTemp(fileName, *temp_)) {
        temp_.reset();
        return false; // silently, as an unwritable folder always was
    }
    QEventLoop loop;
    // Has to be set before the request starts, so that finishLoop can reach the loop from any
    // handler.
    loop_ = &loop;
    transferTimer_->start(TransferTimeoutMs());
    startRequest(url);
    if (ShowWindow()) {
        setWindowModality(Qt::ApplicationModal);
        show();
    }
    // If the request has already ended, reply_ is null and quit() has been called on a loop that
    // was not running; entering it now would wait for a signal that has already come.
    if (reply_)
        loop.exec();
    loop_ = nullptr;
    hide();
    return result_ && !cancelled_;
}

void DownloadStatus::startRequest(const QUrl& url)
{
    reply_ = manager_->get(MakeRequest(url));
    // Bounds what Qt holds in memory for the reply, so the data has to be drained in httpReadyRead
    // for the transfer to continue.
    reply_->setReadBufferSize(kReadBufferBytes);
    connect(reply_.data(), &QNetworkReply::finished, this, &DownloadStatus::httpFinished);
    connect(reply_.data(), &QNetworkReply::readyRead, this, &DownloadStatus::httpReadyRead);
    connect(reply_.data(), &QNetworkReply::downloadProgress, this, &DownloadStatus::updateDataReadProgress);
    connect(reply_.data(), &QNetworkReply::metaDataChanged, this, &DownloadStatus::checkHeaders);
    connect(reply_.data(), &QNetworkReply::redirected, this, [this](const QUrl& to) {
        if (to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
            fail(tr("redirection to a non-https address"));
    });
    // A repeating timer: each tick closes one window and opens the next, unlike the single-shot
    // transferTimer_.
    stallTimer_->start(StallWindowMs());
}

void DownloadStatus::fail(const QString& why)
{
    // The first reason is kept; errors that follow from the abort do not replace it.
    if (failed_)
        return;
    failed_ = true;
    lastError_ = why;
    // failed_ and lastError_ must be set before abort(), since abort() emits finished and
    // httpFinished reads both. Without a running reply no such signal will come, so the clean-up
    // and report are done below.
    if (reply_ && reply_->isRunning()) {
        reply_->abort(); // finishes the reply: httpFinished cleans up
        return;
    }
    dropTemp();
    PackManager::ReportError(this, QCoreApplication::translate("PackManager", "ERROR"),
                             QCoreApplication::translate("PackManager", "Download failed: %1.").arg(why));
    finishLoop(false);
}

// Stops both timers so that neither fires after the result is settled, then lets download() return
// it.
void DownloadStatus::finishLoop(bool ok)
{
    stallTimer_->stop();
    transferTimer_->stop();
    result_ = ok;
    if (loop_)
        loop_->quit();
}

// Refuses a wrong size before the body is taken in: with expected_ at 5000, a Content-Length of
// 4999 or 5001 fails here. A reply without the header passes and is held to cap_ as its data
// arrives.
void DownloadStatus::checkHeaders()
{
    if (!reply_ || failed_)
        return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
        return; // a redirection's own headers
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid()) {
        const QByteArray raw = reply_->rawHeader("Content-Length");
        if (!raw.isEmpty())
            fail(tr("invalid Content-Length"));
        return;
    }
    bool ok = false;
    const qint64 n = length.toLongLong(&ok);
    if (!ok || n < 0 || (expected_ >= 0 && n != expected_) || n > cap_)
        fail(tr("unexpected size %1").arg(reply_->rawHeader("Content-Length").constData()));
}

void DownloadStatus::httpReadyRead()
{
    if (!reply_ || !temp_ || failed_)
        return;
    const QByteArray bytes = reply_->readAll();
    // Checked before the write, so the temporary file never grows past cap_. With a cap of 5000
    // and 4000 received, a block of 1000 fits and one of 1001 fails.
    if (received_ + bytes.size() > cap_) {
        fail(tr("more data than expected"));
        return;
    }
    if (temp_->write(bytes) != bytes.size()) {
        fail(tr("cannot write %1").arg(temp_->fileName()));
        return;
    }
    // Hashes exactly the bytes written, in the same order, which spares reading the file again for
    // the checksum.
    hash_.addData(bytes);
    received_ += bytes.size();
}

void DownloadStatus::stallTick()
{
    if (!reply_ || failed_)
        return;
    const qint64 got = received_ - receivedAtWindowStart_;
    // With the defaults this is 1024 * 30000 / 1000 = 30720 bytes per window. The minimum of 1
    // keeps a silent server failing even if the rate is set to 0.
    const qint64 needed = std::max<qint64>(1, MinimumBytesPerSecond() * StallWindowMs() / 1000);
    if (got == 0) {
        fail(tr("no data from the server"));
        return;
    }
    if (got < needed) {
        fail(tr("the server sends too slowly (%1 bytes in %2 s, at least %3 needed)")
                 .arg(got)
                 .arg(StallWindowMs() / 1000.0)
                 .arg(needed));
        return;
    }
    receivedAtWindowStart_ = received_;
}

void DownloadStatus::updateDataReadProgress(qint64 bytesRead, qint64 totalBytes)
{
    // 512 of 2048 bytes give 250 of the bar's 1000. An unknown total arrives as -1 and leaves the
    // bar as it is.
    if (bytesRead >= 0 && totalBytes > 0)
        bar_->setValue(int(std::lround(double(std::min(bytesRead, totalBytes)) * 1000.0 / double(totalBytes))));
}

void DownloadStatus::slotAuthenticationRequired(QNetworkReply*, QAuthenticator*) {}

void DownloadStatus::cancelDownload()
{
    // The flags are set before abort() because httpFinished runs from it and, seeing cancelled_,
    // removes the temporary file without an error message.
    if (reply_ && reply_->isRunning()) {
        if (!failed_)
            lastError_ = tr("cancelled");
        failed_ = true;
        cancelled_ = true;
        reply_->abort();
        return;
    }
    cancelled_ = true;
    dropTemp();
    finishLoop(false);
}

void DownloadStatus::httpFinished()
{
    QNetworkReply* reply = reply_.data();
    if (!reply)
        return;
    reply_.clear();
    reply->deleteLater();
    stallTimer_->stop();
    if (cancelled_) {
        dropTemp();
        finishLoop(false);
        return;
    }
    if (!failed_ && reply->error() == QNetworkReply::NoError)
        httpReadyRead(); // anything left in the buffer
    // From here an empty why means success so far. The checks run in order and each is skipped
    // once a reason is known, so the earliest cause is reported; a reason set by fail() takes
    // precedence over the abort error it caused.
    QString why = lastError_;
    if (!failed_ && reply->error() != QNetworkReply::NoError)
        why = reply->errorString();
    if (why.isEmpty()) {
        const QVariant redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        if (redirect.isValid())
            why = tr("redirection not followed");
    }
    if (why.isEmpty() && !temp_)
        why = tr("no temporary file");
    if (why.isEmpty() && expected_ >= 0 && received_ != expected_)
        why = tr("size %1 instead of %2").arg(received_).arg(expected_);
    if (why.isEmpty() && !sha256_.isEmpty() && QString::fromLatin1(hash_.result().toHex()) != sha256_)
        why = tr("checksum mismatch");
    // Keeps the temporary file's lock from its close to its rename.
    std::unique_ptr<Zorpa::TempJournal::LockHolder> holder;
    if (why.isEmpty()) {
        const bool flushed = temp_->flush();
        // The name must still be the file written: a link or another file
        // put there meanwhile is never renamed over the target.
        struct stat written, named;
        // Device and inode of the open file are compared with those the name leads to now. lstat
        // does not follow links, so a symlink fails S_ISREG even when it points to the right file.
        const bool same = ::fstat(temp_->handle(), &written) == 0 &&
                          ::lstat(QFile::encodeName(temp_->fileName()).constData(), &named) == 0 &&
                          S_ISREG(named.st_mode) && named.st_dev == written.st_dev && named.st_ino == written.st_ino;
        // Made from the descriptor before close() invalidates it; the pointer is declared outside
        // this block so that it lives until after the rename.
        holder = std::make_unique<Zorpa::TempJournal::LockHolder>(temp_->handle());
        temp_->close();
        if (!flushed || temp_->error() != QFileDevice::NoError)
            why = tr("cannot write %1").arg(temp_->fileName());
        else if (!same)
            why = tr("the temporary file %1 was replaced").arg(temp_->fileName());
    }
    if (!why.isEmpty()) {
        failed_ = false; // report once, here
        lastError_ = why;
        dropTemp();
        PackManager::ReportError(this, QCoreApplication::translate("PackManager", "ERROR"),
                                 QCoreApplication::translate("PackManager", "Download failed: %1.").arg(why));
        finishLoop(false);
        return;
    }
    // The name has to be saved before reset(). If the rename fails, ReplaceWithTemp has already
    // removed the file, so dropTemp is not needed.
    const QString tempName = temp_->fileName();
    temp_.reset();
    if (!Zorpa::Packs::ReplaceWithTemp(tempName, target_)) {
        lastError_ = tr("cannot rename into %1").arg(target_);
        PackManager::ReportError(this, QCoreApplication::translate("PackManager", "ERROR"),
                                 QCoreApplication::translate("PackManager", "Download failed: %1.").arg(lastError_));
        finishLoop(false);
        return;
    }
    lastError_.clear();
    finishLoop(true);
}

// ---------------------------------------------------------------- update check

FileUpdateCheck::FileUpdateCheck(QObject* parent, const QUrl& url, const QString& localPath,
                                 std::function<void()> callback)
    : QObject(parent), callback_(std::move(callback)), localPath_(localPath)
{
    manager_ = Zorpa::Packs::SharedNetworkManager();
    const QFileInfo fi(localPath);
    if (!fi.exists()) {
        qCInfo(lcEffects, "FileUpdateCheck: File not found %s", qUtf8Printable(localPath));
        // A missing file counts as outdated without asking the server. The signals wait for the
        // event loop, which gives the creator time to connect to them; the callback is not run on
        // this path.
        QTimer::singleShot(0, this, [this] {
            emit need_update();
            emit checked();
        });
        return;
    }
    localTime_ = fi.lastModified();
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        qCInfo(lcEffects, "FileUpdateCheck: not an https address: %s", qUtf8Printable(url.toString()));
        QTimer::singleShot(0, this, &FileUpdateCheck::checked);
        return;
    }
    qCDebug(lcEffects, "FileUpdateCheck: HEAD request for %s", qUtf8Printable(url.toString()));
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = manager_->head(MakeRequest(url));
    connect(reply_.data(), &QNetworkReply::finished, this, &FileUpdateCheck::finished);
    // A server that never answers ends the check like a failed one.
    QTimer::singleShot(std::min(DownloadStatus::TransferTimeoutMs(), 60000), this, [this] {
        if (reply_ && reply_->isRunning())
            reply_->abort();
    });
}

// Disconnects first, since abort() emits finished and would run the handler, and with it the
// callback, during destruction.
FileUpdateCheck::~FileUpdateCheck()
{
    if (reply_) {
        disconnect(reply_.data(), &QNetworkReply::finished, this, &FileUpdateCheck::finished);
        reply_->abort();
        reply_->deleteLater();
    }
}

QDateTime FileUpdateCheck::ParseHttpDate(const QByteArray& value)
{
    // The weekday is left out of the comparison: RFC 850 dates carry two-digit
    // years whose weekday would not match the century Qt assumes.
    QString text = QString::fromLatin1(value).simplified();
    // "Wed, 01 May 2024 12:00:01 GMT" loses everything up to the comma and then fits the first
    // form. Text without a comma loses its first word instead.
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text = text.mid(comma + 1).trimmed();
    else
        text = text.section(QLatin1Char(' '), 1); // asctime: "Wed May 1 12:00:01 2024"
    static const char* const forms[] = {"dd MMM yyyy HH:mm:ss 'GMT'", "dd-MMM-yy HH:mm:ss 'GMT'",
                                        "MMM d HH:mm:ss yyyy"};
    const QLocale c = QLocale::c();
    for (const char* form : forms) {
        QDateTime t = c.toDateTime(text, QLatin1String(form));
        if (t.isValid()) {
            // Qt reads a two-digit year as 19yy, so "24" becomes 1924 and is moved to 2024, while
            // "94" stays 1994.
            if (t.date().year() < 1970)
                t = t.addYears(100);
            // The text was parsed as local time; this relabels the same clock reading as UTC
            // without shifting it.
            t.setTimeSpec(Qt::UTC);
            return t;
        }
    }
    return QDateTime();
}

// A network error or an unreadable date leaves remote invalid, so the callback is skipped, but
// checked is still emitted to tell listeners that the check is over.
void FileUpdateCheck::finished()
{
    QNetworkReply* reply = reply_.data();
    reply_.clear();
    if (!reply)
        return;
    const QDateTime remote =
        reply->error() == QNetworkReply::NoError ? ParseHttpDate(reply->rawHeader("Last-Modified")) : QDateTime();
    qCDebug(lcEffects, "FileUpdateCheck: got reply, last-modified %s", qUtf8Printable(remote.toString(Qt::ISODate)));
    // The time is read again because the file may have changed while the request was under way.
    const QFileInfo fi(localPath_);
    if (fi.exists())
        localTime_ = fi.lastModified();
    // Equal times count as up to date. Both sides are compared in UTC.
    if (remote.isValid() && localTime_.isValid() && localTime_.toUTC() < remote) {
        qCDebug(lcEffects, "FileUpdateCheck: run callback");
        if (callback_)
            callback_();
    }
    reply->deleteLater();
    emit checked();
}
