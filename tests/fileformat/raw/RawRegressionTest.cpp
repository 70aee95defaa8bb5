// Damaged camera files kept as named regressions (tests/fileformat/
// regressions/raw/, written by make_dng.py), each with the error it must end
// in (or none: a file whose damage lies in its preview alone develops);
// and the generated seeds, which must develop.
#include "RawTestUtil.h"

#include "common/RegressionFolder.h"
#include "common/TestPaths.h"
#include "document/MetaData.h"
#include "datastorage/Progress.h"
#include "fileformat/raw/FileFormatLibRaw.h"

#include <libraw/libraw.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace RawTest;
using namespace Zorpa::Document::FileFormat;

TEST(RawRegressions, DamagedFilesEndInTheirExpectedError)
{
    const std::map<QString, const char*> expected = {
        // LibRaw refuses the header: the probe fails before any allocation.
        {"huge-dimensions.dng", "Bad File Format"},
        {"zero-width.dng", "Bad File Format"},
        // Our own check of the directories refuses them before LibRaw, whose
        // parser crashed on them while identifying the file.
        {"cfa-36-values-in-2x2-repeat.dng",
         "Damaged file! [IFD 0] the colour filter pattern holds 36 values for a 2 x 2 repeat pattern"},
        {"cfa-pattern-without-repeat.dng",
         "Damaged file! [IFD 0] a colour filter pattern of 36 values without its repeat pattern"},
        // Identified, but the samples are not there: LibRaw's unpack step
        // meets the end of the data, and the text says where, not which call.
        {"strip-past-end.dng", "Read error! [Raw data] the file ends before the sensor data does"},
        {"truncated-data.dng", "Read error! [Raw data] the file ends before the sensor data does"},
        // A damaged preview beside a sound mosaic: the picture develops, and
        // LibRaw's thumbnail code, which writes past its buffers on these
        // previews, never sees them (the preview is the plane's picture).
        {"preview-compression-zero.dng", ""},
        {"preview-larger-than-mosaic.dng", ""},
    };
    ZorpaTest::ForEachRegression(
        "tests/fileformat/regressions/raw", expected, [](const QString& path, const char* want) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            FileFormatLibRaw format;
            PixelPlane plane;
            ProfilePtr profile;
            MetaDataPtr meta(new Zorpa::Document::MetaData());
            QImage preview;
            const bool loaded = format.LoadPlane(&file, plane, profile, meta, &preview, nullptr);
            if (*want == '\0') {
                EXPECT_TRUE(loaded) << format.GetLastError().toStdString();
                EXPECT_FALSE(preview.isNull());
                return;
            }
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(format.GetLastError().startsWith(QLatin1String(want))) << format.GetLastError().toStdString();
        });
}

TEST(RawRegressions, GeneratedSeedsDevelopUpright)
{
    struct Case
    {
        const char* name;
        int w, h;
    };
    // The rotated file carries LibRaw flip 6: a quarter turn clockwise; the
    // tall pixels (aspect 0.5) double the height, as LibRaw's output does.
    const Case cases[] = {{"mosaic-rggb.dng", 48, 32},      {"mosaic-gbrg.dng", 48, 32},
                          {"mosaic-rotated.dng", 32, 48},   {"no-white-level.dng", 48, 32},
                          {"embedded-profile.dng", 48, 32}, {"tall-pixels.dng", 48, 64}};
    const QDir dir(ZorpaTest::SourceDir() + "/tests/fileformat/fuzz/seeds/raw");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        FileFormatLibRaw format;
        FileFormatBase::ImageInfo info;
        ASSERT_TRUE(format.GetImageInfo(&file, info));
        EXPECT_EQ(info.width, c.w);
        EXPECT_EQ(info.height, c.h);
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr));
        EXPECT_EQ(plane.Width(), c.w);
        EXPECT_EQ(plane.Height(), c.h);
        const std::vector<uint16_t> px = ReadPlane<uint16_t>(plane, {2, 3, 4, 13}, kType16);
        for (size_t i = 3; i < px.size(); i += 4)
            ASSERT_EQ(px[i], 65535);
    }
    // The rotated picture is the upright one turned: pixel (x, y) of the
    // upright 48 x 32 plane is pixel (31 - y, x) of the turned one.
    auto load = [&](const char* name) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        FileFormatLibRaw format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta;
        format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr);
        return plane;
    };
    const PixelPlane up = load("mosaic-rggb.dng"), turned = load("mosaic-rotated.dng");
    const std::vector<uint16_t> a = ReadPlane<uint16_t>(up, Rgb(), kType16);
    const std::vector<uint16_t> b = ReadPlane<uint16_t>(turned, Rgb(), kType16);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(a[(size_t(y) * 48 + size_t(x)) * 3 + size_t(k)],
                          b[(size_t(x) * 32 + size_t(31 - y)) * 3 + size_t(k)]);
}

TEST(RawRegressions, OneWalkDevelopmentEqualsTheStages)
{
    // Keeping the raw data forces the stage-by-stage path; without it the
    // colour stages run in one walk. Both must give the same pixels.
    const QDir seeds(ZorpaTest::SourceDir() + "/tests/fileformat/fuzz/seeds/raw");
    QStringList files;
    for (const QString& n : seeds.entryList(QDir::Files, QDir::Name))
        files << seeds.filePath(n);
    files << ZorpaTest::CorpusDir() + "/generated/raw/synthetic-bayer-rggb-12bit.dng";
    files << ZorpaTest::CorpusDir() + "/generated/raw/synthetic-linearraw-12bit.dng";
    const std::vector<int> rgba{2, 3, 4, 13};
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        std::vector<uint16_t> result[2];
        for (int option = 0; option < 2; ++option) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            FileFormatLibRaw format;
            format.OptionWord = option;
            PixelPlane plane;
            ProfilePtr profile;
            MetaDataPtr meta(new Zorpa::Document::MetaData());
            ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr));
            ASSERT_EQ(plane.GetCommonType(), kType16);
            result[option] = ReadPlane<uint16_t>(plane, rgba, kType16);
            EXPECT_EQ(meta->GetSection("/TMP/FILTER_Raw")->HasValue("rawData"), option == 1);
        }
        ASSERT_EQ(result[0].size(), result[1].size());
        size_t differ = 0;
        for (size_t i = 0; i < result[0].size(); ++i)
            differ += result[0][i] != result[1][i];
        EXPECT_EQ(differ, 0u);
    }
}

TEST(RawRegressions, EmbeddedProfileIsNotAttachedToTheSrgbPlane)
{
    const QString path = ZorpaTest::SourceDir() + "/tests/fileformat/fuzz/seeds/raw/embedded-profile.dng";
    {
        // LibRaw sees the camera's profile in the file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        LibRaw p(0);
        ASSERT_EQ(p.open_buffer(bytes.data(), size_t(bytes.size())), LIBRAW_SUCCESS);
        ASSERT_EQ(p.unpack(), LIBRAW_SUCCESS);
        EXPECT_GT(p.imgdata.color.profile_length, 0u);
        p.recycle();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    FileFormatLibRaw format;
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr));
    // The developed plane is sRGB: neither the plane nor the profile
    // argument carries the camera's profile.
    for (const ProfilePtr& p : {plane.Profile(), profile})
        if (p) {
            EXPECT_NE(p->Description(), QStringLiteral("Camera embedded profile"));
        }
}

TEST(RawRegressions, CancelledLoadSaysSo)
{
    QFile file(ZorpaTest::SourceDir() + "/tests/fileformat/fuzz/seeds/raw/mosaic-rggb.dng");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    FileFormatLibRaw format;
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    Zorpa::DataStorage::ProgressData progress;
    progress.SetCanceled(true);
    EXPECT_FALSE(format.LoadPlane(&file, plane, profile, meta, nullptr, &progress));
    EXPECT_EQ(format.GetLastError(), QStringLiteral("Canceled by user"));
    EXPECT_FALSE(meta->HasSection("/TMP/FILTER_Raw")); // nothing written on the way out
}
