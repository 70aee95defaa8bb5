// AVX2 row kernels of the normal blend of 8-bit samples (NormalBlendAvx2.h):
// the operations of the SSE rows (OpsRowsKernels.h) in the same order,
// eight lanes to a vector, so they store the same bits.
#include "datastorage/kernels/NormalBlendAvx2.h"

#include <algorithm>
#include <cstring>
#include <immintrin.h>

namespace Zorpa::DataStorage::Detail {

namespace {

// The unit of an 8-bit sample, as the SSE rows scale it (kF255).
constexpr float kF255 = 1.0f / 255.0f;

// Eight 8-bit samples at p as unit floats (sample * (1 / 255)).
inline __m256 Unit8(const uint8_t* p)
{
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(b)), _mm256_set1_ps(kF255));
}

// The normal blend's composite of eight lanes (SseNormalBlendRows): the
// quotient, and where ao is zero the mask that takes x1 instead.
inline __m256 Composite(__m256 x1, __m256 a1, __m256 x2, __m256 ae, __m256& zero)
{
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 ao = _mm256_sub_ps(_mm256_add_ps(ae, a1), _mm256_mul_ps(ae, a1));
    const __m256 n = _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(x1, a1), _mm256_sub_ps(one, ae)), _mm256_mul_ps(x2, ae));
    zero = _mm256_cmp_ps(ao, _mm256_setzero_ps(), _CMP_EQ_OQ);
    return _mm256_div_ps(n, _mm256_blendv_ps(ao, one, zero));
}

// Unit floats to 8-bit samples as the SSE rows convert them: q * 255 + 0.5,
// NaN to 0, at most 255, truncated.
inline __m256i ToSample(__m256 q)
{
    __m256 p = _mm256_add_ps(_mm256_mul_ps(q, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f));
    p = _mm256_max_ps(p, _mm256_setzero_ps());
    p = _mm256_min_ps(p, _mm256_set1_ps(255.0f));
    return _mm256_cvttps_epi32(p);
}

// Sixteen unit floats (two vectors of eight) as 8-bit samples.
inline __m128i Pack16(__m256 q0, __m256 q1)
{
    const __m256i i0 = ToSample(q0), i1 = ToSample(q1);
    const __m128i w0 = _mm_packus_epi32(_mm256_castsi256_si128(i0), _mm256_extracti128_si256(i0, 1));
    const __m128i w1 = _mm_packus_epi32(_mm256_castsi256_si128(i1), _mm256_extracti128_si256(i1, 1));
    return _mm_packus_epi16(w0, w1);
}

// Sixteen results (two vectors of eight) into dst; lanes marked zero take
// x1's samples as they are (read before the store: dst may be x1).
inline void Store16(uint8_t* dst, const uint8_t* x1, __m256 q0, __m256 q1, __m256 zero0, __m256 zero1)
{
    __m128i out = Pack16(q0, q1);
    const __m256i m0 = _mm256_castps_si256(zero0), m1 = _mm256_castps_si256(zero1);
    if (!_mm256_testz_si256(_mm256_or_si256(m0, m1), _mm256_or_si256(m0, m1))) {
        const __m128i n0 = _mm_packs_epi32(_mm256_castsi256_si128(m0), _mm256_extracti128_si256(m0, 1));
        const __m128i n1 = _mm_packs_epi32(_mm256_castsi256_si128(m1), _mm256_extracti128_si256(m1, 1));
        const __m128i mask = _mm_packs_epi16(n0, n1);
        out = _mm_blendv_epi8(out, _mm_loadu_si128(reinterpret_cast<const __m128i*>(x1)), mask);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}

template <class EffectiveAlpha>
void NormalBlendRows(int width, int rows, uint8_t* dst, const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
                     const EffectiveAlpha& effective)
{
    for (int y = 0; y < rows; ++y) {
        const int row = y * 64;
        for (int x = 0; x < width; x += 16) {
            const int o = row + x;
            __m256 zero0, zero1;
            const __m256 q0 = Composite(Unit8(x1 + o), Unit8(a1 + o), Unit8(x2 + o), effective(o), zero0);
            const __m256 q1 =
                Composite(Unit8(x1 + o + 8), Unit8(a1 + o + 8), Unit8(x2 + o + 8), effective(o + 8), zero1);
            Store16(dst + o, x1 + o, q0, q1, zero0, zero1);
        }
    }
}

// The alpha blend's union of eight lanes: (b + a) - b * a.
inline __m256 Union(__m256 a, __m256 b) { return _mm256_sub_ps(_mm256_add_ps(b, a), _mm256_mul_ps(b, a)); }

// The lanes below rest marked.
inline __m128i TailLanes(int rest)
{
    return _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                          _mm_set1_epi8(char(rest)));
}

} // namespace

void Avx2NormalBlendRows8(int width, int rows, float c, uint8_t* dst, const uint8_t* x1, const uint8_t* a1,
                          const uint8_t* x2, const uint8_t* a2)
{
    const __m256 cv = _mm256_set1_ps(c);
    NormalBlendRows(width, rows, dst, x1, a1, x2, [&](int o) { return _mm256_mul_ps(Unit8(a2 + o), cv); });
}

void Avx2NormalBlendConstRows8(int width, int rows, float ae, uint8_t* dst, const uint8_t* x1, const uint8_t* a1,
                               const uint8_t* x2)
{
    const __m256 av = _mm256_set1_ps(ae);
    NormalBlendRows(width, rows, dst, x1, a1, x2, [&](int) { return av; });
}

namespace {

// Sixteen unit floats (two vectors of eight) of sixteen 8-bit samples, as
// Unit8 gives them.
inline void Unit16(__m128i v, __m256& lo, __m256& hi)
{
    const __m256 unit = _mm256_set1_ps(kF255);
    lo = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(v)), unit);
    hi = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_srli_si128(v, 8))), unit);
}

// x / 255 for x <= 65535 on sixteen 16-bit lanes: (x * 0x8081) >> 23.
inline __m256i Div255Lanes16(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}

// The shape's samples of sixteen lanes for the one-pass rows: its alpha
// and its red, green and blue.
struct ShapeLanes
{
    __m128i alpha, colour[3];
};

// One colour throughout, its alpha from rows of 8-bit coverage.
struct CoverRows
{
    static constexpr bool kOneColour = true;
    static constexpr int kBytes = 1;
    const uint8_t* rows;
    size_t stride;
    __m128i colour[3];

    CoverRows(const uint8_t* r, size_t s, const uint8_t* rgb) : rows(r), stride(s)
    {
        for (int c = 0; c < 3; ++c)
            colour[c] = _mm_set1_epi8(char(rgb[c]));
    }
    ShapeLanes At(const uint8_t* p) const
    {
        return ShapeLanes{_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), {colour[0], colour[1], colour[2]}};
    }
};

// Straight B, G, R, A pixels.
struct PixelRows
{
    static constexpr bool kOneColour = false;
    static constexpr int kBytes = 4;
    const uint8_t* rows;
    size_t stride;

    ShapeLanes At(const uint8_t* p) const
    {
        // Each register's four pixels gathered by channel, then the four
        // registers' runs of four put together.
        const __m128i order = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
        __m128i q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)), order);
        const __m128i bg01 = _mm_unpacklo_epi32(q[0], q[1]), bg23 = _mm_unpacklo_epi32(q[2], q[3]);
        const __m128i ra01 = _mm_unpackhi_epi32(q[0], q[1]), ra23 = _mm_unpackhi_epi32(q[2], q[3]);
        return ShapeLanes{
            _mm_unpackhi_epi64(ra01, ra23),
            {_mm_unpacklo_epi64(ra01, ra23), _mm_unpackhi_epi64(bg01, bg23), _mm_unpacklo_epi64(bg01, bg23)}};
    }
};

// The bytes of n (at most 8) lanes at p, the others zero.
template <int n>
inline uint64_t LoadLanes(const uint8_t* p)
{
    uint64_t v = 0;
    std::memcpy(&v, p, n);
    return v;
}

// ForEachRun over rows at most `lanes` (4 or 8) samples wide: the rows are
// taken 16 / lanes at a time, each row's samples on `lanes` lanes of one run
// (a copy of them, put back within the width). A stroke down a tile is a
// few columns wide: one row to a run would compute sixteen lanes for each.
template <int kRowLanes, class Source, class Lanes>
void ForEachNarrowRun(int width, int rows, uint8_t* const* rgba, int count, const Source& source, const Lanes& lanes)
{
    static_assert(kRowLanes == 4 || kRowLanes == 8, "a run holds whole rows of four or eight lanes");
    constexpr int kPerRun = 16 / kRowLanes;
    const uint64_t keep = width >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * width)) - 1;
    alignas(16) uint8_t at[4][16];
    uint8_t* d[4] = {at[0], at[1], at[2], at[3]};
    for (int y = 0; y < rows; y += kPerRun) {
        const int n = std::min(kPerRun, rows - y);
        alignas(16) uint8_t copy[16 * Source::kBytes] = {};
        for (int r = 0; r < n; ++r) {
            const size_t row = size_t(y + r) * 64;
            for (int c = 0; c < count; ++c) {
                const uint64_t v = LoadLanes<kRowLanes>(rgba[c] + row);
                std::memcpy(at[c] + r * kRowLanes, &v, kRowLanes);
            }
            std::memcpy(copy + size_t(r) * kRowLanes * Source::kBytes, source.rows + size_t(y + r) * source.stride,
                        size_t(width) * Source::kBytes);
        }
        for (int c = 0; c < count; ++c)
            std::memset(at[c] + n * kRowLanes, 0, size_t(16 - n * kRowLanes));
        lanes(d, source.At(copy), 0);
        for (int r = 0; r < n; ++r) {
            const size_t row = size_t(y + r) * 64;
            for (int c = 0; c < count; ++c) {
                const uint64_t before = LoadLanes<kRowLanes>(rgba[c] + row);
                const uint64_t after = LoadLanes<kRowLanes>(at[c] + r * kRowLanes);
                const uint64_t v = (after & keep) | (before & ~keep);
                std::memcpy(rgba[c] + row, &v, kRowLanes);
            }
        }
    }
}

// Calls lanes(d, shape, run) for each run of sixteen lanes of the count
// rows at rgba (64 samples apart) and the source's samples there, run by
// run of a row. A row's last lanes (fewer than sixteen) are taken in place
// in the rows (their buffers hold sixteen bytes past the last row) and the
// lanes past the width put back as they were; the source's on a copy,
// which may end there. Rows of at most eight samples go several to a run.
template <class Source, class Lanes>
void ForEachRun(int width, int rows, uint8_t* const* rgba, int count, const Source& source, const Lanes& lanes)
{
    if (width <= 4 && rows > 1)
        return ForEachNarrowRun<4>(width, rows, rgba, count, source, lanes);
    if (width <= 8 && rows > 1)
        return ForEachNarrowRun<8>(width, rows, rgba, count, source, lanes);
    const int whole = width & ~15, rest = width - whole;
    for (int y = 0; y < rows; ++y) {
        const uint8_t* s = source.rows + size_t(y) * source.stride;
        const size_t row = size_t(y) * 64;
        uint8_t* d[4] = {};
        for (int x = 0; x < whole; x += 16) {
            for (int c = 0; c < count; ++c)
                d[c] = rgba[c] + row + size_t(x);
            lanes(d, source.At(s + size_t(x) * Source::kBytes), x / 16);
        }
        if (!rest)
            continue;
        const __m128i keep = TailLanes(rest);
        alignas(16) uint8_t copy[16 * Source::kBytes];
        for (int i = 0; i < Source::kBytes; ++i)
            _mm_store_si128(reinterpret_cast<__m128i*>(copy) + i, _mm_setzero_si128());
        for (int i = 0; i < rest * Source::kBytes; ++i)
            copy[i] = s[size_t(whole) * Source::kBytes + size_t(i)];
        __m128i before[4];
        for (int c = 0; c < count; ++c) {
            d[c] = rgba[c] + row + size_t(whole);
            before[c] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d[c]));
        }
        lanes(d, source.At(copy), whole / 16);
        for (int c = 0; c < count; ++c) {
            __m128i* at = reinterpret_cast<__m128i*>(d[c]);
            _mm_storeu_si128(at, _mm_blendv_epi8(before[c], _mm_loadu_si128(at), keep));
        }
    }
}

// The normal blend of the shape's samples over the four rows in one pass
// (Avx2NormalBlendOneColourRows8, Avx2NormalBlendPixelRows8).
template <class Source>
void NormalBlendShapeRows(int width, int rows, float colourC, float alphaC, uint8_t* const* rgba, const Source& source,
                          bool withAlpha)
{
    const __m256 cc = _mm256_set1_ps(colourC), ac = _mm256_set1_ps(alphaC);
    __m256 one[3][2] = {};
    if constexpr (Source::kOneColour)
        for (int c = 0; c < 3; ++c)
            Unit16(source.colour[c], one[c][0], one[c][1]);
    // The elements are computed apart, so lanes whose sources repeat those
    // of the same run in the row above, or of the run before, take its
    // results (rows of one value, the inside of a fill).
    constexpr int kInputs = Source::kOneColour ? 5 : 8;
    struct Seen
    {
        __m128i in[kInputs], out[4];
        bool known = false;
    };
    Seen above[4], last;
    ForEachRun(width, rows, rgba, 4, source, [&](uint8_t* const* d, const ShapeLanes& shape, int run) {
        Seen now;
        for (int c = 0; c < 4; ++c)
            now.in[c] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d[c]));
        now.in[4] = shape.alpha;
        if constexpr (!Source::kOneColour)
            for (int c = 0; c < 3; ++c)
                now.in[5 + c] = shape.colour[c];
        const auto repeats = [&](const Seen& seen) {
            if (!seen.known)
                return false;
            __m128i same = _mm_cmpeq_epi8(now.in[0], seen.in[0]);
            for (int c = 1; c < kInputs; ++c)
                same = _mm_and_si128(same, _mm_cmpeq_epi8(now.in[c], seen.in[c]));
            return _mm_movemask_epi8(same) == 0xffff;
        };
        const Seen* again = repeats(above[run]) ? &above[run] : repeats(last) ? &last : nullptr;
        if (again) {
            for (int c = 0; c < (withAlpha ? 4 : 3); ++c)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d[c]), again->out[c]);
            if (again == &last)
                above[run] = last;
            else
                last = above[run];
            return;
        }
        __m256 t0, t1;
        Unit16(shape.alpha, t0, t1);
        const __m256 a10 = Unit8(d[3]), a11 = Unit8(d[3] + 8);
        const __m256 ae0 = _mm256_mul_ps(t0, cc), ae1 = _mm256_mul_ps(t1, cc);
        for (int c = 0; c < 3; ++c) {
            __m256 x20 = one[c][0], x21 = one[c][1];
            if constexpr (!Source::kOneColour)
                Unit16(shape.colour[c], x20, x21);
            __m256 zero0, zero1;
            const __m256 q0 = Composite(Unit8(d[c]), a10, x20, ae0, zero0);
            const __m256 q1 = Composite(Unit8(d[c] + 8), a11, x21, ae1, zero1);
            Store16(d[c], d[c], q0, q1, zero0, zero1);
            now.out[c] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d[c]));
        }
        now.out[3] = now.in[3];
        if (withAlpha) {
            now.out[3] = Pack16(Union(a10, _mm256_mul_ps(t0, ac)), Union(a11, _mm256_mul_ps(t1, ac)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d[3]), now.out[3]);
        }
        now.known = true;
        above[run] = now;
        last = now;
    });
}

// The interpolation of the three colour rows toward the shape's colour
// (Avx2LerpOneColourRows8, Avx2LerpPixelRows8): the weight k = MulW(o, t),
// then for each row (a * (255 - k) + b * k + 127) / 255, every sum below
// 2^16.
template <class Source>
void LerpShapeRows(int width, int rows, uint8_t o, uint8_t* const* rgb, const Source& source)
{
    const __m256i ov = _mm256_set1_epi16(short(o)), half = _mm256_set1_epi16(127), full = _mm256_set1_epi16(255);
    ForEachRun(width, rows, rgb, 3, source, [&](uint8_t* const* d, const ShapeLanes& shape, int) {
        const __m256i t = _mm256_cvtepu8_epi16(shape.alpha);
        const __m256i k = Div255Lanes16(_mm256_add_epi16(_mm256_mullo_epi16(ov, t), half));
        const __m256i rest = _mm256_sub_epi16(full, k);
        for (int c = 0; c < 3; ++c) {
            __m128i* at = reinterpret_cast<__m128i*>(d[c]);
            const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(at));
            const __m256i b = _mm256_cvtepu8_epi16(shape.colour[c]);
            const __m256i sum =
                _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, rest), _mm256_mullo_epi16(b, k)), half);
            const __m256i q = Div255Lanes16(sum);
            _mm_storeu_si128(at, _mm_packus_epi16(_mm256_castsi256_si128(q), _mm256_extracti128_si256(q, 1)));
        }
    });
}

} // namespace

void Avx2NormalBlendOneColourRows8(int width, int rows, float colourC, float alphaC, const uint8_t* colour,
                                   uint8_t* const* rgba, const uint8_t* cover, size_t coverStride, bool withAlpha)
{
    NormalBlendShapeRows(width, rows, colourC, alphaC, rgba, CoverRows(cover, coverStride, colour), withAlpha);
}

void Avx2NormalBlendPixelRows8(int width, int rows, float colourC, float alphaC, uint8_t* const* rgba,
                               const uint8_t* pixels, size_t pixelStride, bool withAlpha)
{
    NormalBlendShapeRows(width, rows, colourC, alphaC, rgba, PixelRows{pixels, pixelStride}, withAlpha);
}

void Avx2LerpOneColourRows8(int width, int rows, uint8_t o, const uint8_t* colour, uint8_t* const* rgb,
                            const uint8_t* cover, size_t coverStride)
{
    LerpShapeRows(width, rows, o, rgb, CoverRows(cover, coverStride, colour));
}

void Avx2LerpPixelRows8(int width, int rows, uint8_t o, uint8_t* const* rgb, const uint8_t* pixels, size_t pixelStride)
{
    LerpShapeRows(width, rows, o, rgb, PixelRows{pixels, pixelStride});
}

} // namespace Zorpa::DataStorage::Detail
