// What a view tool's cursor is asked to show.
#pragma once

namespace Zorpa::DataView {

enum class CursorState {
    Entered,   // the pointer is over the view (it entered, or the tool's look changed)
    Activated, // the tool became active with the pointer inside
    Left,      // the pointer left the view or the tool became inactive
};

} // namespace Zorpa::DataView
