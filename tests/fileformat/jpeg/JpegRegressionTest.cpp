// Hostile and damaged JPEG files (tests/fileformat/regressions/jpeg, made by
// make_jpeg_regressions.py) with the answer each must give: a clear error
// text, or a load that stays inside the damaged marker. Every entry point
// of the format runs on each, so that none crashes or leaks (the test runs
// under ASan+UBSan too).
#include "JpegTestSupport.h"

#include "common/TestPaths.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/jpeg/JpegFileStruct.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

struct Expected
{
    const char* file;
    // The load's error text; null when the file must load.
    const char* error;
};

// libjpeg's own messages pass through unchanged; ours are translated texts.
const Expected kExpected[] = {
    {"frame-65000-square.jpg", "[Frame header] image of 65000 x 65000 pixels exceeds the reader's limit"},
    {"baseline-16384-square-in-660-bytes.jpg",
     "[Frame header] image of 16384 x 16384 pixels needs more memory than 660 bytes of data can describe"},
    {"frame-width-zero.jpg", "Empty JPEG image (DNL not supported)"},
    {"progressive-16384-square-in-500-bytes.jpg",
     "[Frame header] image of 16384 x 16384 pixels needs more memory than 541 bytes of data can describe"},
    {"frame-precision-12.jpg", "Unsupported JPEG data precision 12"},
    {"huffman-counts-overflow.jpg", "Bogus Huffman table definition"},
    {"dqt-index-7.jpg", "Bogus DQT index 7"},
    {"scan-unknown-component.jpg", "Invalid component ID 9 in SOS"},
    {"two-components.jpg", "Unsupported color space!"},
    // Cut before the frame header: damaged, not data of another kind.
    {"cut-in-dqt.jpg", "Damaged file! [Frame header] the file ends after 40 bytes, inside the DQT segment before it"},
    {"soi-only.jpg", "Damaged file! [Frame header] the file ends after 2 bytes, before it"},
    {"app13-name-past-marker.jpg", nullptr},
    {"app13-iptc-size-huge.jpg", nullptr},
    {"exif-ifd-loop.jpg", nullptr},
    {"exif-count-huge.jpg", nullptr},
    {"icc-sequence-past-count.jpg", nullptr},
    {"com-length-one.jpg", nullptr},
};

QString RegressionDir() { return ZorpaTest::SourceDir() + "/tests/fileformat/regressions/jpeg"; }

} // namespace

TEST(JpegRegression, EveryFileHasItsAnswer)
{
    // Every file of the folder is in the table, and every row has its file.
    const QStringList present = QDir(RegressionDir()).entryList(QDir::Files, QDir::Name);
    QStringList listed;
    for (const Expected& e : kExpected)
        listed << QString::fromLatin1(e.file);
    listed.sort();
    EXPECT_EQ(present, listed);

    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.file);
        QFile file(RegressionDir() + "/" + e.file);
        ASSERT_TRUE(file.exists());
        FileFormatJpeg format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        QImage preview;
        const bool ok = format.LoadPlane(&file, plane, profile, meta, &preview, nullptr);
        if (e.error) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(format.GetLastError(), QString::fromLatin1(e.error));
        } else {
            EXPECT_TRUE(ok) << format.GetLastError().toStdString();
            EXPECT_EQ(plane.Width(), 16);
            EXPECT_FALSE(preview.isNull());
        }
        // The other entry points answer without crashing.
        FileFormatBase::ImageInfo info;
        format.GetImageInfo(&file, info);
        format.GetThumbnailSizes(&file);
        MetaDataPtr meta2(new Zorpa::Document::MetaData());
        format.LoadMetaInfo(&file, meta2);
        QImage thumb;
        format.LoadThumbnail(&file, thumb, 8, nullptr);
    }
}

// The damaged APP13 stays inside its marker: the comment behind it is read.
TEST(JpegRegression, DamagedApp13LeavesTheNextMarkerIntact)
{
    QFile file(RegressionDir() + "/app13-name-past-marker.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    JpegFileStruct s(&file, 0);
    ASSERT_EQ(s.SaveMarkers(true, true), 1);
    EXPECT_TRUE(s.Source()->iptc.isEmpty());
    EXPECT_EQ(s.Source()->comments, QStringList{QStringLiteral("after")});
}

// A failure inside libjpeg leaves the object usable for its destructor and
// for a new header read: the error exit jumps back, the object is reset.
TEST(JpegRegression, ErrorExitLeavesASoundObject)
{
    QFile file(RegressionDir() + "/frame-precision-12.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    JpegFileStruct s(&file, 0);
    for (int round = 0; round < 3; ++round) {
        try {
            s.SaveMarkers(true, true);
            ADD_FAILURE() << "no error";
        } catch (const FileFormatError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Unsupported JPEG data precision 12"));
        }
    }
    // A reader given no device refuses to exist.
    try {
        JpegFileStruct none(static_cast<QIODevice*>(nullptr), 0);
        ADD_FAILURE() << "no error";
    } catch (const FileFormatError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not create JpegFileStruct!"));
    }
    // A writer whose calls come out of order gets libjpeg's state error.
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    JpegFileStruct w(&buffer);
    uint8_t row[3] = {0, 0, 0};
    uint8_t* rows[1] = {row};
    try {
        w.WriteScanlines(rows, 1);
        ADD_FAILURE() << "no error";
    } catch (const FileFormatError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Improper call to JPEG library in state")))
            << e.Message().toStdString();
    }
}
