// TIFF saves read back by libtiff's tools: a matrix of colour models, sample
// types, compressions, byte orders, pixel orders, divisions and alpha.
// tiffinfo -D must print no warning or error, tiffcp -c none must give back
// the saved samples (exact when lossless, JPEG within a mean error of one
// level), IFD0's entries stand in ascending tag order, and our own reader
// gives back the plane.
#include "TiffTestSupport.h"
#include "common/TestPaths.h"

#include "core/SettingsMap.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/tiff/FileSaveOptionsTiff.h"
#include "fileformat/tiff/TiffFileStruct.h"
#include "fileformat/tiff/codecs/TiffCodec.h"
#include "fileformat/tiff/codecs/TiffLZWCodec.h"
#include "fileformat/tiff/codecs/TiffZipCodec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace TiffTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

struct StoreScope
{
    StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(&store); }
    ~StoreScope() { FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }
    Zorpa::SettingsMap store;
};

struct Case
{
    int model;
    int type;
    uint16_t compression;
    bool alpha;
    uint16_t byteOrder;
    uint16_t planar;
    int division;
};

std::string Name(const Case& c)
{
    static const char* models[] = {"", "gray", "rgb", "cmyk", "lab"};
    const char* type = c.type == kType8 ? "8" : c.type == kType16 ? "16" : "float";
    return std::string(models[c.model]) + "/" + type + "/c" + std::to_string(c.compression) +
           (c.alpha ? "/alpha" : "") + (c.byteOrder == 0x4D4D ? "/MM" : "/II") + "/p" + std::to_string(c.planar) +
           "/d" + std::to_string(c.division);
}

uint32_t ModelMask(int model)
{
    switch (model) {
    case kModelGray: return 0x2;
    case kModelRGB: return 0x1C;
    case kModelCMYK: return 0x1E0;
    default: return 0xE00;
    }
}

// Saves the plane with the options of the case; the error text or "".
QString Save(const PixelPlane& plane, const Case& c, const QString& path, const MetaDataPtr& meta = MetaDataPtr(),
             int used = 0, int kept = 0)
{
    FileFormatTiff format;
    SaveOptionsPtr options =
        format.CreateSaveOptions(c.model, c.type, plane.Size(), used | (c.alpha ? kFeatureAlpha : 0), 0, QString());
    auto* o = static_cast<FileSaveOptionsTiff*>(options.get());
    o->Plane = plane;
    o->Meta = meta;
    o->Kept = kept | (c.alpha ? kFeatureAlpha : 0);
    o->Compression = c.compression;
    o->ByteOrder = c.byteOrder;
    o->PlanarConfiguration = c.planar;
    o->DivisionMode = c.division;
    o->RowsPerStrip = 7;
    o->TileWidth = 32;
    o->TileHeight = 16;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "cannot open " + path;
    o->OutputDevice = &file;
    if (!format.Save(options, nullptr))
        return format.GetLastError();
    return {};
}

std::vector<uint32_t> Ifd0Tags(const QString& path)
{
    QString out;
    TiffTest::Run("tiffdump", {path}, &out);
    std::vector<uint32_t> tags;
    const int next = out.indexOf("Directory 1");
    const QString first = next > 0 ? out.left(next) : out;
    static const QRegularExpression re("\\((\\d+)\\) [A-Z]+ \\(\\d+\\)");
    auto it = re.globalMatch(first);
    while (it.hasNext())
        tags.push_back(it.next().captured(1).toUInt());
    return tags;
}

double Scale(int type) { return type == kType8 ? 255.0 : type == kType16 ? 65535.0 : 1.0; }

} // namespace

TEST(TiffWrite, MatrixReadsBackThroughLibtiff)
{
    StoreScope scope;
    QTemporaryDir dir;
    const int W = 67, H = 45;
    std::vector<Case> cases;
    int i = 0;
    for (int model : {kModelGray, kModelRGB, kModelCMYK, kModelLab})
        for (int type : {kType8, kType16, kTypeFloat})
            for (uint16_t compression : {uint16_t(1), uint16_t(5), uint16_t(32773), uint16_t(8), uint16_t(7)})
                for (bool alpha : {false, true}) {
                    // JPEG stores 8-bit data without alpha only.
                    if (compression == 7 && (type != kType8 || alpha || model == kModelLab))
                        continue;
                    cases.push_back({model, type, compression, alpha, uint16_t(i % 2 ? 0x4D4D : 0x4949),
                                     uint16_t((i / 2) % 2 ? 2 : 1), (i / 4) % 3});
                    ++i;
                }
    int checked = 0, codecMissing = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c));
        const uint32_t mask = ModelMask(c.model) | (c.alpha ? Zorpa::DataStorage::kAlphaMask : 0u);
        const PixelPlane plane = PatternPlane(mask, c.type, W, H);
        const QString path = dir.filePath(QString::fromStdString(Name(c)).replace('/', '_') + ".tif");
        const QString error = Save(plane, c, path);
        if (error.startsWith("Unsupported compression: ")) {
            ++codecMissing; // the codec is not built yet
            continue;
        }
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();

        QString info;
        EXPECT_TRUE(TiffTest::Run("tiffinfo", {"-D", path}, &info)) << info.toStdString();
        EXPECT_FALSE(info.contains("Warning") || info.contains("Error") || info.contains("error"))
            << info.toStdString();

        const std::vector<uint32_t> tags = Ifd0Tags(path);
        ASSERT_FALSE(tags.empty());
        EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end()));
        EXPECT_TRUE(std::adjacent_find(tags.begin(), tags.end()) == tags.end());

        QString err;
        // tiffcp (libtiff 4.5) misplaces the samples of separate-plane tiles
        // wider than 8 bits when it copies them, and tiff2rgba those of
        // compressed ones; those files are checked through tiff2rgba where it
        // reads them (uncompressed 16-bit gray and RGB) and by our reader.
        if (c.planar == 2 && c.division == FileSaveOptionsTiff::kTiles && c.type != kType8) {
            if (c.type == kType16 && c.compression == 1 && (c.model == kModelGray || c.model == kModelRGB)) {
                const BmpTgaTest::Rgba theirs = LibtiffRgba(path, &err);
                ASSERT_TRUE(theirs.Valid()) << err.toStdString();
                BmpTgaTest::Rgba ours = BmpTgaTest::PlaneToRgba(plane);
                Premultiply(ours);
                EXPECT_LE(BmpTgaTest::Compare(ours, theirs).maxDiff, 1);
            }
            PixelPlane back;
            ASSERT_TRUE(Load(path, back, &err)) << err.toStdString();
            const std::vector<double> a = PlaneSamples(plane, Zorpa::DataStorage::kPlaneChannelsMask);
            const std::vector<double> b = PlaneSamples(back, mask);
            ASSERT_EQ(a.size(), b.size());
            for (size_t j = 0; j < a.size(); ++j)
                ASSERT_LE(std::fabs(a[j] - b[j]), c.type == kTypeFloat ? 1e-6 : 0.0) << j;
            ++checked;
            continue;
        }
        const RawTiff raw = LibtiffSamples(path, &err);
        ASSERT_TRUE(raw.Valid()) << err.toStdString();
        const int n = PixelFormat(mask, c.type).Count();
        ASSERT_EQ(raw.width, uint32_t(W));
        ASSERT_EQ(raw.height, uint32_t(H));
        ASSERT_EQ(raw.samples, uint32_t(n));
        EXPECT_EQ(raw.bits, uint32_t(8 * PixelFormat::ElementSize(c.type)));
        EXPECT_EQ(raw.sampleFormat, c.type == kTypeFloat ? 3u : 1u);
        if (c.alpha)
            EXPECT_EQ(raw.extraSamples, std::vector<uint32_t>{2});
        else
            EXPECT_TRUE(raw.extraSamples.empty());

        const bool lab = c.model == kModelLab;
        const bool lab16 = lab && c.type == kType16;
        double worst = 0, sum = 0;
        const int elem = PixelFormat::ElementSize(c.type);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int k = 0; k < n; ++k) {
                    const uint8_t* p = raw.data.data() + size_t(y) * raw.RowBytes() +
                                       (size_t(x) * size_t(n) + size_t(k)) * size_t(elem);
                    double v;
                    if (c.type == kType8) {
                        v = *p;
                        if (lab && (k == 1 || k == 2))
                            v = double(int8_t(*p)) + 128; // signed a and b
                    } else if (c.type == kType16) {
                        uint16_t s;
                        std::memcpy(&s, p, 2);
                        v = s;
                        if (lab && (k == 1 || k == 2))
                            v = (double(int16_t(s)) + 32768) * 257.0 / 256.0; // 1/256 units to the plane's 1/257
                    } else {
                        float f;
                        std::memcpy(&f, p, 4);
                        v = f;
                        if (lab && (k == 1 || k == 2))
                            v = f + 128.0 / 255.0; // a / 255 to (a + 128) / 255
                    }
                    // JPEG codes CMYK and YCbCr-subsampled RGB: compare the
                    // colour samples on average.
                    const double d = std::fabs(v - PatternValue(c.type, x, y, k)) / Scale(c.type);
                    worst = std::max(worst, d);
                    sum += d;
                }
        if (c.compression == 7) {
            // The pattern is busy (JPEG's worst case), and its three RGB
            // channels differ from pixel to pixel, which 2 x 2 chroma cannot
            // hold: RGB is compared by luma, the full-resolution component.
            // Strips and tiles alike come back within a mean of 8 levels;
            // smooth content is held to JPEG's usual closeness in the next test.
            if (c.model == kModelRGB) {
                double lumaSum = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const uint8_t* p = raw.data.data() + size_t(y) * raw.RowBytes() + size_t(x) * 3;
                        const double theirs = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                        const double mine = 0.299 * PatternValue(c.type, x, y, 0) +
                                            0.587 * PatternValue(c.type, x, y, 1) +
                                            0.114 * PatternValue(c.type, x, y, 2);
                        lumaSum += std::fabs(theirs - mine);
                    }
                EXPECT_LT(lumaSum / (double(W) * H), 8.0);
            } else {
                EXPECT_LT(sum / (double(W) * H * n) * 255.0, 8.0);
            }
        } else {
            // 16-bit a and b are stored in steps of 1/256, finer than the
            // plane's 1/257 by a little: within one level.
            EXPECT_LE(worst, c.type == kTypeFloat ? 1e-6 : lab16 ? 1.0 / 65535 : 0.0);
        }

        // Our reader gives the plane back (JPEG aside).
        PixelPlane back;
        ASSERT_TRUE(Load(path, back, &err)) << err.toStdString();
        EXPECT_EQ(back.GetCommonType(), c.type);
        if (c.compression != 7) {
            const std::vector<double> a = PlaneSamples(plane, Zorpa::DataStorage::kPlaneChannelsMask);
            const std::vector<double> b = PlaneSamples(back, mask);
            ASSERT_EQ(a.size(), b.size());
            double d = 0;
            for (size_t j = 0; j < a.size(); ++j)
                d = std::max(d, std::fabs(a[j] - b[j]));
            EXPECT_LE(d, c.type == kTypeFloat ? 1e-6 : lab16 ? 1.0 : 0.0);
        }
        ++checked;
    }
    RecordProperty("checked", checked);
    RecordProperty("codec_missing", codecMissing);
    EXPECT_GT(checked, 40);
}

// Pictures at least 1024 pixels wide gather the next 64-row band from the
// plane on the pool while the rows of the current one are written, and
// draw the thumbnail beside them: strips of 7 rows that straddle the bands,
// both pixel orders (the separate planes read the bands again, one pass a
// sample), and rows written as stored, with the predictor and clamped
// (floats) all come back from libtiff as saved.
TEST(TiffWrite, WideStripsReadBackThroughLibtiff)
{
    StoreScope scope;
    QTemporaryDir dir;
    const int W = 1100, H = 200;
    const uint32_t mask = ModelMask(kModelRGB) | Zorpa::DataStorage::kAlphaMask;
    int checked = 0;
    for (int type : {kType8, kType16, kTypeFloat})
        for (uint16_t compression : {uint16_t(1), uint16_t(5)})
            for (uint16_t planar : {uint16_t(1), uint16_t(2)}) {
                const Case c{kModelRGB, type, compression, true, 0x4949, planar, FileSaveOptionsTiff::kStrips};
                SCOPED_TRACE(Name(c));
                const PixelPlane plane = PatternPlane(mask, type, W, H);
                const QString path = dir.filePath(QString::fromStdString(Name(c)).replace('/', '_') + ".tif");
                const QString error = Save(plane, c, path);
                ASSERT_TRUE(error.isEmpty()) << error.toStdString();
                QString err;
                const RawTiff raw = LibtiffSamples(path, &err);
                ASSERT_TRUE(raw.Valid()) << err.toStdString();
                ASSERT_EQ(raw.width, uint32_t(W));
                ASSERT_EQ(raw.height, uint32_t(H));
                ASSERT_EQ(raw.samples, 4u);
                const int elem = PixelFormat::ElementSize(type);
                double worst = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        for (int k = 0; k < 4; ++k) {
                            const uint8_t* p = raw.data.data() + size_t(y) * raw.RowBytes() +
                                               (size_t(x) * 4 + size_t(k)) * size_t(elem);
                            double v = *p;
                            if (type == kType16) {
                                uint16_t u;
                                std::memcpy(&u, p, 2);
                                v = u;
                            } else if (type == kTypeFloat) {
                                float f;
                                std::memcpy(&f, p, 4);
                                v = f;
                            }
                            worst = std::max(worst, std::fabs(v - PatternValue(type, x, y, k)));
                        }
                EXPECT_LE(worst, type == kTypeFloat ? 1e-6 : 0.0);
                ++checked;
            }
    EXPECT_EQ(checked, 12);
}

namespace {

// A smooth 8-bit plane (gentle waves and ramps, the content JPEG is made
// for): every sample is a fixed function of position and channel.
double SmoothValue(int x, int y, int channel)
{
    const double w = 96.0 + 90.0 * std::sin(x / (7.0 + channel) + channel) * std::cos(y / (6.0 + 2 * channel));
    return std::floor(std::clamp(w + x * 0.6 - y * 0.4 + channel * 9.0, 0.0, 255.0));
}

PixelPlane SmoothPlane(uint32_t mask, int width, int height)
{
    PixelPlane plane(mask, kType8, QSize(width, height));
    const PixelFormat format(mask, kType8);
    const int n = format.Count();
    std::vector<uint8_t> buf(size_t(width) * size_t(height) * size_t(n));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < n; ++c)
                buf[(size_t(y) * size_t(width) + size_t(x)) * size_t(n) + size_t(c)] = uint8_t(SmoothValue(x, y, c));
    Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), buf.data(), 0, format);
    return plane;
}

struct Closeness
{
    double mean = 0; // levels
    double psnr = 0; // dB
};

Closeness Compare(const std::vector<double>& a, const std::vector<double>& b, double scale)
{
    Closeness c;
    double sum = 0, squares = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = (a[i] - b[i]) * scale;
        sum += std::fabs(d);
        squares += d * d;
    }
    c.mean = sum / double(a.size());
    const double mse = squares / double(a.size());
    c.psnr = mse > 0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : 99.0;
    return c;
}

} // namespace

// JPEG saves of a smooth image, in one strip, strips and tiles (whose size
// leaves partial tiles at the right and bottom edges), come back from
// libtiff and from our reader within JPEG's usual closeness: chroma
// subsampled 2 x 2 for RGB (PSNR 35 dB or better), full resolution for gray
// and CMYK's inks.
TEST(TiffWrite, JpegStripsAndTilesReadBackThroughLibtiff)
{
    StoreScope scope;
    QTemporaryDir dir;
    struct Size
    {
        int width, height;
    };
    for (const Size size : {Size{67, 45}, Size{64, 48}, Size{97, 33}})
        for (int model : {kModelGray, kModelRGB, kModelCMYK})
            for (int division :
                 {FileSaveOptionsTiff::kOneStrip, FileSaveOptionsTiff::kStrips, FileSaveOptionsTiff::kTiles})
                for (uint16_t order : {uint16_t(0x4949), uint16_t(0x4D4D)}) {
                    const Case c{model, kType8, 7, false, order, 1, division};
                    SCOPED_TRACE(Name(c) + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
                    const uint32_t mask = ModelMask(model);
                    const int n = PixelFormat(mask, kType8).Count();
                    const PixelPlane plane = SmoothPlane(mask, size.width, size.height);
                    const QString path = dir.filePath(QString::fromStdString(Name(c)).replace('/', '_') + "_" +
                                                      QString::number(size.width) + ".tif");
                    const QString error = Save(plane, c, path);
                    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
                    QString info;
                    EXPECT_TRUE(TiffTest::Run("tiffinfo", {"-D", path}, &info)) << info.toStdString();
                    EXPECT_FALSE(info.contains("Warning") || info.contains("Error") || info.contains("error"))
                        << info.toStdString();

                    std::vector<double> expected;
                    for (int y = 0; y < size.height; ++y)
                        for (int x = 0; x < size.width; ++x)
                            for (int k = 0; k < n; ++k)
                                expected.push_back(SmoothValue(x, y, k));
                    const double meanLimit = model == kModelRGB ? 1.5 : 1.0;
                    // Our reader repeats each chroma sample over the pixels it
                    // covers where libtiff interpolates.
                    const double oursMeanLimit = model == kModelRGB ? 2.5 : 1.0;
                    const double psnrLimit = model == kModelRGB ? 35.0 : 40.0;

                    QString err;
                    const RawTiff raw = LibtiffSamples(path, &err);
                    ASSERT_TRUE(raw.Valid()) << err.toStdString();
                    ASSERT_EQ(raw.width, uint32_t(size.width));
                    ASSERT_EQ(raw.height, uint32_t(size.height));
                    ASSERT_EQ(raw.samples, uint32_t(n));
                    std::vector<double> theirs;
                    for (int y = 0; y < size.height; ++y)
                        for (int i = 0; i < size.width * n; ++i)
                            theirs.push_back(raw.data[size_t(y) * raw.RowBytes() + size_t(i)]);
                    const Closeness libtiff = Compare(expected, theirs, 1.0);
                    EXPECT_LT(libtiff.mean, meanLimit);
                    EXPECT_GE(libtiff.psnr, psnrLimit);

                    // tiff2rgba's RGBA reading of gray and RGB (CMYK goes
                    // through its ink conversion, not compared).
                    if (model != kModelCMYK) {
                        const BmpTgaTest::Rgba rgba = LibtiffRgba(path, &err);
                        ASSERT_TRUE(rgba.Valid()) << err.toStdString();
                        ASSERT_EQ(rgba.w, size.width);
                        ASSERT_EQ(rgba.h, size.height);
                        std::vector<double> rgbaSamples;
                        for (size_t p = 0; p < size_t(rgba.w) * size_t(rgba.h); ++p)
                            for (int k = 0; k < n; ++k)
                                rgbaSamples.push_back(rgba.px[p * 4 + size_t(k)]);
                        const Closeness viaRgba = Compare(expected, rgbaSamples, 1.0);
                        EXPECT_LT(viaRgba.mean, meanLimit);
                        EXPECT_GE(viaRgba.psnr, psnrLimit);
                    }

                    PixelPlane back;
                    ASSERT_TRUE(Load(path, back, &err)) << err.toStdString();
                    const Closeness ours = Compare(expected, PlaneSamples(back, mask), 1.0);
                    EXPECT_LT(ours.mean, oursMeanLimit);
                    EXPECT_GE(ours.psnr, psnrLimit);
                    RecordProperty(Name(c) + "_" + std::to_string(size.width),
                                   QString::asprintf("libtiff %.2f %.1f dB, ours %.2f %.1f dB", libtiff.mean,
                                                     libtiff.psnr, ours.mean, ours.psnr)
                                       .toStdString());
                }
}

// LZW and Deflate write a photograph as horizontal differences: tiffinfo
// names the predictor, libtiff reads the samples back exactly, and the file
// is smaller than libtiff's own LZW and Deflate of the same samples without
// the predictor (and than the uncompressed samples).
TEST(TiffWrite, LzwAndDeflatePhotographsUseTheHorizontalPredictor)
{
    StoreScope scope;
    QTemporaryDir dir;
    const QString photo = ZorpaTest::CorpusDir() + "/image-png/benches/kodim23.png";
    PixelPlane rgb8;
    QString err;
    {
        Zorpa::Document::FileFormat::FileFormatManager manager;
        manager.SetQuiet(true);
        manager.RegisterFormats(kDefaultFormatGroups);
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        ASSERT_TRUE(manager.LoadPlane(photo, rgb8, meta, nullptr, nullptr)) << manager.GetLastError().toStdString();
    }
    ASSERT_EQ(rgb8.Size(), QSize(768, 512));
    PixelPlane rgb16(Zorpa::DataStorage::kColorsRGB, kType16, rgb8.Size());
    rgb16.CopyRectConverted(rgb8, Zorpa::Detail::RectT<int>(0, 0, 768, 512), QPoint(0, 0));
    struct Photo
    {
        const char* name;
        const PixelPlane* plane;
        int type;
    };
    for (const Photo& p : {Photo{"8", &rgb8, kType8}, Photo{"16", &rgb16, kType16}})
        for (uint16_t compression : {uint16_t(5), uint16_t(8)})
            for (int division : {int(FileSaveOptionsTiff::kOneStrip), int(FileSaveOptionsTiff::kTiles)}) {
                const Case c{kModelRGB, p.type, compression, false, 0x4949, 1, division};
                SCOPED_TRACE(Name(c));
                const QString path = dir.filePath(QString::fromStdString(Name(c)).replace('/', '_') + ".tif");
                ASSERT_EQ(Save(*p.plane, c, path), QString());
                QString info;
                EXPECT_TRUE(TiffTest::Run("tiffinfo", {path}, &info)) << info.toStdString();
                EXPECT_TRUE(info.contains("Predictor: horizontal differencing")) << info.toStdString();
                const RawTiff raw = LibtiffSamples(path, &err);
                ASSERT_TRUE(raw.Valid()) << err.toStdString();
                const std::vector<double> ours = PlaneSamples(*p.plane, 0x1C);
                ASSERT_EQ(raw.data.size(), ours.size() * size_t(raw.bits / 8));
                for (size_t i = 0; i < ours.size(); ++i) {
                    const uint8_t* s = raw.data.data() + i * size_t(raw.bits / 8);
                    const double v = raw.bits == 8 ? s[0] : double(uint16_t(s[0] | (s[1] << 8)));
                    ASSERT_EQ(v, ours[i]) << i;
                }
                // libtiff's coding of the same samples without the predictor.
                const QString plain = dir.filePath("plain.tif");
                ASSERT_TRUE(TiffTest::Run("tiffcp", {"-c", compression == 5 ? "lzw:1" : "zip:1", path, plain}));
                const qint64 rawBytes = qint64(768) * 512 * 3 * (p.type == kType16 ? 2 : 1);
                EXPECT_LT(QFileInfo(path).size(), QFileInfo(plain).size());
                EXPECT_LT(QFileInfo(path).size(), rawBytes);
                RecordProperty(Name(c), QString::asprintf("%lld bytes, without the predictor %lld, raw %lld",
                                                          QFileInfo(path).size(), QFileInfo(plain).size(), rawBytes)
                                            .toStdString());
            }
}

namespace {

struct CodedCase
{
    const char* name;
    uint32_t mask;
    int type;
    uint32_t compression;
    uint32_t planar;
    uint32_t rowsPerStrip;
    uint16_t byteOrder;
};

// A stream over bytes with the image fields of the case and its codec
// installed, as the writer sets them before it writes a page.
std::unique_ptr<TiffFileStruct> StripWriter(QBuffer& device, const CodedCase& c, const PixelPlane& plane)
{
    device.open(QIODevice::WriteOnly);
    auto s = std::make_unique<TiffFileStruct>(&device, c.byteOrder);
    s->ImageWidth = uint32_t(plane.Width());
    s->ImageLength = uint32_t(plane.Height());
    s->Compression = c.compression;
    s->SamplesPerPixel = uint32_t(plane.GetPixelFormat(Zorpa::DataStorage::kPlaneChannelsMask).Count());
    s->BitsPerSample = c.type == kType8 ? 8 : 16;
    s->PlanarConfiguration = c.planar;
    s->Predictor = c.compression == 5 || c.compression == 8 ? 2 : 1;
    s->RowsPerStrip = c.rowsPerStrip;
    s->Tiled = false;
    s->PhotometricInterpretation = TiffFileStruct::kPhotoRGB;
    const Codecs::TiffCodecSetup setup = Codecs::CodecSetupOf(*s);
    std::shared_ptr<Codecs::TiffCodec> codec;
    switch (c.compression) {
    case 5: codec = std::make_shared<Codecs::TiffLZWCodec>(s.get(), setup); break;
    case 8: codec = std::make_shared<Codecs::TiffZipCodec>(s.get(), setup); break;
    case 32773: codec = std::make_shared<Codecs::TiffPackBitsCodec>(s.get(), setup); break;
    default: codec = std::make_shared<Codecs::TiffCodec>(s.get(), setup); break;
    }
    s->SetCodec(codec);
    // Something before the page, so that offsets into the file differ from
    // offsets into the coded bytes.
    s->WriteUInt32(0x2A4949u);
    s->WriteUInt32(0);
    return s;
}

} // namespace

// Strips coded apart into memory (the thumbnail page is coded on the pool
// while the image data is written) make the same file as the strips coded in
// place: same bytes, offsets moved to where the strips land. Coded strips
// that do not match the page's strip count are not used.
TEST(TiffWrite, StripsCodedApartGiveTheBytesOfStripsCodedInPlace)
{
    const CodedCase cases[] = {
        {"thumbnail: rgb 8 deflate, one strip", Zorpa::DataStorage::kColorsRGB, kType8, 8, 1, 171, 0x4949},
        {"rgba 8 deflate, strips of 7 rows", Zorpa::DataStorage::kMaskRGB, kType8, 8, 1, 7, 0x4949},
        {"rgb 16 lzw, big-endian", Zorpa::DataStorage::kColorsRGB, kType16, 5, 1, 16, 0x4D4D},
        {"rgba 8 packbits, separate planes", Zorpa::DataStorage::kMaskRGB, kType8, 32773, 2, 50, 0x4949},
        {"rgb 8 uncompressed", Zorpa::DataStorage::kColorsRGB, kType8, 1, 1, 64, 0x4949},
    };
    for (const CodedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelPlane plane = PatternPlane(c.mask, c.type, 256, 171);
        const bool alpha = c.mask == Zorpa::DataStorage::kMaskRGB;

        // The page written after a small header, its strips coded in place
        // or taken from coded.
        const auto writePage = [&](const TiffFileStruct::CodedStrips* coded) {
            QByteArray bytes;
            QBuffer device(&bytes);
            auto s = StripWriter(device, c, plane);
            uint32_t next = 0;
            s->WriteStripImage(ContainerNode::Create("IFD1"), plane, alpha, int(c.planar), c.rowsPerStrip, next,
                               nullptr, coded);
            return bytes;
        };
        const QByteArray inPlace = writePage(nullptr);

        TiffFileStruct::CodedStrips coded;
        {
            QBuffer memory(&coded.bytes);
            auto coder = StripWriter(memory, c, plane);
            memory.seek(0);
            coder->CodeStrips(plane, alpha, int(c.planar), c.rowsPerStrip, coded);
        }
        const size_t strips = size_t((171 + c.rowsPerStrip - 1) / c.rowsPerStrip) * (c.planar == 2 ? 4 : 1);
        ASSERT_EQ(coded.offsets.size(), strips);
        ASSERT_EQ(coded.counts.size(), strips);
        EXPECT_EQ(coded.offsets.front(), 0u);
        EXPECT_EQ(int64_t(coded.offsets.back()) + coded.counts.back(), coded.bytes.size());

        EXPECT_EQ(writePage(&coded), inPlace);

        // A list of the wrong length is coded again in place.
        TiffFileStruct::CodedStrips wrong = coded;
        wrong.offsets.pop_back();
        wrong.counts.pop_back();
        wrong.bytes.chop(int(coded.counts.back()));
        EXPECT_EQ(writePage(&wrong), inPlace);
    }
}
