// Hostile PNG files kept as named regressions (tests/fileformat/regressions/
// png/), each with the error it must end in, or "" when it must load. Every
// file of the folder must be listed here.
#include "PngTestSupport.h"

#include "common/RegressionFolder.h"
#include "common/TestPaths.h"

#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <map>

using namespace PngTest;

TEST(PngRegressions, HostileFilesEndInTheirExpectedError)
{
    const std::map<QString, const char*> expected = {
        {"chunk-length-huge-before-header.png", "Read error!"},
        {"empty-idat.png", "Image data ends early!"},
        // 50 MiB of zeros after the rows inside the zlib stream: inflated to
        // its end (the checksum is checked) and ignored.
        {"extra-data-after-image.png", ""},
        {"filter-type-9.png", ""},
        // An ICC profile that inflates past the reader's limit: no profile.
        {"iccp-inflates-past-limit.png", ""},
        {"iccp-without-keyword-end.png", "Damaged file!"},
        {"idat-length-past-end.png", "Missing 'IEND' chunk!"},
        {"idat-split-by-text.png", "IDAT chunks are not consecutive!"},
        {"palette-at-16-bits.png", "Invalid bit depth!"},
        {"palette-index-past-palette.png", ""},
        {"plte-too-long.png", "Invalid palette size!"},
        {"rows-missing.png", "Image data ends early!"},
        {"trns-longer-than-palette.png", ""},
        {"width-huge.png", "[IHDR] image too large"},
    };
    ZorpaTest::ForEachRegression("tests/fileformat/regressions/png", expected,
                                 [](const QString& path, const char* want) {
                                     Zorpa::DataStorage::PixelPlane plane;
                                     QString err;
                                     QElapsedTimer timer;
                                     timer.start();
                                     const bool ok = Load(path, plane, &err);
                                     EXPECT_LT(timer.elapsed(), 5000) << "a hostile file must not take long";
                                     ZorpaTest::ExpectOutcome(ok, err, want);
                                 });
}

TEST(PngRegressions, PaletteIndexPastThePaletteIsBlackAndLongAlphaTablesAreCut)
{
    const QDir dir(ZorpaTest::SourceDir() + "/tests/fileformat/regressions/png");
    Zorpa::DataStorage::PixelPlane plane;
    ASSERT_TRUE(Load(dir.filePath("palette-index-past-palette.png"), plane));
    const Rgba img = PlaneToRgba(plane);
    const std::vector<uint32_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(img.px, expected);
    ASSERT_TRUE(Load(dir.filePath("trns-longer-than-palette.png"), plane));
    const Rgba t = PlaneToRgba(plane);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.px[size_t(i) * 4 + 3], 0u);
}
