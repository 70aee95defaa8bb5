// Double-precision reference of the non-separable blend functions of the
// published compositing formulas (hue, saturation, color, luminosity, with
// Lum = 0.3 R + 0.59 G + 0.11 B, ClipColor, SetLum, Sat and SetSat), plus
// darker and lighter color (the pixel of lower or higher luma 0.299 R +
// 0.587 G + 0.114 B; equal luma takes the layer's pixel). cb is the backdrop,
// cs the layer, each RGB in [0, 1]; the result is the blended colour B that
// the component compositing takes as its sixth argument.
#pragma once

#include <algorithm>
#include <array>

namespace KernelExtraTest::NonSeparable {

using Rgb = std::array<double, 3>;

enum class Mode { Hue, Saturation, Color, Luminosity, DarkerColor, LighterColor };

inline double Lum(const Rgb& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

inline Rgb ClipColor(Rgb c)
{
    const double l = Lum(c);
    const double n = std::min({c[0], c[1], c[2]});
    const double x = std::max({c[0], c[1], c[2]});
    if (n < 0)
        for (double& v : c)
            v = l + (v - l) * l / (l - n);
    if (x > 1)
        for (double& v : c)
            v = l + (v - l) * (1 - l) / (x - l);
    return c;
}

inline Rgb SetLum(Rgb c, double l)
{
    const double d = l - Lum(c);
    for (double& v : c)
        v += d;
    return ClipColor(c);
}

inline double Sat(const Rgb& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

inline Rgb SetSat(Rgb c, double s)
{
    int mx = 0, mn = 0;
    for (int i = 1; i < 3; ++i) {
        if (c[size_t(i)] > c[size_t(mx)])
            mx = i;
        if (c[size_t(i)] < c[size_t(mn)])
            mn = i;
    }
    if (mx == mn)
        return {0, 0, 0};
    const int mid = 3 - mx - mn;
    Rgb r{};
    r[size_t(mid)] = (c[size_t(mid)] - c[size_t(mn)]) * s / (c[size_t(mx)] - c[size_t(mn)]);
    r[size_t(mx)] = s;
    r[size_t(mn)] = 0;
    return r;
}

inline double Luma(const Rgb& c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }

inline Rgb Blend(Mode m, const Rgb& cb, const Rgb& cs)
{
    switch (m) {
    case Mode::Hue: return SetLum(SetSat(cs, Sat(cb)), Lum(cb));
    case Mode::Saturation: return SetLum(SetSat(cb, Sat(cs)), Lum(cb));
    case Mode::Color: return SetLum(cs, Lum(cb));
    case Mode::Luminosity: return SetLum(cb, Lum(cs));
    case Mode::DarkerColor: return Luma(cs) <= Luma(cb) ? cs : cb;
    case Mode::LighterColor: return Luma(cs) >= Luma(cb) ? cs : cb;
    }
    return cs;
}

} // namespace KernelExtraTest::NonSeparable
