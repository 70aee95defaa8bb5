// The accurate integer forward DCT of JpegCodeCounts.h, one pass of eight
// points, written once for a scalar (int32_t) and for a vector of 32-bit
// lanes (the GCC vector type of the AVX2 kernel), so that both kernels
// compute the same integers. Pass 1 (rows) leaves its results scaled up by
// 4; pass 2 (columns) takes that scale out. The functions have internal
// linkage: each file that includes this gets its own copy, compiled with
// its own instruction set.
#pragma once

#include <cstdint>

namespace Zorpa::Document::FileFormat::Detail {
namespace {

// The 13-bit constants of the Loeffler-Ligtenberg-Moschytz flow graph.
constexpr int32_t kDct0298 = 2446, kDct0390 = 3196, kDct0541 = 4433, kDct0765 = 6270, kDct0899 = 7373, kDct1175 = 9633,
                  kDct1501 = 12299, kDct1847 = 15137, kDct1961 = 16069, kDct2053 = 16819, kDct2562 = 20995,
                  kDct3072 = 25172;

// d[0..7] (samples less 128 for pass 1) into o[0..7], o[k] the k-th
// frequency.
template <int Pass, class V>
inline void ForwardDct8(const V* d, V* o)
{
    constexpr int shift = Pass == 1 ? 11 : 15;
    constexpr int32_t half = int32_t(1) << (shift - 1);
    const V t0 = d[0] + d[7], t7 = d[0] - d[7], t1 = d[1] + d[6], t6 = d[1] - d[6];
    const V t2 = d[2] + d[5], t5 = d[2] - d[5], t3 = d[3] + d[4], t4 = d[3] - d[4];
    const V e10 = t0 + t3, e13 = t0 - t3, e11 = t1 + t2, e12 = t1 - t2;
    if constexpr (Pass == 1) {
        o[0] = (e10 + e11) * 4;
        o[4] = (e10 - e11) * 4;
    } else {
        o[0] = (e10 + e11 + 2) >> 2;
        o[4] = (e10 - e11 + 2) >> 2;
    }
    const V z = (e12 + e13) * kDct0541;
    o[2] = (z + e13 * kDct0765 + half) >> shift;
    o[6] = (z - e12 * kDct1847 + half) >> shift;
    const V z5 = (t4 + t6 + t5 + t7) * kDct1175;
    const V z1 = (t4 + t7) * -kDct0899, z2 = (t5 + t6) * -kDct2562;
    const V z3 = (t4 + t6) * -kDct1961 + z5, z4 = (t5 + t7) * -kDct0390 + z5;
    o[7] = (t4 * kDct0298 + z1 + z3 + half) >> shift;
    o[5] = (t5 * kDct2053 + z2 + z4 + half) >> shift;
    o[3] = (t6 * kDct3072 + z2 + z3 + half) >> shift;
    o[1] = (t7 * kDct1501 + z1 + z4 + half) >> shift;
}

// Natural (row-major) index of each zig-zag position.
constexpr uint8_t kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                                 41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                                 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

inline int BitCount(uint32_t v) { return v == 0 ? 0 : 32 - __builtin_clz(v); }

} // namespace
} // namespace Zorpa::Document::FileFormat::Detail
