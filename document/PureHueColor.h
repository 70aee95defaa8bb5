// The fully saturated colour of a hue, as the colour editors' saturation
// ramps end in it.
#pragma once

#include <QColor>

namespace Zorpa::Document {

// The opaque colour of full saturation and value for a hue in degrees (above
// 360 taken modulo 360; below 0 and non-finite hues give red). Six linear
// segments of 60 degrees, the changing component truncated.
QColor PureHueColor(double hue);

} // namespace Zorpa::Document
