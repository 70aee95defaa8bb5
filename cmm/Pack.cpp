// The unpacking and packing routines, generated from templates over the
// sample type, the model group and the order flags, so that a routine makes
// no decision about the format while it runs. Samples are loaded and stored
// with memcpy: pixel buffers need not be aligned to their sample size.
#include "cmm/Pack.h"

#include "cmm/CmmLog.h"
#include "cmm/FormatCode.h"

#include <algorithm>
#include <cstring>

namespace Zorpa::CMM {

namespace {

// Order variants: bit 0 reverse, bit 1 swap-first.
enum : int { kOrderNone = 0, kOrderReverse = 1, kOrderSwap = 2, kOrderBoth = 3 };

int OrderOfCode(uint32_t code) { return (CodeReverse(code) ? 1 : 0) | (CodeSwapFirst(code) ? 2 : 0); }

// The logical index (colours in the model's order, then extras) of the sample
// at memory position i of an n-sample pixel.
template <int Order>
inline int LogicalIndex(int i, int n)
{
    if constexpr (Order == kOrderNone)
        return i;
    else if constexpr (Order == kOrderReverse)
        return n - 1 - i;
    else if constexpr (Order == kOrderSwap)
        return i == 0 ? n - 1 : i - 1;
    else
        return i < n - 1 ? n - 2 - i : n - 1;
}

// Model groups of the general family.
enum : int { kGroupLab = 0, kGroupGray = 1, kGroupOther = 2 };

template <int Type>
struct tSample;

template <>
struct tSample<kSample8>
{
    using T = uint8_t;
    static uint16_t ToWord(T v) { return WordFrom8(v); }
    static T FromWord(uint16_t w) { return WordTo8(w); }
    static uint16_t LabToWord(T v) { return LabWordFrom8(v); }
    static T LabFromWord(uint16_t w) { return LabWordTo8(w); }
};

template <>
struct tSample<kSample16>
{
    using T = uint16_t;
    static uint16_t ToWord(T v) { return WordFrom16(v); }
    static T FromWord(uint16_t w) { return WordTo16(w); }
    static uint16_t LabToWord(T v) { return LabWordFrom16(v); }
    static T LabFromWord(uint16_t w) { return LabWordTo16(w); }
};

template <>
struct tSample<kSampleFloat>
{
    using T = float;
    static uint16_t ToWord(T v) { return WordFromFloat(v); }
    static T FromWord(uint16_t w) { return WordToFloat(w); }
    static uint16_t LabToWord(T v) { return LabWordFromFloat(v); }
    static T LabFromWord(uint16_t w) { return LabWordToFloat(w); }
};

template <typename T>
inline T Load(const uint8_t* p, int i)
{
    T v;
    std::memcpy(&v, p + i * int(sizeof(T)), sizeof(T));
    return v;
}

template <typename T>
inline void Store(uint8_t* p, int i, T v)
{
    std::memcpy(p + i * int(sizeof(T)), &v, sizeof(T));
}

// The general unpacking routines.
template <int Type, int Group, int Order>
const uint8_t* Unpack(const uint8_t* from, uint16_t* words, int n)
{
    using S = tSample<Type>;
    using T = typename S::T;
    for (int i = 0; i < n; ++i) {
        const int li = LogicalIndex<Order>(i, n);
        const T v = Load<T>(from, i);
        if constexpr (Group == kGroupLab) {
            words[li] = li < 3 ? S::LabToWord(v) : S::ToWord(v);
        } else if constexpr (Group == kGroupGray) {
            const uint16_t w = S::ToWord(v);
            if (li == 0)
                words[0] = words[1] = words[2] = w;
            else
                words[li + 2] = w;
        } else {
            words[li] = S::ToWord(v);
        }
    }
    return from + n * int(sizeof(T));
}

// The general packing routines: n words from word 0 on.
template <int Type, int Group, int Order>
uint8_t* Pack(const uint16_t* words, uint8_t* to, int n)
{
    using S = tSample<Type>;
    using T = typename S::T;
    for (int i = 0; i < n; ++i) {
        const int li = LogicalIndex<Order>(i, n);
        if constexpr (Group == kGroupLab)
            Store<T>(to, i, li < 3 ? S::LabFromWord(words[li]) : S::FromWord(words[li]));
        else
            Store<T>(to, i, S::FromWord(words[li]));
    }
    return to + n * int(sizeof(T));
}

// The engine's gray packers: gray from word 0, extras from word 3 on.
template <int Type, int Order>
uint8_t* PackGray(const uint16_t* words, uint8_t* to, int n)
{
    using S = tSample<Type>;
    using T = typename S::T;
    for (int i = 0; i < n; ++i) {
        const int li = LogicalIndex<Order>(i, n);
        Store<T>(to, i, S::FromWord(words[li == 0 ? 0 : li + 2]));
    }
    return to + n * int(sizeof(T));
}

// The engine's Lab float routines work in Lab units: L 0..100, a and b
// -128..128, extras 0..1.
constexpr float kLabLToWord = 652.8f;                 // 65280 / 100
constexpr float kLabWordToL = float(100.0 / 65280.0); // 0.0015318628
constexpr float kLabAbMax = 127.9961f;

template <int Order>
const uint8_t* UnpackLabFloat(const uint8_t* from, uint16_t* words, int n)
{
    for (int i = 0; i < n; ++i) {
        const int li = LogicalIndex<Order>(i, n);
        const float v = Load<float>(from, i);
        uint16_t w;
        if (li == 0)
            w = ScaledFloatToWord(std::min(std::max(v, 0.0f), 100.0f) * kLabLToWord);
        else if (li < 3)
            w = ScaledFloatToWord((std::min(std::max(v, -128.0f), kLabAbMax) + 128.0f) * 256.0f);
        else
            w = WordFromFloat(v);
        words[li] = w;
    }
    return from + n * int(sizeof(float));
}

template <int Order>
uint8_t* PackLabFloat(const uint16_t* words, uint8_t* to, int n)
{
    for (int i = 0; i < n; ++i) {
        const int li = LogicalIndex<Order>(i, n);
        const uint16_t w = words[li];
        float v;
        if (li == 0)
            v = float(w) * kLabWordToL;
        else if (li < 3)
            v = float(w) / 256.0f - 128.0f;
        else
            v = WordToFloat(w);
        Store<float>(to, i, v);
    }
    return to + n * int(sizeof(float));
}

// Tables indexed [sample type][order]; sample type 0 float, 1 8-bit, 2 16-bit.
template <int Group>
struct tUnpackTable
{
    static constexpr UnpackRoutine kRoutines[3][4] = {
        {Unpack<0, Group, 0>, Unpack<0, Group, 1>, Unpack<0, Group, 2>, Unpack<0, Group, 3>},
        {Unpack<1, Group, 0>, Unpack<1, Group, 1>, Unpack<1, Group, 2>, Unpack<1, Group, 3>},
        {Unpack<2, Group, 0>, Unpack<2, Group, 1>, Unpack<2, Group, 2>, Unpack<2, Group, 3>},
    };
};

template <int Group>
struct tPackTable
{
    static constexpr PackRoutine kRoutines[3][4] = {
        {Pack<0, Group, 0>, Pack<0, Group, 1>, Pack<0, Group, 2>, Pack<0, Group, 3>},
        {Pack<1, Group, 0>, Pack<1, Group, 1>, Pack<1, Group, 2>, Pack<1, Group, 3>},
        {Pack<2, Group, 0>, Pack<2, Group, 1>, Pack<2, Group, 2>, Pack<2, Group, 3>},
    };
};

constexpr PackRoutine kGrayPackers[3][4] = {
    {PackGray<0, 0>, PackGray<0, 1>, PackGray<0, 2>, PackGray<0, 3>},
    {PackGray<1, 0>, PackGray<1, 1>, PackGray<1, 2>, PackGray<1, 3>},
    {PackGray<2, 0>, PackGray<2, 1>, PackGray<2, 2>, PackGray<2, 3>},
};

constexpr UnpackRoutine kLabFloatUnpackers[4] = {UnpackLabFloat<0>, UnpackLabFloat<1>, UnpackLabFloat<2>,
                                                 UnpackLabFloat<3>};
constexpr PackRoutine kLabFloatPackers[4] = {PackLabFloat<0>, PackLabFloat<1>, PackLabFloat<2>, PackLabFloat<3>};

bool SupportedSampleType(int type) { return type == kSampleFloat || type == kSample8 || type == kSample16; }

// Word arrays hold 16 words. The code's fields allow up to 15 colour and 7
// extra channels, so a made-up code could make a routine write past the
// array; such codes get no routine.
bool FitsWordArray(uint32_t code)
{
    const int padded = std::max(3, CodeColourCount(code));
    if (padded + CodeExtraCount(code) <= 16)
        return true;
    qCCritical(CMMLogCategory(), "Unsupported channel count: %d colour, %d extra", CodeColourCount(code),
               CodeExtraCount(code));
    return false;
}

// The selectors' refusal. The generic converter's wording differs by one
// space between Lab and the other models; both are kept as log readers know them.
void LogUnsupported(int type, bool withSpace)
{
    if (withSpace)
        qCCritical(CMMLogCategory(), "Unsupported bytes size: %d", type);
    else
        qCCritical(CMMLogCategory(), "Unsupported bytes size:%d", type);
}

} // namespace

UnpackRoutine GetInputPacker(const uint32_t* codePtr)
{
    if (!codePtr)
        return nullptr;
    const uint32_t code = *codePtr;
    if (!FitsWordArray(code))
        return nullptr;
    const int type = CodeSampleType(code);
    const int order = OrderOfCode(code);
    if (CodeIsLab(code) && type == kSampleFloat)
        return kLabFloatUnpackers[order];
    if (!SupportedSampleType(type)) {
        LogUnsupported(type, true);
        return nullptr;
    }
    if (CodeColourCount(code) == 1)
        return tUnpackTable<kGroupGray>::kRoutines[type][order];
    return tUnpackTable<kGroupOther>::kRoutines[type][order];
}

PackRoutine GetOutputPacker(const uint32_t* codePtr)
{
    if (!codePtr)
        return nullptr;
    const uint32_t code = *codePtr;
    if (!FitsWordArray(code))
        return nullptr;
    const int type = CodeSampleType(code);
    const int order = OrderOfCode(code);
    if (CodeIsLab(code) && type == kSampleFloat)
        return kLabFloatPackers[order];
    if (!SupportedSampleType(type)) {
        LogUnsupported(type, true);
        return nullptr;
    }
    if (CodeColourCount(code) == 1)
        return kGrayPackers[type][order];
    return tPackTable<kGroupOther>::kRoutines[type][order];
}

UnpackRoutine ChooseGenericUnpacker(uint32_t code)
{
    if (!FitsWordArray(code))
        return nullptr;
    const int type = CodeSampleType(code);
    const int order = OrderOfCode(code);
    if (!SupportedSampleType(type)) {
        LogUnsupported(type, CodeIsLab(code));
        return nullptr;
    }
    if (CodeIsLab(code))
        return tUnpackTable<kGroupLab>::kRoutines[type][order];
    if (CodeColourCount(code) == 1)
        return tUnpackTable<kGroupGray>::kRoutines[type][order];
    return tUnpackTable<kGroupOther>::kRoutines[type][order];
}

PackRoutine ChooseGenericPacker(uint32_t code)
{
    if (!FitsWordArray(code))
        return nullptr;
    const int type = CodeSampleType(code);
    const int order = OrderOfCode(code);
    if (!SupportedSampleType(type)) {
        LogUnsupported(type, CodeIsLab(code));
        return nullptr;
    }
    if (CodeIsLab(code))
        return tPackTable<kGroupLab>::kRoutines[type][order];
    return tPackTable<kGroupOther>::kRoutines[type][order];
}

} // namespace Zorpa::CMM
