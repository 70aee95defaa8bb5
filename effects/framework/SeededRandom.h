// The effects' seeded generator: a 32-bit state advanced as
// state * 214013 + 2531011 (mod 2^32); a draw is (state >> 16) & 0x7FFF, so
// 0 .. 32767. Each effect keeps its own generator for one run, seeded from
// its seed parameter; the order of draws is part of the effect's result, so
// draws happen on the run's own thread in a fixed order, or in pool jobs
// whose generators start from the state the fixed order gives them there
// (Frost's painting jumps the state ahead).
#pragma once

#include <cstdint>

class SeededRandom
{
public:
    static constexpr int kMax = 0x7FFF;

    explicit SeededRandom(uint32_t seed = 1) : m_state(seed) {}

    void Seed(uint32_t seed) { m_state = seed; }
    uint32_t State() const { return m_state; }

    // The next draw, 0 .. 32767.
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFFu);
    }
    // Moves the state on by n draws without making them: the step
    // x -> 214013 x + 2531011 taken n times, by squaring (powers of one
    // affine step commute).
    void Skip(uint64_t n)
    {
        uint32_t mul = 214013u, add = 2531011u; // the step taken 2^k times
        uint32_t accMul = 1u, accAdd = 0u;
        for (; n; n >>= 1) {
            if (n & 1u) {
                accMul *= mul;
                accAdd = accAdd * mul + add;
            }
            add *= mul + 1u;
            mul *= mul;
        }
        m_state = m_state * accMul + accAdd;
    }
    // A draw scaled to [0, 1].
    float NextUnit() { return float(Next()) / float(kMax); }
    // A draw modulo n; for n <= 0 the answer is 0, and the draw still
    // happens so that the sequence stays aligned.
    int NextBelow(int n)
    {
        const int v = Next();
        return n > 0 ? v % n : 0;
    }

private:
    uint32_t m_state;
};
