// Moving pixels into and out of pixel planes: interleaved buffers laid out by
// a PixelFormat or by a colour converter's format codes, copies between
// planes (member functions of PixelPlane, implemented in PlaneCopy.cpp)
// and the tile-part helpers the pyramid transfers share.
//
// Buffer addressing always uses the rectangle R the caller passed: pixel
// (x, y) starts at (y - R.y1) * stride + (x - R.x1) * pixelSize. When R
// reaches outside the plane only the inside part is transferred and the rest
// of the buffer is not touched. A stride of 0 means tightly packed rows.
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Rect.h"

#include <QPoint>

#include <cstdint>

namespace Zorpa::DataStorage {

class RectList;
class DataPyramidLevel;

// Reads R of the plane into the buffer, converting each channel to the
// format entry's type. Missing alpha (13) reads as opaque; other missing
// channels leave their bytes alone. Runs tile rows on the job pool.
void getPlaneData(const PixelPlane& plane, const Detail::RectT<int>& rect, void* buffer, unsigned stride,
                  const PixelFormat& format);
// Writes the buffer into the plane's channels over R (private copies first);
// entries without a channel are skipped, no channel is created.
void setPlaneData(PixelPlane& plane, const Detail::RectT<int>& rect, const void* buffer, unsigned stride,
                  const PixelFormat& format);
// Through a converter: the converter's input channels are read from the plane
// and pixels of its output code are stored in the buffer, and the reverse.
void getPlaneDataConverted(const PixelPlane& plane, const Detail::RectT<int>& rect, void* buffer, unsigned stride,
                           const CMM::cProcessing& converter);
void setPlaneDataConverted(PixelPlane& plane, const Detail::RectT<int>& rect, const void* buffer, unsigned stride,
                           const CMM::cProcessing& converter);

// Channel id of a plane into a single channel; rectangles in destination
// coordinates, source = rectangle - offset.
void copyChannelRegion(DataChannel& dst, const RectList& region, const PixelPlane& src, int id, const QPoint& offset);

// The converter from the source's colour channels to the destination's, or
// null when none is needed (or none can be made).
CMM::cProcessing::ptr_t makePlaneProcessing(const PixelPlane& src, const PixelPlane& dst);
CMM::cProcessing::ptr_t makePlaneProcessing(const DataPyramidLevel& src, const PixelPlane& dst);

namespace TransferParts {

// One entry's part T of a tile, read into the buffer: dst points at T's
// top-left pixel plus the entry's byte offset. Uniform tiles become a
// strided fill of their converted value.
void ReadTilePart(const DataChannel& ch, DataChannel::TileReadOnly& cursor, int tile, const Detail::RectT<int>& T,
                  uint8_t* dst, int pixelSize, int stride, int entryType);
// The opaque alpha value (255 converted to entryType) into every pixel of T.
void FillOpaquePart(uint8_t* dst, int width, int height, int pixelSize, int stride, int entryType);
// The buffer's entry samples of part T written into the tile.
void WriteTilePart(DataChannel& ch, DataChannel::TileReadWrite& cursor, int tile, const Detail::RectT<int>& T,
                   const uint8_t* src, int pixelSize, int stride, int entryType);

} // namespace TransferParts

} // namespace Zorpa::DataStorage
