// The 16-bit band kernels of PlaneBands16_sse41.cpp on AVX2: sixteen
// pixels a step, each 128-bit lane holding the eight pixels the SSE4.1
// kernels take (the low lane pixels 0-7, the high lane 8-15), so that the
// same shuffle tables (PlaneBands16Tables.h) serve both lanes. The scalar
// loops of PlaneBands16.cpp are the reference; this file is compiled with
// AVX2 and only called when the processor has it. The last pixels of a row
// short of a step go to the SSE4.1 kernels. The loops over components and
// blocks are unrolled, so that their registers are not kept in memory.
//
// Split: interleaved block o of each lane is 16 o bytes into its eight
// pixels; component k's 32 bytes come out in pixel order. Join: component
// k's 32 bytes hold pixels 0-15 in order, and each lane's output block o
// is stored 16 o bytes into its eight pixels.
#include "fileformat/io/PlaneBands16.h"
#include "fileformat/io/PlaneBands16Tables.h"
#include "fileformat/io/PlaneBandsAvx2.h"

#include <immintrin.h>

#include <cstdint>

namespace Zorpa::Document::FileFormat::Detail {

namespace {

inline __m256i Mask(const int8_t* m)
{
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(m)));
}

// The masks of N components, loaded once per tile.
template <int N>
struct SplitKernel
{
    __m256i masks[N][N];

    SplitKernel()
    {
        const Words16Tables& t = Words16Shuffles();
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k)
#pragma GCC unroll 4
            for (int o = 0; o < N; ++o)
                masks[k][o] = Mask(t.split[N - 1][k][o]);
    }

    // The whole steps of a row; returns the pixels done.
    inline int Row(const uint8_t* src, uint8_t* const* dst, int width) const
    {
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            const uint8_t* s = src + 2 * N * x;
            __m256i in[N];
#pragma GCC unroll 4
            for (int o = 0; o < N; ++o)
                in[o] = Load2(s + 16 * o, s + 16 * (N + o));
#pragma GCC unroll 4
            for (int k = 0; k < N; ++k) {
                __m256i v = _mm256_shuffle_epi8(in[0], masks[k][0]);
#pragma GCC unroll 4
                for (int o = 1; o < N; ++o)
                    v = _mm256_or_si256(v, _mm256_shuffle_epi8(in[o], masks[k][o]));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst[k] + 2 * x), v);
            }
        }
        return x;
    }
};

template <int N>
struct JoinKernel
{
    __m256i masks[N][N];

    explicit JoinKernel(bool swap)
    {
        const Words16Tables& t = Words16Shuffles();
        const int s = swap ? 1 : 0;
#pragma GCC unroll 4
        for (int o = 0; o < N; ++o)
#pragma GCC unroll 4
            for (int k = 0; k < N; ++k)
                masks[o][k] = Mask(t.join[N - 1][s][o][k]);
    }

    inline int Row(const uint8_t* const* src, uint8_t* dst, int width) const
    {
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            __m256i in[N];
#pragma GCC unroll 4
            for (int k = 0; k < N; ++k)
                in[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src[k] + 2 * x));
            uint8_t* d = dst + 2 * N * x;
#pragma GCC unroll 4
            for (int o = 0; o < N; ++o) {
                __m256i v = _mm256_shuffle_epi8(in[0], masks[o][0]);
#pragma GCC unroll 4
                for (int k = 1; k < N; ++k)
                    v = _mm256_or_si256(v, _mm256_shuffle_epi8(in[k], masks[o][k]));
                Store2(d + 16 * o, d + 16 * (N + o), v);
            }
        }
        return x;
    }
};

// Four components: word and double-word unpacks inside each lane, each
// component's bytes swapped first when asked. A lane's four results are
// pixels 0-1, 2-3, 4-5 and 6-7 of its eight.
template <bool Swap>
struct JoinFourKernel
{
    __m256i swapBytes =
        _mm256_broadcastsi128_si256(_mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14));

    inline int Row(const uint8_t* const* src, uint8_t* dst, int width) const
    {
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            __m256i c[4];
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k) {
                c[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src[k] + 2 * x));
                if constexpr (Swap)
                    c[k] = _mm256_shuffle_epi8(c[k], swapBytes);
            }
            const __m256i lo01 = _mm256_unpacklo_epi16(c[0], c[1]), hi01 = _mm256_unpackhi_epi16(c[0], c[1]);
            const __m256i lo23 = _mm256_unpacklo_epi16(c[2], c[3]), hi23 = _mm256_unpackhi_epi16(c[2], c[3]);
            uint8_t* d = dst + 8 * x;
            Store2(d, d + 64, _mm256_unpacklo_epi32(lo01, lo23));
            Store2(d + 16, d + 80, _mm256_unpackhi_epi32(lo01, lo23));
            Store2(d + 32, d + 96, _mm256_unpacklo_epi32(hi01, hi23));
            Store2(d + 48, d + 112, _mm256_unpackhi_epi32(hi01, hi23));
        }
        return x;
    }
};

template <int N>
void SplitTile(const uint8_t* src, size_t stride, uint8_t* const* dst, const size_t* step, int width, int rows)
{
    const SplitKernel<N> kernel;
    for (int r = 0; r < rows; ++r) {
        uint8_t* out[N];
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k)
            out[k] = dst[k] + size_t(r) * step[k];
        const uint8_t* row = src + size_t(r) * stride;
        const int x = kernel.Row(row, out, width);
        if (x < width) {
            uint8_t* rest[N];
            for (int k = 0; k < N; ++k)
                rest[k] = out[k] + 2 * x;
            SplitWordsSse41(N, row + 2 * size_t(N) * size_t(x), rest, width - x);
        }
    }
}

template <int N, typename Kernel>
void JoinTile(const Kernel& kernel, const uint8_t* const* from, const size_t* step, uint8_t* dst, size_t stride,
              int width, int rows, bool swap)
{
    for (int r = 0; r < rows; ++r) {
        const uint8_t* in[N];
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k)
            in[k] = from[k] + size_t(r) * step[k];
        uint8_t* row = dst + size_t(r) * stride;
        const int x = kernel.Row(in, row, width);
        if (x < width) {
            const uint8_t* rest[N];
            for (int k = 0; k < N; ++k)
                rest[k] = in[k] + 2 * x;
            JoinWordsSse41(N, rest, row + 2 * size_t(N) * size_t(x), width - x, swap);
        }
    }
}

} // namespace

void SplitWordsTileAvx2(int components, const uint8_t* src, size_t stride, uint8_t* const* dst, const size_t* step,
                        int width, int rows)
{
    switch (components) {
    case 1: SplitTile<1>(src, stride, dst, step, width, rows); break;
    case 2: SplitTile<2>(src, stride, dst, step, width, rows); break;
    case 3: SplitTile<3>(src, stride, dst, step, width, rows); break;
    default: SplitTile<4>(src, stride, dst, step, width, rows); break;
    }
}

void JoinWordsTileAvx2(int components, const uint8_t* const* from, const size_t* step, uint8_t* dst, size_t stride,
                       int width, int rows, bool swap)
{
    switch (components) {
    case 1: JoinTile<1>(JoinKernel<1>(swap), from, step, dst, stride, width, rows, swap); break;
    case 2: JoinTile<2>(JoinKernel<2>(swap), from, step, dst, stride, width, rows, swap); break;
    case 3: JoinTile<3>(JoinKernel<3>(swap), from, step, dst, stride, width, rows, swap); break;
    default:
        if (swap)
            JoinTile<4>(JoinFourKernel<true>(), from, step, dst, stride, width, rows, swap);
        else
            JoinTile<4>(JoinFourKernel<false>(), from, step, dst, stride, width, rows, swap);
        break;
    }
}

} // namespace Zorpa::Document::FileFormat::Detail
