// The one application object of the process. It owns what the running
// instance shares: the interface language and its three translators, the
// user's settings store, the words of the process's command line, the window
// icon, the interface scale reported by the style, the background TLS set-up
// and the routing of file-open requests to the main window. Any thread may ask
// it to show a message box or to run a function on the GUI thread.
//
// Start-up order (main routine): options, crash reporter, hooks of the widget
// library (ApplicationHooks.h), ZorpaApplication, main window shown,
// lastWindowClosed -> quit, postEventsOpenFileFromParams, event loop, main
// window destroyed, ZorpaApplication destroyed, crash reporter released.
#pragma once

#include "core/Settings.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QIcon>
#include <QList>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSettings>
#include <QSslError>
#include <QStringList>
#include <QTranslator>

#include <functional>

class QClipboard;
class QComboBox;
class QNetworkReply;

namespace Zorpa {

class ZorpaApplication : public QApplication
{
    Q_OBJECT
public:
    // The main routine's form: the settings application name is the product name.
    ZorpaApplication(int& argc, char** argv);
    ZorpaApplication(int& argc, char** argv, const QString& settingsApplicationName);
    ~ZorpaApplication() override;

    // The running ZorpaApplication, or null when the application object is
    // something else (or there is none).
    static ZorpaApplication* instance();

    QString CurrentLanguage() const { return currentLanguage; }
    // The offered language codes separated by blanks ("en de fr ...").
    QString OfferedLanguages() const { return offeredLanguages; }
    // The machine-wide forced language in lower case, empty when none.
    QString ForcedLanguage() const { return forcedLanguage; }
    void FillLanguageCombo(QComboBox* combo) const;

    double StyleScale() const { return styleScale; }

    // A writable view of group `name` (empty: the root) of the user's settings.
    SettingsGroupRW SettingsGroup(const QString& name);
    ISettings* SettingsStore() { return &settingsStore; }

    // The words of the process's command line, the executable's path first,
    // including the options the command-line parser took out of argv.
    QStringList Parameters() const { return parameters; }
    // Files of file-open requests that came before the main window was known.
    QStringList PendingFiles() const { return pendingFiles; }

    // Binds the main window and posts it the pending and command-line files.
    void postEventsOpenFileFromParams(QObject* mainWindow);

    QClipboard* Clipboard() const;
    QNetworkAccessManager* NetworkAccessManager() { return &networkManager; }
    bool IsNetworkReady() const { return networkReady_; }
    bool NoInternet() const { return noInternet; }

    // Decides whether a reply may go on despite its TLS errors: it never may.
    // The first call per error list writes one warning line.
    void OnSslErrors(QNetworkReply* reply, const QList<QSslError>& errors);

    bool event(QEvent* e) override;

signals:
    void languageChanged(QString language);
    void styleScaleChanged(double scale);
    void styleChanged();
    void quitting();
    void networkReady();

public slots:
    void switchLanguage(QString language);
    void setStyleScale(double scale);
    // Emits quitting, then ends the event loop with exit code 0.
    void quit();
    // A modal message box on the GUI thread; from another thread the call
    // blocks until the box is closed. *pRes receives the pressed button.
    void show_dialog(QString title, QString msg, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                     QMessageBox::Icon ico = QMessageBox::NoIcon, int* pRes = nullptr);
    // Runs fn on the GUI thread; from another thread the call blocks until fn
    // has run. Never call it from a worker the GUI thread is waiting for.
    void do_in_gui_thread(std::function<void()> fn);
    // The visible top-level widget to parent a dialog on, null when none.
    QWidget* find_dialog_parent();

private slots:
    void OnNetInit();
    void do_in_gui_thread_internal();

private:
    void ForceLanguage();
    void ApplyStoredStyle();
    static void InitNetwork();

    QString offeredLanguages;
    QString forcedLanguage;
    QTranslator productTranslator;
    QTranslator libraryTranslator;
    QTranslator qtTranslator;
    QString settingsBaseGroup;
    QSettings settings;
    TSettings<QSettings> settingsStore;
    QString currentLanguage;
    QStringList parameters;
    QIcon windowIcon_;
    QStringList pendingFiles;
    double styleScale = 1.0;
    QPointer<QObject> mainWindow;
    bool networkReady_ = false;
    QFutureWatcher<void> netInitWatcher;
    QNetworkAccessManager networkManager;
    bool noInternet = false;
};

// The languages offered unless settings or resources say otherwise.
inline constexpr const char* kDefaultOfferedLanguages = "en de fr es ru it pt jp";

// The system's interface language as a two-letter code. LANGUAGE is a
// priority list ("fr:en", "pt_PT:pt:en"): its first entry ("xx" or
// "xx_YY...") whose language is among `offered` (blank-separated codes;
// Japanese "ja" is offered as "jp") gives the code. Otherwise LANGUAGE,
// LC_ALL, LC_MESSAGES or LANG: the first of the form "xx_YY..." longer than
// four characters gives its first two letters. Else "en".
QString DetectUiLanguage(const QString& offered = QString::fromLatin1(kDefaultOfferedLanguages));
// The window icon from the compiled-in images ":/appicon/Resources/<product>_<n>x<n>.png".
QIcon LoadApplicationIcon();
// The mouse buttons held down now, as the GUI knows them.
Qt::MouseButtons GetMouseButtons();
// The words of the process's own command line (/proc/self/cmdline), falling
// back to QCoreApplication::arguments() when it cannot be read.
QStringList ReadProcessCommandLine();
// The current language of the ZorpaApplication, or "en" without one.
QString CurrentLanguageOrDefault();

} // namespace Zorpa
