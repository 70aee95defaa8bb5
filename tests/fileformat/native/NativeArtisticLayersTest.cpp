// Artistic layer blocks of older native documents: the paint and texture
// channels in their new and old forms, the marker of a block without paint,
// missing parts, and the rendered pixels against values worked out by hand
// for flat paint (no relief, no damp) over each kind of background.
#include "fileformat/native/ZorpaArtisticLayers.h"
#include "fileformat/native/ZorpaLayers.h"
#include "fileformat/native/ZorpaPlanes.h"

#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::ColorExchange;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

// Builds an older native document in memory, holding one artistic layer block and its tile store,
// then feeds it to the block reader and checks the layer that comes back. A test describes its
// input as a Block whose parts are deferred writers, and Roundtrip runs those writers, reads the
// bytes again and returns either the layer or the error text. Pixels turns that layer into plain
// RGBA bytes for comparison. Each writer returns the number of bytes it wrote, because those
// counts become the sizes in the directories the reader navigates by.
constexpr int W = 70, H = 20;

ColorExchange Rgb(float r, float g, float b)
{
    ColorExchange c(2);
    c.values[0] = r;
    c.values[1] = g;
    c.values[2] = b;
    c.values[3] = 1.0f;
    return c;
}

// Paint (200, 100, 50) over the left half, none on the right.
PixelPlane Paint()
{
    PixelPlane plane(DataStorage::kMaskRGB, -1, QSize(W, H));
    std::vector<uint8_t> px(size_t(W) * H * 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &px[(size_t(y) * W + size_t(x)) * 4];
            p[0] = 200;
            p[1] = 100;
            p[2] = 50;
            // Only alpha differs between the halves: columns 0 to 34 are opaque, 35 to 69 clear.
            // The colour bytes stay set on the right, so paint leaking through zero alpha would
            // show in the bare pixel.
            p[3] = x < W / 2 ? 255 : 0;
        }
    DataStorage::setPlaneData(plane, IntRect(0, 0, W, H), px.data(), unsigned(W * 4),
                              DataStorage::PixelFormat(DataStorage::kMaskRGB, -1));
    return plane;
}

DataChannel Uniform(uint8_t v)
{
    DataChannel ch(QSize(W, H), -1);
    DataStorage::fillRect(ch, IntRect(0, 0, W, H), &v);
    return ch;
}

// An old-form channel record of one value (no marker: the size tells).
int64_t WriteOldUniform(ZorpaFileStruct& out, uint8_t v)
{
    // The count is summed over all four writes, since the caller hands it on as the size of this
    // part.
    int64_t n = out.WriteUInt32(W);
    n += out.WriteUInt32(H);
    n += out.WriteByte(0xFF);
    n += out.WriteByte(v);
    return n;
}

struct Block
{
    uint32_t backType = 0;
    float colorOpacity = 0, colorTrans = 1;
    // The expected bytes of the background test rest on these defaults: 0.2, 0.4 and 0.6 times 255
    // give 51, 102 and 153.
    ColorExchange c1 = Rgb(0.2f, 0.4f, 0.6f), c2 = Rgb(1, 1, 1);
    // Sub-blocks: id and writer, in order.
    std::vector<std::pair<uint32_t, std::function<int64_t(ZorpaFileStruct&)>>> parts;
};

struct Read
{
    // Set only when the reader returns without throwing. It does not promise a layer, so tests
    // check that pointer separately.
    bool ok = false;
    QString error;
    Layer::ptr_t layer;
};

// A file of the block and the tile store, read through the block reader
// into a document of 8-bit RGB.
Read Roundtrip(const Block& b)
{
    QByteArray bytes;
    {
        // The writer and its buffer live in their own scope, so both are gone before the same
        // bytes are opened for reading.
        QBuffer device(&bytes);
        device.open(QIODevice::WriteOnly);
        ZorpaFileStruct out(&device);
        out.WriteMagic();
        out.WriteUInt16(0);
        ZorpaLayerStruct r;
        r.id = 5;
        r.name = QStringLiteral("Painting");
        r.x = 3;
        r.y = 4;
        // From here n must take in every byte of the block, header, parts and inner directory
        // alike, because it becomes the block's size in the top directory.
        int64_t n = WriteLayerRecord(out, r);
        n += out.WriteUInt32(b.backType);
        n += out.WriteFloat(2.0f);
        n += out.WriteFloat(0.5f);
        n += out.WriteFloat(b.colorOpacity);
        n += out.WriteFloat(b.colorTrans);
        n += WriteColorRecord(out, b.c1);
        n += WriteColorRecord(out, b.c2);
        DirList entries;
        for (const auto& part : b.parts)
            n += AddEntry(entries, part.first, part.second(out));
        // The inner directory follows the parts it lists and still belongs to the block, so it
        // counts towards n.
        n += out.WriteBlockDirectory(entries);
        DirList top{{NativeId::kArtistic, uint64_t(n)}};
        // The tile store goes out after the block and is given the same list, so this has to
        // happen before that list is written as the closing directory.
        out.WriteTileStore(top, nullptr);
        out.WriteBlockDirectory(top);
    }
    Read result;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    DocumentData doc;
    doc.SetColorFormat(DataStorage::kMaskRGB);
    doc.SetChannelType(-1);
    doc.SetSize(QSize(100, 50));
    try {
        BlockFileStruct top(&device, 8);
        const BlockDirectory dir = top.ReadBlockDirectory();
        // Reading the directory moved the position. Going back and reading the 16-bit number,
        // whose value is not needed, leaves the position at the first block, and that is the base
        // for the block offsets.
        top.Seek(0);
        top.ReadUInt16();
        const int64_t base = top.Pos();
        ZorpaTileTable tiles(top);
        tiles.Build(dir, base);
        std::vector<uint32_t> active;
        ZorpaLoadContext context{doc, tiles, active, nullptr, nullptr, QString()};
        // Entry 0 is the artistic block, as it was put into the list first.
        BlockFileStruct view(top, base, dir.at(0));
        ReadArtisticLayerBlock(view, context, 0);
        result.ok = true;
        if (!doc.Root()->Children().empty())
            result.layer = doc.Root()->Children().front();
    } catch (const FileFormatError& e) {
        result.error = e.Message();
    }
    return result;
}

std::vector<uint8_t> Pixels(const Layer& layer)
{
    const auto* raster = dynamic_cast<const RasterLayer*>(&layer);
    // An empty result stands for a layer without pixels, which is what the no-paint case looks
    // for.
    if (!raster || !raster->Data())
        return {};
    const PixelPlane& p = *raster->Data();
    // The size comes from the plane and not from W and H, so a layer of the wrong size shows up as
    // a different byte count.
    std::vector<uint8_t> px(size_t(p.Width()) * p.Height() * 4);
    DataStorage::getPlaneData(p, IntRect(0, 0, p.Width(), p.Height()), px.data(), unsigned(p.Width() * 4),
                              DataStorage::PixelFormat(DataStorage::kMaskRGB, -1));
    return px;
}

std::function<int64_t(ZorpaFileStruct&)> PaintPlane()
{
    return [](ZorpaFileStruct& out) { return out.WritePlane(Paint()); };
}

std::function<int64_t(ZorpaFileStruct&)> Channel(uint8_t v)
{
    // The value is captured by copy, as the writer runs later, inside Roundtrip, when this call
    // has long returned.
    return [v](ZorpaFileStruct& out) { return out.WriteChannelTiles(Uniform(v)); };
}

std::function<int64_t(ZorpaFileStruct&)> OldChannel(uint8_t v)
{
    return [v](ZorpaFileStruct& out) { return WriteOldUniform(out, v); };
}

std::function<int64_t(ZorpaFileStruct&)> Garbage()
{
    return [](ZorpaFileStruct& out) {
        const int64_t n = out.WriteUInt32(0xFFFFFFFFu);
        return n + out.WriteUInt32(7);
    };
}

TEST(NativeArtisticLayers, ChannelFormsMarkerAndMissingParts)
{
    struct Case
    {
        const char* what;
        Block block;
        bool ok;
        // Looked at only when ok is true; a refused block yields no layer to examine.
        bool pixels;
    };
    const auto blockOf = [](std::vector<std::pair<uint32_t, std::function<int64_t(ZorpaFileStruct&)>>> parts) {
        Block b;
        b.parts = std::move(parts);
        return b;
    };
    // Paint, bump and damp are required unless part 35 marks the block as unpainted. Texture is
    // optional here: the third case has none and still loads.
    const Case cases[] = {
        {"old bump, new damp, old texture",
         blockOf({{9, PaintPlane()}, {10, OldChannel(0)}, {28, Channel(0)}, {12, OldChannel(128)}}), true, true},
        {"new forms", blockOf({{9, PaintPlane()}, {27, Channel(0)}, {28, Channel(0)}, {29, Channel(9)}}), true, true},
        // 27 is taken and the damaged old record never read.
        {"27 before 10", blockOf({{9, PaintPlane()}, {10, Garbage()}, {27, Channel(0)}, {11, OldChannel(0)}}), true,
         true},
        {"no paint", blockOf({{35, Channel(0)}}), true, false},
        {"no colour plane", blockOf({{27, Channel(0)}, {28, Channel(0)}}), false, false},
        {"no bump", blockOf({{9, PaintPlane()}, {28, Channel(0)}}), false, false},
        {"no damp", blockOf({{9, PaintPlane()}, {27, Channel(0)}}), false, false},
    };
    for (const Case& c : cases) {
        const Read r = Roundtrip(c.block);
        EXPECT_EQ(r.ok, c.ok) << c.what << " " << r.error.toStdString();
        if (!c.ok) {
            EXPECT_EQ(r.error, QStringLiteral("Damaged file!")) << c.what;
            // Without this the layer assertion below would end the whole test at the first case
            // that is meant to fail.
            continue;
        }
        ASSERT_TRUE(r.layer) << c.what;
        EXPECT_EQ(r.layer->Name(), QStringLiteral("Painting"));
        EXPECT_EQ(r.layer->Position(), QPointF(3, 4));
        EXPECT_EQ(r.layer->LayerType(), 1) << c.what;
        EXPECT_EQ(Pixels(*r.layer).empty(), !c.pixels) << c.what;
    }
}

TEST(NativeArtisticLayers, FlatPaintOverEachBackground)
{
    struct Case
    {
        const char* what;
        uint32_t backType;
        float opacity, trans;
        // The pixel right of the paint.
        uint8_t bare[4];
    };
    // The colour background mixes the two colours by (trans + 1) / 2 of the
    // first: 0.2/0.4/0.6 and white.
    const Case cases[] = {
        {"none", 0, 1.0f, 1.0f, {0, 0, 0, 0}},
        {"colour off (opacity 0)", 2, 0.0f, 1.0f, {0, 0, 0, 0}},
        {"first colour", 2, 1.0f, 1.0f, {51, 102, 153, 255}},
        {"second colour", 2, 1.0f, -1.0f, {255, 255, 255, 255}},
        {"half and half, half opaque", 2, 0.5f, 0.0f, {153, 178, 204, 128}},
        // A flat texture (no relief) on white canvas.
        {"texture alone", 1, 0.0f, 1.0f, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        Block b;
        b.backType = c.backType;
        b.colorOpacity = c.opacity;
        b.colorTrans = c.trans;
        // The texture is 77 everywhere, and the expected colours show no trace of that value.
        b.parts = {{9, PaintPlane()}, {27, Channel(0)}, {28, Channel(0)}, {29, Channel(77)}};
        const Read r = Roundtrip(b);
        ASSERT_TRUE(r.ok && r.layer) << c.what << " " << r.error.toStdString();
        const std::vector<uint8_t> px = Pixels(*r.layer);
        ASSERT_EQ(px.size(), size_t(W) * H * 4);
        // Opaque flat paint covers whatever lies under it.
        const uint8_t* painted = &px[(size_t(10) * W + 5) * 4];
        EXPECT_EQ(std::vector<uint8_t>(painted, painted + 4), (std::vector<uint8_t>{200, 100, 50, 255})) << c.what;
        // Column 65 of row 10 lies in the clear half; the painted sample was column 5 of the same
        // row.
        const uint8_t* bare = &px[(size_t(10) * W + W - 5) * 4];
        for (int i = 0; i < 4; ++i) {
            // Alpha itself is still compared, so a background that wrongly shows is caught.
            if (c.bare[3] == 0 && i < 3)
                continue; // no colour where nothing shows
            // One step of tolerance allows for either rounding of halves such as 178.5.
            EXPECT_NEAR(int(bare[i]), int(c.bare[i]), 1) << c.what << " channel " << i;
        }
    }
}

} // namespace
