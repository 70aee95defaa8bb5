// Pixel planes and channels as pictures (QImages) and the reverse, for
// previews and thumbnails. The pictures live in the painting library, which
// the file tools do not load: the conversions are made in ImageHelpers.cpp,
// which every program links except those tools (zorpa_file_tool in
// cmake/Zorpa.cmake), and reached through here. In a file tool every
// conversion gives nothing (false). PixelPlane::ToImage, PlaneToQImage and
// channelToImage (ImageHelpers.h) are defined here and forward.
#pragma once

#include "datastorage/CMMInterface.h"

#include <QByteArray>
#include <QRgb>

class QImage;

namespace Zorpa::DataStorage {

class DataChannel;
class PixelPlane;

// A small picture as rows of 8-bit samples, R, G, B (and alpha) per pixel,
// rows width * 3 (or 4) bytes apart.
struct ThumbnailRows
{
    int width = 0;
    int height = 0;
    QByteArray bytes;
};
// The picture PixelPlane::ToImage makes of the plane (at most side pixels on
// the longer side) as RGB rows (alpha set: RGBA); false without one.
bool ThumbnailPixels(const PixelPlane& plane, int side, bool alpha, ThumbnailRows& out);

namespace Pictures {

struct Services
{
    bool (*planeToImage)(QImage& out, const PixelPlane& plane, int side);
    bool (*planeToQImage)(QImage& out, const CMM::cProfile::ptr_t& dstProfile, const PixelPlane& plane, bool forceRgb);
    bool (*channelToImage)(QImage& out, const DataChannel& channel, QRgb colour, int side);
    bool (*thumbnailPixels)(const PixelPlane& plane, int side, bool alpha, ThumbnailRows& out);
};
// Called once, before main, by ImageHelpers.cpp.
void Install(const Services* services);
// True when the conversions are linked.
bool Available();

} // namespace Pictures

} // namespace Zorpa::DataStorage
