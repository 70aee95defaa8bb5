// The SSE row kernels of the blend modes against the scalar loops, for every
// mode and all 81 channel-type combinations, with and without the ink-plane
// flag, at full and partial opacity.
//
// Float destinations must match bit for bit (Overlay and Hard Light may
// differ in the last bits where the deciding colour is exactly one half,
// where the two paths take different but equal forms). Integer destinations
// may differ by one unit, and only where the exact result sits on a half:
// the kernels round halves to even, the scalar loops round them up. The
// float-destination result of the same pixel tells where that is.
#include "BlendModeTestUtil.h"

#include "datastorage/ConvertMemory.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace BlendTest;

constexpr int kW = 64;
constexpr int kRows = 4;
constexpr int kN = kW * kRows;

// Samples in range, with the values where the modes branch (0, max, one
// half, one quarter) and whole blocks of transparent pixels mixed in.
void FillSources(std::mt19937& rng, Buf& x1, Buf& a1, Buf& x2, Buf& a2)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto sample = [&](int type) {
        const double m = MaxOf(type);
        const double pick = u(rng);
        double v;
        if (pick < 0.08)
            v = 0;
        else if (pick < 0.16)
            v = 1;
        else if (pick < 0.2)
            v = 0.25;
        else
            v = u(rng);
        if (type == -3)
            return v;
        return std::floor(v * m + (pick < 0.2 ? 0.0 : 0.5)); // 0.25 * 255 -> 63
    };
    for (int i = 0; i < kN; ++i) {
        const int block = i / 16;
        x1.Set(i, sample(x1.type));
        x2.Set(i, sample(x2.type));
        if (block == 3 || block == 9) { // both alphas 0 over a whole block
            a1.Set(i, 0);
            a2.Set(i, 0);
        } else {
            a1.Set(i, sample(a1.type));
            a2.Set(i, sample(a2.type));
        }
    }
}

void RunPieceAt(int simdLevel, const ModeInfo& m, const int types[4], float opacity, bool inverted, Buf& d, Buf& x1,
                Buf& a1, Buf& x2, Buf& a2)
{
    ProcessingPtr op = m.make(types[0], types[1], types[1], types[2], types[3]);
    ASSERT_TRUE(op);
    op->SetOpacity(opacity);
    op->invertedValues = inverted ? 1 : 0;
    ScopedSimdLevel level(simdLevel);
    // Rows of the piece are 64 apart, so a 64-wide piece is one long row.
    op->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{kW, kRows}, 0);
}

void RunPiece(const ModeInfo& m, const int types[4], float opacity, bool inverted, bool sse, Buf& d, Buf& x1, Buf& a1,
              Buf& x2, Buf& a2)
{
    ProcessingPtr op = m.make(types[0], types[1], types[1], types[2], types[3]);
    ASSERT_TRUE(op);
    op->SetOpacity(opacity);
    op->invertedValues = inverted ? 1 : 0;
    ScopedSimdLevel level(sse ? kSimdAvx2 : kSimdNone);
    // Rows of the piece are 64 apart, so a 64-wide piece is one long row.
    op->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{kW, kRows}, 0);
}

// v is r * max from a float result r; both the kernels' product r * max and
// r itself carry single-precision rounding, a few units of max * 2^-24.
bool NearHalf(double v, double max)
{
    const double f = v - std::floor(v);
    return std::fabs(f - 0.5) < std::max(1e-4, max * 5e-7);
}

// Plants values outside [0, 1], a negative zero, an infinity and a NaN in
// about a tenth of a float buffer's elements (integer buffers stay).
void SpoilFloats(Buf& b, std::mt19937& rng)
{
    if (b.type != -3)
        return;
    const float odd[] = {
        -0.5f, 1.5f, -0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 2.0f};
    std::uniform_int_distribution<int> pickOdd(0, 5), every(0, 9);
    for (int i = 0; i < kN; ++i)
        if (every(rng) == 0)
            b.SetFloatBits(i, odd[pickOdd(rng)]);
}

TEST(BlendModeSse, AgreesWithScalarForAllTypes)
{
    ASSERT_TRUE(SseAvailable());
    std::mt19937 rng(1234);
    const int codes[3] = {-1, -2, -3};
    int compared = 0, roundedApart = 0;
    for (const ModeInfo& m : AllModes()) {
        const bool contrastTie = std::string(m.name) == "overlay" || std::string(m.name) == "hard_light";
        for (int tx : codes) {
            for (int ts : codes) {
                for (int ta : codes) {
                    Buf x1(tx, kRows), a1(tx, kRows), x2(ts, kRows), a2(ta, kRows);
                    FillSources(rng, x1, a1, x2, a2);
                    for (float opacity : {1.0f, 0.37f}) {
                        for (bool inverted : {false, true}) {
                            // The float result of every pixel, to tell where
                            // an integer result sits on a half.
                            const int typesF[4] = {-3, tx, ts, ta};
                            Buf ref(-3, kRows);
                            RunPiece(m, typesF, opacity, inverted, false, ref, x1, a1, x2, a2);
                            for (int td : codes) {
                                const int types[4] = {td, tx, ts, ta};
                                Buf ds(td, kRows), dv(td, kRows);
                                RunPiece(m, types, opacity, inverted, false, ds, x1, a1, x2, a2);
                                RunPiece(m, types, opacity, inverted, true, dv, x1, a1, x2, a2);
                                for (int i = 0; i < kN; ++i) {
                                    ++compared;
                                    const double s = ds.Get(i), v = dv.Get(i);
                                    if (s == v || (std::isnan(s) && std::isnan(v)))
                                        continue;
                                    const std::string where = std::string(m.name) + " types " + std::to_string(td) +
                                                              " " + std::to_string(tx) + " " + std::to_string(ts) +
                                                              " " + std::to_string(ta) + " pixel " + std::to_string(i) +
                                                              (inverted ? " inverted" : "") + " opacity " +
                                                              std::to_string(opacity);
                                    if (td == -3) {
                                        EXPECT_TRUE(contrastTie && std::fabs(s - v) <= 4e-7 * std::fabs(s))
                                            << where << ": " << s << " vs " << v;
                                        continue;
                                    }
                                    ++roundedApart;
                                    EXPECT_LE(std::fabs(s - v), 1.0) << where;
                                    const double r = inverted ? 1.0 - ref.GetFloat(i) : ref.GetFloat(i);
                                    EXPECT_TRUE(NearHalf(r * MaxOf(td), MaxOf(td)))
                                        << where << ": scalar " << s << ", SSE " << v << ", exact " << r * MaxOf(td);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // Differences must stay the rare exception (exact halves only).
    EXPECT_LT(roundedApart, compared / 1000) << roundedApart << " of " << compared;
}

// Every 16-bit backdrop value seen through transparent pixels into an 8-bit
// destination, on both paths: (v + 127) / 257, and for ink planes the
// complement of the conversion of the complement.
TEST(BlendModeSse, SixteenBitBackdropIntoEightBitExhaustive)
{
    ASSERT_TRUE(SseAvailable());
    const ModeInfo& m = Mode("screen");
    const int types[4] = {-1, -2, -1, -1};
    for (bool inverted : {false, true}) {
        for (bool sse : {false, true}) {
            for (int base = 0; base < 65536; base += 64 * 64) {
                Buf d(-1, 64), x1(-2, 64), a1(-2, 64), x2(-1, 64), a2(-1, 64);
                for (int i = 0; i < 4096; ++i)
                    x1.Set(i, base + i);
                ProcessingPtr op = m.make(types[0], types[1], types[1], types[2], types[3]);
                op->invertedValues = inverted ? 1 : 0;
                ScopedSimdLevel level(sse ? kSimdAvx2 : kSimdNone);
                op->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{64 * 64, 1}, 0);
                for (int i = 0; i < 4096; ++i) {
                    const uint16_t v = uint16_t(base + i);
                    const double expect = inverted ? 255 - U16ToU8(uint16_t(65535 - v)) : U16ToU8(v);
                    ASSERT_EQ(d.Get(i), expect)
                        << "x1 " << v << (sse ? " SSE" : " scalar") << (inverted ? " inverted" : "");
                }
            }
        }
    }
}

// The hand-off rule: widths that are multiples of 16 go to the kernels,
// others to the scalar loops. A pixel whose two paths round apart shows
// which path ran.
TEST(BlendModeSse, WidthDecidesThePath)
{
    ASSERT_TRUE(SseAvailable());
    const ModeInfo& burn = Mode("color_burn");
    const ModeInfo& linearBurn = Mode("linear_burn");
    const int types[4] = {-1, -1, -1, -1};
    for (int width : {1, 8, 15, 16, 17, 24, 32, 48, 63, 64}) {
        Buf d(-1), x1(-1), a1(-1), x2(-1), a2(-1);
        for (int i = 0; i < 64; ++i) {
            x1.Set(i, 80); // C * 255 = 76.5: 76 on the kernels, 77 on the loops
            a1.Set(i, 255);
            x2.Set(i, 250);
            a2.Set(i, 255);
        }
        ProcessingPtr op = burn.make(types[0], types[1], types[1], types[2], types[3]);
        ScopedSimdLevel level(kSimdAvx2);
        op->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{width, 1}, 0);
        const bool kernel = width % 16 == 0;
        for (int i = 0; i < width; ++i)
            ASSERT_EQ(d.Get(i), kernel ? 76 : 77) << "width " << width;
        for (int i = width; i < 64; ++i)
            ASSERT_EQ(d.Get(i), 0) << "width " << width << " wrote past the piece";
        // A mode without a kernel never rounds to even.
        Buf e(-1);
        ProcessingPtr lb = linearBurn.make(types[0], types[1], types[1], types[2], types[3]);
        lb->ProcessTile(e.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{width, 1}, 0);
        for (int i = 0; i < width; ++i)
            ASSERT_EQ(e.Get(i), 75) << "width " << width; // 80 + 250 - 255
    }
    // The scalar switch: the same 16-wide piece on level 0 runs the loops.
    Buf d(-1), x1(-1), a1(-1), x2(-1), a2(-1);
    for (int i = 0; i < 16; ++i) {
        x1.Set(i, 80);
        a1.Set(i, 255);
        x2.Set(i, 250);
        a2.Set(i, 255);
    }
    ProcessingPtr op = burn.make(-1, -1, -1, -1, -1);
    ScopedSimdLevel level(kSimdNone);
    op->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{16, 1}, 0);
    EXPECT_EQ(d.Get(0), 77);
}

// The destination may be the backdrop buffer itself on both paths.
TEST(BlendModeSse, InPlaceOverBackdrop)
{
    std::mt19937 rng(99);
    for (const ModeInfo& m : AllModes()) {
        for (bool sse : {false, true}) {
            Buf x1(-1, kRows), a1(-1, kRows), x2(-1, kRows), a2(-1, kRows);
            FillSources(rng, x1, a1, x2, a2);
            Buf expected(-1, kRows);
            const int types[4] = {-1, -1, -1, -1};
            RunPiece(m, types, 0.8f, false, sse, expected, x1, a1, x2, a2);
            RunPiece(m, types, 0.8f, false, sse, x1, x1, a1, x2, a2);
            EXPECT_EQ(x1.bytes, expected.bytes) << m.name << (sse ? " SSE" : " scalar");
        }
    }
}

// The eight-lane kernels store the four-lane kernels' bits: every mode with
// row kernels, all 81 type combinations into the three destination types,
// both opacities and ink flags, float samples out of range (negative, above
// 1, infinite, NaN) among them, and in place over the backdrop colour.
TEST(BlendModeSse, EightLaneRowsStoreTheFourLaneBits)
{
    if (CpuSimdLevel() < kSimdAvx2)
        GTEST_SKIP() << "no AVX2 on this processor";
    const char* seedText = std::getenv("ZORPA_TEST_SEED");
    const uint32_t seed = seedText ? uint32_t(std::strtoul(seedText, nullptr, 10)) : 20261219u;
    std::mt19937 rng(seed);
    auto spoil = [&](Buf& b) { SpoilFloats(b, rng); };
    const int codes[3] = {-1, -2, -3};
    int compared = 0;
    for (const ModeInfo& m : AllModes()) {
        if (!m.hasSse)
            continue;
        for (int tx : codes) {
            for (int ts : codes) {
                for (int ta : codes) {
                    Buf x1(tx, kRows), a1(tx, kRows), x2(ts, kRows), a2(ta, kRows);
                    FillSources(rng, x1, a1, x2, a2);
                    for (Buf* b : {&x1, &a1, &x2, &a2})
                        spoil(*b);
                    for (float opacity : {1.0f, 0.37f}) {
                        for (bool inverted : {false, true}) {
                            for (int td : codes) {
                                const int types[4] = {td, tx, ts, ta};
                                Buf four(td, kRows), eight(td, kRows);
                                RunPieceAt(kSimdSse41, m, types, opacity, inverted, four, x1, a1, x2, a2);
                                RunPieceAt(kSimdAvx2, m, types, opacity, inverted, eight, x1, a1, x2, a2);
                                ++compared;
                                ASSERT_EQ(four.bytes, eight.bytes)
                                    << m.name << " types " << td << " " << tx << " " << ts << " " << ta
                                    << (inverted ? " inverted" : "") << " opacity " << opacity << " seed " << seed;
                                if (td != tx)
                                    continue;
                                Buf inPlace = x1;
                                RunPieceAt(kSimdAvx2, m, types, opacity, inverted, inPlace, inPlace, a1, x2, a2);
                                ASSERT_EQ(inPlace.bytes, four.bytes) << m.name << " in place, types " << td << " " << ts
                                                                     << " " << ta << " seed " << seed;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// The sixteen-lane rows over a layer's colour channels store, channel for
// channel, the eight-lane rows' bits for that channel alone: every mode with
// row kernels, 8-bit, 16-bit and float samples (out of range, infinite and
// NaN among the floats), two to four channels, both opacities and ink
// flags, whole and narrower pieces, into other buffers and in place.
TEST(BlendModeSse, SixteenLaneChannelRowsStoreTheEightLaneBits)
{
    if (CpuSimdLevel() < kSimdAvx512)
        GTEST_SKIP() << "no AVX-512 (F, BW, VBMI) on this processor";
    std::mt19937 rng(45);
    auto spoil = [&](Buf& b) { SpoilFloats(b, rng); };
    int compared = 0;
    for (const ModeInfo& m : AllModes()) {
        if (!m.hasSse)
            continue;
        for (const int t : {-1, -2, -3}) {
            std::vector<Buf> x1, x2;
            Buf a1(t, kRows), a2(t, kRows);
            for (int c = 0; c < 4; ++c) {
                x1.emplace_back(t, kRows);
                x2.emplace_back(t, kRows);
                FillSources(rng, x1.back(), a1, x2.back(), a2);
                spoil(x1.back());
                spoil(x2.back());
            }
            spoil(a1);
            spoil(a2);
            for (const PieceSize size : {PieceSize{kW, kRows}, PieceSize{32, 3}}) {
                for (const int channels : {2, 3, 4}) {
                    for (const float opacity : {1.0f, 0.37f}) {
                        for (const bool inverted : {false, true}) {
                            ProcessingPtr op = m.make(t, t, t, t, t);
                            ASSERT_TRUE(op);
                            op->SetOpacity(opacity);
                            op->invertedValues = inverted ? 1 : 0;
                            std::vector<Buf> eight, sixteen, inPlace(x1.begin(), x1.begin() + channels);
                            void* d16[4];
                            void* dIn[4];
                            const void* s1[4];
                            const void* s2[4];
                            {
                                ScopedSimdLevel level(kSimdAvx2);
                                for (int c = 0; c < channels; ++c) {
                                    eight.emplace_back(t, kRows);
                                    op->ProcessTile(eight.back().data(), x1[size_t(c)].data(), a1.data(),
                                                    x2[size_t(c)].data(), a2.data(), size, 0);
                                }
                            }
                            for (int c = 0; c < channels; ++c) {
                                sixteen.emplace_back(t, kRows);
                                s1[c] = x1[size_t(c)].data();
                                s2[c] = x2[size_t(c)].data();
                            }
                            for (int c = 0; c < channels; ++c) {
                                d16[c] = sixteen[size_t(c)].data();
                                dIn[c] = inPlace[size_t(c)].data();
                            }
                            ScopedSimdLevel level(kSimdAvx512);
                            ASSERT_TRUE(
                                op->ProcessTileChannels(d16, s1, a1.data(), s2, a2.data(), nullptr, channels, size, 0));
                            const void* sIn[4] = {dIn[0], dIn[1], dIn[2], dIn[3]};
                            ASSERT_TRUE(op->ProcessTileChannels(dIn, sIn, a1.data(), s2, a2.data(), nullptr, channels,
                                                                size, 0));
                            for (int c = 0; c < channels; ++c) {
                                ++compared;
                                ASSERT_EQ(sixteen[size_t(c)].bytes, eight[size_t(c)].bytes)
                                    << m.name << " type " << t << ", " << channels << " channels, channel " << c
                                    << ", width " << size.width << (inverted ? ", ink" : "") << ", opacity " << opacity;
                                // In place, the rows outside the piece keep
                                // the backdrop; inside they must agree.
                                for (int r = 0; r < size.rows; ++r) {
                                    const size_t at = size_t(r) * 64 * size_t(ElemSize(t));
                                    const size_t n = size_t(size.width) * size_t(ElemSize(t));
                                    ASSERT_EQ(0, std::memcmp(inPlace[size_t(c)].bytes.data() + at,
                                                             eight[size_t(c)].bytes.data() + at, n))
                                        << m.name << " in place, type " << t << ", channel " << c << ", row " << r;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

} // namespace
