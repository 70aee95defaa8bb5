// Settings of the whole-colour adjustments, and the vibrance, hue and
// saturation, black-and-white and selective-colour kernels.
#include "document/adjustments/ColourAdjustments.h"

#include "core/Settings.h"
#include "core/JobsPool.h"
#include "core/MathHelpers.h"
#include "datastorage/Simd.h"
#include "document/adjustments/BlackWhiteRows.h"
#include "document/adjustments/HueSatRows.h"
#include "document/adjustments/SelectiveRows.h"
#include "document/adjustments/VibranceRows.h"
#include "document/adjustments/PixelWalk.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

namespace Zorpa::Document {

using namespace Zorpa::DataStorage;
using AdjustDetail::FullScale;
using AdjustDetail::MapPixels;
using AdjustDetail::StoreRounded;

namespace {

constexpr float kTwoPi = 6.28318530717959f;

struct RangeGuard
{
    explicit RangeGuard(ProgressData* p) : progress(p) { ProgressData::PushRange(p); }
    ~RangeGuard() { ProgressData::PopRangeOnExit(progress); }
    ProgressData* progress;
};

inline float Clamp01(float v) { return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }

template <class T>
inline float Unit(T v)
{
    if constexpr (std::is_integral<T>::value)
        return float(v) / FullScale<T>();
    else
        return float(v);
}

template <class T>
inline T FromUnit(float v)
{
    if constexpr (std::is_integral<T>::value)
        return StoreRounded<T>(v * FullScale<T>());
    else
        return T(Clamp01(v));
}

} // namespace

// ---- Vibrance and saturation -----------------------------------------------

void VibranceSaturationParams::Read(const SettingsGroupRO& g)
{
    vibrance = g.value(QStringLiteral("Vibrance"), 0.0).toDouble();
    saturation = g.value(QStringLiteral("Saturation"), 0.0).toDouble();
}

void VibranceSaturationParams::Write(SettingsGroupRW& g) const
{
    g.setValue(QStringLiteral("Vibrance"), vibrance);
    g.setValue(QStringLiteral("Saturation"), saturation);
}

void Adjustment_VibranceSaturation::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("VibranceSaturation"));
    params.Write(g);
}

void Adjustment_VibranceSaturation::LoadParams(const SettingsGroupRO& group)
{
    params.Read(SettingsGroupRO(group, QStringLiteral("VibranceSaturation")));
}

bool Adjustment_VibranceSaturation::IsEqual(const Adjustment& other) const
{
    const auto& o = static_cast<const Adjustment_VibranceSaturation&>(other).params;
    return params.vibrance == o.vibrance && params.saturation == o.saturation;
}

void Adjustment_VibranceSaturation::AdjustProcessingFormat(uint32_t& mask, int& type,
                                                           PixelPlane::ProfilePtr& profile) const
{
    type = -3;
    if ((mask & kColorChannelsMask) != kColorsRGB)
        ProcessInRGB(mask, profile);
}

namespace {

float HueWeight6(float t, float b, float c)
{
    if (t >= 0.0f && t < 0.165f) {
        const float u = (t / 0.165f) * (t / 0.165f);
        return (1.0f - u) * b;
    }
    if (t >= 0.165f && t < 0.3f)
        return (t - 0.165f) / 0.135f * c;
    if (t >= 0.3f && t < 0.5f)
        return c;
    if (t >= 0.5f && t < 0.67f) {
        const float u = (t - 0.5f) / 0.17f;
        return (1.0f - u) * c + u;
    }
    if (t >= 0.67f && t < 0.85f) {
        const float u = (t - 0.67f) / 0.18f;
        const float e = 3.0f * u * u - 2.0f * u * u * u;
        return e * b + (1.0f - e);
    }
    return b;
}

void HsvSectorToRgb(float h, float s, float v, float* rgb)
{
    if (s == 0.0f) {
        rgb[0] = rgb[1] = rgb[2] = v;
        return;
    }
    if (h >= 6.0f)
        h = 0.0f;
    const int i = int(h);
    const float f = h - float(i);
    const float p = (1.0f - s) * v, q = (1.0f - f * s) * v, t = (1.0f - (1.0f - f) * s) * v;
    switch (i) {
    case 0: rgb[0] = v, rgb[1] = t, rgb[2] = p; break;
    case 1: rgb[0] = q, rgb[1] = v, rgb[2] = p; break;
    case 2: rgb[0] = p, rgb[1] = v, rgb[2] = t; break;
    case 3: rgb[0] = p, rgb[1] = q, rgb[2] = v; break;
    case 4: rgb[0] = t, rgb[1] = p, rgb[2] = v; break;
    default: rgb[0] = v, rgb[1] = p, rgb[2] = q; break;
    }
}

} // namespace

namespace {

// The rule's powers called as they stand.
struct LibraryPowers
{
    void Rest(float x, float& p15, float& p25)
    {
        p15 = std::pow(x, 1.5f);
        p25 = std::pow(x, 2.5f);
    }
    void Poly(float x, float e1, float e2, float& q1, float& q2)
    {
        q1 = std::pow(x, e1);
        q2 = std::pow(x, e2);
    }
    float Weight(float w, float e) { return std::pow(w, e); }
    float Cubic(float x) { return std::pow(x, 1.2f); }
};

// The library's powers through the memo.
struct KeptPowers
{
    VibrancePowerMemo& memo;
    void Rest(float x, float& p15, float& p25) { memo.Rest(x, p15, p25); }
    void Poly(float x, float e1, float e2, float& q1, float& q2)
    {
        if (e1 == memo.e1 && e2 == memo.e2) {
            memo.Poly(x, q1, q2);
        } else {
            q1 = std::pow(x, e1);
            q2 = std::pow(x, e2);
        }
    }
    float Weight(float w, float e) { return memo.Weight(w, e); }
    float Cubic(float x) { return memo.Cubic(x); }
};

inline uint32_t BitsOf(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
}

inline uint32_t SlotOf(uint32_t key) { return (key * 0x9E3779B1u) >> 20; }

template <class Powers>
void VibrancePixel(float V, float S, float* px, bool everyPower, Powers& powers)
{
    const float r = px[0], g = px[1], b = px[2];
    const float mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b)), d = mx - mn;
    float h = 0.0f;
    if (d != 0.0f) {
        if (r == mx)
            h = (g - b) / d + (g < b ? 6.0f : 0.0f);
        else if (g == mx)
            h = (b - r) / d + 2.0f;
        else
            h = (r - g) / d + 4.0f;
    }
    const float s = mx == 0.0f ? 0.0f : 1.0f - mn / mx;
    float s1;
    if (V < 0.0f) {
        const float K = std::sqrt(std::fabs(V));
        const float O = std::sqrt(std::max(0.0f, s * s * s - 2.0f * s * s + s));
        s1 = 0.5f * K * ((O * s + s) * (1.0f - K) + (3.0f * s * s - 2.0f * s * s * s) * K) + s * (1.0f - K);
    } else if (!everyPower && V == 0.0f && s >= 0.0f && s <= 1.0f && std::isfinite(h)) {
        // D is 0: the weighted powers are finite here, so their term is a
        // zero and s1 is s (s is never -0).
        s1 = s;
    } else {
        const float D = 1.0f - std::sqrt(std::fabs(1.0f - V));
        const float l = std::min(std::fabs(h - 1.0f), std::fabs(h - 7.0f)) / 3.0f;
        float p15, p25;
        powers.Rest(1.0f - s, p15, p25);
        const float m = (1.0f - p15) * (1.0f - l);
        s1 = (m + (1.0f - p25) * l) * D + (1.0f - D) * s;
    }
    const float t = h / 6.0f;
    float s2;
    if (S < 0.0f) {
        const float f = std::min(std::max(s1, 0.0f), 0.995f);
        const float A = std::fabs(S);
        const float poly = f * f * f - 2.0f * f * f + f;
        float q1, q2;
        powers.Poly(poly, 1.0f - A, 1.0f - 0.9f * A, q1, q2);
        const float R = std::fabs(S + 1.0f) <= 1e-6f ? 0.0f : f - f * q1;
        const float a = powers.Weight(HueWeight6(t, 0.4f * (1.0f - S * S), 0.1f * (1.0f - S * S)), 0.99f * f + 0.01f);
        const float c = f * q2 + f;
        s2 = c * (1.0f - std::sqrt(A)) * (1.0f - a) + a * R;
    } else {
        const float w = HueWeight6(t, 0.4f - 0.09f * S * S, 0.12f - 0.04f * S * S);
        // With S at 0 the power only enters as (o + s1) * 0; for a finite
        // o that is a zero of the same effect as o = 0 gives, so the power
        // is left out while s1's cubic cannot overflow.
        const float o = !everyPower && S == 0.0f && std::fabs(s1) <= 1e6f
                            ? 0.0f
                            : powers.Cubic(std::max(0.0f, s1 * s1 * s1 - 2.0f * s1 * s1 + s1));
        const float q = Clamp01(2.5f * s1 * s1 * S + s1);
        s2 = (1.0f - w) * q + ((o + s1) * S + (1.0f - S) * s1) * w;
    }
    s2 = Clamp01(s2);
    HsvSectorToRgb(h, s2, mx, px);
}

} // namespace

void VibrancePowerMemo::Prepare(float S)
{
    if (!ready) {
        const float p15 = std::pow(1.0f, 1.5f), p25 = std::pow(1.0f, 2.5f), one = std::pow(1.0f, 1.0f),
                    cubic = std::pow(0.0f, 1.2f);
        for (int i = 0; i < kSlots; ++i) {
            ofRest[i] = {BitsOf(1.0f), p15, p25};
            ofWeight[i] = {BitsOf(1.0f), BitsOf(1.0f), one};
            ofCubic[i] = {BitsOf(0.0f), cubic, 0.0f};
        }
    }
    const float A = std::fabs(S);
    const float n1 = 1.0f - A, n2 = 1.0f - 0.9f * A;
    if (!ready || BitsOf(n1) != BitsOf(e1) || BitsOf(n2) != BitsOf(e2)) {
        e1 = n1;
        e2 = n2;
        const float q1 = std::pow(0.0f, e1), q2 = std::pow(0.0f, e2);
        for (int i = 0; i < kSlots; ++i)
            ofPoly[i] = {BitsOf(0.0f), q1, q2};
    }
    ready = true;
}

void VibrancePowerMemo::Rest(float x, float& p15, float& p25)
{
    if (!rest.Open()) {
        p15 = std::pow(x, 1.5f);
        p25 = std::pow(x, 2.5f);
        return;
    }
    const uint32_t key = BitsOf(x);
    Pair& p = ofRest[SlotOf(key)];
    const bool hit = p.key == key;
    if (!hit)
        p = {key, std::pow(x, 1.5f), std::pow(x, 2.5f)};
    rest.Count(hit);
    p15 = p.a;
    p25 = p.b;
}

void VibrancePowerMemo::Poly(float x, float& q1, float& q2)
{
    if (!poly.Open()) {
        q1 = std::pow(x, e1);
        q2 = std::pow(x, e2);
        return;
    }
    const uint32_t key = BitsOf(x);
    Pair& p = ofPoly[SlotOf(key)];
    const bool hit = p.key == key;
    if (!hit)
        p = {key, std::pow(x, e1), std::pow(x, e2)};
    poly.Count(hit);
    q1 = p.a;
    q2 = p.b;
}

float VibrancePowerMemo::Weight(float w, float e)
{
    if (!weight.Open())
        return std::pow(w, e);
    const uint32_t k1 = BitsOf(w), k2 = BitsOf(e);
    TwoKeys& t = ofWeight[SlotOf(k1 ^ (k2 * 0x85EBCA77u))];
    const bool hit = t.k1 == k1 && t.k2 == k2;
    if (!hit)
        t = {k1, k2, std::pow(w, e)};
    weight.Count(hit);
    return t.v;
}

float VibrancePowerMemo::Cubic(float x)
{
    if (!cubic.Open())
        return std::pow(x, 1.2f);
    const uint32_t key = BitsOf(x);
    Pair& p = ofCubic[SlotOf(key)];
    const bool hit = p.key == key;
    if (!hit)
        p = {key, std::pow(x, 1.2f), 0.0f};
    cubic.Count(hit);
    return p.a;
}

void Adjustment_VibranceSaturation::MapPixel(float V, float S, float* px, bool everyPower)
{
    LibraryPowers powers;
    VibrancePixel(V, S, px, everyPower, powers);
}

void Adjustment_VibranceSaturation::MapPixel(float V, float S, float* px, VibrancePowerMemo& memo)
{
    KeptPowers powers{memo};
    VibrancePixel(V, S, px, false, powers);
}

void Adjustment_VibranceSaturation::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                            ProgressData* progress, BlendPool&) const
{
    RangeGuard range(progress);
    if (region.Mask() & kAlphaMask)
        AdjustDetail::CopyChannels(src, dst, kAlphaMask, region);
    if (dst.GetCommonType() != -3 || src.GetChannelMask(kColorsRGB) != kColorsRGB ||
        dst.GetChannelMask(kColorsRGB) != kColorsRGB)
        return;
    const float V = float(params.vibrance / 100.0), S = float(params.saturation / 100.0);
    // Neutral settings change nothing; the way through HSV and back would
    // round the samples.
    if (V == 0.0f && S == 0.0f) {
        AdjustDetail::CopyChannels(src, dst, region.Mask() & kColorsRGB, region);
        return;
    }
    // Neighbouring pixels share colours, so each thread keeps the powers'
    // results by their arguments.
    AdjustDetail::MapPixelRows<float, 3>(
        src, dst, {2, 3, 4}, region.AllRects(), progress,
        [V, S](const std::array<const float*, 3>& s, const std::array<float*, 3>& d, int n) {
            static thread_local std::unique_ptr<VibrancePowerMemo> kept;
            if (!kept)
                kept.reset(new VibrancePowerMemo);
            VibrancePowerMemo& memo = *kept;
            memo.Prepare(S);
            if (GetSimdLevel() >= kSimdAvx2) {
                AdjustDetail::VibranceRowAvx2(V, S, memo, s.data(), d.data(), n);
                return;
            }
            for (int i = 0; i < n; ++i) {
                float v[3] = {s[0][i], s[1][i], s[2][i]};
                MapPixel(V, S, v, memo);
                d[0][i] = v[0], d[1][i] = v[1], d[2][i] = v[2];
            }
        });
}

// ---- Hue and saturation -----------------------------------------------------

HueSaturationParams::HueSaturationParams()
{
    ranges[0].pH0 = 0.0f;
    ranges[0].pH1 = 0.2617994f;
    ranges[0].pH2 = 0.7853982f;
    ranges[0].pH3 = 1.0471976f;
    for (int k = 1; k <= 6; ++k) {
        float* c[4] = {&ranges[size_t(k)].pH0, &ranges[size_t(k)].pH1, &ranges[size_t(k)].pH2, &ranges[size_t(k)].pH3};
        for (int j = 0; j < 4; ++j) {
            const double deg = double(((2 * k + 8 + j) % 12) * 30 + 15);
            *c[j] = float(deg * kPi / 180.0 - kPi);
        }
    }
}

bool HueSaturationParams::Equals(const HueSaturationParams& o) const
{
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-6f; };
    if (colorize != o.colorize)
        return false;
    if (colorize)
        return near(hueColorize, o.hueColorize) && near(saturationColorize, o.saturationColorize) &&
               near(lightnessColorize, o.lightnessColorize);
    for (size_t i = 0; i < 7; ++i) {
        const HueRange &a = ranges[i], &b = o.ranges[i];
        if (!near(a.hue, b.hue) || !near(a.saturation, b.saturation) || !near(a.lightness, b.lightness) ||
            !near(a.pH0, b.pH0) || !near(a.pH1, b.pH1) || !near(a.pH2, b.pH2) || !near(a.pH3, b.pH3))
            return false;
    }
    return true;
}

void HueSaturationParams::Write(SettingsGroupRW& group) const
{
    SettingsArrayRW a(group, QStringLiteral("Params"), -1);
    a.setValue(QStringLiteral("Colorize"), colorize);
    a.setValue(QStringLiteral("HueColorize"), double(hueColorize));
    a.setValue(QStringLiteral("SaturationColorize"), double(saturationColorize));
    a.setValue(QStringLiteral("LightnessColorize"), double(lightnessColorize));
    int element = 0;
    for (int i = 0; i < 7; ++i) {
        const HueRange& r = ranges[size_t(i)];
        if (std::fabs(r.hue) <= 1e-6f && std::fabs(r.saturation) <= 1e-6f && std::fabs(r.lightness) <= 1e-6f)
            continue;
        a.setArrayIndex(element++);
        a.setValue(QStringLiteral("Model"), i);
        a.setValue(QStringLiteral("Hue"), double(r.hue));
        a.setValue(QStringLiteral("Saturation"), double(r.saturation));
        a.setValue(QStringLiteral("Lightness"), double(r.lightness));
        a.setValue(QStringLiteral("pH0"), double(r.pH0));
        a.setValue(QStringLiteral("pH1"), double(r.pH1));
        a.setValue(QStringLiteral("pH2"), double(r.pH2));
        a.setValue(QStringLiteral("pH3"), double(r.pH3));
    }
}

void HueSaturationParams::Read(const SettingsGroupRO& group)
{
    SettingsArrayRO a(group, QStringLiteral("Params"));
    colorize = a.value(QStringLiteral("Colorize"), false).toBool();
    hueColorize = float(a.value(QStringLiteral("HueColorize"), 0.0).toDouble());
    saturationColorize = float(a.value(QStringLiteral("SaturationColorize"), 0.25).toDouble());
    lightnessColorize = float(a.value(QStringLiteral("LightnessColorize"), 0.0).toDouble());
    for (int i = 0; i < a.size(); ++i) {
        a.setArrayIndex(i);
        const int model = a.value(QStringLiteral("Model"), 0).toInt();
        if (model < 0 || model > 6)
            return;
        HueRange& r = ranges[size_t(model)];
        r.hue = float(a.value(QStringLiteral("Hue"), 0.0).toDouble());
        r.saturation = float(a.value(QStringLiteral("Saturation"), 0.0).toDouble());
        r.lightness = float(a.value(QStringLiteral("Lightness"), 0.0).toDouble());
        r.pH0 = float(a.value(QStringLiteral("pH0"), double(r.pH0)).toDouble());
        r.pH1 = float(a.value(QStringLiteral("pH1"), double(r.pH1)).toDouble());
        r.pH2 = float(a.value(QStringLiteral("pH2"), double(r.pH2)).toDouble());
        r.pH3 = float(a.value(QStringLiteral("pH3"), double(r.pH3)).toDouble());
    }
}

void Adjustment_HueSaturation::sPrecalcParams::FillHueTable()
{
    for (size_t i = 0; i < 1025; ++i) {
        table[i * 3] = params.ranges[0].hue;
        table[i * 3 + 1] = params.ranges[0].saturation;
        table[i * 3 + 2] = params.ranges[0].lightness;
    }
}

void Adjustment_HueSaturation::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("HueSaturation"));
    params.Write(g);
}

void Adjustment_HueSaturation::LoadParams(const SettingsGroupRO& group)
{
    params.Read(SettingsGroupRO(group, QStringLiteral("HueSaturation")));
}

bool Adjustment_HueSaturation::IsEqual(const Adjustment& other) const
{
    return params.Equals(static_cast<const Adjustment_HueSaturation&>(other).params);
}

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// On the 0 .. 255 scale, not quantised: 16-bit and float samples keep their
// precision through the HSV step.
void RgbToHsv255(float R, float G, float B, float& h, float& S, float& V)
{
    const float mx = std::max(R, std::max(G, B)), mn = std::min(R, std::min(G, B));
    V = mx / 2.55f;
    const float d = mx - mn;
    if (d <= 0.0f) {
        S = 0.0f;
        h = 0.0f;
        return;
    }
    S = d * 100.0f / mx;
    if (std::fabs(B - mx) < 1e-4f)
        h = (R - G) * 60.0f / d + 240.0f;
    else if (std::fabs(G - mx) < 1e-4f)
        h = (B - R) * 60.0f / d + 120.0f;
    else
        h = (G - B) * 60.0f / d;
    if (h < 0.0f)
        h += 360.0f;
    else if (h > 360.0f)
        h -= 360.0f;
}

void RgbToHsl255(float r, float g, float b, float& h, float& S, float& L)
{
    const float mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
    L = (mx + mn) * 10.0f / 51.0f;
    const float d = mx - mn;
    if (d <= 0.0f) {
        h = 0.0f;
        S = 0.0f;
        return;
    }
    S = L < 50.0f ? d * 100.0f / (mx + mn) : d * 100.0f / (510.0f - mx - mn);
    if (std::fabs(b - mx) < 1e-4f)
        h = (r - g) * 60.0f / d + 240.0f;
    else if (std::fabs(g - mx) < 1e-4f)
        h = (b - r) * 60.0f / d + 120.0f;
    else
        h = (g - b) * 60.0f / d;
    if (h < 0.0f)
        h += 360.0f;
    else if (h > 360.0f)
        h -= 360.0f;
}

void HsvToRgb255(float hue, float S, float V, float* rgb)
{
    if (S == 0.0f) {
        rgb[0] = rgb[1] = rgb[2] = V * 2.55f;
        return;
    }
    float h = hue / 60.0f;
    if (h >= 6.0f)
        h = 0.0f;
    HsvSectorToRgb(h, S / 100.0f, V / 100.0f, rgb);
    for (int c = 0; c < 3; ++c)
        rgb[c] *= 255.0f;
}

float HslChannel(float m1, float m2, float h)
{
    if (h < 0.0f)
        h += 360.0f;
    else if (h > 360.0f)
        h -= 360.0f;
    float v;
    if (h < 60.0f)
        v = m1 + (m2 - m1) * h / 60.0f;
    else if (h < 180.0f)
        v = m2;
    else if (h < 240.0f)
        v = m1 + (m2 - m1) * (4.0f - h / 60.0f);
    else
        v = m1;
    return v * 0.0255f;
}

void HslToRgb255(float hue, float S, float L, float* rgb)
{
    if (S == 0.0f) {
        rgb[0] = rgb[1] = rgb[2] = L * 255.0f / 100.0f;
        return;
    }
    const float m2 = L >= 50.0f ? S * 100.0f + L * 100.0f - S * L : (S + 100.0f) * L;
    const float m1 = 200.0f * L - m2;
    rgb[0] = HslChannel(m1, m2, hue + 120.0f);
    rgb[1] = HslChannel(m1, m2, hue);
    rgb[2] = HslChannel(m1, m2, hue - 120.0f);
}

// The six colour ranges with their corners on 0 .. 2 pi (reds' span past
// 2 pi), and the master values.
struct HueState : AdjustDetail::HueSatConstants
{
    explicit HueState(const HueSaturationParams& p, const float* master)
    {
        mHue = master[0];
        mSat = master[1];
        mLight = master[2];
        pow = [](float x, float y) { return std::pow(x, y); };
        for (int k = 0; k < 6; ++k) {
            const HueRange& r = p.ranges[size_t(k + 1)];
            c[k][0] = float(double(r.pH0) + kPi);
            c[k][1] = float(double(r.pH1) + kPi);
            c[k][2] = float(double(r.pH2) + kPi);
            c[k][3] = float(double(r.pH3) + kPi);
            if (k == 0) {
                c[k][2] += kTwoPi;
                c[k][3] += kTwoPi;
            }
            hue[k] = r.hue;
            sat[k] = r.saturation;
            light[k] = r.lightness;
        }
        cosM = std::cos(mHue);
        sinM = std::sin(mHue);
    }

    // Ranges without shifts add nothing to the sums.
    bool Shifts(int k) const { return !(hue[k] == 0.0f && sat[k] == 0.0f && light[k] == 0.0f); }

    // The branch of WeightAt that x takes: 1 and 0 the weights of the range's
    // top and of outside it, -1 one of its slopes.
    static int BranchAt(const float* c, float x)
    {
        for (int pass = 0; pass < 2; ++pass, x += kTwoPi) {
            if (c[1] <= x && x <= c[2])
                return 1;
            if (c[0] <= x && x < c[1])
                return -1;
            if (c[2] < x && x <= c[3])
                return -1;
        }
        return 0;
    }

    static float WeightAt(const float* c, float x)
    {
        for (int pass = 0; pass < 2; ++pass, x += kTwoPi) {
            if (c[1] <= x && x <= c[2])
                return 1.0f;
            if (c[0] <= x && x < c[1])
                return (x - c[0]) / (c[1] - c[0]);
            if (c[2] < x && x <= c[3])
                return (x - c[3]) / (c[2] - c[3]);
        }
        return 0.0f;
    }

    void Sums(float x, float& sumH, float& sumS, float& sumL) const
    {
        sumH = sumS = sumL = 0.0f;
        for (int k = 0; k < 6; ++k) {
            // A range without shifts adds zeros to sums that are never -0.
            if (hue[k] == 0.0f && sat[k] == 0.0f && light[k] == 0.0f)
                continue;
            const float w = WeightAt(c[k], x);
            if (w == 0.0f)
                continue;
            sumH += w * hue[k];
            sumL += w * light[k];
            sumS += (sat[k] > 0.0f && w < 1.0f ? std::pow(w, 1.05f - sat[k]) : w) * sat[k];
        }
    }

    // The sums of Sums where every range with shifts has a weight of 1 or 0:
    // full the set of those at 1 (bit k for range k), in Sums' order.
    void FullSums(unsigned full, float& sumH, float& sumS, float& sumL) const
    {
        sumH = sumS = sumL = 0.0f;
        for (int k = 0; k < 6; ++k) {
            if (!Shifts(k) || !(full >> k & 1u))
                continue;
            const float w = 1.0f;
            sumH += w * hue[k];
            sumL += w * light[k];
            sumS += w * sat[k];
        }
    }

    float cosM = 1.0f, sinM = 0.0f; // of mHue, by the library as the rule calls them

    static float SatFactor(float s)
    {
        if (s > 1.0f)
            s = 1.0f;
        if (s < -1.0f)
            s = -1.0f;
        return s > 0.0f ? s / (1.0000001f - s) : s;
    }
};

inline float Wrap2Pi(float H)
{
    while (H < 0.0f)
        H += kTwoPi;
    while (double(H) > 2.0 * kPi)
        H -= kTwoPi;
    return H;
}

// Normal mode on RGB values in [0, 1] (CMYK as 1 - ink).
void HueSatRgb(const HueState& st, float* v)
{
    for (int c = 0; c < 3; ++c) {
        const float x = v[c];
        v[c] = Clamp01(st.mLight > 0.0f ? x + (1.0f - x) * st.mLight : x + x * st.mLight);
    }
    float h0, S, V;
    RgbToHsv255(v[0] * 255.0f, v[1] * 255.0f, v[2] * 255.0f, h0, S, V);
    const float h = h0 * kDegToRad;
    float s = S / 100.0f, val = V / 100.0f;
    float sumH, sumS, sumL;
    st.Sums(h, sumH, sumS, sumL);
    if (sumL > 1.0f)
        sumL = 1.0f;
    const float sOld = s;
    if (sumL >= 0.0f) {
        s = Clamp01(s - sumL * s);
    } else if (sumL <= -1.0f) {
        s = 0.0f;
        val = Clamp01(val - sOld * val);
    } else {
        const float t = std::fabs(sumL), q = sOld / 2.0f;
        const float B = std::pow(2.0f * (3.0f * q * q - 2.0f * q * q * q), 1.0f / (1.0f - 0.75f * t));
        s = Clamp01(sOld - (sOld - B) * t);
        val = Clamp01(val - t * sOld * val);
    }
    float rgb[3];
    HsvToRgb255(h * kRadToDeg, s * 100.0f, val * 100.0f, rgb);
    for (float& c : rgb)
        c = Clamp01(c / 255.0f) * 255.0f;
    float H, Ss, Ll;
    RgbToHsl255(rgb[0], rgb[1], rgb[2], H, Ss, Ll);
    H *= kDegToRad;
    float ss = Ss / 100.0f;
    const float l = Ll / 100.0f;
    H = Wrap2Pi(H + sumH);
    ss = ss + HueState::SatFactor(sumS) * ss;
    H = Wrap2Pi(H + st.mHue);
    const float m = st.mSat;
    ss = Clamp01(ss + (m > 0.0f ? m / (1.0000001f - m) : m) * ss);
    HslToRgb255(H * kRadToDeg, ss * 100.0f, l * 100.0f, rgb);
    for (int c = 0; c < 3; ++c)
        v[c] = Clamp01(rgb[c] / 255.0f);
}

// What the normal mode does over Lab to a pixel's a and b, which decide
// everything but the lightness: the new a and b, and the lightness sum m
// with whether it applies (the colour is not near grey).
struct LabChroma
{
    float a = 0.5f, b = 0.5f;
    float m = 0.0f;
    bool shiftsLightness = false;
};

std::atomic<bool> gEstimateLabAngles{true};

// The colour ranges' weights of the Lab rule by the hue angle x (after its
// wrap into 0 .. 2 pi): on cells of the angle, the set of ranges at weight 1
// where every range with shifts has a weight of 1 or 0 throughout the cell
// and no corner, nor the wrap at 0, lies within kMargin of it (both passes
// of WeightAt); -1 elsewhere. The rule's angle is within about 1e-6 of the
// estimate (the estimate's 1e-7, the rounding to float and the wrap's
// addition), so a decided cell gives the rule's weights whatever the
// library's atan2 returned.
struct LabAngleCells
{
    static constexpr int kCells = 8192;
    static constexpr double kSpan = 6.5; // past 2 pi
    static constexpr double kMargin = 1e-5;
    int8_t full[kCells + 3] = {}; // three more for the lanes' four-byte reads
    struct Sums
    {
        float h, s, l, cosH, sinH;
    } sums[64];
    // For the lanes (HueSatLabConstants::sets): cos and sin of the hue sum,
    // the lightness sum within -1 .. 1 and the saturation sum's factor.
    float lanes[64][4];
    AdjustDetail::HueSatLabConstants constants;

    explicit LabAngleCells(const HueState& st)
    {
        constexpr double step = kSpan / kCells;
        bool open[kCells];
        std::fill(open, open + kCells, false);
        auto mark = [&](double t) {
            // A NaN, infinite or far corner compares alike on every cell.
            if (!(std::fabs(t) < 1e9))
                return;
            const double lo = (t - kMargin) / step - 1.0, hi = (t + kMargin) / step + 1.0;
            for (double c = std::max(0.0, std::floor(lo)); c <= hi && c < kCells; c += 1.0)
                open[int(c)] = true;
        };
        // The wrap at 0 and where it takes an angle just below 0.
        mark(0.0);
        mark(double(kTwoPi));
        for (int k = 0; k < 6; ++k)
            if (st.Shifts(k))
                for (int j = 0; j < 4; ++j) {
                    mark(double(st.c[k][j]));
                    mark(double(st.c[k][j]) - double(kTwoPi));
                }
        for (int i = 0; i < kCells; ++i) {
            full[i] = -1;
            if (open[i])
                continue;
            if (i > 0 && !open[i - 1]) {
                full[i] = full[i - 1]; // no corner between the two cells
                continue;
            }
            const float mid = float((i + 0.5) * step);
            int set = 0;
            bool slope = false;
            for (int k = 0; k < 6 && !slope; ++k) {
                if (!st.Shifts(k))
                    continue;
                const int w = HueState::BranchAt(st.c[k], mid);
                slope = w < 0;
                set |= w > 0 ? 1 << k : 0;
            }
            full[i] = slope ? int8_t(-1) : int8_t(set);
        }
        for (unsigned set = 0; set < 64; ++set) {
            Sums& z = sums[set];
            st.FullSums(set, z.h, z.s, z.l);
            z.cosH = std::cos(z.h);
            z.sinH = std::sin(z.h);
            lanes[set][0] = z.cosH;
            lanes[set][1] = z.sinH;
            lanes[set][2] = std::min(1.0f, std::max(-1.0f, z.l));
            lanes[set][3] = HueState::SatFactor(z.s);
        }
        constants.cells = full;
        constants.cellsPerRadian = kCells / kSpan;
        constants.span = kSpan;
        constants.sets = lanes;
        constants.cosM = st.cosM;
        constants.sinM = st.sinM;
        constants.mSat = st.mSat;
        constants.mSatFactor = st.mSat / (1.0000001f - st.mSat);
        constants.mLight = st.mLight;
        constants.ranges = &st;
        constants.shifting = 0;
        for (int k = 0; k < 6; ++k)
            constants.shifting |= st.Shifts(k) ? 1u << k : 0u;
        constants.cos0 = sums[0].cosH;
        constants.sin0 = sums[0].sinH;
    }

    // The sums for a and b's angle, or nullptr where it is not decided.
    const Sums* Find(float a, float b) const
    {
        const double y = double(b - 0.5f), x = double(a - 0.5f);
        if (!(std::max(std::fabs(x), std::fabs(y)) >= 1e-20) || !(std::fabs(x) <= 1e20 && std::fabs(y) <= 1e20))
            return nullptr;
        double t = AdjustDetail::LabHueAngleEstimate(y, x) - kPi / 4.0;
        if (t < 0.0)
            t += double(kTwoPi);
        if (!(t >= 0.0 && t < kSpan))
            return nullptr;
        const int set = full[int(t * (kCells / kSpan))];
        return set < 0 ? nullptr : &sums[set];
    }
};

// cells may be nullptr: the rule's own angle and weights throughout.
void HueSatLabChroma(const HueState& st, const LabAngleCells* cells, float a, float b, LabChroma& out)
{
    float sumH, sumS, sumL, cosH, sinH;
    const LabAngleCells::Sums* z = cells ? cells->Find(a, b) : nullptr;
    if (z) {
        sumH = z->h, sumS = z->s, sumL = z->l;
        cosH = z->cosH, sinH = z->sinH;
    } else {
        float x = float(std::atan2(double(b - 0.5f), double(a - 0.5f)) - kPi / 4.0);
        if (x < 0.0f)
            x += kTwoPi;
        st.Sums(x, sumH, sumS, sumL);
        cosH = std::cos(sumH);
        sinH = std::sin(sumH);
    }
    out.m = std::min(1.0f, std::max(-1.0f, sumL));
    const float K = std::max(std::fabs(2.0f * (a - 0.5f)), std::fabs(2.0f * (b - 0.5f)));
    out.shiftsLightness = K >= 0.019f;
    const float A = 2.0f * (a - 0.5f), Bc = 2.0f * (b - 0.5f);
    float A1 = A * cosH - Bc * sinH;
    float B1 = Bc * cosH + A * sinH;
    const float n = Clamp01(std::max(std::fabs(A1), std::fabs(B1)));
    float f = HueState::SatFactor(sumS);
    if (f > 0.0f && n < 0.019f)
        f = 0.0f;
    if (n >= 0.001f) {
        const float k = (n * f + n) / n;
        A1 *= k;
        B1 *= k;
    }
    float A2 = A1 * st.cosM - B1 * st.sinM;
    float B2 = B1 * st.cosM + A1 * st.sinM;
    const float F = std::max(std::fabs(A2), std::fabs(B2));
    float ms = st.mSat;
    if (ms > 0.0f)
        ms = F < 0.005f ? 0.0f : ms / (1.0000001f - ms);
    const float G = Clamp01(F * ms + F);
    if (F >= 0.001f) {
        A2 *= G / F;
        B2 *= G / F;
    }
    A2 = std::min(1.0f, std::max(-1.0f, A2));
    B2 = std::min(1.0f, std::max(-1.0f, B2));
    out.a = Clamp01(A2 * 0.5f + 0.5f);
    out.b = Clamp01(B2 * 0.5f + 0.5f);
}

// The new lightness of L for a pixel whose a and b gave c.
inline float HueSatLabLightness(const HueState& st, float L, const LabChroma& c)
{
    const float Lm = st.mLight;
    L = Clamp01(float(Lm <= 0.0f ? (double(Lm) + 1.0) * L : double(L) + (1.0 - L) * Lm));
    const float m = c.m;
    if (c.shiftsLightness)
        L = Clamp01(m <= 0.0f ? (m + 1.0f) * L : L + (1.0f - L) * m);
    return L;
}

void HueSatLab(const HueState& st, const LabAngleCells* cells, float* v)
{
    LabChroma c;
    HueSatLabChroma(st, cells, v[1], v[2], c);
    v[0] = HueSatLabLightness(st, v[0], c);
    v[1] = c.a;
    v[2] = c.b;
}

// 8-bit Lab: a and b have 65536 pairs, so what the rule does to them is
// worked out once per pair (over the job pool) for a region large enough.
void HueSatLab8(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress,
                const HueState& st, const LabAngleCells* cells)
{
    struct Pair
    {
        uint8_t a, b;
        bool shifts;
        float m;
    };
    std::vector<Pair> pairs(65536);
    JobsPool::ParallelFor(0, 256, [&](uint32_t first, uint32_t last) {
        for (uint32_t a = first; a < last; ++a)
            for (uint32_t b = 0; b < 256; ++b) {
                LabChroma c;
                HueSatLabChroma(st, cells, Unit(uint8_t(a)), Unit(uint8_t(b)), c);
                pairs[a * 256 + b] = {FromUnit<uint8_t>(c.a), FromUnit<uint8_t>(c.b), c.shiftsLightness, c.m};
            }
    });
    MapPixels<uint8_t, 3>(src, dst, {9, 10, 11}, rects, progress, [&pairs, &st](uint8_t* v) {
        const Pair& p = pairs[size_t(v[1]) * 256 + v[2]];
        LabChroma c;
        c.m = p.m;
        c.shiftsLightness = p.shifts;
        v[0] = FromUnit<uint8_t>(HueSatLabLightness(st, Unit(v[0]), c));
        v[1] = p.a;
        v[2] = p.b;
    });
}

// 16-bit Lab: neighbouring pixels often share a and b, and the chroma part
// depends on them alone, so each thread keeps its results by the pair for
// the run (slots of another run are refilled first).
struct LabPairMemo
{
    static constexpr int kSlots = 4096;
    struct Slot
    {
        uint32_t key;
        LabChroma c;
    };
    Slot table[kSlots];
    uint64_t run = 0;
    KeptResultsGate gate;
    std::vector<int> pending; // the pixels of a row the lanes left
};

std::atomic<uint64_t> gLabPairRuns{0};
std::atomic<bool> gKeepLabPairs{true};

void HueSatLab16(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress,
                 const HueState& st, const LabAngleCells* cells)
{
    const uint64_t run = ++gLabPairRuns;
    AdjustDetail::MapPixelRows<uint16_t, 3>(
        src, dst, {9, 10, 11}, rects, progress,
        [&st, cells, run](const std::array<const uint16_t*, 3>& s, const std::array<uint16_t*, 3>& d, int n) {
            static thread_local std::unique_ptr<LabPairMemo> kept;
            if (!kept)
                kept.reset(new LabPairMemo);
            LabPairMemo& memo = *kept;
            if (memo.run != run) {
                LabChroma zero;
                HueSatLabChroma(st, cells, Unit(uint16_t(0)), Unit(uint16_t(0)), zero);
                for (auto& slot : memo.table)
                    slot = {0u, zero};
                memo.run = run;
                memo.gate = KeptResultsGate();
            }
            int count = n;
            const int* which = nullptr;
            if (cells && GetSimdLevel() >= kSimdAvx2) {
                if (memo.pending.size() < size_t(n))
                    memo.pending.resize(size_t(n));
                count = AdjustDetail::HueSatLabRow16Avx2(cells->constants, s.data(), d.data(), n, memo.pending.data());
                which = memo.pending.data();
            }
            for (int j = 0; j < count; ++j) {
                const int i = which ? which[j] : j;
                const uint16_t L = s[0][i], a = s[1][i], b = s[2][i];
                LabChroma c;
                if (memo.gate.Open()) {
                    const uint32_t key = uint32_t(a) << 16 | b;
                    LabPairMemo::Slot& slot = memo.table[(key * 0x9E3779B1u) >> 20];
                    const bool hit = slot.key == key;
                    if (!hit) {
                        HueSatLabChroma(st, cells, Unit(a), Unit(b), c);
                        slot = {key, c};
                    } else {
                        c = slot.c;
                    }
                    memo.gate.Count(hit);
                } else {
                    HueSatLabChroma(st, cells, Unit(a), Unit(b), c);
                }
                d[0][i] = FromUnit<uint16_t>(HueSatLabLightness(st, Unit(L), c));
                d[1][i] = FromUnit<uint16_t>(c.a);
                d[2][i] = FromUnit<uint16_t>(c.b);
            }
        });
}

void ColorizeRgb255(float Hc, float Sc, float Lc, float* rgb255)
{
    float h, s, l;
    RgbToHsl255(rgb255[0], rgb255[1], rgb255[2], h, s, l);
    float lp = l / 100.0f;
    lp = Clamp01(float(Lc <= 0.0f ? (double(Lc) + 1.0) * lp : double(lp) + (1.0 - lp) * Lc));
    HslToRgb255(Hc, Sc, 100.0f * lp, rgb255);
}

// The normal mode over RGB (or CMY as 1 - ink) rows of integer samples,
// eight pixels at a time on AVX2.
template <class T>
void HueSatRgbRows(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress,
                   const HueState& st, bool ink)
{
    const std::array<int, 3> ids = ink ? std::array<int, 3>{5, 6, 7} : std::array<int, 3>{2, 3, 4};
    static std::atomic<uint64_t> runs{0};
    AdjustDetail::HueSatConstants k = st;
    if (std::is_same<T, uint8_t>::value)
        k.run = ++runs;
    AdjustDetail::MapPixelRows<T, 3>(src, dst, ids, rects, progress,
                                     [&k, ink](const std::array<const T*, 3>& s, const std::array<T*, 3>& d, int n) {
                                         AdjustDetail::HueSatRgbRowAvx2(k, s.data(), d.data(), n, ink);
                                     });
}

// Colorize: every pixel takes the one hue and saturation, its lightness
// shifted; RGB and CMYK through ColorizeRgb255, Lab by its a and b.
template <class T>
void ColorizePlane(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress,
                   const HueSaturationParams& p, int model)
{
    const float Hc = 100.0f * p.hueColorize, Sc = 100.0f * p.saturationColorize, Lc = p.lightnessColorize;
    if constexpr (std::is_integral<T>::value || std::is_same<T, float>::value) {
        if (model == 2 && GetSimdLevel() >= kSimdAvx2) {
            const float hsl[3] = {Hc, Sc, Lc};
            AdjustDetail::MapPixelRows<T, 3>(
                src, dst, {2, 3, 4}, rects, progress,
                [&hsl](const std::array<const T*, 3>& s, const std::array<T*, 3>& d, int n) {
                    AdjustDetail::ColorizeRgbRowAvx2(hsl, s.data(), d.data(), n);
                });
            return;
        }
        if (model == 3 && GetSimdLevel() >= kSimdAvx2) {
            const float hsl[3] = {Hc, Sc, Lc};
            AdjustDetail::MapPixelRows<T, 4>(
                src, dst, {5, 6, 7, 8}, rects, progress,
                [&hsl](const std::array<const T*, 4>& s, const std::array<T*, 4>& d, int n) {
                    AdjustDetail::ColorizeCmykRowAvx2(hsl, s.data(), d.data(), n);
                });
            return;
        }
    }
    if (model == 2) {
        MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [=](T* v) {
            float rgb[3] = {Unit(v[0]) * 255.0f, Unit(v[1]) * 255.0f, Unit(v[2]) * 255.0f};
            ColorizeRgb255(Hc, Sc, Lc, rgb);
            for (int c = 0; c < 3; ++c)
                v[c] = FromUnit<T>(rgb[c] / 255.0f);
        });
    } else if (model == 4) {
        const float angle = float(double(Hc) * kPi / 180.0 + kPi / 4.0);
        const float radius =
            p.saturationColorize * 0.8f / std::max(std::fabs(std::sin(angle)), std::fabs(std::cos(angle)));
        const float a = Clamp01(radius * std::cos(angle) * 0.5f + 0.5f);
        const float b = Clamp01(radius * std::sin(angle) * 0.5f + 0.5f);
        MapPixels<T, 3>(src, dst, {9, 10, 11}, rects, progress, [=](T* v) {
            const float L = Unit(v[0]);
            v[0] = FromUnit<T>(float(Lc <= 0.0f ? (double(Lc) + 1.0) * L : double(L) + (1.0 - L) * Lc));
            v[1] = FromUnit<T>(a);
            v[2] = FromUnit<T>(b);
        });
    } else if (model == 3) {
        MapPixels<T, 4>(src, dst, {5, 6, 7, 8}, rects, progress, [=](T* v) {
            const float k = Unit(v[3]);
            float rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = (1.0f - (Unit(v[c]) * (1.0f - k) + k)) * 255.0f;
            ColorizeRgb255(Hc, Sc, Lc, rgb);
            const float x = 1.0f - rgb[0] / 255.0f, y = 1.0f - rgb[1] / 255.0f, z = 1.0f - rgb[2] / 255.0f;
            const float K = std::min(std::min(x, 1.0f), std::min(y, z));
            float out[4] = {0.0f, 0.0f, 0.0f, K};
            if (K != 1.0f) {
                out[0] = (x - K) / (1.0f - K);
                out[1] = (y - K) / (1.0f - K);
                out[2] = (z - K) / (1.0f - K);
            }
            for (int c = 0; c < 4; ++c)
                v[c] = FromUnit<T>(out[c]);
        });
    }
}

template <class T>
void HueSatPlane(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, ProgressData* progress,
                 const HueSaturationParams& p, const float* master)
{
    const RectList rects = region.AllRects();
    const uint32_t colours = region.Mask() & kColorChannelsMask & src.GetChannelMask();
    const int model = ColourModelOfMask(colours);
    if (p.colorize) {
        ColorizePlane<T>(src, dst, rects, progress, p, model);
        return;
    }
    // All shifts zero: nothing changes (and nothing is rounded).
    bool neutral = true;
    for (const HueRange& r : p.ranges)
        neutral = neutral && r.hue == 0.0f && r.saturation == 0.0f && r.lightness == 0.0f;
    if (neutral) {
        AdjustDetail::CopyChannels(src, dst, colours, region);
        return;
    }
    const HueState st(p, master);
    if constexpr (std::is_integral<T>::value || std::is_same<T, float>::value) {
        if ((model == 2 || model == 3) && GetSimdLevel() >= kSimdAvx2) {
            if (model == 3)
                AdjustDetail::CopyChannels(src, dst, region.Mask() & 0x100u, region);
            HueSatRgbRows<T>(src, dst, rects, progress, st, model == 3);
            return;
        }
    }
    if (model == 2) {
        MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [&st](T* v) {
            float u[3] = {Unit(v[0]), Unit(v[1]), Unit(v[2])};
            HueSatRgb(st, u);
            for (int c = 0; c < 3; ++c)
                v[c] = FromUnit<T>(u[c]);
        });
    } else if (model == 4) {
        std::unique_ptr<LabAngleCells> made;
        if (gEstimateLabAngles.load(std::memory_order_relaxed))
            made.reset(new LabAngleCells(st));
        const LabAngleCells* cells = made.get();
        if constexpr (std::is_same<T, uint8_t>::value) {
            if (rects.Area() >= 4 * 65536) {
                HueSatLab8(src, dst, rects, progress, st, cells);
                return;
            }
        }
        if constexpr (std::is_same<T, uint16_t>::value) {
            if (gKeepLabPairs.load(std::memory_order_relaxed)) {
                HueSatLab16(src, dst, rects, progress, st, cells);
                return;
            }
        }
        MapPixels<T, 3>(src, dst, {9, 10, 11}, rects, progress, [&st, cells](T* v) {
            float u[3] = {Unit(v[0]), Unit(v[1]), Unit(v[2])};
            HueSatLab(st, cells, u);
            for (int c = 0; c < 3; ++c)
                v[c] = FromUnit<T>(u[c]);
        });
    } else if (model == 3) {
        AdjustDetail::CopyChannels(src, dst, region.Mask() & 0x100u, region);
        MapPixels<T, 3>(src, dst, {5, 6, 7}, rects, progress, [&st](T* v) {
            float u[3] = {1.0f - Unit(v[0]), 1.0f - Unit(v[1]), 1.0f - Unit(v[2])};
            HueSatRgb(st, u);
            for (int c = 0; c < 3; ++c)
                v[c] = FromUnit<T>(1.0f - u[c]);
        });
    }
}

} // namespace

bool AdjustDetail::KeepLabPairsForTesting(bool on) { return gKeepLabPairs.exchange(on); }

bool AdjustDetail::EstimateLabAnglesForTesting(bool on) { return gEstimateLabAngles.exchange(on); }

double AdjustDetail::LabHueAngleEstimate(double y, double x)
{
    // atan on [0, 1] as an odd polynomial of degree 17, within 2e-8
    // (Abramowitz and Stegun 4.4.49); the octants by the usual identities.
    const double ax = std::fabs(x), ay = std::fabs(y);
    const bool steep = ay > ax;
    const double t = steep ? ax / ay : ay / ax, t2 = t * t;
    double p = 0.0028662257;
    p = p * t2 - 0.0161657367;
    p = p * t2 + 0.0429096138;
    p = p * t2 - 0.0752896400;
    p = p * t2 + 0.1065626393;
    p = p * t2 - 0.1420889944;
    p = p * t2 + 0.1999355085;
    p = p * t2 - 0.3333314528;
    double r = t + t * t2 * p;
    if (steep)
        r = kPi / 2.0 - r;
    if (std::signbit(x))
        r = kPi - r;
    return std::signbit(y) ? -r : r;
}

void Adjustment_HueSaturation::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                       ProgressData* progress, BlendPool& cache) const
{
    auto rec = GetPrecalc<sPrecalcParams>(cache, QStringLiteral("HueSaturation"), true);
    if (!rec)
        return;
    if (!rec->params.Equals(params)) {
        rec->params = params;
        rec->FillHueTable();
    }
    if (!(region.Mask() & kColorChannelsMask))
        return;
    const int type = src.GetCommonType();
    if (type != -1 && type != -2 && type != -3) {
        AdjustDetail::CopyChannels(src, dst, region.Mask() & kColorChannelsMask, region);
        return;
    }
    DispatchSampleType(type, [&](auto tag) {
        HueSatPlane<typename decltype(tag)::type>(src, dst, region, progress, params, rec->table.data());
        return 0;
    });
}

// ---- Black and white -------------------------------------------------------

bool BlackAndWhiteParams::Equals(const BlackAndWhiteParams& o) const
{
    for (int i = 0; i < 6; ++i)
        if (!(weights[i] == o.weights[i]))
            return false;
    return hue == o.hue && saturation == o.saturation && coloration == o.coloration;
}

void BlackAndWhiteParams::Load(const SettingsGroupRO& g)
{
    coloration = float(g.value(QStringLiteral("Coloration"), 0.0).toDouble());
    hue = float(g.value(QStringLiteral("Hue"), 0.0).toDouble());
    saturation = float(g.value(QStringLiteral("Saturation"), 0.0).toDouble());
    SettingsArrayRO a(g, QStringLiteral("MixerParams"));
    for (int i = 0; i < a.size() && i < 6; ++i) {
        a.setArrayIndex(i);
        weights[i] = float(a.value(QStringLiteral("V"), 0.0).toDouble());
    }
}

void BlackAndWhiteParams::Save(SettingsGroupRW& g) const
{
    g.setValue(QStringLiteral("Coloration"), double(coloration));
    g.setValue(QStringLiteral("Hue"), double(hue));
    g.setValue(QStringLiteral("Saturation"), double(saturation));
    SettingsArrayRW a(g, QStringLiteral("MixerParams"), 6);
    for (int i = 0; i < 6; ++i) {
        a.setArrayIndex(i);
        a.setValue(QStringLiteral("V"), double(weights[i]));
    }
}

void Adjustment_BlackAndWhite::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("BlackAndWhite"));
    params.Save(g);
}

void Adjustment_BlackAndWhite::LoadParams(const SettingsGroupRO& group)
{
    params.Load(SettingsGroupRO(group, QStringLiteral("BlackAndWhite")));
}

void Adjustment_BlackAndWhite::AdjustProcessingFormat(uint32_t& mask, int&, PixelPlane::ProfilePtr& profile) const
{
    if ((mask & kColorChannelsMask) != kColorsRGB)
        ProcessInRGB(mask, profile);
}

namespace {

template <class T>
void BlackAndWhitePlane(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress,
                        const BlackAndWhiteParams& p)
{
    const float* w = p.weights;
    const float table[7] = {w[0], w[5], w[1], w[3], w[2], w[4], w[0]};
    const bool tint = std::fabs(p.saturation) > 1e-6f;
    const float H = p.hue, S = p.saturation;
    if constexpr (std::is_integral<T>::value) {
        if (GetSimdLevel() >= kSimdAvx2) {
            AdjustDetail::BlackWhiteLanes k;
            std::copy(table, table + 7, k.table);
            k.tint = tint;
            k.saturation = S;
            const float targets[3] = {H + 0.33333334f, H, H - 0.33333334f};
            for (int c = 0; c < 3; ++c) {
                float t = targets[c];
                if (t < 0.0f)
                    t += 1.0f;
                if (t > 1.0f)
                    t -= 1.0f;
                k.targets[c] = t;
            }
            AdjustDetail::MapPixelRows<T, 3>(src, dst, {2, 3, 4}, rects, progress,
                                             [&k](const std::array<const T*, 3>& s, const std::array<T*, 3>& d, int n) {
                                                 AdjustDetail::BlackWhiteRowAvx2(k, s.data(), d.data(), n);
                                             });
            return;
        }
    }
    MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [&table, tint, H, S](T* v) {
        const float R = float(v[0]), G = float(v[1]), B = float(v[2]);
        const float mx = std::max(R, std::max(G, B)), mn = std::min(R, std::min(G, B)), c = mx - mn;
        float h = 0.0f;
        if (c > 0.0f) {
            const float fR = (mx - R) / c + 3.0f, fG = (mx - G) / c + 3.0f, fB = (mx - B) / c + 3.0f;
            if (R == mx)
                h = fB - fG;
            else if (G == mx)
                h = fR + 2.0f - fB;
            else
                h = fG + 4.0f - fR;
            if (h < 0.0f)
                h += 6.0f;
            else if (h > 6.0f)
                h -= 6.0f;
        }
        int i = int(h);
        i = i < 0 ? 0 : (i > 6 ? 6 : i);
        float grey;
        if (i == 6) {
            grey = c * table[6] + mn;
        } else {
            const float t = h - float(i);
            const float a = c * table[i] + mn;
            grey = ((c * table[i + 1] + mn) - a) * t + a;
        }
        if (!tint) {
            const T g = std::is_integral<T>::value ? StoreRounded<T>(grey) : T(Clamp01(grey));
            v[0] = v[1] = v[2] = g;
            return;
        }
        const float L = grey / FullScale<T>();
        const float q = L < 0.5f ? L * (S + 1.0f) : S + L - S * L;
        const float pp = 2.0f * L - q;
        const float targets[3] = {H + 0.33333334f, H, H - 0.33333334f};
        for (int k = 0; k < 3; ++k) {
            float t = targets[k];
            if (t < 0.0f)
                t += 1.0f;
            if (t > 1.0f)
                t -= 1.0f;
            float comp;
            if (t < 0.16666667f)
                comp = pp + (q - pp) * 6.0f * t;
            else if (t < 0.5f)
                comp = q;
            else if (t < 0.6666667f)
                comp = pp + (q - pp) * (4.0f - 6.0f * t);
            else
                comp = pp;
            v[k] = FromUnit<T>(comp);
        }
    });
}

} // namespace

void Adjustment_BlackAndWhite::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                       ProgressData* progress, BlendPool&) const
{
    RangeGuard range(progress);
    const int type = dst.GetCommonType();
    if (type != -1 && type != -2 && type != -3)
        return;
    if (region.Mask() & kAlphaMask)
        AdjustDetail::CopyChannels(src, dst, kAlphaMask, region);
    if (!(region.Mask() & kColorChannelsMask) || src.GetChannelMask(kColorsRGB) != kColorsRGB ||
        dst.GetChannelMask(kColorsRGB) != kColorsRGB)
        return;
    DispatchSampleType(type, [&](auto tag) {
        BlackAndWhitePlane<typename decltype(tag)::type>(src, dst, region.AllRects(), progress, params);
        return 0;
    });
}

// ---- Selective colour ------------------------------------------------------

namespace {
const char* const kSelectiveRanges[9] = {"Reds",     "Yellows", "Greens",   "Cyans", "Blues",
                                         "Magentas", "Whites",  "Neutrals", "Blacks"};
const char* const kSelectiveInks[4] = {"Cyan", "Magenta", "Yellow", "Black"};
} // namespace

bool SelectiveColorParams::operator==(const SelectiveColorParams& o) const
{
    if (relative != o.relative)
        return false;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(ranges[i][j] == o.ranges[i][j]))
                return false;
    return true;
}

void SelectiveColorParams::Load(const SettingsGroupRO& g)
{
    relative = g.value(QStringLiteral("Realtive"), true).toBool();
    for (int i = 0; i < 9; ++i) {
        const SettingsGroupRO r(g, QString::fromLatin1(kSelectiveRanges[i]));
        for (int j = 0; j < 4; ++j)
            ranges[i][j] = r.value(QString::fromLatin1(kSelectiveInks[j]), 0.0f).toFloat();
    }
}

void SelectiveColorParams::Save(SettingsGroupRW& g) const
{
    g.setValue(QStringLiteral("Realtive"), relative);
    for (int i = 0; i < 9; ++i) {
        SettingsGroupRW r(g, QString::fromLatin1(kSelectiveRanges[i]));
        for (int j = 0; j < 4; ++j)
            r.setValue(QString::fromLatin1(kSelectiveInks[j]), QString::number(double(ranges[i][j]), 'g', 6));
    }
}

void Adjustment_SelectiveColor::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("SelectiveColor"));
    params.Save(g);
}

void Adjustment_SelectiveColor::LoadParams(const SettingsGroupRO& group)
{
    params = SelectiveColorParams();
    params.Load(SettingsGroupRO(group, QStringLiteral("SelectiveColor")));
}

void Adjustment_SelectiveColor::AdjustProcessingFormat(uint32_t& mask, int&, PixelPlane::ProfilePtr& profile) const
{
    mask &= ~kAlphaMask;
    if ((mask & kColorChannelsMask) == kColorsLab) {
        mask = kColorsRGB;
        profile = PixelPlane::ProfilePtr();
    }
}

namespace {

// The nine range sums of R, G, B on the scale S, before their division by S
// (a range applies where its sum is below S): in double for the distances
// below, in integers for the 8-bit tables.
template <class V>
void RangeSums(V R, V G, V B, V S, V* d)
{
    const V mn = std::min(R, std::min(G, B)), mx = std::max(R, std::max(G, B));
    d[0] = (S - R) + std::max(G, B);
    d[1] = B + (S - std::min(R, G));
    d[2] = (S - G) + std::max(R, B);
    d[3] = R + (S - std::min(G, B));
    d[4] = (S - B) + std::max(R, G);
    d[5] = G + (S - std::min(R, B));
    d[6] = V(2) * (S - mn);
    d[7] = (S - mn) + (S - mx);
    d[8] = V(2) * mx;
}

// Distances of the nine ranges from R, G, B on the scale S. The steps run
// in double: their truncations to integers are exact at whole numbers
// (in single precision (1 - 153/255) x 255 truncates to 101, not 102).
template <class T>
void RangeDistances(double R, double G, double B, double* d)
{
    constexpr double S = FullScale<T>();
    RangeSums<double>(R, G, B, S, d);
    for (int i = 0; i < 9; ++i)
        d[i] = std::min(1.0, std::max(0.0, d[i] / S));
}

// The new value of one channel x for one range (distance d, shift s, black
// shift K). Integer types truncate each step and clamp to [0, S].
template <class T>
double RangeChange(double x, double d, double s, double K, bool relative)
{
    constexpr double S = FullScale<T>();
    constexpr bool integral = std::is_integral<T>::value;
    auto tr = [](double v) { return integral ? std::trunc(v) : v; };
    auto cl = [](double v) { return v < 0.0 ? 0.0 : (v > S ? S : v); };
    const double lo = cl(tr(d * x));
    double hi;
    if (x / S > 0.0)
        hi = cl(tr((x - lo) * (1.0 - x / S) / (x / S) + x));
    else
        hi = cl(tr((1.0 - d) * S));
    const double r = tr((1.0 - d) * S);
    double result;
    if (!relative) {
        const double b = tr(x - r * s);
        const double f = tr((s + 1.0) * r);
        const double t = tr(b - f * K);
        result = t > hi ? hi : std::max(t, lo);
    } else {
        const double m = std::min(r, tr(hi - x));
        const double b = tr(x - m * s);
        const double f = std::min(r, hi - b);
        const double lo2 = cl(std::max(b - f, lo));
        const double t = tr(b - f * K);
        result = t > hi ? hi : std::max(t, lo2);
    }
    return result - x;
}

constexpr size_t kSelectiveTable = 255 * 256; // n < 255, x <= 255

// 8-bit planes through the tables of sPrecalcTables: the same sums of the
// same integer changes as the rule below (a change is a result less the
// sample it was looked up at).
// The ranges of a Selective Colour with a table, and the table of a
// range's ink.
struct SelectiveRanges8
{
    explicit SelectiveRanges8(const Adjustment_SelectiveColor::sPrecalcTables& tables) : t(tables)
    {
        for (int r = 0; r < 9; ++r)
            if (t.slot[r] >= 0)
                active[count++] = r;
    }
    const uint8_t* Table(int r, int ink) const
    {
        return t.results.data() + (size_t(t.slot[r]) * 4 + size_t(ink)) * kSelectiveTable;
    }

    const Adjustment_SelectiveColor::sPrecalcTables& t;
    int active[9];
    int count = 0;
};

void SelectiveRgb8(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress,
                   const SelectiveRanges8& ranges)
{
    if (GetSimdLevel() >= kSimdAvx2) {
        const uint8_t* lanes[9][3];
        for (int k = 0; k < ranges.count; ++k)
            for (int c = 0; c < 3; ++c)
                lanes[k][c] = ranges.Table(ranges.active[k], c);
        AdjustDetail::MapPixelRows<uint8_t, 3>(
            src, dst, {2, 3, 4}, rects, progress,
            [&](const std::array<const uint8_t*, 3>& s, const std::array<uint8_t*, 3>& d, int n) {
                AdjustDetail::SelectiveRgbRow8Avx2(lanes, ranges.active, ranges.count, s.data(), d.data(), n);
            });
        return;
    }
    MapPixels<uint8_t, 3>(src, dst, {2, 3, 4}, rects, progress, [&](uint8_t* v) {
        int d[9];
        RangeSums<int>(v[0], v[1], v[2], 255, d);
        int w[3] = {v[0], v[1], v[2]};
        for (int k = 0; k < ranges.count; ++k) {
            const int r = ranges.active[k];
            if (d[r] >= 255)
                continue;
            const size_t at = size_t(d[r]) * 256;
            for (int c = 0; c < 3; ++c)
                w[c] += int(ranges.Table(r, c)[at + v[c]]) - int(v[c]);
        }
        for (int c = 0; c < 3; ++c)
            v[c] = uint8_t(w[c] < 0 ? 0 : (w[c] > 255 ? 255 : w[c]));
    });
}

void SelectiveCmyk8(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress,
                    const SelectiveRanges8& ranges)
{
    // The RGB byte of an ink under a black; over a region of 65536
    // pixels or more, from a table by (black, ink).
    auto rgbByte = [](int ink, int black) {
        constexpr double S = 255.0;
        const double k = double(black) / S;
        const double inked = double(ink) / S * (1.0 - k) + k;
        return int(std::trunc((1.0 - inked) * S));
    };
    if (GetSimdLevel() >= kSimdAvx2) {
        // Built once per process; three bytes more for the lanes' reads.
        static const std::vector<uint8_t> rgbOfInk = [&rgbByte] {
            std::vector<uint8_t> t(65536 + 3, 0);
            for (int black = 0; black < 256; ++black)
                for (int v = 0; v < 256; ++v)
                    t[size_t(black) * 256 + size_t(v)] = uint8_t(rgbByte(v, black));
            return t;
        }();
        const uint8_t* lanes[9][4];
        for (int k = 0; k < ranges.count; ++k)
            for (int c = 0; c < 4; ++c)
                lanes[k][c] = ranges.Table(ranges.active[k], c);
        const uint8_t* rgbOf = rgbOfInk.data();
        AdjustDetail::MapPixelRows<uint8_t, 4>(
            src, dst, {5, 6, 7, 8}, rects, progress,
            [&](const std::array<const uint8_t*, 4>& s, const std::array<uint8_t*, 4>& d, int n) {
                AdjustDetail::SelectiveCmykRow8Avx2(lanes, ranges.active, ranges.count, rgbOf, s.data(), d.data(), n);
            });
        return;
    }
    const bool byTable = rects.Area() >= 65536;
    std::vector<uint8_t> rgbOf(byTable ? 65536 : 0);
    for (int black = 0; byTable && black < 256; ++black)
        for (int v = 0; v < 256; ++v)
            rgbOf[size_t(black) * 256 + size_t(v)] = uint8_t(rgbByte(v, black));
    MapPixels<uint8_t, 4>(src, dst, {5, 6, 7, 8}, rects, progress, [&](uint8_t* v) {
        int rgb[3];
        if (byTable) {
            const uint8_t* row = &rgbOf[size_t(v[3]) * 256];
            for (int c = 0; c < 3; ++c)
                rgb[c] = row[v[c]];
        } else {
            for (int c = 0; c < 3; ++c)
                rgb[c] = rgbByte(v[c], v[3]);
        }
        int d[9];
        RangeSums<int>(rgb[0], rgb[1], rgb[2], 255, d);
        // Each range looks its inks up at the values the ranges before
        // it left; a result stays within 0 .. 255.
        int w[4];
        for (int c = 0; c < 4; ++c)
            w[c] = 255 - v[c];
        for (int j = 0; j < ranges.count; ++j) {
            const int r = ranges.active[j];
            if (d[r] >= 255)
                continue;
            const size_t at = size_t(d[r]) * 256;
            for (int c = 0; c < 4; ++c)
                w[c] = ranges.Table(r, c)[at + size_t(w[c])];
        }
        for (int c = 0; c < 4; ++c)
            v[c] = uint8_t(255 - w[c]);
    });
}

void SelectiveColor8(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress,
                     const Adjustment_SelectiveColor::sPrecalcTables& t)
{
    const SelectiveRanges8 ranges(t);
    const uint32_t colours = src.GetChannelMask() & kColorChannelsMask;
    if (colours == kColorsRGB)
        SelectiveRgb8(src, dst, rects, progress, ranges);
    else if (colours == kColorsCMYK)
        SelectiveCmyk8(src, dst, rects, progress, ranges);
}

template <class T>
void SelectiveColorPlane(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress,
                         const SelectiveColorParams& p)
{
    constexpr double S = FullScale<T>();
    constexpr bool integral = std::is_integral<T>::value;
    bool active[9];
    for (int i = 0; i < 9; ++i)
        active[i] =
            p.ranges[i][0] != 0.0f || p.ranges[i][1] != 0.0f || p.ranges[i][2] != 0.0f || p.ranges[i][3] != 0.0f;
    const uint32_t colours = src.GetChannelMask() & kColorChannelsMask;
    if constexpr (std::is_same<T, uint16_t>::value || std::is_same<T, float>::value) {
        if ((colours == kColorsRGB || colours == kColorsCMYK) && GetSimdLevel() >= kSimdAvx2) {
            AdjustDetail::SelectiveConstants k;
            for (int r = 0; r < 9; ++r) {
                k.active[r] = active[r];
                for (int c = 0; c < 4; ++c)
                    k.shift[r][c] = double(p.ranges[r][c]);
            }
            k.relative = p.relative;
            if (colours == kColorsRGB)
                AdjustDetail::MapPixelRows<T, 3>(
                    src, dst, {2, 3, 4}, rects, progress,
                    [&k](const std::array<const T*, 3>& s, const std::array<T*, 3>& d, int n) {
                        if constexpr (std::is_same<T, float>::value)
                            AdjustDetail::SelectiveRgbRowFloatAvx2(k, s.data(), d.data(), n);
                        else
                            AdjustDetail::SelectiveRgbRow16Avx2(k, s.data(), d.data(), n);
                    });
            else
                AdjustDetail::MapPixelRows<T, 4>(
                    src, dst, {5, 6, 7, 8}, rects, progress,
                    [&k](const std::array<const T*, 4>& s, const std::array<T*, 4>& d, int n) {
                        if constexpr (std::is_same<T, float>::value)
                            AdjustDetail::SelectiveCmykRowFloatAvx2(k, s.data(), d.data(), n);
                        else
                            AdjustDetail::SelectiveCmykRow16Avx2(k, s.data(), d.data(), n);
                    });
            return;
        }
    }
    auto store = [](double w) {
        const double c = w < 0.0 ? 0.0 : (w > S ? S : w);
        return integral ? T(int32_t(c)) : T(c);
    };
    if (colours == kColorsRGB) {
        MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [&](T* v) {
            const double in[3] = {double(v[0]), double(v[1]), double(v[2])};
            double d[9];
            if (integral)
                RangeDistances<T>(std::trunc(in[0]), std::trunc(in[1]), std::trunc(in[2]), d);
            else
                RangeDistances<T>(in[0], in[1], in[2], d);
            double w[3] = {in[0], in[1], in[2]};
            for (int r = 0; r < 9; ++r) {
                if (!active[r] || d[r] >= 1.0f || d[r] < 0.0f)
                    continue;
                for (int c = 0; c < 3; ++c)
                    w[c] += RangeChange<T>(in[c], d[r], p.ranges[r][c], p.ranges[r][3], p.relative);
            }
            for (int c = 0; c < 3; ++c)
                v[c] = store(w[c]);
        });
    } else if (colours == kColorsCMYK) {
        MapPixels<T, 4>(src, dst, {5, 6, 7, 8}, rects, progress, [&](T* v) {
            const double k = double(v[3]) / S;
            double rgb[3];
            for (int c = 0; c < 3; ++c) {
                const double ink = double(v[c]) / S * (1.0 - k) + k;
                rgb[c] = (1.0 - ink) * S;
                if (integral)
                    rgb[c] = std::trunc(rgb[c]);
            }
            double d[9];
            RangeDistances<T>(rgb[0], rgb[1], rgb[2], d);
            double w[4];
            for (int c = 0; c < 4; ++c)
                w[c] = S - double(v[c]);
            for (int r = 0; r < 9; ++r) {
                if (!active[r] || d[r] >= 1.0f || d[r] < 0.0f)
                    continue;
                double delta[4];
                for (int c = 0; c < 4; ++c)
                    delta[c] = RangeChange<T>(w[c], d[r], p.ranges[r][c], p.ranges[r][3], p.relative);
                for (int c = 0; c < 4; ++c)
                    w[c] += delta[c];
            }
            for (int c = 0; c < 4; ++c) {
                const double cl = w[c] < 0.0 ? 0.0 : (w[c] > S ? S : w[c]);
                v[c] = integral ? T(S - double(int32_t(cl))) : T(1.0 - cl);
            }
        });
    }
}

} // namespace

void Adjustment_SelectiveColor::sPrecalcTables::Fill(const SelectiveColorParams& p)
{
    params = p;
    filled = true;
    int count = 0;
    for (int r = 0; r < 9; ++r) {
        const bool on =
            p.ranges[r][0] != 0.0f || p.ranges[r][1] != 0.0f || p.ranges[r][2] != 0.0f || p.ranges[r][3] != 0.0f;
        slot[r] = on ? count++ : -1;
    }
    // Three bytes more: the eight-lane rows read four bytes at a time.
    results.assign(size_t(count) * 4 * kSelectiveTable + 3, 0);
    for (int r = 0; r < 9; ++r) {
        if (slot[r] < 0)
            continue;
        for (int ink = 0; ink < 4; ++ink) {
            uint8_t* t = results.data() + (size_t(slot[r]) * 4 + size_t(ink)) * kSelectiveTable;
            for (int n = 0; n < 255; ++n) {
                const double d = std::min(1.0, std::max(0.0, double(n) / 255.0));
                for (int x = 0; x < 256; ++x)
                    t[size_t(n) * 256 + size_t(x)] = uint8_t(
                        x + int(RangeChange<uint8_t>(double(x), d, p.ranges[r][ink], p.ranges[r][3], p.relative)));
            }
        }
    }
}

void Adjustment_SelectiveColor::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                        ProgressData* progress, BlendPool& cache) const
{
    RangeGuard range(progress);
    const int type = dst.GetCommonType();
    if (type != -1 && type != -2 && type != -3)
        return;
    // Out of place the destination starts as the source over the region.
    AdjustDetail::CopyChannels(src, dst, region.Mask(), region);
    if (type == -1) {
        auto rec = GetPrecalc<sPrecalcTables>(cache, QStringLiteral("SelectiveColor"), true);
        if (rec) {
            if (!rec->filled || !(rec->params == params))
                rec->Fill(params);
            SelectiveColor8(src, dst, region.ColorRects(), progress, *rec);
            return;
        }
    }
    DispatchSampleType(type, [&](auto tag) {
        SelectiveColorPlane<typename decltype(tag)::type>(src, dst, region.ColorRects(), progress, params);
        return 0;
    });
}

} // namespace Zorpa::Document
