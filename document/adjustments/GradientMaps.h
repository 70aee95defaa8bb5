// The two gradient maps: each pixel takes the colour of a gradient at its
// grey value (and, when asked, its alpha is scaled by the gradient's
// opacity there). The solid map's gradient is the user's; the noise map's
// is generated from a seed, a roughness and three channel ranges.
#pragma once

#include "document/adjustments/AdjustmentKinds.h"
#include "document/analysis/GradientData.h"

namespace Zorpa::Document {

struct GradientMapSolidParams
{
    float smoothness = 100.0f;
    bool useAlpha = false;
    GradientData gradient;

    // Equal smoothness, alpha switch, gradient smoothness and points.
    bool Equals(const GradientMapSolidParams& other) const;
};

// The gradient's points as the solid map keeps them: array "gradientsPoints"
// of group, one element per point ("color" as text, "opacity", "position",
// "colorEnabled", "opacityEnabled"). Reading replaces the points; a missing
// colour reads as black, a missing number as 0, a missing switch as off.
void WriteGradientMapPoints(SettingsGroupRW& group, const std::vector<GradientData::Point>& points);
void ReadGradientMapPoints(const SettingsGroupRO& group, std::vector<GradientData::Point>& points);
// The same number of points, each alike in switches, opacity and colour and
// within 1e-6 in position.
bool SameGradientMapPoints(const GradientData& a, const GradientData& b);

struct GradientMapNoiseParams
{
    uint32_t colorModel = 0; // 0 RGB, 1 HSB, 2 Lab
    int32_t seed = 0;
    float min[3] = {0.0f, 0.0f, 0.0f};
    float max[3] = {1.0f, 1.0f, 1.0f};
    float roughness = 50.0f; // percent; negative counts as 0
    bool useTransparency = false;
    bool dithering = false;

    // Every field equal (a NaN equals nothing).
    bool Equals(const GradientMapNoiseParams& other) const;
    // The keys of group ("ColorModelType", "Seed", "Channel1Min" ...
    // "Channel3Max", "Roughness", "UseTransparency", "Dithering"), each
    // missing one taking the default record's value.
    void Read(const SettingsGroupRO& group);
};

// Renders into dst over the bounding rectangle of rects; 8-bit, 16-bit and
// float planes (others are left alone).
void ProcessGradientMapSolid(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                             const DataStorage::RectList& rects, GradientMapSolidParams params,
                             DataStorage::ProgressData* progress);
void ProcessGradientMapNoise(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                             const DataStorage::RectList& rects, const GradientMapNoiseParams& params,
                             DataStorage::ProgressData* progress);
// The noise gradient: n entries of `channels` floats and n alphas.
void BuildNoiseGradient(int n, int32_t seed, float r, const float* mins, const float* maxs, int channels,
                        bool useTransparency, std::vector<float>& colours, std::vector<float>& alphas);

class Adjustment_GradientMapSolid : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_GradientMapSolid() = default;
    Adjustment_GradientMapSolid(const Adjustment_GradientMapSolid& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_GradientMapSolid(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { params = GradientMapSolidParams(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::GradientMapSolid; }
    bool IsEqual(const Adjustment& other) const override;
    bool ProducesAlpha() const override { return true; }
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    GradientMapSolidParams params;
};

class Adjustment_GradientMapNoise : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_GradientMapNoise() = default;
    Adjustment_GradientMapNoise(const Adjustment_GradientMapNoise& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_GradientMapNoise(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { params = GradientMapNoiseParams(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::GradientMapNoise; }
    bool IsEqual(const Adjustment& other) const override;
    bool ProducesAlpha() const override { return true; }
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    GradientMapNoiseParams params;
};

} // namespace Zorpa::Document
