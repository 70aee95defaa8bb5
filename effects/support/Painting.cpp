#include "effects/support/Painting.h"

#include "core/JobsPool.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"

#include <algorithm>
#include <limits>
#include <cstring>
#include <utility>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

constexpr int kTile = 64;

// Splits a destination rectangle into bands of whole tile rows and runs one
// driver call per band on the job pool: every band touches its own tiles.
// Processing objects keep state between their classification of a piece and
// its processing, so each band makes its own.
template <class F>
void ForTileBands(const IntRect& r, F&& body)
{
    if (r.IsEmpty())
        return;
    const int firstRow = r.y1 / kTile;
    const int lastRow = (r.y2 - 1) / kTile;
    Zorpa::JobsPool::ParallelFor(
        uint32_t(firstRow), uint32_t(lastRow + 1),
        [&](uint32_t a, uint32_t b) {
            const IntRect band(r.x1, std::max(r.y1, int(a) * kTile), r.x2, std::min(r.y2, int(b) * kTile));
            if (!band.IsEmpty())
                body(band);
        },
        Zorpa::PixelGrain(uint64_t(r.Width()) * kTile));
}

// The colour as one pixel of the plane's channels (alpha included when the
// plane has one) in the plane's types and profile.
std::vector<uint8_t> ColourPixel(const PixelPlane& plane, const ColorExchange& colour, PixelFormat& format)
{
    format = plane.GetPixelFormat(kPlaneChannelsMask);
    std::vector<uint8_t> pixel(size_t(std::max(format.PixelSize(), 1)), 0);
    colour.ToPixel(format, plane.Profile(), pixel.data(), Zorpa::CMM::TransformOptions{});
    return pixel;
}

template <class T>
T ComponentOf(const std::vector<uint8_t>& pixel, const PixelFormat& format, int id)
{
    const int pos = format.Position(id);
    T v{};
    if (pos >= 0)
        std::memcpy(&v, pixel.data() + format.Offset(pos), sizeof(T));
    return v;
}

} // namespace

// ---- RectRegion -----------------------------------------------------------

RectRegion::RectRegion(const IntRect& r) : single(r)
{
    if (!r.IsEmpty())
        rects.push_back(r);
}

bool RectRegion::Add(IntRect r)
{
    if (r.IsEmpty())
        return false;
    if (rects.empty()) {
        single = r;
        complex = false;
        rects.push_back(r);
        return true;
    }
    complex = true;
    size_t i = 0;
    while (i < rects.size()) {
        const IntRect R = rects[i];
        if (R.Intersects(r)) {
            if (R.Contains(r))
                return false;
            if (r.Contains(R)) {
                rects.erase(rects.begin() + long(i));
                continue;
            }
            const IntRect X = R.Intersected(r);
            const IntRect parts[4] = {
                IntRect(r.x1, r.y1, r.x2, X.y1), // above
                IntRect(r.x1, X.y1, X.x1, X.y2), // left
                IntRect(X.x2, X.y1, r.x2, X.y2), // right
                IntRect(r.x1, X.y2, r.x2, r.y2), // below
            };
            bool added = false;
            for (const IntRect& p : parts)
                if (!p.IsEmpty())
                    added = Add(p) || added;
            return added;
        }
        const bool sameRows = R.y1 == r.y1 && R.y2 == r.y2 && (R.x2 == r.x1 || r.x2 == R.x1);
        const bool sameCols = R.x1 == r.x1 && R.x2 == r.x2 && (R.y2 == r.y1 || r.y2 == R.y1);
        if (sameRows || sameCols) {
            r.Unite(R);
            rects.erase(rects.begin() + long(i));
            i = 0;
            continue;
        }
        ++i;
    }
    rects.push_back(r);
    return true;
}

ChannelMaskIterator::ChannelMaskIterator(uint32_t m) : mask(m)
{
    index = 32;
    for (int i = 0; i < 32; ++i)
        if (mask & (1u << i)) {
            index = i;
            break;
        }
}

void ChannelMaskIterator::Next()
{
    int i = index + 1;
    while (i < 32 && !(mask & (1u << i)))
        ++i;
    index = i;
}

// ---- fills ----------------------------------------------------------------

bool CopyChannelsInRect(PixelPlane& plane, const ColorExchange& colour, IntRect rect, bool keepAlpha)
{
    rect.Intersect(plane.Bounds());
    if (rect.IsEmpty())
        return true;
    PixelFormat format;
    const std::vector<uint8_t> pixel = ColourPixel(plane, colour, format);
    const PixelFormat fill = keepAlpha ? format.MaskedOut(1u << kChannelAlpha) : format;
    plane.FillRect(rect, pixel.data(), fill);
    return true;
}

bool ApplyColorThroughMask(PixelPlane& plane, const DataChannel& mask, QColor& colour, IntRect& maskRect, QPoint at)
{
    maskRect.Intersect(mask.bounds());
    const double opacity = colour.alphaF();
    colour.setAlpha(255);
    if (maskRect.IsEmpty())
        return true;
    const Zorpa::Detail::PointT<int> offset(at.x() - maskRect.x1, at.y() - maskRect.y1);
    IntRect target(maskRect.x1 + offset.x, maskRect.y1 + offset.y, maskRect.x2 + offset.x, maskRect.y2 + offset.y);
    target.Intersect(plane.Bounds());
    if (target.IsEmpty())
        return true;
    PixelFormat format;
    const std::vector<uint8_t> pixel = ColourPixel(plane, ColorExchange::FromQColor(colour), format);
    const bool hasAlpha = plane.HasChannel(kChannelAlpha);
    const float o = float(opacity);
    const uint32_t colours = plane.GetChannelMask(kColorChannelsMask);
    const ProcessingSource maskSource(&mask, offset);
    const float opacityClamped = o < 1.0f ? o : 1.0f;
    DataChannel* alpha = hasAlpha ? plane.GetChannelForWrite(kChannelAlpha) : nullptr;
    // The colour channels and a plane of the colour's sample each, made
    // before the bands run.
    std::vector<DataChannel*> channels;
    std::vector<DataChannel> uniforms;
    for (ChannelMaskIterator it(colours); !it.AtEnd(); it.Next()) {
        DataChannel* c = plane.GetChannelForWrite(it.index);
        if (!c)
            continue;
        const int pos = format.Position(it.index);
        DataChannel uniform(plane.Size(), c->type());
        if (pos >= 0)
            fillRect(uniform, uniform.bounds(), pixel.data() + format.Offset(pos));
        channels.push_back(c);
        uniforms.push_back(std::move(uniform));
    }
    // Band by band of tile rows, the colours first (they read the alpha as
    // it was), then the alpha.
    ForTileBands(target, [&](const IntRect& band) {
        Zorpa::JobsPool::SerialScope serial;
        for (size_t i = 0; i < channels.size(); ++i) {
            DataChannel* c = channels[i];
            const ProcessingSource colour(&uniforms[i]);
            if (alpha) {
                ProcessingPtr op = MakeProcessing_blend(c->type(), c->type(), alpha->type(), c->type(), mask.type());
                if (!op)
                    continue;
                op->SetOpacity(opacityClamped);
                ProcessChannels5(*op, ProcessingTarget(c, band), ProcessingSource(c), ProcessingSource(alpha), colour,
                                 maskSource);
            } else {
                ProcessingPtr op = MakeProcessing_ipol3(c->type(), c->type(), c->type(), mask.type());
                if (!op)
                    continue;
                op->SetOpacity(opacityClamped);
                ProcessChannels4(*op, ProcessingTarget(c, band), ProcessingSource(c), colour, maskSource);
            }
        }
        if (alpha) {
            ProcessingPtr op = MakeProcessing_alpha_blend(alpha->type(), alpha->type(), mask.type());
            if (op) {
                op->SetOpacity(opacityClamped);
                ProcessChannels3(*op, ProcessingTarget(alpha, band), ProcessingSource(alpha), maskSource);
            }
        }
    });
    return true;
}

bool ApplyMaskedTiles(const PixelPlane& src, PixelPlane& dst, IntRect srcRect, QPoint at,
                      const Zorpa::CMM::cProcessing::ptr_t& converter)
{
    if (!src.HasChannel(kChannelAlpha))
        return false;
    srcRect.Intersect(src.Bounds());
    if (srcRect.IsEmpty())
        return true;
    Zorpa::Detail::PointT<int> offset(at.x() - srcRect.x1, at.y() - srcRect.y1);
    IntRect target(srcRect.x1 + offset.x, srcRect.y1 + offset.y, srcRect.x2 + offset.x, srcRect.y2 + offset.y);
    target.Intersect(dst.Bounds());
    if (target.IsEmpty())
        return true;
    srcRect = IntRect(target.x1 - offset.x, target.y1 - offset.y, target.x2 - offset.x, target.y2 - offset.y);

    const PixelPlane* source = &src;
    PixelPlane converted;
    if (converter) {
        // The source rectangle converted into a plane laid out like dst, its
        // alpha copied as it is; it then starts at (0, 0).
        PixelFormat layout = dst.GetPixelFormat(kPlaneChannelsMask);
        if (!layout.HasChannel(kChannelAlpha))
            layout.AddChannel(kChannelAlpha, src.GetChannelType(kChannelAlpha));
        converted = PixelPlane(layout, QSize(srcRect.Width(), srcRect.Height()), dst.Profile());
        converted.ConvertRect(src, *converter, srcRect, QPoint(0, 0));
        converted.CopyRect(src, 1u << kChannelAlpha, srcRect, QPoint(0, 0));
        source = &converted;
        offset = Zorpa::Detail::PointT<int>(target.x1, target.y1);
    }
    const DataChannel* srcAlpha = source->GetChannel(kChannelAlpha);
    const ProcessingSource alphaSource(srcAlpha, offset);
    const uint32_t channels = dst.GetChannelMask(kPlaneChannelsMask) & ~(1u << kChannelAlpha);
    DataChannel* dstAlpha = dst.HasChannel(kChannelAlpha) ? dst.GetChannelForWrite(kChannelAlpha) : nullptr;
    // The colour channels both planes have, taken for writing before the
    // bands start.
    std::vector<std::pair<const DataChannel*, DataChannel*>> pairs;
    for (ChannelMaskIterator it(channels); !it.AtEnd(); it.Next()) {
        const DataChannel* s = source->GetChannel(it.index);
        DataChannel* d = s ? dst.GetChannelForWrite(it.index) : nullptr;
        if (d)
            pairs.emplace_back(s, d);
    }
    // Each piece composites its colour channels, which read the
    // destination's alpha, then that alpha.
    const auto composite = [&](const IntRect& band) {
        for (const auto& [s, d] : pairs) {
            ProcessingPtr op =
                dstAlpha ? MakeProcessing_blend(d->type(), d->type(), dstAlpha->type(), s->type(), srcAlpha->type())
                         : MakeProcessing_ipol3(d->type(), d->type(), s->type(), srcAlpha->type());
            if (!op)
                continue;
            op->SetOpacity(1.0f);
            if (dstAlpha)
                ProcessChannels5(*op, ProcessingTarget(d, band), ProcessingSource(d), ProcessingSource(dstAlpha),
                                 ProcessingSource(s, offset), alphaSource);
            else
                ProcessChannels4(*op, ProcessingTarget(d, band), ProcessingSource(d), ProcessingSource(s, offset),
                                 alphaSource);
        }
        if (!dstAlpha)
            return;
        ProcessingPtr op = MakeProcessing_alpha_blend(dstAlpha->type(), dstAlpha->type(), srcAlpha->type());
        if (!op)
            return;
        op->SetOpacity(1.0f);
        ProcessChannels3(*op, ProcessingTarget(dstAlpha, band), ProcessingSource(dstAlpha), alphaSource);
    };
    // Small work runs here in one piece; larger work in pieces of a tile row
    // by up to kPieceTiles tiles, taken by the threads as they come free.
    if (uint64_t(target.Width()) * uint64_t(target.Height()) < Zorpa::kMinChunkPixels) {
        composite(target);
        return true;
    }
    constexpr int kPieceTiles = 8;
    const int firstRow = target.y1 / kTile, rows = (target.y2 - 1) / kTile - firstRow + 1;
    const int firstColumn = target.x1 / kTile;
    const int pieces = ((target.x2 - 1) / kTile - firstColumn) / kPieceTiles + 1;
    Zorpa::JobsPool::ForEachPart(uint32_t(rows * pieces), [&](uint32_t part, uint32_t) {
        const int y = (firstRow + int(part) / pieces) * kTile;
        const int x = (firstColumn + int(part) % pieces * kPieceTiles) * kTile;
        IntRect band(x, y, x + kPieceTiles * kTile, y + kTile);
        band.Intersect(target);
        composite(band);
    });
    return true;
}

// ---- coverage painting ----------------------------------------------------

namespace {

// The coverage of pixel (x, y): the map's byte, the value where the bit
// map's bit is set (0 elsewhere), or the colour's alpha.
struct Coverage
{
    const uint8_t* map = nullptr;
    int stride = 0;
    int uniform = 0;
    const uint64_t* bits = nullptr;
    size_t wordsPerRow = 0;

    bool AnyIn(const IntRect& r) const
    {
        if (bits) {
            for (int y = r.y1; y < r.y2; ++y)
                if (BitsIn(y, r.x1, r.x2))
                    return true;
            return false;
        }
        if (!map)
            return uniform > 0;
        for (int y = r.y1; y < r.y2; ++y) {
            const uint8_t* row = map + size_t(y) * size_t(stride);
            int x = r.x1;
            for (; x + 8 <= r.x2; x += 8)
                if (Word(row + x))
                    return true;
            for (; x < r.x2; ++x)
                if (row[x])
                    return true;
        }
        return false;
    }
    // Calls put(x, m) for each pixel of row y in [x1, x2) with coverage
    // m > 0, from left to right. Maps are mostly zero where effects paint
    // edges and rims: zero coverage is passed over eight bytes (or 64 bits)
    // at a time.
    template <class Put>
    void Row(int y, int x1, int x2, Put&& put) const
    {
        if (bits) {
            const uint64_t* row = bits + size_t(y) * wordsPerRow;
            for (int x = x1; x < x2;) {
                const int end = std::min(x2, (x & ~63) + 64);
                uint64_t w = BitsFrom(row, x, end);
                for (; w; w &= w - 1)
                    put(x + __builtin_ctzll(w), uniform);
                x = end;
            }
            return;
        }
        if (!map) {
            for (int x = x1; x < x2; ++x)
                put(x, uniform);
            return;
        }
        const uint8_t* row = map + size_t(y) * size_t(stride);
        int x = x1;
        for (; x + 8 <= x2; x += 8) {
            if (!Word(row + x))
                continue;
            for (int k = 0; k < 8; ++k)
                if (row[x + k])
                    put(x + k, int(row[x + k]));
        }
        for (; x < x2; ++x)
            if (row[x])
                put(x, int(row[x]));
    }

private:
    static uint64_t Word(const uint8_t* p)
    {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    }
    // The bits of [x, end) of a row, bit 0 for x; end lies in x's word.
    static uint64_t BitsFrom(const uint64_t* row, int x, int end)
    {
        const uint64_t w = row[size_t(x) >> 6] >> (x & 63);
        return end - x < 64 ? w & ((uint64_t(1) << (end - x)) - 1) : w;
    }
    // Whether row y has a bit set in [x1, x2).
    bool BitsIn(int y, int x1, int x2) const
    {
        const uint64_t* row = bits + size_t(y) * wordsPerRow;
        for (int x = x1; x < x2;) {
            const int end = std::min(x2, (x & ~63) + 64);
            if (BitsFrom(row, x, end))
                return true;
            x = end;
        }
        return false;
    }
};

// Alpha a scaled by (255 - m) / 255: integer division truncating for 8 and
// 16 bits, exact for float.
template <class T>
void CutAlphaTile(T* a, const IntRect& w, int tx0, int ty0, const Coverage& cov)
{
    for (int y = w.y1; y < w.y2; ++y) {
        T* row = a + size_t(y - ty0) * kTile;
        cov.Row(y, w.x1, w.x2, [&](int x, int m) {
            T& v = row[x - tx0];
            if constexpr (std::is_same<T, float>::value)
                v = v * float(255 - m) / 255.0f;
            else
                v = T(uint32_t(v) * uint32_t(255 - m) / 255u);
        });
    }
}

// Colour channel c towards K with coverage m.
//  no alpha: c + m (K - c) / 255 (truncating toward zero for integers);
//  with alpha a (colour over the old alpha, the union of both as the new
//  alpha): 8-bit (a (255 - m) c / 255 + K m) / (a + m - a m / 255) with each
//  division truncated; 16-bit the same with M = 257 m in 65535 units; float
//  ((1 - t) a c + t K) / a', t = m / 255, a' = a + t - a t, skipped at a' = 0.
//  The 8-bit denominator is at least max(a, m) > 0 because a m / 255 never
//  exceeds min(a, m).
template <class T>
void PaintColourTile(T* c, const T* a, T K, const IntRect& w, int tx0, int ty0, const Coverage& cov)
{
    for (int y = w.y1; y < w.y2; ++y) {
        T* row = c + size_t(y - ty0) * kTile;
        const T* arow = a ? a + size_t(y - ty0) * kTile : nullptr;
        cov.Row(y, w.x1, w.x2, [&](int x, int m) {
            T& v = row[x - tx0];
            if constexpr (std::is_same<T, float>::value) {
                if (!arow) {
                    v = v + float(m) * (K - v) / 255.0f;
                } else {
                    const float t = float(m) / 255.0f;
                    const float av = arow[x - tx0];
                    const float an = av + t - av * t;
                    if (an != 0.0f)
                        v = ((1.0f - t) * av * v + t * K) / an;
                }
            } else if constexpr (std::is_same<T, uint8_t>::value) {
                if (!arow) {
                    v = T(int(v) + m * (int(K) - int(v)) / 255);
                } else {
                    const uint32_t av = arow[x - tx0];
                    const uint32_t num = av * uint32_t(255 - m) * v / 255u + uint32_t(K) * uint32_t(m);
                    const uint32_t den = av + uint32_t(m) - av * uint32_t(m) / 255u;
                    if (den)
                        v = T(std::min<uint32_t>(num / den, 255u));
                }
            } else {
                if (!arow) {
                    v = T(int64_t(v) + int64_t(m) * (int64_t(K) - int64_t(v)) / 255);
                } else {
                    const uint64_t av = arow[x - tx0];
                    const uint64_t M = 257u * uint64_t(m);
                    const uint64_t num = av * (65535u - M) * v / 65535u + uint64_t(K) * M;
                    const uint64_t den = av + M - av * M / 65535u;
                    if (den)
                        v = T(std::min<uint64_t>(num / den, 65535u));
                }
            }
        });
    }
}

// Alpha union: a + m - a m / 255 (8-bit), a + 257 m - a m / 255 (16-bit),
// a + t - a t (float).
template <class T>
void UniteAlphaTile(T* a, const IntRect& w, int tx0, int ty0, const Coverage& cov)
{
    for (int y = w.y1; y < w.y2; ++y) {
        T* row = a + size_t(y - ty0) * kTile;
        cov.Row(y, w.x1, w.x2, [&](int x, int m) {
            T& v = row[x - tx0];
            if constexpr (std::is_same<T, float>::value) {
                const float t = float(m) / 255.0f;
                v = v + t - v * t;
            } else if constexpr (std::is_same<T, uint8_t>::value) {
                v = T(std::min<uint32_t>(uint32_t(v) + uint32_t(m) - uint32_t(v) * uint32_t(m) / 255u, 255u));
            } else {
                v = T(std::min<uint32_t>(uint32_t(v) + 257u * uint32_t(m) - uint32_t(v) * uint32_t(m) / 255u, 65535u));
            }
        });
    }
}

template <class T>
void PaintTileTyped(PixelPlane& plane, int tile, const IntRect& w, const Coverage& cov, bool cutAlpha,
                    const std::vector<uint8_t>& pixel, const PixelFormat& format)
{
    const int tilesX = plane.TilesAcross();
    const int tx0 = (tile % tilesX) * kTile;
    const int ty0 = (tile / tilesX) * kTile;
    DataChannel* alpha = plane.GetChannel(kChannelAlpha);
    if (cutAlpha) {
        DataChannel::TileReadWrite aw(alpha, tile);
        CutAlphaTile<T>(aw.dataAs<T>(), w, tx0, ty0, cov);
        return;
    }
    {
        DataChannel::TileReadOnly ar;
        if (alpha)
            ar = DataChannel::TileReadOnly(alpha, tile);
        const T* a = alpha ? ar.dataAs<T>() : nullptr;
        for (ChannelMaskIterator it(plane.GetChannelMask(kColorChannelsMask)); !it.AtEnd(); it.Next()) {
            DataChannel* c = plane.GetChannel(it.index);
            if (!c || c->type() != SampleTraits<T>::kType)
                continue;
            DataChannel::TileReadWrite cw(c, tile);
            PaintColourTile<T>(cw.dataAs<T>(), a, ComponentOf<T>(pixel, format, it.index), w, tx0, ty0, cov);
        }
    }
    if (alpha) {
        // The integer union keeps full alpha full (v + m - v m / full with
        // v = full), so an opaque uniform tile stays shared.
        if constexpr (!std::is_same<T, float>::value) {
            T v{};
            if (alpha->isTileUniform(tile)) {
                alpha->tileValue(tile, &v);
                if (v == std::numeric_limits<T>::max())
                    return;
            }
        }
        DataChannel::TileReadWrite aw(alpha, tile);
        UniteAlphaTile<T>(aw.dataAs<T>(), w, tx0, ty0, cov);
    }
}

} // namespace

namespace {

bool PaintThrough(const Coverage& cov, bool cutAlpha, int border, PixelPlane& plane, const ColorExchange& colour,
                  IntRect rect)
{
    const int W = plane.Width();
    const int H = plane.Height();
    rect.Intersect(plane.Bounds());
    if (rect.IsEmpty())
        return true;
    // Every channel written is made private once, before the tile jobs.
    for (ChannelMaskIterator it(plane.GetChannelMask(kPlaneChannelsMask)); !it.AtEnd(); it.Next())
        if (it.index == kChannelAlpha || (!cutAlpha && (kColorChannelsMask & (1u << it.index))))
            plane.GetChannelForWrite(it.index);
    PixelFormat format;
    std::vector<uint8_t> pixel;
    if (!cutAlpha)
        pixel = ColourPixel(plane, colour, format);
    const int type = cutAlpha ? plane.GetChannelType(kChannelAlpha) : plane.GetCommonType();
    const int tx1 = rect.x1 / kTile, ty1 = rect.y1 / kTile;
    const int tx2 = std::max(tx1 + 1, (rect.x2 + kTile - 1) / kTile);
    const int ty2 = std::max(ty1 + 1, (rect.y2 + kTile - 1) / kTile);
    const int across = tx2 - tx1;
    const uint32_t count = uint32_t(across) * uint32_t(ty2 - ty1);
    const int tilesX = plane.TilesAcross();
    Zorpa::JobsPool::ParallelFor(
        0, count,
        [&](uint32_t first, uint32_t last) {
            for (uint32_t k = first; k < last; ++k) {
                const int tx = tx1 + int(k) % across;
                const int ty = ty1 + int(k) / across;
                IntRect w(tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile);
                w.Intersect(rect);
                if (w.IsEmpty())
                    continue;
                if (border >= 1 && !(w.x1 < border || w.x2 > W - border || w.y1 < border || w.y2 > H - border))
                    continue;
                if (!cov.AnyIn(w))
                    continue;
                const int tile = ty * tilesX + tx;
                switch (type) {
                case -1: PaintTileTyped<uint8_t>(plane, tile, w, cov, cutAlpha, pixel, format); break;
                case -2: PaintTileTyped<uint16_t>(plane, tile, w, cov, cutAlpha, pixel, format); break;
                case -3: PaintTileTyped<float>(plane, tile, w, cov, cutAlpha, pixel, format); break;
                default: break;
                }
            }
        },
        std::max(4u, Zorpa::PixelGrain(uint64_t(kTile) * kTile)));
    return true;
}

} // namespace

bool PaintColorCoverage(const uint8_t* coverage, bool cutAlpha, int border, PixelPlane& plane,
                        const ColorExchange& colour, IntRect rect)
{
    if (cutAlpha && !plane.HasChannel(kChannelAlpha))
        return false;
    if (plane.Width() <= 0 || plane.Height() <= 0)
        return true;
    Coverage cov;
    cov.map = coverage;
    cov.stride = plane.Width();
    if (!coverage) {
        const QColor q = colour.ToQColor();
        cov.uniform = q.alpha();
        if (cov.uniform <= 0)
            return true;
    }
    return PaintThrough(cov, cutAlpha, border, plane, colour, rect);
}

bool PaintColorBits(const uint64_t* bits, size_t wordsPerRow, uint8_t value, int border, PixelPlane& plane,
                    const ColorExchange& colour, IntRect rect)
{
    if (plane.Width() <= 0 || plane.Height() <= 0 || value == 0)
        return true;
    Coverage cov;
    cov.bits = bits;
    cov.wordsPerRow = wordsPerRow;
    cov.uniform = value;
    return PaintThrough(cov, false, border, plane, colour, rect);
}
