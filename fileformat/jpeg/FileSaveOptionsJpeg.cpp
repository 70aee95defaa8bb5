// JPEG save options: see FileSaveOptionsJpeg.h.
#include "fileformat/jpeg/FileSaveOptionsJpeg.h"

#include <QCoreApplication>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {

// Links the JPEG save choices to the settings group: the constructor loads them and maps the
// colour model to libjpeg's number, and the destructor writes them back. Loading and storing must
// use the same keys, or a choice is lost between two saves.
const char kKey[] = "Jpeg";

int ClampQuality(int q) { return std::clamp(q, 0, 100); }

} // namespace

// ------------------------------------------------------------------ options

FileSaveOptionsJpeg::FileSaveOptionsJpeg(FileFormatBase* format, int colorModel, int used, int lost,
                                         const QString& groupName, bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName)
{
    LoadSettings();
    // A model other than gray or CMYK becomes RGB; the value is derived anew each time and not
    // stored.
    JpegColorSpace = colorModel == kModelGray ? 1 : colorModel == kModelCMYK ? 4 : 2;
    if (withPanel)
        MakePanel(QLatin1String(kKey));
}

FileSaveOptionsJpeg::~FileSaveOptionsJpeg()
{
    SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    group.setValue(QStringLiteral("UsedProfile"), bool(Kept & kFeatureProfile));
    group.setValue(QStringLiteral("UsedExif"), bool(Kept & kFeatureExif));
    group.setValue(QStringLiteral("Quality"), Quality);
}

void FileSaveOptionsJpeg::LoadSettings()
{
    const SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    // The saved planes carry no alpha, so this choice is fixed and has no key in the settings.
    SetUsedAlpha(false);
    SetUsedProfile(group.value(QStringLiteral("UsedProfile"), true).toBool());
    SetUsedExif(group.value(QStringLiteral("UsedExif"), true).toBool());
    // A stored value outside 0..100 (edited by hand, or from another
    // version) is brought into the range libjpeg accepts.
    Quality = ClampQuality(group.value(QStringLiteral("Quality"), 90).toInt());
}

} // namespace Zorpa::Document::FileFormat
