/*
 * Connects a viewport pair, its scroll bars, zoom box, guides, navigator, filter and tools into
 * one image view. An application-wide event filter receives input, and routeGpuEvent turns the
 * events of the GPU widget into ToolEvents for the temporary tool if one is active, otherwise for
 * the set tool, with keys also reaching the filter. View changes come back as signals of the
 * MultiViewport, which refresh the scroll bars, inform tools and filter and restart one deferred
 * timer. While a temporary tool runs, the held and suppressed key and button sets record what the
 * set tool missed, so it later sees matching presses and releases. A null multi_ marks a window
 * under destruction, which many methods test first.
 */
#include "dataview/ImageWindow.h"

#include "core/ZorpaApplication.h"
#include "dataview/DvLog.h"
#include "dataview/FastViewport.h"
#include "dataview/Guidelines.h"
#include "dataview/tools/MoveTool.h"
#include "dataview/ImageWindowFilter.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/MultiViewport.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "core/Zoom.h"
#include "gui/ZorpaSpinBox.h"
#include "gui/styles/Palette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabletEvent>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <initializer_list>

namespace Zorpa::DataView {

using GPU::FastViewport;

namespace {

// Milliseconds of one process-wide clock: the timestamps handed to tools.
qint64 processClock()
{
    // The clock starts at the first call, so a value says nothing about the time of day. Its
    // values are good for differences, such as the age of a pen sample in MatchPenSample.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

int nearest(double v) { return RoundHalfAwayClamped(v); }

// The window's own hand tool: a left drag moves the view with the pointer.
class HandTool : public AbstractTool
{
public:
    void UpdateCursor(CursorState state) override
    {
        if (!window_ || !window_->GetGPUWidget())
            return;
        if (state == CursorState::Left)
            window_->GetGPUWidget()->RestoreCursor();
        else
            window_->GetGPUWidget()->setCursor(dragging_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    }
    int GetViewportMask() const override { return 3; }
    void OnMousePress(ToolEvent& e) override
    {
        if (!window_ || e.button != Qt::LeftButton)
            return;
        dragging_ = true;
        last_ = e.pos;
        UpdateCursor(CursorState::Activated);
        e.handled = true;
    }
    void OnMouseMove(ToolEvent& e) override
    {
        if (!window_ || !dragging_ || !(e.buttons & Qt::LeftButton))
            return;
        const DPoint s = window_->GetImageScale();
        const DPoint p = window_->GetImagePivot();
        window_->SetImagePivot(DPoint(p.x - (e.pos.x - last_.x) / s.x, p.y - (e.pos.y - last_.y) / s.y), true);
        last_ = e.pos;
        e.handled = true;
    }
    void OnMouseRelease(ToolEvent& e) override
    {
        if (e.button != Qt::LeftButton || !dragging_)
            return;
        dragging_ = false;
        UpdateCursor(CursorState::Activated);
        e.handled = true;
    }
    void Detach() override
    {
        dragging_ = false;
        AbstractTool::Detach();
    }

private:
    bool dragging_ = false;
    IPoint last_;
};

} // namespace

// The viewports and the layout have to exist before UpdateScrolls and the connections below, which
// dereference them. The second viewport is not made here; SetSplitMode creates it when a mode
// first needs it.
ImageWindow::ImageWindow(QWidget* parent) : QFrame(parent), handTool_(std::make_unique<MoveTool>())
{
    setObjectName(QStringLiteral("ImageWindow"));
    gpu_ = new GPU::GPUWidget(this);
    gpu_->setObjectName(QStringLiteral("ImageWindowGPU"));
    // Made without a parent, unlike gpu_, which is handed this window; the destructor therefore
    // deletes multi_ itself.
    multi_ = new MultiViewport();
    multi_->setObjectName(QStringLiteral("ImageWindowMuliViewport"));
    multi_->SetDeferredReceiver(this);
    multi_->SetGPUWidget(gpu_);
    auto* master = new FastViewport();
    master->setObjectName(QStringLiteral("ImageWindowMasterViewport"));
    master->show();
    multi_->SetViewport(0, master);
    layout_ = new ImageWindowLayout(this, multi_);
    guides_ = std::make_unique<Guidelines>(this);

    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    // Focus given to the window lands on gpu_. Key events then arrive there, which is where
    // routeGpuEvent expects them.
    setFocusProxy(gpu_);
    gpu_->setMouseTracking(true);
    gpu_->setFocus(Qt::OtherFocusReason);

    UpdateScrolls();
    connect(gpu_, &GPU::GPUWidget::ResizeGPU, this, &ImageWindow::OnResizeGPU);
    connect(layout_->HorizontalScrollBar(), &QScrollBar::valueChanged, this, &ImageWindow::UpdateViewportX);
    connect(layout_->VerticalScrollBar(), &QScrollBar::valueChanged, this, &ImageWindow::UpdateViewportY);
    // Press and release bracket a slider drag: in between, UpdateViewportX and UpdateViewportY
    // start no deferred update of their own.
    for (QScrollBar* b : {layout_->HorizontalScrollBar(), layout_->VerticalScrollBar()}) {
        connect(b, &QScrollBar::sliderPressed, this, &ImageWindow::BeginDragScrolls);
        connect(b, &QScrollBar::sliderReleased, this, &ImageWindow::EndDragScrolls);
    }
    connect(multi_, &MultiViewport::SetBaseImage, this, &ImageWindow::OnSetBaseImage);
    connect(multi_, &MultiViewport::ImageZoomed, this, &ImageWindow::OnImageZoomed);
    connect(multi_, &MultiViewport::ViewportSized, this, &ImageWindow::OnViewportSized);
    connect(multi_, &MultiViewport::ViewportMoved, this, &ImageWindow::OnViewportMoved);
    connect(multi_, &MultiViewport::EffectSchemeChanged, this, &ImageWindow::EffectSchemeChanged);
    connect(multi_, &MultiViewport::DividerRatioChanged, this, &ImageWindow::DividerRatioChanged);
    connect(layout_->ZoomBox(), &QDoubleSpinBox::editingFinished, this, &ImageWindow::OnZoomBoxChanged);
    // The true asks onTabClicked to inform tool, filter and listeners as well as switch the view.
    connect(layout_->TabGroup(), &QButtonGroup::idClicked, this, [this](int id) { onTabClicked(id, true); });
    layout_->ZoomBox()->setProperty("GlobalSliderModeDisable", true);
    auto* buster = new ::SpinBoxBuster(this);
    buster->attach(layout_->ZoomBox(), [this](int steps) { OnZoomBoxStep(steps); });
    if (qApp) {
        // Installed on the application rather than on gpu_, because popups, tool windows, menu
        // bars and the navigator have to be watched too. In return, eventFilter runs for a great
        // many foreign objects and has to sort them out quickly.
        qApp->installEventFilter(this);
        if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance())) {
            connect(app, &ZorpaApplication::styleChanged, this, &ImageWindow::OnStyleChange);
            connect(app, &ZorpaApplication::languageChanged, this, &ImageWindow::Retranslate);
        }
    }
}

// Teardown runs from the outside in: first connections and timer, then tools, navigator and
// pictures, and the viewports last. Tools and the navigator can thus still reach the viewports
// while they are being released.
ImageWindow::~ImageWindow()
{
    if (gpu_)
        disconnect(gpu_, nullptr, this, nullptr);
    // ~QWidget hides the window and moves the focus, and the zoom box then
    // finishes its editing: nothing of the layout may reach this half-gone
    // window any more.
    if (layout_)
        for (QObject* sender : std::initializer_list<QObject*>{layout_->ZoomBox(), layout_->HorizontalScrollBar(),
                                                               layout_->VerticalScrollBar(), layout_->TabGroup()})
            disconnect(sender, nullptr, this, nullptr);
    if (deferredTimer_)
        killTimer(deferredTimer_);
    deferredTimer_ = 0;
    if (qApp)
        qApp->removeEventFilter(this);
    // Detached directly and not through SetTemporaryTool, which would hand the cursor back and
    // send enter and move events to a tool that is about to go as well.
    if (tempActive_ && tempTool_)
        tempTool_->Detach();
    tempActive_ = false;
    tempTool_ = nullptr;
    if (tool_) {
        tool_->ClearNavigator();
        tool_->Detach();
        tool_ = nullptr;
    }
    unlinkNavigator();
    if (image_ && multi_)
        if (FastViewport* v = multi_->GetViewport(0))
            v->DisconnectSource(image_);
    if (secondImage_ && multi_)
        if (FastViewport* v = multi_->GetViewport(1))
            v->DisconnectSource(secondImage_);
    // The guides read the viewports of this window, so they go before multi_ is deleted.
    guides_.reset();
    delete multi_;
    // Later calls during base class destruction find the null and return, for instance in
    // OnZoomBoxChanged and eventFilter.
    multi_ = nullptr;
}

// ------------------------------------------------------------ picture

void ImageWindow::SetImage(DataStorage::DataPyramid* pyramid, bool fit)
{
    FastViewport* v = multi_ ? multi_->GetViewport(0) : nullptr;
    // Passing the current pyramid again does nothing, not even the fit. When its pixels changed in
    // place, Refresh is the call that updates the view.
    if (!v || pyramid == image_)
        return;
    if (image_)
        v->DisconnectSource(image_);
    image_ = pyramid;
    // ownImage_ keeps a pyramid made by SetImagePlane. It is released here only when another
    // picture takes over, and only after the viewport was disconnected from it.
    if (pyramid != ownImage_.get())
        ownImage_.reset();
    if (image_) {
        v->ConnectSource(image_, DPoint(), 0, 1.0f, 1, nullptr);
        if (fit)
            multi_->Fit2Viewport(true);
    }
    if (navigator_)
        navigator_->SetImage(image_);
    Refresh();
}

void ImageWindow::SetSecondImage(DataStorage::DataPyramid* pyramid)
{
    // The pointer is stored even when viewport 1 does not exist yet; SetSplitMode connects it once
    // it creates that viewport.
    FastViewport* v = multi_ ? multi_->GetViewport(1) : nullptr;
    if (pyramid == secondImage_)
        return;
    if (v && secondImage_)
        v->DisconnectSource(secondImage_);
    secondImage_ = pyramid;
    if (v && secondImage_)
        v->ConnectSource(secondImage_, DPoint(), 0, 1.0f, 1, nullptr);
    // The divided view's second part shows the new picture on the first
    // part's view.
    if (v && multi_->GetSplitMode() == 2)
        multi_->PlaceViewports(multi_->GetArea());
}

void ImageWindow::SetSplitMode(int mode)
{
    // Mode 0 shows the first viewport alone, 1 shows one of two behind tabs, 2 shows both with a
    // divider between them. Viewport 0 has to exist, as it is dereferenced below without a test.
    if (!multi_ || mode == multi_->GetSplitMode())
        return;
    if (mode < 0 || mode > 2) {
        qCWarning(lcDv, "Split mode %d is not offered\n", mode);
        return;
    }
    // A drag still running would otherwise go on moving a divider that the new mode may no longer
    // have.
    if (layout_->IsDividerDrag())
        layout_->EndDividerDrag(QPoint());
    // This has to happen while the old mode is still set: LeaveHoveredViewport pops the split
    // cursor only in mode 2, so after the switch the pushed cursor would stay.
    if (hovered_ && multi_->IsDivider(hovered_))
        LeaveHoveredViewport();
    FastViewport* second = multi_->GetViewport(1);
    // Created on first need and kept from then on. Returning to mode 0 merely hides it, so a later
    // switch finds it again with its source connected.
    if (mode != 0 && !second) {
        second = new FastViewport();
        second->setObjectName(QStringLiteral("ImageWindowSlaveViewport"));
        // ForEachViewportSetColor reaches just the viewports that exist, so a late one has to take
        // over the colour here.
        second->SetBackgroundColor(multi_->GetViewport(0)->GetBackgroundColor());
        multi_->SetViewport(1, second);
        second->SetViewportRect(multi_->GetViewport(0)->GetViewportRect());
        if (secondImage_)
            second->ConnectSource(secondImage_, DPoint(), 0, 1.0f, 1, nullptr);
    }
    // Read before SetSplitMode overwrites it. Only a change from mode 0 copies the view across;
    // between modes 1 and 2 the second viewport keeps its own.
    const int old = multi_->GetSplitMode();
    // The second viewport opens on the part of the picture the first shows.
    if (old == 0 && second)
        second->StorePivotScale(multi_->GetViewport(0)->GetImagePivot(), multi_->GetViewport(0)->GetImageScale());
    multi_->SetSplitMode(mode);
    if (mode == 0) {
        multi_->SetActiveIndex(0);
        multi_->GetViewport(0)->show();
        if (second)
            second->hide();
        layout_->CheckTab(0);
    } else if (mode == 2) {
        multi_->GetViewport(0)->show();
        second->show();
        multi_->SetActiveIndex(0);
    } else {
        // The tab chosen earlier is restored, even if it was chosen outside mode 1. With two
        // viewports, 1 - shown is the other one: 0 gives 1 and 1 gives 0.
        const int shown = layout_->CurrentTab();
        multi_->SetActiveIndex(shown);
        multi_->GetViewport(shown)->show();
        multi_->GetViewport(1 - shown)->hide();
    }
    layout_->ShowTabs(mode == 1 && ownTabs_);
    // Performs the pending layout at once, so that UpdateScrolls computes its ranges from the new
    // view size.
    layout_->activate();
    UpdateScrolls();
    RestartDeferredUpdate(false);
    emit SplitModeChanged(mode);
}

void ImageWindow::SetSplitDirection(int dir)
{
    if (!multi_ || (dir != 0 && dir != 1) || dir == multi_->GetSplitDirection())
        return;
    // Leaving the divider pops the cursor for the old direction; the next hover then pushes the
    // one that fits the new direction.
    if (hovered_ && multi_->IsDivider(hovered_))
        LeaveHoveredViewport();
    multi_->SetSplitDirection(dir);
    UpdateScrolls();
    RestartDeferredUpdate(false);
    emit SplitDirectionChanged(dir);
}

void ImageWindow::SetMasterFirst(bool first)
{
    if (!multi_ || first == multi_->IsMasterFirst())
        return;
    multi_->SetMasterFirst(first);
    UpdateScrolls();
    RestartDeferredUpdate(false);
}

void ImageWindow::SetOwnTabsShown(bool shown)
{
    // Remembered in every mode but visible only in mode 1. SetSplitMode consults the flag again
    // when the mode changes.
    ownTabs_ = shown;
    layout_->ShowTabs(shown && multi_ && multi_->GetSplitMode() == 1);
}

double ImageWindow::GetDividerRatio() const { return multi_ ? multi_->GetDividerRatio() : 0.5; }

void ImageWindow::SetDividerRatio(double ratio)
{
    layout_->SetDividerRatio(ratio);
    UpdateScrolls();
}

void ImageWindow::OnMenuSplitDivider(QAction* action)
{
    if (!action || !multi_ || multi_->GetSplitMode() != 2)
        return;
    // The menu stores whole percentages, so the entry 33 becomes the ratio 0.33.
    SetDividerRatio(action->data().toInt() / 100.0);
}

void ImageWindow::onTabClicked(int index, bool emitSignal)
{
    if (!multi_ || (index != 0 && index != 1) || index == layout_->CurrentTab())
        return;
    // A temporary tool is tied to the viewport it started on, so the tab stays. The click may
    // already have checked the new button, and checking the current tab again undoes that.
    if (tempActive_) {
        layout_->CheckTab(layout_->CurrentTab());
        return;
    }
    // Both viewports are looked up before CheckTab, since CurrentTab names the new tab afterwards.
    FastViewport* from = multi_->GetViewport(layout_->CurrentTab());
    FastViewport* to = multi_->GetViewport(index);
    layout_->CheckTab(index);
    // Outside mode 1 the choice is only remembered, and SetSplitMode picks it up when it enters
    // that mode.
    if (multi_->GetSplitMode() != 1 || !to)
        return;
    multi_->SetActiveIndex(index);
    // The other tab opens on the same part of the picture when the two
    // pictures have one size.
    if (from && from->GetBaseImageSize() == to->GetBaseImageSize())
        to->StorePivotScale(from->GetImagePivot(), from->GetImageScale());
    to->show();
    to->ApplyPivot();
    if (from)
        from->hide();
    UpdateScrolls();
    // With false the view switches silently; tool, filter and listeners hear nothing.
    if (emitSignal) {
        if (tool_)
            tool_->OnActiveViewportChanged(index);
        if (filter_)
            filter_->OnTabChanged(index);
        emit SplitTabbedIndexChanged(index);
    }
}

void ImageWindow::SetImagePlane(const DataStorage::PixelPlane& plane, bool fit)
{
    auto copy = std::make_unique<DataStorage::DataPyramid>(plane);
    DataStorage::DataPyramid* raw = copy.get();
    // The order matters. Setting null first disconnects the old picture and frees an old own
    // pyramid. ownImage_ then has to hold the new one before SetImage(raw), because SetImage
    // resets ownImage_ whenever it differs from the pyramid passed in.
    SetImage(nullptr, false);
    ownImage_ = std::move(copy);
    SetImage(raw, fit);
}

void ImageWindow::Refresh()
{
    if (!multi_)
        return;
    for (int i = 0; i < 2; ++i)
        if (FastViewport* v = multi_->GetViewport(i)) {
            // Both pictures are tried on both viewports; the IsConnected test skips pairs that do
            // not belong together, and a null picture is skipped too.
            for (DataStorage::DataPyramid* p : {image_.data(), secondImage_.data()})
                if (p && v->IsConnected(p))
                    if (auto* item = v->FindItem(p))
                        item->SourceRecreated(0);
            v->Repaint(1);
        }
}

// ------------------------------------------------------------ queries

FastViewport* ImageWindow::GetViewport() const { return multi_ ? multi_->GetActiveViewport() : nullptr; }

// The 2 is one past the valid indices and means no viewport; takesActive rejects it with its i < 2
// test.
int ImageWindow::GetActiveViewportIndex() const { return multi_ ? multi_->GetActiveIndex() : 2; }

// In mode 2 this is viewport 0 whichever part is active, whereas GetViewport follows the active
// index, which hovering can change.
FastViewport* ImageWindow::GetActiveViewport() const
{
    if (!multi_)
        return nullptr;
    return multi_->GetSplitMode() == 1 ? multi_->GetActiveViewport() : multi_->GetViewport(0);
}

FastViewport* ImageWindow::GetPrimaryViewport() const { return multi_ ? multi_->GetViewport(0) : nullptr; }

FastViewport* ImageWindow::GetSecondaryViewport() const { return multi_ ? multi_->GetViewport(1) : nullptr; }

FastViewport* ImageWindow::GetViewportByIndex(int index) const { return multi_ ? multi_->GetViewport(index) : nullptr; }

bool ImageWindow::HasImage() const { return multi_ && multi_->HasImage(); }

ISize ImageWindow::GetImageSize() const { return multi_ ? multi_->GetBaseImageSize() : ISize(); }

IRect ImageWindow::GetImageRect() const { return multi_ ? multi_->GetImageRect() : IRect(); }

DPoint ImageWindow::GetImagePivot() const { return multi_ ? multi_->GetImagePivot() : DPoint(); }

// The fallback is 1 and not 0 because callers such as routeWheel divide by the scale.
DPoint ImageWindow::GetImageScale() const { return multi_ ? multi_->GetImageScale() : DPoint(1, 1); }

double ImageWindow::GetImageZoomFactor() const { return multi_ ? multi_->GetImageZoom() : 1.0; }

DRect ImageWindow::GetVisibleImageRect(bool clip) const { return multi_ ? multi_->GetVisibleImageRect(clip) : DRect(); }

DPoint ImageWindow::ImageToView(const DPoint& p) const { return multi_ ? multi_->ImageToView(p) : DPoint(); }

DPoint ImageWindow::ViewToImage(const DPoint& p) const { return multi_ ? multi_->ViewToImage(p) : DPoint(); }

// Compares unscaled pixels, so the zoom plays no part. One axis is enough, and equality does not
// count: 800 x 600 in a view of 800 x 500 is larger, in 800 x 600 it is not.
bool ImageWindow::IsImageLargerThanView() const
{
    if (!multi_)
        return false;
    const ISize i = multi_->GetBaseImageSize(), v = multi_->GetViewSize();
    return i.w > v.w || i.h > v.h;
}

// The same test with the zoom applied: 800 x 600 at scale 0.5 measures 400 x 300 and is not larger
// than a view of 800 x 500.
bool ImageWindow::IsScaledImageLargerThanView() const
{
    if (!multi_)
        return false;
    const DPoint i = multi_->GetScaledImageSize();
    const ISize v = multi_->GetViewSize();
    return i.x > v.w || i.y > v.h;
}

int ImageWindow::GetSplitMode() const { return multi_ ? multi_->GetSplitMode() : 0; }

int ImageWindow::GetSplitDirection() const { return multi_ ? multi_->GetSplitDirection() : 0; }

bool ImageWindow::IsMasterFirst() const { return multi_ ? multi_->IsMasterFirst() : true; }

QWidget* ImageWindow::GetProgressWidget() const { return layout_ ? layout_->ProgressWidget() : nullptr; }

QWidget* ImageWindow::GetInfoBarWidget() const { return layout_ ? layout_->InfoBarWidget() : nullptr; }

QScrollBar* ImageWindow::GetHorizontalScrollBar() const { return layout_->HorizontalScrollBar(); }

QScrollBar* ImageWindow::GetVerticalScrollBar() const { return layout_->VerticalScrollBar(); }

QDoubleSpinBox* ImageWindow::GetZoomBox() const { return layout_->ZoomBox(); }

// The result is relative to the active viewport, or to this window when there is none. It can lie
// outside either, with negative values, so callers check the range themselves.
IPoint ImageWindow::CursorPosInView() const
{
    const QPoint g = QCursor::pos();
    if (FastViewport* v = GetViewport())
        return v->ScreenToViewport(IPoint(g.x(), g.y()));
    const QPoint p = mapFromGlobal(g);
    return IPoint(p.x(), p.y());
}

IPoint ImageWindow::pointInViewport(const QPoint& global) const
{
    if (FastViewport* v = GetViewport())
        return v->ScreenToViewport(IPoint(global.x(), global.y()));
    return IPoint(global.x(), global.y());
}

bool ImageWindow::takesActive(const AbstractTool* tool) const
{
    if (!tool || !multi_)
        return false;
    // Bit i of the mask stands for viewport i: mask 1 takes the first, 2 the second, 3 both. With
    // index 1 and mask 2, (2 >> 1) & 1 is 1 and the tool gets the input.
    const int i = multi_->GetActiveIndex();
    return i < 2 && ((tool->GetViewportMask() >> i) & 1);
}

bool ImageWindow::ToolTakesActiveViewport() const { return takesActive(currentTool()); }

bool ImageWindow::IsPointerInViewArea() const
{
    FastViewport* v = GetViewport();
    if (!v || !gpu_)
        return false;
    const IPoint p = CursorPosInView();
    const ISize s = v->GetViewportSize();
    // The lower edges are included and the upper ones are not: in a viewport 600 wide, x runs from
    // 0 to 599.
    return p.x >= 0 && p.y >= 0 && p.x < s.w && p.y < s.h;
}

// ------------------------------------------------------------ guides

void ImageWindow::SetGuideSet(std::unique_ptr<GuideSet> guides)
{
    // A null argument is ignored and the present guides stay.
    if (guides)
        guides_ = std::move(guides);
}

// Describes viewport 0 even when another one is active. Without that viewport the view keeps its
// defaults: size 0 x 0, zoom 1, no selection. Though const, the call refreshes the visible
// segments cached in the guides, so run it before snapping.
SnapView ImageWindow::PrimarySnapView() const
{
    SnapView view;
    if (FastViewport* v = GetPrimaryViewport()) {
        const ISize s = v->GetBaseImageSize();
        view.imageWidth = s.w;
        view.imageHeight = s.h;
        view.zoom = v->GetImageZoom();
        view.selection = v->GetSelectionBounds();
        // Guides snap along their part inside the visible image.
        if (guides_)
            guides_->UpdateVisibleRect(v->GetVisibleImageRect(nullptr, true));
    }
    return view;
}

void ImageWindow::ShowSnapOutcome(const SnapOutcome& outcome)
{
    if (guides_)
        guides_->ShowSnapIndicator(outcome);
}

void ImageWindow::HideSnapIndicator()
{
    if (guides_)
        guides_->HideSnapIndicator();
}

// ------------------------------------------------------------ tools

void ImageWindow::SetTool(AbstractTool* tool)
{
    // Ending the temporary tool comes first, even when the tool does not change. It returns cursor
    // and hover to the old tool, which is still attached at this point and can then be detached in
    // a regular state.
    SetTemporaryTool(0);
    if (tool == tool_)
        return;
    // The navigator is taken away before Detach and handed over after Attach, so a tool has it
    // only while attached.
    if (tool_) {
        if (tool_->GetNavigator())
            tool_->ClearNavigator();
        tool_->Detach();
    }
    tool_ = tool;
    if (tool_) {
        tool_->Attach(this);
        // A hidden navigator is not handed over; eventFilter does that when its Show event arrives
        // and takes it back on Hide.
        if (navigator_ && navigator_->isVisible())
            tool_->SetNavigator(navigator_);
    }
}

// For a tool that is going away by itself: the pointers are dropped and the tool is not called, so
// no Detach reaches it.
void ImageWindow::ForgetTool(AbstractTool* tool)
{
    if (!tool)
        return;
    if (tempTool_ == tool) {
        tempTool_ = nullptr;
        tempActive_ = false;
        // startTemporary lowered this count by one and no regular end will raise it again. From 0
        // it returns to 1; a higher count stays.
        cursorHoldB_ = std::max(cursorHoldB_, 1);
    }
    if (tool_ == tool)
        tool_ = nullptr;
}

void ImageWindow::SetFilter(ImageWindowFilter* filter)
{
    // A set filter and a set tool do not outlive this call together: the tool is removed even if
    // the filter is already the current one, which makes a repeated call a way back to the filter
    // alone.
    SetTemporaryTool(0);
    if (tool_) {
        if (tool_->GetNavigator())
            tool_->ClearNavigator();
        tool_->Detach();
        tool_ = nullptr;
    }
    if (filter == filter_)
        return;
    if (filter_) {
        if (filter_->AttachedNavigator())
            filter_->DetachNavigator();
        filter_->Detach();
    }
    filter_ = filter;
    if (filter_) {
        filter_->Attach(this);
        if (navigator_ && navigator_->isVisible())
            filter_->AttachNavigator(navigator_);
    }
}

void ImageWindow::SetHandTool(std::unique_ptr<AbstractTool> tool)
{
    if (!tool)
        return;
    // The assignment below destroys the old hand tool. If it is the active temporary tool it must
    // be detached first, or tempTool_ would dangle.
    if (tempActive_ && tempTool_ == handTool_.get())
        SetTemporaryTool(0);
    handTool_ = std::move(tool);
}

// Takes the navigator from tool and filter first, then cuts the signals and the viewport link. The
// pointer is cleared last, since the steps before still use it.
void ImageWindow::unlinkNavigator()
{
    if (!navigator_)
        return;
    if (tool_ && tool_->GetNavigator())
        tool_->ClearNavigator();
    if (filter_ && filter_->AttachedNavigator())
        filter_->DetachNavigator();
    disconnect(navigator_, nullptr, this, nullptr);
    if (FastViewport* nv = navigator_->GetViewport())
        disconnect(nv, nullptr, this, nullptr);
    navigator_->SetMultiViewport(nullptr);
    navigator_ = nullptr;
}

void ImageWindow::SetNavigator(Navigator* navigator)
{
    if (navigator == navigator_)
        return;
    unlinkNavigator();
    navigator_ = navigator;
    if (!navigator_)
        return;
    connect(navigator_, &QObject::destroyed, this, &ImageWindow::NavigatorDestoryed);
    if (FastViewport* nv = navigator_->GetViewport())
        connect(nv, &FastViewport::ViewportSized, this, &ImageWindow::OnNavigatorSized);
    navigator_->SetMultiViewport(multi_);
    navigator_->SetImage(image_);
    // As in SetTool and SetFilter, a hidden navigator is linked but not offered to tool and filter
    // until it is shown.
    if (navigator_->isVisible()) {
        if (filter_ && !filter_->AttachedNavigator())
            filter_->AttachNavigator(navigator_);
        if (tool_ && !tool_->GetNavigator())
            tool_->SetNavigator(navigator_);
    }
}

void ImageWindow::NavigatorDestoryed(QObject* object)
{
    if (object != navigator_)
        return;
    if (tool_)
        tool_->ClearNavigator();
    if (filter_)
        filter_->DetachNavigator();
    navigator_ = nullptr;
}

void ImageWindow::giveCursor(CursorState state)
{
    // A set tool decides alone: if it does not take the active viewport, the GPU widget gets its
    // plain cursor back and the filter is not asked. The filter has its say only when no tool is
    // set.
    if (tool_) {
        if (takesActive(tool_))
            tool_->UpdateCursor(state);
        else if (gpu_)
            gpu_->RestoreCursor();
    } else if (filter_) {
        filter_->UpdateCursor(state);
    } else if (gpu_) {
        gpu_->RestoreCursor();
    }
}

// Two independent counters guard the tool cursor, and it is active only while both are at least 1.
// With both at 1, two disables on the first count give 0 and then -1, and the cursor is withdrawn
// at 0; two enables give 0 and then 1, and it returns at 1. Nested calls therefore have to be
// balanced.
void ImageWindow::EnableToolCursor(bool enable, bool second)
{
    int& hold = second ? cursorHoldB_ : cursorHoldA_;
    const int other = second ? cursorHoldA_ : cursorHoldB_;
    hold += enable ? 1 : -1;
    if (other >= 1) {
        if (enable && hold == 1)
            giveCursor(CursorState::Activated);
        else if (!enable && hold == 0)
            giveCursor(CursorState::Left);
    }
}

void ImageWindow::startTemporary(AbstractTool* tool)
{
    // Temporary tools do not stack: while one is active, a request for another is ignored.
    if (tempActive_ || !tool)
        return;
    // The second cursor count is lowered by hand because EnableToolCursor tests the other count in
    // the same way; SetTemporaryTool raises it again at the end.
    cursorHoldB_ -= 1;
    if (cursorHoldB_ == 0 && cursorHoldA_ >= 1)
        giveCursor(CursorState::Left);
    tempActive_ = true;
    tempTool_ = tool;
    enterBalance_ = 0;
    // Position, modifiers and buttons at the start are what the set tool last knew.
    // SetTemporaryTool compares them with the state at the end to find out what the tool missed.
    startPos_ = CursorPosInView();
    heldModifiers_ = QApplication::keyboardModifiers();
    heldButtons_ = QApplication::mouseButtons();
    tool->Attach(this);
}

void ImageWindow::SetTemporaryTool(int n)
{
    // A value of 1 or more starts the hand tool. 0 ends the temporary tool and forgets held keys
    // and buttons; a negative value ends it and carries them over to the set tool.
    if (n >= 1) {
        startTemporary(handTool_.get());
        return;
    }
    if (!tempActive_)
        return;
    if (n == 0) {
        heldButtons_ = Qt::NoButton;
        suppressedButtons_ = Qt::NoButton;
        heldModifiers_ = Qt::NoModifier;
        suppressedModifiers_ = Qt::NoModifier;
        enterBalance_ = 0;
        // With no hovered viewport recorded, the next pointer event counts as a fresh entry.
        hovered_ = nullptr;
    }
    if (tempTool_)
        tempTool_->Detach();
    tempActive_ = false;
    tempTool_ = nullptr;
    // Counterpart of the decrement in startTemporary. The cursor returns only if the count reaches
    // exactly 1 and the other count permits it.
    auto giveBack = [this] {
        cursorHoldB_ += 1;
        if (cursorHoldB_ == 1 && cursorHoldA_ >= 1)
            giveCursor(CursorState::Activated);
    };
    if (takesActive(tool_) || filter_) {
        const Qt::KeyboardModifiers m = QApplication::keyboardModifiers();
        const Qt::MouseButtons b = QApplication::mouseButtons();
        // Reconciles the set tool with the real state. Left held at the start but released since
        // stays in heldButtons_, so the tool still sees it down. Left pressed meanwhile and still
        // down goes to suppressedButtons_, so the tool sees it up. Held at both times it is in
        // neither set and the real state counts. Modifiers work alike.
        if (n < 0) {
            suppressedModifiers_ = m & ~heldModifiers_;
            suppressedButtons_ = b & ~heldButtons_;
            heldModifiers_ &= ~m;
            heldButtons_ &= ~b;
        }
        const IPoint p = CursorPosInView();
        FastViewport* v = GetViewport();
        if (tool_ && v) {
            const ISize s = v->GetViewportSize();
            // The set tool got no enter event while the temporary one ran, so it gets one now if
            // the pointer is inside the active viewport.
            if (p.x >= 0 && p.y >= 0 && p.x < s.w && p.y < s.h) {
                hovered_ = v;
                tool_->OnEnter(p);
            }
        }
        giveBack();
        // One made-up move brings the set tool from the position it last knew to the present one;
        // without it, a stroke in progress would stay behind until the mouse moves again.
        if (tool_ && p != startPos_) {
            ToolEvent move =
                ToolEvent::Pointer(p, (b | heldButtons_) & ~suppressedButtons_,
                                   (m | heldModifiers_) & ~suppressedModifiers_, Qt::NoButton, processClock());
            tool_->OnMouseMove(move);
        }
        // A negative balance means that, on the whole, the pointer left the view while the
        // temporary tool ran. The set tool did not hear of it, so the leave is delivered late.
        if (enterBalance_ < 0) {
            enterBalance_ = 0;
            if (tool_)
                tool_->OnLeave(p);
        }
    } else {
        giveBack();
    }
}

void ImageWindow::BeginTemporaryTool(AbstractTool* tool)
{
    if (!tool) {
        SetTemporaryTool(0);
        return;
    }
    startTemporary(tool);
}

bool ImageWindow::SetHoveredViewport(FastViewport* v, const QPoint& global)
{
    // A null viewport means the pointer is over none: the old one is left and the result is false.
    // In the other cases v is hovered on return and the result is true.
    if (!v) {
        LeaveHoveredViewport();
        return false;
    }
    if (v == hovered_)
        return true;
    // The old viewport is left before the active index changes, because LeaveHoveredViewport asks
    // whether the tool takes the viewport that is active now.
    if (hovered_)
        LeaveHoveredViewport();
    const bool divider = multi_ && multi_->IsDivider(v);
    // Hovering a part makes it the active viewport; the divider does not count as one. This
    // precedes OnEnter so that takesActive tests the new index.
    if (v != GetViewport() && !divider && multi_)
        multi_->SetActiveIndex(multi_->IndexOf(v));
    const IPoint p = v->ScreenToViewport(IPoint(global.x(), global.y()));
    if (!divider) {
        if (tempActive_) {
            // Counted even if the temporary tool does not take this viewport, since the balance is
            // kept for the set tool.
            enterBalance_ += 1;
            if (takesActive(tempTool_))
                tempTool_->OnEnter(p);
        } else if (tool_ && takesActive(tool_)) {
            tool_->OnEnter(p);
        }
    } else if (multi_->GetSplitMode() == 2 && gpu_) {
        // Pushed here and popped in LeaveHoveredViewport under the same mode 2 condition, which
        // keeps the cursor stack balanced as long as the mode does not change in between.
        gpu_->PushCursor();
        gpu_->setCursor(multi_->GetSplitDirection() == 0 ? Qt::SplitHCursor : Qt::SplitVCursor);
    }
    hovered_ = v;
    return true;
}

void ImageWindow::LeaveHoveredViewport()
{
    const bool divider = multi_ && hovered_ && multi_->IsDivider(hovered_);
    // With hovered_ null this branch runs too, so a tool has to bear a leave without an enter
    // before it. The point (0, 0) carries no position.
    if (!divider) {
        AbstractTool* t = nullptr;
        if (tempActive_) {
            t = tempTool_;
            enterBalance_ -= 1;
        } else {
            t = tool_;
        }
        if (t && takesActive(t))
            t->OnLeave(IPoint(0, 0));
    } else if (multi_->GetSplitMode() == 2 && gpu_) {
        gpu_->PopCursor();
    }
    hovered_ = nullptr;
}

bool ImageWindow::DividerHovered() const
{
    return multi_ && multi_->GetSplitMode() == 2 && hovered_ && multi_->IsDivider(hovered_);
}

void ImageWindow::showDividerMenu(const QPoint& global)
{
    QMenu menu(this);
    for (int n : {25, 33, 50, 66, 75}) {
        QAction* a = menu.addAction(QStringLiteral("%1%").arg(n));
        a->setData(n);
    }
    connect(&menu, &QMenu::triggered, this, &ImageWindow::OnMenuSplitDivider);
    // Blocks in a nested event loop until the menu closes, so the menu can live on the stack. A
    // choice reaches OnMenuSplitDivider through the triggered signal: 25 sets the ratio 0.25.
    menu.exec(global);
}

// ------------------------------------------------------------ misc commands

void ImageWindow::SetProgressWidget(QWidget* widget, int delayMs)
{
    if (widget != layout_->ProgressWidget())
        layout_->SetProgressWidget(widget);
    // A negative delay counts as 0. With this window as the context, the call is dropped if the
    // window dies first. Whichever progress widget is set when the delay ends is the one shown.
    if (layout_->ProgressWidget())
        QTimer::singleShot(std::max(0, delayMs), this, &ImageWindow::ShowProgressWidget);
}

void ImageWindow::ShowProgressWidget() { layout_->ShowProgress(); }

void ImageWindow::SetInfoBarWidget(QWidget* widget)
{
    if (widget != layout_->InfoBarWidget())
        layout_->SetInfoBarWidget(widget);
}

void ImageWindow::ForEachViewportSetColor(const QColor& color)
{
    for (int i = 0; i < 2; ++i)
        if (FastViewport* v = GetViewportByIndex(i))
            v->SetBackgroundColor(color);
}

// Each call discards the running timer and starts over, so a quick series of view changes ends in
// one update, 30 ms or, for slow, 100 ms after the last of them.
void ImageWindow::RestartDeferredUpdate(bool slow)
{
    if (deferredTimer_)
        killTimer(deferredTimer_);
    deferredTimer_ = startTimer(slow ? 100 : 30, Qt::CoarseTimer);
}

void ImageWindow::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != deferredTimer_ || !deferredTimer_)
        return;
    // startTimer repeats until it is killed, so the timer is stopped here to make it a single
    // shot.
    killTimer(deferredTimer_);
    deferredTimer_ = 0;
    FastViewport* v = GetViewport();
    if (!v) {
        // Forgetting the last view makes sure that the next viewport is reported even if its scale
        // and rectangle equal the old ones.
        lastView_ = nullptr;
        return;
    }
    const DPoint s = v->GetImageScale();
    const DRect r = v->GetVisibleImageRect(nullptr, true);
    // Exact comparison on purpose of the three values that listeners depend on: if viewport, scale
    // and visible rectangle are as last reported, nobody is told again.
    if (v == lastView_ && s == lastScale_ && r == lastVisible_)
        return;
    lastView_ = v;
    lastScale_ = s;
    lastVisible_ = r;
    {
        // Keeps this write from looking like a user's change to whoever listens to the box. The
        // box shows percent, so a scale of 0.5 appears as 50.
        const QSignalBlocker block(layout_->ZoomBox());
        layout_->ZoomBox()->setValue(s.x * 100);
    }
    // The mask bit of the viewport, index 0 giving 1 and index 1 giving 2. Temporary and set tool
    // are tested separately, so both can be told in one update.
    const int bit = 1 << (multi_ ? multi_->IndexOf(v) : 0);
    if (tempActive_ && tempTool_ && (tempTool_->GetViewportMask() & bit))
        tempTool_->OnDeferredUpdate();
    if (tool_ && (tool_->GetViewportMask() & bit))
        tool_->OnDeferredUpdate();
    if (filter_)
        filter_->OnDeferredUpdate();
    emit DefferedUpdate();
}

// ------------------------------------------------------------ view slots

#define ZORPA_FORWARD(call)                                                                                            \
    if (!multi_)                                                                                                       \
        return;                                                                                                        \
    multi_->call;                                                                                                      \
    RestartDeferredUpdate(false);

// The commands from here on return quietly without a MultiViewport. The deferred update is
// restarted after the call, so the 30 ms timer replaces a 100 ms one that the zoom or move slots
// may have started meanwhile.
void ImageWindow::Reset() { ZORPA_FORWARD(Reset()) }
void ImageWindow::FitRect2Viewport(const IRect& r, bool t) { ZORPA_FORWARD(FitRect2Viewport(r, t)) }
void ImageWindow::Fit2Viewport(bool t) { ZORPA_FORWARD(Fit2Viewport(t)) }
void ImageWindow::FitWidth2Viewport(bool t) { ZORPA_FORWARD(FitWidth2Viewport(t)) }
void ImageWindow::FitHeight2Viewport(bool t) { ZORPA_FORWARD(FitHeight2Viewport(t)) }
void ImageWindow::FitFilled2Viewport(bool t) { ZORPA_FORWARD(FitFilled2Viewport(t)) }
void ImageWindow::SetImagePivot(const DPoint& p, bool t) { ZORPA_FORWARD(SetImagePivot(p, t)) }
void ImageWindow::SetImageZoom(double z, bool t) { ZORPA_FORWARD(SetImageZoom(z, t)) }
void ImageWindow::SetImagePivotZoom(const DPoint& p, double z, bool t) { ZORPA_FORWARD(SetImagePivotZoom(p, z, t)) }
void ImageWindow::SetImageScale(const DPoint& s, bool t) { ZORPA_FORWARD(SetImageScale(s, t)) }
void ImageWindow::SetImagePivotScale(const DPoint& p, const DPoint& s, bool t)
{
    ZORPA_FORWARD(SetImagePivotScale(p, s, t))
}
#undef ZORPA_FORWARD

void ImageWindow::Retranslate() { layout_->RetitleTabs(); }

void ImageWindow::OnStyleChange() { ForEachViewportSetColor(Style::StyleColor(66, QColor(136, 136, 136))); }

// The bars count hundredths of a view pixel. A picture 1600 view pixels wide in a view of 600
// gives the range 0 to 100000, and a left edge at view x -250 gives the value 25000.
void ImageWindow::UpdateScrolls()
{
    QScrollBar* h = layout_->HorizontalScrollBar();
    QScrollBar* v = layout_->VerticalScrollBar();
    // Without the blockers, setRange and setValue would come back through UpdateViewportX and
    // UpdateViewportY and move the view that is merely being displayed here.
    const QSignalBlocker bh(h), bv(v);
    if (!HasImage()) {
        h->setRange(0, 0);
        v->setRange(0, 0);
        return;
    }
    const ISize S = multi_->GetViewSize();
    const DPoint I = multi_->GetScaledImageSize();
    // The range precedes the value, because setValue clamps to it. If the picture is smaller than
    // the view the upper end is negative, and QScrollBar then keeps 0 as its one legal value.
    h->setRange(0, nearest(100 * I.x) - 100 * S.w);
    v->setRange(0, nearest(100 * I.y) - 100 * S.h);
    const DPoint o = multi_->ImageToView(DPoint(0, 0));
    h->setValue(nearest(-100 * o.x));
    v->setValue(nearest(-100 * o.y));
    h->setPageStep(100 * S.w);
    v->setPageStep(100 * S.h);
    const DPoint sc = multi_->GetImageScale();
    // One step is one image pixel: 200 at scale 2. Tiny scales would round to 0 and make the
    // arrows dead, hence the minimum of 1.
    h->setSingleStep(std::max(1, nearest(100 * sc.x)));
    v->setSingleStep(std::max(1, nearest(100 * sc.y)));
}

// Reverses the computation of UpdateScrolls: value 25000 is 250 view pixels, and in a view 600
// wide at scale 2 the image point in the middle is (300 + 250) / 2 = 275. The y of the pivot is
// passed on unchanged.
void ImageWindow::UpdateViewportX()
{
    if (!HasImage())
        return;
    const double val = layout_->HorizontalScrollBar()->value() / 100.0;
    const ISize S = multi_->GetViewSize();
    const DPoint p = multi_->GetImagePivot();
    multi_->SetImagePivot(DPoint((S.w / 2.0 + val) / multi_->GetImageScale().x, p.y), true);
    // During a slider drag this is left to EndDragScrolls, which starts the fast update on
    // release.
    if (!sliderDrag_)
        RestartDeferredUpdate(true);
}

void ImageWindow::UpdateViewportY()
{
    if (!HasImage())
        return;
    const double val = layout_->VerticalScrollBar()->value() / 100.0;
    const ISize S = multi_->GetViewSize();
    const DPoint p = multi_->GetImagePivot();
    multi_->SetImagePivot(DPoint(p.x, (S.h / 2.0 + val) / multi_->GetImageScale().y), true);
    if (!sliderDrag_)
        RestartDeferredUpdate(true);
}

void ImageWindow::BeginDragScrolls() { sliderDrag_ = true; }

void ImageWindow::EndDragScrolls()
{
    sliderDrag_ = false;
    RestartDeferredUpdate(false);
}

void ImageWindow::OnResizeGPU()
{
    if (HasImage()) {
        // A resize waits 500 ms, longer than both delays of RestartDeferredUpdate, because
        // resizing tends to come in bursts. A later RestartDeferredUpdate call replaces this timer
        // with its shorter one.
        if (deferredTimer_)
            killTimer(deferredTimer_);
        deferredTimer_ = startTimer(500, Qt::CoarseTimer);
    }
}

void ImageWindow::OnSetBaseImage()
{
    UpdateScrolls();
    emit SetBaseImage();
}

void ImageWindow::OnImageZoomed(double z)
{
    // The bars are brought up to date before anyone is told, so handlers that read them see the
    // new state. The same order holds in the move and size slots below.
    UpdateScrolls();
    // A mask other than 0 is enough here: unlike input, view changes are also told to a tool that
    // does not take the active viewport.
    if (tempActive_ && tempTool_ && tempTool_->GetViewportMask())
        tempTool_->OnImageZoomed(z);
    if (tool_ && tool_->GetViewportMask())
        tool_->OnImageZoomed(z);
    if (filter_)
        filter_->OnImageZoomed(z);
    emit ImageZoomed(z);
    RestartDeferredUpdate(true);
}

void ImageWindow::OnViewportMoved(const DPoint& p)
{
    UpdateScrolls();
    if (tempActive_ && tempTool_ && tempTool_->GetViewportMask())
        tempTool_->OnViewportMoved(p);
    if (tool_ && tool_->GetViewportMask())
        tool_->OnViewportMoved(p);
    if (filter_)
        filter_->OnViewportMoved(p);
    emit ViewportMoved(p);
    RestartDeferredUpdate(true);
}

void ImageWindow::OnViewportSized(const ISize& s)
{
    UpdateScrolls();
    if (tempActive_ && tempTool_ && tempTool_->GetViewportMask())
        tempTool_->OnViewportSized(s);
    if (tool_ && tool_->GetViewportMask())
        tool_->OnViewportSized(s);
    if (filter_)
        filter_->OnViewportSized(s);
    emit ViewportSized(s);
    RestartDeferredUpdate(true);
}

void ImageWindow::OnNavigatorSized(const ISize& s)
{
    // Stricter than the other size slots: the tools hear of the navigator only if the current tool
    // takes the active viewport. The filter and the signal do not depend on that.
    if (ToolTakesActiveViewport()) {
        if (tempActive_ && tempTool_)
            tempTool_->OnNavigatorSized(s);
        if (tool_)
            tool_->OnNavigatorSized(s);
    }
    if (filter_)
        filter_->OnNavigatorSized(s);
    emit NavigatorSized(s);
}

void ImageWindow::OnZoomBoxStep(int steps)
{
    if (!multi_)
        return;
    const double z = GetImageZoomFactor();
    // Steps are taken on the slider scale, 0.01 per step, and converted back, so their size in
    // percent depends on the present zoom.
    double next = SliderToZoom(ZoomToSlider(z) + steps * 0.01);
    // Written as a negation so that NaN is caught along with zero and negative results; the zoom
    // then stays as it was.
    if (!(next > 0))
        next = z;
    // QDoubleSpinBox does not emit editingFinished for setValue, so the handler is called by hand.
    layout_->ZoomBox()->setValue(next * 100);
    OnZoomBoxChanged();
}

void ImageWindow::OnZoomBoxChanged()
{
    // The box loses the focus, and finishes its editing, also while the
    // window is being destroyed.
    if (!multi_)
        return;
    const double z = layout_->ZoomBox()->value() / 100.0;
    // The box holds a rounded percentage. If it shows 33.33 for a zoom of 0.33333, merely leaving
    // it must not change the zoom; differences below a tenth of a percent are therefore ignored.
    if (std::fabs(z - GetImageZoomFactor()) < 0.001)
        return;
    multi_->SetImageZoom(z, true);
    RestartDeferredUpdate(false);
}

// ------------------------------------------------------------ tablet samples

namespace {
// The result is the index into clicks_: 1 for presses, 2 for releases and 0 for the rest, in
// effect moves. A tablet event and the mouse event that follows it map to the same slot.
int clickKind(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TabletPress: return 1;
    case QEvent::MouseButtonRelease:
    case QEvent::TabletRelease: return 2;
    default: return 0;
    }
}
} // namespace

// Finds the pen data belonging to a mouse event. routeGpuEvent stores a tablet sample with state
// 1, and the matching mouse event takes it and sets state 2, so a sample serves one such event.
// The result points into members of this window, may be null for a plain mouse, and changes with
// the next tablet event, so it must not be kept.
const PenSample* ImageWindow::MatchPenSample(QEvent* e, qint64 t, bool takePointerType)
{
    const PenSample* result = nullptr;
    // A double click reuses the sample that a press has already taken, hence state 2, and accepts
    // it for less than 60 ms.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (clicks_[1].state == 2 && t < clicks_[1].timestamp + 60)
            result = &clicks_[1].sample;
    } else {
        const int k = clickKind(e->type());
        ClickEntry& entry = clicks_[k];
        auto* m = static_cast<QMouseEvent*>(e);
        // A sample 150 ms old or more is taken for a leftover of an earlier pen action and not
        // used.
        if (entry.state == 1 && t < entry.timestamp + 150) {
            entry.state = 2;
            if (k == 1)
                penButtons_ = m->buttons();
            else if (k == 2)
                penButtons_ &= ~m->button();
            result = &entry.sample;
        } else if (k == 2 && (penButtons_ & m->button())) {
            penButtons_ &= ~m->button();
            result = clicks_[1].timestamp > clicks_[0].timestamp ? &clicks_[1].sample : &clicks_[0].sample;
        }
    }
    if (takePointerType)
        defaultSample_.pointerType = result ? result->pointerType : 1;
    // Without a match, a pen that is in proximity still supplies its device and pointer type;
    // eventFilter sets the device to 0 when the pen leaves.
    if (!result && defaultSample_.device != 0)
        result = &defaultSample_;
    return result;
}

// ------------------------------------------------------------ events

QWidget* ImageWindow::GetBottomWidget() const { return layout_ ? layout_->BottomWidget() : nullptr; }

bool ImageWindow::event(QEvent* e)
{
    switch (e->type()) {
    // Returning here bypasses QFrame::event, so the layout alone paints the background.
    case QEvent::Paint: layout_->PaintWindowBackground(static_cast<QPaintEvent*>(e)); return true;
    case QEvent::Show:
        if (QWidget* p = layout_->ProgressWidget(); p && p->isHidden() && p->property("ReshowProgress").toBool())
            layout_->ShowProgress();
        break;
    // The mark is set only if the progress widget was visible, so showing the window again does
    // not bring up one that was hidden anyway.
    case QEvent::Hide:
        if (QWidget* p = layout_->ProgressWidget(); p && p->isVisible()) {
            p->setProperty("ReshowProgress", true);
            p->hide();
        }
        break;
    case QEvent::ContextMenu: {
        auto* c = static_cast<QContextMenuEvent*>(e);
        // Keyboard requests and the custom policy take the normal QWidget path. Other requests are
        // ignored, which lets Qt offer them to the parent widget; input by mouse is for the tools
        // to interpret.
        if (c->reason() == QContextMenuEvent::Keyboard || contextMenuPolicy() == Qt::CustomContextMenu)
            break;
        e->ignore();
        return true;
    }
    case QEvent::MouseTrackingChange:
        if (multi_)
            multi_->SetMouseTracking(hasMouseTracking());
        return true;
    default: break;
    }
    return QFrame::event(e);
}

bool ImageWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The filter stays installed for part of the destruction, and the code below dereferences
    // multi_.
    if (!multi_)
        return false;
    const qint64 t = processClock();
    // Read before the visibility test below, so the pen state is right when a hidden window is
    // shown again.
    if (e->type() == QEvent::TabletEnterProximity) {
        auto* te = static_cast<QTabletEvent*>(e);
        defaultSample_.device = int(te->deviceType());
        defaultSample_.pointerType = int(te->pointerType());
    } else if (e->type() == QEvent::TabletLeaveProximity) {
        defaultSample_.device = 0;
        defaultSample_.pointerType = 0;
    }
    // Also ahead of the visibility test: the navigator can be shown or hidden while this window is
    // hidden, and tool and filter must still gain or lose it.
    if (navigator_ && watched == navigator_) {
        if (e->type() == QEvent::Show) {
            if (filter_ && !filter_->AttachedNavigator())
                filter_->AttachNavigator(navigator_);
            if (tool_ && !tool_->GetNavigator())
                tool_->SetNavigator(navigator_);
        } else if (e->type() == QEvent::Hide) {
            if (tool_ && tool_->GetNavigator())
                tool_->ClearNavigator();
            if (filter_ && filter_->AttachedNavigator())
                filter_->DetachNavigator();
        }
        return false;
    }
    if (!isVisible())
        return false;
    if (watched != gpu_) {
        auto* w = qobject_cast<QWidget*>(watched);
        const bool popup = w && (w->windowType() == Qt::Popup || w->windowType() == Qt::Tool);
        switch (e->type()) {
        case QEvent::Show:
            if (popup) {
                ++popupCount_;
                cursorMemo() = nullptr;
            }
            break;
        case QEvent::Hide:
            if (popup) {
                // Popups that were opened while this window was hidden were not counted, so their
                // Hide could push the count below 0.
                popupCount_ = std::max(0, popupCount_ - 1);
                if (popupCount_ == 0)
                    cursorMemo() = nullptr;
            }
            break;
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Alt can move the focus to the menu bar, and its release then goes there and not to
            // gpu_. Without this detour the tool would believe that Alt is still down. If the tool
            // handles the release, the view gets the focus back.
            if (k->key() == Qt::Key_Alt && ToolTakesActiveViewport() && w && w == QApplication::focusWidget() &&
                qobject_cast<QMenuBar*>(w)) {
                ToolEvent release = ToolEvent::Key(Qt::Key_Alt, k->modifiers(), k->isAutoRepeat(), t);
                currentTool()->OnKeyRelease(release);
                if (release.handled && gpu_)
                    gpu_->setFocus(Qt::MouseFocusReason);
            }
            break;
        }
        case QEvent::MouseMove:
            // An open popup receives the mouse moves even while the pointer is over the view. They
            // are passed on so that hovering and the tool keep working, except with the left
            // button down, when the drag belongs to the popup.
            if (popupCount_ > 0 && w && !(static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton) &&
                (w->window()->windowType() == Qt::Popup || w->window()->windowType() == Qt::Tool))
                moveOverPopup(static_cast<QMouseEvent*>(e), t);
            break;
        default: break;
        }
        return false;
    }
    return routeGpuEvent(e, t);
}

QPointer<QWidget>& ImageWindow::cursorMemo()
{
    // Shared by the windows of the process. The QPointer turns null when the widget dies, so a new
    // widget at the same address is not mistaken for the old one.
    static QPointer<QWidget> memo;
    return memo;
}

void ImageWindow::moveOverPopup(QMouseEvent* m, qint64 t)
{
    const QPoint global = m->globalPos();
    FastViewport* v = multi_->ViewportAt(global);
    // Off the view with nothing hovered, there is only the cursor of the widget below to refresh.
    // If something is still hovered, control goes on to SetHoveredViewport, which leaves it.
    if (!v && !hovered_) {
        QWidget* w = QApplication::widgetAt(global);
        if (!w)
            w = QApplication::activePopupWidget();
        // The memo limits the cursor trick to the first move over a widget. eventFilter clears it
        // when popups come and go, as the cursor can be wrong again then.
        if (!w || w == cursorMemo())
            return;
        cursorMemo() = w;
        // Setting a different cursor and the own one again makes the
        // platform show the widget's cursor after the popup took it.
        const bool own = w->testAttribute(Qt::WA_SetCursor);
        const QCursor c = w->cursor();
        // The interim shape has to differ from the own one, so a widget whose cursor is blank gets
        // the beam instead.
        w->setCursor(c.shape() == Qt::BlankCursor ? Qt::IBeamCursor : Qt::BlankCursor);
        w->setCursor(c);
        // setCursor marks the widget as having its own cursor. A widget that inherited its cursor
        // is returned to that state.
        if (!own)
            w->unsetCursor();
        return;
    }
    cursorMemo() = v ? v->GetGPUWidget() : nullptr;
    if (SetHoveredViewport(v, global) && ToolTakesActiveViewport()) {
        const IPoint p = pointInViewport(global);
        const PenSample* sample = MatchPenSample(m, t, false);
        if (tempActive_) {
            ToolEvent move = ToolEvent::Pointer(p, m->buttons(), m->modifiers(), Qt::NoButton, t, sample);
            tempTool_->OnMouseMove(move);
        } else if (tool_) {
            // The set tool sees the real buttons plus those it should still take for held, minus
            // those it should not know of yet. The temporary tool above gets the raw state.
            ToolEvent move =
                ToolEvent::Pointer(p, (m->buttons() | heldButtons_) & ~suppressedButtons_,
                                   (m->modifiers() | heldModifiers_) & ~suppressedModifiers_, Qt::NoButton, t, sample);
            tool_->OnMouseMove(move);
        }
    }
}

QPoint ImageWindow::gpuPoint(const QMouseEvent* m) const
{
    const QPointF p = gpu_ ? QPointF(gpu_->mapFromGlobal(m->globalPos())) : m->localPos();
    return QPoint(nearest(p.x()), nearest(p.y()));
}

// A result of true stops the event before the GPU widget sees it, false lets it through. Divider
// actions come before the tools, and the temporary tool comes before the set tool.
bool ImageWindow::routeGpuEvent(QEvent* e, qint64 t)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint global = m->globalPos();
        // Only a left press looks up the viewport again. Other buttons may go down during a left
        // drag, and the hover must not change then.
        if (m->button() == Qt::LeftButton)
            SetHoveredViewport(multi_->ViewportAt(global), global);
        if (DividerHovered()) {
            if (m->button() == Qt::LeftButton)
                layout_->BeginDividerDrag(gpuPoint(m));
            else if (m->buttons() == Qt::RightButton)
                showDividerMenu(global);
            return true;
        }
        if (!ToolTakesActiveViewport())
            return false;
        const IPoint p = pointInViewport(global);
        const PenSample* sample = MatchPenSample(e, t, true);
        ToolEvent press;
        if (tempActive_) {
            press = ToolEvent::Pointer(p, m->buttons(), m->modifiers(), m->button(), t, sample);
            tempTool_->OnMousePress(press);
        } else if (heldButtons_ & m->button()) {
            heldButtons_ &= ~m->button();
            return false;
        } else if (tool_) {
            press =
                ToolEvent::Pointer(p, (m->buttons() | heldButtons_) & ~suppressedButtons_,
                                   (m->modifiers() | heldModifiers_) & ~suppressedModifiers_, m->button(), t, sample);
            tool_->OnMousePress(press);
        }
        return press.handled;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint global = m->globalPos();
        ToolEvent release;
        // Ended before the hover is looked up again below, since the pointer may be off the
        // divider by then.
        if (layout_->IsDividerDrag()) {
            layout_->EndDividerDrag(gpuPoint(m));
            UpdateScrolls();
            RestartDeferredUpdate(false);
        }
        if (ToolTakesActiveViewport()) {
            const IPoint p = pointInViewport(global);
            const PenSample* sample = MatchPenSample(e, t, true);
            if (tempActive_) {
                release = ToolEvent::Pointer(p, m->buttons(), m->modifiers(), m->button(), t, sample);
                tempTool_->OnMouseRelease(release);
            } else if (suppressedButtons_ & m->button()) {
                suppressedButtons_ &= ~m->button();
                return false;
            } else if (tool_) {
                release = ToolEvent::Pointer(p, (m->buttons() | heldButtons_) & ~suppressedButtons_,
                                             (m->modifiers() | heldModifiers_) & ~suppressedModifiers_, m->button(), t,
                                             sample);
                tool_->OnMouseRelease(release);
            }
        }
        // Moves with the left button down do not update the hover, so it catches up here, after
        // the tool has got its release in the old viewport.
        if (m->button() == Qt::LeftButton)
            SetHoveredViewport(multi_->ViewportAt(global), global);
        return release.handled;
    }
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (DividerHovered()) {
            SetDividerRatio(0.5);
            return true;
        }
        AbstractTool* tool = currentTool();
        if (!ToolTakesActiveViewport() || !tool)
            return false;
        ToolEvent click = ToolEvent::Pointer(pointInViewport(m->globalPos()), m->buttons(), m->modifiers(), m->button(),
                                             t, MatchPenSample(e, t, false));
        tool->OnMouseDblClick(click);
        return click.handled;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint global = m->globalPos();
        if (!gpu_->hasFocus()) {
            bool protect = false;
            for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
                if (f->property("_ProtectFocus_").toInt() != 0) {
                    protect = true;
                    break;
                }
            const int w = gpu_->width(), h = gpu_->height();
            const QPoint lp = m->pos();
            // The focus is taken only in the inner part, a tenth of the size away from each edge:
            // x from 100 to 899 at a width of 1000. Brushing the edge does not steal it.
            if (!protect && lp.x() >= w / 10 && lp.x() < w - w / 10 && lp.y() >= h / 10 && lp.y() < h - h / 10) {
                // A floating dock keeps the activation; the view's window
                // takes it back first so the focus can move.
                if (QWidget* active = QApplication::activeWindow();
                    active && active != gpu_->window() && active->inherits("Zorpa::GUI::FloatingDock"))
                    gpu_->window()->activateWindow();
                gpu_->setFocus(Qt::MouseFocusReason);
            }
        }
        if (auto* g = Guidelines::Of(this))
            g->SetCursorPos(global);
        if (layout_->IsDividerDrag()) {
            layout_->MoveDividerTo(gpuPoint(m));
            return true;
        }
        // While the left button is down the hover is frozen, so a drag that crosses into the other
        // part or the divider stays with the viewport it began in.
        if (!(m->buttons() & Qt::LeftButton))
            SetHoveredViewport(multi_->ViewportAt(global), global);
        if (!ToolTakesActiveViewport())
            return false;
        const IPoint p = pointInViewport(global);
        const PenSample* sample = MatchPenSample(e, t, false);
        ToolEvent move;
        if (tempActive_) {
            move = ToolEvent::Pointer(p, m->buttons(), m->modifiers(), Qt::NoButton, t, sample);
            tempTool_->OnMouseMove(move);
        } else if (tool_) {
            move =
                ToolEvent::Pointer(p, (m->buttons() | heldButtons_) & ~suppressedButtons_,
                                   (m->modifiers() | heldModifiers_) & ~suppressedModifiers_, Qt::NoButton, t, sample);
            tool_->OnMouseMove(move);
        }
        return move.handled;
    }
    case QEvent::KeyPress: return routeKey(e, true, t);
    case QEvent::KeyRelease: return routeKey(e, false, t);
    case QEvent::Enter: {
        const QPoint global = QCursor::pos();
        FastViewport* v = multi_->ViewportAt(global);
        // Entry at a spot that belongs to no viewport counts for the active one, so the tool still
        // gets its enter event.
        SetHoveredViewport(v ? v : GetViewport(), global);
        return false;
    }
    case QEvent::Leave:
        if (auto* g = Guidelines::Of(this))
            g->SetCursorPos(QPoint());
        LeaveHoveredViewport();
        return false;
    case QEvent::Wheel: return routeWheel(e, t);
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: {
        // Samples are recorded only when the set tool will receive the mouse event that follows.
        if (tempActive_ || DividerHovered() || !tool_ || !takesActive(tool_))
            return false;
        auto* te = static_cast<QTabletEvent*>(e);
        ClickEntry& entry = clicks_[clickKind(e->type())];
        // Just stores the sample. Returning false leaves the tablet event to the GPU widget; when
        // nobody accepts it, Qt sends a mouse event in its place, and MatchPenSample joins the two
        // by kind and time.
        entry.timestamp = t;
        entry.state = 1;
        entry.sample.z = te->z();
        entry.sample.pressure = float(te->pressure());
        entry.sample.tangentialPressure = float(te->tangentialPressure());
        entry.sample.xTilt = te->xTilt();
        entry.sample.yTilt = te->yTilt();
        entry.sample.rotation = float(te->rotation());
        entry.sample.device = int(te->deviceType());
        entry.sample.pointerType = int(te->pointerType());
        return false;
    }
    default: return false;
    }
}

bool ImageWindow::routeWheel(QEvent* e, qint64 t)
{
    auto* w = static_cast<QWheelEvent*>(e);
    if (DividerHovered())
        return true;
    FastViewport* v = GetViewport();
    if (!v)
        return false;
    const QPoint global(nearest(w->globalPosition().x()), nearest(w->globalPosition().y()));
    const IPoint p = v->ScreenToViewport(IPoint(global.x(), global.y()));
    const QPoint ad = w->angleDelta();
    // The vertical delta wins when both are present: (0, 120) and (30, 120) count as vertical 120,
    // (120, 0) as horizontal 120.
    const bool vertical = ad.y() != 0 || ad.x() == 0;
    const int delta = vertical ? ad.y() : ad.x();
    const Qt::Orientation orientation = vertical ? Qt::Vertical : Qt::Horizontal;
    Qt::KeyboardModifiers mods = w->modifiers();
    if (ToolTakesActiveViewport()) {
        ToolEvent wheel;
        if (tempActive_) {
            wheel = ToolEvent::Wheel(p, w->buttons(), w->modifiers(), delta, orientation, t);
            tempTool_->OnWheel(wheel);
        } else if (tool_) {
            // Kept for the rest of the method, so the Alt and Control tests below judge by the
            // same modifiers that the tool saw.
            mods = (w->modifiers() | heldModifiers_) & ~suppressedModifiers_;
            wheel =
                ToolEvent::Wheel(p, (w->buttons() | heldButtons_) & ~suppressedButtons_, mods, delta, orientation, t);
            tool_->OnWheel(wheel);
        }
        if (wheel.handled)
            return true;
    }
    const ISize s = v->GetViewportSize();
    if (s.w <= 0 || s.h <= 0)
        return true;
    if (!HasImage())
        return true;
    if (mods & Qt::AltModifier) {
        const double z = GetImageZoomFactor();
        const double z2 = delta < 0 ? ZoomStepDown(z) : ZoomStepUp(z);
        if (z2 == z)
            return false;
        // p is relative to the viewport, whereas ViewToImage wants view coordinates, so the origin
        // of the viewport is added first.
        const IPoint o = multi_->ViewOrigin(v);
        const DPoint a = multi_->ViewToImage(DPoint(p.x + o.x, p.y + o.y));
        const DPoint pv = GetImagePivot();
        // Keeps the image point a under the pointer fixed. With a.x = 100, pivot 300 and zoom 1 to
        // 2, the new pivot is 100 + 1 * 200 / 2 = 200, and a stays 200 view pixels left of the
        // middle: (100 - 300) * 1 equals (100 - 200) * 2.
        multi_->SetImagePivotZoom(DPoint(a.x + z * (pv.x - a.x) / z2, a.y + z * (pv.y - a.y) / z2), z2, true);
        RestartDeferredUpdate(false);
        return false;
    }
    // Each wheel event scrolls by 20 view pixels whatever the size of its delta. Dividing by the
    // scale turns them into image pixels, 10 at scale 2. Control scrolls sideways.
    const double step = delta < 0 ? 20.0 : -20.0;
    const DPoint sc = GetImageScale();
    const DPoint pv = GetImagePivot();
    if (mods & Qt::ControlModifier)
        SetImagePivot(DPoint(pv.x + step / sc.x, pv.y), true);
    else
        SetImagePivot(DPoint(pv.x, pv.y + step / sc.y), true);
    return false;
}

bool ImageWindow::routeKey(QEvent* e, bool press, qint64 t)
{
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    if (key == Qt::Key_Space) {
        if (press) {
            // With the hand tool already active, repeated presses of a held space key are
            // swallowed and do not reach the set tool.
            if (tempActive_ && tempTool_ == handTool_.get())
                return true;
            if (tempActive_)
                return false;
            // With the left button down, the switch is made only while the tool is busy, that is,
            // in the middle of an action that SetTemporaryTool can resume later.
            if (tool_ && !tool_->IsBusy() && (QApplication::mouseButtons() & Qt::LeftButton))
                return false;
            if (!takesActive(handTool_.get()))
                return false;
            if (k->isAutoRepeat())
                return true;
            SetTemporaryTool(1);
            // startTemporary has just recorded the buttons. If left was already down, the hand
            // tool missed the press, so it is replayed at the start position and the drag can
            // begin at once.
            if (heldButtons_ & Qt::LeftButton) {
                ToolEvent press = ToolEvent::Pointer(startPos_, heldButtons_, heldModifiers_, Qt::LeftButton, t);
                handTool_->OnMousePress(press);
            }
            return true;
        }
        if (!(tempActive_ && tempTool_ == handTool_.get()))
            return false;
        // A held key can produce repeated release events as well, and only the real release ends
        // the hand tool. The -1 carries keys and buttons that changed meanwhile over to the set
        // tool.
        if (!k->isAutoRepeat())
            SetTemporaryTool(-1);
        return true;
    }
    // While a temporary tool is active, keys end here: the set tool and the filter get none, even
    // if the temporary tool does not take the viewport.
    if (tempActive_) {
        ToolEvent ke = ToolEvent::Key(key, k->modifiers(), k->isAutoRepeat(), t);
        if (takesActive(tempTool_)) {
            if (press)
                tempTool_->OnKeyPress(ke);
            else
                tempTool_->OnKeyRelease(ke);
        }
        return ke.handled;
    }
    Qt::KeyboardModifiers m = Qt::NoModifier;
    switch (key) {
    case Qt::Key_Shift: m = Qt::ShiftModifier; break;
    case Qt::Key_Control: m = Qt::ControlModifier; break;
    case Qt::Key_Meta: m = Qt::MetaModifier; break;
    case Qt::Key_Alt: m = Qt::AltModifier; break;
    case Qt::Key_NumLock: m = Qt::KeypadModifier; break;
    default: break;
    }
    // The keyboard counterpart of the button bookkeeping. If Shift was held at the start and let
    // go under the temporary tool, the set tool still sees it down, so the next press only clears
    // the entry. A release of a key pressed meanwhile is dropped in the same way.
    if (m != Qt::NoModifier) {
        if (press && (heldModifiers_ & m)) {
            heldModifiers_ &= ~m;
            return false;
        }
        if (!press && (suppressedModifiers_ & m)) {
            suppressedModifiers_ &= ~m;
            return false;
        }
    }
    // Computed after the entries above were updated, so tool and filter see the corrected state.
    const Qt::KeyboardModifiers mods = (k->modifiers() | heldModifiers_) & ~suppressedModifiers_;
    ToolEvent ke = ToolEvent::Key(key, mods, k->isAutoRepeat(), t);
    if (tool_ && takesActive(tool_)) {
        if (press)
            tool_->OnKeyPress(ke);
        else
            tool_->OnKeyRelease(ke);
        if (ke.handled)
            return true;
    }
    // The filter gets the same event object, but only if the tool did not handle it; either of
    // them can mark it as handled.
    if (filter_) {
        if (press)
            filter_->OnKeyPress(ke);
        else
            filter_->OnKeyRelease(ke);
    }
    return ke.handled;
}

} // namespace Zorpa::DataView
