// Element conversions between channel types: contiguous runs and strided
// blocks, scalar rules with AVX2 and SSE4.1 kernels for the six pairs between
// 8-bit, 16-bit and float that images use most, and whole pixels of three
// or four channels to and from one run per channel (AVX2 kernels for the
// pairs listed at ToPixelsKernel / FromPixelsKernel).
#include "datastorage/ConvertMemory.h"

#include "datastorage/DsLog.h"
#include "datastorage/Simd.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Zorpa::DataStorage {

namespace Detail {
void ConvertU8ToU16_Sse41(uint16_t* d, const uint8_t* s, int n);
void ConvertU16ToU8_Sse41(uint8_t* d, const uint16_t* s, int n);
void ConvertU8ToFloat_Sse41(float* d, const uint8_t* s, int n, float scale);
void ConvertU16ToFloat_Sse41(float* d, const uint16_t* s, int n, float scale);
void ConvertFloatToU8_Sse41(uint8_t* d, const float* s, int n);
void ConvertFloatToU16_Sse41(uint16_t* d, const float* s, int n);
void ConvertU8ToU16_Avx2(uint16_t* d, const uint8_t* s, int n);
void ConvertU16ToU8_Avx2(uint8_t* d, const uint16_t* s, int n);
void ConvertU8ToFloat_Avx2(float* d, const uint8_t* s, int n, float scale);
void ConvertU16ToFloat_Avx2(float* d, const uint16_t* s, int n, float scale);
void ConvertFloatToU8_Avx2(uint8_t* d, const float* s, int n);
void ConvertFloatToU16_Avx2(uint16_t* d, const float* s, int n);
void ToPixelsU8ToFloat_Avx2(float* d, const uint8_t* const* s, int channels, int n);
void ToPixelsU16ToFloat_Avx2(float* d, const uint16_t* const* s, int channels, int n);
void ToPixelsFloatToFloat_Avx2(float* d, const float* const* s, int channels, int n);
void FromPixelsFloatToU16_Avx2(uint16_t* const* d, const float* s, int channels, int n);
void FromPixelsFloatToFloat_Avx2(float* const* d, const float* s, int channels, int n);
void ToPixelsU8x4_Avx2(uint8_t* d, const uint8_t* const* s, int n);
void FromPixelsU8x4_Avx2(uint8_t* const* d, const uint8_t* s, int n);
void ToPixelsU8x3_Avx2(uint8_t* d, const uint8_t* const* s, int n);
void FromPixelsU8x3_Avx2(uint8_t* const* d, const uint8_t* s, int n);
} // namespace Detail

namespace {

bool IsNumeric(int type) { return type <= -1 && type >= -4; }

int SizeOf(int type) { return type < 0 ? 1 << (-type - 1) : type; }

void LogUnsupported(int dstType, int srcType)
{
    qCCritical(lcDs, "can't convert memory for src type: %d, dst type: %d\n", srcType, dstType);
}

// Scalar conversion of n elements with element steps in bytes. Buffers
// need not be aligned to their element size (rows of a caller's buffer may
// start anywhere), so elements move through memcpy, which compiles to plain
// loads and stores.
template <class To, class From>
void ScalarRow(uint8_t* d, const uint8_t* s, int n, int dStep, int sStep)
{
    for (int i = 0; i < n; ++i) {
        From v;
        std::memcpy(&v, s + ptrdiff_t(i) * sStep, sizeof(From));
        const To r = ConvertElement<To, From>(v);
        std::memcpy(d + ptrdiff_t(i) * dStep, &r, sizeof(To));
    }
}

// The vector kernels of one pair at one level; each takes a count that is
// a multiple of its block.
template <class To, class From>
struct Kernels
{
    static constexpr bool kHas = false;
};
template <>
struct Kernels<uint16_t, uint8_t>
{
    static constexpr bool kHas = true;
    static void Avx2(uint16_t* d, const uint8_t* s, int n) { Detail::ConvertU8ToU16_Avx2(d, s, n); }
    static void Sse41(uint16_t* d, const uint8_t* s, int n) { Detail::ConvertU8ToU16_Sse41(d, s, n); }
};
template <>
struct Kernels<uint8_t, uint16_t>
{
    static constexpr bool kHas = true;
    static void Avx2(uint8_t* d, const uint16_t* s, int n) { Detail::ConvertU16ToU8_Avx2(d, s, n); }
    static void Sse41(uint8_t* d, const uint16_t* s, int n) { Detail::ConvertU16ToU8_Sse41(d, s, n); }
};
template <>
struct Kernels<float, uint8_t>
{
    static constexpr bool kHas = true;
    static void Avx2(float* d, const uint8_t* s, int n) { Detail::ConvertU8ToFloat_Avx2(d, s, n, kF255); }
    static void Sse41(float* d, const uint8_t* s, int n) { Detail::ConvertU8ToFloat_Sse41(d, s, n, kF255); }
};
template <>
struct Kernels<float, uint16_t>
{
    static constexpr bool kHas = true;
    static void Avx2(float* d, const uint16_t* s, int n) { Detail::ConvertU16ToFloat_Avx2(d, s, n, kF65535); }
    static void Sse41(float* d, const uint16_t* s, int n) { Detail::ConvertU16ToFloat_Sse41(d, s, n, kF65535); }
};
template <>
struct Kernels<uint8_t, float>
{
    static constexpr bool kHas = true;
    static void Avx2(uint8_t* d, const float* s, int n) { Detail::ConvertFloatToU8_Avx2(d, s, n); }
    static void Sse41(uint8_t* d, const float* s, int n) { Detail::ConvertFloatToU8_Sse41(d, s, n); }
};
template <>
struct Kernels<uint16_t, float>
{
    static constexpr bool kHas = true;
    static void Avx2(uint16_t* d, const float* s, int n) { Detail::ConvertFloatToU16_Avx2(d, s, n); }
    static void Sse41(uint16_t* d, const float* s, int n) { Detail::ConvertFloatToU16_Sse41(d, s, n); }
};

// Contiguous run: the AVX2 kernel takes whole blocks of 32, the SSE4.1
// kernel a remaining block of 16, the scalar rule the rest (and everything
// on processors without them). All three give the same elements, so where a
// block ends changes nothing.
template <class To, class From>
void ContiguousRun(uint8_t* d, const uint8_t* s, int n)
{
    int done = 0;
    if constexpr (Kernels<To, From>::kHas) {
        // The kernels load and store unaligned.
        To* dp = reinterpret_cast<To*>(d);
        const From* sp = reinterpret_cast<const From*>(s);
        const int level = n >= 16 ? GetSimdLevel() : kSimdNone;
        if (level >= kSimdAvx2 && n >= 32) {
            done = n & ~31;
            Kernels<To, From>::Avx2(dp, sp, done);
        }
        if (level >= kSimdSse41 && n - done >= 16) {
            Kernels<To, From>::Sse41(dp + done, sp + done, 16 * ((n - done) / 16));
            done += 16 * ((n - done) / 16);
        }
    }
    if (done < n)
        ScalarRow<To, From>(d + size_t(done) * sizeof(To), s + size_t(done) * sizeof(From), n - done, sizeof(To),
                            sizeof(From));
}

using RunFn = void (*)(uint8_t*, const uint8_t*, int);
using StepFn = void (*)(uint8_t*, const uint8_t*, int, int, int);

// Indexed [source type][destination type], type t at index -t - 1.
template <class To, class From>
constexpr RunFn Run()
{
    return &ContiguousRun<To, From>;
}
template <class To, class From>
constexpr StepFn Step()
{
    return &ScalarRow<To, From>;
}

const RunFn kRun[4][4] = {
    {Run<uint8_t, uint8_t>(), Run<uint16_t, uint8_t>(), Run<float, uint8_t>(), Run<double, uint8_t>()},
    {Run<uint8_t, uint16_t>(), Run<uint16_t, uint16_t>(), Run<float, uint16_t>(), Run<double, uint16_t>()},
    {Run<uint8_t, float>(), Run<uint16_t, float>(), Run<float, float>(), Run<double, float>()},
    {Run<uint8_t, double>(), Run<uint16_t, double>(), Run<float, double>(), Run<double, double>()},
};
const StepFn kStep[4][4] = {
    {Step<uint8_t, uint8_t>(), Step<uint16_t, uint8_t>(), Step<float, uint8_t>(), Step<double, uint8_t>()},
    {Step<uint8_t, uint16_t>(), Step<uint16_t, uint16_t>(), Step<float, uint16_t>(), Step<double, uint16_t>()},
    {Step<uint8_t, float>(), Step<uint16_t, float>(), Step<float, float>(), Step<double, float>()},
    {Step<uint8_t, double>(), Step<uint16_t, double>(), Step<float, double>(), Step<double, double>()},
};

// Same-type strided copy: typed moves for the common sizes.
void CopyStrided(uint8_t* d, const uint8_t* s, int es, int n, int dStep, int sStep)
{
    switch (es) {
    case 1:
        for (int i = 0; i < n; ++i)
            d[ptrdiff_t(i) * dStep] = s[ptrdiff_t(i) * sStep];
        return;
    // Fixed-size copies become single moves (and stay safe for unaligned
    // buffers); a run-time size would call the library per element.
    case 2:
        for (int i = 0; i < n; ++i)
            std::memcpy(d + ptrdiff_t(i) * dStep, s + ptrdiff_t(i) * sStep, 2);
        return;
    case 4:
        for (int i = 0; i < n; ++i)
            std::memcpy(d + ptrdiff_t(i) * dStep, s + ptrdiff_t(i) * sStep, 4);
        return;
    case 8:
        for (int i = 0; i < n; ++i)
            std::memcpy(d + ptrdiff_t(i) * dStep, s + ptrdiff_t(i) * sStep, 8);
        return;
    default:
        for (int i = 0; i < n; ++i)
            std::memcpy(d + ptrdiff_t(i) * dStep, s + ptrdiff_t(i) * sStep, size_t(es));
        return;
    }
}

} // namespace

bool isConvertible(int dstType, int srcType) noexcept
{
    if (IsNumeric(dstType) && IsNumeric(srcType))
        return true;
    return dstType == srcType && dstType > 0 && dstType <= 255;
}

bool convertMemory(void* dst, const void* src, int dstType, int srcType, int count)
{
    if (!isConvertible(dstType, srcType)) {
        LogUnsupported(dstType, srcType);
        return false;
    }
    if (count <= 0)
        return true;
    uint8_t* d = static_cast<uint8_t*>(dst);
    const uint8_t* s = static_cast<const uint8_t*>(src);
    if (dstType == srcType) {
        std::memcpy(d, s, size_t(count) * size_t(SizeOf(srcType)));
        return true;
    }
    kRun[-srcType - 1][-dstType - 1](d, s, count);
    return true;
}

bool convertMemoryStrided(void* dst, const void* src, int dstType, int srcType, int count, int rows, int dstStep,
                          int srcStep, int dstRowStride, int srcRowStride)
{
    if (!isConvertible(dstType, srcType)) {
        LogUnsupported(dstType, srcType);
        return false;
    }
    if (count <= 0 || rows <= 0)
        return true;
    uint8_t* d = static_cast<uint8_t*>(dst);
    const uint8_t* s = static_cast<const uint8_t*>(src);
    const int des = SizeOf(dstType), ses = SizeOf(srcType);
    const bool contiguous = dstStep == des && srcStep == ses;
    // Dense blocks are one run: a whole 64 x 64 tile converts in one call.
    if (contiguous && dstRowStride == count * des && srcRowStride == count * ses) {
        const int64_t total = int64_t(count) * rows;
        if (total <= INT32_MAX)
            return convertMemory(d, s, dstType, srcType, int(total));
    }
    for (int y = 0; y < rows; ++y) {
        uint8_t* dr = d + ptrdiff_t(y) * dstRowStride;
        const uint8_t* sr = s + ptrdiff_t(y) * srcRowStride;
        if (dstType == srcType) {
            if (contiguous)
                std::memcpy(dr, sr, size_t(count) * size_t(des));
            else
                CopyStrided(dr, sr, des, count, dstStep, srcStep);
        } else if (contiguous) {
            kRun[-srcType - 1][-dstType - 1](dr, sr, count);
        } else {
            kStep[-srcType - 1][-dstType - 1](dr, sr, count, dstStep, srcStep);
        }
    }
    return true;
}

namespace {

constexpr int kMaxPixelChannels = 16;
// Pixels go through the kernels in pieces of this many, so that a repeated
// value needs a run of this length only.
constexpr int kPiece = 256;

// The AVX2 kernel of a pair for three or four channels, or null.
using ToPixelsFn = void (*)(uint8_t*, const uint8_t* const*, int, int);
using FromPixelsFn = void (*)(uint8_t* const*, const uint8_t*, int, int);

template <class To, class From, void (*K)(To*, const From* const*, int, int)>
void ToPixelsAdapter(uint8_t* d, const uint8_t* const* s, int channels, int n)
{
    K(reinterpret_cast<To*>(d), reinterpret_cast<const From* const*>(s), channels, n);
}
template <class To, class From, void (*K)(To* const*, const From*, int, int)>
void FromPixelsAdapter(uint8_t* const* d, const uint8_t* s, int channels, int n)
{
    K(reinterpret_cast<To* const*>(d), reinterpret_cast<const From*>(s), channels, n);
}
// Three or four 8-bit channels <-> pixels of as many bytes.
void ToPixelsU8(uint8_t* d, const uint8_t* const* s, int channels, int n)
{
    if (channels == 4)
        Detail::ToPixelsU8x4_Avx2(d, s, n);
    else
        Detail::ToPixelsU8x3_Avx2(d, s, n);
}
void FromPixelsU8(uint8_t* const* d, const uint8_t* s, int channels, int n)
{
    if (channels == 4)
        Detail::FromPixelsU8x4_Avx2(d, s, n);
    else
        Detail::FromPixelsU8x3_Avx2(d, s, n);
}
// 16-bit or float pixels into 8-bit channels: a piece of pixels is
// narrowed as one run of elements (still interleaved, on the stack), then
// split as bytes.
template <class From>
void FromPixelsNarrowToU8(uint8_t* const* d, const uint8_t* s, int channels, int n)
{
    alignas(32) uint8_t narrow[kPiece * 4];
    uint8_t* at[4];
    for (int x = 0; x < n; x += kPiece) {
        const int m = std::min(kPiece, n - x);
        ContiguousRun<uint8_t, From>(narrow, s + ptrdiff_t(x) * channels * ptrdiff_t(sizeof(From)), m * channels);
        for (int k = 0; k < channels; ++k)
            at[k] = d[k] + x;
        FromPixelsU8(at, narrow, channels, m);
    }
}

ToPixelsFn ToPixelsKernel(int dstType, int srcType, int channels)
{
    if ((channels != 3 && channels != 4) || GetSimdLevel() < kSimdAvx2)
        return nullptr;
    if (dstType == -3) {
        if (srcType == -1)
            return &ToPixelsAdapter<float, uint8_t, &Detail::ToPixelsU8ToFloat_Avx2>;
        if (srcType == -2)
            return &ToPixelsAdapter<float, uint16_t, &Detail::ToPixelsU16ToFloat_Avx2>;
        if (srcType == -3)
            return &ToPixelsAdapter<float, float, &Detail::ToPixelsFloatToFloat_Avx2>;
    }
    if (dstType == -1 && srcType == -1)
        return &ToPixelsU8;
    return nullptr;
}

FromPixelsFn FromPixelsKernel(int dstType, int srcType, int channels)
{
    if ((channels != 3 && channels != 4) || GetSimdLevel() < kSimdAvx2)
        return nullptr;
    if (srcType == -3) {
        if (dstType == -1)
            return &FromPixelsNarrowToU8<float>;
        if (dstType == -2)
            return &FromPixelsAdapter<uint16_t, float, &Detail::FromPixelsFloatToU16_Avx2>;
        if (dstType == -3)
            return &FromPixelsAdapter<float, float, &Detail::FromPixelsFloatToFloat_Avx2>;
    }
    if (dstType == -1 && srcType == -1)
        return &FromPixelsU8;
    if (dstType == -1 && srcType == -2)
        return &FromPixelsNarrowToU8<uint16_t>;
    return nullptr;
}

// Whether whole pixels of `channels` channels can go between the two
// types (a pair that cannot is logged).
bool PixelCallValid(int dstType, int srcType, int channels)
{
    if (!isConvertible(dstType, srcType)) {
        LogUnsupported(dstType, srcType);
        return false;
    }
    return channels >= 1 && channels <= kMaxPixelChannels;
}

} // namespace

bool convertToPixels(void* dst, int dstType, int pixelSize, int dstRowStride, const void* const* src,
                     const int* srcSteps, const int* srcRowStrides, int srcType, int channels, int count, int rows)
{
    if (!PixelCallValid(dstType, srcType, channels))
        return false;
    if (count <= 0 || rows <= 0)
        return true;
    auto* d = static_cast<uint8_t*>(dst);
    const int des = SizeOf(dstType), ses = SizeOf(srcType);
    const ToPixelsFn kernel = pixelSize == channels * des ? ToPixelsKernel(dstType, srcType, channels) : nullptr;
    if (!kernel) {
        for (int k = 0; k < channels; ++k) {
            const auto* s = static_cast<const uint8_t*>(src[k]);
            uint8_t* o = d + k * des;
            if (srcSteps[k] == 0) {
                alignas(16) uint8_t value[16];
                convertMemory(value, s, dstType, srcType, 1);
                for (int y = 0; y < rows; ++y)
                    for (int x = 0; x < count; ++x)
                        std::memcpy(o + ptrdiff_t(y) * dstRowStride + ptrdiff_t(x) * pixelSize, value, size_t(des));
            } else {
                convertMemoryStrided(o, s, dstType, srcType, count, rows, pixelSize, srcSteps[k], dstRowStride,
                                     srcRowStrides[k]);
            }
        }
        return true;
    }
    // A repeated value becomes one run of up to kPiece copies (the kernels'
    // sources are at most four bytes).
    alignas(32) uint8_t repeated[4][kPiece * 4];
    const int piece = std::min(kPiece, count);
    for (int k = 0; k < channels; ++k)
        if (srcSteps[k] == 0)
            for (int x = 0; x < piece; ++x)
                std::memcpy(repeated[k] + x * ses, src[k], size_t(ses));
    const uint8_t* s[4];
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < count; x += kPiece) {
            const int n = std::min(kPiece, count - x);
            for (int k = 0; k < channels; ++k)
                s[k] = srcSteps[k] == 0 ? repeated[k]
                                        : static_cast<const uint8_t*>(src[k]) + ptrdiff_t(y) * srcRowStrides[k] +
                                              ptrdiff_t(x) * srcSteps[k];
            kernel(d + ptrdiff_t(y) * dstRowStride + ptrdiff_t(x) * pixelSize, s, channels, n);
        }
    return true;
}

bool convertFromPixels(void* const* dst, int dstType, int dstRowStride, const void* src, int srcType, int pixelSize,
                       int srcRowStride, int channels, int count, int rows)
{
    if (!PixelCallValid(dstType, srcType, channels))
        return false;
    if (count <= 0 || rows <= 0)
        return true;
    const auto* s = static_cast<const uint8_t*>(src);
    const int des = SizeOf(dstType), ses = SizeOf(srcType);
    if (const FromPixelsFn kernel =
            pixelSize == channels * ses ? FromPixelsKernel(dstType, srcType, channels) : nullptr) {
        uint8_t* d[4];
        for (int y = 0; y < rows; ++y) {
            for (int k = 0; k < channels; ++k)
                d[k] = static_cast<uint8_t*>(dst[k]) + ptrdiff_t(y) * dstRowStride;
            kernel(d, s + ptrdiff_t(y) * srcRowStride, channels, count);
        }
        return true;
    }
    for (int k = 0; k < channels; ++k)
        convertMemoryStrided(dst[k], s + k * ses, dstType, srcType, count, rows, des, pixelSize, dstRowStride,
                             srcRowStride);
    return true;
}

} // namespace Zorpa::DataStorage
