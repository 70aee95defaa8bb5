// Forwarding to the picture conversions when they are linked: see Pictures.h.
#include "datastorage/Pictures.h"

#include "datastorage/ImageHelpers.h"

namespace Zorpa::DataStorage {

namespace {
// Set during static initialisation, read afterwards only.
const Pictures::Services* g_services = nullptr;
} // namespace

void Pictures::Install(const Services* services) { g_services = services; }

bool Pictures::Available() { return g_services != nullptr; }

bool PixelPlane::ToImage(QImage& out, const PixelPlane& plane, int side)
{
    return g_services && g_services->planeToImage(out, plane, side);
}

bool PlaneToQImage(QImage& out, const CMM::cProfile::ptr_t& dstProfile, const PixelPlane& plane, bool forceRgb)
{
    return g_services && g_services->planeToQImage(out, dstProfile, plane, forceRgb);
}

bool channelToImage(QImage& out, const DataChannel& channel, QRgb colour, int side)
{
    return g_services && g_services->channelToImage(out, channel, colour, side);
}

bool ThumbnailPixels(const PixelPlane& plane, int side, bool alpha, ThumbnailRows& out)
{
    return g_services && g_services->thumbnailPixels(plane, side, alpha, out);
}

} // namespace Zorpa::DataStorage
