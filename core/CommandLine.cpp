// Command-line options of the stand-alone program: "--console", "--version",
// "--locations", "--qt" and "--help".
//
// A Linux process already has its standard streams wherever its starter put
// them (terminal, file or pipe), so there is no console to attach or create:
// EnsureConsole only records that the user asked for one, and the logger then
// copies its lines to the standard error stream.
#include "core/CommandLine.h"

#include "core/Locations.h"
#include "core/ProductInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace Zorpa {

namespace {

std::atomic<bool> g_console{false};

void PrintLine(const std::string& s)
{
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
}

std::string Utf8(const QString& s) { return s.toStdString(); }

void PrintLocations()
{
    for (int id = 0; id <= Locations::LastDir; ++id) {
        if (!Locations::IsValidId(id))
            continue;
        const std::string name = Utf8(Locations::DirName(id));
        PrintLine(fmt::format("k = {}, n = {}", id, name));
        const QStringList list = Locations::dirs(id);
        if (list.size() == 1) {
            PrintLine(fmt::format("Dir::{:s} = {:s}", name, Utf8(list.first())));
        } else {
            PrintLine(fmt::format("Dir::{:s} = [", name));
            for (const QString& d : list)
                PrintLine(fmt::format("  {:s}", Utf8(d)));
            PrintLine("]");
        }
    }
}

void PrintQtPaths()
{
    static const struct
    {
        const char* name;
        int location;
    } kPaths[] = {
        {"PrefixPath", 0},
        {"DocumentationPath", 1},
        {"HeadersPath", 2},
        {"LibrariesPath", 3},
        {"LibraryExecutablesPath", 4},
        {"BinariesPath", 5},
        {"PluginsPath", 6},
        {"ImportsPath", 7},
        {"Qml2ImportsPath", 8},
        {"ArchDataPath", 9},
        {"DataPath", 10},
        {"TranslationsPath", 11},
        {"ExamplesPath", 12},
        {"TestsPath", 13},
        {"SettingsPath", 100},
    };
    PrintLine("QLibraryInfo paths:");
    for (const auto& p : kPaths) {
        const QString folder = QLibraryInfo::location(QLibraryInfo::LibraryLocation(p.location));
        PrintLine(fmt::format("{:s} => {:s}", p.name, Utf8(folder)));
    }
}

} // namespace

bool TakeOption(int& argc, char** argv, const char* option)
{
    if (argc <= 1 || !argv || !option)
        return false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], option) == 0) {
            // Rotate the found word to the end: the vector keeps every
            // pointer (nothing is freed), Qt just sees one word fewer.
            char* found = argv[i];
            for (int k = i; k < argc - 1; ++k)
                argv[k] = argv[k + 1];
            argv[argc - 1] = found;
            --argc;
            return true;
        }
    }
    return false;
}

void RedirectStdStreams()
{
    // Nothing to rebind: the standard streams already lead to the terminal,
    // file or pipe the process was started with.
}

void EnsureConsole()
{
    g_console.store(true);
    RedirectStdStreams();
}

bool HasConsole() { return g_console.load() || ::isatty(STDERR_FILENO) == 1; }

bool ConsoleAsked() { return g_console.load(); }

const char* UsageText()
{
    return "Usage: Velmoria_64 [options] [picture files...]\n"
           "Opens the editor window; picture files named here are opened in it.\n"
           "\n"
           "Options:\n"
           "  -h, --help     print this text and exit\n"
           "  --version      print the program's version and exit\n"
           "  --locations    print the program's standard folders and exit\n"
           "  --qt           print the Qt library paths and exit\n"
           "  --console      also write the log lines to the standard error stream\n"
           "\n"
           "Qt's own options (-platform, -style, -display ...) are passed on to Qt.\n";
}

bool HandleHelpOption(int& argc, char** argv)
{
    if (!TakeOption(argc, argv, "--help") && !TakeOption(argc, argv, "-h"))
        return false;
    const char* text = UsageText();
    std::fwrite(text, 1, std::strlen(text), stdout);
    std::fflush(stdout);
    return true;
}

bool IsUnknownOption(const char* word) { return word && word[0] == '-' && !QFileInfo::exists(QFile::decodeName(word)); }

const char* FirstUnknownOption(int argc, char** argv)
{
    // The options Qt's application objects and its X11 and Wayland platforms
    // take from the command line (also written with "--"), and whether the
    // next word is their value. "-style=fusion" and the like carry theirs.
    static const struct
    {
        const char* name;
        bool value;
    } kQtOptions[] = {
        {"-platform", true},
        {"-platformpluginpath", true},
        {"-platformtheme", true},
        {"-plugin", true},
        {"-qwindowgeometry", true},
        {"-qwindowtitle", true},
        {"-qwindowicon", true},
        {"-geometry", true},
        {"-title", true},
        {"-icon", true},
        {"-session", true},
        {"-display", true},
        {"-name", true},
        {"-visual", true},
        {"-style", true},
        {"-stylesheet", true},
        {"-reverse", false},
        {"-widgetcount", false},
        {"-sync", false},
        {"-nograb", false},
        {"-dograb", false},
        {"-testability", false},
    };
    for (int i = 1; argv && i < argc; ++i) {
        const char* word = argv[i];
        if (!IsUnknownOption(word))
            continue;
        std::string option(word);
        if (option.rfind("--", 0) == 0)
            option.erase(0, 1);
        const size_t equals = option.find('=');
        const std::string name = option.substr(0, equals);
        bool known = name == "-qmljsdebugger";
        for (const auto& q : kQtOptions) {
            if (name != q.name)
                continue;
            known = true;
            if (q.value && equals == std::string::npos)
                ++i;
            break;
        }
        if (!known)
            return word;
    }
    return nullptr;
}

int RefuseUnknownOption(const char* word)
{
    std::fprintf(stderr, "Velmoria_64: unknown option \"%s\"\n\n%s", word, UsageText());
    std::fflush(stderr);
    return 2;
}

bool ParseCommandLine(int& argc, char**& argv)
{
    if (TakeOption(argc, argv, "--console"))
        EnsureConsole();

    bool handled = false;
    if (TakeOption(argc, argv, "--version")) {
        EnsureConsole();
        PrintLine(Utf8(GetProductVersionFull()));
        handled = true;
    } else if (TakeOption(argc, argv, "--locations")) {
        EnsureConsole();
        PrintLocations();
        handled = true;
    } else if (TakeOption(argc, argv, "--qt")) {
        EnsureConsole();
        PrintQtPaths();
        handled = true;
    }
    if (handled)
        std::fflush(stdout);
    return handled;
}

} // namespace Zorpa
