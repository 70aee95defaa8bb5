// Tests of the CMM format code: codes of pixel formats and back, the memory
// order the flags describe, and the sample <-> word conversions.
#include "cmm/FormatCode.h"

#include "CmmTestUtil.h"
#include "datastorage/PixelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Zorpa::CMM;
using Zorpa::DataStorage::PixelFormat;

namespace {

std::vector<int> IdsOf(const PixelFormat& f)
{
    std::vector<int> ids;
    for (int i = 0; i < f.Count(); ++i)
        ids.push_back(f.Id(i));
    return ids;
}

uint32_t Bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

// The memory order a code describes, as logical indices (colours in the
// model's order, then extras), written from the flag definitions alone.
std::vector<int> MemoryOrder(uint32_t code)
{
    std::vector<int> seq;
    for (int i = 0; i < CodeColourCount(code) + CodeExtraCount(code); ++i)
        seq.push_back(i);
    if ((code & 0x800) && seq.size() > 1) {
        const int last = seq.back();
        seq.pop_back();
        seq.insert(seq.begin(), last);
    }
    if (code & 0x400)
        std::reverse(seq.begin(), seq.end());
    return seq;
}

} // namespace

TEST(CmmFormatCode, CodesOfPixelFormats)
{
    struct Case
    {
        std::vector<int> ids;
        int type;
        uint32_t code;
    };
    const Case cases[] = {
        {{4, 3, 2, 13}, -1, 0x60c99}, // B, G, R, A: both flags
        {{2, 3, 4, 13}, -1, 0x60099}, // R, G, B, A
        {{13, 2, 3, 4}, -1, 0x60899}, // A, R, G, B: swap-first
        {{13, 4, 3, 2}, -1, 0x60499}, // A, B, G, R: reverse
        {{4, 3, 2}, -1, 0x60419},     // B, G, R
        {{2, 3, 4}, -3, 0x60018},
        {{5, 6, 7, 8, 13}, -2, 0x800a2},
        {{9, 10, 11}, -1, 0x40019},
        {{1}, -2, 0x5000a},
        {{13, 1}, -1, 0x50889},     // alpha, then gray
        {{1, 13, 14}, -1, 0x50109}, // gray, two extras after it
        {{14, 13, 1}, -1, 0x50509}, // two extras before gray: the whole run reversed
        {{2, 3, 4, 13, 14}, -2, 0x6011a},
        {{14, 13, 4, 3, 2}, -2, 0x6051a}, // reverse of R, G, B, A, mask
        {{2, 4, 3}, -1, 0},               // not consecutive in either order
        {{2, 13, 3, 4}, -1, 0},           // alpha between the colours
        {{13, 2, 3, 4, 14}, -1, 0},       // extras on both sides
        {{4, 3, 2, 13, 14}, -1, 0},       // two extras after descending colours: no flag says so
        {{13, 14, 2, 3, 4}, -1, 0},       // two extras before ascending colours
        {{2, 3, 4, 12}, -1, 0},           // palette index
        {{12}, -1, 0},
        {{2, 3}, -1, 0},                              // incomplete set
        {{1, 2, 3, 4}, -1, 0},                        // two models
        {{13}, -1, 0},                                // no colour channel
        {{2, 3, 4}, -4, 0},                           // double
        {{2, 3, 4}, 3, 0},                            // user element size
        {{1, 13, 14, 15, 16, 17, 18, 19, 20}, -1, 0}, // eight extras do not fit three bits
        {{1, 13, 14, 15, 16, 17, 18, 19}, -1, 0x50389},
    };
    for (const Case& c : cases) {
        const PixelFormat f(c.ids, c.type);
        const uint32_t code = FormatCodeFromPixelFormat(f);
        EXPECT_EQ(code, c.code) << "ids " << ::testing::PrintToString(c.ids) << " type " << c.type;
    }
}

TEST(CmmFormatCode, EveryAcceptedFormatHasTheCodesPixelLayout)
{
    // All arrangements of each model's colours with zero to two extras: a code
    // must describe exactly the format's pixel (size and channel places), else
    // converters would read the wrong bytes.
    const std::vector<std::vector<int>> models = {{1}, {2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11}};
    int accepted = 0;
    for (const auto& colours : models) {
        for (int extras = 0; extras <= 2; ++extras) {
            std::vector<int> ids = colours;
            for (int e = 0; e < extras; ++e)
                ids.push_back(13 + e);
            std::sort(ids.begin(), ids.end());
            do {
                const PixelFormat f(ids, -2);
                const uint32_t code = FormatCodeFromPixelFormat(f);
                if (code == 0)
                    continue;
                ++accepted;
                ASSERT_EQ(CodePixelSize(code), f.PixelSize()) << ::testing::PrintToString(ids);
                const std::vector<int> order = MemoryOrder(code);
                const int nc = int(colours.size());
                for (int i = 0; i < f.Count(); ++i) {
                    if (order[i] < nc) {
                        EXPECT_EQ(f.Id(i), colours[order[i]]) << ::testing::PrintToString(ids) << " at " << i;
                    } else {
                        EXPECT_GE(f.Id(i), 13) << ::testing::PrintToString(ids) << " at " << i;
                    }
                }
                // The code's own format places the colours the same way.
                const PixelFormat back = PixelFormatFromFormatCode(code);
                ASSERT_EQ(back.Count(), f.Count());
                for (int id : colours)
                    EXPECT_EQ(back.Position(id), f.Position(id)) << ::testing::PrintToString(ids);
            } while (std::next_permutation(ids.begin(), ids.end()));
        }
    }
    // Every layout with at most one extra that the flags can express is taken.
    EXPECT_GE(accepted, 4 * 1 + 4 * 2 + 4 * 3);
}

TEST(CmmFormatCode, InstantiatedCodesRoundTrip)
{
    std::vector<uint32_t> codes = {0x60419, 0x60c99};
    for (uint32_t model : {0x40000u, 0x50000u, 0x60000u, 0x80000u})
        for (uint32_t type : {0u, 1u, 2u})
            for (uint32_t alpha : {0u, 0x80u}) {
                const uint32_t colours = model == 0x50000u ? 1u : model == 0x80000u ? 4u : 3u;
                codes.push_back(model | alpha | (colours << 3) | type);
            }
    ASSERT_EQ(codes.size(), 26u);
    for (uint32_t code : codes) {
        const PixelFormat f = PixelFormatFromFormatCode(code);
        EXPECT_EQ(FormatCodeFromPixelFormat(f), code) << std::hex << code;
        EXPECT_EQ(f.PixelSize(), CodePixelSize(code)) << std::hex << code;
    }
    EXPECT_EQ(PixelFormatFromFormatCode(0x60419), PixelFormat({4, 3, 2}, -1));
    EXPECT_EQ(PixelFormatFromFormatCode(0x60c99), PixelFormat::Bgra8());
}

TEST(CmmFormatCode, FormatsOfCodes)
{
    struct Case
    {
        uint32_t code;
        std::vector<int> ids;
        int type;
    };
    const Case cases[] = {
        {0x60c99, {4, 3, 2, 13}, -1},
        {0x60899, {13, 2, 3, 4}, -1},
        {0x60499, {13, 4, 3, 2}, -1},
        {0x50809, {1}, -1}, // swap-first of a single channel changes nothing
        {0x50889, {13, 1}, -1},
        {0x800a0, {5, 6, 7, 8, 13}, -3},
        {0x4009a, {9, 10, 11, 13}, -2},
        {0x50109, {1, 13, 14}, -1}, // every extra channel keeps its bytes
        {0x6001b, {}, 0},           // sample type 3
        {0x7001a, {}, 0},           // model 7
        {0x00019, {}, 0},           // no model
    };
    for (const Case& c : cases) {
        const PixelFormat f = PixelFormatFromFormatCode(c.code);
        EXPECT_EQ(IdsOf(f), c.ids) << std::hex << c.code;
        if (!c.ids.empty()) {
            EXPECT_EQ(f.CommonType(), c.type) << std::hex << c.code;
        }
    }
}

TEST(CmmFormatCode, OnlyMixedTypesAndFlavourAreLogged)
{
    {
        ZorpaTest::LogCapture log;
        const PixelFormat::Pair mixed[] = {{2, -1}, {3, -1}, {4, -2}, {-1, 0}};
        EXPECT_EQ(FormatCodeFromPixelFormat(PixelFormat(mixed)), 0u);
        EXPECT_TRUE(log.Contains("Not identical pixel type in Zorpa pixel format not supported"))
            << log.All().toStdString();
    }
    {
        ZorpaTest::LogCapture log;
        EXPECT_EQ(FormatCodeFromPixelFormat(PixelFormat({2, 3, 4}, -4)), 0u);
        EXPECT_EQ(FormatCodeFromPixelFormat(PixelFormat({2, 4, 3}, -1)), 0u);
        EXPECT_TRUE(PixelFormatFromFormatCode(0x6001b).IsEmpty());
        EXPECT_TRUE(log.lines.isEmpty()) << log.All().toStdString();
    }
    {
        ZorpaTest::LogCapture log;
        EXPECT_TRUE(PixelFormatFromFormatCode(0x60019 | 0x2000).IsEmpty());
        EXPECT_TRUE(log.Contains("CMM Flavor in color format not supported")) << log.All().toStdString();
    }
}

TEST(CmmSampleConversion, ReciprocalsAreTheSinglePrecisionConstants)
{
    EXPECT_EQ(Bits(kInv65535), 0x37800080u);
    EXPECT_EQ(Bits(kInv65280), 0x37808081u);
}

TEST(CmmSampleConversion, EightAndSixteenBitAgainstRounding)
{
    int previous = 0;
    for (int w = 0; w <= 65535; ++w) {
        // Within 129 of the word, never going down (the threshold sits at
        // 130 above each multiple of 257, not at the half).
        const int v8 = WordTo8(uint16_t(w));
        ASSERT_LE(std::abs(v8 * 257 - w), 129) << w;
        ASSERT_GE(v8, previous) << w;
        previous = v8;
        // Lab: 8-bit samples are words / 256; words past 65408 stay white.
        ASSERT_EQ(LabWordTo8(uint16_t(w)), std::min(255, (w + 127) >> 8)) << w;
        // 16-bit Lab: 0..65280 rescaled to 0..65535 within half a level.
        const double exact = std::min(w, 65280) * 65535.0 / 65280.0;
        ASSERT_LE(std::fabs(LabWordTo16(uint16_t(w)) - exact), 0.5 + 1e-9) << w;
        ASSERT_LE(std::fabs(LabWordFrom16(uint16_t(w)) - w * 65280.0 / 65535.0), 0.5 + 1e-9) << w;
    }
    for (int v = 0; v <= 255; ++v) {
        EXPECT_EQ(WordTo8(WordFrom8(uint8_t(v))), v);
        EXPECT_EQ(LabWordTo8(LabWordFrom8(uint8_t(v))), v);
    }
    EXPECT_EQ(LabWordFrom8(255), 65280);
    EXPECT_EQ(LabWordFrom16(65535), 65280);
    EXPECT_EQ(LabWordTo16(65280), 65535);
    EXPECT_EQ(LabWordTo16(65300), 65535);
    EXPECT_EQ(WordTo8(129), 0);
    EXPECT_EQ(WordTo8(130), 1);
    EXPECT_EQ(WordTo8(65407), 254);
    EXPECT_EQ(WordTo8(65408), 255);
}

TEST(CmmSampleConversion, FloatSamples)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float v;
        uint16_t word;
        uint16_t labWord;
    };
    const Case cases[] = {
        {0.0f, 0, 0},          {1.0f, 65535, 65280}, {0.5f, 32768, 32640},   {1.5f, 65535, 65535},
        {-0.25f, 0, 0},        {nan, 0, 0},          {inf, 65535, 65535},    {-inf, 0, 0},
        {1e30f, 65535, 65535}, {2.0f, 65535, 65535}, {1.004f, 65535, 65535}, // Lab past 65535 clamps, it does not wrap
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordFromFloat(c.v), c.word) << c.v;
        EXPECT_EQ(LabWordFromFloat(c.v), c.labWord) << c.v;
    }
    EXPECT_EQ(WordToFloat(65535), 1.0f);
    EXPECT_EQ(LabWordToFloat(65280), 1.0f);
    EXPECT_EQ(LabWordToFloat(65535), 1.0f);
    EXPECT_EQ(WordToFloat(32768), 32768.0f * kInv65535);
    EXPECT_NEAR(WordToFloat(32768), 0.50000763f, 1e-7f);
    // Every word survives float and back on both paths.
    for (int w = 0; w <= 65535; ++w) {
        ASSERT_EQ(WordFromFloat(WordToFloat(uint16_t(w))), w);
        if (w <= 65280) {
            ASSERT_EQ(LabWordFromFloat(LabWordToFloat(uint16_t(w))), w);
        }
    }
}
