// Relief surfaces: raster layers of the native document that are stored as
// the inputs of a lit surface (a colour or gradient fill with an opacity, a
// tiled bump texture and an overlay image with its own height field) and
// whose pixels are recomputed from them when the document is read.
//
// The light is fixed (elevation 53 degrees, azimuth 240 degrees, the viewer
// looking along +z); colours are lit in YCbCr: the diffuse term moves the
// luma around its value for a flat surface, a sharp highlight (exponent 32)
// adds to it, chroma is kept.
#pragma once

#include "datastorage/ColorExchange.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "document/LayerCombinerPool.h"

#include <cstdint>

namespace Zorpa::Document::FileFormat {

struct SurfaceVector
{
    float x = 0, y = 0, z = 1;
};

// The fixed light direction, unit length (about -0.3993, -0.6916, 0.6018).
const SurfaceVector& SurfaceLight();

// Lights one colour (components 0 to 1, changed in place) on a surface with
// the unit normal.
void ShadeColor(const SurfaceVector& light, const SurfaceVector& normal, float& red, float& green, float& blue);

struct SurfaceData
{
    enum Flags : uint32_t { BumpOn = 0x1, FillOn = 0x2 };

    uint32_t flags = 0;
    float bumpScale = 1.0f;               // pixels per bump texel, above 0
    float bumpDepth = 0.0f;               // relief strength; used only above 0
    DataStorage::DataChannel bumpTexture; // 8-bit, tiled over the surface; empty: none
    float fillOpacity = 1.0f;             // 0 to 1
    DataStorage::ColorExchange fillColorA;
    DataStorage::ColorExchange fillColorB;
    // 1: colour A everywhere, -1: colour B everywhere, else a diagonal
    // gradient from A (top left) to B (bottom right) with a little noise.
    float gradientPosition = 1.0f;
    DataStorage::PixelPlane overlay;        // 8-bit RGBA; empty: none
    DataStorage::DataChannel overlayHeight; // float, the overlay's size

    // Fills the target (already sized W x H, in the layer's pixel format and
    // profile) with the lit surface. The pool keeps the scratch planes and
    // buffers between renders ("cachePP", "textureBumpBuff" and the band
    // buffers); one pool serves one thread at a time.
    void Render(DataStorage::PixelPlane& target, DataStorage::tBufferMgr<DataStorage::PixelPlane>& pool) const;
};

} // namespace Zorpa::Document::FileFormat
