// The pack manager's message hooks, address opener and server addresses: what
// the favourites tab, the pack list and the editor call without the dialog,
// kept apart from the dialog's code so that a program holding only those
// (the plug-in engine) links none of the dialog's downloads and pack
// creation.
#include "effects/packs/PackManager.h"
#include "effects/EffectsLog.h"

#include "gui/GuiSettings.h"
#include "gui/ZorpaMessageBox.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// The group with the empty name holds both server addresses; they are read anew on each call and
// not cached here.
Zorpa::SettingsGroupRW Root() { return Zorpa::GUI::GuiSettingsGroup(QString()); }

} // namespace

// Returns a reference to a static built on first use, so assigning to the result replaces the
// message box for the rest of the process. The other hooks work the same way.
std::function<void(QWidget*, const QString&, const QString&)>& PackManager::ErrorReporter()
{
    static std::function<void(QWidget*, const QString&, const QString&)> hook =
        [](QWidget* parent, const QString& title, const QString& text) {
            ZorpaMessageBox::critical(parent, title, text, QDialogButtonBox::Ok);
        };
    return hook;
}

std::function<bool(QWidget*, const QString&, const QString&)>& PackManager::QuestionHook()
{
    static std::function<bool(QWidget*, const QString&, const QString&)> hook =
        [](QWidget* parent, const QString& title, const QString& text) {
            // Only Yes counts as consent; any other result gives false.
            return ZorpaMessageBox::question(parent, title, text, QDialogButtonBox::Yes | QDialogButtonBox::No) ==
                   QDialogButtonBox::Yes;
        };
    return hook;
}

void PackManager::ReportError(QWidget* parent, const QString& title, const QString& text)
{
    // Logged before the hook is tested, so the text is recorded even when an empty function has
    // been assigned to silence the box.
    qCWarning(lcEffects, "%s: %s", qUtf8Printable(title), qUtf8Printable(text));
    if (ErrorReporter())
        ErrorReporter()(parent, title, text);
}

std::function<void(QWidget*, const QString&, const QString&)>& PackManager::NoticeReporter()
{
    static std::function<void(QWidget*, const QString&, const QString&)> hook =
        [](QWidget* parent, const QString& title, const QString& text) {
            ZorpaMessageBox::information(parent, title, text, QDialogButtonBox::Ok);
        };
    return hook;
}

std::function<void(const QUrl&)>& PackManager::UrlOpener()
{
    static std::function<void(const QUrl&)> hook = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return hook;
}

QString PackManager::PackServerBase()
{
    QString base = Root().value(QStringLiteral("packServerBase"), QString()).toString().trimmed();
    // Ends in a slash so that a name can be appended directly. An empty setting stays empty and
    // does not turn into "/".
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

QString PackManager::PackSiteBase()
{
    QString base = Root().value(QStringLiteral("packSiteBase"), QString()).toString().trimmed();
    // The opposite rule to PackServerBase: all trailing slashes go, because PackPageUrl adds a
    // path that starts with one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// Gives an empty string unless the site is an https address with a host, so callers must expect no
// page.
QString PackManager::PackPageUrl(const QString& fileName, const QString& language)
{
    const QString site = PackSiteBase();
    const QUrl siteUrl(site);
    if (site.isEmpty() || siteUrl.scheme() != QLatin1String("https") || siteUrl.host().isEmpty())
        return QString();
    // Lower case comes first because the replacement is case-sensitive: "NaturePack.zip" becomes
    // "naturepack.zip", then "nature-pack.html". A name without "pack.zip" is only lowered.
    QString page = fileName.toLower();
    page.replace(QStringLiteral("pack.zip"), QStringLiteral("-pack.html"));
    // Encoding also covers slashes, so each value stays one path segment. Both go into a single
    // arg call because encoded text such as "%20" would be taken for the marker %2 by a second,
    // chained call.
    const QString path = QStringLiteral("/%1/packs/%2")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(language.toLower())),
                                  QString::fromLatin1(QUrl::toPercentEncoding(page)));
    return site + path;
}
