// Small helpers of the RAW tests: planes from and to interleaved buffers.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"

#include <vector>

namespace RawTest {

using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

// The data holds w * h * ids.size() samples, pixel by pixel in the order of ids; its size is not
// checked, and T must match type. The ids become mask bits, so they stay below 32: {2, 3, 4} gives
// 28.
template <class T>
PixelPlane MakePlane(const std::vector<int>& ids, int type, int w, int h, const std::vector<T>& data)
{
    uint32_t mask = 0;
    for (int id : ids)
        mask |= 1u << id;
    PixelPlane p(mask, type, QSize(w, h));
    Zorpa::DataStorage::setPlaneData(p, Rect(0, 0, w, h), data.data(), 0, PixelFormat(ids, type));
    return p;
}

// Channel ids[k] of pixel (x, y) lands at (y * width + x) * ids.size() + k.
template <class T>
std::vector<T> ReadPlane(const PixelPlane& p, const std::vector<int>& ids, int type)
{
    std::vector<T> out(size_t(p.Width()) * size_t(p.Height()) * ids.size());
    Zorpa::DataStorage::getPlaneData(p, Rect(0, 0, p.Width(), p.Height()), out.data(), 0, PixelFormat(ids, type));
    return out;
}

inline const std::vector<int>& Rgb()
{
    static const std::vector<int> ids{2, 3, 4};
    return ids;
}

} // namespace RawTest
