// Tests of the fixed-pair pixel converters with stand-in transforms whose
// evaluation copies or records words. Every instantiated pair is checked
// against the run-time pack and unpack routines (tested on their own against
// double-precision conversions), so a wrong conversion, channel place or
// alpha rule in any instantiation shows up.
#include "cmm/PairConverters.h"

#include "cmm/IccProfile.h"
#include "cmm/Pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Zorpa::CMM;

namespace {

// The record outlives a single test and is shared by all of them, because an evaluator is passed
// as a plain function address and cannot carry a list of its own. A test that counts calls has to
// clear it first.
std::vector<std::array<uint16_t, 4>>& Calls()
{
    static std::vector<std::array<uint16_t, 4>> calls;
    return calls;
}

// Four words are copied whatever the number of colours, so both buffers need room for four. For an
// RGB source the fourth is the alpha word, or unspecified if neither side has alpha.
void CopyWords(const cXForm&, const uint16_t* in, uint16_t* out) { std::copy(in, in + 4, out); }

void RecordAndCopy(const cXForm& t, const uint16_t* in, uint16_t* out)
{
    Calls().push_back({in[0], in[1], in[2], in[3]});
    CopyWords(t, in, out);
}

// Writes the gamut alarm: four words, the fourth 0.
void Alarm(const cXForm&, const uint16_t*, uint16_t* out)
{
    // 0x8FFF is 36863, which becomes 143 in 8 bits. The input is ignored, so any other value in
    // the result must have gone around the transform.
    out[0] = out[1] = out[2] = 0x8FFF;
    out[3] = 0;
}

// Builds a transform without profiles: only the two formats and the evaluator are set. The
// returned pointer is the sole owner of the new object. Passing a null evaluator gives a transform
// that the factory must refuse.
cXForm::ptr_t StandIn(uint32_t in, uint32_t out, cXForm::Evaluator evaluate = &RecordAndCopy)
{
    cXForm::ptr_t t(new cXForm());
    t->inputFormat = in;
    t->outputFormat = out;
    t->evaluate = evaluate;
    return t;
}

// Lays the values out in memory in the machine's own byte order, as the converters read them.
template <typename T>
std::vector<uint8_t> Bytes(std::initializer_list<T> values)
{
    std::vector<uint8_t> b(values.size() * sizeof(T));
    std::memcpy(b.data(), values.begin(), b.size());
    return b;
}

// The reverse of Bytes. Copying avoids reading the byte buffer through a pointer of another type;
// bytes that do not fill a whole sample are dropped.
template <typename T>
std::vector<T> As(const std::vector<uint8_t>& b)
{
    std::vector<T> v(b.size() / sizeof(T));
    std::memcpy(v.data(), b.data(), v.size() * sizeof(T));
    return v;
}

// Runs one pair on the given source bytes; returns the destination bytes.
std::vector<uint8_t> Convert(uint32_t src, uint32_t dst, const std::vector<uint8_t>& in,
                             cXForm::Evaluator ev = &RecordAndCopy)
{
    // The transform is a temporary here, so only the converter's own reference keeps it alive
    // during Process.
    const cProcessing::ptr_t conv = CreatePairConverter(StandIn(src, dst, ev));
    EXPECT_TRUE(conv) << std::hex << src << " -> " << dst;
    const int count = int(in.size()) / CodePixelSize(src);
    // The filler 0xCD makes a sample that was never written visible in the comparison. If no
    // converter exists, the check above fails and the untouched filler is returned instead of a
    // null pointer being used.
    std::vector<uint8_t> out(size_t(count * CodePixelSize(dst)), 0xCD);
    if (conv)
        conv->Process(in.data(), out.data(), count);
    return out;
}

std::vector<uint32_t> CandidateCodes()
{
    // Four codes with reordered samples, then every model with each sample type, with and without
    // alpha, in logical order: 4 + 4 * 3 * 2 = 28 codes. Flag 0x400 reverses the samples and 0x800
    // moves the last one to the front, so 0x60c99, which has both, lies in memory as B, G, R,
    // alpha.
    std::vector<uint32_t> codes = {0x60419, 0x60c99, 0x60499, 0x60899};
    for (int model : {4, 5, 6, 8})
        for (int type : {0, 1, 2})
            for (int alpha : {0, 1}) {
                const int colours = model == 5 ? 1 : model == 8 ? 4 : 3;
                codes.push_back(MakeCode(model, type, colours, alpha));
            }
    return codes;
}

} // namespace

TEST(CmmPairConverters, TheInstantiatedPairs)
{
    int pairs = 0;
    for (uint32_t s : CandidateCodes())
        for (uint32_t d : CandidateCodes()) {
            const bool floatSide = CodeSampleType(s) == 0, floatDest = CodeSampleType(d) == 0;
            const bool logical = !CodeReverse(s) && !CodeSwapFirst(s) && !CodeReverse(d) && !CodeSwapFirst(d);
            // Between codes in logical order, integers go to integers and floats to floats. The
            // two display layouts below override this: as destinations they also accept float
            // sources, but only sources with the same number of extra channels.
            bool expected = logical && floatSide == floatDest;
            if (d == 0x60419)
                expected = logical || (!CodeReverse(s) && !CodeSwapFirst(s) && CodeExtraCount(s) == 0);
            if (d == 0x60c99)
                expected = s == 0x60c99 || (!CodeReverse(s) && !CodeSwapFirst(s) && CodeExtraCount(s) == 1);
            if (s == 0x60419)
                expected = false;
            EXPECT_EQ(HasPairConverter(s, d), expected) << std::hex << s << " -> " << d;
            pairs += HasPairConverter(s, d) ? 1 : 0;
        }
    // Of the 24 logical codes 8 are float and 16 integer, which gives 8 * 8 + 16 * 16 = 320 pairs.
    // 0x60419 adds the 12 sources without alpha, and 0x60c99 the 12 with alpha and itself: 320 +
    // 12 + 13 = 345. A new instantiation changes this number.
    EXPECT_EQ(pairs, 345);
}

TEST(CmmPairConverters, EveryPairAgreesWithThePackRoutines)
{
    Calls().clear();
    for (uint32_t s : CandidateCodes())
        for (uint32_t d : CandidateCodes()) {
            if (!HasPairConverter(s, d))
                continue;
            SCOPED_TRACE(::testing::Message() << std::hex << "0x" << s << " -> 0x" << d);
            const int ns = CodeSampleCount(s), nd = CodeSampleCount(d);
            const int pixels = 5;
            std::vector<uint8_t> src(size_t(pixels * CodePixelSize(s)));
            for (size_t i = 0; i < src.size(); ++i)
                src[i] = uint8_t(i * 73 + 19);
            // The byte pattern above would give arbitrary floats, so it is overwritten with chosen
            // ones. They repeat after ten samples.
            if (CodeSampleType(s) == kSampleFloat) {
                // Floats across and beyond 0..1, NaN included.
                const float values[] = {0.0f, 0.25f, 0.5f, 1.0f, -0.5f, 1.5f, 0.75f, std::nanf(""), 0.1f, 0.9f};
                for (size_t i = 0; i < src.size() / 4; ++i)
                    std::memcpy(&src[4 * i], &values[i % 10], 4);
            }
            // The transform only copies, so a difference from the reference can come only from
            // reading, writing or placing the words.
            const std::vector<uint8_t> got = Convert(s, d, src, &CopyWords);

            // Reference: unpack, the alpha rule, a word copy, pack.
            const UnpackRoutine unpack = ChooseGenericUnpacker(s);
            const PackRoutine pack = ChooseGenericPacker(d);
            // Unpacked gray fills words 0 to 2, so alpha is in word 3 for gray as well as for RGB
            // and Lab. Four colours push it to word 4.
            const int alphaWord = std::max(3, CodeColourCount(s));
            std::vector<uint8_t> want(got.size());
            const uint8_t* from = src.data();
            uint8_t* to = want.data();
            for (int p = 0; p < pixels; ++p) {
                uint16_t in[16] = {};
                from = unpack(from, in, ns);
                // This follows the unpacking and precedes the copy, because an RGB source with a
                // four-colour destination passes word 3 on as the fourth colour too.
                if (CodeExtraCount(s) == 0 && CodeExtraCount(d) == 1)
                    in[alphaWord] = 65535;
                uint16_t out[16] = {};
                for (int k = 0; k < CodeColourCount(d); ++k)
                    out[k] = in[k];
                // The general pack routines read their words without gaps, so alpha has to follow
                // the last colour of the destination. For gray with alpha it moves from word 3 to
                // word 1.
                out[CodeColourCount(d)] = in[alphaWord];
                to = pack(out, to, nd);
            }
            ASSERT_EQ(got, want);
        }
}

TEST(CmmPairConverters, CountAndOrderOfEvaluations)
{
    const cProcessing::ptr_t conv = CreatePairConverter(StandIn(0x60019, 0x60019));
    ASSERT_TRUE(conv);
    std::vector<uint8_t> px = {1, 2, 3, 1, 2, 3, 9, 8, 7};
    std::vector<uint8_t> out(9, 0xCD);
    // A count of zero or less must neither evaluate nor write anything.
    for (int count : {0, -3}) {
        Calls().clear();
        conv->Process(px.data(), out.data(), count);
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(out, std::vector<uint8_t>(9, 0xCD));
    }
    Calls().clear();
    conv->Process(px.data(), out.data(), 3);
    ASSERT_EQ(Calls().size(), 3u); // identical neighbours are evaluated again
    EXPECT_EQ(Calls()[0][0], 257);
    EXPECT_EQ(Calls()[1][0], 257);
    EXPECT_EQ(Calls()[2][0], 9 * 257);
    EXPECT_EQ(out, px);
}

TEST(CmmPairConverters, WordsPassedToTheTransform)
{
    struct Case
    {
        uint32_t src, dst;
        std::vector<uint8_t> pixel;
        std::array<uint16_t, 4> words;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 8-bit samples are multiplied by 257, so 128 gives 32896; for Lab the factor is 256, giving
    // 32768. Floats are clamped to 0..1 and rounded: 0.5 * 65535 becomes 32768, 1.5 becomes 65535,
    // and NaN becomes 0. Lab floats scale to 65280, so 0.5 gives 32640. The layout 0x60c99 is put
    // in logical order, so bytes 1, 2, 3 arrive as 771, 514, 257.
    const Case cases[] = {
        {0x60019, 0x60019, {0, 128, 255}, {0, 32896, 65535, 0}},
        {0x50089, 0x50089, {100, 7}, {25700, 25700, 25700, 1799}},
        {0x60c99, 0x60c99, {1, 2, 3, 4}, {771, 514, 257, 1028}},
        {0x60019, 0x60099, {5, 6, 7}, {1285, 1542, 1799, 65535}},
        {0x60098, 0x60098, Bytes<float>({1.5f, -0.25f, 0.5f, 2.0f}), {65535, 0, 32768, 65535}},
        {0x60018, 0x60018, Bytes<float>({nan, std::numeric_limits<float>::infinity(), 0.0f}), {0, 65535, 0, 0}},
        {0x40018, 0x40018, Bytes<float>({1.0f, 0.5f, 0.0f}), {65280, 32640, 0, 0}},
        {0x4001a, 0x4001a, Bytes<uint16_t>({65535, 32768, 0}), {65280, 32640, 0, 0}},
        {0x40019, 0x40019, {255, 128, 0}, {65280, 32768, 0, 0}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        // Only the recorded call matters here; the converted bytes are dropped.
        Convert(c.src, c.dst, c.pixel);
        ASSERT_EQ(Calls().size(), 1u);
        std::array<uint16_t, 4> got = Calls()[0];
        // With alpha on the destination side alone the word stays in the comparison, since it must
        // then be 65535.
        if (CodeExtraCount(c.src) == 0 && CodeExtraCount(c.dst) == 0)
            got[3] = 0; // not part of the pixel
        EXPECT_EQ(got, c.words) << std::hex << c.src << " -> " << c.dst;
    }
}

TEST(CmmPairConverters, SamplesWritten)
{
    // Alpha: from the source, opaque when the source has none, dropped when
    // the destination has none.
    EXPECT_EQ(Convert(0x60019, 0x60099, {10, 20, 30, 40, 50, 60}),
              std::vector<uint8_t>({10, 20, 30, 255, 40, 50, 60, 255}));
    EXPECT_EQ(As<uint16_t>(Convert(0x60019, 0x6009a, {10, 20, 30})), std::vector<uint16_t>({2570, 5140, 7710, 65535}));
    // 0.5 becomes the word 32768 and returns as 32768 / 65535, about 0.500008, so the expected
    // value is computed and not written as 0.5.
    EXPECT_EQ(As<float>(Convert(0x60018, 0x60098, Bytes<float>({0.5f, 0, 1}))),
              std::vector<float>({32768 * kInv65535, 0, 1, 1}));
    EXPECT_EQ(Convert(0x60099, 0x60019, {10, 20, 30, 40}), std::vector<uint8_t>({10, 20, 30}));
    // The alpha goes around the transform even when it writes four words.
    EXPECT_EQ(Convert(0x60099, 0x60099, {10, 20, 30, 40}, &Alarm), std::vector<uint8_t>({143, 143, 143, 40}));
    // A four-colour destination takes the evaluator's fourth word, here 0, as a colour. The alpha
    // 40 * 257 = 10280 follows as the fifth sample.
    EXPECT_EQ(As<uint16_t>(Convert(0x60099, 0x800a2, {10, 20, 30, 40}, &Alarm)),
              std::vector<uint16_t>({0x8FFF, 0x8FFF, 0x8FFF, 0, 10280}));
    // Gray destination: the first word only.
    EXPECT_EQ(Convert(0x60019, 0x50009, {10, 20, 30}), std::vector<uint8_t>({10}));
    // Display layouts.
    EXPECT_EQ(Convert(0x60018, 0x60419, Bytes<float>({0, 0, 1})), std::vector<uint8_t>({255, 0, 0}));
    // 0.5 is the word 32768, which is 127 in 8 bits.
    EXPECT_EQ(Convert(0x60098, 0x60c99, Bytes<float>({1, 0.5f, 0, 0.25f})), std::vector<uint8_t>({0, 127, 255, 64}));
    // The samples are reordered on reading and again on writing, so the bytes return to their
    // places.
    EXPECT_EQ(Convert(0x60c99, 0x60c99, {1, 2, 3, 4}), std::vector<uint8_t>({1, 2, 3, 4}));
    // Lab outputs: white from every word at 65280 and above.
    EXPECT_EQ(As<float>(Convert(0x40018, 0x40018, Bytes<float>({1.0f, 2.0f, -1.0f}))), std::vector<float>({1, 1, 0}));
    // The words shrink to the Lab range and grow back: 65535 goes to 65280 and returns as 65535,
    // and 1 survives the rounding both ways.
    EXPECT_EQ(As<uint16_t>(Convert(0x4001a, 0x4001a, Bytes<uint16_t>({65535, 0, 1}))),
              std::vector<uint16_t>({65535, 0, 1}));
    EXPECT_EQ(Convert(0x40019, 0x40019, {255, 0, 77}), std::vector<uint8_t>({255, 0, 77}));
    // 8-bit output thresholds.
    EXPECT_EQ(Convert(0x6001a, 0x60019, Bytes<uint16_t>({129, 130, 65408})), std::vector<uint8_t>({0, 1, 255}));
}

TEST(CmmPairConverters, SameBufferWhenTheDestinationPixelIsNotLarger)
{
    std::vector<uint16_t> src(4 * 64);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint16_t(i * 1031 + 7);
    std::vector<uint8_t> bytes(src.size() * 2);
    std::memcpy(bytes.data(), src.data(), bytes.size());
    const std::vector<uint8_t> separate = Convert(0x6009a, 0x60019, bytes);

    const cProcessing::ptr_t conv = CreatePairConverter(StandIn(0x6009a, 0x60019));
    std::vector<uint8_t> inPlace = bytes;
    // Source pixels take 8 bytes and destination pixels 3. Going forward, pixel p ends at byte 3p
    // + 3 and the next unread source pixel starts at 8p + 8, so no unread data is overwritten,
    // provided each pixel is read whole before it is written.
    conv->Process(inPlace.data(), inPlace.data(), 64);
    // Beyond the 64 * 3 bytes written the buffer still holds source data, which is cut off before
    // comparing.
    inPlace.resize(separate.size());
    EXPECT_EQ(inPlace, separate);
}

TEST(CmmPairConverters, OwnershipAndRefusals)
{
    cXForm::ptr_t t = StandIn(0x60019, 0x80021);
    {
        const cProcessing::ptr_t conv = CreatePairConverter(t);
        ASSERT_TRUE(conv);
        // The converter holds its own reference beside t and gives it back when it is destroyed at
        // the end of this block.
        EXPECT_EQ(t.RefCount(), 2);
        EXPECT_EQ(conv->SourceFormat(), 0x60019u);
        EXPECT_EQ(conv->DestinationFormat(), 0x80021u);
    }
    EXPECT_EQ(t.RefCount(), 1);
    EXPECT_FALSE(CreatePairConverter(StandIn(0x60018, 0x60019)));          // float to integer
    EXPECT_FALSE(CreatePairConverter(StandIn(0x60419, 0x60019)));          // display layout as source
    EXPECT_FALSE(CreatePairConverter(StandIn(0x60019, 0x60019, nullptr))); // invalid transform
    EXPECT_FALSE(CreatePairConverter(cXForm::ptr_t()));

    // Built directly around no transform: nothing is written, nothing called.
    const Zorpa::DataStorage::tDefCMMProcessing<0x60019, 0x60019> orphan{cXForm::ptr_t()};
    uint8_t px[3] = {1, 2, 3}, out[3] = {9, 9, 9};
    orphan.Process(px, out, 1);
    EXPECT_EQ(out[0], 9);
}

TEST(CmmPairConverters, RealTransformMatchesTheEnginesConverter)
{
    // An engine transform between two RGB profiles: the fixed pair and the
    // engine's run-time converter feed it the same words, so their pixels
    // must be identical.
    const cProfile::ptr_t srgb = SharedSRGBProfile();
    ASSERT_TRUE(srgb);
    // The pairs cover 8 to 16 bits with alpha, 16 to 8 bits without, and float with alpha only at
    // the destination, where both converters must also agree on the opaque value.
    for (const auto& codes :
         {std::pair<uint32_t, uint32_t>{0x60099, 0x6009a}, {0x6001a, 0x60019}, {0x60018, 0x60098}}) {
        const uint32_t in = codes.first, out = codes.second;
        const cXForm::ptr_t t(new cXForm(srgb.get(), in, srgb.get(), out, icPerceptual, 0));
        ASSERT_TRUE(t->IsValid());
        const cProcessing::ptr_t pair = CreatePairConverter(t);
        ASSERT_TRUE(pair);
        const cInternalProcessing engine(*t, GetInputPacker(&in), GetOutputPacker(&out));
        const int pixels = 4096;
        std::vector<uint8_t> src(size_t(pixels * CodePixelSize(in)));
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = uint8_t((i * 2654435761u) >> 13);
        // Random bytes read as floats could be huge or NaN. These run over the thousand steps from
        // 0 to 1, both ends included, since 7919 and 1000 have no common factor.
        if (CodeSampleType(in) == kSampleFloat)
            for (size_t i = 0; i < src.size() / 4; ++i) {
                const float v = float((i * 7919) % 1000) / 999.0f;
                std::memcpy(&src[4 * i], &v, 4);
            }
        std::vector<uint8_t> a(size_t(pixels * CodePixelSize(out))), b(a.size());
        pair->Process(src.data(), a.data(), pixels);
        engine.Process(src.data(), b.data(), pixels);
        EXPECT_EQ(a, b) << std::hex << in << " -> " << out;
    }
}
