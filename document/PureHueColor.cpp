/*
 * Clamps or wraps the hue, then picks the segment whose rising or falling ramp applies.
 */
#include "document/PureHueColor.h"

#include <cmath>

namespace Zorpa::Document {

QColor PureHueColor(double hue)
{
    // NaN would fail every comparison below and reach the int conversion.
    if (!std::isfinite(hue) || hue < 0.0)
        hue = 0.0;
    if (hue > 360.0)
        hue = std::fmod(hue, 360.0);
    auto up = [](double h, double from) { return int(float((h - from) / 60.0) * 255.0f); };
    // Hue 90 from 60 gives 0.5 * 255 = 127.5, cut to 127.
    auto down = [](double h, double from) { return int((1.0f - float((h - from) / 60.0)) * 255.0f); };
    if (hue <= 60.0)
        return QColor(255, up(hue, 0.0), 0);
    if (hue <= 120.0)
        return QColor(down(hue, 60.0), 255, 0);
    if (hue <= 180.0)
        return QColor(0, 255, up(hue, 120.0));
    if (hue <= 240.0)
        return QColor(0, down(hue, 180.0), 255);
    if (hue <= 300.0)
        return QColor(up(hue, 240.0), 0, 255);
    // Exactly 360, left unwrapped above, falls to 0 here: red.
    return QColor(255, 0, down(hue, 300.0));
}

} // namespace Zorpa::Document
