// Reduced loads: thumbnails and previews decode every f-th row and pixel in
// the same pass as the full image; interlaced files are read only as far as
// the passes that hold those pixels, plain files only down to the last row
// used. The reduced planes must equal the full load subsampled, plain and
// interlaced alike.
#include "PngTestSupport.h"

#include "document/MetaData.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/PngFileStruct.h"
#include "fileformat/png/PngRowFilters.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace PngTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

Rgba Subsample(const Rgba& full, int f)
{
    Rgba r;
    r.w = (full.w + f - 1) / f;
    r.h = (full.h + f - 1) / f;
    r.maxval = full.maxval;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            for (int c = 0; c < 4; ++c)
                r.px.push_back(full.px[(size_t(y) * f * size_t(full.w) + size_t(x) * f) * 4 + size_t(c)]);
    return r;
}

// Reads with a PngFileStruct directly, as the format's loads do.
bool ReadReduced(const QByteArray& png, int factor, PixelPlane& plane, QString* error = nullptr)
{
    QByteArray copy = png;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        PngFileStruct s(&buffer);
        s.ReadChunkIndex();
        s.ReadImage(plane, factor, nullptr);
        return true;
    } catch (const FileFormatError& e) {
        if (error)
            *error = e.Message();
        return false;
    }
}

} // namespace

TEST(PngReducedLoads, EveryFactorEqualsTheFullLoadSubsampled)
{
    for (bool interlaced : {false, true})
        for (bool sixteen : {false, true}) {
            SCOPED_TRACE(testing::Message() << (interlaced ? "interlaced " : "plain ") << (sixteen ? 16 : 8));
            const PixelPlane source = MakePlane(83, 61, false, true, sixteen, 17);
            SaveSettings s;
            s.bitDepth = sixteen ? 16 : 8;
            s.interlaced = interlaced;
            QByteArray png;
            ASSERT_TRUE(SaveBytes(source, s, png));
            const Rgba full = PlaneToRgba(source);
            for (int f : {1, 2, 4, 8}) {
                PixelPlane plane;
                QString error;
                ASSERT_TRUE(ReadReduced(png, f, plane, &error)) << error.toStdString();
                EXPECT_EQ(Differ(PlaneToRgba(plane), Subsample(full, f)), "") << "factor " << f;
            }
            // The preview is made in the same pass as the full image.
            QByteArray copy = png;
            QBuffer buffer(&copy);
            buffer.open(QIODevice::ReadOnly);
            PngFileStruct st(&buffer);
            st.ReadChunkIndex();
            PixelPlane plane, preview;
            st.ReadImageWithPreview(plane, preview, 20, nullptr);
            EXPECT_EQ(Differ(PlaneToRgba(plane), full), "");
            // 83 / 4 is not below 20, 83 / 8 and 61 / 8 are: a factor of 4.
            EXPECT_EQ(Differ(PlaneToRgba(preview), Subsample(full, 4)), "");
        }
}

TEST(PngReducedLoads, OnlyTheNeededDataIsRead)
{
    // A grey interlaced image whose stream holds pass 1 only, ended by a
    // sync flush: factor 8 needs nothing more; a full load runs out.
    const uint32_t w = 20, h = 19;
    QByteArray pass1;
    for (uint32_t r = 0; r < PngFilters::PassRows(0, h); ++r) {
        pass1.append('\0');
        for (uint32_t c = 0; c < PngFilters::PassColumns(0, w); ++c)
            pass1.append(char(r * 10 + c));
    }
    const QByteArray interlaced =
        BuildPng({{"IHDR", Ihdr(w, h, 8, 0, 1)}, {"IDAT", Zlib(pass1, false, false)}, {"IEND", {}}});
    PixelPlane plane;
    QString error;
    ASSERT_TRUE(ReadReduced(interlaced, 8, plane, &error)) << error.toStdString();
    const Rgba r = PlaneToRgba(plane);
    ASSERT_EQ(r.w, 3);
    ASSERT_EQ(r.h, 3);
    EXPECT_EQ(r.px[(1 * 3 + 2) * 4], 12u);
    EXPECT_FALSE(ReadReduced(interlaced, 1, plane, &error));
    EXPECT_EQ(error, QStringLiteral("Image data ends early!"));

    // A plain image of height 10 at factor 4 uses rows 0, 4 and 8; row 9 is
    // never read.
    QByteArray rows;
    for (int y = 0; y < 9; ++y)
        rows.append('\0').append(QByteArray(6, char(y * 20)));
    const QByteArray plain = BuildPng({{"IHDR", Ihdr(6, 10, 8, 0)}, {"IDAT", Zlib(rows, false, false)}, {"IEND", {}}});
    ASSERT_TRUE(ReadReduced(plain, 4, plane, &error)) << error.toStdString();
    const Rgba p = PlaneToRgba(plane);
    ASSERT_EQ(p.h, 3);
    EXPECT_EQ(p.px[0], 0u);
    EXPECT_EQ(p.px[size_t(p.w) * 4], 80u);
    EXPECT_EQ(p.px[size_t(p.w) * 2 * 4], 160u);
    EXPECT_FALSE(ReadReduced(plain, 1, plane, &error));
}

TEST(PngReducedLoads, ReductionFactorsPreviewsAndThumbnails)
{
    struct Row
    {
        uint32_t w, h;
        int side, factor;
    };
    const Row rows[] = {{4000, 3000, 512, 4}, {1000, 600, 256, 2}, {300, 200, 256, 1},
                        {8000, 10, 256, 8},   {511, 511, 512, 1},  {1024, 1, 512, 2}};
    for (const Row& r : rows)
        EXPECT_EQ(PngFileStruct::ReductionFactor(r.w, r.h, r.side), r.factor) << r.w << "x" << r.h << " " << r.side;

    const PixelPlane source = MakePlane(600, 300, false, false, false, 3);
    QByteArray png;
    ASSERT_TRUE(SaveBytes(source, SaveSettings(), png));
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    FileFormatPNG format;
    QImage thumb;
    ASSERT_TRUE(format.LoadThumbnail(&buffer, thumb, 100, nullptr));
    EXPECT_EQ(std::max(thumb.width(), thumb.height()), 100);
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    QImage preview;
    ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr));
    EXPECT_EQ(plane.Width(), 600);
    EXPECT_LE(std::max(preview.width(), preview.height()), 256);
    EXPECT_GE(std::max(preview.width(), preview.height()), 150);
    FileFormatBase::ImageInfo info;
    ASSERT_TRUE(format.GetImageInfo(&buffer, info));
    EXPECT_EQ(info.width, 600);
    EXPECT_EQ(info.bitsPerSample, 8);
    EXPECT_EQ(info.samplesPerPixel, 3);
    EXPECT_EQ(info.colorModel, kModelRGB);
    EXPECT_EQ(format.GetThumbnailSizes(&buffer), QList<QSize>{QSize(600, 300)});
    MetaDataPtr none;
    EXPECT_FALSE(format.LoadMetaInfo(&buffer, none));
    MetaDataPtr some(new Zorpa::Document::MetaData());
    EXPECT_TRUE(format.LoadMetaInfo(&buffer, some));
    EXPECT_FALSE(some->HasSection("/TMP/FileHints") && some->GetSection("/TMP/FileHints")->HasValue("MissingProfile"));
}
