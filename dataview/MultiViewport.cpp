/*
 * Drives one or two viewports on a shared GPU widget as if they were a single view. A change
 * enters through SetImagePivot or SetImagePivotScale, where the fits and zoom calls end up; it
 * goes to the shown viewport, and syncSecond then copies the result to the second one in divided
 * mode. The viewports' signals come back through the slots and are emitted again as this object's
 * own. busy_ ties both ways together: 2 means idle, 0 or 1 names the viewport being changed.
 * PlaceViewports stores area_, from which the divided layout and the view coordinates are
 * computed.
 */
#include "dataview/MultiViewport.h"

#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "core/Zoom.h"

#include <QApplication>
#include <QColor>
#include <QWidget>

#include <cmath>

namespace Zorpa::DataView {

using GPU::FastViewport;

MultiViewport::MultiViewport() = default;

MultiViewport::~MultiViewport()
{
    // A viewport is disconnected before it is deleted, so that nothing it emits on its way out
    // reaches a half-destroyed controller. The GPU widget is not owned and stays.
    for (FastViewport*& v : viewports_) {
        if (v) {
            disconnect(v, nullptr, this, nullptr);
            delete v;
            v = nullptr;
        }
    }
    delete divider_;
    divider_ = nullptr;
}

void MultiViewport::ensureDivider()
{
    // Made on first need and kept until the destructor; leaving the divided mode only hides it. It
    // takes the current widget here because SetGPUWidget can only reach a divider that already
    // exists.
    if (divider_)
        return;
    divider_ = new FastViewport();
    divider_->setObjectName(QStringLiteral("ImageWindowDividerViewport"));
    divider_->SetBackgroundColor(QColor(96, 96, 96));
    divider_->SetGPUWidget(widget_);
}

void MultiViewport::SetSplitMode(int mode)
{
    if (mode == splitMode_)
        return;
    // Only the divided mode has a layout of its own: 0 to 1 leaves the rectangles alone, 0 to 2 or
    // 2 to 1 places them again. The old mode is needed here, so this comes before the assignment.
    const bool relayout = mode == 2 || splitMode_ == 2;
    splitMode_ = mode;
    if (mode == 2) {
        // Must exist before PlaceViewports runs below, which gives the divider its rectangle.
        ensureDivider();
        for (FastViewport* v : viewports_)
            if (v)
                v->show();
        divider_->show();
    } else if (divider_) {
        divider_->hide();
    }
    if (relayout)
        PlaceViewports(area_);
}

void MultiViewport::SetSplitDirection(int dir)
{
    dir = dir == 1 ? 1 : 0;
    if (dir == splitDirection_)
        return;
    splitDirection_ = dir;
    if (splitMode_ == 2)
        PlaceViewports(area_);
}

void MultiViewport::SetMasterFirst(bool first)
{
    if (first == masterFirst_)
        return;
    masterFirst_ = first;
    if (splitMode_ == 2)
        PlaceViewports(area_);
}

void MultiViewport::SetDividerRatio(double r)
{
    // The layout is redone even for an equal ratio, but the signal goes out only for a new one, so
    // a listener that hands the ratio back does not start an endless round. It is emitted after
    // the layout, when the new rectangles can be read.
    const bool changed = r != dividerRatio_;
    dividerRatio_ = r;
    if (splitMode_ == 2)
        PlaceViewports(area_);
    if (changed)
        emit DividerRatioChanged(r);
}

void MultiViewport::DividedRects(IRect& first, IRect& divider, IRect& second) const
{
    const int D = kDividerThickness;
    const bool across = splitDirection_ == 0;
    const int length = across ? area_.Width() : area_.Height();
    // An area 1003 wide leaves 1000 beside the divider; a ratio of 0.5 gives a = 500, so the parts
    // span 0 to 500, 500 to 503 and 503 to 1003, each end excluded. An area only 2 wide gives
    // avail = 0 and a = 0: the divider is cut to 0 to 2 and both parts are empty.
    const int avail = std::max(0, length - D);
    const int a = std::min(std::max(int(std::lround(dividerRatio_ * avail)), 0), avail);
    if (across) {
        first = IRect(area_.x1, area_.y1, area_.x1 + a, area_.y2);
        divider = IRect(area_.x1 + a, area_.y1, std::min(area_.x1 + a + D, area_.x2), area_.y2);
        second = IRect(divider.x2, area_.y1, area_.x2, area_.y2);
    } else {
        first = IRect(area_.x1, area_.y1, area_.x2, area_.y1 + a);
        divider = IRect(area_.x1, area_.y1 + a, area_.x2, std::min(area_.y1 + a + D, area_.y2));
        second = IRect(area_.x1, divider.y2, area_.x2, area_.y2);
    }
}

IPoint MultiViewport::ViewOrigin(const FastViewport* v) const
{
    if (splitMode_ != 2 || !v)
        return IPoint();
    // The viewport's rectangle is in widget coordinates; taking off the corner of area_ gives the
    // offset within the whole view.
    const IRect r = v->GetViewportRect();
    return IPoint(r.x1 - area_.x1, r.y1 - area_.y1);
}

void MultiViewport::PlaceViewports(const IRect& area)
{
    area_ = area;
    // While the rectangles change, busy_ is 0: pivot and zoom calls made from a reacting slot are
    // ignored, and only the master viewport's signals are passed on. The former value is put back
    // at the end because the call may be nested in another change.
    const int saved = busy_;
    busy_ = 0;
    if (splitMode_ != 2) {
        for (FastViewport* v : viewports_) {
            if (!v)
                continue;
            // Has to be read before the two setters below overwrite the state. A viewport that
            // still carries a frame from the divided mode, or whose rectangle differs, must apply
            // its pivot again; an unchanged one is left alone.
            const bool framed = v->GetViewFramePosition() != IPoint() || v->GetViewportRect() != area;
            v->SetViewFrame(IPoint(), ISize());
            v->SetViewportRect(area);
            if (framed && v->HasBaseImage())
                v->ApplyPivot();
        }
    } else {
        IRect first, divider, second;
        DividedRects(first, divider, second);
        FastViewport* a = masterFirst_ ? viewports_[0] : viewports_[1];
        FastViewport* b = masterFirst_ ? viewports_[1] : viewports_[0];
        // Both parts are told the size of the whole area and their own place in it, so that the
        // pivot lies at the common centre. In the 1003 wide example the second part gets the
        // position (503, 0), not a centre of its own.
        const ISize whole(area.Width(), area.Height());
        if (a) {
            a->SetViewFrame(IPoint(first.x1 - area.x1, first.y1 - area.y1), whole);
            a->SetViewportRect(first);
        }
        if (b) {
            b->SetViewFrame(IPoint(second.x1 - area.x1, second.y1 - area.y1), whole);
            b->SetViewportRect(second);
        }
        if (divider_)
            divider_->SetViewportRect(divider);
        // The master viewport comes first, since syncSecond copies its pivot and scale.
        if (FastViewport* v0 = viewports_[0]; v0 && v0->HasBaseImage())
            v0->ApplyPivot();
        syncSecond();
    }
    busy_ = saved;
}

void MultiViewport::syncSecond()
{
    FastViewport* v0 = viewports_[0];
    FastViewport* v1 = viewports_[1];
    if (splitMode_ != 2 || !v0 || !v1)
        return;
    // With busy_ at 0 the signals that the second viewport emits during the copy are neither
    // passed on nor answered with another sync. The master viewport is only read here.
    const int saved = busy_;
    busy_ = 0;
    const DPoint s = v0->GetImageScale();
    // With equal scales moving the pivot is enough, and no zoom has to be set again.
    if (s == v1->GetImageScale()) {
        v1->SetImagePivot(v0->GetImagePivot(), true);
    } else {
        // The zoom is quantised again on the way in; a hair above the first
        // viewport's zoom keeps truncation from dropping its last digit.
        const double z = s.x + 1e-9;
        v1->SetImagePivotScale(v0->GetImagePivot(), DPoint(z, z), false);
    }
    busy_ = saved;
}

void MultiViewport::SetGPUWidget(GPU::GPUWidget* widget)
{
    if (widget == widget_)
        return;
    // The old widget is released completely before widget_ changes, since disconnecting needs its
    // pointer. Without this its later destruction would still call OnDestroyedGPU and unbind the
    // viewports from the new widget.
    if (widget_) {
        for (FastViewport* v : viewports_)
            if (v)
                v->SetGPUWidget(nullptr);
        if (divider_)
            divider_->SetGPUWidget(nullptr);
        disconnect(widget_, nullptr, this, nullptr);
    }
    widget_ = widget;
    if (!widget_)
        return;
    for (FastViewport* v : viewports_)
        if (v)
            v->SetGPUWidget(widget_);
    if (divider_)
        divider_->SetGPUWidget(widget_);
    connect(widget_, &GPU::GPUWidget::ResizeGPU, this, &MultiViewport::OnResizeGPU);
    connect(widget_, &QObject::destroyed, this, &MultiViewport::OnDestroyedGPU);
}

void MultiViewport::SetViewport(int index, FastViewport* viewport)
{
    if (index != 0 && index != 1)
        return;
    // A reference, so that the assignment below changes the array itself. The early return matters
    // for ownership: installing the same viewport again would otherwise delete it.
    FastViewport*& slot = viewports_[index];
    if (slot == viewport)
        return;
    if (slot) {
        slot->SetGPUWidget(nullptr);
        disconnect(slot, nullptr, this, nullptr);
        // Deleted later, not at once, because the call may come from a slot that runs on this very
        // viewport's signal.
        slot->deleteLater();
    }
    slot = viewport;
    // Null just empties the slot. A new viewport gets its rectangle with the next PlaceViewports,
    // not here.
    if (!slot)
        return;
    slot->SetGPUWidget(widget_);
    connect(slot, &FastViewport::SetBaseImage, this, &MultiViewport::OnSetBaseImage);
    connect(slot, &FastViewport::ImageZoomed, this, &MultiViewport::OnImageZoomed);
    connect(slot, &FastViewport::ViewportSized, this, &MultiViewport::OnViewportSized);
    connect(slot, &FastViewport::ViewportMoved, this, &MultiViewport::OnViewportMoved);
    // Only the master viewport's colour changes are reported; those of the second have no listener
    // here.
    if (index == 0)
        connect(slot, &FastViewport::EffectSchemeChanged, this, &MultiViewport::OnEffectSchemeChanged);
}

FastViewport* MultiViewport::GetViewport(int index) const
{
    return (index == 0 || index == 1) ? viewports_[index] : nullptr;
}

int MultiViewport::IndexOf(const FastViewport* viewport) const
{
    // 2 stands for null and for viewports that are in neither slot, the divider among them.
    if (!viewport)
        return 2;
    if (viewport == viewports_[0])
        return 0;
    if (viewport == viewports_[1])
        return 1;
    return 2;
}

FastViewport* MultiViewport::GetShownViewport() const { return GetViewport(GetShownIndex()); }

bool MultiViewport::HasImage() const
{
    const FastViewport* v = GetShownViewport();
    return v && v->HasBaseImage();
}

ISize MultiViewport::GetBaseImageSize() const
{
    const FastViewport* v = GetShownViewport();
    return v ? v->GetBaseImageSize() : ISize();
}

IRect MultiViewport::GetImageRect() const
{
    const ISize s = GetBaseImageSize();
    return IRect(0, 0, s.w, s.h);
}

DPoint MultiViewport::GetImagePivot() const
{
    const FastViewport* v = GetShownViewport();
    return v ? v->GetImagePivot() : DPoint();
}

DPoint MultiViewport::GetImageScale() const
{
    const FastViewport* v = GetShownViewport();
    return v ? v->GetImageScale() : DPoint(1, 1);
}

double MultiViewport::GetImageZoom() const
{
    const FastViewport* v = GetShownViewport();
    return v ? v->GetImageZoom() : 1.0;
}

DPoint MultiViewport::GetScaledImageSize() const
{
    const FastViewport* v = GetShownViewport();
    return v ? v->GetImageSizeInView() : DPoint();
}

ISize MultiViewport::GetViewportAreaSize() const
{
    const FastViewport* v = GetShownViewport();
    // In divided mode the fits must use the whole area, divider included, and not just the master
    // viewport's part.
    if (v && splitMode_ == 2)
        return ISize(area_.Width(), area_.Height());
    return v ? v->GetViewportSize() : ISize();
}

DRect MultiViewport::GetVisibleImageRect(bool clip) const
{
    const FastViewport* v = GetShownViewport();
    if (!v)
        return DRect();
    if (splitMode_ != 2)
        return v->GetVisibleImageRect(nullptr, clip);
    // The two corners of the whole area are mapped through the master viewport. This works beyond
    // its own rectangle because both parts share one pivot and scale. The strip under the divider
    // counts as visible.
    const DPoint a = ViewToImage(DPoint(0, 0));
    const DPoint b = ViewToImage(DPoint(area_.Width(), area_.Height()));
    DRect r(a.x, a.y, b.x, b.y);
    if (clip && !r.IsEmpty()) {
        const ISize s = v->GetBaseImageSize();
        r.Intersect(DRect(0, 0, s.w, s.h));
    }
    return r;
}

DPoint MultiViewport::ImageToView(const DPoint& p, bool local) const
{
    const FastViewport* v = GetShownViewport();
    if (!v)
        return DPoint();
    const DPoint q = v->ImageToView(p, nullptr);
    // The viewport answers in its own pixels, and its origin is added for the whole view. If the
    // master viewport is the right part at (503, 0), its x = 10 becomes 513. With local set and
    // the shown viewport active, the shift is left out; ViewToImage mirrors this.
    if (splitMode_ != 2 || (local && active_ == GetShownIndex()))
        return q;
    const IPoint o = ViewOrigin(v);
    return DPoint(q.x + o.x, q.y + o.y);
}

DPoint MultiViewport::ViewToImage(const DPoint& p, bool local) const
{
    const FastViewport* v = GetShownViewport();
    if (!v)
        return DPoint();
    if (splitMode_ != 2 || (local && active_ == GetShownIndex()))
        return v->ViewToImage(p, nullptr);
    const IPoint o = ViewOrigin(v);
    return v->ViewToImage(DPoint(p.x - o.x, p.y - o.y), nullptr);
}

FastViewport* MultiViewport::ViewportAt(const QPoint& global, bool withDivider) const
{
    if (!widget_)
        return nullptr;
    QWidget* top = QApplication::topLevelAt(global);
    // Null means that no window of this application lies at the point, and this does not count as
    // covered.
    if (top && top != widget_->window())
        return nullptr;
    const QPoint local = widget_->mapFromGlobal(global);
    if (withDivider && splitMode_ == 2 && divider_ && divider_->IsShown() &&
        divider_->GetViewportRect().Contains(local.x(), local.y()))
        return divider_;
    for (FastViewport* v : viewports_) {
        if (!v || !v->IsShown())
            continue;
        const IRect r = v->GetViewportRect();
        if (r.Contains(local.x(), local.y()))
            return v;
    }
    return nullptr;
}

void MultiViewport::SetMouseTracking(bool on)
{
    if (widget_)
        widget_->setMouseTracking(on);
}

double MultiViewport::CheckZoomRange(double zoom, bool testZoomRange)
{
    return FastViewport::QuantiseZoom(zoom, testZoomRange);
}

// The fits have already passed their zoom through CheckZoomRange, so the range test is off here.
void MultiViewport::fitTo(const DPoint& pivot, double zoom) { SetImagePivotScale(pivot, DPoint(zoom, zoom), false); }

namespace {
bool isZero(double v) { return std::fabs(v) <= 1e-6; }
} // namespace

void MultiViewport::Fit2Viewport(bool testZoomRange)
{
    const ISize A = GetViewportAreaSize();
    const ISize b = GetBaseImageSize();
    // An empty view or image would divide by zero below. The products are formed as double because
    // two large int sides could overflow.
    if (isZero(double(A.w) * A.h) || isZero(double(b.w) * b.h))
        return;
    // The smaller ratio shows the whole image: a 4000 x 2000 image in an 800 x 600 view gives
    // min(0.3, 0.2) = 0.2.
    fitTo(DPoint(b.w / 2.0, b.h / 2.0), CheckZoomRange(std::min(double(A.h) / b.h, double(A.w) / b.w), testZoomRange));
}

void MultiViewport::FitWidth2Viewport(bool testZoomRange)
{
    const ISize A = GetViewportAreaSize();
    const ISize b = GetBaseImageSize();
    if (A.w == 0 || b.w == 0)
        return;
    fitTo(DPoint(b.w / 2.0, b.h / 2.0), CheckZoomRange(double(A.w) / b.w, testZoomRange));
}

void MultiViewport::FitHeight2Viewport(bool testZoomRange)
{
    const ISize A = GetViewportAreaSize();
    const ISize b = GetBaseImageSize();
    if (A.h == 0 || b.h == 0)
        return;
    fitTo(DPoint(b.w / 2.0, b.h / 2.0), CheckZoomRange(double(A.h) / b.h, testZoomRange));
}

void MultiViewport::FitRect2Viewport(const IRect& r, bool testZoomRange)
{
    const ISize A = GetViewportAreaSize();
    const double rw = r.x2 - r.x1, rh = r.y2 - r.y1;
    if (isZero(double(A.w) * A.h) || isZero(rw * rh))
        return;
    fitTo(DPoint((r.x1 + r.x2) / 2.0, (r.y1 + r.y2) / 2.0),
          CheckZoomRange(std::min(A.h / rh, A.w / rw), testZoomRange));
}

void MultiViewport::FitFilled2Viewport(bool)
{
    const ISize A = GetViewportAreaSize();
    const ISize b = GetBaseImageSize();
    double zoom;
    // Cross-multiplied to pick the larger ratio without dividing by a zero side. For 4000 x 2000
    // in 800 x 600, 1600000 is less than 2400000, so the height decides: zoom 0.3, with the image
    // 1200 wide and cut at the sides.
    if (double(b.h) * A.w < double(b.w) * A.h) {
        if (A.h == 0 || b.h == 0)
            return;
        zoom = double(A.h) / b.h;
    } else {
        if (A.w == 0 || b.w == 0)
            return;
        zoom = double(A.w) / b.w;
    }
    fitTo(DPoint(b.w / 2.0, b.h / 2.0), CheckZoomRange(zoom, false));
}

void MultiViewport::Reset()
{
    // The active viewport serves only to find out whether there is an image, with the master
    // viewport as fallback. The centre is taken from the master viewport's image size when that
    // viewport exists.
    FastViewport* v = GetActiveViewport();
    if (!v || !v->HasBaseImage())
        v = viewports_[0];
    if (v && v->HasBaseImage()) {
        const ISize s = viewports_[0] ? viewports_[0]->GetBaseImageSize() : v->GetBaseImageSize();
        SetImagePivotScale(DPoint(s.w / 2.0, s.h / 2.0), DPoint(1, 1), false);
    } else {
        SetImagePivotScale(DPoint(), DPoint(1, 1), false);
    }
}

void MultiViewport::SetImagePivot(const DPoint& pivot, bool testPivotChange)
{
    FastViewport* v = GetShownViewport();
    // A value other than 2 means a change is already running and a slot reacting to it has called
    // back; the nested request is dropped. This keeps listeners from driving the view in a loop.
    if (!v || busy_ != 2)
        return;
    // From here on only signals of this viewport are passed on, so listeners hear of a change
    // once, even though syncSecond moves the second viewport too. The entry test ensures that 2 is
    // the right value to restore.
    busy_ = IndexOf(v);
    v->SetImagePivot(pivot, testPivotChange);
    syncSecond();
    busy_ = 2;
}

void MultiViewport::SetImagePivotScale(const DPoint& pivot, const DPoint& scale, bool testZoomRange)
{
    FastViewport* v = GetShownViewport();
    if (!v || busy_ != 2)
        return;
    busy_ = IndexOf(v);
    v->SetImagePivotScale(pivot, scale, testZoomRange);
    syncSecond();
    busy_ = 2;
}

void MultiViewport::SetImagePivotZoom(const DPoint& pivot, double zoom, bool testZoomRange)
{
    SetImagePivotScale(pivot, DPoint(zoom, zoom), testZoomRange);
}

void MultiViewport::SetImageScale(const DPoint& scale, bool testZoomRange)
{
    // The current pivot is handed back, so the point at the view's centre stays put while the
    // scale changes.
    SetImagePivotScale(GetImagePivot(), scale, testZoomRange);
}

void MultiViewport::SetImageZoom(double zoom, bool testZoomRange) { SetImageScale(DPoint(zoom, zoom), testZoomRange); }

void MultiViewport::EmitDefferedUpdate(bool clickOperation)
{
    // The receiver is held by a QPointer: after its destruction, or when it is no ImageWindow, the
    // cast gives null and the request is dropped.
    if (auto* w = qobject_cast<ImageWindow*>(deferredReceiver_.data()))
        w->RestartDeferredUpdate(clickOperation);
}

void MultiViewport::Repaint(int deferMS)
{
    for (FastViewport* v : viewports_)
        if (v)
            v->Repaint(deferMS);
}

void MultiViewport::OnDestroyedGPU()
{
    // Runs from the widget's destroyed signal. Qt drops the connections itself, so only the
    // pointers have to be cleared.
    for (FastViewport* v : viewports_)
        if (v)
            v->SetGPUWidget(nullptr);
    if (divider_)
        divider_->SetGPUWidget(nullptr);
    widget_ = nullptr;
}

bool MultiViewport::relayAllowed() const
{
    if (busy_ == 2)
        return true;
    // During a change only the viewport named by busy_ may speak. Without a viewport as sender, as
    // in a direct call, nothing is held back.
    auto* s = qobject_cast<FastViewport*>(sender());
    return !s || IndexOf(s) == busy_;
}

void MultiViewport::OnSetBaseImage()
{
    // Either picture replaced or resized: the second part takes the first
    // one's view again.
    if (busy_ == 2 && (sender() == viewports_[0] || sender() == viewports_[1]))
        syncSecond();
    if (relayAllowed())
        emit SetBaseImage();
}

void MultiViewport::OnImageZoomed(double zoom)
{
    // The second viewport follows before the signal goes on, so listeners find both in step.
    // Within a change started here busy_ is not 2, and the caller runs syncSecond itself.
    if (busy_ == 2 && sender() == viewports_[0])
        syncSecond();
    if (relayAllowed())
        emit ImageZoomed(zoom);
}

void MultiViewport::OnViewportMoved(const DPoint& pivot)
{
    if (busy_ == 2 && sender() == viewports_[0])
        syncSecond();
    if (relayAllowed())
        emit ViewportMoved(pivot);
}

void MultiViewport::OnViewportSized(const ISize& size)
{
    if (relayAllowed())
        emit ViewportSized(size);
}

void MultiViewport::OnEffectSchemeChanged(int effect) { emit EffectSchemeChanged(effect); }

} // namespace Zorpa::DataView
