// TGA save options: see FileSaveOptionsTGA.h.
#include "fileformat/tga/FileSaveOptionsTGA.h"

#include <QCoreApplication>

namespace Zorpa::Document::FileFormat {

namespace {
const char kKey[] = "TGA";
}

FileSaveOptionsTGA::FileSaveOptionsTGA(FileFormatBase* format, int colorModel, int used, int lost,
                                       const QString& groupName, bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName), ColorModel(colorModel)
{
    {
        const SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
        // Without stored settings alpha is kept and the other three options are off.
        SetUsedAlpha(group.value(QStringLiteral("UsedAlpha"), true).toBool());
        Compress = group.value(QStringLiteral("Compress"), false).toBool();
        Flipped = group.value(QStringLiteral("Flipped"), false).toBool();
        Packed = group.value(QStringLiteral("Packed"), false).toBool();
    }
    // The panel is made last, once the stored values are in the fields.
    if (withPanel)
        MakePanel(QLatin1String(kKey));
}

// The choices are stored whenever the object is destroyed, even if nothing was saved with it, and
// become the starting values of the next options object for the same group. Alpha is taken from
// the Kept bits, as it has no field of its own.
FileSaveOptionsTGA::~FileSaveOptionsTGA()
{
    SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    group.setValue(QStringLiteral("UsedAlpha"), bool(Kept & kFeatureAlpha));
    group.setValue(QStringLiteral("Compress"), bool(Compress));
    group.setValue(QStringLiteral("Flipped"), bool(Flipped));
    group.setValue(QStringLiteral("Packed"), bool(Packed));
}

} // namespace Zorpa::Document::FileFormat
