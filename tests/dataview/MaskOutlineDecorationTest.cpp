// Image shapes of decorations in mode 8 show the outline of their mask as
// marching ants. The painted frame is read back and compared with a brute-
// force rasterisation of the mask's boundary: every pixel edge between a
// pixel above the threshold (127) and one at or below it, mapped into the
// view. Painted pixels lie on the boundary and the boundary is painted,
// both within a pixel (the outline runs along pixel edges, the ants are one
// pixel wide).
#include "ViewFixture.h"

#include "dataview/Decoration.h"
#include "dataview/gpu/SelectionDI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::GPU;

namespace {

const int kW = 64, kH = 48;

// A rectangle with a hole, a disk and a 2 x 2 island; values either
// side of the threshold so that it matters (128 inside, 127 outside).
std::vector<uint8_t> makeMask()
{
    std::vector<uint8_t> m(size_t(kW) * kH, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t v = 0;
            if (x >= 4 && x < 26 && y >= 5 && y < 22 && !(x >= 12 && x < 17 && y >= 10 && y < 15))
                v = 255;
            if ((x - 44.5) * (x - 44.5) + (y - 30.5) * (y - 30.5) <= 81)
                v = (x + y) % 2 ? 128 : 200;
            if (x >= 10 && x < 12 && y >= 38 && y < 40)
                v = 255;
            if (v == 0 && (x + 3 * y) % 7 == 0)
                v = 127; // just below the threshold: outside
            m[size_t(y) * kW + x] = v;
        }
    return m;
}

std::unique_ptr<DataStorage::DataPyramid> makePyramid(const std::vector<uint8_t>& mask)
{
    using namespace DataStorage;
    const PixelFormat gray(kColorsGray, -1);
    auto p = std::make_unique<DataPyramid>(gray, QSize(kW, kH));
    p->SetData(DataPyramid::Rect(0, 0, kW, kH), mask.data(), kW, gray);
    return p;
}

struct Edge
{
    double x0, y0, x1, y1; // view coordinates
};

// Boundary edges of the mask inside rect (mask coordinates), mapped by
// scale and offset after moving rect's corner to the origin.
std::vector<Edge> boundary(const std::vector<uint8_t>& mask, const IRect& rect, double s, double ox, double oy)
{
    auto in = [&](int x, int y) {
        return x >= rect.x1 && y >= rect.y1 && x < rect.x2 && y < rect.y2 && mask[size_t(y) * kW + x] > 127;
    };
    std::vector<Edge> e;
    auto add = [&](double x0, double y0, double x1, double y1) {
        e.push_back(
            {(x0 - rect.x1) * s + ox, (y0 - rect.y1) * s + oy, (x1 - rect.x1) * s + ox, (y1 - rect.y1) * s + oy});
    };
    for (int y = rect.y1 - 1; y <= rect.y2; ++y)
        for (int x = rect.x1 - 1; x <= rect.x2; ++x) {
            if (in(x, y) != in(x + 1, y))
                add(x + 1, y, x + 1, y + 1);
            if (in(x, y) != in(x, y + 1))
                add(x, y + 1, x + 1, y + 1);
        }
    return e;
}

// Distance from point p to the segment.
double distance(double px, double py, const Edge& e)
{
    const double dx = e.x1 - e.x0, dy = e.y1 - e.y0;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - e.x0) * dx + (py - e.y0) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (e.x0 + t * dx), py - (e.y0 + t * dy));
}

struct OutlineCase
{
    const char* name;
    double scale;
    double ox, oy;
    IRect rect;       // empty: the whole mask
    bool reference;   // the caller's pyramid (AddImageRef) or a copied plane (AddImage)
    double tolerance; // view pixels
};

const OutlineCase kCases[] = {
    {"plane_at_1", 1.0, 10, 7, IRect(), false, 1.0},
    {"pyramid_at_2_5", 2.5, 3.4, 5.6, IRect(), true, 1.0},
    {"part_of_plane_at_2", 2.0, 5, 4, IRect(8, 3, 50, 40), false, 1.0},
    {"part_of_pyramid_at_1_5", 1.5, 12, 9, IRect(30, 12, 70, 60), true, 1.0},
};

class MaskOutline : public ::testing::TestWithParam<OutlineCase>
{};

TEST_P(MaskOutline, PaintsTheMaskBoundary)
{
    const OutlineCase c = GetParam();
    const QSize view(200, 150);
    auto device = GPUDevice::CreateOffscreen(Backend::Raster, view);
    ASSERT_TRUE(device);
    FastViewport v;
    v.SetOffscreenDevice(device.get());
    v.SetViewportRect(IRect(0, 0, view.width(), view.height()));
    v.show();
    const QColor bg(40, 90, 160);
    v.SetBackgroundColor(bg);

    const auto mask = makeMask();
    auto pyramid = makePyramid(mask);
    Decoration d;
    d.Reset(8, 1.0f, true, 1);
    if (c.reference)
        d.AddImageRef(pyramid.get(), c.rect, DPoint(0, 0), true, -5);
    else
        d.AddImage(DataStorage::PixelPlane(pyramid->GetLevel(0)), c.rect, DPoint(0, 0), true, -5);
    d.EndBuild();
    DAffineTransform t = DAffineTransform::Scaling(c.scale, c.scale);
    t.Append(DAffineTransform::Translation(c.ox, c.oy));
    d.SetTransform(t);
    ASSERT_TRUE(v.ConnectDecoration(&d));
    ViewTest::SettleFrames(v, *device, true, 4);
    device->MakeCurrent();
    const QImage frame = device->ReadFrame().convertToFormat(QImage::Format_ARGB32);
    device->DoneCurrent();

    const IRect r = c.rect.IsEmpty() ? IRect(0, 0, kW, kH) : c.rect.Intersected(IRect(0, 0, kW, kH));
    const std::vector<Edge> edges = boundary(mask, r, c.scale, c.ox, c.oy);
    ASSERT_GT(edges.size(), 40u);
    // Every painted pixel lies on the boundary.
    int painted = 0, strays = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            if (frame.pixel(x, y) == bg.rgb())
                continue;
            ++painted;
            double best = 1e9;
            for (const Edge& e : edges)
                best = std::min(best, distance(x + 0.5, y + 0.5, e));
            if (best > c.tolerance + 0.75)
                ++strays;
        }
    EXPECT_GT(painted, int(edges.size() * c.scale * 0.8)) << c.name;
    EXPECT_EQ(strays, 0) << c.name;
    // Every boundary edge is painted: a painted pixel near its middle.
    int gaps = 0;
    for (const Edge& e : edges) {
        const double mx = (e.x0 + e.x1) / 2, my = (e.y0 + e.y1) / 2;
        bool found = false;
        for (int y = int(std::floor(my - c.tolerance - 1)); y <= int(my + c.tolerance + 1) && !found; ++y)
            for (int x = int(std::floor(mx - c.tolerance - 1)); x <= int(mx + c.tolerance + 1) && !found; ++x)
                if (x >= 0 && y >= 0 && x < view.width() && y < view.height() && frame.pixel(x, y) != bg.rgb() &&
                    std::hypot(x + 0.5 - mx, y + 0.5 - my) <= c.tolerance + 0.75)
                    found = true;
        gaps += !found;
    }
    EXPECT_EQ(gaps, 0) << c.name;
    // The shape's bounds are the copied part at the origin.
    const cShapeImage* s = static_cast<const cShapeImage*>(d.FindShape(cDecoShape::kImage, -5));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetBounds(), DRect(0, 0, r.Width(), r.Height()));
    v.DisconnectDecoration(&d);
    v.SetOffscreenDevice(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskOutline, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A mask with nothing above the threshold has no outline: empty bounds and
// nothing painted; setting a mask with content afterwards shows it.
TEST(MaskOutlineShape, EmptyMaskDrawsNothingUntilContentArrives)
{
    const QSize view(120, 90);
    auto device = GPUDevice::CreateOffscreen(Backend::Raster, view);
    FastViewport v;
    v.SetOffscreenDevice(device.get());
    v.SetViewportRect(IRect(0, 0, view.width(), view.height()));
    v.show();
    const QColor bg(40, 90, 160);
    v.SetBackgroundColor(bg);
    std::vector<uint8_t> blank(size_t(kW) * kH, 127);
    auto empty = makePyramid(blank);
    Decoration d;
    d.Reset(8, 1.0f, true, 1);
    d.AddImage(DataStorage::PixelPlane(empty->GetLevel(0)), IRect(), DPoint(0, 0), true, -1);
    d.EndBuild();
    const auto* s = static_cast<const cShapeImage*>(d.FindShape(cDecoShape::kImage, -1));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->GetBounds().IsEmpty());
    EXPECT_EQ(s->Outline().ContourCount(), 0);
    ASSERT_TRUE(v.ConnectDecoration(&d));
    ViewTest::SettleFrames(v, *device, true, 3);
    auto countPainted = [&] {
        device->MakeCurrent();
        const QImage f = device->ReadFrame().convertToFormat(QImage::Format_ARGB32);
        device->DoneCurrent();
        int n = 0;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                n += f.pixel(x, y) != bg.rgb();
        return n;
    };
    EXPECT_EQ(countPainted(), 0);

    auto full = makePyramid(makeMask());
    d.SetImage(-1, DataStorage::PixelPlane(full->GetLevel(0)), IRect(), DPoint(0, 0));
    d.UpdateBounds();
    d.SetTransform(DAffineTransform::Translation(2, 2));
    EXPECT_EQ(s->Outline().ContourCount(), 4); // rectangle, its hole, disk, island
    ViewTest::SettleFrames(v, *device, true, 3);
    EXPECT_GT(countPainted(), 100);
    v.DisconnectDecoration(&d);
    v.SetOffscreenDevice(nullptr);
}

} // namespace
