// PNG save options and their panel: remembered choices (defaults, clamping,
// separate batch group), bit depth by channel type, and the panel's check
// boxes, icons and Attention signal.
#include "core/SettingsMap.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/FileSaveOptionsPNG.h"
#include "fileformat/ui/SaveOptionsPNG.h"
#include "gui/Param.h"

#include <QCheckBox>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;

namespace {

// Gives the options a private settings store for one test. Declare it before any options object:
// locals are destroyed in reverse order, so the store then outlives the options, and the pointer
// is cleared before the store goes.
struct StoreScope
{
    StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(&store); }
    ~StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }
    SettingsMap store;
};

// A borrowed pointer, valid only while o lives, and null when o holds another options class.
FileSaveOptionsPNG* Png(const SaveOptionsPtr& o) { return dynamic_cast<FileSaveOptionsPNG*>(o.get()); }

} // namespace

TEST(PngOptions, FirstSaveDefaultsAndRememberedChoices)
{
    StoreScope scope;
    FileFormatPNG format;
    {
        // The inner block ends the options object's life before the store is read below, so the
        // checks see what is left once a save's options are gone.
        SaveOptionsPtr o =
            format.CreateSaveOptions(kModelRGB, kType8, QSize(4, 4), kFeatureAlpha | kFeatureProfile, 0, "");
        FileSaveOptionsPNG* p = Png(o);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetGroupName(), QStringLiteral("FileOptions"));
        EXPECT_EQ(p->Kept & (kFeatureAlpha | kFeatureProfile), kFeatureAlpha | kFeatureProfile);
        EXPECT_TRUE(p->Resolution);
        EXPECT_FALSE(p->Interlaced);
        EXPECT_EQ(p->Compression, 6);
        EXPECT_EQ(p->BitDepth, 8);
        p->Interlaced = true;
        p->Compression = 3;
        p->SetUsedAlpha(false);
    }
    EXPECT_EQ(scope.store.value("FileOptions/PNG/Interlaced").toBool(), true);
    EXPECT_EQ(scope.store.value("FileOptions/PNG/Compression").toInt(), 3);
    EXPECT_EQ(scope.store.value("FileOptions/PNG/UsedAlpha").toBool(), false);
    SaveOptionsPtr again = format.CreateSaveOptions(kModelRGB, kType8, QSize(4, 4), kFeatureAlpha, 0, "");
    EXPECT_TRUE(Png(again)->Interlaced);
    EXPECT_EQ(Png(again)->Compression, 3);
    // The document has alpha this time too, but the stored UsedAlpha of false keeps the feature
    // out of Kept.
    EXPECT_FALSE(Png(again)->Kept & kFeatureAlpha);
    // The batch options live in a group of their own.
    SaveOptionsPtr batch = format.CreateSaveOptions(kModelRGB, kType8, QSize(4, 4), 0, 0, "Batching/FileOptions");
    // The FileOptions group holds true and 3 by now; the batch group must still start from the
    // defaults.
    EXPECT_FALSE(Png(batch)->Interlaced);
    EXPECT_EQ(Png(batch)->Compression, 6);
}

TEST(PngOptions, CompressionClampedAndBitDepthFromTheChannelType)
{
    StoreScope scope;
    FileFormatPNG format;
    // Pairs of stored and expected level: 12 comes down to 9, -3 goes up to 0, and values already
    // within 0 to 9 stay.
    const std::pair<int, int> levels[] = {{12, 9}, {9, 9}, {-3, 0}, {0, 0}, {4, 4}};
    for (auto [stored, expected] : levels) {
        // The previous round's options are already destroyed here, so nothing they stored can
        // replace this value.
        scope.store.setValue("FileOptions/PNG/Compression", stored);
        SaveOptionsPtr o = format.CreateSaveOptions(kModelRGB, kType8, QSize(4, 4), 0, 0, "");
        EXPECT_EQ(Png(o)->Compression, expected) << stored;
        Png(o)->Compression = expected;
    }
    // Only kType16 gives 16 bits; the float and double types fall to 8.
    const std::pair<int, int> depths[] = {{kType8, 8}, {kType16, 16}, {kTypeFloat, 8}, {kTypeDouble, 8}};
    for (auto [type, depth] : depths)
        EXPECT_EQ(Png(format.CreateSaveOptions(kModelRGB, type, QSize(4, 4), 0, 0, ""))->BitDepth, depth) << type;
    EXPECT_EQ(format.MapBitDepth(kTypeFloat), kType8);
    EXPECT_EQ(format.MapBitDepth(kType16), kType16);
    EXPECT_EQ(format.MapColorModel(kModelCMYK), kModelRGB);
    EXPECT_EQ(format.MapColorModel(kModelGray), kModelGray);
    // The mapped pixel formats carry alpha even where the one passed in has none.
    EXPECT_EQ(format.MapPixelFormat(kSetGray), kSetGrayAlpha);
    EXPECT_EQ(format.MapPixelFormat(kSetLab), kSetRGBAlpha);
}

TEST(PngOptions, PanelCheckBoxesIconsAndAttention)
{
    StoreScope scope;
    FileFormatPNG format;
    {
        // A document without transparency: the alpha box is disabled and
        // unchecked whatever the setting says, and the setting is kept.
        SaveOptionsPtr o = format.CreateSaveOptionsWithPanel(kModelRGB, kType8, QSize(4, 4), kFeatureProfile, 0, "");
        auto* panel = qobject_cast<SaveOptionsPNG*>(o->Panel.data());
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->chAlpha->isEnabled());
        EXPECT_FALSE(panel->chAlpha->isChecked());
        EXPECT_TRUE(panel->chProfile->isEnabled());
        EXPECT_TRUE(panel->chProfile->isChecked());
        EXPECT_TRUE(panel->chResolution->isChecked());
        EXPECT_EQ(panel->Compression->value(), 6);
        panel->SetProfileName("sRGB");
        EXPECT_EQ(panel->chProfile->text(), QStringLiteral("Profile: 'sRGB'"));
    }
    // Read after the panel and its options are gone: showing the disabled box unchecked must not
    // have written false to the setting.
    EXPECT_TRUE(scope.store.value("FileOptions/PNG/UsedAlpha").toBool());

    SaveOptionsPtr o =
        format.CreateSaveOptionsWithPanel(kModelRGB, kType8, QSize(4, 4), kFeatureAlpha | kFeatureProfile, 0, "");
    auto* panel = qobject_cast<SaveOptionsPNG*>(o->Panel.data());
    ASSERT_TRUE(panel);
    std::vector<int> seen;
    // Collects the argument of every Attention signal in order, for the comparison with the whole
    // sequence below.
    QObject::connect(panel, &SaveOptionsBaseWidget::Attention, [&seen](int lost) { seen.push_back(lost); });
    EXPECT_TRUE(panel->chAlpha->isEnabled() && panel->chAlpha->isChecked());
    panel->chAlpha->click();
    EXPECT_TRUE(o->Lost & kLostTransparency);
    EXPECT_FALSE(o->Kept & kFeatureAlpha);
    EXPECT_FALSE(panel->chAlpha->icon().isNull());
    panel->chProfile->click();
    EXPECT_TRUE(o->Lost & kLostProfile);
    panel->chAlpha->click();
    EXPECT_FALSE(o->Lost & kLostTransparency);
    EXPECT_TRUE(panel->chAlpha->icon().isNull());
    // Each signal carries the full set of current losses, not the change: alpha off gives
    // transparency, profile off adds the profile, and alpha on again leaves the profile alone.
    EXPECT_EQ(seen, (std::vector<int>{kLostTransparency, kLostTransparency | kLostProfile, kLostProfile}));

    panel->chInterlaced->click();
    panel->chResolution->click();
    // Compression is a row widget with the spin box inside it; setting the inner box takes the
    // same way to the options as a user's input.
    panel->Compression->findChild<QSpinBox*>()->setValue(2); // the row's spin box, as typed
    EXPECT_TRUE(Png(o)->Interlaced);
    EXPECT_FALSE(Png(o)->Resolution);
    EXPECT_EQ(Png(o)->Compression, 2);
    EXPECT_EQ(seen.size(), 3u) << "only the keep boxes signal";
}
