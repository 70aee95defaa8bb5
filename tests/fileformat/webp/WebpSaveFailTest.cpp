// Saves that must fail, and say why: a device that refuses or shortens the
// write, a plane larger than the bitstream holds, a cancelled save, missing
// options; and the WebP format inside the default format manager (found by
// extension and by probing, a damaged file ending the probe with its error).
#include "WebpTestUtil.h"

#include "common/TestPaths.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/webp/FileSaveOptionsWebp.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using namespace WebpTest;

namespace {

// A write device that refuses everything, or takes only part of each write.
class LimitedDevice : public QIODevice
{
public:
    explicit LimitedDevice(bool partial) : partial_(partial) { open(QIODevice::WriteOnly); }
    QByteArray taken;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (!partial_)
            return -1;
        const qint64 n = size / 2;
        taken.append(data, int(n));
        return n;
    }

private:
    bool partial_;
};

bool SaveTo(QIODevice* device, const PixelPlane& plane, QString& error, DataStorage::ProgressData* progress = nullptr)
{
    FileFormatWebp format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, plane.Size(), 0x1C, 0, QString());
    auto* o = static_cast<FileSaveOptionsWebp*>(options.get());
    o->Lossless = false;
    o->Plane = plane;
    o->OutputDevice = device;
    const bool ok = format.Save(options, progress);
    error = format.GetLastError();
    return ok;
}

} // namespace

TEST(WebpSaveFailures, EachFailureIsReportedWithItsText)
{
    SettingsScope settings;
    const PixelPlane small = RgbaToPlane(MakeImage(32, 32, true));
    QString error;

    LimitedDevice refusing(false);
    EXPECT_FALSE(SaveTo(&refusing, small, error));
    EXPECT_EQ(error, "Write error!");

    LimitedDevice partial(true);
    EXPECT_FALSE(SaveTo(&partial, small, error)) << "a short write is not a save";
    EXPECT_EQ(error, "Write error!");
    EXPECT_GT(partial.taken.size(), 0);

    // Wider than the bitstream allows: refused before any buffer is made.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const PixelPlane wide(DataStorage::PixelFormat(uint32_t(kSetRGBAlpha), kType8), QSize(16384, 2));
    EXPECT_FALSE(SaveTo(&buffer, wide, error));
    EXPECT_TRUE(error.contains("16383")) << error.toStdString();
    EXPECT_TRUE(bytes.isEmpty());
    const PixelPlane empty;
    EXPECT_FALSE(SaveTo(&buffer, empty, error));

    // The largest side that fits still saves.
    const PixelPlane tall(DataStorage::PixelFormat(uint32_t(kSetRGBAlpha), kType8), QSize(1, 16383));
    EXPECT_TRUE(SaveTo(&buffer, tall, error)) << error.toStdString();

    // A cancelled save stops with the cancel text.
    DataStorage::ProgressData progress;
    progress.SetCanceled(true);
    QByteArray b2;
    QBuffer buffer2(&b2);
    buffer2.open(QIODevice::WriteOnly);
    EXPECT_FALSE(SaveTo(&buffer2, small, error, &progress));
    EXPECT_EQ(error, "Canceled by user");

    // Options without a device.
    EXPECT_FALSE(SaveTo(nullptr, small, error));
    EXPECT_EQ(error, "Write error!");
}

TEST(WebpManager, FoundByExtensionAndByProbing)
{
    SettingsScope settings;
    QTemporaryDir dir;
    QByteArray bytes;
    ASSERT_TRUE(SaveToBytes(RgbaToPlane(MakeImage(40, 20, true)), SaveSetup(), bytes));
    // Lossless RGBA with colour under alpha 0 must survive the whole road.
    const Rgba source = MakeImage(40, 20, true);
    QByteArray damaged = bytes;
    damaged[damaged.indexOf("VP8L") + 8] = char(0x5A);

    struct Case
    {
        const char* file;
        QByteArray content;
        bool loads;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"a.webp", bytes, true, ""},
        {"named-as.png", bytes, true, ""}, // probed past the PNG, BMP and JPEG readers
        {"damaged.webp", damaged, false, "Damaged file! [RIFF] the chunks are damaged or cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(WriteFile(path, c.content));
        FileFormatManager manager;
        manager.SetQuiet(true);
        PixelPlane plane;
        MetaData::ptr_t meta(new MetaData());
        const bool ok = manager.LoadPlane(path, plane, meta, nullptr, nullptr);
        EXPECT_EQ(ok, c.loads) << manager.GetLastError().toStdString();
        if (ok) {
            EXPECT_EQ(manager.GetLastLoadedFormat(), "webp");
            EXPECT_EQ(MaxDiff(PlaneToRgba(plane), source), 0);
        } else {
            EXPECT_EQ(manager.GetLastError(), QString::fromLatin1(c.error));
        }
    }

    // Saving through the manager picks the format by the target's extension.
    FileFormatManager manager;
    manager.SetQuiet(true);
    const PixelPlane plane = RgbaToPlane(source);
    MetaData::ptr_t meta(new MetaData());
    const QString target = dir.filePath("saved.webp");
    SaveOptionsPtr options = manager.CreateSaveOptions(target, plane, meta, QString());
    ASSERT_TRUE(options);
    ASSERT_TRUE(dynamic_cast<FileSaveOptionsWebp*>(options.get()));
    static_cast<FileSaveOptionsWebp*>(options.get())->Lossless = true;
    ASSERT_TRUE(manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
    EXPECT_EQ(MaxDiff(DwebpDecode(target), source), 0);
}

// imgprobe, the format manager's command-line face, decodes as dwebp does.
TEST(WebpManager, ImgprobeDecodesAsDwebp)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    ASSERT_TRUE(QFile::exists(probe)) << probe.toStdString();
    QTemporaryDir dir;
    for (const char* name : {"pillow/images/transparent.webp", "image-rs/images/webp/lossy_images/simple-rgb.webp"}) {
        SCOPED_TRACE(name);
        const QString path = ZorpaTest::CorpusDir() + "/" + name;
        const QString pam = dir.filePath("p.pam");
        QByteArray err;
        ASSERT_TRUE(RunTool(probe, {"decode", path, pam}, nullptr, &err)) << err.toStdString();
        Rgba ours;
        ASSERT_TRUE(ParsePam(ReadFile(pam), ours));
        EXPECT_EQ(MaxDiff(ours, DwebpDecode(path)), 0);
    }
}
