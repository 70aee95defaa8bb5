// The normal blend: lays a layer (x2 with alpha a2, scaled by the opacity)
// over a backdrop (x1 with alpha a1) and writes the un-premultiplied colour
// to the destination, one channel at a time. Alphas are combined elsewhere
// (alpha_blend).
//
// Per element, in single precision (u = unit value of a sample):
//   ae = effective layer alpha (a2u * c, or one value for a uniform a2)
//   ao = (ae + a1u) - ae * a1u
//   ao == 0: dst = x1 by the element rule (no division, no trip through
//            the unit value)
//   else     dst = out((((x1u * a1u) * (1 - ae)) + x2u * ae) / ao)
// The quotient is not limited: for samples within their scale n <= ao up to
// rounding, and float samples above 1 keep their excess in a float
// destination (integer destinations clamp). NaN gives NaN, stored as 0 in
// integer destinations.
//
// Under an opaque backdrop (a1 uniformly at its maximum) ao is 1 and the
// blend is ipol3 with t = a2: modes 3, 4 and 5 run ipol3's modes 1, 2 and 0.
#pragma once

#include "datastorage/kernels/NormalBlendAvx2.h"
#include "datastorage/kernels/Ops4.h"

namespace Zorpa::DataStorage {

template <class D, class X, class B, class T>
class DataProcessing_blend : public BaseDataProcessing
{
public:
    using W = WorkType<X, B, T>;
    using Ipol = DataProcessing_ipol3<D, X, B, T>;

    // Types of destination, x1 (and a1), x2 and a2.
    static ProcessingPtr Create(int dstType, int x1Type, int x2Type, int a2Type);

    DataProcessing_blend() : BaseDataProcessing(1.0f) {}

    int GetArgType(int i) const override { return ArgTypeOf<D, X, X, B, T>(i); }
    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;

    void SetOpacity(float value) override
    {
        opacity = value;
        clampedOpacity = OpacityIn<W>(value);
    }
    bool IsNoOp() const override { return clampedOpacity == W(0) || clampedOpacity == SampleTraits<W>::Max(); }
    // Every mode (the interpolations of ipol3 included) stores each element
    // of its piece.
    bool StoresWholePiece() const override { return true; }

    int ClassifyUniform(const void* ux1, const void* ua1, const void* ux2, const void* ua2) override
    {
        const W o = clampedOpacity;
        const bool full = (o == SampleTraits<W>::Max());
        if (o == W(0))
            return 1;
        if (ua1) {
            const X a1 = *static_cast<const X*>(ua1);
            if (IsZeroSample(a1))
                return 3; // nothing under the layer: its colour shows whatever its alpha
            if (IsFullSample(a1)) {
                if (ua2) {
                    const T a2 = *static_cast<const T*>(ua2);
                    if (IsZeroSample(a2))
                        return 1;
                    if (IsFullSample(a2) && full)
                        return 3;
                    mode = 4;
                    return (ux1 && ux2) ? kClassifyOneValue : kClassifyCompute;
                }
                mode = full ? 3 : 5;
                return kClassifyCompute;
            }
        }
        if (ua2) {
            const T a2 = *static_cast<const T*>(ua2);
            if (IsZeroSample(a2))
                return 1;
            if (IsFullSample(a2) && full)
                return 3;
            mode = 1;
            return (ux1 && ua1 && ux2) ? kClassifyOneValue : kClassifyCompute;
        }
        mode = full ? 2 : 0;
        return kClassifyCompute;
    }

    void ProcessTile(void* dst, const void* s1, const void* s2, const void* s3, const void* s4, PieceSize size,
                     int) override
    {
        const int m = mode;
        mode = 0;
        auto* d = static_cast<D*>(dst);
        const auto* x1 = static_cast<const X*>(s1);
        const auto* a1 = static_cast<const X*>(s2);
        const auto* x2 = static_cast<const B*>(s3);
        const auto* a2 = static_cast<const T*>(s4);
        switch (m) {
        case 3: Ipol::Interpolate(1, clampedOpacity, d, x1, x2, a2, size); return;
        case 4: Ipol::Interpolate(2, clampedOpacity, d, x1, x2, a2, size); return;
        case 5: Ipol::Interpolate(0, clampedOpacity, d, x1, x2, a2, size); return;
        case 1: {
            const float c = ClampOpacity(opacity);
            const float ae = Cvt<float>(MulW(OpacityIn<T>(c), a2[0]));
            if (UseSseRows(size)) {
                if constexpr (kAllBytes) {
                    if (GetSimdLevel() >= kSimdAvx2) {
                        Detail::Avx2NormalBlendConstRows8(size.width, size.rows, ae, d, x1, a1, x2);
                        return;
                    }
                }
                Detail::SseNormalBlendConstRows<D, X, B>(size, ae, d, x1, a1, x2);
                return;
            }
            for (int y = 0; y < size.rows; ++y, d += 64, x1 += 64, a1 += 64, x2 += 64)
                for (int x = 0; x < size.width; ++x)
                    d[x] = Composite(x1[x], a1[x], x2[x], ae);
            return;
        }
        default: {
            // Mode 2 is mode 0 with c = 1 (a2u * 1 is a2u exactly).
            const float c = (m == 2) ? 1.0f : ClampOpacity(opacity);
            if (UseSseRows(size)) {
                if constexpr (kAllBytes) {
                    if (GetSimdLevel() >= kSimdAvx2) {
                        Detail::Avx2NormalBlendRows8(size.width, size.rows, c, d, x1, a1, x2, a2);
                        return;
                    }
                }
                Detail::SseNormalBlendRows<D, X, B, T>(size, c, d, x1, a1, x2, a2);
                return;
            }
            for (int y = 0; y < size.rows; ++y, d += 64, x1 += 64, a1 += 64, x2 += 64, a2 += 64)
                for (int x = 0; x < size.width; ++x)
                    d[x] = Composite(x1[x], a1[x], x2[x], Cvt<float>(a2[x]) * c);
            return;
        }
        }
    }

    static D Composite(X x1, X a1, B x2, float ae)
    {
        const float a1u = Cvt<float>(a1);
        const float ao = (ae + a1u) - ae * a1u;
        if (ao == 0.0f)
            return Cvt<D>(x1);
        const float n = ((Cvt<float>(x1) * a1u) * (1.0f - ae)) + Cvt<float>(x2) * ae;
        return Cvt<D>(n / ao);
    }

    W clampedOpacity = SampleTraits<W>::Max();
    int32_t mode = 0;
    // 8-bit samples throughout: the rows run eight lanes wide on AVX2.
    static constexpr bool kAllBytes = std::is_same<D, uint8_t>::value && std::is_same<X, uint8_t>::value &&
                                      std::is_same<B, uint8_t>::value && std::is_same<T, uint8_t>::value;
};

} // namespace Zorpa::DataStorage
