// The value's conversions to and from the painting library's colour type,
// apart from ColorValue.cpp so that programs which never make a QColor
// (the file tools) do not link that type's code.
#include "cmm/ColorValue.h"

#include "cmm/Converter.h"

#include <QColor>

namespace Zorpa::CMM::ColorValue {

ColorExchange FromQColor(const QColor& color)
{
    ColorExchange c = FromModel(2);
    c.values[0] = float(color.redF());
    c.values[1] = float(color.greenF());
    c.values[2] = float(color.blueF());
    c.values[3] = float(color.alphaF());
    return c;
}

QColor ToQColor(const ColorExchange& color, const cProfile::ptr_t& profile)
{
    auto unit = [](float v) { return v > 0.0f ? (v < 1.0f ? qreal(v) : 1.0) : 0.0; };
    QColor q;
    if (color.model == 0) {
        q.setRgbF(unit(color.values[0]), unit(color.values[0]), unit(color.values[0]), 1.0);
        return q;
    }
    if (color.model == 1 && !color.profile && !profile) {
        const qreal g = unit(color.values[0]);
        q.setRgbF(g, g, g, unit(color.values[1]));
        return q;
    }
    float rgba[4] = {0, 0, 0, 1};
    ToPixel(color, PixelFormat(std::vector<int>{2, 3, 4, 13}, -3), profile, rgba, DefaultOptions());
    q.setRgbF(unit(rgba[0]), unit(rgba[1]), unit(rgba[2]), unit(rgba[3]));
    return q;
}

void LabToQColor(const sCIELab& lab, QColor& color, const cProfile::ptr_t& profile)
{
    const PixelFormat labFormat(std::vector<int>{9, 10, 11}, -3);
    const PixelFormat rgbFormat(std::vector<int>{2, 3, 4}, -3);
    const cProcessing::ptr_t conv =
        CreateCMMProcessing(labFormat, cProfile::ptr_t(), rgbFormat, profile, DefaultOptions());
    if (!conv)
        return;
    // Engine samples, not the value's components (see kValueToSampleAb).
    const float in[3] = {lab.L / 100.0f, (lab.a + 128.0f) / 255.0f, (lab.b + 128.0f) / 255.0f};
    float rgb[3] = {0, 0, 0};
    conv->Process(in, rgb, 1);
    auto unit = [](float v) { return v > 0.0f ? (v < 1.0f ? qreal(v) : 1.0) : 0.0; };
    color.setRgbF(unit(rgb[0]), unit(rgb[1]), unit(rgb[2]), 1.0);
}

} // namespace Zorpa::CMM::ColorValue

namespace Zorpa::DataStorage {

ColorExchange ColorExchange::FromQColor(const QColor& color) { return CMM::ColorValue::FromQColor(color); }

QColor ColorExchange::ToQColor(const CMM::cProfile::ptr_t& displayProfile) const
{
    return CMM::ColorValue::ToQColor(*this, displayProfile);
}

} // namespace Zorpa::DataStorage
