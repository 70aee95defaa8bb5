// The RAW format against LibRaw's own tools and placement on the corpus
// files: metadata equal to raw-identify -v, the readers' cropped mosaics
// equal to unprocessed_raw's frame inside the margins and to LibRaw's own
// colour placement (raw2image, COLOR), the developed size, the manager and
// imgprobe paths, and damaged or hostile files failing with a clear error.
#include "common/ToolRun.h"
#include "RawTestUtil.h"

#include "common/TestPaths.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/FileFormatLibRaw.h"
#include "fileformat/raw/RawMetadata.h"
#include "fileformat/raw/RawReaders.h"

#include <libraw/libraw.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace RawTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::Document::MetaData;

namespace {

// Gives the corpus files in a fixed order, folder by folder and by name within each, so runs are
// comparable. A missing folder contributes no entries and raises no error, which is why the tests
// that loop over this list also demand a minimum number of compared files.
QStringList CorpusRaws()
{
    QStringList files;
    for (const char* folder : {"/exiv2-raw", "/generated/raw"}) {
        const QDir dir(ZorpaTest::CorpusDir() + folder);
        for (const QString& n : dir.entryList(QDir::Files, QDir::Name))
            if (!n.endsWith(".png") && n != "COPYING")
                files << dir.filePath(n);
    }
    return files;
}

// A file that cannot be opened and an empty file both give an empty array, so a caller that
// depends on the content has to check for emptiness itself.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only standard output comes back; the exit code and standard error are dropped. A tool that fails
// shows up as missing text, so callers test for a line or file they expect. An empty dir sets no
// particular working directory.
QString RunTool(const QString& tool, const QStringList& args, const QString& dir = QString())
{
    ZorpaTest::ToolOptions options;
    options.workingDirectory = dir;
    options.timeoutMs = 60000;
    return QString::fromUtf8(ZorpaTest::RunProgram(tool, args, options).out);
}

// Finds the first line that starts with the key and a colon and returns the rest, trimmed. The
// multiline option makes ^ and $ match at line ends, and the key is escaped so that its characters
// are taken literally. For "Full size:   768 x 512" the key "Full size" gives "768 x 512"; an
// absent key gives an empty string, which later converts to 0.
QString Field(const QString& text, const QString& key)
{
    const QRegularExpression re("^" + QRegularExpression::escape(key) + ":\\s*(.*)$",
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// A LibRaw instance together with the file bytes it reads. open_buffer works on the caller's
// memory without copying it, so bytes has to stay unchanged for as long as p is in use. The
// destructor body runs before the members are destroyed, so recycle closes the input while the
// bytes still exist.
struct Processor
{
    std::unique_ptr<LibRaw> p{new LibRaw(0)};
    QByteArray bytes;
    ~Processor() { p->recycle(); }
    int Open(const QString& path)
    {
        bytes = ReadAll(path);
        return p->open_buffer(bytes.data(), size_t(bytes.size()));
    }
};

// Returns the first value stored under the key. The node and its data are dereferenced without a
// check, so use it with paths that ImportRawMetadata is expected to have filled.
QVariant Value(const ContainerNode::ptr_t& root, const char* path, const char* key)
{
    return root->FindByPath(path)->GetData(key)->ValueAt(0);
}

} // namespace

TEST(RawCorpus, MetadataEqualsRawIdentify)
{
    const QString tool = ZorpaTest::FindTool("raw-identify");
    ASSERT_FALSE(tool.isEmpty()) << "raw-identify (libraw-bin) is needed";
    int compared = 0;
    for (const QString& path : CorpusRaws()) {
        SCOPED_TRACE(path.toStdString());
        const QString text = RunTool(tool, {"-v", path});
        Processor proc;
        const int code = proc.Open(path);
        // raw-identify prints no Camera line for a file it refuses. LibRaw called directly has to
        // refuse the same file; such files are checked here and not counted as compared.
        if (!text.contains("Camera:")) {
            EXPECT_NE(code, LIBRAW_SUCCESS) << "LibRaw opens what raw-identify refuses";
            continue;
        }
        ASSERT_EQ(code, LIBRAW_SUCCESS);
        const ContainerNode::ptr_t root = ContainerNode::Create();
        ImportRawMetadata(root, *proc.p);
        const QString camera = Field(text, "Camera");
        const QString make = Value(root, "/STD", "Make").toString();
        const QString model = Value(root, "/STD", "Model").toString();
        // Only the beginning is compared, so whatever the tool prints after the model on that line
        // does not matter.
        EXPECT_TRUE(camera.startsWith(make + " " + model)) << camera.toStdString();
        EXPECT_EQ(Value(root, "/EXIF", "iso_speed").toFloat(), Field(text, "ISO speed").toFloat());
        const QString ap = Field(text, "Aperture");
        // The tool prints the aperture as "f/1.8", so mid(2) leaves "1.8". The tolerance of 0.05
        // covers a value rounded to one decimal.
        EXPECT_NEAR(Value(root, "/EXIF", "aperture").toFloat(), ap.mid(2).toFloat(), 0.05f);
        // The focal length is followed by its unit, as in "4.2 mm"; toFloat rejects trailing text,
        // so only the part before the first space is converted.
        EXPECT_NEAR(Value(root, "/EXIF", "focal_len").toFloat(), Field(text, "Focal length").split(' ')[0].toFloat(),
                    0.05f);
        const QString shutter = Field(text, "Shutter");
        if (shutter.startsWith("1/")) {
            const float s = 1.0f / shutter.mid(2).toFloat();
            EXPECT_NEAR(Value(root, "/EXIF", "shutter").toFloat(), s, s * 1e-3f);
        }
        // Splitting on x with its surrounding spaces turns "768 x 512" into "768" and "512". The
        // size is asserted before indexing, because a missing line would give a list of one.
        const QStringList full = Field(text, "Full size").split(QRegularExpression("\\s*x\\s*"));
        ASSERT_EQ(full.size(), 2);
        EXPECT_EQ(Value(root, "/EXIF", "width").toInt(), full[0].toInt());
        EXPECT_EQ(Value(root, "/EXIF", "height").toInt(), full[1].toInt());
        EXPECT_EQ(Value(root, "/STD", "Width").toInt(), full[0].toInt());
        const QString flip = Field(text, "Image flip");
        if (!flip.isEmpty()) {
            EXPECT_EQ(Value(root, "/EXIF", "flip").toInt(), flip.toInt());
        }
        // The space at the end is part of the path being looked up; trimming it would ask for a
        // different node.
        EXPECT_FALSE(root->FindByPath("/GPS/gpstimestamp ")->IsEmpty());
        EXPECT_FALSE(Value(root, "/STD", "DateTime").isValid());
        ++compared;
    }
    // Without this floor an empty corpus, or one that the tool refuses entirely, would pass with
    // nothing compared.
    EXPECT_GE(compared, 5);
}

TEST(RawCorpus, MosaicsEqualLibRawPlacementAndUnprocessedRaw)
{
    const QString unprocessed = ZorpaTest::FindTool("unprocessed_raw");
    ASSERT_FALSE(unprocessed.isEmpty()) << "unprocessed_raw (libraw-bin) is needed";
    int compared = 0;
    for (const QString& path : CorpusRaws()) {
        // Two separate decodes of the same file: ours feeds the reader under test, ref goes
        // through raw2image. Keeping them apart means that nothing the reader does to its instance
        // can leak into the reference.
        Processor ours, ref;
        if (ours.Open(path) != LIBRAW_SUCCESS || ours.p->unpack() != LIBRAW_SUCCESS)
            continue;
        // LibRaw describes a Bayer pattern by a large bit mask in filters, while small values mark
        // other layouts: 0 for no mosaic, 9 for X-Trans.
        if (ours.p->imgdata.idata.filters < 1000)
            continue; // not a Bayer mosaic
        SCOPED_TRACE(path.toStdString());
        CameraSensor sensor;
        FillCameraSensor(sensor, *ours.p);
        PixelPlane plane;
        ASSERT_TRUE(ReadBayerImage(sensor, plane, *ours.p));
        ASSERT_EQ(ref.Open(path), LIBRAW_SUCCESS);
        ASSERT_EQ(ref.p->unpack(), LIBRAW_SUCCESS);
        ASSERT_EQ(ref.p->raw2image(), LIBRAW_SUCCESS);
        const libraw_image_sizes_t& z = ref.p->imgdata.sizes;
        ASSERT_EQ(plane.Width(), int(z.width));
        ASSERT_EQ(plane.Height(), int(z.height));
        const std::vector<uint16_t> px = ReadPlane<uint16_t>(plane, Rgb(), kType16);
        // The histograms count the full raw frame, margins included, although the plane holds just
        // the visible part. The sum is therefore compared with raw_width x raw_height and not with
        // width x height; 64 bits keep the product from overflowing.
        uint64_t counted = 0;
        for (const auto& h : sensor.Histograms)
            for (uint32_t c : h)
                counted += c;
        EXPECT_EQ(counted, uint64_t(z.raw_width) * z.raw_height);
        for (int row = 0; row < z.height; ++row)
            for (int col = 0; col < z.width; ++col) {
                // COLOR can return 3 for the second green, which has its own slot in LibRaw's
                // four-value pixels but shares channel 1 in our three-channel plane. The reference
                // is therefore read with c and the plane checked with channel. A site with c = 0
                // expects (v, 0, 0); one with c = 3 expects (0, v, 0).
                const int c = ref.p->COLOR(row, col);
                const int channel = c == 3 ? 1 : c;
                const uint16_t v = ref.p->imgdata.image[size_t(row) * z.iwidth + size_t(col)][c];
                const uint16_t* ourPx = &px[(size_t(row) * size_t(z.width) + size_t(col)) * 3];
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(ourPx[k], k == channel ? v : 0) << row << "," << col << " channel " << k;
            }
        // The frame as LibRaw's unprocessed_raw tool writes it (PGM, 16 bits,
        // big-endian), inside the margins.
        QTemporaryDir dir;
        // The tool writes its result next to its input, adding .pgm to the name. Working on a copy
        // in the temporary folder keeps the corpus free of output files.
        const QString copy = dir.filePath("frame.raw");
        QFile::copy(path, copy);
        RunTool(unprocessed, {copy}, dir.path());
        const QByteArray pgm = ReadAll(copy + ".pgm");
        ASSERT_FALSE(pgm.isEmpty());
        // Only the first 64 bytes are split, since the binary samples may contain newline bytes
        // too. The first three pieces are the header lines: the magic, the width and height, and
        // the largest value. More pieces may follow and are ignored.
        const QList<QByteArray> head = pgm.left(64).split('\n');
        ASSERT_GE(head.size(), 3);
        const QList<QByteArray> dims = head[1].split(' ');
        const int fw = dims[0].toInt(), fh = dims[1].toInt();
        // The three header lines plus their three newlines. A header of "P5", "768 512" and
        // "65535" gives 2 + 7 + 5 + 3 = 17, the index of the first sample byte.
        const int offset = head[0].size() + head[1].size() + head[2].size() + 3;
        ASSERT_EQ(pgm.size(), offset + fw * fh * 2);
        const uchar* d = reinterpret_cast<const uchar*>(pgm.constData()) + offset;
        for (int row = 0; row < z.height; ++row)
            for (int col = 0; col < z.width; ++col) {
                // The plane starts at the visible area while the tool's frame starts at the sensor
                // corner, so plane pixel (0, 0) lies at row top_margin, column left_margin of the
                // frame. The row stride is the frame's width fw.
                const size_t i = size_t(row + z.top_margin) * size_t(fw) + size_t(col + z.left_margin);
                const uint16_t v = uint16_t(d[i * 2] << 8 | d[i * 2 + 1]);
                const uint16_t* ourPx = &px[(size_t(row) * size_t(z.width) + size_t(col)) * 3];
                // The loop above has shown that two of the three channels are zero, so their sum
                // is the one sample of this site and no colour lookup is needed here.
                ASSERT_EQ(uint16_t(ourPx[0] + ourPx[1] + ourPx[2]), v) << row << "," << col;
            }
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

TEST(RawCorpus, DevelopedPlaneThroughTheManager)
{
    const QString dng = ZorpaTest::CorpusDir() + "/generated/raw/synthetic-bayer-rggb-12bit.dng";
    FileFormatManager manager;
    manager.SetQuiet(true);
    FileFormatBase::ImageInfo info;
    ASSERT_TRUE(manager.GetImageInfo(dng, info));
    PixelPlane plane;
    MetaData::ptr_t meta(new MetaData());
    ASSERT_TRUE(manager.LoadPlane(dng, plane, meta, nullptr, nullptr));
    // A DNG is also a TIFF container, so this proves that the manager chose the raw reader for it.
    EXPECT_EQ(manager.GetLastLoadedFormat(), QStringLiteral("raw"));
    // The information reports the plane the load delivers.
    EXPECT_EQ(info.width, plane.Width());
    EXPECT_EQ(info.height, plane.Height());
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(plane.GetCommonType(), kType16);
    EXPECT_TRUE(plane.HasChannel(13));
    EXPECT_EQ(plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask), uint32_t(kSetRGB));
    EXPECT_TRUE(meta->HasSection("/TMP/FILTER_Raw"));
    EXPECT_TRUE(meta->HasSection("/EXIF"));
    const auto& raw = meta->GetSection("/TMP/FILTER_Raw");
    EXPECT_EQ(raw->GetValue("Type").toString(), QStringLiteral("Zorpa::Document::Filters::PostProcessing"));
    EXPECT_EQ(raw->GetValue("CameraToPCS_Size").toList(), (QVariantList{3, 3}));
    EXPECT_FALSE(raw->HasValue("ToneCurve")); // no raw data kept
    EXPECT_FALSE(raw->HasValue("rawData"));
    // A plausibility bound only; the exact temperature is not fixed by this test.
    EXPECT_GT(raw->GetValue("ColorTempAsShot").toInt(), 2000);
}

// A frame beyond the reader limits is refused by every operation that would
// unpack it, the text naming the operation, the frame and the limit; at the
// limits themselves the file loads.
TEST(RawCorpus, AFrameBeyondTheReaderLimitsIsRefusedBeforeUnpacking)
{
    const QString dng = ZorpaTest::CorpusDir() + "/generated/raw/synthetic-bayer-rggb-12bit.dng";
    QFile file(dng);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    struct Saved
    {
        // The limits are shared by the whole process. The destructor puts them back on any exit,
        // including the early return of a failed ASSERT, so later tests do not run with lowered
        // limits.
        ReaderLimits limits = ReaderLimits::Current();
        ~Saved() { ReaderLimits::Current() = limits; }
    } saved;
    const int64_t w = 768, h = 512; // the file's raw frame
    struct Case
    {
        const char* name;
        void (*lower)(ReaderLimits&, int64_t w, int64_t h);
        const char* text;
    };
    // Each case puts one limit just below what the frame needs. 768 x 512 is 393216 pixels, so the
    // first limit is 393215. At 8 bytes a pixel the plane needs 3145728 bytes, exactly 3 MiB; a
    // limit one byte lower is still printed as 3 MiB, which is why both figures in the last text
    // look equal.
    const Case cases[] = {
        {"one pixel too many", [](ReaderLimits& l, int64_t fw, int64_t fh) { l.maxPixels = fw * fh - 1; },
         "a frame of 768 x 512 pixels, more than the limit of 393215 pixels"},
        {"a side too long", [](ReaderLimits& l, int64_t fw, int64_t) { l.maxSide = fw - 1; },
         "a frame of 768 x 512 pixels, a side longer than the limit of 767 pixels"},
        {"one byte too many", [](ReaderLimits& l, int64_t fw, int64_t fh) { l.maxPlaneBytes = fw * fh * 8 - 1; },
         "a picture of 768 x 512 pixels needs 3 MiB of memory, more than the limit of 3 MiB"},
    };
    FileFormatLibRaw format;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the saved limits, so that only this case's limit is lowered and the
        // message can name just that one.
        ReaderLimits::Current() = saved.limits;
        c.lower(ReaderLimits::Current(), w, h);
        FileFormatBase::ImageInfo info;
        EXPECT_FALSE(format.GetImageInfo(&file, info));
        EXPECT_EQ(format.GetLastError().toStdString(), std::string("GetImageInfo: [Raw frame] ") + c.text);
        MetaData::ptr_t meta(new MetaData());
        EXPECT_FALSE(format.LoadMetaInfo(&file, meta));
        EXPECT_EQ(format.GetLastError().toStdString(), std::string("LoadMetaInfo: [Raw frame] ") + c.text);
        PixelPlane plane;
        ProfilePtr profile;
        EXPECT_FALSE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr));
        EXPECT_EQ(format.GetLastError().toStdString(), std::string("LoadPlane: [Raw frame] ") + c.text);
        // A refused load leaves the plane without a size.
        EXPECT_EQ(plane.Width(), 0);
    }
    // Exactly at every limit: the file loads.
    ReaderLimits::Current() = saved.limits;
    // The comparison has to be inclusive: a frame that needs exactly the limit is accepted.
    ReaderLimits::Current().maxPixels = w * h;
    ReaderLimits::Current().maxSide = w;
    ReaderLimits::Current().maxPlaneBytes = w * h * 8;
    PixelPlane plane;
    ProfilePtr profile;
    MetaData::ptr_t meta(new MetaData());
    EXPECT_TRUE(format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr)) << format.GetLastError().toStdString();
    EXPECT_EQ(plane.Width(), 768);
}

TEST(RawCorpus, KeptRawDataAndThumbnails)
{
    const QString dng = ZorpaTest::CorpusDir() + "/generated/raw/synthetic-bayer-rggb-12bit.dng";
    QFile file(dng);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    FileFormatLibRaw format;
    // Has to be set before the load. With it the section carries rawData and ToneCurve, which the
    // default load in DevelopedPlaneThroughTheManager leaves out.
    format.OptionWord = 1;
    PixelPlane plane;
    ProfilePtr profile;
    MetaData::ptr_t meta(new MetaData());
    QImage thumb;
    ASSERT_TRUE(format.LoadPlane(&file, plane, profile, meta, &thumb, nullptr));
    const auto& raw = meta->GetSection("/TMP/FILTER_Raw");
    const QVariant kept = raw->GetValue("rawData");
    // The type is asserted first because the cast of constData below is unchecked and would
    // misread any other content.
    ASSERT_EQ(kept.userType(), PixelPlaneMetaType());
    EXPECT_EQ(PixelPlaneMetaType(), PixelPlaneMetaType());
    // Points into the storage of kept, so it is valid only while kept lives and is not modified.
    const PixelPlane* linear = static_cast<const PixelPlane*>(kept.constData());
    EXPECT_EQ(linear->Size(), plane.Size());
    EXPECT_EQ(linear->GetCommonType(), kTypeFloat);
    const QVariantList tone = raw->GetValue("ToneCurve").toList();
    ASSERT_EQ(tone.size(), 4096);
    EXPECT_EQ(tone[0].toFloat(), 0.0f);
    // Strictly rising values mean that no two entries of the curve coincide, so a tone can be
    // traced back to one position.
    for (int i = 1; i < 4096; ++i)
        ASSERT_GT(tone[i].toFloat(), tone[i - 1].toFloat());
    // No camera thumbnail in the file: a rendition of the developed image.
    EXPECT_EQ(thumb.width(), 256);
    // 512 x 256 / 768 is 170.67, and the fraction is dropped, not rounded.
    EXPECT_EQ(thumb.height(), 170); // 768 x 512 fitted into 256 x 256
    // The file has no embedded thumbnail: no sizes; the iPhone DNG has one.
    EXPECT_TRUE(format.GetThumbnailSizes(&file).isEmpty());
    QFile phone(ZorpaTest::CorpusDir() + "/exiv2-raw/IMG_1361.dng");
    ASSERT_TRUE(phone.open(QIODevice::ReadOnly));
    const QList<QSize> sizes = format.GetThumbnailSizes(&phone);
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_EQ(sizes[0], QSize(4032, 3024));
    // Metadata only, without developing; an empty holder reads nothing.
    MetaData::ptr_t only(new MetaData());
    ASSERT_TRUE(format.LoadMetaInfo(&file, only));
    EXPECT_EQ(only->GetSection("/EXIF")->GetValue("model").toString(), QStringLiteral("Bayer RGGB 12-bit"));
    MetaData::ptr_t none;
    EXPECT_FALSE(format.LoadMetaInfo(&file, none));
}

namespace {

// A device that cannot seek. It is opened in the constructor so that a refusal comes from
// isSequential and not from a closed device; its reads fail, so no data can be obtained from it.
class SequentialDevice : public QIODevice
{
public:
    SequentialDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

TEST(RawCorpus, DamagedAndHostileFilesFailClearly)
{
    FileFormatLibRaw format;
    QByteArray text("This is not a camera file at all, just text.\n");
    QBuffer textBuffer(&text);
    textBuffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(format.CheckSignature(&textBuffer));
    EXPECT_EQ(format.GetLastError(), QStringLiteral("Bad File Format"));
    SequentialDevice seq;
    EXPECT_FALSE(format.CheckSignature(&seq));
    EXPECT_EQ(format.GetLastError(), QStringLiteral("File is sequential!"));

    // Every corpus file, whole and cut at several offsets, through every
    // entry point: a result or a clear error, never a crash.
    const QByteArray dng = ReadAll(ZorpaTest::CorpusDir() + "/generated/raw/synthetic-bayer-rggb-12bit.dng");
    std::vector<QByteArray> inputs;
    for (const QString& path : CorpusRaws())
        inputs.push_back(ReadAll(path));
    // The cuts run from the first few bytes up to 400000, which falls inside the pixel data: 768 x
    // 512 samples of two bytes alone take 786432 bytes.
    for (int cut : {8, 200, 1000, 5000, 60000, 400000})
        inputs.push_back(dng.left(cut));
    int refused = 0;
    // QBuffer takes a pointer to a modifiable array and reads from it directly, hence the
    // non-const reference; the array outlives the buffer.
    for (QByteArray& bytes : inputs) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // A new reader for each input, so that an error text cannot be left over from the previous
        // one.
        FileFormatLibRaw f;
        PixelPlane plane;
        ProfilePtr profile;
        MetaData::ptr_t meta(new MetaData());
        QImage thumb;
        const bool ok = f.LoadPlane(&buffer, plane, profile, meta, &thumb, nullptr);
        if (!ok) {
            EXPECT_FALSE(f.GetLastError().isEmpty()) << bytes.size();
            ++refused;
        }
        FileFormatBase::ImageInfo info;
        // The results of these three calls are not checked, since they may succeed or fail
        // depending on the input; what counts is that they return, even after a failed load.
        f.GetImageInfo(&buffer, info);
        f.GetThumbnailSizes(&buffer);
        QImage t;
        f.LoadThumbnail(&buffer, t, 64, nullptr);
    }
    EXPECT_GE(refused, 6);

    // The proof-of-concept files of the corpus fail through the manager
    // with a reason.
    for (const char* name : {"issue_1791_new.raf", "issue_1827_poc.crw", "issue_839_poc.rw2", "issue_857_poc.raf",
                             "Canon-R6-pruned.CR3"}) {
        FileFormatManager manager;
        manager.SetQuiet(true);
        PixelPlane plane;
        MetaData::ptr_t meta(new MetaData());
        EXPECT_FALSE(manager.LoadPlane(ZorpaTest::CorpusDir() + "/exiv2-raw/" + name, plane, meta, nullptr, nullptr))
            << name;
        EXPECT_FALSE(manager.GetLastError().isEmpty()) << name;
    }
}

TEST(RawCorpus, ImgprobeReachesTheFormat)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    const QString dng = ZorpaTest::CorpusDir() + "/generated/raw/synthetic-bayer-rggb-12bit.dng";
    const QString info = RunTool(probe, {"info", dng});
    EXPECT_TRUE(info.contains("format: raw")) << info.toStdString();
    EXPECT_TRUE(info.contains("width: 768"));
    EXPECT_TRUE(info.contains("height: 512"));
    EXPECT_TRUE(info.contains("bits: 16"));
    QTemporaryDir dir;
    // A successful load says nothing on stderr (it used to log "LoadPlane:
    // without raw-data" at every load).
    ZorpaTest::ToolOptions options;
    options.timeoutMs = 60000;
    // Run directly and not through RunTool, which would discard the standard error that the next
    // check needs.
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(probe, {"decode", dng, dir.filePath("out.pam")}, options);
    EXPECT_EQ(run.err.toStdString(), "");
    const QByteArray pam = ReadAll(dir.filePath("out.pam"));
    EXPECT_TRUE(pam.startsWith("P7")) << pam.left(40).toStdString();
    // Three 16-bit samples a pixel make 6 bytes, so the pixels alone take 2359296 bytes; the file
    // must be larger because of its header.
    EXPECT_GT(pam.size(), 768 * 512 * 6);
}
