// PSD save options: see FileSaveOptionsPSD.h.
#include "fileformat/psd/FileSaveOptionsPSD.h"

#include <QCoreApplication>

namespace Zorpa::Document::FileFormat {

FileSaveOptionsPSD::FileSaveOptionsPSD(FileFormatBase* format, int, int type, int used, int lost,
                                       const QString& groupName, uint16_t version, bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName), Version(version)
{
    // The remembered choices come first; the non-raster bit is then added for this document alone,
    // as it is not among the stored settings. The panel is made last, when Kept and BitsPerSample
    // have their values.
    LoadSettings();
    // Groups and the other layer kinds the file holds are kept; the layered
    // check marks non-raster layers lost only when some cannot be held.
    if (!(lost & kLostNonRasterLayers))
        Kept |= kFeatureNonRasterLayers;
    // A negative type is a power of two, so -3 gives 8 << 2 = 32. A positive type counts bytes, so
    // 2 gives 16.
    BitsPerSample = uint16_t(type < 0 ? 8 << (-type - 1) : 8 * type);
    if (withPanel)
        MakePanel(QLatin1String(kPsdSettingsKey));
}

// Runs whenever the options are destroyed, so the choices are remembered even if no save took
// place.
FileSaveOptionsPSD::~FileSaveOptionsPSD() { SaveSettings(); }

// The lists are filled by AttachLayers, so the text is empty before that step.
QString FileSaveOptionsPSD::LostLayersText() const
{
    auto quoted = [](const QStringList& names) {
        QStringList out;
        for (const QString& n : names)
            out << QStringLiteral("'%1'").arg(n);
        return out.join(QStringLiteral(", "));
    };
    QStringList lines;
    if (!LayersWithoutSettings.isEmpty())
        lines << QCoreApplication::translate("FileFormat",
                                             "Adjustment layers saved as empty layers, without their settings: %1")
                     .arg(quoted(LayersWithoutSettings));
    if (!PixelOnlyLayers.isEmpty())
        lines << QCoreApplication::translate("FileFormat", "Layers saved as pixels only: %1")
                     .arg(quoted(PixelOnlyLayers));
    if (!DroppedEffects.empty()) {
        QStringList layers;
        // Both values go into one arg call, so a layer name that itself contains "%2" is not
        // replaced by the effects.
        for (const auto& [layer, effects] : DroppedEffects)
            layers << QStringLiteral("'%1' (%2)").arg(layer, effects.join(QStringLiteral(", ")));
        lines << QCoreApplication::translate("FileFormat",
                                             "Layer effects the file holds once per layer, saved without the "
                                             "later ones of their kind: %1")
                     .arg(layers.join(QStringLiteral(", ")));
    }
    // Joining adds no trailing line break, so no losses give a truly empty string.
    return lines.join(QLatin1Char('\n'));
}

// A key not yet stored counts as true, so everything is kept at first use.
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
    // The keys must match those in LoadSettings, or a choice silently returns to its default.
    SettingsGroupRW group = OpenSettings(QLatin1String(kPsdSettingsKey));
    group.setValue(QStringLiteral("UsedAlpha"), bool(Kept & kFeatureAlpha));
    group.setValue(QStringLiteral("UsedProfile"), bool(Kept & kFeatureProfile));
    group.setValue(QStringLiteral("UsedExif"), bool(Kept & kFeatureExif));
    group.setValue(QStringLiteral("UsedLayers"), bool(Kept & kFeatureLayers));
    group.setValue(QStringLiteral("UsedDocPaths"), bool(Kept & kFeaturePaths));
}

} // namespace Zorpa::Document::FileFormat
