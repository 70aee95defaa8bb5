// The record the image window hands its tool (and its window filter) for
// each pointer, wheel and key event, and in which the tool answers.
#pragma once

#include "dataview/Geometry.h"

#include <Qt>
#include <QtGlobal>

namespace Zorpa::DataView {

// A tablet pen sample matched to a mouse event (Qt's tablet device and
// pointer type numbers; pointer type 1 is the pen).
struct PenSample
{
    int z = 0;
    float pressure = 1.0f;
    float tangentialPressure = 0.0f;
    int xTilt = 60;
    int yTilt = 0;
    float rotation = 360.0f;
    int device = 0;
    int pointerType = 0;
};

// Each kind fills its own fields and leaves the others at their defaults:
// pointer events pos, buttons, modifiers, button (press, release and double
// click), time and tablet; wheel events pos, buttons, modifiers, delta,
// orientation and time; key events key, modifiers, autoRepeat and time.
struct ToolEvent
{
    // Viewport pixels relative to the active viewport's top-left corner.
    IPoint pos;
    // The buttons held and the modifiers as the tool is to see them.
    Qt::MouseButtons buttons = Qt::NoButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // The button that was pressed, released or double-clicked.
    Qt::MouseButton button = Qt::NoButton;
    // The wheel's angle (120 a notch) and axis.
    int delta = 0;
    Qt::Orientation orientation = Qt::Vertical;
    // The key (Qt::Key) and whether the press or release is a repeat.
    int key = 0;
    bool autoRepeat = false;
    // The event time in milliseconds.
    qint64 time = 0;
    // The pen sample matched to a mouse event, or null.
    const PenSample* tablet = nullptr;
    // Set by the tool that consumed the event.
    bool handled = false;

    static ToolEvent Pointer(const IPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                             Qt::MouseButton button = Qt::NoButton, qint64 time = 0, const PenSample* tablet = nullptr)
    {
        ToolEvent e;
        e.pos = pos;
        e.buttons = buttons;
        e.modifiers = modifiers;
        e.button = button;
        e.time = time;
        e.tablet = tablet;
        return e;
    }
    static ToolEvent Wheel(const IPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int delta,
                           Qt::Orientation orientation, qint64 time = 0)
    {
        ToolEvent e;
        e.pos = pos;
        e.buttons = buttons;
        e.modifiers = modifiers;
        e.delta = delta;
        e.orientation = orientation;
        e.time = time;
        return e;
    }
    static ToolEvent Key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false, qint64 time = 0)
    {
        ToolEvent e;
        e.key = key;
        e.modifiers = modifiers;
        e.autoRepeat = autoRepeat;
        e.time = time;
        return e;
    }
};

} // namespace Zorpa::DataView
