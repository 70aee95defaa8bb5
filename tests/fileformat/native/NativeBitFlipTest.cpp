// One flipped bit in the tile store of a native document never passes for
// a good file: every flip is refused (or opened with the load hint
// IncompleteData), or the document reads with every pixel of the whole
// file, composite, layers and masks alike (a flip in bytes the reader does
// not need, such as the unused bits of a zlib header). zlib's Adler-32 check
// at the end of each tile's stream is what catches most of them; the reader
// must read each stream to that end instead of stopping once the tile is
// full. The documents are made here, 16-bit and 8-bit, with smooth content
// that deflate codes with Huffman tables (noise would be stored blocks,
// which resist a flipped bit less quietly).
#include "fileformat/native/FileFormatZorpa.h"

#include "datastorage/DataChannel.h"
#include "document/LayerGroup.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

constexpr int W = 130, H = 70;

// Gentle gradients with a little noise: compressible, and different in
// every tile and channel.
void Fill(PixelPlane& plane, int seed)
{
    std::mt19937 rng{uint32_t(seed)};
    for (int id = 1; id < 31; ++id) {
        if (!plane.HasChannel(id))
            continue;
        DataChannel* ch = plane.GetChannelForWrite(id);
        const int es = ch->elementSize();
        std::vector<uint8_t> row(size_t(ch->width()) * size_t(es));
        for (int y = 0; y < ch->height(); ++y) {
            for (int x = 0; x < ch->width(); ++x) {
                const int v = (x * 3 + y * 2 + id * 40 + seed * 13) % 256;
                const int noise = int(rng() % 4);
                if (es == 2) {
                    const uint16_t s = uint16_t(v * 257 + noise * 3);
                    std::memcpy(&row[size_t(x) * 2], &s, 2);
                } else {
                    row[size_t(x)] = uint8_t(id == 13 ? 255 - (x & 7) : v + noise);
                }
            }
            DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, y, ch->width(), y + 1), row.data(),
                                 unsigned(row.size()));
        }
    }
}

DataChannel::ptr_t Mask(int w, int h)
{
    DataChannel::ptr_t mask(new DataChannel(QSize(w, h), -1));
    std::vector<uint8_t> row(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            row[size_t(x)] = uint8_t((x * 4 + y) & 0xFF);
        DataStorage::setData(*mask, Zorpa::Detail::RectT<int>(0, y, w, y + 1), row.data(), unsigned(w));
    }
    return mask;
}

QByteArray MakeFile(int type)
{
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kColorsRGB);
    doc->SetChannelType(type);
    doc->SetSize(QSize(W, H));
    RasterLayer::PlaneHolder background(new PixelPlane(DataStorage::kMaskRGB, type, QSize(W, H)));
    Fill(*background, 1);
    RasterLayer::ptr_t bg(new RasterLayer());
    bg->SetName(QStringLiteral("Background"));
    bg->SetData(background);
    doc->AddLayer(Layer::ptr_t(bg.get()), 0, 0, 0);
    RasterLayer::PlaneHolder top(new PixelPlane(DataStorage::kMaskRGB, type, QSize(70, 66)));
    Fill(*top, 2);
    RasterLayer::ptr_t layer(new RasterLayer());
    layer->SetName(QStringLiteral("Top"));
    layer->SetData(top);
    layer->SetMask(Layer::ChannelPtr(Mask(70, 66).get()));
    doc->AddLayer(Layer::ptr_t(layer.get()), 0, 0, 0);

    PixelPlane composite(DataStorage::kMaskRGB, type, QSize(W, H));
    Fill(composite, 3);
    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, type, doc->Size(), kFeatureAll, 0, "Test");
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

void AddChannel(QByteArray& out, const DataChannel* ch)
{
    if (!ch) {
        out += "-";
        return;
    }
    out += QByteArray::number(ch->width()) + 'x' + QByteArray::number(ch->height()) + ':' +
           QByteArray::number(ch->type()) + ':';
    std::vector<uint8_t> row(size_t(ch->width()) * size_t(ch->elementSize()));
    for (int y = 0; y < ch->height(); ++y) {
        DataStorage::getData(*ch, Zorpa::Detail::RectT<int>(0, y, ch->width(), y + 1), row.data(),
                             unsigned(row.size()));
        out.append(reinterpret_cast<const char*>(row.data()), int(row.size()));
    }
}

void AddPlane(QByteArray& out, const PixelPlane& plane)
{
    out += QByteArray::number(plane.GetChannelMask()) + '/';
    for (int id = 1; id < 31; ++id)
        if (plane.HasChannel(id))
            AddChannel(out, plane.GetChannel(id));
}

void AddLayers(QByteArray& out, const Layer* layer)
{
    if (const auto* raster = dynamic_cast<const RasterLayer*>(layer)) {
        if (raster->Data())
            AddPlane(out, *raster->Data());
    }
    AddChannel(out, layer->Mask().get());
    if (const auto* group = dynamic_cast<const LayerGroup*>(layer))
        for (const Layer::ptr_t& child : group->Children())
            AddLayers(out, child.get());
}

bool Hinted(const MetaDataPtr& meta)
{
    const auto hints = meta ? meta->GetSection("/TMP/FileHints") : nullptr;
    return hints && hints->GetValue(kIncompleteDataKey).toBool();
}

// What a load makes of the bytes: refused, hinted, or the pixels read (every
// layer's planes and masks from LoadData, the composite from LoadPlane).
struct Reading
{
    bool refused = false;
    bool hinted = false;
    QString error;
    QByteArray pixels;
};

Reading Read(QByteArray bytes)
{
    Reading r;
    {
        FileFormatZorpa format;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        LoadedDocumentList docs;
        if (!format.LoadData(&buffer, docs, nullptr)) {
            r.refused = true;
            r.error = format.GetLastError();
            return r;
        }
        for (const LoadedDocument& d : docs) {
            AddLayers(r.pixels, d.document->Root());
            r.hinted = r.hinted || Hinted(d.document->Meta());
        }
    }
    FileFormatZorpa format;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta(new MetaData());
    if (!format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr)) {
        r.refused = true;
        r.error = format.GetLastError();
        return r;
    }
    r.hinted = r.hinted || Hinted(meta);
    AddPlane(r.pixels, plane);
    return r;
}

// The tile store of the file: its blocks (id 30) from the top-level block
// directory at the end of the file (entries of id and size, then a CRC and
// the directory's length; blocks back to back after the 8-byte magic and the
// u16 number of the current document), and in each
// block the codec byte and the tile records (u16 length, coded bytes).
struct TileStore
{
    std::vector<int> codecBytes;
    struct Record
    {
        int at; // the length word
        int length;
    };
    std::vector<Record> records;
};

TileStore FindTileStore(const QByteArray& bytes)
{
    const auto u32 = [&](int at) {
        uint32_t v = 0;
        std::memcpy(&v, bytes.constData() + at, 4);
        return v;
    };
    TileStore store;
    const int n = int(u32(bytes.size() - 4));
    int at = bytes.size() - 4 - n;
    int64_t block = 10;
    while (at < bytes.size() - 8) {
        const uint32_t word = u32(at);
        int64_t size = u32(at + 4);
        if (word & 0x80000000u) {
            std::memcpy(&size, bytes.constData() + at + 4, 8);
            at += 12;
        } else {
            at += 8;
        }
        if ((word & 0xFFFFFFu) == 30) {
            store.codecBytes.push_back(int(block));
            for (int r = int(block) + 1; r + 2 <= int(block + size);) {
                const int length = uint8_t(bytes[r]) | (uint8_t(bytes[r + 1]) << 8);
                store.records.push_back({r, length});
                r += 2 + length;
            }
        }
        block += size;
    }
    return store;
}

struct Document
{
    const char* name;
    int type;
};

class NativeBitFlip : public ::testing::TestWithParam<Document>
{};

TEST_P(NativeBitFlip, EveryFlipInTheTileStoreIsRefusedOrReadsTheWholeFilesPixels)
{
    const QByteArray good = MakeFile(GetParam().type);
    const Reading whole = Read(good);
    ASSERT_FALSE(whole.refused) << whole.error.toStdString();
    ASSERT_FALSE(whole.hinted);
    const TileStore store = FindTileStore(good);
    ASSERT_EQ(store.codecBytes.size(), 2u) << "the preview's block and the block of every other tile";
    std::vector<TileStore::Record> coded;
    for (const TileStore::Record& r : store.records)
        if (r.length > 8)
            coded.push_back(r);
    ASSERT_GE(coded.size(), 20u) << "the tiles of the composite, the layers and the mask";

    // The flips: every bit of the codec bytes; in every coded tile record a
    // bit of its length word, of each of its last eight bytes (the last codes
    // and the Adler-32 sum) and of bytes spread over the rest.
    struct Flip
    {
        int byte;
        int bit;
    };
    std::vector<Flip> flips;
    for (int at : store.codecBytes)
        for (int bit = 0; bit < 8; ++bit)
            flips.push_back({at, bit});
    std::mt19937 rng(GetParam().type == -2 ? 98u : 99u);
    for (const TileStore::Record& r : coded) {
        flips.push_back({r.at + int(rng() % 2), int(rng() % 8)});
        for (int k = r.length - 8; k < r.length; ++k)
            flips.push_back({r.at + 2 + k, int(rng() % 8)});
        for (int n = 0; n < 12; ++n)
            flips.push_back({r.at + 2 + int(rng() % uint32_t(r.length)), int(rng() % 8)});
    }

    int refused = 0, hinted = 0, same = 0;
    for (const Flip& f : flips) {
        QByteArray bad = good;
        bad[f.byte] = char(uint8_t(bad[f.byte]) ^ (1u << f.bit));
        const Reading r = Read(bad);
        if (r.refused) {
            ++refused;
            // A refusal says where: the document, layer, channel and tile.
            EXPECT_TRUE(r.error.startsWith(QStringLiteral("Damaged file! ["))) << r.error.toStdString();
            continue;
        }
        if (r.hinted) {
            ++hinted;
            continue;
        }
        ++same;
        EXPECT_TRUE(r.pixels == whole.pixels)
            << "byte " << f.byte << " bit " << f.bit << ": opened as a good file with other pixels";
    }
    // Nearly every flip in coded data is noticed; a few (unused bits of a
    // zlib header, the spare bits after a stream's last code) change nothing.
    EXPECT_GT(refused, int(flips.size()) * 9 / 10)
        << refused << " refused, " << hinted << " hinted, " << same << " read as the whole file, of " << flips.size();
}

INSTANTIATE_TEST_SUITE_P(Depths, NativeBitFlip, ::testing::Values(Document{"16-bit", -2}, Document{"8-bit", -1}),
                         [](const ::testing::TestParamInfo<Document>& info) {
                             return info.param.type == -2 ? std::string("Bits16") : std::string("Bits8");
                         });

} // namespace
