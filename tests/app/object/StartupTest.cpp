// Start-up of a fresh application object (child processes): the interface
// language from the stored code, the machine-wide forced language and the
// locale variables; the language list; the style and icon; the network
// switch; and the routing of file-open requests around the main window.
#include "ObjectTestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ZorpaTest::ChildSetup;
using ZorpaTest::RunChild;

namespace {
// No locale variable set unless a case sets one.
QMap<QString, QString> NoLocale() { return {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}}; }
} // namespace

TEST(Startup, LanguageChoice)
{
    const struct
    {
        const char* name;
        QMap<QString, QString> user, machine, env;
        const char *lang, *langNo, *langAfterFr;
    } cases[] = {
        {"digit form is rewritten", {{"LangNo", "3"}}, {}, {}, "es", "es", "fr"},
        {"unknown code gives English", {{"LangNo", "xx"}}, {}, {}, "en", "en", "fr"},
        {"sp is the old Spanish code", {{"LangNo", "sp"}}, {}, {}, "es", "es", "fr"},
        {"stored code wins over the locale", {{"LangNo", "it"}}, {}, {{"LANG", "de_DE.UTF-8"}}, "it", "it", "fr"},
        {"forced language wins and stays", {{"LangNo", "fr"}}, {{"ForceLang", "DE"}}, {}, "de", "de", "de"},
        {"locale LANG", {}, {}, {{"LANG", "de_DE.UTF-8"}}, "de", "de", "fr"},
        {"locale LANG=C", {}, {}, {{"LANG", "C"}}, "en", "en", "fr"},
        {"locale LANGUAGE first", {}, {}, {{"LANGUAGE", "fr_FR"}, {"LANG", "de_DE.UTF-8"}}, "fr", "fr", "fr"},
        {"locale not offered", {}, {}, {{"LANG", "zh_CN.UTF-8"}}, "en", "en", "fr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChildSetup setup;
        setup.scenario = "startup";
        setup.userSettings = c.user;
        setup.userSettings.insert("NoInternet", "true");
        setup.machineSettings = c.machine;
        setup.env = NoLocale();
        for (auto it = c.env.begin(); it != c.env.end(); ++it)
            setup.env.insert(it.key(), it.value());
        const auto out = RunChild(setup);
        EXPECT_EQ(out.value("lang"), c.lang);
        EXPECT_EQ(out.value("LangNo"), c.langNo);
        EXPECT_EQ(out.value("langAfterFr"), c.langAfterFr);
    }
}

TEST(Startup, LanguageList)
{
    ChildSetup setup{"startup", {}, {{"LangNo", "de"}, {"NoInternet", "true"}}, {}, NoLocale()};
    auto out = RunChild(setup);
    EXPECT_EQ(out.value("offered"), "en de fr es ru it pt jp");
    EXPECT_EQ(out.value("forced"), "");
    EXPECT_EQ(out.value("combo"), QString::fromUtf8("English:en|Deutsch:de|Français:fr|Español:es|Italiano:it|"
                                                    "Português:pt|日本語:jp|Русский:ru"))
        << "no Chinese entry: cn is not offered";
    EXPECT_EQ(out.value("comboCurrent"), "de");
    EXPECT_EQ(out.value("comboEnabled"), "1");
    // Every name is drawn with glyphs of some installed font (the Japanese
    // one needs the CJK font scripts/install-deps.sh installs).
    EXPECT_EQ(out.value("comboMissingGlyphs"), "");

    setup.machineSettings = {{"ForceLang", "DE"}};
    setup.userSettings["LangNo"] = "es";
    out = RunChild(setup);
    EXPECT_EQ(out.value("offered"), "de");
    EXPECT_EQ(out.value("forced"), "de");
    EXPECT_EQ(out.value("combo"), "Deutsch:de");
    EXPECT_EQ(out.value("comboEnabled"), "0");
}

TEST(Startup, StyleIconAndApplicationNames)
{
    const auto out = RunChild(
        {"startup", {}, {{"Style", "ZorpaOldStyle"}, {"UIScale", "1"}, {"NoInternet", "true"}}, {}, NoLocale()});
    EXPECT_EQ(out.value("style"), "ModernDarkShadow") << "a stored old style is replaced by the default";
    EXPECT_EQ(out.value("styleScale"), "1") << "the style reports its scale to the application";
    EXPECT_EQ(out.value("windowIconSizes"), "8");
    EXPECT_EQ(out.value("quitOnLastWindowClosed"), "0");
    EXPECT_EQ(out.value("organization"), "ZORPA");

    // A damaged scale falls back to the automatic one instead of reaching
    // the widgets' size computations.
    for (const char* damaged : {"-3", "nan"}) {
        const auto o = RunChild({"startup", {}, {{"UIScale", damaged}, {"NoInternet", "true"}}, {}, NoLocale()});
        EXPECT_EQ(o.value("styleScale"), "1") << damaged;
    }
}

TEST(Startup, NetworkSwitch)
{
    auto out = RunChild({"startup", {}, {{"NoInternet", "true"}}, {}, NoLocale()});
    EXPECT_EQ(out.value("noInternet"), "1");
    EXPECT_EQ(out.value("networkReady"), "0");
    out = RunChild({"startup", {}, {}, {}, NoLocale()});
    EXPECT_EQ(out.value("noInternet"), "0");
    EXPECT_EQ(out.value("networkReady"), "1");
}

TEST(Startup, ParametersComeFromTheProcessCommandLine)
{
    const auto out = RunChild({"startup", {"--console", "word two"}, {{"NoInternet", "true"}}, {}, NoLocale()});
    const QStringList params = out.value("params").split('|');
    ASSERT_EQ(params.size(), 5);
    EXPECT_TRUE(params[0].endsWith("test_app_object"));
    EXPECT_EQ(params.mid(1), (QStringList{"--child", "startup", "--console", "word two"}));
}

TEST(Startup, FileOpenRoutingAroundTheMainWindow)
{
    QTemporaryDir files;
    auto make = [&](const QString& name) {
        QFile f(files.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    };
    const QString before = make("before.png"), after = make("after.png"), arg1 = make("arg1.png");
    const QString folder = files.path(); // a folder is a valid target too
    const QString missing = files.filePath("missing.png");

    ChildSetup setup{"fileopen", {arg1, missing, folder}, {{"NoInternet", "true"}}, {}, NoLocale()};
    setup.env.insert("ZORPA_TEST_BEFORE", before);
    setup.env.insert("ZORPA_TEST_AFTER", after);
    setup.env.insert("ZORPA_TEST_MISSING", missing);
    const auto out = RunChild(setup);
    EXPECT_EQ(out.value("pending"), before) << "a missing file is not kept";
    EXPECT_EQ(out.value("pendingAfterBind"), "");
    EXPECT_EQ(out.value("receivedBeforeLoop"), "") << "events are posted, not sent";
    EXPECT_EQ(out.value("lateConsumed"), "1");
    // Pending first, then the command line's existing words in order, then
    // the request that came after the window was known.
    EXPECT_EQ(out.value("received").split('|'), (QStringList{before, arg1, folder, after}));
    // The missing file of the command line is named in one message once the
    // loop runs; options are no files.
    EXPECT_EQ(out.value("boxesBeforeLoop"), "0");
    const QString boxes = out.value("boxes");
    EXPECT_TRUE(boxes.contains(QDir::toNativeSeparators(missing))) << boxes.toStdString();
    EXPECT_FALSE(boxes.contains("--child")) << boxes.toStdString();
    EXPECT_EQ(boxes.count('|'), 0) << "one message: " << boxes.toStdString();
}
