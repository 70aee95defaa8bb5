// The first pass of the component modes runs the RGB Color and Luminosity
// rules eight pixels a step on AVX2 and four on SSE4.1 (the rest of a
// row of eight). The scalar rule is the oracle: the float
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
    const std::vector<float> f = Read<float>(p, 0x1c);
    std::vector<uint32_t> out(f.size());
    std::memcpy(out.data(), f.data(), f.size() * sizeof(float));
    return out;
}

template <class T>
void Check(int mode)
{
    std::mt19937 rng(Seed() + uint32_t(mode));
    const PixelPlane back = Make<T>(0x1c, kW, kH, Samples<T>(rng));
    const PixelPlane layer = Make<T>(0x1c, kW, kH, Samples<T>(rng));
    RectList rects;
    rects.Add(RectI(3, 0, 70, 13));     // starts and ends inside tiles
    rects.Add(RectI(0, 20, kW, 66));    // whole rows, a partial last tile
    rects.Add(RectI(129, 70, 131, 77)); // narrower than a step
    const int type = DataStorage::SampleTraits<T>::kType;
    PixelPlane scalar(0x1c, -3, QSize(kW, kH));
    {
        DataStorage::ScopedSimdLevel off(DataStorage::kSimdNone);
        ASSERT_TRUE(Document::ComponentTileDriver(mode, ComponentModel::RGB, type, rects, back, layer, scalar));
    }
    // The processor's own level (eight lanes with AVX2), then four lanes.
    for (int level : {int(DataStorage::kSimdAvx2), int(DataStorage::kSimdSse41)}) {
        DataStorage::ScopedSimdLevel at(level);
        PixelPlane simd(0x1c, -3, QSize(kW, kH));
        ASSERT_TRUE(Document::ComponentTileDriver(mode, ComponentModel::RGB, type, rects, back, layer, simd));
        const std::vector<uint32_t> a = Bits(scalar), b = Bits(simd);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i], b[i]) << "mode " << mode << " type " << type << " level " << DataStorage::GetSimdLevel()
                                  << " pixel " << i / 3 << " channel " << i % 3;
    }
}

TEST(ComponentRows, VectorRowsEqualTheScalarRuleBitForBit)
{
    for (int mode : {53, 54}) {
        Check<uint8_t>(mode);
        Check<uint16_t>(mode);
        Check<float>(mode);
    }
}

} // namespace
