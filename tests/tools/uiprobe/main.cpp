// uiprobe: the editor's main window form on the command line. The command
// families are registered by the other files of this folder:
//   uiprobe FAMILY ARGS...
#include "UiProbe.h"

#include <QApplication>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace UiProbe {

namespace {

struct Entry
{
    std::string usage;
    CommandFunction run;
};

std::map<std::string, Entry>& Commands()
{
    static std::map<std::string, Entry> commands;
    return commands;
}

} // namespace

UiProbeCommand::UiProbeCommand(const char* name, const char* usage, CommandFunction run)
{
    Commands()[name] = Entry{usage, std::move(run)};
}

int Refuse(const QString& text)
{
    std::fprintf(stderr, "uiprobe: %s\n", qPrintable(text));
    return 1;
}

} // namespace UiProbe

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    auto& commands = UiProbe::Commands();
    if (args.isEmpty() || commands.find(args.first().toStdString()) == commands.end()) {
        std::fprintf(stderr, "usage:\n");
        for (const auto& [name, entry] : commands)
            std::fprintf(stderr, "  uiprobe %s %s\n", name.c_str(), entry.usage.c_str());
        return 2;
    }
    const auto& entry = commands[args.takeFirst().toStdString()];
    return entry.run(args);
}
