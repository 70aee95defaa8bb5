// Hostile BMP files kept as named regressions (tests/fileformat/regressions/
// bmp/), each with the error it must end in, or "" when it must load. Every
// file of the folder must be listed here.
#include "ImageOracle.h"

#include "common/RegressionFolder.h"
#include "common/TestPaths.h"
#include "fileformat/bmp/FileFormatBMP.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

using namespace Zorpa::Document::FileFormat;

TEST(BmpRegressions, HostileFilesEndInTheirExpectedError)
{
    const std::map<QString, const char*> expected = {
        // 2^28 pixels of RLE8 that end at once: loads as zeros, in bounded time.
        {"rle8-huge-end-of-bitmap.bmp", ""},
        // A delta far past the image only owes zeros.
        {"rle8-delta-past-image.bmp", ""},
        {"pal8-index-past-palette.bmp", "palette index 5 beyond the 2 palette entries"},
        {"header-size-huge.bmp", "unsupported header size"},
        {"height-int-min.bmp", "too large"},
        {"colors-used-huge.bmp", "[Palette] 2147483647 palette entries"},
        {"pixel-offset-past-end.bmp", "beyond the end of the file"},
        {"rle4-absolute-past-data.bmp", "Read error!"},
        {"bitfields-on-8-bits.bmp", "bit fields need 16 or 32 bits"},
        {"width-overflows-row.bmp", "too large"},
        // A profile block past the end is ignored; the pixels load.
        {"profile-past-end.bmp", ""},
    };
    FileFormatBMP format;
    ZorpaTest::ForEachRegression("tests/fileformat/regressions/bmp", expected,
                                 [&](const QString& path, const char* want) {
                                     Zorpa::DataStorage::PixelPlane plane;
                                     QString err;
                                     const bool ok = BmpTgaTest::LoadWith(format, path, plane, &err);
                                     ZorpaTest::ExpectOutcome(ok, err, want);
                                 });
}
