// The parameter records of the ten layer effects, their defaults, their
// comparisons and their scaling, and the rounding rule every effect uses.
//
// Every record starts with a blend combiner and a colour. The combiner is
// shared between an effect and its clones: a holder that changes it calls
// Detach() on the record's reference first (the panels before a mode or
// opacity change, LoadParams before reading the combiner's keys). Colours are
// values.
//
// Numbers are stored as they were set or read: a file may hold any value.
// What the renders, the bounds and the source rectangles work with is the
// record's Effective() form: each pixel size scaled to the zoom of the level
// and clamped to the effect's range, at every zoom, so that no stored value
// can ask for an unbounded working plane.
#pragma once

#include "core/MathHelpers.h"
#include "datastorage/ColorExchange.h"
#include "document/LayerCombiner.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Zorpa::Document {

// Every layer effect rounds with RoundHalfAwaySaturated (core/MathHelpers.h).

// Truncation toward zero with the same saturation.
inline int TruncateToInt(double x)
{
    if (!(x == x))
        return 0;
    if (x >= 2147483647.0)
        return 2147483647;
    if (x <= -2147483648.0)
        return -2147483647 - 1;
    return int(x);
}

// round(value * factor) with the product in single precision, clamped.
inline int ScaleClamped(int value, double factor, int low, int high)
{
    const int v = RoundHalfAwaySaturated(double(float(value) * float(factor)));
    return v < low ? low : (v > high ? high : v);
}

inline int ClampInt(int v, int low, int high) { return v < low ? low : (v > high ? high : v); }

// The offset of a distance along an angle: (-cos t * d, sin t * d) with image
// y growing downwards, rounded (renders) or truncated (bounds).
struct EffectOffset
{
    int dx = 0, dy = 0;
};
EffectOffset RoundedOffset(int angleDegrees, int distance);
EffectOffset TruncatedOffset(int angleDegrees, int distance);

// Limits of the stored numbers as the effects work with them.
constexpr int kMaxShadowDistance = 3000;
constexpr int kMaxEffectSize = 250;
constexpr int kMaxEffectSmooth = 50;
constexpr int kMaxSatinDistance = 250;

// How a panel row shows a number: plain, in pixels, in percent, or in pixels
// on a slider that is linear up to 50 and coarser above (the long distances).
enum class EffectUnit { kNone, kPixels, kPercent, kLongPixels };

// One stored number or switch of an effect record, declared once for the
// settings group, the PSD parameters and the panel row: its key (the name
// in both), the member, the range and unit of its panel row, and whether
// PSD files carry it. A switch has no range. The effect classes list theirs
// in the order their settings groups are written.
template <class P>
struct EffectField
{
    const char* key;
    int32_t P::*number;
    bool P::*flag;
    int low;
    int high;
    EffectUnit unit;
    bool inPsd;
};

template <class P>
constexpr EffectField<P> NumberField(const char* key, int32_t P::*member, int low, int high,
                                     EffectUnit unit = EffectUnit::kNone, bool inPsd = true)
{
    return EffectField<P>{key, member, nullptr, low, high, unit, inPsd};
}

template <class P>
constexpr EffectField<P> FlagField(const char* key, bool P::*member)
{
    return EffectField<P>{key, nullptr, member, 0, 1, EffectUnit::kNone, true};
}

// The angle rows: -180 to 180 degrees.
template <class P>
constexpr EffectField<P> AngleField(int32_t P::*member)
{
    return NumberField<P>("Angle", member, -180, 180);
}

// The field of key in a list, or null.
template <class P, size_t N>
const EffectField<P>* FindEffectField(const std::array<EffectField<P>, N>& fields, const char* key)
{
    for (const EffectField<P>& f : fields)
        if (std::strcmp(f.key, key) == 0)
            return &f;
    return nullptr;
}

// DropShadow.
struct ShadowParams
{
    LayerCombiner::ptr_t combiner;
    DataStorage::ColorExchange colour;
    int32_t distance = 15;
    int32_t angle = 135;
    int32_t spread = 5;
    int32_t size = 20;
    bool knocksOut = true;

    // New combiner in Multiply at 0.65, black, 15, 135, 5, 20, knocks out.
    void SetDefaults();
    bool IsEqual(const ShadowParams& other) const;
    // distance 0..3000 and size 0..250 scaled; angle and spread kept.
    void Scale(double factor);
    ShadowParams Effective(double zoom) const;
};

// InnerShadow: the shadow shape with a choke and no knock-out flag.
struct InnerShadowParams
{
    LayerCombiner::ptr_t combiner;
    DataStorage::ColorExchange colour;
    int32_t distance = 10;
    int32_t angle = 135;
    int32_t choke = 5;
    int32_t size = 10;

    // New combiner in Multiply at 0.5, black, 10, 135, 5, 10.
    void SetDefaults();
    bool IsEqual(const InnerShadowParams& other) const;
    void Scale(double factor);
    InnerShadowParams Effective(double zoom) const;
};

// OuterGlow and InnerGlow (spread is InnerGlow's choke).
struct GlowParams
{
    LayerCombiner::ptr_t combiner;
    DataStorage::ColorExchange colour;
    int32_t spread = 0;
    int32_t range = 50;
    int32_t size = 7;

    // New combiner in Normal at 0.35, white, 0, 50, 7.
    void SetDefaults();
    bool IsEqual(const GlowParams& other) const;
    // size 0..250 scaled; spread and range kept.
    void Scale(double factor);
    GlowParams Effective(double zoom) const;
    // A range outside 1..100 becomes 100 (after loading).
    void LimitRange()
    {
        if (range < 1 || range > 100)
            range = 100;
    }
};

// ColorOverlay.
struct OverlayParams
{
    LayerCombiner::ptr_t combiner;
    DataStorage::ColorExchange colour;

    // New combiner (Normal, 1), red.
    void SetDefaults();
    bool IsEqual(const OverlayParams& other) const;
    // The overlay reaches nothing beyond the layer: nothing to scale.
    void Scale(double) {}
};

// Satin.
struct SatinParams
{
    LayerCombiner::ptr_t combiner;
    DataStorage::ColorExchange colour;
    int32_t distance = 25;
    int32_t angle = 135;
    int32_t size = 25;
    bool invert = false;

    // New combiner in Normal at 0.6, black, 25, 135, 25, not inverted.
    void SetDefaults();
    bool IsEqual(const SatinParams& other) const;
    // distance and size scaled without a clamp.
    void Scale(double factor);
    // Scaled to the zoom, distance and size clamped to 0..250.
    SatinParams Effective(double zoom) const;
};

// ColorStroke. position: 0 inside the edge, 1 centred on it, 2 outside it.
struct StrokeParams
{
    LayerCombiner::ptr_t combiner;
    DataStorage::ColorExchange colour;
    int32_t size = 3;
    int32_t smooth = 0;
    int32_t position = 1;

    // New combiner (Normal, 1), opaque black, 3, 0, centred.
    void SetDefaults();
    bool IsEqual(const StrokeParams& other) const;
    // size 1..250 and smooth 0..50 scaled.
    void Scale(double factor);
    StrokeParams Effective(double zoom) const;
};

// Bevel, Emboss and Scarf. position: the band side (0 inside, 1 centred, 2
// outside). gradient is kept and saved but not drawn.
struct ReliefParams
{
    LayerCombiner::ptr_t highlight;
    LayerCombiner::ptr_t shadow;
    DataStorage::ColorExchange highlightColour;
    DataStorage::ColorExchange shadowColour;
    bool isUp = true;
    int32_t size = 8;
    int32_t smooth = 3;
    int32_t angle = 35;
    int32_t altitude = 6;
    int32_t depth = 29;
    int32_t border = 50;
    int32_t position = 1;
    int32_t gradient = 15;

    // The emboss record: two new combiners (Normal, 1), white and black,
    // raised, 8, 3, 35, 6, 29, 50, centred, 15.
    void SetEmbossDefaults();
    // The emboss record with position 0 (bevel) or 2 (scarf), both combiners
    // at 0.8, size 10, angle 135, altitude 20 or 30, depth 30 or 50.
    void SetBevelDefaults();
    void SetScarfDefaults();
    bool IsEqual(const ReliefParams& other) const;
    // size 1..250 and smooth 0..50 scaled.
    void Scale(double factor);
    // Scaled to the zoom, size 1..250, smooth 0..50, depth 1..1000 and border
    // 0..100 (a depth of 0 has no surface normal).
    ReliefParams Effective(double zoom) const;
    // The smoothing radius g = smooth within 2..15 and the reach size +
    // smooth + g + 1 of the record as it stands.
    int SmoothingRadius() const { return ClampInt(smooth, 2, 15); }
    int Reach() const { return size + smooth + SmoothingRadius() + 1; }

private:
    void SetSideDefaults(int32_t side, int32_t sideAltitude, int32_t sideDepth);
};

} // namespace Zorpa::Document
