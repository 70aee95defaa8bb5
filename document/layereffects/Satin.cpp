/*
 * Draws an effect from two opposite-shifted, blurred copies of a layer's coverage and works out
 * which areas an edit touches. CalcBounds maps edited areas forward to the output they change,
 * while GetSourceRect maps an output rectangle back to the coverage it needs. Render builds both
 * copies in one pooled plane, takes their difference in place and only then writes to the target.
 * All three take the offset from TruncatedOffset and the blur margin from SatinReach, so a change
 * to either must reach them together.
 */
#include "document/layereffects/Satin.h"

#include "datastorage/Blur.h"
#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectRender.h"
#include "document/layereffects/EffectTiles.h"
#include "document/layereffects/MaskBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace Zorpa::Document {

using namespace EffectRender;

namespace {

constexpr int kShifted = 11;  // the coverage moved by the offset
constexpr int kOpposite = 10; // moved the other way; becomes the result

template <class T>
struct Full;
template <>
struct Full<uint8_t>
{
    static constexpr uint8_t value = 255;
};
template <>
struct Full<uint16_t>
{
    static constexpr uint16_t value = 65535;
};
template <>
struct Full<float>
{
    static constexpr float value = 1.0f;
};

// With invert, samples where both copies agree come out full, even where both are empty.
template <class T>
inline T Difference(T a, T b, bool invert)
{
    if constexpr (std::is_same_v<T, float>) {
        const float d = std::fabs(a - b);
        return invert ? 1.0f - d : d;
    } else {
        const T d = T(a > b ? a - b : b - a);
        // XOR with the all-ones maximum equals subtracting from it: 8-bit samples 200 and 240
        // differ by 40, and 255 ^ 40 = 215.
        return invert ? T(Full<T>::value ^ d) : d;
    }
}

// c10 = |c10 - c11| (or its complement) over rects; two uniform tiles wholly
// covered give a uniform tile.
template <class T>
void DifferencePass(DataChannel& c10, const DataChannel& c11, const RectList& rects, bool invert)
{
    const int w = c10.width(), h = c10.height();
    EffectTiles::ForEachTile(rects, [&](int tx, int ty, const Rect& part) {
        const int ti = c10.tileIndex(tx, ty);
        // The shortcut replaces the value of a whole tile, so a partly covered tile must take the
        // per-sample path to keep its samples outside part. The index ti serves both channels,
        // which therefore need the same size.
        if (EffectTiles::CoversTile(part, tx, ty, w, h) && c10.isTileUniform(ti) && c11.isTileUniform(ti)) {
            T a{}, b{};
            c10.tileValue(ti, &a);
            c11.tileValue(ti, &b);
            const T v = Difference(a, b, invert);
            c10.setTileValue(ti, &v);
            return;
        }
        DataChannel::TileReadOnly in(&c11, ti);
        DataChannel::TileReadWrite out(&c10, ti);
        const T* s = in.dataAs<T>();
        T* d = out.dataAs<T>();
        for (int y = part.y1; y < part.y2; ++y) {
            // Tiles are 64 samples wide: x = 130, y = 70 gives column 2 and row start 6 * 64 =
            // 384, so index 386.
            const int row = (y & 63) << 6;
            for (int x = part.x1 & 63, x2 = x + part.Width(); x < x2; ++x)
                d[row + x] = Difference(d[row + x], s[row + x], invert);
        }
    });
}

} // namespace

int SatinReach(int size)
{
    if (size <= 0)
        return 0;
    DataStorage::BoxBlurParams box;
    DataStorage::boxBlurSetup(float(size) / 3.0f, 3, box);
    // Three sigmas of size / 3 make size, but the three box passes may read further, so the larger
    // wins. Render must blur with the same sigma for this margin to hold.
    return std::max(size, 3 * box.radius);
}

namespace {

// rects united with their copies moved by d and by -d.
RectList BothWays(const RectList& rects, const EffectOffset& d)
{
    RectList m(rects);
    m.Unite(Moved(rects, d.dx, d.dy));
    m.Unite(Moved(rects, -d.dx, -d.dy));
    return m;
}

} // namespace

void Satin::CalcBounds(const Rect& clip, uint32_t channelMask, DataStorage::UpdateRegion& region) const
{
    const SatinParams p = m_params.Effective(1.0);
    RectList l = Grown(BothWays(region.AllRects(), TruncatedOffset(p.angle, p.distance)), SatinReach(p.size));
    l.Intersect(clip);
    // Alpha is masked out because the effect changes colour only, not the layer's coverage.
    region.AddList(channelMask & DataStorage::kColorChannelsMask, l);
}

Rect Satin::GetSourceRect(const Rect& rect, double zoom) const
{
    if (rect.IsEmpty())
        return rect;
    const SatinParams p = m_params.Effective(zoom);
    const EffectOffset d = TruncatedOffset(p.angle, p.distance);
    const int g = SatinReach(p.size);
    const int ax = std::abs(d.dx), ay = std::abs(d.dy);
    // The copies read from opposite sides, so both sides grow by the absolute offset plus the
    // margin. With dx = -3 and g = 5, x from 10 to 20 becomes 2 to 28.
    return Rect(rect.x1 - ax - g, rect.y1 - ay - g, rect.x2 + ax + g, rect.y2 + ay + g);
}

void Satin::Render(const DataStorage::UpdateRegion& region, const DataChannel& alpha, double zoom, PixelPlane& target,
                   Rect& rect, const std::atomic<int>* stop, BlendPool& pool) const
{
    if (rect.IsEmpty())
        return;
    const SatinParams p = m_params.Effective(zoom);
    const Rect extent = alpha.bounds();
    const RectList V = Clipped(Clipped(Clipped(region.AllRects(), rect), target.Bounds()), extent);
    if (V.IsEmpty())
        return;
    const EffectOffset d = TruncatedOffset(p.angle, p.distance);
    const int g = SatinReach(p.size);
    // R1 and R2 are in source coordinates: the copy moved by d shows at v what alpha holds at v -
    // d, the other what it holds at v + d.
    const RectList R1 = Clipped(Grown(Moved(V, -d.dx, -d.dy), g), extent);
    const RectList R2 = Clipped(Grown(Moved(V, d.dx, d.dy), g), extent);
    const int type = alpha.type();
    PixelPlane& plane =
        *pool.GetPlane(QStringLiteral("satin_pp"), type, alpha.size(), (1u << kOpposite) | (1u << kShifted), true);
    // Zero wherever the blur reads (within three box radii, so within g),
    // then the two copies.
    const float sigma = float(p.size) / 3.0f;
    const Rect vb = V.BoundingRect();
    // The blur runs over the bounding rectangle, so the clearing covers that too. Gaps between the
    // rectangles of V may hold incomplete coverage, which does no harm because only V is read
    // afterwards.
    const Rect read = Rect(vb.x1 - g, vb.y1 - g, vb.x2 + g, vb.y2 + g).Intersected(extent);
    DataChannel& shifted = *plane.GetChannelForWrite(kShifted);
    DataStorage::fillRect(shifted, read, nullptr);
    DataStorage::copyRegion(shifted, alpha, R1, Zorpa::Detail::PointT<int>(d.dx, d.dy));
    if (Stopped(stop))
        return;
    DataChannel& opposite = *plane.GetChannelForWrite(kOpposite);
    DataStorage::fillRect(opposite, read, nullptr);
    DataStorage::copyRegion(opposite, alpha, R2, Zorpa::Detail::PointT<int>(-d.dx, -d.dy));
    if (Stopped(stop))
        return;
    // Both blurs must finish before the difference, which overwrites one of its inputs.
    if (!BlurMaskExact(opposite, vb, extent, sigma, stop) || !BlurMaskExact(shifted, vb, extent, sigma, stop))
        return;
    DataChannel& result = *plane.GetChannelForWrite(kOpposite);
    const DataChannel& other = *plane.GetChannel(kShifted);
    switch (type) {
    case DataStorage::kChannelU8: DifferencePass<uint8_t>(result, other, V, p.invert); break;
    case DataStorage::kChannelU16: DifferencePass<uint16_t>(result, other, V, p.invert); break;
    case DataStorage::kChannelFloat: DifferencePass<float>(result, other, V, p.invert); break;
    default: return;
    }
    if (Stopped(stop))
        return;
    // Every earlier exit leaves target as it was; a stop after this call leaves the colour without
    // its new alpha.
    FillColour(target, p.colour, region.Mask(), V);
    if (Stopped(stop))
        return;
    // The offset is zero because the working plane shares the layer's coordinates and the shifts
    // are already in the copies.
    CopyToAlpha(target, result, V, 0, 0);
}

} // namespace Zorpa::Document
