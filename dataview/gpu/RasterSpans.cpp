/*
 * Resamples rows of texels into target spans and composites premultiplied spans. A bilinear row
 * takes two passes: two source rows are blended vertically into 16-bit channels in scratch, then
 * the horizontal pass reads that buffer through the taps. Where vector forms exist, the widest one
 * the SIMD level permits runs first and the narrower loops go on from the index it reached. One
 * span can thus be split between forms, so a change to the rounding in one must be made in the
 * others too, the AVX2 kernels included.
 */
#include "dataview/gpu/RasterSpans.h"

#include "datastorage/Simd.h"
#include "dataview/gpu/RasterSpansDetail.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zorpa::GPU::RasterSpans {

namespace {

// The arithmetic every path shares, so that the vector and the scalar code
// give the same bits: the vertical blend t * (256 - wy) + b * wy stays
// below 2^16 and is halved to fit a signed 16-bit lane; the horizontal blend
// of two such values sums to at most 2^23, and 2^15 scales it back.
inline uint32_t blendChannel(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t wx0, uint32_t wx1,
                             uint32_t wy0, uint32_t wy1)
{
    // With every channel 255 and the full weight on the first texel, l is 255 * 256 / 2 = 32640,
    // and (32640 * 256 + 16384) >> 15 gives 255 again, so flat white survives the rounding.
    const uint32_t l = (tl * wy0 + bl * wy1) >> 1;
    const uint32_t r = (tr * wy0 + br * wy1) >> 1;
    return (l * wx0 + r * wx1 + 16384) >> 15;
}

// The weights come packed as in Tap: the low half belongs to the first column or row, the high
// half to the second.
inline uint32_t blendScalar(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t wx, uint32_t wy)
{
    const uint32_t wx0 = wx & 0xFFFF, wx1 = wx >> 16;
    const uint32_t wy0 = wy & 0xFFFF, wy1 = wy >> 16;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= blendChannel((tl >> shift) & 0xFF, (tr >> shift) & 0xFF, (bl >> shift) & 0xFF, (br >> shift) & 0xFF, wx0,
                            wx1, wy0, wy1)
               << shift;
    return out;
}

} // namespace

void BilinearRow(const TexelSource& s, const Tap* columns, const Tap& row, int n, uint32_t* out,
                 std::vector<uint16_t>& scratch)
{
    if (n <= 0)
        return;
    // Taps may run in either direction, so the range is searched over the whole row instead of
    // being read off its two ends.
    int first = columns[0].index, last = columns[0].next;
    for (int i = 1; i < n; ++i) {
        first = std::min(first, columns[i].index);
        last = std::max(last, columns[i].next);
    }
    BilinearRow(s, columns, row, n, out, first, last, scratch);
}

// Just the columns first..last are blended vertically, so a narrow part of a wide texture stays
// cheap. A tap outside that range would index scratch wrongly.
void BilinearRow(const TexelSource& s, const Tap* columns, const Tap& row, int n, uint32_t* out, int first, int last,
                 std::vector<uint16_t>& scratch)
{
    const uint32_t* r0 = s.texels + size_t(row.index) * size_t(s.stride);
    const uint32_t* r1 = s.texels + size_t(row.next) * size_t(s.stride);
    const int count = last - first + 1;
    if (n <= 0 || count <= 0)
        return;
    // Pass 1: the two texel rows blended vertically, each texel's channels
    // as four 16-bit values (halved, see blendChannel).
    if (scratch.size() < size_t(count) * 4 + 8)
        scratch.resize(size_t(count) * 4 + 8);
    uint16_t* v = scratch.data();
    const uint32_t wy0 = row.weights & 0xFFFF, wy1 = row.weights >> 16;
    const int simd = DataStorage::GetSimdLevel();
    int k = 0;
    // k counts the finished texels. The AVX2 call leaves fewer than four, of which the SSE2 loop
    // takes a pair and the scalar loop the odd one.
    if (simd >= DataStorage::kSimdAvx2)
        k = Detail::VerticalBlendAvx2(r0 + first, r1 + first, count, wy0, wy1, v);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i vw0 = _mm_set1_epi16(short(wy0));
    const __m128i vw1 = _mm_set1_epi16(short(wy1));
    for (; simd >= DataStorage::kSimdSse2 && k + 2 <= count; k += 2) {
        const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + first + k)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + first + k)), zero);
        // mullo keeps the low 16 bits of each product, which is enough because the weights add up
        // to 256 and the sum is at most 255 * 256 = 65280. The shift that follows must be the
        // logical one, as the top bit may be set.
        const __m128i m = _mm_add_epi16(_mm_mullo_epi16(t, vw0), _mm_mullo_epi16(b, vw1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + 4 * k), _mm_srli_epi16(m, 1));
    }
#endif
    for (; k < count; ++k) {
        const uint32_t t = r0[first + k], b = r1[first + k];
        for (int c = 0; c < 4; ++c)
            v[4 * k + c] = uint16_t((((t >> (8 * c)) & 0xFF) * wy0 + ((b >> (8 * c)) & 0xFF) * wy1) >> 1);
    }
    // Pass 2: each target pixel blends two of those horizontally.
    int i = 0;
#if defined(__SSE2__)
    const __m128i round = _mm_set1_epi32(16384);
    // The scratch row starts at column first, hence the subtraction. Interleaving a and b puts
    // each channel pair into one 32-bit lane, where madd multiplies it by the packed weights and
    // adds. Its inputs are signed, which is why pass 1 halves them.
    auto one = [&](const Tap& c) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + 4 * (c.index - first)));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + 4 * (c.next - first)));
        const __m128i h = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(int(c.weights)));
        return _mm_srli_epi32(_mm_add_epi32(h, round), 15);
    };
    for (; simd >= DataStorage::kSimdSse2 && i + 2 <= n; i += 2) {
        // The lanes hold 0..255 by now, so the packs merely narrow two pixels to eight bytes.
        const __m128i p = _mm_packs_epi32(one(columns[i]), one(columns[i + 1]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(p, p));
    }
#endif
    for (; i < n; ++i) {
        const Tap& c = columns[i];
        const uint16_t* a = v + 4 * (c.index - first);
        const uint16_t* b = v + 4 * (c.next - first);
        const uint32_t w0 = c.weights & 0xFFFF, w1 = c.weights >> 16;
        uint32_t px = 0;
        for (int ch = 0; ch < 4; ++ch)
            px |= ((uint32_t(a[ch]) * w0 + uint32_t(b[ch]) * w1 + 16384) >> 15) << (8 * ch);
        out[i] = px;
    }
}

// The columns must already lie inside the row, as NearestIndex gives them; they are not checked
// here.
void NearestRow(const TexelSource& s, const int32_t* columns, int row, int n, uint32_t* out)
{
    const uint32_t* r = s.texels + size_t(row) * size_t(s.stride);
    for (int i = 0; i < n; ++i)
        out[i] = r[columns[i]];
}

// At u = 2.75 in a texture ten texels wide, the tap reads texels 2 and 3 with weights 192 and 64,
// as the centre of texel 2 is at 2.5.
uint32_t BilinearAt(const TexelSource& s, double u, double v)
{
    const Tap c = LinearTap(u, s.width);
    const Tap r = LinearTap(v, s.height);
    const uint32_t* r0 = s.texels + size_t(r.index) * size_t(s.stride);
    const uint32_t* r1 = s.texels + size_t(r.next) * size_t(s.stride);
    return blendScalar(r0[c.index], r0[c.next], r1[c.index], r1[c.next], c.weights, r.weights);
}

uint32_t NearestAt(const TexelSource& s, double u, double v)
{
    return s.texels[size_t(NearestIndex(v, s.height)) * size_t(s.stride) + size_t(NearestIndex(u, s.width))];
}

namespace {

// Rounds x / 255 without a division, for x up to 255 * 255. For 200 * 128 = 25600 it takes (25728
// + 100) >> 8 = 100; the exact quotient is about 100.39.
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Alpha is scaled like the colours, so a premultiplied pixel stays premultiplied.
inline uint32_t scaleScalar(uint32_t c, uint32_t f)
{
    return (div255((c >> 24) * f) << 24) | (div255(((c >> 16) & 0xFF) * f) << 16) |
           (div255(((c >> 8) & 0xFF) * f) << 8) | div255((c & 0xFF) * f);
}

#if defined(__SSE2__)
// Each 16-bit lane x (at most 255 x 255) divided by 255, rounded.
inline __m128i div255x8(__m128i x)
{
    // No lane overflows: 65025 + 128 = 65153, and adding its high byte, 254, gives 65407.
    const __m128i r = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(r, _mm_srli_epi16(r, 8)), 8);
}

// Four pixels times four per-pixel factors (32-bit lanes holding f | f << 16).
inline __m128i scale4(__m128i px, __m128i f)
{
    const __m128i zero = _mm_setzero_si128();
    // Unpacking f with itself spreads each pixel's factor over four 16-bit lanes, one per channel.
    const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), _mm_unpacklo_epi32(f, f));
    const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), _mm_unpackhi_epi32(f, f));
    return _mm_packus_epi16(div255x8(lo), div255x8(hi));
}
#endif

} // namespace

// Needs s premultiplied, with no channel above its alpha. A channel of 100 at alpha 128 over 200
// gives 100 + 200 * 127 / 255, which rounds to 200.
void OverSpan(const uint32_t* s, const uint32_t* under, uint32_t* out, int n)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi32(255);
    const int simd = DataStorage::GetSimdLevel();
    if (simd >= DataStorage::kSimdAvx2)
        i = Detail::OverSpanAvx2(s, under, out, n);
    const bool vector = simd >= DataStorage::kSimdSse2;
    for (; vector && i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i inv = _mm_sub_epi32(full, _mm_srli_epi32(sp, 24));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi32(inv, _mm_setzero_si128()));
        // Four opaque pixels hide what is below, so under is not read.
        if (mask == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sp);
            continue;
        }
        const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        const __m128i f = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
        // A wrapping byte add is enough: s is at most alpha and the scaled value at most 255 -
        // alpha.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(sp, scale4(up, f)));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t a = s[i] >> 24;
        // By the same bound, adding whole 32-bit pixels carries nothing from one channel into the
        // next.
        out[i] = a == 255 ? s[i] : s[i] + scaleScalar(under[i], 255 - a);
    }
}

void ScaleSpan(const uint32_t* s, uint32_t f, uint32_t* out, int n)
{
    int i = 0;
#if defined(__SSE2__)
    // scale4 expects the factor in both halves of each lane.
    const __m128i ff = _mm_set1_epi32(int(f | (f << 16)));
    const bool vector = DataStorage::GetSimdLevel() >= DataStorage::kSimdSse2;
    for (; vector && i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         scale4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), ff));
#endif
    for (; i < n; ++i)
        out[i] = scaleScalar(s[i], f);
}

void PatternSpan(const uint32_t* row, int width, int start, uint32_t* out, int n)
{
    int t = start;
    while (n > 0) {
        // Width 8, start 6 and n = 12 copy texels 6..7, then 0..7, then 0..1. The width must be
        // positive, or the loop would not advance.
        const int k = std::min(n, width - t);
        std::copy(row + t, row + t + k, out);
        out += k;
        n -= k;
        t = 0;
    }
}

} // namespace Zorpa::GPU::RasterSpans
