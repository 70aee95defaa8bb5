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

#include "datastorage/Progress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::ProgressData;

namespace {

constexpr double kEps = static_cast<double>(1e-6f);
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
        const float r = std::floor(v + 0.5f);
        return r >= TypeRules<T>::kMax ? T(TypeRules<T>::kMax) : T(r);
    } else {
        if (clampFloat)
            return T(std::clamp(v, 0.0f, 1.0f));
        return T(v);
    }
}

void MapPoint(const ProjectiveMatrix& m, double x, double y, double& ox, double& oy) { m.Map(x, y, ox, oy); }

bool IsAffine(const ProjectiveMatrix& m)
{
    return std::fabs(m.m13) <= kEps && std::fabs(m.m23) <= kEps && std::fabs(m.m33 - 1) <= kEps;
}

double NextUp(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }

// Keys' cubic convolution with a = -0.75.
inline float Keys(float d)
{
    d = std::fabs(d);
    if (d <= 1)
        return (1.25f * d - 2.25f) * d * d + 1;
    if (d < 2)
        return ((-0.75f * d + 3.75f) * d - 6) * d + 3;
    return 0;
}

// Per-call state shared by the three single-channel kernels.
struct Setup
{
    ProjectiveMatrix m, f;
    bool affine = true;
    int cx = 1, cy = 1;
    float gx = 1, gy = 1;
    bool reduce = false;
};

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
        const double gx = std::fabs(sx) <= kEps ? 1 : 1 / sx;
        const double gy = std::fabs(sy) <= kEps ? 1 : 1 / sy;
        s.gx = float(gx);
        s.gy = float(gy);
        if (reduces) {
            const int tx = int(std::min(std::fabs(gx), 1e6)), ty = int(std::min(std::fabs(gy), 1e6));
            s.cx = std::max(1, tx);
            s.cy = std::max(1, ty);
            s.reduce = tx >= 2 || ty >= 2;
            if (!s.reduce)
                s.cx = s.cy = 1;
        }
    }
    return s;
}

// Edge coverage of a border pixel whose centre maps to (X, Y).
float Coverage(const Setup& s, int x, int y, double X, double Y, int W, int H)
{
    float gx = s.gx, gy = s.gy;
    if (!s.affine) {
        double ax, ay, bx, by;
        MapPoint(s.m, x + 1.5, y + 0.5, ax, ay);
        MapPoint(s.m, x + 0.5, y + 1.5, bx, by);
        gx = float(std::min(1.0, std::hypot(ax - X, ay - Y)));
        gy = float(std::min(1.0, std::hypot(bx - X, by - Y)));
    }
    auto cover = [](float p, float g, float size) {
        if (!(g > 0))
            return 1.0f;
        float over = 0;
        if (p + g / 2 > size)
            over = (p + g / 2 - size) / g;
        else if (p - g / 2 < 0)
            over = (g / 2 - p) / g;
        return 1 - std::clamp(over, 0.0f, 1.0f);
    };
    return cover(float(X), gx, float(W)) * cover(float(Y), gy, float(H));
}

enum class Filter { Nearest, Bilinear, Bicubic };

template <class T, Filter F>
bool RunChannel(const DataChannel& source, DataChannel& dest, const RectI& fallback, const RectI& dstRectIn,
                const ProjectiveMatrix& m, ProgressData* progress, T outside, bool clampFloat)
{
    RectI dstRect = dstRectIn.Intersected(RectI(0, 0, dest.width(), dest.height()));
    if (dstRect.IsEmpty())
        return true;
    DataStorage::ProgressRangeGuard range(progress);

    const Setup s = MakeSetup(m, F != Filter::Nearest);
    const int W = source.width(), H = source.height();
    const RectI srcBounds(0, 0, W, H);
    const RectI whole = TransformSourceRect(dstRect, fallback, s.m, s.f);
    const RectI wholeClipped = whole.Intersected(srcBounds);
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
    if (progress)
        progress->SetTotal(int(std::min<int64_t>(dstRect.Area(), std::numeric_limits<int>::max())));
    DataStorage::fillRect(dest, dstRect, &outside);

    const int margin = F == Filter::Nearest ? 1 : 1;
    const int mx = F == Filter::Bicubic ? 2 * s.cx : (F == Filter::Bilinear ? s.cx : margin);
    const int my = F == Filter::Bicubic ? 2 * s.cy : (F == Filter::Bilinear ? s.cy : margin);

    std::vector<T> buffer;
    std::vector<T> out;
    std::vector<float> scratch;
    const int ts = DataChannel::kTileSize;
    for (int ty = dstRect.y1 & ~63; ty < dstRect.y2; ty += ts) {
        for (int tx = dstRect.x1 & ~63; tx < dstRect.x2; tx += ts) {
            const RectI part = RectI(tx, ty, tx + ts, ty + ts).Intersected(dstRect);
            const RectI srcR = TransformSourceRect(part, fallback, s.m, s.f);
            if (!srcR.Intersected(srcBounds).IsEmpty()) {
                RectI ex(srcR.x1 - mx, srcR.y1 - my, srcR.x2 + mx, srcR.y2 + my);
                if (s.reduce) {
                    auto down = [](int v, int c) {
                        int r = ((v % c) + c) % c;
                        return v - r;
                    };
                    auto up = [](int v, int c) {
                        int r = ((v % c) + c) % c;
                        return r > 0 ? v + (c - r) : v;
                    };
                    ex = RectI(down(ex.x1, s.cx), down(ex.y1, s.cy), up(ex.x2, s.cx), up(ex.y2, s.cy));
                }
                T value{};
                const bool wholeTile = part.Width() == ts && part.Height() == ts;
                if (srcBounds.Contains(ex) && source.isUniformRect(ex, &value)) {
                    if (wholeTile)
                        dest.setTileValue(dest.tileIndex(tx >> 6, ty >> 6), &value);
                    else
                        DataStorage::fillRect(dest, part, &value);
                } else {
                    const RectI clip = ex.Intersected(srcBounds);
                    const int bx0 = clip.x1, by0 = clip.y1;
                    int bw = clip.Width(), bh = clip.Height();
                    buffer.resize(size_t(bw) * size_t(bh));
                    DataStorage::getData(source, clip, buffer.data(), unsigned(bw * int(sizeof(T))));
                    if (s.reduce) {
                        boxReduceInPlace<T>(s.cx, s.cy, bw, bh, buffer.data(), scratch);
                        bw = (bw + s.cx - 1) / s.cx;
                        bh = (bh + s.cy - 1) / s.cy;
                    }
                    const int pw = part.Width(), ph = part.Height();
                    out.assign(size_t(pw) * size_t(ph), outside);
                    const float o = float(outside);
                    for (int y = 0; y < ph; ++y) {
                        T* row = out.data() + size_t(y) * size_t(pw);
                        for (int x = 0; x < pw; ++x) {
                            const int dx = part.x1 + x, dy = part.y1 + y;
                            double X, Y;
                            MapPoint(s.m, dx + 0.5, dy + 0.5, X, Y);
                            if (!std::isfinite(X) || !std::isfinite(Y))
                                continue;
                            if constexpr (F == Filter::Nearest) {
                                auto rnd = [](double v) { return v < 0 ? v - 0.5 : v + 0.5; };
                                const double ri = rnd(X - 0.5), rj = rnd(Y - 0.5);
                                if (ri < -1e9 || ri > 1e9 || rj < -1e9 || rj > 1e9)
                                    continue;
                                const int i = int(ri) - bx0, j = int(rj) - by0;
                                if (i >= 0 && i < bw && j >= 0 && j < bh)
                                    row[x] = buffer[size_t(j) * size_t(bw) + size_t(i)];
                            } else {
                                if (X < -s.cx || X > W + s.cx || Y < -s.cy || Y > H + s.cy)
                                    continue;
                                // Block k of a reduced buffer has its centre at
                                // source bx0 + k cx + cx / 2.
                                const float u = float((X - bx0) / s.cx - 0.5);
                                const float v = float((Y - by0) / s.cy - 0.5);
                                const float fu = std::floor(u), fv = std::floor(v);
                                const int x0 = int(fu), y0 = int(fv);
                                const float fx = u - fu, fy = v - fv;
                                if (x0 < -1 || x0 > bw || y0 < -1 || y0 > bh)
                                    continue;
                                auto tap = [&](int i, int j) {
                                    i = std::clamp(i, 0, bw - 1);
                                    j = std::clamp(j, 0, bh - 1);
                                    return float(buffer[size_t(j) * size_t(bw) + size_t(i)]);
                                };
                                float val;
                                bool border;
                                if constexpr (F == Filter::Bilinear) {
                                    border = !(x0 >= 0 && x0 < bw - 1 && y0 >= 0 && y0 < bh - 1);
                                    const float a = tap(x0, y0), b = tap(x0 + 1, y0), c = tap(x0, y0 + 1),
                                                d = tap(x0 + 1, y0 + 1);
                                    val = (1 - fx) * (1 - fy) * a + fx * (1 - fy) * b + (1 - fx) * fy * c + fx * fy * d;
                                } else {
                                    border = x0 < 1 || x0 >= bw - 2 || y0 < 1 || y0 >= bh - 2;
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
                                    const float cov = Coverage(s, dx, dy, X, Y, W, H);
                                    val = (1 - cov) * o + cov * val;
                                }
                                row[x] = Store<T>(val, F == Filter::Bicubic && clampFloat);
                            }
                        }
                    }
                    DataStorage::setData(dest, part, out.data(), unsigned(pw * int(sizeof(T))));
                }
            }
            if (progress) {
                if (progress->IsCanceled())
                    return false;
                progress->StepBy(int(part.Area()));
            }
        }
    }
    return true;
}

} // namespace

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
    if (m.m11 == 1 && m.m12 == 0 && m.m13 == 0 && m.m21 == 0 && m.m22 == 1 && m.m23 == 0 && m.m33 == 1) {
        m.dx = std::floor(m.dx);
        m.dy = std::floor(m.dy);
    }
}

bool IsConvexQuad(const QPointF c[4])
{
    for (int i = 0; i < 4; ++i) {
        const QPointF a = c[i], b = c[(i + 1) % 4];
        int sign = 0;
        for (int k = 2; k < 4; ++k) {
            const QPointF p = c[(i + k) % 4];
            const double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
            const int sg = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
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
    RectD r(std::min(c[0].x(), c[2].x()), std::min(c[0].y(), c[2].y()), std::max(c[0].x(), c[2].x()),
            std::max(c[0].y(), c[2].y()));
    if (r.x2 == r.x1)
        r.x2 = NextUp(r.x2);
    if (r.y2 == r.y1)
        r.y2 = NextUp(r.y2);
    r.Include(c[1].x(), c[1].y());
    r.Include(c[3].x(), c[3].y());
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
            const Sum n = Sum((y1 - y0) * (x1 - x0));
            buffer[size_t(by) * size_t(ow) + size_t(bx)] = T(sum / n);
        }
    }
}

int InterpolationFromFlags(uint32_t flags)
{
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

bool TransformChannel(const DataChannel& source, DataChannel& dest, const RectI& fallback, const RectI& dstRect,
                      const ProjectiveMatrix& m, int kind, ProgressData* progress)
{
    if (source.type() != dest.type())
        return false;
    auto run = [&](auto zero) {
        using T = decltype(zero);
        switch (kind) {
        case kBilinear: return transformChannelBilinear<T>(source, dest, fallback, dstRect, m, progress, zero);
        case kBicubic: return transformChannelBicubic<T>(source, dest, fallback, dstRect, m, progress, zero, true);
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
