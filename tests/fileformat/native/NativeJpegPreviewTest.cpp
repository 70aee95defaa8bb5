// The legacy JPEG preview block of native documents: listed among the
// thumbnail sizes and drawn as the preview only when the file has no preview
// plane, at most 160 pixels for a load's preview and at most the asked side
// for a thumbnail; a damaged stream is an error, never a crash.
#include "fileformat/native/FileFormatZorpa.h"

#include "datastorage/DataChannel.h"
#include "datastorage/Pictures.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::PixelPlane;

namespace {

// A 200 x 100 JPEG of a red left half and a blue right half.
QByteArray Jpeg()
{
    DataStorage::ThumbnailRows rows;
    rows.width = 200;
    rows.height = 100;
    rows.bytes.resize(rows.width * rows.height * 3);
    for (int y = 0; y < rows.height; ++y)
        for (int x = 0; x < rows.width; ++x) {
            char* p = rows.bytes.data() + (y * rows.width + x) * 3;
            p[0] = x < 100 ? char(230) : char(10);
            p[1] = char(20);
            p[2] = x < 100 ? char(10) : char(230);
        }
    return EncodeThumbnailJpeg(rows, 90);
}

// A one-layer document of 64 x 48, with or without its preview plane, and
// with jpeg as a 0x800003 block appended after the other blocks.
QByteArray FileWith(bool previewPlane, const QByteArray& jpeg)
{
    PixelPlane plane(DataStorage::kMaskRGB, -1, QSize(64, 48));
    for (int id : {2, 3, 4, 13}) {
        const uint8_t v = uint8_t(id == 13 ? 255 : 40 * id);
        DataStorage::fillRect(*plane.GetChannelForWrite(id), Zorpa::Detail::RectT<int>(0, 0, 64, 48), &v);
    }
    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, plane.Size(), kFeatureAll, 0, "Test");
    dynamic_cast<FileSaveOptionsZorpa&>(*options).WritePreview = previewPlane;
    format.AttachDocument(options, plane, ProfilePtr(), MetaDataPtr());
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        options->OutputDevice = &buffer;
        EXPECT_TRUE(format.Save(options, nullptr)) << format.GetLastError().toStdString();
    }
    if (jpeg.isEmpty())
        return bytes;
    BlockDirectory dir;
    {
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        BlockFileStruct top(&in, 10);
        dir = top.ReadBlockDirectory();
    }
    int64_t end = 10;
    DirList entries;
    for (const BlockEntry& e : dir) {
        end += int64_t(e.size);
        entries.push_back(DirEntry{e.id, e.size});
    }
    entries.push_back(DirEntry{NativeId::kJpegPreview, uint64_t(jpeg.size())});
    QByteArray out = bytes.left(int(end)) + jpeg;
    QBuffer buffer(&out);
    buffer.open(QIODevice::ReadWrite);
    ZorpaFileStruct writer(&buffer);
    writer.Seek(out.size());
    writer.WriteBlockDirectory(entries);
    return out;
}

TEST(NativeJpegPreview, UsedOnlyWithoutAPreviewPlane)
{
    ASSERT_TRUE(DataStorage::Pictures::Available());
    const QByteArray jpeg = Jpeg();
    ASSERT_FALSE(jpeg.isEmpty());
    FileFormatZorpa format;
    {
        QByteArray bytes = FileWith(false, jpeg);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const QList<QSize> sizes = format.GetThumbnailSizes(&buffer);
        EXPECT_EQ(sizes, (QList<QSize>{QSize(64, 48), QSize(200, 100)}));
        QImage thumb;
        ASSERT_TRUE(format.LoadThumbnail(&buffer, thumb, 150, nullptr)) << format.GetLastError().toStdString();
        EXPECT_EQ(thumb.size(), QSize(150, 75));
        // Red on the left, blue on the right: the JPEG, not the composite.
        const QColor left = thumb.pixelColor(20, 40), right = thumb.pixelColor(130, 40);
        EXPECT_GT(left.red(), 180);
        EXPECT_LT(left.blue(), 60);
        EXPECT_GT(right.blue(), 180);
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta;
        QImage preview;
        ASSERT_TRUE(format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr))
            << format.GetLastError().toStdString();
        EXPECT_EQ(preview.size(), QSize(160, 80));
        EXPECT_EQ(plane.Size(), QSize(64, 48));
    }
    {
        // With the preview plane the JPEG is neither listed nor drawn.
        QByteArray bytes = FileWith(true, jpeg);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const QList<QSize> sizes = format.GetThumbnailSizes(&buffer);
        ASSERT_EQ(sizes.size(), 2);
        EXPECT_EQ(sizes[1], QSize(64, 48));
        QImage thumb;
        ASSERT_TRUE(format.LoadThumbnail(&buffer, thumb, 150, nullptr));
        // The preview plane is the 64 x 48 picture itself.
        EXPECT_EQ(thumb.size(), QSize(64, 48));
    }
}

TEST(NativeJpegPreview, ADamagedStreamIsAnError)
{
    const QByteArray jpeg = Jpeg();
    // The stream cut short, its header overwritten, and a header alone that
    // announces a picture the block cannot hold.
    QByteArray header = jpeg.left(jpeg.indexOf(QByteArray("\xff\xda", 2)));
    for (const QByteArray& bad : {jpeg.left(jpeg.size() / 3), QByteArray(300, '\x55'), header}) {
        QByteArray bytes = FileWith(false, bad);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FileFormatZorpa format;
        QImage thumb;
        const bool ok = format.LoadThumbnail(&buffer, thumb, 100, nullptr);
        if (!ok) {
            EXPECT_FALSE(format.GetLastError().isEmpty());
        }
        PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta;
        QImage preview;
        format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr);
        LoadedDocumentList docs;
        format.LoadData(&buffer, docs, nullptr);
    }
    // Garbage cannot be a picture.
    QByteArray bytes = FileWith(false, QByteArray(300, '\x55'));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileFormatZorpa format;
    QImage thumb;
    EXPECT_FALSE(format.LoadThumbnail(&buffer, thumb, 100, nullptr));
    EXPECT_FALSE(format.GetLastError().isEmpty());
}

} // namespace
