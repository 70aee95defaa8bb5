#include "effects/group2/PartoutBevel.h"

#include "core/JobsPool.h"
#include "core/MathHelpers.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"

#include <algorithm>
#include <cmath>

using namespace Zorpa::DataStorage;

namespace Zorpa::Effects {

namespace {

float Sq(float v) { return v * v; }

// a / b, or `fallback` where b is zero or the quotient is not finite (radii
// of a few pixels can make a denominator vanish).
float SafeDiv(float a, float b, float fallback)
{
    if (b == 0.0f)
        return fallback;
    const float q = a / b;
    return std::isfinite(q) ? q : fallback;
}

// A value in 0..1 as a height; not-a-number counts as 0.
uint16_t Height(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 65535;
    return uint16_t(RoundHalfAwayToInt(v * 65535.0f));
}

// New alpha of pixel (i, j) of the top-left corner rectangle (i columns
// from the opening's left edge, j rows from its top edge), or -1 to keep it.
int CornerAlpha(int i, int j, const PartoutCorners& c)
{
    if (!c.rounded) {
        const int w = c.lx;
        if (!c.fully) {
            const int s = i + j;
            return s < w - 1 ? 255 : (s == w - 1 ? 127 : -1);
        }
        return (i == w - 1 || j == w - 1) ? 127 : 255;
    }
    const float a = float(c.lx) - 0.5f, b = float(c.ly) - 0.5f;
    float tx, ty;
    if (!c.fully) {
        tx = float(c.lx) - (float(i) + 0.5f);
        ty = float(c.ly) - (float(j) + 0.5f);
    } else {
        tx = -(float(i) + 0.5f);
        ty = -(float(j) + 0.5f);
    }
    const bool inner = Sq(SafeDiv(tx, a - 1.0f, 1e9f)) + Sq(SafeDiv(ty, b - 1.0f, 1e9f)) <= 1.0f;
    const bool outer = Sq(SafeDiv(ty, b + 1.0f, 1e9f)) + Sq(SafeDiv(tx, a + 1.0f, 1e9f)) >= 1.0f;
    if (!c.fully) {
        if (inner)
            return -1;
        if (outer)
            return 255;
    } else {
        if (outer)
            return -1;
        if (inner)
            return 255;
    }
    const float k = SafeDiv(a, b, 1.0f);
    float A;
    if (std::fabs(tx) >= std::fabs(ty))
        A = std::sqrt(ty * ty * k * k + tx * tx) - (a - 1.0f);
    else
        A = std::sqrt(SafeDiv(tx * tx, k * k, 0.0f) + ty * ty) - (b - 1.0f);
    A = A / 2.0f;
    if (!(A > 0.0f))
        A = 0.0f;
    A = std::min(A, 1.0f);
    return c.fully ? RoundHalfAwayToInt(255.0f * (1.0f - A)) : RoundHalfAwayToInt(255.0f * A);
}

// The four corner rectangles of R (TL, TR, BL, BR) for extents (lx, ly).
void CornerRects(const IntRect& R, int lx, int ly, IntRect out[4])
{
    out[0] = IntRect(R.x1, R.y1, R.x1 + lx, R.y1 + ly);
    out[1] = IntRect(R.x2 - lx, R.y1, R.x2, R.y1 + ly);
    out[2] = IntRect(R.x1, R.y2 - ly, R.x1 + lx, R.y2);
    out[3] = IntRect(R.x2 - lx, R.y2 - ly, R.x2, R.y2);
}

// Applies the corner rule to the bytes of rectangle q (clipped to R) of
// corner k; pixel (x, y) lies at buf[(y - q.y1) * stride + x - q.x1].
void CutCorner(uint8_t* buf, size_t stride, const IntRect& q, int k, const IntRect& R, const PartoutCorners& c)
{
    for (int y = q.y1; y < q.y2; ++y)
        for (int x = q.x1; x < q.x2; ++x) {
            const int i = (k == 0 || k == 2) ? x - R.x1 : R.x2 - 1 - x;
            const int j = (k == 0 || k == 1) ? y - R.y1 : R.y2 - 1 - y;
            const int v = CornerAlpha(i, j, c);
            if (v >= 0)
                buf[size_t(y - q.y1) * stride + size_t(x - q.x1)] = uint8_t(std::clamp(v, 0, 255));
        }
}

} // namespace

PartoutLight PartoutLightFromPoint(double px, double py)
{
    PartoutLight L;
    if (!std::isfinite(px) || !std::isfinite(py))
        px = py = 0.0;
    const float x = float(px), y = float(py);
    const float r2 = std::min(1.0f, x * x + y * y);
    const float degrees = 180.0f / kPiF;
    L.azimuth = 90 - RoundHalfAwayToInt(std::atan2(-y, x) * degrees);
    L.elevation = RoundHalfAwayToInt(std::acos(std::sqrt(r2)) * degrees);
    const float rad = kPiF / 180.0f;
    const float az = float(90 - L.azimuth) * rad, el = float(L.elevation) * rad;
    L.x = std::cos(az) * std::cos(el);
    L.y = -std::sin(az) * std::cos(el);
    L.z = std::sin(el);
    return L;
}

int PartoutMatWidth(int m0, int widthPercent)
{
    return std::max(2, RoundHalfAwayToInt(float(m0) / 3.0f * float(widthPercent) / 100.0f));
}

void PartoutCornerExtents(PartoutCorners& c, int W, int H, int Q, int m0)
{
    c.lx = c.ly = 0;
    if (c.size <= 0)
        return;
    const float d = c.fully ? 3.0f : 2.0f;
    if (!c.rounded) {
        const int w = std::max(0, RoundHalfAwayToInt(float(m0 - 2 * Q) / d * float(c.size) / 100.0f));
        c.lx = c.ly = w;
        return;
    }
    const int t = std::max(0, int(float(m0 - 2 * Q) / d));
    const int V = std::max(0, RoundHalfAwayToInt(float(std::max(W, H) - 2 * Q) / d * float(c.size) / 100.0f));
    c.lx = c.ly = V;
    if (V > t) {
        if (W >= H)
            c.ly = t;
        else
            c.lx = t;
    }
}

void PartoutCutCorners(uint8_t* alpha, int W, int H, const IntRect& R, const PartoutCorners& c)
{
    if (c.size <= 0 || R.IsEmpty())
        return;
    IntRect q[4];
    CornerRects(R, c.lx, c.ly, q);
    for (int k = 0; k < 4; ++k) {
        IntRect r = q[k];
        r.Intersect(R);
        r.Intersect(IntRect(0, 0, W, H));
        if (r.IsEmpty())
            continue;
        CutCorner(alpha + size_t(r.y1) * size_t(W) + size_t(r.x1), size_t(W), r, k, R, c);
    }
}

void PartoutCutCorners(PixelPlane& layer, const IntRect& R, const PartoutCorners& c)
{
    if (c.size <= 0 || R.IsEmpty())
        return;
    DataChannel* alpha = layer.GetChannelForWrite(kChannelAlpha);
    if (!alpha)
        return;
    IntRect q[4];
    CornerRects(R, c.lx, c.ly, q);
    std::vector<uint8_t> buf;
    for (int k = 0; k < 4; ++k) {
        IntRect r = q[k];
        r.Intersect(R);
        r.Intersect(layer.Bounds());
        if (r.IsEmpty())
            continue;
        buf.assign(size_t(r.Width()) * size_t(r.Height()), 0);
        getData(*alpha, r, buf.data(), unsigned(r.Width()));
        CutCorner(buf.data(), size_t(r.Width()), r, k, R, c);
        setData(*alpha, r, buf.data(), unsigned(r.Width()));
    }
}

int PartoutBevelWidth(int Q, int s) { return std::max(1, RoundHalfAwayToInt(float(Q - 1) * float(s) / 100.0f)); }

bool BuildPartoutHeights(const PartoutBevelInput& in, std::vector<uint16_t>& T, const PartoutStep& step)
{
    const int W = in.W, H = in.H;
    const int n = PartoutBevelWidth(in.Q, in.shearWidth);
    const int x0 = in.R.x1, y0 = in.R.y1, x1 = in.R.x2, y1 = in.R.y2;
    const IntRect layer(0, 0, W, H);
    const IntRect E(x0 - n, y0 - n, x1 + n, y1 + n);
    IntRect e = E;
    e.Intersect(layer);
    // Full height everywhere but the bevel's extent E, which starts at 0:
    // each row written once, rows on the pool (the fresh memory's first
    // touch is most of the cost).
    T.clear();
    T.resize(size_t(W) * size_t(H));
    Zorpa::JobsPool::ParallelFor(
        0, uint32_t(H),
        [&](uint32_t first, uint32_t last) {
            for (int y = int(first); y < int(last); ++y) {
                uint16_t* row = &T[size_t(y) * size_t(W)];
                if (e.IsEmpty() || y < e.y1 || y >= e.y2) {
                    std::fill_n(row, size_t(W), uint16_t(65535));
                    continue;
                }
                std::fill_n(row, size_t(e.x1), uint16_t(65535));
                std::fill_n(row + e.x1, size_t(e.Width()), uint16_t(0));
                std::fill_n(row + e.x2, size_t(W - e.x2), uint16_t(65535));
            }
        },
        Zorpa::PixelGrain(uint64_t(W)));
    auto fill = [&](IntRect r, auto f, bool raise) {
        r.Intersect(layer);
        if (r.IsEmpty())
            return;
        for (int y = r.y1; y < r.y2; ++y) {
            uint16_t* row = &T[size_t(y) * size_t(W)];
            for (int x = r.x1; x < r.x2; ++x) {
                const uint16_t v = f(x, y);
                row[x] = raise ? std::max(row[x], v) : v;
            }
        }
    };
    // The ramp's values for the depths a band meets (1 .. n), looked up
    // (for any width a picture can have; wider ones from hand-made lists are
    // computed each time).
    auto rampOf = [n](int v) { return uint16_t(std::lround((1.0 - double(v) / double(n + 1)) * 65535.0)); };
    const int tabled = std::min(n, 1 << 16) + 1;
    std::vector<uint16_t> ramps(size_t(tabled) + 1);
    for (int v = 0; v <= tabled; ++v)
        ramps[size_t(v)] = rampOf(v);
    auto ramp = [&](int v) { return v >= 0 && v <= tabled ? ramps[size_t(v)] : rampOf(v); };
    fill(
        IntRect(x0 - n, y0 - n, x1 + n, y0), [&](int, int y) { return ramp(y - (y0 - n) + 1); }, true);
    fill(
        IntRect(x0 - n, y1, x1 + n, y1 + n), [&](int, int y) { return ramp((y1 + n) - y); }, true);
    fill(
        IntRect(x0 - n, y0 - n, x0, y1 + n), [&](int x, int) { return ramp(x - (x0 - n) + 1); }, true);
    fill(
        IntRect(x1, y0 - n, x1 + n, y1 + n), [&](int x, int) { return ramp((x1 + n) - x); }, true);
    if (step && step())
        return false;

    const PartoutCorners& c = in.corners;
    if (c.size <= 0)
        return true;
    const int lx = std::max(0, c.lx), ly = std::max(0, c.ly);
    const int cw = n + lx, ch = n + ly;
    std::vector<uint16_t> B(size_t(cw) * size_t(ch), 0);
    auto at = [&](int i, int j) -> uint16_t& { return B[size_t(j) * size_t(cw) + size_t(i)]; };
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i) {
            const int x = x0 - n + i, y = y0 - n + j;
            if (x >= 0 && y >= 0 && x < W && y < H)
                at(i, j) = T[size_t(y) * size_t(W) + size_t(x)];
        }
    auto raise = [&](int i, int j, uint16_t v) { at(i, j) = std::max(at(i, j), v); };
    auto straight = [&](int i, int j) {
        const int k = std::min(ch - 1 - j, cw - 1 - i);
        if (k > n)
            at(i, j) = 65535;
        else
            raise(i, j, PartoutRamp(k, n));
    };
    const float fn = float(n);
    if (!c.rounded && !c.fully) {
        const float z = fn - 0.5f;
        const float ey = float(ch) - 0.5f, ex = float(cw) - 0.5f;
        const float length = std::sqrt(Sq(z - ey) + Sq(ex - z));
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i) {
                const float delta = SafeDiv((float(i) - z) * (z - ey) - (float(j) - ey) * (ex - z), length, 0.0f);
                if (delta >= fn + 0.5f)
                    at(i, j) = 65535;
                else if (delta > 0.0f)
                    raise(i, j, Height(delta / (fn + 1.0f)));
            }
    } else if (!c.rounded) {
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i)
                straight(i, j);
    } else if (!c.fully) {
        const float a = float(lx) - 0.5f, b = float(ly) - 0.5f;
        const float k = SafeDiv(a, b, 1.0f);
        const float A = float(cw) + 0.5f, Bo = float(ch) + 0.5f;
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i) {
                const float X = float(cw) - (float(i) + 0.5f), Y = float(ch) - (float(j) + 0.5f);
                if (Sq(SafeDiv(X, a, 1e9f)) + Sq(SafeDiv(Y, b, 1e9f)) <= 1.0f)
                    continue;
                if (Sq(X / A) + Sq(Y / Bo) >= 1.0f && Sq(SafeDiv(X, k * Bo, 1e9f)) + Sq(Y / Bo) >= 1.0f &&
                    Sq(SafeDiv(Y, SafeDiv(A, k, 1e9f), 0.0f)) + Sq(X / A) >= 1.0f) {
                    at(i, j) = 65535;
                    continue;
                }
                const float r = std::sqrt(Sq(k * Y) + X * X);
                const float theta = std::acos(std::clamp(SafeDiv(X, r, 1.0f), -1.0f, 1.0f)) / (kPiF / 2.0f);
                const float sigma = 3.0f * theta * theta - 2.0f * theta * theta * theta;
                const float v = SafeDiv(r - a, (1.0f - sigma) * A + sigma * k * Bo - a, 1.0f);
                raise(i, j, Height(v));
            }
    } else {
        for (int j = 0; j < std::min(n, ch); ++j)
            for (int i = 0; i < cw; ++i)
                straight(i, j);
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < std::min(n, cw); ++i)
                straight(i, j);
        const float a = float(lx) - 0.5f, b = float(ly) - 0.5f;
        const float k = SafeDiv(a, b, 1.0f);
        const float ai = std::max(0.0f, float(lx) - fn - 1.5f), bi = std::max(0.0f, float(ly) - fn - 1.5f);
        const bool ring = ai > 0.0f && bi > 0.0f;
        for (int j = n; j < ch; ++j)
            for (int i = n; i < cw; ++i) {
                const float X = float(i - n) + 0.5f, Y = float(j - n) + 0.5f;
                if (Sq(SafeDiv(X, a, 1e9f)) + Sq(SafeDiv(Y, b, 1e9f)) >= 1.0f)
                    continue;
                if (ring && Sq(X / ai) + Sq(Y / bi) <= 1.0f && Sq(SafeDiv(X, k * bi, 1e9f)) + Sq(Y / bi) <= 1.0f &&
                    Sq(SafeDiv(Y, SafeDiv(ai, k, 1e9f), 0.0f)) + Sq(X / ai) <= 1.0f) {
                    at(i, j) = 65535;
                    continue;
                }
                const float r = std::sqrt(X * X + Sq(k * Y));
                float v;
                if (ring) {
                    const float theta = std::acos(std::clamp(SafeDiv(X, r, 1.0f), -1.0f, 1.0f)) / (kPiF / 2.0f);
                    const float sigma = 3.0f * theta * theta - 2.0f * theta * theta * theta;
                    v = SafeDiv(a - r, a - ((1.0f - sigma) * ai + sigma * k * bi), 1.0f);
                } else {
                    v = SafeDiv((a - r) * (float(lx - 1) / (fn + 0.5f)), a - ai, 1.0f);
                }
                raise(i, j, Height(v));
            }
    }
    if (step && step())
        return false;

    // Write-back: top-left, top-right mirrored, bottom-right reversed,
    // bottom-left mirrored again.
    auto put = [&](bool mirrorX, bool mirrorY) {
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i) {
                const int x = mirrorX ? x1 + n - 1 - i : x0 - n + i;
                const int y = mirrorY ? y1 + n - 1 - j : y0 - n + j;
                if (x >= 0 && y >= 0 && x < W && y < H)
                    T[size_t(y) * size_t(W) + size_t(x)] = at(i, j);
            }
    };
    put(false, false);
    if (step && step())
        return false;
    put(true, false);
    if (step && step())
        return false;
    put(true, true);
    if (step && step())
        return false;
    put(false, true);
    return true;
}

bool PartoutShadePixel(const PartoutBevelInput& in, const uint16_t s[9], const bool valid[9], uint8_t rgb[3])
{
    int64_t sum = 0;
    bool top = false, border = false;
    for (int k = 0; k < 9; ++k) {
        const int v = valid[k] ? s[k] : 65535;
        sum += v;
        top = top || v == 65535;
        border = border || !valid[k];
    }
    if (sum == 0 || sum == 9 * 65535)
        return false;
    const int c = s[4];
    auto g = [&](int k) { return valid[k] ? int(s[k]) : c; };
    const int l = g(3), r = g(5), u = g(1), d = g(7);
    float gx = float(l - r) / 65535.0f, gy = float(u - d) / 65535.0f;
    if (c == 0 && l == r && u == d && !border) {
        if (s[0] == s[8]) {
            gx = float(int(s[6]) - int(s[2])) / 65535.0f;
            gy = -gx;
        } else {
            gx = gy = float(int(s[0]) - int(s[8])) / 65535.0f;
        }
    }
    const int n = PartoutBevelWidth(in.Q, in.shearWidth);
    const float G = gx * gx + gy * gy;
    const float nz = std::sqrt(std::max(0.0f, 1.0f - G)) * 0.25f * (1.0f / float(n + 1));
    const float N = std::sqrt(nz * nz + G);
    float cosine = SafeDiv(gy * in.light.y + gx * in.light.x + nz * in.light.z, N, 0.0f);
    int light = 255;
    if (cosine < 0.0f) {
        light = 0;
        cosine = -cosine;
    }
    const int K = std::clamp(RoundHalfAwayToInt(cosine * float(in.shadowPlay) / 100.0f * 255.0f), 0, 255);
    const int P = top ? std::clamp(RoundHalfAwayToInt((1.0f - SafeDiv(nz, N, 1.0f)) * 255.0f), 0, 255) : 255;
    for (int k = 0; k < 3; ++k) {
        int v = (in.bevel[size_t(k)] * (255 - K) + light * K) / 255;
        if (top)
            v = (P * v + in.frame[size_t(k)] * (255 - P)) / 255;
        rgb[k] = uint8_t(v);
    }
    return true;
}

std::vector<IntRect> PartoutShadeBands(const PartoutBevelInput& in)
{
    const int n = PartoutBevelWidth(in.Q, in.shearWidth);
    const IntRect& R = in.R;
    IntRect E1(R.x1 - n - 1, R.y1 - n - 1, R.x2 + n + 1, R.y2 + n + 1);
    E1.Intersect(IntRect(0, 0, in.W, in.H));
    std::vector<IntRect> out;
    if (E1.IsEmpty())
        return out;
    const int lx = in.corners.size > 0 ? std::max(0, in.corners.lx) : 0;
    const int ly = in.corners.size > 0 ? std::max(0, in.corners.ly) : 0;
    const int topEnd = R.y1 + ly + 1, bottomStart = R.y2 - ly - 1;
    if (R.IsEmpty() || topEnd >= bottomStart) {
        out.push_back(E1);
        return out;
    }
    out.push_back(IntRect(E1.x1, E1.y1, E1.x2, std::min(topEnd, E1.y2)));
    out.push_back(IntRect(E1.x1, std::max(bottomStart, E1.y1), E1.x2, E1.y2));
    const int leftEnd = R.x1 + lx + 1, rightStart = R.x2 - lx - 1;
    if (leftEnd >= rightStart) {
        out.push_back(IntRect(E1.x1, topEnd, E1.x2, bottomStart));
    } else {
        out.push_back(IntRect(E1.x1, topEnd, std::min(leftEnd, E1.x2), bottomStart));
        out.push_back(IntRect(std::max(rightStart, E1.x1), topEnd, E1.x2, bottomStart));
    }
    out.erase(std::remove_if(out.begin(), out.end(), [](const IntRect& r) { return r.IsEmpty(); }), out.end());
    return out;
}

void ShadePartoutBevel(const PartoutBevelInput& in, const std::vector<uint16_t>& T, PixelPlane& layer)
{
    const int W = in.W, H = in.H;
    std::vector<uint8_t> buf;
    for (const IntRect& r : PartoutShadeBands(in)) {
        const int rw = r.Width(), rh = r.Height();
        buf.assign(size_t(rw) * size_t(rh) * 4u, 0);
        getPlaneData(layer, r, buf.data(), 0, PixelFormat::Bgra8());
        Zorpa::JobsPool::ParallelFor(
            0, uint32_t(rh),
            [&](uint32_t first, uint32_t last) {
                uint16_t s[9];
                bool valid[9];
                uint8_t rgb[3];
                for (uint32_t row = first; row < last; ++row) {
                    const int y = r.y1 + int(row);
                    uint8_t* out = &buf[size_t(row) * size_t(rw) * 4u];
                    for (int x = r.x1; x < r.x2; ++x) {
                        int k = 0;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx, ++k) {
                                const int xx = x + dx, yy = y + dy;
                                valid[k] = xx >= 0 && yy >= 0 && xx < W && yy < H;
                                s[k] = valid[k] ? T[size_t(yy) * size_t(W) + size_t(xx)] : 0;
                            }
                        if (!PartoutShadePixel(in, s, valid, rgb))
                            continue;
                        uint8_t* px = out + size_t(x - r.x1) * 4u;
                        px[0] = rgb[2];
                        px[1] = rgb[1];
                        px[2] = rgb[0];
                    }
                }
            },
            16);
        setPlaneData(layer, r, buf.data(), 0, PixelFormat::Bgra8());
    }
}

bool DrawPartoutBevel(const PartoutBevelInput& in, PixelPlane& layer, const PartoutStep& step)
{
    std::vector<uint16_t> T;
    if (!BuildPartoutHeights(in, T, step))
        return false;
    ShadePartoutBevel(in, T, layer);
    return !(step && step());
}

} // namespace Zorpa::Effects
