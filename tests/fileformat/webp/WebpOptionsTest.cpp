// WebP save options and their panel: the remembered choices in the settings
// group "<prefix>/Webp" (defaults, clamping, written back when the options
// go, made or abandoned), and the panel's check boxes, warning icons,
// Attention signal and quality row.
#include "WebpTestUtil.h"

#include "fileformat/ui/SaveOptionsWebp.h"
#include "fileformat/webp/FileSaveOptionsWebp.h"
#include "gui/Param.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;
using namespace WebpTest;

namespace {

class WebpOptions : public ::testing::Test
{
protected:
    SaveOptionsPtr Make(int used, bool panel, const QString& prefix = QString())
    {
        return panel ? format.CreateSaveOptionsWithPanel(kModelRGB, kType8, QSize(10, 10), used, 0, prefix)
                     : format.CreateSaveOptions(kModelRGB, kType8, QSize(10, 10), used, 0, prefix);
    }
    static FileSaveOptionsWebp* Webp(const SaveOptionsPtr& p) { return static_cast<FileSaveOptionsWebp*>(p.get()); }

    SettingsScope settings;
    FileFormatWebp format;
};

} // namespace

TEST_F(WebpOptions, SettingsAreReadAndWrittenBack)
{
    {
        SaveOptionsPtr o = Make(DataStorage::kColorsRGB, false);
        EXPECT_EQ(Webp(o)->Quality, 75u);
        EXPECT_FALSE(Webp(o)->Lossless);
        EXPECT_EQ(o->Kept, kFeatureAlpha | kFeatureProfile | kFeatureExif);
        Webp(o)->Quality = 33;
        Webp(o)->Lossless = true;
        o->SetUsedExif(false);
    }
    EXPECT_EQ(settings.store.value("FileOptions/Webp/Quality").toUInt(), 33u);
    EXPECT_EQ(settings.store.value("FileOptions/Webp/Lostless").toBool(), true);
    EXPECT_EQ(settings.store.value("FileOptions/Webp/UsedExif").toBool(), false);
    EXPECT_EQ(settings.store.value("FileOptions/Webp/UsedProfile").toBool(), true);
    SaveOptionsPtr again = Make(DataStorage::kColorsRGB, false);
    EXPECT_EQ(Webp(again)->Quality, 33u);
    EXPECT_TRUE(Webp(again)->Lossless);
    EXPECT_EQ(again->Kept, kFeatureAlpha | kFeatureProfile);

    // Another prefix is another group; a stored quality above 100 reads as 100.
    settings.store.setValue("Batching/FileOptions/Webp/Quality", 250u);
    SaveOptionsPtr batch = Make(DataStorage::kColorsRGB, false, QStringLiteral("Batching/FileOptions"));
    EXPECT_EQ(Webp(batch)->Quality, 100u);
    EXPECT_FALSE(Webp(batch)->Lossless);
}

TEST_F(WebpOptions, PanelFollowsTheDocumentsFeatures)
{
    settings.store.setValue("FileOptions/Webp/UsedProfile", true);
    settings.store.setValue("FileOptions/Webp/Quality", 250u);
    // Without a profile in the document the ICC box is disabled and
    // unchecked, while the kept bit stays as the settings say.
    SaveOptionsPtr o = Make(kFeatureExif, true);
    auto* panel = qobject_cast<SaveOptionsWebp*>(o->Panel.data());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->objectName(), "SaveOptionsWebpClass");
    EXPECT_FALSE(panel->cbIcc->isEnabled());
    EXPECT_FALSE(panel->cbIcc->isChecked());
    EXPECT_TRUE(o->Kept & kFeatureProfile);
    EXPECT_TRUE(panel->cbExif->isEnabled());
    EXPECT_TRUE(panel->cbExif->isChecked());
    EXPECT_EQ(panel->Quality->value(), 100);
    EXPECT_EQ(panel->label->text(), "Save as Webp:");
    EXPECT_TRUE(panel->label->font().bold());
}

TEST_F(WebpOptions, PanelSlots)
{
    SaveOptionsPtr o = Make(kFeatureProfile | kFeatureExif, true);
    auto* panel = qobject_cast<SaveOptionsWebp*>(o->Panel.data());
    ASSERT_TRUE(panel);
    QSignalSpy attention(panel, &SaveOptionsBaseWidget::Attention);

    panel->cbExif->click(); // unchecks
    ASSERT_EQ(attention.size(), 1);
    EXPECT_TRUE(attention.last().at(0).toInt() & kLostExif);
    EXPECT_FALSE(panel->cbExif->icon().isNull());
    EXPECT_FALSE(o->Kept & kFeatureExif);
    panel->cbExif->click(); // checks again
    EXPECT_FALSE(attention.last().at(0).toInt() & kLostExif);
    EXPECT_TRUE(panel->cbExif->icon().isNull());
    EXPECT_TRUE(o->Kept & kFeatureExif);

    panel->cbIcc->click();
    EXPECT_TRUE(attention.last().at(0).toInt() & kLostProfile);
    EXPECT_FALSE(o->Kept & kFeatureProfile);

    panel->Quality->findChild<QSpinBox*>()->setValue(42); // the row's spin box, as typed
    EXPECT_EQ(Webp(o)->Quality, 42u);
    panel->cbLossless->click();
    EXPECT_TRUE(Webp(o)->Lossless);
    EXPECT_FALSE(panel->Quality->isEnabled());
    panel->cbLossless->click();
    EXPECT_FALSE(Webp(o)->Lossless);
    EXPECT_TRUE(panel->Quality->isEnabled());
    EXPECT_EQ(panel->Quality->value(), 42);

    // Abandoning the dialog still stores the last choices.
    o = SaveOptionsPtr();
    EXPECT_EQ(settings.store.value("FileOptions/Webp/Quality").toUInt(), 42u);
    EXPECT_EQ(settings.store.value("FileOptions/Webp/UsedProfile").toBool(), false);
}
