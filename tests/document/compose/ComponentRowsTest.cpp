// The first pass of the component modes runs the RGB Color and Luminosity
// rules sixteen pixels a step on AVX-512, eight on AVX2 and four on SSE4.1
// (the rest of a row of sixteen or eight). The scalar rule is the oracle: the float
// scratch must match it bit for bit (NaN and signed zeros included) at 8,
// 16 bits and float, over rectangles that start and end inside tiles, with
// colours that drive every gamut test (saturated, black, white, out of range
// floats).
#include "ComposeTestUtil.h"

#include "datastorage/RectList.h"
#include "datastorage/Simd.h"
#include "document/BlendFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Zorpa;
using namespace ComposeTest;
using Zorpa::DataStorage::RectList;
using Zorpa::Document::ComponentModel;
using RectI = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kW = 150, kH = 77;

template <class T>
std::vector<T> Samples(std::mt19937& rng)
{
    std::vector<T> s(size_t(kW) * kH * 3);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (T& v : s) {
        const int k = pick(rng);
        float f = k == 0 ? 0.0f : k == 1 ? 1.0f : unit(rng);
        if constexpr (std::is_same<T, float>::value) {
            if (k == 2)
                f = f * 3.0f - 1.0f; // outside 0..1
            else if (k == 3 && unit(rng) < 0.02f)
                f = std::numeric_limits<float>::quiet_NaN();
            v = f;
        } else {
            v = T(std::lround(f * float(std::numeric_limits<T>::max())));
        }
    }
    return s;
}

std::vector<uint32_t> Bits(const PixelPlane& p)
{
    const std::vector<float> f = Read<float>(p, DataStorage::kColorsRGB);
    std::vector<uint32_t> out(f.size());
    std::memcpy(out.data(), f.data(), f.size() * sizeof(float));
    return out;
}

// The scratch of the vector rows equals the scalar rule's, bit for bit.
template <class T>
void CompareWithScalar(int mode, const PixelPlane& back, const PixelPlane& layer, const RectList& rects)
{
    const int type = DataStorage::SampleTraits<T>::kType;
    const QSize size = back.Size();
    PixelPlane scalar(DataStorage::kColorsRGB, -3, size);
    {
        DataStorage::ScopedSimdLevel off(DataStorage::kSimdNone);
        ASSERT_TRUE(Document::ComponentTileDriver(mode, ComponentModel::RGB, type, rects, back, layer, scalar));
    }
    // Sixteen lanes (where the processor has them), eight, then four.
    for (int level : {int(DataStorage::kSimdAvx512), int(DataStorage::kSimdAvx2), int(DataStorage::kSimdSse41)}) {
        DataStorage::ScopedSimdLevel at(level);
        PixelPlane simd(DataStorage::kColorsRGB, -3, size);
        ASSERT_TRUE(Document::ComponentTileDriver(mode, ComponentModel::RGB, type, rects, back, layer, simd));
        const std::vector<uint32_t> a = Bits(scalar), b = Bits(simd);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i], b[i]) << "mode " << mode << " type " << type << " level " << DataStorage::GetSimdLevel()
                                  << " pixel " << i / 3 << " channel " << i % 3;
    }
}

template <class T>
void Check(int mode)
{
    std::mt19937 rng(Seed() + uint32_t(mode));
    const PixelPlane back = Make<T>(DataStorage::kColorsRGB, kW, kH, Samples<T>(rng));
    const PixelPlane layer = Make<T>(DataStorage::kColorsRGB, kW, kH, Samples<T>(rng));
    RectList rects;
    rects.Add(RectI(3, 0, 70, 13));     // starts and ends inside tiles
    rects.Add(RectI(0, 20, kW, 66));    // whole rows, a partial last tile
    rects.Add(RectI(129, 70, 131, 77)); // narrower than a step
    CompareWithScalar<T>(mode, back, layer, rects);
}

TEST(ComponentRows, VectorRowsEqualTheScalarRuleBitForBit)
{
    for (int mode : {53, 54}) {
        Check<uint8_t>(mode);
        Check<uint16_t>(mode);
        Check<float>(mode);
    }
}

// Colours whose chroma, after the first two gamut tests, lies within a
// millionth of its size of one of the four limits the fit compares it with
// (cb against -Y / 1.772 and (1 - Y) / 1.772, cr against -Y / 1.402 and
// (1 - Y) / 1.402), found by a search over random samples; two per limit.
// For the last 16-bit pair only the correctly rounded quotient decides the
// compare: a product with the reciprocal falls on the other side of cr.
struct LimitPair
{
    int y[3];      // the side that gives Y (the backdrop for Color)
    int chroma[3]; // the side that gives Cb and Cr
};

const LimitPair kLimits8[] = {
    {{108, 179, 20}, {237, 250, 88}},  {{15, 94, 58}, {92, 220, 102}},  {{69, 153, 50}, {14, 28, 180}},
    {{255, 255, 255}, {222, 180, 41}}, {{254, 29, 85}, {22, 173, 145}}, {{53, 16, 178}, {17, 80, 92}},
    {{237, 106, 204}, {180, 43, 20}},  {{254, 241, 49}, {67, 22, 18}},
};

const LimitPair kLimits16[] = {
    {{57694, 31792, 58105}, {42100, 55655, 3071}}, {{18283, 25555, 50060}, {52254, 21935, 2625}},
    {{33158, 37485, 2937}, {14082, 16730, 53401}}, {{269, 40140, 781}, {23837, 4974, 58522}},
    {{55286, 4641, 30819}, {7125, 39665, 39293}},  {{40587, 16263, 40423}, {3542, 45911, 15993}},
    {{37662, 43269, 48478}, {40436, 7423, 5611}},  {{51708, 25817, 34121}, {59572, 15156, 16083}},
    {{7221, 29327, 45967}, {9059, 45180, 38982}},
};

// Each pair fills a step of eight pixels alone and then sits in one lane of
// a step of random neighbours; Luminosity takes Y from the layer, so the
// pair is swapped for it.
template <class T, size_t N>
void CheckLimits(const LimitPair (&pairs)[N])
{
    constexpr int kStep = 8;
    const int w = int(N) * kStep * 2, h = 3;
    std::mt19937 rng(Seed());
    std::vector<T> ys = Samples<T>(rng), chromas = Samples<T>(rng);
    ys.resize(size_t(w) * size_t(h) * 3);
    chromas.resize(ys.size());
    const auto put = [&](size_t px, const LimitPair& p) {
        for (int c = 0; c < 3; ++c) {
            ys[px * 3 + size_t(c)] = T(p.y[c]);
            chromas[px * 3 + size_t(c)] = T(p.chroma[c]);
        }
    };
    for (size_t k = 0; k < N; ++k) {
        const size_t first = k * 2 * kStep;
        for (size_t lane = 0; lane < kStep; ++lane)
            put(first + lane, pairs[k]); // row 0: a whole step
        for (size_t row = 1; row < size_t(h); ++row)
            put(row * size_t(w) + first + kStep + k % kStep, pairs[k]); // one lane among neighbours
    }
    const PixelPlane y = Make<T>(DataStorage::kColorsRGB, w, h, ys),
                     chroma = Make<T>(DataStorage::kColorsRGB, w, h, chromas);
    RectList rects;
    rects.Add(RectI(0, 0, w, h));
    CompareWithScalar<T>(53, y, chroma, rects);
    CompareWithScalar<T>(54, chroma, y, rects);
}

TEST(ComponentRows, ChromaAtTheGamutLimitsIsTestedAsTheScalarRuleTestsIt)
{
    CheckLimits<uint8_t>(kLimits8);
    CheckLimits<uint16_t>(kLimits16);
}

// Steps whose chroma is all well inside the four limits skip their
// compares. Pale colours (chroma within a few hundredths of grey, Y from
// about 0.1 to 0.9) fill whole steps of sixteen; in the second row one
// lane of each step holds a pair at a limit, so that step must compare; in
// the third and fourth rows only every other step does (the odd ones, then
// the even ones), so a step that must compare sits beside one that need
// not (the AVX-512 rows run two steps side by side).
template <class T, size_t N>
void CheckPaleSteps(const LimitPair (&pairs)[N])
{
    constexpr int kStep = 16;
    const int w = int(N) * kStep, h = 4;
    const double max = double(std::numeric_limits<T>::max());
    std::mt19937 rng(Seed() + 7);
    std::uniform_real_distribution<double> mid(0.1, 0.9), grey(0.2, 0.8), tint(-0.03, 0.03);
    std::vector<T> ys(size_t(w) * size_t(h) * 3), chromas(ys.size());
    for (size_t px = 0; px < size_t(w) * size_t(h); ++px) {
        const double g = grey(rng);
        for (size_t c = 0; c < 3; ++c) {
            ys[px * 3 + c] = T(std::lround(mid(rng) * max));
            chromas[px * 3 + c] = T(std::lround((g + tint(rng)) * max));
        }
    }
    for (size_t row = 1; row < size_t(h); ++row)
        for (size_t k = 0; k < N; ++k) {
            if ((row == 2 && k % 2 == 0) || (row == 3 && k % 2 == 1))
                continue;
            const size_t px = row * size_t(w) + k * kStep + k % kStep;
            for (size_t c = 0; c < 3; ++c) {
                ys[px * 3 + c] = T(pairs[k].y[c]);
                chromas[px * 3 + c] = T(pairs[k].chroma[c]);
            }
        }
    const PixelPlane y = Make<T>(DataStorage::kColorsRGB, w, h, ys),
                     chroma = Make<T>(DataStorage::kColorsRGB, w, h, chromas);
    RectList rects;
    rects.Add(RectI(0, 0, w, h));
    CompareWithScalar<T>(53, y, chroma, rects);
    CompareWithScalar<T>(54, chroma, y, rects);
}

TEST(ComponentRows, PaleStepsAndOneColourAtALimitAreTestedAsTheScalarRuleTestsThem)
{
    CheckPaleSteps<uint8_t>(kLimits8);
    CheckPaleSteps<uint16_t>(kLimits16);
}

} // namespace

// The AVX-512 rows of the Color rule form the layer's chroma from halves of
// its unit values, x / 2 = v (1/2 x 1/max), with the constants doubled and
// the terms 0.5 x taken as the halves themselves. For every 8 and 16-bit
// sample that gives the floats of the scalar rule's products: the half is
// exact, and so is each doubled constant.
TEST(ComponentRows, HalvedUnitValuesGiveTheChromaProductsOfEverySample)
{
    const float constants[] = {-0.16874f, 0.33126f, 0.41869f, 0.08131f};
    for (const int max : {255, 65535}) {
        const float unit = 1.0f / float(max), half = 0.5f * (1.0f / float(max));
        for (int v = 0; v <= max; ++v) {
            const float x = float(v) * unit, h = float(v) * half;
            ASSERT_EQ(0.5f * x, h) << max << " " << v;
            for (const float c : constants)
                ASSERT_EQ(c * x, (2.0f * c) * h) << max << " " << v << " " << c;
        }
    }
}
