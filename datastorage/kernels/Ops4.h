// The four-argument pixel operations: mul3 (dst = x1 * x2 * x3) and ipol3
// (dst = x1 + (x2 - x1) * t * opacity), class templates over the sample
// types of their four arguments.
//
// Types: W = WorkType<x1, x2, third source> holds products and the clamped
// opacity; the interpolation type I = WorkType<x1, x2> holds the
// interpolations of the full-opacity and uniform-factor modes. So with an
// 8-bit W and float x1, x2 the general mode interpolates on the 1/255 grid
// while modes 1 and 2 interpolate in float: on purpose, not a slip.
//
// ipol3 modes (chosen by ClassifyUniform for the next ProcessTile, which
// resets it to 0):
//   0 general          k = W(o) * W(t) per element, lerp in W
//   1 full opacity     k = I(t) per element, lerp in I
//   2 uniform factor   k = I(W(o) * W(t[0])) once, lerp in I
// A float factor outside 0..1 extrapolates; integer factors cannot.
#pragma once

#include "datastorage/kernels/OpsRows.h"
#include "datastorage/kernels/OpsRowsAvx2.h"
#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage {

template <class D, class A, class B, class C>
class DataProcessing_mul3 : public BaseDataProcessing
{
public:
    static ProcessingPtr Create(int dstType, int x1Type, int x2Type, int x3Type);

    int GetArgType(int i) const override { return ArgTypeOf<D, A, B, C>(i); }
    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;

    int ClassifyUniform(const void* u1, const void* u2, const void* u3) override
    {
        if (u1 && IsZeroSample(*static_cast<const A*>(u1)))
            return 1;
        if (u2 && IsZeroSample(*static_cast<const B*>(u2)))
            return 2;
        if (u3 && IsZeroSample(*static_cast<const C*>(u3)))
            return 3;
        return (u1 && u2 && u3) ? kClassifyOneValue : kClassifyCompute;
    }

    void ProcessTile(void* dst, const void* s1, const void* s2, const void* s3, PieceSize size, int) override
    {
        auto* d = static_cast<D*>(dst);
        const auto* a = static_cast<const A*>(s1);
        const auto* b = static_cast<const B*>(s2);
        const auto* c = static_cast<const C*>(s3);
        if (UseSseRows(size)) {
            Detail::SseMul3Rows<D, A, B, C>(size, d, a, b, c);
            return;
        }
        using W = WorkType<A, B, C>;
        for (int y = 0; y < size.rows; ++y, d += 64, a += 64, b += 64, c += 64)
            for (int x = 0; x < size.width; ++x)
                d[x] = Cvt<D>(Product(Cvt<W>(a[x]), Cvt<W>(b[x]), Cvt<W>(c[x])));
    }

private:
    // 8-bit: one rounding step with the divisor 255^2; the addend is
    // 127 * 254 = 32258, not half of 65025.
    static uint8_t Product(uint8_t a, uint8_t b, uint8_t c) { return uint8_t((uint32_t(a) * b * c + 32258u) / 65025u); }
    static uint16_t Product(uint16_t a, uint16_t b, uint16_t c) { return MulW(MulW(a, b), c); }
    static float Product(float a, float b, float c) { return (a * b) * c; }
};

template <class D, class A, class B, class T>
class DataProcessing_ipol3 : public BaseDataProcessing
{
public:
    using W = WorkType<A, B, T>;
    using I = WorkType<A, B>;

    static ProcessingPtr Create(int dstType, int x1Type, int x2Type, int tType);

    DataProcessing_ipol3() : BaseDataProcessing(1.0f) {}

    int GetArgType(int i) const override { return ArgTypeOf<D, A, B, T>(i); }
    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;

    void SetOpacity(float value) override
    {
        opacity = value;
        clampedOpacity = OpacityIn<W>(value);
    }
    bool IsNoOp() const override { return clampedOpacity == W(0) || clampedOpacity == SampleTraits<W>::Max(); }
    // Every mode of Interpolate stores each element of its piece.
    bool StoresWholePiece() const override { return true; }

    int ClassifyUniform(const void* ux1, const void* ux2, const void* ut) override
    {
        const W o = clampedOpacity;
        const bool full = (o == SampleTraits<W>::Max());
        if (o == W(0))
            return 1;
        if (ut) {
            const T t = *static_cast<const T*>(ut);
            if (IsZeroSample(t))
                return 1;
            if (IsFullSample(t) && full)
                return 2;
            mode = 2;
            return (ux1 && ux2) ? kClassifyOneValue : kClassifyCompute;
        }
        mode = full ? 1 : 0;
        return kClassifyCompute;
    }

    void ProcessTile(void* dst, const void* s1, const void* s2, const void* s3, PieceSize size, int) override
    {
        const int m = mode;
        mode = 0;
        Interpolate(m, clampedOpacity, static_cast<D*>(dst), static_cast<const A*>(s1), static_cast<const B*>(s2),
                    static_cast<const T*>(s3), size);
    }

    // The three interpolation loops, shared with the normal blend's
    // opaque-backdrop modes (t is then the layer alpha).
    static void Interpolate(int m, W o, D* d, const A* a, const B* b, const T* t, PieceSize size)
    {
        switch (m) {
        case 1:
            if (UseSseRows(size)) {
                Detail::SseLerpRows<D, A, B, T>(size, d, a, b, t);
                return;
            }
            for (int y = 0; y < size.rows; ++y, d += 64, a += 64, b += 64, t += 64)
                for (int x = 0; x < size.width; ++x)
                    d[x] = Cvt<D>(LerpW(Cvt<I>(a[x]), Cvt<I>(b[x]), Cvt<I>(t[x])));
            return;
        case 2: {
            const I k = Cvt<I>(MulW(o, Cvt<W>(t[0])));
            if (UseSseRows(size)) {
                Detail::SseLerpConstRows<D, A, B>(size, k, d, a, b);
                return;
            }
            for (int y = 0; y < size.rows; ++y, d += 64, a += 64, b += 64)
                for (int x = 0; x < size.width; ++x)
                    d[x] = Cvt<D>(LerpW(Cvt<I>(a[x]), Cvt<I>(b[x]), k));
            return;
        }
        default:
            if (UseSseRows(size)) {
                if constexpr (std::is_integral<W>::value && std::is_same<D, W>::value && std::is_same<A, W>::value &&
                              std::is_same<B, W>::value && std::is_same<T, W>::value) {
                    if (GetSimdLevel() >= kSimdAvx512) {
                        Detail::LerpScaledRowsAvx512<W>(size.width, size.rows, o, d, a, b, t);
                        return;
                    }
                    if (GetSimdLevel() >= kSimdAvx2) {
                        Detail::LerpScaledRowsAvx2<W>(size.width, size.rows, o, d, a, b, t);
                        return;
                    }
                }
                Detail::SseLerpScaledRows<D, A, B, T>(size, o, d, a, b, t);
                return;
            }
            for (int y = 0; y < size.rows; ++y, d += 64, a += 64, b += 64, t += 64)
                for (int x = 0; x < size.width; ++x)
                    d[x] = Cvt<D>(LerpW(Cvt<W>(a[x]), Cvt<W>(b[x]), MulW(o, Cvt<W>(t[x]))));
            return;
        }
    }

    W clampedOpacity = SampleTraits<W>::Max();
    int32_t mode = 0;
};

} // namespace Zorpa::DataStorage
