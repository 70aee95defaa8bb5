// The edit cycle every adjustment panel shares, through the simple panels:
// start opens one step and previews nothing; a change previews into a
// private copy of the adjustment (the owner keeps the settings of start) and
// the composite equals a fresh composition of the same settings; accept(true)
// makes one undo step and sends one command; every other end puts the
// document of start back, bit for bit.
#include "PanelFixture.h"

#include "adjustpanels/BrightnessContrastUI.h"
#include "adjustpanels/PosterizeUI.h"
#include "adjustpanels/ThresholdUI.h"
#include "adjustpanels/VibranceSaturationUI.h"
#include "gui/Param.h"
#include "gui/ParamDbl.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace PanelTest;

namespace {

// Looks the preset row up by object name and uses it unchecked, so the session must still own its
// panel.
QString PresetShown(const Session& s) { return s.panel->findChild<PresetsUI*>("Presets")->CurrentKey(); }

// The live brightness with its fraction cut off. -9999 stands for a live adjustment of another
// kind or none; it lies outside the row's range of -200 to 200, so it cannot be mistaken for a
// setting.
int Brightness(const Session& s)
{
    const auto* a = dynamic_cast<const Adjustment_BrightnessContrast*>(s.LiveAdjustment());
    return a ? int(a->params.brightness) : -9999;
}

} // namespace

TEST(AdjustmentEditCycle, StartOpensTheStepAndPreviewsNothing)
{
    Session s = MakeSession(AdjustmentKind::BrightnessContrast);
    ASSERT_TRUE(s.panel);
    // Taken before Start, as the reference for both the picture and the number of steps after the
    // edit has ended.
    const std::vector<uint8_t> before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    // The transaction is open from the start of the edit, not from the first change, so each way
    // of ending has to close it even when nothing was edited.
    EXPECT_TRUE(s.ws->InTransaction());
    EXPECT_FALSE(s.panel->HasPreviewed());
    // The frame: the kind's titled group box with the Defaults button.
    auto* box = s.panel->findChild<QGroupBox*>("DefaultsBox");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title(), QStringLiteral("Brightness/Contrast"));
    ASSERT_TRUE(s.panel->DefaultsButton());
    EXPECT_EQ(s.panel->DefaultsButton()->text(), QStringLiteral("Defaults"));
    EXPECT_EQ(PresetShown(s), QStringLiteral("Default"));
    // The same value again: no preview, no "Custom".
    s.Find<GUI::ParamDbl>("vBrightness")->setValue(0);
    EXPECT_FALSE(s.panel->HasPreviewed());
    EXPECT_EQ(PresetShown(s), QStringLiteral("Default"));
    // accept(true) without a change: back to start, no step.
    QMetaObject::invokeMethod(s.panel.get(), "accept", Q_ARG(bool, true));
    // Although the answer was true, nothing differs from the start, so the transaction is closed
    // without adding to the undo tree.
    EXPECT_FALSE(s.ws->InTransaction());
    EXPECT_EQ(s.ws->UndoTree().Count(), steps);
    EXPECT_EQ(s.Composite(), before);
}

TEST(AdjustmentEditCycle, PreviewWritesAPrivateCopyAndMatchesAFreshComposition)
{
    Session s = MakeSession(AdjustmentKind::BrightnessContrast);
    s.Start();
    // Taken before the first change, to be compared with the object the preview works on.
    const Adjustment* owner = s.panel->OwnerAdjustment();
    s.Find<GUI::ParamDbl>("vBrightness")->setValue(40.5);
    s.Find<GUI::ParamDbl>("vContrast")->setValue(-30);
    EXPECT_TRUE(s.panel->HasPreviewed());
    EXPECT_EQ(PresetShown(s), QStringLiteral("Custom"));
    // The preview must not write into the owner's adjustment. The owner still reads 0 below while
    // the live copy has 40.5 and -30, and this is what lets a cancel fall back on the settings of
    // start.
    ASSERT_NE(s.LiveAdjustment(), owner);
    EXPECT_EQ(static_cast<const Adjustment_BrightnessContrast*>(owner)->params.brightness, 0.0);
    const auto* live = dynamic_cast<const Adjustment_BrightnessContrast*>(s.LiveAdjustment());
    ASSERT_TRUE(live);
    EXPECT_EQ(live->params.brightness, 40.5);
    EXPECT_EQ(live->params.contrast, -30.0);
    // The reference is composed anew from the live settings, so an area the preview failed to
    // refresh would show up as a difference.
    EXPECT_EQ(s.Composite(), ReferenceComposite(*live, s));
}

TEST(AdjustmentEditCycle, AcceptKeepsOneStepAndSendsOneCommandUndoRestoresBitForBit)
{
    Session s = MakeSession(AdjustmentKind::BrightnessContrast);
    const std::vector<uint8_t> before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    s.panel->SetCommandOutputEnabled(true);
    QStringList commands;
    QString saved;
    // The handler copies the tag and the value it needs into local strings instead of keeping the
    // params pointer for later.
    QObject::connect(s.panel.get(), &BaseAutomationUI::WriteCommand,
                     [&](const char* tag, WorkSpace*, SettingsGroupRO* params) {
                         commands << QString::fromLatin1(tag);
                         saved = params->value(QStringLiteral("BrightnessContrast/Brightness")).toString();
                     });
    // Three previews within one edit. They must end as a single step and a single command that
    // carries the last value, 35.
    for (int v : {10, 20, 35})
        s.Find<GUI::ParamDbl>("vBrightness")->setValue(v);
    // Kept to show that accepting does not alter the picture the user saw last, and that redo
    // brings back the same bytes.
    const std::vector<uint8_t> previewed = s.Composite();
    EXPECT_NE(previewed, before);
    // The slot is called by name through the meta-object. Within one thread the call is direct, so
    // the edit has ended when the next line runs.
    QMetaObject::invokeMethod(s.panel.get(), "accept", Q_ARG(bool, true));
    EXPECT_FALSE(s.ws->InTransaction());
    EXPECT_EQ(s.ws->UndoTree().Count(), steps + 1);
    EXPECT_EQ(commands, QStringList{QStringLiteral("SetAdjustLayerParams")});
    EXPECT_EQ(saved, QStringLiteral("35"));
    EXPECT_EQ(Brightness(s), 35);
    EXPECT_EQ(s.Composite(), previewed);
    ASSERT_TRUE(s.ws->Undo());
    // One undo goes from 35 straight to 0 and does not stop at the previewed 20 or 10.
    EXPECT_EQ(Brightness(s), 0);
    EXPECT_EQ(s.Composite(), before);
    ASSERT_TRUE(s.ws->Redo());
    EXPECT_EQ(s.Composite(), previewed);
}

TEST(AdjustmentEditCycle, EveryOtherEndReverts)
{
    // ok is the answer given to accept, moveBack returns the row to its start value first, and
    // destroy drops the panel instead of calling accept, in which case ok is not used.
    struct Case
    {
        const char* name;
        bool ok;
        bool moveBack;
        bool destroy;
    };
    for (const Case c : {Case{"cancel", false, false, false}, Case{"moved back", true, true, false},
                         Case{"dropped open", true, false, true}}) {
        SCOPED_TRACE(c.name);
        Session s = MakeSession(AdjustmentKind::BrightnessContrast);
        const std::vector<uint8_t> before = s.Composite();
        const int steps = s.ws->UndoTree().Count();
        s.Start();
        // Commands are switched on, so a count of 0 at the end comes from the way the edit ended
        // and not from disabled output.
        s.panel->SetCommandOutputEnabled(true);
        int sent = 0;
        QObject::connect(s.panel.get(), &BaseAutomationUI::WriteCommand, [&] { ++sent; });
        s.Find<GUI::ParamDbl>("vContrast")->setValue(50);
        // Makes sure there is something to revert; otherwise the comparison with the start at the
        // end would prove nothing.
        EXPECT_NE(s.Composite(), before);
        // With contrast at 0 again the settings equal those of start, so accept(true) has to
        // behave like a cancel.
        if (c.moveBack)
            s.Find<GUI::ParamDbl>("vContrast")->setValue(0);
        // Destroying the panel in mid-edit must itself roll the transaction back. The checks after
        // this use the workspace and the picture, not the panel.
        if (c.destroy)
            s.panel.reset();
        else
            QMetaObject::invokeMethod(s.panel.get(), "accept", Q_ARG(bool, c.ok));
        EXPECT_FALSE(s.ws->InTransaction());
        EXPECT_EQ(s.ws->UndoTree().Count(), steps);
        EXPECT_EQ(sent, 0);
        EXPECT_EQ(Brightness(s), 0);
        // Contrast was the edited value, so its return to the start shows in this comparison and
        // not in the brightness above.
        EXPECT_EQ(s.Composite(), before);
    }
}

TEST(AdjustmentEditCycle, DefaultsAndPresetNames)
{
    Session s = MakeSession(AdjustmentKind::VibranceSaturation, QSize(64, 48), Zorpa::DataStorage::kMaskRGB, -1,
                            [](Adjustment& a) { static_cast<Adjustment_VibranceSaturation&>(a).params.vibrance = 25; });
    Presets* store = Presets_Adj_VibranceSaturationUI::Instance();
    ASSERT_TRUE(store);
    // Two stored presets equal to the layer's settings: the first in key
    // order is named.
    VibranceSaturationParams p;
    p.vibrance = 25;
    // Stored in reverse key order, so that naming "a vivid" below cannot come from the order of
    // insertion. Both are in the store before Start, which looks for the matching name.
    store->Put(QStringLiteral("b vivid"), Presets::Preset::ptr_t(new Adj_VibranceSaturationUI::sPreset(p)), 0);
    store->Put(QStringLiteral("a vivid"), Presets::Preset::ptr_t(new Adj_VibranceSaturationUI::sPreset(p)), 0);
    s.Start();
    EXPECT_EQ(PresetShown(s), QStringLiteral("a vivid"));
    auto* vibrance = s.Find<GUI::ParamDbl>("vVibrance");
    EXPECT_EQ(vibrance->value(), 25.0);
    s.panel->DefaultsButton()->click();
    EXPECT_EQ(PresetShown(s), QStringLiteral("Default"));
    EXPECT_EQ(vibrance->value(), 0.0);
    EXPECT_TRUE(s.panel->HasPreviewed());
    // Defaults on default settings does nothing.
    const std::vector<uint8_t> now = s.Composite();
    // Sets the name to "Custom" while the settings stay at the defaults. If Defaults acted
    // regardless, the name would change to "Default" and the next check would fail.
    s.panel->findChild<PresetsUI*>("Presets")->ActivatePreset(QStringLiteral("Custom"));
    s.panel->DefaultsButton()->click();
    EXPECT_EQ(PresetShown(s), QStringLiteral("Custom"));
    // A stored preset chosen in the row.
    QComboBox* combo = s.panel->findChild<PresetsUI*>("Presets")->Combo();
    // The entry is found by its item data, the preset key, and not by the text shown in the row.
    const int at = combo->findData(QStringLiteral("b vivid"));
    ASSERT_GE(at, 0);
    combo->setCurrentIndex(at);
    // setCurrentIndex alone does not send activated, the signal Qt reserves for a choice by the
    // user, so it is sent by hand.
    emit combo->activated(at);
    EXPECT_EQ(vibrance->value(), 25.0);
    const auto* live = dynamic_cast<const Adjustment_VibranceSaturation*>(s.LiveAdjustment());
    ASSERT_TRUE(live);
    EXPECT_EQ(live->params.vibrance, 25.0);
    EXPECT_NE(s.Composite(), now);
    // The store is reached through Instance and not owned by this session, so the two presets are
    // taken out again to keep them from being matched by later edits.
    store->Remove(QStringLiteral("a vivid"));
    store->Remove(QStringLiteral("b vivid"));
    QMetaObject::invokeMethod(s.panel.get(), "accept", Q_ARG(bool, false));
}

TEST(SimplePanels, RangesStepsAndDefaults)
{
    struct Case
    {
        AdjustmentKind type;
        const char* row;
        double min, max, step, initial;
    };
    for (const Case c : {Case{AdjustmentKind::BrightnessContrast, "vBrightness", -200, 200, 0.1, 0},
                         Case{AdjustmentKind::BrightnessContrast, "vContrast", -200, 200, 0.1, 0},
                         Case{AdjustmentKind::VibranceSaturation, "vVibrance", -100, 100, 0.1, 0},
                         Case{AdjustmentKind::VibranceSaturation, "vSaturation", -100, 100, 0.1, 0},
                         Case{AdjustmentKind::Threshold, "vThreshold", 0, 100, 1, 50},
                         Case{AdjustmentKind::Posterize, "vSample", 2, 255, 1, 4}}) {
        SCOPED_TRACE(c.row);
        Session s = MakeSession(c.type);
        s.Start();
        // Find gives null when the named row is not of the asked type, which selects the branch:
        // decimal rows here, whole-number rows below. A name that fits neither stops at the
        // assertion.
        if (auto* d = s.Find<GUI::ParamDbl>(c.row)) {
            EXPECT_EQ(d->minimum(), c.min);
            EXPECT_EQ(d->maximum(), c.max);
            EXPECT_EQ(d->value(), c.initial);
            // Both ends reachable; beyond them the row stops.
            d->setValue(c.max + 50);
            EXPECT_EQ(d->value(), c.max);
            d->setValue(c.min);
            EXPECT_EQ(d->value(), c.min);
            // 12.34 lies inside the range of the decimal rows and is rounded to one decimal place,
            // 12.3. The tolerance is needed because 12.3 has no exact binary form.
            d->setValue(12.34);
            EXPECT_NEAR(d->value(), 12.3, 1e-9);
        } else {
            auto* p = s.Find<GUI::Param>(c.row);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->minimum(), int(c.min));
            EXPECT_EQ(p->maximum(), int(c.max));
            EXPECT_EQ(p->value(), int(c.initial));
        }
        QMetaObject::invokeMethod(s.panel.get(), "accept", Q_ARG(bool, false));
    }
}

TEST(SimplePanels, PosterizeMarksCustomForEverySignalOfTheRow)
{
    Session s = MakeSession(AdjustmentKind::Posterize);
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* row = s.Find<GUI::Param>("vSample");
    EXPECT_EQ(PresetShown(s), QStringLiteral("Default"));
    row->setValue(9);
    EXPECT_EQ(PresetShown(s), QStringLiteral("Custom"));
    const auto* live = dynamic_cast<const Adjustment_Posterize*>(s.LiveAdjustment());
    ASSERT_TRUE(live);
    EXPECT_EQ(live->levels, 9);
    EXPECT_EQ(s.Composite(), ReferenceComposite(*live, s));
    // The preset name and accept judge differently: the name stays "Custom" after any move of the
    // row, while accept compares the settings with those of start, finds 4 again and adds no step.
    row->setValue(4); // back to the start value: "Custom" stays, accept reverts
    EXPECT_EQ(PresetShown(s), QStringLiteral("Custom"));
    QMetaObject::invokeMethod(s.panel.get(), "accept", Q_ARG(bool, true));
    EXPECT_EQ(s.ws->UndoTree().Count(), steps);
}
