// The colour mathematics of the LUT editor's polar grid: the converter from
// RGB to a polar triple (angle, radius, z) and back for the seven colour
// models, the warp that carries one polar colour through the grid's cells,
// and the 3D table built from an offset grid.
//
// Offset grid (PolarGrid, GridState.h): row c is circle c at radius
// c / (C - 1), column s sector s at angle s * 2 pi / S; a node holds its
// displacement in unit-disc coordinates (x right, y down, 1 = the outermost
// circle) and a lightness offset z in [-1, 1]. Colour radius 1 lies at 0.86
// of the outermost circle. Every model's hue 0 lies at angle pi / 4.
#pragma once

#include "adjustpanels/lutedit/GridState.h"
#include "datastorage/Rect.h"

#include <QImage>

#include <utility>
#include <vector>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document {

class ColorSpaceConverter
{
public:
    ColorSpaceConverter();

    // model: the colour model's index, eColorSpace - 1 (0 HSL .. 6 HCY);
    // channels 0..255. Any other model: (pi / 4, 0, 0) and black.
    void toPolar(int model, float r, float g, float b, float& angle, float& radius, float& z) const;
    void fromPolar(int model, float angle, float radius, float z, float& r, float& g, float& b) const;

    // The colour wheel of a model: (2 (radius + margin) + 1) pixels square,
    // opaque RGB32, the disc of radius radius * discScale holding radius 0..1
    // (the rim colour continues outside it); z 0.4 (Lab 0.6, HSV 0.4 + 0.4 r).
    // One progress step per row; false, image incomplete, once cancelled.
    bool renderWheel(int model, int radius, int margin, float discScale, QImage& out,
                     DataStorage::ProgressData* progress = nullptr) const;
    // Where the source's colours lie on that wheel: white with the alpha of
    // soft splats (radius 2.5) accumulated per pixel. False once cancelled.
    bool renderScatter(int model, int radius, int margin, float discScale, QImage& out, const QImage& source,
                       DataStorage::ProgressData* progress = nullptr) const;

    // The tables' interpolated lookup (entries for v = i / 511).
    static float Lookup(const float* table, float x);

private:
    void RgbToLab(float r, float g, float b, float& L, float& A, float& B) const;
    void LabToRgb(float L, float A, float B, float& r, float& g, float& b) const;

    float m_toLinear[1024];
    float m_labF[1024];
    float m_labInverse[1024];
    float m_toSrgb[1024];
};

// Cell (c, s) of the warp: the undisplaced position and the displaced one
// with z = (offset z + 1) / 2.
using WarpCell = std::pair<Zorpa::Detail::PointT<float>, PolarView::GridPoint>;
using WarpGrid = MatrixDynamic<WarpCell>;

WarpGrid MakeWarpGrid(const PolarGrid& offsets);

struct WarpResult
{
    bool changed = false;
    float angle = 0;
    float radius = 0;
    float z = 0;
};
// One polar colour through the grid (offsets and their warp grid).
WarpResult warpPolar(float angle, float radius, float z, const PolarGrid& offsets, const WarpGrid& warp);

// Fills table (size^3 * 3 floats, red index slowest, blue fastest) for the
// colour model cs (eColorSpace) and the offsets; false when no offset
// displaces anything (the table is then the identity). Sizes from 71 up
// are split over the job pool by red index.
bool makeLUTbyOffs(const ColorSpaceConverter& converter, int cs, const PolarGrid& offsets, std::vector<float>& table,
                   int size);

// A unit-disc point carried through the grid's cells (x, y only, no colour
// radius factor): the displaced point, or (0, 0) where the cells around it
// are not displaced.
Zorpa::Detail::PointT<float> mapUnitPoint(const Zorpa::Detail::PointT<float>& p, const PolarGrid& offsets);

class cLUT_1D3_3D;

// Fits an offset grid to a table's 3D part (when the editor opens a LUT):
// the models Lab, YUV and HSL, each with 6, 8, 12, 16, 20 and 24 sectors
// (min(S, 12) circles), are tried; a node whose wheel colour the table maps
// within 0.002 keeps a zero offset, others take the displacement of the
// mapped colour's polar position (z is not fitted). The candidate with the
// largest squared displacement wins, at a tie the one changing fewer nodes.
// False, outputs untouched, for a table without a whole 3D part or one that
// changes no sampled colour.
bool fitOffsetsToLUT(const ColorSpaceConverter& converter, const cLUT_1D3_3D& lut, int& colorSpace, PolarGrid& grid);

} // namespace Zorpa::Document
