// Main of the application-object tests. The process's QApplication is the
// ZorpaApplication under test, constructed in a temporary home with the widget
// library's hooks, as the program's own main routine does. Started as
// "<exe> --child <scenario> ...", it instead constructs one application
// object in the home its parent prepared and prints what a start-up case
// needs to see.
#include "ObjectTestMain.h"

#include "common/WaitFor.h"
#include "core/ApplicationHooks.h"
#include "core/ZorpaApplication.h"
#include "gui/GuiApplicationHooks.h"

#include <QComboBox>
#include <QDir>
#include <QAbstractItemView>
#include <QFileOpenEvent>
#include <QGlyphRun>
#include <QTextLayout>
#include <QProcess>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace ZorpaTest {

namespace {
QString g_root;

// Points HOME, the XDG folders and the machine-wide settings into root.
void UseHome(const QString& root)
{
    QDir(root).mkpath("home/.config");
    QDir(root).mkpath("home/.local/share");
    QDir(root).mkpath("home/.cache");
    QDir(root).mkpath("runtime");
    QDir(root).mkpath("system");
    qputenv("HOME", (root + "/home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + "/home/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + "/home/.local/share").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + "/home/.cache").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toLocal8Bit());
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, root + "/system");
}

QString UserSettingsFile(const QString& root) { return root + "/home/.config/ZORPA/Velmoria.conf"; }

void Print(const QString& key, const QString& value)
{
    std::printf("%s=%s\n", key.toUtf8().constData(), value.toUtf8().constData());
}

// Child: one start-up with what the parent prepared.
int RunChildScenario(const QString& scenario, int argc, char** argv)
{
    UseHome(qEnvironmentVariable("ZORPA_TEST_ROOT"));
    Zorpa::GUI::InstallApplicationHooks();
    Zorpa::ZorpaApplication app(argc, argv);

    if (scenario == "startup") {
        Print("lang", app.CurrentLanguage());
        Print("LangNo", app.SettingsGroup(QString()).value("LangNo").toString());
        Print("offered", app.OfferedLanguages());
        Print("forced", app.ForcedLanguage());
        QComboBox combo;
        app.FillLanguageCombo(&combo);
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i) + ":" + combo.itemData(i).toString();
        Print("combo", items.join('|'));
        Print("comboCurrent", combo.currentData().toString());
        Print("comboEnabled", combo.isEnabled() ? "1" : "0");
        // Entries that would show an empty box: laid out in the list's font
        // with the font fallback a painter uses, some glyph is the missing
        // glyph (index 0) of the font chosen for it.
        QStringList boxes;
        for (int i = 0; i < combo.count(); ++i) {
            QTextLayout layout(combo.itemText(i), combo.view() ? combo.view()->font() : combo.font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            bool missing = false;
            for (const QGlyphRun& run : layout.glyphRuns())
                for (quint32 glyph : run.glyphIndexes())
                    missing = missing || glyph == 0;
            if (missing)
                boxes << combo.itemText(i);
        }
        Print("comboMissingGlyphs", boxes.join('|'));
        Print("style", QApplication::style()->objectName());
        Print("styleScale", QString::number(app.StyleScale()));
        Print("windowIconSizes", QString::number(QApplication::windowIcon().availableSizes().size()));
        Print("quitOnLastWindowClosed", QApplication::quitOnLastWindowClosed() ? "1" : "0");
        Print("organization", QCoreApplication::organizationName());
        app.switchLanguage("fr");
        Print("langAfterFr", app.CurrentLanguage());
        // The background set-up either arrives or, with NoInternet, never starts.
        ZorpaTest::WaitFor([&] { return app.IsNetworkReady(); }, app.NoInternet() ? 300 : 20000);
        Print("noInternet", app.NoInternet() ? "1" : "0");
        Print("networkReady", app.IsNetworkReady() ? "1" : "0");
        Print("params", app.Parameters().join('|'));
        return 0;
    }
    if (scenario == "fileopen") {
        // The files of the requests come through the environment, so that
        // the command line holds only the files the program is started with.
        const QString before = qEnvironmentVariable("ZORPA_TEST_BEFORE");
        const QString after = qEnvironmentVariable("ZORPA_TEST_AFTER");
        const QString missing = qEnvironmentVariable("ZORPA_TEST_MISSING");
        QFileOpenEvent early(before), earlyMissing(missing);
        QCoreApplication::sendEvent(&app, &early);
        QCoreApplication::sendEvent(&app, &earlyMissing);
        Print("pending", app.PendingFiles().join('|'));

        struct Window : QObject
        {
            QStringList got;
            bool event(QEvent* e) override
            {
                if (e->type() == QEvent::FileOpen) {
                    got << static_cast<QFileOpenEvent*>(e)->file();
                    return true;
                }
                return QObject::event(e);
            }
        } window;
        // The message about files named on the command line that are
        // missing, recorded instead of shown.
        QStringList boxes;
        Zorpa::ApplicationHooks hooks = Zorpa::GetApplicationHooks();
        hooks.messageBox = [&boxes](int, const QString& title, const QString& text, int, QWidget*) {
            boxes << title + ": " + QString(text).replace('\n', '^');
            return 0;
        };
        Zorpa::SetApplicationHooks(hooks);
        app.postEventsOpenFileFromParams(&window);
        Print("pendingAfterBind", app.PendingFiles().join('|'));
        Print("receivedBeforeLoop", window.got.join('|'));
        Print("boxesBeforeLoop", QString::number(boxes.size()));
        QCoreApplication::processEvents();
        Print("boxes", boxes.join('|'));
        QFileOpenEvent late(after), lateMissing(missing);
        Print("lateConsumed", QCoreApplication::sendEvent(&app, &late) ? "1" : "0");
        QCoreApplication::sendEvent(&app, &lateMissing);
        QCoreApplication::processEvents();
        Print("received", window.got.join('|'));
        return 0;
    }
    std::fprintf(stderr, "unknown scenario\n");
    return 2;
}
} // namespace

QString TestRoot() { return g_root; }

QString InstallFolder() { return g_root + "/install"; }

QMap<QString, QString> RunChild(const ChildSetup& setup, QString* childRoot)
{
    auto dir = std::make_unique<QTemporaryDir>();
    const QString root = dir->path();
    if (childRoot) {
        dir->setAutoRemove(false);
        *childRoot = root;
    }
    QDir(root).mkpath("home/.config/ZORPA");
    QDir(root).mkpath("system/ZORPA");
    {
        QSettings user(UserSettingsFile(root), QSettings::IniFormat);
        for (auto it = setup.userSettings.begin(); it != setup.userSettings.end(); ++it)
            user.setValue(it.key(), it.value());
        QSettings machine(root + "/system/ZORPA/Velmoria.conf", QSettings::IniFormat);
        for (auto it = setup.machineSettings.begin(); it != setup.machineSettings.end(); ++it)
            machine.setValue(it.key(), it.value());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZORPA_TEST_ROOT", root);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (auto it = setup.env.begin(); it != setup.env.end(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), QStringList{"--child", setup.scenario} + setup.args);
    QMap<QString, QString> out;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "child " << setup.scenario.toStdString() << " did not finish";
        return out;
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            out.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return out;
}

} // namespace ZorpaTest

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && std::string(argv[1]) == "--child")
        return ZorpaTest::RunChildScenario(QString::fromLocal8Bit(argv[2]), argc, argv);

    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    // The TLS warnings are checked; the default rules show criticals only.
    qputenv("ZORPA_LOG_RULES", "lib.kernel=warning");
    QTemporaryDir tmp;
    ZorpaTest::g_root = tmp.path();
    ZorpaTest::UseHome(tmp.path());
    // The product's install folder (and so its Help location) inside the home.
    QDir(tmp.path()).mkpath("install/Help");
    QDir(tmp.path()).mkpath("home/.config/ZORPA");
    {
        QSettings user(ZorpaTest::UserSettingsFile(tmp.path()), QSettings::IniFormat);
        user.setValue("Folder", ZorpaTest::InstallFolder());
    }
    Zorpa::GUI::InstallApplicationHooks();
    Zorpa::ZorpaApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
