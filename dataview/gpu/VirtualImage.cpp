/*
 * Draws a pyramid as tiles in two steps per frame. Prepare finds the visible part of the source,
 * picks the level for the zoom, has the grid place and upload its tiles, and adds what still has
 * to be drawn to the region. Paint then draws the tiles that touch the region and have current
 * texels. HasContentIn answers from the rectangle the last Prepare stored, so Prepare has to run
 * before it.
 */
#include "dataview/gpu/VirtualImage.h"

#include "datastorage/DataPyramid.h"
#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/GpuLog.h"

#include <cmath>

namespace Zorpa::GPU {

IRect MapRectToPixels(const ProjectiveMatrix& m, const Detail::RectT<double>& r)
{
    const double xs[4] = {r.x1, r.x2, r.x2, r.x1};
    const double ys[4] = {r.y1, r.y1, r.y2, r.y2};
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i < 4; ++i) {
        double x, y;
        m.Map(xs[i], ys[i], x, y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY))
        return IRect();
    IRect out(int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)), int(std::ceil(maxY)));
    // A rectangle without extent that lands on a pixel edge still covers one pixel: x from 10 to
    // 10 becomes 10 to 11.
    if (out.x2 == out.x1)
        out.x2 = out.x1 + 1;
    if (out.y2 == out.y1)
        out.y2 = out.y1 + 1;
    return out;
}

VirtualImage::VirtualImage(ViewportContext*, DataStorage::DataPyramid* source, DPointT offset, int layer, float opacity)
    : source_(source), offset_(offset), layer_(layer), opacity_(opacity)
{
    if (source_ && source_->NumLevels() > 0)
        channelMask_ = int(source_->GetLevel(source_->CurrentLevel()).GetChannelMask(DataStorage::kPlaneChannelsMask));
    checkOffset();
}

VirtualImage::~VirtualImage() = default;

void VirtualImage::checkOffset()
{
    // Runs after each change of offset or layer, since either can break the rule. An item moved to
    // layer 0 loses its offset for good; moving it to another layer later does not bring it back.
    if (layer_ == 0 && (std::fabs(offset_.x) > 0.000001 || std::fabs(offset_.y) > 0.000001)) {
        qCCritical(lcDv, "At base image, offset not allowed\n");
        offset_ = DPointT();
    }
}

void VirtualImage::SetOffset(const DPointT& offset)
{
    offset_ = offset;
    checkOffset();
}

void VirtualImage::SetLayer(int layer)
{
    layer_ = layer;
    checkOffset();
}

void VirtualImage::SetChannelMask(int mask)
{
    if (mask == channelMask_)
        return;
    channelMask_ = mask;
    grid_.Invalidate(0);
}

bool VirtualImage::Prepare(ViewportContext* viewport, RectList& region, const IRect& bounds, bool, int* repaintRequests)
{
    // Cleared first, so that after any early return below HasContentIn answers false.
    drawn_ = IRect();
    if (!visible_ || !source_ || source_->NumLevels() == 0 || !viewport)
        return false;
    Detail::RectT<double> vis = viewport->GetVisibleImageRect(false);
    // From image coordinates to the source's own pixels: with an offset of 100, visible x 150 to
    // 400 becomes 50 to 300.
    vis.Translate(-offset_.x, -offset_.y);
    const QSize size0 = source_->Size();
    vis.Intersect(Detail::RectT<double>(0, 0, size0.width(), size0.height()));
    if (vis.IsEmpty())
        return false;
    if (!grid_.SetSource(source_, channelMask_, viewport->MonitorProfile()))
        return false;
    double zoom = viewport->GetImageZoom();
    const bool between12 = zoom > 1.0 && zoom < 2.0;
    const int level = source_->LevelForScale(zoom);
    const int step = 1 << level;
    const QSize ls = source_->GetLevel(level).Size();
    // Rounded outwards so that partly visible level pixels are kept: at level 2 (step 4), x 10 to
    // 21 becomes 2 to 6.
    IRect lr(int(std::floor(vis.x1 / step)), int(std::floor(vis.y1 / step)), int(std::ceil(vis.x2 / step)),
             int(std::ceil(vis.y2 / step)));
    lr.Intersect(IRect(0, 0, ls.width(), ls.height()));
    if (lr.IsEmpty())
        return false;
    const DPointT scale = viewport->GetImageScale();
    const DPointT originView = viewport->ImageToView(offset_);
    // Maps level pixels to the viewport, hence the factor step: at scale 0.25 and level 2 one
    // level pixel covers 0.25 * 4 = 1 viewport pixel.
    const ProjectiveMatrix m(scale.x * step, 0, 0, 0, scale.y * step, 0, originView.x, originView.y, 1);
    // Level pixels to tiles of 128, the end rounded up: x 300 to 520 gives tiles 2 to 4 (end 5),
    // which cover 256 to 640.
    IRect range(lr.x1 >> 7, lr.y1 >> 7, (lr.x2 + 127) >> 7, (lr.y2 + 127) >> 7);
    range.x2 = std::max(range.x2, range.x1 + 1);
    range.y2 = std::max(range.y2, range.y1 + 1);
    const auto& pal = source_->Palette();
    const bool minLinear = zoom < 1.0 && source_->SmoothingFlags() != 0 && (!pal || pal->Flag() != 0);
    // Between zoom 1 and 2 the filter is linear whatever the flags say; at 1.5, unfiltered texels
    // would come out unevenly, some one pixel wide and others two.
    const bool magLinear = between12 || (source_->SmoothingFlags() & 2) != 0;
    lastLevel_ = level;
    lastLeftOver_ = zoom;
    lastMinLinear_ = minLinear;
    lastMagLinear_ = magLinear;
    const int stale = grid_.Update(range, level, scale.x * step, scale.y * step, m, minLinear ? 1 : 0,
                                   magLinear ? 1 : 0, layer_ != 0);
    // Another frame has to be asked for here, as the remaining tiles are uploaded only by a later
    // Prepare.
    if (stale > 0) {
        if (repaintRequests)
            ++*repaintRequests;
        viewport->Repaint(1);
    }
    drawn_ = MapRectToPixels(m, Detail::RectT<double>(lr.x1, lr.y1, lr.x2, lr.y2)).Intersected(bounds);
    grid_.CollectUndrawn(region, bounds);
    return true;
}

bool VirtualImage::HasContentIn(const RectList& region) const
{
    return visible_ && !drawn_.IsEmpty() && region.Intersects(drawn_);
}

void VirtualImage::Paint(ViewportContext* viewport, const RectList& region)
{
    GPUDevice* dev = viewport ? viewport->Device() : nullptr;
    if (!dev || region.Rects().empty())
        return;
    ImageModeParams p;
    p.opacity = opacity_;
    p.checker = viewport->CheckerTexture();
    p.overlayPattern = viewport->OverlayPatternTexture();
    p.overlayColor = viewport->OverlayColor();
    p.textureFormat = grid_.GetTextureFormat();
    if (!dev->BeginImageMode(layer_, p))
        return;
    auto& nodes = grid_.Nodes();
    if (!nodes.empty()) {
        // The origin comes from the first node of the grid, not the first one drawn, so it does
        // not change with the region being repainted.
        const float origin[2] = {nodes.front().corners[0], nodes.front().corners[1]};
        const IRect box = region.BoundingRect();
        for (auto& n : nodes) {
            if (n.screenBox.IsEmpty() || !n.screenBox.Intersects(box) || !region.Intersects(n.screenBox))
                continue;
            if ((n.flags & 1) && n.texture && n.texture->IsCreated()) {
                // Records the draw, so that CollectUndrawn no longer adds this node's box to the
                // region.
                n.flags |= 2;
                dev->DrawImageTile(n.corners, origin, QSize(n.size[0], n.size[1]), n.texture.get());
            }
        }
    }
    dev->EndImageMode();
}

} // namespace Zorpa::GPU
