// Points and half-open rectangles, the area type of the whole engine.
//
// RectT<T> covers x1 <= x < x2, y1 <= y < y2; it is empty when x1 >= x2 or
// y1 >= y2, and the canonical empty rectangle is {0, 0, 0, 0}. The operations
// keep the engine's exact conventions, which differ from "mathematical" set
// algebra in two places callers rely on:
//  - Intersect leaves an empty rectangle untouched (its coordinates stay as
//    they were), and may leave a non-normalised (x1 > x2) result;
//  - Subtract gives no pieces for an empty cutter, so splitting loops that
//    feed their own leftovers back in always terminate.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Zorpa::Detail {

template <typename T>
struct PointT
{
    T x = 0;
    T y = 0;

    constexpr PointT() = default;
    constexpr PointT(T px, T py) : x(px), y(py) {}

    constexpr bool operator==(const PointT& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const PointT& o) const { return !(*this == o); }
};

template <typename T>
struct RectT
{
    // Integer areas are counted in 64 bits: a 50000 x 50000 region overflows int.
    using AreaType = std::conditional_t<std::is_integral_v<T>, int64_t, T>;

    T x1 = 0;
    T y1 = 0;
    T x2 = 0;
    T y2 = 0;

    constexpr RectT() = default;
    constexpr RectT(T l, T t, T r, T b) : x1(l), y1(t), x2(r), y2(b) {}

    static constexpr RectT FromSize(T x, T y, T w, T h) { return RectT(x, y, x + w, y + h); }

    constexpr bool IsEmpty() const { return !(x1 < x2) || !(y1 < y2); }
    constexpr T Width() const { return x2 - x1; }
    constexpr T Height() const { return y2 - y1; }
    constexpr PointT<T> TopLeft() const { return PointT<T>(x1, y1); }

    // width x height, 0 for an empty rectangle.
    constexpr AreaType Area() const
    {
        if (IsEmpty())
            return AreaType(0);
        return (AreaType(x2) - AreaType(x1)) * (AreaType(y2) - AreaType(y1));
    }

    constexpr bool Contains(T x, T y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    constexpr bool Contains(PointT<T> p) const { return Contains(p.x, p.y); }
    // True when every point of the non-empty r lies in this rectangle; an
    // empty r is contained in nothing.
    constexpr bool Contains(const RectT& r) const
    {
        return !r.IsEmpty() && r.x1 >= x1 && r.y1 >= y1 && r.x2 <= x2 && r.y2 <= y2;
    }
    // True when the two share at least one pixel.
    constexpr bool Intersects(const RectT& r) const
    {
        return !IsEmpty() && !r.IsEmpty() && std::max(x1, r.x1) < std::min(x2, r.x2) &&
               std::max(y1, r.y1) < std::min(y2, r.y2);
    }

    // In place. An empty rectangle stays unchanged; otherwise the overlap,
    // which may be empty (and then possibly non-normalised).
    void Intersect(const RectT& o)
    {
        if (IsEmpty())
            return;
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
        x2 = std::min(x2, o.x2);
        y2 = std::min(y2, o.y2);
    }
    RectT Intersected(const RectT& o) const
    {
        RectT r = *this;
        r.Intersect(o);
        return r;
    }

    // In place: an empty o changes nothing, an empty this becomes o, else the
    // bounding rectangle of both.
    void Unite(const RectT& o)
    {
        if (o.IsEmpty())
            return;
        if (IsEmpty()) {
            *this = o;
            return;
        }
        x1 = std::min(x1, o.x1);
        y1 = std::min(y1, o.y1);
        x2 = std::max(x2, o.x2);
        y2 = std::max(y2, o.y2);
    }
    RectT United(const RectT& o) const
    {
        RectT r = *this;
        r.Unite(o);
        return r;
    }

    // The parts of this rectangle outside p, written to out in the order top,
    // left, right, bottom (bands above and below span the full width); returns
    // how many (0 to 4). 0 when this or p is empty or the two are equal; this
    // rectangle itself (1 piece) when they do not overlap.
    int Subtract(const RectT& p, RectT out[4]) const
    {
        if (IsEmpty() || p.IsEmpty() || *this == p)
            return 0;
        const RectT i(std::max(x1, p.x1), std::max(y1, p.y1), std::min(x2, p.x2), std::min(y2, p.y2));
        if (i.IsEmpty()) {
            out[0] = *this;
            return 1;
        }
        int n = 0;
        if (y1 != i.y1)
            out[n++] = RectT(x1, y1, x2, i.y1);
        if (x1 != i.x1)
            out[n++] = RectT(x1, i.y1, i.x1, i.y2);
        if (x2 != i.x2)
            out[n++] = RectT(i.x2, i.y1, x2, i.y2);
        if (y2 != i.y2)
            out[n++] = RectT(x1, i.y2, x2, y2);
        return n;
    }

    void Translate(T dx, T dy)
    {
        x1 += dx;
        x2 += dx;
        y1 += dy;
        y2 += dy;
    }
    void Translate(PointT<T> d) { Translate(d.x, d.y); }
    RectT Translated(T dx, T dy) const { return RectT(x1 + dx, y1 + dy, x2 + dx, y2 + dy); }

    // Grows the rectangle so that it holds the point under the half-open rule:
    // the right and bottom edges end just above the point (the next
    // representable value: +1 for integers, nextafter for floating point).
    // An empty rectangle becomes the point's minimal rectangle.
    void Include(T px, T py)
    {
        const T nx = Next(px);
        const T ny = Next(py);
        if (IsEmpty()) {
            *this = RectT(px, py, nx, ny);
            return;
        }
        x1 = std::min(x1, px);
        y1 = std::min(y1, py);
        x2 = std::max(x2, nx);
        y2 = std::max(y2, ny);
    }
    void Include(PointT<T> p) { Include(p.x, p.y); }

    constexpr bool operator==(const RectT& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
    constexpr bool operator!=(const RectT& o) const { return !(*this == o); }

private:
    static T Next(T v)
    {
        if constexpr (std::is_floating_point_v<T>)
            return std::nextafter(v, std::numeric_limits<T>::infinity());
        else
            return v == std::numeric_limits<T>::max() ? v : T(v + 1);
    }
};

using RectI = RectT<int>;
using PointI = PointT<int>;
using PointD = PointT<double>;
// The double rectangle that collects mapped corners (same half-open rules).
using RectD = RectT<double>;

} // namespace Zorpa::Detail

namespace Zorpa {
using Detail::RectD;
} // namespace Zorpa
