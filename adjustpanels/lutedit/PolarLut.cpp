/*
 * Converts colours to a polar position (angle, radius, z) and back, bends such positions through a
 * grid of displaced nodes, and either builds a 3D table from that or fits a grid to a given table.
 * makeLUTbyOffs prepares the warp once, then takes each table node through toPolar, warpPolar and
 * fromPolar. fitOffsetsToLUT sends wheel colours from fromPolar through a table and reads their
 * new positions with toPolar. The two conversions must use the same turns and scales, or round
 * trips shift colours. The converter's tables are filled in its constructor and only read
 * afterwards, so parallel slices can share them.
 */
#include "adjustpanels/lutedit/PolarLut.h"

#include "adjustpanels/PolarGeometry.h"
#include "cmm/GridInterp.h"
#include "core/JobsPool.h"
#include "core/MathHelpers.h"
#include "document/adjustments/LUT3D.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

namespace {

constexpr float kTwoPi = 6.28318530717959f;
constexpr float kQuarterPi = 0.7853982f;
// toPolar subtracts these two turns and fromPolar adds them; changing one side alone would rotate
// the Lab or YUV colours on a round trip.
constexpr float kLabTurn = 0.6981317f;
constexpr float kYuvTurn = 1.8954276f;
constexpr float kDisc = 0.86f;

using PointF = Zorpa::Detail::PointT<float>;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The hue ramp of the HSL conversion (percent values t1, t2; h in degrees).
float HueValue(float t1, float t2, float h)
{
    // One correction is enough, because fromPolar passes a hue within one turn, shifted by at most
    // 120 degrees.
    if (h < 0)
        h += 360;
    else if (h > 360)
        h -= 360;
    float v;
    if (h < 60)
        v = t1 + (t2 - t1) * h / 60;
    else if (h < 180)
        v = t2;
    else if (h < 240)
        v = t1 + (t2 - t1) * (4 - h / 60);
    else
        v = t1;
    // t1 and t2 are products of two percentages, so 10000 * 0.0255 gives 255. With S = 100 and L =
    // 50, t2 is 10000 and t1 is 0; hue 0 then asks for 120, 0 and 240 degrees and yields 255, 0,
    // 0.
    return 0.0255f * v;
}

// The pure hue colour of the AHSL model (t in degrees).
void PureHue(float t, float& r, float& g, float& b)
{
    // 4.25 is 255 / 60, one channel's change per degree: t = 90 gives r = 255 - 4.25 * 30 = 127.5
    // with g = 255 and b = 0.
    if (t <= 60)
        r = 255, g = 4.25f * t, b = 0;
    else if (t <= 120)
        r = 255 - 4.25f * (t - 60), g = 255, b = 0;
    else if (t <= 180)
        r = 0, g = 255, b = 4.25f * (t - 120);
    else if (t <= 240)
        r = 0, g = 255 - 4.25f * (t - 180), b = 255;
    else if (t <= 300)
        r = 4.25f * (t - 240), g = 0, b = 255;
    else
        r = 255, g = 0, b = 255 - 4.25f * (t - 300);
}

float Distance(const PointF& a, const PointF& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where the ray from the centre through p meets the line through a and b; warpPolar measures its
// interpolation weights there.
PointF Crossing(const PointF& p, const PointF& a, const PointF& b) { return intersectLines(PointF(0, 0), p, a, b); }

} // namespace

ColorSpaceConverter::ColorSpaceConverter()
{
    for (int i = 0; i < 1024; ++i) {
        // Index 511 stands for 1.0 and index 1023 for about 2.0. The upper half serves arguments
        // above 1, which LabToRgb produces for strongly coloured or very light input.
        const float v = float(i) / 511.0f;
        m_toLinear[i] = v > 0.04045f ? std::pow((v + 0.055f) / 1.055f, 2.4f) : v / 12.92f;
        m_labF[i] = v > 0.008856f ? std::pow(v, 0.33333334f) : 7.787f * v + 0.13793103f;
        m_labInverse[i] = v > 0.206893f ? v * v * v : (v - 0.13793103f) / 7.787f;
        m_toSrgb[i] = v > 0.0031308f ? 1.055f * std::pow(v, 0.41666666f) - 0.055f : 12.92f * v;
    }
}

float ColorSpaceConverter::Lookup(const float* table, float x)
{
    // The negated test also sends NaN to the first entry, before it could reach the conversion to
    // int.
    if (!(x > 0))
        return table[0];
    // x = 0.5 gives s = 255.5, halfway between entries 255 and 256. Entry 1023 has no right
    // neighbour, so larger arguments get it unchanged.
    const float s = x * 511.0f;
    const int k = int(s);
    if (k < 1023)
        return table[k] + (table[k + 1] - table[k]) * (s - float(k));
    return table[1023];
}

void ColorSpaceConverter::RgbToLab(float r, float g, float b, float& L, float& A, float& B) const
{
    // Reads the table without interpolation, so channels must be within 0..255: 255 lands on entry
    // 511 (1.0), 128 on entry 256.
    const float R = m_toLinear[(int(r) * 511) / 255], G = m_toLinear[(int(g) * 511) / 255],
                Bl = m_toLinear[(int(b) * 511) / 255];
    // Dividing by the white point makes white give 1 for X, Y and Z (up to rounding), hence L =
    // 116 - 16 = 100 and A and B close to 0.
    const float X = (41.24f * R + 35.76f * G + 18.05f * Bl) / 95.047f;
    const float Y = (21.26f * R + 71.52f * G + 7.22f * Bl) / 100.0f;
    const float Z = (1.93f * R + 11.92f * G + 95.05f * Bl) / 108.883f;
    const float fx = Lookup(m_labF, X), fy = Lookup(m_labF, Y), fz = Lookup(m_labF, Z);
    L = 116 * fy - 16;
    A = 500 * (fx - fy);
    B = 200 * (fy - fz);
}

void ColorSpaceConverter::LabToRgb(float L, float A, float B, float& r, float& g, float& b) const
{
    const float fy = (L + 16) / 116, fx = A / 500 + fy, fz = fy - B / 200;
    const float X = 0.95047f * Lookup(m_labInverse, fx), Y = Lookup(m_labInverse, fy),
                Z = 1.08883f * Lookup(m_labInverse, fz);
    const float lin[3] = {3.2406f * X - 1.5372f * Y - 0.4986f * Z, -0.9689f * X + 1.8758f * Y + 0.0415f * Z,
                          0.0557f * X - 0.204f * Y + 1.057f * Z};
    float* out[3] = {&r, &g, &b};
    // Colours outside the RGB range are cut per channel. The result is a whole number, so a trip
    // through Lab is not exact.
    for (int c = 0; c < 3; ++c)
        *out[c] = float(std::clamp(int(Lookup(m_toSrgb, lin[c]) * 255.0f + 0.5f), 0, 255));
}

void ColorSpaceConverter::fromPolar(int model, float theta, float rho, float z, float& r, float& g, float& b) const
{
    float a = theta - kQuarterPi;
    // The order of the loops matters: a tiny negative angle plus a full turn can round to the full
    // turn itself, which the second loop then brings to 0.
    while (a < 0)
        a += kTwoPi;
    while (a >= kTwoPi)
        a -= kTwoPi;
    const float hue = float(double(a) * 180.0 / M_PI);
    const float zc = Clamp01(z);
    // Lab and YUV are left out because their radius may pass 1: magenta (255, 0, 255) has a YUV
    // radius of about 1.004.
    if (model == 0 || model == 1 || model == 2 || model == 5 || model == 6)
        rho = Clamp01(rho);
    // Undoes the 0.94 that toPolar applies to the Lab and YUV chroma.
    const float m = rho / 0.94f;
    switch (model) {
    case 0: { // HSL
        const float S = rho * 100, L = zc * 100;
        if (rho == 0) {
            r = g = b = 255 * zc;
            break;
        }
        const float t2 = L >= 50 ? 100 * S + 100 * L - S * L : (S + 100) * L;
        const float t1 = 200 * L - t2;
        r = HueValue(t1, t2, hue + 120);
        g = HueValue(t1, t2, hue);
        b = HueValue(t1, t2, hue - 120);
        break;
    }
    case 1: { // HSV
        const float S = rho, V = zc;
        if (S != 0) {
            float h = hue / 60;
            // Keeps i within the six rows below should the hue round up to 360.
            if (h >= 6)
                h = 0;
            const int i = int(h);
            const float f = h - float(i);
            const float p = V * (1 - S), q = V * (1 - S * f), t = V * (1 - S * (1 - f));
            // One row per 60 degree sector. Hue 90 with S = V = 1 gives i = 1 and f = 0.5, so row
            // {q, V, p} yields 127.5, 255, 0.
            const float rows[6][3] = {{V, t, p}, {q, V, p}, {p, V, t}, {p, q, V}, {t, p, V}, {V, p, q}};
            r = rows[i][0] * 255, g = rows[i][1] * 255, b = rows[i][2] * 255;
        } else {
            r = g = b = float(std::clamp(int(std::lround(V * 255)), 0, 255));
        }
        break;
    }
    case 2: { // HSI
        const float S = rho, I = zc, w = I * (1 - S);
        // Each sector passes x from 0 to 2 pi / 3, where the divisor stays at 0.5 or more. The
        // smallest channel is w, edge gives the second, and the third is what remains of the sum 3
        // * I. Nothing is clamped: I = 0.4, S = 1, a = 0 gives red 1.2, that is 306.
        auto edge = [&](float x) { return I * (1 + S * std::cos(x) / std::cos(kPiF / 3 - x)); };
        if (a <= 2 * kPiF / 3) {
            b = w, r = edge(a), g = 3 * I - r - b;
        } else if (a <= 4 * kPiF / 3) {
            r = w, g = edge(a - 2 * kPiF / 3), b = 3 * I - r - g;
        } else {
            g = w, b = edge(a - 4 * kPiF / 3), r = 3 * I - g - b;
        }
        r *= 255, g *= 255, b *= 255;
        break;
    }
    case 3: // Lab
        LabToRgb(100 * zc, std::cos(a + kLabTurn) * m * 127, std::sin(a + kLabTurn) * m * 127, r, g, b);
        break;
    case 4: { // YUV
        const float Y = 255 * zc, Cb = std::cos(a + kYuvTurn) * m * 127.5f, Cr = std::sin(a + kYuvTurn) * m * 127.5f;
        r = std::clamp(Y + 1.402f * Cr, 0.0f, 255.0f);
        g = std::clamp(Y - 0.34414f * Cb - 0.71414f * Cr, 0.0f, 255.0f);
        b = std::clamp(Y + 1.772f * Cb, 0.0f, 255.0f);
        break;
    }
    case 5: { // AHSL
        const float S = rho;
        r = g = b = 0;
        // Without saturation the colour starts from black, so greys occupy the upper half of z: z
        // = 0.75 gives w = 0.5 and the grey 127.5.
        if (255 * S > 0)
            PureHue(hue, r, g, b);
        const float w = (200 * zc - 100) / 100;
        float* ch[3] = {&r, &g, &b};
        // A positive w moves the pure hue towards white, a negative one towards black. Saturation
        // comes after this step and pulls the channels towards their mean; toPolar undoes the two
        // in reverse order.
        for (float* c : ch)
            *c = w > 0 ? *c + (255 - *c) * w : w < 0 ? *c + *c * w : *c;
        const float M = (r + g + b) / 3;
        for (float* c : ch)
            *c = (*c - M) * S + M;
        break;
    }
    case 6: { // HCY
        const float C = rho, h = hue / 60;
        float r1 = 0, g1 = 0, b1 = 0;
        if (C > 0) {
            const float X = (1 - std::fabs(std::fmod(h, 2.0f) - 1)) * C;
            if (h <= 1)
                r1 = C, g1 = X;
            else if (h <= 2)
                r1 = X, g1 = C;
            else if (h <= 3)
                g1 = C, b1 = X;
            else if (h <= 4)
                g1 = X, b1 = C;
            else if (h <= 5)
                r1 = X, b1 = C;
            else
                r1 = C, b1 = X;
        }
        // The same amount is added to all channels so that the luma equals z, unless the clamping
        // below cuts a channel.
        const float mm = zc - (0.299f * r1 + 0.587f * g1 + 0.114f * b1);
        r = Clamp01(mm + r1) * 255, g = Clamp01(mm + g1) * 255, b = Clamp01(mm + b1) * 255;
        break;
    }
    default: r = g = b = 0; break;
    }
}

void ColorSpaceConverter::toPolar(int model, float r, float g, float b, float& angle, float& radius, float& z) const
{
    angle = radius = z = 0;
    const float mn = std::min({r, g, b}), mx = std::max({r, g, b});
    switch (model) {
    case 0: { // HSL
        const float L = (mx + mn) * 10 / 51, d = mx - mn;
        float H = 0, S = 0;
        if (d > 0) {
            // d > 0 rules out black and white, so neither divisor can be 0.
            S = L < 50 ? 100 * d / (mx + mn) : 100 * d / (510 - mx - mn);
            const float dR = 60 * (mx - r) / d + 180, dG = 60 * (mx - g) / d + 180, dB = 60 * (mx - b) / d + 180;
            // When two channels share the maximum, both branches give the same hue. Yellow (255,
            // 255, 0) takes the green one: dR = 180, dB = 240, H = 180 + 120 - 240 = 60.
            if (std::fabs(b - mx) < 0.0001f)
                H = dG + 240 - dR;
            else if (std::fabs(g - mx) < 0.0001f)
                H = dR + 120 - dB;
            else if (std::fabs(r - mx) < 0.0001f)
                H = dB - dG;
            if (H < 0)
                H += 360;
            else if (H > 360)
                H -= 360;
        }
        angle = H * kPiF / 180, radius = S / 100, z = L / 100;
        break;
    }
    case 1: { // HSV
        const float R = std::trunc(r), G = std::trunc(g), B = std::trunc(b);
        const float lo = std::min({R, G, B}), hi = std::max({R, G, B}), d = hi - lo;
        const float V = hi / 2.55f;
        float H = 0, S = 0;
        if (d > 0) {
            S = 100 * d / hi;
            const float dR = 60 * (hi - R) / d + 180, dG = 60 * (hi - G) / d + 180, dB = 60 * (hi - B) / d + 180;
            H = std::fabs(R - hi) < 0.1f ? dB - dG : 0;
            if (std::fabs(G - hi) < 0.1f)
                H = dR + 120 - dB;
            if (std::fabs(B - hi) < 0.1f)
                H = dG + 240 - dR;
            if (H < 0)
                H += 360;
            else if (H > 360)
                H -= 360;
        }
        angle = H * kPiF / 180, radius = S / 100, z = V / 100;
        break;
    }
    case 2: { // HSI
        const float R = r / 255, G = g / 255, B = b / 255;
        const float I = (R + G + B) / 3, lo = std::min({R, G, B});
        // Black gets radius 1 here, not 0. Its z is 0, and fromPolar returns black for that at
        // whatever angle.
        const float S = lo > 0 ? 1 - lo / I : 1;
        const float q = 2 * ((R - B) * (R - B) + (R - G) * (R - G) + (G - B) * (G - B));
        if (q == 0) {
            angle = -2;
        } else {
            // The clamp keeps rounding from pushing the argument outside acos's domain. acos
            // covers half a turn; G < B selects the other half.
            angle = std::acos(std::clamp((2 * R - G - B) / std::sqrt(q), -1.0f, 1.0f));
            if (G < B)
                angle = kTwoPi - angle;
        }
        radius = S, z = I;
        break;
    }
    case 3: { // Lab
        float L, A, B;
        RgbToLab(std::trunc(r), std::trunc(g), std::trunc(b), L, A, B);
        angle = std::atan2(B, A) - kLabTurn;
        radius = std::sqrt(A * A + B * B) / 127 * 0.94f;
        z = L / 100;
        break;
    }
    case 4: { // YUV
        const float Cr = 0.5f * r - 0.41869f * g - 0.08131f * b, Cb = -0.16874f * r - 0.33126f * g + 0.5f * b;
        angle = std::atan2(Cr, Cb) - kYuvTurn;
        radius = std::sqrt(Cr * Cr + Cb * Cb) / 127.5f * 0.94f;
        z = (0.299f * r + 0.587f * g + 0.114f * b) / 255;
        break;
    }
    case 5: { // AHSL
        const float d = mx - mn;
        float H = 0;
        if (d > 0) {
            if (mx == r)
                H = (g - b) * 60 / d + (g >= b ? 0 : 360);
            else if (mx == g)
                H = (b - r) * 60 / d + 120;
            else
                H = (r - g) * 60 / d + 240;
        }
        // Compares the colour's mean with that of its pure hue to find the lightening. For
        // (191.25, 63.75, 63.75) M is 106.25 and Mh is 85, so k = 21.25 / 170 = 0.125 and z =
        // 0.5625.
        float rh = 0, gh = 0, bh = 0;
        if (d > 0)
            PureHue(H, rh, gh, bh);
        const float M = (r + g + b) / 3, Mh = (rh + gh + bh) / 3;
        float lum = 0;
        if (M > Mh) {
            const float k = (M - Mh) / (255 - Mh);
            lum = 100 * k;
            rh = rh + (255 - rh) * k;
        } else if (M < Mh) {
            const float k = (M - Mh) / Mh;
            lum = 100 * k;
            rh = rh + rh * k;
        }
        // Red alone is enough, since fromPolar scales the three channels about M by one factor. In
        // the example above rh is 255, so S / 255 = 85 / 148.75, about 0.571.
        const float S = rh == M ? 0 : std::min(std::fabs((r - M) / (rh - M)), 1.0f) * 255;
        angle = H * kPiF / 180, radius = S / 255, z = (lum + 100) / 200;
        break;
    }
    case 6: { // HCY
        const float d = mx - mn;
        z = (0.299f * r + 0.587f * g + 0.114f * b) / 255;
        radius = d / 255;
        if (d > 0) {
            float h;
            if (mx == r)
                h = (g - b) / d + (g >= b ? 0 : 6);
            else if (mx == g)
                h = (b - r) / d + 2;
            else
                h = (r - g) / d + 4;
            angle = 60 * h * kPiF / 180;
        }
        break;
    }
    default: break;
    }
    angle += kQuarterPi;
    // One turn is enough: the models leave an angle between about -5.04 and one full turn before
    // the quarter pi is added.
    if (angle < 0)
        angle += kTwoPi;
    else if (angle >= kTwoPi)
        angle -= kTwoPi;
}

WarpGrid MakeWarpGrid(const PolarGrid& offsets)
{
    const int S = offsets.columns(), C = offsets.rows();
    WarpGrid warp(C, S);
    for (int c = 0; c < C; ++c)
        for (int s = 0; s < S; ++s) {
            // Needs at least two circles, as C - 1 is a divisor. The sine is negated because y
            // points down.
            const float phi = float(s) * kTwoPi / float(S), t = float(c) / float(C - 1);
            const PointF base(std::cos(phi) * t, -std::sin(phi) * t);
            const PolarView::GridPoint& o = offsets.data()[size_t(c) * size_t(S) + size_t(s)];
            warp.data()[size_t(c) * size_t(S) + size_t(s)] =
                WarpCell(base, PolarView::GridPoint{base.x + o.x, base.y + o.y, (o.z + 1) / 2});
        }
    return warp;
}

WarpResult warpPolar(float theta, float rho, float z, const PolarGrid& offs, const WarpGrid& warp)
{
    const int S = offs.columns(), C = offs.rows();
    auto cell = [&](int c, int s) -> const WarpCell& { return warp.data()[size_t(c) * size_t(S) + size_t(s)]; };
    auto off = [&](int c, int s) -> const PolarView::GridPoint& {
        return offs.data()[size_t(c) * size_t(S) + size_t(s)];
    };
    while (theta < 0)
        theta += kTwoPi;
    // The remainder joins the last sector to column 0 and also catches an angle of exactly one
    // turn.
    const int k = int(theta / kTwoPi * float(S));
    const int s0 = k % S, s1 = (k + 1) % S;
    const float rr = kDisc * rho;
    // With C = 6, colour radius 1 gives rr = 0.86 and 5 * 0.86 = 4.3, so the point lies between
    // circles 4 and 5.
    int f = int(float(C - 1) * rr), g = f + 1;
    const PointF P(std::cos(theta) * rr, -std::sin(theta) * rr);
    PolarView::GridPoint v;
    bool outer = false;
    if (f == 0 && rr < 0.00001f) {
        v = cell(0, 0).second;
    } else {
        if (f >= C - 1) {
            outer = true;
        } else {
            const PointF A = cell(g, s0).first, B = cell(g, s1).first;
            // Cells are bounded by straight chords, which run inside their circle, so the radius
            // alone can pick a cell too far in. The expression is negative on the centre's side.
            // With C = S = 6, circle 4's chord comes within 0.693 of the centre; a point at 0.7 in
            // mid-sector starts with g = 4 and moves on to g = 5.
            if ((A.y - B.y) * (P.x - A.x) - (P.y - A.y) * (A.x - B.x) >= 0) {
                if (g >= C - 1)
                    outer = true;
                else
                    f = g, g = g + 1;
            }
        }
        // Beyond the outermost chord the distance no longer counts: the result lies on the
        // displaced edge, at the fraction t where the ray crosses it.
        if (outer) {
            const WarpCell& A = cell(C - 1, s0);
            const WarpCell& B = cell(C - 1, s1);
            const PointF X = Crossing(P, A.first, B.first);
            const float t = Distance(A.first, X) / Distance(A.first, B.first);
            v = PolarView::GridPoint{(1 - t) * A.second.x + t * B.second.x, (1 - t) * A.second.y + t * B.second.y,
                                     (1 - t) * A.second.z + t * B.second.z};
        } else {
            // An undisturbed cell reports no change, so makeLUTbyOffs keeps the node's exact RGB
            // value and skips a lossy round trip. The test needs the raw offsets, hence offs must
            // be the grid that warp was made from.
            auto zero = [](const PolarView::GridPoint& p) { return p.x == 0 && p.y == 0 && p.z == 0; };
            if (zero(off(f, s0)) && zero(off(f, s1)) && zero(off(g, s0)) && zero(off(g, s1)))
                return WarpResult();
            // Circle 0 has all its nodes in one point, so there is no chord to cross.
            const PointF Q = f == 0 ? PointF(0, 0) : Crossing(P, cell(f, s0).first, cell(f, s1).first);
            const PointF X = Crossing(P, cell(g, s0).first, cell(g, s1).first);
            const float K = Distance(cell(g, s0).first, X) / Distance(cell(g, s0).first, cell(g, s1).first);
            const float M = Distance(P, Q) / Distance(X, Q);
            // K runs along the chord, M from the inner to the outer one, and the weights add up to
            // 1: K = 0.25, M = 0.5 gives 0.375, 0.125, 0.375, 0.125. In the innermost ring two
            // weights fall on circle 0, whose columns should therefore hold equal offsets.
            const float w[4] = {(1 - K) * (1 - M), K * (1 - M), (1 - K) * M, K * M};
            const PolarView::GridPoint* n[4] = {&cell(f, s0).second, &cell(f, s1).second, &cell(g, s0).second,
                                                &cell(g, s1).second};
            v = PolarView::GridPoint{};
            for (int i = 0; i < 4; ++i) {
                v.x += w[i] * n[i]->x;
                v.y += w[i] * n[i]->y;
                v.z += w[i] * n[i]->z;
            }
        }
    }
    WarpResult out;
    out.changed = true;
    out.angle = std::atan2(-v.y, v.x);
    out.radius = std::sqrt(v.x * v.x + v.y * v.y) / kDisc;
    if (v.z == 0.5f) {
        out.z = z;
    } else {
        // The exponent runs from 1 to 5 and leaves z = 0 and z = 1 in place. An offset of 0.25
        // gives v.z = 0.625 and e = 2, so z = 0.5 becomes 0.75; an offset of -0.25 makes it 0.25.
        const float e = 1 + 8 * std::fabs(v.z - 0.5f);
        out.z = v.z < 0.5f ? std::pow(z, e) : 1 - std::pow(1 - z, e);
    }
    return out;
}

bool makeLUTbyOffs(const ColorSpaceConverter& converter, int cs, const PolarGrid& offs, std::vector<float>& table,
                   int size)
{
    const int model = cs >= 1 && cs <= 7 ? cs - 1 : -1;
    bool any = false;
    for (size_t i = 0; i < offs.count() && !any; ++i) {
        const PolarView::GridPoint& p = offs.data()[i];
        any = !(p.x == 0) || !(p.y == 0) || !(p.z == 0);
    }
    // A table that is too small is left unwritten while the return value still describes the
    // offsets, so the caller must size it first.
    if (size < 2 || table.size() < size_t(size) * size_t(size) * size_t(size) * 3)
        return any;
    const WarpGrid warp = any ? MakeWarpGrid(offs) : WarpGrid();
    const float scale = 1.0f / float(size - 1);
    auto slices = [&](uint32_t from, uint32_t to) {
        for (uint32_t i = from; i < to; ++i)
            for (int j = 0; j < size; ++j)
                for (int k = 0; k < size; ++k) {
                    float rgb[3] = {float(i) * scale, float(j) * scale, float(k) * scale};
                    if (any) {
                        float angle, radius, z;
                        converter.toPolar(model, 255 * rgb[0], 255 * rgb[1], 255 * rgb[2], angle, radius, z);
                        const WarpResult w = warpPolar(angle, radius, z, offs, warp);
                        if (w.changed) {
                            converter.fromPolar(model, w.angle, w.radius, w.z, rgb[0], rgb[1], rgb[2]);
                            for (float& c : rgb)
                                c /= 255.0f;
                        }
                    }
                    // Each red index owns a separate block of the table, so slices can write in
                    // parallel without a lock. For size 33, node (1, 2, 3) starts at ((33 + 2) *
                    // 33 + 3) * 3 = 3474.
                    float* out = &table[((size_t(i) * size_t(size) + size_t(j)) * size_t(size) + size_t(k)) * 3];
                    out[0] = rgb[0], out[1] = rgb[1], out[2] = rgb[2];
                }
    };
    if (size < 71)
        slices(0, uint32_t(size));
    else
        JobsPool::ParallelFor(0, uint32_t(size), slices, 1);
    return any;
}

bool fitOffsetsToLUT(const ColorSpaceConverter& cv, const cLUT_1D3_3D& lut, int& colorSpace, PolarGrid& grid)
{
    const int n = lut.Grid3DSize();
    if (n < 2 || lut.grid.nodes.size() != size_t(n) * size_t(n) * size_t(n) * 3)
        return false;
    float bestH = 0, bestSpread = 0;
    int bestSpace = 0;
    PolarGrid best;
    for (int space : {int(PolarView::Lab), int(PolarView::YUV), int(PolarView::HSL)}) {
        const int model = space - 1;
        for (int S : {6, 8, 12, 16, 20, 24}) {
            const int C = std::min(S, 12);
            PolarGrid g(C, S);
            float h = 0;
            int changed = 0;
            for (int c = 0; c < C; ++c)
                for (int s = 0; s < S; ++s) {
                    PolarView::GridPoint& node = g.data()[size_t(c) * size_t(S) + size_t(s)];
                    // Node (0, 0) is computed first in this loop order, so its copies are ready
                    // here and the centre counts once in h and changed.
                    if (c == 0 && s > 0) {
                        node = g.data()[0]; // the centre is one node
                        continue;
                    }
                    const float theta = float(s) * kTwoPi / float(S), t = float(c) / float(C - 1);
                    float in[3], out[3];
                    cv.fromPolar(model, theta, t, 0.5f, in[0], in[1], in[2]);
                    for (float& v : in)
                        v /= 255.0f;
                    CMM::InterpTrilinear3(lut.grid.params, in, out, lut.grid.nodes.data());
                    // The tolerance keeps small interpolation and rounding differences from
                    // counting as displacements.
                    if (std::fabs(out[0] - in[0]) <= 0.002f && std::fabs(out[1] - in[1]) <= 0.002f &&
                        std::fabs(out[2] - in[2]) <= 0.002f)
                        continue;
                    float a, r, z;
                    cv.toPolar(model, 255 * out[0], 255 * out[1], 255 * out[2], a, r, z);
                    node = PolarView::GridPoint{std::cos(a) * r - std::cos(theta) * t,
                                                -std::sin(a) * r + std::sin(theta) * t, 0};
                    h = std::max(h, node.x * node.x + node.y * node.y);
                    ++changed;
                }
            // The share of distinct nodes, not their number, settles a tie: 60 of 265 (0.226)
            // beats 10 of 31 (0.323). If the shares match too, the earlier candidate stays.
            const float spread = float(changed) / float(S * (C - 1) + 1);
            if (h != 0 && (h > bestH || (h == bestH && spread < bestSpread))) {
                bestH = h;
                bestSpread = spread;
                bestSpace = space;
                best = g;
            }
        }
    }
    if (bestH == 0)
        return false;
    colorSpace = bestSpace;
    grid = std::move(best);
    return true;
}

} // namespace Zorpa::Document
