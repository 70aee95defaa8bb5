// The soft halo drawn behind the text of hovered text-only tool buttons.
#pragma once

#include <QColor>
#include <QImage>

namespace Zorpa::Style {

// A halo image of text's size: transparent on the text's own pixels (alpha
// above 20) and farther than reach pixels from them; in between, colour with
// alpha qRound(128 x (1 - 2|0.5 - q|)^2), q = distance / (reach + 1), so the
// halo is strongest halfway out. The distance is the least one to a text
// pixel inside the square of side 2 reach + 1 around the pixel.
QImage TextGlowHalo(const QImage& text, int reach, const QColor& colour);

} // namespace Zorpa::Style
