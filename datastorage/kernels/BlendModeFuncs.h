// Scalar blend terms of the separable blend modes.
//
// Each mode is a stateless struct with one inline function, Num, that gives
// the compositing numerator of one pixel from the values the blend-mode
// template (BlendModeTemplate.h) has already formed:
//
//   A1, A2   backdrop alpha, layer alpha times the clamped opacity (unit)
//   A12      A1 * A2
//   Cb, Cs   backdrop and layer colour (unit; complemented for ink planes)
//   Sb, Ss   A1 * Cb and A2 * Cs, the premultiplied colours
//
// The template divides num by the output alpha ao = (A2 + A1) - A12. Every
// numerator is an arrangement of
//
//   num = (1 - A1) * Ss + (1 - A2) * Sb + A1 * A2 * B(Cb, Cs)
//
// with the mode's blend function B, so that an opaque pixel gets B, a pixel
// under a transparent layer keeps Cb and a pixel over a transparent backdrop
// gets Cs. The arrangement is part of the result: every expression below is
// evaluated in single precision exactly in the order written (C++ evaluates
// a + b + c as (a + b) + c), and another grouping of the same formula moves
// 8-bit results across rounding boundaries. Do not "simplify" these lines,
// and keep floating-point contraction (FMA) off for the files that use them.
//
// The SSE row kernels (BlendRows_sse41.h) evaluate the same arrangements on
// four lanes at a time.
//
// Out-of-range float samples are taken as they are; nothing here clamps an
// input. A blend term is only reached where ao != 0.
#pragma once

#include <cmath>

namespace Zorpa::DataStorage {

// The per-pixel inputs of a blend term.
struct BlendPixel
{
    float A1;
    float A2;
    float A12;
    float Cb;
    float Cs;
    float Sb;
    float Ss;
};

// (1 - A1) * Ss + (1 - A2) * Sb: the part of the numerator every mode
// shares (the layer where the backdrop is missing, and the other way round).
inline float BlendOuterTerms(const BlendPixel& p) noexcept { return (1.0f - p.A1) * p.Ss + (1.0f - p.A2) * p.Sb; }

// B limited to [0, 1]; NaN passes unchanged.
inline float BlendClampUnit(float b) noexcept
{
    if (b > 1.0f)
        return 1.0f;
    if (b < 0.0f)
        return 0.0f;
    return b;
}

// ---- darken group ----------------------------------------------------------

// B = Cb * Cs. On premultiplied values A1 * A2 * Cb * Cs = Ss * Sb.
struct internalFuncMultiply
{
    static float Num(const BlendPixel& p) noexcept { return BlendOuterTerms(p) + p.Ss * p.Sb; }
};

// B = min(Cb, Cs), taken on the premultiplied products Ss * A1 and Sb * A2
// (both A1 * A2 * colour), so no division is needed under unequal alphas.
struct internalFuncDarken
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float a = p.Ss * p.A1;
        const float b = p.Sb * p.A2;
        const float m = a < b ? a : b;
        return ((1.0f - p.A2) * p.Sb + (1.0f - p.A1) * p.Ss) + m;
    }
};

// B = 1 - min(1, (1 - Cb) / Cs); for Cs = 0, B = 1 where Cb = 1, else 0.
// Ss == 0 (layer colour or layer alpha 0) never divides: the term is A12
// where Sb equals A1 exactly (backdrop colour 1, or backdrop alpha 0, where
// it vanishes anyway), else 0. The quotient is not limited below: for
// in-range colours it is never negative.
struct internalFuncColorBurn
{
    static float Num(const BlendPixel& p) noexcept
    {
        if (p.Ss == 0.0f) {
            const float base = p.Sb * (1.0f - p.A2);
            return p.Sb == p.A1 ? base + p.A12 : base;
        }
        const float r = (1.0f - p.Cb) / p.Cs;
        const float m = 1.0f < r ? 1.0f : r;
        return (((1.0f - p.A1) * p.Ss + p.Sb * (1.0f - p.A2)) + p.A12) - m * p.A12;
    }
};

// B = Cb + Cs - 1 limited to [0, 1].
struct internalFuncLinearBurn
{
    static float Num(const BlendPixel& p) noexcept
    {
        float h = (p.Cb + p.Cs) - 1.0f;
        if (h > 1.0f)
            h = 1.0f;
        else if (h < 0.0f)
            h = 0.0f;
        return (p.Ss * (1.0f - p.A1) + p.Sb * (1.0f - p.A2)) + (h * p.A1) * p.A2;
    }
};

// ---- lighten group ---------------------------------------------------------

// B = max(Cb, Cs), on the premultiplied products like Darken.
struct internalFuncLighten
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float a = p.A1 * p.Ss;
        const float b = p.A2 * p.Sb;
        const float m = a > b ? a : b;
        return BlendOuterTerms(p) + m;
    }
};

// B = Cb + Cs - Cb * Cs; the whole numerator collapses to Ss + Sb - Ss * Sb.
struct internalFuncScreen
{
    static float Num(const BlendPixel& p) noexcept { return (p.Ss + p.Sb) - p.Ss * p.Sb; }
};

// B = min(1, Cb / (1 - Cs)). The limiting cases are decided on premultiplied
// values: A2 > Ss means the layer colour is below 1 and its alpha above 0, the
// only case that divides (1 - Cs is then not 0). A layer colour of 1 (or a
// float above 1) gives B = 0 over a backdrop colour of 0 and B = 1 otherwise.
struct internalFuncColorDodge
{
    static float Num(const BlendPixel& p) noexcept
    {
        float m;
        if (p.A2 > p.Ss) {
            const float q = p.Cb / (1.0f - p.Cs);
            m = (q > 1.0f ? 1.0f : q) * p.A12;
        } else if (p.Sb == 0.0f) {
            m = 0.0f;
        } else {
            m = p.A12;
        }
        return BlendOuterTerms(p) + m;
    }
};

// Linear Dodge: B = Cb + Cs limited to [0, 1]. (B * A1) * A2, not B * A12:
// the two round differently.
struct internalFuncPlus
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float b = BlendClampUnit(p.Cb + p.Cs);
        return BlendOuterTerms(p) + (b * p.A1) * p.A2;
    }
};

// Linear Dodge of the Lab chroma channels a and b, whose neutral value is
// the middle of the range: B = Cb + Cs - 0.5 limited to [0, 1]. The offset
// is exactly half the unit range, not the unit value of 8-bit 128.
struct internalFuncPlusAb
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float b = BlendClampUnit((p.Cb + p.Cs) - 0.5f);
        return BlendOuterTerms(p) + (b * p.A1) * p.A2;
    }
};

// ---- inversion group -------------------------------------------------------

// B = |Cb - Cs|, in one closed form: Ss + Sb - 2 * min(Ss * A1, Sb * A2),
// the smaller premultiplied product standing in for the absolute value.
struct internalFuncDifference
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float a = p.Ss * p.A1;
        const float b = p.Sb * p.A2;
        const float m = a < b ? a : b;
        return (p.Ss + p.Sb) - (m + m);
    }
};

// B = Cb + Cs - 2 * Cb * Cs, formed from the premultiplied colours.
struct internalFuncExclusion
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float m = (p.Sb * p.A2 + p.Ss * p.A1) - (p.Ss + p.Ss) * p.Sb;
        return BlendOuterTerms(p) + m;
    }
};

// B = Cb - Cs where Cb > Cs, else 0.
struct internalFuncSubtract
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float b = p.Cb > p.Cs ? p.Cb - p.Cs : 0.0f;
        return BlendOuterTerms(p) + (b * p.A1) * p.A2;
    }
};

// B = 1 where Cb >= Cs (a layer colour of 0 included, black over black
// too), else Cb / Cs: the comparison comes first, so the divisor is never 0
// for in-range colours.
struct internalFuncDivide
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float b = p.Cb >= p.Cs ? 1.0f : p.Cb / p.Cs;
        return BlendOuterTerms(p) + (b * p.A1) * p.A2;
    }
};

// ---- contrast group --------------------------------------------------------

// Overlay: B = 2 Cb Cs where Cb <= 1/2, else 1 - 2 (1 - Cb)(1 - Cs). The
// backdrop decides on premultiplied values (A1 >= 2 Sb); there is no
// constant one half in the test. Premultiplied, the second form is
// A12 - 2 (A2 - Ss)(A1 - Sb). With A1 or A2 at 0 both forms give 0.
struct internalFuncOverlay
{
    static float Num(const BlendPixel& p) noexcept
    {
        float m;
        if (p.A1 >= p.Sb + p.Sb)
            m = (p.Ss * p.Sb) * 2.0f;
        else
            m = p.A12 - ((p.A2 - p.Ss) * (p.A1 - p.Sb)) * 2.0f;
        return BlendOuterTerms(p) + m;
    }
};

// Hard Light: Overlay with backdrop and layer exchanged in the test only
// (the layer decides, A2 >= 2 Ss); both forms are those of Overlay.
struct internalFuncHardLight
{
    static float Num(const BlendPixel& p) noexcept
    {
        float m;
        if (p.A2 >= p.Ss + p.Ss)
            m = (p.Ss * p.Sb) * 2.0f;
        else
            m = p.A12 - ((p.A2 - p.Ss) * (p.A1 - p.Sb)) * 2.0f;
        return BlendOuterTerms(p) + m;
    }
};

// Linear Light: B = 2 Cs + Cb - 1 limited to [0, 1].
struct internalFuncLinearLight
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float b = BlendClampUnit(((p.Cs + p.Cs) + p.Cb) - 1.0f);
        return BlendOuterTerms(p) + (b * p.A1) * p.A2;
    }
};

// Pin Light: the layer decides against 0.5: above it the lighter of Cb and
// 2 Cs - 1, else the darker of Cb and 2 Cs; then limited to [0, 1].
struct internalFuncPinLight
{
    static float Num(const BlendPixel& p) noexcept
    {
        float b;
        if (p.Cs > 0.5f) {
            const float y = (p.Cs - 0.5f) * 2.0f;
            b = y > p.Cb ? y : p.Cb;
        } else {
            const float y = p.Cs + p.Cs;
            b = y < p.Cb ? y : p.Cb;
        }
        b = BlendClampUnit(b);
        return BlendOuterTerms(p) + (b * p.A1) * p.A2;
    }
};

// Hard Mix: B = 1 where Cs > 1 - Cb (or 1 - Cb is exactly 0), else 0. A
// backdrop of exactly 1 gives 1 even over a layer of 0; on the line
// Cb + Cs = 1 the answer is whatever the single-precision 1 - Cb says.
struct internalFuncHardMix
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float d = 1.0f - p.Cb;
        const float m = (p.Cs > d || d == 0.0f) ? p.A12 : 0.0f;
        return BlendOuterTerms(p) + m;
    }
};

// Soft Light, the published soft-light function with backdrop Cb and
// source Cs:
//   Cs <= 1/2: B = Cb - (1 - 2 Cs) Cb (1 - Cb)
//   else       B = Cb + (2 Cs - 1) (W(Cb) - Cb),
//              W(x) = ((16 x - 12) x + 4) x for x <= 1/4, sqrt(x) otherwise.
// Premultiplied: A1 A2 B = Sb A2 + k d with k = (2 Ss - A2) A1
// (= A1 A2 (2 Cs - 1)) and d = Cb (1 - Cb), Cb (16 Cb^2 - 12 Cb + 3) or
// sqrt(Cb) - Cb by branch. The tests use premultiplied values so that an
// alpha of 0 still selects a branch (the term is then 0 in all of them); the
// square root is only taken where Cb > 1/4. At the branch boundaries (Cs =
// 1/2 gives k = 0; Cb = 1/4 gives d = 1/4 either way) both sides agree.
struct internalFuncSoftLight
{
    static float Num(const BlendPixel& p) noexcept
    {
        const float k = (p.Ss * 2.0f - p.A2) * p.A1;
        float d;
        if (p.A2 >= p.Ss * 2.0f)
            d = p.Cb * (1.0f - p.Cb);
        else if (p.A1 >= p.Sb * 4.0f)
            d = p.Cb * ((p.Cb * 16.0f + 4.0f) * (p.Cb - 1.0f) + 7.0f);
        else
            d = std::sqrt(p.Cb) - p.Cb;
        return BlendOuterTerms(p) + (p.Sb * p.A2 + k * d);
    }
};

// Vivid Light: colour burn with 2 Cs below one half, colour dodge with
// 2 Cs - 1 above; a layer of exactly 1 gives 1 and of exactly 0 gives 0
// whatever the backdrop (those two tests come first, so neither quotient
// divides by 0). B is limited to [0, 1] for out-of-range floats.
struct internalFuncVividLight
{
    static float Num(const BlendPixel& p) noexcept
    {
        float b;
        if (p.Cs >= 1.0f) {
            b = 1.0f;
        } else if (p.Cs <= 0.0f) {
            b = 0.0f;
        } else if (p.Cs > 0.5f) {
            const float q = p.Cb / (1.0f - 2.0f * (p.Cs - 0.5f));
            b = q < 1.0f ? q : 1.0f;
        } else {
            const float q = (1.0f - p.Cb) / (2.0f * p.Cs);
            b = 1.0f - (q < 1.0f ? q : 1.0f);
        }
        b = BlendClampUnit(b);
        return BlendOuterTerms(p) + (b * p.A1) * p.A2;
    }
};

} // namespace Zorpa::DataStorage
