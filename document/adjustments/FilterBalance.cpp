// The photo filter and the colour balance: settings and kernels.
//
// Both work in the plane's own model: RGB, CMYK (as the complements of the
// inks) and Lab; grey and indexed planes are left alone. The photo filter
// multiplies a pixel's CIE XYZ by factors mixed from 1 and the filter
// colour's white-relative XYZ; the colour balance moves each channel through
// a black point, a white point and a curve per tone range.
#include "core/MathHelpers.h"
#include "core/Settings.h"
#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/PhotoFilterRows.h"
#include "document/adjustments/PixelWalk.h"
#include "document/adjustments/TableProcessing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Zorpa::Document {

using namespace Zorpa::DataStorage;
using AdjustDetail::FullScale;
using AdjustDetail::MapPixels;

// Turns a linear value into a gamma-encoded sample on the given scale. Zero and negative input
// take the straight-line branch, so pow is not handed a negative base. The result is not limited:
// linear 1 gives the full scale, and values outside 0 to 1 land outside the scale, so callers
// clamp afterwards.
float AdjustDetail::PhotoFilterEncode(float v, float scale)
{
    return (v > 0.00304f ? 1.055f * std::pow(v, 0.41666666f) - 0.055f : 12.92f * v) * scale;
}

namespace {

// The order of the comparisons also settles NaN: both tests fail and the result is 0, so a NaN
// does not reach the conversion to an integer sample.
inline float Clamp(float v, float hi) { return v > hi ? hi : (v > 0.0f ? v : 0.0f); }

// Extra channels (ids 13 to 30) of the source into the destination over the
// rectangles; false when cancelled.
bool CopyExtras(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress)
{
    // In place the extra channels already hold the right samples.
    if (&src == &dst)
        return true;
    for (int id = 13; id <= 30; ++id) {
        if (!src.HasChannel(id) || !dst.HasChannel(id))
            continue;
        // An extra channel that just one of the two planes has was skipped above; nothing is
        // created or erased for it.
        copyRegion(*dst.GetChannelForWrite(id), *src.GetChannel(id), rects, {0, 0});
        if (ProgressData::IsCanceled(progress))
            return false;
    }
    return true;
}

// ---- colour conversions of the photo filter (single precision) ----------

// The linear value of one sample on the scale.
inline float DecodeSample(float v, float scale)
{
    // The inverse of PhotoFilterEncode, with its threshold on the encoded side. On a scale of 255,
    // sample 10 is 0.0392 and takes the straight line, while 11 is 0.0431 and takes the power.
    v /= scale;
    return v > 0.03928f ? std::pow((v + 0.055f) / 1.055f, 2.4f) : v / 12.92f;
}

// The rows sum to 95.05, 100 and 108.9, so white (1, 1, 1) gives exactly the divisors that
// PhotoFilterFactors uses. Changing a coefficient here means changing those divisors too, or a
// white filter colour would begin to tint.
inline void LinearToXyz(float R, float G, float B, float& X, float& Y, float& Z)
{
    X = 41.24f * R + 35.76f * G + 18.05f * B;
    Y = 21.26f * R + 71.52f * G + 7.22f * B;
    Z = 1.93f * R + 11.92f * G + 95.05f * B;
}

void RgbToXyz(float r, float g, float b, float scale, float& X, float& Y, float& Z)
{
    LinearToXyz(DecodeSample(r, scale), DecodeSample(g, scale), DecodeSample(b, scale), X, Y, Z);
}

// The matrix is a rounded inverse of the one in LinearToXyz, so a round trip is close but not
// exact: the X, Y, Z of white give a red of about 1.0002. Strongly filtered colours can also come
// out negative. The caller clamps the three results.
void XyzToRgb(float X, float Y, float Z, float scale, float& r, float& g, float& b)
{
    X /= 100.0f;
    Y /= 100.0f;
    Z /= 100.0f;
    auto enc = [scale](float v) { return AdjustDetail::PhotoFilterEncode(v, scale); };
    r = enc(3.241f * X - 1.5374f * Y - 0.4986f * Z);
    g = enc(-0.9692f * X + 1.876f * Y + 0.0416f * Z);
    b = enc(0.0556f * X - 0.204f * Y + 1.057f * Z);
}

// Inverse of the Lab curve, yielding a value relative to white. Below the threshold it is a
// straight line that goes negative for t under 0.1379, which is why PhotoFilterFactors clamps what
// it gets from here.
float LabInv(float t)
{
    const float t3 = t * t * t;
    return t3 > 0.008856f ? t3 : (t - 0.13793103f) / 7.787f;
}

// All three axes use 100 as white here and in XyzToLab. The filter multiplies X, Y and Z
// separately between the two calls, so the choice of white cancels out as long as both functions
// share it.
void LabToXyz(float L, float a, float b, float& X, float& Y, float& Z)
{
    const float fy = (L + 16.0f) / 116.0f, fx = fy + a / 500.0f, fz = fy - b / 200.0f;
    X = LabInv(fx) * 100.0f;
    Y = LabInv(fy) * 100.0f;
    Z = LabInv(fz) * 100.0f;
}

void XyzToLab(float X, float Y, float Z, float& L, float& a, float& b)
{
    // Negative t falls into the straight-line branch, which keeps the cube root from producing
    // NaN.
    auto f = [](float t) { return t > 0.008856f ? std::pow(t, 0.33333334f) : 7.787f * t + 0.13793103f; };
    const float fx = f(X / 100.0f), fy = f(Y / 100.0f), fz = f(Z / 100.0f);
    L = 116.0f * fy - 16.0f;
    a = 500.0f * (fx - fy);
    b = 200.0f * (fy - fz);
}

// Scales Cb and Cr by a common factor until G, B and R, in that order, fit within 0 to max. Y and
// the ratio of Cb to Cr stay, so brightness and hue hold while the colour gets paler. With Y
// within 0 to max each factor lies between 0 and 1, so a later step does not undo an earlier one.
// Example: Y 200, Cb 0, Cr 100, max 255 gives the factor 55 / 140.2, Cr 39.2 and a red of 255.
void LimitChroma(float Y, float& Cb, float& Cr, float max)
{
    float G = Y - 0.34414f * Cb - 0.71414f * Cr;
    if (G < 0.0f) {
        // G is negative although Y is not, so the divisor is greater than Y and cannot be zero.
        // The factor brings G to 0.
        const float s = Y / (0.71414f * Cr + 0.34414f * Cb);
        Cb *= s, Cr *= s;
    }
    // G has to be worked out again because the step above may have changed both chroma values.
    G = Y - 0.34414f * Cb - 0.71414f * Cr;
    if (G > max) {
        const float s = (Y - max) / (0.71414f * Cr + 0.34414f * Cb);
        Cb *= s, Cr *= s;
    }
    // The blue limits: B is Y + 1.772 Cb, so Cb may run from -Y / 1.772 to (max - Y) / 1.772. The
    // red limits below follow the same way from Y + 1.402 Cr.
    if (Cb < -Y / 1.772f) {
        const float s = -Y / (1.772f * Cb);
        Cb *= s, Cr *= s;
    }
    if (Cb > (max - Y) / 1.772f) {
        const float s = (max - Y) / (1.772f * Cb);
        Cb *= s, Cr *= s;
    }
    if (Cr < -Y / 1.402f) {
        const float s = -Y / (1.402f * Cr);
        Cb *= s, Cr *= s;
    }
    if (Cr > (max - Y) / 1.402f) {
        const float s = (max - Y) / (1.402f * Cr);
        Cb *= s, Cr *= s;
    }
}

struct FilterPreset
{
    // Tells how a, b and c are read: as L, a and b when true, otherwise as red, green and blue on
    // 0 to 255.
    bool lab;
    float a, b, c;
};
// The position in this table is the number that settings store as "filterColor", so inserting or
// reordering entries would change the colour of saved adjustments. A new entry also needs the
// bound of 20 in PhotoFilterFactors raised.
const FilterPreset kPresets[20] = {
    {true, 67, 32, 120},   {true, 71, 32, 120},  {true, 76, 13, 76},    {true, 45, 18, -123},  {true, 48, 48, -122},
    {true, 61, -59, -119}, {false, 234, 26, 26}, {false, 243, 132, 23}, {false, 249, 227, 28}, {false, 25, 201, 25},
    {false, 29, 203, 234}, {false, 29, 53, 234}, {false, 155, 29, 234}, {false, 227, 24, 227}, {false, 172, 122, 51},
    {true, 51, 115, 115},  {true, 14, 32, -110}, {true, 46, -107, 106}, {true, 87, 3, 120},    {true, 70, -47, -4},
};

// The RGB filter of one pixel on the scale S whose linear values are
// R, G, B; clampXyz for the CMYK path without luminosity.
inline void FilterLinear(float* v, float R, float G, float B, float S, float d, const float* f, bool preserve,
                         bool clampXyz)
{
    // On entry v must still hold the encoded pixel that R, G and B were decoded from: the
    // luminosity step reads it, and it is overwritten at the very end.
    float X, Y, Z;
    LinearToXyz(R, G, B, X, Y, Z);
    if (clampXyz) {
        X = Clamp(X, 100.0f);
        Y = Clamp(Y, 100.0f);
        Z = Clamp(Z, 100.0f);
    }
    // A mix between leaving the axis alone (1) and the full filter factor. With strength 0.5 and a
    // factor of 0.2 the axis keeps 0.5 * 0.2 + 0.5 = 0.6 of its value.
    X *= d * f[0] + 1.0f - d;
    Y *= d * f[1] + 1.0f - d;
    Z *= d * f[2] + 1.0f - d;
    float r, g, b;
    XyzToRgb(X, Y, Z, S, r, g, b);
    // Must come before the chroma is taken, so that the luminosity step starts from a colour that
    // can be shown.
    r = Clamp(r, S), g = Clamp(g, S), b = Clamp(b, S);
    if (preserve) {
        // Brightness comes from the unfiltered pixel and chroma from the filtered one. Putting the
        // two together can leave the range even though each colour was inside it, hence
        // LimitChroma before the rebuild.
        const float Yl = 0.299f * v[0] + 0.587f * v[1] + 0.114f * v[2];
        float Cb = -0.16874f * r - 0.33126f * g + 0.5f * b;
        float Cr = 0.5f * r - 0.41869f * g - 0.08131f * b;
        LimitChroma(Yl, Cb, Cr, S);
        r = Yl + 1.402f * Cr;
        g = Yl - 0.34414f * Cb - 0.71414f * Cr;
        b = Yl + 1.772f * Cb;
    }
    v[0] = r, v[1] = g, v[2] = b;
}

// Decodes the samples directly, for float planes and for the per-pixel comparison path; the 8- and
// 16-bit path takes the linear values from its table and calls FilterLinear itself.
inline void FilterRgb(float* v, float S, float d, const float* f, bool preserve, bool clampXyz)
{
    FilterLinear(v, DecodeSample(v[0], S), DecodeSample(v[1], S), DecodeSample(v[2], S), S, d, f, preserve, clampXyz);
}

} // namespace

// Gives code outside this file the one-pixel rule with luminosity kept. R, G and B have to be the
// linear values of the samples in v, since the two are not checked against each other.
void AdjustDetail::PhotoFilterKeepingLuminosity(float* v, float R, float G, float B, float scale, float strength,
                                                const float* filter)
{
    FilterLinear(v, R, G, B, scale, strength, filter, true, false);
}

namespace {

template <class T>
inline T StoreTrunc(float v)
{
    return AdjustDetail::StoreTruncated<T>(v);
}

// The RGB models of 8- and 16-bit samples: the linear value of every
// sample from a table, without luminosity on AVX2 in rows of eight pixels.
template <class T>
void PhotoFilterIntegral(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress,
                         int model, float d, const float* f, bool preserve)
{
    constexpr float S = FullScale<T>();
    // One entry for each value T can hold, 256 or 65536, so a raw sample is a valid index without
    // a range check. The row and pixel functions below borrow this memory through lin, so it has
    // to live until the walks have returned.
    std::vector<float> linear(size_t(1) << (8 * sizeof(T)));
    for (size_t v = 0; v < linear.size(); ++v)
        linear[v] = DecodeSample(float(v), S);
    const float* lin = linear.data();
    // Model 6 does not come from the channel mask: PhotoFilter passes it for CMYK that was
    // converted to a temporary RGB plane.
    const bool clampXyz = model == 6;
    AdjustDetail::PhotoFilterLuminosityLanes keep;
    keep.base.linear = lin;
    keep.base.scale = S;
    for (int c = 0; c < 3; ++c) {
        keep.base.factor[c] = d * f[c] + 1.0f - d;
        keep.filter[c] = f[c];
    }
    keep.strength = d;
    // CMYK reaches this function as model 3 only with luminosity kept, since PhotoFilter sends the
    // other case through model 6. That is why model 3 needs no test of preserve here.
    if ((model == 3 || (preserve && !clampXyz)) && GetSimdLevel() >= kSimdAvx2) {
        if (model == 3) {
            // The inks' complements; K is stored unchanged.
            AdjustDetail::MapPixelRows<T, 4>(
                src, dst, {5, 6, 7, 8}, rects, progress,
                [&keep](const std::array<const T*, 4>& s, const std::array<T*, 4>& o, int n) {
                    AdjustDetail::PhotoFilterLuminosityRowAvx2(keep, s.data(), o.data(), n, true);
                    // When the walk runs in place both pointers are the same and K is already
                    // where it belongs.
                    if (o[3] != s[3])
                        std::copy_n(s[3], n, o[3]);
                });
        } else {
            AdjustDetail::MapPixelRows<T, 3>(
                src, dst, {2, 3, 4}, rects, progress,
                [&keep](const std::array<const T*, 3>& s, const std::array<T*, 3>& o, int n) {
                    AdjustDetail::PhotoFilterLuminosityRowAvx2(keep, s.data(), o.data(), n, false);
                });
        }
        return;
    }
    if (model == 3) {
        MapPixels<T, 4>(src, dst, {5, 6, 7, 8}, rects, progress, [=](T* v) {
            float u[3] = {S - float(v[0]), S - float(v[1]), S - float(v[2])};
            // The table is indexed by the complement, to match the value in u: on a scale of 255
            // an ink of 55 is filtered as a light value of 200.
            FilterLinear(u, lin[size_t(S) - v[0]], lin[size_t(S) - v[1]], lin[size_t(S) - v[2]], S, d, f, true, false);
            for (int c = 0; c < 3; ++c)
                v[c] = StoreTrunc<T>(Clamp(S - u[c], S));
            v[3] = StoreTrunc<T>(Clamp(float(v[3]), S));
        });
        return;
    }
    // Takes plain RGB without luminosity and the converted CMYK of model 6; k.clampXyz is what
    // tells the two apart inside the row function.
    if (!preserve && GetSimdLevel() >= kSimdAvx2) {
        AdjustDetail::PhotoFilterLanes k;
        k.linear = lin;
        k.scale = S;
        for (int c = 0; c < 3; ++c)
            k.factor[c] = d * f[c] + 1.0f - d;
        k.clampXyz = clampXyz;
        AdjustDetail::MapPixelRows<T, 3>(src, dst, {2, 3, 4}, rects, progress,
                                         [&k](const std::array<const T*, 3>& s, const std::array<T*, 3>& o, int n) {
                                             AdjustDetail::PhotoFilterRowAvx2(k, s.data(), o.data(), n);
                                         });
        return;
    }
    // With the models PhotoFilter passes, this loop is reached when AVX2 is not available. It has
    // to follow the same rule as the rows above, or results would depend on the processor.
    MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [=](T* v) {
        float u[3] = {float(v[0]), float(v[1]), float(v[2])};
        FilterLinear(u, lin[v[0]], lin[v[1]], lin[v[2]], S, d, f, preserve, clampXyz);
        for (int c = 0; c < 3; ++c)
            v[c] = StoreTrunc<T>(u[c]);
    });
}

template <class T>
void PhotoFilterPlane(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress, int model,
                      float d, const float* f, bool preserve, bool fast)
{
    constexpr float S = FullScale<T>();
    if constexpr (std::is_integral<T>::value) {
        // Lab stays out of the table path because its samples are not gamma-encoded light values,
        // so a table of linear values has no use there.
        if (fast && model != 4) {
            PhotoFilterIntegral<T>(src, dst, rects, progress, model, d, f, preserve);
            return;
        }
    }
    if (model == 2) {
        MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [=](T* v) {
            float u[3] = {float(v[0]), float(v[1]), float(v[2])};
            FilterRgb(u, S, d, f, preserve, false);
            for (int c = 0; c < 3; ++c)
                v[c] = StoreTrunc<T>(u[c]);
        });
    } else if (model == 4) {
        MapPixels<T, 3>(src, dst, {9, 10, 11}, rects, progress, [=](T* v) {
            // L is spread over 0 to 100, and a and b over -120 to 120, so a stored half of full
            // scale means a neutral 0. The stores below reverse exactly this mapping.
            const float L = float(v[0]) / S * 100.0f;
            const float a = float(v[1]) / S * 240.0f - 120.0f, b = float(v[2]) / S * 240.0f - 120.0f;
            float X, Y, Z;
            LabToXyz(L, a, b, X, Y, Z);
            X *= d * f[0] + 1.0f - d;
            Y *= d * f[1] + 1.0f - d;
            Z *= d * f[2] + 1.0f - d;
            float L2, a2, b2;
            XyzToLab(X, Y, Z, L2, a2, b2);
            // Lab has its own lightness channel, so keeping luminosity is just putting the source
            // L back; no chroma limiting is needed as in RGB.
            if (preserve)
                L2 = L;
            // Filtering can push L, a or b past the range that the samples can express, so each is
            // clamped before it is truncated.
            v[0] = StoreTrunc<T>(Clamp(L2 / 100.0f * S, S));
            v[1] = StoreTrunc<T>(Clamp((a2 + 120.0f) / 240.0f * S, S));
            v[2] = StoreTrunc<T>(Clamp((b2 + 120.0f) / 240.0f * S, S));
        });
    } else if (model == 3) {
        // With luminosity kept, on the inks themselves; K unchanged.
        MapPixels<T, 4>(src, dst, {5, 6, 7, 8}, rects, progress, [=](T* v) {
            float u[3] = {S - float(v[0]), S - float(v[1]), S - float(v[2])};
            FilterRgb(u, S, d, f, true, false);
            for (int c = 0; c < 3; ++c)
                v[c] = StoreTrunc<T>(Clamp(S - u[c], S));
            v[3] = StoreTrunc<T>(Clamp(float(v[3]), S));
        });
    } else if (model == 6) {
        // CMYK converted to RGB: the RGB filter with XYZ clamped, no
        // luminosity step.
        MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [=](T* v) {
            float u[3] = {float(v[0]), float(v[1]), float(v[2])};
            FilterRgb(u, S, d, f, false, true);
            for (int c = 0; c < 3; ++c)
                v[c] = StoreTrunc<T>(u[c]);
        });
    }
}

} // namespace

// The colour r, g, b is on 0 to 255. It is used when isFilter is off, and also when the index lies
// outside 0 to 19, so a bad stored number falls back to the colour instead of reading past the
// table.
void PhotoFilterFactors(float r, float g, float b, bool isFilter, int index, float& fX, float& fY, float& fZ)
{
    auto fromRgb = [&](float R, float G, float B) {
        float X, Y, Z;
        RgbToXyz(R, G, B, 255.0f, X, Y, Z);
        // Dividing by the X, Y and Z of white makes the factors relative to it: a white colour
        // gives 1, 1, 1 and leaves pixels as they are.
        fX = X / 95.05f;
        fY = Y / 100.0f;
        fZ = Z / 108.9f;
    };
    if (isFilter && index >= 0 && index < 20) {
        const FilterPreset& p = kPresets[index];
        if (p.lab) {
            // LabInv already yields values relative to white, so unlike the RGB branch there is no
            // division.
            const float fy = (p.a + 16.0f) / 116.0f, fx = fy + p.b / 500.0f, fz = fy - p.c / 200.0f;
            fX = LabInv(fx);
            fY = LabInv(fy);
            fZ = LabInv(fz);
        } else {
            fromRgb(p.a, p.b, p.c);
        }
    } else {
        fromRgb(r, g, b);
    }
    // Presets can leave the range. Entry 0 (67, 32, 120) gives fz = 0.7155 - 0.6 = 0.1155 and from
    // that an fZ of about -0.003, which becomes 0; without the clamp the filter would turn Z
    // negative.
    fX = Clamp(fX, 1.0f);
    fY = Clamp(fY, 1.0f);
    fZ = Clamp(fZ, 1.0f);
}

namespace {

// Common body of both entry points; fast selects the tables and rows. Extra channels go first,
// then the factors are found once per call, then the sample type picks the template that walks the
// pixels.
void PhotoFilter(const PixelPlane& src, PixelPlane& dst, const PhotoFilterParams& p, const RectList& rects,
                 ProgressData* progress, bool fast)
{
    const uint32_t colours = src.GetChannelMask() & kColorChannelsMask;
    int model = ColourModelOfMask(colours);
    if (model != 2 && model != 3 && model != 4)
        return;
    // A cancel during the extra channels ends the call before any colour is written.
    if (!CopyExtras(src, dst, rects, progress))
        return;
    const QColor rgb = p.color.toRgb();
    float f[3];
    PhotoFilterFactors(float(rgb.red()), float(rgb.green()), float(rgb.blue()), p.isFilter, p.filterColor, f[0], f[1],
                       f[2]);
    const float d = float(p.strength) / 100.0f;
    const int type = src.GetCommonType();
    // Strength 0 is no filter: the colours stay exactly as they are (the
    // two matrices of the filter are not exact inverses).
    if ((type != -1 && type != -2 && type != -3) || d == 0.0f) {
        if (&src != &dst)
            dst.CopyRegion(src, colours, rects, QPoint(0, 0));
        return;
    }
    // Without luminosity CMYK is filtered as RGB, which means K takes part in the conversion both
    // ways and may change. With luminosity kept the inks are filtered directly and K stays.
    if (model == 3 && !p.preserveLuminosity) {
        // Through an RGB plane of the working profile and back.
        PixelPlane work(kColorsRGB, type, src.Size());
        work.CopyRegionConverted(src, rects, QPoint(0, 0));
        DispatchSampleType(type, [&](auto tag) {
            // The temporary plane is both source and destination. It has RGB channels alone, which
            // is enough because the extra channels went straight from src to dst above.
            PhotoFilterPlane<typename decltype(tag)::type>(work, work, rects, progress, 6, d, f, false, fast);
            return 0;
        });
        dst.CopyRegionConverted(work, rects, QPoint(0, 0));
        return;
    }
    DispatchSampleType(type, [&](auto tag) {
        PhotoFilterPlane<typename decltype(tag)::type>(src, dst, rects, progress, model, d, f, p.preserveLuminosity,
                                                       fast);
        return 0;
    });
}

} // namespace

void ProcessPhotoFilter(const PixelPlane& src, PixelPlane& dst, const PhotoFilterParams& p, const RectList& rects,
                        ProgressData* progress)
{
    PhotoFilter(src, dst, p, rects, progress, true);
}

void AdjustDetail::PhotoFilterPerPixel(const PixelPlane& src, PixelPlane& dst, const PhotoFilterParams& p,
                                       const RectList& rects)
{
    PhotoFilter(src, dst, p, rects, nullptr, false);
}

// LoadParams reads the same group and key names, so a key changed in one of the two must change in
// the other, and settings saved earlier would then fall back to the defaults.
void Adjustment_PhotoFilter::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("PhotoFilter"));
    g.setValue(QStringLiteral("coef_lightness"), params.strength);
    g.setValue(QStringLiteral("color1"), SettingsGroupRO::WriteColor(params.color));
    g.setValue(QStringLiteral("filterColor"), params.filterColor);
    g.setValue(QStringLiteral("preserve_luminosity"), params.preserveLuminosity);
    g.setValue(QStringLiteral("_IsFilter"), params.isFilter);
}

// A missing key takes the value of a freshly built PhotoFilterParams. Numbers are not
// range-checked here; PhotoFilterFactors copes with a filterColor outside the table.
void Adjustment_PhotoFilter::LoadParams(const SettingsGroupRO& group)
{
    const SettingsGroupRO g(group, QStringLiteral("PhotoFilter"));
    const PhotoFilterParams def;
    params.strength = g.value(QStringLiteral("coef_lightness"), def.strength).toInt();
    params.color = g.contains(QStringLiteral("color1"))
                       ? SettingsGroupRO::ReadColor(g.value(QStringLiteral("color1")).toString())
                       : def.color;
    params.filterColor = g.value(QStringLiteral("filterColor"), def.filterColor).toInt();
    params.preserveLuminosity = g.value(QStringLiteral("preserve_luminosity"), def.preserveLuminosity).toBool();
    params.isFilter = g.value(QStringLiteral("_IsFilter"), def.isFilter).toBool();
}

// The cast is unchecked, so the caller must pass an adjustment of the same kind. Fields not in use
// count as well: two adjustments with the same preset but different colours are unequal.
bool Adjustment_PhotoFilter::IsEqual(const Adjustment& other) const
{
    const PhotoFilterParams& o = static_cast<const Adjustment_PhotoFilter&>(other).params;
    return params.isFilter == o.isFilter && params.strength == o.strength && params.color == o.color &&
           params.filterColor == o.filterColor && params.preserveLuminosity == o.preserveLuminosity;
}

void Adjustment_PhotoFilter::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                     ProgressData* progress, BlendPool&) const
{
    ProcessPhotoFilter(src, dst, params, region.ColorRects(), progress);
}

// ---- Colour balance ----------------------------------------------------------

namespace {

// The order is shadows, midtones, highlights with three axes each. SaveParams and LoadParams pair
// these names by index with their pointer arrays, so the three lists have to change together.
const char* const kBalanceKeys[9] = {
    "Shadows_Cyan_Red",    "Shadows_Magenta_Green",    "Shadows_Yellow_Blue",
    "Midtones_Cyan_Red",   "Midtones_Magenta_Green",   "Midtones_Yellow_Blue",
    "Highlights_Cyan_Red", "Highlights_Magenta_Green", "Highlights_Yellow_Blue",
};

// An S-shaped step for s within 0 to 1, with flat ends. Smooth(s) and Smooth(1 - s) add up to 1,
// which the tone weights below rely on.
inline float Smooth(float s) { return 3.0f * s * s - 2.0f * s * s * s; }

float ToneShiftCos(float a, float t)
{
    float c;
    if (a >= 0.0f)
        c = t <= 0.1f ? 1.0f - t / 0.1f : (t - 0.1f) / 0.9f;
    else
        c = t <= 0.6f ? 1.0f - t / 0.6f : (t - 0.6f) / 0.39999998f;
    return 0.125f * std::cos(float(double(c) * kPi / 2.0));
}

// The same idea with parabolas and a peak of 1: at t = 0.25 for positive amounts, at t = 0.5 for
// negative ones. It is 0 at both ends, so black and white stay fixed.
float ToneShiftBump(float a, float t)
{
    if (a >= 0.0f) {
        if (t <= 0.25f) {
            const float u = 1.0f - 4.0f * t;
            return 1.0f - u * u;
        }
        const float u = (t - 0.25f) / 0.75f;
        return 1.0f - u * u;
    }
    const float u = 2.0f * std::fabs(t - 0.5f);
    return 1.0f - u * u;
}

// The three weights overlap in two bands, 0.25 to 0.4 and 0.6 to 0.75, and add up to 1 apart from
// rounding. At L = 0.325 shadows and midtones both give 0.5. Moving a border in one function
// without its neighbour would leave a visible step or a doubled effect.
float ShadowsWeight(float L)
{
    if (L >= 0.4f)
        return 0.0f;
    if (L > 0.4f - 0.15f)
        return Smooth((0.4f - L) / 0.15f);
    return 1.0f;
}

float MidtonesWeight(float L)
{
    if (L <= 0.25f || L >= 0.75f)
        return 0.0f;
    if (L > 0.75f - 0.15f)
        return Smooth((0.75f - L) / 0.15f);
    if (L < 0.25f + 0.15f)
        return Smooth((L - 0.25f) / 0.15f);
    return 1.0f;
}

float HighlightsWeight(float L)
{
    if (L <= 0.6f)
        return 0.0f;
    if (L < 0.6f + 0.15f)
        return Smooth((L - 0.6f) / 0.15f);
    return 1.0f;
}

// Black point, white point and curve amount of each channel: they depend
// on the settings only.
struct BalanceChannels
{
    // The sliders arrive as fractions, 1 for 100 percent. A channel's value at or below lo becomes
    // 0, at or above hi becomes 1, and in between it is stretched and bent by amount.
    float lo[3], hi[3], amount[3];
    bool preserve;
    BalanceChannels(const float* sh, const float* mid, const float* hl, bool keep) : preserve(keep)
    {
        const float shMax = std::max(sh[0], std::max(sh[1], sh[2]));
        const float hlMin = std::min(hl[0], std::min(hl[1], hl[2]));
        const float midMax = std::max(mid[0], std::max(mid[1], mid[2]));
        const float midMin = std::min(mid[0], std::min(mid[1], mid[2]));
        for (int i = 0; i < 3; ++i) {
            if (!keep) {
                // Shadows below zero raise the black point and highlights above zero lower the
                // white point: a highlight slider of 50 percent gives hi = 0.8. The other signs
                // act through amount alone.
                lo[i] = sh[i] < 0.0f ? -0.4f * sh[i] : 0.0f;
                hi[i] = hl[i] >= 0.0f ? 1.0f - 0.4f * hl[i] : 1.0f;
                amount[i] = sh[i] + 2.0f * mid[i] + hl[i];
            } else {
                // With luminosity kept, just the differences between the channels count: three
                // equal sliders give lo 0, hi 1 and amount 0, which changes nothing. Midtones of
                // 0.6, 0 and -0.2 give the amounts 0.8, -0.4 and -0.8.
                lo[i] = 0.4f * (shMax - sh[i]);
                hi[i] = 1.0f - 0.4f * (hl[i] - hlMin);
                amount[i] = 2.0f * mid[i] - midMax - midMin;
            }
            // Opposed sliders can cross the points: shadows 100 and -100 with highlights 100 and
            // -100 can give lo 0.8 and hi 0.2. Lowering lo to hi turns the channel into a hard
            // threshold at 0.2.
            if (lo[i] > hi[i])
                lo[i] = hi[i];
        }
    }
    float Map(int i, float v) const
    {
        // These two tests also guard the division: when lo equals hi, each ordinary value is
        // caught by one of them.
        if (v <= lo[i])
            return 0.0f;
        if (v >= hi[i])
            return 1.0f;
        const float t = (v - lo[i]) / (hi[i] - lo[i]);
        const float A = amount[i];
        return Clamp(preserve ? t + 0.125f * A * ToneShiftBump(A, t) : t + A * ToneShiftCos(A, t), 1.0f);
    }
};

template <class T>
inline T Nearest(float x)
{
    // Integer samples round half up without a clamp, so x has to be within 0 to 1 already; Map's
    // results are. Float samples are clamped here.
    if constexpr (std::is_integral<T>::value)
        return T(std::floor(x * FullScale<T>() + 0.5f));
    else
        return T(Clamp(x, 1.0f));
}

template <class T>
void ColorBalancePlane(const PixelPlane& src, PixelPlane& dst, const RectList& rects, ProgressData* progress, int model,
                       const float* sh, const float* mid, const float* hl, bool preserve, bool tables)
{
    constexpr float S = FullScale<T>();
    if (model == 2 || model == 3) {
        const BalanceChannels bc(sh, mid, hl, preserve);
        if constexpr (std::is_integral<T>::value) {
            if (tables) {
                // Each channel's result depends on its own sample only: one
                // table per channel over every input, run by the channel walk.
                struct Table
                {
                    // One entry for each value of T, so Lookup can index with the raw sample.
                    std::vector<T> t;
                    T Lookup(T v) const { return t[v]; }
                } tables[3];
                std::vector<std::unique_ptr<AdjustDetail::TableProcessing<T, Table>>> ops;
                std::vector<AdjustDetail::ChannelOp> walk;
                const bool inPlace = &src == &dst;
                for (int i = 0; i < 3; ++i) {
                    std::vector<T>& t = tables[i].t;
                    t.resize(size_t(1) << (8 * sizeof(T)));
                    for (size_t v = 0; v < t.size(); ++v) {
                        if (model == 2)
                            t[v] = Nearest<T>(bc.Map(i, Clamp(float(v) / S, 1.0f)));
                        else
                            t[v] = T(S - float(Nearest<T>(bc.Map(i, (S - float(v)) / S))));
                    }
                    ops.emplace_back(new AdjustDetail::TableProcessing<T, Table>(tables[i]));
                    ops.back()->AddRef();
                    const int id = (model == 2 ? 2 : 5) + i;
                    DataChannel* out = dst.GetChannelForWrite(id);
                    // In place the writable channel is also the input, so reading and writing go
                    // through the same object.
                    const DataChannel* in = inPlace ? out : src.GetChannel(id);
                    if (!out || !in)
                        return;
                    // The walk holds plain pointers to the operations, which ops owns; ops must
                    // therefore live until RunChannelOps returns.
                    walk.push_back({ops.back().get(), out, in});
                }
                AdjustDetail::RunChannelOps(walk, rects, progress);
                return;
            }
        }
        // Reached by float planes, which have too many possible values for a table, and by 8- and
        // 16-bit planes when tables is false.
        if (model == 2) {
            MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [&bc](T* v) {
                for (int i = 0; i < 3; ++i)
                    v[i] = Nearest<T>(bc.Map(i, Clamp(float(v[i]) / S, 1.0f)));
            });
        } else {
            MapPixels<T, 3>(src, dst, {5, 6, 7}, rects, progress, [&bc](T* v) {
                for (int i = 0; i < 3; ++i) {
                    // Inks are balanced as light, that is as their complements, and turned back
                    // after rounding. Rounding first keeps this equal to the table path.
                    const float out = bc.Map(i, (S - float(v[i])) / S);
                    if constexpr (std::is_integral<T>::value)
                        v[i] = T(S - float(Nearest<T>(out)));
                    else
                        v[i] = 1.0f - out;
                }
            });
        }
        return;
    }
    MapPixels<T, 3>(src, dst, {9, 10, 11}, rects, progress, [=](T* v) {
        // L is read once, before the loop, and picks how much each tone range contributes; a and b
        // are then shifted on their stored 0 to 1 scale, where 0.5 is neutral.
        const float L = float(v[0]) / S;
        const float ws = ShadowsWeight(L), wm = MidtonesWeight(L), wh = HighlightsWeight(L);
        for (int j = 1; j <= 2; ++j) {
            const float x = float(v[j]) / S;
            // Example: midtones at 100 percent, L = 0.5 and a neutral x = 0.5. The midtone weight
            // is 1, the others 0, the bump is 1 - 1/9 = 0.889, so x moves by 0.222 to 0.722.
            const float delta = mid[j] * 0.25f * wm * ToneShiftBump(mid[j], x) +
                                sh[j] * 0.25f * ws * ToneShiftBump(sh[j], x) +
                                hl[j] * 0.25f * wh * ToneShiftBump(hl[j], x);
            v[j] = Nearest<T>(Clamp(x + delta, 1.0f));
        }
        v[0] = Nearest<T>(Clamp(L, 1.0f));
    });
}

} // namespace

namespace {

// Common body of both entry points; tables selects the lookup path for integer samples. It copies
// what the colour pass will not write, scales the percentages to fractions and hands over to the
// template for the sample type.
void ColorBalance(const PixelPlane& src, PixelPlane& dst, const ColorBalanceParams& p, const RectList& rects,
                  ProgressData* progress, bool tables)
{
    const int model = ColourModelOfMask(src.GetChannelMask() & kColorChannelsMask);
    if (model != 2 && model != 3 && model != 4)
        return;
    if (!CopyExtras(src, dst, rects, progress))
        return;
    float sh[3], mid[3], hl[3];
    for (int i = 0; i < 3; ++i) {
        sh[i] = float(p.shadows[i]) / 100.0f;
        mid[i] = float(p.midtones[i]) / 100.0f;
        hl[i] = float(p.highlights[i]) / 100.0f;
    }
    // Lab has two colour axes, a for magenta-green and b for yellow-blue, so the cyan-red sliders
    // have nothing to act on.
    if (model == 4)
        sh[0] = mid[0] = hl[0] = 0.0f;
    const int type = src.GetCommonType();
    if (type != -1 && type != -2 && type != -3) {
        // A sample type the balance does not handle is passed through unchanged.
        if (&src != &dst)
            dst.CopyRegion(src, src.GetChannelMask() & kColorChannelsMask, rects, QPoint(0, 0));
        return;
    }
    // The colour pass writes the three inks 5 to 7 and not K, so K has to be copied here when the
    // destination is another plane.
    if (model == 3 && &src != &dst)
        dst.CopyRegion(src, 0x100u, rects, QPoint(0, 0));
    DispatchSampleType(type, [&](auto tag) {
        // Luminosity is switched off for Lab, where L is written back unchanged apart from
        // clamping.
        ColorBalancePlane<typename decltype(tag)::type>(src, dst, rects, progress, model, sh, mid, hl,
                                                        model != 4 && p.preserveLuminosity, tables);
        return 0;
    });
}

} // namespace

void ProcessColorBalance(const PixelPlane& src, PixelPlane& dst, const ColorBalanceParams& p, const RectList& rects,
                         ProgressData* progress)
{
    ColorBalance(src, dst, p, rects, progress, true);
}

void AdjustDetail::ColorBalancePerPixel(const PixelPlane& src, PixelPlane& dst, const ColorBalanceParams& p,
                                        const RectList& rects)
{
    ColorBalance(src, dst, p, rects, nullptr, false);
}

void Adjustment_ColorBalance::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("ColorBalance"));
    const int32_t* v[9] = {&params.shadows[0],    &params.shadows[1],    &params.shadows[2],
                           &params.midtones[0],   &params.midtones[1],   &params.midtones[2],
                           &params.highlights[0], &params.highlights[1], &params.highlights[2]};
    // The pointer array above is in the order of kBalanceKeys, which is what ties each slider to
    // its name.
    for (int i = 0; i < 9; ++i)
        g.setValue(QString::fromLatin1(kBalanceKeys[i]), *v[i]);
    // The spelling of this key is part of the stored settings and must match the one LoadParams
    // reads.
    g.setValue(QStringLiteral("Preserve_Luminocity"), params.preserveLuminosity);
}

void Adjustment_ColorBalance::LoadParams(const SettingsGroupRO& group)
{
    const SettingsGroupRO g(group, QStringLiteral("ColorBalance"));
    int32_t* v[9] = {&params.shadows[0],    &params.shadows[1],    &params.shadows[2],
                     &params.midtones[0],   &params.midtones[1],   &params.midtones[2],
                     &params.highlights[0], &params.highlights[1], &params.highlights[2]};
    // A missing key resets its slider to 0 instead of keeping the current value, so loading an
    // empty group gives a neutral balance.
    for (int i = 0; i < 9; ++i)
        *v[i] = g.value(QString::fromLatin1(kBalanceKeys[i]), 0).toInt();
    params.preserveLuminosity = g.value(QStringLiteral("Preserve_Luminocity"), false).toBool();
}

// As with the photo filter, the cast is unchecked and the caller must pass a colour balance.
bool Adjustment_ColorBalance::IsEqual(const Adjustment& other) const
{
    const ColorBalanceParams& o = static_cast<const Adjustment_ColorBalance&>(other).params;
    for (int i = 0; i < 3; ++i)
        if (params.shadows[i] != o.shadows[i] || params.midtones[i] != o.midtones[i] ||
            params.highlights[i] != o.highlights[i])
            return false;
    return params.preserveLuminosity == o.preserveLuminosity;
}

// The level and the render cache are not used: the point tables are rebuilt on each call and
// nothing is kept between calls.
void Adjustment_ColorBalance::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                      ProgressData* progress, BlendPool&) const
{
    ProcessColorBalance(src, dst, params, region.ColorRects(), progress);
}

} // namespace Zorpa::Document
