// The panels' eyedropper: window means with the 10/255 alpha rule, point
// types from Shift and Alt, tracking, and level sources.
#include "ToolWindow.h"

#include "dataview/tools/EyeDropperTool.h"
#include "common/ViewToolInput.h"

#include <gtest/gtest.h>

#include <array>

using namespace Zorpa;
using namespace Zorpa::DataView;
using Zorpa::DataStorage::ColorExchange;

namespace {

// Feeds an eyedropper tool synthetic pointer and key input over small RGBA pictures and checks the
// colours, points and types it reports. The fixture shows a picture in an image window, gives the
// same pyramid to the tool as its source and connects the tool's signals to a record of counts and
// last values. Tests click at image pixels and then read that record. The last test does without a
// window: it hands the tool a single pyramid level and samples it directly.
std::unique_ptr<DataStorage::DataPyramid> Rgba(int w, int h, const std::vector<std::array<uint8_t, 4>>& px)
{
    const DataStorage::PixelFormat fmt(std::vector<int>{2, 3, 4, 13}, -1);
    auto p = std::make_unique<DataStorage::DataPyramid>(fmt, QSize(w, h));
    p->SetData(DataStorage::DataPyramid::Rect(0, 0, w, h), px.data(), w * 4, fmt);
    return p;
}

struct Picks
{
    int presses = 0, selections = 0, releases = 0;
    ColorExchange last;
    QPoint lastPoint{-9, -9};
    int lastType = -1;
    // The starting values differ from the (-1, -1) and model 0 that leaving the view reports, so a
    // signal that never fired can't pass for that report.
    QPoint tracked{-9, -9};
    int trackedModel = -1;
};

struct Fixture
{
    ToolTest::ToolWindow w{8, 8, 10.0};
    std::unique_ptr<DataStorage::DataPyramid> pic;
    EyeDropperTool tool;
    Picks got;

    explicit Fixture(const std::vector<std::array<uint8_t, 4>>& px)
    {
        pic = Rgba(8, 8, px);
        w.window->SetImage(pic.get(), false);
        w.window->SetImagePivotZoom(DPoint(4, 4), 10.0, false);
        tool.SetSourcePyramid(pic.get());
        QObject::connect(&tool, &EyeDropperTool::mousePress, [this](const ColorExchange& c, const QPoint& p) {
            ++got.presses;
            got.last = c;
            got.lastPoint = p;
        });
        // Shares `last` with the mousePress handler, so after a click it holds the colour of
        // whichever signal came later.
        QObject::connect(&tool, &EyeDropperTool::colorSelected, [this](const ColorExchange& c, const QPoint&) {
            ++got.selections;
            got.last = c;
        });
        QObject::connect(&tool, &EyeDropperTool::mouseRelease, [this] { ++got.releases; });
        QObject::connect(&tool, &EyeDropperTool::pointSelected, [this](const QPoint&, int t) { got.lastType = t; });
        QObject::connect(&tool, &EyeDropperTool::currentColor, [this](const ColorExchange& c, const QPoint& p, bool) {
            got.tracked = p;
            got.trackedModel = c.model;
        });
        w.window->SetTool(&tool);
    }
    // Members are destroyed in reverse order, tool and picture before the window, so the window
    // has to let go of both here.
    ~Fixture()
    {
        w.window->SetTool(nullptr);
        w.window->SetImage(nullptr, false);
    }
    bool Click(double x, double y, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        bool h = false;
        // The half pixel aims at the pixel's centre, so rounding in the view can't move the click
        // to a neighbour.
        const IPoint p = w.View(x + 0.5, y + 0.5);
        h = ViewToolInput::Press(tool, p, Qt::LeftButton, m, Qt::LeftButton);
        h = ViewToolInput::Release(tool, p, Qt::NoButton, m, Qt::LeftButton);
        return h;
    }
};

// Red rises with x and green with y in steps of 30, so a colour tells its pixel: i = 10 is x 2, y
// 1 and gives (60, 30, 50). The largest value, 210, still fits a byte.
std::vector<std::array<uint8_t, 4>> Ramp()
{
    std::vector<std::array<uint8_t, 4>> px(64);
    for (int i = 0; i < 64; ++i)
        px[size_t(i)] = {uint8_t(i % 8 * 30), uint8_t(i / 8 * 30), 50, 255};
    return px;
}

} // namespace

TEST(EyeDropperTool, CornerPickAveragesTheClippedSquare)
{
    Fixture f(Ramp());
    EXPECT_EQ(f.tool.SampleSize(), 3);
    EXPECT_TRUE(f.Click(0, 0));
    ASSERT_EQ(f.got.presses, 1);
    EXPECT_EQ(f.got.lastPoint, QPoint(0, 0));
    // Pixels (0,0) to (1,1): red 0 and 30, green 0 and 30.
    EXPECT_NEAR(f.got.last.values[0] * 255, 15, 1e-3);
    // Of the 3 x 3 square only four pixels lie inside the image, and the mean is taken over those:
    // (0 + 0 + 30 + 30) / 4 = 15. Dividing by nine would give 6.7.
    EXPECT_NEAR(f.got.last.values[1] * 255, 15, 1e-3);
    EXPECT_EQ(f.got.last.values[3], 1.0f);
    EXPECT_EQ(f.got.releases, 1);
}

TEST(EyeDropperTool, TransparencyAndOutside)
{
    std::vector<std::array<uint8_t, 4>> px(64, {0, 0, 0, 0});
    // Three opaque pixels around (4, 4); one barely visible (alpha 9).
    px[3 * 8 + 3] = {200, 10, 10, 255};
    px[3 * 8 + 4] = {200, 10, 10, 255};
    px[5 * 8 + 5] = {200, 10, 10, 255};
    // Lies inside the sampled square but under the alpha limit of 10, so it must not count at all.
    // Even weighted by its alpha it would pull red down to 200 * 765 / 774, about 197.7, far
    // outside the tolerance.
    px[4 * 8 + 5] = {0, 255, 0, 9};
    Fixture f(px);
    f.Click(4, 4);
    ASSERT_EQ(f.got.presses, 1);
    EXPECT_NEAR(f.got.last.values[0] * 255, 200, 1e-3);
    EXPECT_EQ(f.got.last.values[3], 1.0f);
    // Fully transparent area: nothing.
    f.Click(1, 6);
    EXPECT_EQ(f.got.presses, 1);
    // Outside: nothing reported but the press is taken.
    EXPECT_TRUE(f.Click(-3, 2));
    EXPECT_EQ(f.got.presses, 1);
}

TEST(EyeDropperTool, PointTypesFromModifiers)
{
    Fixture f(Ramp());
    f.tool.SetPointMode(true);
    struct Case
    {
        Qt::KeyboardModifiers mods;
        int type;
        const char* cursor;
    };
    const Case cases[] = {{Qt::ShiftModifier, 1, "EyeDropAdd_32x32.png"},
                          {Qt::AltModifier, 2, "EyeDropSub_32x32.png"},
                          {Qt::ShiftModifier | Qt::AltModifier, 1, "EyeDropAdd_32x32.png"},
                          {Qt::NoModifier, 0, "EyeDrop_32x32.png"}};
    for (const Case& c : cases) {
        // The key is Shift in every case and only the modifiers change, so the type must come from
        // those. Shift wins over Alt, and the last case shows that the type falls back to 0.
        ViewToolInput::KeyPress(f.tool, Qt::Key_Shift, c.mods);
        EXPECT_EQ(f.tool.PointType(), c.type);
        EXPECT_EQ(f.tool.CursorName(), c.cursor);
        f.Click(2, 2, c.mods);
        EXPECT_EQ(f.got.lastType, c.type);
    }
}

TEST(EyeDropperTool, TrackingReportsLeaving)
{
    Fixture f(Ramp());
    f.tool.SetTracking(true);
    ViewToolInput::Move(f.tool, f.w.View(3.5, 2.5), Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(f.got.tracked, QPoint(3, 2));
    f.tool.OnLeave(IPoint(0, 0));
    EXPECT_EQ(f.got.tracked, QPoint(-1, -1));
    EXPECT_EQ(f.got.trackedModel, 0);
}

TEST(EyeDropperTool, LevelSourceReadsAtItsResolution)
{
    // 200 x 100: level 1 is 100 x 50, its pixel (x, y) covers (2x, 2y) .. +2.
    std::vector<std::array<uint8_t, 4>> px(200 * 100);
    for (int i = 0; i < 200 * 100; ++i)
        px[size_t(i)] = {uint8_t(i % 200), uint8_t(i / 200 * 2), 50, 255};
    auto big = Rgba(200, 100, px);
    ASSERT_GE(big->NumLevels(), 2);
    const auto& level = big->GetLevel(1);
    EyeDropperTool tool;
    tool.SetSourceLevel(&level, 1);
    ColorExchange c;
    // The point is given in base image pixels: (51, 20) halves to level pixel (25, 10). The
    // expected colour is read from the level itself, so the test doesn't depend on how levels are
    // averaged.
    ASSERT_TRUE(tool.Sample(QPoint(51, 20), 1, c));
    std::array<uint8_t, 4> want{};
    level.GetData(DataStorage::DataPyramid::Rect(25, 10, 26, 11), want.data(), 4,
                  DataStorage::PixelFormat(std::vector<int>{2, 3, 4, 13}, -1));
    EXPECT_NEAR(c.values[0] * 255, want[0], 1e-3);
    EXPECT_NEAR(c.values[1] * 255, want[1], 1e-3);
    EXPECT_FALSE(tool.Sample(QPoint(200, 20), 1, c)); // outside the base image
}
