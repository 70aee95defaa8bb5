// PNG save options: see FileSaveOptionsPNG.h.
#include "fileformat/png/FileSaveOptionsPNG.h"

#include <QCoreApplication>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {
// Keeps the user's PNG save choices between saves: the constructor loads them from the settings
// group and the destructor stores them again, so what one options object ends with is what the
// next one starts from. The bit depth is left out of this and follows the type passed in.
const char kKey[] = "PNG";
} // namespace

FileSaveOptionsPNG::FileSaveOptionsPNG(FileFormatBase* format, int, int type, int used, int lost,
                                       const QString& groupName, bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName)
{
    // Loaded before the panel is made, so the fields already hold the stored choices by then.
    LoadSettings();
    BitDepth = type == kType16 ? 16 : 8;
    if (withPanel)
        MakePanel(QLatin1String(kKey));
}

void FileSaveOptionsPNG::LoadSettings()
{
    const SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    SetUsedAlpha(group.value(QStringLiteral("UsedAlpha"), true).toBool());
    SetUsedProfile(group.value(QStringLiteral("UsedProfile"), true).toBool());
    SetUsedExif(group.value(QStringLiteral("UsedExif"), true).toBool());
    Interlaced = group.value(QStringLiteral("Interlaced"), false).toBool();
    Resolution = group.value(QStringLiteral("Resolution"), true).toBool();
    const int level = group.value(QStringLiteral("Compression"), 6).toInt();
    // Brings a stored number into the zlib range: 12 becomes 9, and -1 becomes 0.
    Compression = level > 8 ? 9 : level <= 0 ? 0 : level;
}

FileSaveOptionsPNG::~FileSaveOptionsPNG()
{
    // Stores the choices whenever an options object is destroyed, whether or not a save took
    // place.
    SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    group.setValue(QStringLiteral("UsedAlpha"), bool(Kept & kFeatureAlpha));
    group.setValue(QStringLiteral("UsedProfile"), bool(Kept & kFeatureProfile));
    group.setValue(QStringLiteral("UsedExif"), bool(Kept & kFeatureExif));
    group.setValue(QStringLiteral("Interlaced"), Interlaced);
    group.setValue(QStringLiteral("Resolution"), Resolution);
    group.setValue(QStringLiteral("Compression"), Compression);
}

} // namespace Zorpa::Document::FileFormat
