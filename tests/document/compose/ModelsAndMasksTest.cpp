// Through the scene graph: separable modes in CMYK and Lab documents against
// a double-precision reference of their ink and Lab rules, vector masks, and
// Dissolve and Blend-If on adjustment layers.
#include "ComposeTestUtil.h"
#include "TestAdjustments.h"

#include "document/DocumentPaths.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// Composites the document in a workspace of its own and reads the result back as interleaved
// bytes, one per channel in `mask`. Each call starts from a new WorkSpace, so two results can be
// compared without one build's state reaching the other.
std::vector<uint8_t> Fresh(const DocumentData::ptr_t& doc, uint32_t mask)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("fresh")}}, -1, QStringLiteral("fresh"), false);
    return Read<uint8_t>(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync), mask);
}

// Fills every channel but the last with uniform noise and draws the last, the alpha, from
// `alphas`. `mask` must therefore include alpha, and `alphas` must not be empty because its size
// is a divisor. Repeating a value raises its share: with {255, 255, 128, 0} half the pixels are
// opaque on average.
PixelPlane RandomPlane(std::mt19937& rng, uint32_t mask, int w, int h, const std::vector<uint8_t>& alphas)
{
    const int n = __builtin_popcount(mask);
    std::vector<uint8_t> s(size_t(w) * size_t(h) * size_t(n));
    std::uniform_int_distribution<int> d(0, 255);
    for (size_t i = 0; i < s.size(); i += size_t(n)) {
        for (int c = 0; c < n - 1; ++c)
            s[i + size_t(c)] = uint8_t(d(rng));
        s[i + size_t(n - 1)] = alphas[size_t(d(rng)) % alphas.size()];
    }
    return Make<uint8_t>(mask, w, h, s);
}

using Fn = std::function<double(double, double)>;
double Clamp(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// One blend mode with its reference formula. `f` takes the backdrop first and the source second,
// both scaled to 0..1; the order matters for Subtract and Overlay.
struct ModeRule
{
    int id;
    const char* name;
    Fn f;
    // The formula runs on 1 - ink and its result is inverted back. Multiply on two inks of 0.5
    // gives 1 - 0.5 * 0.5 = 0.75, so the ink gets denser.
    bool inkDual;  // CMYK: acts on the light the ink lets through
    // Replaces `f` for a and b only, while L still uses `f`. With 0.5 as neutral, 0.6 and 0.7 give
    // 0.6 + 0.7 - 0.5 = 0.8.
    bool labSumAb; // Lab: a and b as the sum centred on 0.5
};

// Normal and Overlay can leave inkDual off because inverting both inputs and the output gives back
// the same formula. Difference, Exclusion and Subtract have no sum rule for Lab, so `f` applies to
// a and b as well.
const ModeRule kModes[] = {
    {2, "Normal", [](double, double s) { return s; }, false, false},
    {10, "Darken", [](double b, double s) { return std::min(b, s); }, true, true},
    {11, "Multiply", [](double b, double s) { return b * s; }, true, true},
    {13, "LinearBurn", [](double b, double s) { return Clamp(b + s - 1); }, true, true},
    {21, "Screen", [](double b, double s) { return b + s - b * s; }, true, true},
    {23, "LinearDodge", [](double b, double s) { return Clamp(b + s); }, true, true},
    {30, "Overlay", [](double b, double s) { return b <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s); }, false, false},
    {40, "Difference", [](double b, double s) { return std::fabs(b - s); }, true, false},
    {41, "Exclusion", [](double b, double s) { return b + s - 2 * b * s; }, true, false},
    {42, "Subtract", [](double b, double s) { return Clamp(b - s); }, true, false},
};

TEST(ColourModels, SeparableModesInCmykAndLabMatchTheReference)
{
    struct Model
    {
        const char* name;
        uint32_t format; // colours with alpha
        int colours;
        bool cmyk;
    };
    const Model models[] = {{"CMYK", DataStorage::kMaskCMYK, 4, true}, {"Lab", DataStorage::kMaskLab, 3, false}};
    std::mt19937 rng(Seed() + 50);
    const int w = 70, h = 50;
    for (const Model& m : models) {
        // Both planes include alpha 0, so the pixels cover all four combinations of present and
        // absent backdrop and source. They are drawn once per model and reused by every mode.
        const PixelPlane bottom = RandomPlane(rng, m.format, w, h, {255, 255, 128, 0});
        const PixelPlane top = RandomPlane(rng, m.format, w, h, {255, 200, 60, 0});
        const auto b = Read<uint8_t>(bottom, m.format), t = Read<uint8_t>(top, m.format);
        const int n = m.colours + 1;
        for (const ModeRule& mode : kModes) {
            DocumentData::ptr_t doc = NewDocument(w, h, int(m.format));
            Root(doc).ChildrenForWrite().push_back(RasterOf(1, bottom, 0, 0));
            Root(doc).ChildrenForWrite().push_back(RasterOf(2, top, 0, 0, mode.id, 0.7f, 0.8f));
            const auto got = Fresh(doc, m.format);
            double worst = 0;
            for (size_t p = 0; p < got.size(); p += size_t(n)) {
                const double ab = b[p + size_t(n - 1)] / 255.0;
                // Opacity 0.7 and fill 0.8 simply multiply the source alpha here, so an opaque top
                // pixel covers 0.56.
                const double as = t[p + size_t(n - 1)] / 255.0 * 0.7 * 0.8;
                // Coverage of the union: 0.56 over a backdrop alpha of 0.5 gives 0.56 + 0.5 - 0.28
                // = 0.78.
                const double ao = as + ab - as * ab;
                for (int c = 0; c < m.colours; ++c) {
                    const double cb = b[p + size_t(c)] / 255.0, cs = t[p + size_t(c)] / 255.0;
                    double f;
                    if (m.cmyk && mode.inkDual)
                        f = 1 - mode.f(1 - cb, 1 - cs);
                    else if (!m.cmyk && mode.labSumAb && c > 0)
                        f = Clamp(cb + cs - 0.5);
                    else
                        f = mode.f(cb, cs);
                    // Weights three parts of the pixel: backdrop alone, source alone, and the
                    // overlap, where the mode's result counts. The weights add up to `ao`, so
                    // dividing by it yields an unpremultiplied colour; the test on `ao` avoids 0 /
                    // 0 where both layers are transparent.
                    const double want =
                        ao > 0 ? std::min(1.0, (cb * ab * (1 - as) + cs * as * (1 - ab) + ab * as * f) / ao) : cb;
                    // Premultiplied: colours under no coverage carry no meaning.
                    const double gotA = got[p + size_t(n - 1)] / 255.0;
                    // Weighting by alpha also shrinks rounding errors at low coverage: a colour
                    // off by 100 at alpha 3 counts as about 1.2.
                    worst = std::max(worst, std::fabs(got[p + size_t(c)] * gotA - want * 255 * ao));
                }
                worst = std::max(worst, std::fabs(got[p + size_t(n - 1)] - ao * 255));
            }
            EXPECT_LE(worst, 2.0) << m.name << " " << mode.name;
        }
    }
}

// A repeatable mask pattern. An odd `seed` shares no factor with 256, so any 256 consecutive
// samples take every value once; with 37, sample 7 is 259 % 256 = 3.
DataStorage::DataChannel Ramp(int w, int h, int seed)
{
    std::vector<uint8_t> v(size_t(w) * size_t(h));
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = uint8_t((i * size_t(seed)) % 256);
    DataStorage::DataChannel ch(QSize(w, h), -1);
    PixelPlane p(ch, 13);
    DataStorage::setPlaneData(p, p.Bounds(), v.data(), unsigned(w), PixelFormat::FromMask(DataStorage::kAlphaMask, -1));
    return *p.GetChannel(13);
}

// Supplies ready-made samples as the drawn mask, so the tests set the coverage directly and need
// no path geometry. Clearing maskStale marks those samples as current.
Layer::VectorMaskPtr VectorMaskFrom(const DataStorage::DataChannel& ch)
{
    Layer::VectorMaskPtr path(new DocPath);
    DocPath::sDataHolder& d = *path->DataForWrite();
    d.mask = ch;
    d.maskStale = false;
    return path;
}

// A vector mask hides the layer like a layer mask of the same samples at
// (0, 0); with both, the coverage is their product; its blend-channel bit
// switches it; beyond the drawn mask the layer is hidden.
TEST(VectorMasks, ActLikeAMaskChannelAtTheOrigin)
{
    std::mt19937 rng(Seed() + 51);
    const int w = 90, h = 70;
    const PixelPlane bg = RandomRgba(rng, w, h, {255});
    // Placed at (15, 12), this covers x 15 to 74, so the 40-pixel-wide mask used further down cuts
    // through it.
    const PixelPlane top = RandomRgba(rng, 60, 40, {255, 128});
    const DataStorage::DataChannel m1 = Ramp(w, h, 37), m2 = Ramp(w, h, 11);
    struct Case
    {
        const char* name;
        bool groupPassThrough;
    };
    for (const Case c : {Case{"layer", false}, Case{"pass-through group", true}}) {
        // Builds the same scene with the given masks on `holder`, which is the layer itself or the
        // pass-through group around it. A null mask is left unset, and `bc` 0 leaves the blend
        // channels at their default.
        auto build = [&](const DataStorage::DataChannel* layerMask, const DataStorage::DataChannel* vector, int bc) {
            DocumentData::ptr_t doc = NewDocument(w, h);
            Root(doc).ChildrenForWrite().push_back(RasterOf(1, bg, 0, 0));
            Layer::ptr_t l = RasterOf(2, top, 15, 12, 11, 0.9f);
            Layer::ptr_t holder = l;
            if (c.groupPassThrough) {
                holder = GroupOf(3, kModePassThrough);
                static_cast<LayerGroup&>(*holder).ChildrenForWrite().push_back(l);
            }
            if (layerMask)
                holder->SetMask(Layer::ChannelPtr(new DataStorage::DataChannel(*layerMask)));
            if (vector)
                holder->SetVectorMask(VectorMaskFrom(*vector));
            if (bc)
                holder->SetBlendChannels(bc);
            Root(doc).ChildrenForWrite().push_back(holder);
            return Fresh(doc, DataStorage::kMaskRGB);
        };
        EXPECT_EQ(build(nullptr, &m1, 0), build(&m1, nullptr, 0)) << c.name;
        // The set names the colours and the layer mask but leaves out the vector mask's bit, so
        // the result must equal the unmasked one exactly.
        EXPECT_EQ(build(nullptr, &m1, DataStorage::kMaskRGB | DataStorage::kLayerMaskBit), build(nullptr, nullptr, 0))
            << c.name << ": switched off";
        // Both masks: the product, within the rounding of two multiplies.
        const auto both = build(&m1, &m2, 0);
        std::vector<uint8_t> prod(size_t(w) * size_t(h));
        {
            const auto a = Read<uint8_t>(PixelPlane(m1, 13), DataStorage::kAlphaMask),
                       b = Read<uint8_t>(PixelPlane(m2, 13), DataStorage::kAlphaMask);
            // Rounds to nearest, as in 128 * 128 / 255 = 64.25, which becomes 64.
            for (size_t i = 0; i < prod.size(); ++i)
                prod[i] = uint8_t(std::lround(a[i] * b[i] / 255.0));
        }
        // Holds the composite without any mask, despite its name. It serves below to show that the
        // two masks change the picture at all.
        const auto product = build(nullptr, nullptr, 0);
        const DataStorage::DataChannel pm = [&] {
            DataStorage::DataChannel ch(QSize(w, h), -1);
            PixelPlane p(ch, 13);
            DataStorage::setPlaneData(p, p.Bounds(), prod.data(), unsigned(w),
                                      PixelFormat::FromMask(DataStorage::kAlphaMask, -1));
            return *p.GetChannel(13);
        }();
        const auto viaProduct = build(&pm, nullptr, 0);
        int worst = 0;
        for (size_t i = 0; i < both.size(); ++i)
            worst = std::max(worst, std::abs(int(both[i]) - int(viaProduct[i])));
        EXPECT_LE(worst, 2) << c.name << ": both masks";
        EXPECT_NE(both, product) << c.name;
        // A mask drawn over the left half only: the right half is hidden.
        const DataStorage::DataChannel half = [&] {
            // The channel is only 40 wide on a 90-wide canvas, so columns 40 and up have no mask
            // samples.
            DataStorage::DataChannel ch(QSize(40, h), -1);
            DataStorage::fillRectMax(ch, Zorpa::Detail::RectT<int>(0, 0, 40, h));
            return ch;
        }();
        const auto cut = build(nullptr, &half, 0);
        const auto plain = build(nullptr, nullptr, 0);
        const auto bgs = Read<uint8_t>(bg, DataStorage::kMaskRGB);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Four samples per pixel: reading with kMaskRGB returns alpha too.
                const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
                for (int k = 0; k < 4; ++k) {
                    // Under full coverage the result must be identical to the unmasked one; where
                    // the layer is hidden, the backdrop may differ by one rounding step.
                    if (x < 40)
                        ASSERT_EQ(cut[i + size_t(k)], plain[i + size_t(k)]) << c.name << " " << x << "," << y;
                    else
                        ASSERT_NEAR(cut[i + size_t(k)], bgs[i + size_t(k)], 1) << c.name << " " << x << "," << y;
                }
            }
    }
}

// An adjustment in Dissolve keeps each pixel either fully adjusted or as it
// was, the adjusted share following the opacity; with Blend-If on its own
// result it adjusts exactly where the adjusted luma lies in the range.
TEST(AdjustmentLayers, DissolveAndBlendIfActOnTheAdjustedColours)
{
    std::mt19937 rng(Seed() + 52);
    const int w = 128, h = 96;
    const PixelPlane p = RandomRgba(rng, w, h, {255});
    const auto src = Read<uint8_t>(p, DataStorage::kMaskRGB);
    {
        DocumentData::ptr_t doc = NewDocument(w, h);
        Root(doc).ChildrenForWrite().push_back(RasterOf(1, p, 0, 0));
        Root(doc).ChildrenForWrite().push_back(InvertLayer(2, 0.4f, kModeDissolve));
        const auto got = Fresh(doc, DataStorage::kMaskRGB);
        size_t adjusted = 0;
        for (size_t i = 0; i < got.size(); i += 4) {
            const bool same = got[i] == src[i] && got[i + 1] == src[i + 1] && got[i + 2] == src[i + 2];
            // No byte equals its own inverse, since that would need 127.5, so a pixel cannot count
            // as both kept and inverted.
            const bool inverted =
                got[i] == 255 - src[i] && got[i + 1] == 255 - src[i + 1] && got[i + 2] == 255 - src[i + 2];
            ASSERT_TRUE(same || inverted) << "pixel " << i / 4;
            ASSERT_EQ(got[i + 3], 255);
            adjusted += inverted && !same;
        }
        // Of 12288 pixels about 4915 should be inverted, give or take some 369.
        EXPECT_NEAR(double(adjusted) / double(w * h), 0.4, 0.03);
    }
    struct Case
    {
        BlendIfRange range;
    };
    // The limits in each pair are equal, which leaves no soft slope: a pixel is fully in or fully
    // out, as the exact comparison below requires. The cases cover a low range, a high range and a
    // middle band.
    for (const Case c : {Case{{0, 0, 127, 127}}, Case{{100, 100, 255, 255}}, Case{{60, 60, 180, 180}}}) {
        DocumentData::ptr_t doc = NewDocument(w, h);
        Root(doc).ChildrenForWrite().push_back(RasterOf(1, p, 0, 0));
        Layer::ptr_t adj = InvertLayer(2, 1.0f);
        LayerCombinerFilter::ptr_t f(new LayerCombinerFilter);
        f->ThisLayer = c.range;
        adj->SetBlendIf(f);
        Root(doc).ChildrenForWrite().push_back(adj);
        const auto got = Fresh(doc, DataStorage::kMaskRGB);
        for (size_t i = 0; i < got.size(); i += 4) {
            // Luma of the inverted colour, in integers that truncate. A source of (200, 100, 50)
            // inverts to (55, 155, 205), giving 130800 / 1000 = 130: inside the second and third
            // ranges, outside the first.
            const uint32_t luma = (299u * uint32_t(255 - src[i]) + 587u * uint32_t(255 - src[i + 1]) +
                                   114u * uint32_t(255 - src[i + 2])) /
                                  1000u;
            // Both ends are inclusive, so a luma of exactly 127 is still adjusted in the first
            // case.
            const bool in = luma >= c.range.minBeg && luma <= c.range.maxEnd;
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(got[i + size_t(k)], in ? 255 - src[i + size_t(k)] : src[i + size_t(k)])
                    << "pixel " << i / 4 << " luma " << luma;
        }
    }
}

} // namespace
