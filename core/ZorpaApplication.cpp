// Construction, language, file-open routing, cross-thread services and the
// background network set-up of the application object.
#include "core/ZorpaApplication.h"
#include "core/InterfaceLocale.h"

#include "core/ApplicationHooks.h"
#include "core/ApplicationSettings.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "core/ProductInfo.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLibraryInfo>
#include <QMutex>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QStyle>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>

// Q_INIT_RESOURCE must be used at global scope: the resource collections are
// compiled into static libraries, and only these references keep the linker
// from dropping them.
static void RegisterZorpaResources()
{
    Q_INIT_RESOURCE(zorpa_appicon);
    Q_INIT_RESOURCE(zorpa_translate);
}

// Releases in the reverse order of the registration. The translators must have been taken out of
// the application before this, since their catalogues are loaded from these resources.
static void UnregisterZorpaResources()
{
    Q_CLEANUP_RESOURCE(zorpa_translate);
    Q_CLEANUP_RESOURCE(zorpa_appicon);
}

namespace Zorpa {

namespace {

const char kOrganizationDomain[] = "zorpa.example";
const char kTranslationsFolder[] = ":/translate/Translations/";

// The single function slot of do_in_gui_thread; the mutex lets one caller
// through at a time.
QMutex g_guiCallMutex;
std::function<void()> g_guiCall;

void Trace(const char* text) { qCDebug(lcKernel()).noquote() << text; }

// Loads a translation file into translator; logs the outcome.
bool LoadTranslation(QTranslator& translator, const QString& path)
{
    if (translator.load(path)) {
        qCDebug(lcKernel()).noquote() << "Loaded translation: " + path;
        return true;
    }
    qCWarning(lcKernel()).noquote() << "Error loading translation: " + path;
    return false;
}

// The size test comes first because the last line reads v[4]. "en_US.UTF-8" passes, as text after
// the fifth character is not looked at, while "C.UTF-8" fails on its first letter and a bare "en"
// fails on its length.
bool IsUiLocaleForm(const QString& v)
{
    // "xx_YY" and more: two lower-case letters, "_", two upper-case letters.
    if (v.size() <= 4)
        return false;
    auto lower = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
    auto upper = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    return lower(v[0]) && lower(v[1]) && v[2] == QLatin1Char('_') && upper(v[3]) && upper(v[4]);
}

// The first entry of a LANGUAGE list whose language is offered, or empty.
QString FirstOfferedOfList(const QString& list, const QString& offered)
{
    // The offered languages are split into whole codes here, so a code must match one entry
    // exactly. With "en de fr" offered, the list "nl:de_DE:fr" gives "de": "nl" is well formed but
    // not offered, and the first hit ends the search.
    const QStringList codes = offered.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto lower = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
    for (const QString& entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const bool bare = entry.size() == 2 && lower(entry[0]) && lower(entry[1]);
        if (!bare && !IsUiLocaleForm(entry))
            continue;
        QString code = entry.left(2);
        // The locale code for Japanese is "ja", but the offered lists, the translation files and
        // the language combo use "jp". Without the swap a Japanese entry would not be found among
        // the offered codes.
        if (code == QLatin1String("ja"))
            code = QStringLiteral("jp");
        if (codes.contains(code))
            return code;
    }
    return QString();
}

} // namespace

QString DetectUiLanguage(const QString& offered)
{
    // No per-user preferred-language list exists here: the locale variables
    // are the system's answer, in the order the C library consults them.
    const QString listed = FirstOfferedOfList(qEnvironmentVariable("LANGUAGE"), offered);
    if (!listed.isEmpty())
        return listed;
    // Here each variable is read as one locale name, and bare codes do not count. The result is
    // not checked against the offered list; switchLanguage does that. With "en de" offered,
    // LANG=nl_NL.UTF-8 gives "nl" here and ends up as English there.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString v = qEnvironmentVariable(name);
        if (IsUiLocaleForm(v))
            return v.left(2);
    }
    return QStringLiteral("en");
}

// Collects the embedded square images whose file name starts with the product name, written
// without spaces and in any letter case. The resources must be registered before the call, and a
// product without matching images gets a null icon.
QIcon LoadApplicationIcon()
{
    QIcon icon;
    QString match = GetProductName();
    match.remove(QLatin1Char(' '));
    QDirIterator it(QStringLiteral(":/appicon/Resources"), {QStringLiteral("*_*x*.png")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const int us = file.indexOf(QLatin1Char('_'));
        if (us < 0 || file.left(us).compare(match, Qt::CaseInsensitive) != 0)
            continue;
        // Cuts out what stands between the first underscore and the four characters of ".png". For
        // "Zorpa_32x32.png" the underscore is at 5 and the length is 15, so 15 - 5 - 1 - 4 = 5
        // characters remain: "32x32".
        const QString dims = file.mid(us + 1, file.size() - us - 1 - 4);
        const int x = dims.indexOf(QLatin1Char('x'));
        if (x < 0)
            continue;
        bool okW = false, okH = false;
        const int w = dims.left(x).toInt(&okW);
        const int h = dims.mid(x + 1).toInt(&okH);
        // Images with unreadable or unequal sides are left out, so "32x16" adds nothing to the
        // icon.
        if (!okW || !okH || w != h)
            continue;
        icon.addFile(path, QSize(w, h), QIcon::Normal, QIcon::Off);
    }
    return icon;
}

Qt::MouseButtons GetMouseButtons() { return QGuiApplication::mouseButtons(); }

QStringList ReadProcessCommandLine()
{
    QFile f(QStringLiteral("/proc/self/cmdline"));
    if (f.open(QIODevice::ReadOnly)) {
        // Files under /proc report a size of 0, so only the bytes actually read tell whether there
        // is a command line.
        const QByteArray all = f.readAll();
        if (!all.isEmpty()) {
            QStringList words;
            // Words are NUL-terminated; the last terminator makes no extra word.
            const QList<QByteArray> parts = all.split('\0');
            for (int i = 0; i < parts.size(); ++i) {
                // "a\0b\0" splits into "a", "b" and an empty part, and only that final one is
                // dropped. An empty argument in the middle stays, so the positions of the later
                // words are kept.
                if (i == parts.size() - 1 && parts[i].isEmpty())
                    break;
                words << QString::fromLocal8Bit(parts[i]);
            }
            return words;
        }
    }
    qCCritical(lcKernel()) << "reading /proc/self/cmdline failed, using the argument vector";
    return QCoreApplication::arguments();
}

// Can be called without a ZorpaApplication: instance() is then null, also when the running
// application object is of another class, and the answer is English.
QString CurrentLanguageOrDefault()
{
    if (auto* app = ZorpaApplication::instance())
        return app->CurrentLanguage();
    return QStringLiteral("en");
}

ZorpaApplication::ZorpaApplication(int& argc, char** argv) : ZorpaApplication(argc, argv, GetProductName()) {}

// settingsApplicationName selects only the user's settings file. The machine-wide ForceLang lookup
// and the application name set below keep using GetProductName().
ZorpaApplication::ZorpaApplication(int& argc, char** argv, const QString& settingsApplicationName)
    : QApplication(argc, argv), offeredLanguages(QString::fromLatin1(kDefaultOfferedLanguages)),
      settings(QSettings::NativeFormat, QSettings::UserScope, GetOrganizationName(), settingsApplicationName),
      settingsStore(&settings)
{
    PublishApplicationSettingsStore(&settingsStore);
    // These are the type names that show_dialog passes through Q_ARG when it is called from
    // another thread.
    qRegisterMetaType<QMessageBox::StandardButtons>("QMessageBox::StandardButtons");
    qRegisterMetaType<QMessageBox::Icon>("QMessageBox::Icon");
    qRegisterMetaType<int*>("int*");

    qCDebug(lcKernel()).noquote() << "ZorpaApplication ctor " + GetProductVersionFull();

    Trace("ZorpaApplication ctor: init logger\n");
    Logger::Init();
    Trace("ZorpaApplication ctor: logger done\n");

    Trace("ZorpaApplication ctor: init qrc\n");
    // Must come before ForceLanguage, switchLanguage and LoadApplicationIcon, which read the
    // language list, the translations and the icon images from these resources.
    RegisterZorpaResources();
    Trace("ZorpaApplication ctor: qrc done\n");

    Trace("ZorpaApplication ctor: init translations\n");
    // The three translators are installed while still empty and stay installed until the
    // destructor. A language switch only loads new contents into them, so their order of lookup
    // never changes.
    installTranslator(&qtTranslator);
    installTranslator(&libraryTranslator);
    installTranslator(&productTranslator); // installed last, asked first
    Trace("ZorpaApplication ctor: translations done\n");

    Trace("ZorpaApplication ctor: set lang\n");
    // Settles forcedLanguage and offeredLanguages, which both the detection and switchLanguage
    // below depend on.
    ForceLanguage();
    QString lang = settingsStore.value(QStringLiteral("LangNo")).toString();
    // Detection is for a start without a stored language. switchLanguage stores its result under
    // LangNo, so the next start reads that instead of looking at the environment again.
    if (lang.isEmpty())
        lang = DetectUiLanguage(offeredLanguages);
    switchLanguage(lang);
    Trace("ZorpaApplication ctor: lang done\n");

    setOrganizationName(GetOrganizationName());
    setOrganizationDomain(QString::fromLatin1(kOrganizationDomain));
    setApplicationName(GetProductName());
    // The loop ends only through quit(), which announces it first.
    setQuitOnLastWindowClosed(false);

    windowIcon_ = LoadApplicationIcon();
    setWindowIcon(windowIcon_);
    Trace("ZorpaApplication ctor: icon done\n");

    noInternet = settingsStore.value(QStringLiteral("NoInternet"), false).toBool();

    parameters.clear();
    parameters = ReadProcessCommandLine();
    Trace("ZorpaApplication ctor: params done\n");

    Trace("ZorpaApplication ctor: async ssl\n");
    // Connected before the future is set, so that a set-up that finishes quickly is not missed.
    // The queued connection brings OnNetInit to the thread of this object.
    connect(&netInitWatcher, &QFutureWatcher<void>::finished, this, &ZorpaApplication::OnNetInit, Qt::QueuedConnection);
    // With NoInternet set the watcher never gets a future here, so this path neither sets
    // networkReady_ nor emits networkReady.
    if (!noInternet)
        netInitWatcher.setFuture(QtConcurrent::run(&ZorpaApplication::InitNetwork));
    connect(&networkManager, &QNetworkAccessManager::sslErrors, this, &ZorpaApplication::OnSslErrors,
            Qt::DirectConnection);
    Trace("ZorpaApplication ctor: done\n");

    ApplyStoredStyle();
}

ZorpaApplication::~ZorpaApplication()
{
    Trace("ZorpaApplication dtor.0\n");
    // The background set-up touches nothing of this object, but it must not
    // outlive the QApplication it runs under.
    netInitWatcher.waitForFinished();
    removeTranslator(&productTranslator);
    removeTranslator(&libraryTranslator);
    removeTranslator(&qtTranslator);
    // Pending settings are written while the store is still published; after the next line the
    // rest of the program can no longer reach it through the published pointer.
    settingsStore.sync();
    PublishApplicationSettingsStore(nullptr);
    UnregisterZorpaResources();
    Trace("ZorpaApplication dtor.+\n");
}

ZorpaApplication* ZorpaApplication::instance() { return qobject_cast<ZorpaApplication*>(QCoreApplication::instance()); }

// Runs at the end of the constructor, so whatever the hooks need must be in place before the
// application object is built. The stored style name goes through normalizeStyleName first, and an
// absent UIScale falls back to the hook's default.
void ZorpaApplication::ApplyStoredStyle()
{
    const ApplicationHooks& hooks = GetApplicationHooks();
    SettingsGroupRW root = SettingsGroup(QString());
    const QString name = hooks.normalizeStyleName(root.value(QStringLiteral("Style"), QString()).toString());
    QStyle* style = hooks.createStyle(name);
    const double scale = root.value(QStringLiteral("UIScale"), hooks.defaultUiScale()).toDouble();
    hooks.setStyleScale(style, scale);
}

void ZorpaApplication::ForceLanguage()
{
    // System scope means the machine's settings, not the user's, so this value overrides whatever
    // language the user has stored.
    QSettings machine(QSettings::NativeFormat, QSettings::SystemScope, GetOrganizationName(), GetProductName());
    forcedLanguage = machine.value(QStringLiteral("ForceLang"), QString()).toString().toLower();
    if (!forcedLanguage.isEmpty()) {
        // The forced language becomes the only one offered, and the early return keeps lang.txt
        // from widening the list again. FillLanguageCombo also disables the choice while a
        // language is forced.
        offeredLanguages = forcedLanguage;
        return;
    }
    QFile list(QString::fromLatin1(kTranslationsFolder) + QStringLiteral("lang.txt"));
    if (list.exists() && list.open(QIODevice::ReadOnly)) {
        QByteArray bytes = list.readAll();
        // Everything from the first NUL on is cut off. If no text remains, or the file is missing,
        // the built-in list of offered languages stays in force.
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        const QString text = QString::fromUtf8(bytes);
        if (!text.isEmpty())
            offeredLanguages = text;
    }
}

// Turns c into an offered code, reloads the translators, stores the code and then tells the
// windows. The stored and announced code can differ from the one passed in: a forced language
// replaces it, and an unknown one becomes "en".
void ZorpaApplication::switchLanguage(QString c)
{
    if (c == currentLanguage)
        return;
    if (!forcedLanguage.isEmpty())
        c = forcedLanguage;
    // A single digit is an index into the table: "3" gives "es" and "7" gives "jp", while "0", "8"
    // and "9" give "en".
    if (c.size() == 1 && c[0].isDigit()) {
        static const char* const kNumbered[] = {"en", "de", "fr", "es", "ru", "it", "pt", "jp"};
        const int n = c[0].digitValue();
        c = QString::fromLatin1(n >= 1 && n <= 7 ? kNumbered[n] : "en");
    }
    if (c == QLatin1String("sp"))
        c = QStringLiteral("es");
    // An empty code is "found" by a substring search but names no language.
    if (c.isEmpty() || !offeredLanguages.contains(c))
        c = QStringLiteral("en");

    QString baseName = GetProductName().toLower();
    baseName.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString folder = QString::fromLatin1(kTranslationsFolder);

    const QString qtFile = QStringLiteral("qt_") + c + QStringLiteral(".qm");
    QString lastTried = folder + qtFile;
    bool qtLoaded = qtTranslator.load(lastTried);
    // The embedded Qt translation is preferred; the one installed with Qt is tried only when that
    // fails.
    if (!qtLoaded) {
        lastTried = QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QLatin1Char('/') + qtFile;
        qtLoaded = qtTranslator.load(lastTried);
    }
    // A missing English file is no reason to warn, because the texts built into Qt are English
    // already.
    if (!qtLoaded && c != QLatin1String("en"))
        qCWarning(lcKernel()).noquote() << "Error loading translation: " + lastTried;
    else
        qCDebug(lcKernel()).noquote() << "Loaded translation: " + lastTried;

    // Loading discards the translator's previous contents even when it fails, so no texts of the
    // old language stay behind. A text found in none of the translators appears as written in the
    // source.
    LoadTranslation(libraryTranslator, folder + QStringLiteral("zorpalib_") + c + QStringLiteral(".qm"));
    LoadTranslation(productTranslator, folder + baseName + QLatin1Char('_') + c + QStringLiteral(".qm"));

    settingsStore.setValue(QStringLiteral("LangNo"), c);
    currentLanguage = c;
    // Figures follow the words in every window: the default locale is the
    // language's, and the windows without a locale of their own take it.
    QLocale::setDefault(InterfaceLocale(c));
    // Sent after the default locale is set, because windows pick up that default while handling
    // it. Sending rather than posting means this is done before languageChanged is emitted.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(this, &change);
    emit languageChanged(c);
}

void ZorpaApplication::FillLanguageCombo(QComboBox* combo) const
{
    if (!combo)
        return;
    static const struct
    {
        const char* code;
        const char* name;
    } kLanguages[] = {
        {"en", "English"},   {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}, {"it", "Italiano"},
        {"pt", "Português"}, {"jp", "日本語"},  {"cn", "简体中文"}, {"ru", "Русский"},
    };
    // Signals of the combo are not blocked, so a slot connected before this call sees the index
    // change while the list is refilled.
    combo->clear();
    combo->setIconSize(QSize(0, 0));
    for (const auto& l : kLanguages) {
        const QString code = QString::fromLatin1(l.code);
        if (offeredLanguages.contains(code))
            combo->addItem(QString::fromUtf8(l.name), code);
    }
    // Each item carries its code as user data, so the current language is found by code and not by
    // the displayed name. If it is not in the list, the first entry is selected.
    int index = combo->findData(currentLanguage, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index >= 0 ? index : 0);
    combo->setEnabled(forcedLanguage.isEmpty());
}

void ZorpaApplication::setStyleScale(double scale)
{
    // A NaN on either side compares unequal, so it always counts as a change.
    if (scale == styleScale)
        return;
    styleScale = scale;
    emit styleScaleChanged(scale);
}

void ZorpaApplication::quit()
{
    // Emitted while the event loop still runs, so directly connected slots finish their work
    // before exit() asks the loop to end.
    emit quitting();
    QCoreApplication::exit(0);
}

// Places every group under settingsBaseGroup when one is set: base "A" with name "B" gives "A/B",
// and an empty name gives "A" itself. Without a base the name is used unchanged, and an empty one
// means the root.
SettingsGroupRW ZorpaApplication::SettingsGroup(const QString& name)
{
    QString group = name;
    if (!settingsBaseGroup.isEmpty())
        group = name.isEmpty() ? settingsBaseGroup : settingsBaseGroup + QLatin1Char('/') + name;
    return SettingsGroupRW(&settingsStore, group);
}

QClipboard* ZorpaApplication::Clipboard() const { return QGuiApplication::clipboard(); }

void ZorpaApplication::show_dialog(QString title, QString msg, QMessageBox::StandardButtons buttons,
                                   QMessageBox::Icon ico, int* pRes)
{
    // A blocking queued call to the object's own thread would deadlock, so only other threads take
    // this way. The caller waits until the dialog is closed, which keeps pRes valid and filled in
    // on return. The GUI thread must not be waiting for the caller meanwhile.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, "show_dialog", Qt::BlockingQueuedConnection, Q_ARG(QString, title),
                                  Q_ARG(QString, msg), Q_ARG(QMessageBox::StandardButtons, buttons),
                                  Q_ARG(QMessageBox::Icon, ico), Q_ARG(int*, pRes));
        return;
    }
    QWidget* parent = find_dialog_parent();
    const int result = GetApplicationHooks().messageBox(int(ico), title, msg, int(buttons), parent);
    if (pRes)
        *pRes = result;
}

void ZorpaApplication::do_in_gui_thread(std::function<void()> fn)
{
    if (!fn)
        return;
    // Taking this way before the mutex also lets a function already running in the GUI thread call
    // do_in_gui_thread again without waiting for the lock its own caller holds.
    if (QThread::currentThread() == thread()) {
        fn();
        return;
    }
    // Held until the GUI thread has run the function, so a second caller cannot overwrite the slot
    // in between. The GUI thread reads the slot without locking, because the thread that filled it
    // is blocked in the call below.
    QMutexLocker lock(&g_guiCallMutex);
    g_guiCall = std::move(fn);
    QMetaObject::invokeMethod(this, "do_in_gui_thread_internal", Qt::BlockingQueuedConnection);
    // Releases what the function captured now, in the calling thread, instead of keeping it until
    // the next call.
    g_guiCall = nullptr;
}

void ZorpaApplication::do_in_gui_thread_internal()
{
    if (g_guiCall)
        g_guiCall();
}

// Picks the last visible window that is wider or taller than all visible ones before it, not the
// one with the largest area. After 800x600, a window of 300x700 takes over and the maxima become
// 800 and 700. The result is null when no window is visible.
QWidget* ZorpaApplication::find_dialog_parent()
{
    QWidget* candidate = nullptr;
    int maxW = 0, maxH = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        const bool wider = w->width() > maxW;
        const bool taller = w->height() > maxH;
        maxW = std::max(maxW, w->width());
        maxH = std::max(maxH, w->height());
        if (wider || taller)
            candidate = w;
    }
    return candidate;
}

void ZorpaApplication::postEventsOpenFileFromParams(QObject* w)
{
    // From here on event() passes files straight to w. With a null w it goes back to collecting
    // them in pendingFiles.
    mainWindow = w;
    if (!w)
        return;
    // Files that arrived before there was a window go first, then those of the command line.
    // postEvent takes ownership of each event.
    for (const QString& f : qAsConst(pendingFiles))
        QCoreApplication::postEvent(w, new QFileOpenEvent(f));
    pendingFiles.clear();
    QStringList missing;
    // Starts at 1 because the first word is the program itself.
    for (int i = 1; i < parameters.size(); ++i) {
        const QString& word = parameters[i];
        if (QFileInfo::exists(word)) {
            QCoreApplication::postEvent(w, new QFileOpenEvent(word));
            continue;
        }
        qCWarning(lcKernel()).noquote() << "postEventsOpenFileFromParams(): skipped " + word;
        // A word that is no option named a file the user expects to see: it
        // is said to be missing once the window is up.
        if (!word.startsWith(QLatin1Char('-')))
            missing << QDir::toNativeSeparators(QFileInfo(word).absoluteFilePath());
    }
    if (!missing.isEmpty()) {
        const QString text = (missing.size() == 1 ? tr("This file does not exist:") : tr("These files do not exist:")) +
                             QLatin1Char('\n') + missing.join(QLatin1Char('\n'));
        // The text is captured by value because the dialog opens from the event loop, after this
        // function has returned.
        QMetaObject::invokeMethod(
            this,
            [this, text] {
                show_dialog(GetLocalizedOrganizationName() + QLatin1Char(' ') + GetLocalizedProductName(), text,
                            QMessageBox::Ok, QMessageBox::Warning);
            },
            Qt::QueuedConnection);
    }
}

// Handles a request to open a file that reaches the application itself. With a main window an
// existing file is posted on to it and the event ends here; without one the name is kept for
// postEventsOpenFileFromParams. Missing files and all other events go to QApplication.
bool ZorpaApplication::event(QEvent* e)
{
    if (e->type() == QEvent::FileOpen) {
        const QString f = static_cast<QFileOpenEvent*>(e)->file();
        const bool exists = !f.isEmpty() && QFileInfo::exists(f);
        if (mainWindow) {
            if (exists) {
                QCoreApplication::postEvent(mainWindow, new QFileOpenEvent(f));
                return true;
            }
        } else if (exists) {
            pendingFiles.append(f);
        }
    }
    return QApplication::event(e);
}

// Runs on a thread pool thread and uses no member, so it needs no locking against the GUI thread.
void ZorpaApplication::InitNetwork()
{
    Trace("ZorpaApplication ctor: ssl init\n");
    // The first call loads and initialises the TLS library, which is slow.
    (void)QSslConfiguration::defaultConfiguration();
    Trace("ZorpaApplication ctor: ssl done\n");
}

void ZorpaApplication::OnNetInit()
{
    networkReady_ = true;
    emit networkReady();
}

// Only logs. The request fails because ignoreSslErrors() is not called on the reply, so adding
// that call here would let the connection go on despite the errors.
void ZorpaApplication::OnSslErrors(QNetworkReply* reply, const QList<QSslError>& errors)
{
    // Every TLS error fails the request, an expired certificate included:
    // an expired certificate may be a revoked one that no longer appears on
    // any revocation list, so it proves nothing about the server.
    if (errors.isEmpty())
        return;
    QStringList described;
    for (const QSslError& e : errors)
        described << QStringLiteral("%1 %2").arg(int(e.error())).arg(e.errorString());
    const QString url = reply ? reply->request().url().toString() : QString();
    qCWarning(lcKernel()).noquote() << "SSL error:" << described.join(QStringLiteral("; ")) << "on URL" << url;
}

} // namespace Zorpa
