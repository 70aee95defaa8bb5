// The two backends draw the same picture: every scene is drawn by the raster
// device and the OpenGL device and the frames are compared. Image scenes must
// agree within 2 levels with a mean below 0.5; lines and marks within one
// pixel.
#include "GLFixture.h"

#include <cmath>

namespace Zorpa::GPU::Test {
namespace {

// A 128 x 128 texel tile: colour gradients with alpha steps 0, 128, 255 and
// a ramp, so every alpha-driven mode has all its cases.
void tileTexel(uint8_t* p, int x, int y)
{
    // Columns 0 to 31 get alpha 0, 32 to 63 get 128, 64 to 95 get 255, and from 96 on alpha climbs
    // with the row from 0 to 254.
    const uint32_t a = x < 32 ? 0 : x < 64 ? 128 : x < 96 ? 255 : uint32_t(y * 2);
    // Colour is not multiplied by alpha, so even texels with alpha 0 carry a gradient. At (40, 10)
    // the texel is alpha 128, red 80, green 20, blue 50, that is 0x80501432. It is copied as one
    // native 32-bit word, so p needs no alignment.
    const uint32_t v = (a << 24) | (uint32_t(x * 2) << 16) | (uint32_t(y * 2) << 8) | uint32_t((x + y) & 255);
    std::memcpy(p, &v, 4);
}

// One row of the image table. The name becomes part of the test's name, so it must be unique and
// keep to letters, digits and underscores, hence "1_5x" for a scale of 1.5.
struct ImageCase
{
    const char* name;
    int mode;
    float scale; // view pixels per texel
    int filter;  // 0 point, 1 linear
    float opacity;
};

class ImageModeAgreement : public DeviceTest, public ::testing::WithParamInterface<ImageCase>
{};

TEST_P(ImageModeAgreement, FramesAgree)
{
    REQUIRE_GL();
    const ImageCase c = GetParam();
    // The lambda runs once per device and its textures are locals, so neither device sees a
    // texture made for the other. A failed ASSERT in it leaves only the lambda, not the test.
    DrawBoth([&](GPUDevice& dev) {
        cTexture tile, checker, overlay;
        Fill(dev, tile, 128, 128, A8R8G8B8, tileTexel, c.filter, c.filter);
        checker.MakeChecker(8, QColor(214, 214, 214), Qt::white);
        overlay.MakeChecker(4, QColor(240, 240, 200), QColor(15, 15, 15));
        dev.Clear(QColor(40, 90, 160));
        ImageModeParams p;
        p.opacity = c.opacity;
        // The parameters hold plain pointers to checker and overlay, which therefore have to live
        // until EndImageMode; as locals of the lambda they do.
        p.checker = &checker;
        p.overlayPattern = &overlay;
        p.overlayColor = QColor(255, 0, 0, 128);
        p.textureFormat = A8R8G8B8;
        ASSERT_TRUE(dev.BeginImageMode(c.mode, p));
        const float used = 128.0f;
        const float x0 = 10.0f, y0 = 7.0f, s = used * c.scale;
        // Corners run clockwise on screen from the top left. At scale 1.5 the side is 192 pixels,
        // so the quad spans x 10 to 202 and y 7 to 199, and its last rows fall below the 192-row
        // frame; the other scales in the table stay inside.
        const float quad[8] = {x0, y0, x0 + s, y0, x0 + s, y0 + s, x0, y0 + s};
        const float origin[2] = {x0, y0};
        dev.DrawImageTile(quad, origin, QSize(128, 128), &tile);
        dev.EndImageMode();
    });
    const FrameDiff d = CompareFrames(rasterFrame_, glFrame_);
    // This is also the check that catches frames of unequal size: CompareFrames then reports 256
    // here and leaves the mean and the count at zero.
    EXPECT_LE(d.maxDiff, 2) << c.name << " worst at " << d.worst.x() << "," << d.worst.y() << " raster " << std::hex
                            << rasterFrame_.pixel(d.worst) << " gl " << glFrame_.pixel(d.worst);
    EXPECT_LT(d.meanDiff, 0.5) << c.name;
    // The limit is 256 * 192 / 1000 = 49 pixels in integer division. When the first check holds
    // this one does too; when it fails, the count tells a few stray pixels from a wrong picture.
    EXPECT_LE(d.differing, size_.width() * size_.height() / 1000) << c.name;
}

// Modes 0 to 9 each appear at least once. A new mode needs a row here, since nothing else in the
// test picks the modes.
const ImageCase kImageCases[] = {
    {"checker_1x", 0, 1.0f, 0, 1.0f},         {"checker_1_5x_linear", 0, 1.5f, 1, 1.0f},
    {"overlay_1x", 1, 1.0f, 0, 0.7f},         {"alpha_1x", 2, 1.0f, 0, 1.0f},
    {"alpha_half", 2, 1.0f, 0, 0.5f},         {"alpha_0_5x_linear", 2, 0.5f, 1, 1.0f},
    {"alpha_1_25x_point", 2, 1.25f, 0, 1.0f}, {"alpha7_1x", 7, 1.0f, 0, 0.8f},
    {"alphagray_1x", 3, 1.0f, 0, 1.0f},       {"threelevel_1x", 4, 1.0f, 0, 1.0f},
    {"tint_transparent", 5, 1.0f, 0, 1.0f},   {"tint_opaque", 6, 1.0f, 0, 1.0f},
    {"tint_opaque8", 8, 1.0f, 0, 1.0f},       {"inverted_mark", 9, 1.0f, 0, 1.0f},
};

INSTANTIATE_TEST_SUITE_P(Modes, ImageModeAgreement, ::testing::ValuesIn(kImageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the line table. kind selects the draw call in the switch, strip selects both the
// points and how they are joined, and the ants rows leave pattern at 0 because their call takes
// none.
struct LineCase
{
    const char* name;
    int kind; // 0 plain, 1 dashed, 2 inverted, 3 inverted dashed, 4 ants
    bool strip;
    int pattern;
};

class LineAgreement : public DeviceTest, public ::testing::WithParamInterface<LineCase>
{};

TEST_P(LineAgreement, WithinOnePixel)
{
    REQUIRE_GL();
    const LineCase c = GetParam();
    DrawBoth([&](GPUDevice& dev) {
        dev.Clear(QColor(200, 200, 200));
        // The dark lower half starts at row 96, so the outline and both slanted lines cross from a
        // light to a dark ground and inverted lines are tested on both.
        const float fill[8] = {0, 96, 256, 96, 256, 192, 0, 192};
        dev.DrawQuad(fill, QColor(20, 30, 40));
        cTexture ants;
        ants.MakeStripes(4, Qt::white, Qt::black);
        // Both devices get the same fixed clock value, so nothing that depends on time can differ
        // between the frames.
        dev.SetClock(2500);
        // A rectangle outline, a diagonal and a steep line.
        const float pts[] = {20, 20, 200, 20, 200, 150, 20, 150, 20, 20, 30, 40, 180, 120, 100, 10, 120, 180};
        // n counts points, not floats. The strip takes the first five points, a closed rectangle.
        // The list skips the first point and takes the other eight as pairs: right edge, left
        // edge, diagonal (30,40) to (180,120) and steep line (100,10) to (120,180). Changing pts
        // means checking both readings, as the list ends exactly at the array's end.
        const int n = c.strip ? 5 : 8;
        const float* p = c.strip ? pts : pts + 2;
        switch (c.kind) {
        case 0:
        case 1: dev.DrawLines(p, n, c.strip, QColor(255, 40, 0), c.pattern, c.kind == 1 ? 2.0f : 1.0f); break;
        case 2:
        // Kinds 2 and 3 share this call; what sets them apart is the pattern in their table rows.
        case 3: dev.DrawInvertedLines(p, n, c.strip, c.pattern); break;
        default: dev.DrawAntsLines(p, n, c.strip, &ants, Qt::white); break;
        }
    });
    // Rasterisers differ on the pixel at a segment's end point that lies
    // exactly on a pixel centre (who draws a joint, whether an end is
    // drawn); anything beyond those four vertices' pixels must agree within
    // a pixel.
    EXPECT_LE(UnmatchedWithin(rasterFrame_, glFrame_, 1), 4) << c.name;
}

const LineCase kLineCases[] = {
    {"plain_strip", 0, true, kSolidPattern},
    {"plain_list", 0, false, kSolidPattern},
    {"dashed_strip", 1, true, 0x30F0F},
    {"dashed_list", 1, false, 0x100FF},
    {"inverted_strip", 2, true, kSolidPattern},
    {"inverted_dotted", 3, true, kDotPattern},
    {"ants_strip", 4, true, 0},
    {"ants_list", 4, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Lines, LineAgreement, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Draws one full-frame quad through a mask of two rectangles, once for each clear depth, and
// expects the mask to keep the inside at depth 1 and the outside at depth 0.
TEST_F(DeviceTest, ClipMaskInsideAndOutside)
{
    REQUIRE_GL();
    for (float depth : {1.0f, 0.0f}) {
        DrawBoth([&](GPUDevice& dev) {
            dev.Clear(Qt::black);
            RectList rects;
            rects.Add(IRect(10, 10, 60, 50));
            rects.Add(IRect(100, 80, 180, 170));
            dev.BeginDepthMask(true, depth);
            dev.DrawMaskRects(rects);
            dev.EndDepthMask();
            const float all[8] = {0, 0, 256, 0, 256, 192, 0, 192};
            dev.DrawQuad(all, QColor(0, 200, 100));
            // The white corner lies outside both rectangles. At depth 1 the mask would still
            // reject it, so seeing it there proves that the test is really off.
            dev.DisableDepthTest();
            const float corner[8] = {0, 0, 8, 0, 8, 8, 0, 8};
            dev.DrawQuad(corner, Qt::white);
        });
        const FrameDiff d = CompareFrames(rasterFrame_, glFrame_);
        // The shapes are opaque rectangles on whole pixel edges, which leaves no blending or edge
        // rounding to excuse a difference, so the frames must be equal.
        EXPECT_EQ(d.maxDiff, 0) << "clear depth " << depth;
        // Inside keeps (10..59, 10..49) green and (0,0) white; outside the opposite.
        const QRgb green = qRgb(0, 200, 100);
        // Comparing two truth values covers both directions in one line: green is required at
        // depth 1 and forbidden at depth 0. (30,30) lies in the first rectangle, while (80,60) on
        // the next line lies in the gap between the two.
        EXPECT_EQ(rasterFrame_.pixel(30, 30) == green, depth == 1.0f);
        EXPECT_EQ(rasterFrame_.pixel(80, 60) == green, depth == 0.0f);
        EXPECT_EQ(rasterFrame_.pixel(0, 0), qRgb(255, 255, 255));
    }
}

TEST_F(DeviceTest, FilledShapesAndPointsAgree)
{
    REQUIRE_GL();
    DrawBoth([&](GPUDevice& dev) {
        dev.Clear(QColor(30, 30, 30));
        const float quad[8] = {20, 20, 120, 30, 110, 140, 15, 100};
        dev.DrawQuad(quad, QColor(250, 200, 0));
        const float centre[2] = {180, 100};
        std::vector<float> ring;
        // The loop includes i = 24, so 25 points go in and the last falls on the first again,
        // which closes the ring.
        for (int i = 0; i <= 24; ++i) {
            const double a = i * 2 * M_PI / 24;
            ring.push_back(float(180 + 50 * std::cos(a)));
            ring.push_back(float(100 + 50 * std::sin(a)));
        }
        dev.DrawPolygon(centre, ring.data(), int(ring.size() / 2), QColor(0, 120, 255, 128));
        // Four x,y pairs, two of them with fractions to exercise the rounding to pixels. The
        // inverted call starts at pts + 4, the third point, so it draws over two points that have
        // just been painted white.
        const float pts[] = {5, 5, 6.7f, 5.2f, 250, 180, 130.5f, 60.5f};
        dev.DrawPoints(pts, 4, Qt::white);
        dev.DrawInvertedPoints(pts + 4, 2);
    });
    EXPECT_EQ(UnmatchedWithin(rasterFrame_, glFrame_, 1), 0);
    const FrameDiff d = CompareFrames(rasterFrame_, glFrame_);
    // The neighbourhood check above accepts edges that are one pixel off; the mean limits how many
    // such pixels there may be.
    EXPECT_LT(d.meanDiff, 0.5);
}

} // namespace
} // namespace Zorpa::GPU::Test
