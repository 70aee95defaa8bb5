// The window-system answers without the painting library: see WindowSystem.h.
#include "core/WindowSystem.h"

#include <QVariant>

namespace Zorpa::WindowSystem {

namespace {
// Set during static initialisation, read afterwards only.
const Services* g_services = nullptr;

const Services* WithApplication() { return g_services && g_services->guiApplication() ? g_services : nullptr; }
} // namespace

void Install(const Services* services) { g_services = services; }

bool GuiApplication() { return WithApplication() != nullptr; }

QString PlatformName()
{
    const Services* s = WithApplication();
    return s ? s->platformName() : QString();
}

int ScreenCount()
{
    const Services* s = WithApplication();
    return s ? s->screenCount() : 0;
}

bool HasFocusWindow()
{
    const Services* s = WithApplication();
    return s && s->hasFocusWindow();
}

void SetBusyCursor(bool busy)
{
    if (const Services* s = WithApplication())
        s->setBusyCursor(busy);
}

QString KeySequenceText(const QVariant& value)
{
    // Without the painting library no key sequence can have been made.
    return g_services ? g_services->keySequenceText(value) : value.toString();
}

} // namespace Zorpa::WindowSystem
