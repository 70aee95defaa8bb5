// uiprobe's command families. Each source file of the tool registers the
// families it serves with a static UiProbeCommand object; main() picks the one
// named by the first argument and passes it the remaining arguments.
#pragma once

#include <QStringList>

#include <functional>

namespace UiProbe {

using CommandFunction = std::function<int(const QStringList& args)>;

struct UiProbeCommand
{
    UiProbeCommand(const char* name, const char* usage, CommandFunction run);
};

// Prints "uiprobe: TEXT" on stderr and returns 1.
int Refuse(const QString& text);

} // namespace UiProbe
