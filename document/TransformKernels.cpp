// Single-channel resampling of transforms (nearest, bilinear, bicubic) and
// the destination geometry on the tile grid.
//
// The walk is per 64 x 64 destination tile: the tile's source rectangle
// (plus the filter's margin) is copied into a scratch buffer that lives for
// the whole call, optionally box-reduced, and the tile part is computed into
// a second scratch buffer and written with one setData. Uniform source
// regions become uniform destination tiles without per-pixel work.
//
// Border pixels (those whose taps leave the source) clamp their taps and
// blend with the outside value by how much of their footprint lies inside
// the source, so a transformed edge is antialiased instead of smeared.
#include "document/TransformKernels.h"

#include "document/TransformKernelsDetail.h"

#include "datastorage/Progress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::ProgressData;

namespace TransformDetail {

// Derives the per-call scales from the inverse of M: a forward scale of 0.25 means one destination
// pixel spans 1 / 0.25 = 4 source pixels, so gx = 4 and, for a filter that reduces, cx = 4. A
// perspective M has no single scale, so it keeps the defaults and is never pre-reduced.
Setup MakeSetup(const ProjectiveMatrix& m, bool reduces)
{
    Setup s;
    s.m = m;
    s.f = m;
    if (!s.f.Invert())
        s.f = ProjectiveMatrix();
    s.affine = IsAffine(m);
    if (s.affine) {
        double sx, sy;
        s.f.UnitScales(sx, sy);
        // A scale of practically zero would divide by zero, so it counts as a footprint of one
        // pixel.
        const double gx = std::fabs(sx) <= kEps ? 1 : 1 / sx;
        const double gy = std::fabs(sy) <= kEps ? 1 : 1 / sy;
        s.gx = float(gx);
        s.gy = float(gy);
        if (reduces) {
            // The cap keeps the conversion to int in range. Truncation means a footprint of 2.5
            // gives cells of 2 and one of 1.9 gives no reduction on that axis.
            const int tx = int(std::min(std::fabs(gx), 1e6)), ty = int(std::min(std::fabs(gy), 1e6));
            s.cx = std::max(1, tx);
            s.cy = std::max(1, ty);
            // One axis is enough to switch reduction on; the other then keeps cells of 1 when its
            // own footprint is below 2.
            s.reduce = tx >= 2 || ty >= 2;
            if (!s.reduce)
                s.cx = s.cy = 1;
        }
    }
    return s;
}

RectI AlignToCells(const RectI& r, int cx, int cy)
{
    // C++ remainders take the sign of v, hence the second modulo. With v = -3 and c = 4 the rest
    // is 1, so down gives -4 and up gives 0; a multiple of c stays where it is in both.
    auto down = [](int v, int c) { return v - (((v % c) + c) % c); };
    auto up = [](int v, int c) {
        const int rest = ((v % c) + c) % c;
        return rest > 0 ? v + (c - rest) : v;
    };
    return RectI(down(r.x1, cx), down(r.y1, cy), up(r.x2, cx), up(r.y2, cy));
}

// Treats the footprint as a box gx by gy around (X, Y) and multiplies the inside shares of the two
// axes, so a corner pixel that is 0.75 inside across and 0.5 inside down gets 0.375.
float Coverage(const Setup& s, int x, int y, double X, double Y, int W, int H)
{
    float gx = s.gx, gy = s.gy;
    if (!s.affine) {
        double ax, ay, bx, by;
        // Under perspective the footprint changes from pixel to pixel, so it is measured as the
        // distance to the mapped centres of the right and lower neighbours, capped at one source
        // pixel.
        s.m.Map(x + 1.5, y + 0.5, ax, ay);
        s.m.Map(x + 0.5, y + 1.5, bx, by);
        gx = float(std::min(1.0, std::hypot(ax - X, ay - Y)));
        gy = float(std::min(1.0, std::hypot(bx - X, by - Y)));
    }
    auto cover = [](float p, float g, float size) {
        // A footprint of zero, or one that is NaN, counts as fully covered, which also keeps the
        // divisions below from dividing by zero.
        if (!(g > 0))
            return 1.0f;
        float over = 0;
        // With p = 0.25 and g = 1 the footprint starts at -0.25, so over is 0.25 and the coverage
        // 0.75.
        if (p + g / 2 > size)
            over = (p + g / 2 - size) / g;
        else if (p - g / 2 < 0)
            over = (g / 2 - p) / g;
        return 1 - std::clamp(over, 0.0f, 1.0f);
    };
    return cover(float(X), gx, float(W)) * cover(float(Y), gy, float(H));
}

} // namespace TransformDetail

using TransformDetail::Coverage;
using TransformDetail::IsAffine;
using TransformDetail::kEps;
using TransformDetail::MakeSetup;
using TransformDetail::Setup;

namespace {

// Coordinates beyond this are treated as unreachable instead of overflowing int.
constexpr double kLimit = double(1 << 29);

template <class T>
struct TypeRules
{
    static constexpr bool kInteger = std::is_integral_v<T>;
    static constexpr float kMax = kInteger ? float(std::numeric_limits<T>::max()) : 1.0f;
};

// Half away from zero for integers, clamped to the type's range; floats as
// they are unless clamped to [0, 1].
template <class T>
T Store(float v, bool clampFloat)
{
    if constexpr (std::is_integral_v<T>) {
        if (!(v > 0))
            return 0; // NaN too
        // v is positive here, so floor(v + 0.5) rounds halves up: 127.5 becomes 128.
        const float r = std::floor(v + 0.5f);
        // The limit is tested before the cast because converting a float outside T's range is
        // undefined; a bicubic overshoot of 300 stores 255 in an 8-bit channel.
        return r >= TypeRules<T>::kMax ? T(TypeRules<T>::kMax) : T(r);
    } else {
        if (clampFloat)
            return T(std::clamp(v, 0.0f, 1.0f));
        return T(v);
    }
}

void MapPoint(const ProjectiveMatrix& m, double x, double y, double& ox, double& oy) { m.Map(x, y, ox, oy); }

// Widens an edge by the smallest possible step, so that floor and ceil of a zero-width range on an
// integer still enclose one pixel: 5 to 5 becomes pixel 5 up to 6.
double NextUp(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }

// Keys' cubic convolution with a = -0.75.
inline float Keys(float d)
{
    // The weight is 1 at distance 0 and 0 at 1 and 2, so a sample on a pixel centre returns that
    // pixel. Halfway between two pixels the four weights are -0.09375, 0.59375, 0.59375 and
    // -0.09375, which sum to 1; the negative ones let results overshoot the source's range.
    d = std::fabs(d);
    if (d <= 1)
        return (1.25f * d - 2.25f) * d * d + 1;
    if (d < 2)
        return ((-0.75f * d + 3.75f) * d - 6) * d + 3;
    return 0;
}

enum class Filter { Nearest, Bilinear, Bicubic };

// The tiles of one single-channel call: a tile part whose source block is
// uniform takes its value, any other is sampled pixel by pixel from the
// block (pre-reduced when the filter shrinks by 2 or more).
template <class T, Filter F>
class ChannelResampler
{
public:
    // Source, destination and setup are held by reference and must outlive the object; RunChannel
    // uses it as a temporary inside the call that owns the setup.
    ChannelResampler(const DataChannel& source, DataChannel& dest, const RectI& fallback, const Setup& s, T outside,
                     bool clampFloat)
        : m_source(source), m_dest(dest), m_fallback(fallback), m_s(s), m_outside(outside), m_clampFloat(clampFloat),
          m_W(source.width()), m_H(source.height()), m_srcBounds(0, 0, m_W, m_H)
    {}

    // The walk skips tiles whose source rectangle misses the source, so the destination must
    // already hold the outside value there; RunChannel fills it first.
    bool Run(const RectI& dstRect, ProgressData* progress)
    {
        return TransformDetail::WalkDestinationTiles(
            dstRect, m_fallback, m_srcBounds, m_s, progress,
            [this](const RectI& part, const RectI& srcR, int tx, int ty) { Tile(part, srcR, tx, ty); });
    }

private:
    void Tile(const RectI& part, const RectI& srcR, int tx, int ty)
    {
        const int margin = F == Filter::Nearest ? 1 : 1;
        // The margin is counted in source pixels, so a filter's reach in cells is multiplied by
        // the cell size: bicubic with cells of 3 needs 6 pixels on each side.
        const int mx = F == Filter::Bicubic ? 2 * m_s.cx : (F == Filter::Bilinear ? m_s.cx : margin);
        const int my = F == Filter::Bicubic ? 2 * m_s.cy : (F == Filter::Bilinear ? m_s.cy : margin);
        RectI ex(srcR.x1 - mx, srcR.y1 - my, srcR.x2 + mx, srcR.y2 + my);
        // Cells are aligned to the source grid and not to the tile's own block, so neighbouring
        // tiles average the same pixels and no seam appears between them.
        if (m_s.reduce)
            ex = TransformDetail::AlignToCells(ex, m_s.cx, m_s.cy);
        T value{};
        const int ts = DataChannel::kTileSize;
        const bool wholeTile = part.Width() == ts && part.Height() == ts;
        // The margin is part of the test, so that neighbours read by the filter are uniform too. A
        // block that leaves the source is excluded because its pixels may have to blend with the
        // outside value.
        if (m_srcBounds.Contains(ex) && m_source.isUniformRect(ex, &value)) {
            // A whole tile can be set as one value, with the shift turning pixels into tile
            // indices (128 becomes 2). A partial tile must leave the pixels beyond the part alone,
            // so it is filled as a rectangle.
            if (wholeTile)
                m_dest.setTileValue(m_dest.tileIndex(tx >> 6, ty >> 6), &value);
            else
                DataStorage::fillRect(m_dest, part, &value);
            return;
        }
        // The clipped block is never empty: the walk only passes a srcR that meets the source, and
        // ex contains srcR. Filtered's clamping of taps depends on that.
        FetchBlock(ex.Intersected(m_srcBounds));
        const int pw = part.Width(), ph = part.Height();
        // Presetting the outside value lets the samplers simply return, and the loop continue, for
        // a pixel that reaches no source.
        m_out.assign(size_t(pw) * size_t(ph), m_outside);
        for (int y = 0; y < ph; ++y) {
            T* row = m_out.data() + size_t(y) * size_t(pw);
            for (int x = 0; x < pw; ++x) {
                const int dx = part.x1 + x, dy = part.y1 + y;
                double X, Y;
                MapPoint(m_s.m, dx + 0.5, dy + 0.5, X, Y);
                // A perspective division on the horizon gives infinity or NaN, which must not
                // reach the integer conversions in the samplers.
                if (!std::isfinite(X) || !std::isfinite(Y))
                    continue;
                if constexpr (F == Filter::Nearest)
                    Nearest(row[x], X, Y);
                else
                    Filtered(row[x], dx, dy, X, Y);
            }
        }
        DataStorage::setData(m_dest, part, m_out.data(), unsigned(pw * int(sizeof(T))));
    }

    void FetchBlock(const RectI& clip)
    {
        // The origin stays in source pixels throughout, while the size switches to cells after a
        // reduction; Filtered converts between the two with cx and cy. Clipping at 0 keeps the
        // block's start on a cell boundary.
        m_bx0 = clip.x1;
        m_by0 = clip.y1;
        m_bw = clip.Width();
        m_bh = clip.Height();
        m_buffer.resize(size_t(m_bw) * size_t(m_bh));
        DataStorage::getData(m_source, clip, m_buffer.data(), unsigned(m_bw * int(sizeof(T))));
        if (m_s.reduce) {
            boxReduceInPlace<T>(m_s.cx, m_s.cy, m_bw, m_bh, m_buffer.data(), m_scratch);
            // Rounded up like the reduction itself, which packs its rows at this new width: 10
            // pixels in cells of 4 become 3 cells. It has to follow the reduction, which needs the
            // unreduced size.
            m_bw = (m_bw + m_s.cx - 1) / m_s.cx;
            m_bh = (m_bh + m_s.cy - 1) / m_s.cy;
        }
    }

    void Nearest(T& out, double X, double Y) const
    {
        auto rnd = [](double v) { return v < 0 ? v - 0.5 : v + 0.5; };
        // The cast to int below truncates, which completes the rounding: X = 2.3 gives 1.8, then
        // 2.3, then pixel 2, while X = -0.2 gives -0.7, then -1.2, then -1, which lies outside.
        const double ri = rnd(X - 0.5), rj = rnd(Y - 0.5);
        // Checked while still double, since a larger value would overflow the conversion to int.
        if (ri < -1e9 || ri > 1e9 || rj < -1e9 || rj > 1e9)
            return;
        // Indexing the block by source pixels works because RunChannel sets up the nearest filter
        // without reduction.
        const int i = int(ri) - m_bx0, j = int(rj) - m_by0;
        if (i >= 0 && i < m_bw && j >= 0 && j < m_bh)
            out = m_buffer[size_t(j) * size_t(m_bw) + size_t(i)];
    }

    // Bilinear or bicubic; a border pixel blends with the outside value by
    // its coverage.
    void Filtered(T& out, int dx, int dy, double X, double Y) const
    {
        const int bw = m_bw, bh = m_bh;
        // Beyond one cell from the source the preset outside value stands. Testing this in double
        // also bounds the values that are converted to int below.
        if (X < -m_s.cx || X > m_W + m_s.cx || Y < -m_s.cy || Y > m_H + m_s.cy)
            return;
        // Block k of a reduced buffer has its centre at source
        // bx0 + k cx + cx / 2.
        const float u = float((X - m_bx0) / m_s.cx - 0.5);
        const float v = float((Y - m_by0) / m_s.cy - 0.5);
        const float fu = std::floor(u), fv = std::floor(v);
        const int x0 = int(fu), y0 = int(fv);
        const float fx = u - fu, fy = v - fv;
        if (x0 < -1 || x0 > bw || y0 < -1 || y0 > bh)
            return;
        // Repeats the block's edge pixel for taps beyond it, so reads stay inside the buffer.
        auto tap = [&](int i, int j) {
            i = std::clamp(i, 0, bw - 1);
            j = std::clamp(j, 0, bh - 1);
            return float(m_buffer[size_t(j) * size_t(bw) + size_t(i)]);
        };
        float val;
        bool border;
        if constexpr (F == Filter::Bilinear) {
            // Border is judged against the copied block, which may end well inside the source.
            // There Coverage returns 1 and the blend below changes nothing.
            border = !(x0 >= 0 && x0 < bw - 1 && y0 >= 0 && y0 < bh - 1);
            // With fx = 0.25 and fy = 0.5 the weights of a, b, c and d are 0.375, 0.125, 0.375 and
            // 0.125.
            const float a = tap(x0, y0), b = tap(x0 + 1, y0), c = tap(x0, y0 + 1), d = tap(x0 + 1, y0 + 1);
            val = (1 - fx) * (1 - fy) * a + fx * (1 - fy) * b + (1 - fx) * fy * c + fx * fy * d;
        } else {
            border = x0 < 1 || x0 >= bw - 2 || y0 < 1 || y0 >= bh - 2;
            // The four taps run from x0 - 1 to x0 + 2, at these distances from the sample. The
            // kernel is separable, so each row is summed with wx and the row sums are then
            // weighted by wy.
            const float wx[4] = {Keys(1 + fx), Keys(fx), Keys(1 - fx), Keys(2 - fx)};
            const float wy[4] = {Keys(1 + fy), Keys(fy), Keys(1 - fy), Keys(2 - fy)};
            val = 0;
            for (int r = 0; r < 4; ++r) {
                float acc = 0;
                for (int c = 0; c < 4; ++c)
                    acc += wx[c] * tap(x0 - 1 + c, y0 - 1 + r);
                val += wy[r] * acc;
            }
        }
        if (border) {
            // A value of 200 with coverage 0.75 over an outside value of 0 gives 150.
            const float cov = Coverage(m_s, dx, dy, X, Y, m_W, m_H);
            val = (1 - cov) * float(m_outside) + cov * val;
        }
        // Only bicubic weights can be negative and overshoot, so the float clamp matters for that
        // filter alone; integer types are limited in Store anyway.
        out = Store<T>(val, F == Filter::Bicubic && m_clampFloat);
    }

    const DataChannel& m_source;
    DataChannel& m_dest;
    const RectI m_fallback;
    const Setup& m_s;
    const T m_outside;
    const bool m_clampFloat;
    // Declared before m_srcBounds, whose initializer reads both; members are initialized in
    // declaration order.
    const int m_W, m_H;
    const RectI m_srcBounds;
    // The tile's source block: m_bw x m_bh from (m_bx0, m_by0), in
    // reduction cells once reduced.
    std::vector<T> m_buffer;
    // Member buffers keep their capacity from tile to tile, which avoids an allocation for each
    // one.
    std::vector<T> m_out;
    std::vector<float> m_scratch;
    int m_bx0 = 0, m_by0 = 0, m_bw = 0, m_bh = 0;
};

// Tries the cheap outcomes first (nothing to write, no source in reach, uniform source) and only
// then walks the tiles. The result is false only when the walk was cancelled.
template <class T, Filter F>
bool RunChannel(const DataChannel& source, DataChannel& dest, const RectI& fallback, const RectI& dstRectIn,
                const ProjectiveMatrix& m, ProgressData* progress, T outside, bool clampFloat)
{
    RectI dstRect = dstRectIn.Intersected(RectI(0, 0, dest.width(), dest.height()));
    if (dstRect.IsEmpty())
        return true;
    DataStorage::ProgressRangeGuard range(progress);

    const Setup s = MakeSetup(m, F != Filter::Nearest);
    const RectI srcBounds(0, 0, source.width(), source.height());
    const RectI whole = TransformSourceRect(dstRect, fallback, s.m, s.f);
    const RectI wholeClipped = whole.Intersected(srcBounds);
    // Nothing in the destination reaches the source, so one fill is the whole result.
    if (wholeClipped.IsEmpty()) {
        DataStorage::fillRect(dest, dstRect, &outside);
        return true;
    }
    T uniform{};
    if (srcBounds.Contains(whole) && source.isUniformRect(whole, &uniform)) {
        DataStorage::fillRect(dest, dstRect, &uniform);
        if (progress && F != Filter::Bilinear) {
            progress->SetTotal(1);
            progress->Step();
        }
        return true;
    }
    // The walk steps by the area of each part, so the total is the area too, capped because a
    // 65536 x 65536 rectangle has 2^32 pixels, more than an int holds.
    if (progress)
        progress->SetTotal(int(std::min<int64_t>(dstRect.Area(), std::numeric_limits<int>::max())));
    // Tiles that the walk skips are never written again, so this fill is their final content.
    DataStorage::fillRect(dest, dstRect, &outside);
    return ChannelResampler<T, F>(source, dest, fallback, s, outside, clampFloat).Run(dstRect, progress);
}

} // namespace

// All four corners are mapped because a rotation can put each side of the box on a different
// corner; the first corner seeds the box, so the initial zeros do not count.
RectD MapRect(const ProjectiveMatrix& m, const RectD& r)
{
    const double xs[4] = {r.x1, r.x2, r.x2, r.x1}, ys[4] = {r.y1, r.y1, r.y2, r.y2};
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        double x, y;
        m.Map(xs[i], ys[i], x, y);
        if (i == 0) {
            x0 = x1 = x;
            y0 = y1 = y;
        } else {
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    return RectD(x0, y0, x1, y1);
}

// Here m maps source to destination, the opposite direction of the matrix the channel kernels
// take.
TransformDestination TransformDestinationRect(const RectI& sourceRect, const ProjectiveMatrix& m)
{
    TransformDestination d;
    if (sourceRect.IsEmpty()) {
        // No content (an all-zero mask gives an inverted rectangle): nothing
        // to resample; the data's corner just follows the matrix.
        double x, y;
        m.Map(0, 0, x, y);
        if (std::isfinite(x) && std::isfinite(y))
            d.origin = QPointF(x, y);
        return d;
    }
    const RectD mapped = MapRect(m, RectD(sourceRect.x1, sourceRect.y1, sourceRect.x2, sourceRect.y2));
    // Absorbs rounding noise from the matrix: a right edge at 10.0000004 becomes 10, where ceil
    // would otherwise add a column.
    auto snap = [](double v) {
        const double r = std::round(v);
        return std::fabs(v - r) <= kEps ? r : v;
    };
    double x0 = snap(mapped.x1), y0 = snap(mapped.y1), x1 = snap(mapped.x2), y1 = snap(mapped.y2);
    if (x1 == x0)
        x1 = NextUp(x1);
    if (y1 == y0)
        y1 = NextUp(y1);
    // Far-away or non-finite results give an empty rectangle instead of an
    // overflowing int conversion.
    if (!(std::fabs(x0) < kLimit && std::fabs(y0) < kLimit && std::fabs(x1) < kLimit && std::fabs(y1) < kLimit))
        return d;
    d.pixels = RectI(int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1)));
    d.size = QSize(d.pixels.Width(), d.pixels.Height());
    // The origin is taken after snapping: an edge a hair below an integer
    // would otherwise floor to the pixel above the snapped rectangle and put
    // the data one row or column away from where the kernel wrote it.
    d.origin = QPointF(x0, y0);
    // Masking with 63 also works for negative positions: -10 gives an offset of 54 from -64. For
    // x0 = 70.25 the offset is 6, the width grows by 6 and the origin becomes 64.25, keeping the
    // fraction.
    const int fx = int(std::floor(d.origin.x())), fy = int(std::floor(d.origin.y()));
    if ((fx & 63) || (fy & 63)) {
        d.size += QSize(fx & 63, fy & 63);
        d.offset = QPoint(fx & 63, fy & 63);
        d.origin = QPointF(d.origin.x() - fx + (fx & ~63), d.origin.y() - fy + (fy & ~63));
    }
    return d;
}

void SnapTranslation(ProjectiveMatrix& m)
{
    // The comparison is exact, so even a tiny scale or rotation leaves the matrix alone. Floor
    // moves towards negative infinity: 2.7 becomes 2 and -0.5 becomes -1.
    if (m.m11 == 1 && m.m12 == 0 && m.m13 == 0 && m.m21 == 0 && m.m22 == 1 && m.m23 == 0 && m.m33 == 1) {
        m.dx = std::floor(m.dx);
        m.dy = std::floor(m.dy);
    }
}

// For each edge the two remaining corners must lie on the same side of its line. The crossed order
// (0,0), (1,1), (1,0), (0,1) fails at its first edge with cross products -1 and 1.
bool IsConvexQuad(const QPointF c[4])
{
    for (int i = 0; i < 4; ++i) {
        const QPointF a = c[i], b = c[(i + 1) % 4];
        int sign = 0;
        for (int k = 2; k < 4; ++k) {
            const QPointF p = c[(i + k) % 4];
            const double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
            const int sg = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
            // A corner on the edge's line takes no side, so quadrilaterals with collinear or
            // coinciding corners still pass.
            if (sg == 0)
                continue;
            if (sign == 0)
                sign = sg;
            else if (sg != sign)
                return false;
        }
    }
    return true;
}

RectI TransformSourceRect(const RectI& dst, const RectI& fallback, const ProjectiveMatrix& m,
                          const ProjectiveMatrix& /*forward*/)
{
    QPointF c[4];
    const double xs[4] = {double(dst.x1), double(dst.x2), double(dst.x2), double(dst.x1)};
    const double ys[4] = {double(dst.y1), double(dst.y1), double(dst.y2), double(dst.y2)};
    bool finite = true;
    for (int i = 0; i < 4; ++i) {
        double x, y;
        m.Map(xs[i], ys[i], x, y);
        c[i] = QPointF(x, y);
        finite = finite && std::isfinite(x) && std::isfinite(y);
    }
    // A folded outline (strong perspective) or a corner on the horizon:
    // the caller's fallback bounds hold every source pixel that matters.
    if (!finite || !(IsAffine(m) || IsConvexQuad(c)))
        return fallback;
    // Opposite corners give the first box and the other two extend it below, which together covers
    // a rotated or sheared outline.
    RectD r(std::min(c[0].x(), c[2].x()), std::min(c[0].y(), c[2].y()), std::max(c[0].x(), c[2].x()),
            std::max(c[0].y(), c[2].y()));
    if (r.x2 == r.x1)
        r.x2 = NextUp(r.x2);
    if (r.y2 == r.y1)
        r.y2 = NextUp(r.y2);
    r.Include(c[1].x(), c[1].y());
    r.Include(c[3].x(), c[3].y());
    // Finite but distant coordinates are pulled in before the int conversion. The limit of 2^29
    // also leaves room for the filter margin that Tile adds afterwards.
    auto lim = [](double v) { return std::clamp(v, -kLimit, kLimit); };
    return RectI(int(std::floor(lim(r.x1))), int(std::floor(lim(r.y1))), int(std::ceil(lim(r.x2))),
                 int(std::ceil(lim(r.y2))));
}

template <class T>
void boxReduceInPlace(int cx, int cy, int width, int height, T* buffer, std::vector<float>& scratch)
{
    (void)scratch;
    if (cx < 1 || cy < 1 || width <= 0 || height <= 0)
        return;
    const int ow = (width + cx - 1) / cx, oh = (height + cy - 1) / cy;
    using Sum = std::conditional_t<std::is_integral_v<T>, uint32_t, float>;
    // Writing block (bx, by) at index by * ow + bx never overwrites an input
    // element that a later block still reads: later blocks start at or after
    // row by * cy, column bx * cx, whose index is at least as large.
    for (int by = 0; by < oh; ++by) {
        const int y0 = by * cy, y1 = std::min(height, y0 + cy);
        for (int bx = 0; bx < ow; ++bx) {
            const int x0 = bx * cx, x1 = std::min(width, x0 + cx);
            Sum sum = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    sum += Sum(buffer[size_t(y) * size_t(width) + size_t(x)]);
            // A cell cut off by the right or bottom edge is divided by the pixels it really has: a
            // width of 10 in cells of 4 gives cells of 4, 4 and 2, so the last one is not
            // darkened.
            const Sum n = Sum((y1 - y0) * (x1 - x0));
            buffer[size_t(by) * size_t(ow) + size_t(bx)] = T(sum / n);
        }
    }
}

int InterpolationFromFlags(uint32_t flags)
{
    // Tested in order of precedence: 0x801 is nearest although the bilinear bit is set, and flags
    // with none of these bits mean bicubic.
    if (flags & (0x1 | 0x400))
        return kNearest;
    if (flags & 0x800)
        return kBilinear;
    return kBicubic;
}

template <class T>
bool transformChannelNearest(const DataChannel& source, DataChannel& dest, const RectI& fallback, const RectI& dstRect,
                             const ProjectiveMatrix& m, ProgressData* progress, T outside)
{
    return RunChannel<T, Filter::Nearest>(source, dest, fallback, dstRect, m, progress, outside, false);
}

template <class T>
bool transformChannelBilinear(const DataChannel& source, DataChannel& dest, const RectI& fallback, const RectI& dstRect,
                              const ProjectiveMatrix& m, ProgressData* progress, T outside)
{
    return RunChannel<T, Filter::Bilinear>(source, dest, fallback, dstRect, m, progress, outside, false);
}

template <class T>
bool transformChannelBicubic(const DataChannel& source, DataChannel& dest, const RectI& fallback, const RectI& dstRect,
                             const ProjectiveMatrix& m, ProgressData* progress, T outside, bool clamp)
{
    return RunChannel<T, Filter::Bicubic>(source, dest, fallback, dstRect, m, progress, outside, clamp);
}

// A false result can mean unsupported or differing types as well as a cancelled walk; only in the
// last case may the destination have been changed.
bool TransformChannel(const DataChannel& source, DataChannel& dest, const RectI& fallback, const RectI& dstRect,
                      const ProjectiveMatrix& m, int kind, ProgressData* progress)
{
    if (source.type() != dest.type())
        return false;
    // The argument's type selects the kernel's element type, and its value, zero, serves as the
    // outside value. Bicubic float results are limited to [0, 1] here.
    auto run = [&](auto zero) {
        using T = decltype(zero);
        switch (kind) {
        case kBilinear: return transformChannelBilinear<T>(source, dest, fallback, dstRect, m, progress, zero);
        case kBicubic: return transformChannelBicubic<T>(source, dest, fallback, dstRect, m, progress, zero, true);
        // An unknown kind is treated as nearest and not rejected.
        default: return transformChannelNearest<T>(source, dest, fallback, dstRect, m, progress, zero);
        }
    };
    switch (source.type()) {
    case DataStorage::kChannelU8: return run(uint8_t(0));
    case DataStorage::kChannelU16: return run(uint16_t(0));
    case DataStorage::kChannelFloat: return run(0.0f);
    default: return false;
    }
}

// The header only declares these templates, so other source files can link only to the element
// types listed below.
#define ZORPA_INSTANTIATE_TRANSFORM(T)                                                                                 \
    template void boxReduceInPlace<T>(int, int, int, int, T*, std::vector<float>&);                                    \
    template bool transformChannelNearest<T>(const DataChannel&, DataChannel&, const RectI&, const RectI&,             \
                                             const ProjectiveMatrix&, ProgressData*, T);                               \
    template bool transformChannelBilinear<T>(const DataChannel&, DataChannel&, const RectI&, const RectI&,            \
                                              const ProjectiveMatrix&, ProgressData*, T);                              \
    template bool transformChannelBicubic<T>(const DataChannel&, DataChannel&, const RectI&, const RectI&,             \
                                             const ProjectiveMatrix&, ProgressData*, T, bool);
ZORPA_INSTANTIATE_TRANSFORM(uint8_t)
ZORPA_INSTANTIATE_TRANSFORM(uint16_t)
ZORPA_INSTANTIATE_TRANSFORM(float)
#undef ZORPA_INSTANTIATE_TRANSFORM

} // namespace Zorpa::Document
