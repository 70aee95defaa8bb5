/*
 * Traces the outline of a selection channel and draws it as ants lines. Invalidate marks the
 * outline stale; the next Prepare traces it again, maps the contours to view coordinates in
 * batches and reports the areas to repaint, and Paint then draws those batches. Tracing depends on
 * the channel alone, while batches also depend on the visible area and the view transform, so
 * scrolling or zooming redoes just the batches. Bounds of discarded batches gather in dirty_ until
 * they are handed out, so that old lines get painted over.
 */
#include "dataview/gpu/SelectionDI.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "dataview/gpu/GPUDevice.h"

#include <cmath>

namespace Zorpa::GPU {

using DataStorage::OutlinePoint;

namespace {

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundAway(double v) { return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

// Bit 0 is skipped, so a result of 0 can stand for "no channel"; the callers rely on this.
int lowest(uint32_t m)
{
    for (int i = 1; i < 32; ++i)
        if (m & (1u << i))
            return i;
    return 0;
}

// Each pass clears the lowest set bit, so the loop runs once per set bit.
int popcount(uint32_t v)
{
    int n = 0;
    for (; v; v &= v - 1)
        ++n;
    return n;
}

} // namespace

// Channel 1 wins whenever it is present, then a sole channel. Otherwise the lowest extra channel
// is taken if there are at least two extras, and failing that the lowest of all present.
int cSelectionOutline::ChooseChannel(uint32_t present)
{
    present &= DataStorage::kPlaneChannelsMask;
    if (present & (1u << 1))
        return 1;
    if (popcount(present) == 1)
        return lowest(present);
    const uint32_t extras = present & DataStorage::kExtraChannelsMask;
    if (popcount(extras) < 2)
        return lowest(present);
    return lowest(extras);
}

// The old bounds must be saved before the batches go, or their lines would stay on screen. The
// scale keys of -1 match no positive scale, so the next BuildBatches does not take its early exit.
void cSelectionOutline::resetBatches()
{
    for (const Batch& b : batches_)
        if (!b.bounds.IsEmpty())
            dirty_.Add(b.bounds);
    batches_.clear();
    keyScale_[0] = keyScale_[1] = -1;
}

void cSelectionOutline::Invalidate()
{
    needsRebuild_ = true;
    resetBatches();
}

// Does nothing until Invalidate has been called. Without a pyramid, a level or a usable channel
// the outline becomes empty, which counts as success.
bool cSelectionOutline::RebuildFromPyramid(DataStorage::DataPyramid* pyramid)
{
    if (!needsRebuild_)
        return true;
    if (!pyramid || pyramid->NumLevels() == 0)
        return Rebuild(nullptr);
    const auto& level = pyramid->GetLevel(pyramid->CurrentLevel());
    const int id = ChooseChannel(level.GetChannelMask(DataStorage::kPlaneChannelsMask));
    return Rebuild(id ? pyramid->GetChannel(id) : nullptr);
}

bool cSelectionOutline::RebuildFromPlane(const DataStorage::PixelPlane& plane)
{
    if (!needsRebuild_)
        return true;
    const int id = ChooseChannel(plane.GetChannelMask() & DataStorage::kPlaneChannelsMask);
    return Rebuild(id ? plane.GetChannel(id) : nullptr);
}

// The list is flat: a header point opens each contour and its points follow. Header, four points,
// header, three points gives contours with first = 1, count = 4 and first = 6, count = 3. Points
// ahead of the first header belong to no contour and are skipped.
void cSelectionOutline::buildIndex(const std::vector<OutlinePoint>& pts)
{
    index_.clear();
    size_t i = 0;
    while (i < pts.size()) {
        if (pts[i].x != DataStorage::kOutlineHeaderX) {
            ++i;
            continue;
        }
        const int first = int(i + 1);
        size_t j = i + 1;
        while (j < pts.size() && pts[j].x != DataStorage::kOutlineHeaderX)
            ++j;
        Contour c{first, int(j - i - 1), IRect()};
        for (size_t k = i + 1; k < j; ++k)
            c.bounds.Include(pts[k].x, pts[k].y);
        index_.push_back(c);
        i = j;
    }
}

bool cSelectionOutline::Rebuild(const DataStorage::DataChannel* channel)
{
    if (!needsRebuild_)
        return true;
    resetBatches();
    needsRebuild_ = false;
    points_.clear();
    simplified_.clear();
    index_.clear();
    // The index built below refers to points_, so the coarse flag has to agree with it;
    // BuildBatches switches both together.
    coarse_ = false;
    if (!channel)
        return true;
    std::vector<DataStorage::OutlineSegment> segments;
    DataStorage::traceMaskOutline(*channel, Detail::RectT<int>(0, 0, channel->width(), channel->height()), 127,
                                  segments);
    fullCount_ = DataStorage::linkOutline(segments, points_);
    if (fullCount_ == 0)
        return false;
    buildIndex(points_);
    return true;
}

// visible is in source pixels and m maps source pixels to the view. The batches are kept if
// neither has changed noticeably since the last call.
void cSelectionOutline::BuildBatches(const IRect& visible, const ProjectiveMatrix& m)
{
    double ox, oy;
    m.Map(0, 0, ox, oy);
    // The translation is compared in whole view pixels: a pan from 10.2 to 10.4 keeps the batches,
    // as both round to 10.
    const int tx = roundAway(ox), ty = roundAway(oy);
    if (visible == keyVisible_ && std::fabs(m.m11 - keyScale_[0]) < 0.000001 &&
        std::fabs(m.m22 - keyScale_[1]) < 0.000001 && tx == keyTranslation_[0] && ty == keyTranslation_[1])
        return;
    keyVisible_ = visible;
    keyScale_[0] = m.m11;
    keyScale_[1] = m.m22;
    keyTranslation_[0] = tx;
    keyTranslation_[1] = ty;
    for (const Batch& b : batches_)
        if (!b.bounds.IsEmpty())
            dirty_.Add(b.bounds);
    batches_.clear();
    const double s = std::max(std::fabs(m.m11), std::fabs(m.m22));
    // In view pixels the shift is s - 1. At s = 4 it is 0.75, so x = 10 lands on 43 instead of 40,
    // before translation: the last of the four view columns that source column covers.
    const double shift = std::fabs(s - 1.0) < 0.000001 ? 0.0 : 1.0 - 1.0 / s;
    // Below half size the simplified contours are drawn.
    const bool wantCoarse = s < 0.5;
    // index_ holds positions in whichever list is in use, so it must be rebuilt on every switch.
    // The simplified list is made on first need and then kept until the next trace.
    if (wantCoarse != coarse_) {
        coarse_ = wantCoarse;
        if (coarse_ && simplified_.empty())
            coarseCount_ = DataStorage::simplifyOutline(points_, 0, simplified_);
        buildIndex(coarse_ ? simplified_ : points_);
    }
    const std::vector<OutlinePoint>& pts = coarse_ ? simplified_ : points_;
    // A point moves if its own flags or those of the point before ask for it, so a flag on point k
    // moves both k and k + 1 and the segment between them stays straight. The first point of a
    // contour has a header before it and uses its own flags.
    auto mapped = [&](size_t k, float* out) {
        const OutlinePoint& p = pts[k];
        const OutlinePoint& prev = pts[k > 0 && pts[k - 1].x != DataStorage::kOutlineHeaderX ? k - 1 : k];
        double x = p.x, y = p.y;
        auto vertRight = [](int f) { return (f & 1) && !(f & 2); };
        auto horizBottom = [](int f) { return (f & 1) && (f & 2); };
        if (vertRight(p.flags) || vertRight(prev.flags))
            x += shift;
        if (horizBottom(p.flags) || horizBottom(prev.flags))
            y += shift;
        double vx, vy;
        m.Map(x, y, vx, vy);
        out[0] = float(vx);
        out[1] = float(vy);
    };
    // The corners are sorted because a negative scale swaps them. Rounding outwards plus one pixel
    // leaves room for the width of the line.
    auto mapBounds = [&](const IRect& b) {
        double x1, y1, x2, y2;
        m.Map(b.x1, b.y1, x1, y1);
        m.Map(b.x2, b.y2, x2, y2);
        return IRect(int(std::floor(std::min(x1, x2))) - 1, int(std::floor(std::min(y1, y2))) - 1,
                     int(std::ceil(std::max(x1, x2))) + 1, int(std::ceil(std::max(y1, y2))) + 1);
    };
    const int count = int(index_.size());
    // Many contours share at most 50 batches to limit the number of draw calls. With 120 contours,
    // per is 3, and contours 0..2 go to batch 0 and 117..119 to batch 39.
    if (count >= 50) {
        batches_.resize(50);
        const int per = (count + 49) / 50;
        for (int c = 0; c < count; ++c) {
            const Contour& ct = index_[size_t(c)];
            // The visible area is widened by one pixel on each side, so contours touching its
            // border are kept.
            if (ct.count <= 1 || !ct.bounds.Intersects(visible.Translated(-1, -1).United(visible.Translated(1, 1))))
                continue;
            Batch& b = batches_[size_t(c / per)];
            // A strip would join one contour to the next, so shared batches hold separate
            // segments: five points become four segments with both ends stored.
            for (int k = 1; k < ct.count; ++k) {
                float a[2], e[2];
                mapped(size_t(ct.first + k - 1), a);
                mapped(size_t(ct.first + k), e);
                b.listPoints.insert(b.listPoints.end(), {a[0], a[1], e[0], e[1]});
            }
            b.bounds.Unite(mapBounds(ct.bounds));
        }
    } else {
        // With few contours each gets its own strip, which stores each point once. Batch numbers
        // follow index_, so a contour too short to draw leaves an empty batch.
        batches_.resize(size_t(count));
        for (int c = 0; c < count; ++c) {
            const Contour& ct = index_[size_t(c)];
            Batch& b = batches_[size_t(c)];
            if (ct.count <= 1)
                continue;
            for (int k = 0; k < ct.count; ++k) {
                float a[2];
                mapped(size_t(ct.first + k), a);
                b.stripPoints.insert(b.stripPoints.end(), {a[0], a[1]});
            }
            b.bounds = mapBounds(ct.bounds);
        }
    }
    // Bit 0 marks a batch with something to draw; Paint skips the others.
    for (Batch& b : batches_)
        if (!b.listPoints.empty() || !b.stripPoints.empty())
            b.state |= 1;
}

// Hands the area over once: dirty_ is emptied afterwards, and whatever lay outside clip is
// dropped.
bool cSelectionOutline::FlushDirty(RectList& region, const IRect& clip)
{
    dirty_.Intersect(clip);
    if (dirty_.Rects().empty())
        return false;
    region.Unite(dirty_);
    dirty_ = RectList();
    return true;
}

// Besides the abandoned areas this adds the current batches on every call, even when they have not
// changed, so the lines are repainted each time.
bool cSelectionOutline::CollectDirty(RectList& region, const IRect& clip)
{
    bool added = FlushDirty(region, clip);
    for (const Batch& b : batches_) {
        const IRect r = b.bounds.Intersected(clip);
        if (!b.bounds.IsEmpty() && !r.IsEmpty()) {
            region.Add(r);
            added = true;
        }
    }
    return added;
}

// In source pixels, without the offset of the SelectionDI. Empty while a new trace is due, since
// the index is then out of date.
DRect cSelectionOutline::GetBounds() const
{
    if (needsRebuild_)
        return DRect();
    DRect out;
    for (const Contour& c : index_)
        if (c.count > 1)
            out.Unite(DRect(c.bounds.x1, c.bounds.y1, c.bounds.x2, c.bounds.y2));
    return out;
}

SelectionDI::SelectionDI(ViewportContext*, DataStorage::DataPyramid* source, DPointT offset)
    : source_(source), offset_(offset)
{
    if (source_ && source_->NumLevels() > 0)
        channelMask_ = int(source_->GetLevel(source_->CurrentLevel()).GetChannelMask(DataStorage::kPlaneChannelsMask));
}

SelectionDI::~SelectionDI() = default;

bool SelectionDI::Prepare(ViewportContext* viewport, RectList& region, const IRect& bounds, bool, int* repaintRequests)
{
    if (visible_ && source_ && source_->NumLevels() > 0 && viewport) {
        pending_ = true;
        // Image coordinates become source coordinates by taking off the offset. With an offset of
        // 100 and a source 150 wide, visible columns 80..300 become -20..200 and are cut to
        // 0..150.
        DRect vis = viewport->GetVisibleImageRect(false);
        vis.Translate(-offset_.x, -offset_.y);
        const QSize s0 = source_->Size();
        vis.Intersect(DRect(0, 0, s0.width(), s0.height()));
        if (!vis.IsEmpty() && outline_.RebuildFromPyramid(source_)) {
            IRect v(roundAway(vis.x1), roundAway(vis.y1), roundAway(vis.x2), roundAway(vis.y2));
            v.Intersect(IRect(0, 0, s0.width(), s0.height()));
            if (!v.IsEmpty()) {
                const DPointT scale = viewport->GetImageScale();
                // Source pixel (0, 0) sits at offset_ in the image, so its view position is the
                // translation of the matrix.
                const DPointT o = viewport->ImageToView(offset_);
                outline_.BuildBatches(v, ProjectiveMatrix(scale.x, 0, 0, 0, scale.y, 0, o.x, o.y, 1));
                if (outline_.CollectDirty(region, bounds)) {
                    // Cleared only once there is something to repaint; until then HasContentIn
                    // reports no content.
                    pending_ = false;
                    if (repaintRequests)
                        ++*repaintRequests;
                }
            }
        }
        return true;
    }
    // With nothing to show, areas left over from earlier batches still have to be repainted.
    return outline_.FlushDirty(region, bounds);
}

// The region is ignored; the answer rests on the pending flag that Prepare sets, so Prepare must
// run first.
bool SelectionDI::HasContentIn(const RectList&) const
{
    return visible_ && !pending_ && source_ && source_->NumLevels() > 0;
}

void SelectionDI::Paint(ViewportContext* viewport, const RectList& region)
{
    GPUDevice* dev = viewport ? viewport->Device() : nullptr;
    if (!dev)
        return;
    const IRect box = region.BoundingRect();
    for (auto& b : outline_.Batches()) {
        // The box test is a quick rejection ahead of the test against the whole region.
        if (!(b.state & 1) || !b.bounds.Intersects(box) || !region.Intersects(b.bounds))
            continue;
        // The buffers hold x and y in turn, so the point count is half their size.
        if (!b.listPoints.empty())
            dev->DrawAntsLines(b.listPoints.data(), int(b.listPoints.size() / 2), false, viewport->AntsTexture(),
                               Qt::white);
        if (!b.stripPoints.empty())
            dev->DrawAntsLines(b.stripPoints.data(), int(b.stripPoints.size() / 2), true, viewport->AntsTexture(),
                               Qt::white);
        b.state |= 2;
    }
}

} // namespace Zorpa::GPU
