// Planes of test pixels for the adjustment tests, the run of an adjustment
// over a whole plane, and the double-precision reference of the formulas
// (oracles/adjust_oracle.py through Debian's python3 and numpy).
#pragma once

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/UpdateRegion.h"
#include "document/adjustments/AdjustmentKinds.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace AdjustTest {

using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

inline double ScaleOf(int type) { return type == -1 ? 255.0 : (type == -2 ? 65535.0 : 1.0); }

inline int ChannelCount(uint32_t mask) { return __builtin_popcount(mask); }

// A plane of the mask and type whose samples are the unit values (pixel-
// interleaved, channels in ascending id), rounded to the type.
inline PixelPlane MakePlane(uint32_t mask, int type, int w, int h, const std::vector<double>& unit)
{
    PixelPlane p(mask, type, QSize(w, h));
    const PixelFormat f = PixelFormat::FromMask(mask, type);
    const size_t n = unit.size();
    const double s = ScaleOf(type);
    const Zorpa::Detail::RectT<int> r(0, 0, w, h);
    if (type == -1) {
        std::vector<uint8_t> b(n);
        for (size_t i = 0; i < n; ++i)
            b[i] = uint8_t(std::lround(std::min(1.0, std::max(0.0, unit[i])) * s));
        Zorpa::DataStorage::setPlaneData(p, r, b.data(), unsigned(w * f.PixelSize()), f);
    } else if (type == -2) {
        std::vector<uint16_t> b(n);
        for (size_t i = 0; i < n; ++i)
            b[i] = uint16_t(std::lround(std::min(1.0, std::max(0.0, unit[i])) * s));
        Zorpa::DataStorage::setPlaneData(p, r, b.data(), unsigned(w * f.PixelSize()), f);
    } else {
        std::vector<float> b(n);
        for (size_t i = 0; i < n; ++i)
            b[i] = float(unit[i]);
        Zorpa::DataStorage::setPlaneData(p, r, b.data(), unsigned(w * f.PixelSize()), f);
    }
    return p;
}

// The plane's samples of the mask as unit values.
inline std::vector<double> ReadUnit(const PixelPlane& p, uint32_t mask)
{
    const PixelFormat f = PixelFormat::FromMask(mask, p.GetCommonType());
    const int w = p.Width(), h = p.Height(), c = ChannelCount(mask);
    const size_t n = size_t(w) * size_t(h) * size_t(c);
    std::vector<double> out(n);
    const Zorpa::Detail::RectT<int> r(0, 0, w, h);
    const double s = ScaleOf(p.GetCommonType());
    if (p.GetCommonType() == -1) {
        std::vector<uint8_t> b(n);
        Zorpa::DataStorage::getPlaneData(p, r, b.data(), unsigned(w * f.PixelSize()), f);
        for (size_t i = 0; i < n; ++i)
            out[i] = b[i] / s;
    } else if (p.GetCommonType() == -2) {
        std::vector<uint16_t> b(n);
        Zorpa::DataStorage::getPlaneData(p, r, b.data(), unsigned(w * f.PixelSize()), f);
        for (size_t i = 0; i < n; ++i)
            out[i] = b[i] / s;
    } else {
        std::vector<float> b(n);
        Zorpa::DataStorage::getPlaneData(p, r, b.data(), unsigned(w * f.PixelSize()), f);
        for (size_t i = 0; i < n; ++i)
            out[i] = b[i];
    }
    return out;
}

// Random colours (seeded), then a grey ramp and the corners of the cube;
// quantised to the type so that every plane holds exactly these values.
inline std::vector<double> TestColours(int channels, int pixels, int type, unsigned seed = 7)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> v(size_t(pixels) * size_t(channels));
    const double s = ScaleOf(type);
    for (int p = 0; p < pixels; ++p) {
        for (int c = 0; c < channels; ++c) {
            double x = u(rng);
            if (p < 64)
                x = p / 63.0; // grey ramp
            else if (p < 72)
                x = ((p - 64) >> (c % 3)) & 1; // cube corners
            v[size_t(p) * size_t(channels) + size_t(c)] = type == -3 ? double(float(x)) : std::round(x * s) / s;
        }
    }
    return v;
}

// Process over the whole plane, in place, on the colour channels.
inline void RunInPlace(const Zorpa::Document::Adjustment& a, PixelPlane& p)
{
    Zorpa::Document::RenderCache cache;
    Zorpa::DataStorage::UpdateRegion region(p.GetChannelMask() & Zorpa::DataStorage::kColorChannelsMask,
                                            Zorpa::DataStorage::RectList(p.Bounds()));
    a.Process(p, p, region, 0, nullptr, cache);
}

// The reference's answer for the samples, or empty (and ok false) when
// python3 or numpy is missing: that fails the calling test.
inline std::vector<double> Oracle(const QString& kind, const QJsonObject& params, int type, int model, int channels,
                                  const std::vector<double>& in, bool& ok)
{
    QJsonObject job;
    job[QStringLiteral("kind")] = kind;
    job[QStringLiteral("params")] = params;
    job[QStringLiteral("type")] = type;
    job[QStringLiteral("model")] = model;
    job[QStringLiteral("channels")] = channels;
    ZorpaTest::ToolOptions o;
    o.input = QJsonDocument(job).toJson(QJsonDocument::Compact) + "\n";
    for (double v : in)
        o.input += QByteArray::number(v, 'g', 17) + ' ';
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(
        QStringLiteral("/usr/bin/python3"),
        {ZorpaTest::SourceDir() + QStringLiteral("/tests/document/adjustments/oracles/adjust_oracle.py")}, o);
    ok = run.ok();
    std::vector<double> out;
    if (!ok)
        return out;
    for (const QByteArray& t : run.out.simplified().split(' '))
        out.push_back(t.toDouble());
    ok = out.size() == in.size();
    return out;
}

} // namespace AdjustTest
