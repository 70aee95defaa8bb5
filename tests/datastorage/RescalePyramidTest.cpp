// Area averaging of a pyramid into a plane against the exact
// (double-precision overlap) area average, with and without alpha, uniform
// channels, float clamping, empty pyramids and cancel.
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "datastorage/Rescale.h"
#include "RescaleTestUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using namespace Zorpa::DataStorage;
using namespace ResampleTest;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr uint32_t kRgba = kMaskRGB;

// Packs a plane into a tight buffer, four bytes per pixel and no row padding, so it can be
// compared byte by byte with the references.
std::vector<uint8_t> pixels(const PixelPlane& p)
{
    std::vector<uint8_t> v(size_t(p.Width()) * p.Height() * 4, 0);
    getPlaneData(p, p.Bounds(), v.data(), unsigned(p.Width() * 4), PixelFormat(kRgba, kChannelU8));
    return v;
}

// The reverse of pixels(): loads a packed buffer into a plane and builds the pyramid from it. The
// plane is a local and is gone when the function returns.
DataPyramid pyramidOf(int w, int h, const std::vector<uint8_t>& px)
{
    PixelPlane p(kRgba, kChannelU8, QSize(w, h));
    setPlaneData(p, Rect(0, 0, w, h), px.data(), unsigned(w * 4), PixelFormat(kRgba, kChannelU8));
    return DataPyramid(p);
}

} // namespace

TEST(RescaleSummingPyramid, MatchesExactAreaAverageWithAlphaWeighting)
{
    struct Case
    {
        int sw, sh, dw, dh;
    };
    // The sizes cover fractional ratios on both axes (300 / 97 is about 3.09), an axis that hardly
    // shrinks (130 to 128) beside one that halves exactly, and a destination only one pixel wide.
    for (const Case c : {Case{300, 200, 97, 61}, Case{130, 130, 128, 65}, Case{64, 200, 1, 7}}) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        const auto src = withAlpha(makeImage(c.sw, c.sh, 4, 12), c.sw, c.sh);
        const DataPyramid pyr = pyramidOf(c.sw, c.sh, src);
        PixelPlane dst(kRgba, kChannelU8, QSize(c.dw, c.dh));
        rescaleSumming<uint8_t, DataPyramid, PixelPlane>(pyr, dst, nullptr, false);
        // The last argument is the byte index of alpha, here 3, so the reference weights colour by
        // alpha; -1 asks for plain averages.
        const auto ref = exactArea(src, c.sw, c.sh, c.dw, c.dh, 3);
        EXPECT_LE(maxDiff(pixels(dst), ref, c.dw, c.dh, 4, 0), 1);
    }
}

TEST(RescaleSummingPyramid, UniformAlphaIsFilledAndColourAveragedPlainly)
{
    auto src = makeImage(200, 150, 4, 3);
    for (size_t i = 3; i < src.size(); i += 4)
        src[i] = 170;
    const DataPyramid pyr = pyramidOf(200, 150, src);
    PixelPlane dst(kRgba, kChannelU8, QSize(90, 70));
    rescaleSumming<uint8_t, DataPyramid, PixelPlane>(pyr, dst, nullptr, false);
    // With the same alpha everywhere the weights cancel, since (170a + 170b) / (170 + 170) is (a +
    // b) / 2, so the unweighted reference applies.
    EXPECT_LE(maxDiff(pixels(dst), exactArea(src, 200, 150, 90, 70, -1), 90, 70, 4, 0), 1);
    DataChannel probe(QSize(64, 64), kChannelU8);
    const uint8_t v = 170;
    fillRect(probe, probe.bounds(), &v);
    const DataChannel* a = dst.GetChannel(13);
    // Compares the tiles themselves and not their pixels: each alpha tile must equal the one that
    // fillRect yields for 170.
    for (int i = 0; i < a->tileCount(); ++i)
        EXPECT_EQ(a->tileAt(i), probe.tileAt(0));
}

TEST(RescaleSummingPyramid, FloatClampingEmptyLevelAndCancel)
{
    PixelPlane fp(1u << 1, kChannelFloat, QSize(100, 100));
    std::vector<float> v(100 * 100);
    // One sample in three is 0.5. A destination pixel spans 2.5 source pixels, so in each row the
    // 0.5 weighs at most 1 of 2.5 and the mean is at least (0.5 + 1.5 * 2.5) / 2.5 = 1.7. Clamped
    // output must then be exactly 1. Clamping the samples before averaging would give less than 1,
    // so the limit has to apply to the result.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = (i % 3) ? 2.5f : 0.5f;
    setData(*fp.GetChannelForWrite(1), Rect(0, 0, 100, 100), v.data(), 400);
    const DataPyramid pyr(fp);
    for (bool clamp : {false, true}) {
        PixelPlane d(1u << 1, kChannelFloat, QSize(40, 40));
        rescaleSumming<float, DataPyramid, PixelPlane>(pyr, d, nullptr, clamp);
        std::vector<float> o(40 * 40);
        // Strides are in bytes: 40 floats make 160, as 100 floats make the 400 above.
        getData(*d.GetChannel(1), Rect(0, 0, 40, 40), o.data(), 160);
        for (float f : o) {
            if (clamp)
                ASSERT_EQ(f, 1.0f);
            else
                ASSERT_GT(f, 1.0f);
        }
    }

    // Level 0 holds nothing but the placeholder id 0: nothing happens.
    PixelFormat placeholder(std::vector<int>{0}, kChannelU8);
    const DataPyramid empty(placeholder, QSize(80, 80));
    PixelPlane untouched(1u << 1, kChannelU8, QSize(40, 40));
    const uint8_t nine = 9;
    fillRect(*untouched.GetChannelForWrite(1), Rect(0, 0, 40, 40), &nine);
    rescaleSumming<uint8_t, DataPyramid, PixelPlane>(empty, untouched, nullptr, false);
    uint8_t u = 0;
    // A single value across the whole channel, still 9, shows that the call wrote nothing
    // different anywhere.
    EXPECT_TRUE(untouched.GetChannel(1)->isUniform(&u));
    EXPECT_EQ(u, 9);

    // Cancelled: each job stops after its first tile.
    const auto src = makeImage(1200, 1200, 4, 5);
    const DataPyramid big = pyramidOf(1200, 1200, src);
    PixelPlane d(kRgba, kChannelU8, QSize(1000, 1000));
    ProgressData progress;
    progress.SetCanceled(true);
    rescaleSumming<uint8_t, DataPyramid, PixelPlane>(big, d, &progress, false);
    const DataChannel* r = d.GetChannel(2);
    int blank = 0;
    // A tile that was never written is still uniform, so this counts the skipped ones. The bound
    // is half and not all because each job may finish one tile first.
    for (int i = 0; i < r->tileCount(); ++i)
        blank += r->isTileUniform(i);
    EXPECT_GT(blank, r->tileCount() / 2);
}

namespace {

// A 2:1 reduction of one grey channel of sample type T through the run-time
// dispatch, against the double-precision mean of each 2 x 2 block.
template <typename T>
double worstBlockMeanError(int type, double full)
{
    // Both sizes are even, so every destination sample covers exactly one whole 2 x 2 block and no
    // partial weights arise.
    constexpr int W = 96, H = 70;
    std::vector<T> v(size_t(W) * H);
    // The remainder runs from 0 to 100, so the samples spread over 0 to full, both ends included.
    // Integer types drop the fraction.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            v[size_t(y) * W + x] = T(full * double((x * 7 + y * 13) % 101) / 100.0);
    PixelPlane plane(1u << 1, type, QSize(W, H));
    setData(*plane.GetChannelForWrite(1), Rect(0, 0, W, H), v.data(), unsigned(W * sizeof(T)));
    const DataPyramid pyr(plane);
    PixelPlane dst(1u << 1, type, QSize(W / 2, H / 2));
    if (!rescaleSummingOfType(type, pyr, dst, nullptr, false))
        return -1.0;
    std::vector<T> out(size_t(W / 2) * (H / 2));
    getData(*dst.GetChannel(1), Rect(0, 0, W / 2, H / 2), out.data(), unsigned(W / 2 * sizeof(T)));
    double worst = 0.0;
    for (int y = 0; y < H / 2; ++y)
        for (int x = 0; x < W / 2; ++x) {
            const auto at = [&](int dx, int dy) { return double(v[size_t(2 * y + dy) * W + 2 * x + dx]); };
            const double mean = (at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1)) / 4.0;
            worst = std::max(worst, std::abs(double(out[size_t(y) * (W / 2) + x]) - mean));
        }
    return worst;
}

} // namespace

TEST(RescaleSummingPyramid, RunTimeSampleTypeTakesThatTypesPath)
{
    // For integers 0.5 is the most that correct rounding can cost: the mean of four samples ends
    // in .0, .25, .5 or .75. Floats are not rounded to whole steps, so their bound covers
    // single-precision error only.
    EXPECT_LE(worstBlockMeanError<uint8_t>(kChannelU8, 255.0), 0.5);
    EXPECT_LE(worstBlockMeanError<uint16_t>(kChannelU16, 65535.0), 0.5);
    EXPECT_LE(worstBlockMeanError<float>(kChannelFloat, 1.0), 1e-6);

    // Any other type is refused and the destination stays as it was.
    const auto src = makeImage(40, 40, 4, 2);
    const DataPyramid pyr = pyramidOf(40, 40, src);
    PixelPlane dst(1u << 1, kChannelU8, QSize(20, 20));
    const uint8_t seven = 7;
    fillRect(*dst.GetChannelForWrite(1), Rect(0, 0, 20, 20), &seven);
    for (int type : {0, 1, -4, 8}) {
        SCOPED_TRACE(type);
        // The pyramid holds valid 8-bit data, so the refusal depends on the type argument alone.
        // The fill of 7 shows that the destination was not touched.
        EXPECT_FALSE(rescaleSummingOfType(type, pyr, dst, nullptr, false));
        uint8_t u = 0;
        EXPECT_TRUE(dst.GetChannel(1)->isUniform(&u));
        EXPECT_EQ(u, 7);
    }
}
