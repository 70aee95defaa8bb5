// The seeded generator of the frame effects.
//
// A 32-bit linear congruential state, advanced as state * 214013 + 2531011
// (mod 2^32); a draw is bits 16..30 of the new state (0..32767). Every seeded
// frame effect keeps one for the length of a run, started at its seed
// parameter. The number and order of draws is part of each effect's picture:
// code that skips, adds or reorders a draw changes every result that follows.
#pragma once

#include <cstdint>

namespace Zorpa::Effects {

class SeededRandom
{
public:
    explicit SeededRandom(uint32_t seed = 0) : m_state(seed) {}

    // Advances the state once and returns the new state (callers that take
    // other bits than the draw's, such as a direction from bits 16..18).
    uint32_t Advance()
    {
        m_state = m_state * 214013u + 2531011u;
        return m_state;
    }
    // One draw, 0..32767.
    int Next() { return int((Advance() >> 16) & 0x7FFFu); }
    // One draw reduced modulo n; 0 without a draw when n < 1.
    int NextBelow(int n) { return n >= 1 ? Next() % n : 0; }

    uint32_t State() const { return m_state; }

private:
    uint32_t m_state;
};

} // namespace Zorpa::Effects
