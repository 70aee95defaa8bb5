// The colour value's conversions, comparison and settings layout.
#include "cmm/ColorValue.h"

#include "core/Settings.h"
#include "cmm/FormatCode.h"

#include <QMetaType>
#include <QMimeData>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace Zorpa::CMM::ColorValue {

namespace {

using DataStorage::kChannelAlpha;

std::atomic<ProfileOfModel> g_working{nullptr};
std::atomic<ProfileOfModel> g_builtIn{nullptr};

constexpr float kInv255 = 1.0f / 255.0f; // bits 0x3b808081
constexpr float kLabAbRange = 255.99609375f;

// The value keeps Lab a and b as (a + 128) / 255.99609375, but the engine's
// Lab samples of every type put a and b at (a + 128) / 255 (the words 0..65280
// stand for 0..1: an 8-bit sample is a + 128, a 16-bit one (a + 128) x 257).
// L is L / 100 on both sides. Handing the value's components to a converter
// or a pixel unchanged would shift a and b by (a + 128) / 256, half a unit at
// neutral: gray (50, 0, 0) would show as (50, -0.5, -0.5). So a and b are
// rescaled wherever the value's components meet Lab samples.
constexpr float kValueToSampleAb = kLabAbRange / 255.0f;
constexpr float kSampleToValueAb = 255.0f / kLabAbRange;

// The components as the samples of the colour's own pixel format.
ColorExchange AsSamples(const ColorExchange& color)
{
    ColorExchange c = color;
    if (c.model == 4) {
        c.values[1] *= kValueToSampleAb;
        c.values[2] *= kValueToSampleAb;
    }
    return c;
}

// Lab samples (L, a, b, ...) back to the value's components, in place.
void LabSamplesToValue(float* v)
{
    v[1] *= kSampleToValueAb;
    v[2] *= kSampleToValueAb;
}

int ModelOfMask(uint32_t mask)
{
    const uint32_t m = mask & DataStorage::kColorChannelsMask;
    if (m == 0)
        return 0;
    if ((m & ~DataStorage::kColorsRGB) == 0)
        return 2;
    if ((m & ~DataStorage::kColorsLab) == 0)
        return 4;
    if ((m & ~DataStorage::kColorsCMYK) == 0)
        return 3;
    if (m == DataStorage::kColorsGray)
        return 1;
    if (m == DataStorage::kMaskIndexed)
        return 5;
    return 0;
}

// One sample as a float: 8-bit / 255, 16-bit / 65535, floats as they are.
float ReadSample(const uint8_t* p, int type)
{
    switch (type) {
    case -1: return float(*p) * kInv255;
    case -2: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return float(v) * kInv65535;
    }
    case -3: {
        float v;
        std::memcpy(&v, p, 4);
        return v;
    }
    case -4: {
        double v;
        std::memcpy(&v, p, 8);
        return float(v);
    }
    default: return 0.0f;
    }
}

// v scaled to the integer range and rounded (v x max + 0.5, truncated),
// clamped so that values outside 0..1 and NaN cannot wrap.
uint32_t ScaleSample(float v, float max)
{
    const float s = v * max + 0.5f;
    if (!(s > 0.0f))
        return 0;
    if (s >= max)
        return uint32_t(max);
    return uint32_t(s);
}

// Stores v at p as a sample of the common type -1, -2 or -3.
void WriteSample(uint8_t* p, int type, float v)
{
    switch (type) {
    case -1: *p = uint8_t(ScaleSample(v, 255.0f)); break;
    case -2: {
        const uint16_t s = uint16_t(ScaleSample(v, 65535.0f));
        std::memcpy(p, &s, 2);
        break;
    }
    case -3: std::memcpy(p, &v, 4); break;
    default: break;
    }
}

bool DirectType(int type) { return type == -1 || type == -2 || type == -3; }
bool IsExtraId(int id) { return id >= 13 && id <= 17; }

// The copy without converter: matching channels take their component, the
// others the maximum (ids above 12) or 0; placeholders keep their bytes.
void DirectCopy(const ColorExchange& color, const PixelFormat& format, void* pixel)
{
    const int type = format.CommonType();
    if (!DirectType(type) || !pixel)
        return;
    const PixelFormat own = GetPixelFormat(color);
    uint8_t* out = static_cast<uint8_t*>(pixel);
    for (int i = 0; i < format.Count(); ++i) {
        const int id = format.Id(i);
        if (id == DataStorage::kChannelNone)
            continue;
        const int pos = own.Position(id);
        const float v = pos >= 0 ? color.values[pos] : (id > 12 ? 1.0f : 0.0f);
        WriteSample(out + format.Offset(i), type, v);
    }
}

cProfile::ptr_t WorkingProfile(int model)
{
    const ProfileOfModel f = g_working.load();
    return f ? f(model) : cProfile::ptr_t();
}

cProfile::ptr_t BuiltInProfile(int model)
{
    const ProfileOfModel f = g_builtIn.load();
    return f ? f(model) : cProfile::ptr_t();
}

} // namespace

TransformOptions DefaultOptions()
{
    // Flags -1: the transform cache's defaults (black-point compensation,
    // precalculation as the user set them), like every other conversion.
    TransformOptions o;
    o.intent = 0;
    o.flags = -1;
    o.proofIntent = -1;
    return o;
}

void SetProfileLookups(ProfileOfModel workingProfile, ProfileOfModel builtInProfile)
{
    g_working.store(workingProfile);
    g_builtIn.store(builtInProfile);
}

int AlphaIndex(int model)
{
    switch (model) {
    case 1: return 1;
    case 2:
    case 4: return 3;
    case 3: return 4;
    default: return -1;
    }
}

void GetProfileLookups(ProfileOfModel& workingProfile, ProfileOfModel& builtInProfile)
{
    workingProfile = g_working.load();
    builtInProfile = g_builtIn.load();
}

ColorExchange FromModel(int model)
{
    ColorExchange c;
    c.model = model;
    c.channelId = 0;
    // Opaque: the alpha sits after the model's components, so a fixed index
    // 3 would leave gray and CMYK colours transparent (and make CMYK black
    // full). Models without alpha keep the 1.0 at index 3 as before; nothing
    // reads it there.
    const int alpha = AlphaIndex(model);
    c.values[alpha >= 0 ? alpha : 3] = 1.0f;
    return c;
}

ColorExchange FromLab(const sCIELab& lab)
{
    ColorExchange c = FromModel(4);
    c.values[0] = lab.L / 100.0f;
    c.values[1] = (lab.a + 128.0f) / kLabAbRange;
    c.values[2] = (lab.b + 128.0f) / kLabAbRange;
    return c;
}

PixelFormat GetPixelFormat(const ColorExchange& color)
{
    switch (color.model) {
    case 1: return PixelFormat(std::vector<int>{1, 13}, -3);
    case 2: return PixelFormat(std::vector<int>{2, 3, 4, 13}, -3);
    case 3: return PixelFormat(std::vector<int>{5, 6, 7, 8, 13}, -3);
    case 4: return PixelFormat(std::vector<int>{9, 10, 11, 13}, -3);
    case 5: return PixelFormat(std::vector<int>{12}, -3);
    case 0:
        if (color.channelId >= 1 && color.channelId <= DataStorage::kChannelMaxId)
            return PixelFormat(std::vector<int>{color.channelId}, -3);
        return PixelFormat();
    default: return PixelFormat();
    }
}

int ModelFromSignature(uint32_t signature)
{
    switch (signature) {
    case kSpaceGray: return 1;
    case kSpaceRgb: return 2;
    case kSpaceCmyk: return 3;
    case kSpaceLab: return 4;
    default: return 0;
    }
}

ColorExchange FromPixel(const PixelFormat& format, const cProfile::ptr_t& profile, const void* pixel)
{
    const uint8_t* in = static_cast<const uint8_t*>(pixel);
    ColorExchange c = FromModel(ModelOfMask(format.ChannelMask()));
    std::fill(c.values, c.values + 5, 0.0f);
    if (c.model == 0) {
        c.values[1] = 1.0f;
        for (int id = 13; id <= 17; ++id) {
            const int pos = format.Position(id);
            if (pos < 0)
                continue;
            c.channelId = id;
            if (in)
                c.values[0] = ReadSample(in + format.Offset(pos), format.Type(pos));
            break;
        }
        return c; // a single channel has no profile
    }
    c.profile = profile;
    if (!in) {
        // No samples: black (or Lab 0), opaque.
        const int alpha = AlphaIndex(c.model);
        c.values[alpha >= 0 ? alpha : 3] = 1.0f;
        return c;
    }
    const PixelFormat own = GetPixelFormat(c);
    for (int k = 0; k < own.Count(); ++k) {
        const int id = own.Id(k);
        const int pos = format.Position(id);
        c.values[k] = pos >= 0 ? ReadSample(in + format.Offset(pos), format.Type(pos)) : (id > 12 ? 1.0f : 0.0f);
    }
    if (c.model == 4)
        LabSamplesToValue(c.values);
    return c;
}

void ToPixel(const ColorExchange& color, const PixelFormat& format, const cProfile::ptr_t& profile, void* pixel,
             const TransformOptions& options)
{
    if (!pixel)
        return;
    if (color.model >= 1 && color.model <= 5) {
        const ColorExchange samples = AsSamples(color);
        const cProcessing::ptr_t conv =
            CreateCMMProcessing(GetPixelFormat(color), color.profile, format, profile, options);
        if (conv) {
            conv->Process(samples.values, pixel, 1);
            return;
        }
        DirectCopy(samples, format, pixel);
        return;
    }
    if (color.model != 0)
        return;

    // A single channel: to the extra channels, to a gray channel, or as gray
    // through a converter.
    const float v = color.values[0];
    const int type = format.CommonType();
    const uint32_t colourIds = format.ChannelMask() & DataStorage::kColorChannelsMask;
    uint8_t* out = static_cast<uint8_t*>(pixel);
    if (colourIds == 0 || (colourIds == DataStorage::kColorsGray && DirectType(type))) {
        if (!DirectType(type))
            return;
        for (int i = 0; i < format.Count(); ++i) {
            const int id = format.Id(i);
            if (id == DataStorage::kChannelGray)
                WriteSample(out + format.Offset(i), type, v);
            else if (IsExtraId(id))
                WriteSample(out + format.Offset(i), type, colourIds == 0 ? v : 1.0f);
        }
        return;
    }
    const PixelFormat gray(std::vector<int>{DataStorage::kChannelGray}, -3);
    const cProcessing::ptr_t conv = CreateCMMProcessing(gray, color.profile, format, profile, options);
    if (conv)
        conv->Process(color.values, pixel, 1);
}

void ConvertTo(const ColorExchange& color, ColorExchange& target)
{
    if (color.model == 0 && target.model == 0) {
        target.values[0] = color.values[0];
        return;
    }
    // The target's own components, as samples, are the pixel written. A
    // sample left as it was (nothing written: a single channel without
    // converter) keeps the target's component exactly.
    const ColorExchange before = AsSamples(target);
    float pixel[5];
    std::memcpy(pixel, before.values, sizeof(pixel));
    ToPixel(color, GetPixelFormat(target), target.profile, pixel, DefaultOptions());
    if (target.model == 4) {
        for (int i = 1; i <= 2; ++i)
            pixel[i] = pixel[i] == before.values[i] ? target.values[i] : pixel[i] * kSampleToValueAb;
    }
    std::memcpy(target.values, pixel, sizeof(pixel));
}

bool IsEqual(const ColorExchange& a, const ColorExchange& b, bool ignoreAlpha)
{
    if (a.model != b.model || a.channelId != b.channelId)
        return false;
    int components = 0;
    switch (a.model) {
    case 0: components = 1; break;
    case 1: components = 1; break;
    case 2:
    case 4: components = 3; break;
    case 3: components = 4; break;
    default: return false; // indexed colours are never equal, not even to themselves
    }
    const int count = a.model == 0 || ignoreAlpha ? components : components + 1;
    for (int i = 0; i < count; ++i)
        if (!(a.values[i] == b.values[i]))
            return false;
    if (a.profile.get() == b.profile.get())
        return true;
    if (a.profile && b.profile)
        return false; // different objects, whatever their contents
    const cProfile::ptr_t working = WorkingProfile(a.model);
    const cProfile* other = a.profile ? a.profile.get() : b.profile.get();
    return working && working.get() == other;
}

void Save(SettingsGroupRW& parent, const QByteArray& name, const ColorExchange& color)
{
    SettingsGroupRW group(parent, QString::fromUtf8(name));
    group.remove(QString());

    ColorExchange c = color;
    if (c.model != 0 && c.profile) {
        const cProfile::ptr_t builtIn = BuiltInProfile(c.model);
        if (!builtIn || builtIn.get() != c.profile.get()) {
            ColorExchange lab = FromModel(4);
            float pixel[4] = {0, 0, 0, 1};
            ToPixel(color, GetPixelFormat(lab), cProfile::ptr_t(), pixel, DefaultOptions());
            LabSamplesToValue(pixel);
            std::copy(pixel, pixel + 4, lab.values);
            c = lab;
        }
    }

    group.setValue("colorSpace", c.model);
    const auto put = [&group](const char* key, float v) { group.setValue(QString::fromLatin1(key), double(v)); };
    switch (c.model) {
    case 1: put("L", c.values[0]); break;
    case 2:
        put("R", c.values[0]);
        put("G", c.values[1]);
        put("B", c.values[2]);
        break;
    case 3:
        put("C", c.values[0]);
        put("M", c.values[1]);
        put("Y", c.values[2]);
        put("K", c.values[3]);
        break;
    case 4:
        put("L", c.values[0]);
        put("a", c.values[1]);
        put("b", c.values[2]);
        break;
    default:
        group.setValue("Extra", c.channelId);
        put("L", c.values[0]);
        break;
    }
    if (c.model >= 1 && c.model <= 4) {
        const float alpha = c.values[GetPixelFormat(c).Position(kChannelAlpha)];
        if (alpha != 1.0f)
            put("T", alpha);
    }
}

ColorExchange Load(const SettingsGroupRO& parent, const QByteArray& name, const ColorExchange& defaultColor)
{
    const SettingsGroupRO group(parent, QString::fromUtf8(name));
    const int model = group.value("colorSpace", 0).toInt();
    const auto get = [&group](const char* key, double def) {
        return float(group.value(QString::fromLatin1(key), def).toDouble());
    };
    if (model == 0) {
        const int extra = group.value("Extra", 0).toInt();
        if (extra < 13 || extra > 16)
            return defaultColor;
        const float v = get("L", 0.0);
        return FromPixel(PixelFormat(std::vector<int>{extra}, -3), cProfile::ptr_t(), &v);
    }
    static const char* const kKeys[5][4] = {
        {}, {"L"}, {"R", "G", "B"}, {"C", "M", "Y", "K"}, {"L", "a", "b"},
    };
    static const int kCounts[5] = {0, 1, 3, 4, 3};
    if (model < 1 || model > 4)
        return defaultColor;
    float values[5] = {};
    for (int i = 0; i < kCounts[model]; ++i)
        values[i] = get(kKeys[model][i], 0.0);
    values[kCounts[model]] = get("T", 1.0);
    ColorExchange shape = FromModel(model);
    ColorExchange loaded = FromPixel(GetPixelFormat(shape), cProfile::ptr_t(), values);
    // The stored numbers are the value's own components, not Lab samples:
    // they come back unscaled.
    if (model == 4) {
        loaded.values[1] = values[1];
        loaded.values[2] = values[2];
    }
    return loaded;
}

const ColorExchange* FromMimeData(const QMimeData* mime)
{
    return DataStorage::DragAndDropColorExchange::FromMimeData(mime);
}

int RegisterMetaType()
{
    static const int id = qRegisterMetaType<ColorExchange>("Zorpa::DataStorage::ColorExchange");
    return id;
}

} // namespace Zorpa::CMM::ColorValue

// The value's own operations, declared with the value in the data storage:
// each is the engine operation above.
namespace Zorpa::DataStorage {

ColorExchange::ColorExchange(int32_t colourModel) : ColorExchange(CMM::ColorValue::FromModel(colourModel)) {}

ColorExchange::ColorExchange(const CMM::sCIELab& lab) : ColorExchange(CMM::ColorValue::FromLab(lab)) {}

ColorExchange ColorExchange::FromPixel(const PixelFormat& format, const CMM::cProfile::ptr_t& pixelProfile,
                                       const void* pixel)
{
    return CMM::ColorValue::FromPixel(format, pixelProfile, pixel);
}

void ColorExchange::ToPixel(const PixelFormat& format, const CMM::cProfile::ptr_t& pixelProfile, void* pixel,
                            const CMM::TransformOptions& options) const
{
    CMM::ColorValue::ToPixel(*this, format, pixelProfile, pixel, options);
}

void ColorExchange::ConvertTo(ColorExchange& target) const { CMM::ColorValue::ConvertTo(*this, target); }

bool ColorExchange::IsEqual(const ColorExchange& other, bool ignoreAlpha) const
{
    return CMM::ColorValue::IsEqual(*this, other, ignoreAlpha);
}

PixelFormat ColorExchange::GetPixelFormat() const { return CMM::ColorValue::GetPixelFormat(*this); }

int32_t ColorExchange::ModelFromSignature(uint32_t signature) { return CMM::ColorValue::ModelFromSignature(signature); }

ColorExchange ColorExchange::Load(const SettingsGroupRO& parent, const QByteArray& name,
                                  const ColorExchange& defaultColor)
{
    return CMM::ColorValue::Load(parent, name, defaultColor);
}

void ColorExchange::Save(SettingsGroupRW& parent, const QByteArray& name) const
{
    CMM::ColorValue::Save(parent, name, *this);
}

} // namespace Zorpa::DataStorage
