// The news: a local HTTP server on 127.0.0.1 serves feeds of the tests' own;
// the list shows plain text only, links only to web addresses, items of one
// date all, seen marks survive a restart and a merge with nothing new, a
// redirect is followed, an oversized answer is dropped as it arrives, and
// nothing is requested while the endpoint setting is empty.
#include "print/news/NewsFeed.h"
#include "print/news/NewsWidgets.h"

#include "common/FeedServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Zorpa::GUI;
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

bool WaitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

struct Endpoint
{
    explicit Endpoint(const QString& url) { Notifications::SettingsRoot().setValue("NewsFeedEndpoint", url); }
    ~Endpoint() { Notifications::SettingsRoot().remove("NewsFeedEndpoint"); }
};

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
    EXPECT_TRUE(button.Blinking());
    EXPECT_TRUE(button.AnimationRunning());
    // Showing the list marks the news seen and the blinking stops.
    QWidget* list = news.Widget(nullptr);
    list->show();
    EXPECT_FALSE(button.Blinking());
    EXPECT_EQ(news.Container()->UnreadCount(), 0);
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
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(news.FeedUrl().isValid());
    EXPECT_FALSE(news.Downloading());
    EXPECT_EQ(server.connections, 0);
}
