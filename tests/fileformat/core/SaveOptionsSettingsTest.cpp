// Save options remember the user's choices in the settings group
// "<group name>/<format key>": read when the options are made, written back
// when they are destroyed.
#include "FakeFormat.h"

#include "core/SettingsMap.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;
using namespace Zorpa::Document::FileFormat::Testing;

namespace {
// Gives each scope an empty settings store and points the options at it. Options made inside must
// be gone before the scope ends, because they write to the store when destroyed. The destructor
// body runs before the member is destroyed, so the pointer is cleared while the store still
// exists.
struct StoreScope
{
    StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(&store); }
    ~StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }
    SettingsMap store;
};

// A format with more features than the default FakeSpec, which of the remembered choices has only
// alpha.
FakeSpec layered()
{
    FakeSpec s;
    s.caps =
        kFeatureLoad | kFeatureSave | kFeatureAlpha | kFeatureProfile | kFeatureExif | kFeatureLayers | kFeaturePaths;
    return s;
}
} // namespace

TEST(SaveOptionsSettings, GroupsAreReadAndWrittenBack)
{
    struct Case
    {
        QString groupName;
        QString prefix;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("FileOptions/Fake/")},
        {QStringLiteral("Batching/FileOptions"), QStringLiteral("Batching/FileOptions/Fake/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.prefix));
        StoreScope scope;
        FakeFormat format(layered());
        // Stored before the options are made, because they read the settings only then. Layers and
        // paths are left out on purpose to show the default.
        scope.store.setValue(c.prefix + "UsedAlpha", false);
        scope.store.setValue(c.prefix + "UsedProfile", true);
        scope.store.setValue(c.prefix + "UsedExif", false);
        scope.store.setValue(c.prefix + "Level", 9);
        {
            SaveOptionsPtr o = format.CreateSaveOptions(kModelRGB, kType8, QSize(1, 1), 0, 0, c.groupName);
            auto* fake = static_cast<FakeSaveOptions*>(o.get());
            EXPECT_EQ(o->GetGroupName(), c.groupName.isEmpty() ? QStringLiteral("FileOptions") : c.groupName);
            // Missing keys default to keeping the feature.
            EXPECT_EQ(o->Kept, kFeatureProfile | kFeatureLayers | kFeaturePaths);
            EXPECT_EQ(fake->Level, 9);
            o->SetUsedAlpha(true);
            o->SetUsedLayers(false);
            fake->Level = 4;
        }
        EXPECT_EQ(scope.store.value(c.prefix + "UsedAlpha"), QVariant(true));
        EXPECT_EQ(scope.store.value(c.prefix + "UsedLayers"), QVariant(false));
        // Never stored and never changed by the test, so this true is the default being written
        // out.
        EXPECT_EQ(scope.store.value(c.prefix + "UsedDocPaths"), QVariant(true));
        EXPECT_EQ(scope.store.value(c.prefix + "Level"), QVariant(4));
        // Only the format's own features are remembered.
        FakeFormat plain{FakeSpec()};
        {
            SaveOptionsPtr o = plain.CreateSaveOptions(kModelRGB, kType8, QSize(1, 1), 0, 0, c.groupName);
            // The store still holds UsedProfile as true, yet the bit does not appear, because this
            // format lacks the feature. Alpha is on because the block above wrote it back as true.
            EXPECT_EQ(o->Kept, kFeatureAlpha);
        }
    }
}

TEST(SaveOptionsSettings, PanelIsDeletedWithTheOptionsUnlessEmbedded)
{
    FakeFormat format{FakeSpec()};
    // QPointer turns null when its widget is destroyed, so the test can ask about the panel
    // without touching freed memory.
    QPointer<QWidget> loose;
    {
        SaveOptionsPtr o = format.CreateSaveOptions(kModelRGB, kType8, QSize(1, 1), 0, 0, QString());
        o->Panel = new SaveOptionsBaseWidget(o.get());
        loose = o->Panel;
    }
    EXPECT_TRUE(loose.isNull());

    // Declared outside the block so that it outlives the options; as the parent it deletes the
    // panel at the end of the test.
    QWidget dialog;
    QPointer<QWidget> embedded;
    {
        SaveOptionsPtr o = format.CreateSaveOptions(kModelRGB, kType8, QSize(1, 1), 0, 0, QString());
        o->Panel = new SaveOptionsBaseWidget(o.get(), &dialog);
        embedded = o->Panel;
    }
    EXPECT_FALSE(embedded.isNull()) << "a panel with a parent belongs to its dialog";
}

TEST(SaveOptionsSettings, PanelKeepChoiceUpdatesBitsAndSignals)
{
    FakeFormat format{FakeSpec()};
    // The profile is passed as a used feature, so giving it up counts as a loss.
    SaveOptionsPtr o = format.CreateSaveOptions(kModelRGB, kType8, QSize(1, 1), kFeatureProfile, 0, QString());
    // A local panel that is not stored in o->Panel, so the options will not try to delete it. It
    // is declared after the options it points to and is destroyed first.
    SaveOptionsBaseWidget panel(o.get());
    std::vector<int> seen;
    QObject::connect(&panel, &SaveOptionsBaseWidget::Attention, [&seen](int lost) { seen.push_back(lost); });
    QWidget iconHolder;
    panel.ApplyKeepChoice(kFeatureProfile, kLostProfile, false, nullptr);
    EXPECT_EQ(o->Lost & kLostProfile, kLostProfile);
    EXPECT_EQ(o->Kept & kFeatureProfile, 0);
    panel.ApplyKeepChoice(kFeatureProfile, kLostProfile, true, &iconHolder);
    EXPECT_EQ(o->Lost & kLostProfile, 0);
    EXPECT_EQ(o->Kept & kFeatureProfile, kFeatureProfile);
    // The signal carries the whole Lost mask after each change: the profile bit once it is given
    // up, then 0 when it is kept again.
    EXPECT_EQ(seen, (std::vector<int>{kLostProfile, 0}));
    int quality = 0;
    panel.SetQualityTarget(&quality);
    // Values above 100 are cut to 100 before they reach the target, so 250 arrives as 100 while 42
    // passes unchanged.
    panel.SetQuality(250);
    EXPECT_EQ(quality, 100);
    panel.SetQuality(42);
    EXPECT_EQ(quality, 42);
    EXPECT_TRUE(panel.GetDescription().isEmpty());
}
