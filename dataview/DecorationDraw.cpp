// How each decoration shape becomes device primitives in its draw mode:
// 2 and 7 in the shape's colour (alpha times opacity), 8 with the viewport's
// animated pattern, 9 inverting the pixels beneath. Other modes draw nothing
// for vector shapes.
#include "dataview/Decoration.h"

#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/SelectionDI.h"
#include "dataview/gpu/TextureGrid.h"

namespace Zorpa::GPU {

namespace {

// Lines of a shape in its mode; strip joins consecutive vertices.
void drawLinesInMode(const cDecoShape& s, ViewportContext* vp, const float* v, int n, bool strip, float width)
{
    GPUDevice* d = vp ? vp->Device() : nullptr;
    // A null viewport ends here too, because it gives a null device. A single vertex spans no
    // segment, so fewer than two draw nothing.
    if (!d || n < 2)
        return;
    switch (s.drawMode) {
    case 2:
    case 7: d->DrawLines(v, n, strip, s.EffectiveColor(), s.stipple, width); break;
    // The plain colour goes in here, so the shape's opacity has no effect in mode 8. Stipple and
    // width are not passed either; mode 9 takes the stipple but no width.
    case 8: d->DrawAntsLines(v, n, strip, vp->AntsTexture(), s.color); break;
    case 9: d->DrawInvertedLines(v, n, strip, s.stipple); break;
    default: break;
    }
}

} // namespace

void cShapeDots::Draw(ViewportContext* vp, const RectList&)
{
    GPUDevice* d = vp ? vp->Device() : nullptr;
    if (!d || !visible || vertices_.empty())
        return;
    // Mode 8 has no branch for points, so dots draw nothing in it.
    if (drawMode == 2 || drawMode == 7)
        d->DrawPoints(vertices_.data(), VertexCount(), EffectiveColor());
    else if (drawMode == 9)
        d->DrawInvertedPoints(vertices_.data(), VertexCount());
}

void cShapeLine::Draw(ViewportContext* vp, const RectList&)
{
    if (visible && !vertices_.empty())
        drawLinesInMode(*this, vp, vertices_.data(), VertexCount(), true, float(lineWidth));
}

void cShapeLines::Draw(ViewportContext* vp, const RectList&)
{
    // Without strip the vertices pair up as separate segments: four vertices give two lines, where
    // a strip would give three.
    if (visible && !vertices_.empty())
        drawLinesInMode(*this, vp, vertices_.data(), VertexCount(), false, float(lineWidth));
}

void cShapeArea::Draw(ViewportContext* vp, const RectList&)
{
    // Five vertices are the closed outline, four edges as a strip. Any other count, including none
    // built yet, draws nothing.
    if (!visible || VertexCount() != 5)
        return;
    GPUDevice* d = vp ? vp->Device() : nullptr;
    if (!d)
        return;
    // Filling exists only in modes 2 and 7. A filled area in mode 8 or 9 falls through to its
    // outline, drawn at width 1 whatever lineWidth says.
    if (filled && (drawMode == 2 || drawMode == 7)) {
        d->DrawQuad(vertices_.data(), EffectiveColor());
        return;
    }
    drawLinesInMode(*this, vp, vertices_.data(), 5, true, 1.0f);
}

void cShapePie::Draw(ViewportContext* vp, const RectList&)
{
    if (!visible || vertices_.empty())
        return;
    GPUDevice* d = vp ? vp->Device() : nullptr;
    if (!d)
        return;
    if (filled && (drawMode == 2 || drawMode == 7)) {
        const float c[2] = {float(centreVertex.x), float(centreVertex.y)};
        // The centre travels apart from the vertex list, and at most 1023 list vertices are
        // passed: a list of 1500 hands over its first 1023.
        d->DrawPolygon(c, vertices_.data(), std::min(VertexCount(), 1023), EffectiveColor());
        return;
    }
    drawLinesInMode(*this, vp, vertices_.data(), VertexCount(), true, 1.0f);
}

void cShapePath::Draw(ViewportContext* vp, const RectList&)
{
    if (!visible)
        return;
    // Each polyline is its own strip, so no line joins the end of one to the start of the next.
    // Coordinates lie in x, y pairs: 8 floats make 4 vertices.
    for (const auto& poly : polylines)
        drawLinesInMode(*this, vp, poly.data(), int(poly.size() / 2), true, float(lineWidth));
}

void cShapeImage::Draw(ViewportContext* vp, const RectList& region)
{
    GPUDevice* d = vp ? vp->Device() : nullptr;
    if (!d || busy_ || !visible || GetBounds().IsEmpty() || region.IsEmpty())
        return;
    if (drawMode == 8) {
        // The mask's outline as marching ants: each placed piece meeting
        // the region, its separate segments and its connected line.
        const IRect box = region.BoundingRect();
        // The loop needs a reference, since drawing marks the piece itself. The bounding box test
        // rejects distant pieces before the region is asked.
        for (auto& b : outline_->Batches()) {
            if (!(b.state & 1) || !b.bounds.Intersects(box) || !region.Intersects(b.bounds))
                continue;
            // Four floats are two points, the least that form a segment.
            if (b.listPoints.size() >= 4)
                d->DrawAntsLines(b.listPoints.data(), int(b.listPoints.size() / 2), false, vp->AntsTexture(),
                                 Qt::white);
            if (b.stripPoints.size() >= 4)
                d->DrawAntsLines(b.stripPoints.data(), int(b.stripPoints.size() / 2), true, vp->AntsTexture(),
                                 Qt::white);
            b.state |= 2;
        }
        return;
    }
    if (!grid_->IsValid())
        return;
    ImageModeParams p;
    p.opacity = opacity;
    p.checker = vp->CheckerTexture();
    p.overlayPattern = vp->OverlayPatternTexture();
    p.overlayColor = vp->OverlayColor();
    p.textureFormat = grid_->GetTextureFormat();
    // A refused mode returns without EndImageMode. Once it is accepted, every path below reaches
    // EndImageMode, even with no nodes.
    if (!d->BeginImageMode(drawMode, p))
        return;
    auto& nodes = grid_->Nodes();
    if (!nodes.empty()) {
        // All tiles share the first node's first corner as origin, even when that node itself is
        // skipped below.
        const float org[2] = {nodes.front().corners[0], nodes.front().corners[1]};
        const IRect box = region.BoundingRect();
        for (auto& n : nodes) {
            if (n.screenBox.IsEmpty() || !n.screenBox.Intersects(box) || !region.Intersects(n.screenBox))
                continue;
            if ((n.flags & 1) && n.texture && n.texture->IsCreated()) {
                // Bit 2 is set only on tiles that are really drawn, after the region and texture
                // checks.
                n.flags |= 2;
                d->DrawImageTile(n.corners, org, QSize(n.size[0], n.size[1]), n.texture.get());
            }
        }
    }
    d->EndImageMode();
}

} // namespace Zorpa::GPU
