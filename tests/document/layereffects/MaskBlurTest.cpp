// The soft masks' blur: against three box passes worked out in double
// precision from the box widths' formula, with each pass repeating its own
// edge samples at the clip; any rectangle blurred alone gives the samples
// the whole channel's blur gives it, to the bit; a uniform stretch comes out
// exactly as it went in.
#include "EffectTestUtil.h"

#include "datastorage/Simd.h"
#include "document/layereffects/MaskBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace EffectTest;

namespace {

constexpr int kW = 150, kH = 110;

// The taps of one box pass for sigma (sum 1): a narrow odd box and the next
// wider one mixed so that three passes have the variance sigma^2.
std::vector<double> BoxTaps(double sigma)
{
    const double b = 12.0 * sigma * sigma / 3.0 + 1.0;
    const int k = int(std::sqrt(b));
    const int wl = (k & 1) ? k : k - 1, wu = wl + 2;
    const double g = (double(wu) * wu - b) / (double(wu) * wu - double(wl) * wl);
    std::vector<double> taps(size_t(wu), g / wl + (1.0 - g) / wu);
    taps.front() = taps.back() = (1.0 - g) / wu;
    return taps;
}

// The blur of v (w x h, row-major) inside clip: three passes down, then
// three along, each clamping its reads to clip.
std::vector<double> Reference(std::vector<double> v, int w, const Rect& clip, double sigma)
{
    const std::vector<double> taps = BoxTaps(sigma);
    const int r = int(taps.size() / 2);
    for (int axis = 0; axis < 2; ++axis)
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<double> out(v);
            for (int y = clip.y1; y < clip.y2; ++y)
                for (int x = clip.x1; x < clip.x2; ++x) {
                    double s = 0;
                    for (int k = -r; k <= r; ++k) {
                        const int xx = axis ? std::clamp(x + k, clip.x1, clip.x2 - 1) : x;
                        const int yy = axis ? y : std::clamp(y + k, clip.y1, clip.y2 - 1);
                        s += taps[size_t(k + r)] * v[size_t(yy) * size_t(w) + size_t(xx)];
                    }
                    out[size_t(y) * size_t(w) + size_t(x)] = s;
                }
            v.swap(out);
        }
    return v;
}

DataChannel Copy(const DataChannel& c)
{
    DataChannel out(c.size(), c.type());
    DataStorage::copyRect(out, c, c.bounds(), {0, 0});
    return out;
}

} // namespace

TEST(MaskBlur, MatchesTheDoublePrecisionBoxPasses)
{
    struct Case
    {
        int type;
        float sigma;
        Rect rect, clip;
    };
    const Rect all(0, 0, kW, kH);
    const Case cases[] = {
        {DataStorage::kChannelU8, 3.0f, all, all},
        {DataStorage::kChannelU8, 0.6f, Rect(10, 70, 140, 110), all},
        {DataStorage::kChannelU16, 7.5f, Rect(40, 20, 120, 90), Rect(20, 5, 135, 100)},
        {DataStorage::kChannelU16, 1.0f, all, all},
        {DataStorage::kChannelFloat, 12.0f, all, all},
        {DataStorage::kChannelFloat, 4.2f, Rect(0, 0, 77, 61), Rect(0, 0, 90, 80)},
        // Radii past the picture and the clip: three passes that read far
        // beyond every edge, a clip three samples wide, one of one sample.
        {DataStorage::kChannelU16, 25.0f, all, all},
        {DataStorage::kChannelU8, 40.0f, all, Rect(20, 30, 23, 100)},
        {DataStorage::kChannelFloat, 30.0f, Rect(7, 9, 8, 10), Rect(7, 9, 8, 10)},
        {DataStorage::kChannelFloat, 9.0f, Rect(60, 0, 61, kH), Rect(60, 0, 61, kH)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " sigma " + std::to_string(c.sigma));
        DataChannel ch = ShapeAlpha(kW, kH, c.type);
        const double full = FullScale(c.type);
        std::vector<double> in = Samples(ch);
        for (double& s : in)
            s /= full;
        const std::vector<double> want = Reference(in, kW, c.clip, c.sigma);
        ASSERT_TRUE(BlurMaskExact(ch, c.rect, c.clip, c.sigma, nullptr));
        const std::vector<double> got = Samples(ch);
        // Half a level for the rounding of the stored sample and a little
        // for the fixed-point grid (six roundings of 2^-23 or finer); a
        // float within a few of its last bits.
        const double tolerance = c.type == DataStorage::kChannelFloat ? 2e-6 : 0.6;
        double worst = 0;
        size_t outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = size_t(y) * kW + size_t(x);
                if (c.rect.Contains(x, y))
                    worst = std::max(worst, std::fabs(got[i] - want[i] * full));
                else
                    outside += got[i] != in[i] * full;
            }
        EXPECT_LE(worst, tolerance);
        EXPECT_EQ(outside, 0u);
    }
}

// Each rectangle blurred on a fresh copy: inside it the samples of the whole
// channel's blur, bit for bit, wherever the rectangle starts. NaN and values
// beyond [0, 1] count as their clamped coverage.
TEST(MaskBlur, AnyRectangleGivesTheWholesSamplesToTheBit)
{
    for (int type : {DataStorage::kChannelU8, DataStorage::kChannelU16, DataStorage::kChannelFloat}) {
        DataChannel base = ShapeAlpha(kW, kH, type);
        if (type == DataStorage::kChannelFloat) {
            const float odd[] = {std::nanf(""), 1.5f, -0.25f};
            for (int i = 0; i < 3; ++i)
                DataStorage::setData(base, Rect(30 + 9 * i, 40, 31 + 9 * i, 41), &odd[i], sizeof(float));
        }
        for (float sigma : {0.8f, 5.0f, 16.0f}) {
            SCOPED_TRACE("type " + std::to_string(type) + " sigma " + std::to_string(sigma));
            DataChannel whole = Copy(base);
            ASSERT_TRUE(BlurMaskExact(whole, whole.bounds(), whole.bounds(), sigma, nullptr));
            const std::vector<double> a = Samples(whole);
            for (const Rect& r : {Rect(0, 0, 1, 1), Rect(3, 5, 70, 64), Rect(64, 0, 150, 64), Rect(71, 63, 149, 110),
                                  Rect(29, 39, 60, 42)}) {
                DataChannel part = Copy(base);
                ASSERT_TRUE(BlurMaskExact(part, r, part.bounds(), sigma, nullptr));
                const std::vector<double> b = Samples(part);
                size_t apart = 0;
                for (int y = r.y1; y < r.y2; ++y)
                    for (int x = r.x1; x < r.x2; ++x) {
                        const size_t i = size_t(y) * kW + size_t(x);
                        apart += !(a[i] == b[i]);
                    }
                EXPECT_EQ(apart, 0u) << r.x1 << "," << r.y1 << " " << r.Width() << " x " << r.Height();
            }
        }
    }
}

// The vertical results are held a strip of tile rows at a time, each tile
// column's passes carrying their rows from one strip into the next, and the
// horizontal passes run in steps of whole tiles: every cut gives the bits of
// one strip and one step. The mask has uniform tiles four tile rows tall
// (whose results are not worked out, so the passes below carry on from their
// value) beside the shape; radii reach past one and past two tile rows.
TEST(MaskBlur, EveryCutGivesTheBitsOfOneStrip)
{
    constexpr int w = 520, h = 600;
    for (int type : {DataStorage::kChannelU8, DataStorage::kChannelU16, DataStorage::kChannelFloat}) {
        DataChannel base = ShapeAlpha(w, h, type);
        // Uniform tiles: 0.6 over four tile rows at the left, full coverage
        // lower down at the right.
        const uint8_t part8 = 153;
        const uint16_t part16 = 39321;
        const float partF = 0.6f;
        const void* part = type == DataStorage::kChannelU8
                               ? static_cast<const void*>(&part8)
                               : (type == DataStorage::kChannelU16 ? static_cast<const void*>(&part16) : &partF);
        DataStorage::fillRect(base, Rect(0, 64, 256, 320), part);
        DataStorage::fillRectMax(base, Rect(256, 320, 512, 576));
        for (int ty = 1; ty < 5; ++ty)
            ASSERT_TRUE(base.isTileUniform(base.tileIndex(1, ty)) && base.isTileUniform(base.tileIndex(5, ty + 4)));
        for (float sigma : {1.0f, 6.0f, 30.0f})
            for (const auto& [rect, clip] : {std::pair<Rect, Rect>{Rect(0, 0, w, h), Rect(0, 0, w, h)},
                                             std::pair<Rect, Rect>{Rect(37, 21, 500, 590), Rect(5, 3, 515, 597)}}) {
                SCOPED_TRACE("type " + std::to_string(type) + " sigma " + std::to_string(sigma) + " rect " +
                             std::to_string(rect.x1));
                DataChannel one = Copy(base);
                ASSERT_TRUE(Document::Detail::BlurMaskExactCut(one, rect, clip, sigma, nullptr, 1 << 20, 1 << 20));
                const std::vector<double> want = Samples(one);
                for (const auto& [rows, columns] :
                     {std::pair{64, 64}, std::pair{128, 192}, std::pair{192, 64}, std::pair{512, 512}}) {
                    DataChannel cut = Copy(base);
                    ASSERT_TRUE(Document::Detail::BlurMaskExactCut(cut, rect, clip, sigma, nullptr, rows, columns));
                    const std::vector<double> got = Samples(cut);
                    size_t apart = 0;
                    for (size_t i = 0; i < got.size(); ++i)
                        apart += !(got[i] == want[i]);
                    EXPECT_EQ(apart, 0u) << "strips of " << rows << " rows, steps of " << columns << " columns";
                }
                // The finest cut against the double-precision passes.
                std::vector<double> in = Samples(base);
                for (double& s : in)
                    s /= FullScale(type);
                const std::vector<double> ref = Reference(in, w, clip, sigma);
                DataChannel fine = Copy(base);
                ASSERT_TRUE(Document::Detail::BlurMaskExactCut(fine, rect, clip, sigma, nullptr, 64, 64));
                const std::vector<double> got = Samples(fine);
                double worst = 0;
                for (int y = rect.y1; y < rect.y2; ++y)
                    for (int x = rect.x1; x < rect.x2; ++x) {
                        const size_t i = size_t(y) * w + size_t(x);
                        worst = std::max(worst, std::fabs(got[i] - ref[i] * FullScale(type)));
                    }
                EXPECT_LE(worst, type == DataStorage::kChannelFloat ? 2e-6 : 0.6);
            }
    }
}

// The blur's work memory is kept between calls and handed out uncleared:
// what an earlier blur of other samples left in it must not reach a later
// result. The channels are large enough for their blocks to be kept.
TEST(MaskBlur, WorkMemoryLeftByAnEarlierBlurChangesNothing)
{
    constexpr int w = 700, h = 520;
    for (int type : {DataStorage::kChannelU8, DataStorage::kChannelFloat}) {
        SCOPED_TRACE("type " + std::to_string(type));
        const DataChannel base = ShapeAlpha(w, h, type);
        for (const Rect& r : {Rect(0, 0, w, h), Rect(37, 61, 690, 515)}) {
            DataChannel first = Copy(base);
            ASSERT_TRUE(BlurMaskExact(first, r, first.bounds(), 4.0f, nullptr));
            // Other samples through the same block sizes, then the first blur again.
            DataChannel noise = Copy(base);
            DataStorage::fillRectMax(noise, Rect(100, 0, 160, h));
            DataStorage::fillRect(noise, Rect(0, 200, w, 230), nullptr);
            ASSERT_TRUE(BlurMaskExact(noise, r, noise.bounds(), 4.0f, nullptr));
            DataChannel again = Copy(base);
            ASSERT_TRUE(BlurMaskExact(again, r, again.bounds(), 4.0f, nullptr));
            const std::vector<double> a = Samples(first), b = Samples(again);
            size_t apart = 0;
            for (size_t i = 0; i < a.size(); ++i)
                apart += !(a[i] == b[i]);
            EXPECT_EQ(apart, 0u) << r.x1 << "," << r.y1;
        }
    }
}

// With the weights scaled to sum to 1, a uniform mask stays itself exactly,
// also where the blur reads past the clip's edges.
TEST(MaskBlur, AUniformMaskComesOutExactly)
{
    for (float value : {1.0f, 0.6f, 0.0f}) {
        DataChannel c(QSize(kW, kH), DataStorage::kChannelFloat);
        DataStorage::fillRect(c, Rect(0, 0, kW, 70), &value);
        DataStorage::fillRect(c, Rect(0, 70, kW, kH), &value);
        for (float sigma : {1.0f, 9.0f, 40.0f}) {
            DataChannel d = Copy(c);
            ASSERT_TRUE(BlurMaskExact(d, d.bounds(), d.bounds(), sigma, nullptr));
            size_t apart = 0;
            for (double s : Samples(d))
                apart += s != double(value);
            EXPECT_EQ(apart, 0u) << value << " sigma " << sigma;
        }
    }
}

TEST(MaskBlur, FractionBitsKeepTheSumsBelowTwoToThe30)
{
    for (int r : {1, 2, 3, 7, 8, 100, 1000, 120000}) {
        const int f = MaskBlurFractionBits(r);
        EXPECT_LE(f, 24) << r;
        EXPECT_LE((2.0 * r + 1.0) * std::ldexp(1.0, f), std::ldexp(1.0, 30)) << r;
        // The finest grid that fits, up to 24 bits.
        EXPECT_TRUE(f == 24 || (2.0 * r + 1.0) * std::ldexp(1.0, f + 1) > std::ldexp(1.0, 30)) << r;
    }
}

// The vector box passes (AVX2, and AVX-512 where the processor has it),
// loading and turning over of results against the scalar ones: every sample
// to the bit, for radii from 1 up, a clip that the passes repeat the edges
// of, and a rectangle whose edges cut tiles and blocks of eight (blurred in
// strips and steps of one tile).
TEST(MaskBlur, TheVectorPassIsTheScalarPassToTheBit)
{
    const int best = DataStorage::DetectSimdLevel();
    ASSERT_GE(best, int(DataStorage::kSimdAvx2)) << "this test needs an AVX2 processor";
    for (int type : {DataStorage::kChannelU8, DataStorage::kChannelU16, DataStorage::kChannelFloat})
        for (float sigma : {0.5f, 2.0f, 6.5f, 30.0f})
            for (const Rect& rect : {Rect(0, 0, kW, kH), Rect(5, 7, 131, 101)}) {
                SCOPED_TRACE("type " + std::to_string(type) + " sigma " + std::to_string(sigma) + " rect " +
                             std::to_string(rect.x1));
                const DataChannel base = ShapeAlpha(kW, kH, type);
                const Rect clip(3, 2, 141, 107);
                const int cut = rect.x1 == 0 ? 1 << 20 : 64;
                DataChannel scalar = Copy(base);
                {
                    DataStorage::ScopedSimdLevel none(DataStorage::kSimdNone);
                    ASSERT_TRUE(Document::Detail::BlurMaskExactCut(scalar, rect, clip, sigma, nullptr, cut, cut));
                }
                for (int level = DataStorage::kSimdAvx2; level <= best; ++level) {
                    DataChannel vector = Copy(base);
                    DataStorage::ScopedSimdLevel at(level);
                    ASSERT_TRUE(Document::Detail::BlurMaskExactCut(vector, rect, clip, sigma, nullptr, cut, cut));
                    EXPECT_TRUE(Samples(scalar) == Samples(vector)) << "SIMD level " << level;
                }
            }
}
