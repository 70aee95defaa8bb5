// The camera record fill and the sensor-layout readers on LibRaw processors
// whose public data are set by hand: flags of the record, pattern tables,
// crop and placement, histograms, unknown colour letters, the diagonal Fuji
// frames and the four-colour and full-colour readers.
#include "RawTestUtil.h"

#include "fileformat/FileFormatBase.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/RawReaders.h"

#include <libraw/libraw.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace RawTest;
using namespace Zorpa::Document::FileFormat;

namespace {

// A processor with a hand-made raw frame; the frame is ours, LibRaw never
// frees it.
struct FakeRaw
{
    std::unique_ptr<LibRaw> p{new LibRaw(0)};
    std::vector<uint16_t> frame;
    std::vector<std::array<uint16_t, 4>> color4;

    // Fills the processor's public data directly, with no file opened. rawW and rawH describe the
    // whole frame, w and h the visible area, and top and left its offset inside the frame.
    FakeRaw(int rawW, int rawH, int w, int h, int top, int left, unsigned filters, const char* cdesc, int colors = 3)
    {
        frame.resize(size_t(rawW) * size_t(rawH));
        // Values run from 100 to 3099, so no sample is 0 and a 0 in an output plane means that
        // nothing was written there. They also stay below the maximum of 4095.
        for (size_t i = 0; i < frame.size(); ++i)
            frame[i] = uint16_t(100 + i % 3000);
        libraw_data_t& d = p->imgdata;
        // LibRaw holds the sizes twice, once for processing and once beside the raw data. Both get
        // the same values, so the result does not depend on which copy is read.
        for (libraw_image_sizes_t* z : {&d.sizes, &d.rawdata.sizes}) {
            z->raw_width = ushort(rawW);
            z->raw_height = ushort(rawH);
            z->width = ushort(w);
            z->height = ushort(h);
            z->top_margin = ushort(top);
            z->left_margin = ushort(left);
            // The pitch is in bytes, two for each 16-bit sample. The full-colour test replaces it,
            // as its pixels are wider.
            z->raw_pitch = unsigned(rawW * 2);
            z->pixel_aspect = 1.0;
        }
        d.rawdata.raw_image = frame.data();
        d.idata.filters = filters;
        std::snprintf(d.idata.cdesc, sizeof(d.idata.cdesc), "%s", cdesc);
        d.idata.colors = colors;
        d.color.maximum = 4095;
        d.color.raw_bps = 12;
    }
    ~FakeRaw()
    {
        // Both pointers may refer to the vectors of this struct, so they are detached before
        // recycle. The members are destroyed after this body, so the memory is still valid here.
        p->imgdata.rawdata.raw_image = nullptr;
        p->imgdata.rawdata.color4_image = nullptr;
        p->recycle();
    }
    // Takes coordinates of the whole frame, margins included; a visible position needs the left
    // and top margins added first.
    uint16_t At(int x, int y) const
    {
        return frame[size_t(y) * size_t(p->imgdata.rawdata.sizes.raw_width) + size_t(x)];
    }
};

// Two bits per site, read from the low end: 0x94 is 10 01 01 00, giving the codes 0, 1, 1, 2.
// Through the letters of "RGBG" these are red, green, green, blue.
constexpr unsigned kRGGB = 0x94949494;

} // namespace

TEST(RawSensorRecord, FlagsFromLibRaw)
{
    struct Case
    {
        const char* name;
        const char* cdesc;
        int colors;
        const char* model;
        // A Fuji width marks the diagonal layout only while dng is 0, as the two S5Pro rows show
        // with the same width of 2000. The camera id alone switches directRaf on.
        int fujiWidth, dng, camId;
        float aperture;
        bool monochrome, exr, fujiRaf, directRaf;
        // Differs from colors where LibRaw counts the second green separately: 4 with "RGBG" is
        // expected as 3.
        int expectColors;
    };
    const Case cases[] = {
        {"Bayer RGBG of 4", "RGBG", 4, "D800", 0, 0, 0, 2.8f, false, false, false, false, 3},
        {"monochrome", "GGGG", 1, "Mono", 0, 0, 0, 0.0f, true, false, false, false, 1},
        {"EXR in the model", "RGBG", 3, "FinePix F550exr", 0, 0, 0, 4.0f, false, true, false, false, 3},
        {"E X R apart", "RGBG", 3, "E-X-R 1", 0, 0, 0, 4.0f, false, false, false, false, 3},
        {"Fuji layout in a DNG", "RGBG", 3, "S5Pro", 2000, 0x1040000, 0, 4.0f, false, false, false, false, 3},
        {"Fuji layout, maker file", "RGBG", 3, "S5Pro", 2000, 0, 0, 4.0f, false, false, true, false, 3},
        {"direct camera id", "RGBG", 3, "X", 0, 0, 389701, 4.0f, false, false, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRaw raw(16, 16, 16, 16, 0, 0, kRGGB, c.cdesc, c.colors);
        libraw_data_t& d = raw.p->imgdata;
        std::strncpy(d.idata.model, c.model, sizeof(d.idata.model) - 1);
        d.rawdata.ioparams.fuji_width = unsigned(c.fujiWidth);
        d.idata.dng_version = unsigned(c.dng);
        d.lens.makernotes.CamID = unsigned(c.camId);
        d.other.aperture = c.aperture;
        d.other.focal_len = 50.0f;
        CameraSensor s;
        FillCameraSensor(s, *raw.p);
        EXPECT_EQ(s.Colors, c.expectColors);
        EXPECT_EQ(s.Monochrome, c.monochrome);
        EXPECT_EQ(s.ExrSensor, c.exr);
        EXPECT_EQ(s.FujiRaf, c.fujiRaf);
        EXPECT_EQ(s.DirectRaf, c.directRaf);
        EXPECT_FLOAT_EQ(s.FNumber, c.aperture > 0 ? 50.0f / c.aperture : 0.0f);
        EXPECT_EQ(s.Temperature1, 2850.0);
        FillCameraSensorWithExtendedData(s, *raw.p);
        // cam_xyz and the DNG matrices are all zero here: identity.
        EXPECT_EQ(s.ColorMatrix1(0, 0), 1.0);
        EXPECT_EQ(s.ColorMatrix2(1, 1), 1.0);
        // A monochrome record has no camera matrix, so an element may be looked up only in the
        // colour cases.
        if (c.monochrome)
            EXPECT_TRUE(s.CameraToPCS.Empty());
        else
            EXPECT_EQ(s.CameraToPCS(0, 0), 0.0);
    }
}

TEST(RawReaders, BayerCropPlacementAndHistograms)
{
    // Margins of 1 on a 12 x 10 frame: the visible 10 x 8 area starts at
    // (1, 1) and LibRaw's filters describe visible coordinates.
    FakeRaw raw(12, 10, 10, 8, 1, 1, kRGGB, "RGBG");
    CameraSensor s;
    FillCameraSensor(s, *raw.p);
    PixelPlane plane;
    ASSERT_TRUE(ReadBayerImage(s, plane, *raw.p));
    EXPECT_EQ(s.Pattern, QByteArray::fromHex("00010102000101020001010200010102"));
    ASSERT_EQ(plane.Size(), QSize(10, 8));
    // What is left of the row: 12 - 10 visible - 1 on the left = 1.
    EXPECT_EQ(s.RightMargin, 1);
    const std::vector<uint16_t> px = ReadPlane<uint16_t>(plane, Rgb(), kType16);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            // Even row and even column is red (0), both odd is blue (2), the rest green (1). Site
            // x = 1, y = 0 gives 0 * 2 + 1, not 0, and is not odd in both, so it is green.
            const int c = (y % 2) * 2 + (x % 2) == 0 ? 0 : ((y % 2) && (x % 2) ? 2 : 1);
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(px[(size_t(y) * 10 + size_t(x)) * 3 + size_t(k)], k == c ? raw.At(x + 1, y + 1) : 0);
        }
    uint64_t total = 0;
    for (const auto& h : s.Histograms)
        for (uint32_t n : h)
            total += n;
    // 120 is 12 * 10: the histograms cover the whole frame with its margins, not just the 80
    // visible samples.
    EXPECT_EQ(total, 120u);
    EXPECT_EQ(s.BlackLevels.size(), 3u);
    EXPECT_EQ(s.AutoNeutral.size(), 3u);

    // An unknown colour letter: its samples are counted nowhere and stay 0.
    FakeRaw odd(12, 10, 10, 8, 0, 0, kRGGB, "RXBG");
    CameraSensor so;
    FillCameraSensor(so, *odd.p);
    // Set by hand so that the record states a Bayer layout although the description reads "RXBG".
    so.BayerRGBG = true;
    PixelPlane op;
    ASSERT_TRUE(ReadBayerImage(so, op, *odd.p));
    uint64_t counted = 0;
    for (const auto& h : so.Histograms)
        for (uint32_t n : h)
            counted += n;
    // The codes 0, 1, 1, 2 pick the letters R, X, X, B, so two of every four sites are unknown.
    EXPECT_EQ(counted, 120u - 60u); // half of the sites were "X"
    // Channel 3 is green, which gets no samples here because the filter never uses code 3, the
    // only G in the description.
    for (uint16_t v : ReadPlane<uint16_t>(op, {3}, kType16))
        EXPECT_EQ(v, 0);
}

// Each sample is counted once into its colour's histogram, whether the
// frame is counted in one band (a single row) or in several row bands.
TEST(RawReaders, BayerHistogramsCountEachSampleOnce)
{
    // Small frames are counted in one band; the large ones in several bands
    // (of unequal heights for the odd row count) merged at the end.
    const struct
    {
        // The largest frames hold over a million samples spread over 3000 values, so each value
        // recurs often and a row lost or counted twice at a band border changes the counts.
        int width, rows;
    } frames[] = {{12, 1}, {12, 2}, {12, 10}, {12, 33}, {1024, 1601}, {2048, 1601}};
    for (const auto& fr : frames) {
        const int rows = fr.rows;
        SCOPED_TRACE(testing::Message() << fr.width << " x " << rows);
        FakeRaw raw(fr.width, rows, fr.width, rows, 0, 0, kRGGB, "RGBG");
        CameraSensor s;
        FillCameraSensor(s, *raw.p);
        PixelPlane plane;
        ASSERT_TRUE(ReadBayerImage(s, plane, *raw.p));
        // One bin for each 16-bit value, counted by a plain loop as the reference for the merged
        // bands.
        std::vector<std::vector<uint32_t>> expected(3, std::vector<uint32_t>(65536, 0));
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < fr.width; ++x) {
                const int c = (y % 2) * 2 + (x % 2) == 0 ? 0 : ((y % 2) && (x % 2) ? 2 : 1);
                ++expected[size_t(c)][raw.At(x, y)];
            }
        ASSERT_EQ(s.Histograms.size(), 3u);
        for (size_t c = 0; c < 3; ++c)
            EXPECT_TRUE(s.Histograms[c] == expected[c]) << "channel " << c;
    }
}

TEST(RawReaders, XTransTableAndFailures)
{
    // A filters value of 9 is LibRaw's mark for an X-Trans sensor; the colours then come from the
    // 6 x 6 xtrans table.
    FakeRaw raw(12, 12, 12, 12, 0, 0, 9, "RGBG");
    const char rows[6][7] = {"110112", "112110", "201021", "110112", "112110", "021201"};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            raw.p->imgdata.idata.xtrans[r][c] = char(rows[r][c] - '0');
    CameraSensor s;
    FillCameraSensor(s, *raw.p);
    ASSERT_TRUE(s.XTrans);
    PixelPlane plane;
    ASSERT_TRUE(ReadBayerImage(s, plane, *raw.p));
    ASSERT_EQ(s.Pattern.size(), 36);
    // The pattern is stored row by row: entry 8 is row 1, column 2.
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(int(s.Pattern[i]), rows[i / 6][i % 6] - '0');

    // No samples, a visible area outside the frame.
    FakeRaw none(8, 8, 8, 8, 0, 0, kRGGB, "RGBG");
    none.p->imgdata.rawdata.raw_image = nullptr;
    CameraSensor sn;
    FillCameraSensor(sn, *none.p);
    PixelPlane untouched;
    EXPECT_FALSE(ReadBayerImage(sn, untouched, *none.p));
    EXPECT_STREQ(LastReaderError(), "ReadBayerImage: rawdata -> raw image is null");
    // A top margin of 4 plus 8 visible rows needs 12 rows, but the frame has 8, so the reader must
    // refuse.
    FakeRaw outside(8, 8, 8, 8, 4, 0, kRGGB, "RGBG");
    CameraSensor so;
    FillCameraSensor(so, *outside.p);
    EXPECT_FALSE(ReadBayerImage(so, untouched, *outside.p));
    EXPECT_STREQ(LastReaderError(), "ReadBayerImage: Access violation in read image");
    // Neither failed call may have given the plane a size.
    EXPECT_EQ(untouched.Width(), 0);
}

TEST(RawReaders, DiagonalFujiFramesFromTheFile)
{
    struct Case
    {
        // With lattice width W the output is 2 * W by rawH / 2. The portrait 20 x 40 frame has W =
        // 20 and gives 40 x 20; the landscape 40 x 20 frame has W = 40 / 2 = 20 and gives 40 x 10.
        int rawW, rawH, outW, outH;
    };
    // Portrait frames are used whole; landscape frames hold the lattice in
    // their left half (W = raw_width / 2), never a fixed 1472 x 2168.
    const Case cases[] = {{20, 40, 40, 20}, {40, 20, 40, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rawW);
        FakeRaw raw(c.rawW, c.rawH, c.rawW, c.rawH, 0, 0, kRGGB, "RGBG");
        raw.p->imgdata.rawdata.ioparams.fuji_width = 10;
        CameraSensor s;
        FillCameraSensor(s, *raw.p);
        ASSERT_TRUE(s.FujiRaf);
        PixelPlane plane;
        ASSERT_TRUE(ReadRafImage(s, plane, *raw.p));
        EXPECT_EQ(plane.Size(), QSize(c.outW, c.outH));
        EXPECT_EQ(s.PatternKind, 2);
        // Output row 0: raw row 0 on even columns, raw row 1 on odd ones.
        const std::vector<uint16_t> px = ReadPlane<uint16_t>(plane, Rgb(), kType16);
        // A pixel carries its sample in one channel and 0 in the others, so the sum yields the
        // sample whatever its colour.
        auto sum = [&](int x) { return px[size_t(x) * 3] + px[size_t(x) * 3 + 1] + px[size_t(x) * 3 + 2]; };
        EXPECT_EQ(sum(0), raw.At(0, 0));
        EXPECT_EQ(sum(1), raw.At(0, 1));
        // Output column x takes raw column x / 2, so column 2 is back on raw row 0, one sample
        // further.
        EXPECT_EQ(sum(2), raw.At(1, 0));

        CameraSensor d;
        FillCameraSensor(d, *raw.p);
        // The margins are set after the fill, which would otherwise supply its own. They are cut
        // from both sides: a 20 x 40 frame becomes 14 x 36.
        d.TopMargin = 2;
        d.LeftMargin = 3;
        PixelPlane direct;
        ASSERT_TRUE(ReadDirectRafImage(d, direct, *raw.p));
        EXPECT_EQ(direct.Size(), QSize(c.rawW - 6, c.rawH - 4));
    }
}

TEST(RawReaders, FourColourAndFullColour)
{
    // Raw codes 0..3 go to the channels green, cyan, magenta, yellow.
    FakeRaw gmcy(8, 8, 8, 8, 0, 0, 0x1e1e1e1e, "GMCY", 4);
    CameraSensor s;
    FillCameraSensor(s, *gmcy.p);
    ASSERT_TRUE(s.FourColorGMCY);
    PixelPlane plane;
    ASSERT_TRUE(ReadGMCYImage(s, plane, *gmcy.p));
    ASSERT_EQ(s.AsShotNeutral.size(), 4u);
    // The multipliers are the reciprocals of the neutral in all four channels, not just the first
    // three.
    for (size_t c = 0; c < 4; ++c)
        EXPECT_FLOAT_EQ(s.WhiteBalance[c], float(1.0 / s.AsShotNeutral[c]));
    const std::vector<uint16_t> px = ReadPlane<uint16_t>(plane, {3, 5, 6, 7}, kType16);
    const unsigned code00 = 0x1e1e1e1e & 3; // 2: the third channel (magenta)
    // The plane is read with four values per pixel, so the colour code of the first site is
    // directly the index of its value.
    EXPECT_EQ(px[code00], gmcy.At(0, 0));
    // The same frame declared as 8-bit must be refused; a new record is filled so that it picks up
    // the changed depth.
    gmcy.p->imgdata.color.raw_bps = 8;
    CameraSensor s8;
    FillCameraSensor(s8, *gmcy.p);
    PixelPlane p8;
    EXPECT_FALSE(ReadGMCYImage(s8, p8, *gmcy.p));
    EXPECT_STREQ(LastReaderError(), "ReadGMCYImage: not supported color space");

    // With filters at 0 there is no mosaic: each pixel brings all its colours through
    // color4_image.
    FakeRaw full(6, 4, 6, 4, 0, 0, 0, "RGBG");
    full.color4.resize(24);
    for (size_t i = 0; i < 24; ++i)
        full.color4[i] = {uint16_t(i), uint16_t(i + 100), uint16_t(i + 200), 0};
    full.p->imgdata.rawdata.color4_image = reinterpret_cast<ushort(*)[4]>(full.color4.data());
    // Six pixels of four 16-bit values each, 48 bytes a row, in place of the 12 set by the
    // constructor.
    full.p->imgdata.rawdata.sizes.raw_pitch = 6 * 8;
    CameraSensor sf;
    FillCameraSensor(sf, *full.p);
    ASSERT_TRUE(sf.FullColor);
    PixelPlane fp;
    ASSERT_TRUE(ReadFullColorImage(sf, fp, *full.p));
    const std::vector<uint16_t> f = ReadPlane<uint16_t>(fp, Rgb(), kType16);
    EXPECT_EQ(f[0], 0);
    // Pixel 23 is the last one, column 5 of row 3. Its values 23 + 100 and 23 + 200 show that rows
    // are stepped by the right pitch and that the unused fourth value is dropped.
    EXPECT_EQ(f[23 * 3 + 1], 123);
    EXPECT_EQ(f[23 * 3 + 2], 223);
}
