// The engine's in-process filter entry (exported as slave_ENTRYPOINT) and the
// hooks of the program around it.
#pragma once

#include <cstdint>
#include <functional>

class PluginUI;

namespace Zorpa {
class ZorpaApplication;
}

namespace Zorpa::Engine {

void FilterEntry(int16_t selector, void* record, intptr_t* data, int16_t* result);

// What the program adds around the entry: the widget library's hooks before
// each application object, its set-up after, the about box, whether the
// windowless run shows its progress window, and a look at the shown window.
struct EngineHooks
{
    std::function<void()> beforeApplication;
    std::function<void(ZorpaApplication&)> afterApplication;
    std::function<void()> showAbout;
    std::function<void(PluginUI&)> windowShown;
    bool showProgress = true;
};
EngineHooks& Hooks();

} // namespace Zorpa::Engine
