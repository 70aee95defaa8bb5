// The binding of a workspace to an image window: the window shows the
// scene graph's output pyramid as its base image, the channel view and the
// selection overlay as items over it, the workspace's path overlay as two
// decorations (outline and anchor handles), and takes the document's guides
// and snapping rectangles into its guides model. The window's zoom, pan,
// size, base-image and colour-scheme signals go back to the workspace.
//
// Neither the window nor the workspace is owned; the binding must go before
// either. While bound, the scene graph validates on its work thread at the
// level the window's zoom needs, visible part first (the window repaints
// what each validation changed).
#pragma once

#include "dataview/ImageWindow.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QAction;

namespace Zorpa::GPU {
class Decoration;
class FastViewport;
} // namespace Zorpa::GPU

namespace Zorpa::DataView {

class ImageWindow;

class WorkSpaceWindow : public QObject, public Document::WorkSpaceView, public Document::FastViewportLink
{
    Q_OBJECT
public:
    // asyncValidation false keeps the workspace validating synchronously
    // (tools that grab one picture).
    WorkSpaceWindow(ImageWindow* window, Document::WorkSpace* workspace, bool asyncValidation = true);
    ~WorkSpaceWindow() override;
    WorkSpaceWindow(const WorkSpaceWindow&) = delete;
    WorkSpaceWindow& operator=(const WorkSpaceWindow&) = delete;

    ImageWindow* Window() const { return window_; }
    Document::WorkSpace* Workspace() const { return workspace_; }
    GPU::Decoration* OutlineDecoration() const { return outline_.get(); }
    GPU::Decoration* HandlesDecoration() const { return handles_.get(); }

    // Opens the blend panel of the working layer (the single active layer)
    // as a top-level window and starts its step; null when there is no
    // single working layer or no panel maker is installed. OK commits the
    // step, Cancel (or closing) reverts it.
    QWidget* OpenBlendPanel();
    // "Blending Options...": opens the blend panel; one of the window's
    // actions (for its menus), enabled while a single layer is the working
    // layer and no step is open.
    QAction* BlendOptionsAction() const { return blendAction_; }

    // --- WorkSpaceView
    void SetGuidesResolution(double x, double y) override;
    QPointF GuidesResolution() const override;
    void ClearGuideDecorations() override;
    void SetGuides(const std::vector<Document::GuideLine>& guides) override;
    std::vector<Document::GuideLine> Guides() const override;
    bool GuidesLocked() const override;
    void SetGuidesLocked(bool on) override;
    void SetSnapRectangles(const std::vector<QRectF>& rects) override;
    bool HasSnapRectangles() const override;
    QSize BaseImageSize() const override;
    ProjectiveMatrix ImageToView() const override;
    bool IsSourceConnected(const DataStorage::DataPyramid* pyramid) const override;
    void ConnectSource(DataStorage::DataPyramid* pyramid, int layer, float opacity) override;
    void SetSourceLayer(DataStorage::DataPyramid* pyramid, int layer) override;
    void SetSourceVisible(DataStorage::DataPyramid* pyramid, bool visible) override;
    void SetSourceChannels(DataStorage::DataPyramid* pyramid, int channelMask) override;
    QColor BackgroundColor() const override;
    void SetBackgroundColor(const QColor& c) override;
    Document::ViewCheckerboard Checkerboard() const override;
    void SetCheckerboard(const Document::ViewCheckerboard& c) override;
    bool BlockViewportSignals(bool block) override;
    void PathOverlayChanged() override;
    QWidget* ViewWindow() const override;
    void WorkSpaceClosing() override;

    // --- FastViewportLink: the scene graph composites the cache level of
    // the primary viewport's zoom, its visible part first.
    QRectF GetVisibleImageRect() const override;
    double GetImageZoom() const override;

private slots:
    void OnValidated();
    void UpdateActions();

private:
    GPU::FastViewport* viewport() const;
    void showOutput(bool fit);
    // Lets go of the window and the workspace (the window shows nothing).
    void release();

    QPointer<ImageWindow> window_;
    QPointer<Document::WorkSpace> workspace_;
    std::unique_ptr<GPU::Decoration> outline_;
    std::unique_ptr<GPU::Decoration> handles_;
    QAction* blendAction_ = nullptr;
    bool shownOnce_ = false;
    bool async_ = true;
};

// A second, navigator-like window of a workspace: it shows the composite
// (the scene graph's output pyramid) in its own viewport and its own zoom,
// and nothing else. Neither is owned; the binding must go before either.
class WorkSpaceSecondWindow : public QObject, public Document::WorkSpaceView
{
    Q_OBJECT
public:
    WorkSpaceSecondWindow(ImageWindow* window, Document::WorkSpace* workspace);
    ~WorkSpaceSecondWindow() override;
    WorkSpaceSecondWindow(const WorkSpaceSecondWindow&) = delete;
    WorkSpaceSecondWindow& operator=(const WorkSpaceSecondWindow&) = delete;

    void SetGuidesResolution(double, double) override {}
    void ClearGuideDecorations() override {}
    bool IsSourceConnected(const DataStorage::DataPyramid* pyramid) const override;
    void SetSourceVisible(DataStorage::DataPyramid* pyramid, bool visible) override;
    void WorkSpaceClosing() override;

private slots:
    void OnValidated();

private:
    void release();

    QPointer<ImageWindow> window_;
    QPointer<Document::WorkSpace> workspace_;
    bool shownOnce_ = false;
};

} // namespace Zorpa::DataView
