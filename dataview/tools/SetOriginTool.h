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
    void OnMousePress(ToolEvent& e) override;
    void OnMouseRelease(ToolEvent& e) override;
    void OnMouseDblClick(ToolEvent&) override {}
    void OnMouseMove(ToolEvent& e) override;
    void OnWheel(ToolEvent& e) override;
    void OnKeyPress(ToolEvent& e) override;
    void OnKeyRelease(ToolEvent& e) override;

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
    void keyEvent(ToolEvent& e, bool press);

    GPU::Decoration crosshair_;
    int connected_ = 2;
    Guidelines* model_;
    IPoint lastPos_;
    bool dragging_ = false;
};

} // namespace Zorpa::DataView
