// The five-input interpolation template (included only by the Interp5*.cpp
// files, each of which instantiates the combinations of one destination
// type).
//
// Per pixel, with every value brought to the 16-bit scale (8-bit v * 257,
// float trunc(v * 65535 + 0.5) clamped to 0..65535), o the opacity on that
// scale and w = (t16 * o + 32767) div 65535:
//   t = 0 -> x1;  w = 65535 -> x2;  a2 = 0 -> x1;  a1 = 0 -> x2  (passed through)
//   P1, P2 = premultiplied colours on the 16-bit scale, each rounded in its
//            own type ((x a + 127) div 255 * 257 for 8-bit)
//   num = (P2 w + P1 (65535 - w) + 32767) div 65535
//   den = the interpolated alpha, at the precision the two layer types call
//         for (DenPrecision below)
//   r = min(num * 65535 div den, 65535), stored in the destination type.
// Every product and sum fits 32 bits (65535^2 + 32767 < 2^32).
//
// Traps:
//  - Float alphas above 0 can still be 0 on the working scale (below
//    1/131070, or 1/510 at 8-bit precision), so den can be 0 although neither
//    alpha is: the division is guarded and such a pixel takes the colour of
//    the layer with the larger weighted alpha.
//  - Float samples outside 0..1 are clamped onto the 16-bit scale instead of
//    wrapping, and so is the opacity; a float alpha is clamped to 0..1
//    before it multiplies its colour.
#pragma once

#include "datastorage/Simd.h"
#include "datastorage/kernels/Interp5Simd.h"
#include "datastorage/kernels/Processing.h"

#include <algorithm>

namespace Zorpa::DataStorage::Detail {

template <class T>
inline uint32_t To16(T v) noexcept;
template <>
inline uint32_t To16(uint8_t v) noexcept
{
    return v * 257u;
}
template <>
inline uint32_t To16(uint16_t v) noexcept
{
    return v;
}
template <>
inline uint32_t To16(float v) noexcept
{
    return FloatToU16(v);
}

template <class D>
inline D From16(uint32_t r) noexcept
{
    if constexpr (std::is_same<D, uint8_t>::value)
        return uint8_t((r + 127u) / 257u);
    else if constexpr (std::is_same<D, uint16_t>::value)
        return uint16_t(r);
    else
        return float(r) * kF65535;
}

// Colour times alpha on the 16-bit scale, rounded in the layer's own type.
inline uint32_t Premul16(uint8_t x, uint8_t a) noexcept { return ((uint32_t(x) * a + 127u) / 255u) * 257u; }
inline uint32_t Premul16(uint16_t x, uint16_t a) noexcept { return (uint32_t(x) * a + 32767u) / 65535u; }
// An alpha outside 0..1 is taken as its clamped value here too, as it is in
// the interpolated alpha, so the colour stays consistent with the weights.
inline uint32_t Premul16(float x, float a) noexcept { return FloatToU16(x * std::min(std::max(a, 0.0f), 1.0f)); }

// Precision of the interpolated alpha: 16-bit as soon as one layer is 16-bit,
// float when both are float, else 8-bit.
enum class DenPrecision { Bits8, Bits16, Float };
template <class T1, class T2>
constexpr DenPrecision DenPrecisionOf() noexcept
{
    if (std::is_same<T1, uint16_t>::value || std::is_same<T2, uint16_t>::value)
        return DenPrecision::Bits16;
    if (std::is_same<T1, float>::value && std::is_same<T2, float>::value)
        return DenPrecision::Float;
    return DenPrecision::Bits8;
}

inline uint32_t To8(uint8_t v) noexcept { return v; }
inline uint32_t To8(float v) noexcept { return FloatToU8(v); }
inline uint32_t To8(uint16_t v) noexcept
{
    return U16ToU8(v); // never used: a 16-bit layer selects 16-bit precision
}

template <class T1, class T2>
inline uint32_t Den16(T1 a1, T2 a2, uint32_t w) noexcept
{
    constexpr DenPrecision p = DenPrecisionOf<T1, T2>();
    if constexpr (p == DenPrecision::Bits8) {
        const uint32_t f = (w + 127u) / 257u;
        return (((255u - f) * To8(a1) + f * To8(a2) + 127u) / 255u) * 257u;
    } else if constexpr (p == DenPrecision::Bits16) {
        return (w * To16(a2) + To16(a1) * (65535u - w) + 32767u) / 65535u;
    } else {
        const float h = float(w) * kF65535;
        return FloatToU16((1.0f - h) * a1 + h * a2);
    }
}

template <class T>
inline double Unit(T v) noexcept
{
    return double(v) / double(SampleTraits<T>::kMaxInt);
}

template <class D, class T1, class T2, class TT>
inline D Ipol5Pixel(T1 x1, T1 a1, T2 x2, T2 a2, TT t, uint32_t o) noexcept
{
    if (IsZeroSample(t))
        return Cvt<D>(x1);
    const uint32_t w = (To16(t) * o + 32767u) / 65535u;
    if (w == 65535u)
        return Cvt<D>(x2);
    if (IsZeroSample(a2))
        return Cvt<D>(x1);
    if (IsZeroSample(a1))
        return Cvt<D>(x2);
    const uint32_t p1 = Premul16(x1, a1), p2 = Premul16(x2, a2);
    const uint32_t num = (p2 * w + p1 * (65535u - w) + 32767u) / 65535u;
    const uint32_t den = Den16(a1, a2, w);
    if (den == 0) {
        // Both weighted alphas vanish on the working scale: no defined
        // quotient. Take the layer that carries more of the weight.
        const double k = double(w) / 65535.0;
        return k * Unit(a2) > (1.0 - k) * Unit(a1) ? Cvt<D>(x2) : Cvt<D>(x1);
    }
    const uint32_t r = std::min<uint32_t>(num * 65535u / den, 65535u);
    return From16<D>(r);
}

template <class D, class T1, class T2, class TT>
class DataProcessing_ipol5 final : public BaseDataProcessing
{
public:
    DataProcessing_ipol5() noexcept : BaseDataProcessing(1.0f) {}

    int GetArgType(int i) const override
    {
        switch (i) {
        case 0: return SampleTraits<D>::kType;
        case 1:
        case 2: return SampleTraits<T1>::kType;
        case 3:
        case 4: return SampleTraits<T2>::kType;
        case 5: return SampleTraits<TT>::kType;
        default: return 0;
        }
    }

    // The vector rows and the scalar tail store each element of the piece.
    bool StoresWholePiece() const override { return true; }

    int ClassifyUniform(const void* ux1, const void* ua1, const void* ux2, const void* ua2, const void* ut) override
    {
        if (ut) {
            const TT t = *static_cast<const TT*>(ut);
            if (IsZeroSample(t))
                return 1;
            if (IsFullSample(t) && opacity == 1.0f)
                return 3;
        }
        if (ua2 && IsZeroSample(*static_cast<const T2*>(ua2)))
            return 1;
        if (ua1 && IsZeroSample(*static_cast<const T1*>(ua1)))
            return 3;
        if (!ux1)
            return kClassifyCompute;
        if (ux2 && Cvt<D>(*static_cast<const T1*>(ux1)) == Cvt<D>(*static_cast<const T2*>(ux2)))
            return 1;
        if (ua1 && ux2 && ua2 && ut)
            return kClassifyOneValue;
        return kClassifyCompute;
    }

    // One integer type for colours, alphas and result, integer weights: the
    // vector rows (16, 8 or 4 pixels a step) and the scalar tail.
    static constexpr bool kVector = std::is_integral<D>::value && std::is_same<D, T1>::value &&
                                    std::is_same<D, T2>::value && std::is_integral<TT>::value;

    // On AVX-512 and AVX2, colour channels of one piece that share the
    // alphas and the weights run the pixels' shared terms once for all
    // channels, sixteen or eight pixels a step; the rest of each row goes
    // channel by channel as in ProcessTile. Each channel stores what
    // ProcessTile stores for it.
    bool ProcessTileChannels(void* const* dst, const void* const* x1, const void* a1, const void* const* x2,
                             const void* a2, const void* const* t, int count, PieceSize size, int tile) override
    {
        if constexpr (kVector) {
            const int level = GetSimdLevel();
            if (!t || count < 2 || count > 4 || level < kSimdAvx2)
                return false;
            for (int c = 1; c < count; ++c)
                if (t[c] != t[0])
                    return false;
            const uint32_t o = OpacityIn<uint16_t>(opacity != opacity ? 0.0f : opacity);
            const int widest = size.width & (level >= kSimdAvx512 ? ~15 : ~7);
            // 8-bit colours whose piece starts with a row of one weight (the
            // compositor's fades by a uniform weight): the table of that
            // weight's results over full alphas, for the rows' 64-pixel
            // steps that have that weight and full alphas.
            alignas(64) uint8_t table[512];
            const uint8_t* fullAlphaTable = nullptr;
            const TT t0 = *static_cast<const TT*>(t[0]);
            if constexpr (sizeof(D) == 1) {
                if (level >= kSimdAvx512 && widest >= 64) {
                    const TT* first = static_cast<const TT*>(t[0]);
                    if (std::all_of(first, first + 64, [t0](TT v) { return v == t0; })) {
                        Ipol5FullAlphaTable8((To16(t0) * o + 32767u) / 65535u, table);
                        fullAlphaTable = table;
                    }
                }
            }
            for (int r = 0; r < size.rows; ++r) {
                const size_t row = size_t(r) * 64;
                D* d[4];
                const T1* p1[4];
                const T2* p2[4];
                for (int c = 0; c < count; ++c) {
                    d[c] = static_cast<D*>(dst[c]) + row;
                    p1[c] = static_cast<const T1*>(x1[c]) + row;
                    p2[c] = static_cast<const T2*>(x2[c]) + row;
                }
                const T1* pa1 = static_cast<const T1*>(a1) + row;
                const T2* pa2 = static_cast<const T2*>(a2) + row;
                const TT* pt = static_cast<const TT*>(t[0]) + row;
                if (widest > 0 && level >= kSimdAvx512)
                    Ipol5ChannelRowsAvx512<D, TT>(count, d, p1, pa1, p2, pa2, pt, o, widest, fullAlphaTable, t0);
                else if (widest > 0)
                    Ipol5ChannelRowsAvx2<D, TT>(count, d, p1, pa1, p2, pa2, pt, o, widest);
            }
            if (widest < size.width) {
                for (int c = 0; c < count; ++c) {
                    const PieceSize rest{size.width - widest, size.rows};
                    ProcessTile(static_cast<D*>(dst[c]) + widest, static_cast<const T1*>(x1[c]) + widest,
                                static_cast<const T1*>(a1) + widest, static_cast<const T2*>(x2[c]) + widest,
                                static_cast<const T2*>(a2) + widest, static_cast<const TT*>(t[0]) + widest, rest, tile);
                }
            }
            return true;
        }
        return false;
    }

    void ProcessTile(void* dstPtr, const void* px1, const void* pa1, const void* px2, const void* pa2, const void* pt,
                     PieceSize size, int) override
    {
        const uint32_t o = OpacityIn<uint16_t>(opacity != opacity ? 0.0f : opacity);
        int vector = 0, wide = 0, widest = 0;
        if constexpr (kVector) {
            if (GetSimdLevel() >= kSimdSse41)
                vector = size.width & ~3;
            if (GetSimdLevel() >= kSimdAvx2)
                wide = size.width & ~7;
            if (GetSimdLevel() >= kSimdAvx512)
                widest = size.width & ~15;
        }
        for (int r = 0; r < size.rows; ++r) {
            const size_t row = size_t(r) * 64;
            D* d = static_cast<D*>(dstPtr) + row;
            const T1* x1 = static_cast<const T1*>(px1) + row;
            const T1* a1 = static_cast<const T1*>(pa1) + row;
            const T2* x2 = static_cast<const T2*>(px2) + row;
            const T2* a2 = static_cast<const T2*>(pa2) + row;
            const TT* t = static_cast<const TT*>(pt) + row;
            if constexpr (kVector) {
                if (widest > 0)
                    Ipol5RowAvx512<D, TT>(d, x1, a1, x2, a2, t, o, widest);
                if (wide > widest)
                    Ipol5RowAvx2<D, TT>(d + widest, x1 + widest, a1 + widest, x2 + widest, a2 + widest, t + widest, o,
                                        wide - widest);
                if (vector > wide)
                    Ipol5RowSse41<D, TT>(d + wide, x1 + wide, a1 + wide, x2 + wide, a2 + wide, t + wide, o,
                                         vector - wide);
            }
            for (int c = vector; c < size.width; ++c)
                d[c] = Ipol5Pixel<D>(x1[c], a1[c], x2[c], a2[c], t[c], o);
        }
    }
};

// One creator per destination type, each in its own file.
BaseDataProcessing* CreateIpol5_u8(int firstType, int secondType, int weightType);
BaseDataProcessing* CreateIpol5_u16(int firstType, int secondType, int weightType);
BaseDataProcessing* CreateIpol5_f32(int firstType, int secondType, int weightType);

template <class D>
BaseDataProcessing* CreateIpol5For(int firstType, int secondType, int weightType)
{
    return DispatchSampleType(firstType, [&](auto a) -> BaseDataProcessing* {
        return DispatchSampleType(secondType, [&](auto b) -> BaseDataProcessing* {
            return DispatchSampleType(weightType, [&](auto c) -> BaseDataProcessing* {
                return new DataProcessing_ipol5<D, typename decltype(a)::type, typename decltype(b)::type,
                                                typename decltype(c)::type>();
            });
        });
    });
}

} // namespace Zorpa::DataStorage::Detail
