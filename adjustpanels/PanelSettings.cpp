#include "adjustpanels/PanelSettings.h"

#include "core/ApplicationSettings.h"
#include "core/SettingsMap.h"

namespace Zorpa::Document {

ISettings* PanelSettingsStore()
{
    if (ISettings* store = ApplicationSettingsStore())
        return store;
    static SettingsMap local;
    return &local;
}

} // namespace Zorpa::Document
