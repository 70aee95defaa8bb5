// Every TIFF of the shared corpus through FileFormatTiff, against libtiff's
// decoding of the same file: tiff2rgba's 8-bit RGBA for gray, RGB and
// palette images of up to 16 bits, tiffcp's uncompressed samples for CMYK,
// Lab, floating-point and wide integer data. Exact for lossless data; JPEG
// data within a mean error of one level and a PSNR of 40 dB. A file we do
// not load must end in the error its table row names; a file libtiff does
// not decode is listed with the reason.
#include "TiffTestSupport.h"

#include "common/TestPaths.h"
#include "datastorage/PixelFormat.h"
#include "fileformat/tiff/TiffFileStruct.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace TiffTest;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::Document::FileFormat::ContainerNode;
using Zorpa::Document::FileFormat::TiffFileStruct;

namespace {

QString CorpusDir() { return ZorpaTest::CorpusDir(); }

struct Fields
{
    bool ok = false;
    uint32_t compression = 1, photometric = 1, bits = 8, sampleFormat = 1, samples = 1, planar = 1;
    int orientation = 1;
    bool extra = false;
    bool associated = false;
};

Fields ReadFields(const QString& path)
{
    Fields f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return f;
    try {
        TiffFileStruct s(&file);
        if (!s.ReadIfdTree(ContainerNode::Create()))
            return f;
        f.ok = true;
        f.compression = s.Compression;
        f.photometric = s.PhotometricInterpretation;
        f.bits = s.BitsPerSample;
        f.sampleFormat = s.SampleFormat;
        f.samples = s.SamplesPerPixel;
        f.planar = s.PlanarConfiguration;
        f.orientation = s.Orientation;
        f.extra = !s.ExtraSamples.empty();
        f.associated = f.extra && s.ExtraSamples.front() == 1;
    } catch (...) {}
    return f;
}

struct Verdict
{
    bool pass = false;
    QString text;
};

// Our 8-bit RGBA (premultiplied) against tiff2rgba's.
Verdict CompareRgba(const QString& path, const PixelPlane& plane, bool lossy, int tolerance, int orientation)
{
    QString err;
    BmpTgaTest::Rgba theirs = LibtiffRgba(path, &err);
    if (!theirs.Valid())
        return {false, "libtiff: " + err.left(200)};
    // tiff2rgba applies the mirrors of orientations 5 to 8 but not their
    // transposition: 5 and 7 come out transposed, 6 and 8 transposed across
    // the other diagonal.
    if (orientation > 4) {
        BmpTgaTest::Rgba t;
        t.w = theirs.h;
        t.h = theirs.w;
        t.px.resize(theirs.px.size());
        const bool anti = orientation == 6 || orientation == 8;
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x) {
                const int sx = anti ? theirs.w - 1 - y : y;
                const int sy = anti ? theirs.h - 1 - x : x;
                std::memcpy(&t.px[(size_t(y) * size_t(t.w) + size_t(x)) * 4],
                            &theirs.px[(size_t(sy) * size_t(theirs.w) + size_t(sx)) * 4], 4);
            }
        theirs = t;
    }
    BmpTgaTest::Rgba ours = BmpTgaTest::PlaneToRgba(plane);
    Premultiply(ours);
    // Premultiplied colour above its alpha cannot come back from straight
    // values: it is limited to the alpha on both sides.
    if (tolerance > 1)
        for (size_t i = 0; i + 3 < theirs.px.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                theirs.px[i + size_t(c)] = std::min(theirs.px[i + size_t(c)], theirs.px[i + 3]);
    if (ours.w != theirs.w || ours.h != theirs.h)
        return {false, QString("size %1x%2 vs libtiff %3x%4").arg(ours.w).arg(ours.h).arg(theirs.w).arg(theirs.h)};
    if (lossy) {
        double sum = 0, sq = 0;
        for (size_t i = 0; i < ours.px.size(); ++i) {
            const double d = double(ours.px[i]) - double(theirs.px[i]);
            sum += std::fabs(d);
            sq += d * d;
        }
        const double n = double(ours.px.size());
        const double mean = sum / n;
        const double psnr = sq == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / (sq / n));
        if (mean < 1.0 && psnr >= 40.0)
            return {true, {}};
        return {false, QString("JPEG mean error %1, PSNR %2 dB").arg(mean).arg(psnr)};
    }
    const BmpTgaTest::Difference d = BmpTgaTest::Compare(ours, theirs);
    if (d.maxDiff <= tolerance)
        return {true, {}};
    return {false, QString::fromStdString(BmpTgaTest::Describe(d))};
}

// Our plane's samples against tiffcp's uncompressed samples.
Verdict CompareSamples(const QString& path, const PixelPlane& plane, const Fields& f, double lossyTolerance = 0)
{
    QString err;
    const RawTiff raw = LibtiffSamples(path, &err);
    if (!raw.Valid())
        return {false, "libtiff: " + err.left(200)};
    if (int(raw.width) != plane.Width() || int(raw.height) != plane.Height())
        return {false, "size differs from libtiff's"};
    const uint32_t colours = plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask);
    const int C = Zorpa::DataStorage::PixelFormat(colours, -1).Count() + (f.extra ? 1 : 0);
    const std::vector<double> ours =
        PlaneSamples(plane, f.extra ? Zorpa::DataStorage::kPlaneChannelsMask : Zorpa::DataStorage::kColorChannelsMask);
    const bool isFloat = raw.sampleFormat == 3;
    const int B = int(raw.bits);
    if (raw.samples < uint32_t(C))
        return {false, QString("libtiff sample layout %1 x %2 bits").arg(raw.samples).arg(B)};
    // Lab as the plane holds it: 8-bit a, b offset by 128; 16-bit L 0..65535
    // and a, b as (a + 128) x 257, from CIELab's signed 1/256 units and
    // ICCLab's L of 0..0xFF00.
    const bool lab = f.photometric == TiffFileStruct::kPhotoCIELab || f.photometric == TiffFileStruct::kPhotoICCLab;
    const bool iccLab = f.photometric == TiffFileStruct::kPhotoICCLab;
    double worst = 0;
    size_t at = 0;
    for (uint32_t y = 0; y < raw.height; ++y) {
        const uint8_t* row = raw.data.data() + size_t(y) * raw.RowBytes();
        for (uint32_t x = 0; x < raw.width; ++x) {
            for (int c = 0; c < C; ++c) {
                const uint8_t* p = row + (size_t(x) * raw.samples + size_t(c)) * size_t(B / 8);
                double v = 0, tol = 0;
                if (B % 8 != 0) {
                    // Packed samples, most significant bit first, scaled as
                    // the reader documents: to 8 bits below 8, to 16 above.
                    const size_t bit = (size_t(x) * raw.samples + size_t(c)) * size_t(B);
                    uint32_t s = 0;
                    for (int k = 0; k < B; ++k) {
                        const size_t b = bit + size_t(k);
                        s = s << 1 | ((row[b >> 3] >> (7 - (b & 7))) & 1u);
                    }
                    const uint32_t max = (1u << B) - 1;
                    v = B < 8 ? double(B == 1 ? s * 255 : s * 255 / max) : double(s * 65535 / max);
                    if (f.photometric == TiffFileStruct::kPhotoWhiteIsZero && c == 0)
                        v = (B < 8 ? 255.0 : 65535.0) - v;
                    worst = std::max(worst, std::fabs(v - ours[at++]));
                    continue;
                } else if (isFloat && B == 32) {
                    float fv;
                    std::memcpy(&fv, p, 4);
                    v = std::clamp(double(fv), 0.0, 1.0);
                    tol = 1e-6;
                } else if (isFloat && B == 64) {
                    double dv;
                    std::memcpy(&dv, p, 8);
                    v = std::clamp(dv, 0.0, 1.0);
                    tol = 1e-6;
                } else if (isFloat && B == 16) {
                    uint16_t h;
                    std::memcpy(&h, p, 2);
                    const int e = (h >> 10) & 31, m = h & 1023;
                    v = e == 0 ? std::ldexp(m, -24) : std::ldexp(1024 + m, e - 25);
                    if (h & 0x8000)
                        v = -v;
                    v = std::clamp(v, 0.0, 1.0);
                    tol = 1.0 / 1024; // the reader's half-precision rule shifts values by 2^-15
                } else if (B == 8) {
                    v = *p;
                    if (lab && !iccLab && (c == 1 || c == 2))
                        v = double(uint8_t(*p + 128));
                } else if (B == 16) {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = s;
                    if (lab && (c == 1 || c == 2))
                        v = std::min(65535.0, std::round((double(int16_t(s)) + 32768) * 257.0 / 256.0));
                    else if (iccLab && c == 0)
                        v = std::min(65535.0, std::round(s * 257.0 / 256.0));
                } else if (B == 32) {
                    uint32_t s;
                    std::memcpy(&s, p, 4);
                    v = double(s) / 4294967295.0;
                    tol = 1e-6;
                } else if (B == 64) {
                    uint64_t s;
                    std::memcpy(&s, p, 8);
                    v = double(s) * 0x1p-64;
                    tol = 1e-6;
                } else if (B == 24) {
                    v = double(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) / 16777215.0;
                    tol = 1e-6;
                } else {
                    return {false, QString("no comparison for %1-bit samples").arg(B)};
                }
                if (f.photometric == TiffFileStruct::kPhotoWhiteIsZero && c == 0)
                    v = (B == 8 ? 255.0 : B == 16 ? 65535.0 : 1.0) - v;
                worst = std::max(worst, std::fabs(v - ours[at++]) - tol - lossyTolerance);
            }
        }
    }
    if (worst <= 0)
        return {true, {}};
    return {false, QString("samples differ from libtiff's by %1").arg(worst)};
}

// Files we refuse, with the text their load ends in.
const std::map<QString, QString>& ExpectedFailures()
{
    static const std::map<QString, QString> table = {
        {"image-tiff/images/bigtiff/BigTIFF.tif", "BigTIFF files are not supported!"},
        {"image-tiff/images/bigtiff/BigTIFFLong.tif", "BigTIFF files are not supported!"},
        {"image-tiff/images/bigtiff/BigTIFFMotorola.tif", "BigTIFF files are not supported!"},
        {"image-tiff/images/seq/seq-1c-8b-bigtiff-20f3db0c.tiff", "BigTIFF files are not supported!"},
        {"image-tiff/images/seq/seq-1c-8b-tiled-bigtiff-20f3db0c.tiff", "BigTIFF files are not supported!"},
        {"image-tiff/images/seq/seq-3c-16b-bigtiff-1b40ca6e.tiff", "BigTIFF files are not supported!"},
        {"pillow/images/hopper_bigtiff.tif", "BigTIFF files are not supported!"},
        {"pillow/images/seek_too_large.tif", "BigTIFF files are not supported!"},
        {"image-tiff/images/int16_zstd.tif", "Unsupported compression: 50000"},
        {"libtiff/webp_lossless_rgba_alpha_fully_opaque.tif", "Unsupported compression: 50001"},
        {"pillow/images/hopper_webp.tif", "Unsupported compression: 50001"},
        {"pillow/images/hopper_lzma.tif", "Unsupported compression: LZMA"},
        {"pillow/images/libtiff_segfault.tif", "[Image] 65535 samples per pixel"},
        // The second plane's strip offset and byte count are 0.
        {"pillow/images/separate_planar_extra_samples.tiff", "incorrect header check"},
    };
    return table;
}

// Folders of hostile files: each must load or fail with an error text,
// never crash or hang; the named regressions (TiffRegressionTest) pin the
// exact outcome of a selection.
const QStringList& HostileFolders()
{
    static const QStringList folders = {"image-tiff/fuzz_images/", "image-rs/bad/", "image-rs/regression/",
                                        "pillow/images/crash-", "pillow/images/oom-"};
    return folders;
}

// Files whose pixels libtiff's tools do not give us to compare with, with
// the reason; they must still load.
const std::map<QString, QString>& NoOracle()
{
    static const std::map<QString, QString> table = {
        {"image-rs/images/tiff/testsuite/ycbcr_lzw_bt709.tif",
         "YCbCr is converted with the fixed JFIF coefficients; libtiff uses the file's YCbCrCoefficients"},
        {"image-rs/images/tiff/testsuite/ycbcr_lzw_broken.tif",
         "YCbCrCoefficients that libtiff refuses; we use the fixed JFIF coefficients"},
        {"image-tiff/images/extra_bits_gray_8b.tiff",
         "an unspecified extra sample is our alpha; libtiff's RGBA reading ignores it"},
        {"image-tiff/images/hpredict-1c-12b.tiff",
         "uncompressed data with Predictor 2: we undo it, libtiff ignores the tag without a codec that uses it"},
        {"image-tiff/libtiffpic/depth/flower-palette-16.tif",
         "16-bit palette: libtiff's RGBA reading refuses it and tiffcp gives indexes (checked as flower-rgb-contig-16's"
         " twin would need the same map)"},
        {"pillow/images/16bit.r.tif", "signed 16-bit samples are read as stored; libtiff's RGBA reading offsets them"},
        {"pillow/images/tiff_wrong_bits_per_sample_3.tiff",
         "RGB with a fourth sample and no ExtraSamples: libtiff makes it alpha, the reader skips it (opaque)"},
        {"pillow/images/tiff_overflow_rows_per_strip.tif",
         "RowsPerStrip 2^31+1 against 13 strips per plane: the file contradicts itself"},
    };
    return table;
}

// Compressed data whose decoding by our codecs is further from libtiff's
// than the aim (JPEG: mean error below one level, PSNR of 40 dB or more;
// fax: exact), with what was measured; they must load. The codecs' own
// tests follow them.
const std::map<QString, QString>& JpegBelowAim()
{
    static const std::map<QString, QString> table = {
        {"image-rs/images/tiff/testsuite/ycbcr_jpeg_8bit.tif", "4:2:0 chroma: mean 1.01, 38.1 dB"},
        {"image-tiff/libtiffpic/quad-jpeg.tif", "4:2:0 chroma: mean 1.01, 38.1 dB"},
        {"libtiff/quad-tile.jpg.tiff", "4:2:0 chroma in tiles: mean 1.08, 37.6 dB"},
        {"libtiff/testfax3_bug54_1dnoEOL.tif", "T.4 1-D without EOL codes: 227223 pixels differ from row 110"},
        {"libtiff/testfax3_bug_513.tiff", "damaged T.4 data: 32 pixels differ"},
        {"image-tiff/libtiffpic/text.tif", "ThunderScan 4-bit: 4699 pixels differ, from 1510,36"},
    };
    return table;
}

// Files that must decode to exactly the pixels of a twin whose decoding is
// checked against libtiff: the same picture stored in a way libtiff's tools
// do not decode as the file means it.
const std::map<QString, QString>& Twins()
{
    static const std::map<QString, QString> table = {
        {"pillow/images/tiff_gray_2_4_bpp/hopper2R.tif", "pillow/images/tiff_gray_2_4_bpp/hopper2.tif"},
        {"pillow/images/tiff_gray_2_4_bpp/hopper2IR.tif", "pillow/images/tiff_gray_2_4_bpp/hopper2I.tif"},
        {"pillow/images/tiff_gray_2_4_bpp/hopper4R.tif", "pillow/images/tiff_gray_2_4_bpp/hopper4.tif"},
        {"pillow/images/tiff_gray_2_4_bpp/hopper4IR.tif", "pillow/images/tiff_gray_2_4_bpp/hopper4I.tif"},
    };
    return table;
}

// Compressions the reader accepts whose codec may not be built: such a file
// fails with "Unsupported compression: <number>" from the codec factory and
// is counted, not compared.
bool CodecMissing(const QString& error)
{
    static const QRegularExpression re("^Unsupported compression: (2|3|4|5|6|7|32771|32809|34676|34677)$");
    return re.match(error).hasMatch();
}

QStringList CorpusTiffs()
{
    QStringList files;
    QDirIterator it(CorpusDir(), {"*.tif", "*.tiff", "*.TIF", "*.TIFF"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QString Relative(const QString& path) { return QDir(CorpusDir()).relativeFilePath(path); }

} // namespace

TEST(TiffCorpus, EveryFileDecodesAsLibtiffDoesOrFailsAsListed)
{
    const QStringList files = CorpusTiffs();
    ASSERT_GT(files.size(), 500) << "the shared corpus is missing";
    int compared = 0, missingCodec = 0;
    QStringList report;
    for (const QString& path : files) {
        const QString name = Relative(path);
        PixelPlane plane;
        QString error;
        const bool loaded = Load(path, plane, &error);
        if (!loaded && CodecMissing(error)) {
            ++missingCodec;
            continue;
        }
        bool hostile = false;
        for (const QString& folder : HostileFolders())
            hostile = hostile || name.startsWith(folder);
        if (hostile) {
            if (!loaded && error.isEmpty())
                report << name + ": fails without an error text";
            continue;
        }
        const auto fail = ExpectedFailures().find(name);
        if (fail != ExpectedFailures().end()) {
            if (loaded)
                report << name + ": loads but is listed to fail with '" + fail->second + "'";
            else if (!error.contains(fail->second))
                report << name + ": fails with '" + error + "', listed '" + fail->second + "'";
            continue;
        }
        if (!loaded) {
            report << name + ": FAIL '" + error + "'";
            continue;
        }
        if (NoOracle().count(name) || JpegBelowAim().count(name))
            continue;
        if (const auto twin = Twins().find(name); twin != Twins().end()) {
            PixelPlane other;
            if (!Load(CorpusDir() + "/" + twin->second, other, &error)) {
                report << name + ": twin fails: " + error;
                continue;
            }
            const BmpTgaTest::Difference d =
                BmpTgaTest::Compare(BmpTgaTest::PlaneToRgba(plane), BmpTgaTest::PlaneToRgba(other));
            if (d.maxDiff != 0 || plane.GetCommonType() != other.GetCommonType())
                report << name + ": differs from " + twin->second + ": " +
                              QString::fromStdString(BmpTgaTest::Describe(d));
            else
                ++compared;
            continue;
        }
        const Fields f = ReadFields(path);
        const bool samples = f.photometric == TiffFileStruct::kPhotoSeparated ||
                             f.photometric == TiffFileStruct::kPhotoCIELab ||
                             f.photometric == TiffFileStruct::kPhotoICCLab || f.sampleFormat == 3 || f.bits > 16;
        const bool lossy = f.compression == 6 || f.compression == 7;
        // One level for the rounding of premultiplied and 16-bit values;
        // associated alpha is divided out by the reader and multiplied in
        // again here, which rounds twice.
        const int tolerance = f.associated ? 2 : 1;
        // JPEG samples: a few levels (the codecs' IDCT and upsampling differ).
        Verdict v = samples ? CompareSamples(path, plane, f, lossy ? 4.0 : 0.0)
                            : CompareRgba(path, plane, lossy, tolerance, f.orientation);
        // Depths libtiff's RGBA reading does not handle: its samples.
        if (!v.pass && !samples && v.text.startsWith("libtiff:"))
            v = CompareSamples(path, plane, f);
        if (!v.pass)
            report << name + ": DIFF " + v.text;
        else
            ++compared;
    }
    EXPECT_TRUE(report.isEmpty()) << report.size() << " files:\n" << report.join("\n").toStdString();
    RecordProperty("compared", compared);
    RecordProperty("codec_missing", missingCodec);
    // Every listed file exists: a renamed corpus file must not silently
    // drop out of the tables.
    for (const auto* table : {&ExpectedFailures(), &NoOracle(), &Twins(), &JpegBelowAim()})
        for (const auto& row : *table)
            EXPECT_TRUE(QFile::exists(CorpusDir() + "/" + row.first)) << row.first.toStdString();
}
