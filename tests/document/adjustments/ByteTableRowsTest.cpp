// The 8-bit table rows: the shuffle lanes and the scalar loop
// against a plain lookup, over tables whose halves and pieces differ, row
// lengths around the vector widths, unaligned starts, in place and into
// another buffer; then the table kinds over planes (partial tiles, uniform
// tiles, rectangle lists) with the vector rows against the scalar ones, and
// the Threshold lanes of RGB planes against the scalar rule.
#include "AdjustTestUtil.h"

#include "datastorage/Simd.h"
#include "document/adjustments/ByteTableRows.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <random>

using namespace Zorpa::Document;
using namespace AdjustTest;
using Zorpa::DataStorage::ScopedSimdLevel;

namespace {

using Table = std::array<uint8_t, 256>;

// Checks 8-bit lookup rows at two levels. MapBytesScalar and MapBytesAvx2 are first called
// directly on byte buffers and compared with plain indexing into the tables built here. Whole
// adjustments from kKinds then run over planes through Applied, once with SIMD off and once with
// it on, and must store equal samples. The Threshold test repeats that double run on pixels placed
// around whole thousands of the weighted sum. Seeds are fixed, so failures repeat.
std::vector<std::pair<const char*, Table>> Tables()
{
    std::vector<std::pair<const char*, Table>> out;
    // One array is refilled for every entry; emplace_back stores a copy, so later refills leave
    // the earlier tables alone.
    Table t;
    std::iota(t.begin(), t.end(), 0);
    out.emplace_back("identity", t);
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = uint8_t(255 - i);
    out.emplace_back("inverse", t);
    t.fill(200);
    out.emplace_back("one value", t);
    // Inputs 0 to 127 give 255 and the rest give 0, so a lookup that takes the wrong half for the
    // top bit shows at once.
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = uint8_t(i < 128 ? 0xFF : 0x00);
    out.emplace_back("halves", t);
    // Input 0x5A gives 5 * 17 = 85, as do all sixteen inputs from 0x50 to 0x5F. A lookup in the
    // wrong piece therefore returns another value.
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = uint8_t((i >> 4) * 17); // one value per piece
    out.emplace_back("pieces", t);
    std::mt19937 rng(11);
    // Random entries also differ within a piece, which the table of pieces cannot tell apart.
    for (int k = 0; k < 3; ++k) {
        for (uint8_t& v : t)
            v = uint8_t(rng());
        out.emplace_back("random", t);
    }
    return out;
}

TEST(ByteTableRows, EveryInputOfEveryTableOnBothPaths)
{
    // MapBytesAvx2 is called by name below, without a choice of level in between, so the check has
    // to come before it: a processor without AVX2 cannot execute those instructions.
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the shuffle rows cannot be run";
    // Every byte value several times in a shuffled order, so each length
    // below 256 still meets values of both halves.
    std::mt19937 rng(3);
    // The longest row plus the largest offset reads 4096 + 17 = 4113 bytes, which fits in these
    // 4160. A longer row or a larger offset needs a larger buffer.
    std::vector<uint8_t> input(4096 + 64);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = uint8_t(i);
    std::shuffle(input.begin(), input.end(), rng);
    // Lengths one below, at and one above 8, 32 and 64 reach the change from full vectors to the
    // remaining bytes. Length 0 must write nothing, which the guard bytes check.
    const size_t lengths[] = {0, 1, 7, 8, 9, 31, 32, 33, 63, 64, 65, 95, 96, 127, 200, 256, 4096};
    for (const auto& [name, table] : Tables()) {
        // The lanes depend on the table alone, so one preparation serves every length and offset.
        Zorpa::Document::AdjustDetail::ByteTableLanes lanes;
        Zorpa::Document::AdjustDetail::PrepareByteTableLanes(table.data(), lanes);
        for (size_t n : lengths)
            for (size_t offset : {0u, 1u, 3u, 17u}) {
                // The offset moves the start of the source only; the destination stays 32 bytes
                // into its own buffer.
                const uint8_t* s = input.data() + offset;
                std::vector<uint8_t> expect(n);
                for (size_t i = 0; i < n; ++i)
                    expect[i] = table[s[i]];
                for (int path = 0; path < 2; ++path)
                    for (bool inPlace : {false, true}) {
                        // Guard bytes on both sides of the row.
                        std::vector<uint8_t> buf(n + 64, 0xA5);
                        // For n = 33 the buffer has 97 bytes: guards at 0 to 31, the row at 32 to
                        // 64 and guards at 65 to 96.
                        uint8_t* d = buf.data() + 32;
                        const uint8_t* from = s;
                        // The row is copied into the buffer first, so the in-place case overwrites
                        // that copy and the shared input stays whole for the cases that follow.
                        if (inPlace) {
                            std::copy(s, s + n, d);
                            from = d;
                        }
                        if (path == 0)
                            Zorpa::Document::AdjustDetail::MapBytesScalar(table.data(), from, d, n);
                        else
                            Zorpa::Document::AdjustDetail::MapBytesAvx2(lanes, table.data(), from, d, n);
                        const std::string what = std::string(name) + (path ? ", lanes" : ", scalar") +
                                                 (inPlace ? ", in place" : "") + ", length " + std::to_string(n) +
                                                 ", offset " + std::to_string(offset);
                        EXPECT_TRUE(std::equal(expect.begin(), expect.end(), d)) << what;
                        // A full 32-byte store for the last byte of a 33-byte row would run 31
                        // bytes past its end, still within the guards, so it is reported here
                        // instead of damaging other memory.
                        EXPECT_TRUE(std::all_of(buf.begin(), buf.begin() + 32, [](uint8_t v) { return v == 0xA5; }) &&
                                    std::all_of(buf.end() - 32, buf.end(), [](uint8_t v) { return v == 0xA5; }))
                            << what << ": wrote outside the row";
                    }
            }
    }
}

struct KindCase
{
    // Besides labelling failures, the name selects the expected result in the test below: the
    // entry that changes nothing is found by comparing this string, so both places must keep the
    // same text.
    const char* name;
    // A plain function pointer, so the lambdas in the list must not capture anything. Each call
    // hands a new adjustment to the caller.
    std::unique_ptr<Adjustment> (*make)();
};

const KindCase kKinds[] = {
    {"levels",
     [] {
         auto a = std::make_unique<Adjustment_Levels>();
         a->channels[0] = {0.05f, 0.9f, 1.3f, 0.0f, 1.0f};
         a->channels[3] = {0.0f, 0.8f, 0.7f, 0.1f, 1.0f};
         return std::unique_ptr<Adjustment>(std::move(a));
     }},
    {"curves",
     [] {
         auto a = std::make_unique<Adjustment_Curves>();
         a->channels[0].points = {{0, 0}, {0.3f, 0.45f}, {0.7f, 0.8f}, {1, 1}};
         return std::unique_ptr<Adjustment>(std::move(a));
     }},
    {"brightness and contrast",
     [] {
         auto a = std::make_unique<Adjustment_BrightnessContrast>();
         a->params.brightness = 40.0;
         a->params.contrast = -25.0;
         return std::unique_ptr<Adjustment>(std::move(a));
     }},
    {"posterize",
     [] {
         auto a = std::make_unique<Adjustment_Posterize>();
         a->levels = 5;
         return std::unique_ptr<Adjustment>(std::move(a));
     }},
    {"exposure",
     [] {
         auto a = std::make_unique<Adjustment_Exposure>();
         a->params.exposure = 0.7f;
         a->params.gamma = 1.2f;
         return std::unique_ptr<Adjustment>(std::move(a));
     }},
    {"levels that round to no change",
     [] {
         // Not neutral as settings, yet every 8-bit sample maps to itself.
         auto a = std::make_unique<Adjustment_Levels>();
         // The third value is 0.00001 away from 1, while an 8-bit sample has to shift by half a
         // step, about 0.002, before it rounds to a neighbour.
         a->channels[0] = {0.0f, 1.0f, 1.00001f, 0.0f, 1.0f};
         return std::unique_ptr<Adjustment>(std::move(a));
     }},
};

// Runs the adjustment on newly made 8-bit planes with a cache of its own, so the scalar and the
// vector run start from equal state. The result holds the whole plane, including samples outside
// the rectangles.
std::vector<double> Applied(const Adjustment& a, const std::vector<double>& in, int w, int h, bool inPlace,
                            const Zorpa::DataStorage::RectList& rects)
{
    PixelPlane src = MakePlane(Zorpa::DataStorage::kColorsRGB, -1, w, h, in);
    RenderCache cache;
    const Zorpa::DataStorage::UpdateRegion region(0x1Cu, rects);
    if (inPlace) {
        a.Process(src, src, region, 0, nullptr, cache);
        return ReadUnit(src, 0x1Cu);
    }
    // The fill of 0.5 is stored as 128, since 127.5 rounds up, and marks the pixels that Process
    // did not write.
    PixelPlane dst = MakePlane(Zorpa::DataStorage::kColorsRGB, -1, w, h, std::vector<double>(in.size(), 0.5));
    a.Process(src, dst, region, 0, nullptr, cache);
    return ReadUnit(dst, 0x1Cu);
}

TEST(ByteTableRows, TableKindsStoreTheScalarRowsSamples)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the shuffle rows cannot be compared with the scalar ones";
    // 8-bit RGB, 150 x 140: every value in each channel, a uniform first
    // tile in every channel, partial tiles at the right and the bottom.
    const int w = 150, h = 140;
    std::mt19937 rng(5);
    std::vector<double> in(size_t(w) * h * 3);
    // Samples are whole multiples of 1/255, so storing and reading them gives back the same
    // doubles and the exact comparisons below can hold. The first 64 x 64 pixels all hold 102.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                in[(size_t(y) * w + x) * 3 + c] = (x < 64 && y < 64) ? 102.0 / 255.0 : double(rng() & 255) / 255.0;
    // The second rectangle covers columns 5 to 140 and rows 70 to 136, leaving side columns and
    // the last three rows untouched.
    const Zorpa::Detail::RectT<int> parts[] = {{0, 0, w, 70}, {5, 70, w - 9, h - 3}};
    Zorpa::DataStorage::RectList rects;
    for (const auto& r : parts)
        rects.Add(r);
    // Uses the rectangles as half open, with x2 and y2 excluded, to work out which pixels should
    // have been written.
    auto inside = [&](int x, int y) {
        for (const auto& r : parts)
            if (x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2)
                return true;
        return false;
    };
    // What MakePlane stores for 0.5.
    const double half = 128.0 / 255.0;
    for (const KindCase& k : kKinds) {
        const std::unique_ptr<Adjustment> a = k.make();
        for (bool inPlace : {true, false}) {
            std::vector<double> scalar;
            {
                ScopedSimdLevel off(Zorpa::DataStorage::kSimdNone);
                scalar = Applied(*a, in, w, h, inPlace, rects);
            }
            const std::vector<double> lanes = Applied(*a, in, w, h, inPlace, rects);
            EXPECT_EQ(lanes, scalar) << k.name << (inPlace ? ", in place" : ", into another plane");
            // Outside the rectangles the destination keeps its samples.
            const double outside = inPlace ? in[(size_t(h - 1) * w + 2) * 3] : half;
            // The probed pixel is column 2 of row 139, below both rectangles.
            EXPECT_EQ(lanes[(size_t(h - 1) * w + 2) * 3], outside) << k.name;
            if (std::string(k.name) == "levels that round to no change") {
                std::vector<double> expect = in;
                // A table that changes nothing must still copy the source into another plane
                // inside the rectangles. Only the pixels outside them keep the fill.
                if (!inPlace)
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            if (!inside(x, y))
                                for (int c = 0; c < 3; ++c)
                                    expect[(size_t(y) * w + x) * 3 + c] = half;
                EXPECT_EQ(lanes, expect) << k.name << (inPlace ? ", in place" : ", into another plane");
            } else {
                EXPECT_NE(lanes, in) << k.name << ": the settings change the picture";
            }
        }
    }
}

TEST(ThresholdRows, LanesStoreTheScalarRulesSamples)
{
    if (Zorpa::DataStorage::DetectSimdLevel() < Zorpa::DataStorage::kSimdAvx2)
        GTEST_FAIL() << "this processor has no AVX2: the lanes cannot be compared with the scalar rule";
    // Greys and colours whose weighted sums land on, just below and just
    // above each multiple of 1000 near the levels, then random pixels; the
    // levels reach past both ends of the scale.
    const int w = 150, h = 70;
    for (int type : {-1, -2}) {
        const double top = type == -1 ? 255.0 : 65535.0;
        std::mt19937 rng(17);
        std::vector<double> in(size_t(w) * h * 3);
        for (size_t p = 0; p < size_t(w) * h; ++p)
            for (int c = 0; c < 3; ++c)
                in[p * 3 + c] = double(rng() % uint32_t(top + 1)) / top;
        // The first 3000 of the 10500 random pixels are replaced: 250 values of r with twelve
        // offsets k each, from -6 to 5.
        for (size_t p = 0; p < 3000; ++p) {
            // g = b = r + k: the weighted sum is 1000 r + 701 k, a whole
            // thousand at k = 0 with sums on both sides of it.
            const int r = int(p / 12) * (type == -1 ? 1 : 257), k = int(p % 12) - 6;
            // In 8 bits p = 1205 gives r = 100 and k = -1, so green and blue are 99 and the sum is
            // 100000 - 701 = 99299, just under the whole thousand. The clamp keeps r + k from
            // going below 0 for the smallest r.
            in[p * 3] = r / top;
            in[p * 3 + 1] = in[p * 3 + 2] = std::min(top, std::max(0.0, double(r + k))) / top;
        }
        for (int level : {-5, 0, 37, 50, 99, 100, 150, 100000}) {
            Adjustment_Threshold a;
            a.level = level;
            Zorpa::DataStorage::RectList rects;
            // The last row stays out of the region, so the comparison also spans samples that were
            // not to be adjusted.
            rects.Add(Zorpa::Detail::RectT<int>(0, 0, w, h - 1));
            auto run = [&] {
                PixelPlane plane = MakePlane(Zorpa::DataStorage::kColorsRGB, type, w, h, in);
                RenderCache cache;
                a.Process(plane, plane, Zorpa::DataStorage::UpdateRegion(0x1Cu, rects), 0, nullptr, cache);
                return ReadUnit(plane, 0x1Cu);
            };
            std::vector<double> scalar;
            {
                ScopedSimdLevel off(Zorpa::DataStorage::kSimdNone);
                scalar = run();
            }
            // This run comes after the scoped level has ended and so takes the vector path; the
            // plane is built anew inside the lambda.
            EXPECT_EQ(run(), scalar) << "type " << type << ", level " << level;
            // Shows that the picture was really rewritten, also at -5 and 100000; two runs that
            // did nothing would be equal as well.
            EXPECT_NE(scalar, in) << "type " << type << ", level " << level;
        }
    }
}

} // namespace
