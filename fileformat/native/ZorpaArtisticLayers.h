// Artistic layer blocks of the native document (read only; see
// ZorpaArtisticLayers.cpp).
#pragma once

#include "datastorage/ColorExchange.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <memory>

namespace Zorpa::Document::FileFormat {

struct ZorpaLoadContext;

// What an artistic block holds.
struct ArtisticParams
{
    uint32_t backType = 0; // bit 0 canvas texture, bit 1 colour background
    float textureScale = 1, textureRough = 0;
    float colorOpacity = 0; // the colour background shows only above 0
    float colorTrans = 1;   // 1 the first colour alone, -1 the second alone
    DataStorage::ColorExchange backColor1, backColor2;
    std::shared_ptr<DataStorage::PixelPlane> paintColor;
    DataStorage::DataChannel::ptr_t paintBump, paintDamp, textureBump;
};

// Renders the painting over its background into target (which has the
// document's channels, type and profile and the paint plane's size): the
// paint's colour and coverage, shaded by the relief of the paint bump and
// let through a little where the paint is damp, over the mix of the two
// back colours at their opacity, shaded by the canvas texture's relief (on
// white canvas when there is no colour). Without a background the layer is
// transparent around the paint.
void RenderArtisticLayer(const ArtisticParams& params, DataStorage::PixelPlane& target);

// A whole block; the rendered raster layer is added under the parent.
void ReadArtisticLayerBlock(BlockFileStruct& block, ZorpaLoadContext& context, uint32_t parentId);

} // namespace Zorpa::Document::FileFormat
