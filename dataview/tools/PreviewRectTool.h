// The view tool of the effect's preview rectangle: an animated frame with
// inverted corner marks in the image viewport, mirrored as a dashed frame in
// the navigator. The user moves it by dragging or centres it on a pixel by a
// double click; the tool then announces the new rectangle with
// effectRectChanged. The owner sets the rectangle with SetRect (never
// announced back) and switches the tool with SetEnabled.
#pragma once

#include "dataview/AbstractTool.h"
#include "dataview/Decoration.h"

#include <QCursor>
#include <QObject>
#include <QRect>

namespace Zorpa::DataView {

class PreviewRectTool : public QObject, public AbstractTool
{
    Q_OBJECT
public:
    explicit PreviewRectTool(QObject* parent = nullptr);
    ~PreviewRectTool() override;

    // Sets the rectangle (image pixels, half-open). An empty rectangle only
    // hides the frame; the same rectangle twice does nothing the second time.
    void SetRect(const IRect& r, bool showPreview = false);
    void SetRect(const QRect& r, bool showPreview = false)
    {
        SetRect(IRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()), showPreview);
    }
    const IRect& GetRect() const { return rect_; }
    void SetEnabled(bool enabled, bool forget = false);
    void SetActive(bool active, bool forget = false) { SetEnabled(active, forget); }
    bool IsEnabled() const { return enabled_; }
    void SetKeepInside(bool keep) { keepInside_ = keep; }
    void SetViewportIndex(int index) { viewportIndex_ = index == 1 ? 1 : 0; }
    int DragMode() const { return dragMode_; }

    // Places a decoration in a viewport at a scale: the rectangle's corner at
    // its image position.
    void PlaceDecoration(GPU::FastViewport* viewport, GPU::Decoration& decoration, const DPoint& scale);
    void UpdatePlacement();

    const GPU::Decoration& Frame() const { return frame_; }
    const GPU::Decoration& NavFrame() const { return navFrame_; }

    // The 16 points of the corner marks of a w x h rectangle.
    static void CornerMarks(int w, int h, DPoint out[16]);

    // --- tool interface
    void Attach(ImageWindow* window) override;
    void Detach() override;
    void SetNavigator(Navigator* navigator) override;
    void ClearNavigator() override;
    int GetViewportMask() const override { return viewportIndex_ == 1 ? 2 : 1; }
    void UpdateCursor(CursorState state) override;
    void OnViewNotification() override { UpdatePlacement(); }
    void OnActiveViewportChanged(int index) override;
    void OnImageZoomed(double) override { UpdatePlacement(); }
    void OnViewportMoved(const DPoint&) override { UpdatePlacement(); }
    void OnViewportSized(const ISize&) override { UpdatePlacement(); }
    void OnNavigatorSized(const ISize& size) override;
    void OnMousePress(ToolEvent& e) override;
    void OnMouseRelease(ToolEvent& e) override;
    void OnMouseDblClick(ToolEvent& e) override;
    void OnMouseMove(ToolEvent& e) override;

signals:
    void effectRectChanged(const QRect& rect);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    GPU::FastViewport* toolViewport() const;
    GPU::FastViewport* navViewport() const;
    // The tool's viewport when every mouse handler may run, else null.
    GPU::FastViewport* readyViewport() const;
    void setArea(GPU::Decoration& d, bool marks);
    DPoint navScale() const;
    void dragTo(const IPoint& p);
    void announce();
    void stopScroll();

    bool enabled_ = true;
    QCursor cursor_;
    GPU::Decoration frame_;
    GPU::Decoration navFrame_;
    bool pressed_ = false;
    int dragMode_ = 0;
    IPoint pressPos_;
    IPoint pressPixel_;
    IRect rectAtPress_;
    IRect rect_;
    IRect emittedRect_;
    bool keepInside_ = true;
    int viewportIndex_ = 0;
};

} // namespace Zorpa::DataView
