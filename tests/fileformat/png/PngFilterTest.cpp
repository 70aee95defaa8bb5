// The row filter kernels against a plain reference written from the PNG
// standard's definitions: reconstruction of every filter type at every
// filter distance (the SIMD Paeth path included), filtering followed by
// reconstruction, and the entropy cost's tie order.
#include "fileformat/png/PngRowFilters.h"

#include "datastorage/Simd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace Zorpa::Document::FileFormat;

namespace {

// Stands in for one filter's predictor, where a is the byte to the left, b the one above and c the
// one above and to the left. A type outside 1 to 4 predicts 0.
int Predict(int type, int a, int b, int c)
{
    switch (type) {
    case 1: return a;
    case 2: return b;
    // The sum needs int: 200 and 100 average to 150, while a sum cut to eight bits would give 22.
    case 3: return (a + b) / 2;
    case 4: {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        // Ties go to a, then b, then c. With a = 14, b = 2, c = 10, p is 6 and the distances are
        // 8, 4 and 4, so b wins although c is as near.
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    default: return 0;
    }
}

std::vector<uint8_t> Reference(int type, const std::vector<uint8_t>& raw, const std::vector<uint8_t>& prev, int d)
{
    std::vector<uint8_t> out(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // The left neighbour comes from the bytes already rebuilt, not from raw. The first d bytes
        // have none and use 0.
        const int a = i >= size_t(d) ? out[i - size_t(d)] : 0;
        const int c = i >= size_t(d) ? prev[i - size_t(d)] : 0;
        out[i] = uint8_t(raw[i] + Predict(type, a, prev[i], c));
    }
    return out;
}

// Repeatable bytes from a fixed seed. Smooth rows climb by one every three bytes with 0 to 3 of
// noise added; the others take the top byte of the state.
std::vector<uint8_t> Random(size_t n, uint32_t seed, bool smooth)
{
    std::vector<uint8_t> v(n);
    uint32_t s = seed;
    for (size_t i = 0; i < n; ++i) {
        s = s * 1664525u + 1013904223u;
        v[i] = smooth ? uint8_t(i / 3 + (s >> 30)) : uint8_t(s >> 24);
    }
    return v;
}

} // namespace

TEST(PngFilters, ReconstructionMatchesTheStandardAtEveryDistance)
{
    for (bool scalar : {false, true}) {
        const Zorpa::DataStorage::ScopedSimdLevel level(scalar ? Zorpa::DataStorage::kSimdNone
                                                               : Zorpa::DataStorage::DetectSimdLevel());
        SCOPED_TRACE(scalar ? "scalar" : "SIMD");
        for (int d : {1, 2, 3, 4, 6, 8})
            for (size_t n : {size_t(1), size_t(d), size_t(d) * 2, size_t(d) * 37, size_t(d) * 1000 + size_t(d)})
                for (int type = 0; type <= 6; ++type)
                    for (bool smooth : {false, true}) {
                        SCOPED_TRACE(testing::Message() << "type " << type << " distance " << d << " length " << n);
                        const auto raw = Random(n, uint32_t(n * 7 + d), smooth);
                        const auto prev = Random(n, uint32_t(n * 13 + d + 1), smooth);
                        std::vector<uint8_t> out(n);
                        PngFilters::Unfilter(type, raw.data(), prev.data(), out.data(), n, d);
                        // Types 5 and 6 must act as type 0 and leave the bytes as they are.
                        EXPECT_EQ(out, Reference(type > 4 ? 0 : type, raw, prev, d));
                    }
    }
}

TEST(PngFilters, FilteringThenReconstructingGivesTheRowBack)
{
    for (int d : {1, 3, 4, 8}) {
        const size_t n = size_t(d) * 301;
        const auto row = Random(n, 5, true), prev = Random(n, 6, true);
        for (int type = 0; type <= 4; ++type) {
            std::vector<uint8_t> filtered(n), back(n);
            // Fresh zeros for each type; the total must be n, so the type byte is not in the
            // histogram.
            uint32_t counts[256] = {};
            PngFilters::Filter(type, row.data(), prev.data(), filtered.data(), n, d, counts);
            uint64_t total = 0;
            for (uint32_t c : counts)
                total += c;
            EXPECT_EQ(total, n);
            PngFilters::Unfilter(type, filtered.data(), prev.data(), back.data(), n, d);
            EXPECT_EQ(back, row) << "type " << type << " distance " << d;
        }
    }
}

TEST(PngFilters, EntropyCostOfKnownHistograms)
{
    uint32_t one[256] = {};
    one[7] = 100;
    uint32_t two[256] = {};
    two[1] = 50;
    two[2] = 50;
    // p = count / total with the type byte counted in the total.
    EXPECT_NEAR(PngFilters::EntropyCost(one, 101), -(100.0 / 101) * std::log(100.0 / 101), 1e-6);
    EXPECT_NEAR(PngFilters::EntropyCost(two, 101), -2 * (50.0 / 101) * std::log(50.0 / 101), 1e-6);
    // About 0.0099 against 0.696: a row of one value must cost less than an even split between
    // two.
    EXPECT_LT(PngFilters::EntropyCost(one, 101), PngFilters::EntropyCost(two, 101));
}
