/*
 * Gives the panels one place to read and write application settings, and keeps the last LUT path
 * there under a single key.
 */
#include "adjustpanels/PanelSettings.h"

#include "core/ApplicationSettings.h"
#include "core/SettingsMap.h"

namespace Zorpa::Document {

ISettings* PanelSettingsStore()
{
    if (ISettings* store = ApplicationSettingsStore())
        return store;
    // Made on the first call that finds no application store, then kept, so later calls see
    // earlier writes.
    static SettingsMap local;
    return &local;
}

namespace {
const QString kLastLUTPathKey = QStringLiteral("Filters/LastLUTsPath");
}

QString ForwardSlashes(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

QString LastLUTPath()
{
    const SettingsGroupRW root(PanelSettingsStore(), QString());
    return root.value(kLastLUTPathKey, QString()).toString();
}

void SetLastLUTPath(const QString& path)
{
    SettingsGroupRW root(PanelSettingsStore(), QString());
    // Converted on writing, so LastLUTPath can return the stored text unchanged.
    root.setValue(kLastLUTPathKey, ForwardSlashes(path));
}

} // namespace Zorpa::Document
