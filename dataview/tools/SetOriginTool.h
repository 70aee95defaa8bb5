// The tool that places the ruler origin: started by a drag out of the corner
// between the rulers, it shows a crosshair across the active viewport that
// snaps to the image edges and centre lines, the selection bounds and the
// guides, and a panel beside the pointer with the would-be origin in the
// ruler units; releasing over the viewport makes that image position the
// origin of the window's guides model.
#pragma once

#include "dataview/AbstractTool.h"
#include "dataview/Decoration.h"

namespace Zorpa::DataView {

class Guidelines;

class SetOriginTool : public AbstractTool
{
public:
    explicit SetOriginTool(Guidelines* model);
    ~SetOriginTool() override;

    // Image bounds, selection bounds, guides and the centre lines.
    int GetSnapMask() const override { return 0x8F; }
    void Attach(ImageWindow* window) override;
    void Detach() override;
    int GetViewportMask() const override { return 3; }
    void UpdateCursor(CursorState) override {}
    void OnMousePress(const IPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                      Qt::MouseButton button, bool* handled, qint64 time, const PenSample* tablet) override;
    void OnMouseRelease(const IPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                        Qt::MouseButton button, bool* handled, qint64 time, const PenSample* tablet) override;
    void OnMouseDblClick(const IPoint&, Qt::MouseButtons, Qt::KeyboardModifiers, Qt::MouseButton, bool*, qint64,
                         const PenSample*) override
    {}
    void OnMouseMove(const IPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, bool* handled,
                     qint64 time, const PenSample* tablet) override;
    void OnWheel(const IPoint& pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int delta,
                 Qt::Orientation orientation, bool* handled, qint64 time) override;
    void OnKeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool* handled, qint64 time) override;
    void OnKeyRelease(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool* handled, qint64 time) override;

    // Connects the crosshair to the window's active viewport (moving it from
    // another one).
    void ConnectCrosshair();

    bool IsDragging() const { return dragging_; }
    const GPU::Decoration& Crosshair() const { return crosshair_; }

    // The image position a viewport point resolves to: with Control whole
    // tens (towards zero), else snapped unless Alt is held. view receives
    // the viewport position of the result.
    DPoint Resolve(const IPoint& pos, Qt::KeyboardModifiers modifiers, DPoint& view);

    // The panel text of an image position in the model's units.
    static QString PanelText(double x, double y, int units, double resolution, int imageW, int imageH);

private:
    void keyEvent(int key, bool press, Qt::KeyboardModifiers modifiers, bool* handled, qint64 time);

    GPU::Decoration crosshair_;
    int connected_ = 2;
    Guidelines* model_;
    IPoint lastPos_;
    bool dragging_ = false;
};

} // namespace Zorpa::DataView
