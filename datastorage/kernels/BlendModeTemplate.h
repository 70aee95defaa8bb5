// The blend-mode template: one class template holds everything the
// separable blend modes share, and each mode is an instance of it over the
// mode's scalar blend term (BlendModeFuncs.h), its SSE row kernel tag
// (BlendModeSimd.h) and the channel types of its five arguments:
//
//   0 destination   1 x1 backdrop colour   2 a1 backdrop alpha
//   3 x2 layer colour   4 a2 layer alpha             (x1 and a1 one type)
//
// Per pixel, in single precision (unit(v): 8-bit v * F255, 16-bit
// v * F65535, float v; colours complemented first for ink planes):
//   A1 = unit(a1), A2 = unit(a2) * clampedOpacity, A12 = A1 * A2,
//   ao = (A2 + A1) - A12
//   ao == 0: the destination takes x1 converted to its type (element rules
//            of ConvertMemory.h), and nothing else is computed
//   else     num = the mode's numerator; the destination takes the type's
//            maximum where num >= ao, else num / ao stored with
//            trunc(r * max + 0.5) (float: r itself).
// For ink planes (invertedValues) x1 and x2 are complemented on input and
// the stored result is complemented again; alphas never are.
//
// Only the upper end of a result needs the num >= ao test for in-range
// samples. Out-of-range float samples can push num / ao below 0 or make it
// NaN: the integer stores clamp (NaN gives 0) instead of wrapping.
//
// Include this header only in the files that instantiate a mode (one per
// mode): the 81 channel-type combinations of a mode are compiled where its
// factory is defined, so a change to one mode rebuilds one file.
#pragma once

#include "datastorage/kernels/BlendModeFuncs.h"
#include "datastorage/kernels/BlendModeSimd.h"
#include "datastorage/kernels/Processing.h"

#include <cstdint>
#include <type_traits>

namespace Zorpa::DataStorage {

// The sample type of a channel type code (-1, -2, -3).
template <int Code>
struct SampleOfCode;
template <>
struct SampleOfCode<-1>
{
    using type = uint8_t;
};
template <>
struct SampleOfCode<-2>
{
    using type = uint16_t;
};
template <>
struct SampleOfCode<-3>
{
    using type = float;
};
template <int Code>
using SampleOf = typename SampleOfCode<Code>::type;

// unit(v): a stored sample as a single-precision value in [0, 1].
inline float BlendUnit(uint8_t v) noexcept { return float(v) * kF255; }
inline float BlendUnit(uint16_t v) noexcept { return float(v) * kF65535; }
inline float BlendUnit(float v) noexcept { return v; }

// A straight result r < 1 in the destination type: trunc(r * max + 0.5) for
// integers, clamped to the type's range (NaN gives 0); r itself for float.
template <class D>
inline D BlendStore(float r) noexcept
{
    if constexpr (std::is_same<D, float>::value)
        return r;
    else
        return ConvertElement<D, float>(r);
}

// The complement of ink planes, decided once per call: an XOR with the
// maximum for integer samples (255 - v == v ^ 255 over 0..255), a select of
// 1 - v for float samples. Off, it hands the sample back unchanged.
template <class T>
struct InkFlip
{
    explicit InkFlip(bool on) noexcept : mask(on ? SampleTraits<T>::Max() : T(0)) {}
    T operator()(T v) const noexcept { return T(v ^ mask); }
    T mask;
};
template <>
struct InkFlip<float>
{
    explicit InkFlip(bool on) noexcept : on(on) {}
    float operator()(float v) const noexcept { return on ? 1.0f - v : v; }
    bool on;
};

// The scalar loops: rows of width pixels, every buffer's rows 64 samples
// apart. One loop serves plain and ink planes (the flip costs an XOR or a
// select per sample) and every opacity (multiplying by 1.0f is exact), which
// keeps the 81 instantiations of each mode small.
template <class Func, class D, class X, class S, class A>
void BlendRowsScalar(D* dst, const X* x1, const X* a1, const S* x2, const A* a2, PieceSize size, float opacity,
                     bool inverted)
{
    const InkFlip<X> flipX(inverted);
    const InkFlip<S> flipS(inverted);
    const InkFlip<D> flipD(inverted);
    for (int r = 0; r < size.rows; ++r) {
        for (int i = 0; i < size.width; ++i) {
            // dst may be x1 itself: every input is read before the store.
            const X bx = flipX(x1[i]);
            const float A1 = BlendUnit(a1[i]);
            const float A2 = BlendUnit(a2[i]) * opacity;
            const float A12 = A1 * A2;
            const float ao = (A2 + A1) - A12;
            if (ao == 0.0f) {
                dst[i] = flipD(ConvertElement<D, X>(bx));
                continue;
            }
            const float Cb = BlendUnit(bx);
            const float Cs = BlendUnit(flipS(x2[i]));
            const BlendPixel p{A1, A2, A12, Cb, Cs, A1 * Cb, A2 * Cs};
            const float num = Func::Num(p);
            dst[i] = flipD(num >= ao ? SampleTraits<D>::Max() : BlendStore<D>(num / ao));
        }
        dst += 64;
        x1 += 64;
        a1 += 64;
        x2 += 64;
        a2 += 64;
    }
}

template <class Func, class SimdFn, int T0, int T1, int T2, int T3, int T4>
class DataProcessing_combiner_fn : public BaseDataProcessing
{
    static_assert(T1 == T2, "x1 and a1 share one channel type");

public:
    using D = SampleOf<T0>;
    using X = SampleOf<T1>;
    using S = SampleOf<T3>;
    using A = SampleOf<T4>;

    DataProcessing_combiner_fn() noexcept : BaseDataProcessing(1.0f) {}

    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;

    // clampedOpacity: 1 above 1, 0 below 0, NaN unchanged.
    void SetOpacity(float value) override
    {
        opacity = value;
        clampedOpacity = ClampOpacity(value);
    }

    int GetArgType(int i) const override
    {
        switch (i) {
        case 0: return T0;
        case 1: return T1;
        case 2: return T2;
        case 3: return T3;
        case 4: return T4;
        default: return 0;
        }
    }

    bool IsNoOp() const override { return clampedOpacity == 0.0f; }
    // Both row paths store every pixel (transparent ones take x1).
    bool StoresWholePiece() const override { return true; }

    // Opacity 0 or a layer-alpha tile uniformly 0: the result is x1. All
    // four sources uniform: one computed value fills the piece.
    int ClassifyUniform(const void* ux1, const void* ua1, const void* ux2, const void* ua2) override
    {
        if (clampedOpacity == 0.0f)
            return 1;
        if (ua2 && *static_cast<const A*>(ua2) == A(0))
            return 1;
        if (ux1 && ua1 && ux2 && ua2)
            return kClassifyOneValue;
        return kClassifyCompute;
    }

    void ProcessTile(void* dst, const void* x1, const void* a1, const void* x2, const void* a2, PieceSize size,
                     int /*tileNumber*/) override
    {
        if (size.width <= 0 || size.rows <= 0)
            return;
        if constexpr (SimdFn::kHasRows) {
            if (UseSseRows(size)) {
                if (GetSimdLevel() >= kSimdAvx2)
                    Simd::blendRowsAvx2<SimdFn, D, X, S, A>(size.width, size.rows, clampedOpacity, invertedValues, dst,
                                                            x1, a1, x2, a2);
                else
                    Simd::blendRows<SimdFn, D, X, S, A>(size, 16, clampedOpacity, invertedValues, dst, x1, a1, x2, a2);
                return;
            }
        }
        auto* d = static_cast<D*>(dst);
        auto* bx = static_cast<const X*>(x1);
        auto* ba = static_cast<const X*>(a1);
        auto* lx = static_cast<const S*>(x2);
        auto* la = static_cast<const A*>(a2);
        BlendRowsScalar<Func, D, X, S, A>(d, bx, ba, lx, la, size, clampedOpacity, invertedValues != 0);
    }

    // Whole rows of colour channels with one sample type beside their alphas
    // (the common case of a document's layers) run the alpha terms once per
    // pixel for all channels on AVX2 and AVX-512; anything else goes channel
    // by channel.
    bool ProcessTileChannels(void* const* dst, const void* const* x1, const void* a1, const void* const* x2,
                             const void* a2, const void* const* fifth, int count, PieceSize size,
                             int /*tileNumber*/) override
    {
        if (fifth)
            return false;
        if constexpr (SimdFn::kHasRows && std::is_same<D, X>::value && std::is_same<X, S>::value &&
                      std::is_same<S, A>::value) {
            const int level = GetSimdLevel();
            if (size.width > 0 && size.rows > 0 && UseSseRows(size) && level >= kSimdAvx2) {
                if (level >= kSimdAvx512)
                    Simd::blendChannelRowsAvx512<SimdFn, D>(count, size.width, size.rows, clampedOpacity,
                                                            invertedValues, dst, x1, a1, x2, a2);
                else
                    Simd::blendChannelRowsAvx2<SimdFn, D>(count, size.width, size.rows, clampedOpacity, invertedValues,
                                                          dst, x1, a1, x2, a2);
                return true;
            }
        }
        return false;
    }

    // The opacity clamped to [0, 1]: the value the kernels use.
    float clampedOpacity = 1.0f;
};

// The factory every mode shares: the instantiation Mode<T0, T1, T1, T3, T4>
// for types among -1, -2, -3; otherwise the critical "unsupported parameters
// type" line (T0, T1, T3) and an empty handle.
template <template <int, int, int, int, int> class Mode>
ProcessingPtr CreateBlendMode(int t0, int t1, int t3, int t4)
{
    if (!IsSupportedSampleType(t0) || !IsSupportedSampleType(t1) || !IsSupportedSampleType(t3) ||
        !IsSupportedSampleType(t4)) {
        LogUnsupportedTypes(t0, t1, t3);
        return ProcessingPtr();
    }
    return DispatchSampleType(t0, [&](auto d) {
        return DispatchSampleType(t1, [&](auto x) {
            return DispatchSampleType(t3, [&](auto s) {
                return DispatchSampleType(t4, [&](auto a) {
                    constexpr int c0 = SampleTraits<typename decltype(d)::type>::kType;
                    constexpr int c1 = SampleTraits<typename decltype(x)::type>::kType;
                    constexpr int c3 = SampleTraits<typename decltype(s)::type>::kType;
                    constexpr int c4 = SampleTraits<typename decltype(a)::type>::kType;
                    return ProcessingPtr(new Mode<c0, c1, c1, c3, c4>());
                });
            });
        });
    });
}

// One mode: the class template over the five channel types and its factory
// (defined with the mode's entry in BlendMode<Mode>.cpp). The default
// arguments only give the factory a short name: DataProcessing_multiply<>::
// Create(t0, t1, t3, t4).
#define ZORPA_BLEND_MODE_CLASS(name, Func, SimdFn)                                                                     \
    ProcessingPtr CreateBlendMode_##name(int t0, int t1, int t3, int t4);                                              \
    template <int T0 = -1, int T1 = -1, int T2 = T1, int T3 = -1, int T4 = -1>                                         \
    class DataProcessing_##name final : public DataProcessing_combiner_fn<Func, SimdFn, T0, T1, T2, T3, T4>            \
    {                                                                                                                  \
    public:                                                                                                            \
        static ProcessingPtr Create(int t0, int t1, int t3, int t4) { return CreateBlendMode_##name(t0, t1, t3, t4); } \
    };

ZORPA_BLEND_MODE_CLASS(multiply, internalFuncMultiply, Simd::MultiplyFn)
ZORPA_BLEND_MODE_CLASS(darken, internalFuncDarken, Simd::DarkenFn)
ZORPA_BLEND_MODE_CLASS(color_burn, internalFuncColorBurn, Simd::ColorBurnFn)
ZORPA_BLEND_MODE_CLASS(linear_burn, internalFuncLinearBurn, Simd::VoidFn)
ZORPA_BLEND_MODE_CLASS(screen, internalFuncScreen, Simd::ScreenFn)
ZORPA_BLEND_MODE_CLASS(lighten, internalFuncLighten, Simd::LightenFn)
ZORPA_BLEND_MODE_CLASS(color_dodge, internalFuncColorDodge, Simd::ColorDodgeFn)
ZORPA_BLEND_MODE_CLASS(plus, internalFuncPlus, Simd::PlusFn)
ZORPA_BLEND_MODE_CLASS(plus_ab, internalFuncPlusAb, Simd::VoidFn)
ZORPA_BLEND_MODE_CLASS(difference, internalFuncDifference, Simd::DifferenceFn)
ZORPA_BLEND_MODE_CLASS(exclusion, internalFuncExclusion, Simd::ExclusionFn)
ZORPA_BLEND_MODE_CLASS(subtract, internalFuncSubtract, Simd::SubtractFn)
ZORPA_BLEND_MODE_CLASS(divide, internalFuncDivide, Simd::DivideFn)
ZORPA_BLEND_MODE_CLASS(overlay, internalFuncOverlay, Simd::OverlayFn)
ZORPA_BLEND_MODE_CLASS(hard_light, internalFuncHardLight, Simd::HardLightFn)
ZORPA_BLEND_MODE_CLASS(linear_light, internalFuncLinearLight, Simd::VoidFn)
ZORPA_BLEND_MODE_CLASS(pin_light, internalFuncPinLight, Simd::VoidFn)
ZORPA_BLEND_MODE_CLASS(hard_mix, internalFuncHardMix, Simd::VoidFn)
ZORPA_BLEND_MODE_CLASS(soft_light, internalFuncSoftLight, Simd::SoftLightFn)
ZORPA_BLEND_MODE_CLASS(vivid_light, internalFuncVividLight, Simd::VoidFn)

#undef ZORPA_BLEND_MODE_CLASS

// Defines a mode's factory and public entry; used once, in the mode's file.
#define ZORPA_DEFINE_BLEND_MODE(name)                                                                                  \
    ProcessingPtr CreateBlendMode_##name(int t0, int t1, int t3, int t4)                                               \
    {                                                                                                                  \
        return CreateBlendMode<DataProcessing_##name>(t0, t1, t3, t4);                                                 \
    }                                                                                                                  \
    ProcessingPtr MakeProcessing_##name(int dstType, int x1Type, int a1Type, int x2Type, int a2Type)                   \
    {                                                                                                                  \
        if (!CheckSameX1A1(x1Type, a1Type))                                                                            \
            return ProcessingPtr();                                                                                    \
        return CreateBlendMode_##name(dstType, x1Type, x2Type, a2Type);                                                \
    }

} // namespace Zorpa::DataStorage
