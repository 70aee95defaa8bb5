// The application core's free functions that work without the application
// object: interface-language detection from the locale variables, the window
// icon from the compiled-in images, the process's command line, and the
// hook set with its defaults.
#include "core/ApplicationHooks.h"
#include "core/ZorpaApplication.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using namespace Zorpa;

namespace {

// Sets the four locale variables for one case and restores them afterwards.
class LocaleEnv
{
public:
    LocaleEnv()
    {
        for (const char* n : kNames)
            saved[n] = qEnvironmentVariableIsSet(n) ? std::optional<QByteArray>(qgetenv(n)) : std::nullopt;
    }
    ~LocaleEnv()
    {
        for (const auto& [n, v] : saved)
            v ? qputenv(n.c_str(), *v) : qunsetenv(n.c_str());
    }
    void Set(const char* language, const char* lcAll, const char* lcMessages, const char* lang)
    {
        const char* values[] = {language, lcAll, lcMessages, lang};
        for (int i = 0; i < 4; ++i)
            values[i] ? qputenv(kNames[i], values[i]) : qunsetenv(kNames[i]);
    }

private:
    static constexpr const char* kNames[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<QByteArray>> saved;
};

} // namespace

TEST(DetectUiLanguage, LocaleVariablesInOrder)
{
    const struct
    {
        const char *language, *lcAll, *lcMessages, *lang;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {"fr_FR", nullptr, nullptr, "de_DE.UTF-8", "fr"},
        {nullptr, "es_ES.UTF-8", "it_IT", "de_DE", "es"},
        {nullptr, nullptr, "it_IT.UTF-8", "de_DE", "it"},
        {"fr", nullptr, nullptr, "pt_BR.UTF-8", "fr"},   // a list of one language
        {"de_de", nullptr, nullptr, "ru_RU", "ru"},      // country must be upper case
        {"DE_DE", nullptr, nullptr, nullptr, "en"},      // language must be lower case
        {"de-DE.utf8", nullptr, nullptr, nullptr, "en"}, // "_" required
        {"", "", "", "ja_JP", "ja"},                     // empty values are skipped; any code passes
        {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
        // LANGUAGE as the priority list: its first offered language.
        {"fr:en", nullptr, nullptr, "de_DE.UTF-8", "fr"},
        {"pt_PT:pt:en", nullptr, nullptr, nullptr, "pt"},
        {"cn:ko:it", nullptr, nullptr, "de_DE.UTF-8", "it"}, // not offered: the next entry
        {"ja:en", nullptr, nullptr, nullptr, "jp"},          // Japanese is offered as "jp"
        {"en:fr", nullptr, nullptr, "de_DE.UTF-8", "en"},
        {"de_de:ru", nullptr, nullptr, nullptr, "ru"},    // a malformed entry is passed over
        {"ko:zh", nullptr, nullptr, "es_ES.UTF-8", "es"}, // none offered: the other variables
        {"::", "it_IT.UTF-8", nullptr, nullptr, "it"},
    };
    LocaleEnv env;
    for (const auto& c : cases) {
        env.Set(c.language, c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(DetectUiLanguage(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

// The list is read against the languages the program offers.
TEST(DetectUiLanguage, ListEntriesAgainstTheOfferedLanguages)
{
    LocaleEnv env;
    env.Set("fr:de:en", nullptr, nullptr, nullptr);
    EXPECT_EQ(DetectUiLanguage(QStringLiteral("en de")), "de");
    EXPECT_EQ(DetectUiLanguage(QStringLiteral("ru")), "en"); // none of the list: the other variables, then "en"
    // A code is matched whole, not as part of another ("fr" is not in "free").
    EXPECT_EQ(DetectUiLanguage(QStringLiteral("free de")), "de");
}

TEST(LoadApplicationIcon, EverySizeFromTheResources)
{
    // The application object registers the images; a bare QApplication has
    // them too, because core's resources are linked in.
    Q_INIT_RESOURCE(zorpa_appicon);
    const QIcon icon = LoadApplicationIcon();
    QList<int> sizes;
    for (const QSize& s : icon.availableSizes()) {
        EXPECT_EQ(s.width(), s.height());
        sizes << s.width();
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (QList<int>{16, 24, 32, 48, 64, 96, 128, 256}));
    // Each size is the image of that size, not a scaled one.
    const QImage img = icon.pixmap(48, 48).toImage();
    EXPECT_EQ(img.size(), QSize(48, 48));
    EXPECT_EQ(img, QImage(":/appicon/Resources/Velmoria_48x48.png").convertToFormat(img.format()));
}

TEST(ProcessCommandLine, KeepsWordsTakenOutOfTheArgumentVector)
{
    // The test main hands argv to GoogleTest first, which takes its own
    // options out; the process's command line still has every word.
    const QStringList words = ReadProcessCommandLine();
    const QStringList args = QCoreApplication::arguments();
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(words.first(), args.first());
    int next = 0;
    for (const QString& w : words)
        if (next < args.size() && w == args[next])
            ++next;
    EXPECT_EQ(next, args.size()) << "the argument vector is a subsequence of the command line";
    EXPECT_GE(words.size(), args.size());
}

TEST(ApplicationObjectAbsent, LanguageFallsBackToEnglish)
{
    ASSERT_EQ(ZorpaApplication::instance(), nullptr);
    EXPECT_EQ(CurrentLanguageOrDefault(), "en");
}

TEST(ApplicationHooks, InstalledSetKeepsDefaultsForMissingMembers)
{
    ApplicationHooks mine;
    int calls = 0;
    mine.messageBox = [&calls](int, const QString&, const QString&, int, QWidget*) { return ++calls; };
    SetApplicationHooks(mine);
    const ApplicationHooks& h = GetApplicationHooks();
    ASSERT_TRUE(h.normalizeStyleName && h.createStyle && h.defaultUiScale && h.setStyleScale);
    EXPECT_EQ(h.messageBox(0, "t", "m", 0, nullptr), 1);
    EXPECT_DOUBLE_EQ(h.defaultUiScale(), 1.0);
    ResetApplicationHooks();
    EXPECT_EQ(calls, 1);
}
