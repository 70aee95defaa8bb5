// Ruler steps per unit and the ticks read back from a painted ruler.
#include "dataview/RulerScale.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <set>

using namespace Zorpa::DataView;

namespace {

// Checks the ruler arithmetic first as numbers and then as pixels. ComputeRulerScale turns a unit,
// zoom and resolution into steps and spacings, RulerTicks lists the ticks of such a scale, and
// PaintRulerSegment draws them. The table test compares scales with stored rows. The picture tests
// paint over a red image, so red left behind marks an unpainted spot, and sort columns by how far
// up the dark pixels reach. Their expected positions come from the scale itself, so they check the
// drawing and leave the choice of steps to the table.
struct StepCase
{
    int units;
    double ppi;
    double zoom;
    // In ruler units, not screen pixels: 500 for units 0 at zoom 0.1 means a tick every 50 screen
    // pixels.
    double major;
    // Number of parts a major step is cut into; small is then the number of parts in a medium
    // step. The row 50, 5, 2 puts majors 50 apart, mediums 50 / 5 = 10 and smalls 10 / 2 = 5. A 1
    // means no further division.
    int medium;
    int small;
};

// Written by a separate double-precision script from the step tables
// (units 0 pixels .. 6 percent; percent of a 1000-pixel image at the zoom).
const StepCase kSteps[] = {
    {0, 72, 0.1, 500, 5, 2},   {1, 72, 0.1, 5, 5, 1},    {2, 72, 0.1, 200, 2, 5},  {3, 72, 0.1, 20, 2, 5},
    {4, 72, 0.1, 360, 5, 2},   {5, 72, 0.1, 30, 5, 2},   {6, 72, 0.1, 50, 5, 2},   {0, 72, 0.25, 200, 2, 5},
    {1, 72, 0.25, 2, 2, 1},    {2, 72, 0.25, 50, 5, 2},  {3, 72, 0.25, 5, 5, 1},   {4, 72, 0.25, 144, 2, 2},
    {5, 72, 0.25, 12, 2, 2},   {6, 72, 0.25, 20, 2, 5},  {0, 72, 0.5, 100, 2, 5},  {1, 72, 0.5, 1, 4, 4},
    {2, 72, 0.5, 20, 2, 5},    {3, 72, 0.5, 2, 2, 1},    {4, 72, 0.5, 72, 2, 3},   {5, 72, 0.5, 6, 2, 3},
    {6, 72, 0.5, 10, 2, 5},    {0, 72, 1, 50, 5, 2},     {1, 72, 1, 1, 4, 4},      {2, 72, 1, 20, 2, 5},
    {3, 72, 1, 2, 2, 1},       {4, 72, 1, 36, 3, 4},     {5, 72, 1, 3, 3, 4},      {6, 72, 1, 5, 5, 1},
    {0, 72, 2, 20, 2, 5},      {1, 72, 2, 1, 4, 4},      {2, 72, 2, 10, 2, 5},     {3, 72, 2, 1, 2, 5},
    {4, 72, 2, 12, 2, 2},      {5, 72, 2, 1, 4, 3},      {6, 72, 2, 2, 2, 1},      {0, 72, 4, 10, 2, 5},
    {1, 72, 4, 1, 4, 4},       {2, 72, 4, 5, 5, 1},      {3, 72, 4, 1, 2, 5},      {4, 72, 4, 12, 2, 2},
    {5, 72, 4, 1, 4, 3},       {6, 72, 4, 1, 1, 1},      {0, 72, 8, 5, 5, 1},      {1, 72, 8, 1, 4, 4},
    {2, 72, 8, 2, 2, 1},       {3, 72, 8, 1, 2, 5},      {4, 72, 8, 6, 2, 3},      {5, 72, 8, 1, 4, 3},
    {6, 72, 8, 1, 1, 1},       {0, 300, 0.1, 500, 5, 2}, {1, 300, 0.1, 2, 2, 1},   {2, 300, 0.1, 50, 5, 2},
    {3, 300, 0.1, 5, 5, 1},    {4, 300, 0.1, 144, 2, 2}, {5, 300, 0.1, 12, 2, 2},  {6, 300, 0.1, 50, 5, 2},
    {0, 300, 0.25, 200, 2, 5}, {1, 300, 0.25, 1, 4, 4},  {2, 300, 0.25, 20, 2, 5}, {3, 300, 0.25, 2, 2, 1},
    {4, 300, 0.25, 36, 3, 4},  {5, 300, 0.25, 3, 3, 4},  {6, 300, 0.25, 20, 2, 5}, {0, 300, 0.5, 100, 2, 5},
    {1, 300, 0.5, 1, 4, 4},    {2, 300, 0.5, 10, 2, 5},  {3, 300, 0.5, 1, 2, 5},   {4, 300, 0.5, 12, 2, 2},
    {5, 300, 0.5, 1, 4, 3},    {6, 300, 0.5, 10, 2, 5},  {0, 300, 1, 50, 5, 2},    {1, 300, 1, 1, 4, 4},
    {2, 300, 1, 5, 5, 1},      {3, 300, 1, 1, 2, 5},     {4, 300, 1, 12, 2, 2},    {5, 300, 1, 1, 4, 3},
    {6, 300, 1, 5, 5, 1},      {0, 300, 2, 20, 2, 5},    {1, 300, 2, 1, 4, 4},     {2, 300, 2, 2, 2, 1},
    {3, 300, 2, 1, 2, 5},      {4, 300, 2, 6, 2, 3},     {5, 300, 2, 1, 4, 3},     {6, 300, 2, 2, 2, 1},
    {0, 300, 4, 10, 2, 5},     {1, 300, 4, 1, 4, 4},     {2, 300, 4, 1, 2, 5},     {3, 300, 4, 1, 2, 5},
    {4, 300, 4, 3, 3, 1},      {5, 300, 4, 1, 4, 3},     {6, 300, 4, 1, 1, 1},     {0, 300, 8, 5, 5, 1},
    {1, 300, 8, 1, 4, 4},      {2, 300, 8, 1, 2, 5},     {3, 300, 8, 1, 2, 5},     {4, 300, 8, 1, 1, 1},
    {5, 300, 8, 1, 4, 3},      {6, 300, 8, 1, 1, 1},
};

} // namespace

TEST(RulerScale, MajorStepAndDivisionsPerUnit)
{
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(testing::Message() << "units " << c.units << " ppi " << c.ppi << " zoom " << c.zoom);
        // Zoom comes before ppi here, the reverse of the table's columns. The fourth argument is
        // the extent that percent refers to: 1000 * zoom makes one percent 10 * zoom pixels, the
        // last entry of perUnit below.
        const RulerScale s = ComputeRulerScale(c.units, c.zoom, c.ppi, 1000 * c.zoom, 1.0);
        ASSERT_TRUE(s.IsValid());
        EXPECT_EQ(s.major, c.major);
        EXPECT_EQ(s.medium, c.medium);
        EXPECT_EQ(s.small, c.small);
        // The major spacing is the step's physical length on screen.
        const double perUnit[] = {c.zoom,
                                  c.zoom * c.ppi,
                                  c.zoom * c.ppi / 25.4,
                                  c.zoom * c.ppi / 2.54,
                                  c.zoom * c.ppi / 72,
                                  c.zoom * c.ppi / 6,
                                  10 * c.zoom};
        // The steps are whole numbers and compare exactly, but a factor such as 72 / 25.4 has no
        // exact binary value, hence the tolerance. Row {2, 72, 1, 20, ...} gives 20 * 72 / 25.4,
        // about 56.69 pixels.
        EXPECT_NEAR(s.majorSpacing, c.major * perUnit[c.units], 1e-9);
    }
}

TEST(RulerScale, DocumentedExamples)
{
    RulerScale s = ComputeRulerScale(0, 1, 72, 0, 1);
    EXPECT_EQ(s.major, 50);
    EXPECT_EQ(s.mediumSpacing, 10);
    EXPECT_EQ(s.smallSpacing, 5);
    s = ComputeRulerScale(0, 0.1, 72, 0, 1);
    EXPECT_EQ(s.major, 500);
    s = ComputeRulerScale(1, 1, 72, 0, 1); // inches: a major tick every inch
    EXPECT_EQ(s.major, 1);
    EXPECT_EQ(s.medium, 4);
    EXPECT_EQ(s.small, 4);
    s = ComputeRulerScale(6, 1, 72, 1000, 1); // percent of 1000 pixels
    EXPECT_EQ(s.pixelsPerUnit, 10);
    EXPECT_EQ(s.major, 5);
    // A larger interface scale widens the target spacing.
    EXPECT_EQ(ComputeRulerScale(0, 1, 72, 0, 2).major, 100);
}

TEST(RulerScale, DegenerateInputsDrawNothing)
{
    // NaN needs its own case because ordered comparisons with it are false: a guard written as
    // zoom <= 0 would let it through.
    for (double z : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        const RulerScale s = ComputeRulerScale(1, z, 72, 0, 1);
        EXPECT_FALSE(s.IsValid()) << z;
        EXPECT_TRUE(RulerTicks(s, 0, 0, 500).isEmpty());
    }
    // A vanishing resolution gives a huge step count, still bounded.
    const RulerScale tiny = ComputeRulerScale(1, 0.01, 1e-12, 0, 1);
    EXPECT_LE(RulerTicks(tiny, 3, 0, 500).size(), 1000);
    // A far-away origin still yields a handful of ticks.
    const RulerScale px = ComputeRulerScale(0, 1, 72, 0, 1);
    // With a step of 50 pixels, the ticks inside the 500-pixel range lie about 1e12 / 50 = 2e10
    // steps from the origin, more than a 32-bit index can hold.
    EXPECT_EQ(RulerTicks(px, -1e12, 0, 500).count() > 0, true);
}

TEST(RulerScale, TicksReadFromThePicture)
{
    // Horizontal ruler, 13 pixels thick, style scale 1: a major tick runs
    // the full height, a medium tick the lowest 4 rows, a small one 3.
    const int thick = 13, width = 640;
    for (int units : {0, 1, 2, 4, 6}) {
        for (double ppi : {72.0, 300.0}) {
            for (double zoom : {0.1, 1.0, 8.0}) {
                SCOPED_TRACE(testing::Message() << "units " << units << " ppi " << ppi << " zoom " << zoom);
                // The fraction makes the rounding of tick positions part of the test; a whole
                // number would hide it at whole-pixel spacings.
                const double origin = 37.25; // screen position of the ruler origin
                const RulerScale sc = ComputeRulerScale(units, zoom, ppi, 1000 * zoom, 1.0);
                QImage img(width, thick, QImage::Format_ARGB32);
                img.fill(Qt::red);
                {
                    // The inner block destroys the painter, which ends painting, before the pixels
                    // are read below.
                    QPainter p(&img);
                    RulerSegment seg;
                    seg.thickness = thick;
                    seg.rulerLength = width;
                    seg.viewLength = width;
                    seg.origin = origin;
                    PaintRulerSegment(p, seg, sc);
                }
                auto dark = [&](int x, int y) { return qGray(img.pixel(x, y)) < 100; };
                std::set<int> majors, mediums, smalls;
                for (int x = 1; x < width; ++x) {
                    bool full = true;
                    for (int y = 0; y < thick - 1; ++y)
                        full = full && dark(x, y);
                    // The order of these checks matters: a full-height column would also pass as
                    // medium, and a medium one as small. Row thick - 4 tells medium from small,
                    // because a small tick starts one row lower.
                    if (full)
                        majors.insert(x);
                    else if (dark(x, thick - 4) && dark(x, thick - 2))
                        mediums.insert(x);
                    else if (dark(x, thick - 3) && dark(x, thick - 2))
                        smalls.insert(x);
                }
                // Expected majors: where the multiples of the major step fall.
                const double t = sc.pixelsPerUnit;
                std::set<int> want;
                for (long i = -10000; i <= 10000; ++i) {
                    // The drawing sits one pixel to the right of the computed position, and the
                    // fraction is cut off. For units 0 at zoom 1 the step is 50 pixels, so i = 0
                    // gives 38.25 and column 38, i = 1 column 88, and i = 12 column 638, the last
                    // one inside the image.
                    const double x = origin + i * sc.major * t + 1;
                    if (x >= 1 && x < width)
                        want.insert(int(std::trunc(x)));
                }
                EXPECT_EQ(majors, want);
                // Medium and small ticks divide each major step evenly.
                const int expectMedium = int(want.size()) * (sc.medium - 1);
                // The steps cut off at the two ends of the ruler hold only some of their medium
                // ticks, so the count may be off by about one step's worth. With 13 majors and
                // medium 5, 52 are expected, give or take 6.
                EXPECT_NEAR(double(mediums.size()), expectMedium, sc.medium + 1.0);
                // Small ticks this close together are left out of the drawing. Units 4 at 72 ppi
                // and zoom 1 is such a case: 36 / (3 * 4) = 3 pixels.
                if (sc.smallSpacing <= 3.5) {
                    EXPECT_TRUE(smalls.empty());
                }
                // No background gap: every column is painted.
                for (int x = 0; x < width; ++x)
                    ASSERT_NE(img.pixel(x, 4), qRgb(255, 0, 0));
            }
        }
    }
}

TEST(RulerScale, SecondSegmentLeavesAGap)
{
    QImage img(300, 13, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QPainter p(&img);
    RulerSegment seg;
    seg.rulerLength = 300;
    // The offset and the view length add up to the ruler length, 153 + 147 = 300, so the segment
    // reaches the image's right end.
    seg.offset = 153;
    seg.viewLength = 147;
    PaintRulerSegment(p, seg, ComputeRulerScale(0, 1, 72, 0, 1));
    // Painting has to end before the image is read; here the painter outlives the checks, so it is
    // ended by hand.
    p.end();
    EXPECT_EQ(img.pixel(100, 5), qRgb(255, 0, 0));      // before the segment: untouched
    EXPECT_EQ(img.pixel(151, 12), qRgb(255, 255, 255)); // the gap
    EXPECT_EQ(img.pixel(152, 12), qRgb(255, 255, 255));
}
