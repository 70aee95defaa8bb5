// The two square grids of the Squares frame: their geometry from the image
// size and the parameters, the soft square stamp, and the drawing of each band
// into the byte coverage mask in the generator's draw order.
//
// Widths follow the shorter image side: a band parameter is a fraction of a
// quarter of it. All geometry is single precision with halves rounded away
// from zero, because the grid positions (accumulated float steps) decide
// which pixels a square covers.
#pragma once

#include "datastorage/Rect.h"
#include "effects/framework/SeededRandom.h"

#include <QColor>

#include <cstdint>
#include <functional>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Effects::Squares {

using MaskRect = Zorpa::Detail::RectT<int>;

struct Geometry
{
    float frameWidth = 0;        // fF, unrounded
    float borderWidth = 0;       // fB, unrounded: the frame grid starts there
    int frameBand = 0;           // v, rounded; also the modulus of the frame draws
    int borderBand = 0;          // I, rounded
    float borderSquare = 0;      // Lb
    int borderCols = 0;          // K
    int borderRows = 0;          // J
    float frameSquare = 0;       // u
    int frameCols = 0;           // C
    int frameRows = 0;           // Rw
    bool sameSize = false;       // the frame grid is the border grid minus its outer rings
    int borderSquaresAcross = 0; // o, the squares across the border band
    int frameSquaresAcross = 0;  // l

    bool BorderOn() const { return borderBand > 0 && borderSquaresAcross > 0; }
    bool FrameOn() const { return frameBand > 0 && frameSquaresAcross > 0; }
    // A band that is on but whose grid has fewer than 2 squares across or down.
    bool Bad() const;
    int64_t ProgressTotal() const { return int64_t(frameRows) * frameCols + int64_t(borderRows) * borderCols; }
};

// Most squares across either band (the sliders' maximum).
constexpr int kMaxSquaresAcross = 20;

Geometry ComputeGeometry(int width, int height, float widthFrame, float widthBorder, int sizeQuad, int sizeQuadBord);

// Stamps one square of side s centred at (x, y) into the mask (screen-combined
// with what is there) and returns the rectangle it covered. softness 0 gives a
// hard square of 255; otherwise coverage is 1 - softness^(-log2 r) with r the
// Chebyshev distance from the centre as a fraction of half the side.
MaskRect AddSquareToMask(float x, float y, float s, float softness, uint8_t* mask, int width, int height);

// Paints one colour through the mask inside the rectangle (per-square colours).
using PaintSquare = std::function<void(const MaskRect&, const QColor&)>;

// A random opaque colour from three draws: red from the third, green from the
// second, blue from the first (low 8 bits of each state's upper half).
QColor DrawColor(SeededRandom& random);

// The border band: every square of the outer o rings of the border grid. With
// paint set, every square draws a colour and paints it. False when cancelled.
bool DrawBorderBand(const Geometry& g, float softness, SeededRandom& random, uint8_t* mask, int width, int height,
                    Zorpa::DataStorage::ProgressData* progress, const PaintSquare& paint);

// The frame band: one draw per cell of the frame grid decides whether the
// square is drawn (densely at the outer side, none at the band's inner width).
bool DrawFrameBand(const Geometry& g, float softness, SeededRandom& random, uint8_t* mask, int width, int height,
                   Zorpa::DataStorage::ProgressData* progress, const PaintSquare& paint);

} // namespace Zorpa::Effects::Squares
