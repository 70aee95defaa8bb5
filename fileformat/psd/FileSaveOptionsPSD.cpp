// PSD save options: see FileSaveOptionsPSD.h.
#include "fileformat/psd/FileSaveOptionsPSD.h"

namespace Zorpa::Document::FileFormat {

FileSaveOptionsPSD::FileSaveOptionsPSD(FileFormatBase* format, int, int type, int used, int lost,
                                       const QString& groupName, uint16_t version, bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName), Version(version)
{
    LoadSettings();
    // Groups and the other layer kinds the file holds are kept; the layered
    // check marks non-raster layers lost only when some cannot be held.
    if (!(lost & kLostNonRasterLayers))
        Kept |= kFeatureNonRasterLayers;
    BitsPerSample = uint16_t(type < 0 ? 8 << (-type - 1) : 8 * type);
    if (withPanel)
        MakePanel(QLatin1String(kPsdSettingsKey));
}

FileSaveOptionsPSD::~FileSaveOptionsPSD() { SaveSettings(); }

void FileSaveOptionsPSD::LoadSettings()
{
    const SettingsGroupRW group = OpenSettings(QLatin1String(kPsdSettingsKey));
    SetUsedAlpha(group.value(QStringLiteral("UsedAlpha"), true).toBool());
    SetUsedProfile(group.value(QStringLiteral("UsedProfile"), true).toBool());
    SetUsedExif(group.value(QStringLiteral("UsedExif"), true).toBool());
    SetUsedLayers(group.value(QStringLiteral("UsedLayers"), true).toBool());
    SetUsedDocPaths(group.value(QStringLiteral("UsedDocPaths"), true).toBool());
}

void FileSaveOptionsPSD::SaveSettings()
{
    SettingsGroupRW group = OpenSettings(QLatin1String(kPsdSettingsKey));
    group.setValue(QStringLiteral("UsedAlpha"), bool(Kept & kFeatureAlpha));
    group.setValue(QStringLiteral("UsedProfile"), bool(Kept & kFeatureProfile));
    group.setValue(QStringLiteral("UsedExif"), bool(Kept & kFeatureExif));
    group.setValue(QStringLiteral("UsedLayers"), bool(Kept & kFeatureLayers));
    group.setValue(QStringLiteral("UsedDocPaths"), bool(Kept & kFeaturePaths));
}

} // namespace Zorpa::Document::FileFormat
