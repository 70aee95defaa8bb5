// WebP save options: see FileSaveOptionsWebp.h.
#include "fileformat/webp/FileSaveOptionsWebp.h"

#include <QCoreApplication>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {
// Names both the settings group and the panel; changing it would leave previously stored choices
// unread, so the defaults would apply.
const char kKey[] = "Webp";
} // namespace

FileSaveOptionsWebp::FileSaveOptionsWebp(FileFormatBase* format, int, int, int used, int lost, const QString& groupName,
                                         bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName)
{
    LoadSettings();
    if (withPanel)
        MakePanel(QLatin1String(kKey));
}

// Every instance writes its group back when destroyed, even if nothing was changed, so with
// several alive the last one destroyed decides what is stored.
FileSaveOptionsWebp::~FileSaveOptionsWebp() { SaveSettings(); }

void FileSaveOptionsWebp::LoadSettings()
{
    const SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    SetUsedAlpha(true); // alpha is always kept: no setting for it
    SetUsedProfile(group.value(QStringLiteral("UsedProfile"), true).toBool());
    SetUsedExif(group.value(QStringLiteral("UsedExif"), true).toBool());
    Lossless = group.value(QStringLiteral("Lostless"), false).toBool();
    // A missing key gives 75, text that is no number gives 0, and 250 is cut to 100.
    Quality = std::min(group.value(QStringLiteral("Quality"), 75u).toUInt(), 100u);
}

void FileSaveOptionsWebp::SaveSettings()
{
    SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    // The cast stores a plain true or false instead of the mask bit's numeric value.
    group.setValue(QStringLiteral("UsedProfile"), bool(Kept & kFeatureProfile));
    group.setValue(QStringLiteral("UsedExif"), bool(Kept & kFeatureExif));
    group.setValue(QStringLiteral("Quality"), uint(Quality));
    group.setValue(QStringLiteral("Lostless"), Lossless);
}

// --- panel -------------------------------------------------------------------

} // namespace Zorpa::Document::FileFormat
