// The painted preview of a gradient, shared by the gradient editor strip and
// the gradient library's list: the gradient's colour and opacity over a
// transparency checkerboard, framed by a one-pixel dark grey outline.
#pragma once

#include "datastorage/CMMInterface.h"
#include "document/analysis/GradientData.h"

#include <QRect>
#include <QRgb>

class QPainter;
class QWidget;

namespace Zorpa::GUI {

// The unpremultiplied colour of each of `width` preview columns: the
// gradient's colours converted through displayProfile, the opacity stops as
// alpha, mixed with the gradient's smoothness. Colour and opacity pairs are
// found apart when some stop carries no colour (or no opacity). Columns
// outside the span of the end stops hold the end stop's colour. A disabled
// preview maps each colour to a light grey (51..255), alpha kept.
void GradientPreviewColumns(const Document::GradientData& gradient, const CMM::cProfile::ptr_t& displayProfile,
                            bool enabled, QRgb* columns, int width);

// Paints the preview into rect (inclusive left, top, right, bottom): the
// outline one pixel outside rect, an 8 x 8 checkerboard of 4 x 4 squares
// (#C0C0C0 and white, anchored at the painter's origin) inside, and the
// columns over it. widget chooses the display profile (none: the first
// screen's).
void PaintGradientPreview(QPainter& painter, const QWidget* widget, const Document::GradientData& gradient,
                          const QRect& rect, bool enabled);

} // namespace Zorpa::GUI
