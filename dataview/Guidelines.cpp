/*
 * Keeps the guide lines, the snap indicator and the rulers of an image window in step with its
 * view. Guide lines and indicator are decorations of the primary viewport, the rulers and their
 * corner are widgets laid around the GPU widget. Watcher turns geometry and pointer events into
 * LayoutRulers and SetCursorPos, and the window's zoom, scroll, size and image signals all end in
 * Refresh. Setters store their value and then redraw what depends on it, through BuildGuideLines
 * for the lines and repaintRulers for the rulers. Without an image window there is no viewport,
 * and the drawing methods return early.
 */
#include "dataview/Guidelines.h"

#include "core/ProductInfo.h"
#include "dataview/Decoration.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/MouseInfoPanel.h"
#include "dataview/Rulers.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/GuideTool.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMouseEvent>

#include <cmath>

namespace Zorpa::DataView {

RulerStyle RulerStyle::Default()
{
    RulerStyle s;
    s.background = Style::StyleColor(49, QColor(Qt::white));
    s.ticks = Style::StyleColor(50, QColor(Qt::black));
    s.marker = Style::StyleColor(51, QColor(136, 136, 136));
    s.units = 0;
    return s;
}

// Follows the window's GPU widget (its geometry places the rulers, its
// pointer moves mark them) and the window's view changes (scroll, zoom,
// resize), which redraw the rulers and the guide lines.
class Guidelines::Watcher : public QObject
{
public:
    explicit Watcher(Guidelines* model) : model_(model) {}
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize: model_->LayoutRulers(); break;
        // The position is global, as the rulers are other widgets than the one that got the event.
        case QEvent::MouseMove: model_->SetCursorPos(static_cast<QMouseEvent*>(event)->globalPos()); break;
        case QEvent::Leave: model_->SetCursorPos(QPoint()); break;
        default: break;
        }
        // The base class returns false, so the GPU widget still receives every event that was
        // looked at here.
        return QObject::eventFilter(object, event);
    }

private:
    Guidelines* model_;
};

// The cast gives null for a window of another class; rulers are then created but stay hidden, and
// nothing is watched.
Guidelines::Guidelines(QWidget* window)
    : window_(window), imageWindow_(qobject_cast<ImageWindow*>(window)), style_(RulerStyle::Default())
{
    if (window_) {
        vRuler_ = new Ruler(Ruler::Vertical, this, window_);
        hRuler_ = new Ruler(Ruler::Horizontal, this, window_);
        corner_ = new CornerWidget(this, window_);
        vRuler_->SetWindow(imageWindow_);
        hRuler_->SetWindow(imageWindow_);
        corner_->SetWindow(imageWindow_);
        vRuler_->hide();
        hRuler_->hide();
        corner_->hide();
    }
    guidesDeco_ = std::make_unique<GPU::Decoration>();
    guidesDeco_->Reset(2, 1.0f, false, 2);
    // An empty line shape with id 1, which BuildGuideLines later fills through SetLinesPoints. The
    // indicator below is set up the same way.
    guidesDeco_->AddLines(nullptr, 0, true, 1);
    guidesDeco_->EndBuild();
    snapDeco_ = std::make_unique<GPU::Decoration>();
    snapDeco_->Reset(2, 1.0f, false, 3);
    snapDeco_->SetColor(QColor(255, 0, 255));
    snapDeco_->AddLines(nullptr, 0, true, 1);
    snapDeco_->EndBuild();
    if (GPU::FastViewport* v = primary()) {
        v->ConnectDecoration(guidesDeco_.get());
        v->ConnectDecoration(snapDeco_.get());
    }
    if (imageWindow_) {
        ownRulerTool_ = std::make_unique<PlainGuideTool>(true);
        watcher_ = std::make_unique<Watcher>(this);
        if (GPU::GPUWidget* gpu = imageWindow_->GetGPUWidget())
            gpu->installEventFilter(watcher_.get());
        auto redraw = [this] { Refresh(true, true); };
        // The watcher is the context object of these connections, so destroying it ends them
        // together with the event filter.
        QObject::connect(imageWindow_, &ImageWindow::ImageZoomed, watcher_.get(), redraw);
        QObject::connect(imageWindow_, &ImageWindow::ViewportMoved, watcher_.get(), redraw);
        QObject::connect(imageWindow_, &ImageWindow::ViewportSized, watcher_.get(), redraw);
        QObject::connect(imageWindow_, &ImageWindow::SetBaseImage, watcher_.get(), redraw);
    }
}

Guidelines::~Guidelines()
{
    // The viewport was handed plain pointers to decorations owned here, so they must be
    // disconnected before the members are destroyed.
    if (GPU::FastViewport* v = primary()) {
        if (v->IsConnected(guidesDeco_.get()))
            v->DisconnectDecoration(guidesDeco_.get());
        if (v->IsConnected(snapDeco_.get()))
            v->DisconnectDecoration(snapDeco_.get());
    }
    // Goes before the rulers so that no event or signal reaches this object while they are being
    // deleted.
    watcher_.reset();
    ownRulerTool_.reset();
    delete vRuler_.data();
    delete hRuler_.data();
    delete corner_.data();
    // The panel is a child of the window; a panel without window goes here.
    if (panel_ && !panel_->parent())
        delete panel_.data();
}

Guidelines* Guidelines::Of(const ImageWindow* window)
{
    // Null for a null window as well as for a window whose guide set is of another class.
    return window ? dynamic_cast<Guidelines*>(window->GetGuideSet()) : nullptr;
}

GPU::FastViewport* Guidelines::primary() const { return imageWindow_ ? imageWindow_->GetPrimaryViewport() : nullptr; }

SnapView Guidelines::CurrentView() const
{
    // A view source, when set, takes precedence over the window's own view.
    if (viewSource_)
        return viewSource_();
    return imageWindow_ ? imageWindow_->PrimarySnapView() : SnapView();
}

void Guidelines::SetGuides(const GuideList& guides)
{
    GuideSet::SetGuides(guides);
    // The base class call changes the stored guides; the drawn lines follow only with this
    // rebuild.
    BuildGuideLines();
}

void Guidelines::SetGuideLinesEnabled(bool enabled)
{
    if (enabled == IsGuideLinesEnabled())
        return;
    GuideSet::SetGuideLinesEnabled(enabled);
    BuildGuideLines();
}

void Guidelines::Reset(bool dropRectangle)
{
    // Dropped before the rebuild, because with guide lines enabled BuildGuideLines sets the
    // rectangle anew from the viewport. If the viewport is not shown, it stays dropped.
    if (dropRectangle)
        DropVisibleRect();
    BuildGuideLines();
}

void Guidelines::BuildGuideLines()
{
    GPU::FastViewport* v = primary();
    // A hidden viewport keeps its old lines until a later call finds it shown.
    if (!v || !v->IsShown())
        return;
    // With guide lines disabled the list stays empty, and passing it on below removes the lines
    // drawn before.
    points_.clear();
    if (IsGuideLinesEnabled()) {
        const ISize s = v->GetViewportSize();
        // The guide set learns the visible part of the image before the loop reads the guides' end
        // points.
        UpdateVisibleRect(v->ViewRectToImage(DRect(0, 0, s.w, s.h)));
        for (const Guideline& g : guides_) {
            if (g.IsInert())
                continue;
            const DPoint a = v->ImageToView(DPoint(g.x1, g.y1));
            const DPoint b = v->ImageToView(DPoint(g.x2, g.y2));
            // Skips a guide whose two ends fall on one view point. A difference in one axis is
            // enough to keep it, so a vertical guide with equal x passes.
            if (std::fabs(a.x - b.x) > 1e-6 || std::fabs(a.y - b.y) > 1e-6)
                points_ << a << b;
        }
    }
    guidesDeco_->BeginUpdate();
    guidesDeco_->SetShapeColor(1, guideColor_);
    guidesDeco_->SetShapeStipple(1, guideStipple_);
    guidesDeco_->SetLinesPoints(1, points_.constData(), points_.size());
    guidesDeco_->EndUpdate();
}

void Guidelines::SetGuidesShown(bool shown)
{
    if (shown == guidesShown_)
        return;
    guidesShown_ = shown;
    // Only visibility changes; the points go on being rebuilt while hidden, so showing the lines
    // again needs no rebuild.
    guidesDeco_->SetVisible(shown);
}

void Guidelines::SetGuideStyle(const QColor& color, int stipple)
{
    guideColor_ = color;
    guideStipple_ = stipple;
    BuildGuideLines();
}

// True means not locked, so the caller may go on. When locked, the modal message is shown first
// and false comes back after the user has closed it.
bool Guidelines::CheckLocked(QWidget* parent) const
{
    if (!locked_)
        return true;
    QMessageBox::critical(parent ? parent : window_, GetLocalizedProductName(),
                          QCoreApplication::translate("Guidelines", "Guidelines is locked"), QMessageBox::Ok);
    return false;
}

GuideTool* Guidelines::GetGuideTool() const
{
    // A tool that was set replaces the window's own one completely: if it is not editable the
    // result is null, with no fallback to the own tool. Hidden guides give null too, so callers
    // must test the result.
    GuideTool* tool = guideTool_ ? guideTool_ : ownRulerTool_.get();
    return (guidesShown_ && tool && tool->IsEditable()) ? tool : nullptr;
}

void Guidelines::ShowSnapIndicator(const SnapOutcome& outcome)
{
    GPU::FastViewport* v = primary();
    if (!v)
        return;
    // The zoom goes into the segments, which come back in image coordinates and are mapped to the
    // view as it is at this moment. The indicator stays visible until HideSnapIndicator.
    const QVector<GuidePoint> seg = IndicatorSegments(outcome, v->GetImageZoom());
    QVector<DPoint> pts;
    pts.reserve(seg.size());
    for (const GuidePoint& p : seg)
        pts << v->ImageToView(p);
    snapDeco_->BeginUpdate();
    snapDeco_->SetLinesPoints(1, pts.constData(), pts.size());
    snapDeco_->SetVisible(true);
    snapDeco_->EndUpdate();
}

void Guidelines::HideSnapIndicator() { snapDeco_->SetVisible(false); }

void Guidelines::repaintRulers(bool redraw)
{
    // Either ruler may be null, since none is created without a window. The last pointer position
    // is handed over again along with the redraw.
    for (Ruler* r : {vRuler_.data(), hRuler_.data()})
        if (r) {
            if (redraw)
                r->MarkDirty();
            r->SetCursorPos(cursorPos_);
        }
    if (corner_)
        corner_->update();
}

void Guidelines::SetOrigin(int x, int y)
{
    if (origin_ == QPoint(x, y))
        return;
    origin_ = QPoint(x, y);
    repaintRulers(true);
}

void Guidelines::SetResolution(const GuidePoint& r)
{
    // An exact comparison: even a tiny change of resolution redraws the rulers.
    if (r.x == resolution_.x && r.y == resolution_.y)
        return;
    resolution_ = r;
    repaintRulers(true);
}

void Guidelines::SetRulerStyle(const RulerStyle& style)
{
    if (style == style_)
        return;
    style_ = style;
    repaintRulers(true);
}

// Truncated to whole pixels: scale 1.5 gives 19.5, so 19.
int Guidelines::RulerThickness() { return int(std::trunc(13 * Style::CurrentStyleScale())); }

void Guidelines::ShowRulers(bool shown)
{
    if (shown == rulersShown_)
        return;
    rulersShown_ = shown;
    // The layout is told the thickness first, to make room around the view. If the GPU widget then
    // moves or is resized, Watcher calls LayoutRulers again with the new geometry.
    if (imageWindow_ && imageWindow_->GetLayout())
        imageWindow_->GetLayout()->SetRulerThickness(shown ? RulerThickness() : 0);
    LayoutRulers();
}

void Guidelines::LayoutRulers()
{
    if (!vRuler_ || !hRuler_ || !corner_)
        return;
    GPU::GPUWidget* gpu = imageWindow_ ? imageWindow_->GetGPUWidget() : nullptr;
    // This path also skips BuildGuideLines; with hidden rulers the guide lines follow the view
    // through the window's signals.
    if (!rulersShown_ || !gpu) {
        vRuler_->hide();
        hRuler_->hide();
        corner_->hide();
        return;
    }
    const int t = RulerThickness();
    const QRect g = gpu->geometry();
    // The rulers lie outside the GPU widget, to its left and above it. For a widget at (20, 20) of
    // 800 x 600 and t = 13 the corner is at (7, 7), the horizontal ruler at (20, 7) with width 800
    // and the vertical one at (7, 20) with height 600.
    corner_->setGeometry(g.x() - t, g.y() - t, t, t);
    hRuler_->setGeometry(g.x(), g.y() - t, g.width(), t);
    vRuler_->setGeometry(g.x() - t, g.y(), t, g.height());
    for (QWidget* w : {static_cast<QWidget*>(vRuler_.data()), static_cast<QWidget*>(hRuler_.data()),
                       static_cast<QWidget*>(corner_.data())}) {
        w->show();
        w->raise();
    }
    repaintRulers(true);
    BuildGuideLines();
}

void Guidelines::SetCursorPos(const QPoint& global)
{
    // Stored even while the rulers are hidden, so that repaintRulers can pass it on when they are
    // shown.
    cursorPos_ = global;
    for (Ruler* r : {vRuler_.data(), hRuler_.data()})
        if (r && r->isVisible())
            r->SetCursorPos(global);
}

void Guidelines::Refresh(bool rulers, bool guides)
{
    if (rulers)
        repaintRulers(true);
    if (guides)
        BuildGuideLines();
}

void Guidelines::RetranslateRulers()
{
    for (Ruler* r : {vRuler_.data(), hRuler_.data()})
        if (r)
            r->RetitleUnits();
}

Ruler* Guidelines::HorizontalRuler() const { return hRuler_; }

Ruler* Guidelines::VerticalRuler() const { return vRuler_; }

CornerWidget* Guidelines::Corner() const { return corner_; }

MouseInfoPanel* Guidelines::GetMouseInfoPanel(bool create)
{
    // Built on first demand. With create false the result may be null, so such callers must test
    // it.
    if (!panel_ && create) {
        panel_ = new MouseInfoPanel(window_, this);
        // Without an image window the panel gets no view widget.
        if (imageWindow_)
            panel_->SetViewWidget(imageWindow_->GetGPUWidget());
    }
    return panel_;
}

} // namespace Zorpa::DataView
