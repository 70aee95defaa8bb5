/*
 * Holds clip rectangles, projects them through one transform and fills them into the viewport's
 * clip mask. AddRect and SetTransform only mark cached results stale; Update rebuilds the bounds,
 * and ExtendRegion projects the shapes on demand. Call Update after the last AddRect, then
 * ExtendRegion, then DrawShapes: ExtendRegion does nothing while the bounds are empty, and
 * DrawShapes fills whatever corners were projected last.
 */
#include "dataview/ClipperItem.h"

#include "dataview/FastViewport.h"

#include <cmath>

namespace Zorpa::GPU {

void cClipShapeArea::Project()
{
    if (rect_.IsEmpty())
        return;
    const DAffineTransform& m = owner_->GetTransform();
    const DPoint c[4] = {{rect_.x1, rect_.y1}, {rect_.x2, rect_.y1}, {rect_.x2, rect_.y2}, {rect_.x1, rect_.y2}};
    for (int i = 0; i < 4; ++i) {
        DPoint p;
        // A corner the transform can't map becomes (0, 0), so the quad still has four defined
        // corners.
        if (!m.Map(c[i], p))
            p = DPoint(0, 0);
        points_[i] = IPoint(RoundHalfAwayClamped(p.x), RoundHalfAwayClamped(p.y));
    }
    points_[4] = points_[0];
}

void cClipShapeArea::Draw(FastViewport* viewport)
{
    if (rect_.IsEmpty() || !viewport)
        return;
    viewport->FillClipQuad(points_);
}

ClipperItem::ClipperItem() = default;
ClipperItem::~ClipperItem() = default;

void ClipperItem::Reset(bool aligned)
{
    // Either value sets all three stale bits (2 + 4 + 8), so the old projected box is not reused;
    // only bit 1 differs.
    flags_ = aligned ? 15 : 14;
    bounds_ = DRect();
    shapes_.clear();
    transform_ = DAffineTransform();
}

void ClipperItem::AddRect(double x0, double y0, double x1, double y1)
{
    shapes_.push_back(std::make_unique<cClipShapeArea>(this, DRect(x0, y0, x1 + 1, y1 + 1)));
    flags_ |= kBoundsStale | kProjectedStale | kProjectShapes;
}

void ClipperItem::Update()
{
    DRect box;
    bool first = true;
    for (const auto& s : shapes_) {
        const DRect r = s->GetRect();
        if (r.IsEmpty())
            continue;
        if (first) {
            box = r;
            first = false;
        } else {
            box.Unite(r);
        }
    }
    bounds_ = box;
    flags_ &= ~kBoundsStale;
    flags_ |= kProjectedStale;
    emit Invalidate();
}

void ClipperItem::SetTransform(const DAffineTransform& t)
{
    transform_ = t;
    flags_ |= kProjectedStale | kProjectShapes;
}

DRect ClipperItem::GetProjectedBounds()
{
    if (flags_ & kProjectedStale) {
        DRect r;
        if (bounds_.IsEmpty() || !transform_.MapRect(bounds_, r))
            r = DRect();
        projectedBounds_ = r;
        flags_ &= ~kProjectedStale;
    }
    return projectedBounds_;
}

namespace {
// Rounds towards minus infinity to a multiple of 8 (clears the low bits of a
// two's-complement int).
int AlignDown8(long long v) { return int(v & ~7LL); }
} // namespace

void ClipperItem::ExtendRegion(IRect& box, const IRect& fallback)
{
    if (bounds_.IsEmpty())
        return;
    const DRect pb = GetProjectedBounds();
    if (pb.IsEmpty())
        return;
    if (flags_ & kProjectShapes) {
        flags_ &= ~kProjectShapes;
        for (auto& s : shapes_)
            s->Project();
    }
    IRect r = fallback;
    if (flags_ & kAligned) {
        // One pixel of margin, then out to the 8-pixel grid: a projected box from 10.2 to 20.5
        // gives 9 and 29, aligned down to 8 and 24.
        r = IRect(AlignDown8((long long)std::floor(pb.x1) - 1), AlignDown8((long long)std::floor(pb.y1) - 1),
                  AlignDown8((long long)std::ceil(pb.x2) + 8), AlignDown8((long long)std::ceil(pb.y2) + 8));
    }
    if (!box.IsEmpty()) {
        // An empty region leaves a box that already has content unchanged.
        if (r.IsEmpty())
            return;
        box.Unite(r);
    } else {
        box = r;
    }
}

void ClipperItem::DrawShapes(FastViewport* viewport, const DataStorage::RectList&)
{
    for (auto& s : shapes_)
        s->Draw(viewport);
}

} // namespace Zorpa::GPU
