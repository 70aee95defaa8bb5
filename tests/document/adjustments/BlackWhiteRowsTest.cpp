// The eight-lane Black & White rows against the scalar rule on 8- and
// 16-bit RGB planes: every stored sample equal, for weights inside and
// outside 0 .. 1, with and without a tint whose hues reach each part of the
// HSL curve, over greys (no hue), every (r, g) pair of 8 bits with a random
// blue, whole and partial tiles, in place and into another plane.
#include "AdjustTestUtil.h"

#include "datastorage/Simd.h"
#include "document/adjustments/ColourAdjustments.h"

#include <gtest/gtest.h>

#include <random>

using namespace Zorpa::Document;
using namespace AdjustTest;
using Zorpa::DataStorage::ScopedSimdLevel;

namespace {

// Feeds one set of RGB pixels to Adjustment_BlackAndWhite twice, once with SIMD switched off and
// once at the processor's own level, and requires the stored samples to match exactly. Colours
// lays the pixels out in a fixed order: greys, then red and green pairs, then random colours.
// MakePlane turns them into a plane and ReadUnit reads the result back. The generator's seed is
// fixed, so a failing pixel index means the same colour in the next run.
std::vector<double> Colours(int w, int h, int type)
{
    std::mt19937 rng(9);
    const double s = ScaleOf(type);
    std::vector<double> v;
    for (int i = 0; i < w * h; ++i) {
        double px[3];
        if (i < 256) {
            px[0] = px[1] = px[2] = i / 255.0;
        } else if (i < 256 + 65536) {
            // The low byte of the index is red and the high byte green: i = 256 + 513 gives red 1
            // and green 2. In 16-bit planes the same fractions become multiples of 257.
            px[0] = ((i - 256) & 255) / 255.0;
            px[1] = ((i - 256) >> 8) / 255.0;
            px[2] = double(rng() & 255) / 255.0;
        } else {
            for (double& x : px)
                x = double(rng() % uint32_t(s + 1)) / s;
        }
        v.insert(v.end(), px, px + 3);
    }
    return v;
}

TEST(BlackWhiteRows, StoreTheScalarRulesSamples)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the rows cannot be compared with the scalar rule";
    struct Case
    {
        float weights[6];
        float hue, saturation;
    };
    const Case cases[] = {
        {{0.8f, 0.3f, 0.1f, 0.6f, 0.9f, 0.2f}, 0.1f, 0.35f},
        {{1.2f, 0.4f, -0.1f, 0.5f, 0.7f, 0.9f}, 0.0f, 0.0f},
        {{-2.0f, 3.0f, 0.5f, 0.5f, -0.5f, 1.5f}, 0.6f, 1.0f},
        {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.95f, -0.4f},
    };
    // The 78300 pixels leave room for the 256 greys and 65536 pairs, with 12508 random colours
    // after them. A smaller plane would cut the pairs short.
    const int w = 300, h = 261;
    Zorpa::DataStorage::RectList rects;
    rects.Add(Zorpa::Detail::RectT<int>(0, 0, w, h / 2));
    // Starts at column 3 and stops five columns before the right edge, so its rows begin and end
    // away from the plane's borders.
    rects.Add(Zorpa::Detail::RectT<int>(3, h / 2, w - 5, h));
    for (int type : {-1, -2}) {
        const std::vector<double> in = Colours(w, h, type);
        for (const Case& c : cases)
            for (bool inPlace : {true, false}) {
                SCOPED_TRACE(testing::Message() << "type " << type << " hue " << c.hue << " saturation " << c.saturation
                                                << (inPlace ? ", in place" : ", into another plane"));
                Adjustment_BlackAndWhite a;
                std::copy(c.weights, c.weights + 6, a.params.weights);
                a.params.hue = c.hue;
                a.params.saturation = c.saturation;
                // Each call builds new planes and a new cache; otherwise the second in-place run
                // would start from the first one's output.
                auto run = [&] {
                    PixelPlane src = MakePlane(Zorpa::DataStorage::kColorsRGB, type, w, h, in);
                    RenderCache cache;
                    const Zorpa::DataStorage::UpdateRegion region(0x1Cu, rects);
                    if (inPlace) {
                        a.Process(src, src, region, 0, nullptr, cache);
                        return ReadUnit(src, 0x1Cu);
                    }
                    PixelPlane dst =
                        MakePlane(Zorpa::DataStorage::kColorsRGB, type, w, h, std::vector<double>(in.size(), 0.5));
                    a.Process(src, dst, region, 0, nullptr, cache);
                    return ReadUnit(dst, 0x1Cu);
                };
                std::vector<double> scalar;
                {
                    // The level is lowered for this block alone, so the run after it uses the
                    // vector rows again.
                    ScopedSimdLevel off(Zorpa::DataStorage::kSimdNone);
                    scalar = run();
                }
                const std::vector<double> lanes = run();
                ASSERT_EQ(lanes.size(), scalar.size());
                size_t differ = 0, first = 0;
                // The count rises at each mismatch, but only the first index is kept: mismatches
                // at 7 and 12 give differ 2 and first 7, which is pixel 2, channel 1.
                for (size_t i = 0; i < lanes.size(); ++i)
                    if (lanes[i] != scalar[i] && differ++ == 0)
                        first = i;
                const double s = ScaleOf(type);
                EXPECT_EQ(differ, 0u) << "first at pixel " << first / 3 << " channel " << first % 3 << ": "
                                      << std::lround(lanes[first] * s) << " against " << std::lround(scalar[first] * s);
                // Without this, an in-place Process that did nothing would pass, as both runs
                // would return the input.
                EXPECT_NE(scalar, in);
            }
    }
}

} // namespace
