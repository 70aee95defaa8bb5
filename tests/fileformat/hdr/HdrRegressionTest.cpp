// Hostile Radiance files kept as named regressions (tests/fileformat/
// regressions/hdr/), each with the error it must end in. Every file of the
// folder must be listed here.
#include "HdrTestUtil.h"

#include "document/MetaData.h"

#include <QDir>

#include "common/RegressionFolder.h"

#include <gtest/gtest.h>

#include <map>

using namespace Zorpa::Document::FileFormat;

TEST(HdrRegressions, HostileFilesEndInTheirExpectedError)
{
    const std::map<QString, const char*> expected = {
        // Sizes are checked against the bytes the file holds before the
        // plane is made.
        {"huge-dimensions-no-data.hdr", "[HDR pixels]"},
        {"over-limit.hdr", "is too large"},
        {"zero-width.hdr", "empty picture"},
        // Runs and copies never reach past their scan line.
        {"run-past-line.hdr", "Read error!"},
        {"literal-past-line.hdr", "Read error!"},
        {"truncated-rle.hdr", "Read error!"},
        {"long-header-line.hdr", "[HDR header] a header line is longer than"},
        {"two-blanks.hdr", "[HDR resolution] the resolution line is not recognised"},
        // The older run-length scheme is not decoded: the data runs short.
        {"old-rle-scheme.hdr", "Read error!"},
    };
    ZorpaTest::ForEachRegression(
        "tests/fileformat/regressions/hdr", expected, [](const QString& path, const char* want) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            FileFormatHDR format;
            Zorpa::DataStorage::PixelPlane plane;
            ProfilePtr profile;
            MetaDataPtr meta(new Zorpa::Document::MetaData());
            QImage preview;
            EXPECT_FALSE(format.LoadPlane(&file, plane, profile, meta, &preview, nullptr));
            EXPECT_TRUE(format.GetLastError().contains(QLatin1String(want))) << format.GetLastError().toStdString();
            QImage thumb;
            EXPECT_FALSE(format.LoadThumbnail(&file, thumb, 1000, nullptr)); // full-size read
        });
}
