// Layer base: setters and dirty bits, effect list, content bounds, mask
// refit and validation, thumbnails.
#include "document/Layer.h"

#include "datastorage/ContentBounds.h"
#include "datastorage/DataChannel.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "document/DocumentData.h"
#include "document/DocumentPaths.h"
#include "document/LayerTransform.h"
#include "document/LayerVisitor.h"

#include <cmath>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::kAlphaMask;
using DataStorage::kChannelVMask;
using DataStorage::kColorChannelsMask;
using DataStorage::kColorsCMYK;
using DataStorage::kColorsGray;
using DataStorage::kColorsLab;
using DataStorage::kColorsRGB;
using DataStorage::kLayerMaskBit;
using DataStorage::kMaskIndexed;
using DataStorage::PixelPlane;

namespace {

// Rounds towards minus infinity, unlike a plain cast: -0.5 gives -1, not 0.
int FloorToInt(double v) { return int(std::floor(v)); }

// Next multiple of 64 at or below v, also for negative values: 70 gives 64 and -30 gives -64.
int FloorTo64(int v) { return int(std::floor(v / 64.0)) * 64; }

} // namespace

// Reduces a channel code to its colour model: 1 gray, 2 RGB, 3 CMYK, 4 Lab, 5 indexed, 0 for no
// colour bits or a mix that fits none. For RGB, Lab and CMYK a subset of the model's channels is
// enough, and the first match in the order of the tests wins; gray and indexed must match exactly.
int BlendChannelsModel(uint32_t code)
{
    const uint32_t h = code & kColorChannelsMask;
    if (h == 0)
        return 0;
    if (!(h & ~kColorsRGB))
        return 2;
    if (!(h & ~kColorsLab))
        return 4;
    if (!(h & ~kColorsCMYK))
        return 3;
    if (h == kColorsGray)
        return 1;
    if (h == kMaskIndexed)
        return 5;
    return 0;
}

// Plans how a channel of w x h at (px, py) is resized to cover the document, without touching any
// pixels; Validate carries the plan out. The result holds the new size and position, the old
// content rectangle, and the landing point of that content's top-left corner in the new channel.
RefitResult RefitChannel(const IntRect& cached, int w, int h, int px, int py, bool fit, const QSize& docSize)
{
    RefitResult r;
    const bool hasContent = !cached.IsEmpty();
    // Without content the whole channel stands in for it when the size is worked out, but
    // r.content stays empty, so nothing is copied.
    const IntRect c = hasContent ? cached : IntRect(0, 0, w, h);
    const int m = px + c.x1, t = py + c.y1, o = px + c.x2, b = py + c.y2;
    const int W = docSize.width(), H = docSize.height();

    if (fit) {
        // A fitted channel is exactly the document at (0, 0). Content may land partly outside it,
        // which is why the bounds are clipped further down.
        r.size = QSize(W, H);
        r.landing = {m, t};
        r.position = {0, 0};
    } else {
        // Otherwise the channel covers the document and the content together, so content beyond
        // the document's edges is kept.
        int left = 0, top = 0, right = W, bottom = H;
        if (m < o && t < b) {
            left = std::min(m, 0);
            top = std::min(t, 0);
            right = std::max(o, W);
            bottom = std::max(b, H);
        }
        int sw = right - left, sh = bottom - top;
        int lx = m - left, ly = t - top;
        // The origin moves down to a multiple of 64, and the size and landing grow by the same
        // gap. Content 100 x 50 at (-30, 5) in a 200 x 100 document first gives a width of 230;
        // the origin then goes to -64, the gap is 34, the width becomes 264 and the landing (34,
        // 5). Position plus landing is still (-30, 5).
        const int ax = FloorTo64(std::min(m, 0)), ay = FloorTo64(std::min(t, 0));
        const int gx = std::min(m, 0) - ax, gy = std::min(t, 0) - ay;
        sw += gx;
        sh += gy;
        lx += gx;
        ly += gy;
        r.size = QSize(sw, sh);
        r.landing = {lx, ly};
        r.position = {ax, ay};
    }
    const Zorpa::Detail::PointT<int> corner = hasContent ? cached.TopLeft() : Zorpa::Detail::PointT<int>(0, 0);
    // Once a channel has been refitted, the same computation gives the same size, landing and
    // position, so a repeated validation does not allocate again.
    r.changed = r.size != QSize(w, h) || r.landing != corner || r.position != Zorpa::Detail::PointT<int>(px, py);
    r.content = hasContent ? cached : IntRect();
    if (hasContent) {
        r.bounds = cached.Translated(r.landing.x - cached.x1, r.landing.y - cached.y1);
        if (fit)
            r.bounds.Intersect(IntRect(0, 0, W, H));
        if (r.bounds.IsEmpty())
            r.bounds = IntRect();
    }
    return r;
}

// ---- construction -----------------------------------------------------------

Layer::Layer() = default;

// The members are listed by hand: one that is added to the class but not here would keep its
// default value in copies. The dirty bits in m_state travel with the bounds, so a copy taken while
// they are stale still knows to rescan.
Layer::Layer(const Layer& s)
    : Scriptable(s), m_id(s.m_id), m_name(s.m_name), m_state(s.m_state), m_locks(s.m_locks), m_position(s.m_position),
      m_bounds(s.m_bounds), m_maskOffset(s.m_maskOffset), m_maskBounds(s.m_maskBounds), m_mask(s.m_mask),
      m_vectorMask(s.m_vectorMask), m_combiner(s.m_combiner), m_blendChannels(s.m_blendChannels),
      m_blendIf(s.m_blendIf), m_effects(s.m_effects), m_thumbnails(s.m_thumbnails), m_maskThumbnails(s.m_maskThumbnails)
{}

Layer::~Layer()
{
    // Release order: thumbnails, effects, ranges, blend settings, masks.
    m_maskThumbnails.Clear();
    m_thumbnails.Clear();
    m_effects.clear();
    m_blendIf = nullptr;
    m_combiner = nullptr;
    m_vectorMask = nullptr;
    m_mask = nullptr;
}

// ---- slots with base behaviour -----------------------------------------------

bool Layer::IsEffectivelyVisible() const { return (m_state & kStateVisible) && m_blendChannels != 0; }

XFormUtils::Transform Layer::Placement(BlendPool*) const
{
    // The base class has only the empty plane, which leads to the default transform below.
    const PixelPlane& data = PixelData();
    if (data.Width() > 0 && data.Height() > 0)
        return XFormUtils::Transform::FromRect(m_position.x(), m_position.y(), data.Width(), data.Height());
    return XFormUtils::Transform();
}

void Layer::Translate(double, double) {}

void Layer::Transform(const Layer&, const XFormUtils::Transform&, const QSize&, BlendPool&, int,
                      DataStorage::ProgressData*)
{}

const PixelPlane& Layer::EmptyPlane()
{
    static const PixelPlane empty;
    return empty;
}

Layer::ptr_t& Layer::EmptyHolder()
{
    // Handed out by reference from failed look-ups; callers test it and never
    // store into it.
    static ptr_t empty;
    return empty;
}

const PixelPlane& Layer::PixelData() const { return EmptyPlane(); }

void Layer::ApplyMask() {}

void Layer::SetCombiner(const LayerCombiner::ptr_t& combiner) { m_combiner = combiner; }

void Layer::SetBlendChannels(uint32_t channels) { m_blendChannels = channels; }

void Layer::SetBlendIf(const LayerCombinerFilter::ptr_t& filter) { m_blendIf = filter; }

const Layer::ptr_t& Layer::FindLayer(uint32_t) const { return EmptyHolder(); }

Layer::ptr_t& Layer::FindLayerForWrite(uint32_t) { return EmptyHolder(); }

void Layer::Accept(LayerVisitor& visitor) { visitor.VisitLayer(this); }

// ---- setters -------------------------------------------------------------------

void Layer::SetMask(const ChannelPtr& mask)
{
    // Bit 0x10 is among those CachedMaskBounds tests, so the next request scans the mask again.
    m_state |= 0x30;
    // A mask without area is stored as null, so a mask set here and found non-null has pixels.
    if (mask && mask->width() > 0 && mask->height() > 0)
        m_mask = mask;
    else
        m_mask = nullptr;
}

void Layer::SetMaskOffset(int x, int y)
{
    // Compares whole pixels only: with an offset of 3.7, a call with 3 changes nothing and the
    // fraction stays.
    if (x != FloorToInt(m_maskOffset.x()) || y != FloorToInt(m_maskOffset.y())) {
        m_maskOffset = QPointF(x, y);
        m_state |= 0x30;
    }
}

void Layer::SetIntPosition(int x, int y)
{
    // As with the mask offset, a position that already floors to these values keeps its fraction;
    // SetPosition compares the exact values instead.
    if (x != FloorToInt(m_position.x()) || y != FloorToInt(m_position.y())) {
        m_position = QPointF(x, y);
        // Bit 0x80 is among those CachedBounds tests, so moving the layer also makes its bounds
        // due for an update.
        m_state |= 0x180;
    }
}

void Layer::SetPosition(double x, double y)
{
    if (x != m_position.x() || y != m_position.y()) {
        m_position = QPointF(x, y);
        m_state |= 0x180;
    }
}

void Layer::SetVectorMask(const VectorMaskPtr& path) { m_vectorMask = path; }

void Layer::SetBounds(const IntRect& rect, bool clean)
{
    // Empty rectangles are stored in one form, the default one. With clean set, CachedBounds then
    // returns this value without a scan; otherwise bits that are already set still cause one.
    m_bounds = rect.IsEmpty() ? IntRect() : rect;
    if (clean)
        m_state &= ~0xC0u;
}

void Layer::SetMaskBounds(const IntRect& rect, bool clean)
{
    m_maskBounds = rect.IsEmpty() ? IntRect() : rect;
    if (clean)
        m_state &= ~0x18u;
}

// ---- effects ---------------------------------------------------------------------

int Layer::InsertEffect(const LayerEffect::ptr_t& effect, int index)
{
    const int count = int(m_effects.size());
    // An index outside the list, such as -1, appends. The return value is the place where the
    // effect really went.
    if (index >= 0 && index < count) {
        m_effects.insert(m_effects.begin() + index, effect);
        return index;
    }
    m_effects.push_back(effect);
    return count;
}

int Layer::CountEffects(int placement) const
{
    // This count includes null entries, which the count for a single placement skips.
    if (placement == kEffectAnyPlacement)
        return int(m_effects.size());
    int n = 0;
    for (const LayerEffect::ptr_t& e : m_effects) {
        if (e && e->GetPlacement() == placement)
            ++n;
    }
    return n;
}

// ---- bounds ------------------------------------------------------------------------

IntRect Layer::CachedBounds()
{
    // Without a hint, nothing narrows the search to a changed area.
    if (m_state & 0xC0)
        UpdateBounds(nullptr);
    return m_bounds;
}

IntRect Layer::CachedMaskBounds()
{
    if (m_state & 0x18)
        UpdateMaskBounds(nullptr);
    return m_maskBounds;
}

void Layer::UpdateBoundsFrom(const DataChannel* channel, const IntRect* hint)
{
    UpdateBoundsOf(channel, hint, m_bounds, kStateBoundsWhole, kStateBoundsDirty);
}

void Layer::UpdateMaskBounds(const IntRect* hint)
{
    UpdateBoundsOf(m_mask.get(), hint, m_maskBounds, kStateMaskBoundsWhole, kStateMaskBoundsDirty);
}

// Brings cached content bounds up to date after a change. The hint is the changed area in channel
// coordinates; it saves scanning the whole channel, but counts only while wholeBit is clear, that
// is, while the old bounds are a valid starting point. The bit arguments let the layer's pixels
// and its mask share this code.
void Layer::UpdateBoundsOf(const DataChannel* channel, const IntRect* hint, IntRect& bounds, uint32_t wholeBit,
                           uint32_t dirtyBit)
{
    if (!channel || channel->width() <= 0 || channel->height() <= 0) {
        if (m_state & wholeBit)
            return;
        m_state &= ~dirtyBit;
        // With this bit set, the first call that has a channel again ignores its hint and scans
        // everything.
        m_state |= wholeBit;
        bounds = IntRect();
        return;
    }
    const IntRect whole = channel->bounds();
    auto found = [&](const IntRect& area) {
        const IntRect clipped = area.Intersected(whole);
        if (clipped.IsEmpty())
            return IntRect();
        IntRect r = DataStorage::contentBounds(*channel, clipped);
        return r.IsEmpty() ? IntRect() : r;
    };

    IntRect area = whole;
    if (hint && !hint->IsEmpty() && !(m_state & wholeBit)) {
        const IntRect& H = *hint;
        const IntRect B = bounds;
        if (B.IsEmpty()) {
            // The channel was empty before, so only the changed area can hold content now.
            area = H;
        } else if (B.x1 < H.x1 && H.x2 < B.x2 && B.y1 < H.y1 && H.y2 < B.y2) {
            // No edge row or column of the bounds was touched.
            m_state &= ~dirtyBit;
            return;
        } else if (!B.Intersects(H)) {
            // The change lies apart from the old content, so the bounds can only grow. Bounds (10,
            // 10, 50, 50) and content filling (60, 10, 80, 30) give (10, 10, 80, 50).
            const IntRect r = found(H);
            if (r.IsEmpty())
                return;
            bounds = B.United(r);
            m_state &= ~(dirtyBit | wholeBit);
            return;
        } else {
            // The change reaches an edge of the bounds, where erasing may shrink them and painting
            // may extend them, so both areas are scanned together. Bounds (10, 10, 50, 50) and a
            // hint of (40, 20, 70, 30) scan (10, 10, 70, 50).
            area = B.United(H);
        }
    }
    bounds = found(area);
    m_state &= ~(dirtyBit | wholeBit);
}

// ---- validation ------------------------------------------------------------------------

void Layer::Validate(const DocumentData& doc, int flags)
{
    // A geometry-only pass has work to do only when the mask was marked as changed.
    if ((flags & kValidateGeometryOnly) && !(m_state & kStateMaskChanged))
        return;

    if (m_mask) {
        const IntRect c = CachedMaskBounds();
        const RefitResult r = RefitChannel(c, m_mask->width(), m_mask->height(), FloorToInt(m_maskOffset.x()),
                                           FloorToInt(m_maskOffset.y()), m_state & kStateFitToDocument, doc.Size());
        if (r.changed && r.size.width() > 0 && r.size.height() > 0) {
            // The refitted mask is a new channel and the old one is left as it is, since other
            // holders may still be reading it.
            ChannelPtr fresh(new DataChannel(r.size, -1));
            if (!r.content.IsEmpty())
                DataStorage::copyRect(*fresh, *m_mask, r.content, r.landing);
            m_maskOffset = QPointF(r.position.x, r.position.y);
            m_mask = fresh;
            // The new bounds follow from the refit, so they are stored as clean and the new mask
            // needs no scan.
            SetMaskBounds(r.bounds, true);
        }
    }
    m_state &= ~kStateMaskChanged;
    if (flags & kValidateGeometryOnly)
        return;

    // The profile goes to the kinds' own planes in their Validate: a shared,
    // committed plane is never changed in place.

    const uint32_t docCode = uint32_t(doc.ColorFormat());
    // Kept because the next step may replace the whole code and lose the mask bits, which are
    // restored from this value.
    const uint32_t before = m_blendChannels;
    const int d = BlendChannelsModel(docCode);
    const int l = BlendChannelsModel(m_blendChannels);
    // A layer whose colour model differs from the document's takes the document's channels. A code
    // with nothing beyond alpha and the two mask bits is left alone, as it names no model that
    // could disagree; a mix of colour bits also gives 0 but is replaced.
    if (d != l && !(l == 0 && !(m_blendChannels & ~(kAlphaMask | kLayerMaskBit | (1u << kChannelVMask)))))
        m_blendChannels = docCode;
    // A mask bit survives only if the layer had it before and the mask still exists. A mask whose
    // bit was off is not switched on here.
    if (before & kLayerMaskBit)
        m_blendChannels = m_mask ? (m_blendChannels | kLayerMaskBit) : (m_blendChannels & ~kLayerMaskBit);
    if (before & (1u << kChannelVMask))
        m_blendChannels =
            m_vectorMask ? (m_blendChannels | (1u << kChannelVMask)) : (m_blendChannels & ~(1u << kChannelVMask));
    m_blendChannels |= kAlphaMask;

    for (ThumbnailList* list : {&m_maskThumbnails, &m_thumbnails})
        list->Restamp(flags & kValidateNewStamps, [&] { return doc.MakeThumbnailStamp(Tag(), int32_t(m_id)); });
    if (m_vectorMask) {
        // Validation may rebuild the path's cached mask: never on a path
        // another document state still holds.
        m_vectorMask.Detach();
        m_vectorMask->Validate(doc, flags & kValidateNewStamps);
    }
}

QString Layer::ThumbnailStamp(bool mask) const { return (mask ? m_maskThumbnails : m_thumbnails).Stamp(); }

IntRect Layer::ToPixelRect(const QRectF& r, bool outward)
{
    if (outward)
        return IntRect(int(std::floor(r.left())), int(std::floor(r.top())), int(std::ceil(r.right())),
                       int(std::ceil(r.bottom())));
    return IntRect(int(std::ceil(r.left())), int(std::ceil(r.top())), int(std::floor(r.right())),
                   int(std::floor(r.bottom())));
}

} // namespace Zorpa::Document
