// Application actions, the maker's web addresses and the browser helpers.
#include "core/ActionSet.h"

#include "core/ApplicationHooks.h"
#include "core/Locations.h"
#include "core/ProductInfo.h"
#include "core/ZorpaApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QToolButton>
#include <QUrlQuery>

#include <memory>

namespace Zorpa {

namespace {
QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// The desktop's opener program answers with its exit status whether anything
// opened the address (xdg-open exits with 3 when no program takes it), where
// QDesktopServices only reports that it could start the program. It runs as
// a child of the application; the browser it starts outlives it.
void OpenWithDesktopOpener(const QString& opener, const QUrl& url, const std::function<void(bool)>& done)
{
    auto* process = new QProcess(qApp);
    auto reported = std::make_shared<bool>(false);
    auto report = [process, reported, done](bool opened) {
        if (*reported)
            return;
        *reported = true;
        process->deleteLater();
        done(opened);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            report(false);
    });
    QObject::connect(
        process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
        [report](int code, QProcess::ExitStatus status) { report(status == QProcess::NormalExit && code == 0); });
    process->setProgram(opener);
    process->setArguments({QString::fromLatin1(url.toEncoded(QUrl::FullyEncoded))});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(QIODevice::NotOpen);
}

void SystemHelpOpener(const QUrl& url, const std::function<void(bool)>& done)
{
    // Only a desktop session has an opener to ask; the offscreen and minimal
    // platforms, and Windows and macOS, go through the desktop services.
    const QString platform = QGuiApplication::platformName();
    const bool desktop = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = desktop ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : QString();
    if (!opener.isEmpty() && qApp) {
        OpenWithDesktopOpener(opener, url, done);
        return;
    }
#else
    Q_UNUSED(desktop)
#endif
    done(OpenUrl(url));
}

HelpOpener& CurrentHelpOpener()
{
    static HelpOpener opener;
    return opener;
}
} // namespace

void SetHelpOpener(HelpOpener opener) { CurrentHelpOpener() = std::move(opener); }

TActionWrapper::~TActionWrapper() = default;

TVelmoriaActionSet::TVelmoriaActionSet(QObject* w) : QObject(w), window(w)
{
    const bool plugin = GetProgramKind() == ProgramKind::Plugin;
    const QString product = QStringLiteral("ZORPA ") + GetLocalizedProductName();

    if (!plugin) {
        open = makeAction(Tr("MacMenu", "&Open..."));
        open->setShortcut(QKeySequence::Open);
        save = makeAction(Tr("MacMenu", "&Save..."));
        save->setShortcut(QKeySequence::Save);
        print = makeAction(Tr("MacMenu", "&Print..."));
        print->setShortcut(QKeySequence::Print);
    } else {
        apply = makeAction(Tr("MacMenu", "Apply"));
        apply->setShortcut(QKeySequence::Save);
    }
    cancel = makeAction(Tr("MacMenu", "Cancel"));

    help = makeAction(product + QLatin1Char(' ') + Tr("MacMenu", "&help..."));
    help->setShortcut(QKeySequence::HelpContents);

    webSite = makeAction(Tr("MacMenu", "ZORPA web-site"));

    about =
        makeAction(Tr("MacMenu", "About ZORPA") + QLatin1Char(' ') + GetLocalizedProductName() + QStringLiteral("..."));
    about->setMenuRole(QAction::AboutRole);

    preferences = makeAction(Tr("MacMenu", "Preferences..."));

    run = makeAction(Tr("MacMenu", "&Run"));
    run->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_R));
    run->setCheckable(true);
    run->setChecked(false);

    homePage = makeAction(Tr("MacMenu", "%1 home page...").arg(product));

    loadPreset = makeAction(Tr("MacMenuBar", "Load preset..."));
    savePreset = makeAction(Tr("MacMenuBar", "Save preset..."));
    if (!plugin)
        batch = makeAction(Tr("MacMenu", "Batch processing..."));

    connect(help, &QAction::triggered, this, &TVelmoriaActionSet::showHelp);
    connect(webSite, &QAction::triggered, this, &TVelmoriaActionSet::visitSite);
    connect(about, &QAction::triggered, this, &TVelmoriaActionSet::showAbout);
    connect(homePage, &QAction::triggered, this, &TVelmoriaActionSet::openProductWebPage);
}

TVelmoriaActionSet::~TVelmoriaActionSet() = default;

TActionWrapper* TVelmoriaActionSet::makeAction(const QString& text)
{
    auto* a = new TActionWrapper(text, this);
    a->setIconVisibleInMenu(false);
    return a;
}

void TVelmoriaActionSet::showHelp()
{
    const QString lang = CurrentLanguageOrDefault();
    QString file = Locations::FilePath(Locations::Help, QStringLiteral("index_%1.html").arg(lang));
    if (file.isEmpty())
        file = Locations::FilePath(Locations::Help, QStringLiteral("index.html"));
    const QUrl target = file.isEmpty() ? QUrl(GetOnlineHelpUrl()) : QUrl::fromLocalFile(file);
    openOrSay(target, tr("The help cannot be opened: no program on this computer opens\n%1"));
}

void TVelmoriaActionSet::openOrSay(const QUrl& target, const QString& failure)
{
    const HelpOpener& opener = CurrentHelpOpener();
    QPointer<TVelmoriaActionSet> self(this);
    auto done = [self, target, failure](bool opened) {
        if (opened || !self)
            return;
        // Nothing on this computer opens the address (no browser, no desktop
        // services): the user learns where the page is instead of seeing
        // nothing.
        const QString where = target.isLocalFile() ? QDir::toNativeSeparators(target.toLocalFile()) : target.toString();
        QObject* w = self->window.data();
        GetApplicationHooks().messageBox(int(QMessageBox::Warning), GetLocalizedProductName(), failure.arg(where),
                                         int(QMessageBox::Ok), w ? qobject_cast<QWidget*>(w) : nullptr);
    };
    if (opener)
        opener(target, done);
    else
        SystemHelpOpener(target, done);
}

void TVelmoriaActionSet::visitSite()
{
    openOrSay(QUrl(GetWebSiteUrl()), tr("The web site cannot be opened: no program on this computer opens\n%1"));
}

void TVelmoriaActionSet::openProductWebPage()
{
    openOrSay(QUrl(GetProductPageUrl()), tr("The home page cannot be opened: no program on this computer opens\n%1"));
}

void TVelmoriaActionSet::showAbout()
{
    // The window filters the application's events (shortcuts, drops); lifted
    // here so that it does not act on the dialog's events.
    QObject* w = window.data();
    if (w && qApp)
        qApp->removeEventFilter(w);

    const QString name = QStringLiteral("ZORPA ") + GetLocalizedProductName();
    QMessageBox box(QMessageBox::NoIcon, Tr("MacMenu", "About ZORPA") + QLatin1Char(' ') + GetLocalizedProductName(),
                    name + QStringLiteral("\n") + GetProductVersionFull(), QMessageBox::Ok, qobject_cast<QWidget*>(w));
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(64, 64));
    box.exec();

    if (window && qApp)
        qApp->installEventFilter(window.data());
}

QString GetMakerWebHost() { return QStringLiteral("www.zorpa.example"); }

QString GetNewsFeedUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(GetMakerWebHost());
    url.setPath(QStringLiteral("/news.xml"));
    return GetNewsFeedUrl(url.toString());
}

QString GetNewsFeedUrl(const QString& endpoint)
{
    QUrl url(endpoint);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), CurrentLanguageOrDefault());
    query.addQueryItem(QStringLiteral("appid"), QString::number(GetProductId()));
    query.addQueryItem(QStringLiteral("platform"), GetPlatformName());
    query.addQueryItem(QStringLiteral("os"), QSysInfo::prettyProductName());
    query.addQueryItem(QStringLiteral("ver"), GetProductVersion());
    url.setQuery(query);
    return url.toString();
}

QString GetProductPageUrl()
{
    QString url = QStringLiteral("http://%1/en/%2/index.html").arg(GetMakerWebHost(), GetProductNameLower());
    url.replace(QStringLiteral("/en/"), QLatin1Char('/') + CurrentLanguageOrDefault() + QLatin1Char('/'));
    if (!url.contains(QLatin1Char('?')))
        url += QStringLiteral("?utm_source=btn");
    return url;
}

QString GetOnlineHelpUrl()
{
    return QStringLiteral("http://%1/%2/%3-help/index.html")
        .arg(GetMakerWebHost(), CurrentLanguageOrDefault(), GetProductNameLower());
}

QString GetWebSiteUrl() { return QStringLiteral("http://%1/?utm_source=8bf").arg(GetMakerWebHost()); }

bool OpenUrl(const QUrl& url)
{
    if (!QDesktopServices::openUrl(QUrl::fromEncoded(url.toEncoded(QUrl::FullyEncoded))))
        return false;
    if (QWidget* active = QApplication::activeWindow()) {
        active->raise();
        active->activateWindow();
    }
    return true;
}

void BindActionToButton(QAction* action, QToolButton* button)
{
    if (!action || !button)
        return;
    const QIcon icon = button->icon();
    const QString text = button->text();
    const QString toolTip = button->toolTip();
    button->setDefaultAction(action); // copies the action's look onto the button
    action->setIcon(icon);
    action->setText(text);
    action->setToolTip(toolTip);
}

} // namespace Zorpa
