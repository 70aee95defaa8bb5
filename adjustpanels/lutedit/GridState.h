// The LUT editor's polar grid kept as text beside the LUT it built: one
// compact JSON object with "1_ColorSpace" (the colour model's name),
// "2_GridSize" ({"sectors", "circles"}) and "3_GridData" (sectors x circles
// nodes {"x", "y", "z"}, circle by circle, within a circle sector by
// sector).
#pragma once

#include "adjustpanels/lutedit/PolarView.h"
#include "core/Matrix.h"

#include <QByteArray>
#include <QString>

namespace Zorpa::Document {

// The grid: rows are circles, columns sectors (node (s, c) is element
// s + c * sectors).
using PolarGrid = PolarView::Grid;

// The state text; empty for a grid without sectors or circles, or a colour
// model without a name.
QByteArray MakeGridState(int colorSpace, const PolarGrid& grid);

// Reads a state: 0 success (both outputs set), 1 empty text, 2 no JSON
// object, 3 a key missing, 4 an unknown colour model, 5 "2_GridSize" no
// object, 6 sectors outside 4..32 or circles outside 4..12, 7 up to 12
// sectors with a different number of circles, 8 a node count other than
// sectors x circles, 9 a node value that is not a number in -3..3 (a
// missing value reads as 0). On failure the outputs are left as they were.
int LoadGridState(const QByteArray& text, int& colorSpace, PolarGrid& grid);

} // namespace Zorpa::Document
