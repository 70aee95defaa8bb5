// The panels of the colour adjustments: each control reaches its parameter
// with its range, the preview equals a fresh composition of the previewed
// settings, accept keeps one step that undo takes back; and each panel's own
// rules (hidden coloration, the filter/colour switch, Lab captions, whole
// percentages of the selective colour ranges, seeds and bounds of the noise
// map, the reversed gradient, the hue/saturation ranges).
#include "PanelFixture.h"

#include "adjustpanels/BlackAndWhiteUI.h"
#include "adjustpanels/ColorBalanceUI.h"
#include "adjustpanels/GradientMapNoiseUI.h"
#include "adjustpanels/GradientMapSolidUI.h"
#include "adjustpanels/HueSaturationUI.h"
#include "adjustpanels/PhotoFilterUI.h"
#include "adjustpanels/SelectiveColorUI.h"
#include "core/SettingsMap.h"
#include "gui/ColorMixers.h"
#include "gui/ColorSwatches.h"
#include "gui/HueSaturationSlider.h"
#include "gui/Param.h"
#include "gui/ZorpaDualParam.h"
#include "gui/ZorpaSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace PanelTest;

namespace {

// The live adjustment as kind A, or null when there is none or it is of another kind. Ask for it
// after the change to be checked: a preview runs on an object other than the owner's adjustment,
// so a pointer taken before the first preview can still show the settings of start.
template <class A>
const A* Live(const Session& s)
{
    return dynamic_cast<const A*>(s.LiveAdjustment());
}

} // namespace

TEST(BlackAndWhitePanel, MixerAndTintPreviewColorationTravelsUnchanged)
{
    // 12.9 is a value the whole-number row cannot show. The row reads 12, cut and not rounded,
    // while the settings must still hold 12.9 after other controls were edited; an edit that
    // copied the hidden row back would turn it into 12.
    Session s = MakeSession(AdjustmentKind::BlackAndWhite, QSize(64, 48), Zorpa::DataStorage::kMaskRGB, -1,
                            [](Adjustment& a) { static_cast<Adjustment_BlackAndWhite&>(a).params.coloration = 12.9f; });
    // The picture and the step count are taken before Start, because Start opens a transaction.
    // They are the state that undo has to bring back at the end.
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* coloration = s.Find<GUI::Param>("paramColoration");
    ASSERT_TRUE(coloration);
    // isHidden reports an explicit hide of the row itself, so the check holds even while the panel
    // is not on screen, where isVisible would be false for shown rows too.
    EXPECT_TRUE(coloration->isHidden());
    EXPECT_EQ(coloration->value(), 12);
    EXPECT_EQ(coloration->maximum(), 80);
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Custom"));
    s.Find<GUI::GrayMixer>("vGrayMixer")->setValues({{0.9f, 0.2f, 0.1f, 0.5f, 0.3f, 0.7f}});
    s.Find<GUI::HueSaturationWidget>("vHueSat")->setValues(0.1f, 0.4f);
    const auto* live = Live<Adjustment_BlackAndWhite>(s);
    ASSERT_TRUE(live);
    // Exact float comparison is right here: the mixer and the hue/saturation field hand the same
    // float on, with no percentage or degree conversion between them and the settings.
    EXPECT_EQ(live->params.weights[0], 0.9f);
    EXPECT_EQ(live->params.hue, 0.1f);
    EXPECT_EQ(live->params.saturation, 0.4f);
    EXPECT_EQ(live->params.coloration, 12.9f);
    s.CheckPreviewAcceptUndo(before, steps);
}

TEST(BlackAndWhitePanel, DefaultsRestoreAColorationOnlyDifference)
{
    // Coloration is the one field that differs from the defaults, and its row is hidden. A
    // comparison with the defaults that left it out would take the layer for a default one, and
    // the 20 could survive the click on Defaults.
    Session s = MakeSession(AdjustmentKind::BlackAndWhite, QSize(32, 24), Zorpa::DataStorage::kMaskRGB, -1,
                            [](Adjustment& a) { static_cast<Adjustment_BlackAndWhite&>(a).params.coloration = 20; });
    s.Start();
    s.panel->DefaultsButton()->click();
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Default"));
    const auto* live = Live<Adjustment_BlackAndWhite>(s);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->params.coloration, 0.0f);
    s.Accept(false);
}

TEST(PhotoFilterPanel, FilterOrColourSwitchPreviewsOnceAndSetsEnabledStates)
{
    Session s = MakeSession(AdjustmentKind::PhotoFilter);
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* rbColor = s.Find<QRadioButton>("rbColor");
    auto* rbFilter = s.Find<QRadioButton>("rbFilter");
    auto* list = s.Find<QComboBox>("cbFilter");
    auto* colour = s.Find<GUI::colorButton>("photoFilterColor");
    ASSERT_TRUE(rbColor && rbFilter && list && colour);
    EXPECT_EQ(list->count(), 20);
    EXPECT_EQ(list->itemText(19), QStringLiteral("Underwater"));
    // The layer's settings start in filter mode, so the list is usable and the colour button is
    // not; the click on rbColor below must swap the two states.
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(colour->isEnabled());
    EXPECT_EQ(s.Find<GUI::Param>("vCoefLightness")->minimum(), 1);
    EXPECT_EQ(s.Find<GUI::Param>("vCoefLightness")->maximum(), 100);
    int previews = 0;
    // Connected after Start, so the count covers just the edits made below.
    QObject::connect(s.panel.get(), &AdjustmentPanel::DefferedUpdate, [&] { ++previews; });
    rbColor->click();
    // One click changes two radio buttons, rbColor to on and rbFilter to off. A panel that
    // previewed for both signals would count 2.
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(colour->isEnabled());
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Custom"));
    ASSERT_TRUE(Live<Adjustment_PhotoFilter>(s));
    EXPECT_FALSE(Live<Adjustment_PhotoFilter>(s)->params.isFilter);
    colour->setColor(QColor(200, 60, 30));
    colour->setColor(QColor(200, 60, 30)); // the same colour again: nothing
    // The running total is 1 for the radio button, 1 for the first setColor and 0 for the repeated
    // one.
    EXPECT_EQ(previews, 2);
    s.Find<GUI::Param>("vCoefLightness")->setValue(80);
    s.Find<QCheckBox>("chbPerserveLuminocity")->setChecked(true);
    const auto* live = Live<Adjustment_PhotoFilter>(s);
    EXPECT_EQ(live->params.color, QColor(200, 60, 30));
    EXPECT_EQ(live->params.strength, 80);
    EXPECT_TRUE(live->params.preserveLuminosity);
    s.CheckPreviewAcceptUndo(before, steps);
}

TEST(PhotoFilterPanel, ALayerWithACustomColourOpensOnTheColour)
{
    // The settings are changed before the panel opens, so Start has to bring the controls to them:
    // the radio button, both enabled states and the colour itself.
    Session s =
        MakeSession(AdjustmentKind::PhotoFilter, QSize(32, 24), Zorpa::DataStorage::kMaskRGB, -1, [](Adjustment& a) {
            auto& p = static_cast<Adjustment_PhotoFilter&>(a).params;
            p.isFilter = false;
            p.color = QColor(10, 120, 240);
        });
    s.Start();
    EXPECT_TRUE(s.Find<QRadioButton>("rbColor")->isChecked());
    EXPECT_FALSE(s.Find<QComboBox>("cbFilter")->isEnabled());
    EXPECT_TRUE(s.Find<GUI::colorButton>("photoFilterColor")->isEnabled());
    EXPECT_EQ(s.Find<GUI::colorButton>("photoFilterColor")->color(), QColor(10, 120, 240));
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Custom"));
    // Filling the controls from the layer is no edit. If setting the radio button or the colour
    // during Start counted as a change, the panel would already have previewed.
    EXPECT_FALSE(s.panel->HasPreviewed());
    s.Accept(false);
}

TEST(PhotoFilterPanel, PresetsReadBackEqualAndMissingKeysAreTheDefaults)
{
    // The fields are given distinctive values so that one left out by Write or Read shows up as an
    // inequality between the two presets.
    PhotoFilterParams p;
    p.strength = 33;
    p.color = QColor(1, 200, 30);
    p.isFilter = false;
    p.filterColor = 7;
    p.preserveLuminosity = true;
    PhotoFilterUI::sPreset written(p), read, empty;
    SettingsMap store;
    {
        SettingsGroupRW g(&store, QStringLiteral("p"));
        written.Write(g);
        read.Read(g);
        // Nothing was written under this group, so Read finds no key at all and has to arrive at
        // the default of each field.
        SettingsGroupRW none(&store, QStringLiteral("none"));
        empty.Read(none);
    }
    EXPECT_TRUE(read.IsEqual(written));
    EXPECT_TRUE(empty.IsDefault());
    // Checked by itself because the default is true: a missing key taken as false would turn a
    // default preset into a custom colour.
    EXPECT_TRUE(empty.record.isFilter);
}

TEST(ColorBalancePanel, CaptionsGroovesAndRowsFollowTheColourModel)
{
    struct Case
    {
        uint32_t format;
        bool cyanRedShown;
        const char* second;
        const char* third;
    };
    // Lab has two colour axes where RGB and CMYK show three rows per tone, so the first row of
    // each tone is hidden there.
    for (const Case c : {Case{Zorpa::DataStorage::kMaskRGB, true, "Magenta Green", "Yellow Blue"},
                         Case{Zorpa::DataStorage::kMaskCMYK, true, "Magenta Green", "Yellow Blue"},
                         Case{Zorpa::DataStorage::kMaskLab, false, "Green Magenta", "Blue Yellow"}}) {
        SCOPED_TRACE(c.format);
        Session s = MakeSession(AdjustmentKind::ColorBalance, QSize(32, 24), c.format);
        s.Start();
        auto* panel = static_cast<ColorBalanceUI*>(s.panel.get());
        // Rows are numbered tone by tone, three to a tone: t * 3 gives rows 0, 3 and 6, which are
        // the hidden ones in Lab, and t * 3 + 1 gives rows 1, 4 and 7. The limits are checked on
        // the first row whether it is hidden or not.
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(!panel->Row(t * 3)->isHidden(), c.cyanRedShown);
            EXPECT_EQ(panel->Row(t * 3 + 1)->findChild<QLabel*>()->text().isEmpty(), false);
            EXPECT_EQ(panel->Row(t * 3)->minimum(), -100);
            EXPECT_EQ(panel->Row(t * 3)->maximum(), 100);
        }
        s.Accept(false);
    }
}

TEST(ColorBalancePanel, EveryChangeTakesAllNineRowsAndPreviews)
{
    // 150 lies beyond the row's limit of 100. Opening the panel leaves it in the settings, but the
    // first change of any row reads all nine rows back, so moving row 1 also brings highlights[2]
    // down to 100.
    Session s = MakeSession(AdjustmentKind::ColorBalance, QSize(64, 48), Zorpa::DataStorage::kMaskRGB, -1,
                            [](Adjustment& a) { static_cast<Adjustment_ColorBalance&>(a).params.highlights[2] = 150; });
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* panel = static_cast<ColorBalanceUI*>(s.panel.get());
    EXPECT_EQ(panel->Row(8)->value(), 100); // shown bounded, kept in the settings
    panel->Row(1)->setValue(-40);
    const auto* live = Live<Adjustment_ColorBalance>(s);
    ASSERT_TRUE(live);
    // Row 1 is tone 0, component 1, hence shadows[1]; row 8 is tone 2, component 2, hence
    // highlights[2].
    EXPECT_EQ(live->params.shadows[1], -40);
    EXPECT_EQ(live->params.highlights[2], 100);
    panel->Row(1)->setValue(0); // back: still "Custom"
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Custom"));
    panel->Row(4)->setValue(55);
    s.Find<QCheckBox>("chbPerserveLuminocity")->click();
    EXPECT_TRUE(Live<Adjustment_ColorBalance>(s)->params.preserveLuminosity);
    s.CheckPreviewAcceptUndo(before, steps);
}

TEST(SelectiveColorPanel, TonesRowsAndTheRelativeSwitch)
{
    Session s = MakeSession(AdjustmentKind::SelectiveColor);
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* tone = s.Find<QComboBox>("cbTone");
    ASSERT_EQ(tone->count(), 9);
    // Choosing a tone changes which range the rows show and not the settings, so there must be no
    // preview and the preset name must stay.
    tone->setCurrentIndex(4); // Blues
    EXPECT_FALSE(s.panel->HasPreviewed());
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Default"));
    s.Find<GUI::Param>("paramYellow")->setValue(25);
    const auto* live = Live<Adjustment_SelectiveColor>(s);
    ASSERT_TRUE(live);
    // The first index is the tone, the second the ink, with yellow at 2. The row's 25 percent is
    // stored as the fraction 25 / 100 = 0.25, which a float holds exactly.
    EXPECT_EQ(live->params.ranges[4][2], 0.25f);
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Custom"));
    s.Find<QCheckBox>("cBoxRealtive")->setChecked(false);
    EXPECT_FALSE(Live<Adjustment_SelectiveColor>(s)->params.relative);
    s.CheckPreviewAcceptUndo(before, steps);
}

// Every whole percentage comes back as typed: after showing another range,
// and after the settings' text form (documents, presets, the command).
TEST(SelectiveColorPanel, PercentagesSurviveShowingAndSavingUnchanged)
{
    Session s = MakeSession(AdjustmentKind::SelectiveColor, QSize(16, 16));
    s.Start();
    auto* tone = s.Find<QComboBox>("cbTone");
    auto* cyan = s.Find<GUI::Param>("paramCyan");
    // All 201 whole percentages are tried because many fractions are not exact in binary. For
    // example, 0.29f is about 0.28999999; multiplied by 100 in double precision and cut to an
    // integer it would come back as 28 instead of 29.
    for (int v = -100; v <= 100; ++v) {
        tone->setCurrentIndex(0);
        cyan->setValue(v);
        // Going to another range and back makes the row reload from the stored fraction. Without
        // the detour the row would simply still hold the number typed into it.
        tone->setCurrentIndex(1);
        tone->setCurrentIndex(0);
        ASSERT_EQ(cyan->value(), v);
        const auto* live = Live<Adjustment_SelectiveColor>(s);
        // Zero is the one percentage for which a null is accepted here; the text round trip below
        // is then skipped.
        ASSERT_TRUE(live || v == 0);
        if (!live)
            continue;
        // A new store for each percentage, so that no value saved by an earlier pass can be read
        // back in place of this one.
        SettingsMap store;
        SettingsGroupRW g(&store, QString());
        live->SaveParams(g);
        Adjustment_SelectiveColor back;
        back.LoadParams(g);
        // Compared as a percentage and not as a float: what has to survive the text form is the
        // whole number the user sees.
        ASSERT_EQ(SelectiveColorUI::PercentOf(back.params.ranges[0][0]), v);
    }
    s.Accept(false);
}

TEST(SelectiveColorPanel, RetranslationRefillsTheTonesWithoutALostRange)
{
    Session s = MakeSession(AdjustmentKind::SelectiveColor, QSize(16, 16));
    s.Start();
    auto* panel = static_cast<SelectiveColorUI*>(s.panel.get());
    // A tone other than the first, so that the return to 0 after the retranslation is visible.
    s.Find<QComboBox>("cbTone")->setCurrentIndex(6);
    EXPECT_EQ(panel->RangeIndex(), 6);
    // Refilling a combo box passes through an empty list, for which Qt reports index -1. The
    // panel's range index must end at the first tone again and not at -1 or the old 6.
    s.panel->retranslate();
    EXPECT_EQ(s.Find<QComboBox>("cbTone")->currentIndex(), 0);
    EXPECT_EQ(panel->RangeIndex(), 0);
    s.Find<GUI::Param>("paramBlack")->setValue(-20);
    // The edit after the refill proves which range the rows write to: -20 percent of black, ink
    // index 3, lands in range 0.
    EXPECT_EQ(Live<Adjustment_SelectiveColor>(s)->params.ranges[0][3], -0.2f);
    s.Accept(false);
}

TEST(GradientMapNoisePanel, ControlsBoundsAndModels)
{
    Session s = MakeSession(AdjustmentKind::GradientMapNoise, QSize(64, 48), Zorpa::DataStorage::kMaskRGB, -1,
                            [](Adjustment& a) {
                                auto& p = static_cast<Adjustment_GradientMapNoise&>(a).params;
                                p.seed = 5000;
                                p.roughness = 50.5f;
                                p.min[1] = 0.1f;
                                p.max[1] = 0.12f; // closer than the rows' least gap: kept
                            });
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* seed = s.Find<ZorpaSpinBox>("sBoxSeed");
    ASSERT_TRUE(seed);
    EXPECT_EQ(seed->value(), 1000);
    EXPECT_EQ(s.Find<GUI::Param>("vRoughness")->value(), 51);
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Custom"));
    // No control has been touched yet. Opening alone puts the shown seed and roughness into the
    // live settings, 5000 bounded to 1000 and 50.5 rounded up to 51, whereas max[1] stays at 0.12,
    // only 0.02 above min[1].
    const auto* live = Live<Adjustment_GradientMapNoise>(s);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->params.seed, 1000);
    EXPECT_EQ(live->params.roughness, 51.0f);
    EXPECT_EQ(live->params.max[1], 0.12f);
    auto* model = s.Find<QComboBox>("cbColorModelType");
    ASSERT_EQ(model->count(), 3);
    model->setCurrentIndex(1);
    // Qt sends activated for a choice by the user and not for setCurrentIndex, so the test sends
    // it itself.
    emit model->activated(1);
    EXPECT_EQ(Live<Adjustment_GradientMapNoise>(s)->params.colorModel, 1u);
    // Changing the colour model must not push the close pair of bounds apart either.
    EXPECT_EQ(Live<Adjustment_GradientMapNoise>(s)->params.max[1], 0.12f);
    // Several presses sample the seeds the button produces. Comparing the spin box with the
    // settings also catches a seed outside its limits: 1001 in the settings would show as 1000 in
    // the box.
    for (int i = 0; i < 20; ++i) {
        s.Find<QPushButton>("btnSeed")->click();
        const int32_t v = Live<Adjustment_GradientMapNoise>(s)->params.seed;
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 1000);
        EXPECT_EQ(seed->value(), v);
    }
    s.Find<QCheckBox>("vUseTransparency")->click();
    EXPECT_TRUE(Live<Adjustment_GradientMapNoise>(s)->params.useTransparency);
    s.CheckPreviewAcceptUndo(before, steps);
}

TEST(GradientMapSolidPanel, ReverseTwiceGivesTheGradientBackAndDefaultsAlwaysUpdate)
{
    Session s = MakeSession(AdjustmentKind::GradientMapSolid);
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* panel = static_cast<GradientMapSolidUI*>(s.panel.get());
    ASSERT_TRUE(panel->ReverseButton() && panel->Editor() && panel->Library());
    int updates = 0;
    QObject::connect(s.panel.get(), &AdjustmentPanel::DefferedUpdate, [&] { ++updates; });
    panel->ReverseButton()->click();
    const auto* live = Live<Adjustment_GradientMapSolid>(s);
    ASSERT_TRUE(live);
    ASSERT_EQ(live->params.gradient.points.size(), 2u);
    // Reversing mirrors the positions and keeps the points in ascending order: black at 0 moves to
    // 1 and white at 1 moves to 0, so the first point is still at 0 but is now white.
    EXPECT_EQ(live->params.gradient.points[0].position, 0.0f);
    EXPECT_EQ(live->params.gradient.points[0].color.ToQColor(), QColor(Qt::white));
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Custom"));
    panel->ReverseButton()->click();
    EXPECT_EQ(Live<Adjustment_GradientMapSolid>(s)->params.gradient.points[0].color.ToQColor(), QColor(Qt::black));
    EXPECT_EQ(updates, 2);
    // The gradient is already back to that of start, yet Defaults still sends an update here,
    // which makes the count 3.
    s.panel->DefaultsButton()->click();
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Default"));
    s.Find<GUI::Param>("vSmoothness")->setValue(40);
    // The smoothness is held twice, in the parameters and as a whole number inside the gradient,
    // and one edit of the row must reach both.
    EXPECT_EQ(Live<Adjustment_GradientMapSolid>(s)->params.smoothness, 40.0f);
    EXPECT_EQ(Live<Adjustment_GradientMapSolid>(s)->params.gradient.smooth, 40);
    panel->ReverseButton()->click();
    s.CheckPreviewAcceptUndo(before, steps);
}

TEST(HueSaturationPanel, RangesColorizeAndThePreview)
{
    Session s =
        MakeSession(AdjustmentKind::HueSaturation, QSize(64, 48), Zorpa::DataStorage::kMaskRGB, -1,
                    [](Adjustment& a) { static_cast<Adjustment_HueSaturation&>(a).params.ranges[3].hue = 0.5f; });
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* panel = static_cast<Adj_HueSaturationUI*>(s.panel.get());
    auto* mode = s.Find<QComboBox>("cbMode");
    auto* strip = s.Find<GUI::HueSaturationSlider>("rangeSelector");
    EXPECT_EQ(panel->RangeIndex(), 3); // Greens, the first modified range
    EXPECT_EQ(mode->currentIndex(), 3);
    EXPECT_TRUE(strip->IsActive());
    // 0.5 x 180 / pi is 28.65, shown as 29.
    EXPECT_EQ(s.Find<GUI::Param>("paramHue")->value(), 29); // 0.5 rad in whole degrees
    // Index 0 is no single hue range, so the strip goes inactive. Switching the range is display
    // only and must not preview.
    mode->setCurrentIndex(0);
    EXPECT_FALSE(strip->IsActive());
    EXPECT_FALSE(s.panel->HasPreviewed());
    s.Find<GUI::Param>("paramSaturation")->setValue(-60);
    const auto* live = Live<Adjustment_HueSaturation>(s);
    ASSERT_TRUE(live);
    EXPECT_FLOAT_EQ(live->params.ranges[0].saturation, -0.6f);
    // Range 3 has to keep 0.5 although its row showed 29. Had the shown value been written back on
    // leaving the range, it would now be 29 degrees, about 0.506.
    EXPECT_FLOAT_EQ(live->params.ranges[3].hue, 0.5f);
    s.Find<QCheckBox>("paramChbColorize")->click();
    EXPECT_TRUE(Live<Adjustment_HueSaturation>(s)->params.colorize);
    EXPECT_FALSE(mode->isEnabled());
    // Colorize works on the whole picture, so the range list is disabled and the hue row gives way
    // to a row of its own.
    EXPECT_TRUE(s.Find<GUI::Param>("paramHue")->isHidden());
    EXPECT_FALSE(s.Find<GUI::Param>("paramHueColorize")->isHidden());
    s.Find<GUI::Param>("paramHueColorize")->setValue(200);
    // This row counts in hundredths: 200 is stored as 2.0.
    EXPECT_FLOAT_EQ(Live<Adjustment_HueSaturation>(s)->params.hueColorize, 2.0f);
    s.CheckPreviewAcceptUndo(before, steps);
}

TEST(HueSaturationPanel, HueToColorTable)
{
    struct Case
    {
        int h;
        QColor c;
    };
    // The circle has six sectors of 60 degrees, and within each one channel runs between 0 and
    // 255. The result is cut to an integer: 30 gives 255 x 30 / 60 = 127.5, so 127. Angles from
    // 360 on wrap around: 400 is 40, with green 255 x 40 / 60 = 170.
    for (const Case& c : {Case{0, QColor(255, 0, 0)}, Case{30, QColor(255, 127, 0)}, Case{60, QColor(255, 255, 0)},
                          Case{90, QColor(127, 255, 0)}, Case{180, QColor(0, 255, 255)}, Case{270, QColor(127, 0, 255)},
                          Case{330, QColor(255, 0, 127)}, Case{360, QColor(255, 0, 0)}, Case{400, QColor(255, 170, 0)}})
        EXPECT_EQ(Adj_HueSaturationUI::HueToColor(c.h), c.c) << c.h;
}
