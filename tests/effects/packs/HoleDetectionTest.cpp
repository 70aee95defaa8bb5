// Opening detection: the labelling against OpenCV, the documented frame
// shapes, the choice of an opening for a photograph and the box average.
#include "PackTestUtil.h"

#include "effects/packs/HoleDetection.h"

#include <QRandomGenerator>

#include <algorithm>
#include <tuple>

using namespace Zorpa::Packs;

namespace {

// An analysis-size mask: opaque, with filled rectangles and discs of the
// given values.
struct Painter
{
    // Values are stored row by row without padding, v[y * w + x], the form DetectHolesOnLevel is
    // given. 255 is opaque, and smaller values are more transparent.
    int w, h;
    std::vector<uint8_t> v;
    Painter(int width, int height) : w(width), h(height), v(size_t(width) * size_t(height), 255) {}
    // The right and bottom edges are exclusive and the rectangle is clipped to the mask, so
    // Rect(100, 80, 300, 240) paints 200 x 160 pixels. Later shapes overwrite earlier ones.
    void Rect(int l, int t, int r, int b, uint8_t value)
    {
        for (int y = std::max(0, t); y < std::min(h, b); ++y)
            for (int x = std::max(0, l); x < std::min(w, r); ++x)
                v[size_t(y) * size_t(w) + size_t(x)] = value;
    }
    void Disc(int cx, int cy, int r, uint8_t value)
    {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (x >= 0 && y >= 0 && x < w && y < h && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    v[size_t(y) * size_t(w) + size_t(x)] = value;
    }
    QImage Image() const
    {
        // QImage pads its scan lines to a multiple of four bytes, so the rows are copied one at a
        // time and not as one block.
        QImage img(w, h, QImage::Format_Grayscale8);
        for (int y = 0; y < h; ++y)
            std::copy_n(&v[size_t(y) * size_t(w)], w, img.scanLine(y));
        return img;
    }
};

using Row = std::tuple<int, int, int, int, int>;

// Reduces each region to pixel count, left, top and the exclusive right and bottom. The rows are
// sorted because the order in which the two sides find regions does not matter.
std::vector<Row> OurRows(const HoleResult& r)
{
    std::vector<Row> rows;
    for (const ComponentStats& c : r.components)
        rows.emplace_back(c.count, c.bounds.left(), c.bounds.top(), c.bounds.left() + c.bounds.width(),
                          c.bounds.top() + c.bounds.height());
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// On the analysis level the labelled regions equal OpenCV's 8-connected
// components of values below 255 that hold a value <= 160.
TEST(HoleDetection, ComponentsMatchOpenCv)
{
    if (PackTest::Run(PackTest::Python(), {"-c", "import cv2"}).code != 0)
        GTEST_SKIP() << "python3-opencv not installed";
    QTemporaryDir dir;
    // The fixed seed makes each run draw the same twelve masks, so a trial number in a failure
    // message can be reproduced.
    QRandomGenerator rng(20261218);
    for (int trial = 0; trial < 12; ++trial) {
        const int w = 200 + int(rng.bounded(300));
        const int h = 150 + int(rng.bounded(300));
        Painter p(w, h);
        const int shapes = 3 + int(rng.bounded(25));
        for (int s = 0; s < shapes; ++s) {
            // The bound excludes 255, so a shape is never opaque.
            const uint8_t value = uint8_t(rng.bounded(255)); // some 161..254: grown but no seed
            if (rng.bounded(2)) {
                const int l = int(rng.bounded(w)), t = int(rng.bounded(h));
                // The added 1 keeps each side at least one pixel long. Shapes may run over the
                // edge, where Painter clips them, which also gives regions touching the border.
                p.Rect(l, t, l + 1 + int(rng.bounded(w / 3)), t + 1 + int(rng.bounded(h / 3)), value);
            } else {
                p.Disc(int(rng.bounded(w)), int(rng.bounded(h)), 1 + int(rng.bounded(30)), value);
            }
        }
        // single pixels and diagonal touches
        for (int s = 0; s < 40; ++s)
            p.v[size_t(rng.bounded(h)) * size_t(w) + size_t(rng.bounded(w))] = uint8_t(rng.bounded(200));
        const QString file = dir.path() + QString("/m%1.pgm").arg(trial);
        ASSERT_TRUE(p.Image().save(file, "PGM"));
        // Level 0 with equal mask and frame sizes means no scaling, so the bounds can be compared
        // with the reference directly.
        const HoleResult ours = DetectHolesOnLevel(p.v.data(), w, h, 0, w, h);
        const PackTest::RunResult ref = PackTest::Run(
            PackTest::Python(), {ZorpaTest::SourceDir() + "/tests/effects/packs/components_reference.py", file});
        ASSERT_EQ(ref.code, 0) << ref.err.constData();
        std::vector<Row> theirs;
        for (const QByteArray& line : ref.out.split('\n')) {
            const QList<QByteArray> f = line.trimmed().split(' ');
            // Splitting the output at line ends can leave an empty last piece; lines without
            // exactly five numbers are passed over.
            if (f.size() == 5)
                theirs.emplace_back(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
        }
        std::sort(theirs.begin(), theirs.end());
        EXPECT_EQ(OurRows(ours), theirs) << "trial " << trial;
    }
}

TEST(HoleDetection, OneWindowGrowsByOnePixel)
{
    Painter p(600, 400);
    p.Rect(100, 80, 300, 240, 0);
    // The 600 x 400 mask stands for a 1200 x 800 frame at level 1, so results are doubled: the 200
    // x 160 window is reported as 400 x 320 with its centre at (400, 320).
    const HoleResult r = DetectHolesOnLevel(p.v.data(), 600, 400, 1, 1200, 800);
    ASSERT_EQ(r.holes.size(), 1u);
    EXPECT_FALSE(r.wholeFrame);
    const FrameHole& h = r.holes[0];
    EXPECT_EQ(h.id, 1);
    EXPECT_EQ(h.width, 400);
    EXPECT_EQ(h.height, 320);
    EXPECT_FLOAT_EQ(h.centreX, 400.f);
    EXPECT_FLOAT_EQ(h.centreY, 320.f);
    // The mask is the window grown by one pixel.
    int zeros = 0;
    for (uint8_t v : h.mask)
        zeros += v == 0;
    // The reported size leaves out the extra pixel, but the mask includes it on all four sides:
    // 200 + 2 by 160 + 2.
    EXPECT_EQ(zeros, 202 * 162);
    // Contains takes frame coordinates. Mask column 99 is the added pixel just left of the window
    // and belongs to it; column 98 does not.
    EXPECT_TRUE(h.Contains(2 * 99, 2 * 79));
    EXPECT_FALSE(h.Contains(2 * 98, 2 * 79));
}

TEST(HoleDetection, NearlyTransparentFrameIsWholeFrame)
{
    Painter p(500, 500);
    p.Rect(0, 0, 500, 500, 100);
    p.Rect(0, 0, 500, 12, 255); // 95 % transparent
    const HoleResult r = DetectHolesOnLevel(p.v.data(), 500, 500, 0, 500, 500);
    EXPECT_TRUE(r.wholeFrame);
    ASSERT_EQ(r.holes.size(), 1u);
    EXPECT_EQ(r.holes[0].id, 1);
    // The softened mask is the 3 x 3 average: between 0 and 255 at the edge.
    const FrameHole& h = r.holes[0];
    // The opening starts at row 12 and is grown by one pixel to row 11. The average at row 10
    // therefore covers two opaque rows and one clear row: 255 * 6 / 9 = 170. At row 12 all nine
    // values are 0, and at row 5 all are 255.
    EXPECT_EQ(h.mask[size_t(10) * 500 + 250], (255 * 6) / 9);
    EXPECT_EQ(h.mask[size_t(12) * 500 + 250], 0);
    EXPECT_EQ(h.mask[size_t(5) * 500 + 250], 255);
}

TEST(HoleDetection, SpecksJoinTheNearestWindow)
{
    Painter p(600, 400);
    p.Rect(20, 50, 280, 350, 0); // 32 % each
    p.Rect(320, 50, 580, 350, 0);
    p.Rect(290, 20, 294, 24, 0);   // a speck nearer the second? no: left of centre line
    p.Rect(560, 370, 566, 376, 0); // a speck below the second window
    const HoleResult r = DetectHolesOnLevel(p.v.data(), 600, 400, 0, 600, 400);
    // Four separate regions are painted, but only the two large ones may become openings.
    ASSERT_EQ(r.holes.size(), 2u);
    EXPECT_FALSE(r.wholeFrame);
    // The second window grew down to the speck below it.
    EXPECT_EQ(r.holes[1].Rect().bottom() + 1, 376);
    EXPECT_TRUE(r.holes[1].Contains(563, 373));
}

TEST(HoleDetection, OverlappingRegionsMerge)
{
    Painter p(600, 600);
    // Two regions of one L shape apart from a gap: their rectangles overlap
    // by more than half of the smaller one.
    p.Rect(50, 50, 400, 400, 0);
    p.Rect(60, 60, 390, 390, 255); // a ring...
    // The ring is 10 pixels thick and 40 opaque pixels separate it from the square, so labelling
    // finds two components. The square's rectangle lies wholly inside the ring's, which makes the
    // two merge.
    p.Rect(100, 100, 350, 350, 0); // ...around a separate inner square
    const HoleResult r = DetectHolesOnLevel(p.v.data(), 600, 600, 0, 600, 600);
    ASSERT_EQ(r.components.size(), 2u);
    ASSERT_EQ(r.holes.size(), 1u);
    EXPECT_EQ(r.holes[0].id, 1);
    EXPECT_EQ(r.holes[0].width, 350);
    // One point from the inner square and one from the ring show that the merged mask holds both
    // parts, not just the larger one.
    EXPECT_TRUE(r.holes[0].Contains(200, 200));
    EXPECT_TRUE(r.holes[0].Contains(55, 55));
}

TEST(HoleDetection, NoSeedNoOpening)
{
    Painter p(400, 400);
    // 200 is transparent enough to be grown into but not to start a region, so without a value of
    // 160 or less nothing is found.
    p.Rect(50, 50, 200, 200, 200); // all values between 161 and 254
    const HoleResult r = DetectHolesOnLevel(p.v.data(), 400, 400, 0, 400, 400);
    EXPECT_TRUE(r.components.empty());
    EXPECT_TRUE(r.holes.empty());
    EXPECT_FALSE(r.wholeFrame);
}

TEST(HoleDetection, AnalysisLevelAndReduction)
{
    struct Case
    {
        int w, h, level;
    } cases[] = {{6000, 4000, 3}, {1200, 900, 1}, {512, 300, 0}, {1023, 700, 1}, {1022, 700, 0}, {300, 200, 0}};
    // In these cases the level is the last one at which the width, halved with rounding up, is
    // still at least 512. 1023 halves to 512 and gives level 1; 1022 halves to 511 and stays at 0.
    for (const Case& c : cases)
        EXPECT_EQ(AnalysisLevelFor(c.w, c.h), c.level) << c.w << "x" << c.h;
    QImage img(5, 3, QImage::Format_Grayscale8);
    img.fill(255);
    img.scanLine(0)[0] = 0;
    const QImage half = ReduceMask(img, 1);
    // Odd sizes round up, so 5 x 3 becomes 3 x 2 and the last column and row are kept.
    EXPECT_EQ(half.size(), QSize(3, 2));
    // The 2 rounds the average of four to the nearest value before the integer division: 767 / 4
    // gives 191.
    EXPECT_EQ(half.constScanLine(0)[0], (0 + 255 * 3 + 2) / 4);
}

TEST(HoleDetection, ChooseHoleByOrientationAndAspect)
{
    auto hole = [](int w, int h) {
        FrameHole f;
        f.width = w;
        f.height = h;
        return f;
    };
    // The ratios are 2, 0.5 and 1.5. A 300 x 200 photograph matches the third exactly, 100 x 300
    // takes the only upright one, and 400 x 100 takes the widest.
    const std::vector<FrameHole> holes{hole(200, 100), hole(100, 200), hole(150, 100)};
    struct Case
    {
        int w, h, expected;
    } cases[] = {{300, 200, 2}, {100, 300, 1}, {100, 100, 0}, {400, 100, 0}};
    for (const Case& c : cases) {
        // The list starts empty, so ChooseHole has to bring it to the number of holes itself
        // before it marks its choice; the next check indexes into it.
        std::vector<bool> used;
        EXPECT_EQ(ChooseHole(holes, used, c.w, c.h), c.expected) << c.w << "x" << c.h;
        EXPECT_TRUE(used[size_t(c.expected)]);
    }
    // With every opening taken the answer is -1, not a second use of one.
    std::vector<bool> used{true, true, true};
    EXPECT_EQ(ChooseHole(holes, used, 10, 10), -1);
    // The zoom is the larger of the two side ratios, so that the picture covers the area in both
    // directions: max(200 / 100, 100 / 100) = 2.
    EXPECT_DOUBLE_EQ(CoverZoom(200, 100, 100, 100), 2.0);
    EXPECT_DOUBLE_EQ(CoverZoom(100, 200, 100, 100), 2.0);
}

// The box average against a direct double-precision sum.
TEST(HoleDetection, BoxAverageMatchesDirectSum)
{
    QRandomGenerator rng(7);
    for (const auto& [w, h, rx, ry] : {std::tuple{17, 9, 1, 1}, std::tuple{40, 31, 3, 2}, std::tuple{5, 4, 4, 4}}) {
        std::vector<uint8_t> src(size_t(w) * size_t(h)), dst(src.size());
        for (auto& v : src)
            v = uint8_t(rng.bounded(256));
        BoxBlurChannel(dst.data(), src.data(), w, h, rx, ry);
        // The expected radius is limited to half the side minus one. For the 5 x 4 image both
        // radii of 4 shrink to 1, while the other two cases keep theirs.
        const int ex = std::max(0, std::min(rx, w / 2 - 1)), ey = std::max(0, std::min(ry, h / 2 - 1));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                // Near the border only pixels inside the image are summed and counted, so with
                // radius 1 a corner averages 4 values instead of 9.
                int n = 0;
                for (int yy = y - ey; yy <= y + ey; ++yy)
                    for (int xx = x - ex; xx <= x + ex; ++xx)
                        if (xx >= 0 && yy >= 0 && xx < w && yy < h) {
                            sum += src[size_t(yy) * size_t(w) + size_t(xx)];
                            ++n;
                        }
                // The cast cuts the fraction off, and the results must agree exactly, without a
                // tolerance.
                ASSERT_EQ(dst[size_t(y) * size_t(w) + size_t(x)], uint8_t(sum / n)) << x << "," << y;
            }
    }
}
