// The interface scale: the largest scale the primary screen allows, the
// automatic scale from the screen's logical DPI, and the scale of the style
// in force. Scales are 1.0 as designed up to 3.0, in quarters up to 2 and in
// halves above.
#pragma once

namespace Zorpa::Style {

// Rounds c to quarters (c <= 2) or halves (c > 2).
double RoundUiScale(double c);
// min(H / 500, W / 900) of the primary screen's virtual desktop, in 1..3, rounded.
double MaxUiScale();
// Logical DPI / 96, at least 1, at most MaxUiScale, rounded. Computed once
// per process from the screen, then only re-clamped.
double DefaultUiScale();
// The scale of the application style when it is a ZorpaStyle, else 1.
double CurrentStyleScale();

} // namespace Zorpa::Style
