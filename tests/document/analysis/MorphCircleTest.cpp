// Circular dilation and erosion of channels: the polygon of every radius up
// to 300, agreement with OpenCV on random 8-bit, 16-bit and float channels
// (across megatile seams, in place and into another channel), and the frame
// around it: regions, radius 0, refused calls, cancel and progress.
#include "MorphTestUtil.h"

#include "datastorage/Progress.h"
#include "datastorage/RectList.h"
#include "document/analysis/MorphCircle.h"
#include "document/analysis/MorphOps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

using namespace Zorpa::DataStorage;
using MorphTest::ReadAll;
using MorphTest::WriteAll;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Each row pins the four coefficients of one radius, and in all of these rows radius = A + 2B + 6C
// + 10D: 63 is 7 + 12 + 24 + 20. The rows give one or more examples of each kind, 8, 12, 16 and
// 24, and stand on both sides of 250, where the table gives way to the formula.
TEST(MorphCircle, DecompositionTableAndFormula)
{
    struct Case
    {
        int radius, kind, A, B, C, D;
    };
    const Case cases[] = {
        {1, 8, 1, 0, 0, 0},       {3, 8, 1, 1, 0, 0},       {8, 12, 2, 0, 1, 0},      {11, 16, 3, 1, 1, 0},
        {24, 16, 6, 3, 2, 0},     {25, 24, 3, 3, 1, 1},     {63, 24, 7, 6, 4, 2},     {134, 24, 16, 18, 7, 4},
        {250, 24, 34, 30, 16, 6}, {251, 24, 31, 30, 15, 7}, {255, 24, 29, 28, 15, 8},
    };
    for (const Case& c : cases) {
        const CircleDecomposition d = CircleDecompositionFor(c.radius);
        EXPECT_EQ(d.kind, c.kind) << c.radius;
        EXPECT_EQ(d.A, c.A) << c.radius;
        EXPECT_EQ(d.B, c.B) << c.radius;
        EXPECT_EQ(d.C, c.C) << c.radius;
        EXPECT_EQ(d.D, c.D) << c.radius;
    }
    EXPECT_EQ(CircleDecompositionFor(0).kind, 0);
    // The reach along the axes is the radius except for a few table radii;
    // the formula above 250 always hits it.
    const std::set<int> longer = {12, 13, 20, 26, 27};
    // No entry of either set lies above 250, so from 251 to 2000 the loop accepts nothing but a
    // reach equal to the radius.
    const std::set<int> shorter = {148, 159, 163, 167, 169, 170, 176, 193, 196, 203, 204, 205};
    for (int r = 1; r <= 2000; ++r) {
        const int want = longer.count(r) ? r + 1 : shorter.count(r) ? r - 1 : r;
        EXPECT_EQ(CircleDecompositionFor(r).Reach(), want) << r;
    }
}

// The expected counts are the extent divided by 1024 and rounded to nearest, but at least 1, and
// the size is the extent divided by that count, rounded up. So 1535 stays whole, 1536 becomes two
// of 768, and 2560 becomes three of 854, the last of them shorter. The largest int is included
// because adding 512 to it for the rounding would overflow.
TEST(MorphCircle, MegatileSplit)
{
    struct Case
    {
        int extent, count, size;
    };
    for (const Case& c :
         {Case{1, 1, 1}, Case{1024, 1, 1024}, Case{1535, 1, 1535}, Case{1536, 2, 768}, Case{2560, 3, 854},
          Case{6000, 6, 1000}, Case{std::numeric_limits<int>::max(), 2097152, 1024}}) {
        const MegatileSplit s = SplitIntoMegatiles(c.extent);
        EXPECT_EQ(s.count, c.count) << c.extent;
        EXPECT_EQ(s.size, c.size) << c.extent;
    }
}

// Half-widths of the rows of a footprint, from the centre row outward.
std::vector<int> RowReach(const MorphTest::Footprint& f)
{
    std::vector<int> out;
    for (int dy = 0; dy <= f.reach; ++dy) {
        // -1 marks a row without pixels, because 0 is a valid half-width: the centre column alone.
        int m = -1;
        for (int dx = 0; dx <= f.reach; ++dx)
            if (f.at(dx, dy))
                m = dx;
        // The first empty row ends the list, so its length also tells how far the footprint
        // extends downward.
        if (m < 0)
            break;
        out.push_back(m);
    }
    return out;
}

// Checks the predicted footprints, on which the later tests rely, against fixed numbers. The pixel
// count follows from the half-widths: for radius 3 the rows 3, 3, 2, 1 give 7 + 2 * (7 + 5 + 3) =
// 37. Radius 25 is checked by its count alone.
TEST(MorphCircle, PublishedPolygonShapes)
{
    struct Case
    {
        int radius;
        int pixels;
        std::vector<int> rows; // empty: not published
    };
    const Case cases[] = {
        {1, 9, {1, 1}},
        {2, 25, {2, 2, 2}},
        {3, 37, {3, 3, 2, 1}},
        {5, 109, {5, 5, 5, 5, 4, 3}},
        {8, 225, {8, 8, 8, 7, 7, 6, 6, 4, 2}},
        {11, 421, {11, 11, 11, 11, 10, 10, 9, 9, 8, 7, 5, 3}},
        {25, 2053, {}},
    };
    for (const Case& c : cases) {
        const MorphTest::Footprint f = MorphTest::PredictedFootprint(c.radius);
        int n = 0;
        for (uint8_t m : f.mask)
            n += m;
        EXPECT_EQ(n, c.pixels) << c.radius;
        if (!c.rows.empty()) {
            EXPECT_EQ(RowReach(f), c.rows) << c.radius;
        }
    }
}

// A single extreme sample grows into exactly the predicted polygon, for every
// radius up to 300; every row of it is one run, symmetric about the centre.
TEST(MorphCircle, SinglePixelBecomesThePolygon)
{
    for (int r = 1; r <= 300; ++r) {
        const MorphTest::Footprint f = MorphTest::PredictedFootprint(r);
        // The channel leaves one pixel free on each side of the polygon, so growth that goes too
        // far shows up as a mismatch instead of being clipped by the border. With a reach of 3, n
        // is 9 and the centre is 4; the polygon covers 1 to 7, and 0 and 8 must stay dark.
        const int n = 2 * f.reach + 3, c = n / 2;
        DataChannel ch(QSize(n, n), kChannelU8);
        const unsigned char bright = 255;
        fillRect(ch, Rect(c, c, c + 1, c + 1), &bright);
        // Source and destination are the same channel here, so this sweep over the radii also
        // exercises the in-place path.
        DilateCircle(r, ch, ch, RectList(ch.bounds()), nullptr);
        const std::vector<unsigned char> got = ReadAll<unsigned char>(ch);
        int bad = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                bad += (got[size_t(y) * n + x] == 255) != f.at(x - c, y - c);
        // The first radius that differs ends the test, which keeps one broken pass from reporting
        // hundreds of radii.
        ASSERT_EQ(bad, 0) << "radius " << r;
        for (int dy = -f.reach; dy <= f.reach; ++dy) {
            // Counts the pixels whose left neighbour is clear, that is, the starts of runs. The
            // loop bounds make it ask for columns one beyond the reach on both sides, so at() has
            // to answer false there.
            int runs = 0;
            for (int dx = -f.reach; dx <= f.reach + 1; ++dx)
                runs += f.at(dx, dy) && !f.at(dx - 1, dy);
            ASSERT_LE(runs, 1) << "radius " << r << " row " << dy;
            for (int dx = 0; dx <= f.reach; ++dx)
                ASSERT_EQ(f.at(dx, dy), f.at(-dx, dy)) << "radius " << r;
        }
    }
}

// The mirror image of the test above: a single zero in a channel filled with the maximum must
// spread into the same polygon. By the decomposition table these radii cover kinds 8, 12, 16 and
// 24, and 251 adds one from the formula.
TEST(MorphCircle, SingleHoleErodesToThePolygon)
{
    for (int r : {3, 8, 11, 25, 63, 251}) {
        const MorphTest::Footprint f = MorphTest::PredictedFootprint(r);
        const int n = 2 * f.reach + 5, c = n / 2;
        DataChannel u16(QSize(n, n), kChannelU16), f32(QSize(n, n), kChannelFloat);
        fillRectMax(u16, u16.bounds());
        fillRectMax(f32, f32.bounds());
        const unsigned short z16 = 0;
        const float z32 = 0.0f;
        fillRect(u16, Rect(c, c, c + 1, c + 1), &z16);
        fillRect(f32, Rect(c, c, c + 1, c + 1), &z32);
        DataChannel out16(QSize(n, n), kChannelU16);
        // The 16-bit erosion goes into another channel and the float one runs in place, so both
        // ways of writing are covered for each radius.
        ErodeCircle(r, u16, out16, RectList(u16.bounds()), nullptr);
        ErodeCircle(r, f32, f32, RectList(f32.bounds()), nullptr);
        const auto a = ReadAll<unsigned short>(out16);
        const auto b = ReadAll<float>(f32);
        int bad = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const bool in = f.at(x - c, y - c);
                // Comparing the two truth values catches both errors at once: a zero outside the
                // polygon and a nonzero sample inside it.
                bad += (a[size_t(y) * n + x] == 0) != in;
                bad += (b[size_t(y) * n + x] == 0.0f) != in;
            }
        EXPECT_EQ(bad, 0) << "radius " << r;
    }
}

// One comparison with OpenCV. The first letter of dtype selects float, and otherwise the digit
// gives the bytes per sample. The region may extend past the channel; the result is expected only
// in the part that overlaps it.
struct OracleCase
{
    const char* dtype;
    int width, height, radius;
    bool dilate;
    Rect region;
};

template <class T>
void RunCase(const OracleCase& c, const MorphTest::OracleJob& job, int index)
{
    const int w = c.width, h = c.height;
    // The job carries raw bytes, so T must match the job's dtype: input and output must each be
    // exactly width * height * sizeof(T) bytes, or the copies below would run past these vectors.
    std::vector<T> in(size_t(w) * h);
    std::memcpy(in.data(), job.input.data(), job.input.size());
    std::vector<T> want(in.size());
    std::memcpy(want.data(), job.output.data(), job.output.size());
    DataChannel src(QSize(w, h), MorphTest::ChannelTypeOf<T>());
    WriteAll(src, in);
    const RectList region(c.region);
    const Rect clip = c.region.Intersected(src.bounds());

    // Into another channel, whose samples outside the region must stay.
    DataChannel other(QSize(w, h), MorphTest::ChannelTypeOf<T>());
    // The fill value makes untouched samples recognizable: outside the clipped region the separate
    // destination must still hold 7, while the in-place channel must still hold its input.
    const T seven = T(7);
    fillRect(other, other.bounds(), &seven);
    // In place, on a channel that shares the source's tiles.
    DataChannel same(src);
    ProgressData progress;
    if (c.dilate) {
        DilateCircle(c.radius, src, other, region, &progress);
        DilateCircle(c.radius, same, same, region, nullptr);
    } else {
        ErodeCircle(c.radius, src, other, region, &progress);
        ErodeCircle(c.radius, same, same, region, nullptr);
    }
    // Every range opened on the progress object must have been closed again, or a caller's later
    // steps would be counted inside a leftover range.
    EXPECT_EQ(progress.RangeDepth(), 0);
    if (w * h > 1) { // a uniform megatile is copied without steps
        EXPECT_GT(progress.Fraction(), 0.999);
    }
    // The source is read only after the in-place run, since that run is the one that could write
    // through to the shared tiles.
    const auto a = ReadAll<T>(other), b = ReadAll<T>(same), s = ReadAll<T>(src);
    EXPECT_EQ(s, in) << "source changed, case " << index;
    int badOther = 0, badSame = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            const bool inside = clip.Contains(x, y);
            const T expectOther = inside ? want[i] : seven;
            const T expectSame = inside ? want[i] : in[i];
            // Samples are compared by their bytes, so float results have to match bit for bit,
            // without a tolerance.
            if (std::memcmp(&a[i], &expectOther, sizeof(T)) != 0) {
                // Only the first mismatch in row order is remembered for the message; the position
                // stays -1,-1 when there is none.
                if (!badOther++) {
                    firstX = x;
                    firstY = y;
                }
            }
            badSame += std::memcmp(&b[i], &expectSame, sizeof(T)) != 0;
        }
    EXPECT_EQ(badOther, 0) << "case " << index << " " << c.dtype << " r=" << c.radius << " first at " << firstX << ","
                           << firstY;
    EXPECT_EQ(badSame, 0) << "in place, case " << index << " " << c.dtype << " r=" << c.radius;
}

// Megatiles are about 1024 pixels: 1600 x 1560 gives 2 x 2 of them, so every
// radius below meets the seams; radii 12, 20 and 26 reach one pixel beyond
// the radius, right across a seam.
TEST(MorphCircle, AgreesWithOpenCV)
{
    // Far larger than any channel below, so clipping reduces it to the full bounds.
    const Rect whole(0, 0, 1 << 20, 1 << 20);
    // Besides the seams, the list covers regions that start at negative coordinates or end past
    // the border, radii larger than the channel (300 on 150 x 170), and channels of 3 x 2, a
    // single pixel and a single column. Near the borders the neighbourhood is cut off, and this is
    // where the treatment of the edge must agree with OpenCV.
    const OracleCase cases[] = {
        {"u1", 1600, 1560, 5, true, whole},
        {"u1", 1600, 1560, 12, false, whole},
        {"u1", 1700, 1100, 26, true, Rect(-40, 90, 1650, 1200)},
        {"u1", 300, 200, 1, true, Rect(-50, -50, 120, 90)},
        {"u2", 1600, 1560, 20, true, whole},
        {"u2", 1650, 700, 3, false, Rect(30, 10, 1640, 690)},
        {"u2", 400, 300, 63, false, whole},
        {"f4", 1600, 1560, 11, false, whole},
        {"f4", 1560, 500, 13, true, whole},
        {"f4", 300, 260, 100, true, Rect(20, 20, 280, 250)},
        {"u1", 260, 240, 251, false, whole},
        {"f4", 150, 170, 300, true, whole},
        {"u2", 3, 2, 8, true, whole},
        {"f4", 1, 1, 30, false, whole},
        {"u1", 1, 900, 7, true, whole},
    };
    // All inputs are prepared first and handed over in one call. Jobs are appended in the order of
    // the cases, so jobs[i] always belongs to cases[i], and the number in a job's name is the one
    // shown in failure messages.
    std::vector<MorphTest::OracleJob> jobs;
    // The seed goes up by one per case, so the cases get different noise but a failure can be
    // repeated.
    uint32_t seed = 11;
    for (const OracleCase& c : cases) {
        MorphTest::OracleJob j;
        j.name = "case" + std::to_string(jobs.size());
        j.width = c.width;
        j.height = c.height;
        j.dtype = c.dtype;
        j.dilate = c.dilate;
        j.radius = c.radius;
        const size_t n = size_t(c.width) * c.height;
        if (c.dtype[0] == 'f') {
            auto v = MorphTest::RandomSamples<float>(n, seed++);
            j.input.resize(n * 4);
            std::memcpy(j.input.data(), v.data(), n * 4);
        } else if (c.dtype[1] == '2') {
            auto v = MorphTest::RandomSamples<unsigned short>(n, seed++);
            j.input.resize(n * 2);
            std::memcpy(j.input.data(), v.data(), n * 2);
        } else {
            auto v = MorphTest::RandomSamples<unsigned char>(n, seed++);
            j.input.assign(v.begin(), v.end());
        }
        jobs.push_back(std::move(j));
    }
    MorphTest::RunOpenCV(jobs);
    // A fatal assertion inside a helper returns only from that helper. Without this check the test
    // would go on to compare outputs that may never have been filled in.
    ASSERT_FALSE(HasFatalFailure());
    for (size_t i = 0; i < jobs.size(); ++i) {
        const OracleCase& c = cases[i];
        if (c.dtype[0] == 'f')
            RunCase<float>(c, jobs[i], int(i));
        else if (c.dtype[1] == '2')
            RunCase<unsigned short>(c, jobs[i], int(i));
        else
            RunCase<unsigned char>(c, jobs[i], int(i));
    }
}

// Several rectangles in one megatile: their whole bounding rectangle is
// written; samples outside it keep the destination's values.
TEST(MorphCircle, WritesTheBoundingRectanglePerMegatile)
{
    const int w = 400, h = 300;
    const auto in = MorphTest::RandomSamples<unsigned char>(size_t(w) * h, 5);
    DataChannel src(QSize(w, h), kChannelU8);
    WriteAll(src, in);
    RectList region;
    region.Add(Rect(10, 10, 20, 20));
    region.Add(Rect(300, 250, 320, 270));
    const Rect span(10, 10, 320, 270);

    // Both destinations start at 7 and get the same dilation, one through the two small rectangles
    // and one through the rectangle spanning them. Equal channels therefore prove that the gap was
    // written too and that nothing beyond the span was.
    DataChannel got(QSize(w, h), kChannelU8), want(QSize(w, h), kChannelU8);
    const unsigned char seven = 7;
    fillRect(got, got.bounds(), &seven);
    fillRect(want, want.bounds(), &seven);
    DilateCircle(4, src, got, region, nullptr);
    DilateCircle(4, src, want, RectList(span), nullptr);
    EXPECT_EQ(ReadAll<unsigned char>(got), ReadAll<unsigned char>(want));
    const auto g = ReadAll<unsigned char>(got);
    EXPECT_EQ(g[size_t(5) * w + 5], 7);
    EXPECT_NE(g[size_t(100) * w + 100], 7); // between the rectangles: written (the maximum of 81 random bytes)
}

// Radius 0 and negative radii are a plain copy, and unlike the computed case above it keeps to the
// rectangles themselves. The pixel (50, 30) lies within their common bounds but in neither of
// them, so it must stay 0 in the new channel.
TEST(MorphCircle, RadiusZeroCopiesTheRegion)
{
    const int w = 150, h = 100;
    const auto in = MorphTest::RandomSamples<unsigned short>(size_t(w) * h, 9);
    DataChannel src(QSize(w, h), kChannelU16);
    WriteAll(src, in);
    RectList region;
    region.Add(Rect(0, 0, 10, 10));
    region.Add(Rect(100, 50, 120, 70));
    for (int radius : {0, -3}) {
        DataChannel dst(QSize(w, h), kChannelU16);
        ErodeCircle(radius, src, dst, region, nullptr);
        const auto d = ReadAll<unsigned short>(dst);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = Rect(0, 0, 10, 10).Contains(x, y) || Rect(100, 50, 120, 70).Contains(x, y);
                ASSERT_EQ(d[size_t(y) * w + x], inside ? in[size_t(y) * w + x] : 0) << x << "," << y;
            }
        // Copying a channel onto itself must not disturb it; src is used again for the next
        // radius, so damage would carry over.
        DilateCircle(radius, src, src, region, nullptr);
        EXPECT_EQ(ReadAll<unsigned short>(src), in);
    }
}

// Calls that must leave the destination exactly as it was.
TEST(MorphCircle, RefusedCallsLeaveTheDestination)
{
    const int w = 80, h = 70;
    const auto in = MorphTest::RandomSamples<unsigned char>(size_t(w) * h, 3);
    DataChannel u8(QSize(w, h), kChannelU8);
    WriteAll(u8, in);
    DataChannel dbl(QSize(w, h), kChannelDouble);
    const double half = 0.5;
    // One sample that differs from the rest makes a dilation visible. A uniform channel would
    // dilate to itself, and the comparison below could not tell a refusal from a completed call.
    fillRect(dbl, Rect(10, 10, 11, 11), &half);
    DataChannel dblBefore(dbl);
    DataChannel f32(QSize(w, h), kChannelFloat);

    // 64-bit float is not served.
    DilateCircle(5, dbl, dbl, RectList(dbl.bounds()), nullptr);
    EXPECT_EQ(ReadAll<double>(dbl), ReadAll<double>(dblBefore));
    // A destination of another type would be written from a buffer of the
    // wrong element size.
    DilateCircle(5, u8, f32, RectList(u8.bounds()), nullptr);
    EXPECT_EQ(ReadAll<float>(f32), std::vector<float>(size_t(w) * h, 0.0f));
    // Radii whose buffers would not fit are refused.
    ErodeCircle(kMaxCircleRadius + 1, u8, u8, RectList(u8.bounds()), nullptr);
    // The largest int checks that the limit is applied before any size is derived from the radius,
    // where the arithmetic would overflow. The input is noise, so an erosion that did run would
    // change it, and one comparison serves both calls.
    ErodeCircle(std::numeric_limits<int>::max(), u8, u8, RectList(u8.bounds()), nullptr);
    EXPECT_EQ(ReadAll<unsigned char>(u8), in);
}

TEST(MorphCircle, NothingToDoLeavesProgressAlone)
{
    DataChannel ch(QSize(100, 100), kChannelU8);
    const auto in = MorphTest::RandomSamples<unsigned char>(100 * 100, 4);
    WriteAll(ch, in);
    // Three ways to have no work: an empty list, a rectangle beyond the channel, and one that
    // merely touches the left border. Right and bottom edges are exclusive, so a rectangle ending
    // at x = 0 contains no pixel of the channel.
    for (const RectList& region : {RectList(), RectList(Rect(200, 200, 300, 300)), RectList(Rect(-50, 0, 0, 100))}) {
        ProgressData progress;
        DilateCircle(3, ch, ch, region, &progress);
        EXPECT_EQ(progress.RangeDepth(), 0);
        EXPECT_EQ(progress.Fraction(), 0.0);
        EXPECT_EQ(progress.Total(), 0);
        EXPECT_EQ(ReadAll<unsigned char>(ch), in);
    }
}

// A source uniform around the region dilates to itself.
TEST(MorphCircle, UniformNeighbourhoodIsCopied)
{
    // Radius 20 reaches 21 pixels, so the region up to 128 reads no further than 149 in either
    // direction. The hot sample in the far corner shows that uniformity is judged on what is read,
    // not on the whole channel.
    DataChannel src(QSize(300, 200), kChannelFloat), dst(QSize(300, 200), kChannelFloat);
    const float v = 0.25f;
    fillRect(src, src.bounds(), &v);
    const float hot = 9.0f;
    fillRect(src, Rect(299, 199, 300, 200), &hot); // outside the read rectangle below
    DilateCircle(20, src, dst, RectList(Rect(0, 0, 128, 128)), nullptr);
    const auto d = ReadAll<float>(dst);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(d[size_t(y) * 300 + x], x < 128 && y < 128 ? v : 0.0f) << x << "," << y;
    // Whole aligned tiles are shared, not copied.
    EXPECT_EQ(dst.tileAt(0), src.tileAt(0));
}

// Cancelled before it starts: megatiles needing no computation are still
// copied up to the first that needs computing, which is read but not written.
TEST(MorphCircle, CancelAtEntry)
{
    const int w = 2600, h = 200; // three megatiles of 867 across
    std::vector<unsigned char> in(size_t(w) * h, 5);
    const auto noise = MorphTest::RandomSamples<unsigned char>(in.size(), 8);
    // The noise starts at 1000, well inside the second megatile. The first covers 0 to 866 and,
    // with radius 3, reads up to 869, so it sees nothing but the value 5 and is copied.
    for (int y = 0; y < h; ++y)
        for (int x = 1000; x < w; ++x)
            in[size_t(y) * w + x] = noise[size_t(y) * w + x];
    DataChannel src(QSize(w, h), kChannelU8), dst(QSize(w, h), kChannelU8);
    WriteAll(src, in);
    const unsigned char nine = 9;
    fillRect(dst, dst.bounds(), &nine);
    ProgressData progress;
    progress.SetCanceled();
    DilateCircle(3, src, dst, RectList(src.bounds()), &progress);
    EXPECT_EQ(progress.RangeDepth(), 0);
    const auto d = ReadAll<unsigned char>(dst);
    // The second megatile, 867 to 1733, needs computing and is where the cancel takes effect. The
    // third is not reached, so everything from 867 on keeps the 9.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(d[size_t(y) * w + x], x < 867 ? 5 : 9) << x << "," << y;
}

// Cancelled from the progress object in the middle of the work: whatever was
// written is a finished megatile, the rest keeps its samples.
class CancelOnStep : public ProgressData
{
public:
    // The cancel is raised right after the n-th step has been counted. The count is 1 at its first
    // comparison, so an n of -1 never matches and the object merely counts steps.
    explicit CancelOnStep(int n) : m_n(n) {}
    void Step() override
    {
        ProgressData::Step();
        if (++m_steps == m_n)
            SetCanceled();
    }
    int steps() const { return m_steps; }

private:
    int m_n;
    int m_steps = 0;
};

TEST(MorphCircle, CancelKeepsWholeMegatiles)
{
    const int w = 2100, h = 300; // two megatiles of 1050 across
    const auto in = MorphTest::RandomSamples<unsigned char>(size_t(w) * h, 21);
    DataChannel src(QSize(w, h), kChannelU8);
    WriteAll(src, in);
    DataChannel full(QSize(w, h), kChannelU8);
    // An undisturbed run supplies the samples that a finished megatile must have.
    DilateCircle(30, src, full, RectList(src.bounds()), nullptr);
    const auto done = ReadAll<unsigned char>(full);
    int total = 0;
    {
        // A dry run measures the number of steps, so the cancel points below follow the
        // implementation instead of being fixed numbers.
        CancelOnStep count(-1);
        DataChannel scratch(QSize(w, h), kChannelU8);
        DilateCircle(30, src, scratch, RectList(src.bounds()), &count);
        total = count.steps();
    }
    // With this many steps the three cancel points are distinct and in rising order: early in the
    // first megatile, just into the second, and one step before the end.
    ASSERT_GT(total, 1000);
    // The two megatiles are the same size, so the middle step falls into the
    // second one.
    for (int cancelAt : {5, total / 2 + 10, total - 1}) {
        DataChannel dst(QSize(w, h), kChannelU8);
        const unsigned char nine = 9;
        fillRect(dst, dst.bounds(), &nine);
        CancelOnStep progress(cancelAt);
        DilateCircle(30, src, dst, RectList(src.bounds()), &progress);
        EXPECT_TRUE(progress.IsCanceled());
        EXPECT_EQ(progress.RangeDepth(), 0);
        const auto d = ReadAll<unsigned char>(dst);
        for (int half = 0; half < 2; ++half) {
            int fresh = 0, untouched = 0, n = 0;
            for (int y = 0; y < h; ++y)
                for (int x = half * 1050; x < (half + 1) * 1050; ++x) {
                    const size_t i = size_t(y) * w + x;
                    // Every pixel is compared with both possible states. A megatile passes only
                    // when all of its pixels agree on one of them, so a mixture of new samples and
                    // old 9s fails.
                    fresh += d[i] == done[i];
                    untouched += d[i] == 9;
                    ++n;
                }
            EXPECT_TRUE(fresh == n || untouched == n) << "cancel at " << cancelAt << " megatile " << half;
            if (cancelAt == total / 2 + 10) {
                // For the middle cancel point the outcome is known exactly: the first megatile is
                // complete and the second has not been written.
                EXPECT_EQ(half == 0 ? fresh : untouched, n) << "megatile " << half;
            }
        }
    }
}

} // namespace

namespace {

// A decomposition interrupted between or inside its passes keeps the
// megatile's input and answers false; an uninterrupted one answers true.
TEST(MorphCircle, CancelledDecompositionKeepsItsInput)
{
    using Apply = vHGW_Circle_apply<unsigned short, fmin<unsigned short>, 1024>;
    // The constructor asks for channels, but the calls below work on a separate buffer of 70 x 50
    // samples, so one pixel is enough.
    DataChannel unused(QSize(1, 1), kChannelU16);
    const int size[2] = {70, 50};
    const auto in = MorphTest::RandomSamples<unsigned short>(70 * 50, 17);
    for (int radius : {3, 8, 11, 40}) {
        Apply apply(&unused, unused, radius);
        // Each of these step counts must be reached before the work ends, for radius 3 as well.
        // Otherwise no cancel would happen and the call would answer true.
        for (int cancelAt : {1, 150, 350}) {
            // The buffer is both input and result, so each run needs a fresh copy of the noise.
            std::vector<unsigned short> buf = in;
            CancelOnStep progress(cancelAt);
            EXPECT_FALSE(apply.processMegatile(size, buf.data(), &progress)) << radius << " " << cancelAt;
            EXPECT_EQ(buf, in) << radius << " " << cancelAt;
            // Leaving early must still close the ranges that were opened.
            EXPECT_EQ(progress.RangeDepth(), 0);
        }
        std::vector<unsigned short> buf = in;
        ProgressData progress;
        EXPECT_TRUE(apply.processMegatile(size, buf.data(), &progress)) << radius;
        // The buffer has to differ after an erosion of noise, which rules out an answer of true
        // without any work done.
        EXPECT_NE(buf, in) << radius;
        // A single pixel has no neighbours, so its value must survive any radius. The call also
        // shows that a null progress pointer is accepted.
        const int one[2] = {1, 1};
        unsigned short single = 1234;
        EXPECT_TRUE(apply.processMegatile(one, &single, nullptr));
        EXPECT_EQ(single, 1234);
    }
}

} // namespace
