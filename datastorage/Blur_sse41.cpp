// SSE form of the blur's running-sum pass: four columns per vector, and in
// the transposed (last) pass four rows at a time turned round with a 4 x 4
// transposition so the stores stay vector-wide.
//
// Every lane performs exactly the scalar pass's operations in the same order
// (add the wide-box difference, then the narrow-box difference; no fused
// multiply-add), so the results are bit-identical to boxBlurPass.
#include "datastorage/Blur.h"

#include <algorithm>
#include <xmmintrin.h>

namespace Zorpa::DataStorage {

namespace {

// Start addresses of the four source rows that one step of the running sum reads: a enters and b
// leaves the wide box, c enters and d leaves the narrow one. The pointers address column 0, and
// stepRow adds the column.
struct RowTaps
{
    const float* a;
    const float* b;
    const float* c;
    const float* d;
};

// With r = 2 and j = 10 the taps are rows 12, 7, 11 and 8: the wide box moves from rows 7..11 to
// 8..12, the narrow one from 8..10 to 9..11.
inline RowTaps rowTaps(const float* source, int j, int r, int length, int sourceStride)
{
    int ia = j + r, ib = j - r - 1, ic = j + r - 1, id = j - r;
    // Only near the two ends can a tap leave 0..length - 1, so the clamps are skipped elsewhere.
    // With r = 3 and length 100, row 3 would read row -1 and gets row 0; row 97 would read row 100
    // and gets row 99.
    if (j < r + 1 || j >= length - r) {
        const int last = length - 1;
        ia = std::clamp(ia, 0, last);
        ib = std::clamp(ib, 0, last);
        ic = std::clamp(ic, 0, last);
        id = std::clamp(id, 0, last);
    }
    // Both factors are widened before multiplying, so a large image cannot overflow int in the
    // offset.
    return RowTaps{source + size_t(ia) * size_t(sourceStride), source + size_t(ib) * size_t(sourceStride),
                   source + size_t(ic) * size_t(sourceStride), source + size_t(id) * size_t(sourceStride)};
}

// Moves four columns' sums on by one row. The weights are already applied to the differences, so
// the returned sum is also the blurred value of that row.
inline __m128 stepRow(__m128 s, const RowTaps& t, int c, __m128 ww, __m128 nw)
{
    const __m128 wide = _mm_mul_ps(ww, _mm_sub_ps(_mm_loadu_ps(t.a + c), _mm_loadu_ps(t.b + c)));
    const __m128 narrow = _mm_mul_ps(nw, _mm_sub_ps(_mm_loadu_ps(t.c + c), _mm_loadu_ps(t.d + c)));
    return _mm_add_ps(_mm_add_ps(s, wide), narrow);
}

} // namespace

// On entry sums must hold the weighted sums for the row before the chunk, and on return they hold
// those of its last row. Chunks of a strip therefore have to run in ascending order with the same
// sums.
void boxBlurPassSse(const float* source, float* destination, float* sums, const BoxBlurParams& params, int chunk,
                    int length, int columns, int sourceStride, int destinationStep, bool transposed)
{
    const int r = params.radius;
    const __m128 ww = _mm_set1_ps(params.wideWeight);
    const __m128 nw = _mm_set1_ps(params.narrowWeight);
    const int j0 = chunk * 64;
    const int j1 = std::min(j0 + 64, length);
    // Columns are rounded up to whole vectors, for example 6 to 8, so sums, the source rows and
    // the destination need room for the extra lanes, which are read and written too.
    const int cols4 = (columns + 3) & ~3;
    const size_t step = size_t(destinationStep);

    if (!transposed) {
        for (int j = j0; j < j1; ++j) {
            const RowTaps t = rowTaps(source, j, r, length, sourceStride);
            float* out = destination + size_t(j) * step;
            for (int c = 0; c < cols4; c += 4) {
                const __m128 y = stepRow(_mm_loadu_ps(sums + c), t, c, ww, nw);
                _mm_storeu_ps(sums + c, y);
                _mm_storeu_ps(out + c, y);
            }
        }
        return;
    }

    int j = j0;
    for (; j + 4 <= j1; j += 4) {
        const RowTaps t0 = rowTaps(source, j, r, length, sourceStride);
        const RowTaps t1 = rowTaps(source, j + 1, r, length, sourceStride);
        const RowTaps t2 = rowTaps(source, j + 2, r, length, sourceStride);
        const RowTaps t3 = rowTaps(source, j + 3, r, length, sourceStride);
        for (int c = 0; c < cols4; c += 4) {
            __m128 y0 = stepRow(_mm_loadu_ps(sums + c), t0, c, ww, nw);
            // Each row starts from the sum of the row before, so these four steps form a chain and
            // cannot be reordered.
            __m128 y1 = stepRow(y0, t1, c, ww, nw);
            __m128 y2 = stepRow(y1, t2, c, ww, nw);
            __m128 y3 = stepRow(y2, t3, c, ww, nw);
            // The sums are saved before the transposition, because the macro overwrites y0..y3;
            // afterwards y0 holds column c for rows j..j + 3.
            _mm_storeu_ps(sums + c, y3);
            _MM_TRANSPOSE4_PS(y0, y1, y2, y3);
            float* out = destination + size_t(c) * step + size_t(j);
            _mm_storeu_ps(out, y0);
            _mm_storeu_ps(out + step, y1);
            _mm_storeu_ps(out + 2 * step, y2);
            _mm_storeu_ps(out + 3 * step, y3);
        }
    }
    // Takes the rows left over from the groups of four: chunk 1 of length 102 covers rows 64..101,
    // of which 100 and 101 are done here.
    for (; j < j1; ++j) {
        const RowTaps t = rowTaps(source, j, r, length, sourceStride);
        for (int c = 0; c < cols4; c += 4) {
            const __m128 y = stepRow(_mm_loadu_ps(sums + c), t, c, ww, nw);
            _mm_storeu_ps(sums + c, y);
            alignas(16) float lanes[4];
            _mm_store_ps(lanes, y);
            for (int i = 0; i < 4; ++i)
                destination[size_t(c + i) * step + size_t(j)] = lanes[i];
        }
    }
}

namespace {

// Rows of a ring, looked up through the slots of the chunks a pass can read
// (a division per chunk, not per row).
struct RingSlots
{
    static constexpr int kMax = 32;
    const float* ring;
    int held;
    int first = 0;
    int count = 0;
    const float* slot[kMax];
    // Chunk n lies in slot n % held, each slot being 64 rows of 64 floats. The ring must hold all
    // chunks lo..hi at once, as chunks held apart share a slot. A span over kMax leaves count at
    // 0, which selects the per-row division below.
    RingSlots(const float* r, int h, int lo, int hi) : ring(r), held(h)
    {
        if (hi - lo + 1 > kMax)
            return;
        first = lo;
        count = hi - lo + 1;
        for (int i = 0; i < count; ++i)
            slot[i] = ring + size_t((lo + i) % held) * 64 * 64;
    }
    __attribute__((always_inline)) const float* operator()(int j) const
    {
        // j must lie in the chunks given to the constructor. With held = 3, row 453 is row 5 of
        // chunk 7, which sits in slot 1, so its offset is 4096 + 320 floats.
        const int k = (j >> 6) - first;
        if (count > 0)
            return slot[k] + size_t(j & 63) * 64;
        return ring + (size_t((j / 64) % held) * 64 + size_t(j % 64)) * 64;
    }
};

__attribute__((always_inline)) inline RowTaps ringTaps(const RingSlots& rows, int j, int r, int length)
{
    int ia = j + r, ib = j - r - 1, ic = j + r - 1, id = j - r;
    if (j < r + 1 || j >= length - r) {
        const int last = length - 1;
        ia = std::clamp(ia, 0, last);
        ib = std::clamp(ib, 0, last);
        ic = std::clamp(ic, 0, last);
        id = std::clamp(id, 0, last);
    }
    return RowTaps{rows(ia), rows(ib), rows(ic), rows(id)};
}

} // namespace

// The ring counterpart of boxBlurPassSse, with the same demand on sums and chunk order. A non-null
// out receives the chunk in its ring slot; otherwise the chunk goes transposed into t, whose rows
// are 64 floats apart.
void boxBlurRingPassSse(const float* in, int inHeld, float* out, int outHeld, float* t, int columns, float* sums,
                        const BoxBlurParams& params, int chunk, int length)
{
    const int r = params.radius;
    const __m128 ww = _mm_set1_ps(params.wideWeight);
    const __m128 nw = _mm_set1_ps(params.narrowWeight);
    const int j0 = chunk * 64;
    const int j1 = std::min(j0 + 64, length);
    const int last = length - 1;
    // Covers the lowest and highest row any tap of this chunk can reach after clamping. For chunk
    // 2, r = 10 and length 1000 that is rows 117..201, so chunks 1..3.
    const RingSlots rows(in, inHeld, std::clamp(j0 - r - 1, 0, last) >> 6, std::clamp(j1 - 1 + r, 0, last) >> 6);

    if (out) {
        float* o = out + size_t(chunk % outHeld) * 64 * 64;
        for (int j = j0; j < j1; ++j) {
            const RowTaps tp = ringTaps(rows, j, r, length);
            float* orow = o + size_t(j - j0) * 64;
            for (int c = 0; c < 64; c += 4) {
                const __m128 y = stepRow(_mm_loadu_ps(sums + c), tp, c, ww, nw);
                _mm_storeu_ps(sums + c, y);
                _mm_storeu_ps(orow + c, y);
            }
        }
        return;
    }

    // Transposed: only the first columns rows of t are written.
    int j = j0;
    for (; j + 4 <= j1; j += 4) {
        const RowTaps t0 = ringTaps(rows, j, r, length);
        const RowTaps t1 = ringTaps(rows, j + 1, r, length);
        const RowTaps t2 = ringTaps(rows, j + 2, r, length);
        const RowTaps t3 = ringTaps(rows, j + 3, r, length);
        for (int c = 0; c < 64; c += 4) {
            __m128 y0 = stepRow(_mm_loadu_ps(sums + c), t0, c, ww, nw);
            __m128 y1 = stepRow(y0, t1, c, ww, nw);
            __m128 y2 = stepRow(y1, t2, c, ww, nw);
            __m128 y3 = stepRow(y2, t3, c, ww, nw);
            _mm_storeu_ps(sums + c, y3);
            // Tested after the sums are stored, so all 64 lanes advance even where nothing is
            // written to t.
            if (c >= columns)
                continue;
            _MM_TRANSPOSE4_PS(y0, y1, y2, y3);
            float* o = t + size_t(c) * 64 + size_t(j - j0);
            const __m128 rows[4] = {y0, y1, y2, y3};
            // The last group may be partial: with columns = 6, c = 4 gives n = 2, and only rows 4
            // and 5 of t are stored.
            const int n = std::min(4, columns - c);
            for (int i = 0; i < n; ++i)
                _mm_storeu_ps(o + size_t(i) * 64, rows[i]);
        }
    }
    for (; j < j1; ++j) {
        const RowTaps tp = ringTaps(rows, j, r, length);
        for (int c = 0; c < 64; c += 4) {
            const __m128 y = stepRow(_mm_loadu_ps(sums + c), tp, c, ww, nw);
            _mm_storeu_ps(sums + c, y);
            alignas(16) float lanes[4];
            _mm_store_ps(lanes, y);
            for (int i = 0; i < 4 && c + i < columns; ++i)
                t[size_t(c + i) * 64 + size_t(j - j0)] = lanes[i];
        }
    }
}

} // namespace Zorpa::DataStorage
