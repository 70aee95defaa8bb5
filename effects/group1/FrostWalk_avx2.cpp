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
    // The run directions' steps, (first, second), as in the stepping walk.
    const __m256i dirFirst = _mm256_setr_epi32(1, -1, 0, 0, 1, -1, 1, -1);
    const __m256i dirSecond = _mm256_setr_epi32(0, 0, 1, -1, -1, 1, 1, -1);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lastFirst = _mm256_set1_epi32(across - 1);
    const __m256i lastSecond = _mm256_set1_epi32(down - 1);
    const __m256i stepLimit = _mm256_set1_epi32(maxStep);

    uint32_t state = walk.state;
    int p = walk.p, q = walk.q, steps = walk.steps, budget = walk.budget;
    for (;;) {
        // Renewed at every block, so that the budget seldom stops the runs.
        budget = std::max(budget, (int(distance[size_t(q >> 4) * size_t(blocksAcross) + size_t(p >> 4)]) - 1) * 16);
        // The eight runs' two draws, straight from the state.
        const __m256i now = _mm256_set1_epi32(int(state));
        const __m256i first = _mm256_add_epi32(_mm256_mullo_epi32(now, firstMul), firstAdd);
        const __m256i second = _mm256_add_epi32(_mm256_mullo_epi32(now, secondMul), secondAdd);
        const __m256i dir = _mm256_and_si256(_mm256_srli_epi32(first, 16), _mm256_set1_epi32(7));
        const __m256i v = _mm256_and_si256(_mm256_srli_epi32(second, 16), _mm256_set1_epi32(0x7FFF));
        // v / 9 exactly for v < 2^15.
        const __m256i ninth = _mm256_mulhi_epu16(v, _mm256_set1_epi32(7282));
        const __m256i nine = _mm256_add_epi32(_mm256_slli_epi32(ninth, 3), ninth);
        const __m256i length = _mm256_add_epi32(_mm256_sub_epi32(v, nine), _mm256_set1_epi32(2));
        const __m256i moveFirst = _mm256_sign_epi32(length, _mm256_permutevar8x32_epi32(dirFirst, dir));
        const __m256i moveSecond = _mm256_sign_epi32(length, _mm256_permutevar8x32_epi32(dirSecond, dir));

        const __m256i sumLength = Prefix(length);
        const __m256i endFirst = _mm256_add_epi32(_mm256_set1_epi32(p), Prefix(moveFirst));
        const __m256i endSecond = _mm256_add_epi32(_mm256_set1_epi32(q), Prefix(moveSecond));
        const __m256i endSteps = _mm256_add_epi32(_mm256_set1_epi32(steps), sumLength);
        __m256i out = _mm256_or_si256(_mm256_cmpgt_epi32(zero, endFirst), _mm256_cmpgt_epi32(endFirst, lastFirst));
        out = _mm256_or_si256(out, _mm256_cmpgt_epi32(zero, endSecond));
        out = _mm256_or_si256(out, _mm256_cmpgt_epi32(endSecond, lastSecond));
        out = _mm256_or_si256(out, _mm256_cmpgt_epi32(endSteps, stepLimit));
        const __m256i over = _mm256_cmpgt_epi32(sumLength, _mm256_set1_epi32(budget));
        const unsigned outMask = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(out)));
        const unsigned mask = outMask | unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(over)));
        if (mask == 0) {
            p = _mm256_extract_epi32(endFirst, 7);
            q = _mm256_extract_epi32(endSecond, 7);
            steps = _mm256_extract_epi32(endSteps, 7);
            budget -= _mm256_extract_epi32(sumLength, 7);
            state = kJumps.mul[8] * state + kJumps.add[8];
            continue;
        }
        const int taken = __builtin_ctz(mask);
        if (taken > 0) {
            alignas(32) int lanes[4][8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[0]), endFirst);
            _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[1]), endSecond);
            _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[2]), endSteps);
            _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[3]), sumLength);
            p = lanes[0][taken - 1];
            q = lanes[1][taken - 1];
            steps = lanes[2][taken - 1];
            budget -= lanes[3][taken - 1];
            state = kJumps.mul[taken] * state + kJumps.add[taken];
        }
        // Where only the budget stopped the run, the frost's distance from
        // its start may allow more.
        if ((outMask & (1u << taken)) || taken == 0)
            break;
    }
    walk.state = state;
    walk.p = p;
    walk.q = q;
    walk.steps = steps;
    walk.budget = budget;
}

} // namespace Zorpa::Effects::Frost
