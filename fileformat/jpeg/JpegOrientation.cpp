// EXIF orientation of a plane: see JpegOrientation.h.
//
// The plane is moved one channel and one strip of 64 source rows at a
// time: the strip is read into a buffer, its pixels are placed where the
// orientation sends them in a second buffer, and that buffer is written into
// the new channel as one rectangle (a row band for 2 to 4, a column band for
// the transposing 5 to 8). Where source pixel (x, y) of a w x h plane lands:
//
//   2 (w-1-x, y)      3 (w-1-x, h-1-y)   4 (x, h-1-y)
//   5 (y, x)          6 (h-1-y, x)       7 (h-1-y, w-1-x)   8 (y, w-1-x)
#include "fileformat/jpeg/JpegOrientation.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

constexpr int kBand = 64;

struct Mapping
{
    int orientation;
    int w;
    int h;
    // Destination of source pixel (x, y).
    void Map(int x, int y, int& dx, int& dy) const
    {
        switch (orientation) {
        case 2:
            dx = w - 1 - x;
            dy = y;
            break;
        case 3:
            dx = w - 1 - x;
            dy = h - 1 - y;
            break;
        case 4:
            dx = x;
            dy = h - 1 - y;
            break;
        case 5:
            dx = y;
            dy = x;
            break;
        case 6:
            dx = h - 1 - y;
            dy = x;
            break;
        case 7:
            dx = h - 1 - y;
            dy = w - 1 - x;
            break;
        case 8:
            dx = y;
            dy = w - 1 - x;
            break;
        default:
            dx = x;
            dy = y;
            break;
        }
    }
    // The destination rectangle of source rows [y0, y1).
    Rect Band(int y0, int y1) const
    {
        int ax = 0, ay = 0, bx = 0, by = 0;
        Map(0, y0, ax, ay);
        Map(w - 1, y1 - 1, bx, by);
        return Rect(std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + 1, std::max(ay, by) + 1);
    }
};

template <int Bytes>
void PlaceBand(const uint8_t* src, uint8_t* dst, const Mapping& m, int y0, int rows, const Rect& band)
{
    const int stride = band.Width();
    for (int r = 0; r < rows; ++r) {
        const uint8_t* s = src + size_t(r) * size_t(m.w) * Bytes;
        for (int x = 0; x < m.w; ++x) {
            int dx = 0, dy = 0;
            m.Map(x, y0 + r, dx, dy);
            std::memcpy(dst + (size_t(dy - band.y1) * size_t(stride) + size_t(dx - band.x1)) * Bytes,
                        s + size_t(x) * Bytes, Bytes);
        }
    }
}

} // namespace

void ApplyOrientation(PixelPlane& plane, int orientation)
{
    if (orientation < 2 || orientation > 8 || plane.Width() < 1 || plane.Height() < 1)
        return;
    const Mapping m{orientation, plane.Width(), plane.Height()};
    const bool swap = orientation >= 5;
    const QSize size = swap ? QSize(m.h, m.w) : QSize(m.w, m.h);

    PixelPlane out;
    const uint32_t mask = plane.GetChannelMask(DataStorage::kAllChannelsMask);
    for (int id = 1; id <= DataStorage::kChannelMaxId; ++id) {
        if (!(mask & (1u << id)))
            continue;
        const int type = plane.GetChannelType(id);
        const int bytes = PixelFormat::ElementSize(type);
        if (bytes != 1 && bytes != 2 && bytes != 4 && bytes != 8)
            continue;
        PixelPlane one(1u << id, type, size);
        const PixelFormat format(std::vector<int>{id}, type);
        std::vector<uint8_t> src(size_t(m.w) * kBand * size_t(bytes));
        std::vector<uint8_t> dst(src.size());
        for (int y0 = 0; y0 < m.h; y0 += kBand) {
            const int y1 = std::min(m.h, y0 + kBand);
            DataStorage::getPlaneData(plane, Rect(0, y0, m.w, y1), src.data(), 0, format);
            const Rect band = m.Band(y0, y1);
            switch (bytes) {
            case 1: PlaceBand<1>(src.data(), dst.data(), m, y0, y1 - y0, band); break;
            case 2: PlaceBand<2>(src.data(), dst.data(), m, y0, y1 - y0, band); break;
            case 4: PlaceBand<4>(src.data(), dst.data(), m, y0, y1 - y0, band); break;
            default: PlaceBand<8>(src.data(), dst.data(), m, y0, y1 - y0, band); break;
            }
            DataStorage::setPlaneData(one, band, dst.data(), 0, format);
        }
        if (DataStorage::DataChannel* c = one.GetChannel(id))
            out.SetChannel(id, *c);
    }
    out.SetProfile(plane.Profile());
    out.SetPalette(plane.Palette());
    plane.Swap(out);
}

} // namespace Zorpa::Document::FileFormat
