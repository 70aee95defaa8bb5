// Adjustment blocks of a PSD save: the system's adjustments into the block
// a layer record stores. Reached through the layer kinds (PsdLayerKinds.h),
// like the readers of PsdAdjustmentBlocks.cpp.
//
//   hue2  version 2, colorize, pad, colorize hue (x 100), saturation and
//         lightness (x 100), master hue (degrees), saturation and lightness
//         (percent), then six ranges: four range limits (degrees, 0 to 360)
//         and hue, saturation, lightness
#include "fileformat/psd/PsdAdjustmentBlocks.h"

#include "document/adjustments/ColourAdjustments.h"
#include "fileformat/psd/PsdLayerRecord.h"

#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

// A value rounded half away from zero in single precision, as 16 bits.
void Put16(QByteArray& out, float value)
{
    const float r = value < 0 ? value - 0.5f : value + 0.5f;
    const auto v = uint16_t(int16_t(std::max(-32768.0f, std::min(32767.0f, std::trunc(r)))));
    out.append(char(v >> 8)).append(char(v));
}

constexpr float kDegrees = 57.29578f;

} // namespace

QByteArray MakeAdjustmentBlock(const Adjustment& adjustment, uint32_t& key)
{
    key = 0;
    if (adjustment.AdjustmentType() != AdjustmentKind::HueSaturation)
        return QByteArray();
    const HueSaturationParams& p = static_cast<const Adjustment_HueSaturation&>(adjustment).params;
    QByteArray out;
    out.append(char(0)).append(char(2));
    out.append(char(p.colorize ? 1 : 0)).append(char(0));
    Put16(out, p.hueColorize * 100.0f);
    Put16(out, p.saturationColorize * 100.0f);
    Put16(out, p.lightnessColorize * 100.0f);
    Put16(out, p.ranges[0].hue * kDegrees);
    Put16(out, p.ranges[0].saturation * 100.0f);
    Put16(out, p.ranges[0].lightness * 100.0f);
    for (size_t k = 1; k <= 6; ++k) {
        const HueRange& r = p.ranges[k];
        for (float b : {r.pH0, r.pH1, r.pH2, r.pH3})
            Put16(out, b * kDegrees + 180.0f);
        Put16(out, r.hue * kDegrees);
        Put16(out, r.saturation * 100.0f);
        Put16(out, r.lightness * 100.0f);
    }
    key = PsdKey("hue2");
    return out;
}

} // namespace Zorpa::Document::FileFormat
