// The three-argument pixel operations over (destination, x1, x2): mul,
// invert_mul, copy_not_zero and alpha_blend (the union of two coverages).
//
// Each is a class template over the three sample types (uint8_t, uint16_t,
// float); the factories and their explicit instantiations live in one .cpp
// per operation so that a change to one does not rebuild the others.
//
// Arithmetic (D destination, A x1, B x2, W = WorkType<A, B>):
//   mul          dst = D(W(x1) * W(x2))           rounded integer products
//   invert_mul   dst = D(W(x1) * W(~x2))          ~ = complement in B
//   copy_not_zero dst = D(x1) where mask != 0     (NaN counts as not zero)
//   alpha_blend  dst = out(b + a - b * a)          a = n(x1), b = n(x2) * c
// Float samples stored into 8/16-bit working or destination types are
// clamped to the scale (1.5 -> 255), never wrapped.
#pragma once

#include "datastorage/kernels/OpsRows.h"
#include "datastorage/kernels/OpsRowsAvx2.h"
#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage {

template <class D, class A, class B>
class DataProcessing_mul : public BaseDataProcessing
{
public:
    static ProcessingPtr Create(int dstType, int x1Type, int x2Type);

    int GetArgType(int i) const override { return ArgTypeOf<D, A, B>(i); }
    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;
    // Every element of the piece is stored (both row forms).
    bool StoresWholePiece() const override { return true; }

    int ClassifyUniform(const void* u1, const void* u2) override
    {
        if (u1 && IsZeroSample(*static_cast<const A*>(u1)))
            return 1;
        if (u2 && IsZeroSample(*static_cast<const B*>(u2)))
            return 2;
        return (u1 && u2) ? kClassifyOneValue : kClassifyCompute;
    }

    void ProcessTile(void* dst, const void* s1, const void* s2, PieceSize size, int) override
    {
        auto* d = static_cast<D*>(dst);
        const auto* a = static_cast<const A*>(s1);
        const auto* b = static_cast<const B*>(s2);
        if (UseSseRows(size)) {
            Detail::SseMulRows<D, A, B>(size, d, a, b);
            return;
        }
        using W = WorkType<A, B>;
        for (int y = 0; y < size.rows; ++y, d += 64, a += 64, b += 64)
            for (int x = 0; x < size.width; ++x)
                d[x] = Cvt<D>(MulW(Cvt<W>(a[x]), Cvt<W>(b[x])));
    }
};

template <class D, class A, class B>
class DataProcessing_invert_mul : public BaseDataProcessing
{
public:
    static ProcessingPtr Create(int dstType, int x1Type, int x2Type);

    int GetArgType(int i) const override { return ArgTypeOf<D, A, B>(i); }
    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;

    int ClassifyUniform(const void* u1, const void* u2) override
    {
        if (u1 && IsZeroSample(*static_cast<const A*>(u1)))
            return 1;
        if (u2) {
            const B q = *static_cast<const B*>(u2);
            if (IsZeroSample(q))
                return 1;
            if (IsFullSample(q))
                return kClassifyOneValue; // zero everywhere
        }
        return (u1 && u2) ? kClassifyOneValue : kClassifyCompute;
    }

    void ProcessTile(void* dst, const void* s1, const void* s2, PieceSize size, int) override
    {
        auto* d = static_cast<D*>(dst);
        const auto* a = static_cast<const A*>(s1);
        const auto* b = static_cast<const B*>(s2);
        if (UseSseRows(size)) {
            Detail::SseInvertMulRows<D, A, B>(size, d, a, b);
            return;
        }
        using W = WorkType<A, B>;
        for (int y = 0; y < size.rows; ++y, d += 64, a += 64, b += 64)
            for (int x = 0; x < size.width; ++x)
                d[x] = Cvt<D>(MulW(Cvt<W>(a[x]), Cvt<W>(Complement(b[x]))));
    }
};

template <class D, class A, class M>
class DataProcessing_copy_not_zero : public BaseDataProcessing
{
public:
    static ProcessingPtr Create(int dstType, int x1Type, int maskType);

    int GetArgType(int i) const override { return ArgTypeOf<D, A, M>(i); }
    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;

    int ClassifyUniform(const void*, const void* u2) override
    {
        if (!u2)
            return kClassifyCompute;
        return IsZeroSample(*static_cast<const M*>(u2)) ? kClassifyKeep : 1;
    }

    void ProcessTile(void* dst, const void* s1, const void* s2, PieceSize size, int) override
    {
        auto* d = static_cast<D*>(dst);
        const auto* a = static_cast<const A*>(s1);
        const auto* m = static_cast<const M*>(s2);
        for (int y = 0; y < size.rows; ++y, d += 64, a += 64, m += 64)
            for (int x = 0; x < size.width; ++x)
                if (!IsZeroSample(m[x]))
                    d[x] = Cvt<D>(a[x]);
    }
};

template <class D, class A, class B>
class DataProcessing_alpha_blend : public BaseDataProcessing
{
public:
    static ProcessingPtr Create(int dstType, int x1Type, int x2Type);

    DataProcessing_alpha_blend() : BaseDataProcessing(1.0f) {}

    int GetArgType(int i) const override { return ArgTypeOf<D, A, B>(i); }
    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;

    void SetOpacity(float value) override
    {
        opacity = value;
        clampedOpacity = ClampOpacity(value);
    }
    bool IsNoOp() const override { return clampedOpacity == 0.0f || clampedOpacity == 1.0f; }
    // Every mode stores each element of its piece.
    bool StoresWholePiece() const override { return true; }

    // x2's value q scaled by the opacity in x2's own type.
    B Scaled(B q) const { return MulW(OpacityIn<B>(clampedOpacity), q); }

    int ClassifyUniform(const void* u1, const void* u2) override
    {
        const float c = clampedOpacity;
        if (c == 0.0f)
            return 1;
        if (u1) {
            const A p = *static_cast<const A*>(u1);
            if (IsFullSample(p))
                return 1;
            if (IsZeroSample(p)) {
                if (u2) {
                    const B q = *static_cast<const B*>(u2);
                    if (Scaled(q) == q)
                        return 2;
                    mode = 3;
                    return kClassifyOneValue;
                }
                mode = 4;
                return kClassifyCompute;
            }
        }
        if (!u2) {
            mode = (c == 1.0f) ? 2 : 0;
            return kClassifyCompute;
        }
        const B q = *static_cast<const B*>(u2);
        if (IsZeroSample(q))
            return 1;
        if (IsFullSample(q) && c == 1.0f)
            return 2;
        mode = 1;
        return u1 ? kClassifyOneValue : kClassifyCompute;
    }

    void ProcessTile(void* dst, const void* s1, const void* s2, PieceSize size, int) override
    {
        auto* d = static_cast<D*>(dst);
        const auto* a = static_cast<const A*>(s1);
        const auto* b = static_cast<const B*>(s2);
        const int m = mode;
        mode = 0;
        const float c = clampedOpacity;
        switch (m) {
        case 1: {
            // Uniform x2: scale it once in its own type, then the union.
            const float bu = Cvt<float>(Scaled(b[0]));
            if (UseSseRows(size)) {
                Detail::SseAlphaUnionConstRows<D, A>(size, bu, d, a);
                return;
            }
            for (int y = 0; y < size.rows; ++y, d += 64, a += 64)
                for (int x = 0; x < size.width; ++x) {
                    const float au = Cvt<float>(a[x]);
                    d[x] = Cvt<D>(bu + au - bu * au);
                }
            return;
        }
        case 3: d[0] = Cvt<D>(Scaled(b[0])); return;
        case 4: {
            const B k = OpacityIn<B>(c);
            if (UseSseRows(size)) {
                if constexpr (std::is_same<D, uint8_t>::value && std::is_same<B, uint8_t>::value) {
                    if (GetSimdLevel() >= kSimdAvx512) {
                        Detail::ScaleRows8Avx512(size.width, size.rows, k, d, b);
                        return;
                    }
                }
                if constexpr (std::is_same<D, uint16_t>::value && std::is_same<B, uint16_t>::value) {
                    if (GetSimdLevel() >= kSimdAvx512) {
                        Detail::ScaleRows16Avx512(size.width, size.rows, k, d, b);
                        return;
                    }
                    if (GetSimdLevel() >= kSimdAvx2) {
                        Detail::ScaleRows16Avx2(size.width, size.rows, k, d, b);
                        return;
                    }
                }
                Detail::SseScaleRows<D, B>(size, k, d, b);
                return;
            }
            for (int y = 0; y < size.rows; ++y, d += 64, b += 64)
                for (int x = 0; x < size.width; ++x)
                    d[x] = Cvt<D>(MulW(k, b[x]));
            return;
        }
        default: {
            // Modes 0 and 2: with c = 1 the product b * c is b itself.
            const float cc = (m == 2) ? 1.0f : c;
            if (UseSseRows(size)) {
                Detail::SseAlphaUnionRows<D, A, B>(size, cc, d, a, b);
                return;
            }
            for (int y = 0; y < size.rows; ++y, d += 64, a += 64, b += 64)
                for (int x = 0; x < size.width; ++x) {
                    const float bu = Cvt<float>(b[x]) * cc;
                    const float au = Cvt<float>(a[x]);
                    d[x] = Cvt<D>(bu + au - bu * au);
                }
            return;
        }
        }
    }

    float clampedOpacity = 1.0f;
    int32_t mode = 0;
};

} // namespace Zorpa::DataStorage
