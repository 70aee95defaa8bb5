// Height for a label whose caption wraps: a layout that asks its items only
// for their size hints (a row beside a fixed picture or light ball, a group
// of fixed height) would leave the second line of such a caption outside the
// label. The keeper holds the label's minimum height at what its lines need
// at its current width.
#pragma once

class QLabel;

namespace Zorpa::GUI {

// Keeps label's minimum height at its height for its width whenever it is
// resized or its font or style changes; call FitWrappedLabelHeight after
// setting a new text.
void KeepWrappedLabelHeight(QLabel* label);

// Sets label's minimum height once for its current width and text (nothing
// for a label that does not wrap or has no width yet).
void FitWrappedLabelHeight(QLabel* label);

} // namespace Zorpa::GUI
