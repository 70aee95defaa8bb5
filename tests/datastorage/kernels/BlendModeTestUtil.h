// Shared helpers of the blend-mode tests: the table of modes with their
// entries, typed tile-layout buffers, and a runner that puts one pixel (or
// a block of equal pixels) through a mode object's five-argument
// ProcessTile on the scalar or the SSE path.
#pragma once

#include "datastorage/Simd.h"
#include "datastorage/kernels/BlendMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace BlendTest {

using namespace Zorpa::DataStorage;

using Entry = ProcessingPtr (*)(int, int, int, int, int);

struct ModeInfo
{
    const char* name;
    Entry make;
    bool hasSse; // has an SSE row kernel
};

inline const std::vector<ModeInfo>& AllModes()
{
    static const std::vector<ModeInfo> modes = {
        {"multiply", MakeProcessing_multiply, true},       {"darken", MakeProcessing_darken, true},
        {"color_burn", MakeProcessing_color_burn, true},   {"linear_burn", MakeProcessing_linear_burn, false},
        {"screen", MakeProcessing_screen, true},           {"lighten", MakeProcessing_lighten, true},
        {"color_dodge", MakeProcessing_color_dodge, true}, {"plus", MakeProcessing_plus, true},
        {"plus_ab", MakeProcessing_plus_ab, false},        {"difference", MakeProcessing_difference, true},
        {"exclusion", MakeProcessing_exclusion, true},     {"subtract", MakeProcessing_subtract, true},
        {"divide", MakeProcessing_divide, true},           {"overlay", MakeProcessing_overlay, true},
        {"hard_light", MakeProcessing_hard_light, true},   {"linear_light", MakeProcessing_linear_light, false},
        {"pin_light", MakeProcessing_pin_light, false},    {"hard_mix", MakeProcessing_hard_mix, false},
        {"soft_light", MakeProcessing_soft_light, true},   {"vivid_light", MakeProcessing_vivid_light, false},
    };
    return modes;
}

inline const ModeInfo& Mode(const std::string& name)
{
    for (const ModeInfo& m : AllModes())
        if (name == m.name)
            return m;
    ADD_FAILURE() << "no mode " << name;
    return AllModes().front();
}

inline int ElemSize(int type) { return type == -1 ? 1 : (type == -2 ? 2 : 4); }
inline double MaxOf(int type) { return type == -1 ? 255.0 : (type == -2 ? 65535.0 : 1.0); }

// A buffer of rows x 64 samples of one channel type (tile layout).
struct Buf
{
    Buf(int t, int rows = 1) : type(t), bytes(size_t(rows) * 64 * ElemSize(t), 0) {}
    void Set(int i, double v)
    {
        switch (type) {
        case -1: bytes[size_t(i)] = uint8_t(v); break;
        case -2: {
            const uint16_t s = uint16_t(v);
            std::memcpy(&bytes[size_t(i) * 2], &s, 2);
            break;
        }
        default: {
            const float f = float(v);
            std::memcpy(&bytes[size_t(i) * 4], &f, 4);
        }
        }
    }
    void SetFloatBits(int i, float f) { std::memcpy(&bytes[size_t(i) * 4], &f, 4); }
    double Get(int i) const
    {
        switch (type) {
        case -1: return bytes[size_t(i)];
        case -2: {
            uint16_t s;
            std::memcpy(&s, &bytes[size_t(i) * 2], 2);
            return s;
        }
        default: {
            float f;
            std::memcpy(&f, &bytes[size_t(i) * 4], 4);
            return f;
        }
        }
    }
    float GetFloat(int i) const
    {
        float f;
        std::memcpy(&f, &bytes[size_t(i) * 4], 4);
        return f;
    }
    void* data() { return bytes.data(); }
    int type;
    std::vector<uint8_t> bytes;
};

// The processor's own level, asked once (CPUID is slow under a hypervisor,
// and ScopedSimdLevel asks it on every switch).
inline int CpuSimdLevel()
{
    static const int level = DetectSimdLevel();
    return level;
}

// Sets the SIMD level for its lifetime, touching it only when it differs:
// loops that run many pixels at one level pay for the switch once when they
// hold a ScopedSimdLevel around themselves.
class SimdLevelFor
{
public:
    explicit SimdLevelFor(bool sse) : m_previous(GetSimdLevel()), m_target(sse ? CpuSimdLevel() : int(kSimdNone))
    {
        if (m_target != m_previous)
            SetSimdLevelForTesting(m_target);
    }
    ~SimdLevelFor()
    {
        if (m_target != m_previous)
            SetSimdLevelForTesting(m_previous);
    }
    SimdLevelFor(const SimdLevelFor&) = delete;
    SimdLevelFor& operator=(const SimdLevelFor&) = delete;

private:
    int m_previous;
    int m_target;
};

struct Pixel
{
    double x1, a1, x2, a2;
};

struct RunOptions
{
    float opacity = 1.0f;
    bool inverted = false;
    bool sse = false; // a block of 16 equal pixels with SIMD on, else one pixel with SIMD off
};

// Blends one pixel with the mode for the types {dst, x1 = a1, x2, a2}. On the
// SSE path all 16 results of the block must agree.
inline double BlendOne(const ModeInfo& mode, const int types[4], const Pixel& px, const RunOptions& o = {})
{
    ProcessingPtr op = mode.make(types[0], types[1], types[1], types[2], types[3]);
    if (!op) {
        ADD_FAILURE() << mode.name << ": no object";
        return -1;
    }
    op->SetOpacity(o.opacity);
    op->invertedValues = o.inverted ? 1 : 0;
    const int w = o.sse ? 16 : 1;
    Buf d(types[0]), x1(types[1]), a1(types[1]), x2(types[2]), a2(types[3]);
    for (int i = 0; i < w; ++i) {
        x1.Set(i, px.x1);
        a1.Set(i, px.a1);
        x2.Set(i, px.x2);
        a2.Set(i, px.a2);
    }
    SimdLevelFor level(o.sse);
    op->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{w, 1}, 0);
    for (int i = 1; i < w; ++i)
        EXPECT_EQ(d.Get(i), d.Get(0)) << mode.name << " lane " << i;
    return d.Get(0);
}

// Whether this machine runs the SSE kernels at all (tests of the SSE path
// compare against the scalar loops; on a machine without them both runs
// would be scalar and prove nothing).
inline bool SseAvailable() { return CpuSimdLevel() >= kSimdSse41; }

} // namespace BlendTest
