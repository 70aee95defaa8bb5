// The numerators of the separable blend modes' row kernels, written once over
// a vector of float lanes (internal: include it only from the row kernels'
// headers, BlendRows_sse41.h and BlendRows_avx2.h).
//
// V is the lane type's operation set: F (the vector), M (a mask of lanes:
// F itself for the SSE and AVX2 lanes, a mask register on AVX-512), One,
// Zero, Set, Add, Sub, Mul, Div, Min, Max, Sqrt, And(mask, v) (v where the
// mask is set, else +0), the ordered compares CmpEq, CmpLt, CmpGt, CmpGe
// (masks), Select(mask, a, b) (mask ? b : a per lane) and the mask tests
// None and All. Every operation is lane by lane and IEEE single precision, so
// a lane's result does not depend on how many lanes a vector holds: the four
// and the eight-lane kernels store the same bits. The tests of whole
// vectors (None, All) only skip work whose lanes would be selected away.
//
// The numerators evaluate the same single-precision expressions, in the same
// grouping, as the scalar blend terms of BlendModeFuncs.h; where they differ
// from the scalar loops is told in BlendRows_sse41.h.
#pragma once

#include "datastorage/kernels/BlendModeTags.h"

namespace Zorpa::DataStorage::Simd {

// The per-lane inputs of a numerator.
template <class V>
struct LaneIn
{
    typename V::F A1, A2, P, X1, X2, D, S;
};

// V's operations on a step whose alphas are known: K = 1, A1 is 1 in every
// lane (an opaque backdrop); K = 2, A1 and A2 are both 1. The numerators
// are the same; only Outer below uses the knowledge. The row kernels use
// these lanes for integer samples alone, where every colour and alpha is a
// finite value in [0, 1].
template <class V, int K>
struct KnownAlphaLanes : V
{};

template <class V>
struct KnownAlphas
{
    static constexpr int value = 0;
};

template <class V, int K>
struct KnownAlphas<KnownAlphaLanes<V, K>>
{
    static constexpr int value = K;
};

namespace Lanes {

// (1 - A1) * S + (1 - A2) * D: the terms every numerator shares. With A1 = 1
// the first product is 0 * S = +0 for a finite S >= 0, and +0 + y is y for
// the y = (1 - A2) * D >= +0 that remains; with both alphas 1 the sum is +0.
// So the short forms give the bits of the long one.
template <class V>
inline typename V::F Outer(const LaneIn<V>& v)
{
    constexpr int kKnown = KnownAlphas<V>::value;
    if constexpr (kKnown == 2)
        return V::Zero();
    else if constexpr (kKnown == 1)
        return V::Mul(V::Sub(V::One(), v.A2), v.D);
    else
        return V::Add(V::Mul(V::Sub(V::One(), v.A1), v.S), V::Mul(V::Sub(V::One(), v.A2), v.D));
}

// b limited to [0, 1] with the scalar rule: above 1 -> 1, below 0 -> 0, NaN
// unchanged.
template <class V>
inline typename V::F ClampUnit(typename V::F b)
{
    b = V::Select(V::CmpGt(b, V::One()), b, V::One());
    return V::Select(V::CmpLt(b, V::Zero()), b, V::Zero());
}

// outer + (b * A1) * A2, the form of the modes that build B first.
template <class V>
inline typename V::F WithB(const LaneIn<V>& v, typename V::F b)
{
    return V::Add(Outer(v), V::Mul(V::Mul(b, v.A1), v.A2));
}

// Overlay and Hard Light: first form (S * D) * 2 where twice the deciding
// premultiplied colour is strictly below its alpha, else
// P - ((A2 - S) * (A1 - D)) * 2. A vector whose lanes all take the first
// form skips the second.
template <class V>
inline typename V::F ContrastNum(const LaneIn<V>& v, typename V::M first)
{
    const typename V::F two = V::Set(2.0f);
    const typename V::F f = V::Mul(V::Mul(v.S, v.D), two);
    typename V::F m = f;
    if (!V::All(first)) {
        const typename V::F g = V::Sub(v.P, V::Mul(V::Mul(V::Sub(v.A2, v.S), V::Sub(v.A1, v.D)), two));
        m = V::Select(first, g, f);
    }
    return V::Add(Outer(v), m);
}

} // namespace Lanes

template <class Fn, class V>
struct LaneNum;

template <class V>
struct LaneNum<MultiplyFn, V>
{
    static typename V::F Num(const LaneIn<V>& v) { return V::Add(Lanes::Outer(v), V::Mul(v.S, v.D)); }
};

template <class V>
struct LaneNum<DarkenFn, V>
{
    static typename V::F Num(const LaneIn<V>& v)
    {
        // MINPS gives its first operand where it is the smaller, as the
        // scalar "a < b ? a : b".
        const typename V::F m = V::Min(V::Mul(v.S, v.A1), V::Mul(v.D, v.A2));
        return V::Add(Lanes::Outer(v), m);
    }
};

template <class V>
struct LaneNum<LightenFn, V>
{
    static typename V::F Num(const LaneIn<V>& v)
    {
        const typename V::F m = V::Max(V::Mul(v.A1, v.S), V::Mul(v.A2, v.D));
        return V::Add(Lanes::Outer(v), m);
    }
};

template <class V>
struct LaneNum<ScreenFn, V>
{
    static typename V::F Num(const LaneIn<V>& v) { return V::Sub(V::Add(v.S, v.D), V::Mul(v.S, v.D)); }
};

template <class V>
struct LaneNum<ColorBurnFn, V>
{
    static typename V::F Num(const LaneIn<V>& v)
    {
        using F = typename V::F;
        // S == 0: (1 - A2) * D, plus P where D equals A1 (no division).
        const F base = V::Mul(v.D, V::Sub(V::One(), v.A2));
        const F e = V::Select(V::CmpEq(v.D, v.A1), base, V::Add(base, v.P));
        const typename V::M sZero = V::CmpEq(v.S, V::Zero());
        if (V::All(sZero))
            return e;
        // Lanes with X2 == 0 divide by 0 here; they all have S == 0 and take
        // e, so the quotient never reaches a result.
        const F r = V::Div(V::Sub(V::One(), v.X1), v.X2);
        const F m = V::Select(V::CmpLt(V::One(), r), r, V::One());
        const F full = V::Sub(V::Add(Lanes::Outer(v), v.P), V::Mul(m, v.P));
        return V::Select(sZero, full, e);
    }
};

template <class V>
struct LaneNum<ColorDodgeFn, V>
{
    static typename V::F Num(const LaneIn<V>& v)
    {
        using F = typename V::F;
        // A2 > S: layer colour below 1 and layer alpha above 0, the only
        // lanes whose quotient is used (its divisor 1 - X2 is not 0 there).
        const typename V::M divides = V::CmpGt(v.A2, v.S);
        const F other = V::Select(V::CmpEq(v.D, V::Zero()), v.P, V::Zero());
        F m = other;
        if (!V::None(divides)) {
            const F q = V::Div(v.X1, V::Sub(V::One(), v.X2));
            const F qm = V::Select(V::CmpGt(q, V::One()), q, V::One());
            m = V::Select(divides, other, V::Mul(qm, v.P));
        }
        return V::Add(Lanes::Outer(v), m);
    }
};

template <class V>
struct LaneNum<PlusFn, V>
{
    static typename V::F Num(const LaneIn<V>& v) { return Lanes::WithB(v, Lanes::ClampUnit<V>(V::Add(v.X1, v.X2))); }
};

template <class V>
struct LaneNum<DifferenceFn, V>
{
    static typename V::F Num(const LaneIn<V>& v)
    {
        const typename V::F m = V::Min(V::Mul(v.S, v.A1), V::Mul(v.D, v.A2));
        return V::Sub(V::Add(v.S, v.D), V::Add(m, m));
    }
};

template <class V>
struct LaneNum<ExclusionFn, V>
{
    static typename V::F Num(const LaneIn<V>& v)
    {
        const typename V::F m = V::Sub(V::Add(V::Mul(v.D, v.A2), V::Mul(v.S, v.A1)), V::Mul(V::Add(v.S, v.S), v.D));
        return V::Add(Lanes::Outer(v), m);
    }
};

template <class V>
struct LaneNum<SubtractFn, V>
{
    static typename V::F Num(const LaneIn<V>& v)
    {
        const typename V::F b = V::And(V::CmpGt(v.X1, v.X2), V::Sub(v.X1, v.X2));
        return Lanes::WithB(v, b);
    }
};

template <class V>
struct LaneNum<DivideFn, V>
{
    static typename V::F Num(const LaneIn<V>& v)
    {
        // The quotient is formed everywhere and kept only where X1 < X2, so
        // a layer colour of 0 (which fails that test) never reaches it.
        const typename V::F b = V::Select(V::CmpGe(v.X1, v.X2), V::Div(v.X1, v.X2), V::One());
        return Lanes::WithB(v, b);
    }
};

template <class V>
struct LaneNum<OverlayFn, V>
{
    static typename V::F Num(const LaneIn<V>& v) { return Lanes::ContrastNum(v, V::CmpLt(V::Add(v.D, v.D), v.A1)); }
};

template <class V>
struct LaneNum<HardLightFn, V>
{
    static typename V::F Num(const LaneIn<V>& v) { return Lanes::ContrastNum(v, V::CmpLt(V::Add(v.S, v.S), v.A2)); }
};

// Soft Light with the scalar term's tests and grouping (BlendModeFuncs.h):
// all three candidates are formed in every lane and merged by masks. The
// square root of a negative (out-of-range) colour only lands in lanes that
// do not use it.
template <class V>
struct LaneNum<SoftLightFn, V>
{
    static typename V::F Num(const LaneIn<V>& v)
    {
        using F = typename V::F;
        const F s2 = V::Mul(v.S, V::Set(2.0f));
        const F k = V::Mul(V::Sub(s2, v.A2), v.A1);
        const F d1 = V::Mul(v.X1, V::Sub(V::One(), v.X1));
        const F poly =
            V::Add(V::Mul(V::Add(V::Mul(v.X1, V::Set(16.0f)), V::Set(4.0f)), V::Sub(v.X1, V::One())), V::Set(7.0f));
        const F d2 = V::Mul(v.X1, poly);
        const F d3 = V::Sub(V::Sqrt(v.X1), v.X1);
        const typename V::M lowLayer = V::CmpGe(v.A2, s2);
        const typename V::M lowBackdrop = V::CmpGe(v.A1, V::Mul(v.D, V::Set(4.0f)));
        const F d = V::Select(lowLayer, V::Select(lowBackdrop, d3, d2), d1);
        return V::Add(Lanes::Outer(v), V::Add(V::Mul(v.D, v.A2), V::Mul(k, d)));
    }
};

} // namespace Zorpa::DataStorage::Simd
