// The application-level actions that the main window puts into its menus and
// tool buttons (open, save, print, run, presets, preferences, help, about, web
// site), the addresses of the maker's web site the system uses, and the
// helpers that open an address in the browser and bind an action to a tool
// button. The set handles help, web site, product page and about itself; the
// main window connects the rest.
#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QToolButton;

namespace Zorpa {

// A QAction with no behaviour of its own; every action of the set is one.
class TActionWrapper : public QAction
{
    Q_OBJECT
public:
    using QAction::QAction;
    ~TActionWrapper() override;
};

class TVelmoriaActionSet : public QObject
{
    Q_OBJECT
public:
    // window may be null; the set becomes its child and follows it.
    explicit TVelmoriaActionSet(QObject* window);
    ~TVelmoriaActionSet() override;

    // Null where the program has no such action: the application has no
    // apply action; the plug-in engine has no open, print and batch actions
    // and apply in place of save.
    QAction* actionOpen() const { return open; }
    QAction* actionSave() const { return save; }
    QAction* actionPrint() const { return print; }
    QAction* actionApply() const { return apply; }
    QAction* actionCancel() const { return cancel; }
    QAction* actionHelp() const { return help; }
    QAction* actionWebSite() const { return webSite; }
    QAction* actionAbout() const { return about; }
    QAction* actionPreferences() const { return preferences; }
    QAction* actionRun() const { return run; }
    QAction* actionHomePage() const { return homePage; }
    QAction* actionLoadPreset() const { return loadPreset; }
    QAction* actionSavePreset() const { return savePreset; }
    QAction* actionBatch() const { return batch; }

public slots:
    // Local help in the Help location ("index_<lang>.html", then
    // "index.html"), else the online help.
    void showHelp();
    void visitSite();
    void openProductWebPage();
    // The About dialog, modal on the window. The window's application-wide
    // event filter is lifted while the dialog runs.
    void showAbout();

private:
    TActionWrapper* makeAction(const QString& text);
    // Opens target through the opener below; when nothing opens it, a
    // warning box says failure with %1 the address.
    void openOrSay(const QUrl& target, const QString& failure);

    QPointer<QObject> window;
    TActionWrapper* open = nullptr;
    TActionWrapper* save = nullptr;
    TActionWrapper* print = nullptr;
    TActionWrapper* apply = nullptr;
    TActionWrapper* cancel = nullptr;
    TActionWrapper* help = nullptr;
    TActionWrapper* webSite = nullptr;
    TActionWrapper* about = nullptr;
    TActionWrapper* preferences = nullptr;
    TActionWrapper* run = nullptr;
    TActionWrapper* homePage = nullptr;
    TActionWrapper* loadPreset = nullptr;
    TActionWrapper* savePreset = nullptr;
    TActionWrapper* batch = nullptr;
};

// The host of every address of the maker's web site.
QString GetMakerWebHost();
// https://<host>/news.xml?lang=..&appid=..&platform=..&os=..&ver=..
QString GetNewsFeedUrl();
// The same query on another address (a configured feed endpoint); its own
// query items are replaced.
QString GetNewsFeedUrl(const QString& endpoint);
// http://<host>/<lang>/<product>/index.html?utm_source=btn
QString GetProductPageUrl();
// http://<host>/<lang>/<product>-help/index.html
QString GetOnlineHelpUrl();
// http://<host>/?utm_source=8bf
QString GetWebSiteUrl();

// Opens the address in the system's browser and raises the active window;
// false when nothing on the system opens it.
bool OpenUrl(const QUrl& url);

// How the Help, home page and web site actions open their pages: it opens
// the address and calls done with false when nothing on this computer opened
// it, at once or when it learns so later (done is called at most once). The system's opener asks
// the desktop's opener program (xdg-open) where there is one and waits for
// its answer without blocking; elsewhere it is OpenUrl. Tests put their own;
// an empty function restores the system's.
using HelpOpener = std::function<void(const QUrl& url, const std::function<void(bool opened)>& done)>;
void SetHelpOpener(HelpOpener opener);

// Makes action the button's default action while the button keeps its own
// icon, text and tool tip, which the action takes over.
void BindActionToButton(QAction* action, QToolButton* button);
// The same, and connects the action's triggered() to receiver's slot.
template <class Receiver>
void BindActionToButtonSlot(QAction* action, QToolButton* button, Receiver* receiver, void (Receiver::*slot)())
{
    BindActionToButton(action, button);
    if (action && receiver && slot)
        QObject::connect(action, &QAction::triggered, receiver, slot);
}

} // namespace Zorpa
