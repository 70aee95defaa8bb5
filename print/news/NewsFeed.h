// The news feed: the items of the maker's RSS feed, kept per interface
// language with the user's seen marks, and the service that downloads the
// feed when the network is ready and then every four hours.
//
// Items are keyed by their publication time and their text, so items that
// share a time are all kept. The seen marks are the publication times of the
// items the user has seen, stored ascending in the settings group
// "Components/Notifications/<language>" under "1", "2", ...; a time read
// from there holds a place until its item arrives, which then counts as
// seen.
//
// Nothing here trusts the feed: titles and descriptions are plain text, a
// link is kept only when it is an http or https address, a response larger
// than kMaxFeedBytes is dropped as it arrives (it is asked for and read
// undecoded, so a small compressed answer cannot grow in memory), a download
// that has not ended after TransferTimeoutMs() is dropped, and only the
// kMaxItems newest items of a feed are kept.
#pragma once

#include "core/Settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QNetworkReply>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace Zorpa::GUI {

class NewsWidgetsContainer;

struct NewsData
{
    QDateTime date;
    QString title;
    QString description;
    QString link; // an http or https address, or empty
    bool read = false;
};

class NewsContainer : public QObject
{
    Q_OBJECT
public:
    enum eState { NoUnread = 0, HasUnread = 1 };
    // The most items held: the newest of a feed, and after a merge the
    // newest of what is held.
    static constexpr int kMaxItems = 100;
    // (publication time in ms since the epoch, title + "\n" + link); a held
    // place of a seen time has an empty text and no item.
    using Key = std::pair<qint64, QString>;
    using Items = std::map<Key, std::shared_ptr<NewsData>>;

    NewsContainer() = default;
    ~NewsContainer() override;

    // The seen marks of the language become held places.
    void Load(const QString& language);
    // Writes the seen marks of the language when they changed.
    void Save(const QString& language);
    // Parses the buffer and merges its items (see the .cpp for the rules).
    void Merge();
    // The received items, oldest first.
    std::vector<std::shared_ptr<NewsData>> ItemsInOrder() const;
    void MarkAll(bool seen);
    int UnreadCount() const;

    QByteArray buffer;
    QString language;
    bool dirty = false;
    eState state = NoUnread;
    Items items;

signals:
    void newsChanged();
};

// The items of an RSS document, at most NewsContainer::kMaxItems of them (the
// newest); a malformed document gives the items completed before the error.
NewsContainer::Items ParseNewsFeed(const QByteArray& bytes);

class Notifications : public QObject
{
    Q_OBJECT
public:
    // The most a feed may hold; a larger answer is dropped unread.
    static constexpr qint64 kMaxFeedBytes = 4 * 1024 * 1024;
    // The most redirections one download follows.
    static constexpr int kMaxRedirects = 5;
    // What the network layer may hold of an answer before it is read.
    static constexpr qint64 kReadBufferBytes = 256 * 1024;
    // The longest a download may take from its request to its end (tests
    // shorten it).
    static int& TransferTimeoutMs();

    Notifications();
    ~Notifications() override;

    // The list widget, made on the first call.
    QWidget* Widget(QWidget* parent);
    const std::shared_ptr<NewsContainer>& Container() const { return container_; }
    QUrl FeedUrl() const { return feedUrl_; }
    bool Downloading() const { return reply_ != nullptr; }
    // Starts a download of url (a running one is dropped).
    void Fetch(const QUrl& url);

    // The feed's address: the root setting "NewsFeedEndpoint" (an http or
    // https address) with the query of the product (language, product id,
    // platform, system, version); empty while the setting is empty.
    static QUrl CurrentFeedUrl();
    // The root settings group (an in-memory one without an application
    // object).
    static SettingsGroupRW SettingsRoot();

signals:
    void stateChanged(Zorpa::GUI::NewsContainer::eState state);

private slots:
    void onFinished();
    void onReadyRead();
    void onMetaDataChanged();
    void onError(QNetworkReply::NetworkError code);
    void onTimer();
    void onLanguageChanged();
    void onNewsChanged();

private:
    void DropReply();
    QNetworkAccessManager* Manager();

    QUrl feedUrl_;
    QPointer<QNetworkReply> reply_;
    bool overflow_ = false;
    int redirects_ = 0;
    QTimer timer_;
    QTimer transferTimer_;
    std::shared_ptr<NewsContainer> container_;
    QPointer<NewsWidgetsContainer> list_;
    std::unique_ptr<QNetworkAccessManager> ownManager_;
};

} // namespace Zorpa::GUI
