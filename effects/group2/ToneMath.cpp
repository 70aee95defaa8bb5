#include "effects/group2/ToneMath.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Effects {

namespace {

// Nearest integer of a value, halves away from zero; values far outside
// the byte range (absurd list parameters) are held to it first, NaN reads 0.
inline int RoundAway(float v)
{
    if (!(v == v))
        return 0;
    return int(std::lround(std::clamp(v, -1.0e6f, 1.0e6f)));
}

inline uint8_t ClampByte(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// Level of a weight at its hue direction: the minimum plus that share of the
// range.
inline float Level(int m, int d, float w) { return float(m) + float(d) * w; }

} // namespace

int KeepPercent(float share)
{
    if (!std::isfinite(share))
        return 0;
    const double p = std::round(double(share) * 100.0);
    return int(std::clamp(p, 0.0, 100.0));
}

int BlackWhiteHue(int r, int g, int b)
{
    const int M = std::max(r, std::max(g, b));
    const int m = std::min(r, std::min(g, b));
    const int d = M - m;
    if (d == 0)
        return 0;
    const int a = (M - r) * 60 / d + 180;
    const int bb = (M - g) * 60 / d + 180;
    const int c = (M - b) * 60 / d + 180;
    int h = 0;
    if (r == M)
        h = c - bb;
    if (g == M)
        h = a - c + 120;
    if (b == M)
        h = bb - a + 240;
    if (h < 0)
        h += 360;
    if (h > 360)
        h -= 360;
    return h;
}

float BlackWhiteGray(const float* w, int r, int g, int b)
{
    const int M = std::max(r, std::max(g, b));
    const int m = std::min(r, std::min(g, b));
    const int d = M - m;
    if (d == 0)
        return float(m);
    const int H = BlackWhiteHue(r, g, b);
    const float h = float(H);
    using W = GrayMixerWeights;
    // The intervals in the order of the rule; a later one takes its shared
    // end (both give the same value there).
    if (H >= 300)
        return ((h - 300.0f) * Level(m, d, w[W::kRed]) + (360.0f - h) * Level(m, d, w[W::kMagenta])) / 60.0f;
    if (H >= 240)
        return ((h - 240.0f) * Level(m, d, w[W::kMagenta]) + (300.0f - h) * Level(m, d, w[W::kBlue])) / 60.0f;
    if (H >= 180)
        return ((h - 180.0f) * Level(m, d, w[W::kBlue]) + (240.0f - h) * Level(m, d, w[W::kCyan])) / 60.0f;
    if (H >= 120)
        return ((h - 120.0f) * Level(m, d, w[W::kCyan]) + (180.0f - h) * Level(m, d, w[W::kGreen])) / 60.0f;
    if (H >= 60)
        return ((h - 60.0f) * Level(m, d, w[W::kGreen]) + (120.0f - h) * Level(m, d, w[W::kYellow])) / 60.0f;
    return ((60.0f - h) * Level(m, d, w[W::kRed]) + h * Level(m, d, w[W::kYellow])) / 60.0f;
}

namespace {

float HueChannel(float p, float q, float t)
{
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (6.0f * t < 1.0f)
        return p + (q - p) * 6.0f * t;
    if (2.0f * t < 1.0f)
        return q;
    if (3.0f * t < 2.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

} // namespace

void BlackWhitePixel(const BlackWhiteSetup& s, const uint8_t* in, uint8_t* out)
{
    const float Y = BlackWhiteGray(s.w, in[0], in[1], in[2]);
    int nr, ng, nb;
    if (std::fabs(s.saturation) <= 0.01f) {
        // Weights up to 3 reach past 255; NaN (absurd list weights) reads 0.
        nr = ng = nb = Y >= 255.0f ? 255 : Y > 0.0f ? RoundAway(Y) : 0;
    } else {
        const float l = Y >= 255.0f ? 1.0f : Y > 0.0f ? Y / 255.0f : 0.0f;
        if (s.saturation > 0.0f) {
            const float sat = s.saturation;
            const float q = l < 0.5f ? l * (1.0f + sat) : l + sat - l * sat;
            const float p = 2.0f * l - q;
            const float third = 1.0f / 3.0f;
            // Saturations beyond 1 (lists only) would leave the byte range.
            nr = ClampByte(RoundAway(HueChannel(p, q, s.hue + third) * 255.0f));
            ng = ClampByte(RoundAway(HueChannel(p, q, s.hue) * 255.0f));
            nb = ClampByte(RoundAway(HueChannel(p, q, s.hue - third) * 255.0f));
        } else {
            nr = ng = nb = RoundAway(l * 255.0f);
        }
    }
    if (s.keep > 0) {
        const int k = 100 - s.keep;
        out[0] = uint8_t(in[0] + (nr - in[0]) * k / 100);
        out[1] = uint8_t(in[1] + (ng - in[1]) * k / 100);
        out[2] = uint8_t(in[2] + (nb - in[2]) * k / 100);
    } else {
        out[0] = uint8_t(nr);
        out[1] = uint8_t(ng);
        out[2] = uint8_t(nb);
    }
}

void BlackWhiteRow(const BlackWhiteSetup& s, const uint8_t* in, uint8_t* out, int count)
{
    for (int i = 0; i < count; ++i)
        BlackWhitePixel(s, in + 3 * i, out + 3 * i);
}

namespace {

// float(v) / 255 for every byte (the same correctly rounded quotients,
// looked up).
struct ByteShares
{
    float v[256] = {};
    constexpr ByteShares()
    {
        for (int i = 0; i < 256; ++i)
            v[i] = float(i) / 255.0f;
    }
};
constexpr ByteShares kByteShares;

inline float Share(int v) { return v >= 0 && v <= 255 ? kByteShares.v[v] : float(v) / 255.0f; }

} // namespace

Hsl RgbToHsl(int R, int G, int B)
{
    const float r = Share(R), g = Share(G), b = Share(B);
    const float M = std::max(r, std::max(g, b));
    const float m = std::min(r, std::min(g, b));
    Hsl out;
    out.l = (M + m) * 0.5f;
    const float d = M - m;
    if (d <= 0.00001f)
        return out;
    out.s = out.l < 0.5f ? d / (M + m) : d / (2.0f - M - m);
    float h;
    if (r >= M)
        h = (g - b) / d;
    else if (g >= M)
        h = (b - r) / d + 2.0f;
    else
        h = (r - g) / d + 4.0f;
    h /= 6.0f;
    if (h < 0.0f)
        h += 1.0f;
    out.h = h;
    return out;
}

namespace {

inline uint8_t ToByte(float v)
{
    const float t = v * 255.0f + 0.5f;
    if (!(t > 0.0f))
        return 0;
    return t >= 255.0f ? 255 : uint8_t(int(t));
}

} // namespace

void HslToRgb(float H, float S, float L, uint8_t* rgb)
{
    if (S <= 0.0f) {
        rgb[0] = rgb[1] = rgb[2] = ToByte(L);
        return;
    }
    const float a = L <= 0.5f ? S * L : S * (1.0f - L);
    const float mx = a + L;
    const float mn = 2.0f * L - mx;
    const float c = 2.0f * a;
    float f = 6.0f * H;
    if (f < 0.0f)
        f += 6.0f;
    float R, G, B;
    if (f <= 1.0f || f > 5.0f) {
        if (f > 5.0f)
            f -= 6.0f;
        R = mx;
        if (f < 0.0f) {
            G = mn;
            B = mn - c * f;
        } else {
            G = mn + c * f;
            B = mn;
        }
    } else if (f <= 3.0f) {
        f -= 2.0f;
        G = mx;
        if (f < 0.0f) {
            R = mn - c * f;
            B = mn;
        } else {
            R = mn;
            B = mn + c * f;
        }
    } else {
        f -= 4.0f;
        B = mx;
        if (f < 0.0f) {
            R = mn;
            G = mn - c * f;
        } else {
            R = mn + c * f;
            G = mn;
        }
    }
    rgb[0] = ToByte(R);
    rgb[1] = ToByte(G);
    rgb[2] = ToByte(B);
}

float WrapTurn(float v)
{
    if (!std::isfinite(v))
        return 0.0f;
    // Whole turns at once for far values, then the same steps as one at a
    // time would take.
    if (v > 2.0f)
        v -= std::floor(v) - 1.0f;
    else if (v < -1.0f)
        v -= std::ceil(v);
    while (v < 0.0f)
        v += 1.0f;
    while (v > 1.0f)
        v -= 1.0f;
    return v;
}

namespace {

// WrapTurn with values already in 0..1 (most hues) answered at once.
inline float Wrap(float v) { return v >= 0.0f && v <= 1.0f ? v : WrapTurn(v); }

// The band's corners relative to its left border, which ShiftedHue needs for
// every pixel.
struct HueBand
{
    float V, W, X;
    explicit HueBand(const ShifterValue& s)
        : V(WrapTurn(s.leftMiddle - s.leftBorder)), W(WrapTurn(s.rightMiddle - s.leftBorder)),
          X(WrapTurn(s.rightBorder - s.leftBorder))
    {}
};

inline float ShiftedHueIn(const ShifterValue& s, const HueBand& band, float H)
{
    const float d = s.hueDelta;
    float out;
    if (s.allColors) {
        out = H + d;
    } else {
        const float U = Wrap(H - s.leftBorder);
        const float V = band.V, W = band.W, X = band.X;
        if (U >= X)
            out = H;
        else if (U > W)
            out = H + d / (X - W) * (X - U); // X > U > W here, so X - W > 0
        else if (U > V)
            out = H + d;
        else if (V > 0.0f)
            out = H + d / V * U;
        else
            out = H; // a band without rising edge: U is 0, the left border
    }
    return Wrap(out);
}

inline void ShiftPixelIn(const ShiftSetup& s, const HueBand& band, const uint8_t* in, uint8_t* out)
{
    Hsl c = RgbToHsl(in[0], in[1], in[2]);
    const float h = ShiftedHueIn(s.value, band, c.h);
    float S = c.s, L = c.l;
    if (s.pS < 0.0f)
        S = S * (s.pS + 1.0f);
    else if (s.pS > 0.0f)
        S = (1.0f - s.pS) * S + s.pS;
    S = std::clamp(S, 0.0f, 1.0f);
    const float q = s.pL * 0.5f;
    if (s.pL < 0.0f)
        L = L * (q + 1.0f);
    else if (s.pL > 0.0f)
        L = (1.0f - q) * L + q;
    L = std::clamp(L, 0.0f, 1.0f);
    HslToRgb(h, S, L, out);
}

} // namespace

float ShiftedHue(const ShifterValue& s, float H) { return ShiftedHueIn(s, HueBand(s), H); }

void ShiftPixel(const ShiftSetup& s, const uint8_t* in, uint8_t* out) { ShiftPixelIn(s, HueBand(s.value), in, out); }

void ShiftRow(const ShiftSetup& s, const uint8_t* in, uint8_t* out, int count)
{
    const HueBand band(s.value);
    for (int i = 0; i < count; ++i)
        ShiftPixelIn(s, band, in + 3 * i, out + 3 * i);
}

void MatrixRowMix(const MatrixRow rows[3], const uint8_t* in, uint8_t* out, int count)
{
    // Products of every coefficient with every byte, looked up: the same
    // float products the sum would compute, in the same order of addition.
    float t[3][3][256];
    float o[3];
    for (int k = 0; k < 3; ++k) {
        const float c[3] = {rows[k].r, rows[k].g, rows[k].b};
        for (int j = 0; j < 3; ++j)
            for (int v = 0; v < 256; ++v)
                t[k][j][v] = c[j] * float(v);
        o[k] = rows[k].offset * 128.0f;
    }
    for (int i = 0; i < count; ++i) {
        const uint8_t R = in[3 * i], G = in[3 * i + 1], B = in[3 * i + 2];
        for (int k = 0; k < 3; ++k) {
            const float v = ((t[k][0][R] + t[k][1][G]) + t[k][2][B]) + o[k];
            out[3 * i + k] = !(v > 0.0f) ? 0 : v >= 255.0f ? 255 : uint8_t(int(v));
        }
    }
}

} // namespace Zorpa::Effects
