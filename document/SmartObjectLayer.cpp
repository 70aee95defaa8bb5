// Smart-object bookkeeping: commit of the rendered plane, filter serials and
// mask ids, link status, validation.
#include "document/SmartObjectLayer.h"

#include "datastorage/ContentBounds.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "document/DocLog.h"
#include "document/DocumentData.h"
#include "document/LayerPanelFactory.h"
#include "document/LayerTransform.h"
#include "document/LayerVisitor.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

using DataStorage::kChannelAlpha;
using DataStorage::PixelPlane;

namespace {

// Counts up from 0 and is read through NextFilterSerial, so the first serial handed out is 1 and 0
// stays free as the "not numbered yet" value that Validate tests for.
std::atomic<int32_t> g_filterSerial{0};

SmartObjectLayer::FilterRunner& Runner()
{
    // Built on the first call, so a runner can be installed even during static initialisation of
    // another source file.
    static SmartObjectLayer::FilterRunner runner;
    return runner;
}

} // namespace

void SmartObjectLayer::SetSmartFilterRunner(FilterRunner runner) { Runner() = std::move(runner); }

SmartObjectLayer::SmartObjectLayer() { setObjectName(QStringLiteral("SmartObjectLayer")); }

// The filter vector is copied, but its entries still point at the source's masks, and the planes
// and the cache link are shared too. Code that writes to a mask or plane must therefore detach it
// first, or the change shows in the other layer.
SmartObjectLayer::SmartObjectLayer(const SmartObjectLayer& o)
    : RasterLayer(o), linkPath(o.linkPath), linkSize(o.linkSize), linkTime(o.linkTime), reserved(o.reserved),
      embeddedFile(o.embeddedFile), contentPlane(o.contentPlane), angle(o.angle), scaleX(o.scaleX), scaleY(o.scaleY),
      shearX(o.shearX), shearY(o.shearY), perspX(o.perspX), perspY(o.perspY), placementPosition(o.placementPosition),
      renderedPlane(o.renderedPlane), filters(o.filters), cacheLink(o.cacheLink), m_flags(o.m_flags),
      m_renderedBounds(o.m_renderedBounds)
{}

SmartObjectLayer::~SmartObjectLayer()
{
    cacheLink = nullptr;
    filters.clear();
    renderedPlane = nullptr;
    contentPlane = nullptr;
}

Scriptable* SmartObjectLayer::Clone() const { return new SmartObjectLayer(*this); }

BaseAutomationUI* SmartObjectLayer::CreateUI(const UIContext&) const { return MakeLayerPanel(8, *this); }

void SmartObjectLayer::Accept(LayerVisitor& visitor) { AcceptAs(visitor, &LayerVisitor::VisitSmartObjectLayer, this); }

XFormUtils::Transform SmartObjectLayer::Placement(BlendPool* pool) const
{
    if (m_flags & kTreatedAsRaster)
        return RasterLayer::Placement(pool);
    if (!contentPlane || contentPlane->Width() <= 0 || contentPlane->Height() <= 0)
        return XFormUtils::Transform();
    // The parameters first: the rectangle is where the transformed
    // content's bounding box starts.
    XFormUtils::Transform t;
    t.angle = angle;
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    t.shearX = shearX;
    t.shearY = shearY;
    t.perspectiveX = perspX;
    t.perspectiveY = perspY;
    XFormUtils::TransformSetRect(t, placementPosition.x(), placementPosition.y(), contentPlane->Width(),
                                 contentPlane->Height());
    return t;
}

void SmartObjectLayer::Translate(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Both positions move by the same amount. Moving only m_position would let the next Commit,
    // which copies placementPosition over it, undo the move.
    placementPosition += QPointF(dx, dy);
    m_position += QPointF(dx, dy);
    // Dropped before the test below, so that a closed link does not make the filters due.
    DropClosedLink();
    if (cacheLink && !filters.empty())
        m_flags |= kFiltersDue;
    for (size_t i = 0; i < filters.size(); ++i) {
        DataStorage::RectList dirty;
        Selection* mask = FilterMaskForMove(i, dirty);
        if (!mask)
            continue;
        const QPointF o = mask->Offset();
        mask->SetOffset(o.x() + dx, o.y() + dy);
        // SetOffset marks the mask only if the stored value differs, and a tiny step added to a
        // large offset can round away. Setting the bit here makes the next Validate refit the mask
        // in either case.
        mask->SetState(mask->State() | Selection::kChanged);
        // Must follow the move: dirty already holds the rectangle the mask covered before, and the
        // mask passed along now carries its new offset.
        FilterMaskMoved(*mask, dirty);
    }
    m_state |= kStateContentChanged;
}

namespace {
// The document rectangle of a mask: its content bounds moved by its whole-
// pixel position.
void AddMaskRect(const Selection& mask, DataStorage::RectList& rects)
{
    IntRect r = mask.Bounds();
    // An empty mask leaves the list empty, which FilterMaskMoved then reports through MaskChanged.
    if (r.IsEmpty())
        return;
    // Rounds down rather than towards zero, as Selection::Validate does: an offset of -0.5 gives
    // -1, where a plain cast would give 0.
    r.Translate(int(std::floor(mask.Offset().x())), int(std::floor(mask.Offset().y())));
    rects.Add(r);
}
} // namespace

Selection* SmartObjectLayer::FilterMaskForMove(size_t index, DataStorage::RectList& dirty)
{
    if (index >= filters.size() || !filters[index].mask)
        return nullptr;
    DropClosedLink();
    if (cacheLink && cacheLink->workspace) {
        if (Selection* shown = cacheLink->FilterMaskForWrite(*this, filters[index].mask->Id())) {
            AddMaskRect(*shown, dirty);
            return shown;
        }
    }
    // Copies of this layer share the mask, so without a private one the move would shift theirs as
    // well. The returned pointer is still owned by the filter entry.
    filters[index].mask.Detach();
    return filters[index].mask.get();
}

void SmartObjectLayer::FilterMaskMoved(const Selection& mask, DataStorage::RectList& dirty)
{
    if (!cacheLink || !cacheLink->workspace)
        return;
    if (!dirty.IsEmpty())
        cacheLink->InvalidateMaskRegion(mask, dirty);
    else
        cacheLink->MaskChanged(mask.Id());
}

IntRect SmartObjectLayer::RenderedBounds()
{
    // Code that assigns renderedPlane directly has to set this flag, or the old bounds are
    // returned. A plane without an alpha channel gets empty bounds.
    if (m_flags & kRenderedBoundsStale) {
        m_renderedBounds = IntRect();
        if (renderedPlane && renderedPlane->Width() > 0 && renderedPlane->Height() > 0) {
            if (const DataStorage::DataChannel* a = renderedPlane->GetChannel(kChannelAlpha)) {
                const IntRect r = DataStorage::contentBounds(*a, a->bounds());
                m_renderedBounds = r.IsEmpty() ? IntRect() : r;
            }
        }
        m_flags &= ~kRenderedBoundsStale;
    }
    return m_renderedBounds;
}

void SmartObjectLayer::Commit()
{
    // Shares the plane instead of copying it. Validate relies on this: equal pointers tell it that
    // the layer shows the unfiltered rendering.
    m_data = renderedPlane;
    m_position = placementPosition;
    SetBounds(RenderedBounds(), true);
}

bool SmartObjectLayer::HasActiveFilters() const
{
    if (m_flags & kFiltersOff)
        return false;
    return std::any_of(filters.begin(), filters.end(), [](const SmartFilter& f) { return !f.disabled; });
}

int32_t SmartObjectLayer::NextFilterSerial() { return g_filterSerial.fetch_add(1) + 1; }

int32_t SmartObjectLayer::NextFilterMaskId(const DocumentData*, const SmartObjectLayer& layer)
{
    const uint32_t low = layer.Id() & 0xFFFFFFu;
    std::vector<uint32_t> used;
    for (const SmartFilter& f : layer.filters) {
        if (f.mask && (uint32_t(f.mask->Id()) & 0xFFFFFFu) == low)
            used.push_back(uint32_t(f.mask->Id()) >> 24);
    }
    // The search below needs ascending order. With indices 1, 2 and 4 taken, index goes 1, 2, 3
    // and stops at 3, as 4 is larger; for layer id 5 the result is (3 << 24) | 5 = 50331653.
    // Unsorted 2, 1 would end at 2, which is taken.
    std::sort(used.begin(), used.end());
    uint32_t index = 1;
    for (uint32_t u : used) {
        if (index >= u)
            index = std::max(index, u + 1);
    }
    // An index past 255 would not fit the high byte; the stack never holds
    // that many masks, but keep the id well-formed.
    if (index > 255)
        index = 255;
    return int32_t((index << 24) | low);
}

int SmartObjectLayer::LinkStatus(const QString& path, qint64 size, const QDateTime& time)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    if (!info.exists())
        return 1;
    // Any difference counts, an older time included. A path whose linkSize is still -1 gives 2 for
    // an existing file.
    if (info.size() != size || info.lastModified() != time)
        return 2;
    return 0;
}

void SmartObjectLayer::AssignDocumentProfile(PlaneHolder& plane, const DocumentData& doc)
{
    // Only labels a plane that has no profile; no pixel is converted. Validate calls this before
    // ConvertToDocument, which would otherwise see a missing profile as a mismatch and make a new
    // plane.
    if (!plane || plane->Profile() || plane->ChannelCount() == 0 || !doc.Profile() ||
        !plane->IsProfileCompatible(doc.Profile()))
        return;
    // Other document states may share the plane: give it to a private copy.
    plane.Detach();
    plane->SetProfile(doc.Profile());
}

bool SmartObjectLayer::ConvertToDocument(PlaneHolder& plane, const DocumentData& doc)
{
    if (!plane || plane->Width() <= 0 || plane->Height() <= 0)
        return false;
    const uint32_t code = uint32_t(doc.ColorFormat()) & DataStorage::kPlaneChannelsMask;
    if (plane->GetCommonType() == doc.ChannelType() &&
        (plane->GetChannelMask() & DataStorage::kPlaneChannelsMask) == code && plane->Profile() == doc.Profile())
        return false;
    // Built as a new plane, so other holders of the old one keep their pixels. Only the holder
    // passed in is redirected.
    PlaneHolder fresh(new PixelPlane(code, doc.ChannelType(), plane->Size(), doc.Profile()));
    fresh->CopyRectConverted(*plane, plane->Bounds(), QPoint(0, 0));
    plane = fresh;
    return true;
}

void SmartObjectLayer::DropClosedLink()
{
    if (cacheLink && cacheLink->closed)
        cacheLink = nullptr;
}

void SmartObjectLayer::Validate(const DocumentData& doc, int flags)
{
    Layer::Validate(doc, flags);

    // Comes before the geometry-only return below, so a changed mask is refitted even when the
    // layer's own content is not marked.
    for (SmartFilter& f : filters) {
        if (f.serial == 0)
            f.serial = NextFilterSerial();
        if (f.mask) {
            if ((uint32_t(f.mask->Id()) & 0xFFFFFFu) != (Id() & 0xFFFFFFu)) {
                // Happens when the layer's id no longer matches the one in its masks. Each new id
                // is stored before the next is chosen, so two such masks get indices 1 and 2.
                f.mask.Detach();
                f.mask->SetId(NextFilterMaskId(&doc, *this));
            }
            f.mask.Detach();
            f.mask->Validate(doc, flags);
        }
    }

    if ((flags & kValidateGeometryOnly) && !(m_state & kStateContentChanged))
        return;
    const bool fit = m_state & kStateFitToDocument;
    m_state &= ~(kStateContentChanged | kStateFitToDocument);

    // Recorded before the conversions replace any plane, and used only for comparison, never
    // dereferenced. Data and rendered plane both being null counts as equal.
    const PixelPlane* contentBefore = contentPlane.get();
    const PixelPlane* renderedBefore = renderedPlane.get();
    const bool renderedIsContent = renderedBefore && renderedBefore == contentBefore;
    const bool dataIsRendered = m_data.get() == renderedBefore;

    AssignDocumentProfile(contentPlane, doc);
    const bool converted = ConvertToDocument(contentPlane, doc);
    if (converted) {
        DropClosedLink();
        // Marks the shared link object itself, so other layers holding it also see it as gone.
        // This layer lets go at its next DropClosedLink.
        if (cacheLink)
            cacheLink->closed = true;
    }

    if (renderedIsContent) {
        // Keeps the two holders on one plane; converting each separately would leave two equal
        // copies.
        renderedPlane = contentPlane;
    } else {
        AssignDocumentProfile(renderedPlane, doc);
        if (converted)
            ConvertToDocument(renderedPlane, doc);
    }
    if (renderedPlane.get() != renderedBefore)
        m_flags |= kRenderedBoundsStale;

    if (HasActiveFilters() && (m_flags & kFiltersDue)) {
        DropClosedLink();
        void* workspace = cacheLink ? cacheLink->workspace : nullptr;
        if (cacheLink && !workspace)
            cacheLink = nullptr;
        // On success the runner must have set the layer's pixels, position and bounds itself,
        // because neither Commit nor RefitData follows. On failure kFiltersDue stays set, so a
        // later Validate that gets this far asks again.
        if (Runner() && Runner()(*this, doc, workspace)) {
            m_flags &= ~kFiltersDue;
            return;
        }
        qCWarning(lcDoc()) << "smart filters of layer" << Id() << "are due but no filter engine is installed";
        // Fall through: show the unfiltered rendering rather than nothing.
    }

    // Uses the answer from before the conversion, since m_data may still point at the old plane;
    // Commit moves it to the current one. Other data, such as a filter result, is refitted instead
    // of being overwritten.
    if (dataIsRendered) {
        Commit();
        return;
    }
    RefitData(doc, fit, converted, false);
}

} // namespace Zorpa::Document
