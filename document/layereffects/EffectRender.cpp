/*
 * Builds the alpha and colour of a layer effect in steps. Coverage goes into a working plane, may
 * be inverted or stretched there, and is copied into the target's alpha beside a flat colour fill.
 * The rectangle helpers return changed copies, so callers can hold the drawn, read and plane areas
 * together. Invert and StretchRange clip to the mask; FillColour and CopyToAlpha pass their
 * rectangles on unclipped.
 */
#include "document/layereffects/EffectRender.h"

#include "cmm/ColorValue.h"
#include "datastorage/UpdateRegion.h"
#include "datastorage/kernels/Driver2.h"
#include "datastorage/kernels/InvertDissolve.h"
#include "document/layereffects/EffectTiles.h"

#include <QSize>

namespace Zorpa::Document::EffectRender {

using DataStorage::kAlphaMask;
using DataStorage::kChannelAlpha;

RectList Grown(const RectList& list, int n)
{
    RectList out(list);
    if (n > 0)
        out.Adjust(-n, -n, n, n);
    return out;
}

RectList Moved(const RectList& list, int dx, int dy)
{
    RectList out(list);
    if (dx || dy)
        out.Translate(dx, dy);
    return out;
}

RectList Clipped(const RectList& list, const Rect& clip)
{
    RectList out(list);
    out.Intersect(clip);
    return out;
}

DataChannel& LoadCoverage(BlendPool& pool, const DataChannel& alpha, const RectList& source, const Rect& B)
{
    PixelPlane* plane = pool.GetPlane(QStringLiteral("tmp_pp"), DataStorage::kChannelFloat,
                                      QSize(B.Width(), B.Height()), kAlphaMask, true);
    DataChannel& w = *plane->GetChannelForWrite(kChannelAlpha);
    DataStorage::fillRect(w, w.bounds(), nullptr);
    // Clipping happens in alpha's coordinates, before the shift: with B.x1 = 90, the sample at x =
    // 100 lands in column 10.
    DataStorage::copyRegion(w, alpha, Clipped(source, alpha.bounds()), Zorpa::Detail::PointT<int>(-B.x1, -B.y1));
    return w;
}

void Invert(DataChannel& mask, const RectList& rects)
{
    DataStorage::ProcessingPtr op = DataStorage::MakeProcessing_invert(mask.type(), mask.type());
    if (!op)
        return;
    DataStorage::ProcessChannels2(*op, DataStorage::ProcessingTarget(&mask, Clipped(rects, mask.bounds())),
                                  DataStorage::ProcessingSource(&mask));
}

namespace {

inline float Stretch(float v, float hi)
{
    if (v <= 0.0f)
        return 0.0f;
    if (v >= hi)
        return 1.0f;
    // Both ends have returned already, so a number that gets here has 0 < v < hi and hi is not
    // zero.
    return v / hi;
}

} // namespace

void StretchRange(DataChannel& mask, const RectList& rects, int range)
{
    if (range >= 100)
        return;
    // A range of 50 gives hi = 0.5, so 0.25 becomes 0.5 and 0.7 becomes 1.
    const float hi = float(range) / 100.0f;
    const int w = mask.width(), h = mask.height();
    EffectTiles::ForEachTile(Clipped(rects, mask.bounds()), [&](int tx, int ty, const Rect& part) {
        const int ti = mask.tileIndex(tx, ty);
        if (mask.isTileUniform(ti)) {
            float v = 0.0f;
            mask.tileValue(ti, &v);
            const float s = Stretch(v, hi);
            // Tiles of plain 0 or 1 map to themselves and stay uniform, unwritten.
            if (s == v)
                return;
            // One value can stand for the tile only if part covers it all; otherwise the samples
            // outside part must keep v, and the loop below writes the rest.
            if (EffectTiles::CoversTile(part, tx, ty, w, h)) {
                mask.setTileValue(ti, &s);
                return;
            }
        }
        DataChannel::TileReadWrite out(&mask, ti);
        float* d = out.dataAs<float>();
        for (int y = part.y1; y < part.y2; ++y) {
            float* row = d + ((y & 63) << 6);
            // part lies inside one tile, so the masked start plus the width never passes 64:
            // columns 130 to 180 become 2 to 52.
            for (int x = part.x1 & 63, x2 = x + part.Width(); x < x2; ++x)
                row[x] = Stretch(row[x], hi);
        }
    });
}

void FillColour(PixelPlane& target, const DataStorage::ColorExchange& colour, uint32_t channelMask,
                const RectList& rects)
{
    // The alpha bit is dropped here; CopyToAlpha writes that channel.
    const DataStorage::PixelFormat format = target.GetPixelFormat(DataStorage::kColorChannelsMask & channelMask);
    if (format.IsEmpty() || rects.IsEmpty())
        return;
    alignas(16) uint8_t pixel[256] = {};
    colour.ToPixel(format, target.Profile(), pixel, CMM::ColorValue::DefaultOptions());
    target.FillUpdateRegion(DataStorage::UpdateRegion(channelMask & DataStorage::kColorChannelsMask, rects), pixel,
                            format);
}

void CopyToAlpha(PixelPlane& target, const DataChannel& mask, const RectList& rects, int dx, int dy)
{
    DataChannel* a = target.GetChannelForWrite(kChannelAlpha);
    if (!a)
        return;
    DataStorage::copyRegion(*a, mask, rects, Zorpa::Detail::PointT<int>(dx, dy));
}

} // namespace Zorpa::Document::EffectRender
