// A document loaded through the default LoadData carries the reader's
// preview as the document's and its layer's thumbnail: the picture services
// every program but the file tools links (fileformat/FormatPictures.h) are
// there and used.
#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "fileformat/FormatPictures.h"
#include "fileformat/tga/FileFormatTGA.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// An uncompressed 24-bit TGA, bottom-up rows of blue, green, red.
QByteArray Tga(int width, int height)
{
    QByteArray tga(18, '\0');
    tga[2] = 2;
    tga[12] = char(width & 0xff);
    tga[13] = char(width >> 8);
    tga[14] = char(height & 0xff);
    tga[15] = char(height >> 8);
    tga[16] = 24;
    for (int i = 0; i < width * height; ++i)
        tga.append("\x20\x40\x80", 3);
    return tga;
}

} // namespace

TEST(LoadDataPictures, ThePreviewBecomesTheDocumentAndLayerThumbnail)
{
    ASSERT_TRUE(FormatPictures::Get());
    struct Case
    {
        int width, height;
        QSize thumbnail;
    };
    const Case cases[] = {
        {6, 4, QSize(6, 4)},         // smaller than a thumbnail: as it is
        {600, 300, QSize(256, 128)}, // larger: fitted into 256 pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QByteArray data = Tga(c.width, c.height);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        FileFormatTGA format;
        LoadedDocumentList docs;
        ASSERT_TRUE(format.LoadData(&buffer, docs, nullptr)) << qPrintable(format.GetLastError());
        ASSERT_EQ(docs.size(), 1u);
        const DocumentData& doc = *docs[0].document;
        ASSERT_EQ(doc.Root()->Children().size(), 1u);
        const Layer& layer = *doc.Root()->Children()[0];
        for (const Layer* owner : {static_cast<const Layer*>(doc.Root()), &layer}) {
            const std::vector<QImage>& list = owner->Thumbnails(false);
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list.front().size(), c.thumbnail);
            EXPECT_FALSE(owner->ThumbnailStamp(false).isEmpty());
        }
        EXPECT_TRUE(layer.Thumbnails(true).empty()); // no mask, no mask thumbnail
    }
}
