// Conversion of channel elements between the channel types: the one place
// where 8-bit, 16-bit, float and double samples meet, and the element rules
// every other loop that mixes types follows (use the inline helpers below).
//
// Rules (v the source element):
//   8 -> 16      v * 257                   16 -> 8   (v + 127) / 257
//   8 -> float   v * F255                  16 -> float v * F65535
//   float -> 8   trunc(v * 255 + 0.5)      float -> 16 trunc(v * 65535 + 0.5)
//   double: the same in double precision; float <-> double directly.
// F255 / F65535 are the floats nearest 1/255 and 1/65535 (one multiply).
//
// Float to integer clamps to the type's range: 1.2 gives 255 and -0.2 gives
// 0, never a wrapped value; NaN gives 0. The product and the sum are single
// precision, so exact halves of v * 255 round up and the one float whose
// product is just below one half (0x3B008080, p = 0.49999997) gives 1, as in
// every kernel of the tree that rounds by this rule. The vector kernels give
// the scalar rule's result for every float, so a run's result never depends
// on its length or on an element's place in it.
#pragma once

#include <cstdint>

namespace Zorpa::DataStorage {

// Converts count contiguous elements. Supported: every ordered pair of the
// types -1..-4, and a user type to the same user type (byte copy). Any other
// pair logs "can't convert memory for src type: %d, dst type: %d" (critical,
// "lib.ds"), writes nothing and answers false. count <= 0 writes nothing.
bool convertMemory(void* dst, const void* src, int dstType, int srcType, int count);

// The same over rows rows of count elements; within a row elements lie
// dstStep / srcStep bytes apart, rows dstRowStride / srcRowStride bytes
// apart (all in bytes). Steps equal to the element sizes mean contiguous
// rows; contiguous rows with strides equal to the row length are converted
// as one run.
bool convertMemoryStrided(void* dst, const void* src, int dstType, int srcType, int count, int rows, int dstStep,
                          int srcStep, int dstRowStride, int srcRowStride);

// Pixels of `channels` elements of one type (element k at byte k times the
// element size of its pixel, pixels pixelSize bytes apart) and one run per
// channel, both ways, by the same element rules, over rows rows of count
// pixels. convertToPixels reads element x of row y of channel k at src[k] +
// y * srcRowStrides[k] + x * srcSteps[k] (bytes; steps are the element size
// or 0 for one value repeated, whose row stride is then 0 too) and writes
// pixel x of row y at dst + y * dstRowStride + x * pixelSize; the pixels'
// other bytes are left alone. convertFromPixels writes count contiguous
// elements a row to each dst[k], rows dstRowStride bytes apart. Same pairs
// and failure as convertMemory; channels outside 1..16 write nothing and
// answer false.
bool convertToPixels(void* dst, int dstType, int pixelSize, int dstRowStride, const void* const* src,
                     const int* srcSteps, const int* srcRowStrides, int srcType, int channels, int count, int rows);
bool convertFromPixels(void* const* dst, int dstType, int dstRowStride, const void* src, int srcType, int pixelSize,
                       int srcRowStride, int channels, int count, int rows);

// Whether convertMemory handles the pair (no log line).
bool isConvertible(int dstType, int srcType) noexcept;

// ---- element rules ------------------------------------------------------

// The floats nearest 1/255 (0x3B808081) and 1/65535 (0x37800080).
constexpr float kF255 = 1.0f / 255.0f;
constexpr float kF65535 = 1.0f / 65535.0f;
constexpr double kD255 = 1.0 / 255.0;
constexpr double kD65535 = 1.0 / 65535.0;

inline uint16_t U8ToU16(uint8_t v) noexcept { return uint16_t(v * 257u); }
inline uint8_t U16ToU8(uint16_t v) noexcept { return uint8_t((uint32_t(v) + 127u) / 257u); }
inline float U8ToFloat(uint8_t v) noexcept { return float(v) * kF255; }
inline float U16ToFloat(uint16_t v) noexcept { return float(v) * kF65535; }
inline double U8ToDouble(uint8_t v) noexcept { return double(v) * kD255; }
inline double U16ToDouble(uint16_t v) noexcept { return double(v) * kD65535; }

// trunc(p + 0.5) with p = v * 255 in single precision, clamped to 0..255.
// Written so that NaN fails the first test and lands on 0.
inline uint8_t FloatToU8(float v) noexcept
{
    const float p = v * 255.0f + 0.5f;
    if (!(p >= 1.0f))
        return 0;
    if (p >= 255.0f)
        return 255;
    return uint8_t(int32_t(p));
}
inline uint16_t FloatToU16(float v) noexcept
{
    const float p = v * 65535.0f + 0.5f;
    if (!(p >= 1.0f))
        return 0;
    if (p >= 65535.0f)
        return 65535;
    return uint16_t(int32_t(p));
}
inline uint8_t DoubleToU8(double v) noexcept
{
    const double p = v * 255.0 + 0.5;
    if (!(p >= 1.0))
        return 0;
    if (p >= 255.0)
        return 255;
    return uint8_t(int32_t(p));
}
inline uint16_t DoubleToU16(double v) noexcept
{
    const double p = v * 65535.0 + 0.5;
    if (!(p >= 1.0))
        return 0;
    if (p >= 65535.0)
        return 65535;
    return uint16_t(int32_t(p));
}

// Typed element conversion: ConvertElement<To>(from) for To, From in
// uint8_t, uint16_t, float, double, by the rules above.
template <class To, class From>
inline To ConvertElement(From v) noexcept;

template <>
inline uint8_t ConvertElement<uint8_t, uint8_t>(uint8_t v) noexcept
{
    return v;
}
template <>
inline uint16_t ConvertElement<uint16_t, uint8_t>(uint8_t v) noexcept
{
    return U8ToU16(v);
}
template <>
inline float ConvertElement<float, uint8_t>(uint8_t v) noexcept
{
    return U8ToFloat(v);
}
template <>
inline double ConvertElement<double, uint8_t>(uint8_t v) noexcept
{
    return U8ToDouble(v);
}
template <>
inline uint8_t ConvertElement<uint8_t, uint16_t>(uint16_t v) noexcept
{
    return U16ToU8(v);
}
template <>
inline uint16_t ConvertElement<uint16_t, uint16_t>(uint16_t v) noexcept
{
    return v;
}
template <>
inline float ConvertElement<float, uint16_t>(uint16_t v) noexcept
{
    return U16ToFloat(v);
}
template <>
inline double ConvertElement<double, uint16_t>(uint16_t v) noexcept
{
    return U16ToDouble(v);
}
template <>
inline uint8_t ConvertElement<uint8_t, float>(float v) noexcept
{
    return FloatToU8(v);
}
template <>
inline uint16_t ConvertElement<uint16_t, float>(float v) noexcept
{
    return FloatToU16(v);
}
template <>
inline float ConvertElement<float, float>(float v) noexcept
{
    return v;
}
// Adding +0 turns a negative zero into a positive one, as the run
// conversions do.
template <>
inline double ConvertElement<double, float>(float v) noexcept
{
    return double(v) + 0.0;
}
template <>
inline uint8_t ConvertElement<uint8_t, double>(double v) noexcept
{
    return DoubleToU8(v);
}
template <>
inline uint16_t ConvertElement<uint16_t, double>(double v) noexcept
{
    return DoubleToU16(v);
}
template <>
inline float ConvertElement<float, double>(double v) noexcept
{
    return float(v) + 0.0f;
}
template <>
inline double ConvertElement<double, double>(double v) noexcept
{
    return v;
}

} // namespace Zorpa::DataStorage
