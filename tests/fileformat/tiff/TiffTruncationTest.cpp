// Truncation sweep: our saves in every compression and layout, and corpus
// files, cut at many lengths. Each cut file loads or fails with an error
// text through every entry point of the format, quickly; a cut that loads
// either says that its data ends early (the load hint IncompleteData) or
// lost nothing of the picture.
#include "TiffTestSupport.h"

#include "common/TestPaths.h"
#include "core/SettingsMap.h"
#include "document/MetaData.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/tiff/FileSaveOptionsTiff.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace TiffTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

QByteArray SaveToBytes(const PixelPlane& plane, int model, int type, uint16_t compression, uint16_t planar,
                       int division)
{
    Zorpa::SettingsMap store;
    FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    QByteArray bytes;
    {
        FileFormatTiff format;
        SaveOptionsPtr options = format.CreateSaveOptions(model, type, plane.Size(), kFeatureAlpha, 0, QString());
        auto* o = static_cast<FileSaveOptionsTiff*>(options.get());
        o->Plane = plane;
        o->Kept = kFeatureAlpha;
        o->Compression = compression;
        o->PlanarConfiguration = planar;
        o->DivisionMode = division;
        o->RowsPerStrip = 5;
        o->TileWidth = o->TileHeight = 16;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        o->OutputDevice = &buffer;
        if (!format.Save(options, nullptr))
            bytes.clear();
    }
    FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
    return bytes;
}

} // namespace

TEST(TiffTruncation, CutFilesLoadOrFailWithAText)
{
    std::vector<std::pair<std::string, QByteArray>> files;
    const PixelPlane rgba = PatternPlane(Zorpa::DataStorage::kMaskRGB, kType8, 37, 23);
    const PixelPlane gray16 = PatternPlane(Zorpa::DataStorage::kColorsGray, kType16, 37, 23);
    const PixelPlane cmykF = PatternPlane(Zorpa::DataStorage::kColorsCMYK, kTypeFloat, 37, 23);
    // Several bands of plane tile rows: the reader's writes of earlier bands
    // are still running when a cut ends the data.
    const PixelPlane tall = PatternPlane(Zorpa::DataStorage::kMaskRGB, kType8, 21, 300);
    const PixelPlane tall16 = PatternPlane(Zorpa::DataStorage::kColorsRGB, kType16, 19, 260);
    for (uint16_t c : {uint16_t(1), uint16_t(5), uint16_t(8), uint16_t(32773)}) {
        files.push_back({"tall rgba c" + std::to_string(c), SaveToBytes(tall, kModelRGB, kType8, c, 1, 1)});
        files.push_back({"tall rgb16 c" + std::to_string(c), SaveToBytes(tall16, kModelRGB, kType16, c, 1, 1)});
        files.push_back({"rgba c" + std::to_string(c), SaveToBytes(rgba, kModelRGB, kType8, c, 1, 1)});
        files.push_back({"gray16 tiles c" + std::to_string(c), SaveToBytes(gray16, kModelGray, kType16, c, 1, 2)});
        files.push_back(
            {"cmyk float planar c" + std::to_string(c), SaveToBytes(cmykF, kModelCMYK, kTypeFloat, c, 2, 1)});
    }
    // Whole, the tall files read back as saved.
    for (const auto& [name, bytes] : files) {
        if (name.rfind("tall", 0) != 0 || bytes.isEmpty())
            continue;
        SCOPED_TRACE(name);
        const PixelPlane& source = name.find("16") != std::string::npos ? tall16 : tall;
        PixelPlane back;
        QString err;
        ASSERT_TRUE(LoadBytes(bytes, back, &err)) << err.toStdString();
        const uint32_t mask = source.GetChannelMask(Zorpa::DataStorage::kAllChannelsMask);
        EXPECT_EQ(PlaneSamples(back, mask), PlaneSamples(source, mask));
    }
    for (const char* name : {"libtiff/rgb-3c-16b.tiff", "libtiff/palette-1c-4b.tiff", "libtiff/quad-lzw-compat.tiff",
                             "image-tiff/libtiffpic/depth/flower-rgb-planar-12.tif",
                             "libtiff/minisblack-2c-8b-alpha.tiff", "libtiff/testfax4.tiff"}) {
        QFile f(ZorpaTest::CorpusDir() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        files.push_back({name, f.readAll()});
    }
    // A load of bytes with its load hints: whether it read, and whether the
    // hint IncompleteData says that the data ends early.
    struct Read
    {
        bool ok = false;
        bool incomplete = false;
        QString error;
        PixelPlane plane;
    };
    const auto read = [](const QByteArray& bytes) {
        Read r;
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        FileFormatTiff format;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        r.ok = format.LoadPlane(&buffer, r.plane, profile, meta, nullptr, nullptr);
        r.error = format.GetLastError();
        const auto& hints = meta->GetSection("/TMP/FileHints");
        r.incomplete = r.ok && hints && hints->GetValue(kIncompleteDataKey).toBool();
        return r;
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        if (bytes.isEmpty())
            continue; // a codec the build lacks
        // A cut that reads must say that its data ends early, unless it
        // lost nothing of the picture (a cut in text after every tag the
        // picture needs): the same samples as the whole file's.
        const Read whole = read(bytes);
        ASSERT_TRUE(whole.ok) << whole.error.toStdString();
        EXPECT_FALSE(whole.incomplete);
        const uint32_t all = whole.plane.GetChannelMask(Zorpa::DataStorage::kAllChannelsMask);
        const std::vector<double> wholeSamples = PlaneSamples(whole.plane, all);
        std::vector<int> cuts;
        for (int n = 0; n < 24; ++n)
            cuts.push_back(n);
        for (int k = 1; k < 40; ++k)
            cuts.push_back(int(int64_t(bytes.size()) * k / 40));
        // The last bytes: the end of the last block, or the directory's
        // values after it.
        for (int n = 1; n <= 32 && n < bytes.size(); ++n)
            cuts.push_back(bytes.size() - n);
        for (int cut : cuts) {
            const QByteArray part = bytes.left(cut);
            PixelPlane plane;
            QString err;
            if (!LoadBytes(part, plane, &err)) {
                EXPECT_FALSE(err.isEmpty()) << cut;
            }
            const Read r = read(part);
            if (r.ok && !r.incomplete) {
                EXPECT_EQ(r.plane.GetChannelMask(Zorpa::DataStorage::kAllChannelsMask), all) << "cut at " << cut;
                EXPECT_TRUE(PlaneSamples(r.plane, all) == wholeSamples) << "cut at " << cut << " read as whole";
            }
            QByteArray copy = part;
            QBuffer buffer(&copy);
            FileFormatTiff format;
            FileFormatBase::ImageInfo info;
            format.GetImageInfo(&buffer, info);
            format.GetThumbnailSizes(&buffer);
            QImage thumb;
            format.LoadThumbnail(&buffer, thumb, 16, nullptr);
        }
    }
}
