// imgprobe layers [--editable] FILE (run by imgprobe-effects, since effects
// and adjustments are made from the painting library): the layer tree a
// load gives, one line per layer, top
// first, two blanks of indentation per group level:
//
//   <kind> "<name>" bounds=x1,y1,x2,y2 mode=<key> opacity=<o> fill=<f>
//       flags=<flag,...> effects=<kind,...> adjustment=<kind>
//
// kind is group, raster, adjustment, text, shapes, textpath or smart;
// bounds are the layer's pixels in document coordinates (its position and
// the size of its pixel data; "-" for kinds without pixels); mode is the
// blend mode's saved key (PassThrough, Normal, Multiply...); opacity and
// fill with three decimals; flags among hidden, clipped, clipgroup,
// collapsed, effectsoff, mask, maskoff, vmask, vmaskoff, locked=<bits>;
// effects by their kinds in drawing order ("-" for none) with "*" after a
// disabled one; adjustment only for adjustment layers ("-" without an
// adjustment object). With --editable the PSD formats build editable text
// and shapes layers (format option bit value 2). --with-test-format and
// --all-formats choose the formats as for the other commands.
#pragma once

#include <QStringList>

namespace ImgProbe {
int RunLayersCommand(const QStringList& args, bool testFormat, bool allFormats);
} // namespace ImgProbe
