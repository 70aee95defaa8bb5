// Brightness and contrast, invert, threshold, posterize and exposure.
#include "document/adjustments/PointAdjustments.h"

#include "core/Settings.h"
#include "datastorage/DataChannel.h"
#include "datastorage/Simd.h"
#include "datastorage/kernels/InvertDissolve.h"
#include "document/adjustments/PixelWalk.h"
#include "document/adjustments/TableProcessing.h"
#include "document/adjustments/ThresholdRows.h"

#include <cmath>
#include <vector>

namespace Zorpa::Document {

using namespace Zorpa::DataStorage;
using AdjustDetail::FullScale;
using AdjustDetail::MapPixels;

namespace {

struct RangeGuard
{
    explicit RangeGuard(ProgressData* p) : progress(p) { ProgressData::PushRange(p); }
    ~RangeGuard() { ProgressData::PopRangeOnExit(progress); }
    ProgressData* progress;
};

int BitCount(uint32_t m) { return __builtin_popcount(m); }

// The mask with alpha and extra channels (13 to 30) removed, unless it names
// exactly one channel.
uint32_t EffectiveMask(uint32_t mask) { return BitCount(mask) == 1 ? mask : (mask & kColorChannelsMask); }

} // namespace

// ---- Brightness and contrast ----------------------------------------------

void BrightnessContrastParams::Read(const SettingsGroupRO& g)
{
    brightness = g.value(QStringLiteral("Brightness"), 0.0).toDouble();
    contrast = g.value(QStringLiteral("Contrast"), 0.0).toDouble();
}

void BrightnessContrastParams::Write(SettingsGroupRW& g) const
{
    g.setValue(QStringLiteral("Brightness"), brightness);
    g.setValue(QStringLiteral("Contrast"), contrast);
}

void Adjustment_BrightnessContrast::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("BrightnessContrast"));
    params.Write(g);
}

void Adjustment_BrightnessContrast::LoadParams(const SettingsGroupRO& group)
{
    params.Read(SettingsGroupRO(group, QStringLiteral("BrightnessContrast")));
}

bool Adjustment_BrightnessContrast::IsEqual(const Adjustment& other) const
{
    const auto& o = static_cast<const Adjustment_BrightnessContrast&>(other).params;
    return params.brightness == o.brightness && params.contrast == o.contrast;
}

void Adjustment_BrightnessContrast::GainOffset(const BrightnessContrastParams& p, float mid, float top, bool ink,
                                               float& gain, float& offset)
{
    float b = float(p.brightness);
    if (b > 0.0f)
        b = 2.0f * b;
    const float B = float(double(b) / 200.0 + 1.0);
    const float C = float(double(float(p.contrast)) / 200.0 + 1.0);
    gain = B * C;
    offset = B * mid - gain * mid;
    if (ink)
        offset = (1.0f - gain) * top - offset;
}

namespace {

// x -> gain x + offset: 8 and 16 bits in fixed point of 2000 (truncating
// toward zero, then clamped), float clamped to [0, 1].
template <class T>
class GainOffsetMap
{
public:
    GainOffsetMap(float gain, float offset)
        : m_gain(gain), m_offset(offset), m_gi(int64_t(gain * 2000.0f)), m_oi(int64_t(offset * 2000.0f))
    {
        if constexpr (sizeof(T) <= 2) {
            m_table.resize(size_t(1) << (8 * sizeof(T)));
            for (size_t v = 0; v < m_table.size(); ++v)
                m_table[v] = Map(T(v));
        }
    }
    T Lookup(T x) const
    {
        if constexpr (sizeof(T) <= 2)
            return m_table[x];
        else
            return Map(x);
    }

private:
    T Map(T x) const
    {
        if constexpr (std::is_same<T, float>::value) {
            const float r = m_gain * x + m_offset;
            return r > 1.0f ? 1.0f : (r > 0.0f ? r : 0.0f);
        } else if constexpr (sizeof(T) == 2) {
            // A fixed point of 2000 would put the gain 1/2000 off (16 levels
            // at the top of the range): 16-bit samples map in float,
            // truncated toward zero as the 8-bit path.
            const float r = m_gain * float(x) + m_offset;
            return r >= 65535.0f ? T(65535) : (r > 0.0f ? T(int32_t(r)) : T(0));
        } else {
            const int64_t r = (int64_t(x) * m_gi + m_oi) / 2000;
            const int64_t top = int64_t(FullScale<T>());
            return T(r < 0 ? 0 : (r > top ? top : r));
        }
    }
    float m_gain, m_offset;
    int64_t m_gi, m_oi;
    std::vector<T> m_table; // every 8- or 16-bit input
};

template <class T>
class GainOffsetProcessing : public AdjustDetail::TableProcessing<T, GainOffsetMap<T>>
{
public:
    // map outlives the operation and is made before it.
    GainOffsetProcessing(const GainOffsetMap<T>& map, float gain, float offset)
        : AdjustDetail::TableProcessing<T, GainOffsetMap<T>>(map), m_identity(false)
    {
        m_identity = std::fabs(gain - 1.0f) <= 1e-6f && std::fabs(offset) <= 1e-6f;
        m_flat = std::fabs(gain) <= 1e-6f;
    }
    int ClassifyUniform(const void* u1) override
    {
        if (m_identity)
            return 1;
        if (u1 || m_flat)
            return DataStorage::kClassifyOneValue;
        return DataStorage::kClassifyCompute;
    }

private:
    bool m_identity;
    bool m_flat = false;
};

} // namespace

void Adjustment_BrightnessContrast::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                            ProgressData* progress, BlendPool&) const
{
    RangeGuard range(progress);
    const uint32_t colourSet = src.GetChannelMask() & kColorChannelsMask;
    const int model = ColourModelOfMask(colourSet);
    uint32_t mask = region.Mask() & kColorChannelsMask;
    if (model == 4) {
        mask &= ~0xC00u;
        AdjustDetail::CopyChannels(src, dst, region.Mask() & 0xC00u, region);
    }
    const RectList rects = region.AllRects();
    DispatchSampleType(src.GetCommonType(), [&](auto tag) {
        using T = typename decltype(tag)::type;
        float gain, offset;
        const float top = FullScale<T>();
        GainOffset(params, top / 2.0f, top, model == 3, gain, offset);
        const GainOffsetMap<T> map(gain, offset);
        GainOffsetProcessing<T> op(map, gain, offset);
        op.AddRef(); // held on the stack
        std::vector<AdjustDetail::ChannelOp> ops;
        for (int id = 1; id <= 12; ++id) {
            if (!(mask & (1u << id)) || !src.HasChannel(id) || !dst.HasChannel(id))
                continue;
            DataChannel* out = dst.GetChannelForWrite(id);
            const DataChannel* in = &src == &dst ? out : src.GetChannel(id);
            ops.push_back({&op, out, in});
        }
        AdjustDetail::RunChannelOps(ops, rects, progress);
        return 0;
    });
}

// ---- Invert ----------------------------------------------------------------

void Adjustment_Invert::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                ProgressData* progress, BlendPool&) const
{
    const uint32_t mask = EffectiveMask(region.Mask());
    RangeGuard range(progress);
    ProcessingPtr op = MakeProcessing_invert(dst.GetCommonType(), dst.GetCommonType());
    if (!op)
        return;
    // The colour channels in one walk, then each other channel on its own
    // rectangles.
    std::vector<AdjustDetail::ChannelOp> colours;
    std::vector<int> others;
    for (int id = 1; id <= 30; ++id) {
        if (!(mask & (1u << id)) || !dst.HasChannel(id) || !src.HasChannel(id))
            continue;
        if (id > 12) {
            others.push_back(id);
            continue;
        }
        DataChannel* out = dst.GetChannelForWrite(id);
        const DataChannel* in = &src == &dst ? out : src.GetChannel(id);
        colours.push_back({op.get(), out, in});
    }
    const int n = int(!colours.empty()) + int(others.size());
    if (!colours.empty()) {
        if (progress)
            progress->BeginStage(1.0 / n);
        AdjustDetail::RunChannelOps(colours, region.ColorRects(), progress);
    }
    for (int id : others) {
        if (ProgressData::IsCanceled(progress))
            return;
        if (progress)
            progress->BeginStage(1.0 / n);
        DataChannel* out = dst.GetChannelForWrite(id);
        const DataChannel* in = &src == &dst ? out : src.GetChannel(id);
        AdjustDetail::RunChannelOp(*op, *out, *in, AdjustDetail::RectsOfChannel(region, id), progress);
    }
}

// ---- Threshold -------------------------------------------------------------

void LoadThresholdLevel(const SettingsGroupRO& g, int32_t& level)
{
    level = g.value(QStringLiteral("Threshold"), 50).toInt();
}

void SaveThresholdLevel(SettingsGroupRW& g, int32_t level) { g.setValue(QStringLiteral("Threshold"), level); }

void Adjustment_Threshold::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("Threshold"));
    SaveThresholdLevel(g, level);
}

void Adjustment_Threshold::LoadParams(const SettingsGroupRO& group)
{
    LoadThresholdLevel(SettingsGroupRO(group, QStringLiteral("Threshold")), level);
}

bool Adjustment_Threshold::IsEqual(const Adjustment& other) const
{
    return level == static_cast<const Adjustment_Threshold&>(other).level;
}

void Adjustment_Threshold::AdjustProcessingFormat(uint32_t& mask, int&, PixelPlane::ProfilePtr& profile) const
{
    if (BitCount(mask) == 1 || (mask & kColorChannelsMask) != kColorsCMYK)
        return;
    ProcessInRGB(mask, profile);
}

namespace {

template <class T>
void ThresholdPlane(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, ProgressData* progress,
                    int32_t T100)
{
    constexpr T top = T(FullScale<T>());
    const RectList rects = region.AllRects();
    const uint32_t mask = EffectiveMask(region.Mask());
    if (BitCount(mask) != 1 && (region.Mask() & kAlphaMask))
        AdjustDetail::CopyChannels(src, dst, kAlphaMask, region);
    const uint32_t colours = dst.GetChannelMask() & kColorChannelsMask;
    if constexpr (std::is_same<T, float>::value) {
        const float lv = float(T100) / 100.0f;
        if (colours == kColorsRGB && src.GetChannelMask(kColorsRGB) == kColorsRGB) {
            MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [lv](T* v) {
                const float y = ((587.0f * v[1] + 299.0f * v[0]) + 114.0f * v[2]) / 1000.0f;
                const T r = (y > lv || std::isnan(y)) ? 1.0f : 0.0f;
                v[0] = v[1] = v[2] = r;
            });
            return;
        }
        if (colours == kColorsLab && src.GetChannelMask(kColorsLab) == kColorsLab) {
            MapPixels<T, 3>(src, dst, {9, 10, 11}, rects, progress, [lv](T* v) {
                v[0] = (v[0] > lv || std::isnan(v[0])) ? 1.0f : 0.0f;
                v[1] = v[2] = 0.5f;
            });
            return;
        }
        for (int id = 1; id <= 30; ++id)
            if ((mask & (1u << id)) && src.HasChannel(id) && dst.HasChannel(id))
                MapPixels<T, 1>(src, dst, {id}, rects, progress,
                                [lv](T* v) { v[0] = (v[0] > lv || std::isnan(v[0])) ? 1.0f : 0.0f; });
    } else {
        const int32_t lv = int32_t(float(T100) * float(top) / 100.0f);
        if (colours == kColorsRGB && src.GetChannelMask(kColorsRGB) == kColorsRGB) {
            if (DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2) {
                const int32_t sum = AdjustDetail::ThresholdSum(lv);
                AdjustDetail::MapPixelRows<T, 3>(
                    src, dst, {2, 3, 4}, rects, progress,
                    [sum](const std::array<const T*, 3>& s, const std::array<T*, 3>& d, int n) {
                        AdjustDetail::ThresholdRgbRowAvx2(sum, s.data(), d.data(), n);
                    });
                return;
            }
            MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [lv](T* v) {
                const int32_t y = (299 * int32_t(v[0]) + 587 * int32_t(v[1]) + 114 * int32_t(v[2])) / 1000;
                v[0] = v[1] = v[2] = y > lv ? top : T(0);
            });
            return;
        }
        if (colours == kColorsLab && src.GetChannelMask(kColorsLab) == kColorsLab) {
            MapPixels<T, 3>(src, dst, {9, 10, 11}, rects, progress, [lv](T* v) {
                v[0] = int32_t(v[0]) > lv ? top : T(0);
                // Neutral a and b: 128 and 32768 (the encodings' zero).
                v[1] = v[2] = T(top / 2 + 1);
            });
            return;
        }
        for (int id = 1; id <= 30; ++id)
            if ((mask & (1u << id)) && src.HasChannel(id) && dst.HasChannel(id))
                MapPixels<T, 1>(src, dst, {id}, rects, progress,
                                [lv](T* v) { v[0] = int32_t(v[0]) > lv ? top : T(0); });
    }
}

} // namespace

void Adjustment_Threshold::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                   ProgressData* progress, BlendPool&) const
{
    RangeGuard range(progress);
    DispatchSampleType(dst.GetCommonType(), [&](auto tag) {
        ThresholdPlane<typename decltype(tag)::type>(src, dst, region, progress, level);
        return 0;
    });
}

// ---- Posterize -------------------------------------------------------------

void LoadPosterizeLevels(const SettingsGroupRO& g, int32_t& levels)
{
    levels = g.value(QStringLiteral("Levels"), 4).toInt();
}

void SavePosterizeLevels(SettingsGroupRW& g, int32_t levels) { g.setValue(QStringLiteral("Levels"), levels); }

void Adjustment_Posterize::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("Posterize"));
    SavePosterizeLevels(g, levels);
}

void Adjustment_Posterize::LoadParams(const SettingsGroupRO& group)
{
    LoadPosterizeLevels(SettingsGroupRO(group, QStringLiteral("Posterize")), levels);
}

bool Adjustment_Posterize::IsEqual(const Adjustment& other) const
{
    return levels == static_cast<const Adjustment_Posterize&>(other).levels;
}

namespace {

// The level of a sample: k = trunc(max(0, x N - 0.001)), y = k step / 255
// with step = 255 / (N - 1), all in float.
template <class T>
class PosterizeMap
{
public:
    explicit PosterizeMap(int32_t n) : m_n(float(n)), m_step(255.0f / float(n - 1)), m_width(255.0f / float(n))
    {
        if constexpr (sizeof(T) <= 2) {
            m_table.resize(size_t(1) << (8 * sizeof(T)));
            for (size_t v = 0; v < m_table.size(); ++v)
                m_table[v] = Map(T(v));
        }
    }
    T Lookup(T v) const
    {
        if constexpr (sizeof(T) <= 2)
            return m_table[v];
        else
            return Map(v);
    }

private:
    T Map(T v) const
    {
        float x;
        if constexpr (sizeof(T) == 1)
            x = float(v) * 0.003921569f;
        else if constexpr (sizeof(T) == 2)
            x = float(v) * 0.000015259022f;
        else
            x = v;
        float q = x * 255.0f / m_width - 0.001f;
        if (!(q > 0.0f))
            q = 0.0f;
        // Far above the range (huge floats) the index only has to stay
        // finite: y is clamped to 1 below.
        if (q > m_n)
            q = m_n;
        const int k = int(q);
        float y = float(k) * m_step / 255.0f;
        y = y > 1.0f ? 1.0f : (y > 0.0f ? y : 0.0f);
        if constexpr (std::is_same<T, float>::value)
            return y;
        else
            return AdjustDetail::StoreRounded<T>(y * FullScale<T>());
    }
    float m_n, m_step, m_width;
    std::vector<T> m_table; // every 8- or 16-bit input
};

} // namespace

void Adjustment_Posterize::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                   ProgressData* progress, BlendPool&) const
{
    RangeGuard range(progress);
    const uint32_t colours = region.Mask() & kColorChannelsMask;
    if (!colours)
        return;
    const int model = ColourModelOfMask(colours);
    uint32_t ids = 0x2u;
    if (model == 2)
        ids = kColorsRGB;
    else if (model == 3)
        ids = kColorsCMYK;
    else if (model == 4)
        ids = kColorsLab;
    const RectList rects = region.AllRects();
    const int32_t n = levels < 2 ? 2 : levels;
    DispatchSampleType(dst.GetCommonType(), [&](auto tag) {
        using T = typename decltype(tag)::type;
        PosterizeMap<T> map(n);
        AdjustDetail::TableProcessing<T, PosterizeMap<T>> op(map);
        op.AddRef();
        std::vector<AdjustDetail::ChannelOp> ops;
        for (int id = 1; id <= 12; ++id) {
            if (!(ids & colours & (1u << id)) || !src.HasChannel(id) || !dst.HasChannel(id))
                continue;
            DataChannel* out = dst.GetChannelForWrite(id);
            const DataChannel* in = &src == &dst ? out : src.GetChannel(id);
            ops.push_back({&op, out, in});
        }
        AdjustDetail::RunChannelOps(ops, rects, progress);
        return 0;
    });
}

// ---- Exposure --------------------------------------------------------------

void Adjustment_Exposure::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("Exposure"));
    g.setValue(QStringLiteral("exposition"), params.exposure);
    g.setValue(QStringLiteral("offset"), params.offset);
    g.setValue(QStringLiteral("gamma"), params.gamma);
}

void Adjustment_Exposure::LoadParams(const SettingsGroupRO& group)
{
    const SettingsGroupRO g(group, QStringLiteral("Exposure"));
    params.exposure = g.value(QStringLiteral("exposition"), 0.0f).toFloat();
    params.offset = g.value(QStringLiteral("offset"), 0.0f).toFloat();
    params.gamma = g.value(QStringLiteral("gamma"), 1.0f).toFloat();
}

bool Adjustment_Exposure::IsEqual(const Adjustment& other) const
{
    const ExposureParams& o = static_cast<const Adjustment_Exposure&>(other).params;
    return std::fabs(params.gamma - o.gamma) <= 1e-6f && std::fabs(params.exposure - o.exposure) <= 1e-6f &&
           std::fabs(params.offset - o.offset) <= 1e-6f && params.blackPoint == o.blackPoint &&
           params.whitePoint == o.whitePoint && params.grayPoint == o.grayPoint;
}

void Adjustment_Exposure::AdjustProcessingFormat(uint32_t& mask, int&, PixelPlane::ProfilePtr& profile) const
{
    const uint32_t c = mask & kColorChannelsMask;
    if (c == kColorsGray || c == kColorsRGB)
        return;
    ProcessInRGB(mask, profile);
}

void Adjustment_Exposure::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                  ProgressData* progress, BlendPool& cache) const
{
    DataStorageOps::ApplyExposure(src, dst, params, region.ColorRects(), &cache, progress);
}

namespace DataStorageOps {

namespace {

// The offset curve: y = E x^2 + D x + A below C, y = x + B from C on, which
// meets the line with the same value and slope at C; negative offsets run
// it backwards.
struct ExposureCurve
{
    explicit ExposureCurve(const ExposureParams& p) : offset(p.offset), invGamma(1.0f / p.gamma)
    {
        m = std::exp(0.31f * p.exposure);
        const float o = std::fabs(p.offset);
        A = ((1.0f - 2.0f * o) * 1.16f + 2.0f * o * 1.033f) * std::sqrt(o);
        B = o * 0.5f * 1.136f;
        C = (1.0f - B) * std::pow(2.0f * o, 1.0f / 3.0f) * 1.2f;
        D = 2.0f * (C + B - A) / C - 1.0f;
        E = (1.0f - D) / (2.0f * C);
    }
    // x already multiplied by m.
    float Map(float x) const
    {
        float y;
        if (offset > 0.0f) {
            y = x < C ? (E * x * x + D * x + A) : x + B;
        } else {
            if (!(x > A))
                return 0.0f;
            if (x < B + C) {
                const float q = D * D - 4.0f * E * (A - x);
                if (!(q >= 0.0f))
                    return 0.0f;
                y = (std::sqrt(q) - D) / (2.0f * E);
            } else {
                y = x - B;
            }
        }
        y = y > 1.0f ? 1.0f : (y > 0.0f ? y : 0.0f);
        float z = std::pow(y, invGamma);
        return z > 1.0f ? 1.0f : (z > 0.0f ? z : 0.0f);
    }
    float offset, invGamma, m, A, B, C, D, E;
};

template <class T>
void ExposureChannels(const PixelPlane& src, PixelPlane& dst, const ExposureCurve& curve, uint32_t ids,
                      const RectList& rects, ProgressData* progress)
{
    constexpr float M = std::is_integral<T>::value ? FullScale<T>() : 1.0f;
    if constexpr (std::is_integral<T>::value) {
        // Every input once: a table, run by the channel driver.
        struct Table
        {
            std::vector<T> t;
            T Lookup(T v) const { return t[v]; }
        } table;
        table.t.resize(size_t(1) << (8 * sizeof(T)));
        for (size_t v = 0; v < table.t.size(); ++v)
            table.t[v] = AdjustDetail::StoreTruncated<T>(M * curve.Map(float(v) / M * curve.m));
        AdjustDetail::TableProcessing<T, Table> op(table);
        op.AddRef();
        std::vector<AdjustDetail::ChannelOp> ops;
        for (int id = 1; id <= 12; ++id) {
            if (!(ids & (1u << id)) || !dst.HasChannel(id))
                continue;
            DataChannel* out = dst.GetChannelForWrite(id);
            const DataChannel* in = &src == &dst ? out : src.GetChannel(id);
            if (out && in)
                ops.push_back({&op, out, in});
        }
        AdjustDetail::RunChannelOps(ops, rects, progress);
        return;
    }
    for (int id = 1; id <= 12; ++id) {
        if (!(ids & (1u << id)))
            continue;
        MapPixels<T, 1>(src, dst, {id}, rects, progress, [&curve](T* v) {
            float x;
            if constexpr (std::is_same<T, double>::value)
                x = float(v[0] / 1.0 * double(curve.m));
            else
                x = float(v[0]) / M * curve.m;
            const float r = M * curve.Map(x);
            if constexpr (std::is_integral<T>::value)
                v[0] = AdjustDetail::StoreTruncated<T>(r);
            else
                v[0] = T(r);
        });
    }
}

} // namespace

float ExposureMap(const ExposureParams& p, float x)
{
    const ExposureCurve c(p);
    return c.Map(x * c.m);
}

void ApplyExposure(const PixelPlane& src, PixelPlane& dst, const ExposureParams& params, const RectList& rects,
                   BlendPool*, ProgressData* progress)
{
    const uint32_t colours = src.GetChannelMask(kAllChannelsMask) & kColorChannelsMask;
    if (colours != kColorsGray && colours != kColorsRGB)
        return;
    const ExposureCurve curve(params);
    RangeGuard range(progress);
    switch (src.GetCommonType()) {
    case -1: ExposureChannels<uint8_t>(src, dst, curve, colours, rects, progress); break;
    case -2: ExposureChannels<uint16_t>(src, dst, curve, colours, rects, progress); break;
    case -3: ExposureChannels<float>(src, dst, curve, colours, rects, progress); break;
    case -4: ExposureChannels<double>(src, dst, curve, colours, rects, progress); break;
    default: break;
    }
}

} // namespace DataStorageOps

} // namespace Zorpa::Document
