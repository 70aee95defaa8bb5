// The numeric vocabulary of the colour engine: XYZ, xyY and Lab values, the
// D50 connection-space white, the 16-bit encodings of the connection spaces,
// the 16.16 fixed-point helpers that tables and stages share, 3 x 3 matrix
// inversion and products, daylight white points and the colour model of an
// ICC colour-space signature.
#pragma once
#include "core/MathHelpers.h"

#include <array>
#include <cstdint>

namespace Zorpa::CMM {

// A four-character ICC signature ('RGB ', 'desc') as its big-endian number.
constexpr uint32_t IccSig(const char (&s)[5])
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint32_t(uint8_t(s[3]));
}

struct sCIEXYZ
{
    float X = 0, Y = 0, Z = 0;
};
struct sCIExyY
{
    float x = 0, y = 0, Y = 0;
};
struct sCIELab
{
    float L = 0, a = 0, b = 0;
};

// 3 x 3 float matrix, row by row; applied to a colour as a column vector.
using sMatrix3 = std::array<float, 9>;
constexpr sMatrix3 kIdentityMatrix3 = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The PCS illuminant in single precision (bits 0x3F76D5D0, 0x3F800000, 0x3F532CA5).
constexpr sCIEXYZ kD50 = {0.9642f, 1.0f, 0.8249f};

// The engine rounds with RoundHalfAwaySaturated (core/MathHelpers.h): halves
// away from zero, values outside the int32 range saturate and NaN gives 0.

// Word <-> 16.16 fixed point. ToFixed maps 0xFFFF to 0x10000; FromFixed maps
// 0x10000 back to 0xFFFF and clamps to the word range.
inline int32_t ToFixed(uint32_t v) { return int32_t(v + (v + 0x7FFFu) / 0xFFFFu); }
inline uint16_t FromFixed(int64_t v)
{
    const int64_t r = v - ((v + 0x7FFF) >> 16);
    return r < 0 ? 0 : r > 0xFFFF ? 0xFFFF : uint16_t(r);
}

bool WhitePointFromTemp(sCIExyY& out, int32_t kelvin);

sCIEXYZ xyY2XYZ(const sCIExyY& v);
sCIExyY XYZ2xyY(const sCIEXYZ& v);
sCIELab XYZ2Lab(const sCIEXYZ& v);
sCIEXYZ Lab2XYZ(const sCIELab& v);
float CubeRoot(float v);
float DeltaE(const sCIELab& a, const sCIELab& b);

// PCS XYZ words: 1.0 = 0x8000. PCS Lab words: L 0..100 as 0..0xFF00, a and b
// as (value + 128) * 256.
sCIEXYZ XYZFromEncoded16(const uint16_t v[3]);
void XYZToEncoded16(const sCIEXYZ& v, uint16_t out[3]);
sCIELab LabFromEncoded16(const uint16_t v[3]);
void LabToEncoded16(const sCIELab& v, uint16_t out[3]);

// Colour model number of the CMM format code for a colour-space signature.
int CMMModelFromColorSpace(uint32_t signature);

// Gauss-Jordan inversion with partial pivoting; false for a pivot of
// magnitude 1e-6 or less (the output then holds the partial result).
bool InvertMatrix3(const sMatrix3& m, sMatrix3& out);
sMatrix3 Mat3Multiply(const sMatrix3& a, const sMatrix3& b);
sCIEXYZ Mat3Apply(const sMatrix3& m, const sCIEXYZ& v);
// A float matrix as 16.16 numbers (x 65536, rounded half away from zero).
std::array<int32_t, 9> Mat3ToFixed(const sMatrix3& m);

} // namespace Zorpa::CMM
