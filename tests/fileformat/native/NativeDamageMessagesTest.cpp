// Damaged native files name where they are damaged: a tile whose zlib data
// is broken, or that runs past the end of the tile store, fails with the
// document, layer, channel and tile it belongs to in front of zlib's own
// words or "Read beyond of file!". The files are made here and damaged byte
// by byte.
#include "fileformat/native/FileFormatZorpa.h"

#include "datastorage/DataChannel.h"
#include "document/LayerGroup.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::PixelPlane;

namespace {

// A uniform background and one layer "Sky" of noise (its colour tiles are
// the only zlib streams of the file), saved over a uniform composite.
QByteArray SkyFile()
{
    constexpr int W = 64, H = 64;
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kColorsRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(W, H));
    PixelPlane composite(DataStorage::kMaskRGB, -1, QSize(W, H));
    const uint8_t grey = 128;
    for (int id : {2, 3, 4, 13})
        DataStorage::fillRect(*composite.GetChannelForWrite(id), composite.GetChannel(id)->bounds(), &grey);
    RasterLayer::ptr_t background(new RasterLayer());
    background->SetName(QStringLiteral("Background"));
    background->SetData(RasterLayer::PlaneHolder(new PixelPlane(composite)));
    doc->AddLayer(Layer::ptr_t(background.get()), 0, 0, 0);

    RasterLayer::PlaneHolder sky(new PixelPlane(DataStorage::kMaskRGB, -1, QSize(W, H)));
    uint32_t seed = 12345;
    for (int id : {2, 3, 4, 13}) {
        std::vector<uint8_t> row(W);
        for (int y = 0; y < H; ++y) {
            for (uint8_t& v : row) {
                seed = seed * 1103515245u + 12345u;
                v = id == 13 ? 255 : uint8_t(seed >> 24);
            }
            DataStorage::setData(*sky->GetChannelForWrite(id), Zorpa::Detail::RectT<int>(0, y, W, y + 1), row.data(),
                                 W);
        }
    }
    RasterLayer::ptr_t layer(new RasterLayer());
    layer->SetName(QStringLiteral("Sky"));
    layer->SetData(sky);
    doc->AddLayer(Layer::ptr_t(layer.get()), 0, 0, 0);

    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, doc->Size(), kFeatureAll, 0, "Test");
    DocumentStateList states;
    states.entries.push_back({doc});
    format.AttachLayers(options, states, composite);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    options->OutputDevice = &buffer;
    EXPECT_TRUE(format.Save(options, nullptr)) << format.GetLastError().toStdString();
    return bytes;
}

QString LoadError(QByteArray bytes)
{
    FileFormatZorpa format;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadedDocumentList docs;
    if (format.LoadData(&buffer, docs, nullptr))
        return QString();
    return format.GetLastError();
}

// The offsets of the zlib tiles of noise: a length word, then a zlib stream
// (0x78 and a check byte that makes the pair a multiple of 31).
std::vector<int> ZlibTiles(const QByteArray& bytes)
{
    std::vector<int> at;
    for (int i = 2; i + 3 < bytes.size(); ++i) {
        const auto b = [&](int k) { return uint8_t(bytes[k]); };
        const int length = b(i - 2) | (b(i - 1) << 8);
        if (b(i) == 0x78 && ((0x78 << 8) | b(i + 1)) % 31 == 0 && length > 1000 && i + length <= bytes.size())
            at.push_back(i - 2);
    }
    return at;
}

TEST(NativeDamageMessages, ABrokenTileNamesItsDocumentLayerChannelAndTile)
{
    const QByteArray good = SkyFile();
    ASSERT_TRUE(LoadError(good).isEmpty()) << LoadError(good).toStdString();
    const std::vector<int> tiles = ZlibTiles(good);
    ASSERT_EQ(tiles.size(), 3u) << "the three colour tiles of the layer";

    // Bytes of the last colour tile's data changed: zlib's own words behind
    // the place.
    {
        QByteArray bad = good;
        const int start = tiles.back() + 4;
        for (int k = 0; k < 64; ++k)
            bad[start + 40 + k] = char(uint8_t(bad[start + 40 + k]) ^ 0x5A);
        const QString error = LoadError(bad);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Damaged file! [document 1, layer \"Sky\", channel ")))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral(", tile 0 (stored "))) << error.toStdString();
        // The cause is zlib's (whatever the changed bytes make of the stream).
        const QString cause = error.mid(error.indexOf(QStringLiteral("] ")) + 2);
        EXPECT_FALSE(cause.isEmpty()) << error.toStdString();
        EXPECT_NE(cause, QStringLiteral("Read error!")) << error.toStdString();
        EXPECT_NE(cause, QStringLiteral("Damaged file!")) << error.toStdString();
    }
    // The zlib check at the end of the stream: "incorrect data check".
    {
        QByteArray bad = good;
        const int length = uint8_t(good[tiles.back()]) | (uint8_t(good[tiles.back() + 1]) << 8);
        const int last = tiles.back() + 2 + length - 1;
        bad[last] = char(uint8_t(bad[last]) ^ 0xFF);
        const QString error = LoadError(bad);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Damaged file! [document 1, layer \"Sky\", channel ")))
            << error.toStdString();
        EXPECT_TRUE(error.endsWith(QStringLiteral("] incorrect data check"))) << error.toStdString();
    }
    // The last tile's length word beyond the tile store: "Read beyond of file!".
    {
        QByteArray bad = good;
        const int length = (uint8_t(good[tiles.back()]) | (uint8_t(good[tiles.back() + 1]) << 8)) + 900;
        bad[tiles.back()] = char(length & 0xFF);
        bad[tiles.back() + 1] = char(length >> 8);
        const QString error = LoadError(bad);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Damaged file! [document 1, layer \"Sky\", channel ")))
            << error.toStdString();
        EXPECT_TRUE(error.endsWith(QStringLiteral("] Read beyond of file!"))) << error.toStdString();
    }
}

} // namespace
