// Pi and the roundings of halves away from zero that every library shares.
//
// The roundings differ where it shows in results, so each keeps its own
// name: RoundHalfAway adds 0.5 before it floors, and that sum is itself
// rounded (the largest double below 0.5 gives 1, where std::round gives 0);
// RoundHalfAwayToInt and RoundHalfAwayClamped round exactly (std::round);
// RoundHalfAwaySaturated is RoundHalfAway made safe for any input.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Zorpa {

constexpr double kPi = 3.14159265358979323846;
constexpr float kPiF = float(kPi);

// floor(|v| + 0.5) with v's sign, in double; NaN stays NaN.
inline double RoundHalfAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// std::lround as an int, for values known to fit (beyond the int range the
// result is unspecified).
inline int RoundHalfAwayToInt(double v) { return int(std::lround(v)); }

// RoundHalfAway as an int32: values beyond the int32 range saturate and NaN
// gives 0, so hostile values never reach an undefined conversion.
inline int32_t RoundHalfAwaySaturated(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return int32_t(v < 0 ? v - 0.5 : v + 0.5);
}

// std::round into the int range: values beyond it saturate, NaN gives the
// minimum.
inline int RoundHalfAwayClamped(double v)
{
    const double r = std::round(v);
    if (!(r > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(r < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(r);
}

} // namespace Zorpa
