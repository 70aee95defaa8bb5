// Selective Colour on 8-bit planes (which runs through tables of each
// active range's changes) against the double-precision reference with no
// tolerance: the 8-bit rule truncates every step to a whole level, so the
// reference gives the very samples. RGB and CMYK, both methods, ranges
// that overlap, the full and the empty end of the shifts, through the
// eight-lane rows and the scalar walk. On 16-bit and float planes the
// four-lane rows against the scalar rule, sample for sample.
#include "AdjustTestUtil.h"

#include "datastorage/Simd.h"
#include "document/adjustments/ColourAdjustments.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <cmath>
#include <random>

using namespace Zorpa::Document;
using namespace AdjustTest;

namespace {

// Shifts per range (cyan, magenta, yellow, black); the rest stay 0.
const float kShifts[9][4] = {
    {0.4f, -0.3f, 0.2f, 0.1f},   // reds
    {-0.5f, 0.25f, 0.6f, -0.2f}, // yellows
    {0, 0, 0, 0},                // greens
    {1.0f, -1.0f, 0.0f, 0.35f},  // cyans
    {0, 0, 0, 0},                // blues
    {-0.05f, 0.9f, -0.7f, 0.0f}, // magentas
    {0.3f, 0.0f, -0.4f, -1.0f},  // whites
    {0.1f, 0.0f, -0.15f, 0.3f},  // neutrals
    {-1.0f, 0.5f, 0.45f, 1.0f},  // blacks
};

// 8-bit (r, g) pairs in steps of 4 with a random blue (and black), then
// random pixels.
std::vector<double> Pixels(int channels, int n)
{
    std::mt19937 rng(11);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        int px[4] = {(i & 63) * 4 + 3, ((i >> 6) & 63) * 4, int(rng() & 255), int(rng() & 255)};
        if (i >= 4096)
            px[0] = int(rng() & 255), px[1] = int(rng() & 255);
        for (int c = 0; c < channels; ++c)
            v.push_back(px[c] / 255.0);
    }
    return v;
}

TEST(SelectiveTables, EightBitSamplesAreTheReferences)
{
    for (uint32_t mask : {Zorpa::DataStorage::kColorsRGB, Zorpa::DataStorage::kColorsCMYK}) {
        for (bool relative : {false, true}) {
            for (bool simd : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "mask " << mask << (relative ? " relative" : " absolute") << (simd ? "" : ", no SIMD"));
                Zorpa::DataStorage::ScopedSimdLevel level(simd ? Zorpa::DataStorage::DetectSimdLevel()
                                                               : Zorpa::DataStorage::kSimdNone);
                Adjustment_SelectiveColor a;
                a.params.relative = relative;
                QJsonArray ranges;
                for (int r = 0; r < 9; ++r) {
                    std::copy(kShifts[r], kShifts[r] + 4, a.params.ranges[r]);
                    ranges.append(QJsonArray{double(kShifts[r][0]), double(kShifts[r][1]), double(kShifts[r][2]),
                                             double(kShifts[r][3])});
                }
                QJsonObject params;
                params["ranges"] = ranges;
                params["relative"] = relative;
                const int channels = ChannelCount(mask), w = 73, h = 71;
                const std::vector<double> in = Pixels(channels, w * h);
                PixelPlane plane = MakePlane(mask, -1, w, h, in);
                RunInPlace(a, plane);
                const std::vector<double> got = ReadUnit(plane, mask);
                bool ok = false;
                const std::vector<double> want =
                    Oracle(QStringLiteral("SelectiveColor"), params, -1, mask == Zorpa::DataStorage::kColorsRGB ? 2 : 3,
                           channels, in, ok);
                ASSERT_TRUE(ok) << "the reference (python3 with numpy) did not run";
                ASSERT_EQ(got.size(), want.size());
                int bad = 0;
                for (size_t i = 0; i < got.size() && bad < 5; ++i) {
                    if (std::lround(got[i] * 255.0) != std::lround(want[i] * 255.0)) {
                        ++bad;
                        ADD_FAILURE() << "pixel " << i / size_t(channels) << " channel " << i % size_t(channels)
                                      << ": in " << std::lround(in[i] * 255.0) << " got " << std::lround(got[i] * 255.0)
                                      << " want " << std::lround(want[i] * 255.0);
                    }
                }
                EXPECT_NE(got, in);
            }
        }
    }
}

// 16-bit pixels: greys (every range sum at a boundary somewhere), the ends
// of the scale, then random colours.
std::vector<double> Pixels16(int channels, int n)
{
    std::mt19937 rng(13);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        int px[4];
        if (i < 512) {
            const int g = (i * 257) & 0xFFFF;
            px[0] = px[1] = px[2] = g;
            px[3] = (i & 1) ? 0 : int(rng() & 0xFFFF);
        } else if (i < 600) {
            for (int& x : px)
                x = (rng() & 1) ? 65535 : 0;
        } else {
            for (int& x : px)
                x = int(rng() & 0xFFFF);
        }
        for (int c = 0; c < channels; ++c)
            v.push_back(px[c] / 65535.0);
    }
    return v;
}

// Float pixels: those of 16 bits, then some past both ends of the scale,
// with the odd infinity and NaN.
std::vector<double> PixelsFloat(int channels, int n)
{
    std::vector<double> v = Pixels16(channels, n);
    std::mt19937 rng(17);
    for (size_t i = size_t(700 * channels); i < v.size(); i += 3) {
        v[i] = double(rng() % 1400001) / 1e6 - 0.2;
        if (rng() % 97 == 0)
            v[i] = (rng() & 1) ? std::nan("") : ((rng() & 1) ? HUGE_VAL : -HUGE_VAL);
    }
    return v;
}

TEST(SelectiveTables, SixteenBitAndFloatLanesStoreTheScalarRulesSamples)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the lanes cannot be compared with the scalar rule";
    const int w = 131, h = 67;
    Zorpa::DataStorage::RectList rects;
    rects.Add(Zorpa::Detail::RectT<int>(0, 0, w, h / 2));
    rects.Add(Zorpa::Detail::RectT<int>(3, h / 2, w - 5, h));
    for (int type : {-2, -3})
        for (uint32_t mask : {Zorpa::DataStorage::kColorsRGB, Zorpa::DataStorage::kColorsCMYK})
            for (bool relative : {false, true})
                for (bool inPlace : {true, false}) {
                    SCOPED_TRACE(testing::Message()
                                 << "type " << type << " mask " << mask << (relative ? " relative" : " absolute")
                                 << (inPlace ? ", in place" : ", into another plane"));
                    Adjustment_SelectiveColor a;
                    a.params.relative = relative;
                    for (int r = 0; r < 9; ++r)
                        std::copy(kShifts[r], kShifts[r] + 4, a.params.ranges[r]);
                    const std::vector<double> in =
                        type == -2 ? Pixels16(ChannelCount(mask), w * h) : PixelsFloat(ChannelCount(mask), w * h);
                    auto run = [&] {
                        PixelPlane src = MakePlane(mask, type, w, h, in);
                        RenderCache cache;
                        const Zorpa::DataStorage::UpdateRegion region(mask, rects);
                        if (inPlace) {
                            a.Process(src, src, region, 0, nullptr, cache);
                            return ReadUnit(src, mask);
                        }
                        PixelPlane dst = MakePlane(mask, type, w, h, std::vector<double>(in.size(), 0.5));
                        a.Process(src, dst, region, 0, nullptr, cache);
                        return ReadUnit(dst, mask);
                    };
                    std::vector<double> scalar;
                    {
                        Zorpa::DataStorage::ScopedSimdLevel off(Zorpa::DataStorage::kSimdNone);
                        scalar = run();
                    }
                    const std::vector<double> lanes = run();
                    ASSERT_EQ(lanes.size(), scalar.size());
                    size_t differ = 0, first = 0;
                    for (size_t i = 0; i < lanes.size(); ++i)
                        if (lanes[i] != scalar[i] && !(std::isnan(lanes[i]) && std::isnan(scalar[i])) && differ++ == 0)
                            first = i;
                    EXPECT_EQ(differ, 0u) << "first at sample " << first << " (" << (differ ? lanes[first] : 0.0)
                                          << " against " << (differ ? scalar[first] : 0.0) << ")";
                    EXPECT_NE(scalar, in);
                }
}

} // namespace

// 8-bit CMYK over a region of 65536 pixels or more takes each ink's RGB
// byte from a table by (black, ink) (the scalar walk; the eight-lane rows
// always); the same plane adjusted without SIMD in pieces too small for it
// (pixel by pixel) must come out the same at every SIMD level. Every (ink,
// black) pair is on the plane for each ink; rows of 300 end in a part group.
TEST(SelectiveTables, EightBitCmykTableStoresThePixelRulesSamples)
{
    using namespace Zorpa::DataStorage;
    const int w = 300, h = 256;
    std::mt19937 rng(21);
    std::vector<double> in;
    for (int i = 0; i < w * h; ++i) {
        const int k = i < 65536 ? (i >> 8) : int(rng() & 255);
        for (int c = 0; c < 3; ++c)
            in.push_back((i < 65536 ? ((i + 85 * c) & 255) : int(rng() & 255)) / 255.0);
        in.push_back(k / 255.0);
    }
    for (bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative" : "absolute");
        Adjustment_SelectiveColor a;
        a.params.relative = relative;
        for (int r = 0; r < 9; ++r)
            std::copy(kShifts[r], kShifts[r] + 4, a.params.ranges[r]);
        PixelPlane pieces = MakePlane(kColorsCMYK, -1, w, h, in);
        {
            ScopedSimdLevel off(kSimdNone);
            for (int y = 0; y < h; y += 64) {
                Zorpa::Document::RenderCache cache;
                const RectList r(Zorpa::Detail::RectT<int>(0, y, w, y + 64));
                a.Process(pieces, pieces, UpdateRegion(0x1E0u, r), 0, nullptr, cache);
            }
        }
        const std::vector<double> want = ReadUnit(pieces, 0x1E0u);
        EXPECT_NE(want, in);
        for (int level = kSimdNone; level <= DetectSimdLevel(); ++level) {
            SCOPED_TRACE(testing::Message() << "SIMD level " << level);
            ScopedSimdLevel at(level);
            PixelPlane whole = MakePlane(kColorsCMYK, -1, w, h, in);
            RunInPlace(a, whole);
            const std::vector<double> got = ReadUnit(whole, 0x1E0u);
            ASSERT_EQ(got.size(), want.size());
            size_t differ = 0, first = 0;
            for (size_t i = 0; i < got.size(); ++i)
                if (got[i] != want[i] && differ++ == 0)
                    first = i;
            EXPECT_EQ(differ, 0u) << "first at pixel " << first / 4 << " channel " << first % 4 << ": "
                                  << std::lround(got[first] * 255) << " against " << std::lround(want[first] * 255);
        }
    }
}
