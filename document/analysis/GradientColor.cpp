// Colour helpers of the gradient: ColorExchange to and from pixels and
// settings. See GradientColor.h.
#include "document/analysis/GradientColor.h"

#include "cmm/ColorValue.h"
#include "core/Settings.h"
#include "datastorage/DataChannel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Zorpa::Document::GradientColor {

using DataStorage::kChannelAlpha;
using DataStorage::kColorChannelsMask;
using DataStorage::kColorsCMYK;
using DataStorage::kColorsGray;
using DataStorage::kColorsLab;
using DataStorage::kColorsRGB;
using DataStorage::kMaskIndexed;

namespace {

// First channel id of each model's components.
int FirstId(int model)
{
    // Component ids run on without gaps within a model, so component k has id first + k: RGB is 2
    // to 4, CMYK 5 to 8, Lab 9 to 11.
    switch (model) {
    case kGray: return 1;
    case kRgb: return 2;
    case kCmyk: return 5;
    case kLab: return 9;
    case kIndexed: return 12;
    default: return 0;
    }
}

// Component index of channel id in the colour, or -1; alpha is the index
// after the components.
int ComponentOf(const ColorExchange& c, int id)
{
    // Alpha is looked up before the id arithmetic because it lies outside the model's run of ids,
    // while its value is kept right after the components: values[3] for RGB, values[4] for CMYK.
    // Single-channel and indexed colours have no alpha slot here, but a single-channel colour
    // whose own channelId is alpha still maps to component 0 below.
    if (id == kChannelAlpha && c.model != kSingle && c.model != kIndexed)
        return ComponentCount(c.model);
    if (c.model == kSingle)
        return id == c.channelId ? 0 : -1;
    const int first = FirstId(c.model);
    const int k = id - first;
    // For RGB, id 3 gives 3 - 2 = 1, the second component; id 5 gives 3, which is past the last
    // component, so -1.
    return (k >= 0 && k < ComponentCount(c.model)) ? k : -1;
}

void StoreSample(const PixelFormat& format, int i, void* pixel, double v)
{
    uint8_t* p = static_cast<uint8_t*>(pixel) + format.Offset(i);
    switch (format.Type(i)) {
    case DataStorage::kChannelU8: {
        // NaN has to be replaced before the clamp, which would let it through to lround, whose
        // result is then unspecified. Halves round away from zero: 0.5 * 255 = 127.5 is stored as
        // 128, and 1.2 is clamped to 255.
        const uint8_t s = uint8_t(std::lround(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0) * 255.0));
        *p = s;
        break;
    }
    case DataStorage::kChannelU16: {
        const uint16_t s = uint16_t(std::lround(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0) * 65535.0));
        // The sample is copied bytewise because a channel's offset need not be aligned for its
        // type.
        std::memcpy(p, &s, 2);
        break;
    }
    case DataStorage::kChannelFloat: {
        // Floating-point samples are not clamped, so values outside 0 to 1 survive.
        const float s = float(v);
        std::memcpy(p, &s, 4);
        break;
    }
    case DataStorage::kChannelDouble: std::memcpy(p, &v, 8); break;
    default: break;
    }
}

// Inverse of StoreSample: an integer sample becomes a fraction that StoreSample turns back into
// the same integer. A type neither function knows reads as 0.
double LoadSample(const PixelFormat& format, int i, const void* pixel)
{
    const uint8_t* p = static_cast<const uint8_t*>(pixel) + format.Offset(i);
    switch (format.Type(i)) {
    case DataStorage::kChannelU8: return *p / 255.0;
    case DataStorage::kChannelU16: {
        uint16_t s;
        std::memcpy(&s, p, 2);
        return s / 65535.0;
    }
    case DataStorage::kChannelFloat: {
        float s;
        std::memcpy(&s, p, 4);
        return s;
    }
    case DataStorage::kChannelDouble: {
        double s;
        std::memcpy(&s, p, 8);
        return s;
    }
    default: return 0.0;
    }
}

// Plain model conversion used when no colour engine is installed: through
// RGB, with BT.601 luma for gray and the naive complement for CMYK. Lab and
// the single-channel models are passed through component by component.
ColorExchange PlainConvert(const ColorExchange& c, int model)
{
    if (c.model == model)
        return c;
    const int n = ComponentCount(c.model);
    // Alpha is fetched by the source's component count and put back by the target's, since its
    // index moves with the model: from values[4] to values[3] when CMYK becomes RGB.
    const float alpha = c.values[n];
    float r = 0, g = 0, b = 0;
    switch (c.model) {
    case kGray: r = g = b = c.values[0]; break;
    case kRgb: r = c.values[0], g = c.values[1], b = c.values[2]; break;
    case kCmyk:
        r = (1 - c.values[0]) * (1 - c.values[3]);
        g = (1 - c.values[1]) * (1 - c.values[3]);
        b = (1 - c.values[2]) * (1 - c.values[3]);
        break;
    default: {
        // Lab, single-channel and indexed sources have no route through RGB here, so only the
        // components both models have room for are copied; Lab to gray keeps just the first. The
        // result carries no profile.
        ColorExchange out = Make(model);
        for (int k = 0; k < std::min(n, ComponentCount(model)); ++k)
            out.values[k] = c.values[k];
        out.values[ComponentCount(model)] = alpha;
        return out;
    }
    }
    ColorExchange out = Make(model);
    switch (model) {
    case kGray: out.values[0] = 0.299f * r + 0.587f * g + 0.114f * b; break;
    case kRgb: out.values[0] = r, out.values[1] = g, out.values[2] = b; break;
    case kCmyk: {
        const float k = 1 - std::max({r, g, b});
        // Pure black has k = 1, and dividing by 1 then gives 0 for the other three instead of 0/0.
        // Otherwise RGB (0.4, 0.8, 0.2) gives k = 0.2, d = 0.8 and C, M, Y = 0.5, 0, 0.75.
        const float d = k < 1 ? 1 - k : 1;
        out.values[0] = (1 - r - k) / d;
        out.values[1] = (1 - g - k) / d;
        out.values[2] = (1 - b - k) / d;
        out.values[3] = k;
        break;
    }
    default: out.values[0] = 0.299f * r + 0.587f * g + 0.114f * b; break;
    }
    out.values[ComponentCount(model)] = alpha;
    return out;
}

// Walks the channels of the format, not those of the colour, so a channel the colour has no
// component for is set to 0 rather than left with old data.
void WriteComponents(const ColorExchange& c, const PixelFormat& format, void* pixel)
{
    for (int i = 0; i < format.Count(); ++i) {
        const int k = ComponentOf(c, format.Id(i));
        StoreSample(format, i, pixel, k >= 0 ? double(c.values[k]) : 0.0);
    }
}

} // namespace

int ComponentCount(int model)
{
    switch (model) {
    case kRgb:
    case kLab: return 3;
    case kCmyk: return 4;
    // Gray, single-channel, indexed and unknown models count one component. The result doubles as
    // the index of alpha in values, so it must stay in step with the layout used throughout.
    default: return 1;
    }
}

ColorExchange Make(int model)
{
    ColorExchange c;
    // A model outside the enum becomes RGB. This has to be settled before the next line, which
    // places alpha by the model's component count.
    c.model = (model >= kSingle && model <= kIndexed) ? model : kRgb;
    c.values[ComponentCount(c.model)] = 1.0f;
    return c;
}

ColorExchange FromQColor(const QColor& color) { return CMM::ColorValue::FromQColor(color); }

PixelFormat GetPixelFormat(const ColorExchange& color)
{
    std::vector<int> ids;
    if (color.model == kSingle) {
        ids.push_back(color.channelId);
    } else if (color.model == kIndexed) {
        ids.push_back(12);
    } else {
        for (int k = 0; k < ComponentCount(color.model); ++k)
            ids.push_back(FirstId(color.model) + k);
        ids.push_back(kChannelAlpha);
    }
    return PixelFormat(ids, DataStorage::kChannelFloat);
}

int ModelOfFormat(const PixelFormat& format)
{
    // The colour channels must match one mask exactly; alpha and extra channels are masked out
    // first. A format with no colour channels at all, such as a lone alpha plane, is therefore
    // single-channel and not unknown.
    switch (format.ChannelMask() & kColorChannelsMask) {
    case kColorsGray: return kGray;
    case kColorsRGB: return kRgb;
    case kColorsCMYK: return kCmyk;
    case kColorsLab: return kLab;
    case kMaskIndexed: return kIndexed;
    case 0u: return kSingle;
    default: return -1;
    }
}

void ToPixel(const ColorExchange& color, const PixelFormat& format, const CMM::cProfile::ptr_t& profile, void* pixel,
             const CMM::TransformOptions& options)
{
    const int model = ModelOfFormat(format);
    // A colour without a profile is taken to be in the target's already, so with equal models it
    // is written unconverted.
    const bool sameProfile = !color.profile || color.profile == profile;
    if (model == color.model && sameProfile) {
        WriteComponents(color, format, pixel);
        return;
    }
    // Only gray, RGB, CMYK and Lab go to the engine; this range also keeps out the -1 of an
    // unknown format.
    if (model > kSingle && model < kIndexed && color.model > kSingle && color.model < kIndexed) {
        const PixelFormat src = GetPixelFormat(color);
        // The engine converts the colour channels; alpha and extra channels
        // of the target are written from the colour afterwards.
        CMM::cProcessing::ptr_t xf = CMM::CreateCMMProcessing(src, color.profile, format, profile, options);
        if (xf) {
            std::vector<uint8_t> in(size_t(src.PixelSize()));
            WriteComponents(color, src, in.data());
            // The engine writes to a zeroed buffer with room to spare, and exactly one pixel is
            // copied from it, so the caller's memory past the pixel is not touched.
            std::vector<uint8_t> out(size_t(std::max(format.PixelSize(), 1)) * 2, 0);
            xf->Process(in.data(), out.data(), 1);
            std::memcpy(pixel, out.data(), size_t(format.PixelSize()));
            const int a = format.Position(kChannelAlpha);
            if (a >= 0)
                StoreSample(format, a, pixel, color.values[ComponentCount(color.model)]);
            return;
        }
    }
    // Reached without an engine, or when either side is single-channel, indexed or unknown. For an
    // unknown format the colour keeps its own model, so the channels they share are filled and the
    // rest become 0.
    WriteComponents(PlainConvert(color, model < 0 ? color.model : model), format, pixel);
}

ColorExchange FromPixel(const PixelFormat& format, const CMM::cProfile::ptr_t& profile, const void* pixel)
{
    int model = ModelOfFormat(format);
    if (model < 0)
        model = kRgb;
    // Make presets alpha to 1, which stands when the format has no alpha channel to overwrite it.
    ColorExchange c = Make(model);
    // ComponentOf matches a single-channel colour by this id, so it must be set before the loop;
    // further channels with other ids are then skipped.
    if (model == kSingle && format.Count() > 0)
        c.channelId = format.Id(0);
    c.profile = profile;
    for (int i = 0; i < format.Count(); ++i) {
        const int k = ComponentOf(c, format.Id(i));
        // The highest index in use is 4, the alpha of CMYK.
        if (k >= 0 && k < 5)
            c.values[k] = float(LoadSample(format, i, pixel));
    }
    return c;
}

void Save(SettingsGroupRO& group, const QString& key, const ColorExchange& color)
{
    // The colour value's own settings layout, shared with every panel.
    SettingsGroupRW parent(group, QString());
    // Writing needs a SettingsGroupRW, so the group is wrapped first; Load passes its group on as
    // it is.
    CMM::ColorValue::Save(parent, key.toUtf8(), color);
}

ColorExchange Load(const SettingsGroupRO& group, const QString& key, const ColorExchange& fallback)
{
    return CMM::ColorValue::Load(group, key.toUtf8(), fallback);
}

} // namespace Zorpa::Document::GradientColor
