// The native format's save options and their panel: the two choices come up
// from the settings, a feature the document lacks is disabled whatever the
// settings say (and its stored choice survives), unchecking warns and
// reports the loss; the format manager's layered route writes the whole
// document.
#include "fileformat/native/FileFormatZorpa.h"

#include "core/SettingsMap.h"
#include "document/LayerGroup.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/ui/SaveOptionsZorpa.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// Holds the options beside the raw panel pointer, because the panel is reached through
// options->Panel. A Panel going out of scope gives up this hold, and the tests rely on that to
// have the choices written to the store.
struct Panel
{
    SaveOptionsPtr options;
    SaveOptionsZorpa* panel = nullptr;
};

// used carries the feature bits the document has. The tests vary that argument alone, so
// differences between panels come from it and from the store.
Panel MakePanel(FileFormatZorpa& format, int used)
{
    Panel p;
    p.options = format.CreateSaveOptionsWithPanel(2, -1, QSize(10, 10), used, 0, QString());
    // The cast gives null when the options carry a panel of another class, so tests assert panel
    // before they use it.
    p.panel = qobject_cast<SaveOptionsZorpa*>(p.options->Panel.data());
    return p;
}

class NativeSaveOptions : public ::testing::Test
{
protected:
    // The store is handed over as a pointer through a static call, so it outlives a single test
    // unless TearDown takes it back before the fixture's map is destroyed. GoogleTest builds a new
    // fixture per test, so each one starts with an empty map.
    void SetUp() override { FileSaveOptionsBase::SetFallbackSettingsStore(&store); }
    void TearDown() override { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }
    SettingsMap store;
    FileFormatZorpa format;
};

TEST_F(NativeSaveOptions, PanelFormAndChoicesFromEmptySettings)
{
    // With nothing stored, both choices come up checked and without a warning icon: keeping the
    // feature is the default.
    Panel p = MakePanel(format, kFeatureProfile | kFeatureExif | kFeatureLayers);
    ASSERT_TRUE(p.panel);
    EXPECT_EQ(p.panel->objectName(), QStringLiteral("SaveOptionsZorpaClass"));
    EXPECT_EQ(p.panel->findChild<QLabel*>(QStringLiteral("lblFormat"))->text(),
              QStringLiteral("Save as Zorpa format:"));
    EXPECT_EQ(p.panel->chProfile->text(), QStringLiteral("Profile"));
    EXPECT_EQ(p.panel->chExif->text(), QStringLiteral("Exif/IPTC"));
    EXPECT_EQ(p.panel->minimumWidth(), 300);
    for (QCheckBox* b : {p.panel->chProfile, p.panel->chExif}) {
        EXPECT_TRUE(b->isEnabled());
        EXPECT_TRUE(b->isChecked());
        EXPECT_TRUE(b->icon().isNull());
    }
    // Every other feature is always kept.
    const int always = kFeatureLayers | kFeatureOwnInfo | kFeatureAlpha | kFeaturePaths | kFeatureSelections;
    // Of these five bits only kFeatureLayers was passed as used, yet the other four are expected
    // in Kept too.
    EXPECT_EQ(p.options->Kept & always, always);
    p.panel->SetProfileName(QStringLiteral("Adobe RGB (1998)"));
    EXPECT_EQ(p.panel->chProfile->text(), QStringLiteral("Profile: 'Adobe RGB (1998)'"));
}

TEST_F(NativeSaveOptions, UncheckingWarnsReportsTheLossAndIsRemembered)
{
    {
        // The inner block ends the life of the options before the store is read below.
        Panel p = MakePanel(format, kFeatureProfile | kFeatureExif);
        ASSERT_TRUE(p.panel);
        QSignalSpy attention(p.panel, &SaveOptionsBaseWidget::Attention);
        p.panel->chExif->click();
        ASSERT_EQ(attention.size(), 1);
        // The signal's first argument is a mask of losses; testing one bit leaves the others free.
        EXPECT_EQ(attention.last().at(0).toInt() & kLostExif, kLostExif);
        EXPECT_FALSE(p.panel->chExif->icon().isNull());
        EXPECT_FALSE(p.options->Kept & kFeatureExif);
        p.panel->chExif->click();
        EXPECT_EQ(attention.last().at(0).toInt() & kLostExif, 0);
        EXPECT_TRUE(p.panel->chExif->icon().isNull());
        EXPECT_TRUE(p.options->Kept & kFeatureExif);
        // The test leaves Profile unchecked and Exif checked, so the two stored values differ and
        // a mix-up of their keys would show.
        p.panel->chProfile->click();
        EXPECT_EQ(attention.last().at(0).toInt() & kLostProfile, kLostProfile);
    }
    // Written back when the options go.
    EXPECT_FALSE(store.value("FileOptions/Zorpa/UsedProfile").toBool());
    EXPECT_TRUE(store.value("FileOptions/Zorpa/UsedExif").toBool());
    Panel again = MakePanel(format, kFeatureProfile | kFeatureExif);
    EXPECT_FALSE(again.panel->chProfile->isChecked());
    // The warning icon is there from the start for a choice restored as unchecked, without a
    // click.
    EXPECT_FALSE(again.panel->chProfile->icon().isNull());
    EXPECT_TRUE(again.panel->chExif->isChecked());
}

TEST_F(NativeSaveOptions, AFeatureTheDocumentLacksIsDisabledAndItsChoiceKept)
{
    // Both values are needed: true shows that the unchecked, disabled box is not written back,
    // false shows that the choice is not reset to its default.
    for (bool stored : {true, false}) {
        store.setValue("FileOptions/Zorpa/UsedProfile", stored);
        {
            Panel p = MakePanel(format, kFeatureExif);
            ASSERT_TRUE(p.panel);
            EXPECT_FALSE(p.panel->chProfile->isEnabled());
            EXPECT_FALSE(p.panel->chProfile->isChecked());
            EXPECT_TRUE(p.panel->chExif->isEnabled());
        }
        EXPECT_EQ(store.value("FileOptions/Zorpa/UsedProfile").toBool(), stored);
    }
}

TEST_F(NativeSaveOptions, TheManagersLayeredRouteWritesTheWholeDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kColorsRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(16, 12));
    LayerGroup::ptr_t group(new LayerGroup());
    group->SetName(QStringLiteral("Group"));
    // AddLayer returns the new layer's id, which then serves as the parent id of the two raster
    // layers.
    const uint32_t groupId = doc->AddLayer(Layer::ptr_t(group.get()), 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        RasterLayer::ptr_t layer(new RasterLayer());
        layer->SetName(QString("Layer %1").arg(i));
        layer->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(DataStorage::kMaskRGB, -1, QSize(8, 6))));
        doc->AddLayer(Layer::ptr_t(layer.get()), groupId, 0, 0);
    }
    FileFormatManager manager;
    // With the native group alone registered, the manager has to resolve the target name to this
    // format; the cast of the options below confirms it.
    manager.RegisterFormats({FormatGroup::Native});
    manager.SetQuiet(true);
    const QString target = dir.filePath(QStringLiteral("doc.zorpa"));
    DocumentStateList states;
    states.entries.push_back({doc});
    DataStorage::PixelPlane composite(DataStorage::kMaskRGB, -1, doc->Size());
    SaveOptionsPtr options = manager.CreateSaveOptionsForLayers(target, states, composite, QStringLiteral("Test"));
    ASSERT_TRUE(options);
    ASSERT_TRUE(dynamic_cast<FileSaveOptionsZorpa*>(options.get()));
    ASSERT_TRUE(manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
    LoadedDocumentList docs;
    ASSERT_TRUE(manager.LoadData(target, docs, nullptr)) << manager.GetLastError().toStdString();
    ASSERT_EQ(docs.size(), 1u);
    const auto& root = docs[0].document->Root()->Children();
    // One child at the root and two inside it prove that the tree was written: flattened layers
    // would show up as another count or kind here.
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root[0]->Name(), QStringLiteral("Group"));
    const auto* g = dynamic_cast<const LayerGroup*>(root[0].get());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Children().size(), 2u);
}

} // namespace
