// The blend function of every blend mode (the BlendFunction signature of
// LayerCombiner.h), the tile drivers that compute the blended colour of the
// component modes, and the entry that blends one plane by a mode id.
//
// A blend function picks and configures the pixel operations of
// datastorage/kernels and runs them channel by channel; it does no pixel
// arithmetic itself. The backdrop's colour model changes the choice:
//  - CMYK backdrop (colour ids within 0x1E0): darkening and lightening modes
//    run their dual operation, the linear and inversion modes run with the
//    inverted-values flag, so every mode acts on the light the ink lets
//    through;
//  - Lab a and b (ids 10, 11) of the darkening and lightening modes blend as
//    the sum centred on 0.5;
//  - the component modes over a gray backdrop call Normal (Hue, Saturation,
//    Color, Luminosity), Darken (Darker Color) or Lighten (Lighter Color).
// Component modes over an indexed or mixed backdrop blend as Normal: there is
// no blended colour to compute for them.
#pragma once

#include "document/LayerCombiner.h"

#include "datastorage/kernels/Processing.h"

#include <QPoint>

namespace Zorpa::Document {

#define ZORPA_BLEND_FN(name)                                                                                           \
    void BlendFn_##name(DataStorage::PixelPlane& dst, const DataStorage::RectList& rects, const uint32_t* channelMask, \
                        const DataStorage::PixelPlane& backdrop, const DataStorage::DataChannel* backdropAlpha,        \
                        const DataStorage::PixelPlane& src, const DataStorage::DataChannel* srcAlpha,                  \
                        const BlendPoint* srcOffset, const BlendPoint* alphaOffset, float opacity, BlendPool& pool);
ZORPA_BLEND_FN(Dissolve)
ZORPA_BLEND_FN(Darken)
ZORPA_BLEND_FN(Multiply)
ZORPA_BLEND_FN(ColorBurn)
ZORPA_BLEND_FN(LinearBurn)
ZORPA_BLEND_FN(DarkerColor)
ZORPA_BLEND_FN(Lighten)
ZORPA_BLEND_FN(Screen)
ZORPA_BLEND_FN(ColorDodge)
ZORPA_BLEND_FN(LinearDodge)
ZORPA_BLEND_FN(LighterColor)
ZORPA_BLEND_FN(Overlay)
ZORPA_BLEND_FN(SoftLight)
ZORPA_BLEND_FN(HardLight)
ZORPA_BLEND_FN(LinearLight)
ZORPA_BLEND_FN(VividLight)
ZORPA_BLEND_FN(PinLight)
ZORPA_BLEND_FN(HardMix)
ZORPA_BLEND_FN(Difference)
ZORPA_BLEND_FN(Exclusion)
ZORPA_BLEND_FN(Subtract)
ZORPA_BLEND_FN(Divide)
ZORPA_BLEND_FN(Hue)
ZORPA_BLEND_FN(Saturation)
ZORPA_BLEND_FN(Color)
ZORPA_BLEND_FN(Luminosity)
#undef ZORPA_BLEND_FN

// Colour models of the component drivers.
enum class ComponentModel { RGB, CMYK, Lab };

// The first pass of a component mode: for every pixel of the rectangles, the
// colour the layer gives at full opacity over an opaque backdrop, written
// clamped to [0, 1] into the float scratch plane (same grid as backdrop and
// layer; no offsets). sampleType is the backdrop's common type (-1, -2, -3;
// anything else does nothing). A mode/model pair without a driver (Color
// and Luminosity in Lab, every gray or indexed case) does nothing and
// answers false.
bool ComponentTileDriver(int32_t mode, ComponentModel model, int sampleType, const DataStorage::RectList& rects,
                         const DataStorage::PixelPlane& backdrop, const DataStorage::PixelPlane& layer,
                         DataStorage::PixelPlane& scratch);

// Color (53) or Luminosity (54) over RGB planes whose five channels of the
// compositing step (destination, backdrop colour and alpha, layer colour
// and alpha) all have the sample type `type`, as one operation of four
// sources for ProcessColourChannels5 over the three colour channels: each
// piece computes its blended colour and composites it, storing the bits of
// the first pass and the component-blend operation through the scratch
// plane. Null for other modes or types.
DataStorage::ProcessingPtr MakeComponentOnePass(int32_t mode, int type, float opacity);

// Full-range BT.601 (the coefficients JPEG uses), single precision.
void RgbToYCbCr(float r, float g, float b, float& y, float& cb, float& cr);
// Shrinks (cb, cr) along its direction until R, G and B of (y, cb, cr) lie in
// [0, m]; y is kept.
void FitChromaToGamut(float y, float& cb, float& cr, float m);

// Blends layer (with layerAlpha) onto dst over rects in the mode `mode`.
// dst is also the backdrop. Its own alpha is the backdrop alpha when it has
// one besides other channels; otherwise an opaque substitute is used. With
// combineAlpha false dst's alpha is left as it was. Dissolve (3) first turns
// the layer alpha times the opacity into a hard 0/full mask (seed 0 takes
// the operation's default seed 1); the kept pixels are then laid at full
// opacity, so each of them is fully present.
void CombineByMode(DataStorage::PixelPlane& dst, const DataStorage::RectList& rects, uint32_t channelMask,
                   const DataStorage::PixelPlane& layer, const DataStorage::DataChannel* layerAlpha,
                   const QPoint& layerOffset, const QPoint& alphaOffset, int32_t mode, bool combineAlpha, float opacity,
                   BlendPool& pool, int32_t dissolveSeed);

// The dissolve step shared by CombineByMode and the scene graph: target
// (alpha-only 0/full) := dissolve(source alpha x opacity) over rects.
bool DissolveAlpha(DataStorage::DataChannel& target, const DataStorage::DataChannel& source,
                   const DataStorage::RectList& rects, float opacity, int32_t seed);

} // namespace Zorpa::Document
