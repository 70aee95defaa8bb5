// The optimal Huffman tables the JPEG save makes from its symbol counts:
// a table of count distributions, from one symbol to counts whose pure
// Huffman code runs far over the 16 bits a JPEG code may have (and over
// the 32 at which libjpeg's own table maker gives up). Every table must be
// a prefix code that leaves the all-ones code free, hold exactly the
// counted symbols with codes of at most 16 bits and list them by code
// length; where no code had to be shortened, a more frequent symbol never
// has a longer code (shortening keeps the symbols of one pure length in
// the order of their values, as libjpeg's does). The save's
// tables equal libjpeg's two-pass ones byte for byte over pictures
// (JpegSave.FrameEqualsLibjpegsTwoPassCoding); these are the counts no
// small picture reaches.
#include "fileformat/jpeg/JpegCodeCounts.h"

#include "datastorage/Simd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

using namespace Zorpa::Document::FileFormat;

namespace {

struct Table
{
    uint8_t bits[17] = {};
    uint8_t huffval[256] = {};
    int symbols = 0;
};

Table Make(const std::vector<int64_t>& counts)
{
    Table t;
    t.symbols = JpegOptimalTable(counts.data(), int(counts.size()), t.bits, t.huffval);
    return t;
}

// Counts growing as the Fibonacci numbers: the deepest Huffman trees for a
// number of symbols.
std::vector<int64_t> Fibonacci(int n)
{
    std::vector<int64_t> c(256, 0);
    int64_t a = 1, b = 1;
    for (int i = 0; i < n; ++i) {
        c[size_t(i)] = a;
        const int64_t s = a + b;
        a = b;
        b = s;
    }
    return c;
}

TEST(JpegCodeCounts, OptimalTablesAreShortPrefixCodesOfTheCountedSymbols)
{
    std::vector<int64_t> all(256, 1);
    std::vector<int64_t> skewed(256, 0);
    for (int i = 0; i < 162; ++i)
        skewed[size_t(i * 37 % 256)] = int64_t(1) << (i % 40);
    std::vector<int64_t> dc(17, 0);
    for (int i = 0; i <= 11; ++i)
        dc[size_t(i)] = 1000 - 80 * i;
    const struct
    {
        const char* name;
        std::vector<int64_t> counts;
        bool shortened;
    } cases[] = {
        {"one symbol", {0, 0, 0, 10}, false},
        {"two symbols", {10, 1}, false},
        {"DC categories", dc, false},
        {"every symbol once", all, false},
        {"Fibonacci, 30 symbols (16 bits deep)", Fibonacci(30), false},
        {"Fibonacci, 40 symbols (21 bits deep)", Fibonacci(40), true},
        {"Fibonacci, 70 symbols (36 bits deep)", Fibonacci(70), true},
        {"powers of two, scattered", skewed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Table t = Make(c.counts);
        int counted = 0;
        for (int64_t v : c.counts)
            counted += v > 0 ? 1 : 0;
        int codes = 0;
        uint64_t kraft = 0; // in units of 2^-16
        for (int len = 1; len <= 16; ++len) {
            codes += t.bits[len];
            kraft += uint64_t(t.bits[len]) << (16 - len);
        }
        EXPECT_EQ(t.bits[0], 0);
        EXPECT_EQ(codes, counted);
        EXPECT_EQ(t.symbols, counted);
        // The all-ones code of 16 bits (at least) stays free.
        EXPECT_LT(kraft, uint64_t(1) << 16);
        // Code lengths in list order; each counted symbol once.
        std::map<int, int> length;
        int at = 0;
        for (int len = 1; len <= 16; ++len)
            for (int k = 0; k < t.bits[len]; ++k)
                length[t.huffval[at++]] = len;
        ASSERT_EQ(int(length.size()), counted);
        for (const auto& [symbol, len] : length) {
            ASSERT_LT(size_t(symbol), c.counts.size());
            EXPECT_GT(c.counts[size_t(symbol)], 0) << symbol;
        }
        int longest = 0;
        for (const auto& entry : length)
            longest = std::max(longest, entry.second);
        if (c.shortened) {
            // A shortened table uses the 16 bits.
            EXPECT_EQ(longest, 16);
        } else {
            for (const auto& [a, la] : length)
                for (const auto& [b, lb] : length) {
                    if (c.counts[size_t(a)] > c.counts[size_t(b)]) {
                        EXPECT_LE(la, lb) << a << " beside " << b;
                    }
                }
        }
    }
}

// Two small distributions worked by hand. With the reserved symbol (count
// 1) the counts {10, 1} merge 1 with the reserved one, then that pair with
// 10: symbol 0 gets "0", symbol 1 "10", and "11" stays free. Three equal
// counts and the reserved one make a full tree of four 2-bit codes, the
// reserved one's taken out.
TEST(JpegCodeCounts, SmallTablesWorkedByHand)
{
    const struct
    {
        std::vector<int64_t> counts;
        std::vector<int> bits; // 1 .. 16
        std::vector<int> huffval;
    } cases[] = {
        {{10, 1}, {1, 1}, {0, 1}},
        {{0, 4, 4, 4}, {0, 3}, {1, 2, 3}},
        {{0, 0, 7}, {1}, {2}},
    };
    for (const auto& c : cases) {
        const Table t = Make(c.counts);
        std::vector<int> bits(t.bits + 1, t.bits + 17);
        std::vector<int> want = c.bits;
        want.resize(16, 0);
        EXPECT_EQ(bits, want);
        EXPECT_EQ(std::vector<int>(t.huffval, t.huffval + t.symbols), c.huffval);
    }
}

// The AVX2 block-row kernel gives the scalar one's DC values and AC counts
// (the scalar kernel's counts are libjpeg's, JpegSave.FrameEqualsLibjpegs-
// TwoPassCoding) where the integers run largest: the full-swing pattern of
// each of the 64 frequencies (the largest coefficient of its kind), the
// flat extremes (the largest DC values), noise, under the smallest
// divisors (8: coefficients up to 1024), the largest baseline ones (2040)
// and a mixed table, over a row of blocks read at a stride wider than it.
TEST(JpegCodeCounts, Avx2BlockKernelEqualsTheScalarOne)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_SKIP() << "no AVX2";
    constexpr int kBlocks = 64 + 3;
    constexpr size_t kStride = kBlocks * 8 + 5;
    std::vector<uint8_t> samples(kStride * 8);
    uint32_t state = 7;
    for (int bx = 0; bx < kBlocks; ++bx)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t& v = samples[size_t(y) * kStride + size_t(bx * 8 + x)];
                state = state * 1664525u + 1013904223u;
                if (bx < 64) {
                    const int u = bx % 8, w = bx / 8;
                    const double basis = std::cos((2 * x + 1) * u * M_PI / 16) * std::cos((2 * y + 1) * w * M_PI / 16);
                    v = basis >= 0 ? 255 : 0;
                } else {
                    v = bx == 64 ? 255 : bx == 65 ? 0 : uint8_t(state >> 24);
                }
            }
    uint16_t ones[64], largest[64], mixed[64];
    for (int i = 0; i < 64; ++i) {
        ones[i] = 1;
        largest[i] = 255;
        mixed[i] = uint16_t(1 + (i * 37) % 255);
    }
    const struct
    {
        const char* name;
        const uint16_t* quant;
    } cases[] = {{"divisors 8", ones}, {"divisors 2040", largest}, {"mixed divisors", mixed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Detail::JpegQuantiser q = Detail::MakeJpegQuantiser(c.quant);
        std::vector<int32_t> dcScalar(kBlocks), dcAvx2(kBlocks);
        std::vector<int64_t> acScalar(256), acAvx2(256);
        Detail::CountBlockRowScalar(samples.data(), kStride, kBlocks, q, dcScalar.data(), acScalar.data());
        Detail::CountBlockRowAvx2(samples.data(), kStride, kBlocks, q, dcAvx2.data(), acAvx2.data());
        EXPECT_EQ(dcAvx2, dcScalar);
        EXPECT_EQ(acAvx2, acScalar);
        // The flat blocks: DC (255 - 128) x 64 and (0 - 128) x 64 over the
        // divisor, no AC symbol but their end of block.
        EXPECT_EQ(dcScalar[64], int32_t(std::lround(127.0 * 8 * 8 / (8 * c.quant[0]))));
        EXPECT_EQ(dcScalar[65], -int32_t(std::lround(128.0 * 8 * 8 / (8 * c.quant[0]))));
    }
}

} // namespace
