// Helpers of the frame-effect run tests: deterministic source images of any
// channel set and sample type, whole-plane reads, and runs with parameter
// lists the way batch mode calls them (no thread, lists, defaults for the
// keys the lists lack).
#pragma once

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "effects/framework/filterBase.h"

#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <cstring>
#include <vector>

namespace FrameRun {

using namespace Zorpa::DataStorage;

constexpr uint32_t kRgb = (1u << kChannelRed) | (1u << kChannelGreen) | (1u << kChannelBlue);
constexpr uint32_t kRgba = kRgb | (1u << kChannelAlpha);
constexpr uint32_t kCmyk =
    (1u << kChannelCyan) | (1u << kChannelMagenta) | (1u << kChannelYellow) | (1u << kChannelBlack);
constexpr uint32_t kGray = 1u << kChannelGray;

// Bytes of every channel, interleaved in ascending id order.
inline std::vector<uint8_t> ReadPlane(const PixelPlane& plane)
{
    const PixelFormat f = plane.GetPixelFormat(kPlaneChannelsMask);
    std::vector<uint8_t> v(size_t(plane.Width()) * size_t(plane.Height()) * size_t(f.PixelSize()));
    if (!v.empty())
        getPlaneData(plane, plane.Bounds(), v.data(), 0, f);
    return v;
}

// A photo: gradients and a hashed texture, alpha (when present) varying
// between 40 and 255, every sample type scaled from the same bytes.
inline PixelPlane MakePhoto(int W, int H, uint32_t mask, int type, uint32_t seed = 1)
{
    PixelPlane plane(mask, type, QSize(W, H));
    const PixelFormat f8(mask, kChannelU8);
    std::vector<uint8_t> bytes(size_t(W) * size_t(H) * size_t(f8.PixelSize()));
    uint32_t s = seed;
    size_t i = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < f8.Count(); ++c) {
                s = s * 1664525u + 1013904223u;
                const int id = f8.Id(c);
                int v = (x * 7 + y * 3 + id * 40 + int((s >> 24) & 15)) & 255;
                if (id == kChannelAlpha)
                    v = 40 + (v * 215) / 255;
                bytes[i++] = uint8_t(v);
            }
    PixelPlane p8(mask, kChannelU8, QSize(W, H));
    setPlaneData(p8, p8.Bounds(), bytes.data(), 0, f8);
    if (type == kChannelU8)
        return p8;
    plane.CopyRect(p8, kAllChannelsMask, p8.Bounds(), QPoint(0, 0));
    return plane;
}

struct Result
{
    bool ok = false;
    PixelPlane plane;
};

// Runs the effect as batch mode does: no thread, useLists with the given
// lists (defaults for every key they lack), a progress object of its own.
inline Result RunWithLists(filterBase& effect, const PixelPlane& photo, const QStringList& names,
                           const QVariantList& values, ProgressData* progress = nullptr)
{
    DataPyramid source(photo);
    Result r;
    r.plane = source;
    ProgressData own;
    r.ok = effect.Run(source, r.plane, nullptr, nullptr, true, &names, &values, progress ? progress : &own);
    return r;
}

} // namespace FrameRun
