// The tool with which the user moves, rotates and scales an overlay picture
// over the image (the frame effect places a photograph in a frame hole with
// it). The overlay is a decoration owned by the effect's panel; the tool
// draws an outline and eight square handles around it, picks a cursor from
// the zone under the pointer (move inside, resize on a handle or an edge,
// rotate outside), changes the overlay's placement while the left button is
// dragged, scrolls the view when the pointer leaves it, and reports the
// final placement through transformChanged.
//
// The placement maps an overlay point p to the image point
// ((p - pivot) scaled by zoom) rotated by angle, plus offset.
#pragma once

#include "dataview/AbstractTool.h"
#include "dataview/Decoration.h"

#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QTimer>

namespace Zorpa::DataView {

class TransformTool : public QObject, public AbstractTool
{
    Q_OBJECT
public:
    // Handle codes: low bits 3; 0x10 left, 0x20 right, 0x40 top, 0x80 bottom.
    static constexpr int kHandleCodes[8] = {0x53, 0x73, 0x63, 0xD3, 0xE3, 0x93, 0xB3, 0xA3};
    static constexpr int kHandleDirections[8] = {-3, -2, -1, 4, 0, 3, 2, 1};
    enum Zone { kNone = 0, kMove = 1, kRotate = 2 };

    explicit TransformTool(QObject* parent = nullptr);
    ~TransformTool() override;

    void SetTarget(GPU::Decoration* overlay, const ISize& size, const DPoint& offset, double angle, const DPoint& zoom);
    void SetActive(bool active);
    bool IsActive() const { return active_; }
    bool IsDragging() const { return dragging_; }

    int GetZone() const { return zone_; }
    DPoint GetPivot() const { return pivot_; }
    DPoint GetOffset() const { return offset_; }
    double GetAngle() const { return angle_; }
    DPoint GetZoom() const { return zoom_; }
    DPoint GrabOffset() const { return grabOffset_; }
    DPoint ScrollStep() const { return scrollStep_; }
    const GPU::Decoration& Frame() const { return frame_; }
    const GPU::Decoration& Handle(int i) const { return handles_[i]; }
    // The resize cursor of a handle (Qt::SizeHorCursor .. SizeBDiagCursor)
    // for the placement's mirroring and angle.
    Qt::CursorShape HandleCursor(int handle) const;
    // The overlay-to-viewport transform for a viewport.
    DAffineTransform PlacementFor(GPU::FastViewport* viewport) const;

    // Hit test at a viewport point: sets the zone and the grab offset.
    void HitTest(const DPoint& v);

    // --- tool interface
    void Attach(ImageWindow* window) override;
    void Detach() override;
    void SetNavigator(Navigator* navigator) override;
    void ClearNavigator() override;
    void UpdateCursor(CursorState state) override;
    void OnImageZoomed(double) override { refreshIfActive(); }
    void OnViewportMoved(const DPoint&) override { refreshIfActive(); }
    void OnViewportSized(const ISize&) override { refreshIfActive(); }
    void OnMousePress(ToolEvent& e) override;
    void OnMouseRelease(ToolEvent& e) override;
    void OnMouseMove(ToolEvent& e) override;
    void OnKeyPress(ToolEvent& e) override;
    void OnKeyRelease(ToolEvent& e) override;

signals:
    void transformChanged(QPoint mousePos, QPointF offset, qreal angle, QPointF zoom);
    void mouseKeyPressed(QPoint mousePos, bool pressed);

public slots:
    void checkBorder();

private:
    GPU::FastViewport* first() const;
    bool ready() const;
    void applyTransform(GPU::FastViewport* v, GPU::Decoration& d);
    void placeHandles();
    void refresh();
    void refreshIfActive();
    void beginDrag(Qt::KeyboardModifiers modifiers);
    void setPivot(const DPoint& n);
    void updateDrag(const DPoint& d, Qt::KeyboardModifiers modifiers);
    void checkScroll(const DPoint& d, const IPoint& pointer, Qt::KeyboardModifiers modifiers);
    void finishDrag(const IPoint& pos, bool emitPress);
    void connectAll();
    QPoint pixelAt(const IPoint& pos) const;
    bool toOverlay(const DPoint& v, DPoint& out) const;

    bool active_ = false;
    bool dragging_ = false;
    bool buttonDown_ = false;
    GPU::Decoration* target_ = nullptr;
    GPU::Decoration frame_;
    GPU::Decoration handles_[8];
    GPU::Decoration viewFrame_;
    int w_ = 0, h_ = 0;
    DPoint handlePoints_[8];
    DPoint pivot_, offset_, zoom_;
    double angle_ = 0;
    int zone_ = 0;
    int rotateSector_ = -1;
    QPixmap rotatePicture_;
    DPoint grabOffset_;
    DPoint pressPoint_;
    DPoint savedOffset_, savedZoom_;
    double savedAngle_ = 0;
    QTimer scrollTimer_;
    DPoint scrollStep_;
    int scrollModifiers_ = 0;
    DPoint pressImagePoint_;
    DPoint dragPoint_;
};

} // namespace Zorpa::DataView
