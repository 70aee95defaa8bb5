// Tile walks over planes used by readers (uniform-tile sharing) and by the
// save preparation (compositing over white when transparency is dropped).
#include "fileformat/FormatPlaneOps.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;

void ShareUniformTiles(PixelPlane& plane)
{
    for (int id = 1; id <= 30; ++id) {
        if (!plane.HasChannel(id))
            continue;
        DataChannel* ch = plane.GetChannelForWrite(id);
        if (!ch)
            continue;
        const DataChannel::Rect bounds = ch->bounds();
        for (int i = 0; i < ch->tileCount(); ++i) {
            alignas(8) uint8_t value[256];
            const DataChannel::Rect r = ch->tileRect(i).Intersected(bounds);
            if (!r.IsEmpty() && ch->isUniformRect(r, value))
                ch->setTileValue(i, value);
        }
    }
}

namespace {

template <class T>
struct WhiteOver
{
    // Integer types: c*a/max + (max - a), both in the integer domain.
    static T Apply(T c, T a, T max) { return T(uint32_t(c) * uint32_t(a) / uint32_t(max) + uint32_t(max - a)); }
};
template <>
struct WhiteOver<float>
{
    static float Apply(float c, float a, float) { return 1.0f - a + a * c; }
};
template <>
struct WhiteOver<double>
{
    static double Apply(double c, double a, double) { return 1.0 - a + a * c; }
};

template <class T>
void compositeOverWhite(PixelPlane& plane, T opaque)
{
    DataChannel* alpha = plane.GetChannel(DataStorage::kChannelAlpha);
    if (!alpha)
        return;
    std::vector<int> ids;
    for (int id = 1; id <= 12; ++id)
        if (plane.HasChannel(id) && plane.GetChannelType(id) == alpha->type())
            ids.push_back(id);
    std::vector<DataChannel*> colour;
    for (int id : ids)
        colour.push_back(plane.GetChannelForWrite(id));
    const DataChannel::Rect bounds = alpha->bounds();
    for (int ty = 0; ty < alpha->tilesY(); ++ty) {
        for (int tx = 0; tx < alpha->tilesX(); ++tx) {
            const int i = alpha->tileIndex(tx, ty);
            const DataChannel::Rect r = alpha->tileRect(i).Intersected(bounds);
            T value{};
            if (alpha->isUniformRect(r, &value) && value == opaque)
                continue;
            DataChannel::TileReadOnly a(alpha, i);
            const T* av = a.dataAs<T>();
            const int w = r.x2 - r.x1, h = r.y2 - r.y1;
            for (DataChannel* ch : colour) {
                DataChannel::TileReadWrite c(ch, i);
                T* cv = c.dataAs<T>();
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const int k = (y << DataChannel::kTileShift) + x;
                        if (av[k] != opaque)
                            cv[k] = WhiteOver<T>::Apply(cv[k], av[k], opaque);
                    }
            }
        }
    }
}

} // namespace

void ScanTilesByPixelType(PixelPlane& plane)
{
    if (!plane.HasChannel(DataStorage::kChannelAlpha))
        return;
    switch (plane.GetChannelType(DataStorage::kChannelAlpha) == plane.GetCommonType() ? plane.GetCommonType() : 0) {
    case DataStorage::kChannelU8: compositeOverWhite<uint8_t>(plane, uint8_t(255)); break;
    case DataStorage::kChannelU16: compositeOverWhite<uint16_t>(plane, uint16_t(65535)); break;
    case DataStorage::kChannelFloat: compositeOverWhite<float>(plane, 1.0f); break;
    case DataStorage::kChannelDouble: compositeOverWhite<double>(plane, 1.0); break;
    default: break;
    }
    plane.RemoveChannel(DataStorage::kChannelAlpha);
}

} // namespace Zorpa::Document::FileFormat
