// Tests of the pack and unpack routines and of the two ways of choosing them:
// every code of each model, sample type, extra count and order is laid out in
// memory from the flag definitions alone, unpacked, checked against the
// conversions worked out in double precision, and packed back.
#include "cmm/FormatCode.h"
#include "cmm/Pack.h"

#include "CmmTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace Zorpa::CMM;

namespace {

std::vector<int> MemoryOrder(uint32_t code)
{
    std::vector<int> seq;
    for (int i = 0; i < CodeSampleCount(code); ++i)
        seq.push_back(i);
    if ((code & 0x800) && seq.size() > 1)
        std::rotate(seq.begin(), seq.end() - 1, seq.end());
    if (code & 0x400)
        std::reverse(seq.begin(), seq.end());
    return seq;
}

void PutSample(std::vector<uint8_t>& buf, int type, int i, double v)
{
    if (type == 1) {
        buf[i] = uint8_t(v);
    } else if (type == 2) {
        const uint16_t s = uint16_t(v);
        std::memcpy(&buf[2 * i], &s, 2);
    } else {
        const float f = float(v);
        std::memcpy(&buf[4 * i], &f, 4);
    }
}

double GetSample(const std::vector<uint8_t>& buf, int type, int i)
{
    if (type == 1)
        return buf[i];
    if (type == 2) {
        uint16_t s;
        std::memcpy(&s, &buf[2 * i], 2);
        return s;
    }
    float f;
    std::memcpy(&f, &buf[4 * i], 4);
    return f;
}

// A test sample for logical channel k of pixel p in the type's range.
double TestSample(int type, int k, int p)
{
    const int step = 37 * k + 101 * p + 13;
    if (type == 1)
        return step % 256;
    if (type == 2)
        return (step * 977) % 65536;
    return (step % 200) / 199.0;
}

// The word a sample becomes: full range (x 257, as is, x 65535) or, for
// normalised Lab colours, the 0..65280 range.
int ExpectedWord(int type, bool labColour, double v)
{
    if (type == 1)
        return int(labColour ? v * 256 : v * 257);
    if (type == 2)
        return labColour ? int(std::lround(v * 65280.0 / 65535.0)) : int(v);
    return int(std::lround(v * (labColour ? 65280.0 : 65535.0)));
}

struct Selection
{
    const char* name;
    bool generic;
};

std::vector<uint32_t> AllCodes()
{
    std::vector<uint32_t> codes;
    for (int model : {4, 5, 6, 8})
        for (int type : {0, 1, 2})
            for (int extras = 0; extras <= 2; ++extras)
                for (int order = 0; order < 4; ++order) {
                    const int colours = model == 5 ? 1 : model == 8 ? 4 : 3;
                    codes.push_back(MakeCode(model, type, colours, extras, order & 1, order & 2));
                }
    return codes;
}

void CheckCode(uint32_t code, bool generic)
{
    const int type = CodeSampleType(code);
    const int n = CodeSampleCount(code);
    const int nc = CodeColourCount(code);
    const int size = CodeSampleSize(code);
    const bool lab = CodeIsLab(code);
    const bool grayWords = nc == 1; // unpacking repeats gray in words 0..2
    const bool labColours = generic && lab;
    const std::vector<int> order = MemoryOrder(code);
    SCOPED_TRACE(::testing::Message() << std::hex << "code 0x" << code << (generic ? " generic" : " engine"));

    const UnpackRoutine unpack = generic ? ChooseGenericUnpacker(code) : GetInputPacker(&code);
    const PackRoutine pack = generic ? ChooseGenericPacker(code) : GetOutputPacker(&code);
    ASSERT_TRUE(unpack && pack);

    // A run of three pixels: each routine must step exactly one pixel.
    const int pixels = 3;
    std::vector<uint8_t> src(size_t(n * size * pixels));
    for (int p = 0; p < pixels; ++p)
        for (int i = 0; i < n; ++i)
            PutSample(src, type, p * n + i, TestSample(type, order[i], p));

    std::vector<uint8_t> dst(src.size(), 0xAB);
    const uint8_t* from = src.data();
    uint8_t* to = dst.data();
    for (int p = 0; p < pixels; ++p) {
        uint16_t words[16];
        std::fill(words, words + 16, 0xDEAD);
        const uint8_t* next = unpack(from, words, n);
        ASSERT_EQ(next, from + n * size);
        from = next;

        uint16_t packWords[16];
        std::fill(packWords, packWords + 16, 0xBEEF);
        for (int k = 0; k < n; ++k) {
            const int wi = grayWords && k > 0 ? k + 2 : k;
            const int expected = ExpectedWord(type, labColours && k < 3, TestSample(type, k, p));
            EXPECT_EQ(words[wi], expected) << "pixel " << p << " logical channel " << k;
            // General packers read the words from 0 on; the engine's gray
            // packers read the extras from word 3 as the unpacker left them.
            const bool enginesGray = !generic && nc == 1;
            packWords[enginesGray ? wi : k] = words[wi];
        }
        if (grayWords) {
            EXPECT_EQ(words[1], words[0]);
            EXPECT_EQ(words[2], words[0]);
        }
        uint8_t* after = pack(packWords, to, n);
        ASSERT_EQ(after, to + n * size);
        to = after;
    }
    // Back in memory order, within the rounding of each sample type.
    const double tolerance = type == 0 ? 0.5 / 65280.0 : (type == 2 && labColours) ? 1.0 : 0.0;
    for (int s = 0; s < n * pixels; ++s) {
        const int logical = order[s % n];
        const bool labSample = labColours && logical < 3;
        EXPECT_NEAR(GetSample(dst, type, s), GetSample(src, type, s),
                    labSample ? tolerance : (type == 0 ? 0.5 / 65535.0 : 0.0))
            << "sample " << s;
    }
}

} // namespace

TEST(CmmPack, EveryLayoutUnpacksToTheModelsWordsAndPacksBack)
{
    for (uint32_t code : AllCodes()) {
        CheckCode(code, true);
        if (!(CodeIsLab(code) && CodeSampleType(code) == kSampleFloat))
            CheckCode(code, false);
    }
}

TEST(CmmPack, SelectorsDifferOnLab)
{
    // 8-bit Lab: the engine's selectors treat the samples as full-range words,
    // the generic choice as Lab (255 -> 65280).
    const uint32_t lab8 = 0x40019;
    const uint8_t px[3] = {255, 128, 0};
    uint16_t engine[16] = {}, generic[16] = {};
    GetInputPacker (&lab8)(px, engine, 3);
    ChooseGenericUnpacker(lab8)(px, generic, 3);
    EXPECT_EQ(engine[0], 65535);
    EXPECT_EQ(engine[1], 32896);
    EXPECT_EQ(generic[0], 65280);
    EXPECT_EQ(generic[1], 32768);
}

TEST(CmmPack, LabFloatRoutinesWorkInLabUnits)
{
    struct Case
    {
        float L, a, b;
        uint16_t w0, w1, w2;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {100.0f, 0.0f, 0.0f, 65280, 32768, 32768},
        {-5.0f, -200.0f, 200.0f, 0, 0, 65535},
        {50.0f, 127.9961f, -128.0f, 32640, 65535, 0},
        {nan, nan, 1000.0f, 0, 0, 65535},
    };
    for (uint32_t code : {0x40018u, 0x40098u}) {
        const UnpackRoutine unpack = GetInputPacker(&code);
        const PackRoutine pack = GetOutputPacker(&code);
        ASSERT_TRUE(unpack && pack);
        for (const Case& c : cases) {
            const float px[4] = {c.L, c.a, c.b, 0.25f};
            uint16_t w[16] = {};
            const int n = CodeSampleCount(code);
            EXPECT_EQ(unpack(reinterpret_cast<const uint8_t*>(px), w, n), reinterpret_cast<const uint8_t*>(px + n));
            EXPECT_EQ(w[0], c.w0);
            EXPECT_EQ(w[1], c.w1);
            EXPECT_EQ(w[2], c.w2);
            if (n == 4) {
                EXPECT_EQ(w[3], 16384);
            }
        }
        const uint16_t words[4] = {65280, 0, 65535, 65535};
        float out[4] = {9, 9, 9, 9};
        pack(words, reinterpret_cast<uint8_t*>(out), CodeSampleCount(code));
        EXPECT_NEAR(out[0], 100.0f, 1e-4f);
        EXPECT_EQ(out[1], -128.0f);
        EXPECT_NEAR(out[2], 127.99609375f, 1e-5f);
        EXPECT_EQ(out[3], code == 0x40098u ? 1.0f : 9.0f); // no extra: nothing written past the pixel
    }
    // Reversed Lab float with alpha: memory A, b, a, L.
    const uint32_t reversed = 0x40498;
    const float px[4] = {1.0f, 10.0f, -10.0f, 50.0f};
    uint16_t w[16] = {};
    GetInputPacker (&reversed)(reinterpret_cast<const uint8_t*>(px), w, 4);
    EXPECT_EQ(w[0], 32640);
    EXPECT_EQ(w[1], 30208);
    EXPECT_EQ(w[2], 35328);
    EXPECT_EQ(w[3], 65535);
}

TEST(CmmPack, GrayPackersOfTheEngine)
{
    const uint32_t gray8 = 0x50009;
    const PackRoutine pack = GetOutputPacker(&gray8);
    struct Case
    {
        uint16_t word;
        uint8_t sample;
    };
    for (const Case& c :
         {Case{0, 0}, Case{129, 0}, Case{130, 1}, Case{65407, 254}, Case{65408, 255}, Case{65535, 255}}) {
        uint16_t w[16] = {c.word};
        uint8_t out = 77;
        pack(w, &out, 1);
        EXPECT_EQ(out, c.sample) << c.word;
    }
    // Alpha first, gray second: the swap-first code, and the reverse code
    // that puts the same samples in the same places.
    for (uint32_t code : {0x50889u, 0x50489u}) {
        const uint8_t px[2] = {7, 100};
        uint16_t w[16] = {};
        GetInputPacker (&code)(px, w, 2);
        EXPECT_EQ(w[0], 25700);
        EXPECT_EQ(w[1], 25700);
        EXPECT_EQ(w[2], 25700);
        EXPECT_EQ(w[3], 1799);
        uint8_t out[2] = {};
        GetOutputPacker (&code)(w, out, 2);
        EXPECT_EQ(out[0], 7);
        EXPECT_EQ(out[1], 100);
    }
    // Both flags with one extra give the logical order again.
    const uint32_t both = 0x50c89;
    const uint8_t px[2] = {100, 7};
    uint16_t w[16] = {};
    GetInputPacker (&both)(px, w, 2);
    EXPECT_EQ(w[0], 25700);
    EXPECT_EQ(w[3], 1799);
}

TEST(CmmPack, UnknownSampleTypesHaveNoRoutine)
{
    ZorpaTest::LogCapture log;
    const uint32_t rgb5 = 0x6001d;
    EXPECT_EQ(GetInputPacker(&rgb5), nullptr);
    EXPECT_EQ(GetOutputPacker(&rgb5), nullptr);
    EXPECT_EQ(ChooseGenericUnpacker(rgb5), nullptr);
    EXPECT_EQ(ChooseGenericPacker(0x4001fu), nullptr);
    EXPECT_EQ(GetInputPacker(nullptr), nullptr);
    ASSERT_EQ(log.lines.size(), 4) << log.All().toStdString();
    EXPECT_EQ(log.lines[0], "Unsupported bytes size: 5");
    EXPECT_EQ(log.lines[1], "Unsupported bytes size: 5");
    EXPECT_EQ(log.lines[2], "Unsupported bytes size:5");
    EXPECT_EQ(log.lines[3], "Unsupported bytes size: 7");

    // Fifteen colour channels and seven extras would not fit the 16 words of
    // a pixel; the most that fits still has its routines.
    log.lines.clear();
    const uint32_t tooWide = MakeCode(6, kSample8, 15, 7);
    EXPECT_EQ(GetInputPacker(&tooWide), nullptr);
    EXPECT_EQ(GetOutputPacker(&tooWide), nullptr);
    EXPECT_EQ(ChooseGenericUnpacker(tooWide), nullptr);
    EXPECT_EQ(ChooseGenericPacker(tooWide), nullptr);
    EXPECT_EQ(log.lines.size(), 4);
    const uint32_t widest = MakeCode(6, kSample8, 9, 7);
    EXPECT_NE(GetInputPacker(&widest), nullptr);
    EXPECT_NE(ChooseGenericPacker(widest), nullptr);
    const uint32_t grayWidest = MakeCode(5, kSample16, 1, 7);
    EXPECT_NE(GetInputPacker(&grayWidest), nullptr);
}
