// The colour-space slider rows: rows and spacers per space, silent colour
// setting, emission only for a new colour, and colours in the space's model.
#include "cmm/Converter.h"
#include "gui/ColorSpaceSliders.h"
#include "gui/GuiSettings.h"
#include "gui/SliderAndSpinBox.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::GUI;
using Zorpa::DataStorage::ColorExchange;

namespace {

struct SpaceCase
{
    int space;
    // Compared with rowCount(), which is not the number of visible rows: space 5 reports 4 with
    // all of them hidden, and space 1 reports 1 although the row it shows has index 1.
    int rows;
    std::vector<bool> shown;
    int spacers;
    std::vector<const char*> labels; // of the shown rows
};

class SliderSpaces : public ::testing::TestWithParam<SpaceCase>
{};

TEST_P(SliderSpaces, ShowTheirRows)
{
    const SpaceCase c = GetParam();
    CMM::InstallProcessingFactory();
    ColorSpaceSliders sliders;
    sliders.SetColorSpace(3); // from four rows to the case's space
    sliders.SetColorSpace(c.space);
    EXPECT_EQ(sliders.rowCount(), c.rows);
    std::vector<std::string> labels;
    // Goes over all four rows whatever rowCount() says, so row(i) has to stay valid for a hidden
    // row. isHidden() is asked because the sliders are never shown here, and isVisible() would
    // then be false for every row.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(!sliders.row(i)->isHidden(), bool(c.shown[size_t(i)])) << i;
        if (!sliders.row(i)->isHidden())
            labels.push_back(sliders.row(i)->label()->text().toStdString());
    }
    EXPECT_EQ(labels, std::vector<std::string>(c.labels.begin(), c.labels.end()));
    EXPECT_EQ(sliders.spacerCount(), c.spacers);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderSpaces,
                         ::testing::Values(SpaceCase{1, 1, {false, true, false, false}, 0, {"L"}},
                                           SpaceCase{2, 3, {true, true, true, false}, 4, {"R", "G", "B"}},
                                           SpaceCase{3, 4, {true, true, true, true}, 5, {"C", "M", "Y", "K"}},
                                           SpaceCase{4, 3, {true, true, true, false}, 4, {"L", "a", "b"}},
                                           SpaceCase{5, 4, {false, false, false, false}, 0, {}}),
                         [](const ::testing::TestParamInfo<SpaceCase>& info) {
                             return "space" + std::to_string(info.param.space);
                         });

TEST(ColorSpaceSlidersTest, SettingIsSilentRowsEmitColoursOfTheSpace)
{
    CMM::InstallProcessingFactory();
    ColorSpaceSliders sliders;
    sliders.SetColorSpace(3);
    // Attached after SetColorSpace(), so the count starts at zero whatever the switch of space
    // emits.
    QSignalSpy spy(&sliders, &ColorSpaceSliders::colorChanged);
    const ColorExchange red = ColorExchange::FromQColor(QColor(255, 0, 0));
    sliders.setColor(red);
    EXPECT_EQ(spy.count(), 0);
    int want[4];
    ASSERT_EQ(ColorSpaceRowValues(red, 3, want), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sliders.row(i)->value(), want[i]) << i;
    sliders.row(3)->setValue(want[3] + 10);
    // Emitted by hand, so the test does not rest on setValue() emitting. If setValue() does emit,
    // this repeat brings no new colour and the count below is still one.
    emit sliders.row(3)->valueChanged(want[3] + 10);
    ASSERT_EQ(spy.count(), 1);
    const ColorExchange emitted = spy[0][0].value<ColorExchange>();
    EXPECT_EQ(emitted.model, 3);
    // A row counts in hundredths of the channel's 0 to 1 range, so a row at 10 gives 0.1.
    EXPECT_NEAR(emitted.values[3], (want[3] + 10) / 100.0, 1e-6);
    // The same rows again: no new colour, no signal.
    emit sliders.row(3)->valueChanged(want[3] + 10);
    EXPECT_EQ(spy.count(), 1);
}

TEST(ColorSpaceSlidersTest, LabMiddleShowsZero)
{
    CMM::InstallProcessingFactory();
    ColorExchange lab(4);
    lab.values[0] = 0.5f;
    lab.values[1] = 0.5f;
    lab.values[2] = 0.5f;
    int v[4];
    ASSERT_EQ(ColorSpaceRowValues(lab, 4, v), 3);
    // The stored channels run from 0 to 1 in this space too. A stored 0.5 reads as 50 on the first
    // row, but as 0 on the other two, whose scale has its zero in the middle.
    EXPECT_EQ(v[0], 50);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 0);
    // And the rows read back into the same colour.
    const ColorExchange back = ColorFromRowValues(4, v, lab);
    // Whole-number rows cannot hold each stored value exactly, so half a step of 1/255, about
    // 0.002, is allowed.
    EXPECT_NEAR(back.values[1], 0.5f, 0.5f / 255.0f);
}

TEST(ColorSpaceSlidersTest, PopupSpaceComesFromTheSettings)
{
    CMM::InstallProcessingFactory();
    GuiSettingsGroup(QString()).setValue("colorSpaceForPopup", 1);
    ColorSpaceSliders sliders;
    sliders.SetSlidersAccordingColorSpace();
    EXPECT_EQ(sliders.colorSpace(), 1);
    EXPECT_EQ(sliders.contextMenuPolicy(), Qt::NoContextMenu);
    // Without the key the space falls back to 2 and the context menu comes back. Removing it also
    // keeps the stored 1 from reaching tests that run later in this process.
    GuiSettingsGroup(QString()).remove("colorSpaceForPopup");
    sliders.SetSlidersAccordingColorSpace();
    EXPECT_EQ(sliders.colorSpace(), 2);
    EXPECT_EQ(sliders.contextMenuPolicy(), Qt::CustomContextMenu);
}

} // namespace
