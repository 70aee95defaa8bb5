#include "effects/group1/FrostWalk.h"

// GCC 12 takes the deliberately undefined vectors inside the AVX-512
// intrinsics for uninitialised reads of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstddef>

namespace Zorpa::Effects::Frost {

namespace {

constexpr uint32_t kMul = 214013u, kAdd = 2531011u;
constexpr uint32_t kMul2 = kMul * kMul, kAdd2 = kMul * kAdd + kAdd;

// The state k runs (2 k draws) on is mul[k] * state + add[k], k = 0..16.
struct Jumps
{
    uint32_t mul[17];
    uint32_t add[17];
};

constexpr Jumps MakeJumps()
{
    Jumps t{};
    uint32_t m = 1, a = 0;
    for (int k = 0; k <= 16; ++k) {
        t.mul[k] = m;
        t.add[k] = a;
        m = m * kMul2;
        a = a * kMul2 + kAdd2;
    }
    return t;
}

constexpr Jumps kJumps = MakeJumps();

// Two 16-bit lanes in one 32-bit lane, first low.
constexpr int Pair(int first, int second)
{
    return int(uint32_t(uint16_t(first)) | (uint32_t(uint16_t(second)) << 16));
}

// Running sums over the sixteen lanes, 32-bit (sum32) or as pairs of 16-bit
// lanes: within each quarter by byte shifts, then the quarters' totals
// carried on in two steps (each quarter takes the one before it, then the
// one two before it).
inline __m512i Prefix(__m512i x, bool sum32)
{
    const __m512i fromOne = _mm512_setr_epi32(0, 0, 0, 0, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11);
    const __m512i fromTwo = _mm512_setr_epi32(0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 7, 7, 7, 7);
    auto add = [sum32](__m512i a, __m512i b) { return sum32 ? _mm512_add_epi32(a, b) : _mm512_add_epi16(a, b); };
    x = add(x, _mm512_bslli_epi128(x, 4));
    x = add(x, _mm512_bslli_epi128(x, 8));
    x = add(x, _mm512_maskz_permutexvar_epi32(0xFFF0, fromOne, x));
    return add(x, _mm512_maskz_permutexvar_epi32(0xFF00, fromTwo, x));
}

// What sixteen runs' draws are made with: run k's first draw comes from the
// state k runs on (state * firstMul + firstAdd in lane k), its second is the
// state k + 1 runs on.
struct DrawSteps
{
    __m512i firstMul, firstAdd, secondMul, secondAdd;
    // The run directions' unit steps as pairs of 16-bit lanes (first,
    // second), twice: the permute reads the low four bits of its lane, the
    // direction is the low three.
    __m512i dirs;
    // Bytes 2 and 3 of each lane into both of its halves.
    __m512i high;

    DrawSteps()
    {
        const __m512i jumpMul = _mm512_loadu_si512(kJumps.mul);
        const __m512i jumpAdd = _mm512_loadu_si512(kJumps.add);
        firstMul = _mm512_mullo_epi32(jumpMul, _mm512_set1_epi32(int(kMul)));
        firstAdd =
            _mm512_add_epi32(_mm512_mullo_epi32(jumpAdd, _mm512_set1_epi32(int(kMul))), _mm512_set1_epi32(int(kAdd)));
        secondMul = _mm512_loadu_si512(kJumps.mul + 1);
        secondAdd = _mm512_loadu_si512(kJumps.add + 1);
        dirs = _mm512_setr_epi32(Pair(1, 0), Pair(-1, 0), Pair(0, 1), Pair(0, -1), Pair(1, -1), Pair(-1, 1), Pair(1, 1),
                                 Pair(-1, -1), Pair(1, 0), Pair(-1, 0), Pair(0, 1), Pair(0, -1), Pair(1, -1),
                                 Pair(-1, 1), Pair(1, 1), Pair(-1, -1));
        high = _mm512_set4_epi32(0x0F0E0F0E, 0x0B0A0B0A, 0x07060706, 0x03020302);
    }

    // The sixteen runs from state (the one before them): run k's steps in
    // both 16-bit halves of lane k, and its move. The other constants are
    // the caller's (it may keep them in registers).
    void Runs(uint32_t state, __m512i low15, __m512i ninths, __m512i nines, __m512i twos, __m512i& length,
              __m512i& move) const
    {
        const __m512i now = _mm512_set1_epi32(int(state));
        // The two draws, straight from the state.
        const __m512i first = _mm512_add_epi32(_mm512_mullo_epi32(now, firstMul), firstAdd);
        const __m512i second = _mm512_add_epi32(_mm512_mullo_epi32(now, secondMul), secondAdd);
        const __m512i dir = _mm512_srli_epi32(first, 16);
        // The second draw in both 16-bit halves of its lane.
        const __m512i v = _mm512_and_si512(_mm512_shuffle_epi8(second, high), low15);
        // v / 9 exactly for v < 2^15; the run's steps n + 1 = v % 9 + 2.
        const __m512i ninth = _mm512_mulhi_epu16(v, ninths);
        length = _mm512_add_epi16(_mm512_sub_epi16(v, _mm512_mullo_epi16(ninth, nines)), twos);
        move = _mm512_mullo_epi16(length, _mm512_permutexvar_epi32(dir, dirs));
    }
};

// The clear box of the walker's block (p, q) where the block is at distance
// 2 or more (far; a box of one block, at distance 1, seldom holds a block of
// runs): no cell in it has a frozen neighbour, and a straight run between
// two of its cells stays in it. Its corner, clipped to the area; the place
// from the corner as a (first, second) pair of 16-bit lanes in every lane (a
// box is at most 33 blocks wide); and the bias that, added with saturation
// to such a place, leaves the top bits clear inside the box and sets them
// for one past its last place (clipped to the area) or (as 0xFFFF) one
// below 0.
struct ClearBox
{
    bool far = false;
    int cornerFirst = 0, cornerSecond = 0;
    __m512i at, bias;

    ClearBox(int p, int q, int across, int down, const uint8_t* distance, int blocksAcross)
    {
        const int bp = p >> kFarBlockShift, bq = q >> kFarBlockShift;
        const int code = distance[size_t(bq) * size_t(blocksAcross) + size_t(bp)];
        far = code > 2;
        const int reach = ((code + 1) >> 1) * kFarBlock - kFarBlock;
        cornerFirst = std::max(0, bp * kFarBlock - reach);
        cornerSecond = std::max(0, bq * kFarBlock - reach);
        at = _mm512_set1_epi32(Pair(p - cornerFirst, q - cornerSecond));
        bias = _mm512_set1_epi32(
            Pair(0x7FFF - (std::min(across - 1, bp * kFarBlock + kFarBlock - 1 + reach) - cornerFirst),
                 0x7FFF - (std::min(down - 1, bq * kFarBlock + kFarBlock - 1 + reach) - cornerSecond)));
    }
};

} // namespace

void FarRunsAvx512(FarWalk& walk, int across, int down, int maxStep, const uint8_t* distance, int blocksAcross)
{
    const DrawSteps draws;
    __m512i low15 = _mm512_set1_epi16(0x7FFF);
    __m512i ninths = _mm512_set1_epi16(7282);
    __m512i nines = _mm512_set1_epi16(9);
    __m512i twos = _mm512_set1_epi16(2);
    const __m512i lowHalf = _mm512_set1_epi32(0xFFFF);
    __m512i topBits = _mm512_set1_epi32(int(0x80008000u));
    __m512i fifteens = _mm512_set1_epi32(15);
    // Hidden from the optimiser, which would otherwise build them again in
    // every box or block (there are registers enough to keep them).
    __asm__("" : "+v"(low15), "+v"(ninths), "+v"(nines), "+v"(twos), "+v"(topBits), "+v"(fifteens));

    uint32_t state = walk.state;
    int p = walk.p, q = walk.q, steps = walk.steps;
    // The steps of the blocks (whole or partial) counted since steps was
    // last brought up to date, lane by lane in both 16-bit halves of a lane,
    // across boxes. Whole blocks of sixteen runs take 160 steps at most, so
    // sure blocks may be counted before the limit needs a look; no half
    // passes 2^16 (at most 4096 blocks between two counts).
    __m512i stepSums = _mm512_setzero_si512();
    int counted = 0;
    int sure = std::min((maxStep - steps) / 160, 4096);
    for (;;) {
        // The box of the walker's block: runs ending in it (and so in the
        // area) need no test of their steps. Places are kept from its
        // corner. Near blocks go to the stepping walk.
        const ClearBox box(p, q, across, down, distance, blocksAcross);
        if (!box.far)
            break;
        const int cornerFirst = box.cornerFirst, cornerSecond = box.cornerSecond;
        const __m512i bias = box.bias;
        __m512i at = box.at;
        int taken = 0;
        int blocks = 0;
        for (;; ++blocks) {
            // The sixteen runs from the state before the block (stepped as
            // a scalar, off the vector multiplication's latency).
            __m512i length, move;
            draws.Runs(state, low15, ninths, nines, twos, length, move);
            // The moves' running sums do not wait for the place: the place
            // steps by their total.
            const __m512i sums = Prefix(move, false);
            const __m512i end = _mm512_add_epi16(at, sums);
            // Places are never more than 160 outside the box; a lane with a
            // top bit set ends outside.
            __mmask16 outside = _mm512_test_epi32_mask(_mm512_adds_epu16(end, bias), topBits);
            if (counted >= sure) {
                // Near the step limit: each run's steps are counted.
                const __m512i total = Prefix(_mm512_and_si512(length, lowHalf), true);
                steps += _mm512_reduce_add_epi32(_mm512_and_si512(stepSums, lowHalf));
                stepSums = _mm512_setzero_si512();
                counted = 0;
                sure = std::min((maxStep - steps) / 160, 4096);
                outside = __mmask16(outside | _mm512_cmpgt_epi32_mask(_mm512_add_epi32(total, _mm512_set1_epi32(steps)),
                                                                      _mm512_set1_epi32(maxStep)));
            }
            if (outside == 0) {
                at = _mm512_add_epi16(at, _mm512_permutexvar_epi32(fifteens, sums));
                stepSums = _mm512_add_epi16(stepSums, length);
                ++counted;
                state = kJumps.mul[16] * state + kJumps.add[16];
                continue;
            }
            taken = __builtin_ctz(unsigned(outside));
            if (taken > 0) {
                at = _mm512_permutexvar_epi32(_mm512_set1_epi32(taken - 1), end);
                stepSums = _mm512_add_epi16(stepSums, _mm512_maskz_mov_epi32(__mmask16((1u << taken) - 1), length));
                ++counted;
                state = kJumps.mul[taken] * state + kJumps.add[taken];
            }
            break;
        }
        const int place = _mm_cvtsi128_si32(_mm512_castsi512_si128(at));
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
    walk.steps = steps + _mm512_reduce_add_epi32(_mm512_and_si512(stepSums, lowHalf));
}

void FillRunsAvx512(uint32_t state, int count, uint32_t* ends, uint16_t* steps)
{
    // The draws, lengths and moves as in FarRunsAvx512.
    const DrawSteps draws;
    const __m512i low15 = _mm512_set1_epi16(0x7FFF);
    const __m512i ninths = _mm512_set1_epi16(7282);
    const __m512i nines = _mm512_set1_epi16(9);
    const __m512i twos = _mm512_set1_epi16(2);
    const __m512i lowHalf = _mm512_set1_epi32(0xFFFF);
    const __m512i fifteens = _mm512_set1_epi32(15);
    __m512i endsBefore = _mm512_setzero_si512();
    __m512i stepsBefore = _mm512_setzero_si512();
    ends[0] = 0;
    steps[0] = 0;
    for (int k = 0; k < count; k += 16) {
        __m512i length, move;
        draws.Runs(state, low15, ninths, nines, twos, length, move);
        endsBefore = _mm512_add_epi16(endsBefore, Prefix(move, false));
        stepsBefore = _mm512_add_epi32(stepsBefore, Prefix(_mm512_and_si512(length, lowHalf), true));
        _mm512_storeu_si512(ends + k + 1, endsBefore);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(steps + k + 1), _mm512_cvtepi32_epi16(stepsBefore));
        endsBefore = _mm512_permutexvar_epi32(fifteens, endsBefore);
        stepsBefore = _mm512_permutexvar_epi32(fifteens, stepsBefore);
        state = kJumps.mul[16] * state + kJumps.add[16];
    }
}

void FarRunsTableAvx512(FarWalk& walk, int& index, int own, const uint32_t* ends, const uint16_t* steps, int across,
                        int down, int maxStep, const uint8_t* distance, int blocksAcross)
{
    // Runs ahead of the walker whose table lines are fetched.
    constexpr int kFetchAhead = 512;
    const int entry = index;
    // Steps the walk may take from here, held where a wrapping 16-bit
    // count still tells the first run past them.
    const int left = std::min(maxStep - walk.steps, 60000);
    if (left < 2)
        return;
    const __m512i leftSteps = _mm512_set1_epi32(left);
    const __m512i entrySteps = _mm512_set1_epi32(steps[entry]);
    const __m512i lowHalf = _mm512_set1_epi32(0xFFFF);
    const __m512i topBits = _mm512_set1_epi32(int(0x80008000u));
    int p = walk.p, q = walk.q;
    int i = entry;
    int sure = entry + left / 10;
    while (i < own) {
        // The box of the walker's block, as in FarRunsAvx512.
        const ClearBox box(p, q, across, down, distance, blocksAcross);
        if (!box.far)
            break;
        const __m512i bias = box.bias;
        // Run k ends at this plus ends[k + 1], from the box's corner.
        const __m512i origin = _mm512_sub_epi16(box.at, _mm512_set1_epi32(int(ends[i])));
        const int boxRun = i;
        for (;;) {
            // The table was written on other threads: its lines are fetched
            // well ahead of the walk (a line of ends and half a line of
            // steps a block).
            _mm_prefetch(reinterpret_cast<const char*>(ends + i + kFetchAhead), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(steps + i + kFetchAhead), _MM_HINT_T0);
            const __m512i end = _mm512_add_epi16(origin, _mm512_loadu_si512(ends + i + 1));
            unsigned outside = _mm512_test_epi32_mask(_mm512_adds_epu16(end, bias), topBits);
            if (i + 16 > sure) {
                // Runs take 10 steps at most: up to run sure the limit is
                // not reached.
                sure = i + (left - int(uint16_t(steps[i] - steps[entry]))) / 10;
                if (i + 16 > sure) {
                    const __m512i taken = _mm512_and_si512(
                        _mm512_sub_epi32(
                            _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(steps + i + 1))),
                            entrySteps),
                        lowHalf);
                    outside |= _mm512_cmpgt_epi32_mask(taken, leftSteps);
                }
            }
            if (outside == 0) {
                i += 16;
                if (i >= own)
                    break;
                continue;
            }
            i += __builtin_ctz(unsigned(outside));
            break;
        }
        // The moves of the runs taken in this box.
        p += int(int16_t(uint16_t(ends[i] - ends[boxRun])));
        q += int(int16_t(uint16_t((ends[i] >> 16) - (ends[boxRun] >> 16))));
        if (i == boxRun)
            break;
    }
    walk.p = p;
    walk.q = q;
    walk.steps += int(uint16_t(steps[i] - steps[entry]));
    index = i;
}

} // namespace Zorpa::Effects::Frost
