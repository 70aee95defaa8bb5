// The news: a local HTTP server on 127.0.0.1 serves feeds of the tests' own;
// the list shows plain text only, links only to web addresses, items of one
// date all, seen marks survive a restart and a merge with nothing new, a
// redirect is followed (never from https to http), an oversized answer is dropped as it arrives, and
// nothing is requested while the endpoint setting is empty. Hostile feeds: a
// small compressed answer of a huge body is never inflated in memory, a feed
// of ten thousand items keeps the newest hundred, a feed that trickles
// forever is given up. The list: newest first, entries as tall as their
// text, texts that read on their background in every look, a word and a
// Close button when there is nothing to show.
#include "print/news/NewsFeed.h"
#include "print/news/NewsWidgets.h"

#include "common/FeedServer.h"
#include "common/KeepStyle.h"
#include "common/PeakMemory.h"
#include "common/WaitFor.h"
#include "core/ProductInfo.h"

#include "gui/styles/Palette.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTranslator>

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using namespace Zorpa::GUI;
using Zorpa::Style::ContrastRatio;
using ZorpaTest::FeedServer;

namespace {

QByteArray Item(const char* date, const char* title, const char* link, const char* description)
{
    return QByteArray("<item><title>") + title + "</title><link>" + link + "</link><description>" + description +
           "</description><pubDate>" + date + "</pubDate></item>";
}

QByteArray Feed(const QByteArray& items)
{
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>" + items + "</channel></rss>";
}

using ZorpaTest::WaitFor;

struct Endpoint
{
    explicit Endpoint(const QString& url) { Notifications::SettingsRoot().setValue("NewsFeedEndpoint", url); }
    ~Endpoint() { Notifications::SettingsRoot().remove("NewsFeedEndpoint"); }
};

// A gzip stream of n zero bytes, made a mebibyte at a time.
QByteArray GzipOfZeros(qint64 n)
{
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char chunk[1 << 16];
    for (qint64 left = n; left > 0 || z.avail_in > 0;) {
        if (z.avail_in == 0 && left > 0) {
            const qint64 take = std::min<qint64>(left, zeros.size());
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
            z.avail_in = uInt(take);
            left -= take;
        }
        do {
            z.next_out = reinterpret_cast<Bytef*>(chunk);
            z.avail_out = sizeof(chunk);
            deflate(&z, left > 0 ? Z_NO_FLUSH : Z_FINISH);
            out.append(chunk, int(sizeof(chunk) - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// An RSS date n hours after the first of June 2026.
QByteArray DateAfter(int hours)
{
    return QLocale(QLocale::English)
               .toString(QDateTime(QDate(2026, 6, 1), QTime(0, 0)).addSecs(qint64(hours) * 3600),
                         QStringLiteral("ddd, d MMM yyyy HH:mm:ss"))
               .toLatin1() +
           " +0000";
}

// A fresh language per test, so seen marks of one case never reach another.
QString FreshLanguage()
{
    static int n = 0;
    return QStringLiteral("t%1").arg(++n);
}

} // namespace

TEST(NewsFeed, ParsesPlainTextAndOnlyWebLinks)
{
    QByteArray items;
    for (int d = 1; d <= 10; ++d) {
        const QByteArray date =
            QLocale(QLocale::English).toString(QDate(2026, 6, d), QStringLiteral("ddd, d MMM yyyy")).toLatin1() +
            " 10:00:00 +0000";
        items += Item(date.constData(), QByteArray("Item " + QByteArray::number(d)).constData(),
                      "https://news.example/a", "text");
    }
    items += Item("Tue, 2 Jun 2026 10:00:00 +0000", "Same day", "http://news.example/b", "second of that time");
    items += Item("Wed, 3 Jun 2026 04:00:00 +0000", "<![CDATA[Sizes & <b>tags</b>]]>", "javascript:alert(1)",
                  "AT&amp;T <![CDATA[and]]> more &lt;script&gt;alert(1)&lt;/script&gt;");
    items += Item("Thu, 4 Jun 2026 04:00:00 +0000", "File", "file:///etc/passwd", "x");
    items += Item("Fri, 5 Jun 2026 04:00:00 +0000", "Data", "data:text/html,<b>x</b>", "x");
    items += "<item><title>No date</title></item>";
    const NewsContainer::Items parsed = ParseNewsFeed(Feed(items));
    ASSERT_EQ(parsed.size(), 14u); // ten, the second of one day, three hostile; the undated one is dropped
    int sameDay = 0;
    for (const auto& [key, item] : parsed) {
        if (item->date.date() == QDate(2026, 6, 2))
            ++sameDay;
        if (item->title == "File" || item->title == "Data") {
            EXPECT_TRUE(item->link.isEmpty()) << item->title.toStdString();
        }
    }
    EXPECT_EQ(sameDay, 2);
    const auto& cdata = *parsed.at(NewsContainer::Key(QDateTime(QDate(2026, 6, 3), QTime(4, 0)).toMSecsSinceEpoch(),
                                                      QStringLiteral("Sizes & <b>tags</b>\n")));
    EXPECT_EQ(cdata.title, "Sizes & <b>tags</b>");
    EXPECT_TRUE(cdata.link.isEmpty()); // javascript: is no web address
    EXPECT_EQ(cdata.description, "AT&T and more <script>alert(1)</script>");

    // The list shows those texts as text, and links only web addresses.
    auto container = std::make_shared<NewsContainer>();
    container->buffer = Feed(items);
    container->Merge();
    NewsWidgetsContainer list(container, nullptr);
    list.updateView();
    ASSERT_EQ(list.EntryCount(), 14);
    for (int i = 0; i < list.EntryCount(); ++i) {
        NewsItem* entry = list.Entry(i);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->DescriptionLabel()->textFormat(), Qt::PlainText);
        const QString shown = entry->TitleLabel()->text();
        if (entry->TitleLabel()->textFormat() == Qt::RichText) {
            EXPECT_TRUE(shown.startsWith("<a href=\"http")) << shown.toStdString();
            EXPECT_FALSE(shown.contains("<b>")) << shown.toStdString();
        } else {
            EXPECT_EQ(entry->TitleLabel()->textFormat(), Qt::PlainText);
        }
    }
}

TEST(NewsFeed, SeenMarksSurviveARestartAndAnEmptyMerge)
{
    const QString lang = FreshLanguage();
    const QByteArray feed = Feed(Item("Mon, 1 Jun 2026 10:00:00 +0000", "A", "https://x.example/a", "a") +
                                 Item("Tue, 2 Jun 2026 10:00:00 +0000", "B", "https://x.example/b", "b") +
                                 Item("Tue, 2 Jun 2026 10:00:00 +0000", "B2", "https://x.example/c", "c"));
    {
        NewsContainer c;
        c.Load(lang);
        c.buffer = feed;
        c.Merge();
        EXPECT_EQ(c.UnreadCount(), 3);
        c.MarkAll(true);
        // A merge that brings nothing new keeps the marks to be written.
        c.Merge();
        EXPECT_TRUE(c.dirty);
    } // saved at the end
    NewsContainer again;
    again.Load(lang);
    again.buffer = feed;
    again.Merge();
    EXPECT_EQ(again.UnreadCount(), 0);
    EXPECT_EQ(again.ItemsInOrder().size(), 3u);
    // A new item is unseen; a seen one that left the feed is forgotten.
    again.buffer = Feed(Item("Tue, 2 Jun 2026 10:00:00 +0000", "B", "https://x.example/b", "b") +
                        Item("Wed, 3 Jun 2026 10:00:00 +0000", "C", "https://x.example/d", "d"));
    again.Merge();
    EXPECT_EQ(again.UnreadCount(), 1);
    EXPECT_EQ(again.ItemsInOrder().size(), 2u);
}

TEST(NewsService, DownloadsFollowsRedirectsAndBlinks)
{
    FeedServer server;
    server.routes["/moved"] = {"301 Moved Permanently", "Location: /feed.xml\r\n", "moved body", 0};
    server.routes["/feed.xml"] = {"200 OK", "Content-Type: application/rss+xml\r\n",
                                  Feed(Item("Mon, 1 Jun 2026 10:00:00 +0000", "A", "https://x.example/a", "a")), 0};
    const Endpoint endpoint(server.Url("/moved"));
    Notifications news;
    NewsButton button(nullptr, QSize());
    QObject::connect(&news, &Notifications::stateChanged, &button, &NewsButton::setState);
    ASSERT_TRUE(WaitFor([&] { return !news.Container()->ItemsInOrder().empty(); }));
    EXPECT_TRUE(news.FeedUrl().toString().contains("lang="));
    // The request names the system the program runs on.
    EXPECT_TRUE(news.FeedUrl().toString().contains("platform=" + Zorpa::GetPlatformName()));
#if defined(Q_OS_LINUX)
    EXPECT_TRUE(news.FeedUrl().toString().contains("platform=linux")) << news.FeedUrl().toString().toStdString();
#endif
    EXPECT_TRUE(button.Blinking());
    EXPECT_TRUE(button.AnimationRunning());
    // Showing the list marks the news seen and the blinking stops.
    QWidget* list = news.Widget(nullptr);
    list->show();
    EXPECT_FALSE(button.Blinking());
    EXPECT_EQ(news.Container()->UnreadCount(), 0);
}

// A feed asked for over https is never taken from a plain http address a
// redirect names (nothing is asked of it); a redirect that stays on https is
// followed.
TEST(NewsService, AnHttpsFeedIsNeverFetchedOverPlainHttp)
{
    const ZorpaTest::TlsCredentials tls;
    if (!tls.Valid())
        GTEST_SKIP() << "openssl could not make a certificate";
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.setCaCertificates({tls.certificate});
    QSslConfiguration::setDefaultConfiguration(trusting);
    const QByteArray feed = Feed(Item("Mon, 1 Jun 2026 10:00:00 +0000", "A", "https://x.example/a", "a"));
    FeedServer plain;
    plain.routes["/feed.xml"] = {"200 OK", "Content-Type: application/rss+xml\r\n", feed, 0};
    FeedServer secure(tls);
    secure.routes["/down"] = {"302 Found", "Location: " + plain.Url("/feed.xml").toLatin1() + "\r\n", {}, 0};
    secure.routes["/moved"] = {"302 Found", "Location: /feed.xml\r\n", {}, 0};
    secure.routes["/feed.xml"] = plain.routes["/feed.xml"];
    {
        const Endpoint endpoint(secure.Url("/down"));
        Notifications news;
        EXPECT_TRUE(WaitFor([&] { return secure.connections > 0 && !news.Downloading(); }, 30000));
        EXPECT_EQ(plain.connections, 0);
        EXPECT_TRUE(news.Container()->ItemsInOrder().empty());
    }
    {
        const Endpoint endpoint(secure.Url("/moved"));
        Notifications news;
        EXPECT_TRUE(WaitFor([&] { return !news.Container()->ItemsInOrder().empty(); }, 30000));
    }
    QSslConfiguration::setDefaultConfiguration(saved);
}

TEST(NewsService, AnOversizedAnswerIsDroppedAsItArrives)
{
    FeedServer server;
    server.routes["/big"] = {"200 OK", {}, {}, qint64(50) * 1024 * 1024};
    const Endpoint endpoint(server.Url("/big"));
    Notifications news;
    qint64 most = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            most = std::max<qint64>(most, news.Container()->buffer.size());
            return server.connections > 0 && !news.Downloading();
        },
        30000));
    EXPECT_LE(most, Notifications::kMaxFeedBytes);
    EXPECT_GT(server.streamed, Notifications::kMaxFeedBytes); // it did arrive, beyond the limit
    EXPECT_TRUE(news.Container()->ItemsInOrder().empty());
    EXPECT_LT(server.streamed, qint64(50) * 1024 * 1024); // the download stopped early
}

TEST(NewsService, NothingIsRequestedWithoutAnEndpoint)
{
    FeedServer server;
    Notifications news;
    // Nothing must happen: the events of a while are let run.
    ZorpaTest::RunEventsFor(300);
    EXPECT_FALSE(news.FeedUrl().isValid());
    EXPECT_FALSE(news.Downloading());
    EXPECT_EQ(server.connections, 0);
}

TEST(NewsService, ACompressedAnswerIsNeverInflated)
{
    // 256 MiB of zeros in some 256 KiB, sent compressed whatever was asked.
    const qint64 inflated = qint64(256) << 20;
    FeedServer server;
    server.routes["/zip"] = {"200 OK", "Content-Encoding: gzip\r\nContent-Type: application/rss+xml\r\n",
                             GzipOfZeros(inflated), 0};
    ASSERT_GT(server.routes["/zip"].body.size(), 1000);
    ASSERT_LT(server.routes["/zip"].body.size(), Notifications::kMaxFeedBytes);
    if (!ZorpaTest::ResetPeakMemory())
        GTEST_SKIP() << "no /proc/self/clear_refs to measure the peak memory";
    const qint64 before = ZorpaTest::PeakMemoryKiB();
    const Endpoint endpoint(server.Url("/zip"));
    Notifications news;
    ASSERT_TRUE(WaitFor([&] { return server.connections > 0 && !news.Downloading(); }, 30000));
    // The answer was asked for and taken undecoded: it is no feed, and the
    // process never held its inflated body.
    EXPECT_TRUE(server.lastRequest.toLower().contains("accept-encoding: identity")) << server.lastRequest.constData();
    EXPECT_TRUE(news.Container()->ItemsInOrder().empty());
    EXPECT_LT(ZorpaTest::PeakMemoryKiB() - before, inflated / 1024 / 4);
}

TEST(NewsService, AFeedThatNeverEndsIsGivenUp)
{
    FeedServer server;
    // A byte every 200 ms of a body announced at a mebibyte.
    server.routes["/drip"] = {"200 OK", {}, {}, qint64(1) << 20, 200};
    const int saved = Notifications::TransferTimeoutMs();
    Notifications::TransferTimeoutMs() = 1500;
    const Endpoint endpoint(server.Url("/drip"));
    {
        Notifications news;
        const bool ended = WaitFor([&] { return server.connections > 0 && !news.Downloading(); }, 10000);
        Notifications::TransferTimeoutMs() = saved;
        ASSERT_TRUE(ended) << "the download still runs after 10 s";
        EXPECT_GT(server.streamed, 0);
        EXPECT_TRUE(news.Container()->ItemsInOrder().empty());
        EXPECT_TRUE(news.Container()->buffer.isEmpty());
    }
    EXPECT_TRUE(WaitFor([&] { return server.open == 0; }, 5000)) << "the connection stays open";
}

TEST(NewsFeed, TenThousandItemsKeepTheNewestHundred)
{
    QByteArray items;
    for (int i = 0; i < 10000; ++i)
        items += Item(DateAfter(i).constData(), QByteArray("Item " + QByteArray::number(i)).constData(),
                      "https://news.example/a", "A line of text for the item.");
    const QByteArray feed = Feed(items);
    ASSERT_LT(feed.size(), Notifications::kMaxFeedBytes);
    const NewsContainer::Items parsed = ParseNewsFeed(feed);
    ASSERT_EQ(parsed.size(), size_t(NewsContainer::kMaxItems));
    EXPECT_EQ(parsed.begin()->second->title, QStringLiteral("Item %1").arg(10000 - NewsContainer::kMaxItems));
    EXPECT_EQ(parsed.rbegin()->second->title, "Item 9999");

    // Unseen items that left the feed stay, but never more than the bound.
    auto container = std::make_shared<NewsContainer>();
    container->buffer = feed;
    container->Merge();
    QByteArray later;
    for (int i = 10000; i < 10050; ++i)
        later += Item(DateAfter(i).constData(), QByteArray("Item " + QByteArray::number(i)).constData(),
                      "https://news.example/b", "text");
    container->buffer = Feed(later);
    container->Merge();
    const auto held = container->ItemsInOrder();
    ASSERT_EQ(held.size(), size_t(NewsContainer::kMaxItems));
    EXPECT_EQ(held.back()->title, "Item 10049");
    EXPECT_EQ(held.front()->title, "Item 9950");

    NewsWidgetsContainer list(container, nullptr);
    list.updateView();
    ASSERT_EQ(list.EntryCount(), NewsContainer::kMaxItems);
    EXPECT_EQ(list.Entry(0)->TitleLabel()->text().contains("Item 9950"), true);
    EXPECT_EQ(list.Entry(NewsContainer::kMaxItems - 1)->TitleLabel()->text().contains("Item 10049"), true);
}

namespace {

class NewsList : public ::testing::Test
{
    ZorpaTest::KeepStyle style_;
};

} // namespace

// Three one-line items in a tall pop-up: oldest at the top, each as tall as
// its text, every text readable on the entry in the light, dark and classic
// looks.
TEST_F(NewsList, OldestFirstSizedToTheirTextAndReadable)
{
    auto container = std::make_shared<NewsContainer>();
    container->buffer = Feed(Item("Mon, 1 Jun 2026 10:00:00 +0000", "Oldest", "https://x.example/a", "one line") +
                             Item("Wed, 3 Jun 2026 10:00:00 +0000", "Newest", "https://x.example/c", "one line") +
                             Item("Tue, 2 Jun 2026 10:00:00 +0000", "Middle", "", "one line"));
    container->Merge();
    for (const char* look : {"ModernLightShadow", "ModernDarkShadow", "ModernStyle", "ZorpaStyle"}) {
        SCOPED_TRACE(look);
        QApplication::setStyle(Zorpa::Style::CreateStyle(look));
        NewsWidgetsContainer list(container, nullptr);
        list.resize(300, 900);
        list.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(list.EntryCount(), 3);
        EXPECT_FALSE(list.EmptyLabel()->isVisible());
        const char* order[] = {"Oldest", "Middle", "Newest"};
        for (int i = 0; i < 3; ++i) {
            NewsItem* e = list.Entry(i);
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(e->TitleLabel()->text().contains(order[i])) << i;
            // No taller than its contents ask for (a few lines, not a third
            // of the pop-up).
            EXPECT_LE(e->height(), e->sizeHint().height() + 2) << i;
            EXPECT_LT(e->height(), 200) << i;
            const QColor background = Zorpa::Style::IsModernStyle()
                                          ? Zorpa::Style::StyleColor(Zorpa::Style::NotificationsNewsItemBackgroundColor,
                                                                     e->palette().color(QPalette::Window))
                                          : e->palette().color(QPalette::Window);
            for (QLabel* l : {e->DateLabel(), e->TitleLabel(), e->DescriptionLabel()})
                for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Link}) {
                    EXPECT_GE(ContrastRatio(l->palette().color(role), background), 4.5)
                        << l->objectName().toStdString() << " " << l->palette().color(role).name().toStdString()
                        << " on " << background.name().toStdString();
                }
        }
        // As drawn: the title's strongest ink reads on the entry (a link's
        // colour included).
        for (int i = 0; i < 3; ++i) {
            NewsItem* e = list.Entry(i);
            const QImage shot = e->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect title = e->TitleLabel()->geometry();
            std::map<QRgb, int> counts;
            for (int y = title.top(); y <= title.bottom(); ++y)
                for (int x = title.left(); x <= title.right(); ++x)
                    ++counts[shot.pixel(x, y)];
            const QRgb ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                    return a.second < b.second;
                                })->first;
            double best = 1;
            for (const auto& [c, n] : counts)
                best = std::max(best, ContrastRatio(QColor(c), QColor(ground)));
            EXPECT_GE(best, 4.5) << "title " << i << " on " << QColor(ground).name().toStdString();
        }
        // Entries follow each other from the top.
        EXPECT_LT(list.Entry(0)->y(), list.Entry(1)->y());
    }
}

TEST(NewsColors, ReadableTextColour)
{
    const struct
    {
        const char* background;
        const char* preferred;
        const char* expected;
    } cases[] = {
        {"#0078d7", "#6490b1", "#000000"}, // grey-blue on blue: black reads better than white
        {"#0078d7", "#ffffff", "#000000"}, // white there is 4.499
        {"#202830", "#a0c8ff", "#a0c8ff"}, // on a dark ground a light link colour reads
        {"#f0f0f0", "#0000ee", "#0000ee"}, // a link colour that reads stays
        {"#f0f0f0", "#c0c0c0", "#000000"}, {"#4682be", "#4682be", "#000000"}, // mid blue: the darker reads better
    };
    for (const auto& c : cases) {
        const QColor got = ReadableTextColor(QColor(c.background), QColor(c.preferred));
        EXPECT_EQ(got.name().toStdString(), c.expected) << c.background << " " << c.preferred;
        EXPECT_GE(ContrastRatio(got, QColor(c.background)), 4.5) << c.background;
    }
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
}

TEST_F(NewsList, WithoutNewsItSaysSoAndClosesItsPopup)
{
    Notifications::SettingsRoot().remove("NewsFeedEndpoint");
    auto container = std::make_shared<NewsContainer>();
    QWidget popup;
    auto* list = new NewsWidgetsContainer(container, &popup);
    popup.resize(300, 400);
    list->resize(300, 400);
    popup.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->EntryCount(), 0);
    ASSERT_TRUE(list->EmptyLabel()->isVisible());
    EXPECT_TRUE(list->EmptyLabel()->text().contains("no news feed")) << list->EmptyLabel()->text().toStdString();
    ASSERT_TRUE(list->CloseButton()->isVisible());
    EXPECT_FALSE(list->CloseButton()->text().isEmpty());
    {
        const Endpoint endpoint("http://127.0.0.1:9/feed.xml");
        list->updateView();
        EXPECT_EQ(list->EmptyLabel()->text(), "There is no news yet.");
    }
    // In every language of the interface.
    Q_INIT_RESOURCE(zorpa_translate);
    for (const char* lang : {"de", "es", "fr", "it", "jp", "pt", "ru"}) {
        QTranslator t;
        ASSERT_TRUE(t.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(lang))) << lang;
        QCoreApplication::installTranslator(&t);
        list->retranslateUi();
        EXPECT_NE(list->CloseButton()->text(), "Close") << lang;
        EXPECT_NE(list->EmptyLabel()->text(), "There is no news: no news feed is set up.") << lang;
        QCoreApplication::removeTranslator(&t);
    }
    list->retranslateUi();
    list->CloseButton()->click();
    EXPECT_FALSE(popup.isVisible());
}
