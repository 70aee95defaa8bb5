// Artistic layer blocks (0x80000C): a painting stored as its paint colour
// plane (sub-block 9) with paint bump and paint damp channels (27, 28; old
// forms 10, 11) over a background of colour and canvas texture (texture
// bump 29, old form 12). No program writes them any more: the reader renders
// the painting into an ordinary raster layer, which a later save stores as
// such. A block with the marker 35 carries no paint and gives a raster layer
// without pixels.
#include "fileformat/native/ZorpaArtisticLayers.h"

#include "datastorage/PlaneTransfer.h"
#include "fileformat/native/ZorpaLayers.h"
#include "fileformat/native/ZorpaPlanes.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

// One row of a channel as 8-bit values (0 outside the channel).
void ChannelRow(const DataChannel* ch, int y, int width, std::vector<uint8_t>& row)
{
    row.assign(size_t(width), 0);
    if (!ch || y < 0 || y >= ch->height() || ch->width() <= 0)
        return;
    const int w = std::min(width, ch->width());
    if (ch->elementSize() == 1) {
        DataStorage::getData(*ch, IntRect(0, y, w, y + 1), row.data(), unsigned(w));
        return;
    }
    // Wider elements: their high byte (floats scaled from 0..1).
    std::vector<uint8_t> raw(size_t(w) * size_t(ch->elementSize()));
    DataStorage::getData(*ch, IntRect(0, y, w, y + 1), raw.data(), unsigned(raw.size()));
    for (int x = 0; x < w; ++x) {
        const uint8_t* p = raw.data() + size_t(x) * size_t(ch->elementSize());
        if (ch->type() == -3) {
            float f;
            std::memcpy(&f, p, 4);
            row[size_t(x)] = uint8_t(std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f : 0);
        } else if (ch->type() == -4) {
            double d;
            std::memcpy(&d, p, 8);
            row[size_t(x)] = uint8_t(std::isfinite(d) ? std::clamp(d, 0.0, 1.0) * 255.0 + 0.5 : 0);
        } else {
            row[size_t(x)] = p[1];
        }
    }
}

float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// The RGB of a colour value (its own model's values when it is RGB; gray
// spread to the three; other models as their first three values).
void Rgb(const DataStorage::ColorExchange& c, float out[3])
{
    if (c.model == 1) {
        out[0] = out[1] = out[2] = Unit(c.values[0]);
        return;
    }
    for (int i = 0; i < 3; ++i)
        out[i] = Unit(c.values[i]);
}

} // namespace

void RenderArtisticLayer(const ArtisticParams& p, PixelPlane& target)
{
    if (!p.paintColor)
        return;
    const int w = p.paintColor->Width(), h = p.paintColor->Height();
    if (w <= 0 || h <= 0)
        return;
    const DataStorage::PixelFormat rgba(DataStorage::kMaskRGB, -1);
    std::vector<uint8_t> paint(size_t(w) * 4);
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    std::vector<uint8_t> bump[3], damp, tex[3];

    // The background: the mix of the two colours at its opacity, with the
    // canvas texture's relief shading it (on white canvas without colour).
    const bool useColor = (p.backType & 2) && p.colorOpacity > 0;
    const bool useTexture = (p.backType & 1) && p.textureBump;
    float c1[3], c2[3];
    Rgb(p.backColor1, c1);
    Rgb(p.backColor2, c2);
    const float mix = std::isfinite(p.colorTrans) ? std::clamp((p.colorTrans + 1.0f) * 0.5f, 0.0f, 1.0f) : 1.0f;
    float back[3];
    for (int i = 0; i < 3; ++i)
        back[i] = useColor ? c1[i] * mix + c2[i] * (1.0f - mix) : 1.0f;
    const float backAlpha = useColor ? Unit(p.colorOpacity) : useTexture ? 1.0f : 0.0f;
    const float rough = std::isfinite(p.textureRough) ? std::clamp(p.textureRough, 0.0f, 4.0f) : 0.0f;
    const float scale = std::isfinite(p.textureScale) && p.textureScale > 0 ? std::min(p.textureScale, 16.0f) : 1.0f;

    for (int y = 0; y < h; ++y) {
        DataStorage::getPlaneData(*p.paintColor, IntRect(0, y, w, y + 1), paint.data(), unsigned(w * 4), rgba);
        for (int k = 0; k < 3; ++k) {
            ChannelRow(p.paintBump.get(), std::clamp(y - 1 + k, 0, h - 1), w, bump[k]);
            if (useTexture)
                ChannelRow(p.textureBump.get(), std::clamp(int(float(y - 1 + k) / scale), 0, h - 1), w, tex[k]);
        }
        ChannelRow(p.paintDamp.get(), y, w, damp);
        uint8_t* o = out.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            const int xl = std::max(0, x - 1), xr = std::min(w - 1, x + 1);
            float bg[3] = {back[0], back[1], back[2]};
            if (useTexture) {
                const int tx = std::clamp(int(float(x) / scale), 0, w - 1);
                const int tl = std::max(0, tx - 1), tr = std::min(w - 1, tx + 1);
                // Light from the top left.
                const float slope = (float(tex[0][size_t(tl)]) - float(tex[2][size_t(tr)])) / 255.0f;
                const float shade = 1.0f + rough * 0.5f * slope;
                for (float& v : bg)
                    v = Unit(v * shade);
            }
            const uint8_t* s = paint.data() + size_t(x) * 4;
            // Thick paint catches the light on its upper left edges; damp
            // paint lets the ground show through a little.
            const float relief = (float(bump[0][size_t(xl)]) - float(bump[2][size_t(xr)])) / 255.0f;
            const float shade = 1.0f + 0.5f * relief;
            const float a = (float(s[3]) / 255.0f) * (1.0f - 0.25f * float(damp[size_t(x)]) / 255.0f);
            const float outA = a + backAlpha * (1.0f - a);
            for (int i = 0; i < 3; ++i) {
                const float pv = Unit(float(s[i]) / 255.0f * shade);
                const float v = outA > 0 ? (pv * a + bg[i] * backAlpha * (1.0f - a)) / outA : 0.0f;
                o[4 * x + i] = uint8_t(Unit(v) * 255.0f + 0.5f);
            }
            o[4 * x + 3] = uint8_t(Unit(outA) * 255.0f + 0.5f);
        }
    }
    // The paint is in the document's colours: an RGB document takes the
    // rendering as it is, others convert it.
    const bool rgb =
        (target.GetChannelMask(DataStorage::kColorChannelsMask) & DataStorage::kColorsRGB) == DataStorage::kColorsRGB;
    PixelPlane rendered(DataStorage::kMaskRGB, -1, QSize(w, h), rgb ? target.Profile() : PixelPlane::ProfilePtr());
    DataStorage::setPlaneData(rendered, IntRect(0, 0, w, h), out.data(), unsigned(w * 4), rgba);
    target.CopyRectConverted(rendered, IntRect(0, 0, w, h), QPoint(0, 0));
}

void ReadArtisticLayerBlock(BlockFileStruct& block, ZorpaLoadContext& context, uint32_t parentId)
{
    const BlockDirectory dir = block.ReadBlockDirectory();
    block.MoveTo(0);
    const ZorpaLayerStruct::ptr_t record = ReadLayerRecord(block);
    record->blockId = NativeId::kArtistic;
    ArtisticParams p;
    p.backType = block.ReadUInt32();
    p.textureScale = block.ReadFloat();
    p.textureRough = block.ReadFloat();
    p.colorOpacity = block.ReadFloat();
    p.colorTrans = block.ReadFloat();
    p.backColor1 = ReadColorRecord(block);
    p.backColor2 = ReadColorRecord(block);
    const int64_t base = block.Pos();

    RasterLayer::ptr_t layer(new RasterLayer());
    ApplyLayerRecord(*layer, *record);
    const uint32_t state = layer->State();

    const auto channel = [&](uint32_t id, uint32_t oldId) -> DataChannel::ptr_t {
        if (const BlockEntry* e = FirstEntry(dir, id)) {
            BlockFileStruct view(block, base, *e);
            return view.ReadChannelRecord(context.tiles, nullptr);
        }
        if (const BlockEntry* e = FirstEntry(dir, oldId)) {
            BlockFileStruct view(block, base, *e);
            return view.ReadOldChannelRecord(context.tiles, nullptr);
        }
        return DataChannel::ptr_t();
    };
    if (!FirstEntry(dir, NativeId::kNoPaint)) {
        const BlockEntry* colour = FirstEntry(dir, NativeId::kPaintColor);
        if (!colour)
            ThrowDamaged();
        p.paintColor.reset(new PixelPlane());
        {
            BlockFileStruct view(block, base, *colour);
            view.ReadPlane(context.tiles, *p.paintColor, context.progress);
        }
        p.paintBump = channel(NativeId::kPaintBump, NativeId::kPaintBumpOld);
        if (!p.paintBump)
            ThrowDamaged();
        p.paintDamp = channel(NativeId::kPaintDamp, NativeId::kPaintDampOld);
        if (!p.paintDamp)
            ThrowDamaged();
    }
    p.textureBump = channel(NativeId::kTextureBump, NativeId::kTextureBumpOld);

    ReadLayerMask(block, *layer, context, dir, base, true);
    ReadVectorMask(block, *layer, dir, base, context.kinds);
    ReadLayerEffects(block, *layer, dir, base, context.kinds);

    if (p.paintColor && p.paintColor->Width() > 0 && p.paintColor->Height() > 0) {
        const DocumentData& doc = context.doc;
        RasterLayer::PlaneHolder pixels(
            new PixelPlane(doc.ColorFormat() | DataStorage::kAlphaMask, doc.ChannelType(), p.paintColor->Size()));
        pixels->SetProfile(doc.Profile());
        RenderArtisticLayer(p, *pixels);
        layer->SetData(pixels);
    }
    ApplyLayerExtras(*layer, ReadExtrasBlock(block, base, dir));
    layer->SetState(state);
    AddReadLayer(context, Layer::ptr_t(layer.get()), *record, parentId);
}

} // namespace Zorpa::Document::FileFormat
