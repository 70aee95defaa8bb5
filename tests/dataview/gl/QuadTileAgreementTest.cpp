// Image tiles placed by quads that are not axis-aligned (rotated, sheared,
// mirrored, a trapezoid as from a perspective) are drawn alike by both
// backends: each draws the quad as the two triangles p0 p1 p3 and p1 p2 p3
// with texel and pixel centres lined up.
#include "GLFixture.h"

#include <cmath>
#include <cstring>

namespace Zorpa::GPU::Test {
namespace {

// A smooth opaque tile with an alpha ramp in its right quarter.
void smoothTexel(uint8_t* p, int x, int y)
{
    const uint32_t a = x < 96 ? 255 : uint32_t(255 - (x - 96) * 6);
    const uint32_t r = uint32_t(128 + 100 * std::sin(x * 0.09));
    const uint32_t g = uint32_t(128 + 100 * std::cos(y * 0.07));
    const uint32_t b = uint32_t((x + y) * 255 / 254);
    const uint32_t v = (a << 24) | (r << 16) | (g << 8) | b;
    std::memcpy(p, &v, 4);
}

struct QuadCase
{
    const char* name;
    float quad[8]; // p0 (texel 0, 0), p1 (right, top), p2 (right, bottom), p3 (left, bottom)
    int filter;
    int mode;
};

const QuadCase kQuads[] = {
    {"rotated_20_linear", {60.0f, 20.0f, 180.3f, 63.8f, 136.5f, 184.1f, 16.2f, 140.3f}, 1, 2},
    {"rotated_20_point", {60.0f, 20.0f, 180.3f, 63.8f, 136.5f, 184.1f, 16.2f, 140.3f}, 0, 2},
    {"sheared_over_checker", {40.5f, 30.25f, 200.5f, 30.25f, 230.5f, 150.25f, 70.5f, 150.25f}, 1, 0},
    {"mirrored_linear", {220.0f, 10.0f, 60.0f, 10.0f, 60.0f, 170.0f, 220.0f, 170.0f}, 1, 2},
    {"trapezoid_linear", {90.0f, 15.0f, 170.0f, 15.0f, 240.0f, 180.0f, 20.0f, 180.0f}, 1, 2},
};

class QuadTileAgreement : public DeviceTest, public ::testing::WithParamInterface<QuadCase>
{};

TEST_P(QuadTileAgreement, FramesAgree)
{
    REQUIRE_GL();
    const QuadCase c = GetParam();
    DrawBoth([&](GPUDevice& dev) {
        cTexture tile, checker;
        Fill(dev, tile, 128, 128, A8R8G8B8, smoothTexel, c.filter, c.filter);
        checker.MakeChecker(8, QColor(214, 214, 214), Qt::white);
        dev.Clear(QColor(40, 90, 160));
        ImageModeParams p;
        p.checker = &checker;
        ASSERT_TRUE(dev.BeginImageMode(c.mode, p));
        const float origin[2] = {c.quad[0], c.quad[1]};
        dev.DrawImageTile(c.quad, origin, QSize(128, 128), &tile);
        dev.EndImageMode();
    });
    const FrameDiff d = CompareFrames(rasterFrame_, glFrame_);
    // Pixels whose centres lie on an edge of the quad may go either way:
    // at most a pixel per row of the outline differs.
    EXPECT_LE(d.differing, 2 * size_.height() + 2 * size_.width()) << c.name;
    EXPECT_LT(d.meanDiff, 0.5) << c.name;
    // Inside, away from the edges, within 2 levels (3 for point sampling,
    // where a centre right on a texel border may pick either texel).
    int inner = 0, far = 0;
    for (int y = 0; y < size_.height(); ++y)
        for (int x = 0; x < size_.width(); ++x) {
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const int xx = std::clamp(x + dx, 0, size_.width() - 1);
                    const int yy = std::clamp(y + dy, 0, size_.height() - 1);
                    edge = (rasterFrame_.pixel(xx, yy) == qRgb(40, 90, 160)) !=
                           (rasterFrame_.pixel(x, y) == qRgb(40, 90, 160));
                }
            if (edge)
                continue;
            ++inner;
            const QRgb a = rasterFrame_.pixel(x, y), b = glFrame_.pixel(x, y);
            const int diff =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            far += diff > 2;
        }
    ASSERT_GT(inner, 1000);
    // Point sampling: a centre within float rounding of a texel border.
    EXPECT_LE(far, c.filter ? 0 : inner / 200) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Quads, QuadTileAgreement, ::testing::ValuesIn(kQuads),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Zorpa::GPU::Test
