// Drives a view tool as the image window does: each call sends one event
// (time 0, no pen sample) and returns whether the tool consumed it.
#pragma once

#include "dataview/AbstractTool.h"

namespace ViewToolInput {

using Zorpa::IPoint;
using Zorpa::DataView::AbstractTool;
using Zorpa::DataView::ToolEvent;

// The caller supplies both the held buttons and the button that changed, and nothing derives or
// checks one from the other. By Qt's convention a left press has LeftButton in both, while its
// release has LeftButton as button but no longer in buttons.
inline bool Press(AbstractTool& tool, const IPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                  Qt::MouseButton button)
{
    ToolEvent e = ToolEvent::Pointer(pos, buttons, modifiers, button);
    tool.OnMousePress(e);
    // The event is a local that the handler marks, so the answer can only be read after the
    // handler returns.
    return e.handled;
}

inline bool Release(AbstractTool& tool, const IPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                    Qt::MouseButton button)
{
    ToolEvent e = ToolEvent::Pointer(pos, buttons, modifiers, button);
    tool.OnMouseRelease(e);
    return e.handled;
}

inline bool DoubleClick(AbstractTool& tool, const IPoint& pos, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    ToolEvent e = ToolEvent::Pointer(pos, buttons, modifiers, button);
    tool.OnMouseDblClick(e);
    return e.handled;
}

// No button changes during a move, so none is passed; a drag is told from a hover by buttons
// alone.
inline bool Move(AbstractTool& tool, const IPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    ToolEvent e = ToolEvent::Pointer(pos, buttons, modifiers);
    tool.OnMouseMove(e);
    return e.handled;
}

// Qt reports a held key as repeated events flagged as auto-repeat; pass true to imitate those, and
// leave the default for the first press.
inline bool KeyPress(AbstractTool& tool, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
{
    ToolEvent e = ToolEvent::Key(key, modifiers, autoRepeat);
    tool.OnKeyPress(e);
    return e.handled;
}

inline bool KeyRelease(AbstractTool& tool, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
{
    ToolEvent e = ToolEvent::Key(key, modifiers, autoRepeat);
    tool.OnKeyRelease(e);
    return e.handled;
}

} // namespace ViewToolInput
