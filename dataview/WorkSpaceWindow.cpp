/*
 * Connects image windows to a workspace, whose scene graph produces the output pyramid they show.
 * The main class passes window signals on to the workspace, answers its calls about guides,
 * sources and backdrop through the primary viewport, and rebuilds two decorations from its path
 * overlay. Each validation of the scene graph leads to OnValidated, which sets the image again
 * only if the pyramid or its size changed, then announces the new pixels. The constructors make
 * the connections and release() undoes them, from the destructor or from WorkSpaceClosing. The
 * second class shows the same output in another window, without guides or overlay.
 */
#include "dataview/WorkSpaceWindow.h"

#include "dataview/Decoration.h"
#include "dataview/FastViewport.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "datastorage/DataPyramid.h"
#include "document/LayerCombiner.h"
#include "document/PropertyPanel.h"
#include "document/SceneGraph.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace Zorpa::DataView {

using Document::WorkSpace;

namespace {

// The translation sits in dx and dy and goes into the third row: a shift by (10, 20) passes 10 and
// 20 as the seventh and eighth values. ImageToView copies the other way in the same order.
DAffineTransform ToAffine(const ProjectiveMatrix& m)
{
    return DAffineTransform(m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.dx, m.dy, m.m33);
}

} // namespace

WorkSpaceWindow::WorkSpaceWindow(ImageWindow* window, WorkSpace* workspace, bool asyncValidation)
    : window_(window), workspace_(workspace), outline_(std::make_unique<GPU::Decoration>()),
      handles_(std::make_unique<GPU::Decoration>()), async_(asyncValidation)
{
    // Outline over the guides (layer 2), handles over the outline.
    outline_->Reset(2, 1.0f, false, 5);
    // Ending the build at once leaves a finished, empty decoration that can be connected below;
    // PathOverlayChanged fills it later.
    outline_->EndBuild();
    handles_->Reset(2, 1.0f, false, 6);
    handles_->EndBuild();
    // The decorations exist even on this early return, but nothing has been connected yet.
    if (!window_ || !workspace_)
        return;
    blendAction_ = new QAction(tr("Blending Options..."), window_);
    connect(blendAction_, &QAction::triggered, this, [this] { OpenBlendPanel(); });
    window_->addAction(blendAction_);
    connect(workspace_, &WorkSpace::WorkSpaceChanges, this, &WorkSpaceWindow::UpdateActions);
    connect(workspace_, &WorkSpace::WorkSpaceBusyChanged, this, &WorkSpaceWindow::UpdateActions);
    Document::Detail::cSceneGraph* sg = workspace_->SceneGraph();
    // The graph is told in both modes whether validation is asynchronous, but it gets this object
    // as its viewport only in the asynchronous one.
    sg->SetViewportAttached(async_);
    if (async_)
        sg->SetViewport(this);
    connect(sg, &Document::Detail::cSceneGraph::Validated, this, &WorkSpaceWindow::OnValidated);
    // The workspace is the receiver or context of these window connections, including the lambdas,
    // so release() can drop them all with a single disconnect between the two objects.
    connect(window_, &ImageWindow::SetBaseImage, workspace_, &WorkSpace::ImageWindowSetBaseImage);
    connect(window_, &ImageWindow::ImageZoomed, workspace_, &WorkSpace::ImageWindowZoomed);
    connect(window_, &ImageWindow::ViewportMoved, workspace_, [ws = workspace_] {
        if (ws)
            ws->ImageWindowMoved();
    });
    connect(window_, &ImageWindow::ViewportSized, workspace_, [ws = workspace_] {
        if (ws)
            ws->ImageWindowSized();
    });
    connect(window_, &ImageWindow::EffectSchemeChanged, workspace_, &WorkSpace::ImageWindowEffectSchemeChanged);
    if (GPU::FastViewport* v = viewport()) {
        v->ConnectDecoration(outline_.get());
        v->ConnectDecoration(handles_.get());
    }
    // If the output has no levels yet, this shows nothing and leaves shownOnce_ false, so the
    // first validation does the fitting instead.
    showOutput(true);
    // The overlay keeps its transform only for decorations a view draws.
    workspace_->Overlay().Outline().SetConnected(true);
    workspace_->Overlay().Handles().SetConnected(true);
    workspace_->ConnectView(this);
    // Sets the action's first state, since no workspace signal may have arrived yet.
    UpdateActions();
}

WorkSpaceWindow::~WorkSpaceWindow() { release(); }

void WorkSpaceWindow::WorkSpaceClosing() { release(); }

// Undoes the constructor. Both pointers are null at the end, so a second call, such as the
// destructor after WorkSpaceClosing, finds nothing to do.
void WorkSpaceWindow::release()
{
    if (workspace_) {
        // Clears the binding only while it is still this object, so a view bound later keeps its
        // place.
        if (workspace_->View() == this)
            workspace_->BindView(nullptr);
        workspace_->Overlay().Outline().SetConnected(false);
        workspace_->Overlay().Handles().SetConnected(false);
        Document::Detail::cSceneGraph* sg = workspace_->SceneGraph();
        // A running job is waited for before the graph loses its viewport and before the
        // decorations can be destroyed.
        sg->WaitForJob();
        if (sg->Viewport() == this)
            sg->SetViewport(nullptr);
        sg->SetViewportAttached(false);
        disconnect(sg, nullptr, this, nullptr);
        disconnect(workspace_, nullptr, this, nullptr);
    }
    if (window_) {
        // The window owns the action as its parent but may outlive this object, so the action is
        // deleted here; QAction's destructor also takes it off the window.
        delete blendAction_;
        blendAction_ = nullptr;
        if (workspace_)
            disconnect(window_, nullptr, workspace_, nullptr);
        if (GPU::FastViewport* v = viewport()) {
            v->DisconnectDecoration(outline_.get());
            v->DisconnectDecoration(handles_.get());
            // Channel view and selection overlay belong to the scene graph.
            for (int i = v->ItemCount() - 1; i >= 0; --i) {
                // The loop runs from the end because disconnecting a source can shorten the list:
                // with three items, removing index 2 leaves 0 and 1 valid. Decoration proxies have
                // no source and are skipped, and the base pyramid is left to SetImage below.
                DataStorage::DataPyramid* p = v->Item(i)->GetSource();
                if (p && p != v->GetBasePyramid())
                    v->DisconnectSource(p);
            }
        }
        // Makes the window let go of the output pyramid, which belongs to the workspace's scene
        // graph. The signals were disconnected first, so the workspace hears nothing of this
        // change.
        window_->SetImage(nullptr);
    }
    window_ = nullptr;
    workspace_ = nullptr;
}

// Looked up on each call and not stored, so the callers test for null each time, also after
// release().
GPU::FastViewport* WorkSpaceWindow::viewport() const { return window_ ? window_->GetPrimaryViewport() : nullptr; }

void WorkSpaceWindow::showOutput(bool fit)
{
    if (!window_ || !workspace_)
        return;
    DataStorage::DataPyramid* output = &workspace_->SceneGraph()->Output();
    if (output->NumLevels() == 0)
        return;
    // The size is compared as well as the address, because the graph can refill the same pyramid
    // at another size.
    if (window_->GetImage() != output ||
        window_->GetImageSize() != ISize(output->Size().width(), output->Size().height())) {
        // The first successful call fits the image whatever the caller asked. Later, if validation
        // turns an 800 x 600 output into 900 x 600, the image is set again without a fit.
        window_->SetImage(output, fit || !shownOnce_);
        shownOnce_ = true;
    }
}

void WorkSpaceWindow::OnValidated()
{
    if (!window_ || !workspace_)
        return;
    showOutput(false);
    // Sent after showOutput, so the window already holds the right image when the update arrives.
    // It is needed even when the image was not set again, as the pixels may have changed in place.
    workspace_->SceneGraph()->Output().EmitUpdated();
}

void WorkSpaceWindow::UpdateActions()
{
    if (!blendAction_)
        return;
    // These conditions match the ones OpenBlendPanel checks, so keep the two in step.
    blendAction_->setEnabled(workspace_ && workspace_->Document() && !workspace_->InTransaction() &&
                             workspace_->Active().ids.size() == 1 && Document::LayerCombiner::GetPanelFactory());
}

QWidget* WorkSpaceWindow::OpenBlendPanel()
{
    // Checked again here because the method can be called without going through the action.
    if (!workspace_ || !workspace_->Document() || workspace_->InTransaction())
        return nullptr;
    const Document::ActiveLayers& active = workspace_->Active();
    if (active.ids.size() != 1)
        return nullptr;
    Document::Layer* layer = workspace_->Document()->FindLayer(active.ids[0]).get();
    const Document::LayerCombiner::PanelFactory factory = Document::LayerCombiner::GetPanelFactory();
    if (!layer || !factory)
        return nullptr;
    Document::BaseAutomationUI* panel = factory(layer);
    if (!panel)
        return nullptr;
    auto* dialog = new QDialog(window_ ? window_->window() : nullptr);
    // The dialog is not modal and deletes itself on closing, so a caller must not keep the
    // returned pointer beyond that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Blending Options"));
    auto* box = new QVBoxLayout(dialog);
    box->setContentsMargins(4, 4, 4, 4);
    // Adding the panel to the layout makes it a child of the dialog, so it is deleted with it.
    box->addWidget(panel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The step ends exactly once, whichever way the dialog closes.
    connect(dialog, &QDialog::finished, panel, [panel](int result) {
        // OK gives QDialog::Accepted and passes true; Cancel, Escape and the window's close button
        // give Rejected and pass false. The direct call runs while the panel still exists.
        QMetaObject::invokeMethod(panel, "accept", Qt::DirectConnection, Q_ARG(bool, result == QDialog::Accepted));
    });
    // Called by name, so the compiler does not check it: "start" and "accept" must stay invokable
    // with exactly these argument types. The finished handler is already connected, so a step
    // started here can be ended.
    QMetaObject::invokeMethod(panel, "start", Qt::DirectConnection,
                              Q_ARG(Zorpa::Document::WorkSpace*, workspace_.data()));
    dialog->show();
    return dialog;
}

QWidget* WorkSpaceWindow::ViewWindow() const { return window_.data(); }

QRectF WorkSpaceWindow::GetVisibleImageRect() const
{
    GPU::FastViewport* v = viewport();
    if (!v)
        return QRectF();
    const DRect r = v->GetVisibleImageRect(true);
    // Built from two corners, not from a position and size: x1 = 10 and x2 = 50 give a width of
    // 40.
    return QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2));
}

double WorkSpaceWindow::GetImageZoom() const
{
    GPU::FastViewport* v = viewport();
    // Without a viewport the zoom reads as 1, which callers can still divide by.
    return v ? v->GetImageZoom() : 1.0;
}

// ---- guides and snapping ----------------------------------------------------------

void WorkSpaceWindow::SetGuidesResolution(double x, double y)
{
    if (auto* g = window_ ? Guidelines::Of(window_) : nullptr)
        g->SetResolution(GuidePoint(x, y));
}

QPointF WorkSpaceWindow::GuidesResolution() const
{
    if (auto* g = window_ ? Guidelines::Of(window_) : nullptr)
        return QPointF(g->GetResolution().x, g->GetResolution().y);
    return QPointF();
}

void WorkSpaceWindow::ClearGuideDecorations()
{
    // Clearing means setting an empty list; snap rectangles are set through a separate call.
    if (GuideSet* g = window_ ? window_->GetGuideSet() : nullptr)
        g->SetGuides(GuideList());
}

void WorkSpaceWindow::SetGuides(const std::vector<Document::GuideLine>& guides)
{
    GuideSet* g = window_ ? window_->GetGuideSet() : nullptr;
    if (!g)
        return;
    GuideList list;
    list.reserve(int(guides.size()));
    for (const Document::GuideLine& d : guides) {
        Guideline line;
        line.x = d.x;
        line.y = d.y;
        line.angle = d.angle;
        list.push_back(line);
    }
    // The whole list goes over in one call, replacing the former guides and not adding to them.
    g->SetGuides(list);
}

std::vector<Document::GuideLine> WorkSpaceWindow::Guides() const
{
    std::vector<Document::GuideLine> out;
    if (GuideSet* g = window_ ? window_->GetGuideSet() : nullptr)
        for (const Guideline& line : g->GetGuides())
            out.push_back(Document::GuideLine{line.x, line.y, line.angle});
    return out;
}

bool WorkSpaceWindow::GuidesLocked() const
{
    auto* g = window_ ? Guidelines::Of(window_) : nullptr;
    return g && g->IsLocked();
}

void WorkSpaceWindow::SetGuidesLocked(bool on)
{
    if (auto* g = window_ ? Guidelines::Of(window_) : nullptr)
        g->SetLocked(on);
}

void WorkSpaceWindow::SetSnapRectangles(const std::vector<QRectF>& rects)
{
    GuideSet* g = window_ ? window_->GetGuideSet() : nullptr;
    if (!g)
        return;
    QVector<GuideRect> list;
    list.reserve(int(rects.size()));
    // QRectF::right() is left plus width, so left 10 and width 40 give edges 10 and 50, without
    // the one-pixel difference of the integer QRect.
    for (const QRectF& r : rects)
        list.push_back(GuideRect(r.left(), r.top(), r.right(), r.bottom()));
    g->SetSnapRects(list);
}

bool WorkSpaceWindow::HasSnapRectangles() const
{
    GuideSet* g = window_ ? window_->GetGuideSet() : nullptr;
    return g && !g->SnapRects().isEmpty();
}

// ---- the viewport -------------------------------------------------------------------

QSize WorkSpaceWindow::BaseImageSize() const
{
    GPU::FastViewport* v = viewport();
    // An invalid QSize tells the caller there is no base image.
    if (!v || !v->HasBaseImage())
        return QSize();
    const ISize s = v->GetBaseImageSize();
    return QSize(s.w, s.h);
}

ProjectiveMatrix WorkSpaceWindow::ImageToView() const
{
    GPU::FastViewport* v = viewport();
    if (!v)
        return ProjectiveMatrix();
    const DAffineTransform t = v->GetTransform();
    return ProjectiveMatrix(t.m00, t.m01, t.m02, t.m10, t.m11, t.m12, t.m20, t.m21, t.m22);
}

bool WorkSpaceWindow::IsSourceConnected(const DataStorage::DataPyramid* pyramid) const
{
    GPU::FastViewport* v = viewport();
    return v && pyramid && v->IsConnected(pyramid);
}

void WorkSpaceWindow::ConnectSource(DataStorage::DataPyramid* pyramid, int layer, float opacity)
{
    if (GPU::FastViewport* v = viewport())
        v->ConnectSource(pyramid, DPoint(), layer, opacity);
}

void WorkSpaceWindow::SetSourceLayer(DataStorage::DataPyramid* pyramid, int layer)
{
    if (GPU::FastViewport* v = viewport())
        v->SetItemLayer(pyramid, layer);
}

void WorkSpaceWindow::SetSourceVisible(DataStorage::DataPyramid* pyramid, bool visible)
{
    if (GPU::FastViewport* v = viewport())
        v->SetItemVisible(pyramid, visible);
}

void WorkSpaceWindow::SetSourceChannels(DataStorage::DataPyramid* pyramid, int channelMask)
{
    if (GPU::FastViewport* v = viewport())
        v->SetChannelMask(pyramid, channelMask);
}

QColor WorkSpaceWindow::BackgroundColor() const
{
    GPU::FastViewport* v = viewport();
    return v ? v->GetBackgroundColor() : QColor();
}

void WorkSpaceWindow::SetBackgroundColor(const QColor& c)
{
    if (GPU::FastViewport* v = viewport())
        v->SetBackgroundColor(c);
}

Document::ViewCheckerboard WorkSpaceWindow::Checkerboard() const
{
    Document::ViewCheckerboard c;
    if (GPU::FastViewport* v = viewport())
        v->GetCheckerboard(c.a, c.b, c.cell);
    return c;
}

void WorkSpaceWindow::SetCheckerboard(const Document::ViewCheckerboard& c)
{
    if (GPU::FastViewport* v = viewport())
        v->SetCheckerboard(c.a, c.b, c.cell);
}

bool WorkSpaceWindow::BlockViewportSignals(bool block)
{
    GPU::FastViewport* v = viewport();
    // Returns the previous blocking state, as QObject does, so a caller can block, work, and then
    // pass the result back to restore it.
    return v ? v->blockSignals(block) : false;
}

// ---- the path overlay -------------------------------------------------------------

void WorkSpaceWindow::PathOverlayChanged()
{
    if (!workspace_)
        return;
    const Document::PathOverlay& overlay = workspace_->Overlay();
    // The outline: the path set in its own coordinates, placed by the
    // overlay's transform (image placement times image-to-view).
    const Document::OverlayDecoration& o = overlay.Outline();
    const Document::OverlayDecoration& h = overlay.Handles();
    // A reset drops a decoration's connection: rebuild both unconnected.
    GPU::FastViewport* v = viewport();
    if (v) {
        // Both come off the view before the rebuild and go back on after it, so the viewport does
        // not hold them half built.
        v->DisconnectDecoration(outline_.get());
        v->DisconnectDecoration(handles_.get());
    }
    outline_->Reset(2, 1.0f, true, 5);
    // An overlay without a valid colour of its own falls back to the shared overlay colour.
    outline_->SetColor(o.Color().isValid() ? o.Color() : Document::PathOverlay::OverlayColor());
    outline_->SetLineWidth(o.width);
    outline_->SetSmooth(o.antialias);
    if (overlay.Paths())
        outline_->AddPath(overlay.Paths(), true, 1);
    outline_->EndBuild();
    outline_->SetTransform(ToAffine(o.Transform()));
    // Without a path set the outline is empty, so it is hidden even if the overlay asks for it.
    outline_->SetVisible(o.Visible() && bool(overlay.Paths()));
    // The handles: rectangles already in view pixels.
    handles_->Reset(2, 1.0f, true, 6);
    int drawn = 0;
    for (const auto& [id, shape] : h.Shapes()) {
        // Only rectangles with ordered corners are drawn. x1 = 5 with x2 = 4 is skipped, while x1
        // = x2 = 5 passes.
        if (shape.kind != Document::OverlayShape::kRect || shape.x2 < shape.x1 || shape.y2 < shape.y1)
            continue;
        // Set before each area, so that every handle is added with its own colour.
        handles_->SetColor(shape.color);
        handles_->AddArea(shape.x1, shape.y1, shape.x2, shape.y2, shape.filled, true, id);
        ++drawn;
    }
    handles_->EndBuild();
    // The count covers only accepted shapes, so an overlay whose shapes were all skipped hides the
    // decoration.
    handles_->SetVisible(h.Visible() && drawn > 0);
    if (v) {
        v->ConnectDecoration(outline_.get());
        v->ConnectDecoration(handles_.get());
    }
}

// ---- the second window ----------------------------------------------------------

WorkSpaceSecondWindow::WorkSpaceSecondWindow(ImageWindow* window, WorkSpace* workspace)
    : window_(window), workspace_(workspace)
{
    if (!window_ || !workspace_)
        return;
    connect(workspace_->SceneGraph(), &Document::Detail::cSceneGraph::Validated, this,
            &WorkSpaceSecondWindow::OnValidated);
    workspace_->BindSecondView(this);
    // Shows the present output at once instead of waiting for the next validation; an output
    // without levels is left for that validation.
    OnValidated();
}

WorkSpaceSecondWindow::~WorkSpaceSecondWindow() { release(); }

void WorkSpaceSecondWindow::WorkSpaceClosing() { release(); }

void WorkSpaceSecondWindow::release()
{
    if (workspace_) {
        // As in the main window, a second view bound in the meantime is not cleared.
        if (workspace_->SecondView() == this)
            workspace_->BindSecondView(nullptr);
        disconnect(workspace_->SceneGraph(), nullptr, this, nullptr);
        // The image is cleared only if it is still this workspace's output, so another image set
        // in the window since then stays.
        if (window_ && window_->GetImage() == &workspace_->SceneGraph()->Output())
            window_->SetImage(nullptr);
    }
    window_ = nullptr;
    workspace_ = nullptr;
}

void WorkSpaceSecondWindow::OnValidated()
{
    if (!window_ || !workspace_)
        return;
    DataStorage::DataPyramid* output = &workspace_->SceneGraph()->Output();
    if (output->NumLevels() == 0)
        return;
    const QSize size = output->Size();
    if (window_->GetImage() != output || window_->GetImageSize() != ISize(size.width(), size.height())) {
        // Fits only the first time, so a later change of size does not ask for a fit again.
        window_->SetImage(output, !shownOnce_);
        shownOnce_ = true;
    }
    output->EmitUpdated();
}

bool WorkSpaceSecondWindow::IsSourceConnected(const DataStorage::DataPyramid* pyramid) const
{
    GPU::FastViewport* v = window_ ? window_->GetPrimaryViewport() : nullptr;
    // A missing viewport or a null pyramid counts as not connected.
    return v && pyramid && v->IsConnected(pyramid);
}

void WorkSpaceSecondWindow::SetSourceVisible(DataStorage::DataPyramid* pyramid, bool visible)
{
    if (GPU::FastViewport* v = window_ ? window_->GetPrimaryViewport() : nullptr)
        v->SetItemVisible(pyramid, visible);
}

} // namespace Zorpa::DataView
