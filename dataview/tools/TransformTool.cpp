/*
 * Moves, scales and rotates an overlay by mouse. Its placement is held in pivot_, zoom_, angle_
 * and offset_, from which PlacementFor builds one matrix; refresh applies that to the target, the
 * frame, the handles and the navigator frame. HitTest sets zone_ from the pointer, beginDrag
 * chooses the pivot and saves the placement, and updateDrag computes the new one from the saved
 * values. finishDrag brings the pivot back to the centre and emits the result, so offset_ in
 * transformChanged is the image position of the overlay's centre.
 */
#include "dataview/tools/TransformTool.h"

#include "dataview/FastViewport.h"
#include "dataview/Guides.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/ToolRelease.h"
#include "dataview/Navigator.h"
#include "dataview/tools/ViewCursors.h"

#include <QCursor>
#include <QTransform>

#include <cmath>

namespace Zorpa::DataView {

namespace {

constexpr double kDegPerRad = 57.29577951308232;

DAffineTransform Rotation(double degrees)
{
    DAffineTransform r;
    r.Rotate(degrees);
    return r;
}

// Returns -1 for a code that is not a handle. HandleCursor uses the result as an array index
// unchecked, so the zones HitTest passes on have to be in kHandleCodes.
int HandleIndex(int code)
{
    for (int i = 0; i < 8; ++i)
        if (TransformTool::kHandleCodes[i] == code)
            return i;
    return -1;
}

// updateDrag divides by the distance from the pivot without testing it for zero. This check
// catches the outcome: infinity exceeds the upper bound and a NaN fails both comparisons, so zoom_
// keeps its last value.
bool FactorOk(double f) { return std::fabs(f) >= 0.0001 && std::fabs(f) <= 10000; }

} // namespace

TransformTool::TransformTool(QObject* parent) : QObject(parent)
{
    frame_.Reset(9, 1.0f, true, 4);
    frame_.AddArea(0, 0, 31, 31, false, true, 1);
    frame_.EndBuild();
    frame_.SetVisible(false);
    // The handle squares are built around the origin in view units. placeHandles gives them
    // nothing but a translation, so they keep their size and stay upright at any zoom or angle.
    for (GPU::Decoration& h : handles_) {
        h.Reset(2, 1.0f, true, 4);
        h.SetColor(Qt::white);
        h.AddArea(-2.5, -2.5, 1.5, 1.5, true, true, 0);
        h.SetColor(Qt::black);
        h.AddArea(-3.5, -3.5, 2.5, 2.5, false, true, 0);
        h.EndBuild();
        h.SetVisible(false);
    }
    viewFrame_.Reset(9, 1.0f, true, 4);
    viewFrame_.AddArea(0, 0, 31, 31, false, true, 1);
    viewFrame_.EndBuild();
    viewFrame_.SetVisible(false);
    rotatePicture_ = ViewCursorPixmap(QStringLiteral("Resources/svgrotate.png"));
    scrollTimer_.setInterval(15);
    connect(&scrollTimer_, &QTimer::timeout, this, &TransformTool::checkBorder);
}

TransformTool::~TransformTool()
{
    if (navigator_)
        ClearNavigator();
    ReleaseFromWindow(this);
}

GPU::FastViewport* TransformTool::first() const { return GetPrimaryViewport(); }

bool TransformTool::ready() const
{
    GPU::FastViewport* v = first();
    return v && !v->GetBaseImageSize().IsEmpty();
}

// Overlay to image first: the pivot goes to the origin, then scaling, rotation, and the move to
// offset_, which is therefore the pivot's image position. Scaling before rotating stretches along
// the overlay's own axes. With pivot (100, 50), zoom 2, angle 0 and offset (300, 200), the corner
// (0, 0) goes to (-100, -50), (-200, -100) and (100, 100). A null viewport stops there, in image
// coordinates; otherwise the image zoom and the image's view origin follow.
DAffineTransform TransformTool::PlacementFor(GPU::FastViewport* v) const
{
    DAffineTransform m = DAffineTransform::Translation(-pivot_.x, -pivot_.y);
    m.Append(DAffineTransform::Scaling(zoom_.x, zoom_.y));
    m.Append(Rotation(angle_));
    m.Append(DAffineTransform::Translation(offset_.x, offset_.y));
    if (v) {
        const double z = v->GetImageZoom();
        m.Append(DAffineTransform::Scaling(z, z));
        const DPoint o = v->ImageToView(DPoint(0, 0));
        m.Append(DAffineTransform::Translation(o.x, o.y));
    }
    return m;
}

void TransformTool::applyTransform(GPU::FastViewport* v, GPU::Decoration& d)
{
    if (!v || v->GetBaseImageSize().IsEmpty())
        return;
    d.SetTransform(PlacementFor(v));
}

// Reads the transform of frame_, so that has to be applied first, as refresh and SetTarget do. If
// a point cannot be mapped, its handle stays where it was.
void TransformTool::placeHandles()
{
    if (!ready())
        return;
    const DAffineTransform& t = frame_.GetTransform();
    for (int i = 0; i < 8; ++i) {
        DPoint p;
        if (t.Map(handlePoints_[i], p))
            handles_[i].SetTransform(DAffineTransform::Translation(p.x, p.y));
    }
}

void TransformTool::refresh()
{
    if (!ready())
        return;
    if (target_)
        applyTransform(first(), *target_);
    applyTransform(first(), frame_);
    placeHandles();
    if (GPU::FastViewport* nv = GetNavigatorViewport())
        applyTransform(nv, viewFrame_);
}

void TransformTool::refreshIfActive()
{
    if (active_ && target_)
        refresh();
}

void TransformTool::connectAll()
{
    if (GPU::FastViewport* v = first()) {
        if (!v->IsConnected(&frame_))
            v->ConnectDecoration(&frame_);
        // The handles form a chain: the first is connected with frame_ as its reference, the next
        // with the handle before it. Hence frame_ must be connected before them.
        GPU::Decoration* after = &frame_;
        for (GPU::Decoration& h : handles_) {
            if (!v->IsConnected(&h))
                v->ConnectDecoration(&h, 1, after);
            after = &h;
        }
    }
    if (GPU::FastViewport* nv = GetNavigatorViewport())
        if (!nv->IsConnected(&viewFrame_))
            nv->ConnectDecoration(&viewFrame_);
}

void TransformTool::SetTarget(GPU::Decoration* overlay, const ISize& size, const DPoint& offset, double angle,
                              const DPoint& zoom)
{
    w_ = size.w;
    h_ = size.h;
    pivot_ = DPoint(w_ / 2.0, h_ / 2.0);
    offset_ = offset;
    angle_ = angle;
    zoom_ = zoom;
    const double w = w_, h = h_;
    // Row by row from the top left. The order makes 7 - i the point opposite i, for example 0 (top
    // left) and 7 (bottom right) or 3 (left) and 4 (right); beginDrag depends on it.
    const DPoint pts[8] = {DPoint(0, 0),     DPoint(w / 2, 0), DPoint(w, 0),     DPoint(0, h / 2),
                           DPoint(w, h / 2), DPoint(0, h),     DPoint(w / 2, h), DPoint(w, h)};
    for (int i = 0; i < 8; ++i)
        handlePoints_[i] = pts[i];
    target_ = overlay;
    frame_.BeginUpdate();
    frame_.SetAreaRect(1, 0, 0, w_ - 1, h_ - 1, false);
    frame_.EndUpdate();
    if (target_)
        applyTransform(first(), *target_);
    applyTransform(first(), frame_);
    placeHandles();
    viewFrame_.BeginUpdate();
    viewFrame_.SetAreaRect(1, 0, 0, w_ - 1, h_ - 1, false);
    viewFrame_.SetShapeVisible(1, true);
    viewFrame_.EndUpdate();
    applyTransform(GetNavigatorViewport(), viewFrame_);
}

QPoint TransformTool::pixelAt(const IPoint& pos) const
{
    GPU::FastViewport* v = first();
    if (!v)
        return QPoint();
    const DPoint d = v->ViewToImage(DPoint(pos.x, pos.y));
    return QPoint(int(std::floor(d.x)), int(std::floor(d.y)));
}

void TransformTool::SetActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (!active) {
        frame_.SetVisible(false);
        for (GPU::Decoration& h : handles_)
            h.SetVisible(false);
        viewFrame_.SetVisible(false);
    }
    connectAll();
    if (active && ready()) {
        refresh();
        if (target_) {
            target_->SetVisible(true);
            frame_.SetVisible(true);
            for (GPU::Decoration& h : handles_)
                h.SetVisible(true);
            if (GetNavigatorViewport())
                viewFrame_.SetVisible(true);
        }
    }
    UpdateCursor(CursorState::Entered);
    GPU::FastViewport* v = first();
    const QPoint g = QCursor::pos();
    const IPoint cur = v ? v->ScreenToViewport(IPoint(g.x(), g.y())) : IPoint();
    // Deactivating in the middle of a drag keeps what was dragged and reports it, since no release
    // will do so once active_ is false. The comparison comes before setPivot, which may itself
    // change offset_.
    if (!active && dragging_) {
        dragging_ = false;
        scrollTimer_.stop();
        if (offset_ != savedOffset_ || angle_ != savedAngle_ || zoom_ != savedZoom_) {
            setPivot(DPoint(w_ / 2.0, h_ / 2.0));
            emit transformChanged(pixelAt(cur), QPointF(offset_.x, offset_.y), angle_, QPointF(zoom_.x, zoom_.y));
        }
    }
    // Activated while the button is already down: the zone and cursor are set for the pointer, but
    // dragging waits for OnMousePress.
    if (active && buttonDown_) {
        dragging_ = false;
        HitTest(DPoint(cur.x, cur.y));
    }
}

bool TransformTool::toOverlay(const DPoint& v, DPoint& out) const
{
    const std::optional<DAffineTransform> inv = frame_.GetTransform().Inverted();
    return inv && inv->Map(v, out);
}

// Turns the handle's direction, mirrored for negative zooms, by the overlay's angle, so the arrows
// point the way the handle moves on screen. Direction 0 at angle 45 gives (45 + 22) / 45 = 1, the
// falling diagonal. The modulo 4 merges opposite directions, as a double arrow looks the same
// after 180 degrees: 350 gives 8 and so the horizontal one.
Qt::CursorShape TransformTool::HandleCursor(int handle) const
{
    double a = kHandleDirections[handle] * 45.0;
    if (zoom_.x < 0)
        a = 180 - a;
    if (zoom_.y < 0)
        a = -a;
    int p = RoundHalfAwayClamped(a + angle_);
    if (p < 0)
        p = 359 - ((-p - 1) % 360);
    else if (p > 360)
        p = ((p - 361) % 360) + 1;
    static const Qt::CursorShape shapes[4] = {Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                              Qt::SizeBDiagCursor};
    return shapes[((p + 22) / 45) % 4];
}

void TransformTool::HitTest(const DPoint& v)
{
    GPU::FastViewport* vp = first();
    if (!vp || w_ <= 0 || h_ <= 0)
        return;
    grabOffset_ = DPoint(0, 0);
    const double s = vp->GetImageZoom();
    // The zones have a fixed size in view pixels, but the test runs in overlay units; ux and uy
    // convert. With an image zoom of 0.5 and an overlay zoom of 0.5 a view pixel is 4 units, so a
    // handle reaches 32 units outwards.
    const double sx = s * std::fabs(zoom_.x), sy = s * std::fabs(zoom_.y);
    const double ux = sx > 0 ? 1 / sx : 1, uy = sy > 0 ? 1 / sy : 1;
    const double w = w_, h = h_;
    DPoint o;
    int code = kRotate;
    if (toOverlay(v, o)) {
        const double x = o.x, y = o.y;
        const double t = std::min(w, h) / 3;
        if (!(x >= -16 * ux && x < w + 16 * ux && y >= -16 * uy && y < h + 16 * uy)) {
            code = kRotate;
        } else {
            code = 0;
            for (int i = 0; i < 8 && code == 0; ++i) {
                const DPoint& hp = handlePoints_[i];
                if (x >= hp.x - 8 * ux && x < hp.x + std::min(8 * ux, t) && y >= hp.y - 8 * uy &&
                    y < hp.y + std::min(8 * uy, t))
                    code = kHandleCodes[i];
            }
            // Capped at a third of the shorter side, so the interior is a non-empty range even on
            // a tiny overlay. Handles are tried first and win where they overlap it.
            const double ex = std::min(5 * ux, t), ey = std::min(5 * uy, t);
            if (code == 0 && x >= ex && x < w - ex && y >= ey && y < h - ey)
                code = kMove;
            if (code == 0 && x >= -5 * ux && x < w + 5 * ux && y >= -5 * uy && y < h + 5 * uy)
                code = x <= ex ? 0xD3 : x >= w - ex ? 0xE3 : y <= ey ? 0x73 : 0xB3;
            if (code == 0)
                code = kRotate;
        }
        // grabOffset_ is the way from the pointer to the edge or corner it grabbed; the mouse
        // handlers add it to the pointer position. Inside the overlay just the nearer edge counts,
        // outside past a corner both axes do. A pointer 3 units inside the right edge with sx = 2
        // gives 6 view pixels.
        if (code != kMove && code != kRotate) {
            DPoint g;
            const bool inX = x >= 0 && x <= w, inY = y >= 0 && y <= h;
            if (inX && inY) {
                const double horiz = std::min(x, w - x), vert = std::min(y, h - y);
                if (vert > horiz)
                    g = DPoint(x < w - x ? -x : w - x, 0);
                else
                    g = DPoint(0, y < h - y ? -y : h - y);
            } else if (inX) {
                g = DPoint(0, (y < 0 ? 0 : h) - y);
            } else {
                g = DPoint((x < 0 ? 0 : w) - x, inY ? 0 : (y < 0 ? 0 : h) - y);
            }
            grabOffset_ = DPoint(g.x * sx, g.y * sy);
        }
    }
    // The cursor is already right for an unchanged zone, except when rotating, where it also
    // depends on the direction. grabOffset_ has been refreshed above, which a press relies on.
    if (code == zone_ && code != kRotate)
        return;
    zone_ = code;
    if (code == kMove) {
        rotateSector_ = -1;
        vp->SetCursor(QCursor(Qt::SizeAllCursor));
    } else if (code != kRotate) {
        rotateSector_ = -1;
        vp->SetCursor(QCursor(HandleCursor(HandleIndex(code))));
    } else {
        DPoint c;
        if (!frame_.GetTransform().Map(DPoint(w / 2, h / 2), c))
            return;
        int a = RoundHalfAwayClamped(std::atan2(v.y - c.y, v.x - c.x) * kDegPerRad);
        if (a < 0)
            a += 360;
        // Sectors are 45 degrees wide and centred on the axes and diagonals: 350 gives 8, which
        // turns the picture as far as 0 does, just with a full turn more.
        const int sector = (a + 22) / 45;
        if (sector == rotateSector_)
            return;
        rotateSector_ = sector;
        QTransform rot;
        rot.rotate((sector + 2) * 45.0);
        const QPixmap pm = rotatePicture_.transformed(rot, Qt::SmoothTransformation);
        vp->SetCursor(QCursor(pm, pm.width() / 2, pm.height() / 2));
    }
}

// Moves the pivot without moving the overlay: offset_ becomes the image position the new pivot
// already has, computed while pivot_ still holds the old one. With pivot (100, 50), zoom 2, angle
// 0 and offset (300, 200), a new pivot (0, 0) gives offset (100, 100), and the picture is
// unchanged.
void TransformTool::setPivot(const DPoint& n)
{
    if (n == pivot_)
        return;
    DAffineTransform m = PlacementFor(nullptr);
    DPoint img;
    if (!m.Map(n, img))
        return;
    offset_ = img;
    pivot_ = n;
}

void TransformTool::beginDrag(Qt::KeyboardModifiers modifiers)
{
    const DPoint centre(w_ / 2.0, h_ / 2.0);
    if (zone_ == kRotate) {
        setPivot(centre);
    } else if (zone_ != kMove) {
        const int i = HandleIndex(zone_);
        if ((modifiers & Qt::AltModifier) && i >= 0)
            setPivot(handlePoints_[7 - i]);
        else
            setPivot(centre);
    }
    // Saved after the pivot change, which may alter offset_; saved earlier, a mere click could
    // look like a move.
    savedOffset_ = offset_;
    savedAngle_ = angle_;
    savedZoom_ = zoom_;
    refresh();
}

void TransformTool::updateDrag(const DPoint& d, Qt::KeyboardModifiers modifiers)
{
    GPU::FastViewport* v = first();
    if (!v)
        return;
    if (zone_ == kMove) {
        // The difference is taken in image coordinates because offset_ is: at image zoom 2, 40
        // view pixels move the overlay by 20.
        const DPoint a = v->ViewToImage(d), b = v->ViewToImage(pressPoint_);
        offset_ = DPoint(savedOffset_.x + a.x - b.x, savedOffset_.y + a.y - b.y);
    } else if (zone_ == kRotate) {
        DPoint c;
        if (!frame_.GetTransform().Map(pivot_, c))
            return;
        double a =
            savedAngle_ +
            (std::atan2(d.y - c.y, d.x - c.x) - std::atan2(pressPoint_.y - c.y, pressPoint_.x - c.x)) * kDegPerRad;
        a = WrapAngle180(a);
        if (modifiers & Qt::AltModifier)
            a = RoundHalfAwayClamped(a / 5) * 5.0;
        angle_ = a;
    } else if (zone_ != 0) {
        DPoint p, q;
        if (!toOverlay(d, p) || !toOverlay(pressPoint_, q))
            return;
        double fx = 0, fy = 0;
        // Both points pass through the same inverse of the current transform, so the zoom applied
        // by earlier moves cancels out and the ratio refers to the saved zoom. With the pivot at
        // 100, the grab at 200 and the pointer at 250 it is 150 / 100 = 1.5, and a saved zoom of 2
        // becomes 3. Past the pivot it turns negative and mirrors the overlay.
        const double rx = (p.x - pivot_.x) / (q.x - pivot_.x), ry = (p.y - pivot_.y) / (q.y - pivot_.y);
        // Both bits of 0xC0 mark the left and right handles, both bits of 0x30 the top and bottom
        // ones. The other axis follows by absolute value, so the overlay keeps its proportions but
        // flips along the dragged axis alone.
        if ((zone_ & 0xC0) == 0xC0) {
            fx = rx;
            fy = std::fabs(fx);
        } else if ((zone_ & 0x30) == 0x30) {
            fy = ry;
            fx = std::fabs(fy);
        } else {
            // A corner takes one factor for both axes, from the axis that moved further outwards
            // in relation to the aspect ratio. At the bottom right of 200 x 100 with the centre as
            // pivot, dx = 30 and dy = 10 compare as 30 > 2 * 10, so x leads: 130 / 100 = 1.3.
            const double dx = p.x - q.x, dy = p.y - q.y, r = h_ > 0 ? double(w_) / h_ : 1;
            const bool left = zone_ & 0x10, top = zone_ & 0x40;
            bool xLeads;
            if (top)
                xLeads = left ? -dx > r * -dy : dx > r * -dy;
            else
                xLeads = left ? -dx > r * dy : dx > r * dy;
            fx = fy = xLeads ? rx : ry;
        }
        if (FactorOk(fx))
            zoom_.x = fx * savedZoom_.x;
        if (FactorOk(fy))
            zoom_.y = fy * savedZoom_.y;
    }
    refresh();
}

void TransformTool::checkScroll(const DPoint& d, const IPoint& pointer, Qt::KeyboardModifiers modifiers)
{
    GPU::FastViewport* v = first();
    if (!v || !window_)
        return;
    const DRect vr = v->GetVisibleImageRect(true);
    const int x0 = int(vr.x1), y0 = int(vr.y1), x1 = int(vr.x2), y1 = int(vr.y2);
    const QPoint m = pixelAt(pointer);
    const ISize is = v->GetBaseImageSize();
    auto stop = [&] {
        scrollStep_ = DPoint(0, 0);
        scrollTimer_.stop();
    };
    if (m.x() >= x0 && m.x() < x1 && m.y() >= y0 && m.y() < y1) {
        stop();
        return;
    }
    const double s = v->GetImageZoom();
    // About 6 view pixels per tick whatever the zoom: at 0.5 this is 12 image pixels.
    const int step = s > 0 ? RoundHalfAwayClamped(6 / s) : 0;
    int sx = 0, sy = 0;
    if (m.x() > x1 && x1 < is.w)
        sx = step;
    if (m.x() < x0 && x0 > 0)
        sx = -step;
    if (m.y() > y1 && y1 < is.h)
        sy = step;
    if (m.y() < y0 && y0 > 0)
        sy = -step;
    if (sx == 0 && sy == 0) {
        stop();
        return;
    }
    // The timer has no mouse event to read from, so the pointer and modifiers are kept for
    // checkBorder. The press point is kept as an image position because its view position shifts
    // with the scrolling.
    scrollStep_ = DPoint(sx, sy);
    scrollModifiers_ = int(modifiers);
    dragPoint_ = d;
    pressImagePoint_ = v->ViewToImage(pressPoint_);
    if (!scrollTimer_.isActive())
        scrollTimer_.start(15);
}

void TransformTool::checkBorder()
{
    if ((scrollStep_.x == 0 && scrollStep_.y == 0) || !window_ || !dragging_)
        return;
    const DPoint p = window_->GetImagePivot();
    window_->SetImagePivot(DPoint(p.x + scrollStep_.x, p.y + scrollStep_.y), true);
    GPU::FastViewport* v = first();
    if (!v)
        return;
    const DPoint back = v->ImageToView(pressImagePoint_);
    // If the press point did not move in the view, the scroll had no effect, and the timer stops.
    // Otherwise pressPoint_ follows the image while dragPoint_ stays under the resting pointer, so
    // the distance between them grows and the drag continues without mouse events.
    if (back == pressPoint_) {
        scrollStep_ = DPoint(0, 0);
        scrollTimer_.stop();
        return;
    }
    pressPoint_ = back;
    updateDrag(dragPoint_, Qt::KeyboardModifiers(scrollModifiers_));
}

void TransformTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    frame_.SetVisible(false);
    for (GPU::Decoration& h : handles_)
        h.SetVisible(false);
    connectAll();
    if (ready() && active_) {
        refresh();
        if (target_) {
            target_->SetVisible(true);
            frame_.SetVisible(true);
            for (GPU::Decoration& h : handles_)
                h.SetVisible(true);
        }
    }
    UpdateCursor(CursorState::Entered);
}

void TransformTool::Detach()
{
    // Disconnecting has to precede the base call, since first() finds the viewport through the
    // attachment.
    scrollTimer_.stop();
    dragging_ = false;
    if (GPU::FastViewport* v = first()) {
        if (v->IsConnected(&frame_))
            v->DisconnectDecoration(&frame_);
        for (GPU::Decoration& h : handles_)
            if (v->IsConnected(&h))
                v->DisconnectDecoration(&h);
        v->SetCursor(QCursor(Qt::ArrowCursor));
    }
    AbstractTool::Detach();
}

void TransformTool::SetNavigator(Navigator* navigator)
{
    AbstractTool::SetNavigator(navigator);
    viewFrame_.SetVisible(false);
    GPU::FastViewport* nv = GetNavigatorViewport();
    if (!nv)
        return;
    if (!nv->IsConnected(&viewFrame_))
        nv->ConnectDecoration(&viewFrame_);
    if (active_ && !nv->GetBaseImageSize().IsEmpty()) {
        applyTransform(nv, viewFrame_);
        viewFrame_.SetVisible(true);
    }
}

void TransformTool::ClearNavigator()
{
    if (GPU::FastViewport* nv = GetNavigatorViewport())
        if (nv->IsConnected(&viewFrame_))
            nv->DisconnectDecoration(&viewFrame_);
    AbstractTool::ClearNavigator();
}

void TransformTool::UpdateCursor(CursorState state)
{
    GPU::FastViewport* v = first();
    if (!v)
        return;
    if (state == CursorState::Left) {
        v->SetCursor(QCursor(Qt::BlankCursor));
        return;
    }
    if (state == CursorState::Entered && !IsPointerInside())
        return;
    if (active_ && ready()) {
        // Clears the remembered zone and sector; otherwise HitTest could take the cursor for up to
        // date and leave the one set while the pointer was away.
        zone_ = 0;
        rotateSector_ = -1;
        const QPoint g = QCursor::pos();
        const IPoint p = v->ScreenToViewport(IPoint(g.x(), g.y()));
        HitTest(DPoint(p.x, p.y));
    } else {
        v->SetCursor(QCursor(Qt::ArrowCursor));
    }
}

void TransformTool::OnMousePress(ToolEvent& e)
{
    if (e.button != Qt::LeftButton)
        return;
    buttonDown_ = true;
    if (!ready())
        return;
    // Sent even while the tool is inactive or has no target. The conditions are tested after it,
    // so a slot that activates the tool or sets a target lets this same press start the drag.
    emit mouseKeyPressed(pixelAt(e.pos), true);
    if (!active_ || !target_ || dragging_)
        return;
    e.handled = true;
    // HitTest comes first: beginDrag needs its zone_, and pressPoint_ its grabOffset_.
    HitTest(DPoint(e.pos.x, e.pos.y));
    beginDrag(e.modifiers);
    dragging_ = true;
    pressPoint_ = DPoint(e.pos.x + grabOffset_.x, e.pos.y + grabOffset_.y);
}

void TransformTool::OnMouseMove(ToolEvent& e)
{
    if (!ready() || !active_ || !target_)
        return;
    e.handled = true;
    if (!dragging_) {
        HitTest(DPoint(e.pos.x, e.pos.y));
        return;
    }
    const DPoint d(e.pos.x + grabOffset_.x, e.pos.y + grabOffset_.y);
    updateDrag(d, e.modifiers);
    checkScroll(d, e.pos, e.modifiers);
}

void TransformTool::finishDrag(const IPoint& pos, bool)
{
    const QPoint px = pixelAt(pos);
    // Must be tested before setPivot, which changes offset_ when an Alt drag had its pivot on a
    // corner. Exact comparison works, as untouched values are plain copies.
    if (offset_ == savedOffset_ && angle_ == savedAngle_ && zoom_ == savedZoom_) {
        emit mouseKeyPressed(px, false);
        return;
    }
    setPivot(DPoint(w_ / 2.0, h_ / 2.0));
    refresh();
    emit transformChanged(px, QPointF(offset_.x, offset_.y), angle_, QPointF(zoom_.x, zoom_.y));
    emit mouseKeyPressed(px, false);
}

void TransformTool::OnMouseRelease(ToolEvent& e)
{
    if (e.button != Qt::LeftButton)
        return;
    buttonDown_ = false;
    if (!ready())
        return;
    if (active_ && target_ && dragging_) {
        e.handled = true;
        // Cleared before the signals in finishDrag: a slot that deactivates the tool would
        // otherwise make SetActive report the same drag again.
        dragging_ = false;
        scrollTimer_.stop();
        finishDrag(e.pos, true);
        return;
    }
    emit mouseKeyPressed(pixelAt(e.pos), false);
}

// A key pressed or released during a drag restarts it at the current pointer and placement with
// the new modifiers, so Alt can switch a handle's pivot between the centre and the opposite point
// without a jump. Auto-repeat is ignored, or a held key would restart the drag over and over.
void TransformTool::OnKeyPress(ToolEvent& e)
{
    if (e.autoRepeat || !dragging_ || !target_)
        return;
    e.handled = true;
    GPU::FastViewport* v = first();
    if (!v)
        return;
    const QPoint g = QCursor::pos();
    const IPoint p = v->ScreenToViewport(IPoint(g.x(), g.y()));
    pressPoint_ = DPoint(p.x + grabOffset_.x, p.y + grabOffset_.y);
    beginDrag(e.modifiers);
}

void TransformTool::OnKeyRelease(ToolEvent& e) { OnKeyPress(e); }

} // namespace Zorpa::DataView
