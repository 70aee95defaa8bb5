// BMP save options: see FileSaveOptionsBMP.h.
#include "fileformat/bmp/FileSaveOptionsBMP.h"

#include <QCoreApplication>

namespace Zorpa::Document::FileFormat {

namespace {
const char kKey[] = "BMP";

// Both masks must hold the alpha bit: a picture without alpha in Used stays at the smaller depth
// even when Kept asks for it.
bool AlphaKept(const FileSaveOptionsBase& o) { return (o.Used & kFeatureAlpha) && (o.Kept & kFeatureAlpha); }
} // namespace

FileSaveOptionsBMP::FileSaveOptionsBMP(FileFormatBase* format, int colorModel, int used, int lost,
                                       const QString& groupName, bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName), ColorModel(colorModel)
{
    {
        // The inner block destroys the group before MakePanel() runs.
        const SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
        SetUsedAlpha(group.value(QStringLiteral("UsedAlpha"), true).toBool());
        Compress = group.value(QStringLiteral("Compress"), false).toBool();
        Flipped = group.value(QStringLiteral("Flipped"), false).toBool();
    }
    // With alpha kept, grey goes out at 32 bits; Save() then ignores Compress, since it run-length
    // codes only 8-bit rows.
    if (colorModel == kModelGray) {
        CompressAllowed = true;
        BitDepth = AlphaKept(*this) ? 32 : 8;
    } else if (colorModel >= kModelRGB && colorModel <= kModelIndexed) {
        Compress = false;
        CompressAllowed = false;
        BitDepth = AlphaKept(*this) ? 32 : 24;
    } else {
        Compress = false;
        CompressAllowed = false;
        // Save() accepts 8, 24 and 32 only, so with depth 0 it returns false.
        BitDepth = 0;
    }
    if (withPanel)
        MakePanel(QLatin1String(kKey));
}

FileSaveOptionsBMP::~FileSaveOptionsBMP()
{
    // The choices are stored whenever the object is destroyed, whether or not a save took place.
    SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    group.setValue(QStringLiteral("UsedAlpha"), bool(Kept & kFeatureAlpha));
    group.setValue(QStringLiteral("Compress"), Compress);
    group.setValue(QStringLiteral("Flipped"), Flipped);
}

} // namespace Zorpa::Document::FileFormat
