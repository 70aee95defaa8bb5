// Camera previews on every road a thumbnail takes: the format's own
// LoadThumbnail, the manager's (which the photo strip, the liked tab, the
// host's preview and the effects' texture previews call with files they
// did not check), the developed file's preview (LoadPlane) and imgprobe's
// layered open. LibRaw's thumbnail code writes past its buffers on a
// preview whose compression was turned into 0 and on a 16-bit preview
// larger than the mosaic (its own simple_dcraw -e aborts on both): such
// previews never reach it, and the picture stays readable; a sound preview
// is read as before. The files are the generated seed and regressions of
// make_dng.py; under the sanitizers the fuzz replay runs them too.
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/raw/FileFormatLibRaw.h"
#include "fileformat/raw/RawTiffCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;

namespace {

struct Case
{
    const char* file;
    bool previewSound;
};

const Case kCases[] = {
    {"fuzz/seeds/raw/preview-and-mosaic.dng", true},
    {"regressions/raw/preview-compression-zero.dng", false},
    {"regressions/raw/preview-larger-than-mosaic.dng", false},
};

QString PathOf(const Case& c) { return ZorpaTest::SourceDir() + "/tests/fileformat/" + c.file; }

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(RawThumbnailRoads, TheCheckTellsSoundPreviewsFromDamagedOnes)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = Bytes(PathOf(c));
        QString why;
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
        // The directories themselves are sound: the structure check lets
        // every one through to LibRaw.
        EXPECT_TRUE(CheckRawTiffStructure(data, size_t(bytes.size()), &why)) << why.toStdString();
        EXPECT_EQ(CheckRawPreviews(data, size_t(bytes.size()), &why), c.previewSound) << why.toStdString();
        if (!c.previewSound) {
            EXPECT_TRUE(why.startsWith(QLatin1String("[IFD 0] "))) << why.toStdString();
        }
    }
    // Camera files of the corpus keep their previews.
    for (const char* name : {"/exiv2-raw/IMG_1361.dng", "/generated/raw/synthetic-bayer-rggb-12bit.dng"}) {
        const QByteArray bytes = Bytes(ZorpaTest::CorpusDir() + name);
        QString why;
        EXPECT_TRUE(CheckRawPreviews(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), &why))
            << name << ": " << why.toStdString();
    }
}

TEST(RawThumbnailRoads, EveryCallerGetsTheSoundPreviewAndNoneOfTheDamagedOnes)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const QString path = PathOf(c);
        // The format's own road.
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            FileFormatLibRaw format;
            QImage image(4, 4, QImage::Format_RGB32);
            EXPECT_TRUE(format.LoadThumbnail(&file, image, 64, nullptr));
            if (c.previewSound) {
                // The 16 x 12 preview, enlarged to fit 64 x 64.
                ASSERT_FALSE(image.isNull());
                EXPECT_EQ(image.size(), QSize(64, 48));
                // Its left column dark, its right column light (the preview's
                // horizontal ramp, not the mosaic's colours).
                EXPECT_LT(qRed(image.pixel(0, 0)), 40);
                EXPECT_GT(qRed(image.pixel(63, 0)), 215);
            } else {
                EXPECT_TRUE(image.isNull());
            }
        }
        // The manager's road, which every window caller takes.
        {
            FileFormatManager manager;
            QImage image;
            const bool ok = manager.LoadThumbnail(path, image, 64, nullptr);
            EXPECT_EQ(ok && !image.isNull(), c.previewSound) << manager.GetLastError().toStdString();
        }
        // The developed file's preview: the camera's, or else the plane's.
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            FileFormatLibRaw format;
            Zorpa::DataStorage::PixelPlane plane;
            ProfilePtr profile;
            MetaDataPtr meta(new Zorpa::Document::MetaData());
            QImage preview;
            ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, &preview, nullptr))
                << format.GetLastError().toStdString();
            EXPECT_EQ(plane.Size(), QSize(48, 32));
            ASSERT_FALSE(preview.isNull());
            // The camera's preview is 16 x 12 (4:3), the plane 48 x 32 (3:2).
            EXPECT_EQ(preview.size(), c.previewSound ? QSize(256, 192) : QSize(256, 170));
        }
    }
}

// imgprobe's layered open took the process down ("double free or
// corruption") on the damaged previews.
TEST(RawThumbnailRoads, ImgprobeOpensTheLayersOfEveryFile)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    ASSERT_TRUE(QFileInfo::exists(probe)) << "imgprobe is not built";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(probe, {"layers", PathOf(c)});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("bounds=0,0,48,32")) << run.out.toStdString();
    }
}

} // namespace
