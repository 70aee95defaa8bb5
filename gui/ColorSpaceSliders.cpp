#include "gui/ColorSpaceSliders.h"

#include <cmath>

namespace Zorpa::GUI {

using DataStorage::ColorExchange;

namespace {

// A Lab value keeps a and b as (a + 128) / 255.99609375 (cmm/ColorValue.h):
// rows map through that span so that they show the colour's a and b.
constexpr double kLabValueAbSpan = 255.99609375;

} // namespace

uint32_t ColorSpaceChannelMask(int space)
{
    switch (space) {
    case 1: return 1u << 1;
    case 2: return (1u << 2) | (1u << 3) | (1u << 4);
    case 3: return (1u << 5) | (1u << 6) | (1u << 7) | (1u << 8);
    case 4: return (1u << 9) | (1u << 10) | (1u << 11);
    case 5: return 1u << 12;
    default: return 0;
    }
}

int ColorSpaceRowCount(int space)
{
    switch (space) {
    case 0:
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
    }
}

ColorExchange ColorInSpace(const ColorExchange& color, int space)
{
    if (color.model == space)
        return color;
    ColorExchange target(space);
    color.ConvertTo(target);
    return target;
}

int ColorSpaceRowValues(const ColorExchange& color, int space, int values[4])
{
    if (space < 1 || space > 4)
        return 0;
    const ColorExchange c = ColorInSpace(color, space);
    auto round = [](double v) { return int(std::lround(v)); };
    switch (space) {
    case 1: values[0] = round(double(c.values[0]) * 100.0); return 1;
    case 2:
        for (int i = 0; i < 3; ++i)
            values[i] = round(double(c.values[i]) * 255.0);
        return 3;
    case 3:
        for (int i = 0; i < 4; ++i)
            values[i] = round(double(c.values[i]) * 100.0);
        return 4;
    default:
        values[0] = round(double(c.values[0]) * 100.0);
        values[1] = round(double(c.values[1]) * kLabValueAbSpan - 128.0);
        values[2] = round(double(c.values[2]) * kLabValueAbSpan - 128.0);
        return 3;
    }
}

ColorExchange ColorFromRowValues(int space, const int values[4], const ColorExchange& base)
{
    ColorExchange r = ColorInSpace(base, space);
    switch (space) {
    case 1: r.values[0] = float(values[0] / 100.0); break;
    case 2:
        for (int i = 0; i < 3; ++i)
            r.values[i] = float(values[i] / 255.0);
        break;
    case 3:
        for (int i = 0; i < 4; ++i)
            r.values[i] = float(values[i] / 100.0);
        break;
    case 4:
        r.values[0] = float(values[0] / 100.0);
        r.values[1] = float((values[1] + 128) / kLabValueAbSpan);
        r.values[2] = float((values[2] + 128) / kLabValueAbSpan);
        break;
    default: break;
    }
    return r;
}

} // namespace Zorpa::GUI
