// The TIFF reader on small files made by the tests' own builder: sample
// conversion per layout, photometric fix-ups, palettes, alpha, the choice of
// the image directory, checks before allocation, orientation and the
// format object's probe. Expected values come from the TIFF sample rules
// (v x 255 / (2^B - 1) and the like), computed here independently.
#include "TiffTestSupport.h"
#include "TinyTiff.h"

#include "datastorage/PixelFormat.h"
#include "datastorage/Progress.h"
#include "datastorage/Simd.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/io/PlaneRowsProgress.h"
#include "fileformat/tiff/TiffFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace TiffTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Samples go out in the host's byte order. On a little-endian machine that matches the files
// BuildTiff makes by default; tests of big-endian files spell out their bytes or swap them
// themselves.
QByteArray U16s(std::initializer_list<uint16_t> v)
{
    QByteArray b;
    for (uint16_t x : v)
        b.append(reinterpret_cast<const char*>(&x), 2);
    return b;
}

QByteArray F32s(std::initializer_list<float> v)
{
    QByteArray b;
    for (float x : v)
        b.append(reinterpret_cast<const char*>(&x), 4);
    return b;
}

// Taking int lets callers write 200 or 255 inside braces without a narrowing error; the cast to
// char keeps the low eight bits.
QByteArray Bytes(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b.append(char(x));
    return b;
}

// Packs samples of `bits` bits, most significant bit first, rows padded.
QByteArray Pack(const std::vector<uint32_t>& samples, int bits, int perRow)
{
    QByteArray out;
    // The samples must fill whole rows, because the inner loop reads perRow values for each row it
    // starts.
    for (size_t r = 0; r * size_t(perRow) < samples.size(); ++r) {
        // The size is rounded up to whole bytes, since TIFF rows begin on a byte boundary: three
        // 2-bit samples take 6 bits, and (6 + 7) / 8 gives one byte. The zero fill leaves the
        // padding bits and the unset sample bits at 0.
        std::vector<uint8_t> row((size_t(perRow) * size_t(bits) + 7) / 8, 0);
        for (int i = 0; i < perRow; ++i) {
            const uint32_t v = samples[r * size_t(perRow) + size_t(i)];
            for (int k = 0; k < bits; ++k)
                if (v >> (bits - 1 - k) & 1u) {
                    // The bit number counts from the left edge of the row. With 12-bit samples,
                    // sample 1 starts at bit 12, which is byte 1 (12 >> 3) with mask 0x80 >> 4 =
                    // 0x08. Packing {1, 3, 2} in 2 bits gives 01 11 10 00, or 0x78.
                    const size_t bit = size_t(i) * size_t(bits) + size_t(k);
                    row[bit >> 3] |= uint8_t(0x80 >> (bit & 7));
                }
        }
        out.append(reinterpret_cast<const char*>(row.data()), int(row.size()));
    }
    return out;
}

// A failed load is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The test therefore goes on with whatever the plane holds, which is why some callers
// assert its size before they index samples.
PixelPlane MustLoad(const QByteArray& file)
{
    PixelPlane plane;
    QString err;
    EXPECT_TRUE(LoadBytes(file, plane, &err)) << err.toStdString();
    return plane;
}

// Fails the test if the file loads after all. Callers check only how the text starts, so the
// reader is free to add details at the end of a message.
QString LoadError(const QByteArray& file)
{
    PixelPlane plane;
    QString err;
    EXPECT_FALSE(LoadBytes(file, plane, &err));
    return err;
}

} // namespace

// Gray samples of 1 to 15 bits against the scaling rule, both photometric senses.
TEST(TiffReader, PackedGraySamplesScaleToTheirDestination)
{
    struct Row
    {
        int bits;
        std::vector<uint32_t> samples;
        std::vector<double> expected; // BlackIsZero
        // The type expected from GetCommonType: -1 goes with samples of 0 to 255, -2 with samples
        // of 0 to 65535. Up to 7 bits the rows below expect the first, from 10 to 15 bits the
        // second.
        int type;
    };
    // The expected values drop the fraction instead of rounding: 5 bits, 16 x 255 / 31 = 131.6
    // gives 131, and 10 bits, 512 x 65535 / 1023 = 32799.5 gives 32799. The largest sample of each
    // depth must reach exactly 255 or 65535.
    const std::vector<Row> rows = {
        {1, {0, 1, 1, 0, 1}, {0, 255, 255, 0, 255}, -1},
        {2, {0, 1, 2, 3}, {0, 85, 170, 255}, -1},
        {3, {0, 5, 7}, {0, 182, 255}, -1},
        {4, {0, 1, 15, 9}, {0, 17, 255, 153}, -1},
        {5, {0, 31, 16}, {0, 255, 131}, -1},
        {7, {127, 1}, {255, 2}, -1},
        {10, {1023, 512, 0}, {65535, 32799, 0}, -2},
        {12, {4095, 2048, 1}, {65535, 32775, 16}, -2},
        {15, {32767, 1}, {65535, 2}, -2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bits);
        const int w = int(r.samples.size());
        for (uint32_t photometric : {1u, 0u}) {
            const PixelPlane plane = MustLoad(BuildTiff(
                {TinyIfd::Image(uint32_t(w), 1, uint32_t(r.bits), 1, photometric, Pack(r.samples, r.bits, w))}));
            ASSERT_EQ(plane.GetCommonType(), r.type);
            const std::vector<double> got = PlaneSamples(plane, 0x2);
            const double max = r.type == -1 ? 255 : 65535;
            // WhiteIsZero is expected to be inverted after scaling, and the order shows in the
            // result. The 5-bit sample 16 scales to 131 and inverts to 124, whereas inverting
            // first gives 15, which scales to 123.
            for (int i = 0; i < w; ++i)
                EXPECT_EQ(got[size_t(i)], photometric == 1 ? r.expected[size_t(i)] : max - r.expected[size_t(i)]) << i;
            // No extra samples: alpha is opaque.
            for (double a : PlaneSamples(plane, 0x2000))
                EXPECT_EQ(a, max);
        }
    }
}

TEST(TiffReader, FloatSamplesAreLimitedAndHalfFloatsFollowTheirRule)
{
    // Tag 339 is SampleFormat, and 3 means IEEE floating point; it has to be set for the 32 bits
    // to be read as floats. The values below 0 and above 1 must come back at the limits.
    const PixelPlane f32 =
        MustLoad(BuildTiff({TinyIfd::Image(4, 1, 32, 1, 1, F32s({-0.5f, 1.7f, 0.25f, 1.0f})).Short(339, {3})}));
    const std::vector<double> v = PlaneSamples(f32, 0x2);
    // An exact comparison works here because 0, 0.25 and 1 have exact binary forms.
    EXPECT_EQ(v, (std::vector<double>{0.0, 1.0, 0.25, 1.0}));

    // Half precision: 1.7 (0x3ECD) limited to 1 gives 1 - 2^-15, 0 gives 0.
    const PixelPlane f16 =
        MustLoad(BuildTiff({TinyIfd::Image(3, 1, 16, 1, 1, U16s({0x3ECD, 0x0000, 0x3800})).Short(339, {3})}));
    const std::vector<double> h = PlaneSamples(f16, 0x2);
    EXPECT_DOUBLE_EQ(h[0], 1.0 - std::ldexp(1.0, -15));
    EXPECT_DOUBLE_EQ(h[1], 0.0);
    // 0x3800 is 0.5 in half precision. The tolerance is needed because the scale that puts 1.0 at
    // 1 - 2^-15 need not hit 0.5 exactly.
    EXPECT_NEAR(h[2], 0.5, 1e-4);

    // 8-bit data marked as floating point reads as 8-bit integers.
    const PixelPlane b8 = MustLoad(BuildTiff({TinyIfd::Image(2, 1, 8, 1, 1, Bytes({7, 200})).Short(339, {3})}));
    EXPECT_EQ(b8.GetCommonType(), -1);
    EXPECT_EQ(PlaneSamples(b8, 0x2), (std::vector<double>{7, 200}));
}

TEST(TiffReader, LabSamplesMoveToOffsetForm)
{
    // 8-bit: L 100, a -1 (255), b 0; 16-bit: a 0 -> 0x8080, a -1/256 ->
    // 0x807F.
    const PixelPlane lab8 = MustLoad(BuildTiff({TinyIfd::Image(1, 1, 8, 3, 8, Bytes({100, 255, 0}))}));
    // L stays as stored, while a and b are signed bytes moved up by 128: 255 is -1 and becomes
    // 127, 0 becomes 128. Mask 0xE00 selects the three Lab channels.
    EXPECT_EQ(PlaneSamples(lab8, 0xE00), (std::vector<double>{100, 127, 128}));
    const PixelPlane lab16 = MustLoad(BuildTiff({TinyIfd::Image(1, 1, 16, 3, 8, U16s({1000, 0, 0xFFFF}))}));
    // The 16-bit offset is 0x8080, which is 128 x 257, the 16-bit counterpart of 128 in 8 bits.
    // The stored b of 0xFFFF is -1 as a signed number, and 0x8080 - 1 = 0x807F.
    EXPECT_EQ(PlaneSamples(lab16, 0xE00), (std::vector<double>{1000, 0x8080, 0x807F}));
    // Float: signed a and b survive (-0.25 -> 128/255 - 0.25).
    const PixelPlane labF =
        MustLoad(BuildTiff({TinyIfd::Image(1, 1, 32, 3, 8, F32s({0.5f, -0.25f, 0.25f})).Short(339, {3})}));
    const std::vector<double> f = PlaneSamples(labF, 0xE00);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_DOUBLE_EQ(f[0], 0.5);
    // The neutral point is 128 / 255, about 0.502, so that float planes agree with the 8-bit
    // offset. The stored -0.25 lands near 0.252 and the stored 0.25 near 0.752.
    EXPECT_NEAR(f[1], 128.0 / 255.0 - 0.25, 1e-6);
    EXPECT_NEAR(f[2], 128.0 / 255.0 + 0.25, 1e-6);
    // 32-bit integers: fractions of their range, a and b signed (-0.25 is
    // 0xC0000000), in the plane's [0, 1].
    QByteArray wide;
    // All three are divided by the full 2^32. L is unsigned, so 0x80000000 gives 0.5; b is signed,
    // so 0x40000000 gives 0.25, not the 0.5 that dividing by 2^31 would give.
    for (uint32_t v : {0x80000000u, 0xC0000000u, 0x40000000u}) {
        char b[4];
        std::memcpy(b, &v, 4);
        wide.append(b, 4);
    }
    const std::vector<double> w = PlaneSamples(MustLoad(BuildTiff({TinyIfd::Image(1, 1, 32, 3, 8, wide)})), 0xE00);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_NEAR(w[0], 0.5, 1e-6);
    EXPECT_NEAR(w[1], 128.0 / 255.0 - 0.25, 1e-6);
    EXPECT_NEAR(w[2], 128.0 / 255.0 + 0.25, 1e-6);
}

TEST(TiffReader, PaletteEntriesAndIndexesPastTheMap)
{
    // Four entries: red, green, blue components in three runs.
    TinyIfd ifd = TinyIfd::Image(3, 1, 2, 1, 3, Pack({1, 3, 2}, 2, 3));
    // A 2-bit index needs 4 entries, so each run has four values. Index 1 picks 0xFF00, 0x00FF and
    // 0x0000. The expected FF, 00, 00 shows that the high byte is kept and nothing is rounded up,
    // as 0x00FF would otherwise become 1.
    ifd.Short(320, {0x1000, 0xFF00, 0x0000, 0x8000, 0x2000, 0x00FF, 0xFFFF, 0x4000, 0x3000, 0x0000, 0x1234, 0x5000});
    const PixelPlane p = MustLoad(BuildTiff({ifd}));
    EXPECT_EQ(PlaneSamples(p, 0x1C), (std::vector<double>{0xFF, 0x00, 0x00, 0x80, 0x40, 0x50, 0x00, 0xFF, 0x12}));

    // Three entries for a 2-bit index: index 3 has no entry and is black.
    TinyIfd short3 = TinyIfd::Image(2, 1, 2, 1, 3, Pack({3, 0}, 2, 2));
    // Runs are three long here. Reading index 3 straight from the red run would land on the first
    // green value, 0xFFFF, so a black pixel proves that the index is checked against the run
    // length. Index 0 is white and shows that valid entries still work.
    short3.Short(320, {0xFFFF, 0x1111, 0x2222, 0xFFFF, 0x3333, 0x4444, 0xFFFF, 0x5555, 0x6666});
    EXPECT_EQ(PlaneSamples(MustLoad(BuildTiff({short3})), 0x1C), (std::vector<double>{0, 0, 0, 255, 255, 255}));

    // Palette data above 16 bits and palettes without a map are refused.
    TinyIfd wide = TinyIfd::Image(1, 1, 32, 1, 3, Bytes({0, 0, 0, 0}));
    wide.Short(320, {1, 2, 3});
    // Both cases must fail with the palette's own message: the first has a map but 32-bit indexes,
    // the second has 8-bit indexes but no tag 320.
    EXPECT_TRUE(LoadError(BuildTiff({wide})).startsWith("[Palette]"));
    EXPECT_TRUE(LoadError(BuildTiff({TinyIfd::Image(1, 1, 8, 1, 3, Bytes({0}))})).startsWith("[Palette]"));
}

TEST(TiffReader, AlphaIsStraightAfterwards)
{
    // RGBA 8-bit, pixel (100, 50, 0, 128).
    auto rgba = [](int extra, const char* software) {
        TinyIfd ifd = TinyIfd::Image(1, 1, 8, 4, 2, Bytes({100, 50, 0, 128}));
        // Tag 338 is ExtraSamples: 0 is unspecified, 1 associated (premultiplied) and 2
        // unassociated alpha. Tag 305 is Software, written only when a name is given.
        ifd.Short(338, {uint32_t(extra)});
        if (software)
            ifd.Ascii(305, software);
        return BuildTiff({ifd});
    };
    // Unassociated and unspecified: as stored.
    EXPECT_EQ(PlaneSamples(MustLoad(rgba(2, nullptr)), Zorpa::DataStorage::kMaskRGB),
              (std::vector<double>{100, 50, 0, 128}));
    EXPECT_EQ(PlaneSamples(MustLoad(rgba(0, nullptr)), Zorpa::DataStorage::kMaskRGB),
              (std::vector<double>{100, 50, 0, 128}));
    // Associated: divided out, c x 255 / a rounded.
    EXPECT_EQ(PlaneSamples(MustLoad(rgba(1, nullptr)), Zorpa::DataStorage::kMaskRGB),
              (std::vector<double>{199, 100, 0, 128}));
    // Our own files carry straight values under ExtraSamples 1.
    EXPECT_EQ(PlaneSamples(MustLoad(rgba(1, "ZORPA Velmoria")), Zorpa::DataStorage::kMaskRGB),
              (std::vector<double>{100, 50, 0, 128}));
}

TEST(TiffReader, PredictorsAreUndone)
{
    // Horizontal differencing of 8-bit RGB: deltas per channel.
    TinyIfd rgb = TinyIfd::Image(3, 1, 8, 3, 2, Bytes({10, 20, 30, 5, 250, 1, 1, 1, 1}));
    rgb.Short(317, {2});
    EXPECT_EQ(PlaneSamples(MustLoad(BuildTiff({rgb})), 0x1C),
              (std::vector<double>{10, 20, 30, 15, 14, 31, 16, 15, 32}));
    // 16-bit, big-endian file.
    TinyIfd g16 = TinyIfd::Image(3, 1, 16, 1, 1, Bytes({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x02}));
    g16.Short(317, {2});
    EXPECT_EQ(PlaneSamples(MustLoad(BuildTiff({g16}, true)), 0x2), (std::vector<double>{256, 255, 257}));
    // Floating-point predictor: byte planes, most significant first, then
    // byte differencing. Values 1.0 (3F800000) and 0.5 (3F000000).
    // Planes [3F 3F] [80 00] [00 00] [00 00], differenced byte by byte.
    TinyIfd fp = TinyIfd::Image(2, 1, 32, 1, 1, Bytes({0x3F, 0x00, 0x41, 0x80, 0x00, 0x00, 0x00, 0x00}));
    fp.Short(339, {3}).Short(317, {3});
    const std::vector<double> v = PlaneSamples(MustLoad(BuildTiff({fp})), 0x2);
    EXPECT_EQ(v, (std::vector<double>{1.0, 0.5}));
}

TEST(TiffReader, TilesReachOnlyTheImage)
{
    // 90 x 70 images in 48 x 32 tiles: two tile columns and three tile rows
    // of the file over two of the plane's tile columns and rows, edge parts
    // dropped. Samples the plane takes as stored and ones it converts.
    struct Case
    {
        const char* name;
        uint32_t bits, samples, photometric;
        bool extra, bigEndian, differenced;
        uint32_t mask;
    };
    const Case cases[] = {
        {"gray 8", 8, 1, 1, false, false, false, 0x2},
        {"gray 8 white is zero", 8, 1, 0, false, false, false, 0x2},
        {"rgb 8", 8, 3, 2, false, false, false, 0x1C},
        {"rgba 16", 16, 4, 2, true, false, false, Zorpa::DataStorage::kMaskRGB},
        {"rgb 16 big-endian", 16, 3, 2, false, true, false, 0x1C},
        {"cmyk 16", 16, 4, 5, false, false, false, 0x1E0},
        {"rgb 8 differenced", 8, 3, 2, false, false, true, 0x1C},
        {"rgba 16 differenced big-endian", 16, 4, 2, true, true, true, Zorpa::DataStorage::kMaskRGB},
        {"gray 16 differenced", 16, 1, 1, false, false, true, 0x2},
    };
    // Two tile columns cover 96 pixels and three tile rows cover 96 lines, so the right tiles give
    // 42 of their 48 columns and the bottom ones 6 of their 32 rows.
    const int W = 90, H = 70, TW = 48, TL = 32;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int bytes = int(c.bits / 8);
        const uint32_t top = (1u << c.bits) - 1;
        // For 16 bits the factor 251 carries values into the high byte, so that swapped bytes
        // show: x = 1 alone gives 3 x 251 = 753, or 0x02F1. The product is taken before the mask,
        // and the sum wraps at the sample's range.
        auto value = [&](int x, int y, int k) {
            return uint32_t(x * 3 + y * 7 + k * 5) * (c.bits == 16 ? 251u : 1u) & top;
        };
        TinyIfd ifd;
        ifd.Long(256, {W}).Long(257, {H}).Short(259, {1}).Short(262, {c.photometric}).Short(277, {c.samples});
        ifd.Short(258, std::vector<uint32_t>(c.samples, c.bits)).Long(322, {TW}).Long(323, {TL});
        if (c.extra)
            ifd.Short(338, {2});
        if (c.differenced)
            ifd.Short(317, {2});
        // Tiles are pushed left to right, then top to bottom, which is the order in which TIFF
        // numbers them.
        for (int ty = 0; ty * TL < H; ++ty)
            for (int tx = 0; tx * TW < W; ++tx) {
                QByteArray tile;
                // Edge tiles are stored at full size too, with the pattern continued past the
                // image. The reader has to step over those samples to find the next tile row.
                for (int y = 0; y < TL; ++y)
                    for (int x = 0; x < TW; ++x)
                        for (uint32_t k = 0; k < c.samples; ++k) {
                            // Differenced: each sample less the one before it
                            // in the tile row, modulo 2^bits.
                            uint32_t v = value(tx * TW + x, ty * TL + y, int(k));
                            // Here x counts inside the tile, so differencing starts afresh at each
                            // tile's left edge: image column 48 is stored as its full value, not
                            // as a difference from column 47.
                            if (c.differenced && x > 0)
                                v = (v - value(tx * TW + x - 1, ty * TL + y, int(k))) & top;
                            // In a big-endian file the first byte of a 16-bit sample comes from
                            // shift 8, in a little-endian one from shift 0.
                            for (int b = 0; b < bytes; ++b)
                                tile.append(char(v >> (8 * (c.bigEndian ? bytes - 1 - b : b))));
                        }
                ifd.blocks.push_back(tile);
            }
        const PixelPlane p = MustLoad(BuildTiff({ifd}, c.bigEndian));
        ASSERT_EQ(p.Width(), W);
        ASSERT_EQ(p.Height(), H);
        const std::vector<double> v = PlaneSamples(p, c.mask);
        // PlaneSamples gives one value per set mask bit and pixel, so the bit count is the step
        // between pixels: 0x1C has three bits, 0x1E0 has four.
        const int n = __builtin_popcount(c.mask);
        ASSERT_EQ(v.size(), size_t(W * H * n));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int k = 0; k < n; ++k) {
                    const uint32_t stored = value(x, y, k);
                    // Only WhiteIsZero data is inverted on loading. The CMYK case expects its inks
                    // exactly as stored.
                    const uint32_t expected = c.photometric == 0 ? top - stored : stored;
                    // ASSERT stops the test at the first wrong sample, where EXPECT could report
                    // thousands.
                    ASSERT_EQ(v[size_t((y * W + x) * n + k)], double(expected)) << x << "," << y << " " << k;
                }
    }
}

TEST(TiffReader, StripsOfAnyHeightFillThePlane)
{
    // 70 x 150 images (three bands of plane tile rows) in strips of 1 to
    // 150 rows: strips that end inside a band, on its edge and across it.
    struct Case
    {
        const char* name;
        uint32_t bits, samples;
        bool differenced;
        uint32_t mask;
    };
    const Case cases[] = {
        {"rgb 8", 8, 3, false, 0x1C},
        {"rgb 8 differenced", 8, 3, true, 0x1C},
        {"rgba 16 differenced", 16, 4, true, Zorpa::DataStorage::kMaskRGB},
        {"gray 16", 16, 1, false, 0x2},
    };
    const int W = 70, H = 150;
    for (const Case& c : cases)
        for (uint32_t rowsPerStrip : {1u, 7u, 64u, 100u, 150u}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(rowsPerStrip) + " rows per strip");
            const int bytes = int(c.bits / 8);
            const uint32_t top = (1u << c.bits) - 1;
            // The factor 257 is 1 modulo 256, so 8-bit samples are the low byte of the sum, while
            // in 16 bits the high byte is filled as well: 5 becomes 0x0505.
            auto value = [&](int x, int y, int k) { return uint32_t(x * 5 + y * 3 + k * 11) * 257u & top; };
            TinyIfd ifd;
            ifd.Long(256, {W}).Long(257, {H}).Short(259, {1}).Short(262, {c.samples < 3 ? 1u : 2u});
            ifd.Short(277, {c.samples}).Short(258, std::vector<uint32_t>(c.samples, c.bits)).Long(278, {rowsPerStrip});
            if (c.samples == 4)
                ifd.Short(338, {2});
            if (c.differenced)
                ifd.Short(317, {2});
            for (uint32_t y0 = 0; y0 < uint32_t(H); y0 += rowsPerStrip) {
                QByteArray strip;
                // The last strip holds only the rows that remain: with 100 rows per strip the
                // second one has 50, and it is not padded as an edge tile is.
                for (int y = int(y0); y < std::min(H, int(y0 + rowsPerStrip)); ++y)
                    for (int x = 0; x < W; ++x)
                        for (uint32_t k = 0; k < c.samples; ++k) {
                            uint32_t v = value(x, y, int(k));
                            // The first pixel of every row is stored whole, so sums never carry
                            // over from one row to the next inside a strip.
                            if (c.differenced && x > 0)
                                v = (v - value(x - 1, y, int(k))) & top;
                            for (int b = 0; b < bytes; ++b)
                                strip.append(char(v >> (8 * b)));
                        }
                ifd.blocks.push_back(strip);
            }
            const PixelPlane p = MustLoad(BuildTiff({ifd}));
            const std::vector<double> v = PlaneSamples(p, c.mask);
            const int n = __builtin_popcount(c.mask);
            ASSERT_EQ(v.size(), size_t(W * H * n));
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    for (int k = 0; k < n; ++k)
                        ASSERT_EQ(v[size_t((y * W + x) * n + k)], double(value(x, y, k))) << x << "," << y << " " << k;
        }
}

TEST(TiffReader, DifferencedRowsOfAnyWidthAtEverySimdLevel)
{
    // Horizontal differencing is undone 16 bytes at a time where SSE2 runs
    // (the sums carried from one vector to the next whatever the pixels'
    // phase) and the rest of a row one sample at a time: rows shorter than,
    // equal to and just over a vector, and long ones, for every sample
    // count and both widths, against the stored values.
    struct Case
    {
        const char* name;
        uint32_t bits, samples;
        uint32_t mask;
    };
    const Case cases[] = {
        {"gray 8", 8, 1, 0x2},
        {"gray 16", 16, 1, 0x2},
        {"rgb 8", 8, 3, 0x1C},
        {"rgb 16", 16, 3, Zorpa::DataStorage::kColorsRGB},
        {"rgba 8", 8, 4, Zorpa::DataStorage::kMaskRGB},
        {"rgba 16", 16, 4, Zorpa::DataStorage::kMaskRGB},
    };
    const int H = 3;
    // The same files are read once with SIMD off and once at the level detected on this machine,
    // so both ways of undoing the differences are held to the same values.
    for (const int level : {int(Zorpa::DataStorage::kSimdNone), Zorpa::DataStorage::DetectSimdLevel()}) {
        // This has to be a named variable: it must live through the whole loop body for the level
        // to hold during the loads below.
        const Zorpa::DataStorage::ScopedSimdLevel scoped(level);
        for (const Case& c : cases)
            for (int W : {1, 2, 5, 6, 8, 16, 17, 33, 70}) {
                SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(W) + ", level " + std::to_string(level));
                const int bytes = int(c.bits / 8);
                const uint32_t top = (1u << c.bits) - 1;
                // The square of x makes the stored differences change along the row. With a linear
                // pattern they would all be equal within a channel, and sums taken from the wrong
                // pixel could go unnoticed.
                auto value = [&](int x, int y, int k) { return uint32_t(x * x * 37 + y * 101 + k * 59) * 263u & top; };
                TinyIfd ifd;
                ifd.Long(256, {uint32_t(W)}).Long(257, {H}).Short(259, {1}).Short(262, {c.samples < 3 ? 1u : 2u});
                ifd.Short(277, {c.samples}).Short(258, std::vector<uint32_t>(c.samples, c.bits)).Short(317, {2});
                if (c.samples == 4)
                    ifd.Short(338, {2});
                // No rows-per-strip tag is set in this file, and TIFF then takes the whole image
                // as one strip, so a single block is enough.
                QByteArray strip;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        for (uint32_t k = 0; k < c.samples; ++k) {
                            uint32_t v = value(x, y, int(k));
                            if (x > 0)
                                v = (v - value(x - 1, y, int(k))) & top;
                            for (int b = 0; b < bytes; ++b)
                                strip.append(char(v >> (8 * b)));
                        }
                ifd.blocks.push_back(strip);
                const PixelPlane p = MustLoad(BuildTiff({ifd}));
                const std::vector<double> v = PlaneSamples(p, c.mask);
                const int n = __builtin_popcount(c.mask);
                ASSERT_EQ(v.size(), size_t(W * H * n));
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        for (int k = 0; k < n; ++k)
                            ASSERT_EQ(v[size_t((y * W + x) * n + k)], double(value(x, y, k)))
                                << x << "," << y << " " << k;
            }
    }
}

TEST(TiffReader, HostileGeometryIsRefusedBeforeAllocation)
{
    struct Row
    {
        const char* what;
        TinyIfd ifd;
        const char* error;
    };
    // Each row keeps its directory and the start of the message it must cause. The messages matter
    // as much as the refusal, since they show which check stopped the load.
    std::vector<Row> rows;
    {
        // 2^30 x 2^30 pixels would need 2^60 bytes, from a file with one byte of image data.
        TinyIfd t = TinyIfd::Image(1u << 30, 1u << 30, 8, 1, 1, Bytes({0}));
        rows.push_back({"huge", t, "[Image]"});
    }
    {
        // Three strips needed, one offset given.
        TinyIfd t = TinyIfd::Image(4, 6, 8, 1, 1, QByteArray(8, '\1'));
        t.Long(278, {2});
        rows.push_back({"offsets", t, "Read error!"});
    }
    {
        // Uncompressed data that the file does not hold.
        TinyIfd t = TinyIfd::Image(4000, 4000, 8, 1, 1, QByteArray(16, '\1'));
        rows.push_back({"past end", t, "Read error!"});
    }
    {
        TinyIfd t = TinyIfd::Image(2, 2, 17, 1, 1, QByteArray(16, '\1'));
        rows.push_back({"17 bits", t, "Unsupported bit depth!"});
    }
    {
        TinyIfd t = TinyIfd::Image(2, 2, 8, 1, 2, QByteArray(16, '\1'));
        rows.push_back({"rgb one sample", t, "[Image]"});
    }
    {
        // ITU Lab (PhotometricInterpretation 10) is not read.
        TinyIfd t = TinyIfd::Image(2, 2, 8, 3, 10, QByteArray(16, '\1'));
        rows.push_back({"itu lab", t, "Unsupported color space!"});
    }
    {
        TinyIfd t = TinyIfd::Image(2, 2, 8, 1, 9, QByteArray(16, '\1'));
        rows.push_back({"icc lab of one sample", t, "[Image] 1 samples per pixel are too few"});
    }
    {
        // A compression the reader has a name for is reported by that name, here LZMA for 34925;
        // the next case, 50000, is reported by its number.
        TinyIfd t = TinyIfd::Image(2, 2, 8, 1, 1, QByteArray(16, '\1'));
        t.Short(259, {34925});
        rows.push_back({"lzma", t, "Unsupported compression: LZMA"});
    }
    {
        TinyIfd t = TinyIfd::Image(2, 2, 8, 1, 1, QByteArray(16, '\1'));
        t.Short(259, {50000});
        rows.push_back({"zstd", t, "Unsupported compression: 50000"});
    }
    {
        TinyIfd t = TinyIfd::Image(64, 64, 8, 1, 1, QByteArray(16, '\1'));
        // The 64 x 64 image is harmless in size, but one tile would have 2^48 samples. Tile
        // dimensions therefore need a check of their own, apart from that of the image.
        t.Long(322, {1u << 24}).Long(323, {1u << 24});
        rows.push_back({"tile", t, "[Tiles]"});
    }
    {
        TinyIfd t = TinyIfd::Image(0, 2, 8, 1, 1, QByteArray(16, '\1'));
        rows.push_back({"width 0", t, "Image width is zero!"});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(LoadError(BuildTiff({r.ifd})).startsWith(r.error));
    }
}

TEST(TiffReader, ImageDirectoryChoice)
{
    // Both pixels carry v, so the loaded value tells which directory was read. A negative subfile
    // leaves out tag 254 (NewSubfileType), which differs from writing 0: a directory marked 0 is
    // preferred to an earlier one without the tag.
    auto gray = [](uint8_t v, int subfile) {
        TinyIfd t = TinyIfd::Image(2, 1, 8, 1, 1, Bytes({v, v}));
        if (subfile >= 0)
            t.Long(254, {uint32_t(subfile)});
        return t;
    };
    auto firstValue = [](const QByteArray& file) { return PlaneSamples(MustLoad(file), 0x2).front(); };
    EXPECT_EQ(firstValue(BuildTiff({gray(1, 1), gray(2, 0)})), 2);   // reduced, then page
    EXPECT_EQ(firstValue(BuildTiff({gray(1, -1), gray(2, 0)})), 2);  // no tag, then page
    EXPECT_EQ(firstValue(BuildTiff({gray(1, -1), gray(2, -1)})), 1); // no tags: IFD0
    TinyIfd reduced = gray(1, 1);
    // The first sub-IFD has no tag and the second is marked 0. Getting 4 shows that the search
    // goes into sub-IFDs when IFD0 is marked as reduced, and that it does not stop at the untagged
    // one.
    reduced.subIfds = {gray(3, -1), gray(4, 0)};
    EXPECT_EQ(firstValue(BuildTiff({reduced})), 4); // the sub-IFD marked 0
}

TEST(TiffReader, OrientationTurnsThePlaneAndSwapsTheReportedSize)
{
    TinyIfd t = TinyIfd::Image(3, 2, 8, 1, 1, Bytes({1, 2, 3, 4, 5, 6}));
    t.Short(274, {6});
    const QByteArray file = BuildTiff({t});
    const PixelPlane p = MustLoad(file);
    EXPECT_EQ(p.Width(), 2);
    EXPECT_EQ(p.Height(), 3);
    // A quarter turn clockwise: the left column, bottom to top, becomes the top row.
    EXPECT_EQ(PlaneSamples(p, 0x2), (std::vector<double>{4, 1, 5, 2, 6, 3}));
    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FileFormatTiff format;
    FileFormatBase::ImageInfo info;
    // The size query gets no plane, so it has to apply orientation to the stored 3 x 2 itself and
    // agree with the 2 x 3 plane loaded above.
    ASSERT_TRUE(format.GetImageInfo(&buffer, info));
    EXPECT_EQ(info.width, 2);
    EXPECT_EQ(info.height, 3);
}

TEST(TiffReader, SignatureDependsOnNameAndMagic)
{
    QTemporaryDir dir;
    // One valid big-endian file serves several names, so where these rows differ the name alone
    // decides: case is ignored, and only the last suffix counts, which refuses a.tif.bak.
    const QByteArray tiff = BuildTiff({TinyIfd::Image(1, 1, 8, 1, 1, Bytes({9}))}, true);
    struct Row
    {
        const char* name;
        QByteArray bytes;
        bool ok;
    };
    const std::vector<Row> rows = {
        {"a.TIFF", tiff, true},     {"a.tif", tiff, true},       {"a.dng", tiff, false},
        {"a.tif.bak", tiff, false}, {"short.tif", "II*", false}, {"png.tif", "\x89PNG\r\n\x1a\n", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QFile f(dir.filePath(r.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(r.bytes);
        f.close();
        FileFormatTiff format;
        // The file is closed, and so fully written, before the probe; CheckSignature has to open
        // it by itself to see the bytes.
        EXPECT_EQ(format.CheckSignature(&f), r.ok);
        if (!r.ok) {
            EXPECT_EQ(format.GetLastError(), "Bad File Format");
        }
    }
    // A buffer is tested on its bytes only.
    QByteArray copy = tiff;
    QBuffer buffer(&copy);
    FileFormatTiff format;
    EXPECT_TRUE(format.CheckSignature(&buffer));
    // The probe must leave the position at the start, so that a later read begins with the header.
    EXPECT_EQ(buffer.pos(), 0);
}

TEST(TiffReader, PreviewFactor)
{
    struct Row
    {
        uint32_t w, h;
        int g;
    };
    // The expected factor is the largest power of two that keeps the longer side at 512 or more:
    // 5000 / 8 = 625 but 5000 / 16 = 312, so 8; 1023 / 2 falls just short of 512, so 1; 1024 / 2
    // meets it, so 2.
    for (const Row& r :
         std::vector<Row>{{1023, 1023, 1}, {1024, 10, 2}, {600, 5000, 8}, {4096, 4096, 8}, {2048, 100, 4}})
        EXPECT_EQ(TiffFileStruct::PreviewFactor(r.w, r.h, 512), r.g) << r.w << "x" << r.h;
}

TEST(TiffReader, CancellingStopsTheReadAndTheSave)
{
    QByteArray rows(64 * 64, '\x40');
    TinyIfd ifd = TinyIfd::Image(64, 64, 8, 1, 1, rows);
    QByteArray file = BuildTiff({ifd});
    QBuffer buffer(&file);
    FileFormatTiff format;
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    Zorpa::DataStorage::ProgressData progress;
    // Cancelling before the call makes the outcome independent of timing: the file is sound, so
    // the load can fail only because the reader looks at the flag.
    progress.SetCanceled();
    EXPECT_FALSE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, &progress));
    EXPECT_EQ(format.GetLastError(), "Canceled by user");

    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    SaveOptionsPtr options = format.CreateSaveOptions(kModelGray, kType8, QSize(64, 64), 0, 0, QString());
    options->Plane = PatternPlane(0x2, kType8, 64, 64);
    options->OutputDevice = &target;
    // The same progress object is passed on, still cancelled, so the save must also stop and give
    // the message. The plane and the device are set first, so that neither being absent is the
    // cause.
    EXPECT_FALSE(format.Save(options, &progress));
    EXPECT_EQ(format.GetLastError(), "Canceled by user");
}

namespace {

// Takes the rows a load reports final: each newly reported run is copied
// out of the plane at once (while the reader waits), so that a run
// reported before it is written, or changed after, differs from the loaded
// plane.
class RowsTaker final : public PlaneRowsProgress
{
public:
    // cancelAt is the number of the report after which the load is cancelled; 0 never cancels.
    RowsTaker(uint32_t mask, int cancelAt = 0) : m_mask(mask), m_cancelAt(cancelAt) {}
    // The argument rows is a running total from the top, not the length of the new run, so the run
    // to copy goes from the previous report up to rows. Faults are gathered as text for the test
    // to compare with an empty string afterwards.
    void RowsFinal(const PixelPlane& plane, int rows) override
    {
        if (m_left)
            m_faults += "rows after the plane was left;";
        // A repeated total counts as a fault too, since each report must add at least one row.
        if (!m_reports.empty() && rows <= m_reports.back())
            m_faults += "rows not growing;";
        if (m_plane && m_plane != &plane)
            m_faults += "another plane;";
        m_plane = &plane;
        const int from = m_reports.empty() ? 0 : m_reports.back();
        const std::vector<double> run = RowsOf(plane, from, rows);
        m_taken.insert(m_taken.end(), run.begin(), run.end());
        m_reports.push_back(rows);
        // The cancel comes after the run is stored, so the report that triggers it is still in
        // m_reports and m_taken.
        if (m_cancelAt && int(m_reports.size()) == m_cancelAt)
            SetCanceled();
    }
    void PlaneLeft() override
    {
        // Calls are counted as well as flagged, so that the test can tell a second call from the
        // first.
        ++m_leaves;
        m_left = true;
    }
    // Samples of rows [y0, y1) of the mask's channels, rows top first.
    std::vector<double> RowsOf(const PixelPlane& plane, int y0, int y1) const
    {
        // The whole plane is read and then cut, so rows not yet final are read too, but dropped. A
        // row's length is the sample count over the height, that is, width times channels; the
        // lower limit of 1 avoids dividing by zero for an empty plane.
        const std::vector<double> all = PlaneSamples(plane, m_mask);
        const size_t row = all.size() / size_t(std::max(plane.Height(), 1));
        return std::vector<double>(all.begin() + ptrdiff_t(row * size_t(y0)),
                                   all.begin() + ptrdiff_t(row * size_t(y1)));
    }

    uint32_t m_mask;
    int m_cancelAt;
    const PixelPlane* m_plane = nullptr;
    // Running totals as received, such as 64, 128, 150.
    std::vector<int> m_reports;
    std::vector<double> m_taken;
    int m_leaves = 0;
    bool m_left = false;
    std::string m_faults;
};

// The taker goes in as LoadPlane's progress argument, so cancelling and row reports travel through
// one object. error may be null; otherwise it is emptied on success.
bool LoadReporting(const QByteArray& file, PixelPlane& plane, RowsTaker& taker, QString* error)
{
    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FileFormatTiff format;
    ProfilePtr profile;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    const bool ok = format.LoadPlane(&buffer, plane, profile, meta, nullptr, &taker);
    if (error)
        *error = ok ? QString() : format.GetLastError();
    return ok;
}

} // namespace

// Strips of contiguous samples report each band of 64 rows once it is in
// the plane, as the loaded plane holds it (an opaque alpha included), in
// narrow pictures and in wide ones of several strips a band; layouts whose
// rows change after they are written report nothing.
TEST(TiffReader, StripsReportTheirFinalRowsAsTheyLoad)
{
    struct Case
    {
        const char* name;
        uint32_t bits, samples, photometric;
        std::vector<std::pair<uint16_t, uint32_t>> shorts; // extra tags
        bool bigEndian;
        // Running totals the taker must have seen, compared in full, so a missing or an extra
        // report fails the case.
        std::vector<int> reports; // none: not streamed
        uint32_t width = 70;
    };
    const uint32_t H = 150;
    const std::vector<int> bands = {64, 128, 150};
    // The three cases without reports cannot finish rows early: a half turn moves the first row to
    // the end, associated alpha is divided out, and separate planes complete a pixel only with the
    // last channel. In the wide cases strips cross the band edge at row 64, such as rows 48 to 95
    // or 60 to 79.
    const Case cases[] = {
        {"RGB 8, 7 rows per strip", 8, 3, 2, {{278, 7}}, false, bands},
        {"RGBA 16 big-endian", 16, 4, 2, {{338, 2}}, true, bands},
        {"gray 16", 16, 1, 1, {}, false, bands},
        {"Lab 8 (converted rows)", 8, 3, 8, {}, false, bands},
        {"WhiteIsZero 4-bit", 4, 1, 0, {{278, 100}}, false, bands},
        {"turned (orientation 3)", 8, 3, 2, {{274, 3}}, false, {}},
        {"associated alpha", 8, 4, 2, {{338, 1}}, false, {}},
        {"separate planes", 8, 3, 2, {{284, 2}}, false, {}},
        {"RGB 8, 5500 wide, 48 rows per strip", 8, 3, 2, {{278, 48}}, false, bands, 5500},
        {"RGBA 16, 5500 wide, 20 rows per strip", 16, 4, 2, {{278, 20}, {338, 2}}, false, bands, 5500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t W = c.width;
        // Rounded up to whole bytes for depths under 8: 70 samples of 4 bits are 280 bits, or 35
        // bytes.
        const size_t rowBytes = (size_t(W) * c.samples * c.bits + 7) / 8;
        QByteArray data(int(rowBytes * H), '\0');
        uint32_t state = 99;
        for (char& b : data) {
            // A linear congruential generator with a fixed start gives the same bytes in every
            // run. The top byte is used because the low bits of such a generator repeat after
            // short periods.
            state = state * 1664525u + 1013904223u;
            b = char(state >> 24);
        }
        TinyIfd ifd;
        bool separate = false;
        uint32_t rowsPerStrip = H;
        // This first pass only picks out the tags that decide how the data is cut into blocks. The
        // second one writes the tags and skips 278, which is already written with the basic ones.
        for (auto [tag, v] : c.shorts) {
            separate = separate || (tag == 284 && v == 2);
            if (tag == 278)
                rowsPerStrip = v;
        }
        ifd.Long(256, {W}).Long(257, {H}).Short(258, std::vector<uint32_t>(c.samples, c.bits)).Short(259, {1});
        ifd.Short(262, {c.photometric}).Short(277, {c.samples}).Long(278, {rowsPerStrip});
        for (auto [tag, v] : c.shorts)
            if (tag != 278)
                ifd.Short(tag, {v});
        if (separate) {
            // Each channel gets an equal share as its own block, in channel order: 70 x 3 x 150 =
            // 31500 bytes split into three of 10500.
            const int plane = data.size() / int(c.samples);
            for (uint32_t k = 0; k < c.samples; ++k)
                ifd.blocks.push_back(data.mid(int(k) * plane, plane));
        } else {
            // The last strip is cut to the remaining rows: 21 strips of 7 cover 147 rows, and the
            // last one holds 3.
            for (uint32_t y = 0; y < H; y += rowsPerStrip)
                ifd.blocks.push_back(data.mid(int(y * rowBytes), int(std::min(rowsPerStrip, H - y) * rowBytes)));
        }
        const QByteArray file = BuildTiff({ifd}, c.bigEndian);
        // Lab has to be tested first, because it has three samples as well and would otherwise be
        // read as RGB.
        const uint32_t mask = c.photometric == 8 ? Zorpa::DataStorage::kMaskLab
                              : c.samples >= 3   ? Zorpa::DataStorage::kMaskRGB
                                                 : Zorpa::DataStorage::kMaskGray;
        RowsTaker taker(mask);
        PixelPlane plane;
        QString err;
        ASSERT_TRUE(LoadReporting(file, plane, taker, &err)) << err.toStdString();
        EXPECT_EQ(taker.m_faults, "");
        EXPECT_EQ(taker.m_reports, c.reports);
        // A load that reported rows must announce once that it is done with the plane; one that
        // reported none must not announce it.
        EXPECT_EQ(taker.m_leaves, c.reports.empty() ? 0 : 1);
        if (!c.reports.empty()) {
            EXPECT_TRUE(taker.m_taken == taker.RowsOf(plane, 0, int(H))) << "rows taken while loading differ";
        }
        // The same plane as a load that reports nothing.
        EXPECT_EQ(PlaneSamples(plane, mask), PlaneSamples(MustLoad(file), mask));
    }

    // A load cancelled after the first band leaves the plane after what it
    // reported, in a narrow and a wide picture.
    for (const uint32_t W : {70u, 5500u}) {
        SCOPED_TRACE(W);
        RowsTaker taker(Zorpa::DataStorage::kMaskRGB, 1);
        PixelPlane plane;
        EXPECT_FALSE(LoadReporting(BuildTiff({TinyIfd::Image(W, H, 8, 3, 2, QByteArray(int(W * 3 * H), '\x40'))}),
                                   plane, taker, nullptr));
        // The cancel takes effect before the second band, so 64 stays the only total. PlaneLeft is
        // still due exactly once although the load fails, so the receiver learns that the plane is
        // no longer in use.
        EXPECT_EQ(taker.m_reports, std::vector<int>{64});
        EXPECT_EQ(taker.m_leaves, 1);
    }
}
