// Levels and Curves: per-channel tone mappings through lookup tables.
//
// Each channel entry (id 0 the composite, 1 to 12 colour channels) is turned
// into one table per sample type; a channel with settings of its own gets
// its own mapping followed by the composite's, folded into one table when the
// tables are built, and a colour channel of the plane's model without an
// entry (or with a neutral one) gets the composite's alone. Tables are kept
// in the render cache under "Levels" or "Curves" and rebuilt only when the
// entries change, so a render costs one lookup per sample: direct for 8 bits,
// interpolated between table entries for 16 bits and float.
//
// Float samples below 0 or NaN read the first entry, at or above 1 the last:
// a lookup never leaves its table.
#pragma once

#include "document/adjustments/AdjustmentKinds.h"

#include <map>
#include <vector>

namespace Zorpa::Document {

struct LevelsParams
{
    float SrcDark = 0.0f;
    float SrcLight = 1.0f;
    float Gamma = 1.0f; // 0 < Gamma < 10
    float DstDark = 0.0f;
    float DstLight = 1.0f;

    // Every value within 1e-6 of (0, 1, 1, 0, 1).
    bool IsIdentity() const;
    // Every value within 1e-6 of the other's.
    bool Equals(const LevelsParams& other) const;
};
using LevelsChannels = std::map<int, LevelsParams>;

struct CurvePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

struct CurveParams
{
    bool spline = true;             // spline mode; false: the drawn samples
    std::vector<CurvePoint> points; // x strictly increasing, both in [0, 1]
    std::vector<float> drawn;       // samples evenly spaced from input 0 to 1

    // Pen mode: no samples. Spline mode: fewer than three points, and two
    // only when they are (0, 0) and (1, 1) within 1e-6.
    bool IsIdentity() const;
    bool Equals(const CurveParams& other) const;
};
using CurvesChannels = std::map<int, CurveParams>;

// The natural cubic spline through a point list: record k holds point k
// (x, a = y) and the cubic of the interval from point k - 1 to point k,
// value = a + b t + c/2 t^2 + d/6 t^3 with t = u - x_k.
struct SplineSegment
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float x = 0.0f;
};
struct CurveSpline
{
    std::vector<SplineSegment> segments;
    // At least two points; fewer leave the spline empty.
    void Build(const std::vector<CurvePoint>& points);
    // The cubic of record k at u (unclamped).
    float Value(size_t k, float u) const;
};

// A Levels or a Curves map equals another when both hold the same channel
// ids with equal entries (the entry type's Equals); a neutral entry still
// differs from a missing one.
template <class Map>
bool ChannelMapsEqual(const Map& a, const Map& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !i->second.Equals(j->second))
            return false;
    return true;
}
// The "Channels" subgroup of group: one subgroup per non-neutral entry,
// named by ChannelTypeName. Loading adds to the map (it is not cleared).
void LoadLevelsChannels(LevelsChannels& map, const SettingsGroupRO& group);
void SaveLevelsChannels(const LevelsChannels& map, SettingsGroupRW& group);
void LoadCurvesChannels(CurvesChannels& map, const SettingsGroupRO& group);
void SaveCurvesChannels(const CurvesChannels& map, SettingsGroupRW& group);
// Levels and Curves rule of IsSupportedFormat: the composite entry fits RGB
// and CMYK, any other entry the model of its channel; an empty map fits all.
template <class Map>
bool ChannelEntriesFit(const Map& map, int model);

} // namespace Zorpa::Document

namespace Zorpa::DataStorage {

class LevelsLUT_Base : public RefCounted<MultiThreadedLocks>
{
public:
    Document::LevelsParams params;
    int type = 0; // sample type of the table
};

// One entry per 8-bit and per 16-bit value (looked up directly), 65536
// entries interpolated for float: a gamma above 1 has an infinite slope at
// the black point, which a shorter interpolated table misses by several
// 16-bit levels in the shadows. Zero (and unused) when built from neutral
// settings.
template <class T>
class LevelsLUT : public LevelsLUT_Base
{
public:
    static constexpr int kEntries = sizeof(T) == 1 ? 256 : 65536;
    LevelsLUT(const Document::LevelsParams& p, bool inverted);
    T Lookup(T v) const;
    // The mapping itself on [0, 1] (ink in, ink out when inverted).
    float Map(float x) const;
    std::vector<T> table;
    bool inverted = false;
};

class CurvesLUT_Base : public RefCounted<MultiThreadedLocks>
{
public:
    Document::CurveParams params;
    int type = 0;
};

// Spline mode: 256 (8-bit) or 4096 entries for size 0, else the size (up to
// 256 / 16384). Pen mode: the drawn samples, resampled to the size when one
// is given. 16-bit tables hold at most 65536 entries.
template <class T>
class CurvesLUT : public CurvesLUT_Base
{
public:
    CurvesLUT(const Document::CurveParams& p, int size);
    // The table rule (interpolating between entries); for 8 and 16 bits a
    // direct table of every input holds its answers once Finish has run.
    T Interpolate(T v) const;
    T Lookup(T v) const
    {
        if constexpr (sizeof(T) <= 2) {
            if (!direct.empty())
                return direct[v];
        }
        return Interpolate(v);
    }
    // Fills the direct table from the entries (after any change of them).
    void Finish();
    std::vector<T> table;
    std::vector<T> direct;
};

} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

using LevelsTables = std::map<int, SharedPtr<DataStorage::LevelsLUT_Base, NeverClone<DataStorage::LevelsLUT_Base>>>;
using CurvesTables = std::map<int, SharedPtr<DataStorage::CurvesLUT_Base, NeverClone<DataStorage::CurvesLUT_Base>>>;

template <class T>
void BuildLevelsTables(LevelsTables& tables, const LevelsChannels& channels, bool inverted);
template <class T>
void BuildCurvesTables(CurvesTables& tables, const CurvesChannels& channels, int size);

class Adjustment_Levels : public Adjustment
{
    Q_OBJECT
public:
    // The record the render cache keeps under "Levels".
    struct sPrecalcParams : public RefCounted<MultiThreadedLocks>
    {
        LevelsTables tables;
        int type = 0; // sample type the tables were built for
        bool inverted = false;
    };

    Adjustment_Levels() = default;
    Adjustment_Levels(const Adjustment_Levels& o) : Adjustment(o), channels(o.channels) {}
    Scriptable* Clone() const override { return new Adjustment_Levels(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    bool IsSupportedFormat(int model) const override { return ChannelEntriesFit(channels, model); }
    void ResetDefaults() override { channels.clear(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::Levels; }
    bool IsEqual(const Adjustment& other) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    LevelsChannels channels;
};

class Adjustment_Curves : public Adjustment
{
    Q_OBJECT
public:
    struct sPrecalcParams : public RefCounted<MultiThreadedLocks>
    {
        CurvesTables tables;
        int type = 0;
    };

    Adjustment_Curves() = default;
    Adjustment_Curves(const Adjustment_Curves& o) : Adjustment(o), channels(o.channels) {}
    Scriptable* Clone() const override { return new Adjustment_Curves(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    bool IsSupportedFormat(int model) const override { return ChannelEntriesFit(channels, model); }
    void ResetDefaults() override { channels.clear(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::Curves; }
    bool IsEqual(const Adjustment& other) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    CurvesChannels channels;
};

template <class Map>
bool ChannelEntriesFit(const Map& map, int model)
{
    for (const auto& e : map) {
        const int id = e.first;
        if (id == 0) {
            if (model != 2 && model != 3)
                return false;
            continue;
        }
        const uint32_t bit = (id >= 1 && id <= 12) ? (1u << id) : 0u;
        int m = 0;
        if (bit & 0x1Cu)
            m = 2;
        else if (bit & 0xE00u)
            m = 4;
        else if (bit & 0x1E0u)
            m = 3;
        else if (bit == 0x2u)
            m = 1;
        else if (bit == 0x1000u)
            m = 5;
        if (m != model)
            return false;
    }
    return true;
}

} // namespace Zorpa::Document
