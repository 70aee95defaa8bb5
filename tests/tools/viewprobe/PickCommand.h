// viewprobe pick: the eyedrop tool's colour of an image file at a pixel.
#pragma once

#include <QStringList>

namespace ViewProbe {

// pick IN X Y [--size N]: prints "r g b" of the picked sRGB colour (8 bits
// each) or "none" when the spot is transparent or outside the image. N is
// the sampling window side (1, 3, 5, 11, 31 or 51; default 1). Returns the
// exit code: 1 on a refused file or bad arguments.
int RunPickCommand(const QStringList& args);

} // namespace ViewProbe
