// The mouse wheel over a value control inside a scrolling panel scrolls the
// panel. Spin boxes, combo boxes, sliders and tab bars take the wheel only
// while they have the keyboard focus, so that scrolling a column of controls
// up and down changes none of them on the way.
//
// Two things make that hold for real wheel events: Qt gives the keyboard
// focus to a widget whose focus policy includes the wheel before any event
// filter sees the event, so the filter takes the wheel bit off the policies
// of the controls inside panels (when they are polished, when the pointer
// enters them, when they are put into a panel and for the widgets already
// there at each call of Install); and
// the filter, installed on the application, passes each wheel event meant
// for an unfocused control to the panel's viewport instead, and gives the
// focused control the event without passing it on to the panel.
//
// A panel is a QScrollArea whose content holds the control. Controls outside
// panels (the navigator's zoom box, the view) keep Qt's own handling.
#pragma once

#include <QObject>

class QScrollArea;
class QWidget;

namespace Zorpa::GUI {

class PanelWheelFilter : public QObject
{
public:
    // Installs the filter on the application once; later calls return the
    // same filter. Each call also takes the wheel bit off the controls in
    // panels that exist by then. Null without a QApplication.
    static PanelWheelFilter* Install();

    // The value control that w is or lies inside (a spin box's or combo
    // box's line edit belongs to its box), or null.
    static QWidget* ControlOf(QWidget* w);
    // The innermost panel whose content holds the widget, or null.
    static QScrollArea* PanelOf(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PanelWheelFilter(QObject* parent);
    static void DropWheelFocus(QWidget* w);
};

} // namespace Zorpa::GUI
