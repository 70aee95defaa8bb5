// Shared test image of the resampling benchmarks: a 6000 x 4000 RGBA 8-bit
// picture with smooth areas, edges and noise (no uniform tiles, so no
// shortcut hides the work), built once per process.
#pragma once

#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ResampleBench {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr uint32_t kRgba = Zorpa::DataStorage::kMaskRGB;

inline const std::vector<uint8_t>& Pixels()
{
    static const std::vector<uint8_t> px = [] {
        std::vector<uint8_t> v(size_t(kWidth) * kHeight * 4);
        uint32_t s = 12345;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                s = s * 1664525u + 1013904223u;
                uint8_t* p = &v[(size_t(y) * kWidth + x) * 4];
                const int base = 128 + int(80 * std::sin(x * 0.01) * std::cos(y * 0.013));
                p[0] = uint8_t(std::clamp(base + int(s >> 28), 0, 255));
                p[1] = uint8_t(std::clamp(255 - base + int((s >> 20) & 15), 0, 255));
                p[2] = uint8_t((x ^ y) & 255);
                p[3] = uint8_t(200 + ((s >> 12) & 55));
            }
        return v;
    }();
    return px;
}

inline Zorpa::DataStorage::PixelPlane MakePlane()
{
    using namespace Zorpa::DataStorage;
    PixelPlane p(kRgba, kChannelU8, QSize(kWidth, kHeight));
    setPlaneData(p, Zorpa::Detail::RectT<int>(0, 0, kWidth, kHeight), Pixels().data(), unsigned(kWidth * 4),
                 PixelFormat(kRgba, kChannelU8));
    return p;
}

} // namespace ResampleBench
