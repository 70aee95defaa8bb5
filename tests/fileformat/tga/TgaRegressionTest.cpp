// Hostile TGA files kept as named regressions (tests/fileformat/regressions/
// tga/), each with the error it must end in, or "" when it must load. Every
// file of the folder must be listed here.
#include "../bmp/ImageOracle.h"

#include "common/RegressionFolder.h"
#include "common/TestPaths.h"
#include "fileformat/tga/FileFormatTGA.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

using namespace Zorpa::Document::FileFormat;

TEST(TgaRegressions, HostileFilesEndInTheirExpectedError)
{
    const std::map<QString, const char*> expected = {
        // A PSD header is not a TGA header: refused so the PSD format gets it.
        {"psd-named-tga.tga", "Bad File Format"},
        {"colour-map-index-outside.tga", "pixel value 9 outside the colour map"},
        {"colour-map-past-end.tga", "Bad File Format"},
        {"rle-run-past-data.tga", "Read error!"},
        {"id-past-end.tga", "Bad File Format"},
        {"huge-rle-grey.tga", "Bad File Format"},
        {"zero-width.tga", "Bad File Format"},
        {"depth-12.tga", "Bad File Format"},
    };
    FileFormatTGA format;
    ZorpaTest::ForEachRegression("tests/fileformat/regressions/tga", expected,
                                 [&](const QString& path, const char* want) {
                                     Zorpa::DataStorage::PixelPlane plane;
                                     QString err;
                                     const bool ok = BmpTgaTest::LoadWith(format, path, plane, &err);
                                     ZorpaTest::ExpectOutcome(ok, err, want);
                                 });
}
