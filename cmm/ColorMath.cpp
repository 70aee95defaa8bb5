// Colour conversions, encodings and matrix helpers of the colour engine. All
// of it computes in single precision against the D50 white; the few steps the
// engine fixes in double precision say so.
#include "cmm/ColorMath.h"

#include "cmm/CmmLog.h"

#include <cmath>
#include <limits>

namespace Zorpa::CMM {

// Converts single colours between XYZ, xyY, Lab and their 16-bit words, and does the 3 x 3 matrix
// arithmetic. The functions work on their arguments alone and share no changing state; a refused
// temperature is also logged. XYZ2Lab and Lab2XYZ mirror each other through LabF and LabG, whose
// constants must be changed together. Unusable input is answered locally, with false, a clamped
// value or a distance too large to pass for a match.
bool WhitePointFromTemp(sCIExyY& out, int32_t kelvin)
{
    const double t = kelvin;
    double x;
    // The two cubics in 1/T give the x of the daylight locus, and y follows from x below. 7000 K
    // belongs to this branch; 6504 K gives x of about 0.3127 and y of about 0.3291.
    if (kelvin >= 4000 && kelvin <= 7000)
        x = (1e6 / (t * t)) * 2.9678 - (1e9 / (t * t * t)) * 4.607 + (1e3 / t) * 0.09911 + 0.244063;
    else if (kelvin > 7000 && kelvin <= 25000)
        x = (1e6 / (t * t)) * 1.9018 - (1e9 / (t * t * t)) * 2.0064 + (1e3 / t) * 0.24748 + 0.23704;
    else {
        qCCritical(CMMLogCategory(), "WhitePointFromTemp: invalid temperature\n");
        return false;
    }
    const float xf = float(x);
    const float x2 = xf * xf;
    out.x = xf;
    out.y = float(2.87 * double(xf) - 3.0 * double(x2) - 0.275);
    out.Y = 1.0f;
    return true;
}

sCIEXYZ xyY2XYZ(const sCIExyY& v) { return {v.x / v.y * v.Y, v.Y, (1.0f - v.x - v.y) / v.y * v.Y}; }

sCIExyY XYZ2xyY(const sCIEXYZ& v)
{
    const float s = 1.0f / (v.X + v.Y + v.Z);
    return {v.X * s, v.Y * s, v.Y};
}

float CubeRoot(float v)
{
    // The rational approximation is fitted on [0.125, 1); zero and negative
    // values are handled around it so that the cube root of 0 stays 0.
    if (v == 0.0f || !(v == v))
        return v == 0.0f ? 0.0f : v;
    if (v < 0.0f)
        return -CubeRoot(-v);
    int e = 0;
    const double m = std::frexp(double(v), &e);
    // Makes the exponent a multiple of three, so that its cube root is a whole power of two, and
    // moves the rest into the mantissa. For 8, frexp gives 0.5 and e = 4; r becomes -2, e3 is 2
    // and mm is 0.125, whose root 0.5 times 4 is 2.
    int r = e % 3;
    if (r > 0)
        r -= 3;
    const int e3 = (e - r) / 3;
    const double mm = double(float(std::ldexp(m, r)));
    const double p =
        (((45.2548339756803 * mm + 192.2798368355061) * mm + 119.16548242855816) * mm + 13.432501390862399) * mm +
        0.16361612265857542;
    const double q =
        (((14.808840932191346 * mm + 151.97140510444356) * mm + 168.52544141015682) * mm + 33.99059413502156) * mm +
        1.0;
    const float quot = float(p / q);
    return float(std::ldexp(double(quot), e3));
}

namespace {
// Below the threshold a straight line replaces the cube root; both branches meet at about 0.2069,
// the limit LabG tests. Negative input stays on the line.
inline float LabF(float t) { return t <= 0.008856452f ? 7.787037f * t + 0.13793103f : CubeRoot(t); }
inline float LabG(float f)
{
    if (f > 0.20689656f)
        return f * f * f;
    // Inverts the line of LabF; results below zero are cut to 0, so no negative XYZ comes out.
    const float g = (f - 0.13793103f) * 0.12841855f;
    return g > 0.0f ? g : 0.0f;
}
} // namespace

sCIELab XYZ2Lab(const sCIEXYZ& v)
{
    // Near-black input of either sign gives exact zeros instead of small residues in L, a and b.
    if (std::fabs(v.X) <= 1e-6f && std::fabs(v.Y) <= 1e-6f && std::fabs(v.Z) <= 1e-6f)
        return {0, 0, 0};
    const float fx = LabF(v.X / kD50.X);
    const float fy = LabF(v.Y);
    const float fz = LabF(v.Z / kD50.Z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

sCIEXYZ Lab2XYZ(const sCIELab& v)
{
    if (v.L < 0.0f)
        return {0, 0, 0};
    const float fy = (v.L + 16.0f) / 116.0f;
    const float fx = fy + v.a * 0.002f;
    const float fz = fy - v.b * 0.005f;
    return {LabG(fx) * kD50.X, LabG(fy), LabG(fz) * kD50.Z};
}

float DeltaE(const sCIELab& p, const sCIELab& q)
{
    // The comparisons are negated so that NaN counts as bad too. L has no upper bound here.
    auto bad = [](const sCIELab& c) {
        return !(c.L >= 0.0f) || !(c.a >= -200.0f && c.a <= 200.0f) || !(c.b >= -200.0f && c.b <= 200.0f);
    };
    if (bad(p) || bad(q))
        return 65536.0f;
    const float dl = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

sCIEXYZ XYZFromEncoded16(const uint16_t v[3]) { return {v[0] / 32768.0f, v[1] / 32768.0f, v[2] / 32768.0f}; }

void XYZToEncoded16(const sCIEXYZ& v, uint16_t out[3])
{
    if (!(v.Y >= 0.0f)) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    // Just under 2.0, so the rounded word stays in range: 1.99996 x 32768 + 0.5 truncates to
    // 65535.
    constexpr float kMax = 1.99996f;
    const float c[3] = {v.X, v.Y, v.Z};
    for (int i = 0; i < 3; ++i) {
        float x = c[i];
        x = !(x > 0.0f) ? 0.0f : x > kMax ? kMax : x;
        out[i] = uint16_t(x * 32768.0f + 0.5f);
    }
}

sCIELab LabFromEncoded16(const uint16_t v[3])
{
    // Word 0xFF00 gives L = 100 and 0x8000 gives a or b = 0; L words above 0xFF00 come out
    // slightly over 100.
    return {v[0] * 0.0015318628f, v[1] / 256.0f - 128.0f, v[2] / 256.0f - 128.0f};
}

void LabToEncoded16(const sCIELab& v, uint16_t out[3])
{
    // NaN fails the first test and so takes the lower limit, which keeps the casts below defined.
    auto lim = [](float x, float lo, float hi) { return !(x > lo) ? lo : x > hi ? hi : x; };
    out[0] = uint16_t(lim(v.L, 0.0f, 100.0f) * 652.8f + 0.5f);
    out[1] = uint16_t((lim(v.a, -128.0f, 127.9961f) + 128.0f) * 256.0f + 0.5f);
    out[2] = uint16_t((lim(v.b, -128.0f, 127.9961f) + 128.0f) * 256.0f + 0.5f);
}

int CMMModelFromColorSpace(uint32_t sig)
{
    switch (sig) {
    case IccSig("XYZ "): return 3;
    case IccSig("Lab "): return 4;
    case IccSig("GRAY"): return 5;
    case IccSig("RGB "): return 6;
    case IccSig("CMY "): return 7;
    case IccSig("CMYK"): return 8;
    case IccSig("YCbr"): return 9;
    case IccSig("Luv "): return 10;
    case IccSig("LuvK"): return 11;
    case IccSig("HSV "): return 12;
    case IccSig("HLS "): return 13;
    case IccSig("Yxy "): return 14;
    default: break;
    }
    // '6CLR'..'9CLR', 'ACLR'..'FCLR' and 'MCH6'..'MCHF' give 15..24.
    const uint32_t head = sig >> 8, last = sig & 0xFF;
    // Stays -1 when nothing matches, which ends as 0. '7CLR' gives n = 7 and so model 16.
    int n = -1;
    if (last == 'R' && (head & 0xFFFF) == (('C' << 8) | 'L')) {
        const uint32_t d = head >> 16;
        n = d >= '6' && d <= '9' ? int(d - '0') : d >= 'A' && d <= 'F' ? int(d - 'A' + 10) : -1;
    } else if (head == (('M' << 16) | ('C' << 8) | 'H')) {
        n = last >= '6' && last <= '9' ? int(last - '0') : last >= 'A' && last <= 'F' ? int(last - 'A' + 10) : -1;
    }
    return n >= 6 ? n + 9 : 0;
}

bool InvertMatrix3(const sMatrix3& m, sMatrix3& out)
{
    // Works on a copy while the same row steps are applied to out: as the copy turns into the
    // identity, out turns into the inverse. The copy also lets m and out be the same matrix.
    sMatrix3 a = m;
    out = kIdentityMatrix3;
    for (int c = 0; c < 3; ++c) {
        int piv = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::fabs(a[r * 3 + c]) > std::fabs(a[piv * 3 + c]))
                piv = r;
        if (piv != c)
            for (int k = 0; k < 3; ++k) {
                std::swap(a[piv * 3 + k], a[c * 3 + k]);
                std::swap(out[piv * 3 + k], out[c * 3 + k]);
            }
        const float p = a[c * 3 + c];
        // Written so that a NaN pivot is refused too.
        if (!(std::fabs(p) > 1e-6f))
            return false;
        for (int k = 0; k < 3; ++k) {
            a[c * 3 + k] /= p;
            out[c * 3 + k] /= p;
        }
        for (int r = 0; r < 3; ++r) {
            if (r == c)
                continue;
            // Held in a local because the loop overwrites this element when k reaches c.
            const float f = a[r * 3 + c];
            for (int k = 0; k < 3; ++k) {
                a[r * 3 + k] -= f * a[c * 3 + k];
                out[r * 3 + k] -= f * out[c * 3 + k];
            }
        }
    }
    return true;
}

sMatrix3 Mat3Multiply(const sMatrix3& a, const sMatrix3& b)
{
    // Applying the product to a colour equals applying b first and then a.
    sMatrix3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i * 3 + j] = a[i * 3] * b[j] + a[i * 3 + 1] * b[3 + j] + a[i * 3 + 2] * b[6 + j];
    return r;
}

sCIEXYZ Mat3Apply(const sMatrix3& m, const sCIEXYZ& v)
{
    return {m[0] * v.X + m[1] * v.Y + m[2] * v.Z, m[3] * v.X + m[4] * v.Y + m[5] * v.Z,
            m[6] * v.X + m[7] * v.Y + m[8] * v.Z};
}

std::array<int32_t, 9> Mat3ToFixed(const sMatrix3& m)
{
    std::array<int32_t, 9> r{};
    for (int i = 0; i < 9; ++i)
        r[i] = RoundHalfAwaySaturated(double(m[i]) * 65536.0);
    return r;
}

} // namespace Zorpa::CMM
