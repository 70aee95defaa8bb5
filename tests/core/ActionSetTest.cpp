// Application actions (texts, shortcuts, roles, the checkable run action, the
// plug-in engine's variant), the maker's web addresses, the browser helper,
// binding an action to a tool button, and the About dialog's handling of the
// window's event filter. Without an application object the language is "en"
// and no translation is installed, so the source texts show.
#include "core/ActionSet.h"
#include "core/ApplicationHooks.h"
#include "core/ProductInfo.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QWidget>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace Zorpa;

namespace {

// Receives the addresses QDesktopServices would hand to the browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // The handler is looked up by name through the meta-object, so handle must stay a slot and the
    // class needs Q_OBJECT. Create the recorder before triggering anything that opens an address.
    UrlRecorder()
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "handle");
    }
    // Handlers are registered for the whole process, so they must go with the recorder.
    // HelpThatNothingOpensSaysWhereItIs depends on no handler being left for http.
    ~UrlRecorder() override
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;
public slots:
    void handle(const QUrl& url) { urls << url; }
};

// Counts the application events it filters.
class FilterCounter : public QWidget
{
public:
    int seen = 0;
    bool eventFilter(QObject*, QEvent*) override
    {
        ++seen;
        // False lets each event go on to its receiver; the filter counts without changing what the
        // window or dialog does.
        return false;
    }
};

// Call this before the code that opens the dialog: the timer fires inside the dialog's own event
// loop, while the caller is blocked. Whatever inspect captures by reference must outlive that
// dialog. The timer belongs to the application and polls until some modal widget appears, so each
// call needs a dialog to consume it.
void CloseNextModal(std::function<void(QWidget*)> inspect)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, inspect]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopping first keeps a further tick from inspecting a dialog again if inspect or close
        // runs events. Deletion is deferred because this lambda belongs to a connection of the
        // timer that is emitting right now.
        timer->stop();
        timer->deleteLater();
        inspect(modal);
        modal->close();
    });
    timer->start();
}

} // namespace

TEST(ActionSet, TextsShortcutsAndRoles)
{
    QWidget window;
    // The window owns the set and deletes it, so the test must not.
    auto* set = new TVelmoriaActionSet(&window);
    EXPECT_EQ(set->parent(), &window);

    const struct
    {
        QAction* action;
        const char* text;
        QKeySequence shortcut;
    } cases[] = {
        {set->actionOpen(), "&Open...", QKeySequence(QKeySequence::Open)},
        {set->actionSave(), "&Save...", QKeySequence(QKeySequence::Save)},
        {set->actionPrint(), "&Print...", QKeySequence(QKeySequence::Print)},
        {set->actionCancel(), "Cancel", QKeySequence()},
        {set->actionHelp(), "ZORPA Velmoria &help...", QKeySequence(QKeySequence::HelpContents)},
        {set->actionWebSite(), "ZORPA web-site", QKeySequence()},
        {set->actionAbout(), "About ZORPA Velmoria...", QKeySequence()},
        {set->actionPreferences(), "Preferences...", QKeySequence()},
        {set->actionRun(), "&Run", QKeySequence("Ctrl+R")},
        {set->actionHomePage(), "ZORPA Velmoria home page...", QKeySequence()},
        {set->actionLoadPreset(), "Load preset...", QKeySequence()},
        {set->actionSavePreset(), "Save preset...", QKeySequence()},
        {set->actionBatch(), "Batch processing...", QKeySequence()},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.action, nullptr) << c.text;
        EXPECT_EQ(c.action->text(), c.text);
        EXPECT_EQ(c.action->shortcut(), c.shortcut) << c.text;
        EXPECT_FALSE(c.action->isIconVisibleInMenu()) << c.text;
        EXPECT_NE(qobject_cast<TActionWrapper*>(c.action), nullptr) << c.text;
        EXPECT_EQ(c.action->parent(), set);
        // Comparing two truth values checks both directions: About must have the role, and every
        // other listed action must not. The checkable test below works the same way for Run.
        EXPECT_EQ(c.action->menuRole() == QAction::AboutRole, c.action == set->actionAbout()) << c.text;
        EXPECT_EQ(c.action->isCheckable(), c.action == set->actionRun()) << c.text;
    }
    EXPECT_EQ(set->actionApply(), nullptr);
    EXPECT_FALSE(set->actionRun()->isChecked());
}

TEST(ActionSet, PluginEngineVariant)
{
    // The kind is global and shapes the set during construction. It is put back straight after,
    // before an ASSERT can leave the test early and pass the plug-in kind on to later tests; the
    // set keeps its plug-in form.
    SetProgramKind(ProgramKind::Plugin);
    TVelmoriaActionSet set(nullptr);
    SetProgramKind(ProgramKind::App);
    EXPECT_EQ(set.actionOpen(), nullptr);
    EXPECT_EQ(set.actionPrint(), nullptr);
    EXPECT_EQ(set.actionBatch(), nullptr);
    EXPECT_EQ(set.actionSave(), nullptr);
    ASSERT_NE(set.actionApply(), nullptr);
    EXPECT_EQ(set.actionApply()->text(), "Apply");
    // Apply takes over the standard Save shortcut, which is free here because this variant has no
    // Save action.
    EXPECT_EQ(set.actionApply()->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_NE(set.actionRun(), nullptr);
    EXPECT_NE(set.actionHomePage(), nullptr);
}

TEST(ActionSet, CtrlRTogglesRun)
{
    QWidget window;
    TVelmoriaActionSet set(&window);
    // A shortcut works only once its action belongs to a widget, and by default only in the active
    // window, hence the wait for activation before the key clicks.
    window.addAction(set.actionRun());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(set.actionRun()->isChecked());
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(set.actionRun()->isChecked());
}

TEST(WebAddresses, FormsWithoutApplicationObject)
{
    EXPECT_EQ(GetProductPageUrl(), "http://www.zorpa.example/en/velmoria/index.html?utm_source=btn");
    EXPECT_EQ(GetOnlineHelpUrl(), "http://www.zorpa.example/en/velmoria-help/index.html");
    EXPECT_EQ(GetWebSiteUrl(), "http://www.zorpa.example/?utm_source=8bf");

    // The feed address is taken apart instead of compared whole, since the platform, system name
    // and version depend on the machine and build.
    const QUrl feed(GetNewsFeedUrl());
    EXPECT_EQ(feed.scheme(), "https");
    EXPECT_EQ(feed.host(), GetMakerWebHost());
    EXPECT_EQ(feed.path(), "/news.xml");
    const QList<QPair<QString, QString>> items = QUrlQuery(feed).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 5);
    const QStringList keys = {items[0].first, items[1].first, items[2].first, items[3].first, items[4].first};
    EXPECT_EQ(keys, (QStringList{"lang", "appid", "platform", "os", "ver"}));
    EXPECT_EQ(items[0].second, "en");
    EXPECT_EQ(items[1].second, "13");
    EXPECT_EQ(items[2].second, GetPlatformName());
    EXPECT_EQ(items[3].second, QSysInfo::prettyProductName()) << "the os name survives encoding";
    EXPECT_EQ(items[4].second, GetProductVersion());
}

TEST(WebAddresses, ActionsOpenTheirAddresses)
{
    UrlRecorder recorder;
    TVelmoriaActionSet set(nullptr);
    set.actionWebSite()->trigger();
    set.actionHomePage()->trigger();
    ASSERT_EQ(recorder.urls.size(), 2);
    EXPECT_EQ(recorder.urls[0], QUrl(GetWebSiteUrl()));
    EXPECT_EQ(recorder.urls[1], QUrl(GetProductPageUrl()));

    recorder.urls.clear();
    EXPECT_TRUE(OpenUrl(QUrl("http://www.zorpa.example/a b?q=ä")));
    ASSERT_EQ(recorder.urls.size(), 1);
    // The space becomes %20, and ä, two bytes in UTF-8 (C3 A4), becomes %C3%A4.
    EXPECT_EQ(recorder.urls[0].toEncoded(), QByteArray("http://www.zorpa.example/a%20b?q=%C3%A4"));
}

// Without a program that opens addresses (the offscreen platform has none),
// the help says where it is instead of doing nothing.
TEST(WebAddresses, HelpThatNothingOpensSaysWhereItIs)
{
    // On a desktop platform the next call could start a real browser, so the test stops here
    // unless it runs offscreen.
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("offscreen")) << "the tests run offscreen";
    EXPECT_FALSE(OpenUrl(QUrl("http://www.zorpa.example/")));
    QStringList boxes;
    const ApplicationHooks old = GetApplicationHooks();
    ApplicationHooks hooks = old;
    hooks.messageBox = [&boxes](int, const QString&, const QString& text, int, QWidget*) {
        boxes << text;
        return 0;
    };
    // The hook refers to the local boxes, so the old hooks must be back before this test ends.
    // They are restored ahead of the first ASSERT that follows, which could return early.
    SetApplicationHooks(hooks);
    TVelmoriaActionSet set(nullptr);
    set.actionHelp()->trigger();
    SetApplicationHooks(old);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QUrl(GetOnlineHelpUrl()).host())) << boxes[0].toStdString();
}

TEST(BindActionToButton, ButtonKeepsItsLookAndActionTakesIt)
{
    QToolButton button;
    button.setText("Button text");
    button.setToolTip("Button tip");
    QPixmap pm(8, 8);
    pm.fill(Qt::red);
    // The action starts without an icon, so a non-null icon on it later can only have come from
    // the button.
    button.setIcon(QIcon(pm));
    QAction action("Action text", nullptr);
    action.setToolTip("Action tip");

    // A receiver with a slot: the action set itself (its slots are public).
    UrlRecorder recorder;
    TVelmoriaActionSet set(nullptr);
    // QToolButton normally takes text, tip and icon from its default action. The checks below
    // expect the opposite: the button's values survive and overwrite the action's.
    BindActionToButtonSlot(&action, &button, &set, &TVelmoriaActionSet::visitSite);
    EXPECT_EQ(button.defaultAction(), &action);
    EXPECT_EQ(button.text(), "Button text");
    EXPECT_EQ(button.toolTip(), "Button tip");
    EXPECT_EQ(action.text(), "Button text");
    EXPECT_EQ(action.toolTip(), "Button tip");
    EXPECT_FALSE(action.icon().isNull());
    button.click();
    ASSERT_EQ(recorder.urls.size(), 1) << "the action's triggered() reaches the slot";
    EXPECT_EQ(recorder.urls[0], QUrl(GetWebSiteUrl()));
}

TEST(ActionSet, AboutLiftsTheWindowsEventFilterWhileItRuns)
{
    // Allocated on the heap because the test deletes the window halfway through, while a second
    // action set is still in use.
    auto* window = new FilterCounter;
    window->resize(300, 200);
    window->show();
    qApp->installEventFilter(window);
    TVelmoriaActionSet* set = new TVelmoriaActionSet(window);

    // Starts at -1 so that the check for 0 also fails if the dialog never appeared and the
    // inspection never ran.
    int seenDuring = -1;
    QWidget* parentDuring = nullptr;
    QString text;
    CloseNextModal([&](QWidget* box) {
        // Clearing the count just before sending one event leaves out whatever was filtered
        // earlier. An application-wide filter still installed would make it 1.
        window->seen = 0;
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(box, &e);
        seenDuring = window->seen;
        parentDuring = box->parentWidget();
        // For another kind of dialog the text stays empty, and the version check below fails.
        if (auto* mb = qobject_cast<QMessageBox*>(box))
            text = mb->text();
    });
    set->showAbout();
    EXPECT_EQ(seenDuring, 0);
    EXPECT_EQ(parentDuring, window);
    EXPECT_TRUE(text.contains(GetProductVersionFull())) << text.toStdString();

    window->seen = 0;
    QEvent after(QEvent::User);
    QCoreApplication::sendEvent(window, &after);
    EXPECT_GT(window->seen, 0) << "filter installed again";
    qApp->removeEventFilter(window);

    // The window goes first: the dialog runs without a parent.
    TVelmoriaActionSet orphan(window);
    // Detached so that deleting the window does not also delete this stack object. The first set
    // is still a child and goes with the window.
    orphan.setParent(nullptr);
    delete window;
    // A non-null marker that is only compared, never dereferenced; finding nullptr afterwards
    // proves that the inspection ran and saw a dialog without a parent.
    parentDuring = reinterpret_cast<QWidget*>(1);
    CloseNextModal([&](QWidget* box) { parentDuring = box->parentWidget(); });
    orphan.showAbout();
    EXPECT_EQ(parentDuring, nullptr);
}

#include "ActionSetTest.moc"
