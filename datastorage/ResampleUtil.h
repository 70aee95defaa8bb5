// Small helpers shared by the resampling, blur and transform kernels: sample
// traits (full scale), rounding half away from zero with clamping, and the
// null-tolerant progress checks.
//
// Every float-to-integer store of these kernels clamps before converting, so
// cubic overshoot or a value above 1.0 never wraps around and a NaN never
// reaches an undefined conversion.
#pragma once

#include "datastorage/Progress.h"

#include <cstdint>
#include <type_traits>

namespace Zorpa::DataStorage::ResampleDetail {

template <typename T>
struct SampleTraits;
template <>
struct SampleTraits<uint8_t>
{
    static constexpr int type = -1;
    static constexpr float full = 255.0f;
};
template <>
struct SampleTraits<uint16_t>
{
    static constexpr int type = -2;
    static constexpr float full = 65535.0f;
};
template <>
struct SampleTraits<float>
{
    static constexpr int type = -3;
    static constexpr float full = 1.0f;
};
template <>
struct SampleTraits<double>
{
    static constexpr int type = -4;
    static constexpr float full = 1.0f;
};

// Round half away from zero, then clamp to [0, maxv]; NaN gives 0.
// Written without branches (select, then one conversion) so loops over it
// vectorise: clamping to [0, maxv] first makes the conversion defined and
// int(c + 0.5) then rounds the non-negative value half away from zero.
template <typename F>
inline int roundClamp(F v, int maxv)
{
    F c = v > F(0) ? v : F(0); // negative values and NaN give 0
    c = c < F(maxv) ? c : F(maxv);
    return int(c + F(0.5));
}

// Stores a float result as T: integers rounded half away from zero and
// clamped to their range; float and double clamped to [0, 1] when clamp is
// set (NaN stays NaN only when not clamping).
template <typename T, typename F>
inline T storeSample(F v, bool clamp = true)
{
    if constexpr (std::is_same_v<T, uint8_t>)
        return T(roundClamp(v, 255));
    else if constexpr (std::is_same_v<T, uint16_t>)
        return T(roundClamp(v, 65535));
    else {
        if (clamp) {
            F c = v > F(0) ? v : F(0);
            c = c < F(1) ? c : F(1);
            return T(c);
        }
        return T(v);
    }
}

// Round half away from zero, keeping the low 8 or 16 bits (the unclamped
// store some callers ask for explicitly). Out-of-range values of a float
// are brought into the integer range first so the conversion is defined.
template <typename T, typename F>
inline T storeSampleWrapped(F v)
{
    if constexpr (std::is_integral_v<T>) {
        if (!(v == v))
            return T(0);
        if (v > F(2147483000))
            v = F(2147483000);
        if (v < F(-2147483000))
            v = F(-2147483000);
        const int64_t i = v >= F(0) ? int64_t(v + F(0.5)) : int64_t(v - F(0.5));
        return T(uint64_t(i));
    } else {
        return T(v);
    }
}

// The four Keys (a = -0.75) weights of taps i - 1, i, i + 1, i + 2 for a
// sample at i + t, 0 <= t < 1: K(1 + t), K(t), K(1 - t), K(2 - t), with the
// same expressions as bicubicKernel so both give identical weights.
inline void cubicWeights(float t, float w[4])
{
    const float a = 1.0f + t, b = t, c = 1.0f - t, d = 2.0f - t;
    w[0] = -0.75f * a * a * a + 3.75f * a * a - 6.0f * a + 3.0f;
    w[1] = 1.25f * b * b * b - 2.25f * b * b + 1.0f;
    w[2] = 1.25f * c * c * c - 2.25f * c * c + 1.0f;
    w[3] = d < 2.0f ? -0.75f * d * d * d + 3.75f * d * d - 6.0f * d + 3.0f : 0.0f;
}

inline bool canceled(const ProgressData* p) { return p && p->IsCanceled(); }
inline void step(ProgressData* p)
{
    if (p)
        p->Step();
}
inline void stepBy(ProgressData* p, int n)
{
    if (p)
        p->StepBy(n);
}
inline void setTotal(ProgressData* p, int64_t n)
{
    if (p)
        p->SetTotal(n > 0x7fffffff ? 0x7fffffff : int(n));
}
inline void beginStage(ProgressData* p, double share)
{
    if (p)
        p->BeginStage(share);
}

} // namespace Zorpa::DataStorage::ResampleDetail
