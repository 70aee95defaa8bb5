// Row filter kernels of the PNG reader and writer: see PngRowFilters.h.
//
// The Paeth loops are the hot ones on both sides. The predictor is written
// without branches on the data (selects on the three distances), which lets
// the compiler keep the loop free of mispredicted jumps on photographs,
// where the winner changes from byte to byte.
#include "fileformat/png/PngRowFilters.h"

#include "datastorage/Simd.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zorpa::Document::FileFormat::PngFilters {

const Adam7Pass kAdam7[7] = {
    {0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2},
};

namespace {

// Branch-free Paeth: same tie order as Paeth() (a before b before c).
inline int PaethSelect(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return (pa <= pb && pa <= pc) ? a : bc;
}

template <int D>
void UnfilterPaethFixed(const uint8_t* __restrict raw, const uint8_t* __restrict prev, uint8_t* __restrict out,
                        size_t n)
{
    size_t i = 0;
    for (; i < size_t(D) && i < n; ++i)
        out[i] = uint8_t(raw[i] + prev[i]);
    for (; i < n; ++i)
        out[i] = uint8_t(raw[i] + PaethSelect(out[i - D], prev[i], prev[i - D]));
}

#if defined(__SSE2__)
// Paeth reconstruction one pixel (2 to 8 bytes) at a time in 16-bit lanes:
// the three distances, their minimum, and the predictor picked by which
// distance equals it, in the tie order a, b, c. The chain through the
// pixel on the left stays, but the bytes of a pixel go together.
// SSE2 is part of every x86-64 processor; the scalar loop (which the tests
// compare) runs when the process-wide SIMD level is set to none.
template <int D>
void UnfilterPaethSse2(const uint8_t* __restrict raw, const uint8_t* __restrict prev, uint8_t* __restrict out, size_t n)
{
    // Whole 4- or 8-byte words are moved where the row has room for them
    // (the byte past a 3-byte pixel is rewritten by the next pixel), which
    // is much faster than byte-sized pieces; the last pixel moves exactly.
    // Words go straight between memory and the register (a word stored to
    // the stack and read back wider would stall every pixel).
    constexpr size_t W = D <= 4 ? 4 : 8;
    const __m128i zero = _mm_setzero_si128();
    auto load = [n, &zero](const uint8_t* base, size_t at) {
        __m128i v;
        if (at + W <= n) {
            if constexpr (W == 4) {
                uint32_t w;
                std::memcpy(&w, base + at, 4);
                v = _mm_cvtsi32_si128(int(w));
            } else {
                v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + at));
            }
        } else {
            alignas(16) uint8_t tmp[16] = {};
            std::memcpy(tmp, base + at, D);
            v = _mm_load_si128(reinterpret_cast<const __m128i*>(tmp));
        }
        return _mm_unpacklo_epi8(v, zero);
    };
    auto store = [n](uint8_t* base, size_t at, __m128i bytes) {
        if (at + W <= n) {
            if constexpr (W == 4) {
                const uint32_t w = uint32_t(_mm_cvtsi128_si32(bytes));
                std::memcpy(base + at, &w, 4);
            } else {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(base + at), bytes);
            }
        } else {
            alignas(16) uint8_t tmp[16];
            _mm_store_si128(reinterpret_cast<__m128i*>(tmp), bytes);
            std::memcpy(base + at, tmp, D);
        }
    };
    size_t i = 0;
    for (; i < size_t(D) && i < n; ++i)
        out[i] = uint8_t(raw[i] + prev[i]);
    if (n < size_t(D))
        return;
    __m128i a = load(out, 0);
    __m128i c = load(prev, 0);
    for (; i + D <= n; i += D) {
        const __m128i b = load(prev, i);
        const __m128i x = load(raw, i);
        const __m128i bc = _mm_sub_epi16(b, c);
        const __m128i ac = _mm_sub_epi16(a, c);
        const __m128i sum = _mm_add_epi16(bc, ac);
        const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
        const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
        const __m128i pc = _mm_max_epi16(sum, _mm_sub_epi16(zero, sum));
        const __m128i least = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
        const __m128i isA = _mm_cmpeq_epi16(pa, least);
        const __m128i isB = _mm_cmpeq_epi16(pb, least);
        const __m128i bOrC = _mm_or_si128(_mm_and_si128(isB, b), _mm_andnot_si128(isB, c));
        const __m128i pred = _mm_or_si128(_mm_and_si128(isA, a), _mm_andnot_si128(isA, bOrC));
        const __m128i result = _mm_and_si128(_mm_add_epi16(x, pred), _mm_set1_epi16(0xFF));
        store(out, i, _mm_packus_epi16(result, zero));
        a = result;
        c = b;
    }
    for (; i < n; ++i) // a partial pixel cannot occur in a PNG row; kept for safety
        out[i] = uint8_t(raw[i] + PaethSelect(out[i - D], prev[i], prev[i - D]));
}

// The process-wide SIMD level decides, as for every other kernel.
bool UseScalar() { return DataStorage::GetSimdLevel() < DataStorage::kSimdSse2; }
#endif

void UnfilterPaeth(const uint8_t* raw, const uint8_t* prev, uint8_t* out, size_t n, int d)
{
#if defined(__SSE2__)
    if (!UseScalar()) {
        switch (d) {
        case 3: UnfilterPaethSse2<3>(raw, prev, out, n); return;
        case 4: UnfilterPaethSse2<4>(raw, prev, out, n); return;
        case 6: UnfilterPaethSse2<6>(raw, prev, out, n); return;
        case 8: UnfilterPaethSse2<8>(raw, prev, out, n); return;
        default: break;
        }
    }
#endif
    switch (d) {
    case 1: UnfilterPaethFixed<1>(raw, prev, out, n); return;
    case 2: UnfilterPaethFixed<2>(raw, prev, out, n); return;
    case 3: UnfilterPaethFixed<3>(raw, prev, out, n); return;
    case 4: UnfilterPaethFixed<4>(raw, prev, out, n); return;
    case 6: UnfilterPaethFixed<6>(raw, prev, out, n); return;
    case 8: UnfilterPaethFixed<8>(raw, prev, out, n); return;
    default: break;
    }
    const size_t D = size_t(d);
    size_t i = 0;
    for (; i < D && i < n; ++i)
        out[i] = uint8_t(raw[i] + prev[i]);
    for (; i < n; ++i)
        out[i] = uint8_t(raw[i] + PaethSelect(out[i - D], prev[i], prev[i - D]));
}

} // namespace

void Unfilter(int type, const uint8_t* __restrict raw, const uint8_t* __restrict prev, uint8_t* __restrict out,
              size_t n, int distance)
{
    const size_t D = size_t(distance);
    switch (type) {
    case kSub: {
        size_t i = 0;
        for (; i < D && i < n; ++i)
            out[i] = raw[i];
        for (; i < n; ++i)
            out[i] = uint8_t(raw[i] + out[i - D]);
        return;
    }
    case kUp:
        for (size_t i = 0; i < n; ++i)
            out[i] = uint8_t(raw[i] + prev[i]);
        return;
    case kAverage: {
        size_t i = 0;
        for (; i < D && i < n; ++i)
            out[i] = uint8_t(raw[i] + (prev[i] >> 1));
        for (; i < n; ++i)
            out[i] = uint8_t(raw[i] + ((unsigned(out[i - D]) + prev[i]) >> 1));
        return;
    }
    case kPaeth: UnfilterPaeth(raw, prev, out, n, distance); return;
    default: std::memcpy(out, raw, n); return;
    }
}

void Filter(int type, const uint8_t* __restrict row, const uint8_t* __restrict prev, uint8_t* __restrict dst, size_t n,
            int distance, uint32_t* counts)
{
    const size_t D = size_t(distance);
    const size_t head = D < n ? D : n;
    switch (type) {
    case kNone: std::memcpy(dst, row, n); break;
    case kSub:
        for (size_t i = 0; i < head; ++i)
            dst[i] = row[i];
        for (size_t i = D; i < n; ++i)
            dst[i] = uint8_t(row[i] - row[i - D]);
        break;
    case kUp:
        for (size_t i = 0; i < n; ++i)
            dst[i] = uint8_t(row[i] - prev[i]);
        break;
    case kAverage:
        for (size_t i = 0; i < head; ++i)
            dst[i] = uint8_t(row[i] - (prev[i] >> 1));
        for (size_t i = D; i < n; ++i)
            dst[i] = uint8_t(row[i] - ((unsigned(row[i - D]) + prev[i]) >> 1));
        break;
    case kPaeth:
        for (size_t i = 0; i < head; ++i)
            dst[i] = uint8_t(row[i] - prev[i]);
        for (size_t i = D; i < n; ++i)
            dst[i] = uint8_t(row[i] - PaethSelect(row[i - D], prev[i], prev[i - D]));
        break;
    default: return;
    }
    // Four histograms side by side: runs of equal bytes (common in filtered
    // rows) would otherwise make every increment wait for the one before.
    uint32_t part[4][256] = {};
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++part[0][dst[i]];
        ++part[1][dst[i + 1]];
        ++part[2][dst[i + 2]];
        ++part[3][dst[i + 3]];
    }
    for (; i < n; ++i)
        ++part[0][dst[i]];
    for (int v = 0; v < 256; ++v)
        counts[v] += part[0][v] + part[1][v] + part[2][v] + part[3][v];
}

float EntropyCost(const uint32_t* counts, uint32_t total)
{
    const float all = float(total);
    float cost = 0.0f;
    for (int v = 0; v < 256; ++v) {
        if (!counts[v])
            continue;
        const float p = float(counts[v]) / all;
        cost -= p * std::log(p);
    }
    return cost;
}

} // namespace Zorpa::Document::FileFormat::PngFilters
