// The adjustments that work on whole colours: vibrance and saturation, hue
// and saturation, black and white, selective colour, photo filter and
// colour balance.
#pragma once

#include "document/adjustments/AdjustmentKinds.h"

#include <QColor>

#include <array>

namespace Zorpa::Document {

struct VibranceSaturationParams
{
    double vibrance = 0.0;   // percent
    double saturation = 0.0; // percent
    void Read(const SettingsGroupRO& group);
    void Write(SettingsGroupRW& group) const;
};

// The use of a table of kept results: where few keys come back (noisy
// pictures), the table is passed by for a while and the results are worked
// out directly.
struct KeptResultsGate
{
    uint32_t looks = 0, hits = 0, bypass = 0;
    bool always = false; // never passed by (tests)
    bool Open()
    {
        if (bypass == 0)
            return true;
        --bypass;
        return false;
    }
    void Count(bool hit)
    {
        hits += hit ? 1u : 0u;
        if (++looks == 1024) {
            if (hits < 384 && !always)
                bypass = 65536;
            looks = hits = 0;
        }
    }
};

// What the library's powers of the vibrance rule returned, kept by the bits
// of their arguments: a power is a function of its arguments alone, so a
// kept result is the call's result. Direct-mapped slots, one table per group
// of powers that share an argument; Prepare() sets the exponents that depend
// on the saturation slider and refills the tables when they change. One per
// thread.
struct VibrancePowerMemo
{
    static constexpr int kSlots = 4096;
    struct Pair
    {
        uint32_t key;
        float a, b;
    };
    struct TwoKeys
    {
        uint32_t k1, k2;
        float v;
    };
    Pair ofRest[kSlots];      // x = 1 - s: x^1.5, x^2.5
    Pair ofPoly[kSlots];      // the cubic of f: ^(1 - A), ^(1 - 0.9 A)
    TwoKeys ofWeight[kSlots]; // (hue weight, its exponent)
    Pair ofCubic[kSlots];     // the cubic of s1: ^1.2
    float e1 = 0.0f, e2 = 0.0f;
    bool ready = false;
    using Gate = KeptResultsGate;
    Gate rest, poly, weight, cubic;

    void Prepare(float S);
    void Rest(float x, float& p15, float& p25);
    void Poly(float x, float& q1, float& q2);
    float Weight(float w, float e);
    float Cubic(float x);
};

class Adjustment_VibranceSaturation : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_VibranceSaturation() = default;
    Adjustment_VibranceSaturation(const Adjustment_VibranceSaturation& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_VibranceSaturation(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { params = VibranceSaturationParams(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::VibranceSaturation; }
    bool IsEqual(const Adjustment& other) const override;
    // Float RGB (with alpha when the format has it).
    void AdjustProcessingFormat(uint32_t& mask, int& type, DataStorage::PixelPlane::ProfilePtr& profile) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;
    // One float RGB pixel, in place (tests). A slider at 0 leaves out the
    // powers whose terms it zeroes, unless everyPower (the whole rule).
    static void MapPixel(float V, float S, float* rgb, bool everyPower = false);
    // The same with the powers' results kept in memo (prepared for S).
    static void MapPixel(float V, float S, float* rgb, VibrancePowerMemo& memo);

    VibranceSaturationParams params;
};

struct HueRange
{
    float hue = 0.0f;        // radians
    float saturation = 0.0f; // -1 .. 1
    float lightness = 0.0f;  // -1 .. 1
    // Corner angles stored as (angle in radians) - pi.
    float pH0 = 0.0f, pH1 = 0.0f, pH2 = 0.0f, pH3 = 0.0f;
};

struct HueSaturationParams
{
    HueSaturationParams();
    bool colorize = false;
    float hueColorize = 0.0f; // hundreds of degrees
    float saturationColorize = 0.25f;
    float lightnessColorize = 0.0f;
    // 0 master, 1 reds, 2 yellows, 3 greens, 4 cyans, 5 blues, 6 magentas.
    std::array<HueRange, 7> ranges;

    bool Equals(const HueSaturationParams& other) const;
    void Read(const SettingsGroupRO& group);
    void Write(SettingsGroupRW& group) const;
};

class Adjustment_HueSaturation : public Adjustment
{
    Q_OBJECT
public:
    // The record kept in the render cache under "HueSaturation": the
    // parameters it was filled for and the hue table (shift, saturation and
    // lightness at hue i / 1024 of a turn; the master range's values).
    struct sPrecalcParams : public RefCounted<MultiThreadedLocks>
    {
        sPrecalcParams() : table(1025 * 3, 0.0f) {}
        void FillHueTable();
        HueSaturationParams params;
        std::vector<float> table;
    };

    Adjustment_HueSaturation() = default;
    Adjustment_HueSaturation(const Adjustment_HueSaturation& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_HueSaturation(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { params = HueSaturationParams(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::HueSaturation; }
    bool IsEqual(const Adjustment& other) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    HueSaturationParams params;
};

struct BlackAndWhiteParams
{
    // Storage order red, green, blue, cyan, magenta, yellow.
    float weights[6] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    float hue = 0.0f;        // tint hue, fraction of a turn
    float saturation = 0.0f; // tint applied above 1e-6
    float coloration = 0.0f; // kept and compared, not processed
    bool Equals(const BlackAndWhiteParams& other) const;
    void Load(const SettingsGroupRO& group);
    void Save(SettingsGroupRW& group) const;
};

class Adjustment_BlackAndWhite : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_BlackAndWhite() = default;
    Adjustment_BlackAndWhite(const Adjustment_BlackAndWhite& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_BlackAndWhite(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { params = BlackAndWhiteParams(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::BlackAndWhite; }
    bool IsEqual(const Adjustment& other) const override
    {
        return params.Equals(static_cast<const Adjustment_BlackAndWhite&>(other).params);
    }
    void AdjustProcessingFormat(uint32_t& mask, int& type, DataStorage::PixelPlane::ProfilePtr& profile) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    BlackAndWhiteParams params;
};

struct SelectiveColorParams
{
    // Reds, Yellows, Greens, Cyans, Blues, Magentas, Whites, Neutrals,
    // Blacks; each the shifts Cyan, Magenta, Yellow, Black (1.0 = +100 %).
    float ranges[9][4] = {};
    bool relative = true;
    bool operator==(const SelectiveColorParams& o) const;
    bool operator!=(const SelectiveColorParams& o) const { return !(*this == o); }
    float* Range(int i) { return ranges[i]; }
    const float* Range(int i) const { return ranges[i]; }
    void Load(const SettingsGroupRO& group);
    void Save(SettingsGroupRW& group) const;
};

class Adjustment_SelectiveColor : public Adjustment
{
    Q_OBJECT
public:
    // The record kept in the render cache under "SelectiveColor" for 8-bit
    // planes: the parameters it was filled for and, per active range and
    // ink (cyan, magenta, yellow, black), the new value of a sample x at
    // range distance n / 255 (n < 255) at results[(slot * 4 + ink) * 65280 +
    // n * 256 + x], slot the range's place among the active ones (-1 when
    // it is not active). The 8-bit rule truncates every step to an integer
    // and keeps each range's result within 0 .. 255, so each entry is an
    // exact byte.
    struct sPrecalcTables : public RefCounted<MultiThreadedLocks>
    {
        void Fill(const SelectiveColorParams& p);
        bool filled = false;
        SelectiveColorParams params;
        int slot[9] = {};
        std::vector<uint8_t> results;
    };

    Adjustment_SelectiveColor() = default;
    Adjustment_SelectiveColor(const Adjustment_SelectiveColor& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_SelectiveColor(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { params = SelectiveColorParams(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::SelectiveColor; }
    bool IsEqual(const Adjustment& other) const override
    {
        return params == static_cast<const Adjustment_SelectiveColor&>(other).params;
    }
    void AdjustProcessingFormat(uint32_t& mask, int& type, DataStorage::PixelPlane::ProfilePtr& profile) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    SelectiveColorParams params;
};

struct PhotoFilterParams
{
    int32_t strength = 50; // "coef_lightness", percent
    QColor color = QColor(128, 128, 128);
    bool isFilter = true;    // built-in filter `filterColor`, else `color`
    int32_t filterColor = 0; // 0 .. 19
    bool preserveLuminosity = false;
};

// The filter's white-relative X, Y, Z factors, each within [0, 1].
void PhotoFilterFactors(float r, float g, float b, bool isFilter, int filterColor, float& fX, float& fY, float& fZ);
void ProcessPhotoFilter(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                        const PhotoFilterParams& params, const DataStorage::RectList& rects,
                        DataStorage::ProgressData* progress);

namespace AdjustDetail {
// Whether Hue/Saturation over 16-bit Lab keeps the chroma part's results by
// the (a, b) pair (on unless a test turns it off to compare); returns the
// previous setting.
bool KeepLabPairsForTesting(bool on);

// Whether Hue/Saturation over Lab finds the weights of the colour ranges
// from an estimate of the hue angle where no range corner lies near it (on
// unless a test turns it off to compare); returns the previous setting.
bool EstimateLabAnglesForTesting(bool on);

// atan2(y, x) by a polynomial of atan on [0, 1] (within 1e-7 of atan2 for
// finite y and x, not both 0): what Hue/Saturation over Lab decides the
// ranges' weights by, away from their corners.
double LabHueAngleEstimate(double y, double x);

// The photo filter computed pixel by pixel as the formula reads, without the
// tables of linear values and the rows that 8- and 16-bit planes go through
// (tests compare the two).
void PhotoFilterPerPixel(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                         const PhotoFilterParams& params, const DataStorage::RectList& rects);
} // namespace AdjustDetail

class Adjustment_PhotoFilter : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_PhotoFilter() = default;
    Adjustment_PhotoFilter(const Adjustment_PhotoFilter& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_PhotoFilter(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { params = PhotoFilterParams(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::PhotoFilter; }
    bool IsEqual(const Adjustment& other) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    PhotoFilterParams params;
};

struct ColorBalanceParams
{
    // Index 0 cyan-red, 1 magenta-green, 2 yellow-blue; percent.
    int32_t shadows[3] = {0, 0, 0};
    int32_t midtones[3] = {0, 0, 0};
    int32_t highlights[3] = {0, 0, 0};
    bool preserveLuminosity = false;
};

void ProcessColorBalance(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                         const ColorBalanceParams& params, const DataStorage::RectList& rects,
                         DataStorage::ProgressData* progress);

namespace AdjustDetail {
// The colour balance computed pixel by pixel, without the per-channel tables
// that 8- and 16-bit RGB and CMYK planes go through (tests compare the two).
void ColorBalancePerPixel(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                          const ColorBalanceParams& params, const DataStorage::RectList& rects);
} // namespace AdjustDetail

class Adjustment_ColorBalance : public Adjustment
{
    Q_OBJECT
public:
    Adjustment_ColorBalance() = default;
    Adjustment_ColorBalance(const Adjustment_ColorBalance& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_ColorBalance(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    void ResetDefaults() override { params = ColorBalanceParams(); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::ColorBalance; }
    bool IsEqual(const Adjustment& other) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    ColorBalanceParams params;
};

} // namespace Zorpa::Document
