// The compositing template of the component blend modes (included only by
// the ComponentBlend*.cpp files, each of which instantiates the combinations
// of one destination type).
//
// Computed in single precision, per pixel:
//  1. X1, A1, X2, A2 in [0, 1] (8-bit v * F255, 16-bit v * F65535, float as
//     stored); with the inverted-values flag X1 and X2 are complemented in
//     their own type first. Alphas and b are never complemented: a caller
//     that sets the flag gives b in the complemented representation.
//  2. A2 *= opacity (clamped; skipped at exactly 1).
//  3. ao = (A2 + A1) - A2 A1; ao = 0 stores x1 converted, never complemented.
//  4. N = X2 A2 (1 - A1) + X1 A1 (1 - A2) + b A1 A2, summed in that order.
//  5. N >= ao stores the type's maximum; else N / ao, for integer types as
//     trunc(N / ao * max + 0.5); complemented again with the flag.
//
// Traps:
//  - b is not clamped: above 1 the result saturates through step 5; below 0
//    N / ao can be negative, and it is clamped to 0 for integer destinations
//    (float destinations keep it) instead of wrapping.
//  - Rows whose width is a multiple of 16 run the SSE loop of
//    ComponentBlendSimdImpl.h, or with AVX2 the eight-pixel loop of
//    ComponentBlendAvx2Impl.h; both store the same bits as this loop.
//  - The driver settles pieces where the opacity is 0 or both alphas are
//    uniformly 0 as copies of x1, so a non-uniform backdrop is not touched.
#pragma once

#include "datastorage/kernels/ComponentBlendAvx2.h"
#include "datastorage/kernels/ComponentBlendSimd.h"
#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage::Detail {

template <class T>
inline float UnitF(T v) noexcept
{
    if constexpr (std::is_same<T, float>::value)
        return v;
    else
        return Cvt<float>(v);
}

// N / ao in the destination type (ao > 0 or at least not 0).
template <class D>
inline D StoreRatio(float n, float ao) noexcept
{
    if (n >= ao)
        return SampleTraits<D>::Max();
    if constexpr (std::is_same<D, float>::value)
        return n / ao;
    else
        return Cvt<D>(n / ao); // clamps below 0 and NaN to 0
}

template <class D, class X1, class X2, class A2>
class DataProcessingHSL final : public BaseDataProcessing
{
public:
    DataProcessingHSL() noexcept : BaseDataProcessing(1.0f) {}

    void SetOpacity(float value) override
    {
        opacity = value;
        clampedOpacity = value != value ? 0.0f : ClampOpacity(value);
    }
    int GetArgType(int i) const override
    {
        switch (i) {
        case 0: return SampleTraits<D>::kType;
        case 1:
        case 2: return SampleTraits<X1>::kType;
        case 3: return SampleTraits<X2>::kType;
        case 4: return SampleTraits<A2>::kType;
        case 5: return SampleTraits<float>::kType;
        default: return 0;
        }
    }
    bool IsNoOp() const override { return clampedOpacity == 0.0f; }

    int ClassifyUniform(const void* ux1, const void* ua1, const void* ux2, const void* ua2, const void* ub) override
    {
        if (clampedOpacity == 0.0f)
            return 1;
        if (ua1 && ua2 && IsZeroSample(*static_cast<const X1*>(ua1)) && IsZeroSample(*static_cast<const A2*>(ua2)))
            return 1;
        if (ux1 && ua1 && ux2 && ua2 && ub)
            return kClassifyOneValue;
        return kClassifyCompute;
    }

    void ProcessTile(void* dst, const void* x1, const void* a1, const void* x2, const void* a2, const void* b,
                     PieceSize size, int) override
    {
        if (UseSseRows(size)) {
            if (GetSimdLevel() >= kSimdAvx2 && size_t(size.width / 8) * size_t(size.rows) <= kHslAvx2Steps) {
                uint8_t empty[kHslAvx2Steps];
                if (HslRowsAvx2<D, X1, X2, A2>(dst, x1, a1, x2, a2, static_cast<const float*>(b), size.width, size.rows,
                                               clampedOpacity, invertedValues != 0, empty))
                    KeepEmpty(dst, x1, size, empty);
                return;
            }
            HslRowsSse41<D, X1, X2, A2>(HslRowArgs{dst, x1, a1, x2, a2, static_cast<const float*>(b), size,
                                                   clampedOpacity, invertedValues != 0});
            return;
        }
        // Decided once per piece: full opacity skips a multiply, the flag
        // adds two complements.
        const bool full = clampedOpacity == 1.0f;
        if (invertedValues) {
            if (full)
                Run<true, true>(dst, x1, a1, x2, a2, b, size);
            else
                Run<false, true>(dst, x1, a1, x2, a2, b, size);
        } else {
            if (full)
                Run<true, false>(dst, x1, a1, x2, a2, b, size);
            else
                Run<false, false>(dst, x1, a1, x2, a2, b, size);
        }
    }

    // Whole rows of colour channels of one sample type beside their alphas
    // run the alpha terms once per pixel for all channels on AVX2 and
    // AVX-512; anything else goes channel by channel.
    bool ProcessTileChannels(void* const* dst, const void* const* x1, const void* a1, const void* const* x2,
                             const void* a2, const void* const* b, int count, PieceSize size, int) override
    {
        if constexpr (std::is_same<D, X1>::value && std::is_same<X1, X2>::value && std::is_same<X2, A2>::value) {
            const int level = GetSimdLevel();
            if (b && UseSseRows(size) && level >= kSimdAvx2) {
                if (level >= kSimdAvx512)
                    HslChannelRowsAvx512<D>(count, dst, x1, a1, x2, a2, b, size.width, size.rows, clampedOpacity,
                                            invertedValues != 0);
                else
                    HslChannelRowsAvx2<D>(count, dst, x1, a1, x2, a2, b, size.width, size.rows, clampedOpacity,
                                          invertedValues != 0);
                return true;
            }
        }
        return false;
    }

    float clampedOpacity = 1.0f;

private:
    // The pixels the AVX2 rows marked empty (combined alpha 0) take x1
    // converted by the element rule; x1 is another buffer than dst here.
    static void KeepEmpty(void* dstPtr, const void* px1, PieceSize size, const uint8_t* empty)
    {
        const int steps = size.width / 8;
        for (int r = 0; r < size.rows; ++r) {
            D* d = static_cast<D*>(dstPtr) + size_t(r) * 64;
            const X1* x1 = static_cast<const X1*>(px1) + size_t(r) * 64;
            for (int s = 0; s < steps; ++s) {
                const unsigned m = empty[size_t(r) * size_t(steps) + size_t(s)];
                for (int k = 0; k < 8; ++k)
                    if (m & (1u << k))
                        d[s * 8 + k] = Cvt<D>(x1[s * 8 + k]);
            }
        }
    }

    template <bool kFull, bool kInverted>
    void Run(void* dstPtr, const void* px1, const void* pa1, const void* px2, const void* pa2, const void* pb,
             PieceSize size) const
    {
        const float op = clampedOpacity;
        for (int r = 0; r < size.rows; ++r) {
            const size_t row = size_t(r) * 64;
            D* d = static_cast<D*>(dstPtr) + row;
            const X1* x1 = static_cast<const X1*>(px1) + row;
            const X1* a1 = static_cast<const X1*>(pa1) + row;
            const X2* x2 = static_cast<const X2*>(px2) + row;
            const A2* a2 = static_cast<const A2*>(pa2) + row;
            const float* b = static_cast<const float*>(pb) + row;
            for (int c = 0; c < size.width; ++c) {
                const float A1 = UnitF(a1[c]);
                float A2v = UnitF(a2[c]);
                if (!kFull)
                    A2v *= op;
                const float ao = (A2v + A1) - A2v * A1;
                if (ao == 0.0f) {
                    d[c] = Cvt<D>(x1[c]);
                    continue;
                }
                const float X1v = kInverted ? UnitF(Complement(x1[c])) : UnitF(x1[c]);
                const float X2v = kInverted ? UnitF(Complement(x2[c])) : UnitF(x2[c]);
                const float n = X2v * A2v * (1.0f - A1) + X1v * A1 * (1.0f - A2v) + b[c] * A1 * A2v;
                const D v = StoreRatio<D>(n, ao);
                d[c] = kInverted ? Complement(v) : v;
            }
        }
    }
};

BaseDataProcessing* CreateHSL_u8(int x1Type, int x2Type, int a2Type);
BaseDataProcessing* CreateHSL_u16(int x1Type, int x2Type, int a2Type);
BaseDataProcessing* CreateHSL_f32(int x1Type, int x2Type, int a2Type);

template <class D>
BaseDataProcessing* CreateHSLFor(int x1Type, int x2Type, int a2Type)
{
    return DispatchSampleType(x1Type, [&](auto a) -> BaseDataProcessing* {
        return DispatchSampleType(x2Type, [&](auto b) -> BaseDataProcessing* {
            return DispatchSampleType(a2Type, [&](auto c) -> BaseDataProcessing* {
                return new DataProcessingHSL<D, typename decltype(a)::type, typename decltype(b)::type,
                                             typename decltype(c)::type>();
            });
        });
    });
}

} // namespace Zorpa::DataStorage::Detail
