// The Exposure panel: its rows' ranges, a row set to its own value changing
// nothing, the preview, accept and undo, presets of the three floats, and
// the eyedroppers' points against the published worked values.
#include "PanelFixture.h"

#include "adjustpanels/ExposureUI.h"
#include "core/SettingsMap.h"
#include "dataview/ImageWindow.h"
#include "gui/CustomSlider.h"
#include "gui/ParamDbl.h"

#include <QDoubleSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace PanelTest;
using DataStorage::ColorExchange;

namespace {

// The cast is unchecked, so the session must have been made with AdjustmentKind::Exposure. The
// result refers to the panel's own record, so fetch it again after each change.
const ExposureParams& Working(Session& s) { return static_cast<ExposureUI*>(s.panel.get())->Working(); }

// Scales 8-bit channels to the 0 to 1 floats that a tool's mousePress carries: 128 becomes about
// 0.502.
ColorExchange Rgb8(int r, int g, int b)
{
    ColorExchange c(2);
    c.values[0] = float(r) / 255.0f, c.values[1] = float(g) / 255.0f, c.values[2] = float(b) / 255.0f;
    c.values[3] = 1;
    return c;
}

} // namespace

TEST(ExposurePanel, RowsPreviewAcceptAndUndo)
{
    Session s = MakeSession(AdjustmentKind::Exposure);
    // The composite and the undo count are taken before the panel starts, because the closing
    // accept and undo check compares against them.
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* exposure = s.Find<GUI::CustomSlider>("vExposure");
    auto* offset = s.Find<GUI::ParamDbl>("vOffset");
    auto* gamma = s.Find<GUI::ParamDbl>("vGamma");
    // Fatal on purpose: the lines below dereference all three pointers.
    ASSERT_TRUE(exposure && offset && gamma);
    EXPECT_DOUBLE_EQ(offset->minimum(), -0.5);
    EXPECT_DOUBLE_EQ(offset->maximum(), 0.5);
    EXPECT_DOUBLE_EQ(gamma->minimum(), 0.01);
    EXPECT_DOUBLE_EQ(gamma->maximum(), 9.99);
    EXPECT_EQ(exposure->SpinBox()->minimum(), -20);
    EXPECT_EQ(exposure->SpinBox()->maximum(), 20);
    EXPECT_EQ(s.PresetShown(), "Default");

    // The value it already has: no preview, the bar stays.
    gamma->setValue(1.0);
    EXPECT_FALSE(s.panel->HasPreviewed());
    EXPECT_EQ(s.PresetShown(), "Default");

    exposure->SpinBox()->setValue(1.25);
    offset->setValue(0.0125);
    gamma->setValue(1.8);
    // The rows take doubles and the record holds floats. 0.0125 and 1.8 have no exact binary form,
    // so the comparison allows for float rounding.
    EXPECT_FLOAT_EQ(Working(s).exposure, 1.25f);
    EXPECT_FLOAT_EQ(Working(s).offset, 0.0125f);
    EXPECT_FLOAT_EQ(Working(s).gamma, 1.8f);
    EXPECT_EQ(s.PresetShown(), "Custom");
    s.CheckPreviewAcceptUndo(before, steps);
}

TEST(ExposurePanel, PresetsHoldTheThreeFloatsOnly)
{
    ExposureParams p;
    // All three values are exact in binary, so the read side can be compared with EXPECT_EQ.
    p.exposure = 2.5f;
    p.offset = -0.125f;
    p.gamma = 0.75f;
    p.whitePoint = QColor(10, 20, 30);
    const ExposureUI::sPreset written(p);
    SettingsMap store;
    {
        // The writing group lives only in this block, so it is gone before the store is listed and
        // read.
        SettingsGroupRW g(&store, "x");
        written.Write(g);
    }
    // The exposure is stored under "exposition"; with another key, presets already saved would no
    // longer give their value. A saved colour would show up here as a fourth key.
    EXPECT_EQ(store.allKeys(), QStringList({"x/exposition", "x/gamma", "x/offset"}));
    ExposureUI::sPreset read;
    read.Read(SettingsGroupRO(&store, "x"));
    EXPECT_EQ(read.record.exposure, 2.5f);
    EXPECT_EQ(read.record.offset, -0.125f);
    EXPECT_EQ(read.record.gamma, 0.75f);
    EXPECT_EQ(read.record.whitePoint, QColor(255, 255, 255)); // colours are not saved
    EXPECT_FALSE(read.IsEqual(written));                      // ... but compared
    EXPECT_TRUE(ExposureUI::sPreset().IsDefault());
    // A group that isn't there must leave the preset at its defaults, not fail.
    ExposureUI::sPreset missing;
    missing.Read(SettingsGroupRO(&store, "none"));
    EXPECT_TRUE(missing.IsDefault());
}

TEST(ExposurePanel, EyedropperPointsGiveTheWorkedValues)
{
    struct Case
    {
        ExposureUI::Point point;
        QColor sample;
        float exposureBefore;
        float exposure; // expected (NaN: offset case)
        float offset;
        // Applies to both the exposure and the offset. Zero demands the exact value, as in the
        // rows that must stay unchanged.
        float tolerance;
    };
    // The loop checks the exposure in every row, so black point rows must state it too: they
    // expect the value they started with.
    const float keep = 0.0f;
    // The black point rows follow one rule: the darkest counted channel, times 2 to the power of
    // the exposure, negated and held at -0.5 or above. For (10, 10, 10) at exposure 2 that is 10 /
    // 255 * 4 = 0.1569, so the offset is -0.1569. For (128, 200, 255) it would be -0.502, which
    // stops at -0.5.
    const Case cases[] = {
        {ExposureUI::WhitePoint, QColor(128, 128, 128), 0, 0.9990f, 0, 5e-4f},
        {ExposureUI::WhitePoint, QColor(64, 64, 64), 0, 2.0755f, 0, 5e-4f},
        {ExposureUI::WhitePoint, QColor(255, 255, 255), 0, 0.0f, 0, 1e-6f},
        {ExposureUI::WhitePoint, QColor(0, 0, 0), 3.0f, 3.0f, 0, 0},      // all zero: unchanged
        {ExposureUI::WhitePoint, QColor(1, 0, 0), 0, 10.3667f, 0, 1e-3f}, // the steepest sample
        {ExposureUI::GreyPoint, QColor(128, 128, 128), 0, -2.89f, 0, 0.02f},
        {ExposureUI::GreyPoint, QColor(0, 0, 0), 1.5f, 1.5f, 0, 0}, // lightness 0: unchanged
        {ExposureUI::BlackPoint, QColor(64, 64, 64), 0, keep, -0.2510f, 5e-4f},
        {ExposureUI::BlackPoint, QColor(128, 200, 255), 0, keep, -0.5f, 0},
        {ExposureUI::BlackPoint, QColor(10, 10, 10), 2.0f, 2.0f, -0.1569f, 5e-4f},
        // The darkest channel; zero green or blue left out, red always counts.
        {ExposureUI::BlackPoint, QColor(40, 0, 0), 0, keep, -40.0f / 255.0f, 1e-6f},
        {ExposureUI::BlackPoint, QColor(40, 20, 0), 0, keep, -20.0f / 255.0f, 1e-6f},
        {ExposureUI::BlackPoint, QColor(40, 0, 30), 0, keep, -30.0f / 255.0f, 1e-6f},
        {ExposureUI::BlackPoint, QColor(0, 20, 30), 0, keep, -0.0f, 0},
    };
    for (const Case& c : cases) {
        // Names the point and the colour in a failure, since all rows share the same checks.
        SCOPED_TRACE(testing::Message() << int(c.point) << " " << c.sample.name().toStdString());
        ExposureParams p;
        p.exposure = c.exposureBefore;
        ExposureUI::ApplySample(p, c.point, c.sample);
        EXPECT_NEAR(p.exposure, c.exposure, c.tolerance);
        EXPECT_NEAR(p.offset, c.offset, c.tolerance);
        // The picked colour is stored even when it can't move the exposure: black as white point
        // leaves 3.0 alone but still becomes whitePoint.
        const QColor stored = c.point == ExposureUI::BlackPoint  ? p.blackPoint
                              : c.point == ExposureUI::GreyPoint ? p.grayPoint
                                                                 : p.whitePoint;
        EXPECT_EQ(stored, c.sample);
    }
}

TEST(ExposurePanel, EyedropperInTheWindowSetsTheExposureAndGivesTheToolBack)
{
    Session s = MakeSession(AdjustmentKind::Exposure);
    s.OpenWindow();
    const auto start = s.Composite();
    s.Start();
    auto* panel = static_cast<ExposureUI*>(s.panel.get());
    // Kept to prove at the end that the window gets this very tool back.
    DataView::AbstractTool* before = s.window->GetTool();
    s.Find<QToolButton>("btnWhitePoint")->click();
    ASSERT_EQ(panel->Tools().Active(), s.Find<QToolButton>("btnWhitePoint"));
    EXPECT_EQ(s.window->GetTool(), &panel->Tools().Tool());
    // Moving to another point keeps the tool to give back.
    s.Find<QToolButton>("btnBlackPoint")->click();
    s.Find<QToolButton>("btnWhitePoint")->click();
    // Emits the tool's signal directly instead of sending a mouse event. The white point is the
    // active one again, so the sample sets the exposure, to the same 0.9990 as in the table of
    // worked values.
    emit panel->Tools().Tool().mousePress(Rgb8(128, 128, 128), QPoint(1, 1));
    EXPECT_NEAR(panel->Working().exposure, 0.9990f, 5e-4f);
    EXPECT_EQ(s.PresetShown(), "Custom");
    EXPECT_NEAR(s.Find<GUI::CustomSlider>("vExposure")->Value(), 0.999, 1e-3);
    EXPECT_EQ(s.Composite(), ReferenceComposite(*s.LiveAdjustment(), s));
    // A second click on the active button switches it off, which is what returns the window's
    // earlier tool.
    s.Find<QToolButton>("btnWhitePoint")->click();
    EXPECT_EQ(panel->Tools().Active(), nullptr);
    EXPECT_EQ(s.window->GetTool(), before);
    s.Accept(false);
    EXPECT_EQ(s.Composite(), start); // accept(false) reverts the preview
}
