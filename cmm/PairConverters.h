// Pixel converters for fixed pairs of CMM format codes. Both codes are
// template arguments, so each instantiation's loop has its sample
// conversions, channel counts, alpha handling and memory order built in and
// makes no decision about the formats while it runs: per pixel it reads the
// source samples, turns them into the transform's words, makes the one
// indirect call to the transform's evaluation function and writes the
// destination samples.
//
// Word layout of one pixel: the colour words in the model's order (gray
// three times), then the alpha word at index max(3, colour count) when either
// side has alpha: the source's alpha, or 65535 when only the destination has
// one. The alpha goes around the transform: the destination's alpha is taken
// from the input words, never from what the transform writes.
//
// Instantiated pairs: float to float and integer to integer among the 24
// logical-order codes (four models, three sample types, with and without one
// alpha), every code without alpha to 8-bit B, G, R (0x60419), every code with
// alpha to 8-bit B, G, R, A (0x60c99), and 0x60c99 to itself.
#pragma once

#include "cmm/FormatCode.h"
#include "cmm/XForm.h"
#include "datastorage/CMMInterface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Zorpa::CMM {

namespace Detail {

// What a converter needs to know of one side's code, all at compile time.
template <uint32_t Code>
struct tPairSide
{
    static constexpr int kType = CodeSampleType(Code);
    static constexpr int kColours = CodeColourCount(Code);
    static constexpr bool kAlpha = CodeExtraCount(Code) == 1;
    static constexpr int kSamples = kColours + (kAlpha ? 1 : 0);
    static constexpr bool kLab = CodeIsLab(Code);
    static constexpr bool kReverse = CodeReverse(Code);
    static constexpr bool kSwapFirst = CodeSwapFirst(Code);
    static constexpr int kAlphaWord = kColours > 3 ? kColours : 3;
    using T = std::conditional_t<kType == kSample8, uint8_t, std::conditional_t<kType == kSample16, uint16_t, float>>;

    static_assert(kType == kSampleFloat || kType == kSample8 || kType == kSample16, "unsupported sample type");
    static_assert(CodeExtraCount(Code) <= 1, "fixed-pair converters carry at most one alpha channel");

    // Memory position of logical sample k (colours, then alpha).
    static constexpr int MemoryIndex(int k)
    {
        int pos = k;
        if (kSwapFirst)
            pos = (pos + 1) % kSamples;
        if (kReverse)
            pos = kSamples - 1 - pos;
        return pos;
    }

    static uint16_t ColourToWord(T v)
    {
        if constexpr (kType == kSample8)
            return kLab ? LabWordFrom8(v) : WordFrom8(v);
        else if constexpr (kType == kSample16)
            return kLab ? LabWordFrom16(v) : WordFrom16(v);
        else
            return kLab ? LabWordFromFloat(v) : WordFromFloat(v);
    }
    static T WordToColour(uint16_t w)
    {
        if constexpr (kType == kSample8)
            return kLab ? LabWordTo8(w) : WordTo8(w);
        else if constexpr (kType == kSample16)
            return kLab ? LabWordTo16(w) : WordTo16(w);
        else
            return kLab ? LabWordToFloat(w) : WordToFloat(w);
    }
    static uint16_t AlphaToWord(T v)
    {
        if constexpr (kType == kSample8)
            return WordFrom8(v);
        else if constexpr (kType == kSample16)
            return WordFrom16(v);
        else
            return WordFromFloat(v);
    }
    static T WordToAlpha(uint16_t w)
    {
        if constexpr (kType == kSample8)
            return WordTo8(w);
        else if constexpr (kType == kSample16)
            return WordTo16(w);
        else
            return WordToFloat(w);
    }
};

// Converts count pixels through transform.evaluate. X is the transform type
// (anything with a member evaluate(const X&, const uint16_t*, uint16_t*)).
// Each pixel is read completely before its result is written, so source and
// destination may be one buffer when the destination pixel is not larger.
template <uint32_t SrcCode, uint32_t DstCode, class X>
void ConvertPairPixels(const X& transform, const void* source, void* destination, int count)
{
    using S = tPairSide<SrcCode>;
    using D = tPairSide<DstCode>;
    using ST = typename S::T;
    using DT = typename D::T;
    constexpr int kAlphaIndex = S::kAlphaWord;

    uint16_t in[16] = {};
    uint16_t out[16] = {};
    if constexpr (!S::kAlpha && D::kAlpha)
        in[kAlphaIndex] = 65535;

    const uint8_t* src = static_cast<const uint8_t*>(source);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    for (int p = 0; p < count; ++p) {
        ST s[S::kSamples];
        std::memcpy(s, src, sizeof(s));
        src += sizeof(s);
        if constexpr (S::kColours == 1) {
            in[0] = in[1] = in[2] = S::ColourToWord(s[S::MemoryIndex(0)]);
        } else {
            for (int k = 0; k < S::kColours; ++k)
                in[k] = S::ColourToWord(s[S::MemoryIndex(k)]);
        }
        if constexpr (S::kAlpha)
            in[kAlphaIndex] = S::AlphaToWord(s[S::MemoryIndex(S::kColours)]);

        transform.evaluate(transform, in, out);

        DT d[D::kSamples];
        for (int k = 0; k < D::kColours; ++k)
            d[D::MemoryIndex(k)] = D::WordToColour(out[k]);
        if constexpr (D::kAlpha)
            d[D::MemoryIndex(D::kColours)] = D::WordToAlpha(in[kAlphaIndex]);
        std::memcpy(dst, d, sizeof(d));
        dst += sizeof(d);
    }
}

} // namespace Detail

// The fixed-pair converter of the transform's input and output codes, or
// null when that pair has no instantiation (or there is no transform).
cProcessing::ptr_t CreatePairConverter(const cXForm::ptr_t& transform);
// The same for an explicit pair; the transform's own codes must match them.
cProcessing::ptr_t CreatePairConverter(uint32_t sourceCode, uint32_t destinationCode, const cXForm::ptr_t& transform);
// Whether the pair has a fixed converter.
bool HasPairConverter(uint32_t sourceCode, uint32_t destinationCode);

} // namespace Zorpa::CMM

namespace Zorpa::DataStorage {

// One fixed pair of codes. Holds one reference to its transform for its whole
// life; immutable after construction, so Process may run on many threads.
template <uint32_t SrcCode, uint32_t DstCode>
class tDefCMMProcessing final : public CMM::cProcessing
{
public:
    explicit tDefCMMProcessing(const CMM::cXForm::ptr_t& transform)
        : CMM::cProcessing(SrcCode, DstCode), transform_(transform)
    {}

    void Process(const void* source, void* destination, int count) const override
    {
        // Checked once per call: a converter built around an empty or invalid
        // transform writes nothing instead of calling through null.
        if (count <= 0 || !transform_ || !transform_->IsValid())
            return;
        CMM::Detail::ConvertPairPixels<SrcCode, DstCode>(*transform_, source, destination, count);
    }

    const CMM::cXForm::ptr_t& Transform() const { return transform_; }

private:
    CMM::cXForm::ptr_t transform_;
};

} // namespace Zorpa::DataStorage
