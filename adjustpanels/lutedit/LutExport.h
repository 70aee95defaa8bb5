// What the LUT editor's exports share: the cleaning of the typed file name
// and the Hald image of a table's 3D part.
#pragma once

#include <QImage>
#include <QString>

namespace Zorpa::Document {

class cLUT_1D3_3D;

// The typed name without the characters / < > | ! % @ : * ?, and without a
// ".cube" or ".3dl" ending (any case). Empty when the result is refused:
// exactly "Untitled.3dl" (the name a new LUT starts with) or nothing left.
QString CleanLutFileName(const QString& typed);

// The Hald image of level L of a table whose 3D edge is N = L * L: S x S
// pixels, S = L^3, opaque 32-bit RGB, the node of red index r, green g and
// blue b at pixel k = r + N g + N^2 b (x = k mod S, y = k div S, red
// fastest). Node values are clamped to [0, 1] before they become bytes
// (rounded, halves away from zero); a table without a 3D part gives the
// identity. Null image when L is not above 0 or N is not L * L.
QImage HaldImage(const cLUT_1D3_3D& table, int level);

} // namespace Zorpa::Document
