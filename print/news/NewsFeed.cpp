// The news feed: parsing, merging with the seen marks, the settings, and the
// download service.
//
// Merge rules. A fresh item that the held items already have (same time and
// text) keeps the held one with its seen mark; a fresh item whose time only
// holds a place (a seen mark read from the settings) comes in seen; any
// other fresh item comes in unseen. Held items that left the feed go when
// they are seen places or seen items; unseen ones stay listed. The seen
// marks are written back when anything was marked or changed since the last
// save, a merge that brings nothing new included.
#include "print/news/NewsFeed.h"

#include "print/news/NewsWidgets.h"

#include "core/ActionSet.h"
#include "core/SettingsMap.h"
#include "core/ZorpaApplication.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QXmlStreamReader>

#include <algorithm>
#include <set>

namespace {
Q_LOGGING_CATEGORY(lcNews, "lib.cmp.news")
} // namespace

namespace Zorpa::GUI {

namespace {

constexpr int kFourHours = 14400000;

SettingsGroupRW NewsSettings(const QString& language)
{
    return SettingsGroupRW(Notifications::SettingsRoot(), QStringLiteral("Components/Notifications/") + language);
}

QString CurrentLanguage()
{
    auto* app = ZorpaApplication::instance();
    return app ? app->CurrentLanguage() : QStringLiteral("en");
}

// Everything a text element holds, CDATA and entity pieces joined, with its
// outer white space trimmed.
QString ReadElementText(QXmlStreamReader& reader)
{
    const QString name = reader.name().toString();
    QString text;
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType t = reader.readNext();
        if (t == QXmlStreamReader::Characters || t == QXmlStreamReader::EntityReference)
            text += reader.text();
        else if (t == QXmlStreamReader::EndElement && reader.name() == name)
            return text.trimmed();
        else if (t == QXmlStreamReader::Invalid)
            break;
    }
    return QString();
}

// "ddd, d MMM yyyy HH:mm:ss" of the first 25 characters, as local time (the
// zone of an RFC 822 date falls beyond them or is trimmed away).
QDateTime ReadPubDate(QXmlStreamReader& reader)
{
    const QString text = ReadElementText(reader);
    return QLocale(QLocale::English).toDateTime(text.left(25).simplified(), QStringLiteral("ddd, d MMM yyyy HH:mm:ss"));
}

bool WebLink(const QString& link)
{
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void ParseNewsItem(QXmlStreamReader& reader, NewsContainer::Items& out)
{
    auto item = std::make_shared<NewsData>();
    qint64 key = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType t = reader.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const QStringRef n = reader.name();
            if (n == QLatin1String("title"))
                item->title = ReadElementText(reader);
            else if (n == QLatin1String("description"))
                item->description = ReadElementText(reader);
            else if (n == QLatin1String("link"))
                item->link = ReadElementText(reader);
            else if (n == QLatin1String("pubDate")) {
                const QDateTime d = ReadPubDate(reader);
                if (d.isValid()) {
                    item->date = d;
                    key = d.toMSecsSinceEpoch();
                }
            }
        } else if (t == QXmlStreamReader::EndElement && reader.name() == QLatin1String("item")) {
            if (key != 0) {
                if (!WebLink(item->link))
                    item->link.clear();
                out[NewsContainer::Key(key, item->title + QLatin1Char('\n') + item->link)] = item;
                // Only the newest are kept: the oldest leaves as one more
                // arrives (the map is ordered by time).
                if (out.size() > size_t(NewsContainer::kMaxItems))
                    out.erase(out.begin());
            }
            return;
        } else if (t == QXmlStreamReader::Invalid) {
            return;
        }
    }
}

} // namespace

NewsContainer::Items ParseNewsFeed(const QByteArray& bytes)
{
    NewsContainer::Items out;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType t = reader.readNext();
        if (t == QXmlStreamReader::Invalid)
            break;
        if (t == QXmlStreamReader::StartElement && reader.name() == QLatin1String("item"))
            ParseNewsItem(reader, out);
    }
    return out;
}

NewsContainer::~NewsContainer() { Save(language); }

void NewsContainer::Load(const QString& code)
{
    if (code.isEmpty())
        return;
    language = code;
    items.clear();
    const SettingsGroupRW group = NewsSettings(code);
    for (const QString& k : group.childKeys()) {
        bool ok = false;
        const qint64 t = group.value(k).toLongLong(&ok);
        if (ok)
            items[Key(t, QString())] = nullptr;
    }
}

void NewsContainer::Save(const QString& code)
{
    if (!dirty)
        return;
    dirty = false;
    if (code.isEmpty())
        return;
    SettingsGroupRW group = NewsSettings(code);
    group.remove(QString());
    std::set<qint64> seen;
    for (const auto& [key, item] : items)
        if (!item || item->read)
            seen.insert(key.first);
    int n = 1;
    for (qint64 t : seen)
        group.setValue(QString::number(n++), t);
}

void NewsContainer::Merge()
{
    if (buffer.isEmpty())
        return;
    const Items fresh = ParseNewsFeed(buffer);
    std::set<qint64> freshTimes;
    for (const auto& entry : fresh)
        freshTimes.insert(entry.first.first);
    bool changed = false;
    for (auto it = items.begin(); it != items.end();) {
        const bool place = !it->second;
        const bool gone = place ? !freshTimes.count(it->first.first) : !fresh.count(it->first);
        if (gone && (place || it->second->read)) {
            it = items.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    std::set<qint64> filled;
    for (const auto& [key, item] : fresh) {
        if (items.count(key))
            continue;
        auto place = items.find(Key(key.first, QString()));
        if (place != items.end() && !place->second) {
            item->read = true;
            filled.insert(key.first);
        }
        items[key] = item;
        changed = true;
    }
    for (qint64 t : filled)
        items.erase(Key(t, QString()));
    // Held unseen items stay when they leave the feed: the oldest of them go
    // once more than kMaxItems are held.
    int held = int(std::count_if(items.begin(), items.end(), [](const auto& e) { return e.second != nullptr; }));
    for (auto it = items.begin(); held > kMaxItems && it != items.end();) {
        if (it->second) {
            it = items.erase(it);
            --held;
            changed = true;
        } else {
            ++it;
        }
    }
    dirty = dirty || (changed && !fresh.empty());
    if (changed || state == HasUnread)
        emit newsChanged();
}

std::vector<std::shared_ptr<NewsData>> NewsContainer::ItemsInOrder() const
{
    std::vector<std::shared_ptr<NewsData>> out;
    for (const auto& entry : items)
        if (entry.second)
            out.push_back(entry.second);
    return out;
}

void NewsContainer::MarkAll(bool seen)
{
    bool changed = false;
    for (auto& entry : items)
        if (entry.second && entry.second->read != seen) {
            entry.second->read = seen;
            changed = true;
        }
    if (changed) {
        // Marks set while looking at the list are kept, whatever the next
        // merge brings.
        dirty = true;
        emit newsChanged();
    }
}

int NewsContainer::UnreadCount() const
{
    return int(std::count_if(items.begin(), items.end(), [](const auto& e) { return e.second && !e.second->read; }));
}

// ---------------------------------------------------------------------------

SettingsGroupRW Notifications::SettingsRoot()
{
    if (auto* app = ZorpaApplication::instance())
        return app->SettingsGroup(QString());
    static SettingsMap store;
    return SettingsGroupRW(&store, QString());
}

QUrl Notifications::CurrentFeedUrl()
{
    const QString endpoint = SettingsRoot().value(QStringLiteral("NewsFeedEndpoint")).toString();
    if (endpoint.trimmed().isEmpty())
        return QUrl();
    const QUrl url(GetNewsFeedUrl(endpoint.trimmed()));
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? url : QUrl();
}

int& Notifications::TransferTimeoutMs()
{
    static int ms = 60000;
    return ms;
}

Notifications::Notifications() : container_(std::make_shared<NewsContainer>())
{
    timer_.start(kFourHours);
    connect(&timer_, &QTimer::timeout, this, &Notifications::onTimer);
    // A feed that never ends (or trickles) is given up like a failed one.
    transferTimer_.setSingleShot(true);
    connect(&transferTimer_, &QTimer::timeout, this, [this] {
        container_->buffer.clear();
        DropReply();
    });
    auto* app = ZorpaApplication::instance();
    if (app)
        connect(app, &ZorpaApplication::languageChanged, this, &Notifications::onLanguageChanged);
    connect(container_.get(), &NewsContainer::newsChanged, this, &Notifications::onNewsChanged);
    container_->Load(CurrentLanguage());
    feedUrl_ = CurrentFeedUrl();
    if (!app || app->IsNetworkReady())
        QTimer::singleShot(0, this, &Notifications::onTimer);
    else
        connect(app, &ZorpaApplication::networkReady, this, &Notifications::onTimer);
}

Notifications::~Notifications()
{
    DropReply();
    timer_.stop();
}

QNetworkAccessManager* Notifications::Manager()
{
    if (auto* app = ZorpaApplication::instance())
        return app->NetworkAccessManager();
    if (!ownManager_)
        ownManager_ = std::make_unique<QNetworkAccessManager>();
    return ownManager_.get();
}

QWidget* Notifications::Widget(QWidget* parent)
{
    if (!list_)
        list_ = new NewsWidgetsContainer(container_, parent);
    return list_;
}

void Notifications::onTimer()
{
    auto* app = ZorpaApplication::instance();
    feedUrl_ = CurrentFeedUrl();
    if (feedUrl_.isValid() && !(app && app->NoInternet())) {
        redirects_ = 0;
        Fetch(feedUrl_);
    }
}

void Notifications::DropReply()
{
    transferTimer_.stop();
    if (!reply_)
        return;
    QNetworkReply* r = reply_;
    reply_ = nullptr;
    disconnect(r, nullptr, this, nullptr);
    r->abort();
    r->deleteLater();
}

void Notifications::Fetch(const QUrl& url)
{
    DropReply();
    container_->buffer.clear();
    overflow_ = false;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Asked for undecoded: the network layer inflates a compressed answer
    // by itself, ahead of any limit of ours. A server that compresses
    // anyway sends bytes that parse as no feed.
    request.setRawHeader("Accept-Encoding", "identity");
    reply_ = Manager()->get(request);
    reply_->setReadBufferSize(kReadBufferBytes);
    transferTimer_.start(TransferTimeoutMs());
    connect(reply_, &QNetworkReply::readyRead, this, &Notifications::onReadyRead);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &Notifications::onMetaDataChanged);
    connect(reply_, &QNetworkReply::finished, this, &Notifications::onFinished);
    connect(reply_, &QNetworkReply::errorOccurred, this, &Notifications::onError);
}

void Notifications::onReadyRead()
{
    if (!reply_)
        return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return;
    if (reply_->bytesAvailable() + container_->buffer.size() > kMaxFeedBytes) {
        // Too large for a news feed: nothing of it is kept.
        overflow_ = true;
        container_->buffer.clear();
        DropReply();
        return;
    }
    container_->buffer += reply_->readAll();
}

void Notifications::onMetaDataChanged()
{
    if (!reply_)
        return;
    const QUrl target = reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!target.isValid())
        return;
    const QUrl next = reply_->url().resolved(target);
    const QString scheme = next.scheme().toLower();
    if (++redirects_ > kMaxRedirects || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        DropReply();
        return;
    }
    // A feed asked for over https is never taken from a plain http address
    // (where anyone on the way could write it), as the pack downloads refuse.
    if (reply_->url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        scheme != QLatin1String("https")) {
        qCWarning(lcNews).noquote() << "News feed: Insecure redirect." << next.toString(QUrl::RemoveQuery);
        DropReply();
        return;
    }
    Fetch(next);
}

void Notifications::onError(QNetworkReply::NetworkError) { DropReply(); }

void Notifications::onFinished()
{
    if (!reply_)
        return;
    const bool finished = reply_->isFinished() && reply_->error() == QNetworkReply::NoError;
    transferTimer_.stop();
    QNetworkReply* r = reply_;
    reply_ = nullptr;
    disconnect(r, nullptr, this, nullptr);
    r->deleteLater();
    if (finished && !overflow_)
        container_->Merge();
}

void Notifications::onLanguageChanged()
{
    container_->Save(container_->language);
    container_->Load(CurrentLanguage());
    auto* app = ZorpaApplication::instance();
    if (app && app->IsNetworkReady() && !app->NoInternet())
        QTimer::singleShot(0, this, &Notifications::onTimer);
}

void Notifications::onNewsChanged()
{
    const NewsContainer::eState s = container_->UnreadCount() > 0 ? NewsContainer::HasUnread : NewsContainer::NoUnread;
    if (s != container_->state) {
        container_->state = s;
        emit stateChanged(s);
    }
}

} // namespace Zorpa::GUI
