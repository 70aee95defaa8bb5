#include "effects/group1/FrostWalk.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>

namespace Zorpa::Effects::Frost {

namespace {

constexpr uint32_t kMul = 214013u, kAdd = 2531011u;
constexpr uint32_t kMul2 = kMul * kMul, kAdd2 = kMul * kAdd + kAdd;

// The state k runs (2 k draws) on is mul[k] * state + add[k], k = 0..8.
struct Jumps
{
    uint32_t mul[9];
    uint32_t add[9];
};

constexpr Jumps MakeJumps()
{
    Jumps t{};
    uint32_t m = 1, a = 0;
    for (int k = 0; k <= 8; ++k) {
        t.mul[k] = m;
        t.add[k] = a;
        m = m * kMul2;
        a = a * kMul2 + kAdd2;
    }
    return t;
}

constexpr Jumps kJumps = MakeJumps();

// Running sums over the eight lanes.
inline __m256i Prefix(__m256i x)
{
    x = _mm256_add_epi32(x, _mm256_slli_si256(x, 4));
    x = _mm256_add_epi32(x, _mm256_slli_si256(x, 8));
    const __m256i low = _mm256_permutevar8x32_epi32(x, _mm256_setr_epi32(0, 0, 0, 0, 3, 3, 3, 3));
    return _mm256_add_epi32(x, _mm256_blend_epi32(_mm256_setzero_si256(), low, 0xF0));
}

// Running sums over the eight pairs of 16-bit lanes. The low half's total
// is carried into the high half by one lane permute and a mask, both read
// from memory (threes: 3 in every lane; high: the high half's bits).
inline __m256i Prefix16(__m256i x, const uint32_t* threes, const uint32_t* high)
{
    x = _mm256_add_epi16(x, _mm256_slli_si256(x, 4));
    x = _mm256_add_epi16(x, _mm256_slli_si256(x, 8));
    const __m256i index = _mm256_load_si256(reinterpret_cast<const __m256i*>(threes));
    const __m256i mask = _mm256_load_si256(reinterpret_cast<const __m256i*>(high));
    return _mm256_add_epi16(x, _mm256_and_si256(_mm256_permutevar8x32_epi32(x, index), mask));
}

// The sum of the eight lanes.
inline int Total(__m256i x)
{
    __m128i s = _mm_add_epi32(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
    return _mm_cvtsi128_si32(s);
}

// Constants the walk's loop reads from memory: it needs more than its
// sixteen registers, and a constant the compiler knows it rebuilds in a
// register each time (three instructions).
struct alignas(32) LoopConstants
{
    uint32_t sevens[8];
    uint32_t threes[8];
    uint32_t high[8];
};

constexpr LoopConstants kLoopConstants = {
    {7, 7, 7, 7, 7, 7, 7, 7},
    {3, 3, 3, 3, 3, 3, 3, 3},
    {0, 0, 0, 0, ~0u, ~0u, ~0u, ~0u},
};

inline __m256i Load(const uint32_t (&v)[8]) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(v)); }

// Two 16-bit lanes in one 32-bit lane, first low.
constexpr int Pair(int first, int second)
{
    return int(uint32_t(uint16_t(first)) | (uint32_t(uint16_t(second)) << 16));
}

} // namespace

void FarRunsAvx2(FarWalk& walk, int across, int down, int maxStep, const uint8_t* distance, int blocksAcross)
{
    // Run k's first draw comes from state k runs on, its second is the state
    // k + 1 runs on.
    const __m256i jumpMul = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kJumps.mul));
    const __m256i jumpAdd = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kJumps.add));
    const __m256i firstMul = _mm256_mullo_epi32(jumpMul, _mm256_set1_epi32(int(kMul)));
    const __m256i firstAdd =
        _mm256_add_epi32(_mm256_mullo_epi32(jumpAdd, _mm256_set1_epi32(int(kMul))), _mm256_set1_epi32(int(kAdd)));
    const __m256i secondMul = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kJumps.mul + 1));
    const __m256i secondAdd = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kJumps.add + 1));
    // The run directions' steps as pairs of 16-bit lanes: (first, second).
    const __m256i dirs = _mm256_setr_epi32(Pair(1, 0), Pair(-1, 0), Pair(0, 1), Pair(0, -1), Pair(1, -1), Pair(-1, 1),
                                           Pair(1, 1), Pair(-1, -1));
    // Bytes 2 and 3 of each lane into both of its halves.
    const __m256i high = _mm256_setr_epi8(2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15, 2, 3, 2, 3, 6, 7, 6,
                                          7, 10, 11, 10, 11, 14, 15, 14, 15);
    const __m256i low15 = _mm256_set1_epi16(0x7FFF);
    const __m256i nines = _mm256_set1_epi16(9);
    const __m256i twos = _mm256_set1_epi16(2);
    const __m256i lowHalf = _mm256_set1_epi32(0xFFFF);

    // Hidden from the optimiser, so that it reads them from memory.
    const LoopConstants* c = &kLoopConstants;
    __asm__("" : "+r"(c));
    uint32_t state = walk.state;
    int p = walk.p, q = walk.q, steps = walk.steps;
    // The steps of the blocks (whole or partial) counted since steps was
    // last brought up to date, lane by lane in both 16-bit halves of a lane,
    // across boxes. Whole blocks of eight runs take 80 steps at most, so
    // sure blocks may be counted before the limit needs a look; no half
    // passes 2^16 (at most 4096 blocks between two counts).
    __m256i stepSums = _mm256_setzero_si256();
    int counted = 0;
    int sure = std::min((maxStep - steps) / 80, 4096);
    for (;;) {
        // The box of the walker's block: no cell in it has a frozen
        // neighbour, and a straight run between two of its cells stays in
        // it. Runs ending in it and in the area need no test of their steps.
        // Places are kept from the box's corner, as (first, second) pairs
        // of 16-bit lanes (a box is at most 33 blocks wide).
        const int bp = p >> kFarBlockShift, bq = q >> kFarBlockShift;
        // A box of one block (distance 1) seldom holds a block of runs:
        // the stepping walk takes them.
        const int code = distance[size_t(bq) * size_t(blocksAcross) + size_t(bp)];
        if (code <= 2)
            break;
        const int reach = ((code + 1) >> 1) * kFarBlock - kFarBlock;
        const int cornerFirst = std::max(0, bp * kFarBlock - reach);
        const int cornerSecond = std::max(0, bq * kFarBlock - reach);
        // 0x7FFF less the box's last place: added with saturation to a place
        // inside the box it leaves the top bit clear, and sets it for one
        // past the last place or (as 0xFFFF) for one below 0.
        const __m256i bias = _mm256_set1_epi32(
            Pair(0x7FFF - (std::min(across - 1, bp * kFarBlock + kFarBlock - 1 + reach) - cornerFirst),
                 0x7FFF - (std::min(down - 1, bq * kFarBlock + kFarBlock - 1 + reach) - cornerSecond)));
        __m256i at = _mm256_set1_epi32(Pair(p - cornerFirst, q - cornerSecond));
        int taken = 0;
        int blocks = 0;
        for (;; ++blocks) {
            // The state before the block, in every lane. It steps from block
            // to block as a scalar (four cycles) rather than by the vector
            // multiplication (eleven), which bounded the loop.
            // It is broadcast from memory, which takes no shuffle unit.
            uint32_t slot = state;
            __asm__("" : "+m"(slot));
            const __m256i now = _mm256_set1_epi32(int(slot));
            // The eight runs' two draws, straight from the state. The
            // permute reads a direction from the low three bits of its lane.
            const __m256i first = _mm256_add_epi32(_mm256_mullo_epi32(now, firstMul), firstAdd);
            const __m256i second = _mm256_add_epi32(_mm256_mullo_epi32(now, secondMul), secondAdd);
            const __m256i dir = _mm256_srli_epi32(first, 16);
            // The second draw in both 16-bit halves of its lane.
            const __m256i v = _mm256_and_si256(_mm256_shuffle_epi8(second, high), low15);
            // v / 9 exactly for v < 2^15; the run's steps n + 1 = v % 9 + 2.
            const __m256i ninth = _mm256_mulhi_epu16(v, _mm256_set1_epi16(7282));
            const __m256i length = _mm256_add_epi16(_mm256_sub_epi16(v, _mm256_mullo_epi16(ninth, nines)), twos);
            const __m256i move = _mm256_sign_epi16(length, _mm256_permutevar8x32_epi32(dirs, dir));
            // The moves' running sums do not wait for the place: the place
            // steps by their total, one addition from block to block.
            const __m256i sums = Prefix16(move, c->threes, c->high);
            const __m256i end = _mm256_add_epi16(at, sums);
            // Places are never more than 80 outside the box. The top bits
            // of both halves of a lane (bits 1 and 3 of its four in the
            // byte mask) mark a run that ends outside.
            __m256i out = _mm256_adds_epu16(end, bias);
            if (counted >= sure) {
                // Near the step limit: each run's steps are counted.
                const __m256i total = Prefix(_mm256_and_si256(length, lowHalf));
                steps += Total(_mm256_and_si256(stepSums, lowHalf));
                stepSums = _mm256_setzero_si256();
                counted = 0;
                sure = std::min((maxStep - steps) / 80, 4096);
                out = _mm256_or_si256(out, _mm256_cmpgt_epi32(_mm256_add_epi32(total, _mm256_set1_epi32(steps)),
                                                              _mm256_set1_epi32(maxStep)));
            }
            const unsigned mask = unsigned(_mm256_movemask_epi8(out)) & 0xAAAAAAAAu;
            if (mask == 0) {
                at = _mm256_add_epi16(at, _mm256_permutevar8x32_epi32(sums, Load(c->sevens)));
                stepSums = _mm256_add_epi16(stepSums, length);
                ++counted;
                state = kJumps.mul[8] * state + kJumps.add[8];
                continue;
            }
            taken = int(__builtin_ctz(mask)) >> 2;
            if (taken > 0) {
                const __m256i lane = _mm256_set1_epi32(taken - 1);
                at = _mm256_permutevar8x32_epi32(end, lane);
                const __m256i keep =
                    _mm256_cmpgt_epi32(_mm256_set1_epi32(taken), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
                stepSums = _mm256_add_epi16(stepSums, _mm256_and_si256(length, keep));
                ++counted;
                state = kJumps.mul[taken] * state + kJumps.add[taken];
            }
            break;
        }
        const int place = _mm256_cvtsi256_si32(at);
        p = cornerFirst + int(int16_t(place & 0xFFFF));
        q = cornerSecond + (place >> 16);
        // A run leaving the box of the block the walker stands in goes to
        // the stepping walk; one leaving an older box is looked at again
        // from the walker's block.
        if (taken == 0 && blocks == 0)
            break;
    }
    walk.state = state;
    walk.p = p;
    walk.q = q;
    walk.steps = steps + Total(_mm256_and_si256(stepSums, lowHalf));
}

void LowerDistancesAvx2(uint8_t* row, const uint8_t* ring, int n)
{
    if (n < 16) {
        for (int x = 0; x < n; ++x)
            row[x] = std::min(row[x], ring[x]);
        return;
    }
    // Sixteen bytes at a time, the last sixteen over the row's end (a byte
    // lowered twice keeps its value).
    auto lower = [&](int x) {
        __m128i* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ring + x));
        _mm_storeu_si128(at, _mm_min_epu8(_mm_loadu_si128(at), r));
    };
    int x = 0;
    for (; x + 16 <= n; x += 16)
        lower(x);
    if (x < n)
        lower(n - 16);
}

} // namespace Zorpa::Effects::Frost
