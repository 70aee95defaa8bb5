// Invert and alpha dissolve: the class templates, their scalar loops and
// their factories. See InvertDissolve.h for what they compute.
#include "datastorage/kernels/InvertDissolve.h"

#include "datastorage/kernels/InvertDissolveSimd.h"

namespace Zorpa::DataStorage {

namespace {

template <class D, class S>
class DataProcessing_invert final : public BaseDataProcessing
{
public:
    DataProcessing_invert() noexcept : BaseDataProcessing(0.0f) {}

    int GetArgType(int i) const override
    {
        return i == 0 ? SampleTraits<D>::kType : i == 1 ? SampleTraits<S>::kType : 0;
    }

    // A uniform source inverts to one value.
    int ClassifyUniform(const void* u1) override { return u1 ? kClassifyOneValue : kClassifyCompute; }

    void ProcessTile(void* dstPtr, const void* srcPtr, PieceSize size, int) override
    {
        D* dst = static_cast<D*>(dstPtr);
        const S* src = static_cast<const S*>(srcPtr);
        if (UseSseRows(size)) {
            Detail::InvertRowsSse41<D, S>(dst, src, size);
            return;
        }
        for (int r = 0; r < size.rows; ++r) {
            D* d = dst + size_t(r) * 64;
            const S* s = src + size_t(r) * 64;
            for (int x = 0; x < size.width; ++x)
                d[x] = Cvt<D>(Complement(s[x]));
        }
    }
};

// The alpha on the 16-bit scale with the typed opacity o applied. Float
// alphas are clamped into 0..65535: an alpha above 1 (or below 0) must not
// wrap into a small (large) value.
inline uint32_t DissolveAlpha(uint8_t v, uint8_t o) noexcept
{
    return o == 255 ? v * 257u : ((uint32_t(v) * o + 127u) / 255u) * 257u;
}
inline uint32_t DissolveAlpha(uint16_t v, uint16_t o) noexcept
{
    return o == 65535 ? v : (uint32_t(o) * v + 32767u) / 65535u;
}
inline uint32_t DissolveAlpha(float v, float o) noexcept { return o == 1.0f ? FloatToU16(v) : FloatToU16(v * o); }

template <class D, class S>
class DataProcessing_alpha_dissolve final : public BaseDataProcessing
{
public:
    // Seed 0 keeps the default seed 1.
    explicit DataProcessing_alpha_dissolve(int s) noexcept : BaseDataProcessing(0.0f), seed(s != 0 ? s : 1) {}

    void SetOpacity(float value) override
    {
        opacity = value;
        typedOpacity = OpacityIn<S>(value != value ? 0.0f : value);
    }
    int GetArgType(int i) const override
    {
        return i == 0 ? SampleTraits<D>::kType : i == 1 ? SampleTraits<S>::kType : 0;
    }
    bool IsNoOp() const override { return IsZeroSample(typedOpacity); }

    // 0 stays 0 and a full alpha at full opacity stays full: the piece is a
    // copy of the source. At opacity 0 everything becomes 0.
    int ClassifyUniform(const void* u1) override
    {
        if (u1) {
            const S v = *static_cast<const S*>(u1);
            if (IsZeroSample(v) || (IsFullSample(v) && IsFullSample(typedOpacity)))
                return 1;
        }
        return IsZeroSample(typedOpacity) ? kClassifyOneValue : kClassifyCompute;
    }

    void ProcessTile(void* dstPtr, const void* srcPtr, PieceSize size, int tileNumber) override
    {
        D* dst = static_cast<D*>(dstPtr);
        const S* src = static_cast<const S*>(srcPtr);
        const S o = typedOpacity;
        const D full = SampleTraits<D>::Max();
        for (int r = 0; r < size.rows; ++r) {
            D* d = dst + size_t(r) * 64;
            const S* s = src + size_t(r) * 64;
            for (int c = 0; c < size.width; ++c) {
                const uint32_t a = DissolveAlpha(s[c], o);
                // A zero alpha never passes, even against a zero threshold.
                d[c] = (a != 0 && a >= DissolveThreshold(tileNumber, seed, size.rows, r, c)) ? full : D(0);
            }
        }
    }

    int seed = 1;
    S typedOpacity = S(0);
};

template <template <class, class> class Op, class... Args>
BaseDataProcessing* CreateTwoArg(int dstType, int srcType, Args... args)
{
    return DispatchSampleType(dstType, [&](auto d) -> BaseDataProcessing* {
        using D = typename decltype(d)::type;
        return DispatchSampleType(srcType, [&](auto s) -> BaseDataProcessing* {
            using S = typename decltype(s)::type;
            return new Op<D, S>(args...);
        });
    });
}

} // namespace

uint16_t DissolveThreshold(int tile, int seed, int rows, int r, int c) noexcept
{
    // Wrapping 32-bit arithmetic on unsigned values; the remainders are taken
    // of the two's-complement (signed) reading, truncated toward zero.
    const uint32_t e = uint32_t(rows - r) + uint32_t(c);
    const uint32_t m = uint32_t(int32_t(e) % 67);
    const uint32_t s = (uint32_t(tile) + 1u) * uint32_t(seed);
    const uint32_t c1 = uint32_t(c) + 1u;
    const uint32_t h1 = (m + 1u) * ((3003u * c1 + s) * 386561u + 84035u);
    const uint32_t h2 = c1 * (s * 386561u - m * 698050805u - 1109021888u);
    const int32_t r1 = int32_t(h1) % 13;
    const int32_t r2 = int32_t(h2) % 31;
    return uint16_t((uint32_t(r1 + r2) * (h1 + h2)) & 0xffffu);
}

ProcessingPtr MakeProcessing_invert(int dstType, int srcType)
{
    BaseDataProcessing* op = CreateTwoArg<DataProcessing_invert>(dstType, srcType);
    if (!op)
        LogUnsupportedTypes(dstType, srcType);
    return ProcessingPtr(op);
}

ProcessingPtr MakeProcessing_alpha_dissolve(int dstType, int srcType, int seed)
{
    BaseDataProcessing* op = CreateTwoArg<DataProcessing_alpha_dissolve>(dstType, srcType, seed);
    if (!op)
        LogUnsupportedTypes(dstType, srcType);
    return ProcessingPtr(op);
}

} // namespace Zorpa::DataStorage
