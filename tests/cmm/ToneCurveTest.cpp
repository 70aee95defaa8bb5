// Tone curves: the parametric family against the ICC formulas in double
// precision, exact and numeric inverses, checksums and the 16-bit table
// interpolation.
#include "cmm/ToneCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Zorpa::CMM;

namespace {

// ICC parametricCurveType functions 0..4 in double precision (ICC.1 10.18).
double IccParametric(int fn, const double* p, double X)
{
    const double g = p[0], a = p[1], b = p[2], c = p[3], d = p[4], e = p[5], f = p[6];
    // Functions count from 0 here, while FromParametric counts its types from 1, so callers
    // convert by one.
    switch (fn) {
    case 0: return std::pow(X, g);
    // Below -b / a the base of the power is negative, and std::pow gives NaN for a negative base
    // with a fractional exponent. With a = 1.1 and b = -0.1 the curve stays at zero up to X of
    // about 0.0909.
    case 1: return X >= -b / a ? std::pow(a * X + b, g) : 0.0;
    case 2: return X >= -b / a ? std::pow(a * X + b, g) + c : c;
    case 3: return X >= d ? std::pow(a * X + b, g) : c * X;
    case 4: return X >= d ? std::pow(a * X + b, g) + e : c * X + f;
    }
    return 0;
}

// In the order g, a, b, c, d of function 3, so it is passed as type 4. The values are 2.4, 1 /
// 1.055, 0.055 / 1.055, 1 / 12.92 and the switch point 0.04045.
const float kSrgb[5] = {2.4f, 0.94786733f, 0.052132703f, 0.07739938f, 0.04045f};

} // namespace

TEST(CmmToneCurve, ParametricTablesMatchTheIccFormulas)
{
    struct Case
    {
        int fn;
        double p[7];
    } cases[] = {
        {0, {2.2}},
        {0, {0.45}},
        {1, {2.6, 1.1, -0.1}},
        {2, {2.4, 0.9, 0.05, 0.02}},
        {3, {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045}},
        {4, {2.2, 0.95, 0.05, 0.1, 0.08, 0.01, 0.002}},
    };
    for (const Case& c : cases) {
        float fp[7];
        for (int i = 0; i < 7; ++i)
            fp[i] = float(c.p[i]);
        cToneCurve curve;
        curve.FromParametric(1024, c.fn + 1, fp, 7);
        ASSERT_EQ(curve.table.size(), 1024u);
        for (int i = 0; i < 1024; ++i) {
            // The formula may leave the range that the table can hold. The last case reaches 1.0 +
            // 0.01 at X = 1, which has to be stored as 65535, so the reference is clamped in the
            // same way.
            const double y = std::clamp(IccParametric(c.fn, c.p, i / 1023.0), 0.0, 1.0) * 65535.0;
            ASSERT_NEAR(curve.table[size_t(i)], y, 2.0) << "function " << c.fn << " entry " << i;
        }
    }
}

TEST(CmmToneCurve, PublishedEntriesAndSizes)
{
    const float g = 2.2f;
    cToneCurve c;
    c.FromParametric(256, 1, &g, 1);
    EXPECT_EQ(c.table[0], 0);
    EXPECT_EQ(c.table[255], 65535);
    // (128 / 255) to the power 2.2 is about 0.2195, and times 65535 that is 14386.
    EXPECT_EQ(c.table[128], 14386);
    // Too large a count is cut to 65530 entries instead of being refused. Zero gives an empty
    // table, and a single entry must work although there is no interval to divide by.
    c.FromParametric(70000, 1, &g, 1);
    EXPECT_EQ(c.table.size(), 65530u);
    c.FromParametric(0, 1, &g, 1);
    EXPECT_TRUE(c.table.empty());
    c.FromParametric(1, 1, &g, 1);
    EXPECT_EQ(c.table.size(), 1u);
}

TEST(CmmToneCurve, UnknownParametricTypeIsRefusedNotFatal)
{
    const float p[7] = {1, 1, 0, 0, 0, 0, 0};
    cToneCurve c;
    // Type 6 lies just past the five types checked above. The curve is left empty with type 0, the
    // mark of a curve without parameters.
    c.FromParametric(16, 6, p, 7);
    EXPECT_TRUE(c.table.empty());
    EXPECT_EQ(c.type, 0);
}

TEST(CmmToneCurve, ParametricInverseIsExactAndAgreesWithTheNumericOne)
{
    cToneCurve srgb;
    srgb.FromParametric(1024, 4, kSrgb, 5);
    EXPECT_EQ(srgb.table.front(), 0);
    EXPECT_EQ(srgb.table.back(), 65535);
    const cToneCurve inv = srgb.Reverse();
    // The inverse is marked by the negated type and keeps the forward parameters unchanged, so no
    // separate set of inverse coefficients exists.
    EXPECT_EQ(inv.type, -4);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(inv.params[i], kSrgb[i]);
    // Composition is the identity within table rounding.
    const sCurveParams pf = srgb.Params(), pi = inv.Params();
    // The step of 257 visits exactly the 256 levels of 8-bit data, from 0 to 65535.
    for (uint32_t v = 0; v <= 0xFFFF; v += 257) {
        const uint16_t y = EvalToneTable16(pf, uint16_t(v), srgb.table.data());
        EXPECT_NEAR(EvalToneTable16(pi, y, inv.table.data()), v, 40) << v;
    }
    // A changed table falls back to the numeric inverse, which agrees.
    cToneCurve edited = srgb;
    // The edit makes the table disagree with the checksum stored when it was built, so the
    // parameters can no longer be trusted to describe it. Reverse must then work from the samples,
    // and its result carries neither type nor checksum.
    edited.table[3] += 1;
    const cToneCurve num = edited.Reverse();
    EXPECT_EQ(num.type, 0);
    EXPECT_EQ(num.checksum, 0u);
    for (size_t i = 0; i < num.table.size(); i += 7)
        EXPECT_NEAR(num.table[i], inv.table[i], 70) << i;
}

// The inverse of a pure power law near black, against the double-precision
// power: the inverse of a profile's 4096-entry gamma curve is sampled at
// every 16-bit input where its first interval bends (within 1/16 of an 8-bit
// level of the formula down to 1/65535), curves with a straight toe keep
// their own count. A count asked for is kept.
TEST(CmmToneCurve, InverseOfAPowerLawResolvesTheToe)
{
    struct
    {
        int type;
        float params[5];
        bool fine; // sampled at every 16-bit input
    } const cases[] = {
        {1, {2.6f}, true},
        {1, {2.2f}, true},
        {1, {1.8f}, true},
        {1, {1.0f}, false},
        {4, {kSrgb[0], kSrgb[1], kSrgb[2], kSrgb[3], kSrgb[4]}, false},
    };
    for (const auto& c : cases) {
        cToneCurve curve;
        curve.FromParametric(4096, c.type, c.params, 5);
        const cToneCurve inv = curve.Reverse();
        EXPECT_EQ(inv.table.size(), c.fine ? size_t(cToneCurve::kMaxParametricEntries) : size_t(4096)) << c.params[0];
        const double p[5] = {c.params[0], c.params[1], c.params[2], c.params[3], c.params[4]};
        const sCurveParams pi = inv.Params();
        // Tests each value up to 64, then widens the steps to 37 and 1021, because the error of
        // the inverse is concentrated near black.
        for (uint32_t y = 1; y <= 0xFFFF; y += y < 64 ? 1 : y < 4096 ? 37 : 1021) {
            // The device value whose curve value is y, by bisection.
            double lo = 0, hi = 1;
            // Sixty halvings narrow the interval to the limit of double precision. This works
            // because each curve listed here rises steadily.
            for (int k = 0; k < 60; ++k) {
                const double m = (lo + hi) / 2;
                (IccParametric(c.type - 1, p, m) < y / 65535.0 ? lo : hi) = m;
            }
            // One 8-bit level is 257 steps of 16 bits, so a tolerance of 16 is the sixteenth of a
            // level mentioned above.
            EXPECT_NEAR(EvalToneTable16(pi, uint16_t(y), inv.table.data()), lo * 65535.0, 16.0)
                << "gamma " << c.params[0] << " at " << y;
        }
        EXPECT_EQ(curve.Reverse(256).table.size(), 256u);
    }
}

TEST(CmmToneCurve, CopyKeepsParametersOnlyFromParametricCurves)
{
    cToneCurve para;
    para.FromParametric(16, 4, kSrgb, 5);
    cToneCurve table = cToneCurve::FromSamples({0.0f, 0.5f, 1.0f}, 1.0f);
    cToneCurve dst = para;
    dst = table; // table-only source: dst keeps its parameters
    // Type 0 is what marks the old parameters as out of use, so code has to look at the type
    // before it reads params.
    EXPECT_EQ(dst.type, 0);
    EXPECT_EQ(dst.params[0], kSrgb[0]);
    EXPECT_EQ(dst.table.size(), 3u);
    cToneCurve a = para, b = table;
    // Swap follows the same rule as assignment: the parametric side hands over its type and
    // parameters, while the table-only side has none to give.
    a.Swap(b);
    EXPECT_EQ(a.type, 0);
    EXPECT_EQ(a.params[0], kSrgb[0]); // became table-only, kept its own
    EXPECT_EQ(b.type, 4);
    EXPECT_EQ(b.params[4], kSrgb[4]);
    EXPECT_EQ(b.table.size(), 16u);
}

TEST(CmmToneCurve, FromSamplesClampsAndScales)
{
    // 0.5 * 65535 is 32767.5 and rounds up to 32768. NaN needs its own handling, since it fails
    // ordinary comparisons and has no defined integer value; it ends as 0.
    const cToneCurve c = cToneCurve::FromSamples({-0.1f, 0.5f, 1.2f, NAN}, 1.0f);
    ASSERT_EQ(c.table.size(), 4u);
    EXPECT_EQ(c.table[0], 0);
    EXPECT_EQ(c.table[1], 32768);
    EXPECT_EQ(c.table[2], 65535);
    EXPECT_EQ(c.table[3], 0);
}

TEST(CmmToneCurve, PredicatesOnTables)
{
    cToneCurve c;
    // An empty table counts as monotonic, having no pair out of order, but not as full range.
    // Equal neighbours are allowed, and full range wants exactly 65535 at the end.
    EXPECT_TRUE(c.IsMonotonic());
    EXPECT_FALSE(c.IsFullRange());
    c.table = {0, 5, 5, 9};
    EXPECT_TRUE(c.IsMonotonic());
    c.table = {0, 5, 3};
    EXPECT_FALSE(c.IsMonotonic());
    c.table = {0, 100, 65534};
    EXPECT_FALSE(c.IsFullRange());
    c.table = {0, 100, 65535};
    EXPECT_TRUE(c.IsFullRange());
}

TEST(CmmToneCurve, StraightenToe)
{
    const float g = 3.0f;
    cToneCurve c;
    c.FromParametric(4096, 1, &g, 1);
    const cToneCurve before = c;
    c.StraightenToe();
    // With 4096 entries the first 81 are replaced by a line from zero to entry 81. That entry and
    // those after it stay untouched, so the curve has no jump where the two parts meet.
    const float s = float(before.table[81]) / 81.0f;
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(c.table[size_t(i)], uint16_t(std::lround(i * s))) << i;
    for (size_t i = 81; i < c.table.size(); ++i)
        ASSERT_EQ(c.table[i], before.table[i]);
    cToneCurve small;
    // A table of 49 entries is too short to have a toe to straighten and must come back unchanged.
    small.FromParametric(49, 1, &g, 1);
    const cToneCurve same = small;
    small.StraightenToe();
    EXPECT_EQ(small.table, same.table);
}

TEST(CmmToneCurve, IdentityAndLightnessCurves)
{
    cToneCurve a, b, c;
    MakeIdentityCurves(a, b, c);
    ASSERT_EQ(a.table.size(), 257u);
    // The first curve follows i * 257, so entry 128 is 32896; entry 256 would be 65792 and is held
    // at 65535. The other two spread 65535 over 256 intervals, where entry 128 is 32767.5, rounded
    // to 32768.
    EXPECT_EQ(a.table[128], 32896);
    EXPECT_EQ(b.table[128], 32768);
    EXPECT_EQ(c.table[128], 32768);
    EXPECT_EQ(a.table[256], 65535);

    // A linear L* curve gives X, Y, Z of a neutral scale: Y = Y(L*).
    cToneCurve lin;
    lin.table = {0, 0xFFFF};
    cToneCurve x, y, z;
    LStarCurveToXYZ(lin, x, y, z);
    ASSERT_EQ(y.table.size(), 4096u);
    for (int i = 0; i < 4096; i += 91) {
        const double L = 100.0 * i / 4095.0;
        const double fy = (L + 16) / 116;
        // The switch at 6 / 29 corresponds to L* = 8, below which the cube gives way to a straight
        // line. Entry 91 has L* = 2.22 and takes the line, giving Y of about 0.00246, or 161 in
        // the table.
        const double Y = fy > 6.0 / 29 ? fy * fy * fy : (fy - 16.0 / 116) * 3 * (6.0 / 29) * (6.0 / 29);
        EXPECT_NEAR(y.table[size_t(i)], Y * 65535, 20) << i;
        EXPECT_NEAR(x.table[size_t(i)], y.table[size_t(i)], 2) << i; // neutral: X/Xw = Y
    }
}

TEST(CmmToneCurve, Crc32AndChecksum)
{
    EXPECT_EQ(Crc32Update(0xFFFFFFFFu, "abc", 3), 0xB7051F63u);
    cToneCurve c;
    c.FromParametric(64, 4, kSrgb, 5);
    EXPECT_EQ(c.checksum, c.Checksum());
    // Writing to the table does not refresh the stored checksum. A single changed bit has to show,
    // since Reverse depends on it to notice edited tables.
    c.table[10] ^= 1;
    EXPECT_NE(c.checksum, c.Checksum());
}

TEST(CmmToneCurve, TableEvaluationAndReverse)
{
    const uint16_t ramp[2] = {0, 0xFFFF};
    // The two numbers are the entry count and the index of the last entry, so the second is one
    // less than the first.
    const sCurveParams p2{2, 1};
    for (uint32_t v = 0; v <= 0xFFFF; ++v)
        ASSERT_EQ(EvalToneTable16(p2, uint16_t(v), ramp), v);
    // Starts at a value the ramp can't produce, so an overload that failed to write its result
    // would be noticed.
    int32_t wide = -1;
    EvalToneTable16(p2, 1234, ramp, wide);
    EXPECT_EQ(wide, 1234);

    const uint16_t flat[5] = {0, 0, 0, 0x8000, 0xFFFF};
    const sCurveParams p5{5, 4};
    // Zero occurs three times in a row, and the start of the run is the answer. In the next table
    // zero lies below the first entry, and the result is again 0.
    EXPECT_EQ(ReverseToneTable16(p5, 0, flat), 0);
    const uint16_t noZero[3] = {100, 30000, 0xFFFF};
    EXPECT_EQ(ReverseToneTable16({3, 2}, 0, noZero), 0);
    // The reverse of a strictly increasing table hits its own samples.
    cToneCurve g;
    const float gamma = 1.8f;
    g.FromParametric(1024, 1, &gamma, 1);
    const sCurveParams pg = g.Params();
    for (uint32_t v = 1000; v < 0xFFFF; v += 1000) {
        const uint16_t y = EvalToneTable16(pg, uint16_t(v), g.table.data());
        const uint16_t x = ReverseToneTable16(pg, y, g.table.data());
        // Compares curve values and not positions: where the curve is flat, neighbouring inputs
        // share nearly the same output, so the position found may differ while still being right.
        EXPECT_NEAR(EvalToneTable16(pg, x, g.table.data()), y, 2) << v;
    }
    // A single-entry table never reads past its end.
    const uint16_t one[1] = {777};
    EXPECT_EQ(EvalToneTable16({1, 0}, 5000, one), 777);
    EXPECT_EQ(ReverseToneTable16({1, 0}, 5000, one), 0);
}

TEST(CmmToneCurve, ResampleAndJoin)
{
    const float gamma = 2.2f;
    cToneCurve g;
    g.FromParametric(4096, 1, &gamma, 1);
    cToneCurve r = g;
    r.Resample(256);
    ASSERT_EQ(r.table.size(), 256u);
    // The resampled table is no longer the one the parameters produced, so the curve becomes
    // table-only.
    EXPECT_EQ(r.type, 0);
    for (int i = 0; i < 256; ++i)
        EXPECT_NEAR(r.table[size_t(i)], std::pow(i / 255.0, 2.2) * 65535, 3) << i;
    // A joined with itself is the identity.
    const cToneCurve j = cToneCurve::Join(g, g);
    ASSERT_EQ(j.table.size(), 256u);
    // The tolerance is a little more than one 8-bit step of 257, as both the inversion and the
    // 256-entry result add error.
    for (int i = 0; i < 256; ++i)
        EXPECT_NEAR(j.table[size_t(i)], i * 257, 300) << i;
}
