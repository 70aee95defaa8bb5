// The converter factory's choice between fixed-pair and generic converters,
// the generic converter's channel orders and extra channels, and whole
// conversions through CreateCMMProcessing compared with transicc.
#include "CmmTestUtil.h"

#include "cmm/Converter.h"
#include "cmm/FormatCode.h"
#include "cmm/IccProfile.h"
#include "cmm/PairConverters.h"
#include "cmm/ProfileRegistry.h"
#include "cmm/XFormCache.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace Zorpa::CMM;
using Zorpa::DataStorage::cDefCMMProcessing;
using Zorpa::DataStorage::PixelFormat;

namespace {

// A stand-in transform whose evaluation copies its first words, and records
// what it received.
thread_local uint16_t g_seen[16];
void CopyWords(const cXForm&, const uint16_t* in, uint16_t* out)
{
    std::memcpy(g_seen, in, sizeof(g_seen));
    for (int i = 0; i < 4; ++i)
        out[i] = in[i];
}

cXForm::ptr_t CopyTransform(uint32_t in, uint32_t out)
{
    cXForm::ptr_t t(new cXForm);
    t->inputFormat = in;
    t->outputFormat = out;
    t->evaluate = &CopyWords;
    return t;
}

bool IsGeneric(const cProcessing::ptr_t& p) { return dynamic_cast<const cDefCMMProcessing*>(p.get()) != nullptr; }

} // namespace

TEST(ConverterFactory, ChoosesFixedPairOrGenericByCodes)
{
    struct Case
    {
        uint32_t in, out;
        bool made, generic;
    };
    const Case cases[] = {
        {0x60099, 0x800a1, true, false}, // logical order, integer: fixed pair
        {0x60018, 0x40018, true, false}, // float to float
        {0x60019, 0x60098, true, true},  // integer to float
        {0x60c99, 0x60099, true, true},  // order flags
        {0x60419, 0x6009a, true, true},
        {0x60119, 0x60019, true, true},   // two extras: only the generic one has the right pixel size
        {0x50389, 0x5000a, true, true},   // seven extras
        {0x62019, 0x60019, false, false}, // flavour bit
        {0x60019, 0x61019, false, false}, // bit 12
    };
    for (const Case& c : cases) {
        const cProcessing::ptr_t p = CreateConverter(CopyTransform(c.in, c.out));
        EXPECT_EQ(bool(p), c.made) << std::hex << c.in << " -> " << c.out;
        if (p) {
            EXPECT_EQ(IsGeneric(p), c.generic) << std::hex << c.in << " -> " << c.out;
            EXPECT_EQ(p->SourceFormat(), c.in);
            EXPECT_EQ(p->DestinationFormat(), c.out);
        }
    }
    EXPECT_FALSE(CreateConverter(cXForm::ptr_t(new cXForm))) << "a transform without evaluation";
    EXPECT_FALSE(CreateConverter(cXForm::ptr_t()));
}

TEST(GenericConverter, ChannelOrdersAndExtraChannels)
{
    {
        // A, R, G, B to R, G, B, A; two pixels read one after the other.
        cDefCMMProcessing p(CopyTransform(0x60899, 0x60099));
        const uint8_t src[8] = {40, 10, 20, 30, 41, 11, 21, 31};
        uint8_t dst[8] = {};
        p.Process(src, dst, 2);
        const uint8_t want[8] = {10, 20, 30, 40, 11, 21, 31, 41};
        EXPECT_EQ(0, std::memcmp(dst, want, 8));
    }
    {
        // B, G, R to 16-bit R, G, B, A: alpha the source lacks is opaque.
        cDefCMMProcessing p(CopyTransform(0x60419, 0x6009a));
        const uint8_t src[6] = {3, 2, 1, 6, 5, 4};
        uint16_t dst[8] = {};
        p.Process(src, dst, 2);
        const uint16_t want[8] = {257, 514, 771, 65535, 1028, 1285, 1542, 65535};
        EXPECT_EQ(0, std::memcmp(dst, want, sizeof(want)));
    }
    {
        // Gray with alpha first: the transform sees gray three times, then alpha.
        cDefCMMProcessing p(CopyTransform(0x50889, 0x50089));
        const uint8_t src[4] = {200, 7, 100, 9};
        uint8_t dst[4] = {};
        p.Process(src, dst, 2);
        EXPECT_EQ(g_seen[0], 9 * 257);
        EXPECT_EQ(g_seen[1], 9 * 257);
        EXPECT_EQ(g_seen[2], 9 * 257);
        EXPECT_EQ(g_seen[3], 100 * 257);
        const uint8_t want[4] = {7, 200, 9, 100};
        EXPECT_EQ(0, std::memcmp(dst, want, 4));
    }
    {
        // Three extra channels after RGB, 8-bit to 16-bit: every pixel lands
        // at its own place and the extras pass in order.
        cDefCMMProcessing p(CopyTransform(0x60199, 0x6019a));
        std::vector<uint8_t> src(6 * 5);
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = uint8_t(i * 7 + 1);
        std::vector<uint16_t> dst(6 * 5 + 1, 0xABCD);
        p.Process(src.data(), dst.data(), 5);
        for (size_t i = 0; i < 30; ++i)
            ASSERT_EQ(dst[i], src[i] * 257) << i;
        EXPECT_EQ(dst[30], 0xABCD) << "written past the run";
    }
    {
        // Source with more extras than the destination: the surplus is dropped.
        cDefCMMProcessing p(CopyTransform(0x60119, 0x60099));
        const uint8_t src[5] = {1, 2, 3, 4, 5};
        uint8_t dst[5] = {0, 0, 0, 0, 99};
        p.Process(src, dst, 1);
        const uint8_t want[5] = {1, 2, 3, 4, 99};
        EXPECT_EQ(0, std::memcmp(dst, want, 5));
    }
}

TEST(GenericConverter, NothingForEmptyRunsOrUnusableTransforms)
{
    uint8_t src[4] = {1, 2, 3, 4}, dst[4] = {9, 9, 9, 9};
    cDefCMMProcessing p(CopyTransform(0x60419, 0x60019));
    p.Process(src, dst, 0);
    p.Process(src, dst, -5);
    cDefCMMProcessing invalid(cXForm::ptr_t(new cXForm));
    EXPECT_FALSE(invalid.IsUsable());
    invalid.Process(src, dst, 1);
    EXPECT_EQ(dst[0], 9);
}

TEST(CreateCMMProcessing, DecidesWhetherAConversionIsNeeded)
{
    InstallProcessingFactory();
    auto* registry = Zorpa::DataStorage::cManagerCMM_Profile::Instance();
    ASSERT_TRUE(registry);
    const cProfile::ptr_t srgb = registry->FindProfile("*sRGB");
    const cProfile::ptr_t gray = registry->FindProfile("*Gray_2.2");
    ASSERT_TRUE(srgb && gray);
    const PixelFormat rgb8(Zorpa::DataStorage::kColorsRGB, -1), rgba16(Zorpa::DataStorage::kMaskRGB, -2),
        gray8(Zorpa::DataStorage::kColorsGray, -1);
    const PixelFormat indexed(Zorpa::DataStorage::kMaskIndexed, -1);
    const PixelFormat mixed(std::vector<PixelFormat::Pair>{{2, -1}, {3, -1}, {4, -2}, {-1, 0}}.data());

    EXPECT_FALSE(CreateCMMProcessing(rgb8, srgb, rgba16, srgb)) << "same profile, same model";
    EXPECT_FALSE(CreateCMMProcessing(rgb8, {}, rgba16, {})) << "both absent, same model";
    EXPECT_FALSE(CreateCMMProcessing(rgb8, {}, rgba16, srgb)) << "the working RGB profile is sRGB";
    EXPECT_FALSE(CreateCMMProcessing(indexed, srgb, rgb8, gray));
    EXPECT_FALSE(CreateCMMProcessing(mixed, srgb, gray8, gray));

    const cProcessing::ptr_t toGray = CreateCMMProcessing(rgb8, {}, gray8, {});
    ASSERT_TRUE(toGray) << "RGB to gray through the working profiles";
    const uint8_t white[3] = {255, 255, 255}, black[3] = {0, 0, 0};
    uint8_t g = 7;
    toGray->Process(white, &g, 1);
    EXPECT_EQ(g, 255);
    toGray->Process(black, &g, 1);
    EXPECT_EQ(g, 0);
    // Asking again finds the cached transform instead of building another.
    const int entries = registry->XFormManager()->EntryCount();
    ASSERT_TRUE(CreateCMMProcessing(rgb8, {}, gray8, {}));
    EXPECT_EQ(registry->XFormManager()->EntryCount(), entries);
}

namespace {

struct EndToEndCase
{
    const char* name;
    QString dstPath;
    int dstChannels;
    double scale; // transicc's output unit per 8-bit level
};

} // namespace

// sRGB pixels converted through the data storage's entry point into a wide-
// gamut RGB profile and into CMYK, in 8 and 16 bits, against transicc.
// Without precalculation: one 8-bit level, 0.2 of a level in 16 bits. The
// precalculated default: Delta E 76 against transicc's result.
TEST(CreateCMMProcessing, MatchesTransiccFromSRGB)
{
    InstallProcessingFactory();
    auto* registry = Zorpa::DataStorage::cManagerCMM_Profile::Instance();
    ASSERT_TRUE(registry);
    const QString srgbPath = "/usr/share/color/icc/sRGB.icc";
    const cProfile::ptr_t srgb = cIccProfile::FromFile(srgbPath);
    ASSERT_TRUE(srgb);
    const EndToEndCase cases[] = {
        {"wide RGB", "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc", 3, 1.0},
        {"CMYK", ZorpaTest::CmmCorpusDir() + "/icc/debian-ghostscript/default_cmyk.icc", 4, 100.0 / 255.0},
    };
    std::mt19937 rng(11);
    std::vector<uint8_t> src;
    QStringList lines;
    for (int i = 0; i < 400; ++i) {
        uint8_t rgb[3];
        for (uint8_t& v : rgb)
            v = uint8_t(i < 8 ? ((i >> 0) & 1) * 255 : rng() & 255);
        if (i < 8) {
            rgb[0] = (i & 1) ? 255 : 0;
            rgb[1] = (i & 2) ? 255 : 0;
            rgb[2] = (i & 4) ? 255 : 0;
        }
        src.insert(src.end(), rgb, rgb + 3);
        lines << QString("%1 %2 %3").arg(rgb[0]).arg(rgb[1]).arg(rgb[2]);
    }
    const int n = int(lines.size());
    TransformOptions options;
    options.intent = 1;
    options.flags = 0;
    for (const EndToEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cProfile::ptr_t dst = cIccProfile::FromFile(c.dstPath);
        ASSERT_TRUE(dst) << c.dstPath.toStdString();
        const auto ref = ZorpaTest::RunTransicc({"-i", srgbPath, "-o", c.dstPath, "-t1"}, lines);
        ASSERT_EQ(int(ref.size()), n);
        const uint32_t dstMask = c.dstChannels == 3 ? Zorpa::DataStorage::kColorsRGB : Zorpa::DataStorage::kColorsCMYK;
        for (int type : {-1, -2})
            for (int flags : {0x80, 0}) {
                options.flags = flags;
                const cProcessing::ptr_t conv = CreateCMMProcessing(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1),
                                                                    srgb, PixelFormat(dstMask, type), dst, options);
                ASSERT_TRUE(conv);
                std::vector<uint8_t> out(size_t(n) * size_t(c.dstChannels) * size_t(-type));
                conv->Process(src.data(), out.data(), n);
                double worst = 0;
                QStringList oursLines, refLines;
                for (int i = 0; i < n; ++i) {
                    QStringList o, r;
                    for (int k = 0; k < c.dstChannels; ++k) {
                        const size_t at = size_t(i) * size_t(c.dstChannels) + size_t(k);
                        double ours = 0;
                        if (type == -1) {
                            ours = out[at];
                        } else {
                            uint16_t w;
                            std::memcpy(&w, out.data() + at * 2, 2);
                            ours = w / 257.0;
                        }
                        const double want = ref[size_t(i)][size_t(k)] / c.scale;
                        worst = std::max(worst, std::abs(ours - want));
                        o << QString::number(ours * c.scale, 'f', 4);
                        r << QString::number(want * c.scale, 'f', 4);
                    }
                    oursLines << o.join(' ');
                    refLines << r.join(' ');
                }
                if (flags & 0x80) {
                    EXPECT_LE(worst, type == -1 ? 1.0 : 0.2) << "bits " << -type * 8;
                    continue;
                }
                // The precalculated table differs from the exact path by a few
                // levels where an output curve is steep (dark RGB values of a
                // gamma curve); judged by colour difference instead. The bounds
                // are what the default table reaches today (worst about 1.7).
                const QStringList toLab{"-i", c.dstPath, "-o", "*Lab", "-t1"};
                const auto labOurs = ZorpaTest::RunTransicc(toLab, oursLines);
                const auto labRef = ZorpaTest::RunTransicc(toLab, refLines);
                ASSERT_EQ(labOurs.size(), labRef.size());
                double worstDE = 0, sumDE = 0;
                for (size_t i = 0; i < labOurs.size(); ++i) {
                    const double de = DeltaE(sCIELab{float(labOurs[i][0]), float(labOurs[i][1]), float(labOurs[i][2])},
                                             sCIELab{float(labRef[i][0]), float(labRef[i][1]), float(labRef[i][2])});
                    worstDE = std::max(worstDE, de);
                    sumDE += de;
                }
                EXPECT_LE(worstDE, 2.0) << "bits " << -type * 8;
                EXPECT_LE(sumDE / double(labOurs.size()), type == -1 ? 0.35 : 0.25) << "bits " << -type * 8;
            }
    }
}

// A plane in sRGB copied into planes in a wide-gamut RGB profile and in CMYK:
// the data storage's converted copy goes through the engine and gives the
// same pixels as the engine's converter on a buffer.
TEST(CreateCMMProcessing, PlaneCopiesConvertThroughTheEngine)
{
    using Zorpa::DataStorage::PixelPlane;
    InstallProcessingFactory();
    const cProfile::ptr_t srgb = cIccProfile::FromFile("/usr/share/color/icc/sRGB.icc");
    const cProfile::ptr_t wide = cIccProfile::FromFile("/usr/share/color/icc/compatibleWithAdobeRGB1998.icc");
    const cProfile::ptr_t cmyk =
        cIccProfile::FromFile(ZorpaTest::CmmCorpusDir() + "/icc/debian-ghostscript/default_cmyk.icc");
    ASSERT_TRUE(srgb && wide && cmyk);
    const QSize size(150, 90); // more than one tile across
    const PixelFormat rgb8(Zorpa::DataStorage::kColorsRGB, -1);
    std::vector<uint8_t> pixels(size_t(size.width()) * size_t(size.height()) * 3);
    std::mt19937 rng(5);
    for (uint8_t& v : pixels)
        v = uint8_t(rng());
    PixelPlane src(rgb8, size, srgb);
    const Zorpa::Detail::RectT<int> all(0, 0, size.width(), size.height());
    Zorpa::DataStorage::setPlaneData(src, all, pixels.data(), unsigned(size.width() * 3), rgb8);

    struct Case
    {
        uint32_t mask;
        cProfile::ptr_t profile;
        int channels;
    };
    for (const Case& c : {Case{0x1C, wide, 3}, Case{0x1E0, cmyk, 4}}) {
        const PixelFormat dstFormat(c.mask, -1);
        PixelPlane dst(dstFormat, size, c.profile);
        dst.CopyRectConverted(src, all, QPoint(0, 0));
        std::vector<uint8_t> fromPlane(size_t(size.width()) * size_t(size.height()) * size_t(c.channels));
        Zorpa::DataStorage::getPlaneData(dst, all, fromPlane.data(), unsigned(size.width() * c.channels), dstFormat);

        const cProcessing::ptr_t conv = CreateCMMProcessing(rgb8, srgb, dstFormat, c.profile);
        ASSERT_TRUE(conv);
        std::vector<uint8_t> direct(fromPlane.size());
        conv->Process(pixels.data(), direct.data(), size.width() * size.height());
        EXPECT_EQ(fromPlane, direct) << c.channels << " channels";
        EXPECT_NE(fromPlane, std::vector<uint8_t>(fromPlane.size(), 0));
    }
}
