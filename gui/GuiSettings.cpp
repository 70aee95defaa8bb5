/*
 * Picks the settings store anew at each call, so the fallback map serves only while no application
 * object exists.
 */
#include "gui/GuiSettings.h"

#include "core/SettingsMap.h"
#include "core/ZorpaApplication.h"

namespace Zorpa::GUI {

ISettings* GuiSettingsStore()
{
    if (ZorpaApplication* app = ZorpaApplication::instance())
        return app->SettingsStore();
    static SettingsMap fallback;
    return &fallback;
}

SettingsGroupRW GuiSettingsGroup(const QString& name) { return SettingsGroupRW(GuiSettingsStore(), name); }

} // namespace Zorpa::GUI
