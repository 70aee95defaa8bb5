// Levels and Curves tables, their settings and their Process.
#include "document/adjustments/ToneTables.h"

#include "core/Settings.h"
#include "document/ChannelNames.h"
#include "document/adjustments/PixelWalk.h"
#include "document/adjustments/TableProcessing.h"

#include <cmath>

namespace Zorpa::Document {

using namespace Zorpa::DataStorage;

namespace {

inline bool Near(float a, float b) { return std::fabs(a - b) <= 1e-6f; }

// Integer entry of a value in [0, 1]: truncated after adding 0.5.
template <class T>
T ToEntry(float c)
{
    if constexpr (std::is_same<T, float>::value)
        return c;
    else
        return T(int(c * AdjustDetail::FullScale<T>() + 0.5f));
}

template <class T>
int TypeOf()
{
    return SampleTraits<T>::kType;
}

// Colour channels of the source's model that a composite entry reaches
// when they have no entry of their own.
uint32_t CompositeTargets(const PixelPlane& src)
{
    const uint32_t colour = src.GetChannelMask() & kColorChannelsMask;
    if (colour == kColorsRGB || colour == kColorsCMYK)
        return colour;
    return 0;
}

// Model of the channel mask for the CMYK test of the Levels tables: only
// CMYK bits counts as CMYK.
bool IsCmyk(const PixelPlane& src)
{
    const uint32_t colour = src.GetChannelMask() & kColorChannelsMask;
    return colour && (colour & ~kColorsCMYK) == 0;
}

// Whether the Levels or Curves tables kept in the render cache no longer
// answer the channels: a channel without a table, a table missing or built
// from other settings. A neutral channel may share the composite's table.
template <class Tables, class Channels>
bool TablesStale(const Tables& tables, const Channels& channels)
{
    if (tables.size() != channels.size())
        return true;
    decltype(tables.begin()->second.get()) composite = nullptr;
    for (const auto& e : channels) {
        auto it = tables.find(e.first);
        if (it == tables.end() || !it->second)
            return true;
        if (e.first == 0)
            composite = it->second.get();
        else if (e.second.IsIdentity() && composite && it->second.get() == composite)
            continue;
        if (!it->second->params.Equals(e.second))
            return true;
    }
    return false;
}

} // namespace

// ---- Levels ---------------------------------------------------------------

bool LevelsParams::IsIdentity() const
{
    return Near(SrcDark, 0) && Near(SrcLight, 1) && Near(Gamma, 1) && Near(DstDark, 0) && Near(DstLight, 1);
}

bool LevelsParams::Equals(const LevelsParams& o) const
{
    return Near(SrcDark, o.SrcDark) && Near(SrcLight, o.SrcLight) && Near(Gamma, o.Gamma) && Near(DstDark, o.DstDark) &&
           Near(DstLight, o.DstLight);
}

} // namespace Zorpa::Document

namespace Zorpa::DataStorage {

template <class T>
float LevelsLUT<T>::Map(float x) const
{
    const Document::LevelsParams& p = params;
    if (p.IsIdentity())
        return x;
    if (inverted)
        x = 1.0f - x;
    float c;
    if (p.SrcDark >= x) {
        c = p.DstDark;
    } else if (x >= p.SrcLight) {
        c = p.DstLight;
    } else {
        float f = (x - p.SrcDark) / (p.SrcLight - p.SrcDark);
        if (std::fabs(p.Gamma - 1.0f) > 1e-6f)
            f = powf(f, 1.0f / p.Gamma);
        c = (p.DstLight - p.DstDark) * f + p.DstDark;
        c = c > 1.0f ? 1.0f : (c < 0.0f ? 0.0f : c);
    }
    return inverted ? 1.0f - c : c;
}

template <class T>
LevelsLUT<T>::LevelsLUT(const Document::LevelsParams& p, bool inv) : inverted(inv)
{
    params = p;
    type = SampleTraits<T>::kType;
    table.assign(size_t(kEntries), T(0));
    if (p.IsIdentity())
        return;
    for (int i = 0; i < kEntries; ++i)
        table[size_t(i)] = Document::ToEntry<T>(Map(float(i) / float(kEntries - 1)));
}

template <class T>
T LevelsLUT<T>::Lookup(T v) const
{
    if constexpr (sizeof(T) <= 2) {
        return table[v];
    } else {
        // Below 0 and NaN: the first entry; 1 and above the last.
        if (!(v > 0.0f))
            return table[0];
        const float p = v * float(kEntries - 1);
        const int i = int(std::min(p, float(kEntries - 1)));
        if (i < kEntries - 1) {
            const float t = p - float(i);
            return (1.0f - t) * table[size_t(i)] + t * table[size_t(i) + 1];
        }
        return table[size_t(kEntries - 1)];
    }
}

template class LevelsLUT<uint8_t>;
template class LevelsLUT<uint16_t>;
template class LevelsLUT<float>;

} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

namespace {

// The tables of a channel map, the composite (id 0, first in the map) among
// them: a channel with a neutral entry shares the composite's table, any
// other gets its own from `make`, which `compose` then follows with the
// composite's mapping.
template <class LUT, class Tables, class Channels, class Make, class Compose>
void BuildComposedTables(Tables& tables, const Channels& channels, Make make, Compose compose)
{
    tables.clear();
    const LUT* composite = nullptr;
    for (const auto& e : channels) {
        const int id = e.first;
        if (e.second.IsIdentity()) {
            if (composite)
                tables[id].Reset(const_cast<LUT*>(composite));
            continue;
        }
        LUT* lut = make(e.second);
        tables[id].Reset(lut);
        if (id == 0)
            composite = lut;
        else if (composite)
            compose(*lut, e.second, *composite);
    }
}

// Each non-neutral entry of a channel map as a group named after its
// channel under "Channels"; `write` fills the group.
template <class Map, class Write>
void SaveChannelGroups(const Map& map, SettingsGroupRW& group, Write write)
{
    if (map.empty())
        return;
    SettingsGroupRW channels(group, QStringLiteral("Channels"));
    for (const auto& e : map) {
        if (e.second.IsIdentity())
            continue;
        SettingsGroupRW g(channels, QString::fromLatin1(ChannelTypeName(uint32_t(e.first))));
        write(g, e.second);
    }
}

} // namespace

template <class T>
void BuildLevelsTables(LevelsTables& tables, const LevelsChannels& channels, bool inverted)
{
    BuildComposedTables<LevelsLUT<T>>(
        tables, channels, [&](const LevelsParams& p) { return new LevelsLUT<T>(p, inverted); },
        [&](LevelsLUT<T>& lut, const LevelsParams& own, const LevelsLUT<T>& composite) {
            // The channel's mapping followed by the composite's, composed
            // before the entries are rounded: a lookup of the rounded entry
            // in the composite table would round twice.
            const LevelsLUT<float> ownMap(own, inverted);
            const LevelsLUT<float> master(composite.params, inverted);
            const int n = int(lut.table.size());
            for (int i = 0; i < n; ++i) {
                const float x = float(i) / float(n - 1);
                const float y = master.Map(ownMap.Map(x));
                lut.table[size_t(i)] = ToEntry<T>(y);
            }
        });
}

template void BuildLevelsTables<uint8_t>(LevelsTables&, const LevelsChannels&, bool);
template void BuildLevelsTables<uint16_t>(LevelsTables&, const LevelsChannels&, bool);
template void BuildLevelsTables<float>(LevelsTables&, const LevelsChannels&, bool);

void LoadLevelsChannels(LevelsChannels& map, const SettingsGroupRO& group)
{
    const SettingsGroupRO channels(group, QStringLiteral("Channels"));
    for (const QString& name : channels.childGroups()) {
        const SettingsGroupRO g(channels, name);
        LevelsParams p;
        p.SrcDark = float(g.value(QStringLiteral("SrcDark"), 0.0).toDouble());
        p.SrcLight = float(g.value(QStringLiteral("SrcLight"), 0.0).toDouble());
        p.DstDark = float(g.value(QStringLiteral("DstDark"), 0.0).toDouble());
        p.DstLight = float(g.value(QStringLiteral("DstLight"), 0.0).toDouble());
        p.Gamma = float(g.value(QStringLiteral("Gamma"), 0.0).toDouble());
        auto in01 = [](float v) { return v >= 0.0f && v <= 1.0f; };
        if (!in01(p.SrcDark) || !in01(p.SrcLight) || !in01(p.DstDark) || !in01(p.DstLight) ||
            !(p.Gamma > 0.0f && p.Gamma < 10.0f))
            return;
        if (p.IsIdentity())
            continue;
        map[int(ChannelTypeFromName(name.toLatin1().constData()))] = p;
    }
}

void SaveLevelsChannels(const LevelsChannels& map, SettingsGroupRW& group)
{
    SaveChannelGroups(map, group, [](SettingsGroupRW& g, const LevelsParams& p) {
        g.setValue(QStringLiteral("SrcDark"), double(p.SrcDark));
        g.setValue(QStringLiteral("SrcLight"), double(p.SrcLight));
        g.setValue(QStringLiteral("DstDark"), double(p.DstDark));
        g.setValue(QStringLiteral("DstLight"), double(p.DstLight));
        g.setValue(QStringLiteral("Gamma"), double(p.Gamma));
    });
}

void Adjustment_Levels::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("Levels"));
    SaveLevelsChannels(channels, g);
}

void Adjustment_Levels::LoadParams(const SettingsGroupRO& group)
{
    const SettingsGroupRO g(group, QStringLiteral("Levels"));
    LoadLevelsChannels(channels, g);
}

bool Adjustment_Levels::IsEqual(const Adjustment& other) const
{
    return ChannelMapsEqual(channels, static_cast<const Adjustment_Levels&>(other).channels);
}

namespace {

// Steps 4 to 7 of the table frame once the tables stand: the channels to
// process are those with a non-neutral table, in the region's mask, plus
// the plane model's colour channels without an entry when a composite
// table exists.
template <class T, class Tables, class LUT>
void ProcessTables(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, ProgressData* progress,
                   const Tables& tables)
{
    std::map<int, ProcessingPtr> ops;
    const LUT* composite = nullptr;
    auto c = tables.find(0);
    if (c != tables.end() && c->second && !c->second->params.IsIdentity())
        composite = static_cast<const LUT*>(c->second.get());
    for (const auto& e : tables) {
        const int id = e.first;
        if (id == 0 || !e.second || e.second->params.IsIdentity() || !(region.Mask() & (1u << id)))
            continue;
        ops[id] = ProcessingPtr(new AdjustDetail::TableProcessing<T, LUT>(*static_cast<const LUT*>(e.second.get())));
    }
    if (composite) {
        const uint32_t targets = CompositeTargets(src) & region.Mask();
        for (int id = 1; id <= 12; ++id)
            if ((targets & (1u << id)) && !tables.count(id))
                ops[id] = ProcessingPtr(new AdjustDetail::TableProcessing<T, LUT>(*composite));
    }
    AdjustDetail::RunChannelOps(src, dst, region, progress, ops);
}

struct RangeGuard
{
    explicit RangeGuard(ProgressData* p) : progress(p && !p->IsFinished() ? p : nullptr)
    {
        ProgressData::PushRange(progress);
    }
    ~RangeGuard() { ProgressData::PopRangeOnExit(progress); }
    ProgressData* progress;
};

} // namespace

void Adjustment_Levels::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                ProgressData* progress, BlendPool& cache) const
{
    RangeGuard range(progress);
    const int type = dst.GetCommonType();
    if (type != -1 && type != -2 && type != -3)
        return;
    auto rec = GetPrecalc<sPrecalcParams>(cache, QStringLiteral("Levels"), true);
    if (!rec)
        return;
    const bool inverted = IsCmyk(src);
    // The tables are of one sample type; a render of another type (or of
    // the other ink sense) rebuilds them.
    if (rec->type != type || rec->inverted != inverted || TablesStale(rec->tables, channels)) {
        DispatchSampleType(type, [&](auto tag) {
            using T = typename decltype(tag)::type;
            BuildLevelsTables<T>(rec->tables, channels, inverted);
            return 0;
        });
        rec->type = type;
        rec->inverted = inverted;
    }
    DispatchSampleType(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        ProcessTables<T, LevelsTables, LevelsLUT<T>>(src, dst, region, range.progress, rec->tables);
        return 0;
    });
}

// ---- Curves ---------------------------------------------------------------

bool CurveParams::IsIdentity() const
{
    if (!spline)
        return drawn.empty();
    if (points.size() >= 3)
        return false;
    if (points.size() != 2)
        return true;
    return Near(points[0].x, 0) && Near(points[0].y, 0) && Near(points[1].x, 1) && Near(points[1].y, 1);
}

bool CurveParams::Equals(const CurveParams& o) const
{
    if (spline != o.spline || points.size() != o.points.size() || drawn.size() != o.drawn.size())
        return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (!Near(points[i].x, o.points[i].x) || !Near(points[i].y, o.points[i].y))
            return false;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (!Near(drawn[i], o.drawn[i]))
            return false;
    return true;
}

void CurveSpline::Build(const std::vector<CurvePoint>& p)
{
    segments.clear();
    const size_t n = p.size();
    if (n < 2)
        return;
    segments.resize(n);
    for (size_t k = 0; k < n; ++k) {
        segments[k].x = p[k].x;
        segments[k].a = p[k].y;
    }
    std::vector<float> alpha(n, 0.0f), beta(n, 0.0f);
    for (size_t k = 1; k + 1 < n; ++k) {
        const float h0 = p[k].x - p[k - 1].x, h1 = p[k + 1].x - p[k].x;
        const float z = h0 * alpha[k - 1] + 2.0f * (h0 + h1);
        alpha[k] = -h1 / z;
        beta[k] = (6.0f * ((p[k + 1].y - p[k].y) / h1 - (p[k].y - p[k - 1].y) / h0) - h0 * beta[k - 1]) / z;
    }
    for (size_t k = n - 2; k >= 1; --k)
        segments[k].c = alpha[k] * segments[k + 1].c + beta[k];
    for (size_t k = n - 1; k >= 1; --k) {
        const float h = p[k].x - p[k - 1].x;
        segments[k].d = (segments[k].c - segments[k - 1].c) / h;
        segments[k].b = (2.0f * segments[k].c + segments[k - 1].c) * h / 6.0f + (p[k].y - p[k - 1].y) / h;
    }
}

float CurveSpline::Value(size_t k, float u) const
{
    const SplineSegment& s = segments[k];
    const float t = u - s.x;
    return ((s.d / 6.0f * t + s.c * 0.5f) * t + s.b) * t + s.a;
}

} // namespace Zorpa::Document

namespace Zorpa::DataStorage {

template <class T>
CurvesLUT<T>::CurvesLUT(const Document::CurveParams& p, int s)
{
    params = p;
    type = SampleTraits<T>::kType;
    if (p.IsIdentity())
        return;
    auto conv = [](float v) {
        v = v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
        return Document::ToEntry<T>(v);
    };
    // 16-bit lookups divide 65536 by the length: no table is longer.
    const int maxLen = sizeof(T) == 2 ? 65536 : (1 << 24);
    if (!p.spline) {
        const int n = int(std::min<size_t>(p.drawn.size(), size_t(1) << 24));
        if (s <= 0 && n <= maxLen) {
            table.resize(size_t(n));
            for (int i = 0; i < n; ++i)
                table[size_t(i)] = conv(p.drawn[size_t(i)]);
            Finish();
            return;
        }
        // A size is asked for, or the drawn curve is longer than the lookup
        // takes: resample.
        if (s <= 1)
            s = std::min(n, maxLen);
        s = std::max(2, std::min(s, maxLen));
        table.resize(size_t(s));
        for (int i = 0; i < s; ++i) {
            const float q = (float(i) / float(s - 1)) * float(n - 1);
            int j = int(q);
            j = std::min(std::max(j, 0), n - 1);
            float v;
            if (j != 0 && j != n - 1)
                v = (1.0f - (q - float(j))) * p.drawn[size_t(j)] + (q - float(j)) * p.drawn[size_t(j) + 1];
            else
                v = p.drawn[size_t(j)];
            table[size_t(i)] = conv(v);
        }
        Finish();
        return;
    }
    int n;
    if (sizeof(T) == 1)
        n = (s > 0 && s <= 256) ? s : 256;
    else
        n = (s > 0 && s <= 16384) ? s : 4096;
    n = std::max(n, 2);
    table.assign(size_t(n), T(0));
    const float D = float(n - 1);
    const auto& pts = p.points;
    const int e = std::max(0, std::min(n, int(D * pts.front().x)));
    for (int i = 0; i < e; ++i)
        table[size_t(i)] = conv(pts.front().y);
    const int g = std::max(0, int(D * pts.back().x));
    for (int i = g; i < n; ++i)
        table[size_t(i)] = conv(pts.back().y);
    if (pts.size() == 2) {
        for (int k = 0; e + k < g && e + k < n; ++k)
            table[size_t(e + k)] = conv(pts[0].y + float(k) * (pts[1].y - pts[0].y) / float(g - e));
        Finish();
        return;
    }
    Document::CurveSpline spline;
    spline.Build(pts);
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
        const int j0 = std::max(0, int(D * pts[k].x)), j1 = std::min(n, int(D * pts[k + 1].x));
        for (int j = j0; j < j1; ++j)
            table[size_t(j)] = conv(spline.Value(k + 1, float(j) / D));
    }
    Finish();
}

template <class T>
void CurvesLUT<T>::Finish()
{
    direct.clear();
    if constexpr (sizeof(T) <= 2) {
        if (table.empty())
            return;
        std::vector<T> d(size_t(1) << (8 * sizeof(T)));
        for (size_t v = 0; v < d.size(); ++v)
            d[v] = Interpolate(T(v));
        direct.swap(d);
    }
}

template <class T>
T CurvesLUT<T>::Interpolate(T v) const
{
    const size_t n = table.size();
    if (n == 0)
        return v;
    if constexpr (sizeof(T) == 1) {
        if (n == 256)
            return table[v];
        const uint64_t P = (uint64_t(n - 1) * v * 256u) / 255u;
        const size_t i = size_t(P >> 8);
        const uint32_t f = uint32_t(P & 255u);
        if (f == 0 || i + 1 >= n)
            return table[std::min(i, n - 1)];
        return T((f * table[i + 1] + (256u - f) * table[i]) >> 8);
    } else if constexpr (sizeof(T) == 2) {
        const uint32_t m = 65536u / uint32_t(n);
        const uint32_t P = uint32_t((uint64_t(n - 1) * v * m) / 65535u);
        const uint32_t i = P / m, f = P % m;
        if (f == 0 || i + 1 >= n)
            return table[std::min<size_t>(i, n - 1)];
        return T(((m - f) * table[i] + f * table[i + 1]) / m);
    } else {
        if (!(v > 0.0f))
            return table[0];
        const size_t A = n - 1;
        // Beyond 1 (inf and huge values included) is the last entry: the
        // product below then stays a valid index.
        if (!(v < 1.0f))
            return table[A];
        const float P = float(A) * v;
        const size_t i = size_t(P);
        if (i < A) {
            const float t = P - float(i);
            return (1.0f - t) * table[i] + t * table[i + 1];
        }
        return table[A];
    }
}

template class CurvesLUT<uint8_t>;
template class CurvesLUT<uint16_t>;
template class CurvesLUT<float>;

} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

template <class T>
void BuildCurvesTables(CurvesTables& tables, const CurvesChannels& channels, int size)
{
    BuildComposedTables<CurvesLUT<T>>(
        tables, channels, [&](const CurveParams& c) { return new CurvesLUT<T>(c, size); },
        [](CurvesLUT<T>& lut, const CurveParams&, const CurvesLUT<T>& composite) {
            for (T& v : lut.table)
                v = composite.Lookup(v);
            lut.Finish();
        });
}

template void BuildCurvesTables<uint8_t>(CurvesTables&, const CurvesChannels&, int);
template void BuildCurvesTables<uint16_t>(CurvesTables&, const CurvesChannels&, int);
template void BuildCurvesTables<float>(CurvesTables&, const CurvesChannels&, int);

void LoadCurvesChannels(CurvesChannels& map, const SettingsGroupRO& group)
{
    const SettingsGroupRO channels(group, QStringLiteral("Channels"));
    for (const QString& name : channels.childGroups()) {
        const SettingsGroupRO g(channels, name);
        CurveParams c;
        c.spline = g.value(QStringLiteral("SplineMode"), true).toBool();
        {
            SettingsArrayRO a(g, QStringLiteral("Points"));
            for (int i = 0; i < a.size(); ++i) {
                a.setArrayIndex(i);
                const float x = float(a.value(QStringLiteral("X"), 0.0).toDouble());
                const float y = float(a.value(QStringLiteral("Y"), 0.0).toDouble());
                if (!(x >= 0.0f && x <= 1.0f) || !(y >= 0.0f && y <= 1.0f) ||
                    (!c.points.empty() && !(x > c.points.back().x)))
                    break;
                c.points.push_back({x, y});
            }
        }
        {
            SettingsArrayRO a(g, QStringLiteral("Curves"));
            for (int i = 0; i < a.size(); ++i) {
                a.setArrayIndex(i);
                const float m = float(a.value(QStringLiteral("M"), 0.0).toDouble());
                if (!(m >= 0.0f && m <= 1.0f))
                    break;
                c.drawn.push_back(m);
            }
        }
        if (c.IsIdentity())
            continue;
        map[int(ChannelTypeFromName(name.toLatin1().constData()))] = c;
    }
}

void SaveCurvesChannels(const CurvesChannels& map, SettingsGroupRW& group)
{
    SaveChannelGroups(map, group, [](SettingsGroupRW& g, const CurveParams& c) {
        g.setValue(QStringLiteral("SplineMode"), c.spline);
        if (!c.points.empty()) {
            SettingsArrayRW a(g, QStringLiteral("Points"), int(c.points.size()));
            for (size_t i = 0; i < c.points.size(); ++i) {
                a.setArrayIndex(int(i));
                a.setValue(QStringLiteral("X"), double(c.points[i].x));
                a.setValue(QStringLiteral("Y"), double(c.points[i].y));
            }
        }
        if (!c.drawn.empty()) {
            SettingsArrayRW a(g, QStringLiteral("Curves"), int(c.drawn.size()));
            for (size_t i = 0; i < c.drawn.size(); ++i) {
                a.setArrayIndex(int(i));
                a.setValue(QStringLiteral("M"), double(c.drawn[i]));
            }
        }
    });
}

void Adjustment_Curves::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("Curves"));
    SaveCurvesChannels(channels, g);
}

void Adjustment_Curves::LoadParams(const SettingsGroupRO& group)
{
    const SettingsGroupRO g(group, QStringLiteral("Curves"));
    LoadCurvesChannels(channels, g);
}

bool Adjustment_Curves::IsEqual(const Adjustment& other) const
{
    return ChannelMapsEqual(channels, static_cast<const Adjustment_Curves&>(other).channels);
}

void Adjustment_Curves::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                                ProgressData* progress, BlendPool& cache) const
{
    RangeGuard range(progress);
    const int type = dst.GetCommonType();
    if (type != -1 && type != -2 && type != -3)
        return;
    auto rec = GetPrecalc<sPrecalcParams>(cache, QStringLiteral("Curves"), true);
    if (!rec)
        return;
    if (rec->type != type || TablesStale(rec->tables, channels)) {
        DispatchSampleType(type, [&](auto tag) {
            using T = typename decltype(tag)::type;
            BuildCurvesTables<T>(rec->tables, channels, 0);
            return 0;
        });
        rec->type = type;
    }
    DispatchSampleType(type, [&](auto tag) {
        using T = typename decltype(tag)::type;
        ProcessTables<T, CurvesTables, CurvesLUT<T>>(src, dst, region, range.progress, rec->tables);
        return 0;
    });
}

} // namespace Zorpa::Document
