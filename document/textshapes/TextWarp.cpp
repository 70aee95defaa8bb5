// Warp geometry of text layers: the fifteen style mappings, the distortion
// layers around them, the adaptive warp of a painter path and the inverse
// search.
//
// Arithmetic is single precision, as the stored warps were made: the
// fractions (n + 1) x 0.5 and the complements 1 - f are formed in double and
// narrowed, and angles built from the double constants pi and pi/2 are
// narrowed before their sine or cosine is taken. Wave's second sine is the
// one exception (taken in double, narrowed afterwards).
#include "document/textshapes/TextWarp.h"

#include "core/MathHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Document {

namespace {

constexpr double kHalfPi = kPi / 2;
// Squared distance under which a piece of the subdivision counts as exact.
constexpr float kTolerance = 0.25f;
// A bound on the vertices one segment may be cut into: far more than any
// text rectangle of at most 16000 pixels needs, so a degenerate mapping can
// never make the subdivision run away.
constexpr size_t kMaxPieces = size_t(1) << 17;

// The index is the style number: WarpStyleFromKeyword returns it and kStyles is read with the same
// value, so a new style needs its entry at the same position in both tables.
const char* const kKeywords[kWarpStyleCount] = {
    "warpNone",       "warpArc",        "warpArcLower", "warpArcUpper", "warpArch", "warpBulge",
    "warpShellLower", "warpShellUpper", "warpFlag",     "warpWave",     "warpFish", "warpRise",
    "warpFisheye",    "warpInflate",    "warpSqueeze",  "warpTwist",
};

float SinF(double angle) { return std::sin(float(angle)); }
float CosF(double angle) { return std::cos(float(angle)); }
// The constant comes first on purpose of order: std::max returns its first argument when the
// comparison is false, so a NaN comes out as 0 here and as -1 from Clamp11.
float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
float Clamp11(float v) { return std::min(1.0f, std::max(-1.0f, v)); }
float Complement(float f) { return float(1.0 - double(f)); }
// (n + 1) x 0.5 in double, narrowed.
float Fraction(float n) { return float((double(n) + 1.0) * 0.5); }

struct P
{
    float x = 0, y = 0;
};

P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }
P Mid(P a, P b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }
// The two weights make the ends exact for finite input: u = 0 gives a and u = 1 gives b. u is not
// clamped, so values outside 0..1 extrapolate.
P Lerp(P a, P b, float u) { return {a.x * (1 - u) + b.x * u, a.y * (1 - u) + b.y * u}; }
float Lerp(float a, float b, float u) { return a * (1 - u) + b * u; }

// Pulls a fraction up to a quarter of the way towards an ease curve.
float BiasFraction(float u, int distortion)
{
    // The weight of the curve is at most 0.25. For u = 0.5 a distortion of 100 gives 0.75 x 0.5 +
    // 0.25 x 0.75 = 0.5625, and -100 gives 0.4375. The ends 0 and 1 stay where they are.
    const double c = std::abs(distortion) / 100.0 * 0.25;
    // Rows passes fractions down to -1, for which 2u - u x u is negative; the clamp holds the
    // curve at 0 there.
    const float q = distortion < 0 ? u * u : Clamp01(2 * u - u * u);
    return float((1.0 - c) * u + c * q);
}

// Read for horizontal text: Shell puts ShellRows inside Columns, Generic puts TopBottom there.
enum class PathMethod { Generic, Shell };
// Read for vertical text: the layer that applies the horizontal distortion around Rows.
enum class VerticalLayer { Sides, Columns };

struct StyleRow
{
    PathMethod method;
    // Used by ShellRows to decide whether a positive vertical distortion flattens the bow of a row
    // (+1) or deepens it (-1); 0 for the styles that do not go through it.
    float shellSign;
    VerticalLayer vertical;
};

// Indexed by style; row 0 is never used.
const StyleRow kStyles[kWarpStyleCount] = {
    {PathMethod::Generic, 0, VerticalLayer::Sides},   {PathMethod::Generic, 0, VerticalLayer::Sides},
    {PathMethod::Generic, 0, VerticalLayer::Sides},   {PathMethod::Generic, 0, VerticalLayer::Sides},
    {PathMethod::Generic, 0, VerticalLayer::Sides},   {PathMethod::Generic, 0, VerticalLayer::Sides},
    {PathMethod::Shell, -1, VerticalLayer::Columns},  {PathMethod::Shell, 1, VerticalLayer::Columns},
    {PathMethod::Generic, 0, VerticalLayer::Sides},   {PathMethod::Generic, 0, VerticalLayer::Columns},
    {PathMethod::Generic, 0, VerticalLayer::Sides},   {PathMethod::Generic, 0, VerticalLayer::Sides},
    {PathMethod::Generic, 0, VerticalLayer::Columns}, {PathMethod::Generic, 0, VerticalLayer::Sides},
    {PathMethod::Generic, 0, VerticalLayer::Columns}, {PathMethod::Generic, 0, VerticalLayer::Columns},
};

int ClampPercent(int v) { return std::min(100, std::max(-100, v)); }

// The warp over one rectangle, ready to map points.
class Warper
{
public:
    Warper(const TextWarp& w, const QRectF& r)
    {
        m_style = w.style;
        m_horizontal = w.orientation == 0;
        // Holding the bend to -100..100 keeps m_a within a quarter turn, which the arc formulas
        // rely on.
        m_bendPercent = ClampPercent(w.bend);
        m_hd = ClampPercent(w.horizontalDistortion);
        m_vd = ClampPercent(w.verticalDistortion);
        m_B = float(m_bendPercent) / 100.0f;
        m_Dh = float(m_hd) / 100.0f;
        m_Dv = float(m_vd) / 100.0f;
        m_hw = float((r.right() - r.left()) * 0.5);
        m_hh = float((r.bottom() - r.top()) * 0.5);
        // The centre and the edges are rebuilt from the narrowed half sizes, so Nx, Ny and the
        // corner points used by the layers all rest on the same rounded values.
        m_cx = float(r.left()) + m_hw;
        m_cy = float(r.top()) + m_hh;
        m_left = m_cx - m_hw;
        m_right = m_cx + m_hw;
        m_top = m_cy - m_hh;
        m_bottom = m_cy + m_hh;
        // Every mapping divides by the half sizes: a rectangle without area
        // (or with NaN sides) leaves the points alone.
        m_valid = m_style > 0 && m_style < kWarpStyleCount && m_hw > 0 && m_hh > 0 && std::isfinite(m_hw) &&
                  std::isfinite(m_hh) && std::isfinite(m_cx) && std::isfinite(m_cy);
        if (m_valid) {
            m_row = kStyles[m_style];
            // m_a is half the opening angle of the arc, from 0 to pi/2. As m_k is its complement,
            // m_m equals sin(m_a) and m_o equals cos(m_a). At bend 50 the angle is pi/4 and both
            // are about 0.7071; at bend 100 they are 1 and 0, a half circle.
            m_a = float(std::abs(m_B) * kHalfPi);
            m_k = float(kHalfPi - m_a);
            m_m = std::cos(m_k);
            m_o = std::sin(m_k);
        }
    }

    bool Valid() const { return m_valid; }
    PathMethod Method() const { return m_row.method; }

    // Nests the layers: the style mapping is innermost, the vertical distortion wraps it and the
    // horizontal one wraps both. A layer calls its inner mapping at corners and edge points too,
    // so with both distortions set a generic horizontal style is evaluated 5 x 7 = 35 times per
    // point.
    P Map(P p) const
    {
        if (!m_valid)
            return p;
        auto style = [this](P q) { return Style(q); };
        if (m_horizontal) {
            if (m_row.method == PathMethod::Shell) {
                auto v = [&](P q) { return ShellRows(q, style); };
                return Columns(p, v);
            }
            auto v = [&](P q) { return TopBottom(q, style); };
            return Columns(p, v);
        }
        auto v = [&](P q) { return Rows(q, style); };
        if (m_row.vertical == VerticalLayer::Sides)
            return Sides(p, v);
        return Columns(p, v);
    }

private:
    // Runs from -1 at the left edge over 0 at the centre to 1 at the right edge. It is not
    // clamped, so points outside the rectangle go beyond that range.
    float Nx(float x) const { return (x - m_cx) / m_hw; }
    float Ny(float y) const { return (y - m_cy) / m_hh; }
    float Fx(float x) const { return Fraction(Nx(x)); }
    float Fy(float y) const { return Fraction(Ny(y)); }

    // --- distortion layers ----------------------------------------------------

    template <class I>
    P Columns(P p, const I& inner) const
    {
        // Without distortion the inner result is handed through untouched, which saves the extra
        // evaluations and keeps rounding out of it.
        if (m_hd == 0)
            return inner(p);
        const float u = BiasFraction(Clamp01(Fx(p.x)), m_hd);
        // The content is fetched from a column shifted by the bias, while its place is still taken
        // from the column at p.x.
        const float xa = Lerp(m_left, m_right, u);
        const float N = Clamp11(Nx(p.x));
        const P mid = Mid(inner({p.x, m_top}), inner({p.x, m_bottom}));
        const P ma = Mid(inner({xa, m_top}), inner({xa, m_bottom}));
        // The point's offset from the middle of the fetched column is scaled and put on the middle
        // of its own column. The scale is 1 - m_Dh at the left edge and 1 + m_Dh at the right: at
        // distortion 50 the left side has half its height and the right side one and a half times
        // it.
        return mid + (inner({xa, p.y}) - ma) * (1 + m_Dh * N);
    }

    template <class I>
    P Sides(P p, const I& inner) const
    {
        if (m_hd == 0)
            return inner(p);
        // The images of the four corners span straight chords; the difference between a warped
        // side and its chord is the bow that the style gave that side.
        const P ctl = inner({m_left, m_top}), ctr = inner({m_right, m_top});
        const P cbl = inner({m_left, m_bottom}), cbr = inner({m_right, m_bottom});
        const float s = Clamp01(Fx(p.x)), t = Clamp01(Fy(p.y));
        // G runs down the left chord and E runs up the right one. The opposite directions make the
        // same positive distortion shrink the left side and stretch the right.
        const P G = cbl - ctl, E = ctr - cbr;
        const float yt = Lerp(m_top, m_bottom, t);
        const P Lp = inner({m_left, yt}), Rp = inner({m_right, yt});
        const P Ll = Lerp(ctl, cbl, t), Rl = Lerp(ctr, cbr, t);
        // On the left side (s = 0) the sum with inner(p) is a scaling by 1 - m_Dh about the middle
        // of the chord, bow included; on the right side (s = 1) it is a scaling by 1 + m_Dh. In
        // between the two corrections are blended by s.
        const P term = (G * ((1 - s) * 0.5f) + E * (s * 0.5f)) * (1 - 2 * t) + (Rp - Rl) * s + (Ll - Lp) * (1 - s);
        return inner(p) + term * m_Dh;
    }

    // The counterpart of Sides for the vertical distortion: the top edge is scaled by 1 - m_Dv
    // about the middle of its chord and the bottom edge by 1 + m_Dv.
    template <class I>
    P TopBottom(P p, const I& inner) const
    {
        if (m_vd == 0)
            return inner(p);
        const P ctl = inner({m_left, m_top}), ctr = inner({m_right, m_top});
        const P cbl = inner({m_left, m_bottom}), cbr = inner({m_right, m_bottom});
        // The lower bound is -1 rather than the 0 used in Sides, so the correction goes on
        // extrapolating for points left of or above the rectangle, down to that limit, but stops
        // growing past the right and bottom edges.
        const float t = Clamp11(Fy(p.y)), s = Clamp11(Fx(p.x));
        const P Etop = ctr - ctl, Ebot = cbl - cbr;
        const P Tp = inner(Lerp(P{m_left, m_top}, P{m_right, m_top}, s));
        const P Bp = inner(Lerp(P{m_left, m_bottom}, P{m_right, m_bottom}, s));
        const P Tl = Lerp(ctl, ctr, s), Bl = Lerp(cbl, cbr, s);
        const P term =
            (Etop * ((1 - t) * 0.5f) + Ebot * (t * 0.5f)) * (1 - 2 * s) + (Bp - Bl) * t + (Tl - Tp) * (1 - t);
        return inner(p) + term * m_Dv;
    }

    template <class I>
    P Rows(P p, const I& inner) const
    {
        // Works as Columns does with the axes exchanged: the content comes from a shifted row and
        // is scaled about the middle of the row at p.y, by 1 - m_Dv at the top and 1 + m_Dv at the
        // bottom.
        if (m_vd == 0)
            return inner(p);
        const float u = BiasFraction(Clamp11(Fy(p.y)), m_vd);
        const float ya = Lerp(m_top, m_bottom, u);
        const float N = Clamp11(Ny(p.y));
        const P mid = Mid(inner({m_left, p.y}), inner({m_right, p.y}));
        const P ma = Mid(inner({m_left, ya}), inner({m_right, ya}));
        return mid + (inner({p.x, ya}) - ma) * (1 + m_Dv * N);
    }

    template <class I>
    P ShellRows(P p, const I& inner) const
    {
        if (m_vd == 0)
            return inner(p);
        // The images of the two ends of the point's row give the chord against which its bow is
        // measured.
        const P Wl = inner({m_left, p.y}), Wr = inner({m_right, p.y}), W = inner(p);
        const float w = Clamp11(Nx(p.x)), s = Clamp01(Fx(p.x));
        const float ny = Ny(p.y);
        // The first term changes the row's width: at the bottom right corner w and ny are both 1,
        // so the point moves out by half the chord times m_Dv, and at the top it moves in. The
        // second term moves the point along its distance from the chord, towards it or away from
        // it by the style's sign.
        return W + (Wr - Wl) * (0.5f * w * ny * m_Dv) + (Lerp(Wl, Wr, s) - W) * (m_row.shellSign * m_Dv);
    }

    // --- style mappings ---------------------------------------------------------

    P Style(P p) const
    {
        // At bend 0 m_m is practically zero and Radius would divide by it, so this exit has to
        // come before the switch. The distortion layers still apply around the unchanged point.
        if (m_bendPercent == 0)
            return p;
        switch (WarpStyle(m_style)) {
        case WarpStyle::Arc: return Arc(p);
        case WarpStyle::ArcLower: return ArcLower(p);
        case WarpStyle::ArcUpper: return ArcUpper(p);
        case WarpStyle::Arch: return Arch(p);
        case WarpStyle::Bulge: return Bulge(p);
        case WarpStyle::ShellLower: return ShellLower(p);
        case WarpStyle::ShellUpper: return ShellUpper(p);
        case WarpStyle::Flag: return Flag(p);
        case WarpStyle::Wave: return Wave(p);
        case WarpStyle::Fish: return Fish(p);
        case WarpStyle::Rise: return Rise(p);
        case WarpStyle::Fisheye: return Fisheye(p);
        case WarpStyle::Inflate: return Inflate(p);
        case WarpStyle::Squeeze: return Squeeze(p);
        case WarpStyle::Twist: return Twist(p);
        default: return p;
        }
    }

    // The radius at which an arc of half angle m_a spans exactly the edge it replaces, since R x
    // sin(m_a) is the half size. With a half width of 100 and bend 50 it is 100 / 0.7071, about
    // 141.4, and the middle of the arc stands off its chord by R - m_o x R, about 41.4.
    float Radius() const { return (m_horizontal ? m_hw : m_hh) / m_m; }

    // Turns rows into concentric arcs, or columns for vertical text. The edge with C = R keeps its
    // corners, and the opposite edge has the larger radius and so becomes longer.
    P Arc(P p) const
    {
        const float R = Radius(), a = m_a, o = m_o;
        if (m_horizontal) {
            // With a negative bend the top edge keeps its corners and its middle sags; with a
            // positive one the bottom edge does so and its middle rises, as y grows downwards.
            if (m_B <= 0) {
                const float th = float((m_cx - p.x) * a / m_hw + kHalfPi);
                const float C = p.y - m_top + R;
                return {m_cx + C * CosF(th), m_top - o * R + C * SinF(th)};
            }
            const float th = float((p.x - m_cx) * a / m_hw - kHalfPi);
            const float C = m_bottom - p.y + R;
            return {m_cx + C * CosF(th), m_bottom + o * R + C * SinF(th)};
        }
        if (m_B <= 0) {
            const float th = (p.y - m_cy) * a / m_hh;
            const float C = p.x - m_left + R;
            return {m_left - o * R + C * CosF(th), m_cy + C * SinF(th)};
        }
        // The offset of -pi points the arc to the left of its centre, so the middle of the right
        // edge moves left; subtracting p.y from the centre keeps top and bottom in their places.
        const float th = float((m_cy - p.y) * a / m_hh - kPi);
        const float C = m_right - p.x + R;
        return {m_right + o * R + C * CosF(th), m_cy + C * SinF(th)};
    }

    P ArcLower(P p) const
    {
        const float R = Radius(), a = m_a, o = m_o;
        if (m_horizontal) {
            // The weight of the bent edge: 0 leaves the point on the straight top edge and 1 puts
            // it on the arc. Rows between are a linear blend, and points outside the rectangle
            // extrapolate.
            const float t = Fy(p.y);
            float th, Ey;
            // A negative bend pulls the middle of the lower edge up into the rectangle, a positive
            // one pushes it down and out.
            if (m_B <= 0) {
                th = float((p.x - m_cx) * a / m_hw - kHalfPi);
                Ey = m_bottom + o * R + R * SinF(th);
            } else {
                th = float((m_cx - p.x) * a / m_hw + kHalfPi);
                Ey = m_bottom - o * R + R * SinF(th);
            }
            return {(1 - t) * p.x + t * (m_cx + R * CosF(th)), (1 - t) * m_top + t * Ey};
        }
        const float s = Fx(p.x);
        float th, Ex;
        if (m_B <= 0) {
            th = float((m_cy - p.y) * a / m_hh - kPi);
            Ex = m_right + o * R + R * CosF(th);
        } else {
            th = (p.y - m_cy) * a / m_hh;
            Ex = m_right - o * R + R * CosF(th);
        }
        return {(1 - s) * m_left + s * Ex, (1 - s) * p.y + s * (m_cy + R * SinF(th))};
    }

    P ArcUpper(P p) const
    {
        const float R = Radius(), a = m_a, o = m_o;
        if (m_horizontal) {
            // The mirror of ArcLower: the fraction is 1 at the top, so the bottom edge stays
            // straight and the top edge takes the arc.
            const float T = Complement(Fy(p.y));
            float th, Ey;
            if (m_B <= 0) {
                th = float((m_cx - p.x) * a / m_hw + kHalfPi);
                Ey = m_top - o * R + R * SinF(th);
            } else {
                th = float((p.x - m_cx) * a / m_hw - kHalfPi);
                Ey = m_top + o * R + R * SinF(th);
            }
            return {(1 - T) * p.x + T * (m_cx + R * CosF(th)), (1 - T) * m_bottom + T * Ey};
        }
        const float S = Complement(Fx(p.x));
        float th, Ex;
        if (m_B <= 0) {
            th = (p.y - m_cy) * a / m_hh;
            Ex = m_left - o * R + R * CosF(th);
        } else {
            th = float((m_cy - p.y) * a / m_hh - kPi);
            Ex = m_left + o * R + R * CosF(th);
        }
        return {(1 - S) * m_right + S * Ex, (1 - S) * p.y + S * (m_cy + R * SinF(th))};
    }

    P Arch(P p) const
    {
        const float R = Radius(), a = m_a, o = m_o;
        if (m_horizontal) {
            // Both edges take the same arc offset, so a column moves as a whole and keeps its full
            // height. This is what sets the mapping apart from Arc, where the columns fan out.
            const float T = Complement(Fy(p.y));
            float th, off;
            if (m_B <= 0) {
                th = float((m_cx - p.x) * a / m_hw + kHalfPi);
                off = -o * R;
            } else {
                th = float((p.x - m_cx) * a / m_hw - kHalfPi);
                off = o * R;
            }
            const float sn = R * SinF(th);
            const float yt = m_top + off + sn, yb = m_bottom + off + sn;
            return {m_cx + R * CosF(th), T * yt + (1 - T) * yb};
        }
        const float S = Complement(Fx(p.x));
        float th, off;
        if (m_B <= 0) {
            th = (p.y - m_cy) * a / m_hh;
            off = -o * R;
        } else {
            th = float((m_cy - p.y) * a / m_hh - kPi);
            off = o * R;
        }
        const float cs = R * CosF(th);
        const float xl = m_left + off + cs, xr = m_right + off + cs;
        return {S * xl + (1 - S) * xr, m_cy + R * SinF(th)};
    }

    P Bulge(P p) const
    {
        const float R = Radius(), a = m_a, o = m_o;
        if (m_horizontal) {
            // The two edges bend in opposite directions: a positive bend swells the shape and a
            // negative one pinches it.
            const float T = Complement(Fy(p.y));
            float th, y;
            if (m_B <= 0) {
                th = float((m_cx - p.x) * a / m_hw + kHalfPi);
                y = T * (R * SinF(th) + m_top - o * R) + (1 - T) * (R * SinF(-th) + m_bottom + o * R);
            } else {
                th = float((p.x - m_cx) * a / m_hw - kHalfPi);
                y = T * (R * SinF(th) + m_top + o * R) + (1 - T) * (R * SinF(-th) + m_bottom - o * R);
            }
            // One x serves both edges because the cosine is the same for th and -th.
            return {m_cx + R * CosF(th), y};
        }
        const float S = Complement(Fx(p.x));
        const float th = m_B <= 0 ? (p.y - m_cy) * a / m_hh : float((m_cy - p.y) * a / m_hh - kPi);
        // The mirrored angle for the right edge: its cosine is the negative of that of th while
        // its sine is the same, so both edges agree on the height of a row apart from rounding.
        const float ph = float(-double(th) - kPi);
        const float sign = m_B <= 0 ? 1.0f : -1.0f;
        const float x = S * (R * CosF(th) + m_left - sign * o * R) + (1 - S) * (R * CosF(ph) + m_right + sign * o * R);
        return {x, S * (m_cy + R * SinF(th)) + (1 - S) * (m_cy + R * SinF(ph))};
    }

    // The ease step of the shell styles for B > 0: the interpolation
    // fraction, with the opening angle reduced and the radius terms
    // recomputed from it. upper: ShellUpper's mirrored fraction.
    struct Ease
    {
        // e is the blend fraction; a, k, m and o correspond to m_a, m_k, m_m and m_o, but belong
        // to one row or column instead of the whole rectangle.
        float e, a, k, m, o;
    };
    Ease ShellEase(float n, bool upper) const
    {
        // The mirrored fraction is formed in one double expression and narrowed once, so it can
        // differ in the last bit from Complement applied to Fraction.
        const float d = upper ? Clamp01(float(1.0 - (double(n) + 1.0) * 0.5)) : Clamp01(Fraction(n));
        float e = std::pow(d, 1.25f);
        // The bend blends between the plain fraction and its power of 1.25. m_B serves as a weight
        // here, so the function is meant for positive bends, and its callers handle the others
        // first.
        e = e * m_B + (1 - m_B) * d;
        const float q = std::pow(e, 0.25f);
        // The cubic is q x (1 - q) squared, which peaks at 4/27 for q = 1/3, and 6.75 lifts that
        // peak to 1. It is 0 at both ends, so the fixed and the bent edge keep the full angle
        // while the rows between open less: e = 1/16 gives q = 0.5 and f = 0.84375, leaving about
        // 16 percent of the angle.
        const float f = Clamp01((q * q * q - 2 * q * q + q) * 6.75f);
        Ease r;
        r.e = e;
        r.a = m_a * (1 - f);
        r.k = float(kHalfPi - r.a);
        r.m = std::cos(r.k);
        r.o = std::sin(r.k);
        return r;
    }

    static float ShellM(float t)
    {
        // t must not exceed 1, as a negative base with a fractional exponent gives NaN; the
        // callers clamp it. The result W x (1 - W) squared is 0 at t = 0 and t = 1, so the
        // sideways push built from it leaves both edges alone.
        const float W = float(std::pow(1.0 - double(t), 0.625));
        return float(double(W) * W * W - 2.0 * W * W + W);
    }

    P ShellLower(P p) const
    {
        const float h = std::abs(m_B);
        if (m_horizontal) {
            if (m_B <= 0) {
                const float R = Radius();
                const float th = float((p.x - m_cx) * m_a / m_hw - kHalfPi);
                const float t = Clamp01(Fy(p.y));
                // Mixes a cubic with the plain fraction by the strength of the bend, so a strong
                // bend gathers near the lower edge: halfway down, h = 1 gives 0.125 and h = 0
                // would give 0.5.
                const float K = h * t * t * t + (1 - h) * t;
                const float M = ShellM(t);
                // The push goes outwards on both halves. Its sign flips at the centre without a
                // jump because the factor |Nx| is 0 there.
                const float side = m_cx > p.x ? -m_hh : m_hh;
                return {p.x + K * (m_cx + R * CosF(th) - p.x) + side * h * std::abs(Nx(p.x)) * 2 * M,
                        p.y + K * (m_o * R + R * SinF(th))};
            }
            const Ease E = ShellEase(Ny(p.y), false);
            const float F = E.e;
            const float th = float((m_cx - p.x) * E.a / m_hw + kHalfPi);
            const float R = m_hw / std::cos(E.k);
            // The lower edge lies one full height beyond the radius R of the top edge around the
            // same centre, so it fans out as in Arc with a negative bend.
            const float K2 = 2 * m_hh + R;
            // Blends the unmoved point of the top edge with its place on the outer arc. The radius
            // and the centre both follow the row's own reduced angle, so they have to come from
            // the same Ease.
            return {(1 - F) * p.x + F * (m_cx + K2 * CosF(th)),
                    (1 - F) * m_top + F * (m_top - R * std::sin(E.k) + K2 * SinF(th))};
        }
        if (m_B <= 0) {
            const float R = Radius();
            const float th = float((m_cy - p.y) * m_a / m_hh - kPi);
            const float s = Clamp01(Fx(p.x));
            const float K = h * s * s * s + (1 - h) * s;
            const float M = ShellM(s);
            const float side = m_cy > p.y ? -m_hw : m_hw;
            return {p.x + K * (m_o * R + R * CosF(th)),
                    p.y + K * (m_cy + R * SinF(th) - p.y) + side * h * std::abs(Ny(p.y)) * 2 * M};
        }
        const Ease E = ShellEase(Nx(p.x), false);
        const float F = E.e;
        const float th = (p.y - m_cy) * E.a / m_hh;
        const float R = m_hh / std::cos(E.k);
        const float K2 = 2 * m_hw + R;
        return {(1 - F) * m_left + F * (m_left - R * std::sin(E.k) + K2 * CosF(th)),
                (1 - F) * p.y + F * (m_cy + K2 * SinF(th))};
    }

    P ShellUpper(P p) const
    {
        const float h = std::abs(m_B);
        if (m_horizontal) {
            if (m_B <= 0) {
                const float R = Radius();
                const float th = float((m_cx - p.x) * m_a / m_hw + kHalfPi);
                // Counts from the bottom edge up, so the bottom stays in place and the top edge
                // takes the full effect. The clamp also keeps the argument of ShellM in range.
                const float T = Clamp01(Complement(Fy(p.y)));
                const float K = h * T * T * T + (1 - h) * T;
                const float M = ShellM(T);
                const float side = m_cx > p.x ? -m_hh : m_hh;
                return {p.x + K * (m_cx + R * CosF(th) - p.x) + side * h * std::abs(Nx(p.x)) * 2 * M,
                        p.y + K * (R * SinF(th) - m_o * R)};
            }
            const Ease E = ShellEase(Ny(p.y), true);
            const float G = E.e;
            const float th = float((p.x - m_cx) * E.a / m_hw - kHalfPi);
            const float R = m_hw / std::cos(E.k);
            const float K2 = 2 * m_hh + R;
            // Mirrors the positive branch of ShellLower: the fixed edge is the bottom, and the
            // centre of the arc lies below it.
            return {(1 - G) * p.x + G * (m_cx + K2 * CosF(th)),
                    (1 - G) * m_bottom + G * (m_bottom + R * std::sin(E.k) + K2 * SinF(th))};
        }
        if (m_B <= 0) {
            const float R = Radius();
            const float th = (p.y - m_cy) * m_a / m_hh;
            const float S = Clamp01(Complement(Fx(p.x)));
            const float K = h * S * S * S + (1 - h) * S;
            const float M = ShellM(S);
            const float side = m_cy > p.y ? -m_hw : m_hw;
            return {p.x + K * (R * CosF(th) - m_o * R),
                    p.y + K * (m_cy + R * SinF(th) - p.y) + side * h * std::abs(Ny(p.y)) * 2 * M};
        }
        const Ease E = ShellEase(Nx(p.x), true);
        const float G = E.e;
        const float th = float((m_cy - p.y) * E.a / m_hh - kPi);
        const float R = m_hh / std::cos(E.k);
        const float K2 = 2 * m_hw + R;
        return {(1 - G) * m_right + G * (m_right + R * std::sin(E.k) + K2 * CosF(th)),
                (1 - G) * p.y + G * (m_cy + K2 * SinF(th))};
    }

    P Flag(P p) const
    {
        // The quotient runs from 0 to 2 over the width, which makes one full sine period: for a
        // positive bend the left half rises and the right half drops. With a half height of 50 and
        // bend 50 the swing is 50 x 1.2 x 0.5 = 30. Vertical text uses the factor 1.15.
        if (m_horizontal)
            return {p.x, p.y - SinF((p.x - m_left) / m_hw * kPi) * (m_hh * 1.2f) * m_B};
        return {p.x - SinF((p.y - m_top) / m_hh * kPi) * (m_hw * 1.15f) * m_B, p.y};
    }

    static float WaveProfile(float T, float lo, float hi)
    {
        // Climbs from lo at T = 0 to 1 at T = 0.334, then falls to hi at T = 1. Both branches give
        // 1 at the joint, apart from rounding, so the profile has no step.
        if (T <= 0.334f)
            return (1 - T / 0.334f) * lo + T / 0.334f;
        const float w = (1 - T) / 0.666f;
        return (1 - w) * hi + w;
    }

    P Wave(P p) const
    {
        if (m_horizontal) {
            const bool up = (m_B > 0 && p.x >= m_cx) || (m_B < 0 && p.x < m_cx);
            // The small end value changes places together with the flips of T below. On either
            // side of the centre the top edge therefore gets 0.025 and the bottom edge 0.
            const float lo = up ? 0.0f : 0.025f, hi = up ? 0.025f : 0.0f;
            // Two flips may follow, one for a negative bend and one for the right half, and
            // together they cancel. For a positive bend the strongest movement lies a third from
            // the top on the left and a third from the bottom on the right.
            float T = Fy(p.y);
            if (m_B < 0)
                T = Complement(T);
            if ((p.x - m_left) / m_hw > 1)
                T = Complement(T);
            const float v = WaveProfile(T, lo, hi);
            const float second = float(std::sin(double(v) * kHalfPi));
            return {p.x, p.y + SinF((p.x - m_left) / m_hw * kPi) * (m_hh * 0.475f) * m_B * second};
        }
        float m = Fx(p.x);
        if (m_B < 0)
            m = Complement(m);
        // For vertical text the condition is the other way round, which puts the 0.025 on the
        // right edge and the 0 on the left.
        const bool up = (m_B > 0 && p.y < m_cy) || (m_B < 0 && p.y >= m_cy);
        const float lo = up ? 0.0f : 0.025f, hi = up ? 0.025f : 0.0f;
        if ((p.y - m_top) / m_hh > 1)
            m = Complement(m);
        const float v = WaveProfile(m, lo, hi);
        const float second = float(std::sin(double(v) * kHalfPi));
        return {p.x + SinF((p.y - m_top) / m_hh * kPi) * (m_hw * 0.475f) * m_B * second, p.y};
    }

    P Fish(P p) const
    {
        if (m_horizontal) {
            // Half the change in height at this column: positive in the left half for a positive
            // bend, so the shape swells there and narrows in the right half. Above a bend of about
            // 87 the factor 1.15 x m_B exceeds 1 and the two edges cross where the sine is
            // strongest.
            const float A = SinF((p.x - m_left) / m_hw * kPi) * (m_hh * 1.15f) * m_B;
            const float t = Fy(p.y);
            return {p.x, (m_top - A) * (1 - t) + (m_bottom + A) * t};
        }
        const float A = SinF((p.y - m_top) / m_hh * kPi) * (m_hw * 1.15f) * m_B;
        const float s = Fx(p.x);
        return {(m_left - A) * (1 - s) + (m_right + A) * s, p.y};
    }

    P Rise(P p) const
    {
        if (m_horizontal) {
            const float q = (p.x - m_left) / m_hw;
            // Moves columns as a whole: the linear part falls from 4 x m_hh at the left edge to 0
            // at the right, with a sine wave on top. With a half height of 50 and bend 50 the left
            // edge goes down by 100 and the centre by 50.
            return {p.x, p.y + m_B * (0.5f * m_hh * SinF(q * kPi) + 4 * m_hh * (1 - q / 2))};
        }
        const float q = (p.y - m_top) / m_hh;
        return {p.x + m_B * (0.5f * m_hw * SinF(q * kPi) + 4 * m_hw * (1 - q / 2)), p.y};
    }

    P Fisheye(P p) const
    {
        const float dy = p.y - m_cy, dx = p.x - m_cx;
        float h = 1 - std::abs(dy / m_hh);
        // Raises the value at the edge from 0 to 0.025 and leaves 1 at the centre, so the edges
        // still move a little.
        h = h + (1 - h) * 0.025f;
        float g = 1 - std::abs(dx / m_hw);
        g = g + (1 - g) * 0.025f;
        // Scales the distance from the centre, outwards for a positive bend. Halfway to the right
        // on the middle row, h = 1 and g = 0.5125, so at bend 100 the point moves out by 0.5125 of
        // its distance.
        return {p.x + SinF(h * kHalfPi) * m_B * dx * g, p.y + SinF(g * kHalfPi) * m_B * dy * h};
    }

    P Inflate(P p) const
    {
        const float t = Fy(p.y), s = Fx(p.x);
        const float bx = SinF(t * kPi) * m_hw * 0.5f * m_B;
        const float by = SinF(s * kPi) * m_hh * 0.5f * m_B;
        // Comes to p.x + bx x (2s - 1): opposite sides move in opposite directions and the centre
        // line stays. The sines are practically 0 at the corners, which therefore keep their
        // places.
        return {(p.x - bx) * (1 - s) + (p.x + bx) * s, (p.y - by) * (1 - t) + (p.y + by) * t};
    }

    P Squeeze(P p) const
    {
        // Along the text the shape is drawn in and across it the shape bulges; changing the sign
        // for vertical text exchanges the two axes.
        const float r = m_horizontal ? m_B : -m_B;
        const float t = Fy(p.y), s = Fx(p.x);
        const float bx = SinF(t * kPi) * m_hw * 0.5f * r;
        const float by = SinF(s * kPi) * m_hh * 0.5f * r;
        return {(p.x + bx) * (1 - s) + (p.x - bx) * s, (p.y - by) * (1 - t) + (p.y + by) * t};
    }

    P Twist(P p) const
    {
        const float dx = p.x - m_cx, dy = p.y - m_cy;
        // The angle is greatest at the centre, 45 degrees at bend 100, and falls to 0 on all four
        // edges. Halfway out on both axes it is a quarter of that, 11.25 degrees.
        const float phi = float((1 - std::abs(dy / m_hh)) * (m_B * 0.5f) * (1 - std::abs(dx / m_hw)) * kHalfPi);
        const float c = std::cos(phi), s = std::sin(phi);
        return {m_cx + dx * c - dy * s, m_cy + dx * s + dy * c};
    }

    int m_style = 0;
    bool m_horizontal = true;
    bool m_valid = false;
    int m_bendPercent = 0, m_hd = 0, m_vd = 0;
    float m_B = 0, m_Dh = 0, m_Dv = 0;
    float m_hw = 0, m_hh = 0, m_cx = 0, m_cy = 0;
    float m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    float m_a = 0, m_k = 0, m_m = 1, m_o = 0;
    StyleRow m_row{PathMethod::Generic, 0, VerticalLayer::Sides};
};

P ToP(const QPointF& q) { return {float(q.x()), float(q.y())}; }
QPointF ToQ(P p) { return QPointF(p.x, p.y); }
float Dist2(P a, P b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// --- subdivision -----------------------------------------------------------------

std::vector<P> SubdivideLine(const Warper& w, P p0, P p1)
{
    struct V
    {
        P p;
        // Belongs to the segment from this vertex to the next one, so the flag of the last vertex
        // has no meaning.
        bool done;
    };
    std::vector<V> list{{p0, false}, {p1, false}};
    bool inserted = true;
    // The limit is checked between passes and a pass can nearly double the list, so the result may
    // exceed kMaxPieces, but stays below twice that number.
    while (list.size() > 1 && inserted && list.size() < kMaxPieces) {
        inserted = false;
        std::vector<V> next;
        next.reserve(list.size() * 2);
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            V v = list[i];
            const P Q = list[i + 1].p;
            if (!v.done) {
                // The segment is at most half a pixel long before warping and is not examined
                // further.
                if (Dist2(v.p, Q) <= kTolerance) {
                    v.done = true;
                } else {
                    const P Pw = w.Map(v.p), Qw = w.Map(Q);
                    bool split = false;
                    // Three samples are needed because a wave can cross its chord in the middle:
                    // under Flag the midpoint of a full-width line stays on the chord, while the
                    // points at one and three quarters are far off it.
                    for (int k = 1; k <= 3 && !split; ++k) {
                        const float u = float(k) * 0.25f;
                        const P S = v.p + (Q - v.p) * u;
                        if (Dist2(w.Map(S), Lerp(Pw, Qw, u)) > kTolerance)
                            split = true;
                    }
                    if (split) {
                        // The vertex goes in with its flag still unset, so both halves are tested
                        // again in the next pass.
                        next.push_back(v);
                        next.push_back({Mid(v.p, Q), false});
                        inserted = true;
                        continue;
                    }
                    v.done = true;
                }
            }
            next.push_back(v);
        }
        next.push_back(list.back());
        list.swap(next);
    }
    std::vector<P> out;
    out.reserve(list.size());
    for (const V& v : list)
        out.push_back(v.p);
    return out;
}

struct Cubic
{
    P p[4];
};

P CubicPointAt(const Cubic& c, float u)
{
    // Written as a negated range test so that a NaN also ends up at the start point.
    if (!(u >= 0 && u <= 1))
        return c.p[0];
    const P a = Lerp(c.p[0], c.p[1], u), b = Lerp(c.p[1], c.p[2], u), d = Lerp(c.p[2], c.p[3], u);
    const P e = Lerp(a, b, u), f = Lerp(b, d, u);
    return Lerp(e, f, u);
}

void SplitCubic(const Cubic& c, Cubic& first, Cubic& second)
{
    const P a = Mid(c.p[0], c.p[1]), b = Mid(c.p[1], c.p[2]), d = Mid(c.p[2], c.p[3]);
    const P e = Mid(a, b), f = Mid(b, d);
    const P g = Mid(e, f);
    // Both halves share the point g, so the pieces join without a gap.
    first = {{c.p[0], a, e, g}};
    second = {{g, f, d, c.p[3]}};
}

std::vector<Cubic> SubdivideCubic(const Warper& w, const Cubic& whole)
{
    struct Piece
    {
        Cubic c;
        bool done;
    };
    std::vector<Piece> list{{whole, false}};
    bool split = true;
    while (split && list.size() < kMaxPieces) {
        split = false;
        std::vector<Piece> next;
        next.reserve(list.size() * 2);
        for (Piece piece : list) {
            if (!piece.done) {
                const P* q = piece.c.p;
                // Bounds the sum of the squared legs of the control polygon, the counterpart of
                // the length test for lines.
                if (Dist2(q[1], q[0]) + Dist2(q[2], q[1]) + Dist2(q[3], q[2]) <= 3 * kTolerance) {
                    piece.done = true;
                } else {
                    // The cubic through the warped control points is what WarpPathWith will
                    // finally draw, so the piece is measured against that curve and not against a
                    // chord.
                    const Cubic W{{w.Map(q[0]), w.Map(q[1]), w.Map(q[2]), w.Map(q[3])}};
                    bool far = false;
                    for (float u : {0.25f, 0.5f, 0.75f}) {
                        if (Dist2(w.Map(CubicPointAt(piece.c, u)), CubicPointAt(W, u)) > kTolerance) {
                            far = true;
                            break;
                        }
                    }
                    if (far) {
                        Piece a{{}, false}, b{{}, false};
                        SplitCubic(piece.c, a.c, b.c);
                        next.push_back(a);
                        next.push_back(b);
                        split = true;
                        continue;
                    }
                    piece.done = true;
                }
            }
            next.push_back(piece);
        }
        list.swap(next);
    }
    std::vector<Cubic> out;
    out.reserve(list.size());
    for (const Piece& p : list)
        out.push_back(p.c);
    return out;
}

// Works in two passes: the path is first cut up in unwarped coordinates, then the positions of its
// elements are mapped. Mapping during the first pass would mix both spaces, as the subdivision
// needs prev unwarped.
void WarpPathWith(QPainterPath& path, const Warper& w)
{
    QPainterPath out;
    // A new painter path starts with the odd-even rule, so the rule has to be carried over.
    out.setFillRule(path.fillRule());
    P prev{0, 0};
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            out.moveTo(e.x, e.y);
            prev = ToP(e);
            break;
        case QPainterPath::LineToElement: {
            const std::vector<P> v = SubdivideLine(w, prev, ToP(e));
            if (v.size() > 2) {
                // Starts at 1 because v[0] is prev, which the output already ends with.
                for (size_t k = 1; k < v.size(); ++k)
                    out.lineTo(ToQ(v[k]));
            } else {
                out.lineTo(e.x, e.y);
            }
            prev = ToP(e);
            break;
        }
        case QPainterPath::CurveToElement: {
            // A curve is stored as three elements in a row; one that lacks its second control
            // point or end point is dropped.
            if (i + 2 >= n)
                break;
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            const Cubic whole{{prev, ToP(e), ToP(c2), ToP(end)}};
            for (const Cubic& c : SubdivideCubic(w, whole))
                out.cubicTo(ToQ(c.p[1]), ToQ(c.p[2]), ToQ(c.p[3]));
            prev = ToP(end);
            // Skips the two data elements just read; the loop itself steps over the first.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement: break;
        }
    }
    const int m = out.elementCount();
    for (int i = 0; i < m; ++i) {
        const QPainterPath::Element e = out.elementAt(i);
        const P q = w.Map(ToP(e));
        // Moves control points and end points alike and leaves the element types as they are.
        out.setElementPositionAt(i, q.x, q.y);
    }
    path.swap(out);
}

QPainterPath RectPath(float l, float t, float r, float b)
{
    QPainterPath p;
    // Under the winding rule, places that a folded warp covers twice in the same direction still
    // count as inside, which matters to the contains tests in UnwarpPoint.
    p.setFillRule(Qt::WindingFill);
    p.addRect(QRectF(QPointF(l, t), QPointF(r, b)));
    return p;
}

} // namespace

// A number outside the table gives an empty string, not null.
const char* WarpStyleKeyword(int style) { return style >= 0 && style < kWarpStyleCount ? kKeywords[style] : ""; }

int WarpStyleFromKeyword(const char* keyword)
{
    // A null or unknown keyword means style 0, which leaves geometry unwarped. The comparison is
    // exact, including case.
    if (!keyword)
        return 0;
    for (int i = 0; i < kWarpStyleCount; ++i)
        if (std::strcmp(kKeywords[i], keyword) == 0)
            return i;
    return 0;
}

QPointF WarpPoint(const QPointF& point, const TextWarp& warp, const QRectF& rect)
{
    const Warper w(warp, rect);
    if (!w.Valid())
        return point;
    return ToQ(w.Map(ToP(point)));
}

void WarpPath(QPainterPath& path, const TextWarp& warp, const QRectF& rect)
{
    const Warper w(warp, rect);
    if (!w.Valid())
        return;
    WarpPathWith(path, w);
}

std::vector<QPointF> WarpSubdivideLine(const QPointF& p0, const QPointF& p1, const TextWarp& warp, const QRectF& rect)
{
    const Warper w(warp, rect);
    std::vector<QPointF> out;
    // The untouched ends are returned in double precision here; the other path narrows them to
    // float.
    if (!w.Valid()) {
        out = {p0, p1};
        return out;
    }
    // The points stay in unwarped coordinates, both ends included; a caller that wants the curve
    // has to map them.
    for (const P& p : SubdivideLine(w, ToP(p0), ToP(p1)))
        out.push_back(ToQ(p));
    return out;
}

QPointF UnwarpPoint(const QPointF& point, const TextWarp& warp, const QRectF& rect)
{
    const Warper w(warp, rect);
    if (!w.Valid())
        return QPointF(float(point.x()), float(point.y()));
    float l = float(rect.left()), t = float(rect.top()), r = float(rect.right()), b = float(rect.bottom());
    QPainterPath outline = RectPath(l, t, r, b);
    WarpPathWith(outline, w);
    // A point outside the warped outline has no source, and (-1, -1) reports that.
    if (!outline.contains(point))
        return QPointF(-1, -1);
    // Starts the previous centre far enough away that the standstill test below cannot fire on the
    // first step.
    float px = l - 100, py = t - 100;
    // Each step halves the box; the bound only guards against a box that a
    // grown quadrant keeps from shrinking.
    for (int step = 0; step < 200; ++step) {
        const float mx = (l + r) / 2, my = (t + b) / 2;
        if (r < l + 0.5f && b < t + 0.5f)
            return QPointF(mx, my);
        if (std::abs(mx - px) < 0.25f && std::abs(my - py) < 0.25f)
            return QPointF(mx, my);
        // The inverse is found by warping the outline of each quarter and keeping the first that
        // contains the point, so where a folded warp offers several sources the earlier quarter in
        // this order wins.
        const float quads[4][4] = {{l, t, mx, my}, {mx, t, r, my}, {l, my, mx, b}, {mx, my, r, b}};
        bool found = false;
        for (int margin = 0; margin <= 1 && !found; ++margin) {
            // The warped outlines are approximations, and a point near a shared edge can fall
            // between them. The second round therefore grows the quarters by one pixel, but not
            // for a box under 3 pixels, which would hardly shrink any more.
            if (margin == 1 && !(r - l >= 3 && b - t >= 3))
                break;
            const float g = float(margin);
            for (const auto& q : quads) {
                QPainterPath part = RectPath(q[0] - g, q[1] - g, q[2] + g, q[3] + g);
                WarpPathWith(part, w);
                if (part.contains(point)) {
                    l = q[0] - g;
                    t = q[1] - g;
                    r = q[2] + g;
                    b = q[3] + g;
                    found = true;
                    break;
                }
            }
        }
        // When no quarter contains the point, the centre of the last box that did is the answer.
        if (!found)
            break;
        px = mx;
        py = my;
    }
    return QPointF((l + r) / 2, (t + b) / 2);
}

} // namespace Zorpa::Document
