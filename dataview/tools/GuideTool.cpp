/*
 * Draws and edits guidelines over an image, in two forms: the ruler form drags out one new guide
 * and then ends the temporary tool, the other works on guides already in the list. Hovering picks
 * a guide and an operation, a press copies that guide into press_ and edited_, and each move
 * recomputes edited_ from the untouched press_. The list gets the result on release, where it is
 * rounded, checked for duplicates and committed. While dragging_ is set, handles and cursor follow
 * edited_ and dragOp_; otherwise they follow guideIndex_ and hoverOp_.
 */
#include "dataview/tools/GuideTool.h"

#include "core/ZorpaApplication.h"
#include "core/MeasureUnits.h"
#include "dataview/FastViewport.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/ToolRelease.h"
#include "dataview/MouseInfoPanel.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/ViewCursors.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTimerEvent>

#include <cmath>

namespace Zorpa::DataView {

namespace {

// Tolerance for comparing pivots and angles, for treating a segment as parallel to a clip edge,
// and for deciding that a guide's end lies on the left or right edge of the view.
constexpr double kEps = 1e-6;

// Compares pivot and angle and leaves out the end points, since those are recomputed by clipping
// to the current view. Two guides on one line with different pivots therefore count as different.
bool SameGuide(const Guideline& a, const Guideline& b)
{
    return std::fabs(a.x - b.x) <= kEps && std::fabs(a.y - b.y) <= kEps &&
           std::fabs(double(a.angle) - double(b.angle)) <= kEps;
}

double Dist(const DPoint& a, const DPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Perpendicular distance from p to the line through a and b (to a when
// they coincide).
double LineDistance(const DPoint& a, const DPoint& b, const DPoint& p)
{
    // The cross product of the line's direction and the offset to p, divided by the length. For a
    // (0,0), b (10,0) and p (3,4) it is |10 * -4| / 10 = 4.
    const double len = Dist(a, b);
    if (len <= 0)
        return Dist(a, p);
    return std::fabs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)) / len;
}

// Foot of the perpendicular from p on the line through a and b, or a itself when they coincide.
// The parameter t is not limited to 0 .. 1, so the foot may lie beyond either end: a (0,0), b
// (10,0), p (12,5) gives t = 1.2 and (12,0).
DPoint Project(const DPoint& a, const DPoint& b, const DPoint& p)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    if (len2 <= 0)
        return a;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    return DPoint(a.x + t * dx, a.y + t * dy);
}

// Liang-Barsky on the parameter range 0 .. 1 from a towards b.
bool ClipSegment(const DPoint& a, const DPoint& b, const DRect& r, DPoint& outA, DPoint& outB)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    // One entry each for the left, right, top and bottom edge. A negative p means that the segment
    // enters through this edge, a positive one that it leaves. With a (-10,5), b (10,5) and a
    // rectangle from 0 to 20, the left edge gives t = -10 / -20 = 0.5, so the clipped start is
    // (0,5).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.x1, r.x2 - a.x, a.y - r.y1, r.y2 - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so dividing by p would be meaningless; it is
        // either wholly outside the edge (q below 0) or not limited by it.
        if (std::fabs(p[i]) <= kEps) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // Entry edges can raise t0 and leaving edges can lower t1. Once an entry would come after
        // the exit, no part lies inside; outA and outB are then left unset.
        if (p[i] < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
    }
    outA = DPoint(a.x + t0 * dx, a.y + t0 * dy);
    outB = DPoint(a.x + t1 * dx, a.y + t1 * dy);
    return true;
}

// Rounds to two decimals, halves away from zero: -0.126 becomes -13 / 100 = -0.13.
double Round2(double v) { return RoundHalfAwayClamped(v * 100) / 100.0; }

// The drag anchor in image coordinates, kept across an auto-scroll tick.
DPoint g_scrollReference;

} // namespace

// The scale has to be read before the decorations are built from it. The ruler form does not
// follow later scale changes.
GuideTool::GuideTool(bool rulerForm, QObject* parent) : QObject(parent), rulerForm_(rulerForm)
{
    InitViewCursors();
    scale_ = Style::CurrentStyleScale();
    buildDecorations();
    if (!rulerForm_)
        if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance()))
            connect(app, &ZorpaApplication::styleScaleChanged, this, &GuideTool::Rescale);
}

GuideTool::~GuideTool() { ReleaseFromWindow(this); }

Guidelines* GuideTool::Model() const { return Guidelines::Of(window_); }

GPU::FastViewport* GuideTool::viewport() const { return window_ ? window_->GetViewport() : nullptr; }

// Turns a length in view pixels into image units, so that grab distances stay the same on screen
// at each zoom: 4 pixels at zoom 2 are 2 image units. Without a viewport the zoom counts as 1, and
// a zoom of 0 or less returns the length unchanged instead of dividing by it.
double GuideTool::imageLength(double viewPixels) const
{
    GPU::FastViewport* v = viewport();
    const double z = v ? v->GetImageZoom() : 1.0;
    return z > 0 ? viewPixels / z : viewPixels;
}

// Builds the shapes around the origin at the current scale; updateHandles later shifts the handles
// into place by a translation. The drag line starts with no length and gets its end points in
// dragTo.
void GuideTool::buildDecorations()
{
    const double s = scale_;
    pivotMark_.Reset(9, 1.0f, false, 4);
    const DPoint dot(0, 0);
    pivotMark_.AddDots(&dot, 1, true, 1);
    pivotMark_.AddPie(DPoint(0, 0), 3.5 * s, 1, 0, 2 * M_PI, 0, true, 2);
    // Four ticks as pairs of points, starting at the rim of the round mark of radius 3.5. At scale
    // 1 the right one runs from 3.5 to 6.5.
    const DPoint ticks[8] = {DPoint(3.5 * s, 0),      DPoint(7.5 * s - 1, 0),  DPoint(0, 3.5 * s),
                             DPoint(0, 7.5 * s - 1),  DPoint(-3.5 * s - 1, 0), DPoint(-7.5 * s, 0),
                             DPoint(0, -3.5 * s - 1), DPoint(0, -7.5 * s)};
    pivotMark_.AddLines(ticks, 8, true, 3);
    pivotMark_.EndBuild();
    for (GPU::Decoration& r : rotateMarks_) {
        r.Reset(9, 1.0f, false, 4);
        r.AddPie(DPoint(0, 0), 3.5 * s, 1, 0, 2 * M_PI, 0, true, 1);
        r.EndBuild();
    }
    for (GPU::Decoration& e : endSquares_) {
        e.Reset(2, 1.0f, false, 4);
        // The colour applies to the shape added next, so each SetColor has to stay in front of its
        // AddArea: first the white inside, then the black frame around it.
        e.SetColor(Qt::white);
        e.AddArea(1 - 4.5 * s, 1 - 4.5 * s, 4.5 * s - 2, 4.5 * s - 2, true, true, 1);
        e.SetColor(Qt::black);
        e.AddArea(-4.5 * s, -4.5 * s, 4.5 * s, 4.5 * s, false, true, 2);
        e.EndBuild();
    }
    dragLine_.Reset(2, 1.0f, false, 4);
    // The last argument is the number under which Attach sets this line's colour and stipple and
    // dragTo its end points.
    dragLine_.AddLine(0, 0, 0, 0, true, 1);
    dragLine_.EndBuild();
}

// Rebuilds the decorations for a new style scale. Those connected are taken off the viewport first
// and put back afterwards, so a decoration that was not connected stays that way.
void GuideTool::Rescale()
{
    const double s = Style::CurrentStyleScale();
    if (s == scale_)
        return;
    GPU::FastViewport* v = viewport();
    std::vector<GPU::Decoration*> all = {&pivotMark_,     &rotateMarks_[0], &rotateMarks_[1],
                                         &endSquares_[0], &endSquares_[1],  &dragLine_};
    std::vector<bool> was(all.size(), false);
    for (size_t i = 0; i < all.size(); ++i)
        if (v && v->IsConnected(all[i])) {
            was[i] = true;
            v->DisconnectDecoration(all[i]);
        }
    // buildDecorations reads scale_, so it must be set first. The flags in was can be true only
    // when v is not null, which is why the last loop uses v without a test.
    scale_ = s;
    buildDecorations();
    for (size_t i = 0; i < all.size(); ++i)
        if (was[i])
            v->ConnectDecoration(all[i]);
}

// The snap mask depends on the guide being dragged: class 0, which moves along y, adds 256 to the
// base value 247, and class 1, which moves along x, adds 512. Slanted guides and the idle state
// use the base value alone.
int GuideTool::GetSnapMask() const
{
    if (!dragging_)
        return 247;
    switch (edited_.Classify()) {
    case 0: return 503;
    case 1: return 759;
    default: return 247;
    }
}

void GuideTool::Attach(ImageWindow* window)
{
    // viewport() and Model() go through window_, so the base class has to attach before either is
    // asked.
    AbstractTool::Attach(window);
    GPU::FastViewport* v = viewport();
    if (Guidelines* m = Model()) {
        dragLine_.SetShapeColor(1, m->GuideColor());
        dragLine_.SetShapeStipple(1, m->GuideStipple());
    }
    if (!v)
        return;
    v->ConnectDecoration(&dragLine_);
    // The ruler form has no handles to show, so it connects the drag line alone.
    if (!rulerForm_) {
        v->ConnectDecoration(&pivotMark_);
        for (GPU::Decoration& e : endSquares_)
            v->ConnectDecoration(&e);
        for (GPU::Decoration& r : rotateMarks_)
            v->ConnectDecoration(&r);
    }
}

void GuideTool::Detach()
{
    // An unfinished drag is cancelled while the window is still at hand, because the guide hidden
    // in the list must get its angle back. cancelDrag clears dragging_ early, so if ending the
    // temporary tool detaches this one again, the inner call skips this branch.
    if (dragging_) {
        const QPoint g = QCursor::pos();
        GPU::FastViewport* v = viewport();
        cancelDrag(v ? v->ScreenToViewport(IPoint(g.x(), g.y())) : IPoint());
    }
    if (Guidelines* m = Model())
        if (MouseInfoPanel* p = m->GetMouseInfoPanel(false))
            p->SetContent(nullptr);
    SetTimerActive(this, false);
    if (window_) {
        // Goes through both viewport indexes rather than the current viewport alone, so that a
        // decoration connected to the other one is removed too.
        for (int i = 0; i < 2; ++i)
            if (GPU::FastViewport* v = window_->GetViewportByIndex(i))
                for (GPU::Decoration* d :
                     {&dragLine_, &pivotMark_, &endSquares_[0], &endSquares_[1], &rotateMarks_[0], &rotateMarks_[1]})
                    if (v->IsConnected(d))
                        v->DisconnectDecoration(d);
    }
    guideIndex_ = -1;
    // Comes last, since the steps above need window_ to reach the model and the viewports.
    AbstractTool::Detach();
}

// Puts the two rotation handles on the guide, one on each side of the pivot, 7 * scale + 10 view
// pixels away. At scale 1 and zoom 2 that is 17 / 2 = 8.5 image units. If the ends coincide there
// is no direction, and out keeps its old values.
void GuideTool::placeRotationHandles(Guideline& g, DPoint out[2]) const
{
    const DPoint a(g.x1, g.y1), b(g.x2, g.y2), p(g.x, g.y);
    if (Dist(a, b) <= 0)
        return;
    const double h = imageLength(7 * scale_ + 10);
    const double dx = (b.x - a.x) / Dist(a, b), dy = (b.y - a.y) / Dist(a, b);
    out[0] = DPoint(p.x - dx * h, p.y - dy * h);
    out[1] = DPoint(p.x + dx * h, p.y + dy * h);
}

// Places and shows or hides the five handles. rotation_ must already be up to date, so callers
// that show them run placeRotationHandles first.
void GuideTool::updateHandles(bool show)
{
    GPU::FastViewport* v = viewport();
    if (rulerForm_ || !v)
        return;
    // During a drag the entry in the list may be hidden or out of date, so the handles follow the
    // edited copy.
    const Guideline* g = dragging_ ? &edited_ : nullptr;
    Guidelines* m = Model();
    if (!g && m && guideIndex_ >= 0 && guideIndex_ < m->GetGuides().size())
        g = &m->GetGuides()[guideIndex_];
    const bool visible = show && g && g->HasVisibleSegment();
    if (visible) {
        auto place = [&](GPU::Decoration& d, const DPoint& image) {
            const DPoint p = v->ImageToView(image);
            d.SetTransform(DAffineTransform::Translation(RoundHalfAwayClamped(p.x), RoundHalfAwayClamped(p.y)));
        };
        place(pivotMark_, DPoint(g->x, g->y));
        place(rotateMarks_[0], rotation_[0]);
        place(rotateMarks_[1], rotation_[1]);
        const DPoint a = v->ImageToView(DPoint(g->x1, g->y1)), b = v->ImageToView(DPoint(g->x2, g->y2));
        // The end squares are pulled inwards by half their size so that they are not cut off at
        // the edge of the view. For ends at (0,100) and (800,100) and scale 1 they go to x = 5
        // (4.5 rounded) and x = 796 (795.5 rounded).
        const double len = Dist(a, b), in = 4.5 * scale_;
        if (len > 0) {
            const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
            endSquares_[0].SetTransform(DAffineTransform::Translation(RoundHalfAwayClamped(a.x + ux * in),
                                                                      RoundHalfAwayClamped(a.y + uy * in)));
            endSquares_[1].SetTransform(DAffineTransform::Translation(RoundHalfAwayClamped(b.x - ux * in),
                                                                      RoundHalfAwayClamped(b.y - uy * in)));
        }
    }
    for (GPU::Decoration* d : {&pivotMark_, &rotateMarks_[0], &rotateMarks_[1], &endSquares_[0], &endSquares_[1]})
        d->SetVisible(visible);
}

// Chooses the cursor from the operation, the guide's direction and the copy state. It is loaded
// only when its name differs from cursorName_, so code that restores the window's cursor must
// clear that name, or the next call would do nothing.
void GuideTool::setOperationCursor()
{
    GPU::FastViewport* v = viewport();
    GPU::GPUWidget* gpu = window_ ? window_->GetGPUWidget() : nullptr;
    Guidelines* m = Model();
    if (!v || !gpu || !m)
        return;
    const int op = dragging_ ? dragOp_ : hoverOp_;
    const bool copy = dragging_ ? dragCopy_ : copy_;
    const Guideline* g = dragging_ ? &edited_ : nullptr;
    if (!g && guideIndex_ >= 0 && guideIndex_ < m->GetGuides().size())
        g = &m->GetGuides()[guideIndex_];
    // Operations 0 (none yet) and 1 (a new guide from the ruler) leave the cursor as it is.
    if (!g || op <= 1)
        return;
    QString name;
    int hx = -1, hy = -1;
    const double s = scale_;
    switch (op) {
    case 3:
        name = "move_pivot_cursor.svg";
        hx = RoundHalfAwayClamped(4 * s);
        hy = RoundHalfAwayClamped(3 * s);
        break;
    case 6: name = copy ? "copy_rotate_cursor.svg" : "rotate_cursor.svg"; break;
    case 2:
        switch (g->Classify()) {
        case 0: name = copy ? "split_ver_copy_cursor.svg" : "split_ver_cursor.svg"; break;
        case 1: name = copy ? "split_hor_copy_cursor.svg" : "split_hor_cursor.svg"; break;
        default:
            name = copy ? "copy_cursor.svg" : "move_cursor.svg";
            hx = RoundHalfAwayClamped(copy ? 4 * s : 3.5 * s);
            hy = RoundHalfAwayClamped(copy ? 3 * s : 1.5 * s);
            break;
        }
        break;
    default: {
        const DRect vr = v->ViewRectToImage(DRect(0, 0, v->GetViewportWidth(), v->GetViewportHeight()));
        const double ex = op == 4 ? g->x1 : g->x2;
        // An end on the left or right edge of the view slides up and down, one on the top or
        // bottom edge sideways. dragTo makes the same distinction when it moves the end.
        const bool side = std::fabs(ex - vr.x1) <= kEps || std::fabs(ex - vr.x2) <= kEps;
        name = side ? (copy ? "size_ver_copy_cursor.svg" : "size_ver_cursor.svg")
                    : (copy ? "size_hor_copy_cursor.svg" : "size_hor_cursor.svg");
        break;
    }
    }
    if (name == cursorName_)
        return;
    cursorName_ = name;
    gpu->SetGPUCursor(Style::LoadStyleCursor(name, hx, hy));
}

// Index of the visible guide nearest to the view position, or -1. A guide counts within 4 view
// pixels plus 0.1 image units, so 2.1 image units at zoom 2. At equal distance the one earlier in
// the list wins.
int GuideTool::GuideAt(const IPoint& pos) const
{
    GPU::FastViewport* v = viewport();
    Guidelines* m = Model();
    if (!v || !m || !m->IsGuidesShown())
        return -1;
    const DPoint p = v->ViewToImage(DPoint(pos.x, pos.y));
    const double t = imageLength(4);
    int found = -1;
    double best = t + 0.1;
    const GuideList& l = m->GetGuides();
    for (int i = 0; i < l.size(); ++i) {
        const Guideline& g = l[i];
        if (g.IsInert() || !g.HasVisibleSegment())
            continue;
        double d;
        // Upright and level guides are measured along one axis, using the pivot; slanted ones need
        // the distance to the line through their ends.
        switch (g.Classify()) {
        case 1: d = std::fabs(g.x - p.x); break;
        case 0: d = std::fabs(g.y - p.y); break;
        default: d = LineDistance(DPoint(g.x1, g.y1), DPoint(g.x2, g.y2), p); break;
        }
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

// Finds the guide under the pointer and the operation a press would start there, and updates
// handles and cursor. The fallback tool is told when the pointer moves onto a guide and when it
// leaves one, so that the two tools take turns with the cursor.
void GuideTool::hover(const IPoint& pos, Qt::KeyboardModifiers mods)
{
    if (rulerForm_)
        return;
    GPU::FastViewport* v = viewport();
    Guidelines* m = Model();
    if (!v || !m)
        return;
    copy_ = (mods & Qt::ShiftModifier) && (mods & Qt::AltModifier);
    const DPoint p = v->ViewToImage(DPoint(pos.x, pos.y));
    const double t = imageLength(4);
    const int found = GuideAt(pos);
    GPU::GPUWidget* gpu = window_->GetGPUWidget();
    if (found < 0) {
        updateHandles(false);
        // Runs once on leaving a guide, not on every move over empty image, which would keep
        // resetting a cursor set by the fallback tool.
        if (guideIndex_ >= 0) {
            guideIndex_ = -1;
            hoverOp_ = 0;
            cursorName_.clear();
            if (gpu)
                gpu->RestoreCursor();
            if (fallback_ && fallbackDepth_ == 0) {
                // The depth count keeps a fallback tool that calls back into this one from being
                // called again in turn.
                ++fallbackDepth_;
                fallback_->UpdateCursor(CursorState::Entered);
                --fallbackDepth_;
            }
        }
        return;
    }
    const bool reached = guideIndex_ < 0;
    guideIndex_ = found;
    Guideline g = m->GetGuides()[found];
    placeRotationHandles(g, rotation_);
    const DPoint pivot(g.x, g.y);
    // The handles lie on the line itself, so they are tested before it, the pivot first.
    // Operations: 3 slides the pivot, 6 rotates, 4 and 5 drag the first and second end, 2 moves
    // the whole guide.
    if (Dist(p, pivot) < t)
        hoverOp_ = 3;
    else if (Dist(p, rotation_[0]) < t || Dist(p, rotation_[1]) < t)
        hoverOp_ = 6;
    else if (Dist(p, DPoint(g.x1, g.y1)) < t)
        hoverOp_ = 4;
    else if (Dist(p, DPoint(g.x2, g.y2)) < t)
        hoverOp_ = 5;
    else
        hoverOp_ = 2;
    updateHandles(true);
    // The fallback tool is told before the cursor is set here, because its reaction to Left may
    // restore the window's cursor, as this class does too.
    if (reached && fallback_ && fallbackDepth_ == 0) {
        ++fallbackDepth_;
        fallback_->UpdateCursor(CursorState::Left);
        --fallbackDepth_;
    }
    setOperationCursor();
}

void GuideTool::UpdateCursor(CursorState state)
{
    // During a drag the cursor belongs to the running operation and is not touched.
    if (dragging_ || !viewport())
        return;
    if (state == CursorState::Left) {
        updateHandles(false);
        cursorName_.clear();
        if (GPU::GPUWidget* gpu = window_->GetGPUWidget())
            gpu->RestoreCursor();
        return;
    }
    if (rulerForm_)
        return;
    const QPoint g = QCursor::pos();
    hover(viewport()->ScreenToViewport(IPoint(g.x(), g.y())), QApplication::keyboardModifiers());
}

void GuideTool::OnMousePress(ToolEvent& e)
{
    GPU::FastViewport* v = viewport();
    Guidelines* m = Model();
    if (e.button != Qt::LeftButton || !v || !m || dragging_ || !IsEditable())
        return;
    if (!rulerForm_) {
        // Refreshes guideIndex_ and hoverOp_ for the exact press position. Without a guide there,
        // the event stays unhandled.
        hover(e.pos, e.modifiers);
        if (guideIndex_ < 0)
            return;
        // When the lock check fails, the press is used up but no drag begins.
        if (!m->CheckLocked(window_)) {
            e.handled = true;
            return;
        }
        press_ = m->GetGuides()[guideIndex_];
    } else {
        if (!m->CheckLocked(window_)) {
            e.handled = true;
            return;
        }
        const DPoint p = v->ViewToImage(DPoint(e.pos.x, e.pos.y));
        const ISize is = v->GetBaseImageSize();
        press_ = Guideline();
        // A new guide takes the pointer's position across its direction and the middle of the
        // image along it: a vertical one in an image 601 high gets y = 300.5. It is not in the
        // list yet, hence the index -1.
        if (m->NewGuideVertical()) {
            press_.angle = 90;
            press_.x = RoundHalfAwayClamped(p.x);
            press_.y = is.h / 2.0;
        } else {
            press_.angle = 0;
            press_.y = RoundHalfAwayClamped(p.y);
            press_.x = is.w / 2.0;
        }
        guideIndex_ = -1;
    }
    e.handled = true;
    dragging_ = true;
    movedOnce_ = false;
    sourceHidden_ = false;
    // The reference is the pivot in view coordinates, not the pointer. The offset in dragTo is
    // thus pointer minus pivot, and a moved guide goes to the pointer itself: pivot at 100,
    // pointer at 105, offset 5, new position 105.
    const DPoint pv = v->ImageToView(DPoint(press_.x, press_.y));
    reference_ = IPoint(int(pv.x), int(pv.y));
    // 0 marks a press without a move so far; the first move fills in the operation.
    dragOp_ = 0;
    edited_ = press_;
    ResetSnap();
}

void GuideTool::OnMouseMove(ToolEvent& e)
{
    if (!dragging_) {
        hover(e.pos, e.modifiers);
        return;
    }
    if (!(e.buttons & Qt::LeftButton))
        return;
    e.handled = true;
    Guidelines* m = Model();
    // The first move fixes operation and copy state for the whole drag, so later changes of Shift
    // and Alt do not turn a move into a copy.
    if (!movedOnce_) {
        movedOnce_ = true;
        dragOp_ = rulerForm_ ? 1 : hoverOp_;
        dragCopy_ = copy_;
        if (m && dragOp_ > 1 && !dragCopy_ && guideIndex_ >= 0 && guideIndex_ < m->GetGuides().size()) {
            // The source is hidden by an inert angle rather than removed, so that guideIndex_
            // stays valid. endOperation puts the angle back from press_ unless the release has
            // replaced or deleted the guide.
            m->GetGuides()[guideIndex_].angle = kInertGuideAngle;
            sourceHidden_ = true;
            m->Reset(false);
        }
        setOperationCursor();
    }
    dragTo(e.pos, e.modifiers);
    UpdateAutoScroll(this, window_, e.pos);
}

// Recomputes edited_ for pointer position q and redraws line, handles and tip. It returns false,
// with nothing redrawn, when the pointer is at the reference or the operation gives no usable
// change.
bool GuideTool::dragTo(const IPoint& q, Qt::KeyboardModifiers mods)
{
    GPU::FastViewport* v = viewport();
    Guidelines* m = Model();
    if (!v || !m || q == reference_)
        return false;
    DPoint img = v->ViewToImage(DPoint(q.x, q.y));
    const bool bothCopy = (mods & Qt::ShiftModifier) && (mods & Qt::AltModifier);
    // Shift with Alt means copy and turns off both grid and snapping. Otherwise Control cuts the
    // position to tens towards zero (37.8 becomes 30), and Alt alone or a rotation goes without
    // snapping.
    if (!bothCopy) {
        if (mods & Qt::ControlModifier) {
            img = DPoint(std::trunc(img.x / 10) * 10, std::trunc(img.y / 10) * 10);
        } else if (!(mods & Qt::AltModifier) && dragOp_ != 6 && CanSnap()) {
            const DPoint off = SnapPoint(img);
            img = DPoint(img.x + off.x, img.y + off.y);
        }
    }
    const DPoint qv = v->ImageToView(img);
    const DPoint ref = v->ViewToImage(DPoint(reference_.x, reference_.y));
    const DPoint d(img.x - ref.x, img.y - ref.y);
    const DRect vr = v->ViewRectToImage(DRect(0, 0, v->GetViewportWidth(), v->GetViewportHeight()));
    switch (dragOp_) {
    case 1:
    case 2:
        // Level guides take the y offset alone and upright ones the x offset, so their pivot keeps
        // its place along the line.
        switch (edited_.Classify()) {
        case 0: edited_.y = press_.y + d.y; break;
        case 1: edited_.x = press_.x + d.x; break;
        default:
            edited_.x = press_.x + d.x;
            edited_.y = press_.y + d.y;
            break;
        }
        break;
    case 3: {
        // The pointer is projected onto the guide, so the pivot slides along it and the line stays
        // where it is.
        const DPoint p = Project(DPoint(edited_.x1, edited_.y1), DPoint(edited_.x2, edited_.y2),
                                 DPoint(press_.x + d.x, press_.y + d.y));
        edited_.x = p.x;
        edited_.y = p.y;
        break;
    }
    case 6: {
        const DPoint c = v->ImageToView(DPoint(edited_.x, edited_.y));
        double a =
            double(press_.angle) +
            (std::atan2(qv.y - c.y, qv.x - c.x) - std::atan2(reference_.y - c.y, reference_.x - c.x)) * 180.0 / M_PI;
        a = WrapAngle180(a);
        // With Alt alone the angle goes in steps of 5 degrees (47.3 / 5 = 9.46, rounded 9, gives
        // 45), otherwise in hundredths. A change of 0.01 or less is not worth a redraw.
        a = mods == Qt::AltModifier ? RoundHalfAwayClamped(a / 5) * 5.0 : Round2(a);
        if (std::fabs(a - double(edited_.angle)) <= 0.01)
            return false;
        edited_.angle = float(a);
        break;
    }
    case 4:
    case 5: {
        const DPoint s0(press_.x1, press_.y1), e0(press_.x2, press_.y2);
        const DPoint d0 = dragOp_ == 4 ? s0 : e0, o0 = dragOp_ == 4 ? e0 : s0;
        const DPoint pivot(press_.x, press_.y);
        if (Dist(pivot, d0) <= 0 || Dist(o0, d0) <= 0)
            return false;
        // The pivot's share of the way from the dragged end to the fixed one. It is applied again
        // to the new segment below, so a pivot a quarter of the way along stays at a quarter.
        const double r = Dist(pivot, d0) / Dist(o0, d0);
        const bool side = std::fabs(d0.x - vr.x1) <= kEps || std::fabs(d0.x - vr.x2) <= kEps;
        const DPoint moved = side ? DPoint(d0.x, d0.y + d.y) : DPoint(d0.x + d.x, d0.y);
        DPoint a, b;
        if (!ClipSegment(moved, o0, vr, a, b) || Dist(a, b) <= 0)
            return false;
        edited_.x = a.x + r * (b.x - a.x);
        edited_.y = a.y + r * (b.y - a.y);
        double ux = (b.x - a.x) / Dist(a, b), uy = (b.y - a.y) / Dist(a, b);
        // A line has two opposite directions; one is chosen so that acos of ux gives a definite
        // angle. For a side end ux is made positive, and the sign of uy then decides: direction
        // (0.707, -0.707) gives 45, turned into -45.
        if (side ? ux < 0 : uy < 0) {
            ux = -ux;
            uy = -uy;
        }
        double ang = Round2(WrapAngle180(std::acos(std::clamp(ux, -1.0, 1.0)) * 180.0 / M_PI));
        if (side && ux * uy < 0)
            ang = -ang;
        edited_.angle = float(ang);
        break;
    }
    default: return false;
    }
    // Brings the end points in line with the new pivot and angle. It must come before the handles
    // and the line are placed, as both are computed from those ends.
    ClipGuide(edited_, vr);
    if (!rulerForm_)
        placeRotationHandles(edited_, rotation_);
    const DPoint a = v->ImageToView(DPoint(edited_.x1, edited_.y1)), b = v->ImageToView(DPoint(edited_.x2, edited_.y2));
    dragLine_.BeginUpdate();
    dragLine_.SetLine(1, a.x, a.y, b.x, b.y);
    dragLine_.SetVisible(edited_.HasVisibleSegment());
    dragLine_.EndUpdate();
    updateHandles(true);
    updateTip(IPoint(int(qv.x), int(qv.y)));
    return true;
}

// Shows the position, the angle or both beside the pointer. The label is created on first use and
// found again afterwards as the panel's content.
void GuideTool::updateTip(const IPoint& pos)
{
    Guidelines* m = Model();
    GPU::FastViewport* v = viewport();
    if (!m || !v)
        return;
    MouseInfoPanel* panel = m->GetMouseInfoPanel(true);
    auto* label = qobject_cast<QLabel*>(panel->GetContent());
    if (!label) {
        label = new QLabel;
        label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        panel->SetContent(label);
    }
    const int units = m->GetRulerStyle().units;
    const MeasureUnit& unit = MeasureUnitOf(units);
    const MeasureUnit& px = MeasureUnitOf(UnitPixels);
    const QString u = UnitLabel(unit.code);
    const ISize is = v->GetBaseImageSize();
    const double res = m->GetResolution().x;
    const DPoint p = v->ViewToImage(DPoint(pos.x, pos.y));
    // Pixel values are formatted as they are; other units are converted with the resolution and
    // the image size along the same axis.
    auto conv = [&](double val, int extent) {
        return FormatWithUnit(units == UnitPixels ? val : ConvertUnits(val, px, unit, res, extent), unit, 0);
    };
    const QString angleName = QCoreApplication::translate("Tools", "A", "angle");
    const QString deg = QStringLiteral("\u00B0");
    QString text;
    // A rotation shows the angle alone, a level guide Y, an upright one X and a slanted one both.
    // Dragging an end adds the angle.
    if (dragOp_ == 6) {
        text = QStringLiteral("%1: %2%3").arg(angleName, QString::number(double(edited_.angle), 'f', 1), deg);
    } else if (edited_.Classify() == 0) {
        text = QStringLiteral("%1: %2%3").arg(QStringLiteral("Y"), conv(p.y, is.h), u);
    } else if (edited_.Classify() == 1) {
        text = QStringLiteral("%1: %2%3").arg(QStringLiteral("X"), conv(p.x, is.w), u);
    } else {
        text = QStringLiteral("<html><body><table><tr><td align=right>X: </td><td align=right>%1%2</td></tr>"
                              "<tr><td align=right>Y: </td><td align=right>%3%4</td></tr></table></body></html>")
                   .arg(conv(p.x, is.w), u, conv(p.y, is.h), u);
    }
    if (dragOp_ == 4 || dragOp_ == 5)
        text += QStringLiteral("\n%1: %2%3").arg(angleName, QString::number(double(edited_.angle), 'f', 1), deg);
    label->setText(text);
    panel->MoveNear(QPoint(pos.x, pos.y), -10);
}

// Clears up after a finished or cancelled drag. dragging_ must already be false, since otherwise
// the closing hover would show handles and cursor for edited_.
void GuideTool::endOperation(const IPoint& pos)
{
    Guidelines* m = Model();
    // Still set only when the release has not replaced or deleted the source: after a cancel, a
    // duplicate or a return to the start. The guide then appears again at its old angle.
    if (m && sourceHidden_ && guideIndex_ >= 0 && guideIndex_ < m->GetGuides().size() &&
        m->GetGuides()[guideIndex_].IsInert()) {
        m->GetGuides()[guideIndex_].angle = press_.angle;
        m->Reset(false);
    }
    sourceHidden_ = false;
    dragOp_ = 0;
    cursorName_.clear();
    dragLine_.SetVisible(false);
    if (rulerForm_) {
        guideIndex_ = -1;
        if (window_)
            window_->BeginTemporaryTool(nullptr);
        return;
    }
    // With the index cleared, the hover below treats a guide under the pointer as newly reached
    // and sets its cursor and handles afresh.
    guideIndex_ = -1;
    hoverOp_ = 0;
    updateHandles(false);
    if (window_ && window_->GetGPUWidget())
        window_->GetGPUWidget()->RestoreCursor();
    hover(pos, QApplication::keyboardModifiers());
}

void GuideTool::cancelDrag(const IPoint& pos)
{
    if (Guidelines* m = Model())
        if (MouseInfoPanel* p = m->GetMouseInfoPanel(false))
            p->HidePanel();
    dragging_ = false;
    SetTimerActive(this, false);
    HideSnapMarks();
    endOperation(pos);
}

void GuideTool::OnMouseRelease(ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !dragging_)
        return;
    if (!(e.pos == reference_) || dragOp_ != 0) {
        // Replays the release position as a last move so that the result matches it. The left
        // button is added because a release event no longer reports it as held, and OnMouseMove
        // would return at once.
        ToolEvent move = ToolEvent::Pointer(e.pos, e.buttons | Qt::LeftButton, e.modifiers, Qt::NoButton, e.time);
        OnMouseMove(move);
    }
    Guidelines* m = Model();
    if (m)
        if (MouseInfoPanel* p = m->GetMouseInfoPanel(false))
            p->HidePanel();
    dragging_ = false;
    e.handled = true;
    SetTimerActive(this, false);
    HideSnapMarks();
    if (!m) {
        endOperation(e.pos);
        return;
    }
    // Guides are stored with whole-pixel pivots. Rounding can shift the line, so the ends are
    // clipped again before the visibility test below.
    edited_.x = RoundHalfAwayClamped(edited_.x);
    edited_.y = RoundHalfAwayClamped(edited_.y);
    if (GPU::FastViewport* v = viewport())
        ClipGuide(edited_, v->ViewRectToImage(DRect(0, 0, v->GetViewportWidth(), v->GetViewportHeight())));
    const bool move = dragOp_ > 1 && !dragCopy_;
    GuideList& list = m->GetGuides();
    const bool hasSource = guideIndex_ >= 0 && guideIndex_ < list.size();
    QString step;
    if (SameGuide(edited_, press_)) {
        // Back where it started: the source is shown again below.
    } else if (!edited_.HasVisibleSegment()) {
        // A moved guide with no part left in the view is deleted; a new one or a copy is simply
        // dropped. Index and flag are cleared so that endOperation does not touch the guide that
        // moved up into this place.
        if (move && hasSource) {
            list.removeAt(guideIndex_);
            sourceHidden_ = false;
            guideIndex_ = -1;
            step = QStringLiteral("Delete Guideline");
        }
    } else {
        bool exists = false;
        // A move skips its own entry in the search for duplicates, a copy does not. If an equal
        // guide exists, nothing is committed.
        for (int i = 0; i < list.size(); ++i)
            if (!(move && i == guideIndex_) && SameGuide(list[i], edited_))
                exists = true;
        if (!exists) {
            if (dragOp_ == 1 || !move) {
                Guideline g = edited_;
                list.append(g);
                step = QStringLiteral("New Guidelines");
                // A guide drawn from the ruler while guides are hidden would vanish on release, so
                // they are switched on.
                if (rulerForm_ && !m->IsGuidesShown()) {
                    m->SetGuidesShown(true);
                    if (window_)
                        emit window_->InternalAssistantChanged();
                }
                if (rulerForm_ && !m->IsGuideLinesEnabled())
                    m->SetGuideLinesEnabled(true);
            } else if (hasSource) {
                list[guideIndex_] = edited_;
                sourceHidden_ = false;
                step = QStringLiteral("Refresh Guidelines");
            }
        }
    }
    if (!step.isEmpty()) {
        m->Reset(true);
        CommitGuides(step);
    }
    // Comes after the list is updated, because it resets dragOp_, guideIndex_ and sourceHidden_,
    // which the code above reads.
    endOperation(e.pos);
}

void GuideTool::OnMouseDblClick(ToolEvent& e)
{
    GPU::FastViewport* v = viewport();
    Guidelines* m = Model();
    if (rulerForm_ || e.button != Qt::LeftButton || !v || !m || dragging_ || !IsEditable())
        return;
    hover(e.pos, e.modifiers);
    if (guideIndex_ < 0)
        return;
    e.handled = true;
    if (!m->CheckLocked(window_))
        return;
    Guideline& g = m->GetGuides()[guideIndex_];
    // Moves the pivot to the point of the guide nearest to the pointer. On a level guide at y =
    // 50, a double click at (120.4, 51) puts it at (120, 50). If it is already there, no step is
    // committed.
    const DPoint p = Project(DPoint(g.x1, g.y1), DPoint(g.x2, g.y2), v->ViewToImage(DPoint(e.pos.x, e.pos.y)));
    const double x = RoundHalfAwayClamped(p.x), y = RoundHalfAwayClamped(p.y);
    if (x == g.x && y == g.y)
        return;
    g.x = x;
    g.y = y;
    m->Reset(true);
    CommitGuides(QStringLiteral("Refresh Guidelines"));
}

void GuideTool::OnWheel(ToolEvent& e)
{
    if (!dragging_ || !CanSnap())
        return;
    // The pointer has not moved, so the drag is computed again at the same position for the
    // changed snap to take effect.
    NudgeSnap(e.delta);
    dragTo(e.pos, e.modifiers);
    e.handled = true;
}

void GuideTool::OnKeyPress(ToolEvent& e)
{
    GPU::FastViewport* v = viewport();
    const QPoint g = QCursor::pos();
    const IPoint pos = v ? v->ScreenToViewport(IPoint(g.x(), g.y())) : IPoint();
    if (dragging_) {
        e.handled = true;
        if (e.key == Qt::Key_Escape) {
            cancelDrag(pos);
            dragging_ = false;
        } else if (e.key == Qt::Key_Alt && dragOp_ != 6) {
            // Pressing Alt suspends snapping, so the marks are removed and the move is replayed at
            // the current pointer position without waiting for the mouse.
            HideSnapMarks();
            ToolEvent move = ToolEvent::Pointer(pos, Qt::LeftButton, e.modifiers, Qt::NoButton, e.time);
            OnMouseMove(move);
        }
        return;
    }
    if (rulerForm_)
        return;
    Qt::KeyboardModifiers mods = e.modifiers;
    // The Shift key being pressed is added by hand, so the result does not depend on whether the
    // event's modifiers already include it.
    if (e.key == Qt::Key_Shift)
        mods |= Qt::ShiftModifier;
    if (mods & (Qt::ShiftModifier | Qt::AltModifier)) {
        const bool c = (mods & Qt::ShiftModifier) && (mods & Qt::AltModifier);
        // Acts on a change of the copy state only, so key repeat does not reload the cursor.
        // Clearing the name forces the new one to be set.
        if (c != copy_) {
            copy_ = c;
            cursorName_.clear();
            setOperationCursor();
            if (guideIndex_ >= 0)
                e.handled = true;
        }
    }
}

void GuideTool::OnKeyRelease(ToolEvent& e)
{
    GPU::FastViewport* v = viewport();
    const QPoint g = QCursor::pos();
    const IPoint pos = v ? v->ScreenToViewport(IPoint(g.x(), g.y())) : IPoint();
    if (dragging_) {
        e.handled = true;
        if (e.key == Qt::Key_Alt && dragOp_ != 6) {
            // Releasing Alt brings snapping back. Alt is taken out of the replayed modifiers, as
            // dragTo would otherwise still skip the snap.
            ResetSnap();
            ToolEvent move =
                ToolEvent::Pointer(pos, Qt::LeftButton, e.modifiers & ~Qt::AltModifier, Qt::NoButton, e.time);
            OnMouseMove(move);
        }
        return;
    }
    if (rulerForm_)
        return;
    Qt::KeyboardModifiers mods = e.modifiers;
    if (e.key == Qt::Key_Shift)
        mods &= ~Qt::ShiftModifier;
    const bool c = (mods & Qt::ShiftModifier) && (mods & Qt::AltModifier);
    if (c != copy_) {
        copy_ = c;
        cursorName_.clear();
        setOperationCursor();
        if (guideIndex_ >= 0)
            e.handled = true;
    }
}

void GuideTool::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != AutoScrollTimerId() || !window_) {
        QObject::timerEvent(event);
        return;
    }
    GPU::FastViewport* v = viewport();
    if (!v)
        return;
    // Kept in image coordinates before the view scrolls, and in a file-level variable because the
    // step callback captures nothing and receives just the tool.
    g_scrollReference = v->ViewToImage(DPoint(reference_.x, reference_.y));
    AutoScrollStep(this, window_, [](AbstractTool* tool) {
        auto* self = static_cast<GuideTool*>(tool);
        GPU::FastViewport* vp = self->viewport();
        if (!vp || !self->dragging_)
            return;
        // After scrolling, the same image point has another view position. At zoom 1, image x 100
        // shown at 100 moves to 80 after a scroll by 20; with the old reference the dragged guide
        // would fall 20 behind the pointer.
        const DPoint r = vp->ImageToView(g_scrollReference);
        self->reference_ = IPoint(int(r.x), int(r.y));
        const QPoint g = QCursor::pos();
        self->dragTo(vp->ScreenToViewport(IPoint(g.x(), g.y())), QApplication::keyboardModifiers());
    });
}

} // namespace Zorpa::DataView
