// The hand and zoom tool of the image view. Dragging with the left button
// moves the image; with Control held a click zooms in one step of the zoom
// ladder about the clicked point and Alt zooms out; holding the button for
// half a second in a zoom mode zooms continuously about the pressed point.
// The image window also runs it while the Space key is held.
#pragma once

#include "dataview/AbstractTool.h"

#include <QCursor>
#include <QObject>
#include <QTimer>

namespace Zorpa::DataView {

class MoveTool : public QObject, public AbstractTool
{
    Q_OBJECT
public:
    explicit MoveTool(QObject* parent = nullptr);
    ~MoveTool() override;

    // 0 hand, +1 zoom in, -1 zoom out.
    int ZoomMode() const { return zoomMode_; }
    bool IsPressed() const { return pressed_; }
    bool IsRepeating() const { return repeat_.isActive(); }
    // The name of the cursor picture last set (for tests).
    QString CursorName() const { return cursorName_; }
    // One step of the continuous zoom (the repeat timer's tick).
    void ZoomStep();
    // Starts the continuous zoom as the half-second hold would.
    void StartRepeat();

    // --- tool interface
    void Attach(ImageWindow* window) override;
    void Detach() override;
    int GetViewportMask() const override { return 3; }
    void UpdateCursor(CursorState state) override;
    void OnImageZoomed(double zoom) override;
    void OnMousePress(ToolEvent& e) override;
    void OnMouseRelease(ToolEvent& e) override;
    void OnMouseDblClick(ToolEvent& e) override;
    void OnMouseMove(ToolEvent& e) override;
    void OnWheel(ToolEvent& e) override;
    void OnKeyPress(ToolEvent& e) override;
    void OnKeyRelease(ToolEvent& e) override;

private:
    DPoint imagePoint(const IPoint& pos) const;
    IRect visibleRect() const;
    void handMove(const IPoint& pos);
    void setCursorPicture(const QString& name);

    int zoomMode_ = 0;
    bool pressed_ = false;
    IPoint lastPos_;
    IPoint pressPos_;
    DPoint pressPivot_;
    IRect pressVisible_;
    bool hasPressVisible_ = false;
    double zoom0_ = 1;
    DPoint zoomPivot0_;
    DPoint zoomPoint_;
    QTimer repeat_;
    QTimer hold_;
    QString cursorName_;
};

} // namespace Zorpa::DataView
