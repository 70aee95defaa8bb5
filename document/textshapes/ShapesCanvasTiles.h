// The laying of placed shapes onto a block of canvas tiles, for
// DrawShapesOntoCanvas (ShapesCanvas.cpp): each tile of the block a plane of
// that tile alone; shapes painted straight into the tiles (ShapePiecePainter)
// or drawn into planes of their own, laid Normal in their order. An 8-bit RGB
// and alpha canvas is laid in plain rows of each tile (RawTile) with the
// compositor's Normal kernels, settled as the drivers settle pieces
// (SettlePiece); other canvases go through a one-tile plane and
// CombineByMode.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "datastorage/Tile.h"
#include "document/LayerCombinerPool.h"
#include "document/textshapes/ShapesLayer.h"

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <memory>
#include <vector>

namespace Zorpa::CMM {
class cProcessing;
}

namespace Zorpa::Document::ShapesCanvasDetail {

using BlockRect = DataStorage::RectList::Rect;

// The side of a canvas tile, and of the rows the blend kernels take (their
// rows lie that many elements apart).
constexpr int kTile = DataStorage::ChannelTile::kTileSize;
constexpr int kTilePixels = kTile * kTile;
// The canvas is laid in square blocks of at most this many tiles a side.
constexpr int kBlockTiles = 4;
constexpr int kMaxBlockPieces = kBlockTiles * kBlockTiles;

// A small painted shape of one colour, laid in plain rows, kept as what
// laying reads of it: for each canvas tile its place reaches, how the
// shape covers the tile and the boxes there of its alpha that is not zero
// (outside them the alpha is zero), each box's alpha row by row, the
// box's width apart.
struct PackedAlpha
{
    struct Tile
    {
        // The tile's part of the place (canvas coordinates).
        BlockRect here;
        // Above 0: covered all alike by value; 0: painted, in the boxes;
        // below 0: nothing of the shape there.
        int cover = 0;
        uint8_t value = 0;
        uint32_t firstBox = 0, boxCount = 0;
    };
    struct Box
    {
        BlockRect rect; // tile coordinates
        size_t offset = 0;
    };
    // Every tile the place reaches, row by row from the canvas tile
    // (firstTileX, firstTileY), tilesX to a row.
    std::vector<Tile> tiles;
    int firstTileX = 0, firstTileY = 0, tilesX = 0;
    // The entry of canvas tile (tx, ty); null where the place does not
    // reach.
    const Tile* TileAt(int tx, int ty) const
    {
        if (tx < firstTileX || tx >= firstTileX + tilesX || ty < firstTileY)
            return nullptr;
        const size_t at = size_t(ty - firstTileY) * size_t(tilesX) + size_t(tx - firstTileX);
        return at < tiles.size() ? &tiles[at] : nullptr;
    }
    std::vector<Box> boxes;
    std::vector<uint8_t> bytes;
};

// A drawn holder's place on the canvas and the boxes laid there.
struct PlacedShape
{
    // Painted straight into the canvas tiles it reaches (no plane of its
    // own): plane and alpha stay null, place is its content's box.
    const ShapePiecePainter* painter = nullptr;
    // A small painted shape's pixels over the whole place, painted once
    // (B, G, R, A, straight); null: painted block by block.
    QImage pixels;
    // Or, for a small drawing of one colour (an opaque B, G, R, A pixel)
    // laid in plain rows, its alpha as laying reads it.
    uint32_t colour = 0;
    const PackedAlpha* packed = nullptr;
    const DataStorage::PixelPlane* plane = nullptr;
    const DataStorage::DataChannel* alpha = nullptr;
    float opacity = 0.0f;
    QPoint origin;
    // The plane's place in canvas coordinates, clipped to the canvas; empty
    // for a holder that lays nothing.
    BlockRect place;
    // With byCoverage the boxes the plane's 8-bit alpha covers (the blend
    // leaves the canvas as it is where that alpha is zero); otherwise the
    // whole place.
    DataStorage::RectList covered;
    bool byCoverage = false;

    void Set(float layerOpacity, const QPoint& planeOrigin, const BlockRect& canvasPlace)
    {
        opacity = layerOpacity;
        origin = planeOrigin;
        place = canvasPlace;
    }
};

class RawTile;

// What a job laying canvas tiles keeps between tiles: the buffers of the
// blend, a plane of one tile that a painted shape's pixels go into, and
// the plain rows of the 8-bit RGB canvas.
struct TileLayer
{
    BlendPool pool;
    DataStorage::PixelPlane scratch;
    // One for each tile of a block, when the canvas is laid in plain rows.
    std::vector<std::unique_ptr<RawTile>> raws;
    bool rawRows = false;
    // One row of a uniform cover's pixel, for the scratch plane.
    std::vector<uint32_t> spread;
    // A packed shape's alpha over the whole part of a tile.
    std::vector<uint8_t> wholePart;

    TileLayer();
    ~TileLayer();
};

// Whether the plain rows can be laid (their kernels exist).
bool RawTileReady();

// The painted alpha of s (a drawing of s.colour with a painter, its rows
// of 8-bit alpha from bits over s.place, stride apart) into out, as
// laying in plain rows reads it. The bytes out held before are let go
// when they could hold a quarter more than these and slack more.
void PackAlpha(const PlacedShape& s, const uint8_t* bits, size_t stride, PackedAlpha& out, size_t slack);
// The same from the exact alpha of s's drawing over s.place (the place's
// top left at the alpha's (0, 0); ShapePiecePainter::ExactAlpha), without
// painting it.
void PackExactAlpha(const PlacedShape& s, const RectilinearAlpha& alpha, PackedAlpha& out, size_t slack);

// A block of canvas tiles laid by one job: its place and its tiles' planes
// (each a plane of that tile alone, its own channels, so that the threads
// laying other blocks share no channel of it).
struct CanvasBlock
{
    BlockRect rect;
    int firstTileX = 0, firstTileY = 0, tilesX = 0, tilesY = 0;
    // tilesX * tilesY (at most kMaxBlockPieces), row by row
    DataStorage::PixelPlane* const* pieces = nullptr;
};

// Lays the placed shapes that reach the block onto its tiles, in their
// order. A painted shape is painted once over the tiles of the block it
// reaches and does not cover all alike; a tile it covers all alike takes
// one pixel of it.
void LayOntoBlock(const std::vector<PlacedShape>& shapes, const std::vector<uint32_t>& reaching,
                  const CanvasBlock& block, uint32_t channels, TileLayer& job, const CMM::cProcessing* converter);

} // namespace Zorpa::Document::ShapesCanvasDetail
