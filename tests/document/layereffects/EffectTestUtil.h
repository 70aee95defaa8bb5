// Small fixtures of the layer-effect tests: an irregular layer alpha (soft
// discs, a hard block, holes, a run along the border), the target planes the
// compositor hands to a render (the relief's with its second part), and one
// render call over a list of rectangles.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/UpdateRegion.h"
#include "document/LayerCombinerPool.h"
#include "document/LayerEffects.h"
#include "document/analysis/MorphCircle.h"

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace EffectTest {

using Zorpa::DataStorage::DataChannel;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::DataStorage::RectList;
using Rect = Zorpa::Detail::RectT<int>;

// Coverage 0..1 of the fixture shape at (x, y) of a w x h canvas: two soft
// discs, a hard rectangle with a hole, a thin diagonal bar and a block that
// runs into the canvas's right border.
inline double ShapeCoverage(int x, int y, int w, int h)
{
    auto disc = [&](double cx, double cy, double r, double soft) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        return std::clamp((r - d) / soft + 0.5, 0.0, 1.0);
    };
    double a = std::max(disc(w * 0.3, h * 0.35, h * 0.22, 1.5), disc(w * 0.62, h * 0.6, h * 0.18, 6.0));
    const bool block = x >= w * 0.45 && x < w * 0.7 && y >= h * 0.12 && y < h * 0.3;
    const bool hole = x >= w * 0.52 && x < w * 0.58 && y >= h * 0.17 && y < h * 0.24;
    if (block && !hole)
        a = 1.0;
    const double bar = std::fabs((x - y * 0.7) - w * 0.05);
    if (y > h * 0.6 && bar < 2.0)
        a = std::max(a, 0.6);
    if (x >= w * 0.9 && y >= h * 0.7 && y < h * 0.85)
        a = 1.0;
    return a;
}

// The fixture as a channel of the type (-1, -2, -3), or as doubles.
inline DataChannel ShapeAlpha(int w, int h, int type)
{
    DataChannel c(QSize(w, h), type);
    std::vector<float> v(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            v[size_t(y) * size_t(w) + size_t(x)] = float(ShapeCoverage(x, y, w, h));
    DataChannel f(QSize(w, h), Zorpa::DataStorage::kChannelFloat);
    Zorpa::DataStorage::setData(f, f.bounds(), v.data(), unsigned(w * 4));
    Zorpa::DataStorage::copyRect(c, f, f.bounds(), {0, 0});
    return c;
}

// The samples of a channel as doubles on its own scale (0..255, 0..65535,
// 0..1).
inline std::vector<double> Samples(const DataChannel& c)
{
    const int w = c.width(), h = c.height();
    std::vector<double> out(size_t(w) * size_t(h));
    if (c.type() == Zorpa::DataStorage::kChannelU8) {
        std::vector<uint8_t> v(out.size());
        Zorpa::DataStorage::getData(c, c.bounds(), v.data(), unsigned(w));
        std::copy(v.begin(), v.end(), out.begin());
    } else if (c.type() == Zorpa::DataStorage::kChannelU16) {
        std::vector<uint16_t> v(out.size());
        Zorpa::DataStorage::getData(c, c.bounds(), v.data(), unsigned(w * 2));
        std::copy(v.begin(), v.end(), out.begin());
    } else {
        std::vector<float> v(out.size());
        Zorpa::DataStorage::getData(c, c.bounds(), v.data(), unsigned(w * 4));
        std::copy(v.begin(), v.end(), out.begin());
    }
    return out;
}

inline double FullScale(int type)
{
    return type == Zorpa::DataStorage::kChannelU8 ? 255.0 : (type == Zorpa::DataStorage::kChannelU16 ? 65535.0 : 1.0);
}

// An RGB target of the type with alpha; with the relief's second part also
// 16 and 18..20.
inline PixelPlane Target(int w, int h, int type, bool twoParts)
{
    uint32_t mask = Zorpa::DataStorage::kMaskRGB;
    if (twoParts)
        mask |= (1u << 16) | (1u << 18) | (1u << 19) | (1u << 20);
    return PixelPlane(mask, type, QSize(w, h));
}

// One render over rects with the full mask of the target's channels; rect
// is the whole canvas.
inline void RenderOver(const Zorpa::Document::LayerEffect& e, const RectList& rects, const DataChannel& alpha,
                       PixelPlane& target, double zoom, Zorpa::Document::BlendPool& pool,
                       const std::atomic<int>* stop = nullptr)
{
    Rect extent = target.Bounds();
    const uint32_t mask = target.GetChannelMask() & Zorpa::DataStorage::kPlaneChannelsMask;
    e.Render(Zorpa::DataStorage::UpdateRegion(mask, rects), alpha, zoom, target, extent, stop, pool);
}

// The disk the morphology uses for radius e, as a (2e + 1)^2 byte mask.
inline QByteArray DiskFootprint(int e)
{
    const int n = 2 * e + 1, side = n + 2;
    DataChannel one(QSize(side, side), Zorpa::DataStorage::kChannelFloat);
    DataChannel out(QSize(side, side), Zorpa::DataStorage::kChannelFloat);
    const float v = 1.0f;
    Zorpa::DataStorage::fillRect(one, Rect(e + 1, e + 1, e + 2, e + 2), &v);
    Zorpa::DataStorage::DilateCircle(e, one, out, RectList(one.bounds()), nullptr);
    const std::vector<double> s = Samples(out);
    QByteArray f;
    for (int y = 1; y <= n; ++y)
        for (int x = 1; x <= n; ++x)
            f.append(char(s[size_t(y) * size_t(side) + size_t(x)] > 0.5 ? 1 : 0));
    return f;
}

} // namespace EffectTest
