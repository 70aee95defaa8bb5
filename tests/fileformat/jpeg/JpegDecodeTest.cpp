// Decoding against the library's own tools: every decode must equal what
// djpeg of the same libjpeg gives at the same settings (islow IDCT, fancy
// upsampling, the same scale), byte for byte; EXIF orientation must equal
// ImageMagick's -auto-orient; CMYK values must equal Pillow's reading of
// the Adobe convention. Files come from the corpus and from cjpeg runs that
// cover progressive, restart intervals, chroma subsampling and grayscale.
#include "JpegTestSupport.h"

#include "common/TestPaths.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/PlaneRowsProgress.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/jpeg/JpegFileStruct.h"
// Last: its Detail namespace inside DataStorage would hide Zorpa::Detail
// from the headers above.
#include "datastorage/TileBlockPool.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using namespace JpegTest;

namespace {

QString Corpus(const char* rel) { return ZorpaTest::CorpusDir() + QLatin1Char('/') + QLatin1String(rel); }

struct Road
{
    const char* name;
    int64_t from;
    int stripes;
};
const Road kRoads[] = {
    {"on the pool", 0, 0},
    {"on the calling thread", JpegFileStruct::kPoolFromPixels, 0},
    {"in three stripes", 0, 3},
};

// The plane a full load gives, as the manager would ask for it.
PixelPlane LoadFile(const QString& path, QString* error = nullptr, ProfilePtr* profileOut = nullptr,
                    MetaDataPtr* metaOut = nullptr)
{
    FileFormatJpeg format;
    QFile file(path);
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    if (!format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr)) {
        if (error)
            *error = format.GetLastError();
        return PixelPlane();
    }
    if (profileOut)
        *profileOut = profile;
    if (metaOut)
        *metaOut = meta;
    return plane;
}

uint32_t ColourMask(const PixelPlane& plane) { return plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask); }

// Files written by cjpeg from a pattern: the encodings the corpus lacks.
struct CjpegCase
{
    const char* name;
    bool gray;
    QStringList args;
};

const CjpegCase kCjpegCases[] = {
    {"baseline-420.jpg", false, {"-quality", "85"}},
    {"baseline-422.jpg", false, {"-sample", "2x1", "-quality", "92"}},
    {"baseline-444.jpg", false, {"-sample", "1x1", "-quality", "100"}},
    {"progressive.jpg", false, {"-progressive", "-quality", "75"}},
    {"restart-rows.jpg", false, {"-restart", "1", "-quality", "60"}},
    {"restart-blocks.jpg", false, {"-restart", "7B", "-optimize"}},
    {"gray-progressive.jpg", true, {"-grayscale", "-progressive"}},
    {"odd-size-420.jpg", false, {"-quality", "50"}},
};

class CjpegFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Make(const CjpegCase& c)
    {
        const bool odd = QByteArray(c.name).startsWith("odd");
        const PixelPlane plane = PatternPlane(c.gray ? Zorpa::DataStorage::kColorsGray : Zorpa::DataStorage::kColorsRGB,
                                              odd ? 171 : 160, odd ? 83 : 120, 5);
        const QString in =
            WriteFile(dir, QString::fromLatin1(c.name) + ".pnm", Ppm(PlanePixels(plane, c.gray ? 0x2 : 0x1C)));
        const QString out = dir.filePath(QString::fromLatin1(c.name));
        const ToolResult r = RunTool(QStringLiteral("cjpeg"), c.args + QStringList{"-outfile", out, in});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return out;
    }

    QTemporaryDir dir;
};

} // namespace

// Full-size decodes of the corpus equal djpeg's exactly: same library, same
// IDCT and upsampling, so any difference is a fault of ours (row order,
// channel order, a lost row at a strip border, a wrong component count).
TEST(JpegDecode, CorpusFilesEqualDjpeg)
{
    const char* files[] = {
        "pillow/images/hopper.jpg",
        "pillow/images/hopper_gray.jpg",
        "pillow/images/hopper_16bit_qtables.jpg",
        "pillow/images/pil_sample_rgb.jpg",
        "pillow/images/iptc.jpg",
        "pillow/images/photoshop-200dpi.jpg",
        "pillow/images/app13.jpg",
        "pillow/images/icc-after-SOF.jpg",
        "pillow/images/flower.jpg",
        "pillow/images/truncated_jpeg.jpg",
        "pillow/images/truncated_app14.jpg",
        "pillow/images/jpeg_ff00_header.jpg",
        "pillow/images/junk_jpeg_header.jpg",
        "pillow/images/photoshop-200dpi-broken.jpg",
        "libvips/sample.jpg",
        "libvips/cd1.1.jpg",
        "libvips/cd2.2.jpg",
        "libvips/truncated.jpg",
        "libvips/rotation/1.jpg",
        "resvg/resources/image.jpg",
        "ag-psd/read/smart-object/kitty.jpg",
    };
    for (const char* f : files) {
        SCOPED_TRACE(f);
        const QString path = Corpus(f);
        ASSERT_TRUE(QFile::exists(path));
        QString error;
        const PixelPlane plane = LoadFile(path, &error);
        ASSERT_GT(plane.Width(), 0) << error.toStdString();
        const Image ours = PlanePixels(plane, ColourMask(plane));
        const Image theirs = Djpeg(path);
        ASSERT_TRUE(theirs.valid());
        EXPECT_EQ(MaxDifference(ours, theirs), 0);
        // Every load gives an opaque alpha channel.
        const Image alpha = PlanePixels(plane, 0x2000);
        EXPECT_TRUE(std::all_of(alpha.pixels.begin(), alpha.pixels.end(), [](uint8_t a) { return a == 255; }));
    }
}

TEST_F(CjpegFiles, EncodingsEqualDjpegAtEveryScale)
{
    for (const CjpegCase& c : kCjpegCases) {
        SCOPED_TRACE(c.name);
        const QString path = Make(c);
        for (int d : {1, 2, 4, 8}) {
            SCOPED_TRACE(d);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            JpegFileStruct s(&file, 0);
            ASSERT_EQ(s.SaveMarkers(true, true), 1);
            PixelPlane plane;
            s.ReadScanlines(plane, d, false, 1, nullptr);
            const Image theirs = Djpeg(path, {QStringLiteral("-scale"), QStringLiteral("1/%1").arg(d)});
            EXPECT_EQ(plane.Width(), theirs.width);
            EXPECT_EQ(plane.Height(), theirs.height);
            EXPECT_EQ(MaxDifference(PlanePixels(plane, ColourMask(plane)), theirs), 0);
        }
    }
}

// Scaled decodes of corpus files have djpeg -scale sizes (the quotient
// taken upwards: 1/8 of 100 x 60 is 13 x 8) and its pixels.
TEST(JpegDecode, ScaledCorpusDecodesMatchDjpegScale)
{
    QTemporaryDir dir;
    const QString small = WriteFile(dir, "100x60.jpg", EncodePlane(PatternPlane(0x1C, 100, 60)));
    const QString files[] = {small, Corpus("pillow/images/flower.jpg"), Corpus("pillow/images/hopper_gray.jpg"),
                             Corpus("libvips/sample.jpg")};
    for (const QString& path : files) {
        for (int d : {2, 4, 8}) {
            SCOPED_TRACE(path.toStdString() + " 1/" + std::to_string(d));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            JpegFileStruct s(&file, 0);
            ASSERT_EQ(s.SaveMarkers(true, false), 1);
            PixelPlane plane;
            s.ReadScanlines(plane, d, false, 1, nullptr);
            const Image theirs = Djpeg(path, {QStringLiteral("-scale"), QStringLiteral("1/%1").arg(d)});
            EXPECT_EQ(MaxDifference(PlanePixels(plane, ColourMask(plane)), theirs), 0);
            if (path == small && d == 8) {
                EXPECT_EQ(plane.Width(), 13);
                EXPECT_EQ(plane.Height(), 8);
            }
        }
    }
}

// EXIF orientation 1 to 8 from two sources against ImageMagick's
// -auto-orient of the same file.
TEST(JpegDecode, OrientationMatchesImageMagick)
{
    QStringList files;
    for (int i = 1; i <= 8; ++i)
        files << Corpus("libvips/rotation/") + QString::number(i) + ".jpg";
    for (int i = 2; i <= 8; ++i)
        files << Corpus("pillow/images/hopper_orientation_") + QString::number(i) + ".jpg";
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const PixelPlane plane = LoadFile(path);
        const ToolResult r = RunTool(QStringLiteral("convert-im6.q16"), {path, "-auto-orient", "ppm:-"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(MaxDifference(PlanePixels(plane, 0x1C), ReadPnm(r.out)), 0);
    }
    // The image information reports the turned size as well.
    FileFormatJpeg format;
    QFile file(Corpus("libvips/rotation/6.jpg"));
    FileFormatBase::ImageInfo info;
    ASSERT_TRUE(format.GetImageInfo(&file, info));
    const Image upright = ReadPnm(
        RunTool(QStringLiteral("convert-im6.q16"), {Corpus("libvips/rotation/6.jpg"), "-auto-orient", "ppm:-"}).out);
    EXPECT_EQ(info.width, upright.width);
    EXPECT_EQ(info.height, upright.height);
    EXPECT_NE(info.width, info.height);
}

// CMYK JPEG data is stored inverted (Adobe); Pillow undoes that too, so the
// planes' ink values must equal its array. A save and a load give the same
// values back, and Pillow reads our CMYK save to the same inks.
TEST(JpegDecode, CmykFollowsTheAdobeConventionBothWays)
{
    const QString path = Corpus("pillow/images/pil_sample_cmyk.jpg");
    const PixelPlane plane = LoadFile(path);
    ASSERT_EQ(ColourMask(plane), Zorpa::DataStorage::kColorsCMYK);
    const QString script = QStringLiteral(
        "import sys\nfrom PIL import Image\nimport numpy as np\n"
        "im=Image.open(sys.argv[1]); assert im.mode=='CMYK'\n"
        "a=np.asarray(im); sys.stdout.buffer.write(b'P7\\nWIDTH %d\\nHEIGHT %d\\nDEPTH 4\\nMAXVAL 255\\nENDHDR\\n'"
        " % (a.shape[1], a.shape[0]) + a.tobytes())\n");
    const ToolResult pil = Python(script, {path});
    ASSERT_EQ(pil.exitCode, 0) << pil.err.toStdString();
    EXPECT_EQ(MaxDifference(PlanePixels(plane, 0x1E0), ReadPnm(pil.out)), 0);

    FileFormatBase::ImageInfo info;
    FileFormatJpeg format;
    QFile file(path);
    ASSERT_TRUE(format.GetImageInfo(&file, info));
    EXPECT_EQ(info.colorModel, kModelCMYK);
    EXPECT_EQ(info.samplesPerPixel, 4);

    // Save at quality 100 and read back: ours within a JPEG round trip,
    // Pillow's reading of our file equal to our reading of it.
    QTemporaryDir dir;
    PixelPlane cmyk(Zorpa::DataStorage::kColorsCMYK, Zorpa::DataStorage::kChannelU8, plane.Size());
    cmyk.CopyRect(plane, 0x1E0, plane.Bounds(), QPoint(0, 0));
    const QString saved = WriteFile(dir, "cmyk.jpg", EncodePlane(cmyk, 100));
    const PixelPlane back = LoadFile(saved);
    EXPECT_LE(MaxDifference(PlanePixels(back, 0x1E0), PlanePixels(plane, 0x1E0)), 3);
    const ToolResult pilBack = Python(script, {saved});
    ASSERT_EQ(pilBack.exitCode, 0) << pilBack.err.toStdString();
    EXPECT_EQ(MaxDifference(PlanePixels(back, 0x1E0), ReadPnm(pilBack.out)), 0);

    // A CMYK image of several bands (inverted as they move into the plane,
    // on the pool while the next ones decode, or here) reads as Pillow reads
    // it.
    const QString large = WriteFile(dir, "cmyk-large.jpg", EncodePlane(PatternPlane(0x1E0, 300, 333, 4), 85));
    const ToolResult pilLarge = Python(script, {large});
    ASSERT_EQ(pilLarge.exitCode, 0) << pilLarge.err.toStdString();
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        const DecodeRoad taking(road.from, road.stripes);
        const PixelPlane largeBack = LoadFile(large);
        EXPECT_EQ(MaxDifference(PlanePixels(largeBack, 0x1E0), ReadPnm(pilLarge.out)), 0);
    }
}

// JPEG data inside another stream: decoded through the stream-and-offset
// constructor, leaving the stream right after the data; a second header
// read on the same object decodes the same image again.
TEST(JpegDecode, EmbeddedStreamAndSecondRead)
{
    const QByteArray jpeg = EncodePlane(PatternPlane(0x1C, 70, 45, 3));
    ASSERT_FALSE(jpeg.isEmpty());
    const QByteArray prefix(37, 'x');
    QByteArray all = prefix + jpeg + QByteArray("TRAILER");
    QBuffer buffer(&all);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    BaseReadWrite stream(&buffer, BaseReadWrite::LittleEndian);

    JpegFileStruct s(&stream, uint32_t(prefix.size()));
    ASSERT_EQ(s.SaveMarkers(true, true), 1);
    PixelPlane first;
    s.ReadScanlines(first, 1, true, 1, nullptr);
    EXPECT_EQ(stream.Pos(), prefix.size() + jpeg.size());

    ASSERT_EQ(s.SaveMarkers(true, false), 1);
    PixelPlane second;
    s.ReadScanlines(second, 1, false, 1, nullptr);
    EXPECT_EQ(MaxDifference(PlanePixels(first, 0x1C), PlanePixels(second, 0x1C)), 0);

    QByteArray plain = jpeg;
    QBuffer plainBuffer(&plain);
    ASSERT_TRUE(plainBuffer.open(QIODevice::ReadOnly));
    JpegFileStruct t(&plainBuffer, 0);
    ASSERT_EQ(t.SaveMarkers(true, true), 1);
    PixelPlane direct;
    t.ReadScanlines(direct, 1, false, 1, nullptr);
    EXPECT_EQ(MaxDifference(PlanePixels(first, 0x1C), PlanePixels(direct, 0x1C)), 0);
}

// A stream cut inside the entropy-coded data decodes without an error, and
// the rows libjpeg makes up for the missing data are djpeg's.
TEST(JpegDecode, StreamsCutInTheScanDecodeLikeDjpeg)
{
    const QByteArray jpeg = EncodePlane(PatternPlane(0x1C, 200, 150, 9));
    const int scan = jpeg.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    QTemporaryDir dir;
    for (double part : {0.3, 0.6, 0.95}) {
        SCOPED_TRACE(part);
        const QString path = WriteFile(dir, QStringLiteral("cut%1.jpg").arg(int(part * 100)),
                                       jpeg.left(scan + int((jpeg.size() - scan) * part)));
        QString error;
        const PixelPlane plane = LoadFile(path, &error);
        ASSERT_EQ(plane.Width(), 200) << error.toStdString();
        EXPECT_EQ(MaxDifference(PlanePixels(plane, 0x1C), Djpeg(path)), 0);
    }
}

// Files of several MiB have their coded data read a chunk ahead on the job
// pool (pictures above JpegFileStruct::PoolFromPixels()). Whole and cut
// inside the scan, sequential and progressive, read ahead or not, they
// decode to djpeg's pixels, a cut is still seen as one, and after the
// decode the device stands right after the end-of-image marker, where
// readers of data behind the picture expect it.
TEST(JpegDecode, LargeStreamsReadAheadDecodeLikeDjpeg)
{
    QTemporaryDir dir;
    // Noise: about 3.5 MiB at quality 95 without subsampling.
    Image noise;
    noise.width = 1600;
    noise.height = 1100;
    noise.channels = 3;
    noise.pixels.resize(size_t(noise.width) * size_t(noise.height) * 3);
    uint32_t state = 12345;
    for (uint8_t& v : noise.pixels) {
        state = state * 1664525u + 1013904223u;
        v = uint8_t(state >> 24);
    }
    const QString ppm = WriteFile(dir, "noise.ppm", Ppm(noise));
    for (const QStringList& args : {QStringList{"-quality", "95", "-sample", "1x1"},
                                    QStringList{"-quality", "95", "-sample", "1x1", "-progressive"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolResult made = RunTool(QStringLiteral("cjpeg"), args + QStringList{ppm});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        const QByteArray jpeg = made.out;
        ASSERT_GT(jpeg.size(), 3 << 20);
        const int scan = jpeg.indexOf("\xFF\xDA");
        ASSERT_GT(scan, 0);
        // Every cut leaves more than the 2 MiB from which the data is read
        // ahead: in the second chunk, the third and the last.
        for (double part : {1.0, 0.7, 0.9, 0.97}) {
            SCOPED_TRACE(part);
            const bool whole = part == 1.0;
            const QByteArray bytes = whole ? jpeg : jpeg.left(scan + int((jpeg.size() - scan) * part));
            const QString path = WriteFile(dir, "large.jpg", bytes);
            const Image peer = Djpeg(path);
            for (const Road& road : kRoads) {
                SCOPED_TRACE(road.name);
                const DecodeRoad taking(road.from, road.stripes);
                // Data behind the picture (a second picture, say) longer than
                // a chunk: part of it has been read ahead when the scan ends.
                QByteArray all = bytes + (whole ? QByteArray(3 << 19, 'T') : QByteArray());
                QBuffer buffer(&all);
                ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
                JpegFileStruct s(&buffer, 0);
                ASSERT_EQ(s.SaveMarkers(true, true), 1);
                PixelPlane plane;
                s.ReadScanlines(plane, 1, false, 1, nullptr);
                EXPECT_EQ(MaxDifference(PlanePixels(plane, 0x1C), peer), 0);
                EXPECT_EQ(s.DataEndedEarly(), !whole);
                if (whole) {
                    EXPECT_EQ(buffer.pos(), jpeg.size());
                }
            }
        }
    }
}

// Gray pictures on both roads (on the pool, libjpeg hands over raw rows
// padded to whole blocks): widths that end inside a block and inside a
// tile, heights that end inside a row of blocks and inside a band, and the
// few bands the pool road keeps on the calling thread; sequential,
// progressive, restart intervals, optimised tables, a component sampled
// 2 x 2 (one row of blocks is 16 rows then) and streams cut in the scan,
// all equal to djpeg's decode, with the cut seen as one.
TEST(JpegDecode, GrayPicturesEqualDjpegOnBothRoads)
{
    struct Size
    {
        int width, height;
    };
    const Size sizes[] = {{333, 257}, {1, 200}, {7, 131}, {64, 1000}, {1000, 130}, {1003, 129}, {700, 651}};
    const QStringList encodings[] = {
        {"-quality", "90"},
        {"-quality", "75", "-progressive"},
        {"-quality", "60", "-restart", "1"},
        {"-quality", "85", "-optimize", "-restart", "3B"},
        {"-quality", "80", "-sample", "2x2"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int seed = 3;
    for (const Size& size : sizes) {
        // A pattern mixed with noise: neighbouring blocks differ.
        const Image picture = NoisyPatternPixels(0x2, size.width, size.height, seed++);
        const QString pgm = WriteFile(dir, "in.pgm", Ppm(picture));
        for (const QStringList& args : encodings) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + " " +
                         args.join(' ').toStdString());
            const ToolResult made = RunTool(QStringLiteral("cjpeg"), args + QStringList{"-grayscale", pgm});
            ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
            const int scan = made.out.indexOf("\xFF\xDA");
            ASSERT_GT(scan, 0);
            for (const bool cut : {false, true}) {
                // (A progressive stream is cut between its scans' tables.)
                if (cut && args.contains(QStringLiteral("-progressive")))
                    continue;
                SCOPED_TRACE(cut ? "cut" : "whole");
                QByteArray bytes = cut ? made.out.left(scan + (made.out.size() - scan) * 2 / 3) : made.out;
                const Image peer = Djpeg(WriteFile(dir, "in.jpg", bytes));
                ASSERT_EQ(peer.channels, 1);
                for (const Road& road : kRoads) {
                    SCOPED_TRACE(road.name);
                    const DecodeRoad taking(road.from, road.stripes);
                    QBuffer buffer(&bytes);
                    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
                    JpegFileStruct s(&buffer, 0);
                    ASSERT_EQ(s.SaveMarkers(true, true), 1);
                    PixelPlane plane;
                    s.ReadScanlines(plane, 1, true, 1, nullptr);
                    ASSERT_EQ(ColourMask(plane), Zorpa::DataStorage::kColorsGray);
                    EXPECT_EQ(MaxDifference(PlanePixels(plane, 0x2), peer), 0);
                    EXPECT_EQ(s.DataEndedEarly(), cut);
                }
            }
        }
    }
}

namespace {

// A caller that takes the rows of a load as the reader reports them final:
// a thread of its own copies each newly reported run of rows out of the
// plane while the reader goes on (as imgprobe's PAM writer does), and the
// copies are compared with the loaded plane afterwards.
class RowsTaker final : public PlaneRowsProgress
{
public:
    explicit RowsTaker(uint32_t mask, int cancelAt = 0) : m_mask(mask), m_cancelAt(cancelAt) {}
    ~RowsTaker() override { Stop(); }

    void RowsFinal(const PixelPlane& plane, int rows) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_left)
            m_faults << "rows after the plane was left";
        if (!m_reports.empty() && rows <= m_reports.back())
            m_faults << QStringLiteral("rows %1 after %2").arg(rows).arg(m_reports.back());
        if (m_plane && m_plane != &plane)
            m_faults << "another plane";
        m_plane = &plane;
        m_reports.push_back(rows);
        if (!m_thread.joinable()) {
            m_width = plane.Width();
            m_copy.width = plane.Width();
            m_copy.height = plane.Height();
            m_copy.channels = __builtin_popcount(m_mask);
            m_copy.pixels.assign(size_t(m_copy.width) * size_t(m_copy.height) * size_t(m_copy.channels), 0);
            m_thread = std::thread([this] { CopyRows(); });
        }
        if (m_cancelAt && int(m_reports.size()) == m_cancelAt)
            SetCanceled();
        m_wake.notify_all();
        // The first run is copied before the reader goes on, so that every
        // picture has rows taken while it loads.
        if (m_reports.size() == 1)
            m_wake.wait(lock, [&] { return m_copied >= rows; });
    }
    void PlaneLeft() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_leaves;
            m_left = true;
        }
        m_wake.notify_all();
        Stop();
    }

    std::vector<int> Reports() const { return m_reports; }
    int Leaves() const { return m_leaves; }
    QStringList Faults() const { return m_faults; }
    // Rows [0, Copied()) of the copy were taken during the load.
    const Image& Taken() const { return m_copy; }
    int Copied()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_copied;
    }

private:
    void Stop()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    void CopyRows()
    {
        const Zorpa::DataStorage::PixelFormat format(m_mask, Zorpa::DataStorage::kChannelU8);
        const size_t rowBytes = size_t(m_width) * size_t(m_copy.channels);
        for (;;) {
            int rows = 0;
            const PixelPlane* plane = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_left || (!m_reports.empty() && m_reports.back() > m_copied); });
                if (m_left)
                    return;
                rows = m_reports.back();
                plane = m_plane;
            }
            Zorpa::DataStorage::getPlaneData(*plane, Zorpa::Detail::RectT<int>(0, m_copied, m_width, rows),
                                             m_copy.pixels.data() + rowBytes * size_t(m_copied), unsigned(rowBytes),
                                             format);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_copied = rows;
            m_wake.notify_all();
        }
    }

    uint32_t m_mask;
    int m_cancelAt;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<int> m_reports;
    const PixelPlane* m_plane = nullptr;
    int m_leaves = 0;
    bool m_left = false;
    QStringList m_faults;
    int m_width = 0;
    Image m_copy;
    int m_copied = 0; // guarded
    std::thread m_thread;
};

} // namespace

namespace {

// The rows a load reports to a caller that takes them, over pictures of one
// to eleven bands, cut or overwritten ones (a damaged gray one decoded in
// stripes is decoded again after its first reports), a turned one and a
// cancelled load. Where a gray picture is decoded in stripes, how many
// reports come before the end depends on how far the first stripe got each
// time the reader looked (`striped`): a load cancelled from a report that
// never came, or from the last one, ends whole.
void CheckRowsReported(bool striped)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        QByteArray jpeg;
        uint32_t mask;
        bool damaged; // cut or overwritten: libjpeg warns
    };
    const QByteArray rgb = EncodePlane(PatternPlane(0x1C, 700, 650, 5), 90);
    const QByteArray cmyk = EncodePlane(PatternPlane(0x1E0, 300, 333, 4), 85);
    const int scan = rgb.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    // cjpeg's 4:2:0 coding, which the pool's road decodes from libjpeg's
    // raw samples.
    const ToolResult subsampled = RunTool(QStringLiteral("cjpeg"), {"-quality", "85", "-sample", "2x2"},
                                          Ppm(PlanePixels(PatternPlane(0x1C, 700, 650, 5), 0x1C)));
    ASSERT_EQ(subsampled.exitCode, 0) << subsampled.err.toStdString();
    // A gray picture whose damage lies below its first stripe: a striped
    // read reports the first stripe's rows, meets the damage and is thrown
    // away, and the serial decode after it reports nothing more.
    const QByteArray tall = EncodePlane(PatternPlane(0x2, 700, 1300, 9), 90);
    const int tallScan = tall.indexOf("\xFF\xDA");
    ASSERT_GT(tallScan, 0);
    QByteArray tallHit = tall;
    for (int i = 0; i < 20; ++i)
        tallHit[tall.size() - 200 + i] = 'Z';
    const Case cases[] = {
        {"rgb, eleven bands", rgb, 0x1C, false},
        {"rgb 4:2:0, eleven bands", subsampled.out, 0x1C, false},
        {"gray, three bands", EncodePlane(PatternPlane(0x2, 129, 150, 6), 80), 0x2, false},
        {"one band", EncodePlane(PatternPlane(0x1C, 90, 64, 7), 80), 0x1C, false},
        {"two bands, decoded at once", EncodePlane(PatternPlane(0x1C, 90, 128, 8), 80), 0x1C, false},
        {"cmyk", cmyk, 0x1E0, false},
        {"rgb cut in the scan", rgb.left(scan + (rgb.size() - scan) / 2), 0x1C, true},
        {"gray cut in the scan", tall.left(tallScan + (tall.size() - tallScan) * 4 / 5), 0x2, true},
        {"gray overwritten near its end", tallHit, 0x2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(dir, "rows.jpg", c.jpeg);
        const PixelPlane plain = LoadFile(path);
        ASSERT_GT(plain.Height(), 0);
        FileFormatJpeg format;
        QFile file(path);
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        RowsTaker taker(c.mask);
        const int64_t retries = JpegFileStruct::StripedRetries();
        ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, nullptr, &taker))
            << format.GetLastError().toStdString();
        // A thrown-away striped read: its reports (if the first stripe got
        // far enough while the reader looked) end below the height, and the
        // caller takes the rest from the loaded plane.
        const bool retried = JpegFileStruct::StripedRetries() > retries;
        EXPECT_EQ(retried, striped && c.damaged && c.mask == Zorpa::DataStorage::kColorsGray)
            << "the damaged gray pictures, and only those, are decoded again";
        EXPECT_TRUE(taker.Faults().isEmpty()) << taker.Faults().join("; ").toStdString();
        if (!retried) {
            ASSERT_FALSE(taker.Reports().empty());
            EXPECT_EQ(taker.Reports().back(), plane.Height());
        }
        EXPECT_EQ(taker.Leaves(), 1);
        const Image loaded = PlanePixels(plane, c.mask);
        EXPECT_EQ(MaxDifference(loaded, PlanePixels(plain, c.mask)), 0);
        if (c.mask != Zorpa::DataStorage::kColorsCMYK) {
            EXPECT_EQ(MaxDifference(loaded, Djpeg(path)), 0);
        }
        // What the other thread copied while the reader went on (a read
        // thrown away before its first report had nothing taken).
        if (retried && taker.Reports().empty())
            continue;
        const Image& taken = taker.Taken();
        ASSERT_EQ(taken.width, loaded.width);
        const size_t copied = size_t(taker.Copied()) * size_t(loaded.width) * size_t(loaded.channels);
        if (!retried) {
            EXPECT_GT(copied, 0u);
        }
        EXPECT_TRUE(
            std::equal(taken.pixels.begin(), taken.pixels.begin() + std::ptrdiff_t(copied), loaded.pixels.begin()));
    }

    // Turned by its EXIF orientation: nothing is reported.
    {
        QFile file(Corpus("pillow/images/hopper_orientation_6.jpg"));
        FileFormatJpeg format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        RowsTaker taker(0x1C);
        ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, nullptr, &taker));
        EXPECT_TRUE(taker.Reports().empty());
        EXPECT_EQ(taker.Leaves(), 0);
        EXPECT_GT(plane.Height(), plane.Width() / 2);
    }

    // Cancelled at the second report: the load fails and the plane is left
    // once, with no report after it (the 4:2:0 picture while the pool's road
    // has several bands' moves in flight, the gray one while the ring's
    // bands may still be faulted in).
    const QByteArray gray = EncodePlane(PatternPlane(0x2, 333, 700, 9), 85);
    for (const QByteArray* bytes : {&rgb, &subsampled.out, &gray}) {
        SCOPED_TRACE(bytes == &rgb ? "cancelled rgb" : bytes == &gray ? "cancelled gray" : "cancelled rgb 4:2:0");
        const QString path = WriteFile(dir, "cancel.jpg", *bytes);
        QFile file(path);
        FileFormatJpeg format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        RowsTaker taker(bytes == &gray ? 0x2 : 0x1C, 2);
        const bool loaded = format.LoadPlane(&file, plane, profile, meta, nullptr, &taker);
        if (striped && bytes == &gray) {
            // The second report may be the last, of the whole picture.
            ASSERT_LE(taker.Reports().size(), 2u);
            const bool ended = taker.Reports().size() < 2u || taker.Reports().back() == 700;
            EXPECT_EQ(loaded, ended);
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(taker.Reports().size(), 2u);
        }
        EXPECT_EQ(taker.Leaves(), 1);
        EXPECT_TRUE(taker.Faults().isEmpty()) << taker.Faults().join("; ").toStdString();
    }
}

} // namespace

// A load with a caller that takes rows as they are decoded: the rows are
// reported in growing runs up to the last one, each run already holds the
// loaded plane's (and djpeg's) pixels while the reader decodes the rest, and
// the plane is left once, on both roads of a decode. A picture that is
// turned afterwards reports nothing; a load cancelled from the report leaves
// the plane too.
TEST(JpegDecode, FinalRowsAreReportedAsTheyReachThePlane)
{
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        const DecodeRoad taking(road.from, road.stripes);
        CheckRowsReported(road.stripes > 0);
        if (HasFatalFailure())
            return;
    }
}

// A read on the calling thread tells the tile block pool how much of a
// fresh plane is due; the figure ends with the read, whether the picture
// loaded whole, ran dry in its scan or was cancelled midway (where a
// standing figure would have the next writer's slabs committed for a
// picture nobody decodes).
TEST(JpegDecode, ALoadLeavesNoTileBlocksDue)
{
    using Zorpa::DataStorage::Detail::TileBlocksExpected;
    constexpr size_t kBlock = Zorpa::DataStorage::DataChannel::kTileElements;
    const DecodeRoad serial(JpegFileStruct::kPoolFromPixels);
    QTemporaryDir dir;
    const QByteArray rgb = EncodePlane(PatternPlane(0x1C, 700, 650, 5), 90);
    const int scan = rgb.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    struct Case
    {
        const char* name;
        QByteArray jpeg;
        int cancelAt; // 0: not cancelled
        bool loads;
    };
    const Case cases[] = {
        {"whole", rgb, 0, true},
        {"cut in the scan", rgb.left(scan + (rgb.size() - scan) / 3), 0, true},
        {"cancelled at the first rows", rgb, 1, false},
        {"cancelled midway", rgb, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(dir, "due.jpg", c.jpeg);
        QFile file(path);
        FileFormatJpeg format;
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        RowsTaker taker(0x1C, c.cancelAt);
        EXPECT_EQ(format.LoadPlane(&file, plane, profile, meta, nullptr, &taker), c.loads);
        if (c.cancelAt) {
            EXPECT_EQ(int(taker.Reports().size()), c.cancelAt);
        }
        EXPECT_EQ(TileBlocksExpected(kBlock), 0u);
    }
}
