// Exact results of the pixel operations (mul, invert_mul, copy_not_zero,
// alpha_blend, mul3, ipol3, normal blend) through the drivers, from tables of
// hand-computed values, on the scalar path and on the SSE path, with the
// source tiles uniform (classification shortcuts) and varying (per pixel).
#include "OpsTestUtil.h"

#include "datastorage/kernels/Drivers.h"
#include "datastorage/Simd.h"

#include <gtest/gtest.h>

using namespace Zorpa::DataStorage;
using namespace OpsTest;

namespace {

// Which source fill a case runs on. The result can depend on it: from 200, 0, 100, 0 at opacity 1,
// blend gives the layer's 100 on uniform tiles but keeps x1 on varying ones, which is 200, or
// 51400 in that case's 16-bit destination. Such cases name one fill, while Both is for a result
// the two routes must share.
enum class Tiles { Uniform, Varying, Both };

// One row of the table. The type codes handed to make are repeated in dstType and sources and have
// to agree with them, since RunCase builds the channels from those two fields alone. The codes are
// -1 for 8-bit, -2 for 16-bit and -3 for float elements.
struct ValueCase
{
    const char* name;
    // A function instead of a finished object, so that each run starts from a fresh one and no
    // opacity set by an earlier run is left in it.
    std::function<ProcessingPtr()> make;
    float opacity; // NaN: leave the object's default
    int dstType;
    // Fills the destination before the run. A value unlike the expected one, such as 9 where 0 is
    // expected, shows that the operation wrote the pixel. For the zero masks of copy_not_zero it
    // is the expected result itself, because the pixel is left alone.
    double dstInit;
    // In the operation's argument order without the destination, so x1, a1, x2, a2 for blend.
    // Values are in the element's own units: full is 255, 65535 or 1.0 by type.
    std::vector<std::pair<int, double>> sources; // {type, value}
    Tiles tiles;
    // In the destination's units: an 8-bit 10 copied into a 16-bit destination is expected as 10 *
    // 257 = 2570.
    double expected;
};

// Runs the case on 64 x 64 channels and returns destination pixel (5, 5).
// Varying tiles get one different element at (63, 63) so no tile is uniform.
double RunCase(const ValueCase& c, bool uniform)
{
    DataChannel dst = MakeChannel(c.dstType, 64, 64, [&](int, int) { return c.dstInit; });
    std::vector<DataChannel> src;
    for (const auto& s : c.sources) {
        // The odd element has to differ from the table value, or the varying run would be uniform
        // after all. Neither 7 nor 0.123 is used by a source of its type in the table; a new case
        // that uses one needs another value here.
        const double other = s.first == -3 ? 0.123 : 7;
        src.push_back(MakeChannel(s.first, 64, 64,
                                  [&](int x, int y) { return (!uniform && x == 63 && y == 63) ? other : s.second; }));
    }
    ProcessingPtr op = c.make();
    if (!std::isnan(c.opacity))
        op->SetOpacity(c.opacity);
    std::vector<ProcessingSource> ps;
    // The addresses are taken only now that src has its final size. A push_back can move the
    // elements, so pointers taken in the loop above could be left dangling.
    for (const DataChannel& ch : src)
        ps.emplace_back(&ch);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
    // compile in a function that returns double. After a refusal the pixel is still read, and the
    // caller's comparison runs as well.
    EXPECT_TRUE(ProcessChannelsN(*op, ProcessingTarget(&dst, Rect(0, 0, 64, 64)), ps.data(), int(ps.size()), nullptr));
    // This pixel is away from the odd element at (63, 63), so it sees the table values in both
    // fills and one expected number can serve for both.
    return At(dst, 5, 5);
}

// Marks a case that does not call SetOpacity. NaN is not equal to itself, so it has to be detected
// with std::isnan and not by comparing with this constant.
const float kDefault = std::nanf("");

// Passes one type for both x1 and a1, since the factory refuses a backdrop whose colour and alpha
// types differ. The other parameters are the destination, x2 and a2 types.
ProcessingPtr Blend(int d, int x, int b, int a) { return MakeProcessing_blend(d, x, x, b, a); }

// Expected integers follow the truncating division, not the nearest value: 200 x 100 gives (20000
// + 127) / 255 = 78.9, so 78, and 1 x 1 gives 128 / 255 = 0. In alpha_blend 128, 128 the product
// is 16511 / 255 = 64, hence 128 + 128 - 64 = 192. The half-opacity ipol3 first scales the factor,
// mul8(128, 128) = 64, and then interpolates from 0 to 255 with it, giving 64.
const std::vector<ValueCase>& Cases()
{
    // Built once on the first call and shared by the scalar and the SSE run, so both are held to
    // the same numbers. The 160 of the two blend mode cases is x1 * a1 * (1 - a2) + x2 * a2 =
    // 0.3933, divided by ao = 0.62696 and scaled to 8 bits.
    static const std::vector<ValueCase> cases = {
        // mul: (a * b + 127) / 255 in the working type.
        {"mul 255x255",
         [] { return MakeProcessing_mul(-1, -1, -1); },
         kDefault,
         -1,
         0,
         {{-1, 255}, {-1, 255}},
         Tiles::Both,
         255},
        {"mul 255x1",
         [] { return MakeProcessing_mul(-1, -1, -1); },
         kDefault,
         -1,
         0,
         {{-1, 255}, {-1, 1}},
         Tiles::Both,
         1},
        {"mul 1x1", [] { return MakeProcessing_mul(-1, -1, -1); }, kDefault, -1, 9, {{-1, 1}, {-1, 1}}, Tiles::Both, 0},
        {"mul 200x100",
         [] { return MakeProcessing_mul(-1, -1, -1); },
         kDefault,
         -1,
         0,
         {{-1, 200}, {-1, 100}},
         Tiles::Both,
         78},
        // 16-bit working type: 51400 * 40000 -> 31373 -> 8 bits 122.
        {"mul u8 x u16",
         [] { return MakeProcessing_mul(-1, -1, -2); },
         kDefault,
         -1,
         0,
         {{-1, 200}, {-2, 40000}},
         Tiles::Both,
         122},
        // float 0.5 enters the 8-bit working type as 128.
        {"mul u8 x f",
         [] { return MakeProcessing_mul(-1, -1, -3); },
         kDefault,
         -1,
         0,
         {{-1, 100}, {-3, 0.5}},
         Tiles::Both,
         50},
        // 1.5 x 1.0 = 1.5 clamps to 255 in an 8-bit destination (never wraps to 127).
        {"mul f 1.5 to u8",
         [] { return MakeProcessing_mul(-1, -3, -3); },
         kDefault,
         -1,
         0,
         {{-3, 1.5}, {-3, 1.0}},
         Tiles::Both,
         255},
        {"mul f -0.2 to u16",
         [] { return MakeProcessing_mul(-2, -3, -3); },
         kDefault,
         -2,
         5,
         {{-3, -0.2}, {-3, 1.0}},
         Tiles::Both,
         0},
        {"mul zero x1 into u16",
         [] { return MakeProcessing_mul(-2, -1, -2); },
         kDefault,
         -2,
         5,
         {{-1, 0}, {-2, 999}},
         Tiles::Both,
         0},
        // invert_mul: x1 * (1 - x2).
        {"invert_mul 200,55",
         [] { return MakeProcessing_invert_mul(-1, -1, -1); },
         kDefault,
         -1,
         0,
         {{-1, 200}, {-1, 55}},
         Tiles::Both,
         157},
        {"invert_mul full x2",
         [] { return MakeProcessing_invert_mul(-1, -1, -1); },
         kDefault,
         -1,
         9,
         {{-1, 200}, {-1, 255}},
         Tiles::Both,
         0},
        {"invert_mul zero x2",
         [] { return MakeProcessing_invert_mul(-2, -1, -1); },
         kDefault,
         -2,
         9,
         {{-1, 200}, {-1, 0}},
         Tiles::Both,
         51400},
        {"invert_mul f",
         [] { return MakeProcessing_invert_mul(-3, -3, -3); },
         kDefault,
         -3,
         9,
         {{-3, 0.5}, {-3, 0.25}},
         Tiles::Both,
         0.375},
        // copy_not_zero: x1 where the mask is set (NaN counts as set).
        {"copy_not_zero set",
         [] { return MakeProcessing_copy_not_zero(-2, -1, -1); },
         kDefault,
         -2,
         9,
         {{-1, 10}, {-1, 1}},
         Tiles::Both,
         2570},
        {"copy_not_zero zero",
         [] { return MakeProcessing_copy_not_zero(-2, -1, -1); },
         kDefault,
         -2,
         9,
         {{-1, 10}, {-1, 0}},
         Tiles::Uniform,
         9},
        {"copy_not_zero NaN",
         [] { return MakeProcessing_copy_not_zero(-1, -1, -3); },
         kDefault,
         -1,
         9,
         {{-1, 10}, {-3, std::nan("")}},
         Tiles::Both,
         10},
        {"copy_not_zero -0",
         [] { return MakeProcessing_copy_not_zero(-1, -1, -3); },
         kDefault,
         -1,
         9,
         {{-1, 10}, {-3, -0.0}},
         Tiles::Uniform,
         9},
        // alpha_blend: b + a - b * a with b = x2 * opacity.
        {"alpha_blend c0.5 0,200",
         [] { return MakeProcessing_alpha_blend(-1, -1, -1); },
         0.5f,
         -1,
         0,
         {{-1, 0}, {-1, 200}},
         Tiles::Varying,
         100},
        {"alpha_blend c1 128,128",
         [] { return MakeProcessing_alpha_blend(-1, -1, -1); },
         1.0f,
         -1,
         0,
         {{-1, 128}, {-1, 128}},
         Tiles::Both,
         192},
        {"alpha_blend 0,0",
         [] { return MakeProcessing_alpha_blend(-1, -1, -1); },
         0.4f,
         -1,
         9,
         {{-1, 0}, {-1, 0}},
         Tiles::Both,
         0},
        {"alpha_blend opacity 0",
         [] { return MakeProcessing_alpha_blend(-2, -1, -1); },
         0.0f,
         -2,
         9,
         {{-1, 77}, {-1, 200}},
         Tiles::Both,
         77 * 257},
        {"alpha_blend full x1",
         [] { return MakeProcessing_alpha_blend(-1, -1, -1); },
         0.5f,
         -1,
         9,
         {{-1, 255}, {-1, 3}},
         Tiles::Both,
         255},
        // Zero background and c = 0.5: S(200) = (128 * 200 + 127) / 255 = 100.
        {"alpha_blend zero bg",
         [] { return MakeProcessing_alpha_blend(-1, -1, -1); },
         0.5f,
         -1,
         9,
         {{-1, 0}, {-1, 200}},
         Tiles::Uniform,
         100},
        {"alpha_blend 16-bit",
         [] { return MakeProcessing_alpha_blend(-2, -2, -2); },
         1.0f,
         -2,
         9,
         {{-2, 32768}, {-2, 32768}},
         Tiles::Both,
         49152},
        // mul3: one rounding step over 255^2 for 8-bit.
        {"mul3 255^3",
         [] { return MakeProcessing_mul3(-1, -1, -1, -1); },
         kDefault,
         -1,
         0,
         {{-1, 255}, {-1, 255}, {-1, 255}},
         Tiles::Both,
         255},
        {"mul3 128^3",
         [] { return MakeProcessing_mul3(-1, -1, -1, -1); },
         kDefault,
         -1,
         0,
         {{-1, 128}, {-1, 128}, {-1, 128}},
         Tiles::Both,
         32},
        {"mul3 255,255,1",
         [] { return MakeProcessing_mul3(-1, -1, -1, -1); },
         kDefault,
         -1,
         0,
         {{-1, 255}, {-1, 255}, {-1, 1}},
         Tiles::Both,
         1},
        {"mul3 zero x2",
         [] { return MakeProcessing_mul3(-3, -1, -1, -1); },
         kDefault,
         -3,
         0.5,
         {{-1, 200}, {-1, 0}, {-1, 9}},
         Tiles::Both,
         0},
        // 16-bit: mul16(mul16(65535, 32768), 32768) = 16384.
        {"mul3 16-bit",
         [] { return MakeProcessing_mul3(-2, -2, -2, -2); },
         kDefault,
         -2,
         0,
         {{-2, 65535}, {-2, 32768}, {-2, 32768}},
         Tiles::Both,
         16384},
        // ipol3
        {"ipol3 full t128",
         [] { return MakeProcessing_ipol3(-1, -1, -1, -1); },
         1.0f,
         -1,
         0,
         {{-1, 0}, {-1, 255}, {-1, 128}},
         Tiles::Both,
         128},
        {"ipol3 half t128",
         [] { return MakeProcessing_ipol3(-1, -1, -1, -1); },
         0.5f,
         -1,
         0,
         {{-1, 0}, {-1, 255}, {-1, 128}},
         Tiles::Both,
         64},
        // Uniform full factor at half opacity: mode 2, k = mul8(128, 255) = 128.
        {"ipol3 half t255",
         [] { return MakeProcessing_ipol3(-1, -1, -1, -1); },
         0.5f,
         -1,
         0,
         {{-1, 10}, {-1, 210}, {-1, 255}},
         Tiles::Both,
         110},
        {"ipol3 opacity 0",
         [] { return MakeProcessing_ipol3(-2, -1, -1, -1); },
         0.0f,
         -2,
         0,
         {{-1, 10}, {-1, 210}, {-1, 255}},
         Tiles::Both,
         2570},
        {"ipol3 t0",
         [] { return MakeProcessing_ipol3(-1, -1, -1, -1); },
         1.0f,
         -1,
         0,
         {{-1, 10}, {-1, 210}, {-1, 0}},
         Tiles::Both,
         10},
        // 16-bit x2, 8-bit t uniformly 255, opacity 1: the destination takes x2.
        {"ipol3 u16 x2 full",
         [] { return MakeProcessing_ipol3(-2, -2, -2, -1); },
         1.0f,
         -2,
         0,
         {{-2, 100}, {-2, 60000}, {-1, 255}},
         Tiles::Both,
         60000},
        // With 0.999 (65469) it interpolates: lerp16(100, 60000, 65469) = 59940.
        {"ipol3 u16 x2 0.999",
         [] { return MakeProcessing_ipol3(-2, -2, -2, -1); },
         0.999f,
         -2,
         0,
         {{-2, 100}, {-2, 60000}, {-1, 255}},
         Tiles::Uniform,
         59940},
        // Float x1, x2, t = 0.5 into 8 bits: trunc((0.5 * 0.2 + 0.6 * 0.5) * 255 + 0.5) = 102.
        {"ipol3 f to u8",
         [] { return MakeProcessing_ipol3(-1, -3, -3, -3); },
         1.0f,
         -1,
         0,
         {{-3, 0.2}, {-3, 0.6}, {-3, 0.5}},
         Tiles::Both,
         102},
        // A float 1.2 entering an 8-bit working type clamps to 255 (never 50).
        {"ipol3 f 1.2 in 8-bit W",
         [] { return MakeProcessing_ipol3(-1, -3, -3, -1); },
         0.5f,
         -1,
         0,
         {{-3, 1.2}, {-3, 1.2}, {-1, 100}},
         Tiles::Varying,
         255},
        {"ipol3 f -0.2 in 8-bit W",
         [] { return MakeProcessing_ipol3(-1, -3, -3, -1); },
         0.5f,
         -1,
         9,
         {{-3, -0.2}, {-3, -0.2}, {-1, 100}},
         Tiles::Varying,
         0},
        // Float factor outside 0..1 extrapolates in float.
        {"ipol3 f extrapolates",
         [] { return MakeProcessing_ipol3(-3, -3, -3, -3); },
         1.0f,
         -3,
         0,
         {{-3, 0.0}, {-3, 0.5}, {-3, 2.0}},
         Tiles::Both,
         1.0},
        // Normal blend, opacity 1: ao = 0.62696, n / ao = 0.62733 -> 160.
        {"blend mode 2",
         [] { return Blend(-1, -1, -1, -1); },
         1.0f,
         -1,
         0,
         {{-1, 200}, {-1, 128}, {-1, 100}, {-1, 64}},
         Tiles::Varying,
         160},
        // The same with every tile uniform: one value in mode 1.
        {"blend mode 1",
         [] { return Blend(-1, -1, -1, -1); },
         1.0f,
         -1,
         0,
         {{-1, 200}, {-1, 128}, {-1, 100}, {-1, 64}},
         Tiles::Uniform,
         160},
        // Opaque backdrop: lerp8(200, 100, 64) = 175.
        {"blend opaque",
         [] { return Blend(-1, -1, -1, -1); },
         1.0f,
         -1,
         0,
         {{-1, 200}, {-1, 255}, {-1, 100}, {-1, 64}},
         Tiles::Uniform,
         175},
        // Opaque backdrop at half opacity: lerp8(200, 100, mul8(128, 64) = 32) = 187.
        {"blend opaque half",
         [] { return Blend(-1, -1, -1, -1); },
         0.5f,
         -1,
         0,
         {{-1, 200}, {-1, 255}, {-1, 100}, {-1, 64}},
         Tiles::Uniform,
         187},
        {"blend x1=x2=255",
         [] { return Blend(-1, -1, -1, -1); },
         1.0f,
         -1,
         0,
         {{-1, 255}, {-1, 128}, {-1, 255}, {-1, 64}},
         Tiles::Both,
         255},
        // Nothing under the layer: its colour, whatever its alpha.
        {"blend a1 zero",
         [] { return Blend(-1, -1, -1, -1); },
         1.0f,
         -1,
         0,
         {{-1, 200}, {-1, 0}, {-1, 100}, {-1, 0}},
         Tiles::Uniform,
         100},
        // Per pixel, ao = 0 keeps x1 (by the element rule: 200 -> 51400).
        {"blend ao zero keeps x1",
         [] { return Blend(-2, -1, -1, -1); },
         1.0f,
         -2,
         0,
         {{-1, 200}, {-1, 0}, {-1, 100}, {-1, 0}},
         Tiles::Varying,
         51400},
        {"blend opacity 0",
         [] { return Blend(-3, -2, -2, -2); },
         0.0f,
         -3,
         0,
         {{-2, 65535}, {-2, 100}, {-2, 0}, {-2, 65535}},
         Tiles::Both,
         1.0},
        {"blend opaque layer",
         [] { return Blend(-1, -1, -1, -1); },
         1.0f,
         -1,
         0,
         {{-1, 20}, {-1, 255}, {-1, 100}, {-1, 255}},
         Tiles::Both,
         100},
    };
    return cases;
}

} // namespace

// The parameter is the SIMD level. The instantiated suite is called ScalarAndSse/OpsValues, so the
// plain TEST further down, whose suite is just OpsValues, does not mix with it. A filter of
// OpsValues.* selects only that plain test.
class OpsValues : public testing::TestWithParam<int>
{};

TEST_P(OpsValues, TableOfExactResults)
{
    // Has to be a named local: it must live as long as the loop, and an unnamed temporary would
    // end with this statement.
    ScopedSimdLevel level(GetParam());
    for (const ValueCase& c : Cases()) {
        for (bool uniform : {true, false}) {
            // Drops the fill for which the expected value does not hold. A case marked Both passes
            // here twice and runs with each fill.
            if ((c.tiles == Tiles::Uniform && !uniform) || (c.tiles == Tiles::Varying && uniform))
                continue;
            // Lasts to the end of this pass, so a failed EXPECT inside RunCase also reports the
            // case name and the fill.
            SCOPED_TRACE(testing::Message() << c.name << (uniform ? " uniform" : " varying"));
            const double got = RunCase(c, uniform);
            // Float results get a small tolerance for rounding. Integer ones are compared exactly,
            // as a double holds each 8-bit and 16-bit value without loss, so being off by one
            // level fails.
            if (c.dstType == -3)
                EXPECT_NEAR(got, c.expected, 1e-6);
            else
                EXPECT_EQ(got, c.expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScalarAndSse, OpsValues, testing::Values(int(kSimdNone), int(kSimdSse41)),
                         [](const testing::TestParamInfo<int>& i) {
                             // Test names must be unique within the suite. This one only tells
                             // zero from non-zero, so a third level added to the values would be
                             // called Sse again and needs its own name here.
                             return i.param ? std::string("Sse") : std::string("Scalar");
                         });

// Here x1, x2 and a2 change from pixel to pixel, so a result written to the wrong place shows up
// too, which the constant values of the table cannot reveal.
TEST(OpsValues, BlendHalfOpacityOverOpaqueBackdropFollowsMul8OfLayerAlpha)
{
    // Backdrop alpha uniformly 255, opacity 0.5, varying a2: mode 5,
    // dst = lerp8(x1, x2, mul8(128, a2)) at every pixel.
    for (int level : {int(kSimdNone), int(kSimdSse41)}) {
        // Ends with each pass of the loop, before the object for the next level is made.
        ScopedSimdLevel s(level);
        // At most 3 * 63 = 189, and x2 below runs from 250 down to 124, so both stay within 8 bits
        // without clamping or wrapping.
        DataChannel x1 = MakeChannel(-1, 64, 64, [](int x, int) { return 3 * x; });
        DataChannel a1 = MakeChannel(-1, 64, 64, [](int, int) { return 255; });
        DataChannel x2 = MakeChannel(-1, 64, 64, [](int, int y) { return 250 - 2 * y; });
        // Goes through all of 0..255 within the first four rows; the mask wraps larger sums, for
        // example 4 * 63 + 63 = 315 to 59.
        DataChannel a2 = MakeChannel(-1, 64, 64, [](int x, int y) { return (x * 4 + y) & 255; });
        DataChannel dst(QSize(64, 64), -1);
        ProcessingPtr op = MakeProcessing_blend(-1, -1, -1, -1, -1);
        op->SetOpacity(0.5f);
        // Fatal on refusal: dst is given no values by this test, so its pixels mean something only
        // after a successful run.
        ASSERT_TRUE(ProcessChannels5(*op, ProcessingTarget(&dst, Rect(0, 0, 64, 64)), &x1, &a1, &x2, &a2));
        // The steps of 7 and 5 check 10 rows by 13 columns, the last row included, and meet many
        // different alphas.
        for (int y = 0; y < 64; y += 7)
            for (int x = 0; x < 64; x += 5) {
                // 128 is opacity 0.5 in 8 bits, 0.5 * 255 + 0.5 cut to an integer. k is at most
                // (128 * 255 + 127) / 255 = 128, so the unsigned 255 - k below cannot wrap.
                const unsigned k = (128u * unsigned((x * 4 + y) & 255) + 127u) / 255u;
                // The second rounding works on the already rounded k. At x = 10, y = 14: a2 = 54,
                // k = 7039 / 255 = 27, and (30 * 228 + 222 * 27 + 127) / 255 = 12961 / 255 = 50.
                const unsigned want = (unsigned(3 * x) * (255u - k) + unsigned(250 - 2 * y) * k + 127u) / 255u;
                ASSERT_EQ(At(dst, x, y), want) << x << "," << y;
            }
    }
}
