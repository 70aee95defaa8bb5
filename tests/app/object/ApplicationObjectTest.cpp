// The running application object: language switching and its signal, the
// style scale, settings groups, the dialog parent, the cross-thread services,
// TLS error handling, quit, and the language in the maker's addresses and
// the help lookup.
#include "ObjectTestMain.h"
#include "common/TestPaths.h"
#include "common/WaitFor.h"

#include "core/ActionSet.h"
#include "core/ApplicationHooks.h"
#include "core/ZorpaApplication.h"
#include "gui/GuiApplicationHooks.h"
#include "gui/ZorpaMessageBox.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using Zorpa::ZorpaApplication;
using ZorpaTest::WaitFor;

namespace {

ZorpaApplication* App() { return ZorpaApplication::instance(); }

// A reply that records whether it was told to ignore its TLS errors.
class FakeReply : public QNetworkReply
{
public:
    explicit FakeReply(const QUrl& url)
    {
        // Only the request carries the address and the reply's own url() stays empty, so a warning
        // that names the page must have taken it from request().
        setRequest(QNetworkRequest(url));
        open(QIODevice::ReadOnly);
    }
    bool ignored = false;
    void abort() override {}
    void ignoreSslErrors() override { ignored = true; }

protected:
    // QNetworkReply's ignoreSslErrors(list) ends up here, while the overload without arguments is
    // the slot above. Both set the flag, so neither way of accepting a bad certificate goes
    // unnoticed.
    void ignoreSslErrorsImplementation(const QList<QSslError>&) override { ignored = true; }
    qint64 readData(char*, qint64) override { return -1; }
};

// Receives the addresses QDesktopServices would hand to the browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    UrlRecorder()
    {
        // Qt calls the slot by its name, which is why this class needs Q_OBJECT and the moc
        // include at the end of the file. The handlers hold for the whole process, so the
        // destructor takes them out again.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "handle");
    }
    ~UrlRecorder() override
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;
public slots:
    void handle(const QUrl& url) { urls << url; }
};

// Collects the TLS warnings of category "lib.kernel" while it lives (the
// test main switches the category's warnings on).
class KernelLogCapture
{
public:
    KernelLogCapture()
    {
        s_lines.clear();
        // Qt takes a plain function pointer, so the handler and its state are static. Only one
        // capture may live at a time: a second one would store Handler as its own predecessor, and
        // each message would then call it without end.
        s_previous = qInstallMessageHandler(&Handler);
    }
    ~KernelLogCapture() { qInstallMessageHandler(s_previous); }
    static QStringList lines() { return s_lines; }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& ctx, const QString& text)
    {
        if (ctx.category && QByteArray(ctx.category) == "lib.kernel" && text.startsWith("SSL error"))
            s_lines << text;
        // Messages are passed on after the filter, so capturing hides nothing from the test's log.
        if (s_previous)
            s_previous(type, ctx, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

} // namespace

TEST(ApplicationObject, IsTheApplicationInstance)
{
    ASSERT_NE(App(), nullptr);
    EXPECT_EQ(Zorpa::CurrentLanguageOrDefault(), App()->CurrentLanguage());
    EXPECT_FALSE(App()->CurrentLanguage().isEmpty());
}

TEST(ApplicationObject, SwitchLanguage)
{
    ZorpaApplication* app = App();
    // A known start before the spy exists makes the first row a real change and keeps this switch
    // out of the count.
    app->switchLanguage("en");
    QSignalSpy spy(app, &ZorpaApplication::languageChanged);

    // Rows run in order on one application, each starting from the language the last one left. "9"
    // comes when the language is already "en" and still expects a signal, because the asked text
    // differs from the current code even though it resolves to it. Only asking for the current
    // code itself is silent, as the end of the test shows.
    const struct
    {
        const char* asked;
        const char* result;
    } cases[] = {
        {"3", "es"}, {"xx", "en"}, {"sp", "es"}, {"0", "en"},  {"9", "en"},
        {"7", "jp"}, {"1", "de"},  {"", "en"},   {"ru", "ru"}, {"EN", "en"}, // codes are case-sensitive
    };
    for (const auto& c : cases) {
        spy.clear();
        app->switchLanguage(c.asked);
        EXPECT_EQ(app->CurrentLanguage(), c.result) << c.asked;
        // The next line reads the first signal, so a missing one has to stop the test here.
        ASSERT_EQ(spy.count(), 1) << c.asked;
        EXPECT_EQ(spy.at(0).at(0).toString(), c.result);
        // The resolved code is stored, not the asked one: after "3" the settings hold "es".
        EXPECT_EQ(app->SettingsGroup(QString()).value("LangNo").toString(), c.result) << c.asked;
    }
    spy.clear();
    app->switchLanguage(app->CurrentLanguage());
    EXPECT_EQ(spy.count(), 0) << "the current language changes nothing";
}

TEST(ApplicationObject, TranslationsFollowTheLanguage)
{
    ZorpaApplication* app = App();
    app->switchLanguage("de");
    EXPECT_EQ(QCoreApplication::translate("MacMenu", "&Open..."), QString::fromUtf8("Ö&ffnen..."));
    {
        // The set is built after the switch and gone before the next one, so its text is checked
        // for German only.
        Zorpa::TVelmoriaActionSet set(nullptr);
        EXPECT_EQ(set.actionAbout()->text(), QString::fromUtf8("Über ZORPA Velmoria..."));
    }
    // Every offered language but English ships the product's texts.
    for (const QString& code : app->OfferedLanguages().split(' ')) {
        app->switchLanguage(code);
        const QString run = QCoreApplication::translate("MacMenu", "&Run");
        // One comparison covers both directions. translate() returns the source text when it finds
        // nothing, so a language without its texts would give "&Run" and fail, while for "en" that
        // same text is the right answer.
        EXPECT_EQ(run == "&Run", code == "en") << code.toStdString() << ": " << run.toStdString();
        EXPECT_EQ(QCoreApplication::translate("ProductName", "Velmoria"), "Velmoria");
    }
    app->switchLanguage("en");
    EXPECT_EQ(QCoreApplication::translate("MacMenu", "&Open..."), "&Open...");
}

TEST(ApplicationObject, LanguageInAddresses)
{
    App()->switchLanguage("de");
    const QUrl page(Zorpa::GetProductPageUrl());
    EXPECT_EQ(page.path(), "/de/velmoria/index.html");
    EXPECT_EQ(page.query(), "utm_source=btn");
    EXPECT_TRUE(Zorpa::GetNewsFeedUrl().contains("lang=de&appid=13"));
    // The language belongs to the one application object all these tests share, so each test that
    // changes it puts English back.
    App()->switchLanguage("en");
}

// The build's help pages installed in the Help location: the Help action
// hands the opener the local index, a file that exists; when the opener
// reports that nothing opened it, the user is told where the page is, and
// only then.
TEST(ApplicationObject, HelpOpensTheInstalledIndexAndSaysWhereWhenNothingOpensIt)
{
    const QString help = ZorpaTest::InstallFolder() + "/Help";
    const QDir built(ZorpaTest::BinaryDir() + "/app/Help");
    const QStringList pages = built.entryList(QDir::Files);
    ASSERT_TRUE(pages.contains("index.html")) << "the build has no help pages in " << built.path().toStdString();
    // QFile::copy never overwrites, so a page left in the Help folder by another test would fail
    // here. That is why the pages are removed at the end.
    for (const QString& page : pages)
        ASSERT_TRUE(QFile::copy(built.filePath(page), help + "/" + page)) << page.toStdString();

    QStringList boxes;
    const Zorpa::ApplicationHooks old = Zorpa::GetApplicationHooks();
    Zorpa::ApplicationHooks hooks = old;
    // The replacement records the text and returns at once; a real modal box would wait for a
    // click that never comes.
    hooks.messageBox = [&boxes](int, const QString&, const QString& text, int, QWidget*) {
        boxes << text;
        return 0;
    };
    Zorpa::SetApplicationHooks(hooks);
    QList<QUrl> opened;
    // Keeps the opener's callback past the call, so the test can choose when the answer arrives.
    std::function<void(bool)> later;
    struct Case
    {
        const char* what;
        bool answerAtOnce;
        bool opened;
        int boxes;
    } cases[] = {
        {"opened at once", true, true, 0},
        {"nothing opens it, known at once", true, false, 1},
        {"nothing opens it, known later", false, false, 1},
        {"opened, known later", false, true, 0},
    };
    for (const Case& c : cases) {
        boxes.clear();
        opened.clear();
        Zorpa::SetHelpOpener([&](const QUrl& url, const std::function<void(bool)>& done) {
            opened << url;
            if (c.answerAtOnce)
                done(c.opened);
            else
                later = done;
        });
        // This set lives to the end of the round, so the delayed answer below still finds it.
        Zorpa::TVelmoriaActionSet set(nullptr);
        set.actionHelp()->trigger();
        ASSERT_EQ(opened.size(), 1) << c.what;
        ASSERT_TRUE(opened[0].isLocalFile()) << c.what;
        // canonicalFilePath() resolves links, so two spellings of one folder compare equal. It is
        // empty for a missing file, and two missing files would match as well; the isFile() check
        // that follows rules that out.
        EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).canonicalFilePath(),
                  QFileInfo(help + "/index.html").canonicalFilePath())
            << c.what;
        EXPECT_TRUE(QFileInfo(opened[0].toLocalFile()).isFile()) << c.what;
        if (!c.answerAtOnce) {
            EXPECT_TRUE(boxes.isEmpty()) << c.what << ": no answer yet, no message";
            later(c.opened);
        }
        ASSERT_EQ(boxes.size(), c.boxes) << c.what;
        if (c.boxes) {
            EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(help + "/index.html"))) << boxes[0].toStdString();
        }
    }
    // An answer that arrives after the action set is gone shows nothing.
    boxes.clear();
    {
        // The callback is kept in a variable that outlives the set. The same answer, false, gave
        // one box in the third row while the set was alive.
        Zorpa::SetHelpOpener([&](const QUrl&, const std::function<void(bool)>& done) { later = done; });
        Zorpa::TVelmoriaActionSet set(nullptr);
        set.actionHelp()->trigger();
    }
    later(false);
    EXPECT_TRUE(boxes.isEmpty());

    // The opener and the message hook refer to locals of this test, so both must be replaced
    // before it returns.
    Zorpa::SetHelpOpener(nullptr);
    Zorpa::SetApplicationHooks(old);
    for (const QString& page : pages)
        QFile::remove(help + "/" + page);
}

TEST(ApplicationObject, HelpPrefersLocalFiles)
{
    const QString help = ZorpaTest::InstallFolder() + "/Help";
    App()->switchLanguage("fr");
    // With no opener set, help addresses go through QDesktopServices, where the recorder picks
    // them up instead of a browser.
    UrlRecorder recorder;
    Zorpa::TVelmoriaActionSet set(nullptr);

    // Neither file: the online help in the current language.
    set.actionHelp()->trigger();
    // Only the generic file.
    QFile generic(help + "/index.html");
    // An empty file will do, since the choice between the pages rests on existence and not on
    // content.
    ASSERT_TRUE(generic.open(QIODevice::WriteOnly));
    generic.close();
    set.showHelp();
    // The language's own file wins.
    QFile french(help + "/index_fr.html");
    ASSERT_TRUE(french.open(QIODevice::WriteOnly));
    french.close();
    set.showHelp();
    // Removal comes before the checks, so a failed ASSERT cannot leave pages behind that would
    // change other help tests.
    QFile::remove(help + "/index.html");
    QFile::remove(help + "/index_fr.html");
    App()->switchLanguage("en");

    ASSERT_EQ(recorder.urls.size(), 3);
    EXPECT_EQ(recorder.urls[0], QUrl("http://www.zorpa.example/fr/velmoria-help/index.html"));
    EXPECT_EQ(recorder.urls[1], QUrl::fromLocalFile(help + "/index.html"));
    EXPECT_EQ(recorder.urls[2], QUrl::fromLocalFile(help + "/index_fr.html"));
}

TEST(ApplicationObject, StyleScaleSignal)
{
    ZorpaApplication* app = App();
    // Sets the start value before the spy, so that the first row, 1.0 again, is a repeat and
    // expects no signal.
    app->setStyleScale(1.0);
    QSignalSpy spy(app, &ZorpaApplication::styleScaleChanged);
    const double nan = std::nan("");
    // NaN is unequal even to itself, so setting it twice emits twice, while a repeated 1.5 emits
    // once. The rows end on 1.0, which leaves the shared application at its normal scale.
    const struct
    {
        double value;
        bool emits;
    } steps[] = {
        {1.0, false}, {1.5, true}, {1.5, false}, {nan, true}, {nan, true}, {1.0, true}, {1.0, false},
    };
    for (const auto& s : steps) {
        spy.clear();
        app->setStyleScale(s.value);
        EXPECT_EQ(spy.count(), s.emits ? 1 : 0) << s.value;
        if (s.emits) {
            const double got = spy.at(0).at(0).toDouble();
            // The second half is needed for the NaN rows, where got == s.value is false even for
            // the right value.
            EXPECT_TRUE(got == s.value || (std::isnan(got) && std::isnan(s.value)));
        }
    }
    EXPECT_DOUBLE_EQ(app->StyleScale(), 1.0);
}

TEST(ApplicationObject, SettingsGroups)
{
    ZorpaApplication* app = App();
    // Each call yields a settings object of its own, so the value is written through one and read
    // through others. The group name is just a key prefix, as "Batching/Folder" at the root shows.
    app->SettingsGroup("Batching").setValue("Folder", "/tmp/x");
    EXPECT_EQ(app->SettingsGroup(QString()).value("Batching/Folder").toString(), "/tmp/x");
    EXPECT_EQ(app->SettingsGroup("Batching").value("Folder").toString(), "/tmp/x");
    EXPECT_TRUE(app->SettingsGroup("Batching").isWritable());
    // An empty key removes everything in the current group. On the root object the same call would
    // clear all settings.
    app->SettingsGroup("Batching").remove(QString());
    EXPECT_FALSE(app->SettingsGroup(QString()).contains("Batching/Folder"));
}

TEST(ApplicationObject, FindDialogParent)
{
    ZorpaApplication* app = App();
    // Windows left over from other tests would compete with the ones below, so they are hidden
    // first.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    EXPECT_EQ(app->find_dialog_parent(), nullptr);

    // Qt lists top-levels in no fixed order. A window that is both the widest
    // and the tallest wins wherever it comes in the walk; hidden ones never
    // count, however large.
    QWidget big, wide, tall, small, hidden;
    big.resize(500, 500);
    wide.resize(450, 100);
    tall.resize(200, 480);
    small.resize(50, 50);
    hidden.resize(2000, 2000);
    for (QWidget* w : {&big, &wide, &tall, &small})
        w->show();
    EXPECT_EQ(app->find_dialog_parent(), &big);

    big.hide();
    QWidget* found = app->find_dialog_parent();
    // With big hidden, wide has the greatest width (450 against 200) and tall the greatest height
    // (480 against 100). Neither wins on both, so the answer may depend on the order of the walk.
    EXPECT_TRUE(found == &wide || found == &tall) << "never the small or the hidden one";

    wide.hide();
    tall.hide();
    EXPECT_EQ(app->find_dialog_parent(), &small);
    small.hide();
    EXPECT_EQ(app->find_dialog_parent(), nullptr);
}

TEST(ApplicationObject, DoInGuiThread)
{
    ZorpaApplication* app = App();
    QThread* gui = app->thread();

    // On the GUI thread: at once.
    bool ran = false;
    app->do_in_gui_thread([&] { ran = true; });
    // No events are processed between the call and this check, so a call that was merely queued
    // would still leave ran false.
    EXPECT_TRUE(ran);
    app->do_in_gui_thread(std::function<void()>()); // empty: nothing

    // From workers: on the GUI thread, and each caller waits for its function.
    constexpr int kWorkers = 4;
    std::atomic<int> finished{0};
    std::atomic<int> wrongThread{0};
    std::atomic<int> returnedEarly{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i)
        workers.emplace_back([&] {
            // A plain bool is enough: the GUI thread writes it and the worker reads it only after
            // the call has returned. If the call did not wait, it could be read as false and
            // counted in returnedEarly.
            bool done = false;
            app->do_in_gui_thread([&] {
                if (QThread::currentThread() != gui)
                    ++wrongThread;
                done = true;
            });
            if (!done)
                ++returnedEarly;
            ++finished;
        });
    // Waiting must come before the joins. The workers need the GUI thread to run their functions,
    // so joining first would block it and neither side could go on.
    EXPECT_TRUE(WaitFor([&] { return finished.load() == kWorkers; }));
    for (auto& t : workers)
        t.join();
    EXPECT_EQ(wrongThread.load(), 0);
    EXPECT_EQ(returnedEarly.load(), 0);
}

TEST(ApplicationObject, ShowDialogFromAWorkerWaitsForTheAnswer)
{
    ZorpaApplication* app = App();
    QWidget window;
    window.resize(500, 400);
    // The window has to be visible to be picked as the dialog's parent, because hidden ones are
    // passed over.
    window.show();

    // The real box of the widget library, answered by clicking Yes.
    QPointer<QWidget> seenParent;
    QString seenTitle;
    auto* poll = new QTimer(app);
    poll->setInterval(10);
    // The box runs a modal loop of its own on the GUI thread, and timers keep firing inside it.
    // Until the box is up, each tick finds nothing and the next one, 10 ms later, tries again.
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto* box = qobject_cast<ZorpaMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        // The timer is the sender of the running slot, so its deletion is left to the event loop.
        // Stopping it first prevents a second click.
        poll->deleteLater();
        // The box's own parent is its shadow window; the window asked for
        // is the shadow window's parent.
        seenParent = box->shadowWidget() ? box->shadowWidget()->parentWidget() : box->parentWidget();
        seenTitle = box->windowTitle();
        // Parent and title are read before this click, because it ends the dialog and the box may
        // not outlive that.
        box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Yes)->click();
    });
    poll->start();

    std::atomic<bool> returned{false};
    // No button has the value -7, so a result that was never written cannot pass for an answer.
    int result = -7;
    std::thread worker([&] {
        app->show_dialog("Question", "Go on?", QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, &result);
        returned = true;
    });
    EXPECT_TRUE(WaitFor([&] { return returned.load(); }));
    worker.join();
    EXPECT_EQ(result, int(QMessageBox::Yes));
    EXPECT_EQ(seenParent.data(), &window);
    EXPECT_EQ(seenTitle, "Question");
}

TEST(ApplicationObject, ShowDialogThroughTheHook)
{
    ZorpaApplication* app = App();
    // Starts from the usual GUI hooks and swaps only the message box, so the other services keep
    // working during the test.
    Zorpa::ApplicationHooks hooks = Zorpa::GUI::GuiApplicationHooks();
    struct Seen
    {
        int icon = -1, buttons = -1;
        QString title, text;
        bool guiThread = false;
    } seen;
    hooks.messageBox = [&](int icon, const QString& title, const QString& text, int buttons, QWidget*) {
        seen = {icon, buttons, title, text, QThread::currentThread() == app->thread()};
        return int(QMessageBox::Retry);
    };
    Zorpa::SetApplicationHooks(hooks);

    int result = 0;
    app->show_dialog("T", "M", QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Warning, &result);
    EXPECT_EQ(result, int(QMessageBox::Retry));
    EXPECT_TRUE(seen.guiThread);

    std::atomic<bool> returned{false};
    // Cleared so that the Retry from the direct call above cannot stand in for the worker's
    // answer.
    result = 0;
    std::thread worker([&] {
        app->show_dialog("T2", "M2", QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Critical, &result);
        // This call overwrites what the hook saw, so the title, icon and buttons checked below are
        // those of "T3" with its defaults. The result still comes from "T2", as no pointer is
        // passed here.
        app->show_dialog("T3", "M3"); // defaults, no result pointer
        returned = true;
    });
    EXPECT_TRUE(WaitFor([&] { return returned.load(); }));
    worker.join();
    // The test's hook refers to its local variables, so the normal hooks go back in before the
    // checks and before those variables die.
    Zorpa::GUI::InstallApplicationHooks();

    EXPECT_EQ(result, int(QMessageBox::Retry));
    EXPECT_TRUE(seen.guiThread);
    EXPECT_EQ(seen.title, "T3");
    EXPECT_EQ(seen.icon, int(QMessageBox::NoIcon));
    EXPECT_EQ(seen.buttons, int(QMessageBox::Ok));
}

TEST(ApplicationObject, TlsErrorsAreNeverIgnored)
{
    ZorpaApplication* app = App();
    // One call gives one warning however many errors it carries: two errors still expect 1 line,
    // an empty list expects 0.
    const struct
    {
        const char* name;
        QList<QSslError> errors;
        int warnings;
    } cases[] = {
        {"expired certificate alone", {QSslError(QSslError::CertificateExpired)}, 1},
        {"expired twice", {QSslError(QSslError::CertificateExpired), QSslError(QSslError::CertificateExpired)}, 1},
        {"untrusted", {QSslError(QSslError::SelfSignedCertificate)}, 1},
        {"mixed", {QSslError(QSslError::CertificateExpired), QSslError(QSslError::HostNameMismatch)}, 1},
        {"empty list", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeReply reply(QUrl("https://news.zorpa.example/news.xml"));
        KernelLogCapture log;
        // The handler is called directly with made-up errors, so no connection or server is
        // involved.
        app->OnSslErrors(&reply, c.errors);
        EXPECT_FALSE(reply.ignored);
        const QStringList lines = KernelLogCapture::lines();
        ASSERT_EQ(lines.size(), c.warnings);
        if (c.warnings) {
            EXPECT_TRUE(lines[0].startsWith("SSL error:"));
            EXPECT_TRUE(lines[0].contains("on URL https://news.zorpa.example/news.xml"));
            // With several errors the line must at least name the first; in the mixed row that is
            // the expired certificate.
            EXPECT_TRUE(lines[0].contains(c.errors[0].errorString()));
        }
    }
}

TEST(ApplicationObject, NetworkBecomesReady)
{
    ZorpaApplication* app = App();
    // The stored switch must be off, because with it on the network does not report ready and the
    // wait below would run out.
    EXPECT_FALSE(app->NoInternet());
    EXPECT_TRUE(WaitFor([&] { return app->IsNetworkReady(); }));
}

TEST(ApplicationObject, QuitAnnouncesAndEndsTheLoop)
{
    ZorpaApplication* app = App();
    QSignalSpy quitting(app, &ZorpaApplication::quitting);
    // The zero timer fires only once exec() is running. Calling quit() directly here would come
    // before there is a loop to end.
    QTimer::singleShot(0, app, &ZorpaApplication::quit);
    EXPECT_EQ(app->exec(), 0);
    EXPECT_EQ(quitting.count(), 1);
}

#include "ApplicationObjectTest.moc"
