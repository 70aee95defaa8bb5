// The view tool of the mask pen: it replaces the pointer in the image
// viewport by an inverted outline of the round brush (a small cross and up to
// two circles sized by the diameter and the zoom) and turns left-button
// strokes into signals in image coordinates, from which the editor paints
// the mask.
//
// A stroke is key_pressed(true), any number of mouse_moved, then
// key_pressed(false). Moves of at most minMove viewport pixels since the last
// reported point are not reported; the release always reports the rest of
// the way. A Shift press after a finished stroke starts at that stroke's end
// with a straight segment to the new point.
#pragma once

#include "dataview/AbstractTool.h"
#include "dataview/Decoration.h"

#include <QObject>
#include <QPointF>

namespace Zorpa::DataView {

class PenTool : public QObject, public AbstractTool
{
    Q_OBJECT
public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 5000;

    explicit PenTool(QObject* parent = nullptr);
    ~PenTool() override;

    // Stores the brush diameter (image pixels) clamped to 1..5000, redraws the
    // outline and returns the stored value.
    int SetSize(int size);
    int SetInterval(int size) { return SetSize(size); }
    int GetSize() const { return size_; }
    // Rebuilds the outline for the current zoom and options.
    void UpdateBrushShape();
    void UpdateDecoration() { UpdateBrushShape(); }

    // Options the owner sets directly.
    bool innerCircle = false; // draw a second, inner circle
    float innerRatio = 1.0f;  // its diameter as a fraction of the size
    int minMove = 5;          // viewport pixels a move must exceed to be reported
    int crossMode = 0;        // 0 cross by size, 1 always, else never (with circles)

    // The viewport the tool works in: 0 the first, 1 the second.
    void SetViewportIndex(int index) { viewportIndex_ = index == 1 ? 1 : 0; }
    int ViewportIndex() const { return viewportIndex_; }

    bool IsPressed() const { return pressed_; }
    const GPU::Decoration& Outline() const { return outline_; }

    // --- tool interface
    void Attach(ImageWindow* window) override;
    void Detach() override;
    int GetViewportMask() const override { return viewportIndex_ == 1 ? 2 : 1; }
    void UpdateCursor(CursorState state) override;
    void OnImageZoomed(double zoom) override;
    void OnMousePress(ToolEvent& e) override;
    void OnMouseRelease(ToolEvent& e) override;
    void OnMouseDblClick(ToolEvent& e) override;
    void OnMouseMove(ToolEvent& e) override;

signals:
    void key_pressed(bool pressed, QPointF pt);
    void mouse_moved(QPointF from, QPointF to);

private:
    GPU::FastViewport* toolViewport() const;
    // The viewport when it shows an image, else null.
    GPU::FastViewport* imageViewport() const;
    void moveOutline(const IPoint& pos);

    IPoint lastViewPos_;
    DPoint lastImagePos_;
    DPoint strokeEnd_;
    bool hasStrokeEnd_ = false;
    bool pressed_ = false;
    GPU::Decoration outline_;
    int size_ = 50;
    int viewportIndex_ = 0;
};

} // namespace Zorpa::DataView
