// TIFF files whose end cuts off what follows a whole picture: a
// transparency-mask page (NewSubfileType 4, PhotometricInterpretation 4)
// joined by libtiff's tiffcp and marked with tiffset, cut inside page 1's
// next-directory offset, with the mask directory left past the end, or with
// the mask strip cut; and a three-page file of tiffcp cut so that page 3's
// directory lies past the end. Each opens with the hint that its data ends
// early, marked as a loss after the picture (the window's wording for a
// later page), with the picture the same as the whole file's; the layered
// open has no mask then. A lost directory cut among its entries may
// instead be refused with its place named: without its NewSubfileType it
// may have been the picture. tiffinfo confirms that each cut file is damaged;
// imgprobe decode and layers word their warning for a later part too.
// A page passed over for its NewSubfileType whose next-directory offset is
// cut is refused instead of reading the reduced image in the picture's
// place.
#include "TiffTestSupport.h"
#include "TinyTiff.h"

#include "common/CutSweep.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "document/MetaData.h"
#include "fileformat/tiff/FileFormatTiff.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TiffTest;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::Document::FileFormat::FileFormatTiff;

namespace {

// Little-endian numbers (tiffcp keeps the byte order of its first input,
// which BuildTiff writes little-endian).
uint32_t U16(const QByteArray& b, int64_t at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
    return uint32_t(p[at] | p[at + 1] << 8);
}
uint32_t U32(const QByteArray& b, int64_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// Where a directory's next-directory offset lies.
int64_t NextField(const QByteArray& b, uint32_t ifd) { return int64_t(ifd) + 2 + 12 * int64_t(U16(b, ifd)); }

// The first value of a tag of the directory at ifd (0 when absent).
uint32_t FirstValue(const QByteArray& b, uint32_t ifd, uint16_t tag)
{
    const int n = int(U16(b, ifd));
    for (int i = 0; i < n; ++i) {
        const int64_t e = int64_t(ifd) + 2 + 12 * i;
        if (U16(b, e) != tag)
            continue;
        const uint32_t type = U16(b, e + 2), count = U32(b, e + 4);
        const uint32_t width = type == 3 ? 2 : 4;
        const int64_t at = count * width <= 4 ? e + 8 : int64_t(U32(b, e + 8));
        return width == 2 ? U16(b, at) : U32(b, at);
    }
    return 0;
}

// The end of the directory's own bytes and of the values it keeps outside
// itself (libtiff writes those before or after the entries).
int64_t DirectoryEnd(const QByteArray& b, uint32_t ifd)
{
    int64_t end = NextField(b, ifd) + 4;
    const int n = int(U16(b, ifd));
    static const int widths[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    for (int i = 0; i < n; ++i) {
        const int64_t e = int64_t(ifd) + 2 + 12 * i;
        const uint32_t type = U16(b, e + 2), count = U32(b, e + 4);
        const int64_t bytes = type < 13 ? int64_t(widths[type]) * count : 0;
        if (bytes > 4)
            end = std::max(end, int64_t(U32(b, e + 8)) + bytes);
    }
    return end;
}

struct Read
{
    bool ok = false;
    bool incomplete = false;
    bool laterParts = false;
    QString error;
    std::vector<double> samples;
    bool mask = false;
};

Read Open(const QByteArray& bytes)
{
    Read r;
    FileFormatTiff format;
    const ZorpaTest::FlatLoad load = ZorpaTest::LoadFlat(format, bytes);
    r.ok = load.ok;
    r.error = load.error;
    if (!r.ok)
        return r;
    r.incomplete = load.incomplete;
    r.laterParts = load.laterParts;
    r.samples = PlaneSamples(load.plane, Zorpa::DataStorage::kAllChannelsMask);
    FileFormatTiff layered;
    const ZorpaTest::CutReading document = ZorpaTest::ReadDocument(layered, bytes);
    r.mask = document.content.contains("|mask ");
    return r;
}

// Whether tiffinfo says that the file is damaged: an error or a warning,
// or fewer directories than the whole file has.
bool TiffinfoComplains(const QString& path, int wholeDirectories)
{
    QString out;
    const bool ok = TiffTest::Run("tiffinfo", {"-D", path}, &out);
    return !ok || out.contains("rror") || out.contains("arning") || out.count("TIFF Directory") < wholeDirectories;
}

} // namespace

TEST(TiffCutAfterPicture, MaskPageAndLaterPagesLostToTheEndAreHintedAsLaterParts)
{
    QTemporaryDir dir;
    const QString image = dir.filePath("image.tif"), mask = dir.filePath("mask.tif"),
                  joined = dir.filePath("joined.tif"), page3 = dir.filePath("page3.tif"),
                  pages = dir.filePath("pages.tif");
    ASSERT_TRUE(BmpTgaTest::WriteFileBytes(image, BuildTiff({TinyIfd::Image(24, 16, 8, 1, 1, GrayRamp(24, 16, 1))})));
    ASSERT_TRUE(BmpTgaTest::WriteFileBytes(mask, BuildTiff({TinyIfd::Image(24, 16, 8, 1, 1, GrayRamp(24, 16, 99))})));
    ASSERT_TRUE(BmpTgaTest::WriteFileBytes(page3, BuildTiff({TinyIfd::Image(24, 16, 8, 1, 1, GrayRamp(24, 16, 50))})));
    QString out;
    ASSERT_TRUE(TiffTest::Run("tiffcp", {image, mask, joined}, &out)) << out.toStdString();
    ASSERT_TRUE(TiffTest::Run("tiffset", {"-d", "1", "-s", "254", "4", joined}, &out)) << out.toStdString();
    ASSERT_TRUE(TiffTest::Run("tiffset", {"-d", "1", "-s", "262", "4", joined}, &out)) << out.toStdString();
    ASSERT_TRUE(TiffTest::Run("tiffcp", {image, mask, page3, pages}, &out)) << out.toStdString();

    // The mask file again from the builder, which writes each directory
    // before its strip: a cut inside the mask's strip leaves its directory
    // whole.
    TinyIfd maskPage = TinyIfd::Image(24, 16, 8, 1, 4, GrayRamp(24, 16, 99));
    maskPage.Long(254, {4});
    const QByteArray built = BuildTiff({TinyIfd::Image(24, 16, 8, 1, 1, GrayRamp(24, 16, 1)), maskPage});

    struct Row
    {
        std::string name;
        QByteArray file;
        int directories;
        // The lost part's directory: the one page 1's chain leads to last.
        int lostIndex;
        bool withMask;
    };
    const std::vector<Row> rows{
        {"tiffcp mask page", BmpTgaTest::ReadFileBytes(joined), 2, 1, true},
        {"builder mask page", built, 2, 1, true},
        {"tiffcp three pages", BmpTgaTest::ReadFileBytes(pages), 3, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.file.isEmpty());
        const QByteArray& b = row.file;
        const Read whole = Open(b);
        ASSERT_TRUE(whole.ok) << whole.error.toStdString();
        EXPECT_FALSE(whole.incomplete);
        EXPECT_EQ(whole.mask, row.withMask);

        // The chain: each directory's offset.
        std::vector<uint32_t> ifds{U32(b, 4)};
        while (int(ifds.size()) < row.directories)
            ifds.push_back(U32(b, NextField(b, ifds.back())));
        const uint32_t before = ifds[size_t(row.lostIndex - 1)], lost = ifds[size_t(row.lostIndex)];
        const int64_t field = NextField(b, before);
        // Every cut after the picture's own directory and strip and before
        // the lost part is whole: inside the next offset, with the lost
        // directory at or past the end, and (the builder's layout) inside
        // the lost page's strip.
        int64_t pictureEnd = DirectoryEnd(b, ifds[0]);
        for (size_t i = 0; i < size_t(row.lostIndex); ++i)
            pictureEnd = std::max(pictureEnd, int64_t(FirstValue(b, ifds[i], 273)) + FirstValue(b, ifds[i], 279));
        std::vector<int64_t> cuts;
        for (int64_t n = field + 1; n < field + 4; ++n)
            cuts.push_back(n);
        for (int64_t n = lost; n < lost + 2 + 12; ++n)
            cuts.push_back(n);
        const int64_t strip = FirstValue(b, lost, 273), stripEnd = strip + FirstValue(b, lost, 279);
        if (strip > int64_t(lost))
            for (int64_t n : {strip, strip + 1, (strip + stripEnd) / 2, stripEnd - 1})
                cuts.push_back(n);
        int checked = 0;
        for (int64_t n : cuts) {
            if (n <= pictureEnd || n >= b.size())
                continue;
            SCOPED_TRACE(n);
            ++checked;
            const QByteArray part = b.left(int(n));
            const Read r = Open(part);
            const QString path = dir.filePath("cut.tif");
            ASSERT_TRUE(BmpTgaTest::WriteFileBytes(path, part));
            EXPECT_TRUE(TiffinfoComplains(path, row.directories));
            // The lost directory cut among its entries: it may have been
            // the picture (its NewSubfileType is lost with it), so the
            // file may be refused, naming it.
            if (!r.ok && n >= int64_t(lost) + 2) {
                EXPECT_TRUE(
                    r.error.contains(QStringLiteral("[IFD %1] the directory at %2").arg(row.lostIndex).arg(lost)))
                    << r.error.toStdString();
                continue;
            }
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_TRUE(r.incomplete);
            EXPECT_TRUE(r.laterParts);
            EXPECT_EQ(r.samples, whole.samples);
            EXPECT_FALSE(r.mask);
            if (n == int64_t(lost)) {
                // imgprobe decode words its warning the same way.
                const ZorpaTest::ToolRun probe =
                    ZorpaTest::RunProgram(ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe",
                                          {"decode", path, dir.filePath("cut.pam")});
                EXPECT_EQ(probe.code, 0) << probe.err.toStdString();
                EXPECT_TRUE(probe.err.contains("is damaged: its data ends after the picture, which is whole"))
                    << probe.err.toStdString();
                // So does imgprobe layers, whose layered open lost the mask.
                const ZorpaTest::ToolRun layers = ZorpaTest::RunProgram(
                    ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe", {"--all-formats", "layers", path});
                EXPECT_EQ(layers.code, 0) << layers.err.toStdString();
                EXPECT_TRUE(layers.err.contains("is damaged: its data ends after the picture, which is whole"))
                    << layers.err.toStdString();
            }
        }
        EXPECT_GE(checked, 10);
    }
}

TEST(TiffCutAfterPicture, APassedOverReducedImageWithItsNextOffsetCutIsRefused)
{
    // A reduced image first (NewSubfileType 1), the page after it: cut
    // inside the reduced image's next offset, the page may have been there.
    TinyIfd reduced = TinyIfd::Image(12, 8, 8, 1, 1, GrayRamp(12, 8, 3));
    reduced.Long(254, {1});
    const QByteArray b = BuildTiff({reduced, TinyIfd::Image(24, 16, 8, 1, 1, GrayRamp(24, 16, 1))});
    const Read whole = Open(b);
    ASSERT_TRUE(whole.ok) << whole.error.toStdString();
    const int64_t field = NextField(b, U32(b, 4));
    ASSERT_GE(field, DirectoryEnd(b, U32(b, 4)) - 4) << "the values must lie before the next offset";
    for (int64_t n = field + 1; n < field + 4; ++n) {
        SCOPED_TRACE(n);
        const Read r = Open(b.left(int(n)));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QStringLiteral("[IFD 0]"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("offset of the next directory at %1").arg(field)))
            << r.error.toStdString();
    }
}
