#include "effects/group2/StripesRender.h"

#include "core/MathHelpers.h"
#include "datastorage/Simd.h"
#include "effects/group2/StripesRows.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Effects {

namespace {
constexpr double kNone = 1e6;
inline float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

float HueToComponent(float p, float q, float t)
{
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (t < 1.0f / 6.0f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}
} // namespace

void StripeRgbToHsl(float r, float g, float b, float& h, float& s, float& l)
{
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    l = (mx + mn) * 0.5f;
    if (mx == mn) {
        h = -1.0f;
        s = 0.0f;
        return;
    }
    const float dd = mx - mn;
    s = l < 0.5f ? dd / (mx + mn) : dd / (2.0f - mx - mn);
    if (r == mx)
        h = (g - b) / dd;
    else if (g == mx)
        h = (b - r) / dd + 2.0f;
    else
        h = (r - g) / dd + 4.0f;
    h /= 6.0f;
    if (h < 0.0f)
        h += 1.0f;
}

void StripeHslToRgb(float h, float s, float l, float& r, float& g, float& b)
{
    if (s == 0.0f || h < 0.0f) {
        r = g = b = Clamp01(l);
        return;
    }
    const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float p = 2.0f * l - q;
    r = Clamp01(HueToComponent(p, q, h + 1.0f / 3.0f));
    g = Clamp01(HueToComponent(p, q, h));
    b = Clamp01(HueToComponent(p, q, h - 1.0f / 3.0f));
}

StripeSide StripeSide::Make(int hd, int sd, int ld, bool colorize, const QColor& colour)
{
    StripeSide s;
    s.hueDelta = float(hd) / 360.0f;
    s.satDelta = float(sd) / 100.0f;
    s.lumDelta = float(ld) / 100.0f;
    s.colorize = colorize;
    float l;
    StripeRgbToHsl(float(colour.red()) / 255.0f, float(colour.green()) / 255.0f, float(colour.blue()) / 255.0f, s.hue,
                   s.saturation, l);
    return s;
}

void StripeShift(float* rgb, const StripeSide& side, float k)
{
    float h, s, l;
    StripeRgbToHsl(rgb[0], rgb[1], rgb[2], h, s, l);
    if (side.colorize) {
        h = side.hue;
        s = side.saturation;
    } else if (h >= 0.0f) {
        h += k * side.hueDelta;
        while (h < 0.0f)
            h += 1.0f;
        while (h > 1.0f)
            h -= 1.0f;
        s = Clamp01(s + k * side.satDelta * std::sqrt(s));
    }
    float out[3];
    StripeHslToRgb(h, s, l, out[0], out[1], out[2]);
    const float v = k * side.lumDelta;
    if (v != 0.0f) {
        for (float& c : out)
            c = v < 0.0f ? c * (1.0f + 0.6f * v) : Clamp01(c + v * (1.0f - c) * std::sqrt(c + 0.2f));
    }
    for (int i = 0; i < 3; ++i)
        rgb[i] = side.colorize ? (1.0f - k) * rgb[i] + k * out[i] : out[i];
}

StripeLayout::StripeLayout(const StripeSettings& s, int w, int h) : m_s(s)
{
    // Fewer than three stripes or a start stripe wider than half the span
    // come only from parameter lists; both would make the other stripes
    // zero wide.
    m_C = std::max(3, s.count);
    const double W = std::min(50, std::max(1, s.startWidth));
    m_d = s.align == 1 ? 0 : s.align == 2 ? m_C - 1 : m_C / 2;
    const double S = s.slope;
    double P1x, P1y;
    if (S < 0) {
        m_P0x = 0, m_P0y = h, P1x = w, P1y = 0;
    } else {
        m_P0x = 0, m_P0y = 0, P1x = w, P1y = h;
    }
    const double theta = (S + 90.0) * kPi / 180.0;
    m_sin = std::sin(theta);
    m_cos = std::cos(theta);
    m_sigma = ((P1x - m_P0x) * m_sin - (P1y - m_P0y) * m_cos) >= 0 ? 1.0 : -1.0;
    m_L = m_sigma * ((P1x - m_P0x) * m_sin - (P1y - m_P0y) * m_cos);
    m_w0 = s.fixedStart ? (W / 100.0) * m_L : m_L / m_C;
    m_g = (m_L - m_w0) / (m_C - 1);
    m_h0 = m_d * m_g;
    m_h1 = m_h0 + m_w0;
    m_bent = s.bend != 0;
    m_Ox = m_Oy = m_ux = m_uy = m_ulen = 0;
    if (m_bent) {
        const double R = m_L / std::max(0.01, std::abs(s.bend) / 10.0);
        const double cx = w / 2.0, cy = h / 2.0;
        const double sg = s.bend <= 0 ? 1.0 : -1.0;
        m_Ox = cx + sg * R * m_sin;
        m_Oy = cy + sg * R * -m_cos;
        m_ux = cx - m_Ox;
        m_uy = cy - m_Oy;
        m_ulen = std::hypot(m_ux, m_uy);
    }
    m_t = float(s.splitterWidth) * 0.5f + 0.5f;
    m_split[0] = float(s.splitter.red()) / 255.0f;
    m_split[1] = float(s.splitter.green()) / 255.0f;
    m_split[2] = float(s.splitter.blue()) / 255.0f;
}

int StripeLayout::StripeAt(double px, double py, double& a, double& b) const
{
    if (m_bent) {
        const double vx = px - m_Ox, vy = py - m_Oy;
        const double r = std::hypot(vx, vy);
        const double cosPhi = (m_ux * vx + m_uy * vy) / (r * m_ulen);
        if (r > 0 && cosPhi > 0) {
            px = m_Ox + vx / cosPhi;
            py = m_Oy + vy / cosPhi;
        }
    }
    double X = m_sigma * ((px - m_P0x) * m_sin - (py - m_P0y) * m_cos);
    X = std::min(m_L, std::max(0.0, X));
    const int C = m_C, d = m_d;
    int i;
    if (X < m_h0) {
        i = std::min(int(X / m_g), d - 1);
        a = i >= 1 ? X - i * m_g : kNone;
        b = i < C - 1 ? (i + 1) * m_g - X : kNone;
    } else if (X >= m_h1) {
        const int j = int(std::floor((X - m_h1) / m_g));
        i = std::min(d + 1 + j, C - 1);
        const int jj = i - d - 1;
        a = (X - m_h1) - jj * m_g;
        b = i < C - 1 ? (jj + 1) * m_g - (X - m_h1) : kNone;
    } else {
        i = d;
        a = d >= 1 ? X - m_h0 : kNone;
        b = d < C - 1 ? m_h1 - X : kNone;
    }
    return i;
}

void StripeLayout::Colour(int n, const float* in, float* out) const
{
    out[0] = in[0], out[1] = in[1], out[2] = in[2];
    if (n == m_d)
        return;
    const StripeSide& side = n < m_d ? m_s.left : m_s.right;
    if (!side.Changes())
        return;
    const float k = float(std::abs(n - m_d)) / float(n < m_d ? m_d : m_C - 1 - m_d);
    StripeShift(out, side, k);
}

void StripeLayout::Pixel(int x, int y, float* rgb) const
{
    double a, b;
    const int i = StripeAt(x + 0.5, y + 0.5, a, b);
    float Ti[3];
    Colour(i, rgb, Ti);
    if (m_s.splitterWidth > 0 && (a < m_t || b < m_t)) {
        const float e = float(a < m_t ? a : b) - (m_t - 1.0f);
        for (int c = 0; c < 3; ++c)
            rgb[c] = e <= 0.0f ? m_split[c] : (1.0f - e) * m_split[c] + e * Ti[c];
        return;
    }
    if (m_s.splitterWidth <= 0 && (a < 0.5 || b < 0.5)) {
        const float e = float(a < 0.5 ? a : b) + 0.5f;
        const int n = a < 0.5 ? i - 1 : i + 1;
        if (n < 0 || n > m_C - 1) {
            rgb[0] = Ti[0], rgb[1] = Ti[1], rgb[2] = Ti[2];
            return;
        }
        float Tn[3];
        Colour(n, rgb, Tn);
        for (int c = 0; c < 3; ++c)
            rgb[c] = (1.0f - e) * Tn[c] + e * Ti[c];
        return;
    }
    rgb[0] = Ti[0], rgb[1] = Ti[1], rgb[2] = Ti[2];
}

void StripeLayout::Row(int x0, int y, int count, float* row, int channels) const
{
    if (Zorpa::DataStorage::GetSimdLevel() < Zorpa::DataStorage::kSimdAvx2) {
        for (int x = 0; x < count; ++x)
            Pixel(x0 + x, y, row + size_t(x) * size_t(channels));
        return;
    }
    // Pieces of the row: first the stripes of each pixel and which colours
    // (Colour's results) it needs, then those colours eight at a time, then
    // Pixel's mix of them.
    constexpr int kPiece = 64;
    struct Need
    {
        int pixel, stripe;
        float* out;
    };
    int kind[kPiece];
    float e[kPiece];
    // An unbent layout's stripes four pixels at a time.
    const bool lanesOfFour = !m_bent && m_g > 0.0 && m_L / m_g < 1e9;
    const StripesRows::StripeGeometry geometry{m_P0x, m_P0y, m_sin, m_cos, m_sigma, m_L, m_g, m_h0, m_h1, m_C, m_d};
    int stripes[kPiece];
    double as[kPiece], bs[kPiece];
    float Ti[kPiece][3], Tn[kPiece][3];
    Need needs[2 * kPiece];
    StripesRows::ShiftLanes lanes;
    for (int p0 = 0; p0 < count; p0 += kPiece) {
        const int n = std::min(kPiece, count - p0);
        int needCount = 0;
        auto need = [&](int j, int s, float* out) {
            const float* in = row + size_t(p0 + j) * size_t(channels);
            out[0] = in[0], out[1] = in[1], out[2] = in[2];
            if (s == m_d)
                return;
            const StripeSide& side = s < m_d ? m_s.left : m_s.right;
            if (side.Changes())
                needs[needCount++] = {j, s, out};
        };
        int vectored = 0;
        if (lanesOfFour) {
            vectored = n & ~3;
            StripesRows::StripesAtAvx2(geometry, x0 + p0, y + 0.5, vectored, stripes, as, bs);
        }
        for (int j = vectored; j < n; ++j)
            stripes[j] = StripeAt(x0 + p0 + j + 0.5, y + 0.5, as[j], bs[j]);
        for (int j = 0; j < n; ++j) {
            const double a = as[j], b = bs[j];
            const int i = stripes[j];
            need(j, i, Ti[j]);
            kind[j] = 0;
            if (m_s.splitterWidth > 0 && (a < m_t || b < m_t)) {
                kind[j] = 1;
                e[j] = float(a < m_t ? a : b) - (m_t - 1.0f);
            } else if (m_s.splitterWidth <= 0 && (a < 0.5 || b < 0.5)) {
                const int nb = a < 0.5 ? i - 1 : i + 1;
                if (nb >= 0 && nb <= m_C - 1) {
                    kind[j] = 2;
                    e[j] = float(a < 0.5 ? a : b) + 0.5f;
                    need(j, nb, Tn[j]);
                }
            }
        }
        for (int q0 = 0; q0 < needCount; q0 += 8) {
            const int m = std::min(8, needCount - q0);
            for (int l = 0; l < 8; ++l) {
                // Lanes past the last need repeat it; their results are dropped.
                const Need& d = needs[q0 + std::min(l, m - 1)];
                const StripeSide& side = d.stripe < m_d ? m_s.left : m_s.right;
                const float* in = row + size_t(p0 + d.pixel) * size_t(channels);
                lanes.r[l] = in[0];
                lanes.g[l] = in[1];
                lanes.b[l] = in[2];
                lanes.hue[l] = side.hue;
                lanes.saturation[l] = side.saturation;
                lanes.hueDelta[l] = side.hueDelta;
                lanes.satDelta[l] = side.satDelta;
                lanes.lumDelta[l] = side.lumDelta;
                lanes.k[l] = float(std::abs(d.stripe - m_d)) / float(d.stripe < m_d ? m_d : m_C - 1 - m_d);
                lanes.colorize[l] = side.colorize ? -1 : 0;
            }
            StripesRows::ShiftAvx2(lanes);
            for (int l = 0; l < m; ++l) {
                float* out = needs[q0 + l].out;
                out[0] = lanes.r[l];
                out[1] = lanes.g[l];
                out[2] = lanes.b[l];
            }
        }
        for (int j = 0; j < n; ++j) {
            float* rgb = row + size_t(p0 + j) * size_t(channels);
            const float* ti = Ti[j];
            if (kind[j] == 1) {
                for (int c = 0; c < 3; ++c)
                    rgb[c] = e[j] <= 0.0f ? m_split[c] : (1.0f - e[j]) * m_split[c] + e[j] * ti[c];
            } else if (kind[j] == 2) {
                for (int c = 0; c < 3; ++c)
                    rgb[c] = (1.0f - e[j]) * Tn[j][c] + e[j] * ti[c];
            } else {
                rgb[0] = ti[0], rgb[1] = ti[1], rgb[2] = ti[2];
            }
        }
    }
}

} // namespace Zorpa::Effects
