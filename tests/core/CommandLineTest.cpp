// Command-line options: option removal by rotation, which information option
// acts, and the exact text each one prints (standard output captured).
#include "core/CommandLine.h"
#include "core/Locations.h"

#include "LoggerTestSupport.h"

#include <QLibraryInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Zorpa;
using ZorpaTest::EnvGuard;
using ZorpaTest::ScratchHome;
using ZorpaTest::StdoutCapture;

namespace {

// An argument vector that owns its words, like the one main receives.
struct Args
{
    explicit Args(std::vector<std::string> w) : words(std::move(w))
    {
        for (std::string& s : words)
            ptrs.push_back(s.data());
        ptrs.push_back(nullptr);
        argc = int(words.size());
        argv = ptrs.data();
    }
    std::vector<std::string> Visible() const { return std::vector<std::string>(argv, argv + argc); }
    std::vector<std::string> All() const { return std::vector<std::string>(argv, argv + words.size()); }

    std::vector<std::string> words;
    std::vector<char*> ptrs;
    int argc;
    char** argv;
};

using Words = std::vector<std::string>;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

} // namespace

TEST(TakeOption, RotatesTheFirstOccurrenceToTheEnd)
{
    struct Case
    {
        Words in;
        const char* option;
        bool found;
        Words visible;
        Words all;
    };
    const Case cases[] = {
        {{"exe", "a", "--x", "b"}, "--x", true, {"exe", "a", "b"}, {"exe", "a", "b", "--x"}},
        {{"exe", "--x"}, "--x", true, {"exe"}, {"exe", "--x"}},
        {{"exe", "--x", "f", "--x"}, "--x", true, {"exe", "f", "--x"}, {"exe", "f", "--x", "--x"}},
        {{"exe", "a"}, "--x", false, {"exe", "a"}, {"exe", "a"}},
        {{"exe", "--X"}, "--x", false, {"exe", "--X"}, {"exe", "--X"}},       // case-sensitive
        {{"exe", "--x=1"}, "--x", false, {"exe", "--x=1"}, {"exe", "--x=1"}}, // whole word only
        {{"--x"}, "--x", false, {"--x"}, {"--x"}},                            // the program's name is not searched
        {{"exe"}, "--x", false, {"exe"}, {"exe"}},
    };
    for (const Case& c : cases) {
        Args a(c.in);
        EXPECT_EQ(TakeOption(a.argc, a.argv, c.option), c.found) << c.in.size();
        EXPECT_EQ(a.Visible(), c.visible);
        EXPECT_EQ(a.All(), c.all);
    }
    int zero = 0;
    EXPECT_FALSE(TakeOption(zero, nullptr, "--x"));
}

TEST(ParseCommandLine, VersionAndPrecedence)
{
    struct Case
    {
        Words in;
        bool handled;
        std::string out;
        Words left;
    };
    const Case cases[] = {
        {{"exe", "--version"}, true, "21.1.4073.30478 app (64bit)\n", {"exe"}},
        {{"exe", "--qt", "--version"}, true, "21.1.4073.30478 app (64bit)\n", {"exe", "--qt"}},
        {{"exe", "--console", "--version", "--locations"},
         true,
         "21.1.4073.30478 app (64bit)\n",
         {"exe", "--locations"}},
        {{"exe", "--Version", "file.png"}, false, "", {"exe", "--Version", "file.png"}},
        {{"exe", "--console", "file.png"}, false, "", {"exe", "file.png"}},
        {{"exe"}, false, "", {"exe"}},
    };
    for (const Case& c : cases) {
        Args a(c.in);
        StdoutCapture capture;
        const bool handled = ParseCommandLine(a.argc, a.argv);
        const std::string out = capture.Take();
        EXPECT_EQ(handled, c.handled) << c.in.size();
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(a.Visible(), c.left);
    }
    // "--console" was accepted above: the logger now copies its lines to the
    // standard error stream.
    EXPECT_TRUE(HasConsole());
}

TEST(HandleHelpOption, PrintsTheUsageOfEveryOptionAndTakesTheWord)
{
    struct Case
    {
        Words in;
        bool handled;
        Words left;
    };
    const Case cases[] = {
        {{"exe", "--help"}, true, {"exe"}},
        {{"exe", "-h", "file.png"}, true, {"exe", "file.png"}},
        {{"exe", "--version", "--help"}, true, {"exe", "--version"}},
        {{"exe", "--Help"}, false, {"exe", "--Help"}},
        {{"exe", "file.png"}, false, {"exe", "file.png"}},
    };
    for (const Case& c : cases) {
        Args a(c.in);
        StdoutCapture capture;
        EXPECT_EQ(HandleHelpOption(a.argc, a.argv), c.handled) << c.in.back();
        const std::string out = capture.Take();
        EXPECT_EQ(a.Visible(), c.left);
        EXPECT_EQ(out, c.handled ? std::string(UsageText()) : std::string());
    }
    // Every option the program takes is named in the text.
    const std::string usage = UsageText();
    for (const char* option : {"--help", "-h,", "--version", "--locations", "--qt", "--console"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(usage.rfind("Usage: Velmoria_64 ", 0), 0u);
}

// Before Qt has taken its own options (a start without a display), Qt's
// options and the values they take are passed over; the first other word
// that looks like an option and names no file is the mistyped one.
TEST(FirstUnknownOption, PassesOverQtsOptionsAndTheirValues)
{
    const struct
    {
        Words in;
        const char* unknown; // nullptr: none
    } cases[] = {
        {{"exe"}, nullptr},
        {{"exe", "photo.jpg"}, nullptr},
        {{"exe", "--bogus"}, "--bogus"},
        {{"exe", "--Help"}, "--Help"},
        {{"exe", "-platform", "offscreen", "-x", "a.png"}, "-x"},
        {{"exe", "-display", ":1", "-style=fusion", "--reverse", "a.png"}, nullptr},
        {{"exe", "--platform", "-odd-value", "b.png"}, nullptr},
        {{"exe", "-stylesheet", "s.qss", "-qmljsdebugger=port:1", "-sync", "-y"}, "-y"},
        {{"exe", "-", "-platformbogus"}, "-"},
        {{"exe", "a.png", "-style"}, nullptr},
    };
    for (const auto& c : cases) {
        Args a(c.in);
        const char* found = FirstUnknownOption(a.argc, a.argv);
        if (!c.unknown)
            EXPECT_EQ(found, nullptr) << c.in.back() << ": " << found;
        else
            EXPECT_STREQ(found, c.unknown) << c.in.back();
    }
    // A word that names an existing file is a file, whatever it starts with.
    const std::string dashFile = ::testing::TempDir() + "-dash-named.png";
    ASSERT_NE(std::fopen(dashFile.c_str(), "w"), nullptr);
    EXPECT_FALSE(IsUnknownOption(dashFile.c_str()));
    EXPECT_TRUE(IsUnknownOption("-no-such-file"));
    EXPECT_FALSE(IsUnknownOption("plain.png"));
    std::remove(dashFile.c_str());
}

TEST(ParseCommandLine, LocationsListing)
{
    EnvGuard env{"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"};
    ScratchHome home;
    home.Enter(/*settings=*/false);

    Args a({"exe", "--locations"});
    StdoutCapture capture;
    ASSERT_TRUE(ParseCommandLine(a.argc, a.argv));
    const std::vector<std::string> lines = Lines(capture.Take());

    // Rebuild the expected listing from the folder lists, in id order: each
    // location's id and name, then its folders.
    std::vector<std::string> expected;
    for (int id = 0; id <= 22; ++id) {
        if (id == 5)
            continue; // no such location
        const std::string name = Locations::DirName(id).toStdString();
        const QStringList dirs = Locations::dirs(id);
        expected.push_back("k = " + std::to_string(id) + ", n = " + name);
        if (dirs.size() == 1) {
            expected.push_back("Dir::" + name + " = " + dirs.first().toStdString());
        } else {
            expected.push_back("Dir::" + name + " = [");
            for (const QString& d : dirs)
                expected.push_back("  " + d.toStdString());
            expected.push_back("]");
        }
    }
    EXPECT_EQ(lines, expected);

    // Spot checks in the printed text itself.
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    // The Config location has no folders: its id line, then only the opening
    // and closing lines. The Log location has one folder: one line after its
    // id line.
    const auto config = at("Dir::Config = [");
    ASSERT_LT(size_t(config) + 1, lines.size());
    ASSERT_GT(config, 0);
    EXPECT_EQ(lines[size_t(config) - 1].rfind("k = ", 0), 0u);
    EXPECT_EQ(lines[size_t(config) + 1], "]");
    const auto log = at("Dir::Log = " + home.logDir().toStdString());
    ASSERT_LT(log, long(lines.size()));
    ASSERT_GT(log, 0);
    EXPECT_EQ(lines[size_t(log) - 1], "k = 4, n = Log");
}

TEST(ParseCommandLine, QtLibraryPaths)
{
    Args a({"exe", "--qt", "image.png"});
    StdoutCapture capture;
    ASSERT_TRUE(ParseCommandLine(a.argc, a.argv));
    const std::vector<std::string> lines = Lines(capture.Take());
    EXPECT_EQ(a.Visible(), (Words{"exe", "image.png"}));

    const struct
    {
        const char* name;
        QLibraryInfo::LibraryLocation loc;
    } paths[] = {
        {"PrefixPath", QLibraryInfo::PrefixPath},
        {"DocumentationPath", QLibraryInfo::DocumentationPath},
        {"HeadersPath", QLibraryInfo::HeadersPath},
        {"LibrariesPath", QLibraryInfo::LibrariesPath},
        {"LibraryExecutablesPath", QLibraryInfo::LibraryExecutablesPath},
        {"BinariesPath", QLibraryInfo::BinariesPath},
        {"PluginsPath", QLibraryInfo::PluginsPath},
        {"ImportsPath", QLibraryInfo::ImportsPath},
        {"Qml2ImportsPath", QLibraryInfo::Qml2ImportsPath},
        {"ArchDataPath", QLibraryInfo::ArchDataPath},
        {"DataPath", QLibraryInfo::DataPath},
        {"TranslationsPath", QLibraryInfo::TranslationsPath},
        {"ExamplesPath", QLibraryInfo::ExamplesPath},
        {"TestsPath", QLibraryInfo::TestsPath},
        {"SettingsPath", QLibraryInfo::SettingsPath},
    };
    std::vector<std::string> expected{"QLibraryInfo paths:"};
    for (const auto& p : paths)
        expected.push_back(std::string(p.name) + " => " + QLibraryInfo::location(p.loc).toStdString());
    EXPECT_EQ(lines, expected);
}
