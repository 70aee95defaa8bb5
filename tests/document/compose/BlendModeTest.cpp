// Blend modes through CombineByMode against a double-precision reference of
// the compositing rule, and the rules that depend on the backdrop's model.
#include "ComposeTestUtil.h"

#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"
#include "document/BlendFunctions.h"
#include "document/LayerCombiner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using DataStorage::RectList;

namespace {

using Fn = std::function<double(double, double)>;

// One row of the mode table. The id goes to CombineByMode, the name labels failures and becomes
// the test's suffix, so it must be unique and made of characters gtest accepts, and f is the
// reference formula.
struct ModeCase
{
    int32_t id;
    const char* name;
    Fn f; // B(Cb, Cs), Cb backdrop, Cs layer, unit values
};

// Needed by the formulas whose sums or differences can leave the unit range, such as b + s - 1.
double Clamp(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Each row runs through both parameterised tests below. Overlay and HardLight share a formula but
// pick the branch from different operands: b = 0.25, s = 0.8 gives 0.4 for Overlay and 0.7 for
// HardLight. At exactly 0.5 both branches agree.
const ModeCase kSeparable[] = {
    {2, "Normal", [](double, double s) { return s; }},
    {10, "Darken", [](double b, double s) { return std::min(b, s); }},
    {11, "Multiply", [](double b, double s) { return b * s; }},
    {13, "LinearBurn", [](double b, double s) { return Clamp(b + s - 1); }},
    {20, "Lighten", [](double b, double s) { return std::max(b, s); }},
    {21, "Screen", [](double b, double s) { return b + s - b * s; }},
    {23, "LinearDodge", [](double b, double s) { return Clamp(b + s); }},
    {30, "Overlay", [](double b, double s) { return b <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s); }},
    {32, "HardLight", [](double b, double s) { return s <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s); }},
    {33, "LinearLight", [](double b, double s) { return Clamp(b + 2 * s - 1); }},
    {35, "PinLight", [](double b, double s) { return s <= 0.5 ? std::min(b, 2 * s) : std::max(b, 2 * s - 1); }},
    {40, "Difference", [](double b, double s) { return std::fabs(b - s); }},
    {41, "Exclusion", [](double b, double s) { return b + s - 2 * b * s; }},
    {42, "Subtract", [](double b, double s) { return Clamp(b - s); }},
};

// One pixel of the rule every separable mode follows.
double Expected(double cb, double ab, double cs, double as, double o, const Fn& f, double* alpha)
{
    as *= o;
    // Here as already includes the opacity. The result alpha is the union of both coverages: 0.5
    // over 0.5 gives 0.75.
    const double ao = as + ab - as * ab;
    *alpha = ao;
    // With no coverage the division below would be 0 / 0, so the backdrop's colour is returned
    // unchanged. The 8-bit test ignores that colour, while WorstError compares it.
    if (ao == 0)
        return cb;
    // Three areas add up: backdrop alone, layer alone, and the overlap, where the mode applies.
    // For Multiply with cb 0.4, cs 0.8 and both alphas 0.5 this is (0.1 + 0.2 + 0.08) / 0.75,
    // about 0.507. The division turns the premultiplied sum back into a plain colour, and the
    // minimum trims rounding above 1.
    return std::min(1.0, (cb * ab * (1 - as) + cs * as * (1 - ab) + ab * as * f(cb, cs)) / ao);
}

class SeparableModes : public ::testing::TestWithParam<ModeCase>
{};

TEST_P(SeparableModes, MatchTheDoublePrecisionRuleWithinOneLevel)
{
    const ModeCase& mc = GetParam();
    // The id is added to the seed so that each mode gets its own pixels and can still be repeated
    // alone.
    std::mt19937 rng(Seed() + uint32_t(mc.id));
    const int w = 70, h = 66; // crosses a tile edge both ways
    for (const float o : {1.0f, 0.6f}) {
        PixelPlane bottom = RandomRgba(rng, w, h, {});
        const PixelPlane top = RandomRgba(rng, w, h, {});
        // CombineByMode writes its result into bottom, so the backdrop must be copied out before
        // the call.
        const auto b = Read<uint8_t>(bottom, DataStorage::kMaskRGB);
        const auto t = Read<uint8_t>(top, DataStorage::kMaskRGB);
        BlendPool pool;
        CombineByMode(bottom, RectList(bottom.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), QPoint(0, 0),
                      QPoint(0, 0), mc.id, true, o, pool, 0);
        const auto r = Read<uint8_t>(bottom, DataStorage::kMaskRGB);
        int worst = 0;
        for (size_t i = 0; i < r.size(); i += 4) {
            const double ab = b[i + 3] / 255.0, as = t[i + 3] / 255.0;
            double ao = 0;
            for (int c = 0; c < 3; ++c) {
                // Each call stores the same alpha in ao, because it does not depend on the
                // channel; the alpha check after the loop relies on that.
                const double e = Expected(b[i + c] / 255.0, ab, t[i + c] / 255.0, as, o, mc.f, &ao);
                // A fully transparent result has no colour to compare.
                if (ao > 0)
                    worst = std::max(worst, std::abs(int(r[i + c]) - int(std::lround(e * 255))));
            }
            worst = std::max(worst, std::abs(int(r[i + 3]) - int(std::lround(ao * 255))));
        }
        EXPECT_LE(worst, 1) << mc.name << " opacity " << o;
    }
}

// The same rule at 16 bits and in float, with partial alpha and opacity.
template <class T>
PixelPlane RandomPlane(std::mt19937& rng, int w, int h)
{
    std::uniform_real_distribution<double> d(0.0, 1.0);
    std::vector<T> s(size_t(w) * size_t(h) * 4);
    for (auto& v : s) {
        // The draw is in unit values for each sample type, and alpha is drawn like the colours, so
        // partial coverage is the usual case. Integer types round to the nearest level.
        const double x = d(rng);
        if constexpr (std::is_same_v<T, float>)
            v = float(x);
        else
            v = T(std::lround(x * double(DataStorage::SampleTraits<T>::kMaxInt)));
    }
    return Make<T>(DataStorage::kMaskRGB, w, h, s);
}

// Runs one blend at sample type T and returns the largest deviation, colour or alpha, in unit
// values. Dividing by scale lets the same Expected serve integer and float samples.
template <class T>
double WorstError(const ModeCase& mc, std::mt19937& rng, float o)
{
    const double scale = std::is_same_v<T, float> ? 1.0 : double(DataStorage::SampleTraits<T>::kMaxInt);
    PixelPlane bottom = RandomPlane<T>(rng, 70, 66);
    const PixelPlane top = RandomPlane<T>(rng, 70, 66);
    const auto b = Read<T>(bottom, DataStorage::kMaskRGB);
    const auto t = Read<T>(top, DataStorage::kMaskRGB);
    BlendPool pool;
    CombineByMode(bottom, RectList(bottom.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), QPoint(0, 0),
                  QPoint(0, 0), mc.id, true, o, pool, 0);
    const auto r = Read<T>(bottom, DataStorage::kMaskRGB);
    double worst = 0;
    for (size_t i = 0; i < r.size(); i += 4) {
        const double ab = double(b[i + 3]) / scale, as = double(t[i + 3]) / scale;
        double ao = 0;
        for (int c = 0; c < 3; ++c) {
            const double e = Expected(double(b[i + c]) / scale, ab, double(t[i + c]) / scale, as, o, mc.f, &ao);
            // The reference is not rounded to a level here, so for 16-bit samples the deviation
            // includes the rounding of the stored result.
            worst = std::max(worst, std::fabs(double(r[i + c]) / scale - e));
        }
        worst = std::max(worst, std::fabs(double(r[i + 3]) / scale - ao));
    }
    return worst;
}

TEST_P(SeparableModes, SixteenBitAndFloatFollowTheSameRule)
{
    const ModeCase& mc = GetParam();
    std::mt19937 rng(Seed() + 100u + uint32_t(mc.id));
    for (const float o : {1.0f, 0.45f}) {
        // The limit is one 16-bit level, and the tiny extra term absorbs error in the double
        // arithmetic of the comparison itself. Float has no levels, so it gets an absolute limit.
        EXPECT_LE(WorstError<uint16_t>(mc, rng, o), 1.0 / 65535.0 + 1e-12) << mc.name << " 16-bit opacity " << o;
        EXPECT_LE(WorstError<float>(mc, rng, o), 2e-6) << mc.name << " float opacity " << o;
    }
}

INSTANTIATE_TEST_SUITE_P(Compose, SeparableModes, ::testing::ValuesIn(kSeparable),
                         [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

// Builds a plane with v in each colour channel named by the mask. Bit n of the mask stands for
// channel id n. Type -1 is filled as bytes and any other type as float, so the caller must pass a
// type whose samples are one of these.
PixelPlane Uniform(uint32_t mask, int type, int w, int h, double v)
{
    PixelPlane p(mask, type, QSize(w, h));
    for (int id = 1; id <= 13; ++id) {
        if (!(mask & (1u << id)))
            continue;
        DataStorage::DataChannel* c = p.GetChannelForWrite(id);
        // Channel 13 is alpha and ignores v, so the blends in these tests start from opaque
        // planes.
        const double value = id == 13 ? 1.0 : v; // opaque
        if (type == -1) {
            const uint8_t x = uint8_t(std::lround(value * 255));
            DataStorage::fillRect(*c, c->bounds(), &x);
        } else {
            const float x = float(value);
            DataStorage::fillRect(*c, c->bounds(), &x);
        }
    }
    return p;
}

// Component modes over a gray backdrop blend as their substitutes; over an
// indexed or mixed channel set (no blended colour) as Normal.
TEST(ComponentModes, FallBackWhereNoBlendedColourExists)
{
    struct Case
    {
        uint32_t mask;
        int32_t mode;
        int32_t substitute;
    };
    // The substitute depends on the channel set as well as on the mode: 14 becomes 10 over gray
    // but 2 over the mixed set 0x300c.
    const Case cases[] = {
        {DataStorage::kMaskGray, 51, 2},
        {DataStorage::kMaskGray, 52, 2},
        {DataStorage::kMaskGray, 53, 2},
        {DataStorage::kMaskGray, 54, 2},
        {DataStorage::kMaskGray, 14, 10},
        {DataStorage::kMaskGray, 24, 20},
        {0x3000, 53, 2},
        {0x300c, 51, 2},
        {0x300c, 14, 2},
    };
    std::mt19937 rng(Seed());
    for (const Case& c : cases) {
        // A scratch plane left over from an RGB blend must not leak in.
        BlendPool pool;
        {
            PixelPlane warm = RandomRgba(rng, 64, 64, {});
            const PixelPlane src = RandomRgba(rng, 64, 64, {});
            CombineByMode(warm, RectList(warm.Bounds()), DataStorage::kMaskRGB, src, src.GetChannel(13), {}, {}, c.mode,
                          true, 1.0f, pool, 0);
        }
        // Both planes start out equal; a goes through the component mode, b through its
        // substitute.
        PixelPlane a = Uniform(c.mask, -1, 64, 64, 0.3);
        PixelPlane b = Uniform(c.mask, -1, 64, 64, 0.3);
        const PixelPlane layer = Uniform(c.mask, -1, 64, 64, 0.8);
        CombineByMode(a, RectList(a.Bounds()), c.mask, layer, layer.GetChannel(13), {}, {}, c.mode, true, 0.7f, pool,
                      0);
        // The substitute runs with a fresh pool while the mode under test used the warmed one.
        // Equal bytes therefore show both that the fallback is taken and that earlier pool
        // contents have no effect.
        BlendPool pool2;
        CombineByMode(b, RectList(b.Bounds()), c.mask, layer, layer.GetChannel(13), {}, {}, c.substitute, true, 0.7f,
                      pool2, 0);
        EXPECT_EQ(Read<uint8_t>(a, c.mask), Read<uint8_t>(b, c.mask)) << "mode " << c.mode << " mask " << c.mask;
    }
}

// Color keeps the backdrop's luma and takes the layer's chroma; results fit
// the gamut without clipping one channel.
TEST(ComponentModes, ColorAndLuminosityKeepTheRightLuma)
{
    struct Case
    {
        float b[3], s[3];
    };
    // The second and third backdrops are near black and near white. Strong chroma at such a luma
    // leaves the gamut, so these rows exercise the fitting.
    const Case cases[] = {{{0.2f, 0.4f, 0.6f}, {0.9f, 0.1f, 0.1f}},
                          {{0.05f, 0.05f, 0.05f}, {0.1f, 0.9f, 0.2f}},
                          {{0.95f, 0.9f, 0.97f}, {0.0f, 0.0f, 1.0f}}};
    for (const Case& c : cases) {
        for (int32_t mode : {53, 54}) {
            PixelPlane back(DataStorage::kMaskRGB, -3, QSize(8, 8));
            PixelPlane top(DataStorage::kMaskRGB, -3, QSize(8, 8));
            for (int k = 0; k < 3; ++k) {
                DataStorage::fillRect(*back.GetChannelForWrite(2 + k), back.Bounds(), &c.b[k]);
                DataStorage::fillRect(*top.GetChannelForWrite(2 + k), top.Bounds(), &c.s[k]);
            }
            const float one = 1.0f;
            DataStorage::fillRect(*back.GetChannelForWrite(13), back.Bounds(), &one);
            DataStorage::fillRect(*top.GetChannelForWrite(13), top.Bounds(), &one);
            BlendPool pool;
            CombineByMode(back, RectList(back.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), {}, {}, mode,
                          true, 1.0f, pool, 0);
            // The planes are uniform, so the first pixel is enough.
            const auto r = Read<float>(back, DataStorage::kColorsRGB);
            const double yOut = 0.299 * r[0] + 0.587 * r[1] + 0.114 * r[2];
            // Mode 53 must keep the backdrop's luma and mode 54 must take the layer's. Checking
            // luma together with the unit range catches plain clipping, which would shift the
            // luma.
            const float* lumaFrom = mode == 53 ? c.b : c.s;
            const double yWant = 0.299 * lumaFrom[0] + 0.587 * lumaFrom[1] + 0.114 * lumaFrom[2];
            EXPECT_NEAR(yOut, yWant, 2e-4) << "mode " << mode;
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(r[size_t(k)], 0.0f);
                EXPECT_LE(r[size_t(k)], 1.0f);
            }
        }
    }
}

// Dissolve applies the opacity once: every kept pixel is fully present.
TEST(Dissolve, KeptPixelsAreFullyPresentAndCoverageFollowsOpacity)
{
    std::mt19937 rng(Seed());
    for (const float o : {0.25f, 0.5f, 0.9f}) {
        PixelPlane back(DataStorage::kMaskRGB, -1, QSize(256, 256)); // transparent
        // The layer is opaque, so opacity alone decides how many pixels are kept.
        const PixelPlane top = RandomRgba(rng, 256, 256, {255});
        BlendPool pool;
        CombineByMode(back, RectList(back.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), {}, {},
                      kModeDissolve, true, o, pool, 7);
        const auto r = Read<uint8_t>(back, DataStorage::kAlphaMask);
        const auto t = Read<uint8_t>(top, DataStorage::kMaskRGB);
        const auto rc = Read<uint8_t>(back, DataStorage::kColorsRGB);
        size_t kept = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            // A second use of the opacity would show here: at 0.25 a kept pixel would have alpha
            // near 64 instead of 255.
            ASSERT_TRUE(r[i] == 0 || r[i] == 255) << "alpha " << int(r[i]);
            if (r[i] == 255) {
                ++kept;
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(rc[i * 3 + size_t(c)], t[i * 4 + size_t(c)]);
            }
        }
        // For 65536 independent draws the standard deviation is at most about 0.002, so a
        // tolerance of 0.02 leaves wide room for chance but not for a wrong threshold.
        EXPECT_NEAR(double(kept) / double(r.size()), o, 0.02);
    }
}

TEST(Dissolve, SameSeedSamePattern)
{
    std::mt19937 rng(Seed());
    const PixelPlane top = RandomRgba(rng, 100, 90, {200});
    std::vector<uint8_t> first;
    // Each run gets a new backdrop and a new pool, so the pattern cannot depend on state left by
    // the run before.
    for (int run = 0; run < 2; ++run) {
        PixelPlane back(DataStorage::kMaskRGB, -1, QSize(100, 90));
        BlendPool pool;
        CombineByMode(back, RectList(back.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), {}, {},
                      kModeDissolve, true, 0.5f, pool, 0);
        const auto r = Read<uint8_t>(back, DataStorage::kAlphaMask);
        if (run == 0)
            first = r;
        else
            EXPECT_EQ(first, r);
    }
}

TEST(CombineByMode, PassThroughChangesNothingAndAlphaCanBeKept)
{
    std::mt19937 rng(Seed());
    PixelPlane back = RandomRgba(rng, 80, 80, {});
    const auto before = Read<uint8_t>(back, DataStorage::kMaskRGB);
    const PixelPlane top = RandomRgba(rng, 80, 80, {});
    BlendPool pool;
    CombineByMode(back, RectList(back.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), {}, {},
                  kModePassThrough, true, 1.0f, pool, 0);
    EXPECT_EQ(before, Read<uint8_t>(back, DataStorage::kMaskRGB));
    // The backdrop is still equal to before, so the same copy serves this second blend. Passing
    // false after the mode must leave alpha alone while Multiply changes the colours.
    CombineByMode(back, RectList(back.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), {}, {}, 11, false,
                  1.0f, pool, 0);
    EXPECT_EQ(Read<uint8_t>(PixelPlane(back), DataStorage::kAlphaMask).size(), before.size() / 4);
    const auto alpha = Read<uint8_t>(back, DataStorage::kAlphaMask);
    for (size_t i = 0; i < alpha.size(); ++i)
        ASSERT_EQ(alpha[i], before[i * 4 + 3]);
}

// A destination without alpha is blended as if its backdrop were opaque.
TEST(CombineByMode, DestinationWithoutAlphaIsOpaque)
{
    std::mt19937 rng(Seed());
    PixelPlane withAlpha = RandomRgba(rng, 64, 64, {255});
    PixelPlane without(DataStorage::kColorsRGB, -1, QSize(64, 64));
    // Copies only the three colour channels, giving both destinations the same starting colours.
    without.CopyRect(withAlpha, 0x1c, withAlpha.Bounds(), QPoint(0, 0));
    const PixelPlane top = RandomRgba(rng, 64, 64, {});
    BlendPool pool;
    CombineByMode(withAlpha, RectList(withAlpha.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), {}, {}, 21,
                  true, 0.8f, pool, 0);
    CombineByMode(without, RectList(without.Bounds()), DataStorage::kColorsRGB, top, top.GetChannel(13), {}, {}, 21,
                  true, 0.8f, pool, 0);
    // Exact equality is required: the missing alpha must act as 255 in the same arithmetic, not
    // merely come close.
    EXPECT_EQ(Read<uint8_t>(withAlpha, DataStorage::kColorsRGB), Read<uint8_t>(without, DataStorage::kColorsRGB));
}

// Ink modes: Multiply over CMYK darkens ink-wise (Screen on ink values).
TEST(CmykModes, MultiplyActsOnTheLightTheInkLetsThrough)
{
    const uint32_t mask = DataStorage::kMaskCMYK;
    PixelPlane back = Uniform(mask, -1, 64, 64, 0.4);
    const PixelPlane top = Uniform(mask, -1, 64, 64, 0.5);
    BlendPool pool;
    CombineByMode(back, RectList(back.Bounds()), mask, top, top.GetChannel(13), {}, {}, 11, true, 1.0f, pool, 0);
    // Reads channel 5, one of the inks. Multiplying the ink values themselves would give about 0.2
    // * 255 = 51, far from the expected value.
    const auto r = Read<uint8_t>(back, 0x20);
    // light: (1 - 0.4) * (1 - 0.5) = 0.3 -> ink 0.7
    EXPECT_NEAR(r[0], 0.7 * 255, 1.0);
}

} // namespace

namespace {

// Double-precision reference of the component modes on opaque RGB pixels:
// BT.601 luma/chroma, chroma shrunk along its direction into the gamut.
void Ycc(const double* c, double& y, double& cb, double& cr)
{
    // The factors in each chroma row add up to 0, so a grey has no chroma and its luma is the grey
    // value. Pure red gives y = 0.299, cb = -0.16874 and cr = 0.5.
    y = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    cb = -0.16874 * c[0] - 0.33126 * c[1] + 0.5 * c[2];
    cr = 0.5 * c[0] - 0.41869 * c[1] - 0.08131 * c[2];
}

// Both chroma parts are multiplied by one factor, which keeps the hue and leaves the luma as it
// is. Green is limited first, then blue, then red. For y in 0..1 the factors only shrink the
// chroma, so a later step cannot push a channel fitted earlier back out.
void Fit(double y, double& cb, double& cr)
{
    auto scale = [&](double s) { cb *= s, cr *= s; };
    // Negative green: y = 0.1, cb = 0, cr = 0.5 gives about -0.257. The factor 0.1 / 0.357 = 0.28
    // reduces cr to 0.14 and brings green to 0. The condition implies a divisor above y, so it
    // cannot be 0.
    if (y - 0.34414 * cb - 0.71414 * cr < 0)
        scale(y / (0.71414 * cr + 0.34414 * cb));
    if (y - 0.34414 * cb - 0.71414 * cr > 1)
        scale((y - 1) / (0.71414 * cr + 0.34414 * cb));
    if (cb < -y / 1.772)
        scale(-y / (1.772 * cb));
    if (cb > (1 - y) / 1.772)
        scale((1 - y) / (1.772 * cb));
    if (cr < -y / 1.402)
        scale(-y / (1.402 * cr));
    if (cr > (1 - y) / 1.402)
        scale((1 - y) / (1.402 * cr));
}

// Here a is the backdrop and b the layer, both in unit RGB. Modes 14 and 24 copy one whole colour;
// the others combine a luma with a chroma and go through Fit.
void ComponentReference(int32_t mode, const double* a, const double* b, double* out)
{
    double ya, cba, cra, yb, cbb, crb;
    Ycc(a, ya, cba, cra);
    Ycc(b, yb, cbb, crb);
    if (mode == 14 || mode == 24) {
        // Both comparisons include equality, so a tie in luma takes the layer in either mode.
        const bool layer = mode == 14 ? yb <= ya : ya <= yb;
        for (int k = 0; k < 3; ++k)
            out[k] = layer ? b[k] : a[k];
        return;
    }
    // Backdrop luma with layer chroma is the complete answer for mode 53. It also stands for mode
    // 51 when the layer is too grey to have a hue.
    double y = ya, cb = cbb, cr = crb;
    const double ca = std::hypot(cba, cra), cl = std::hypot(cbb, crb);
    if (mode == 54) {
        y = yb, cb = cba, cr = cra;
    } else if (mode == 51 && cl > 0.0001) {
        // Hue takes the direction of the layer's chroma and the length of the backdrop's: ca = 0.3
        // with a layer chroma of (0, 0.2) gives (0, 0.3).
        const double t = std::atan2(crb, cbb);
        cb = ca * std::cos(t), cr = ca * std::sin(t);
    } else if (mode == 52) {
        // Saturation does the reverse, with the backdrop's direction and the layer's length. A
        // grey backdrop has no usable direction, so it keeps its own chroma instead of gaining an
        // arbitrary hue.
        if (ca > 0.0001) {
            const double t = std::atan2(cra, cba);
            cb = cl * std::cos(t), cr = cl * std::sin(t);
        } else {
            cb = cba, cr = cra;
        }
    }
    Fit(y, cb, cr);
    // After Fit the clamps only remove small residues from rounding.
    out[0] = Clamp(1.402 * cr + y);
    out[1] = Clamp(y - 0.34414 * cb - 0.71414 * cr);
    out[2] = Clamp(1.772 * cb + y);
}

TEST(ComponentModes, OpaqueRgbMatchesTheDoublePrecisionReference)
{
    std::mt19937 rng(Seed() + 7);
    for (const int32_t mode : {14, 24, 51, 52, 53, 54}) {
        // With both planes opaque and full opacity the blended colour is the result itself, so the
        // reference needs no alpha term.
        PixelPlane bottom = RandomRgba(rng, 96, 70, {255});
        const PixelPlane top = RandomRgba(rng, 96, 70, {255});
        const auto b = Read<uint8_t>(bottom, DataStorage::kMaskRGB);
        const auto t = Read<uint8_t>(top, DataStorage::kMaskRGB);
        BlendPool pool;
        CombineByMode(bottom, RectList(bottom.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), {}, {}, mode,
                      true, 1.0f, pool, 0);
        const auto r = Read<uint8_t>(bottom, DataStorage::kMaskRGB);
        int worst = 0;
        for (size_t i = 0; i < r.size(); i += 4) {
            const double a[3] = {b[i] / 255.0, b[i + 1] / 255.0, b[i + 2] / 255.0};
            const double s[3] = {t[i] / 255.0, t[i + 1] / 255.0, t[i + 2] / 255.0};
            double e[3];
            ComponentReference(mode, a, s, e);
            for (int k = 0; k < 3; ++k)
                worst = std::max(worst, std::abs(int(r[i + size_t(k)]) - int(std::lround(e[k] * 255))));
        }
        EXPECT_LE(worst, 1) << "mode " << mode;
    }
}

} // namespace
