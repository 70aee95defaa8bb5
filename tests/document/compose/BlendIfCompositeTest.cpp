// Blend-If through the compositor: a layer placed off the origin, at partial
// opacity, with random ranges on itself and on what lies beneath, against a
// per-pixel model written from the range rules (integer luma and ramps at 8
// bits, then the Normal blend in double precision).
#include "ComposeTestUtil.h"

#include "document/LayerCombiner.h"
#include "document/LayerCombinerFilter.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// The weights add up to 1000, so a grey pixel (v, v, v) yields exactly v and the result stays
// within 0..255. The division truncates: (255, 0, 0) gives 76245 / 1000 = 76.
uint32_t Luma(const uint8_t* p) { return (299u * p[0] + 587u * p[1] + 114u * p[2]) / 1000u; }

// The weight w after one range, at 8 bits.
uint32_t Ramp(const BlendIfRange& r, uint32_t v, uint32_t w)
{
    if (v < r.minBeg || v > r.maxEnd)
        return 0;
    // The ramp position becomes an 8-bit factor by a truncating division and only then scales w,
    // with rounding: limits 50 and 100, v 75 and w 255 give 6375 / 50 = 127. A zero-width ramp is
    // skipped, which also avoids dividing by zero.
    if (r.minBeg != r.minEnd && v <= r.minEnd)
        return (((v - r.minBeg) * 255u) / uint32_t(r.minEnd - r.minBeg) * w + 127u) / 255u;
    if (r.maxBeg != r.maxEnd && v >= r.maxBeg)
        return ((255u - ((v - r.maxBeg) * 255u) / uint32_t(r.maxEnd - r.maxBeg)) * w + 127u) / 255u;
    return w;
}

BlendIfRange RandomRange(std::mt19937& rng)
{
    std::uniform_int_distribution<int> d(0, 255);
    int v[4] = {d(rng), d(rng), d(rng), d(rng)};
    // Sorted limits keep the two ramps from crossing; equal draws make a hard edge instead of a
    // ramp.
    std::sort(v, v + 4);
    return BlendIfRange{uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3])};
}

TEST(BlendIfComposite, RangesOnTheLayerAndBeneathFollowThePerPixelRule)
{
    std::mt19937 rng(Seed() + 11);
    const int W = 150, H = 110, lx = 13, ly = 7, lw = 120, lh = 90;
    const float opacity = 0.8f;
    for (int round = 0; round < 6; ++round) {
        const PixelPlane bg = RandomRgba(rng, W, H, {255});
        const PixelPlane top = RandomRgba(rng, lw, lh, {255, 200, 90, 0});
        LayerCombinerFilter::ptr_t f(new LayerCombinerFilter);
        // Rounds 1 and 2 each leave one side at its default range, so the other side is exercised
        // alone.
        f->ThisLayer = round == 1 ? BlendIfRange() : RandomRange(rng);
        f->UnderlyingLayer = round == 2 ? BlendIfRange() : RandomRange(rng);
        DocumentData::ptr_t doc = NewDocument(W, H);
        Root(doc).ChildrenForWrite().push_back(RasterOf(1, bg, 0, 0));
        Layer::ptr_t l = RasterOf(2, top, lx, ly, kModeNormal, opacity);
        l->SetBlendIf(f);
        Root(doc).ChildrenForWrite().push_back(l);
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        const auto got =
            Read<uint8_t>(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB);
        const auto b = Read<uint8_t>(bg, DataStorage::kMaskRGB), t = Read<uint8_t>(top, DataStorage::kMaskRGB);
        int worst = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const uint8_t* under = &b[size_t(y * W + x) * 4];
                double a = 0;
                const uint8_t* px = nullptr;
                if (x >= lx && x < lx + lw && y >= ly && y < ly + lh) {
                    // The layer has its own stride and origin: canvas pixel (13, 7) is its sample
                    // 0.
                    px = &t[size_t((y - ly) * lw + (x - lx)) * 4];
                    // The ranges chain: the layer's alpha enters the first, and its rounded result
                    // enters the second. Opacity follows in double precision, so w = 200 gives a =
                    // 200 / 255 * 0.8, about 0.627.
                    uint32_t w = Ramp(f->ThisLayer, Luma(px), px[3]);
                    w = Ramp(f->UnderlyingLayer, Luma(under), w);
                    a = w / 255.0 * opacity;
                }
                for (int c = 0; c < 4; ++c) {
                    const double want = c == 3 ? 255.0 : under[c] + ((px ? px[c] : 0) - double(under[c])) * a;
                    // The rounding applies to the difference, not to the wanted value, so an error
                    // just under 1.5 levels still counts as 1.
                    const int d = int(std::lround(std::fabs(got[size_t(y * W + x) * 4 + size_t(c)] - want)));
                    worst = std::max(worst, d);
                }
            }
        }
        EXPECT_LE(worst, 1) << "round " << round;
    }
}

} // namespace
