// The stroke kernel: for every pixel near the edge of the layer's alpha, the
// Euclidean distance to a sub-pixel estimate of the edge, turned into
// coverage with a one-pixel rim.
//
// Classes of a pixel (bits of the class buffer):
//   A: inner stroke: fully opaque (the band lies inside it);
//      outer stroke: fully transparent (the band lies in it);
//      centred stroke: fully transparent;
//   B: centred stroke only: fully opaque;
//   E: an edge pixel: not A with an A neighbour, or neither A nor B with a
//      B neighbour.
// An edge pixel's fraction a (its alpha) places the edge between it and its
// A (or B) neighbours: for the inner stroke at t = 1 - a towards the opaque
// side, for the outer stroke at t = a towards the transparent side, for the
// centred stroke half a pixel either way of the 0.5 crossing. From each edge
// pixel squared distances are spread along its row, its column and its four
// quadrants, each scan stopping before another edge pixel or just after it
// passed the band's outer end R; every pixel keeps the smallest it gets.
//
// The area is cut into blocks of at most 1024 x 1024 pixels, on the tile
// grid, each read with the margin its distances need; blocks run in
// parallel, each with buffers of its own from the pool.
#include "document/layereffects/ColorStroke.h"

#include "core/JobsPool.h"
#include "datastorage/Blur.h"
#include "datastorage/UpdateRegion.h"
#include "document/layereffects/EffectRender.h"
#include "document/layereffects/MaskBlur.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace Zorpa::Document {

using namespace EffectRender;

namespace {

constexpr uint8_t kA = 1, kB = 2, kE = 4;
constexpr float kCorner = 0.7853982f; // pi / 4

template <class T>
struct Sample;
template <>
struct Sample<uint8_t>
{
    static constexpr float max = 255.0f;
    static float Fraction(uint8_t v) { return float(v) / 255.0f; }
    static uint8_t Store(float c) { return uint8_t(std::clamp(int(c * 255.0f), 0, 255)); }
    static bool Full(uint8_t v) { return v == 255; }
};
template <>
struct Sample<uint16_t>
{
    static constexpr float max = 65535.0f;
    static float Fraction(uint16_t v) { return float(v) / 65535.0f; }
    static uint16_t Store(float c) { return uint16_t(std::clamp(int(c * 65535.0f), 0, 65535)); }
    static bool Full(uint16_t v) { return v == 65535; }
};
template <>
struct Sample<float>
{
    static constexpr float max = 1.0f;
    static float Fraction(float v) { return v; }
    static float Store(float c) { return c; }
    static bool Full(float v) { return v == 1.0f; }
};

struct BlockBuffers
{
    void* data = nullptr;
    uint8_t* cls = nullptr;
    float* dist = nullptr;
};

// One stroke over a block buffer of n x h pixels.
struct StrokeBlock
{
    int position;
    float s, R, R2;
    int rad;
    int n, h;
    uint8_t* cls;
    float* dist;

    // The class of (x, y); beyond the buffer A for outer and centred
    // strokes, nothing for an inner one (its buffer has a frame of zeros).
    uint8_t ClassAt(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= n || y >= h)
            return position == 0 ? 0 : kA;
        return cls[size_t(y) * size_t(n) + size_t(x)];
    }
    bool Free(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < n && y < h && !(cls[size_t(y) * size_t(n) + size_t(x)] & kE);
    }

    // The scans of ScanDistance from (x0, y0) towards (x1, y1), measured from
    // the edge point (x0 + bx, y0 + by). The distances are worked out from
    // whole-pixel steps and that offset, never from positions in the buffer:
    // a float position rounds by its size, and blocks of other origins (a
    // region cut otherwise) would round one distance apart.
    void Scan(int x0, int y0, float bx, float by, int x1, int y1) const
    {
        const int sx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
        const int sy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
        auto d2 = [&](int x, int y) {
            const float ex = float(x - x0) - bx, ey = float(y - y0) - by;
            return ex * ex + ey * ey;
        };
        auto keep = [&](int x, int y, float v) {
            float& f = dist[size_t(y) * size_t(n) + size_t(x)];
            if (v < f)
                f = v;
        };
        if (!sx && !sy) {
            keep(x0, y0, d2(x0, y0));
            return;
        }
        if (!sy) {
            for (int x = x0 + sx;; x += sx) {
                if (cls[size_t(y0) * size_t(n) + size_t(x)] & kE)
                    return;
                const float v = d2(x, y0);
                keep(x, y0, v);
                if (v > R2 || x == x1)
                    return;
            }
        }
        if (!sx) {
            for (int y = y0 + sy;; y += sy) {
                if (cls[size_t(y) * size_t(n) + size_t(x0)] & kE)
                    return;
                const float v = d2(x0, y);
                keep(x0, y, v);
                if (v > R2 || y == y1)
                    return;
            }
        }
        for (int x = x0 + sx;; x += sx) {
            for (int y = y0 + sy;; y += sy) {
                if (cls[size_t(y) * size_t(n) + size_t(x)] & kE)
                    return;
                const float v = d2(x, y);
                keep(x, y, v);
                if (v > R2 || y == y1)
                    break;
            }
            if (x == x1)
                return;
        }
    }

    template <class T>
    void Run(T* data, const std::atomic<int>* stop) const
    {
        using S = Sample<T>;
        const size_t count = size_t(n) * size_t(h);
        for (size_t i = 0; i < count; ++i) {
            const T v = data[i];
            uint8_t c = 0;
            if (position == 0)
                c = S::Full(v) ? kA : 0;
            else if (v == T(0))
                c = kA;
            else if (position == 1 && S::Full(v))
                c = kB;
            cls[i] = c;
            dist[i] = R2;
        }
        // Edge marking looks at A and B only, so marking in place is safe.
        for (int y = 0; y < h; ++y) {
            if (Stopped(stop))
                return;
            for (int x = 0; x < n; ++x) {
                uint8_t& c = cls[size_t(y) * size_t(n) + size_t(x)];
                if (c & kA)
                    continue;
                const uint8_t l = ClassAt(x - 1, y), r = ClassAt(x + 1, y), u = ClassAt(x, y - 1),
                              d = ClassAt(x, y + 1);
                const uint8_t any = uint8_t(l | r | u | d);
                if ((any & kA) || (!(c & kB) && (any & kB)))
                    c |= kE;
            }
        }
        for (int y = 0; y < h; ++y) {
            if (Stopped(stop))
                return;
            for (int x = 0; x < n; ++x) {
                const uint8_t c = cls[size_t(y) * size_t(n) + size_t(x)];
                if (c & kE)
                    Spread(x, y, c, S::Fraction(data[size_t(y) * size_t(n) + size_t(x)]));
            }
        }
        for (size_t i = 0; i < count; ++i) {
            const float d = std::sqrt(dist[i]);
            const uint8_t c = cls[i];
            float cov = 1.0f;
            if (position == 1) {
                if (c & (kA | kB | kE))
                    cov = d <= s - 0.5f ? 1.0f : (d < R ? R - d : 0.0f);
            } else if (c & kA) {
                cov = d <= s - 1.0f ? 1.0f : (d < s ? s - d : 0.0f);
            }
            data[i] = S::Store(cov);
        }
    }

    // The edge point of edge pixel (x, y) and the scans from it.
    void Spread(int x, int y, uint8_t self, float a) const
    {
        const uint8_t l = ClassAt(x - 1, y), r = ClassAt(x + 1, y), u = ClassAt(x, y - 1), d = ClassAt(x, y + 1);
        float dx = 0, dy = 0, cx, cy;
        if (position != 1) {
            const float t = position == 0 ? 1.0f - a : a;
            if (l & kA)
                dx = -t;
            if (r & kA)
                dx = t;
            if (u & kA)
                dy = -t;
            if (d & kA)
                dy = t;
            const bool corner = std::fabs(dx) > 0.000001f && std::fabs(dy) > 0.000001f;
            cx = corner ? dx * kCorner : dx;
            cy = corner ? dy * kCorner : dy;
        } else {
            if (self & kB) {
                if (l & kA)
                    dx = -0.5f;
                if (r & kA)
                    dx = 0.5f;
                if (u & kA)
                    dy = -0.5f;
                if (d & kA)
                    dy = 0.5f;
            } else {
                if (l & kA)
                    dx = 0.5f - a;
                else if (l & kB)
                    dx = a - 0.5f;
                if (r & kA)
                    dx = a - 0.5f;
                else if (r & kB)
                    dx = 0.5f - a;
                if (u & kA)
                    dy = 0.5f - a;
                else if (u & kB)
                    dy = a - 0.5f;
                if (d & kA)
                    dy = a - 0.5f;
                else if (d & kB)
                    dy = 0.5f - a;
            }
            cx = dx;
            cy = dy;
        }
        const int wx0 = std::max(x - rad, 0), wx1 = std::min(x + rad, n - 1);
        const int wy0 = std::max(y - rad, 0), wy1 = std::min(y + rad, h - 1);
        Scan(x, y, cx, cy, x, y);
        if (Free(x - 1, y))
            Scan(x, y, dx, 0.0f, wx0, y);
        if (Free(x + 1, y))
            Scan(x, y, dx, 0.0f, wx1, y);
        if (Free(x, y - 1))
            Scan(x, y, 0.0f, dy, x, wy0);
        if (Free(x, y + 1))
            Scan(x, y, 0.0f, dy, x, wy1);
        const float qx = cx, qy = cy;
        if (Free(x, y - 1) && Free(x - 1, y) && Free(x - 1, y - 1))
            Scan(x, y, qx, qy, wx0, wy0);
        if (Free(x + 1, y) && Free(x, y - 1) && Free(x + 1, y - 1))
            Scan(x, y, qx, qy, wx1, wy0);
        if (Free(x, y + 1) && Free(x - 1, y) && Free(x - 1, y + 1))
            Scan(x, y, qx, qy, wx0, wy1);
        if (Free(x + 1, y) && Free(x, y + 1) && Free(x + 1, y + 1))
            Scan(x, y, qx, qy, wx1, wy1);
    }
};

// Blocks of at most 1024 x 1024 pixels covering area, cut on the 64 grid so
// that no two blocks write one tile.
std::vector<Rect> CutBlocks(const Rect& area)
{
    std::vector<Rect> out;
    const int gx = area.x1 & ~63, gy = area.y1 & ~63;
    auto side = [](int extent) {
        const int n = (extent + 1023) / 1024;
        return n ? ((extent + n - 1) / n + 63) & ~63 : 1024;
    };
    const int bw = side(area.x2 - gx), bh = side(area.y2 - gy);
    for (int y = gy; y < area.y2; y += bh)
        for (int x = gx; x < area.x2; x += bw) {
            const Rect b = Rect(x, y, x + bw, y + bh).Intersected(area);
            if (!b.IsEmpty())
                out.push_back(b);
        }
    return out;
}

int Workers(size_t blocks)
{
    int threads = JobsPool::ThreadCount();
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    return int(std::min<size_t>(blocks, size_t(threads) + 1));
}

template <class T>
void StrokeOfType(const StrokeParams& p, const StrokeGeometry& g, const RectList& work, const Rect& area,
                  const DataChannel& alpha, DataChannel& coverage, const std::atomic<int>* stop, BlendPool& pool)
{
    const std::vector<Rect> blocks = CutBlocks(area);
    const Rect bounds = alpha.bounds();
    const int frame = p.position == 0 ? 2 : 0;
    uint64_t most = 0;
    for (const Rect& b : blocks) {
        const Rect ext = Rect(b.x1 - g.margin, b.y1 - g.margin, b.x2 + g.margin, b.y2 + g.margin).Intersected(bounds);
        most = std::max<uint64_t>(most, uint64_t(ext.Width() + frame) * uint64_t(ext.Height() + frame));
    }
    const int workers = Workers(blocks.size());
    std::vector<BlockBuffers> buffers(static_cast<size_t>(workers));
    for (int k = 0; k < workers; ++k) {
        const QString tag = k ? QString::number(k) : QString();
        buffers[size_t(k)].data = pool.GetBuffer<T>(QStringLiteral("Data_buf") + tag, most, true);
        buffers[size_t(k)].cls = pool.GetBuffer<uint8_t>(QStringLiteral("Mask_buf") + tag, most, true);
        buffers[size_t(k)].dist = pool.GetBuffer<float>(QStringLiteral("Float_buf") + tag, most, true);
        if (!buffers[size_t(k)].data || !buffers[size_t(k)].cls || !buffers[size_t(k)].dist)
            return; // no memory for the block buffers: nothing is drawn
    }
    auto job = [&](uint32_t first, uint32_t last) {
        JobsPool::SerialScope serial;
        for (uint32_t k = first; k < last; ++k) {
            const BlockBuffers& buf = buffers[k];
            for (size_t i = k; i < blocks.size(); i += size_t(workers)) {
                if (Stopped(stop))
                    return;
                const Rect& b = blocks[i];
                const Rect ext =
                    Rect(b.x1 - g.margin, b.y1 - g.margin, b.x2 + g.margin, b.y2 + g.margin).Intersected(bounds);
                const int n = ext.Width() + frame, h = ext.Height() + frame;
                const int ox = ext.x1 - frame / 2, oy = ext.y1 - frame / 2;
                T* data = static_cast<T*>(buf.data);
                if (frame)
                    std::fill(data, data + size_t(n) * size_t(h), T(0));
                DataStorage::getData(alpha, ext, data + size_t(frame / 2) * size_t(n) + size_t(frame / 2),
                                     unsigned(size_t(n) * sizeof(T)));
                const StrokeBlock sb{p.position, g.s, g.R, g.R * g.R, g.rad, n, h, buf.cls, buf.dist};
                sb.Run(data, stop);
                if (Stopped(stop))
                    return;
                DataStorage::setData(coverage, b, data + size_t(b.y1 - oy) * size_t(n) + size_t(b.x1 - ox),
                                     unsigned(size_t(n) * sizeof(T)));
            }
        }
    };
    if (workers <= 1)
        job(0, 1);
    else
        JobsPool::ParallelFor(0, uint32_t(workers), job, 1, workers);
    (void)work;
}

} // namespace

StrokeGeometry StrokeGeometryOf(const StrokeParams& p)
{
    StrokeGeometry g;
    g.s = p.position == 1 ? float(p.size) * 0.5f : float(p.size);
    g.R = g.s + 0.5f;
    g.rad = RoundHalfAwaySaturated(double(g.R)) + 1;
    if (p.smooth > 0) {
        DataStorage::BoxBlurParams box;
        DataStorage::boxBlurSetup(float(p.smooth) / 3.0f, 3, box);
        g.blur = std::max(p.smooth, 3 * box.radius);
    }
    g.margin = g.rad + 1 + g.blur;
    return g;
}

void RenderStroke(const StrokeParams& p, const DataStorage::UpdateRegion& region, const DataChannel& alpha,
                  PixelPlane& target, Rect& rect, const std::atomic<int>* stop, BlendPool& pool)
{
    const StrokeGeometry g = StrokeGeometryOf(p);
    const Rect bounds = alpha.bounds();
    rect = Rect(rect.x1 - g.margin, rect.y1 - g.margin, rect.x2 + g.margin, rect.y2 + g.margin);
    rect.Intersect(bounds);
    if (rect.IsEmpty() || p.position < 0 || p.position > 2)
        return;
    const RectList work = Clipped(Clipped(region.AllRects(), rect), target.Bounds());
    if (work.IsEmpty())
        return;
    const int type = alpha.type();
    if (type != DataStorage::kChannelU8 && type != DataStorage::kChannelU16 && type != DataStorage::kChannelFloat)
        return;
    // The coverage is needed wherever the softening reads around work.
    const Rect area = Clipped(Grown(work, g.blur), bounds).BoundingRect();
    PixelPlane& plane = *pool.GetPlane(QStringLiteral("stroke_pp"), type, alpha.size(), 1u << 13, true);
    DataChannel& coverage = *plane.GetChannelForWrite(13);
    switch (type) {
    case DataStorage::kChannelU8: StrokeOfType<uint8_t>(p, g, work, area, alpha, coverage, stop, pool); break;
    case DataStorage::kChannelU16: StrokeOfType<uint16_t>(p, g, work, area, alpha, coverage, stop, pool); break;
    default: StrokeOfType<float>(p, g, work, area, alpha, coverage, stop, pool); break;
    }
    if (Stopped(stop))
        return;
    if (p.smooth > 0) {
        if (!BlurMaskExact(coverage, work.BoundingRect(), area, float(p.smooth) / 3.0f, stop))
            return;
    }
    FillColour(target, p.colour, region.Mask(), work);
    if (Stopped(stop))
        return;
    CopyToAlpha(target, coverage, work, 0, 0);
}

} // namespace Zorpa::Document
