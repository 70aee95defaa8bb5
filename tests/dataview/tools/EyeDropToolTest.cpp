// The eyedrop tool in an image window: picks by click and window size,
// Shift strokes, transparent spots, the frozen ring and the menu's options.
#include "ToolWindow.h"

#include "dataview/tools/EyeDropTool.h"
#include "common/ViewToolInput.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include <array>

using namespace Zorpa;

namespace {

// 40 x 30 RGBA: red ramp in x, green ramp in y, blue 100; the column x = 5
// fully transparent.
std::unique_ptr<DataStorage::DataPyramid> Picture()
{
    const DataStorage::PixelFormat fmt(std::vector<int>{2, 3, 4, 13}, -1);
    auto p = std::make_unique<DataStorage::DataPyramid>(fmt, QSize(40, 30));
    std::vector<std::array<uint8_t, 4>> px(40 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            px[size_t(y * 40 + x)] = {uint8_t(x * 6), uint8_t(y * 8), 100, uint8_t(x == 5 ? 0 : 255)};
    p->SetData(DataStorage::DataPyramid::Rect(0, 0, 40, 30), px.data(), 40 * 4, fmt);
    return p;
}

struct Fixture
{
    ToolTest::ToolWindow w{40, 30, 4.0};
    std::unique_ptr<DataStorage::DataPyramid> pic = Picture();
    EyeDropTool tool;
    QSignalSpy spy{&tool, &EyeDropTool::colorSelected};

    Fixture()
    {
        w.window->SetImage(pic.get(), false);
        w.window->SetImagePivotZoom(DPoint(20, 15), 4.0, false);
        tool.SetPyramid(pic.get());
        w.window->SetTool(&tool);
    }
    ~Fixture()
    {
        w.window->SetTool(nullptr);
        w.window->SetImage(nullptr, false);
    }
    IPoint At(int x, int y) const { return w.View(x + 0.5, y + 0.5); }
    void Click(IPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ViewToolInput::Press(tool, p, Qt::LeftButton, m, Qt::LeftButton);
        ViewToolInput::Release(tool, p, Qt::NoButton, m, Qt::LeftButton);
    }
    void Choose(const char* key)
    {
        for (QAction* a : tool.ParamMenu()->actions())
            if (a->data().toString() == key)
                a->trigger();
    }
    QColor Last() const { return spy.last().at(0).value<QColor>(); }
};

} // namespace

TEST(EyeDropTool, ClickPicksThePixelOrTheWindowMean)
{
    Fixture f;
    f.Click(f.At(10, 20));
    ASSERT_EQ(f.spy.size(), 1);
    EXPECT_EQ(f.Last(), QColor(60, 160, 100));
    // 3 x 3 around (10, 20): the means of the ramps are the centre values.
    f.Choose("s3");
    EXPECT_EQ(f.tool.AroundSize(), 3);
    f.Click(f.At(10, 20));
    EXPECT_EQ(f.Last(), QColor(60, 160, 100));
    // Next to the transparent column, 3 x 3 at x = 6 weighs out x = 5.
    f.Click(f.At(6, 10));
    EXPECT_NEAR(f.Last().red(), (36 + 42) / 2.0, 1.01);
    // On the transparent column a point sample picks nothing.
    f.Choose("s1");
    const int before = f.spy.size();
    f.Click(f.At(5, 10));
    EXPECT_EQ(f.spy.size(), before);
    // Outside the image: nothing, also half a pixel left of it (which
    // truncation towards zero would take for column 0).
    f.Click(f.w.View(-2, 10));
    EXPECT_EQ(f.spy.size(), before);
    const IPoint justLeft = f.w.View(-0.4, 10.5);
    ViewToolInput::Press(f.tool, justLeft, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    ViewToolInput::Release(f.tool, justLeft, Qt::NoButton, Qt::NoModifier, Qt::LeftButton);
    EXPECT_EQ(f.spy.size(), before);
}

TEST(EyeDropTool, ShiftStrokeAveragesThePath)
{
    Fixture f;
    ViewToolInput::Press(f.tool, f.At(2, 3), Qt::LeftButton, Qt::ShiftModifier, Qt::LeftButton);
    ASSERT_EQ(f.spy.size(), 1);
    EXPECT_EQ(f.Last(), QColor(12, 24, 100));
    ViewToolInput::Move(f.tool, f.At(8, 3), Qt::LeftButton, Qt::ShiftModifier);
    // Pixels x = 2..8 on row 3 without the transparent x = 5: mean x = 5.
    EXPECT_NEAR(f.Last().red(), 5 * 6, 1.01);
    ViewToolInput::Release(f.tool, f.At(8, 3), Qt::NoButton, Qt::NoModifier, Qt::LeftButton);
    EXPECT_NEAR(f.Last().red(), 5 * 6, 1.01);
}

TEST(EyeDropTool, FrozenRingPicksFromTheRing)
{
    Fixture f;
    ASSERT_TRUE(f.tool.IsRingShown());
    // Hover to fill the statistics, then hold Control.
    const IPoint p = f.At(20, 15);
    ViewToolInput::Move(f.tool, p, Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(f.tool.Overlay().IsVisible());
    ViewToolInput::KeyPress(f.tool, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(f.tool.IsRingFrozen());
    const DAffineTransform t = f.tool.Overlay().GetTransform();
    const IPoint o(RoundHalfAwayClamped(t.m20), RoundHalfAwayClamped(t.m21));
    // The lower left quarter of the ring picks nothing.
    f.Click(IPoint(o.x - 30, o.y + 30));
    EXPECT_EQ(f.spy.size(), 0);
    // The inner upper right quarter is the colour under the pointer.
    f.Click(IPoint(o.x + 28, o.y - 28));
    ASSERT_EQ(f.spy.size(), 1);
    EXPECT_EQ(f.Last(), QColor(120, 120, 100));
    ViewToolInput::KeyRelease(f.tool, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(f.tool.IsRingFrozen());
}

TEST(EyeDropTool, RingOptionTogglesTheOverlay)
{
    Fixture f;
    ViewToolInput::Move(f.tool, f.At(20, 15), Qt::NoButton, Qt::NoModifier);
    f.Choose("sRi"); // unchecks the ring
    EXPECT_FALSE(f.tool.IsRingShown());
    f.Choose("sRi");
    EXPECT_TRUE(f.tool.IsRingShown());
}
