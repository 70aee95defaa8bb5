// Downloads and the update check against a local https server whose
// certificate comes from a certificate authority made for this run and
// trusted only by the test's TLS configuration (verification stays on).
// Nothing here reaches another host.
#include "PackTestUtil.h"

#include "common/PeakMemory.h"
#include "core/TempJournal.h"
#include "effects/packs/PackDownload.h"
#include "effects/packs/PackManager.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QSignalSpy>
#include <QProcessEnvironment>
#include <QSslCertificate>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

class HttpsServer
{
public:
    bool Start()
    {
        if (!PackTest::HaveTool("openssl"))
            return false;
        const QString d = dir.path();
        auto ssl = [](const QStringList& args) { return PackTest::Run("openssl", args).code == 0; };
        const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        if (!ssl(QStringList{"req", "-x509"} + ec +
                 QStringList{"-keyout", d + "/ca.key", "-out", d + "/ca.pem", "-days", "2", "-subj",
                             "/CN=Pack Test CA"}))
            return false;
        if (!ssl(QStringList{"req", "-x509"} + ec +
                 QStringList{"-keyout", d + "/other.key", "-out", d + "/other.pem", "-days", "2", "-subj",
                             "/CN=Other CA"}))
            return false;
        if (!ssl(QStringList{"req", "-new"} + ec +
                 QStringList{"-keyout", d + "/server.key", "-out", d + "/server.csr", "-subj", "/CN=127.0.0.1"}))
            return false;
        QFile ext(d + "/ext.cnf");
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        ext.close();
        if (!ssl({"x509", "-req", "-in", d + "/server.csr", "-CA", d + "/ca.pem", "-CAkey", d + "/ca.key",
                  "-CAcreateserial", "-out", d + "/server.pem", "-days", "2", "-extfile", d + "/ext.cnf"}))
            return false;
        body = QByteArray();
        for (int i = 0; i < 3000; ++i)
            body += char(i * 7 + 3);
        QFile b(d + "/body.bin");
        b.open(QIODevice::WriteOnly);
        b.write(body);
        b.close();
        server.start(PackTest::Python(), {ZorpaTest::SourceDir() + "/tests/effects/packs/pack_server.py",
                                          d + "/server.pem", d + "/server.key", d + "/body.bin"});
        if (!server.waitForStarted(10000) || !server.waitForReadyRead(15000))
            return false;
        port = server.readLine().trimmed().toInt();
        return port > 0;
    }
    ~HttpsServer()
    {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished(5000);
        }
    }
    QUrl Url(const QString& path) const { return QUrl(QString("https://127.0.0.1:%1%2").arg(port).arg(path)); }
    QString Sha() const
    {
        return QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    }
    void Trust(const QString& pem)
    {
        Zorpa::Packs::PackSslConfiguration().setCaCertificates(QSslCertificate::fromPath(dir.path() + "/" + pem));
        // Connections verified under the previous trust are not reused.
        Zorpa::Packs::SharedNetworkManager()->clearConnectionCache();
    }

    QTemporaryDir dir;
    QProcess server;
    QByteArray body;
    int port = 0;
};

HttpsServer* g_server = nullptr;

class PackDownload : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        g_server = new HttpsServer;
        if (!g_server->Start()) {
            delete g_server;
            g_server = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete g_server;
        g_server = nullptr;
    }
    void SetUp() override
    {
        if (!g_server)
            GTEST_SKIP() << "openssl or the python server is not available";
        g_server->Trust("ca.pem");
        DownloadStatus::ShowWindow() = false;
        PackManager::ErrorReporter() = [this](QWidget*, const QString&, const QString& text) { errors << text; };
        // A sentinel tree beside the target that no download may touch.
        QDir(target.path()).mkdir("sentinel");
        QFile s(target.path() + "/sentinel/keep.txt");
        s.open(QIODevice::WriteOnly);
        s.write("sentinel");
        s.close();
        QFile t(TargetFile());
        t.open(QIODevice::WriteOnly);
        t.write("old content");
    }
    void TearDown() override
    {
        DownloadStatus::StallWindowMs() = window_;
        DownloadStatus::MinimumBytesPerSecond() = rate_;
        DownloadStatus::TransferTimeoutMs() = timeout_;
        PackManager::ErrorReporter() = nullptr;
        Zorpa::Packs::PackSslConfiguration() = QSslConfiguration::defaultConfiguration();
    }
    QString TargetFile() const { return target.path() + "/SomePack.zip"; }

    QTemporaryDir target;
    QStringList errors;
    // The program's own rules, restored after each test that changes them.
    const int window_ = DownloadStatus::StallWindowMs();
    const qint64 rate_ = DownloadStatus::MinimumBytesPerSecond();
    const int timeout_ = DownloadStatus::TransferTimeoutMs();
};

} // namespace

TEST_F(PackDownload, CompleteDownloadsLandInPlace)
{
    for (const char* path : {"/ok", "/once"}) {
        DownloadStatus d;
        EXPECT_TRUE(d.download(g_server->Url(path), TargetFile(), g_server->body.size(), g_server->Sha())) << path;
        QFile f(TargetFile());
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), g_server->body) << path;
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
        EXPECT_TRUE(PackTest::TmpFiles(target.path()).isEmpty());
    }
    // Without a known size (the pack list) the body is taken up to the cap.
    DownloadStatus d;
    EXPECT_TRUE(d.download(g_server->Url("/ok"), TargetFile(), -1, QString(), 1 << 20));
    EXPECT_EQ(d.progressBar()->value(), 1000);
}

// Every hostile answer fails with the message, leaves no temporary file and
// changes neither the target nor the sentinel tree.
TEST_F(PackDownload, HostileServersTable)
{
    struct Case
    {
        const char* name;
        QString path;
        qint64 size; // 0: the body's size
        QString sha; // empty: the body's digest
        const char* trust;
    } cases[] = {
        {"redirect to http", "/to-http", 0, "", "ca.pem"},
        {"redirect loop", "/loop", 0, "", "ca.pem"},
        {"wrong digest", "/ok", 0, QString(64, 'e'), "ca.pem"},
        {"wrong size", "/ok", 2999, "", "ca.pem"},
        {"truncated body", "/truncated", 0, "", "ca.pem"},
        {"Content-Length 2^40", "/huge", 0, "", "ca.pem"},
        {"overlong body", "/overlong", 0, "", "ca.pem"},
        {"overlong without length", "/nolength", 0, "", "ca.pem"},
        {"foreign CA", "/ok", 0, "", "other.pem"},
        {"not found", "/missing", 0, "", "ca.pem"},
    };
    for (const Case& c : cases) {
        errors.clear();
        g_server->Trust(c.trust);
        const auto before = PackTest::TreeDigest(target.path());
        DownloadStatus d;
        const bool ok = d.download(g_server->Url(c.path), TargetFile(), c.size ? c.size : g_server->body.size(),
                                   c.sha.isEmpty() ? g_server->Sha() : c.sha);
        EXPECT_FALSE(ok) << c.name;
        ASSERT_EQ(errors.size(), 1) << c.name << ": " << qPrintable(errors.join('\n'));
        EXPECT_TRUE(errors[0].startsWith("Download failed: ")) << qPrintable(errors[0]);
        EXPECT_TRUE(PackTest::TmpFiles(target.path()).isEmpty()) << c.name;
        EXPECT_EQ(PackTest::TreeDigest(target.path()), before) << c.name;
    }
}

TEST_F(PackDownload, PlainHttpAddressesAreRefused)
{
    const auto before = PackTest::TreeDigest(target.path());
    DownloadStatus d;
    EXPECT_FALSE(
        d.download(QUrl(QString("http://127.0.0.1:%1/ok").arg(g_server->port)), TargetFile(), 3000, g_server->Sha()));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(PackTest::TmpFiles(target.path()).isEmpty());
    EXPECT_EQ(PackTest::TreeDigest(target.path()), before);
}

TEST_F(PackDownload, StalledTransferAborts)
{
    DownloadStatus::StallWindowMs() = 1500;
    const auto before = PackTest::TreeDigest(target.path());
    DownloadStatus d;
    EXPECT_FALSE(d.download(g_server->Url("/slow"), TargetFile(), g_server->body.size(), g_server->Sha()));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(PackTest::TmpFiles(target.path()).isEmpty());
    EXPECT_EQ(PackTest::TreeDigest(target.path()), before);
}

// One byte every 200 ms is far below the least rate a download keeps up:
// with the default rate, only the window shortened, it is given up after a
// window (the test's cancel after 20 s only bounds a failing run).
TEST_F(PackDownload, ATricklingServerIsGivenUpAfterOneWindow)
{
    DownloadStatus::StallWindowMs() = 2000;
    const auto before = PackTest::TreeDigest(target.path());
    DownloadStatus d;
    QTimer::singleShot(20000, &d, &DownloadStatus::cancelDownload);
    EXPECT_FALSE(d.download(g_server->Url("/trickle"), TargetFile(), 1 << 20, QString()));
    EXPECT_TRUE(d.lastError().contains("too slowly")) << qPrintable(d.lastError());
    ASSERT_EQ(errors.size(), 1) << qPrintable(errors.join('\n'));
    EXPECT_TRUE(PackTest::TmpFiles(target.path()).isEmpty());
    EXPECT_EQ(PackTest::TreeDigest(target.path()), before);
}

// A transfer that keeps the rate but goes on for ever ends at the
// transfer's own time-out (the test's cancel after 10 s only bounds a
// failing run).
TEST_F(PackDownload, ATransferThatNeverEndsTimesOut)
{
    DownloadStatus::MinimumBytesPerSecond() = 1;
    DownloadStatus::TransferTimeoutMs() = 1500;
    const auto before = PackTest::TreeDigest(target.path());
    DownloadStatus d;
    QTimer::singleShot(10000, &d, &DownloadStatus::cancelDownload);
    EXPECT_FALSE(d.download(g_server->Url("/trickle"), TargetFile(), 1 << 20, QString()));
    EXPECT_TRUE(d.lastError().contains("took longer")) << qPrintable(d.lastError());
    ASSERT_EQ(errors.size(), 1) << qPrintable(errors.join('\n'));
    EXPECT_TRUE(PackTest::TmpFiles(target.path()).isEmpty());
    EXPECT_EQ(PackTest::TreeDigest(target.path()), before);
}

// A compressed body is taken as it was sent: the process never holds the
// 256 MiB it inflates to, and the file is the bytes of the answer.
TEST_F(PackDownload, ACompressedBodyIsNeverInflated)
{
    // The server makes its answer once; a first fetch leaves that out of
    // the measurement.
    {
        DownloadStatus warm;
        warm.download(g_server->Url("/gzip"), TargetFile(), -1, QString(), qint64(1) << 30);
    }
    errors.clear();
    if (!ZorpaTest::ResetPeakMemory())
        GTEST_SKIP() << "no /proc/self/clear_refs to measure the peak memory";
    const qint64 peak = ZorpaTest::PeakMemoryKiB();
    DownloadStatus d;
    const bool ok = d.download(g_server->Url("/gzip"), TargetFile(), -1, QString(), qint64(1) << 30);
    EXPECT_LT(ZorpaTest::PeakMemoryKiB() - peak, 64 * 1024);
    ASSERT_TRUE(ok) << qPrintable(d.lastError());
    QFile f(TargetFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(2);
    EXPECT_EQ(head, QByteArray("\x1f\x8b")) << "the file holds the gzip stream as sent";
    EXPECT_LT(f.size(), qint64(4) << 20);
}

TEST_F(PackDownload, CancelLeavesNothingBehind)
{
    const auto before = PackTest::TreeDigest(target.path());
    DownloadStatus d;
    QTimer::singleShot(300, &d, &DownloadStatus::cancelDownload);
    EXPECT_FALSE(d.download(g_server->Url("/slow"), TargetFile(), g_server->body.size(), g_server->Sha()));
    EXPECT_TRUE(PackTest::TmpFiles(target.path()).isEmpty());
    EXPECT_EQ(PackTest::TreeDigest(target.path()), before);
}

TEST_F(PackDownload, StaleTemporaryFilesAreNotReused)
{
    // A planted "<target>.tmp" (or a link of that name) is never written.
    QFile planted(TargetFile() + ".tmp");
    planted.open(QIODevice::WriteOnly);
    planted.write("planted");
    planted.close();
    DownloadStatus d;
    EXPECT_TRUE(d.download(g_server->Url("/ok"), TargetFile(), g_server->body.size(), g_server->Sha()));
    QFile p(TargetFile() + ".tmp");
    p.open(QIODevice::ReadOnly);
    EXPECT_EQ(p.readAll(), QByteArray("planted"));
}

// The temporary file swapped for a symbolic link while the body arrives (to
// the sentinel folder, or to a file outside), on a download that completes
// and on one that stalls: each fails, the link goes with it, and neither the
// target nor what the link points to changes.
TEST_F(PackDownload, TemporaryReplacedByALinkFailsAndLeavesNothing)
{
    struct Case
    {
        const char* path;
        const char* to;
        const char* why;
    } cases[] = {
        {"/ok", "sentinel", "was replaced"},
        {"/ok", "sentinel/keep.txt", "was replaced"},
        {"/slow", "sentinel/keep.txt", "too slowly"},
    };
    DownloadStatus::StallWindowMs() = 1500;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " -> " + c.to);
        errors.clear();
        const auto before = PackTest::TreeDigest(target.path());
        DownloadStatus d;
        bool planted = false;
        QTimer swap; // every pass of the download's event loop
        QObject::connect(&swap, &QTimer::timeout, [&] {
            const QStringList tmp = PackTest::TmpFiles(target.path());
            if (planted || tmp.isEmpty())
                return;
            const QString name = target.path() + "/" + tmp.front();
            planted = QFile::remove(name) && QFile::link(target.path() + "/" + c.to, name);
        });
        swap.start(0);
        EXPECT_FALSE(d.download(g_server->Url(c.path), TargetFile(), g_server->body.size(), g_server->Sha()));
        EXPECT_TRUE(planted);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(c.why)) << qPrintable(errors[0]);
        EXPECT_TRUE(PackTest::TmpFiles(target.path()).isEmpty());
        EXPECT_EQ(PackTest::TreeDigest(target.path()), before);
        EXPECT_FALSE(QFileInfo(TargetFile()).isSymLink());
    }
}

// The update check compares dates only: the callback runs exactly when a
// valid Last-Modified is later than the local file's time.
TEST_F(PackDownload, UpdateCheckComparesDates)
{
    QFile local(TargetFile());
    const QDateTime localTime = QDateTime::fromString("2024-05-01T12:00:00Z", Qt::ISODate);
    local.open(QIODevice::ReadWrite);
    ASSERT_TRUE(local.setFileTime(localTime, QFileDevice::FileModificationTime));
    local.close();
    struct Case
    {
        const char* name;
        QString lastModified;
        bool callback;
    } cases[] = {
        {"earlier", "Tue, 30 Apr 2024 12:00:00 GMT", false},
        {"equal", "Wed, 01 May 2024 12:00:00 GMT", false},
        {"later", "Wed, 01 May 2024 12:00:01 GMT", true},
        {"missing", "none", false},
        {"garbage", "yesterday-ish", false},
    };
    for (const Case& c : cases) {
        int calls = 0;
        QUrl url = g_server->Url("/list");
        url.setQuery("lm=" + QString::fromLatin1(QUrl::toPercentEncoding(c.lastModified)));
        FileUpdateCheck check(nullptr, url, TargetFile(), [&calls] { ++calls; });
        QSignalSpy done(&check, &FileUpdateCheck::checked);
        ASSERT_TRUE(done.wait(15000)) << c.name;
        EXPECT_EQ(calls, c.callback ? 1 : 0) << c.name;
    }
    // A missing local file sends nothing and asks for an update.
    FileUpdateCheck missing(nullptr, g_server->Url("/list"), target.path() + "/absent.txt", [] {});
    QSignalSpy need(&missing, &FileUpdateCheck::need_update);
    EXPECT_TRUE(need.wait(5000));
}

TEST(PackHttpDate, Forms)
{
    EXPECT_EQ(FileUpdateCheck::ParseHttpDate("Wed, 01 May 2024 12:00:01 GMT"),
              QDateTime::fromString("2024-05-01T12:00:01Z", Qt::ISODate));
    EXPECT_EQ(FileUpdateCheck::ParseHttpDate("Wednesday, 01-May-24 12:00:01 GMT"),
              QDateTime::fromString("2024-05-01T12:00:01Z", Qt::ISODate));
    EXPECT_EQ(FileUpdateCheck::ParseHttpDate("Wed May  1 12:00:01 2024"),
              QDateTime::fromString("2024-05-01T12:00:01Z", Qt::ISODate));
    EXPECT_FALSE(FileUpdateCheck::ParseHttpDate("garbage").isValid());
    EXPECT_FALSE(FileUpdateCheck::ParseHttpDate("").isValid());
}

// The probe tool's fetch is the same core: exit 0 only with the target.
TEST_F(PackDownload, ProbeFetch)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    if (!QFileInfo::exists(probe))
        GTEST_SKIP() << "imgprobe not built";
    const QString out = target.path() + "/FetchedPack.zip";
    const QString ca = g_server->dir.path() + "/ca.pem";
    const QString size = QString::number(g_server->body.size());
    EXPECT_EQ(PackTest::Run(probe, {"pack", "fetch", g_server->Url("/ok").toString(), out, "--size", size, "--sha256",
                                    g_server->Sha(), "--ca", ca})
                  .code,
              0);
    EXPECT_TRUE(QFileInfo::exists(out));
    QFile::remove(out);
    EXPECT_EQ(PackTest::Run(probe, {"pack", "fetch", g_server->Url("/ok").toString(), out, "--size", size, "--sha256",
                                    g_server->Sha(), "--ca", g_server->dir.path() + "/other.pem"})
                  .code,
              1);
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(PackTest::TmpFiles(target.path()).isEmpty());
}

// A fetch killed half-way (SIGKILL or SIGTERM, while the body trickles in)
// leaves its temporary file; the next download into that folder, or the
// program's next start, removes it. A file of the same naming that no
// download made stays.
TEST_F(PackDownload, AKilledDownloadLeavesNothingForLong)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    if (!QFileInfo::exists(probe))
        GTEST_SKIP() << "imgprobe not built";
    const QString ca = g_server->dir.path() + "/ca.pem";
    const QString users = TargetFile() + ".0badf00d.tmp";
    {
        QFile f(users);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own");
    }
    struct Case
    {
        const char* name;
        bool sigkill;
        bool nextDownload; // else the start's sweep
    } cases[] = {{"SIGKILL, next download", true, true}, {"SIGTERM, next start", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess fetch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZORPA_PACK_MIN_RATE", "1");
        fetch.setProcessEnvironment(env);
        fetch.start(probe, {"pack", "fetch", g_server->Url("/trickle").toString(), TargetFile(), "--size",
                            QString::number(1 << 20), "--sha256", QString(64, 'a'), "--ca", ca});
        ASSERT_TRUE(fetch.waitForStarted(30000));
        // Half-way: the temporary file is there and the body trickles in.
        QStringList leftovers;
        for (int i = 0; i < 600 && fetch.state() == QProcess::Running && leftovers.isEmpty(); ++i) {
            QThread::msleep(100);
            leftovers = PackTest::TmpFiles(target.path());
            leftovers.removeAll(QFileInfo(users).fileName());
        }
        QThread::msleep(1000);
        ASSERT_EQ(fetch.state(), QProcess::Running) << fetch.readAllStandardError().constData();
        ASSERT_EQ(leftovers.size(), 1);
        c.sigkill ? fetch.kill() : fetch.terminate();
        ASSERT_TRUE(fetch.waitForFinished(30000));
        const QString leftover = target.path() + "/" + leftovers.front();
        ASSERT_TRUE(QFileInfo::exists(leftover)) << "the killed fetch left no temporary file to look after";
        if (c.nextDownload) {
            DownloadStatus d;
            EXPECT_TRUE(
                d.download(g_server->Url("/ok"), target.path() + "/Other.zip", g_server->body.size(), g_server->Sha()))
                << qPrintable(d.lastError());
        } else {
            EXPECT_GE(Zorpa::TempJournal::Sweep(), 1);
        }
        EXPECT_FALSE(QFileInfo::exists(leftover));
        EXPECT_TRUE(QFileInfo::exists(users));
        QFile old(TargetFile());
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old content"));
    }
}

// The pack manager against the server: a reload replaces the list and keeps
// the liked marks made before it; a failed reload keeps the list; a pack
// with size and checksum downloads into the pack folder.
TEST_F(PackDownload, ManagerReloadsAndDownloads)
{
    PackTest::PackFolder folder;
    {
        QFile list(folder.file("zorpa_pack_list.txt"));
        list.open(QIODevice::WriteOnly);
        list.write("<pack fname=\"BetaPack.zip\" desc=\"{{en|Beta}}\"/><pack fname=\"OldPack.zip\" desc=\"Old\"/>");
        list.close();
        list.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packServerBase", g_server->Url("/nowhere/").toString());
    PackManager m;
    ASSERT_EQ(m.model()->rowCount(), 2);
    m.ToggleLiked({m.proxy()->mapFromSource(m.model()->index(m.model()->packs.fileNames.indexOf("BetaPack.zip"), 0))});
    m.reloadList(); // 404
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(m.model()->rowCount(), 2);
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packServerBase", g_server->Url("/packs").toString());
    m.reloadList();
    ASSERT_EQ(m.model()->rowCount(), 2);
    const int beta = m.model()->packs.fileNames.indexOf("BetaPack.zip");
    ASSERT_GE(beta, 0);
    EXPECT_TRUE(m.model()->packs.flags[beta] & PackLiked);
    EXPECT_TRUE(m.model()->packs.fileNames.contains("DeltaPack.zip"));
    m.DownloadPackAt(m.proxy()->mapFromSource(m.model()->index(beta, 0)));
    EXPECT_EQ(errors.size(), 1) << qPrintable(errors.join('\n'));
    EXPECT_TRUE(m.model()->packs.flags[beta] & PackDownloaded);
    EXPECT_TRUE(m.rescan_);
    QFile got(folder.file("BetaPack.zip"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll(), g_server->body);
    EXPECT_TRUE(PackTest::TmpFiles(folder.path()).isEmpty());
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packServerBase", QString());
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packManagerLiked", QStringList());
}
