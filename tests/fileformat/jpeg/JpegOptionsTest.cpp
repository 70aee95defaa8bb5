// JPEG save options and their panel: remembered choices, the colour space
// by model, the check boxes' states, icons and Attention signal, the
// quality row and the profile caption.
#include "core/SettingsMap.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/jpeg/FileSaveOptionsJpeg.h"
#include "fileformat/ui/SaveOptionsJpeg.h"
#include "gui/Param.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;

namespace {

// A private settings store for one test; the options read and write it.
class Store
{
public:
    Store() { FileSaveOptionsBase::SetFallbackSettingsStore(&map); }
    ~Store() { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }
    Zorpa::SettingsMap map;
};

FileSaveOptionsJpeg* Jpeg(const SaveOptionsPtr& p) { return static_cast<FileSaveOptionsJpeg*>(p.get()); }

} // namespace

TEST(JpegOptions, DefaultsRangesAndRemembering)
{
    Store store;
    FileFormatJpeg format;
    {
        SaveOptionsPtr o = format.CreateSaveOptions(kModelRGB, kType8, QSize(4, 4), 0, 0, QString());
        EXPECT_EQ(Jpeg(o)->Quality, 90);
        EXPECT_TRUE(o->Kept & kFeatureProfile);
        EXPECT_TRUE(o->Kept & kFeatureExif);
        EXPECT_FALSE(o->Kept & kFeatureAlpha);
        EXPECT_EQ(o->GetGroupName(), QStringLiteral("FileOptions"));
        o->Kept &= ~kFeatureProfile;
    }
    // The next options start with the profile not kept.
    EXPECT_FALSE(store.map.value("FileOptions/Jpeg/UsedProfile").toBool());
    {
        SaveOptionsPtr o = format.CreateSaveOptions(kModelRGB, kType8, QSize(4, 4), 0, 0, QString());
        EXPECT_FALSE(o->Kept & kFeatureProfile);
    }
    // Stored qualities outside 0..100 come into the range and go back so.
    for (const auto& [stored, expected] : {std::pair{150, 100}, std::pair{-5, 0}, std::pair{55, 55}}) {
        store.map.setValue("Batching/FileOptions/Jpeg/Quality", stored);
        {
            SaveOptionsPtr o =
                format.CreateSaveOptions(kModelRGB, kType8, QSize(4, 4), 0, 0, QStringLiteral("Batching/FileOptions"));
            EXPECT_EQ(Jpeg(o)->Quality, expected);
        }
        EXPECT_EQ(store.map.value("Batching/FileOptions/Jpeg/Quality").toInt(), expected);
    }
    // The JPEG colour space by model.
    const struct
    {
        int model;
        int space;
    } spaces[] = {{kModelGray, 1}, {kModelRGB, 2}, {kModelCMYK, 4}, {kModelLab, 2}, {kModelIndexed, 2}};
    for (const auto& s : spaces)
        EXPECT_EQ(Jpeg(format.CreateSaveOptions(s.model, kType8, QSize(4, 4), 0, 0, QString()))->JpegColorSpace,
                  s.space)
            << s.model;
}

// A maker note is lost by every save: the EXIF box keeps its warning through
// any untick and tick, while its own loss comes and goes.
TEST(JpegOptions, TheMakerNotesWarningStaysThroughTheExifBoxsClicks)
{
    Store store;
    FileFormatJpeg format;
    SaveOptionsPtr o =
        format.CreateSaveOptionsWithPanel(kModelRGB, kType8, QSize(4, 4), kFeatureExif, kLostMakerNote, QString());
    auto* panel = qobject_cast<SaveOptionsJpeg*>(o->Panel.data());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->chExif->isChecked());
    EXPECT_FALSE(panel->chExif->icon().isNull());
    for (const bool kept : {false, true, false, true}) {
        panel->chExif->click();
        EXPECT_EQ(panel->chExif->isChecked(), kept);
        EXPECT_EQ((o->Lost & kLostExif) == 0, kept);
        EXPECT_TRUE(o->Lost & kLostMakerNote);
        EXPECT_FALSE(panel->chExif->icon().isNull()) << "after a click to " << kept;
    }
}

TEST(JpegOptions, PanelFollowsTheUsedAndKeptFeatures)
{
    Store store;
    FileFormatJpeg format;
    // An image with EXIF but without a profile.
    SaveOptionsPtr o = format.CreateSaveOptionsWithPanel(kModelRGB, kType8, QSize(4, 4), kFeatureExif, 0, QString());
    auto* panel = qobject_cast<SaveOptionsJpeg*>(o->Panel.data());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->objectName(), QStringLiteral("SaveOptionsJpegClass"));
    EXPECT_FALSE(panel->chProfile->isEnabled());
    EXPECT_FALSE(panel->chProfile->isChecked());
    EXPECT_TRUE(panel->chExif->isEnabled());
    EXPECT_TRUE(panel->chExif->isChecked());
    EXPECT_EQ(panel->Quality->value(), 90);
    auto* slider = panel->Quality->findChild<QSlider*>(QStringLiteral("slider"));
    auto* spin = panel->Quality->findChild<QSpinBox*>();
    ASSERT_TRUE(slider && spin);
    EXPECT_EQ(slider->maximum(), 100);

    QSignalSpy attention(panel, &SaveOptionsJpeg::Attention);
    panel->chExif->click(); // untick
    ASSERT_EQ(attention.count(), 1);
    EXPECT_TRUE(attention.at(0).at(0).toInt() & kLostExif);
    EXPECT_FALSE(panel->chExif->icon().isNull());
    EXPECT_FALSE(o->Kept & kFeatureExif);
    panel->chExif->click(); // tick again
    ASSERT_EQ(attention.count(), 2);
    EXPECT_FALSE(attention.at(1).at(0).toInt() & kLostExif);
    EXPECT_TRUE(panel->chExif->icon().isNull());

    // The quality row drives the options' quality, in both of its controls.
    spin->setValue(42);
    EXPECT_EQ(Jpeg(o)->Quality, 42);
    EXPECT_EQ(slider->value(), 42);
    slider->setValue(77);
    EXPECT_EQ(Jpeg(o)->Quality, 77);
    EXPECT_EQ(spin->value(), 77);

    panel->SetProfileName(QStringLiteral("sRGB IEC61966-2.1"));
    EXPECT_EQ(panel->chProfile->text(), QStringLiteral("Profile: 'sRGB IEC61966-2.1'"));
}
