// Shapes layers: the holder's placement, layout and the layer's slots. The
// rasteriser is in ShapeRender.cpp.
#include "document/textshapes/ShapesLayer.h"

#include "document/DocumentData.h"
#include "document/LayerPanelFactory.h"
#include "document/LayerVisitor.h"
#include "document/TransformKernels.h"
#include "document/textshapes/RenderSupport.h"

#include <cmath>

namespace Zorpa::Document {

using DataStorage::PixelPlane;
using DataStorage::VPaths;
using DataStorage::VRect;

namespace {

// One side above zero is enough, so a horizontal line with bounds 0 to 10 across and 5 to 5 down
// still has size and gets placed.
bool HasSize(const VRect& b) { return b.right > b.left || b.bottom > b.top; }

} // namespace

// ---- holder -----------------------------------------------------------------------

ShapesLayer::sDataHolder::sDataHolder() : paths(new VPaths(QStringLiteral("ShapesLayer"))) {}

ShapesLayer::sDataHolder::sDataHolder(const sDataHolder& o)
    : RefCounted(o), Tagged(o), paths(o.paths), params(o.params), fill(o.fill), stroke(o.stroke), originX(o.originX),
      originY(o.originY), plane(o.plane), renderedDocumentSize(o.renderedDocumentSize)
{}

ShapesLayer::sDataHolder::~sDataHolder() = default;

XFormUtils::Transform ShapesLayer::sDataHolder::Bounds(BlendPool& pool) const
{
    XFormUtils::Transform t;
    XFormUtils::TransformReset(t);
    if (!paths)
        return t;
    // Only the width and height of these bounds go into the record. Their left and top are left
    // out because Layout has moved them to zero and the place is kept in originX and originY.
    const VRect b = paths->Bounds(pool);
    if (!HasSize(b))
        return t;
    XFormUtils::SetParams(t, params);
    XFormUtils::TransformSetRect(t, originX, originY, b.right - b.left, b.bottom - b.top);
    return t;
}

void ShapesLayer::sDataHolder::Layout(Layer& layer, const XFormUtils::Transform& record, BlendPool& pool)
{
    // The outset is read first because the branch without size needs it too: there the origin is
    // zero and the layer goes to minus the outset.
    const double outset = StrokeOutset();
    const VRect b = paths ? paths->Bounds(pool) : VRect{};
    if (!HasSize(b)) {
        originX = originY = 0;
        layer.SetPosition(-outset, -outset);
        return;
    }
    if (b.left != 0 || b.top != 0) {
        // Copies of the holder share the path set, so it is detached before its points move. The
        // local b keeps the bounds from before the move, which the origin below is worked out
        // from.
        paths.Detach();
        paths->Translate(-b.left, -b.top);
    }
    // Written as a negated comparison so that a NaN side counts as no area as well. Paths bounded
    // by (30, 40) and (130, 90) then get the origin (30, 40), and with an outset of 2 the layer
    // lies at (28, 38).
    if (!(record.width > 0) || !(record.height > 0)) {
        originX = b.left;
        originY = b.top;
    } else {
        // The record's matrix is applied to the bounds the paths had before they were moved to
        // zero. Only the origin comes from the record here; params is left for the caller to set.
        const RectD m = MapRect(record.matrix, RectD(b.left, b.top, b.right, b.bottom));
        originX = m.x1;
        originY = m.y1;
    }
    layer.SetPosition(originX - outset, originY - outset);
}

// ---- layer ------------------------------------------------------------------------

ShapesLayer::ShapesLayer() { setObjectName(QStringLiteral("ShapesLayer")); }

ShapesLayer::ShapesLayer(const ShapesLayer& other) : Layer(other), m_data(other.m_data) {}

ShapesLayer::~ShapesLayer() { m_data = nullptr; }

Scriptable* ShapesLayer::Clone() const { return new ShapesLayer(*this); }

BaseAutomationUI* ShapesLayer::CreateUI(const UIContext&) const { return MakeLayerPanel(5, *this); }

XFormUtils::Transform ShapesLayer::Placement(BlendPool* pool) const
{
    if (!m_data) {
        XFormUtils::Transform t;
        return XFormUtils::TransformReset(t);
    }
    // The caller's pool is used when there is one; otherwise a pool that lasts for this call
    // serves.
    if (pool)
        return m_data->Bounds(*pool);
    BlendPool local;
    return m_data->Bounds(local);
}

void ShapesLayer::Translate(double dx, double dy)
{
    // The layer position moves even without a holder. With one, its origin moves by the same
    // amounts, so the position stays the origin less the stroke outset.
    m_position += QPointF(dx, dy);
    MarkMoved();
    if (!m_data)
        return;
    // Detaching comes before the origin is changed and before documentSize is bound, so that both
    // belong to this layer's own holder.
    m_data.Detach();
    m_data->originX += dx;
    m_data->originY += dy;
    // A gradient spanning the document stays where it is in the document:
    // the layer's pixels change under it. A layer never rendered has no
    // document size yet: its first render draws it at the new place.
    const QSize& documentSize = m_data->renderedDocumentSize;
    if (m_data->fill.mode == ShapeFill::kGradient && !m_data->fill.alignWithLayer && documentSize.width() > 0 &&
        documentSize.height() > 0) {
        BlendPool pool;
        m_data->Render(documentSize, pool, nullptr);
    }
}

void ShapesLayer::Transform(const Layer& sourceLayer, const XFormUtils::Transform& record, const QSize& targetSize,
                            BlendPool& pool, int, DataStorage::ProgressData*)
{
    if (!(record.width > 0) || !(record.height > 0) || !m_data)
        return;
    const auto* source = qobject_cast<const ShapesLayer*>(&sourceLayer);
    // The source layer supplies only the starting frame. Paths, fill and stroke stay those of this
    // layer's holder, which also serves as the source when the other layer is no shapes layer or
    // holds nothing.
    const sDataHolder& src = source && source->m_data ? *source->m_data : *m_data;
    const XFormUtils::Transform P = src.Bounds(pool);
    // P and before are values taken ahead of the writes below, since src can be the same holder as
    // d when a layer is transformed from itself.
    const XFormUtils::TransformParams before = src.params;
    MarkMoved();
    m_data.Detach();
    sDataHolder& d = *m_data;

    const bool direct = DirectTransformRequested(pool);
    const ProjectiveMatrix M = TransformForwardMatrix(P, record);
    // A direct request takes the record's parameters as they stand; otherwise they are derived
    // from the old ones about the middle of the source frame. M is needed either way, for the
    // origin.
    if (direct)
        d.params = XFormUtils::ParamsOf(record);
    else
        d.params = TransformedParams(before, record, M, P.width / 2, P.height / 2, false);
    // M takes coordinates of the source frame, counted from its own corner, to the document, hence
    // the rectangle from (0, 0).
    const RectD mapped = MapRect(M, RectD(0, 0, P.width, P.height));
    if (mapped.x1 != d.originX || mapped.y1 != d.originY) {
        d.originX = mapped.x1;
        d.originY = mapped.y1;
    }
    const double outset = d.StrokeOutset();
    // Position and origin are settled before Render, keeping the same outset between them as
    // Layout does.
    SetPosition(d.originX - outset, d.originY - outset);
    d.Render(targetSize, pool, nullptr);
    MarkMoved();
}

void ShapesLayer::UpdateBounds(const IntRect* hint)
{
    UpdateBoundsFromRendered(*this, m_data ? &m_data->plane : nullptr, hint);
}

// The shared empty plane stands in without a holder, so callers get a valid reference in either
// case.
const PixelPlane& ShapesLayer::PixelData() const { return m_data ? m_data->plane : EmptyPlane(); }

void ShapesLayer::Validate(const DocumentData& doc, int flags)
{
    Layer::Validate(doc, flags);
    // A geometry-only pass ends after the base class's part and leaves the held plane unconverted.
    if ((flags & kValidateGeometryOnly) || !m_data)
        return;
    ConvertHeldPlane(doc, m_data, &sDataHolder::plane);
}

void ShapesLayer::Accept(LayerVisitor& visitor) { AcceptAs(visitor, &LayerVisitor::VisitShapesLayer, this); }

void ShapesLayer::SetData(const DataPtr& data)
{
    // The holder is shared, not copied, and m_position stays as it was; Layout is what derives the
    // position from the holder.
    m_data = data;
    MarkMoved();
}

} // namespace Zorpa::Document
