// The adjustments that map each sample or pixel by a short formula:
// brightness and contrast, invert, threshold, posterize and exposure.
#pragma once

#include "document/adjustments/AdjustmentKinds.h"

#include <QColor>

namespace Zorpa::Document {

struct BrightnessContrastParams
{
    double brightness = 0.0; // -200 .. 200 in the panel; not clamped
    double contrast = 0.0;
    // The keys "Brightness" and "Contrast" of the group itself (presets).
    void Read(const SettingsGroupRO& group);
    void Write(SettingsGroupRW& group) const;
};

class Adjustment_BrightnessContrast : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_BrightnessContrast() = default;
    Adjustment_BrightnessContrast(const Adjustment_BrightnessContrast& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_BrightnessContrast(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { params = BrightnessContrastParams(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::BrightnessContrast; }
    bool IsEqual(const Adjustment& other) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;
    // Gain and offset on the scale of the sample type whose mid and top are
    // given; ink (CMYK) maps 1 - ink and writes ink back.
    static void GainOffset(const BrightnessContrastParams& p, float mid, float top, bool ink, float& gain,
                           float& offset);

    BrightnessContrastParams params;
};

class Adjustment_Invert : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_Invert() = default;
    Adjustment_Invert(const Adjustment_Invert& o) : Adjustment(o) {}
    Scriptable* Clone() const override { return new Adjustment_Invert(*this); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::Invert; }
    bool IsEqual(const Adjustment&) const override { return true; }
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;
};

// Level T in percent; the key "Threshold" of the group itself (presets).
void LoadThresholdLevel(const SettingsGroupRO& group, int32_t& level);
void SaveThresholdLevel(SettingsGroupRW& group, int32_t level);

class Adjustment_Threshold : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_Threshold() = default;
    Adjustment_Threshold(const Adjustment_Threshold& o) : Adjustment(o), level(o.level) {}
    Scriptable* Clone() const override { return new Adjustment_Threshold(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { level = 50; }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::Threshold; }
    bool IsEqual(const Adjustment& other) const override;
    void AdjustProcessingFormat(uint32_t& mask, int& type, DataStorage::PixelPlane::ProfilePtr& profile) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    int32_t level = 50;
};

// Number of levels N; the key "Levels" of the group itself (presets).
void LoadPosterizeLevels(const SettingsGroupRO& group, int32_t& levels);
void SavePosterizeLevels(SettingsGroupRW& group, int32_t levels);

class Adjustment_Posterize : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_Posterize() = default;
    Adjustment_Posterize(const Adjustment_Posterize& o) : Adjustment(o), levels(o.levels) {}
    Scriptable* Clone() const override { return new Adjustment_Posterize(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { levels = 4; }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::Posterize; }
    bool IsEqual(const Adjustment& other) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    // Below 2 processes as 2 (one level would divide by zero).
    int32_t levels = 4;
};

struct ExposureParams
{
    float exposure = 0.0f; // "exposition"
    float offset = 0.0f;   // "offset"
    float gamma = 1.0f;    // "gamma"
    // The panel's eyedropper targets: copied and compared, never saved.
    QColor blackPoint = QColor(0, 0, 0);
    QColor grayPoint = QColor(128, 128, 128);
    QColor whitePoint = QColor(255, 255, 255);
};

namespace DataStorageOps {
// Runs the grey kernel on a plane whose colour channels are exactly grey,
// the RGB kernel on exactly R, G, B; any other plane is left alone.
void ApplyExposure(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const ExposureParams& params,
                   const DataStorage::RectList& rects, BlendPool* cache, DataStorage::ProgressData* progress);
// The mapping of one sample on the unit scale (x = sample / full scale);
// exposed for tests.
float ExposureMap(const ExposureParams& p, float x);
} // namespace DataStorageOps

class Adjustment_Exposure : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_Exposure() = default;
    Adjustment_Exposure(const Adjustment_Exposure& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_Exposure(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { params = ExposureParams(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::Exposure; }
    bool IsEqual(const Adjustment& other) const override;
    void AdjustProcessingFormat(uint32_t& mask, int& type, DataStorage::PixelPlane::ProfilePtr& profile) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    ExposureParams params;
};

} // namespace Zorpa::Document
