// Row routines of precalculated transforms: the converter's rows of 8-bit
// and 16-bit pixels must give exactly what the generic converter loop gives
// (unpack, the transform's evaluation, extras around it, pack), for tables
// with and without prelinearisation curves, three and four outputs, and the
// sample orders and extra channels of the common pixel codes; 8-bit rows of
// a matrix-shaper pair give exactly the merged matrix-shaper's colours.
#include "CmmTestUtil.h"

#include "cmm/Converter.h"
#include "cmm/FormatCode.h"
#include "cmm/IccProfile.h"
#include "cmm/Pack.h"
#include "cmm/PairConverters.h"
#include "cmm/XForm.h"
#include "datastorage/Simd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

cProfile::ptr_t CorpusProfile(const char* rel) { return cIccProfile::FromFile(CmmCorpusDir() + "/icc/" + rel); }

cProfile::ptr_t WideGamma(float g)
{
    const sCIExyY d50 = XYZ2xyY(kD50);
    const sCIExyY primaries[3] = {{0.7347f, 0.2653f, 1}, {0.1152f, 0.8264f, 1}, {0.1566f, 0.0177f, 1}};
    cToneCurve c;
    c.FromParametric(256, 1, &g, 1);
    const cToneCurve curves[3] = {c, c, c};
    return SharedRGBProfile(&d50, primaries, curves);
}

// The generic converter loop, written out: what every row routine must give.
template <typename S>
std::vector<S> Reference(const cXForm& t, uint32_t inCode, uint32_t outCode, const std::vector<S>& src, int count)
{
    uint32_t ic = inCode, oc = outCode;
    const UnpackRoutine unpack = GetInputPacker(&ic);
    const PackRoutine pack = GetOutputPacker(&oc);
    const int ci = CodeColourCount(inCode), co = CodeColourCount(outCode);
    const int ei = CodeExtraCount(inCode), eo = CodeExtraCount(outCode);
    const int po = std::max(3, co);
    std::vector<S> dst(size_t(count) * size_t(co + eo));
    const auto* s = reinterpret_cast<const uint8_t*>(src.data());
    auto* d = reinterpret_cast<uint8_t*>(dst.data());
    for (int n = 0; n < count; ++n) {
        uint16_t words[32] = {};
        for (int i = 3 + ei; i < 3 + std::max(ei, eo); ++i)
            words[i] = 0xFFFF;
        s = unpack(s, words, ci + ei);
        t.Eval(words, words + 16);
        std::memcpy(words + 16 + po, words + 3, size_t(eo) * sizeof(uint16_t));
        d = pack(words + 16, d, co + eo);
    }
    return dst;
}

// Every 8-bit colour on a lattice of step 5 plus the ends, or random 16-bit
// colours, with distinct extra samples.
template <typename S>
std::vector<S> Pixels(int samples, int& count)
{
    std::vector<S> v;
    if (sizeof(S) == 1) {
        std::vector<int> axis;
        for (int a = 0; a < 256; a += 5)
            axis.push_back(a);
        axis.push_back(1);
        axis.push_back(254);
        for (int r : axis)
            for (int g : axis)
                for (int b : axis) {
                    const int c[3] = {r, g, b};
                    for (int k = 0; k < samples; ++k)
                        v.push_back(S(k < 3 ? c[k] : (r + 7 * k) & 255));
                }
    } else {
        std::mt19937 rng(11);
        for (int n = 0; n < 200000 * samples; ++n)
            v.push_back(S(rng()));
        for (int k = 0; k < samples; ++k) // white and black
            v.push_back(0xFFFF);
        for (int k = 0; k < samples; ++k)
            v.push_back(0);
    }
    count = int(v.size() / size_t(samples));
    return v;
}

template <typename S>
void ExpectRowsMatchGenericLoop(const cXForm& t, uint32_t inCode, uint32_t outCode, bool expectRow)
{
    cXForm copy(t); // the codes of the transform are its own; converters take them from it
    copy.inputFormat = inCode;
    copy.outputFormat = outCode;
    const cInternalProcessing p(copy);
    ASSERT_TRUE(p.IsUsable());
    uint32_t ic = inCode, oc = outCode;
    sRowLayout layout;
    const bool hasRow =
        ChooseRowRoutine(copy, inCode, outCode, GetInputPacker(&ic), GetOutputPacker(&oc), layout) != nullptr;
    EXPECT_EQ(hasRow, expectRow) << std::hex << inCode << " -> " << outCode;
    int count = 0;
    const std::vector<S> src = Pixels<S>(CodeSampleCount(inCode), count);
    std::vector<S> dst(size_t(count) * size_t(CodeSampleCount(outCode)), S(0x5A));
    p.Process(src.data(), dst.data(), count);
    const std::vector<S> ref = Reference(copy, inCode, outCode, src, count);
    size_t bad = 0, first = 0;
    for (size_t i = 0; i < ref.size(); ++i)
        if (dst[i] != ref[i] && bad++ == 0)
            first = i;
    EXPECT_EQ(bad, 0u) << std::hex << inCode << " -> " << outCode << std::dec << ": first at sample " << first
                       << " got " << int(dst[first]) << " expected " << int(ref[first]);
}

} // namespace

TEST(XFormRows, RowsGiveExactlyTheGenericConverterResults)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), wide = WideGamma(2.2f),
                          cmyk = CorpusProfile("debian-ghostscript/default_cmyk.icc"), linear = WideGamma(1.0f);
    ASSERT_TRUE(srgb && wide && cmyk && linear);
    const uint32_t rgb8 = MakeCode(kCodeModelRGB, kSample8, 3, 0), rgb16 = MakeCode(kCodeModelRGB, kSample16, 3, 0);
    const uint32_t cmyk8 = MakeCode(kCodeModelCMYK, kSample8, 4, 0), cmyk16 = MakeCode(kCodeModelCMYK, kSample16, 4, 0);
    const uint32_t bgr8 = MakeCode(kCodeModelRGB, kSample8, 3, 0, true);
    const uint32_t bgra8 = 0x60c99, rgba8 = MakeCode(kCodeModelRGB, kSample8, 3, 1);
    const uint32_t rgba16 = MakeCode(kCodeModelRGB, kSample16, 3, 1),
                   cmyka16 = MakeCode(kCodeModelCMYK, kSample16, 4, 1);
    // Matrix-shaper pairs (with compensation too) evaluate their merged
    // shaper; their table is still built, and the grid rows are checked on
    // it by taking the merged shaper away.
    struct Case
    {
        const cProfile* in;
        const cProfile* out;
        uint32_t flags;
        bool curves; // prelinearisation curves in front of the grid
        bool merged; // a merged shaper the transform evaluates
    } transforms[] = {
        {linear.get(), srgb.get(), cXForm::BlackPointCompensation, true, true},
        {srgb.get(), wide.get(), cXForm::BlackPointCompensation, false, true}, // near-identity gray axis: bare grid
        {srgb.get(), linear.get(), cXForm::BlackPointCompensation | cXForm::NoPrelinearization, false, true},
        {srgb.get(), cmyk.get(), 0, false, false}, // four outputs
        {linear.get(), srgb.get(), cXForm::HighResPrecalculation | cXForm::BlackPointCompensation, true, true},
    };
    for (const Case& c : transforms) {
        SCOPED_TRACE(c.flags);
        const bool toCmyk = c.out->ColorSpace() == IccSig("CMYK");
        cXForm t(c.in, rgb16, c.out, toCmyk ? cmyk16 : rgb16, icRelativeColorimetric, c.flags);
        ASSERT_TRUE(t.IsValid());
        EXPECT_EQ(t.mergedShaper.IsUsable(), c.merged);
        if (c.merged) {
            t.mergedShaper = sMatShaper();
            t.ChooseTableEvaluation();
            t.rowTables = BuildRowTables(t);
        }
        ASSERT_TRUE(t.rowTables && t.rowTables->grid) << c.flags;
        EXPECT_EQ((t.deviceLink.stageFlags & cLUT::kInputCurves) != 0, c.curves);
        if (toCmyk) {
            ExpectRowsMatchGenericLoop<uint8_t>(t, rgb8, cmyk8, true);
            ExpectRowsMatchGenericLoop<uint8_t>(t, bgra8, MakeCode(kCodeModelCMYK, kSample8, 4, 1), true);
            ExpectRowsMatchGenericLoop<uint16_t>(t, rgb16, cmyk16, true);
            ExpectRowsMatchGenericLoop<uint16_t>(t, rgba16, cmyka16, true);
        } else {
            for (uint32_t in8 : {rgb8, bgr8, bgra8, rgba8})
                for (uint32_t out8 : {rgb8, bgr8, bgra8, rgba8})
                    ExpectRowsMatchGenericLoop<uint8_t>(t, in8, out8, true);
            ExpectRowsMatchGenericLoop<uint16_t>(t, rgb16, rgb16, true);
            ExpectRowsMatchGenericLoop<uint16_t>(t, rgba16, rgb16, true);
            ExpectRowsMatchGenericLoop<uint16_t>(t, rgb16, rgba16, true);
            // Mixed sample types keep the generic loop.
            uint32_t ic = rgb8, oc = rgb16;
            sRowLayout layout;
            EXPECT_EQ(ChooseRowRoutine(t, rgb8, rgb16, GetInputPacker(&ic), GetOutputPacker(&oc), layout), nullptr);
        }
    }
}

// RGB to 8-bit Lab (the key colours' space of the tone effects). The two
// converter families store 8-bit Lab differently: the internal converter's
// pack routines as plain words, the image converters (the generic one and
// the fixed pairs) in the Lab encoding. Rows through the grid give exactly
// each family's samples: for a matrix-shaper and a gamma profile, in both
// orders and with alpha; 16-bit Lab keeps the generic loop.
TEST(XFormRows, EightBitLabRowsGiveEachConvertersSamples)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), wide = WideGamma(1.8f), lab = SharedLabIdentityProfile();
    ASSERT_TRUE(srgb && wide && lab);
    const uint32_t rgb16 = MakeCode(kCodeModelRGB, kSample16, 3, 0), lab16 = MakeCode(kCodeModelLab, kSample16, 3, 0);
    const uint32_t rgb8 = MakeCode(kCodeModelRGB, kSample8, 3, 0), bgr8 = MakeCode(kCodeModelRGB, kSample8, 3, 0, true);
    const uint32_t lab8 = MakeCode(kCodeModelLab, kSample8, 3, 0), laba8 = MakeCode(kCodeModelLab, kSample8, 3, 1);
    for (const cProfile* in : {srgb.get(), wide.get()}) {
        const cXForm t(in, rgb16, lab.get(), lab16, icRelativeColorimetric, 0);
        ASSERT_TRUE(t.IsValid());
        ASSERT_TRUE(t.rowTables && t.rowTables->grid);
        for (uint32_t in8 : {rgb8, bgr8, 0x60c99u})
            for (uint32_t out8 : {lab8, laba8}) {
                SCOPED_TRACE(testing::Message() << std::hex << in8 << " -> " << out8);
                ExpectRowsMatchGenericLoop<uint8_t>(t, in8, out8, true);
                // The image converter takes the rows and gives the fixed
                // pair's Lab samples where there is a pair.
                cXForm::ptr_t x(new cXForm(t));
                x->inputFormat = in8;
                x->outputFormat = out8;
                const cProcessing::ptr_t p = CreateConverter(x);
                ASSERT_TRUE(p);
                const auto* generic = dynamic_cast<const Zorpa::DataStorage::cDefCMMProcessing*>(p.get());
                ASSERT_NE(generic, nullptr);
                EXPECT_TRUE(generic->HasRowRoutine());
                int count = 0;
                const std::vector<uint8_t> src = Pixels<uint8_t>(CodeSampleCount(in8), count);
                std::vector<uint8_t> rows(size_t(count) * size_t(CodeSampleCount(out8)), 0x5A), pairs = rows;
                p->Process(src.data(), rows.data(), count);
                if (const cProcessing::ptr_t pair = CreatePairConverter(x)) {
                    pair->Process(src.data(), pairs.data(), count);
                    EXPECT_EQ(rows, pairs);
                } else {
                    EXPECT_NE(in8, rgb8) << "RGB to Lab has a fixed pair";
                }
                // Black's a and b are 0: 128 in the Lab encoding.
                const uint8_t black[4] = {0, 0, 0, 255};
                uint8_t out[4] = {};
                p->Process(black, out, 1);
                EXPECT_EQ(out[1], 128);
                EXPECT_EQ(out[2], 128);
            }
        ExpectRowsMatchGenericLoop<uint16_t>(t, rgb16, lab16, false);
    }
}

// The vector forms of the 8-bit three-output grid rows (AVX2, and AVX-512
// where the processor has it) give the scalar rows' bytes: random colours
// over the whole cube (so every remainder of the interpolation's rounding
// comes up), the cube's corners and faces (cells at the grid's last node,
// which the 64-bit node reads take apart), each run length around the
// vector widths (the tails), Lab in both encodings and RGB out, with alpha
// carried and made, three and four samples a pixel in and out in either
// order.
TEST(XFormRows, VectorGridRowsGiveTheScalarRowsBytes)
{
    using namespace Zorpa::DataStorage;
    if (DetectSimdLevel() < kSimdAvx2)
        GTEST_SKIP() << "no AVX2 on this processor";
    const cProfile::ptr_t srgb = SharedSRGBProfile(), wide = WideGamma(1.8f), lab = SharedLabIdentityProfile();
    ASSERT_TRUE(srgb && wide && lab);
    const uint32_t rgb16 = MakeCode(kCodeModelRGB, kSample16, 3, 0), lab16 = MakeCode(kCodeModelLab, kSample16, 3, 0);
    const uint32_t rgb8 = MakeCode(kCodeModelRGB, kSample8, 3, 0), bgra8 = 0x60c99u;
    const uint32_t lab8 = MakeCode(kCodeModelLab, kSample8, 3, 0), laba8 = MakeCode(kCodeModelLab, kSample8, 3, 1);
    const uint32_t rgba8 = MakeCode(kCodeModelRGB, kSample8, 3, 1);
    const uint32_t bgr8 = MakeCode(kCodeModelRGB, kSample8, 3, 0, true),
                   argb8 = MakeCode(kCodeModelRGB, kSample8, 3, 1, false, true);
    struct Case
    {
        const cProfile* in;
        const cProfile* out;
        uint32_t in8, out8;
        bool image; // the image converter (Lab encoding) or the internal one (plain words)
    } cases[] = {
        {srgb.get(), lab.get(), bgra8, lab8, true},
        {srgb.get(), lab.get(), bgra8, laba8, false},
        {wide.get(), lab.get(), rgb8, laba8, true},
        {wide.get(), lab.get(), rgba8, lab8, false},
        {wide.get(), srgb.get(), bgra8, rgba8, true},
        {srgb.get(), wide.get(), rgb8, bgra8, false},
        // Three samples out in reverse order, from three and four samples in.
        {srgb.get(), wide.get(), argb8, bgr8, true},
        {wide.get(), srgb.get(), bgr8, bgr8, false},
        {srgb.get(), wide.get(), rgb8, rgb8, true},
    };
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.in8 << " -> " << c.out8 << (c.image ? " image" : ""));
        const bool toLab = c.out == lab.get();
        cXForm::ptr_t x(new cXForm(c.in, rgb16, c.out, toLab ? lab16 : rgb16, icRelativeColorimetric, 0));
        ASSERT_TRUE(x->IsValid());
        if (x->mergedShaper.IsUsable()) { // RGB to RGB: the grid, not the merged shaper
            x->mergedShaper = sMatShaper();
            x->ChooseTableEvaluation();
            x->rowTables = BuildRowTables(*x);
        }
        ASSERT_TRUE(x->rowTables && x->rowTables->grid);
        // Grids of up to 256 points a side: the vector rows read each axis's
        // three values from one packed word.
        EXPECT_TRUE(x->rowTables->packedAxes);
        x->inputFormat = c.in8;
        x->outputFormat = c.out8;
        std::unique_ptr<cInternalProcessing> internal;
        cProcessing::ptr_t image;
        if (c.image) {
            image = CreateConverter(x);
            const auto* generic = dynamic_cast<const Zorpa::DataStorage::cDefCMMProcessing*>(image.get());
            ASSERT_TRUE(generic && generic->HasRowRoutine());
        } else
            internal = std::make_unique<cInternalProcessing>(*x);
        auto run = [&](const uint8_t* in, uint8_t* out, int n) {
            if (image)
                image->Process(in, out, n);
            else
                internal->Process(in, out, n);
        };
        const int is = CodeSampleCount(c.in8), os = CodeSampleCount(c.out8);
        const int count = 1 << 18;
        std::vector<uint8_t> src(size_t(count) * size_t(is));
        for (uint8_t& v : src)
            v = uint8_t(rng());
        // The row starts with every mix of values at both ends of the axes
        // and about the middle (the three colour samples follow each other
        // in every layout here, so which one is red does not matter).
        const uint8_t ends[] = {0, 1, 2, 127, 128, 246, 247, 248, 253, 254, 255};
        const size_t first = c.in8 == argb8 ? 1 : 0;
        size_t at = 0;
        for (uint8_t r : ends)
            for (uint8_t g : ends)
                for (uint8_t b : ends) {
                    src[at + first] = r;
                    src[at + first + 1] = g;
                    src[at + first + 2] = b;
                    at += size_t(is);
                }
        std::vector<uint8_t> scalar(size_t(count) * size_t(os), 0x5A);
        {
            ScopedSimdLevel off(kSimdNone);
            run(src.data(), scalar.data(), count);
        }
        for (int level = kSimdAvx2; level <= DetectSimdLevel(); ++level) {
            SCOPED_TRACE(testing::Message() << "SIMD level " << level);
            ScopedSimdLevel use(level);
            std::vector<uint8_t> vector(scalar.size(), 0x5A);
            run(src.data(), vector.data(), count);
            ASSERT_EQ(scalar, vector);
            for (int n : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,  13,  14,
                          15, 16, 17, 18, 19, 63, 64, 65, 71, 72, 127, 128, 129, 200}) {
                std::vector<uint8_t> a(size_t(n + 1) * size_t(os), 0x5A), b = a;
                {
                    ScopedSimdLevel off(kSimdNone);
                    run(src.data() + 3 * is, a.data(), n);
                }
                run(src.data() + 3 * is, b.data(), n);
                ASSERT_EQ(a, b) << n << " pixels"; // and nothing written past them
            }
        }
    }
}

// A matrix-shaper pair: the precalculated transform evaluates the merged
// matrix-shaper, of which its table is only a sampling, and its 8-bit and
// 16-bit rows give exactly the colours of the transform kept as stages.
TEST(XFormRows, MatrixShaperPairRowsAreTheMergedShaper)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), wide = WideGamma(2.2f);
    const uint32_t rgb8 = MakeCode(kCodeModelRGB, kSample8, 3, 0), rgb16 = MakeCode(kCodeModelRGB, kSample16, 3, 0);
    const uint32_t bgra8 = 0x60c99, rgba16 = MakeCode(kCodeModelRGB, kSample16, 3, 1);
    const cXForm stages(wide.get(), rgb16, srgb.get(), rgb16, icRelativeColorimetric, cXForm::NoPrecalculation);
    const cXForm precalc(wide.get(), rgb16, srgb.get(), rgb16, icRelativeColorimetric, 0);
    ASSERT_TRUE(stages.IsValid() && precalc.IsValid());
    ASSERT_TRUE(stages.mergedShaper.IsUsable());
    // The table is built, but the transform evaluates the merged shaper.
    EXPECT_EQ(precalc.deviceLink.gridParams.gridPoints, 33);
    ASSERT_TRUE(precalc.rowTables && precalc.rowTables->shaper);
    EXPECT_FALSE(precalc.rowTables->grid);
    for (uint16_t v : {uint16_t(0), uint16_t(0x1234), uint16_t(0x8000), uint16_t(0xFFFF)}) {
        const uint16_t in[16] = {v, uint16_t(v / 3), uint16_t(0xFFFF - v)};
        uint16_t a[16] = {}, b[16] = {};
        precalc.Eval(in, a);
        stages.Eval(in, b);
        EXPECT_TRUE(std::equal(a, a + 3, b)) << v;
    }
    ExpectRowsMatchGenericLoop<uint8_t>(stages, rgb8, rgb8, true);
    ExpectRowsMatchGenericLoop<uint8_t>(stages, bgra8, bgra8, true);
    ExpectRowsMatchGenericLoop<uint16_t>(stages, rgb16, rgb16, true);
    ExpectRowsMatchGenericLoop<uint16_t>(stages, rgba16, rgb16, true);

    auto rows = [&](const cXForm& t, uint32_t code, auto sample) {
        using S = decltype(sample);
        cXForm x(t);
        x.inputFormat = x.outputFormat = code;
        const cInternalProcessing p(x);
        int count = 0;
        const std::vector<S> src = Pixels<S>(3, count);
        std::vector<S> dst(src.size());
        p.Process(src.data(), dst.data(), count);
        return dst;
    };
    EXPECT_TRUE(rows(precalc, rgb8, uint8_t()) == rows(stages, rgb8, uint8_t()));
    EXPECT_TRUE(rows(precalc, rgb16, uint16_t()) == rows(stages, rgb16, uint16_t()));
}

// 16-bit buffers at odd addresses (the pack routines accept any address)
// convert through the generic loop with the same result.
TEST(XFormRows, UnalignedSixteenBitBuffersGiveTheSameColours)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), cmyk = CorpusProfile("debian-ghostscript/default_cmyk.icc");
    ASSERT_TRUE(srgb && cmyk);
    const uint32_t rgb16 = MakeCode(kCodeModelRGB, kSample16, 3, 0), cmyk16 = MakeCode(kCodeModelCMYK, kSample16, 4, 0);
    const cXForm t(srgb.get(), rgb16, cmyk.get(), cmyk16, icRelativeColorimetric, 0);
    ASSERT_TRUE(t.IsValid() && t.rowTables);
    const cInternalProcessing p(t);
    int count = 0;
    const std::vector<uint16_t> src = Pixels<uint16_t>(3, count);
    std::vector<uint16_t> aligned(size_t(count) * 4);
    p.Process(src.data(), aligned.data(), count);
    std::vector<uint8_t> oddSrc(src.size() * 2 + 1), oddDst(aligned.size() * 2 + 1);
    std::memcpy(oddSrc.data() + 1, src.data(), src.size() * 2);
    p.Process(oddSrc.data() + 1, oddDst.data() + 1, count);
    EXPECT_EQ(std::memcmp(oddDst.data() + 1, aligned.data(), aligned.size() * 2), 0);
}

// A converter keeps its rows only while its transform still evaluates as
// when the rows were chosen: a transform given another evaluation afterwards
// converts through that one.
TEST(XFormRows, ConverterFollowsAnEvaluationReplacedAfterwards)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), cmyk = CorpusProfile("debian-ghostscript/default_cmyk.icc");
    ASSERT_TRUE(srgb && cmyk);
    const uint32_t rgb8 = MakeCode(kCodeModelRGB, kSample8, 3, 0), cmyk8 = MakeCode(kCodeModelCMYK, kSample8, 4, 0);
    cXForm t(srgb.get(), rgb8, cmyk.get(), cmyk8, icRelativeColorimetric, 0);
    ASSERT_TRUE(t.IsValid() && t.rowTables);
    const cInternalProcessing p(t);
    t.evaluate = [](const cXForm&, const uint16_t*, uint16_t* out) { std::fill(out, out + 4, uint16_t(0x8080)); };
    const uint8_t src[6] = {10, 200, 30, 250, 0, 128};
    uint8_t dst[8] = {};
    p.Process(src, dst, 2);
    for (uint8_t v : dst)
        EXPECT_EQ(v, 0x80);
}

// Transforms whose evaluation is not the table keep the generic loop: a
// gamut-checked transform, and a table with more than three inputs.
TEST(XFormRows, OtherTransformsKeepTheGenericLoop)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), cmyk = CorpusProfile("debian-ghostscript/default_cmyk.icc");
    ASSERT_TRUE(srgb && cmyk);
    const uint32_t rgb16 = MakeCode(kCodeModelRGB, kSample16, 3, 0), cmyk16 = MakeCode(kCodeModelCMYK, kSample16, 4, 0);
    const cXForm checked(srgb.get(), rgb16, srgb.get(), rgb16, icRelativeColorimetric,
                         cXForm::GamutCheck | cXForm::SoftProofing, cmyk.get(), icRelativeColorimetric);
    ASSERT_TRUE(checked.IsValid());
    EXPECT_FALSE(checked.rowTables);
    const cXForm fromCmyk(cmyk.get(), cmyk16, srgb.get(), rgb16, icRelativeColorimetric, 0);
    ASSERT_TRUE(fromCmyk.IsValid());
    EXPECT_FALSE(fromCmyk.rowTables);
}

// The converters the data storage gets for image conversions take the row
// path where one exists (before any fixed-pair converter) and still give the
// generic loop's words, alpha carried.
TEST(XFormRows, ImageConvertersUseTheRows)
{
    const cProfile::ptr_t srgb = SharedSRGBProfile(), wide = WideGamma(2.2f);
    ASSERT_TRUE(srgb && wide);
    const uint32_t rgb16 = MakeCode(kCodeModelRGB, kSample16, 3, 0);
    const uint32_t bgra8 = 0x60c99, rgba8 = MakeCode(kCodeModelRGB, kSample8, 3, 1);
    for (uint32_t code : {bgra8, rgba8})
        for (uint32_t flags : {uint32_t(cXForm::BlackPointCompensation), uint32_t(0)}) {
            SCOPED_TRACE(testing::Message() << std::hex << code << " flags " << flags);
            const cXForm base(srgb.get(), rgb16, wide.get(), rgb16, icRelativeColorimetric, flags);
            ASSERT_TRUE(base.IsValid());
            cXForm::ptr_t t(new cXForm(base));
            t->inputFormat = code;
            t->outputFormat = code;
            const cProcessing::ptr_t p = CreateConverter(t);
            ASSERT_TRUE(p);
            const auto* generic = dynamic_cast<const Zorpa::DataStorage::cDefCMMProcessing*>(p.get());
            ASSERT_NE(generic, nullptr) << "a fixed-pair converter was chosen over the rows";
            EXPECT_TRUE(generic->HasRowRoutine());
            int count = 0;
            const std::vector<uint8_t> src = Pixels<uint8_t>(4, count);
            std::vector<uint8_t> dst(src.size(), 0x5A);
            p->Process(src.data(), dst.data(), count);
            EXPECT_EQ(dst, Reference(*t, code, code, src, count));
        }
}

// A matrix-shaper profile whose black is lifted (its curves start at 0.6 %
// luminance) against sRGB with black-point compensation: the compensation
// is a scale and an offset in XYZ, folded into the merged shaper, so the
// precalculated transform gives the colours of the stages (within one 8-bit
// level, a few 16-bit words) also for the dark saturated colours a sampled
// table clipped, and its rows are exactly its own evaluation.
TEST(XFormRows, CompensationBetweenMatrixShapersFoldsIntoTheMergedShaper)
{
    const sCIExyY d50 = XYZ2xyY(kD50);
    const sCIExyY primaries[3] = {{0.64f, 0.33f, 1}, {0.21f, 0.71f, 1}, {0.15f, 0.06f, 1}};
    // y = (0.9 x + 0.1)^2.2 above 0, a lifted black.
    const float params[5] = {2.2f, 0.9f, 0.1f, 0.0f, 0.0f};
    cToneCurve c;
    c.FromParametric(1024, 4, params, 5);
    const cToneCurve curves[3] = {c, c, c};
    const cProfile::ptr_t lifted = SharedRGBProfile(&d50, primaries, curves), srgb = SharedSRGBProfile(),
                          wide = WideGamma(1.8f);
    ASSERT_TRUE(lifted && srgb && wide);
    const uint32_t rgb8 = MakeCode(kCodeModelRGB, kSample8, 3, 0), rgb16 = MakeCode(kCodeModelRGB, kSample16, 3, 0);
    struct Case
    {
        const cProfile* in;
        const cProfile* out;
        int intent;
        bool offset; // the black points differ
    } cases[] = {
        {lifted.get(), srgb.get(), icPerceptual, true},
        {lifted.get(), srgb.get(), icRelativeColorimetric, true},
        {lifted.get(), wide.get(), icRelativeColorimetric, true},
        {wide.get(), srgb.get(), icPerceptual, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.in->Description().toStdString() << " -> "
                                        << k.out->Description().toStdString() << " intent " << k.intent);
        const uint32_t bpc = cXForm::BlackPointCompensation;
        const cXForm stages(k.in, rgb16, k.out, rgb16, k.intent, bpc | cXForm::NoPrecalculation);
        const cXForm precalc(k.in, rgb16, k.out, rgb16, k.intent, bpc);
        ASSERT_TRUE(stages.IsValid() && precalc.IsValid());
        ASSERT_TRUE(precalc.mergedShaper.IsUsable());
        const auto& off = precalc.mergedShaper.offset;
        EXPECT_EQ(off[0] != 0 || off[1] != 0 || off[2] != 0, k.offset);
        int worst16 = 0, worst8 = 0;
        for (int r = 0; r < 65536; r += 2731)
            for (int g = 0; g < 65536; g += 3277)
                for (int b = 0; b < 65536; b += 4369) {
                    const uint16_t in[3] = {uint16_t(r), uint16_t(g), uint16_t(b)};
                    uint16_t a[16] = {}, e[16] = {};
                    precalc.Eval(in, a);
                    stages.Eval(in, e);
                    for (int i = 0; i < 3; ++i) {
                        worst16 = std::max(worst16, std::abs(int(a[i]) - int(e[i])));
                        worst8 = std::max(
                            worst8, std::abs((int(a[i]) * 255 + 32767) / 65535 - (int(e[i]) * 255 + 32767) / 65535));
                    }
                }
        EXPECT_LE(worst8, 1);
        EXPECT_LE(worst16, 96);
        ExpectRowsMatchGenericLoop<uint8_t>(precalc, rgb8, rgb8, true);
        ExpectRowsMatchGenericLoop<uint16_t>(precalc, rgb16, rgb16, true);
    }
}
