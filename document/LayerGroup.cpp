// Layer groups (tree look-ups, visitor walk) and raster layers (pixel data,
// bounds, validation, mask application).
#include "document/LayerGroup.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"
#include "document/DocumentData.h"
#include "document/LayerTransform.h"
#include "document/LayerVisitor.h"

#include <cmath>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::kChannelAlpha;
using DataStorage::PixelPlane;

// ---- LayerGroup ------------------------------------------------------------------

LayerGroup::LayerGroup() { setObjectName(QStringLiteral("LayerGroup")); }

// Copies the child pointers, not the children: both groups refer to the same layers until a write
// path such as FindLayerForWrite detaches one.
LayerGroup::LayerGroup(const LayerGroup& other) : Layer(other), m_children(other.m_children) {}

LayerGroup::~LayerGroup() { m_children.clear(); }

Scriptable* LayerGroup::Clone() const { return new LayerGroup(*this); }

// A group shows only if it is visible itself and at least one child is, checked recursively
// through nested groups. An empty group therefore counts as invisible.
bool LayerGroup::IsEffectivelyVisible() const
{
    if (!Layer::IsEffectivelyVisible())
        return false;
    for (const Layer::ptr_t& child : m_children) {
        if (child && child->IsEffectivelyVisible())
            return true;
    }
    return false;
}

// A group has no pixels of its own, so its bounds are always empty and the hint is ignored.
void LayerGroup::UpdateBounds(const IntRect*)
{
    m_bounds = IntRect();
    m_state &= ~0xC0u;
}

// Depth-first search below this group; the group's own id is not tested. Id 0 means "no layer".
// The result refers to a slot in a child list, so it must not be kept across an insertion or
// removal there.
const Layer::ptr_t& LayerGroup::FindLayer(uint32_t id) const
{
    if (id == 0)
        return EmptyHolder();
    for (const Layer::ptr_t& child : m_children) {
        if (!child)
            continue;
        if (child->Id() == id)
            return child;
        const Layer::ptr_t& below = child->FindLayer(id);
        if (below)
            return below;
    }
    return EmptyHolder();
}

// Returns the slot itself so that the caller can replace or detach the layer. Nested groups on the
// way down are detached, but the found layer is not: that is left to the caller, who must also own
// this group privately already.
Layer::ptr_t& LayerGroup::FindLayerForWrite(uint32_t id)
{
    if (id == 0)
        return EmptyHolder();
    for (Layer::ptr_t& child : m_children) {
        if (!child)
            continue;
        if (child->Id() == id)
            return child;
        // Read-only probe first: groups that do not hold the layer are never
        // detached.
        if (child->FindLayer(id)) {
            // Detach before descending: the recursion then returns a slot of the private copy. The
            // other way round, the slot would belong to the shared group and a write would show up
            // in every holder of it.
            child.Detach();
            return child->FindLayerForWrite(id);
        }
    }
    return EmptyHolder();
}

void LayerGroup::Accept(LayerVisitor& visitor)
{
    if (visitor.stop)
        return;
    visitor.EnterGroup(this);
    // Counted once, after EnterGroup, so a visitor must not shrink this list while the children
    // are being walked.
    const int n = int(m_children.size());
    if (visitor.forward) {
        for (int i = 0; i < n && !visitor.stop; ++i) {
            if (m_children[size_t(i)])
                m_children[size_t(i)]->Accept(visitor);
        }
    } else {
        for (int i = n - 1; i >= 0 && !visitor.stop; --i) {
            if (m_children[size_t(i)])
                m_children[size_t(i)]->Accept(visitor);
        }
    }
    // Reached even when a child set stop, so each EnterGroup is paired with a LeaveGroup.
    visitor.LeaveGroup(this);
}

void LayerGroup::InsertChild(const Layer::ptr_t& layer, uint32_t siblingId, int mode)
{
    // Index 0 also serves when siblingId is 0 or not a direct child. With the sibling at index 1,
    // mode 2 inserts at 2 (after it) and any other mode at 1 (before it).
    size_t index = 0;
    if (siblingId != 0) {
        for (size_t i = 0; i < m_children.size(); ++i) {
            if (m_children[i] && m_children[i]->Id() == siblingId) {
                index = i + (mode == 2 ? 1 : 0);
                break;
            }
        }
    }
    m_children.insert(m_children.begin() + std::ptrdiff_t(index), layer);
}

// ---- RasterLayer ----------------------------------------------------------------------

RasterLayer::RasterLayer() { setObjectName(QStringLiteral("RasterLayer")); }

RasterLayer::RasterLayer(const RasterLayer& other) : Layer(other), m_data(other.m_data) {}

RasterLayer::~RasterLayer() { m_data = nullptr; }

Scriptable* RasterLayer::Clone() const { return new RasterLayer(*this); }

void RasterLayer::Translate(double dx, double dy)
{
    // Only the position moves; the pixels stay put. The flag makes a later Validate refit the
    // plane, even in a geometry-only pass.
    m_position += QPointF(dx, dy);
    m_state |= kStateContentChanged;
}

void RasterLayer::Transform(const Layer& source, const XFormUtils::Transform& transform, const QSize&, BlendPool&,
                            int flags, DataStorage::ProgressData* progress)
{
    // A source of another layer kind leaves this layer unchanged.
    const auto* raster = qobject_cast<const RasterLayer*>(&source);
    if (!raster)
        return;
    TransformRasterLayer(*this, *raster, transform, flags, progress);
}

void RasterLayer::UpdateBounds(const IntRect* hint)
{
    if (m_data && m_data->Width() > 0 && m_data->Height() > 0)
        UpdateBoundsFrom(m_data->GetChannel(kChannelAlpha), hint);
    else
        UpdateBoundsFrom(nullptr, nullptr);
}

// The shared empty plane stands in for missing data, so readers need no null test.
const PixelPlane& RasterLayer::PixelData() const { return m_data ? *m_data : EmptyPlane(); }

void RasterLayer::SetData(const PlaneHolder& plane)
{
    MarkMoved();
    // A plane without area is stored as null, so "no pixels" has one form here.
    if (plane && plane->Width() > 0 && plane->Height() > 0)
        m_data = plane;
    else
        m_data = nullptr;
}

RasterLayer::PlaneHolder& RasterLayer::DataForWrite()
{
    MarkMoved();
    // Hands out the holder without detaching it. The plane may still be shared, so the caller has
    // to detach or replace it before writing pixels.
    return m_data;
}

void RasterLayer::Accept(LayerVisitor& visitor) { visitor.VisitRasterLayer(this); }

void RasterLayer::Validate(const DocumentData& doc, int flags)
{
    Layer::Validate(doc, flags);
    // Adopting the document's profile here, before RefitData compares profiles, spares a
    // compatible untagged plane a conversion made only because its profile was missing.
    if (!(flags & kValidateGeometryOnly) && m_data && !m_data->Profile() && m_data->ChannelCount() > 0 &&
        doc.Profile() && m_data->IsProfileCompatible(doc.Profile())) {
        // The plane may be shared with committed document states: assign the
        // profile on a private copy, never on the shared plane.
        m_data.Detach();
        m_data->SetProfile(doc.Profile());
    }
    if ((flags & kValidateGeometryOnly) && !(m_state & kStateContentChanged))
        return;
    // Read before the next line clears both flags; otherwise the fit request would be lost.
    const bool fit = m_state & kStateFitToDocument;
    m_state &= ~(kStateContentChanged | kStateFitToDocument);
    RefitData(doc, fit, false, true);
}

void RasterLayer::RefitData(const DocumentData& doc, bool fit, bool force, bool compareFormat)
{
    const IntRect c = CachedBounds();
    const PixelPlane& plane = PixelData();
    // floor() rounds towards negative infinity, so a layer at -0.5 starts at pixel -1; a plain int
    // cast would give 0 and shift it.
    const RefitResult r = RefitChannel(c, plane.Width(), plane.Height(), int(std::floor(m_position.x())),
                                       int(std::floor(m_position.y())), fit, doc.Size());
    bool convert = force;
    if (compareFormat && m_data) {
        // A different sample type, channel set or profile forces a rebuild even if the geometry
        // already fits.
        convert = convert || plane.GetCommonType() != doc.ChannelType() ||
                  (plane.GetChannelMask() & DataStorage::kPlaneChannelsMask) !=
                      (uint32_t(doc.ColorFormat()) & DataStorage::kPlaneChannelsMask) ||
                  plane.Profile() != doc.Profile();
    }
    // Leaving here also keeps a fractional position, which a rebuild replaces with whole pixels.
    if (!r.changed && !convert)
        return;
    if (r.size.width() <= 0 || r.size.height() <= 0)
        return; // no document size to fit to: keep the data as it is
    PlaneHolder fresh(new PixelPlane(uint32_t(doc.ColorFormat()) & DataStorage::kPlaneChannelsMask, doc.ChannelType(),
                                     r.size, doc.Profile()));
    // With no data or no content to carry over, the new plane stays as constructed.
    if (m_data && !r.content.IsEmpty())
        fresh->CopyRectConverted(*m_data, r.content, QPoint(r.landing.x, r.landing.y));
    m_position = QPointF(r.position.x, r.position.y);
    // `plane` refers to the old data, so the holder is replaced only after the copy. Position,
    // data and bounds change together because they describe the same grid.
    m_data = fresh;
    SetBounds(r.bounds, true);
}

// Multiplies the mask into the alpha. The mask itself stays attached, so a caller that keeps it
// would have it applied a second time.
void RasterLayer::ApplyMask()
{
    if (!m_data || !m_mask || !m_data->HasChannel(kChannelAlpha))
        return;
    // The plane may be shared with other copies of this layer, so the alpha is changed on a
    // private one.
    m_data.Detach();
    DataChannel* alpha = m_data->GetChannelForWrite(kChannelAlpha);
    // The mask's origin in the plane's coordinates, each position floored on its own: a mask at x
    // = 10.25 and a layer at x = 4.5 give 10 - 4 = 6.
    const Zorpa::Detail::PointT<int> rel(int(std::floor(m_maskOffset.x())) - int(std::floor(m_position.x())),
                                         int(std::floor(m_maskOffset.y())) - int(std::floor(m_position.y())));
    auto op = DataStorage::MakeProcessing_mul(alpha->type(), alpha->type(), m_mask->type());
    if (!op)
        return;
    DataStorage::ProcessChannels3(*op, DataStorage::ProcessingTarget(alpha, alpha->bounds()),
                                  DataStorage::ProcessingSource(alpha, {0, 0}),
                                  DataStorage::ProcessingSource(m_mask.get(), rel));
    MarkMoved();
}

} // namespace Zorpa::Document
