// The header, the colour mode data and the composite image: every depth and
// compression, CMYK inks, indexed palettes, bitmap rows, transparency and
// the header's refusals.
#include "PsdTestSupport.h"

#include "datastorage/PixelFormat.h"
#include "fileformat/psd/PsdFileStruct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace PsdTest;
using namespace Zorpa::DataStorage;

namespace {

// Rows of big-endian samples of one channel from values.
QByteArray Samples(const std::vector<double>& v, int depth)
{
    // Any depth other than 8 or 16 is written as 32-bit floats, while the integer depths truncate
    // x. Callers list one whole channel after another, the planar order of the composite, so {1,
    // 2, 3, 4, 5, 6} for two RGB pixels is red 1, 2, then green 3, 4, then blue 5, 6.
    Bytes b;
    for (double x : v) {
        if (depth == 8)
            b.u8(int(x));
        else if (depth == 16)
            b.u16(int(x));
        else
            b.f32(float(x));
    }
    return b.b;
}

File Rgb(int depth, int compression, int w, int h)
{
    // Mode and channel count stay at File's defaults, which the tests below use as three-channel
    // RGB; a test for another mode sets both itself. The composite is left for the caller to fill
    // with plain samples, whatever the compression, as Build does the packing.
    File f;
    f.width = w;
    f.height = h;
    f.depth = depth;
    f.compositeCompression = compression;
    return f;
}

} // namespace

TEST(PsdHeader, RefusalsNameWhatIsWrong)
{
    struct Case
    {
        const char* what;
        int mode, depth;
        const char* error;
    } cases[] = {
        {"multichannel", 7, 8, "Unsupported color space!"},
        {"unknown mode", 12, 8, "Unsupported color space!"},
        {"depth 24", 3, 24, "Unsupported bit depth!"},
        {"indexed 16-bit", 2, 16, "Unsupported bit depth!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        File f = Rgb(c.depth, 0, 2, 2);
        f.mode = c.mode;
        // The data has the size the header implies, so a refusal comes from the mode or depth and
        // not from missing bytes: depth 24 gives 2 * 2 * 3 * 3 = 36 bytes, depth 8 gives 12. The
        // inner test keeps a depth below 8 from giving a size of zero.
        f.composite = QByteArray(2 * 2 * 3 * (c.depth / 8 ? c.depth / 8 : 1), '\0');
        const Loaded l = LoadComposite(Build(f));
        EXPECT_FALSE(l.ok);
        EXPECT_EQ(l.error, QString::fromLatin1(c.error));
    }
    // Not a PSD file at all: the manager may go on probing.
    QByteArray bytes = Build(Rgb(8, 0, 1, 1));
    // The version is a big-endian 16-bit word at offset 4, so byte 5 is its low half. The bytes
    // are built afresh before each of the three changes, so that one fault at a time is present.
    bytes[5] = 3; // version 3
    EXPECT_EQ(LoadComposite(bytes).error, QStringLiteral("Bad File Format"));
    bytes = Build(Rgb(8, 0, 1, 1));
    // Offsets 6 to 11 of the header are reserved and must be zero; this sets the third of the six.
    bytes[8] = 1; // reserved byte
    EXPECT_EQ(LoadComposite(bytes).error, QStringLiteral("Bad File Format"));
    bytes = Build(Rgb(8, 0, 1, 1));
    bytes[0] = 'X';
    EXPECT_EQ(LoadComposite(bytes).error, QStringLiteral("Bad File Format"));
}

TEST(PsdHeader, BothVersionsOpenThroughBothObjects)
{
    for (int version : {1, 2}) {
        File f = Rgb(8, 1, 3, 2);
        f.version = version;
        f.composite = QByteArray(3 * 2 * 3, char(40));
        const QByteArray bytes = Build(f);
        for (bool psb : {false, true}) {
            // QBuffer takes a pointer to a non-const array, hence a copy of the const bytes for
            // each round.
            QByteArray copy = bytes;
            QBuffer buffer(&copy);
            buffer.open(QIODevice::ReadOnly);
            Zorpa::Document::FileFormat::FileFormatPSB psbFormat;
            Zorpa::Document::FileFormat::FileFormatPSD psdFormat;
            // The PSB object binds to a reference to its PSD base, so nothing is sliced and one
            // call below serves both objects. Both must accept both versions: the header decides
            // the layout, not the class that was picked.
            Zorpa::Document::FileFormat::FileFormatPSD& format = psb ? psbFormat : psdFormat;
            PixelPlane plane;
            Zorpa::Document::FileFormat::ProfilePtr profile;
            Zorpa::Document::FileFormat::MetaDataPtr meta;
            ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
                << version << psb << format.GetLastError().toStdString();
            EXPECT_EQ(ChannelValues(plane, kChannelGreen), std::vector<int>(6, 40));
        }
    }
}

// One image, every compression and depth: the same samples come back,
// floats clamped to [0, 1].
TEST(PsdComposite, EveryCompressionAndDepthDecodesTheSameSamples)
{
    const int w = 5, h = 3;
    for (int depth : {8, 16, 32}) {
        for (int compression : {0, 1, 2, 3}) {
            for (int version : {1, 2}) {
                SCOPED_TRACE(testing::Message()
                             << "depth " << depth << " compression " << compression << " v" << version);
                std::vector<double> values;
                std::vector<int> expect[3];
                // Channels are laid out one after another with factors that make them differ, so a
                // swapped channel or a lost row shows up. At 8 bits the last blue sample is (14 *
                // 37 + 2 * 90) % 256 = 186; as floats the samples run from -0.5 to 1.9.
                for (int c = 0; c < 3; ++c)
                    for (int i = 0; i < w * h; ++i) {
                        double v;
                        if (depth == 8)
                            v = (i * 37 + c * 90) % 256;
                        else if (depth == 16)
                            v = (i * 4099 + c * 17000) % 65536;
                        else
                            v = -0.5 + (i + c * 5) * 0.1; // some below 0 and above 1
                        // The file gets the value unclamped, so it is the reader that has to bring
                        // floats into range.
                        values.push_back(v);
                        // ChannelValues gives float samples in thousandths, so the expectation is
                        // scaled alike: -0.5 becomes 0, 0.2 becomes 200 and 1.4 becomes 1000. The
                        // integer depths come back as they were stored.
                        expect[c].push_back(depth == 32 ? int(std::lround(std::clamp(v, 0.0, 1.0) * 1000)) : int(v));
                    }
                File f = Rgb(depth, compression, w, h);
                f.version = version;
                f.composite = Samples(values, depth);
                const Loaded l = LoadComposite(Build(f));
                ASSERT_TRUE(l.ok) << l.error.toStdString();
                ASSERT_EQ(l.plane.Size(), QSize(w, h));
                EXPECT_EQ(ChannelValues(l.plane, kChannelRed), expect[0]);
                EXPECT_EQ(ChannelValues(l.plane, kChannelGreen), expect[1]);
                EXPECT_EQ(ChannelValues(l.plane, kChannelBlue), expect[2]);
                // No transparency in the file: opaque.
                const int opaque = depth == 8 ? 255 : depth == 16 ? 65535 : 1000;
                EXPECT_EQ(ChannelValues(l.plane, kChannelAlpha), std::vector<int>(size_t(w * h), opaque));
            }
        }
    }
}

TEST(PsdComposite, ZipPredictionRestartsEveryRow)
{
    // 16-bit rows 1, 3, 2 and 7, 7, 7 stored as differences: the second row
    // starts from 0 again.
    File f = Rgb(16, 3, 3, 2);
    // One channel in mode 1 is a greyscale image, so the six samples are the whole composite.
    f.channels = 1;
    f.mode = 1;
    // The stored differences are 1, 2, -1 (65535 in 16 bits) and 7, 0, 0. A decoder that carried
    // the last sample of the first row on would add 2 to the second and read 9, 9, 9.
    f.composite = Samples({1, 3, 2, 7, 7, 7}, 16);
    const Loaded l = LoadComposite(Build(f));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_EQ(ChannelValues(l.plane, kChannelGray), (std::vector<int>{1, 3, 2, 7, 7, 7}));
}

TEST(PsdComposite, CmykInksAreComplementedButNotTransparencyOrFloats)
{
    File f = Rgb(8, 1, 2, 1);
    f.mode = 4;
    f.channels = 5;
    // Stored cyan 0 is full ink; the fifth channel is transparency.
    f.composite = Samples({0, 10, 20, 30, 40, 50, 60, 70, 255, 255}, 8);
    // Identifier 0 in resource 1053 marks the channel after the inks as transparency.
    f.resources = Resource(1053, Bytes().u32(0).b); // alpha identifier 0
    const Loaded l = LoadComposite(Build(f));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    // Inks come out as 255 minus the stored byte: cyan 0 and 10 give 255 and 245, black 60 and 70
    // give 195 and 185. Alpha 255 has to stay 255; complemented it would make the image fully
    // transparent.
    EXPECT_EQ(ChannelValues(l.plane, kChannelCyan), (std::vector<int>{255, 245}));
    EXPECT_EQ(ChannelValues(l.plane, kChannelBlack), (std::vector<int>{195, 185}));
    EXPECT_EQ(ChannelValues(l.plane, kChannelAlpha), (std::vector<int>{255, 255}));

    File g = Rgb(32, 0, 1, 1);
    g.mode = 4;
    g.channels = 4;
    g.composite = Samples({0.25, 0.5, 0.75, 1.0}, 32);
    const Loaded m = LoadComposite(Build(g));
    ASSERT_TRUE(m.ok) << m.error.toStdString();
    // Float inks are taken as stored, so 0.25 reads as 250 thousandths; a complement would give
    // 750.
    EXPECT_EQ(ChannelValues(m.plane, kChannelCyan), (std::vector<int>{250}));
}

TEST(PsdComposite, BitmapRowsUnpackMostSignificantBitFirstAndIgnoreThePadding)
{
    // Nine pixels at one bit each need two bytes a row, and the last seven bits of the second byte
    // are padding. Width 9 thus tests both the step to a new byte and the rounding up of the row
    // length.
    File f = Rgb(1, 0, 9, 2);
    f.mode = 0;
    f.channels = 1;
    // Row 0: 0x80 0xFF (first pixel black, then white, last pixel black and
    // padding bits set); row 1: 0x00 0x7F.
    f.composite = QByteArray("\x80\xFF\x00\x7F", 4);
    const Loaded l = LoadComposite(Build(f));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    // A set bit is black (0) and a clear one white (255). In row 0 the byte 0xFF contributes its
    // top bit alone, the ninth pixel; in row 1 the top bit of 0x7F is clear, so its seven set
    // padding bits must leave no trace.
    EXPECT_EQ(ChannelValues(l.plane, kChannelGray),
              (std::vector<int>{0, 255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
}

TEST(PsdComposite, IndexedImagesUseThePaletteAndTheTransparentIndex)
{
    File f = Rgb(8, 1, 3, 1);
    f.mode = 2;
    f.channels = 1;
    // The palette is planar: 256 reds, then 256 greens, then 256 blues. Each third gets its own
    // formula, so reading it as interleaved triples would give wrong colours.
    QByteArray palette(768, '\0');
    for (int i = 0; i < 256; ++i) {
        palette[i] = char(i);
        palette[256 + i] = char(255 - i);
        palette[512 + i] = char(i / 2);
    }
    f.colorModeData = palette;
    // Resource 1047 holds the transparent index as a 16-bit number.
    f.resources = Resource(1047, Bytes().u16(7).b);
    f.composite = QByteArray("\x07\x10\xFE", 3);
    const Loaded l = LoadComposite(Build(f));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    // Index 7 gives (7, 255 - 7, 7 / 2) = (7, 248, 3), index 16 gives (16, 239, 8) and index 254
    // gives (254, 1, 127). The transparent index keeps its palette colour and loses just its
    // alpha.
    EXPECT_EQ(ChannelValues(l.plane, kChannelRed), (std::vector<int>{7, 16, 254}));
    EXPECT_EQ(ChannelValues(l.plane, kChannelGreen), (std::vector<int>{248, 239, 1}));
    EXPECT_EQ(ChannelValues(l.plane, kChannelBlue), (std::vector<int>{3, 8, 127}));
    EXPECT_EQ(ChannelValues(l.plane, kChannelAlpha), (std::vector<int>{0, 255, 255}));
}

TEST(PsdComposite, TransparentCompositesLoseTheirWhiteMatte)
{
    // A half-transparent red pixel is stored as red over white: (255, 127,
    // 127) with alpha 128; a fully transparent pixel has no colour.
    File f = Rgb(8, 0, 2, 1);
    f.channels = 4;
    f.resources = Resource(1053, Bytes().u32(0).b);
    // By channel: red 255, 255; green 127, 255; blue 127, 255; alpha 128, 0.
    f.composite = Samples({255, 255, 127, 255, 127, 255, 128, 0}, 8);
    const Loaded l = LoadComposite(Build(f));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_EQ(ChannelValues(l.plane, kChannelRed), (std::vector<int>{255, 0}));
    // Over white, a green of 0 at alpha 128 is stored as 255 - 128 = 127, so removing the matte
    // must give 0 again. With alpha 0 there is nothing to divide by, and the pixel becomes 0 in
    // place of the stored white.
    EXPECT_EQ(ChannelValues(l.plane, kChannelGreen), (std::vector<int>{0, 0}));
    EXPECT_EQ(ChannelValues(l.plane, kChannelAlpha), (std::vector<int>{128, 0}));
}

TEST(PsdComposite, TransparencyNeedsAChannelInTheFile)
{
    // Alpha identifier 0 but only the three colour channels: opaque, and no
    // channel is read past the colours.
    File f = Rgb(8, 0, 2, 1);
    f.resources = Resource(1053, Bytes().u32(0).b);
    // Six samples are exactly three channels of two pixels; a fourth channel would lie beyond the
    // data.
    f.composite = Samples({1, 2, 3, 4, 5, 6}, 8);
    const Loaded l = LoadComposite(Build(f));
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_EQ(ChannelValues(l.plane, kChannelBlue), (std::vector<int>{5, 6}));
    EXPECT_EQ(ChannelValues(l.plane, kChannelAlpha), (std::vector<int>{255, 255}));
}

TEST(PsdComposite, ScaledReadsTakeEveryNthSampleOfEveryNthRowOfEachChannel)
{
    // 10 rows of 3 pixels; factor 4 takes rows 0, 4, 8 and columns 0 of each
    // channel, and green still starts from its own first row.
    using Zorpa::Document::FileFormat::PsdFileStruct;
    for (int compression : {0, 1}) {
        File f = Rgb(8, compression, 3, 10);
        std::vector<double> v;
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 30; ++i)
                v.push_back(c * 100 + i);
        // The largest sample is 2 * 100 + 29 = 229, so all of them fit in a byte without wrapping.
        f.composite = Samples(v, 8);
        QByteArray bytes = Build(f);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        PsdFileStruct s(&buffer, 1);
        // The sections are read in file order, because the offsets handed to the later calls are
        // taken from the object after the call before; 26 is the fixed length of the header. The
        // composite follows the layer section, so it comes last.
        s.ReadHeader();
        s.ReadColorModeData(26);
        s.ReadImageResources(s.ResourcesOffset, Zorpa::Document::FileFormat::ContainerNode::Create());
        s.ReadLayerAndMaskInfo(s.LayerSectionOffset);
        PixelPlane plane;
        s.ReadCompositeScaled(plane, 4);
        // Sizes round up: 3 columns by 4 give 1 and 10 rows by 4 give 3. Row 4 starts at sample 4
        // * 3 = 12 and row 8 at 24, which are the red values expected below.
        ASSERT_EQ(plane.Size(), QSize(1, 3));
        EXPECT_EQ(ChannelValues(plane, kChannelRed), (std::vector<int>{0, 12, 24}));
        EXPECT_EQ(ChannelValues(plane, kChannelGreen), (std::vector<int>{100, 112, 124}));
        EXPECT_EQ(ChannelValues(plane, kChannelBlue), (std::vector<int>{200, 212, 224}));
    }
}

TEST(PsdComposite, PreviewFactorLeavesOneSideAtLeastTheAskedLength)
{
    using Zorpa::Document::FileFormat::PsdFileStruct;
    // PreviewFactor needs no file content here, just the Width and Height set by hand below, so an
    // empty buffer will do.
    QBuffer dummy;
    dummy.open(QIODevice::ReadOnly);
    PsdFileStruct s(&dummy, 1);
    struct Case
    {
        uint32_t w, h;
        int side, factor;
    } cases[] = {{1000, 600, 160, 4}, {100, 80, 160, 1}, {6000, 4000, 512, 8}, {320, 320, 160, 2}, {80000, 10, 16, 32}};
    // The expected factors are powers of two: 1000 / 4 = 250 still covers 160 while 1000 / 8 = 125
    // does not, hence 4. An image smaller than the asked side stays at 1. For 80000 x 10 even
    // 80000 / 32 = 2500 is far above 16, yet the factor stops at 32.
    for (const Case& c : cases) {
        s.Width = c.w;
        s.Height = c.h;
        EXPECT_EQ(s.PreviewFactor(c.side), c.factor) << c.w << "x" << c.h;
    }
}

TEST(PsdComposite, AShortCompositeIsRefusedBeforeItsPlaneIsMade)
{
    // A header claiming 30000 x 30000 pixels over a few bytes of raw data.
    File f = Rgb(8, 0, 10000, 10000);
    f.composite = QByteArray(64, '\0');
    const Loaded l = LoadComposite(Build(f));
    EXPECT_FALSE(l.ok);
    // The image would need 10000 * 10000 * 3 = 300 million bytes. The 66 in the message are the 64
    // sample bytes plus the two-byte compression word that opens the section.
    EXPECT_EQ(l.error.toStdString(), "Damaged file! [Image data] the composite of 10000 x 10000 pixels at offset 46 "
                                     "needs more bytes than the file holds after it (66)");
}
