// Common base of every entry of a document's layer tree: identity, state
// word, locks, position, raster mask, vector mask, blend settings, Blend-If
// ranges, layer effects, cached bounds and cached thumbnails.
//
// Layers are shared copy-on-write between the document, its undo history and
// the compositor: every setter runs on a private copy (see DocumentData.h for
// the edit discipline). Setters only raise dirty bits in the state word; the
// cached-bounds accessors and Validate() bring derived data up to date.
//
// The channel refit (RefitChannel) is shared by masks, pixel data, smart
// objects and selections: a refitted channel always covers the document and
// its content and starts on the 64-pixel grid at or above/left of the
// document origin.
#pragma once

#include "datastorage/Rect.h"
#include "datastorage/RefCounted.h"
#include "document/LayerCombiner.h"
#include "document/LayerCombinerFilter.h"
#include "document/LayerEffects.h"
#include "document/Scriptable.h"
#include "document/ThumbnailList.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class DataChannel;
class PixelPlane;
} // namespace Zorpa::DataStorage

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document {

class DocumentData;
class DocPath;
class LayerVisitor;
namespace XFormUtils {
struct Transform;
}

using IntRect = Zorpa::Detail::RectT<int>;

// State word bits.
enum LayerState : uint32_t {
    kStateVisible = 0x1,
    kStateCarried = 0x2,
    kStateEffectsHidden = 0x4,
    kStateMaskBoundsWhole = 0x8,
    kStateMaskBoundsDirty = 0x10,
    kStateMaskChanged = 0x20,
    kStateBoundsWhole = 0x40,
    kStateBoundsDirty = 0x80,
    kStateContentChanged = 0x100,
    kStateCollapsed = 0x200,
    kStateClipped = 0x400,
    kStateClippedAsGroup = 0x800,
    kStateVectorMaskLinked = 0x1000,
    kStateFitToDocument = 0x2000,
    kStateDefault = 0x96B,
};

// Lock word bits (Locks()).
enum LayerLock : uint32_t {
    kLockPosition = 0x1,
    kLockPixels = 0x2,
    kLockTransparency = 0x4,
    kLockAll = 0x10,
};

// Validate flags.
enum ValidateFlags : int { kValidateGeometryOnly = 0x1, kValidateNewStamps = 0x2 };

// Colour model of a channel code from its bits 0x1FFE: 0 none or mixed,
// 1 grey, 2 RGB, 3 CMYK, 4 Lab, 5 indexed. Bits of one model alone count
// as that model (a subset of RGB is RGB), except grey and indexed which must
// match exactly.
int BlendChannelsModel(uint32_t code);

// Result of the channel refit: new channel size, where the old content
// corner lands in it, the new (whole) position and the new bounds.
struct RefitResult
{
    QSize size;
    Zorpa::Detail::PointT<int> landing;
    Zorpa::Detail::PointT<int> position;
    IntRect bounds;  // content moved to landing (clipped to the document with fit)
    IntRect content; // the rectangle to copy from the old channel (empty: nothing)
    bool changed = false;
};

// cached: content rectangle in channel coordinates; (w, h) the channel size;
// (px, py) the integer position; fit: place exactly over the document.
RefitResult RefitChannel(const IntRect& cached, int w, int h, int px, int py, bool fit, const QSize& docSize);

class Layer : public Scriptable
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<Layer>;
    using ChannelPtr = SharedPtr<DataStorage::DataChannel>;
    using PlanePtr = SharedPtr<DataStorage::PixelPlane>;
    using VectorMaskPtr = ScriptablePtr<DocPath>;

    Layer();
    // Copies identity, state (dirty bits included), locks, geometry and
    // blend channels; shares mask, vector mask, combiner, Blend-If and every
    // effect; copies both thumbnail lists (images share their pixels).
    Layer(const Layer& source);
    ~Layer() override;

    // --- kind ---------------------------------------------------------------
    virtual int LayerType() const = 0;
    virtual void ContentFlags(uint32_t& flags) const = 0;
    // Visible and at least one blend channel (a new layer has none until its
    // first Validate).
    virtual bool IsEffectivelyVisible() const;
    // Identity record placed over the pixel data (at the position, with the
    // data's size; no size when there is no data). The pool is not used by
    // the base.
    virtual XFormUtils::Transform Placement(BlendPool* pool) const;
    virtual void Translate(double dx, double dy);
    // Resamples source (the unchanged layer, may share data with this one)
    // through the transform into this layer. The base moves no pixels.
    virtual void Transform(const Layer& source, const XFormUtils::Transform& transform, const QSize& targetSize,
                           BlendPool& pool, int flags, DataStorage::ProgressData* progress);
    virtual void UpdateBounds(const IntRect* hint) = 0;
    // The kind's pixel plane; never null (a process-wide empty plane).
    virtual const DataStorage::PixelPlane& PixelData() const;
    virtual void Validate(const DocumentData& doc, int flags);
    virtual void ApplyMask();
    virtual void SetCombiner(const LayerCombiner::ptr_t& combiner);
    virtual void SetBlendChannels(uint32_t channels);
    virtual void SetBlendIf(const LayerCombinerFilter::ptr_t& filter);
    // Holder of the layer with that id below this one; a shared empty holder
    // when there is none (never write through it).
    virtual const ptr_t& FindLayer(uint32_t id) const;
    virtual ptr_t& FindLayerForWrite(uint32_t id);
    virtual void Accept(LayerVisitor& visitor);

    // The shared empty holder of failed look-ups.
    static ptr_t& EmptyHolder();
    static const DataStorage::PixelPlane& EmptyPlane();

    // --- plain fields -----------------------------------------------------
    uint32_t Id() const { return m_id; }
    void SetId(uint32_t id) { m_id = id; }
    const QString& Name() const { return m_name; }
    uint32_t State() const { return m_state; }
    void SetState(uint32_t state) { m_state = state; }
    uint32_t Locks() const { return m_locks; }
    void SetLocks(uint32_t locks) { m_locks = locks; }
    QPointF Position() const { return m_position; }
    QPointF MaskOffset() const { return m_maskOffset; }
    const ChannelPtr& Mask() const { return m_mask; }
    const VectorMaskPtr& VectorMask() const { return m_vectorMask; }
    const LayerCombiner::ptr_t& Combiner() const { return m_combiner; }
    uint32_t BlendChannels() const { return m_blendChannels; }
    const LayerCombinerFilter::ptr_t& BlendIf() const { return m_blendIf; }
    const std::vector<LayerEffect::ptr_t>& Effects() const { return m_effects; }
    std::vector<LayerEffect::ptr_t>& EffectsForWrite() { return m_effects; }
    bool IsVisible() const { return m_state & kStateVisible; }

    // --- setters (each leaves the rest of the state word alone) -----------
    void SetName(const QString& name) { m_name = name; }
    void SetVisible(bool on) { SetBits(kStateVisible, on); }
    void SetEffectsHidden(bool on) { SetBits(kStateEffectsHidden, on); }
    void MarkMaskChanged() { m_state |= 0x30; }
    void MarkMoved() { m_state |= 0x180; }
    void SetMask(const ChannelPtr& mask);
    void SetMaskOffset(int x, int y);
    void SetIntPosition(int x, int y);
    void SetPosition(double x, double y);
    void SetBounds(const IntRect& rect, bool clean);
    void SetMaskBounds(const IntRect& rect, bool clean);
    void SetVectorMask(const VectorMaskPtr& path);

    // --- effects ------------------------------------------------------------
    int InsertEffect(const LayerEffect::ptr_t& effect, int index);
    // placement 3: all effects; else those drawn at that placement.
    int CountEffects(int placement) const;

    // --- bounds ---------------------------------------------------------------
    IntRect CachedBounds();
    IntRect CachedMaskBounds();
    const IntRect& Bounds() const { return m_bounds; }
    const IntRect& MaskBounds() const { return m_maskBounds; }
    void UpdateBoundsFrom(const DataStorage::DataChannel* channel, const IntRect* hint);
    void UpdateMaskBounds(const IntRect* hint);

    // --- thumbnails ---------------------------------------------------------
    void DrawThumbnail(const QImage& image, bool mask, const QString& stamp);
    bool GetThumbnail(QImage& out, bool mask, int size);
    QString ThumbnailStamp(bool mask) const;
    const std::vector<QImage>& Thumbnails(bool mask) const { return (mask ? m_maskThumbnails : m_thumbnails).Images(); }

    static IntRect ToPixelRect(const QRectF& rect, bool outward);

protected:
    // What every kind's Accept does: record this layer as the visitor's
    // current one, then call the kind's visit operation.
    template <class K>
    void AcceptAs(LayerVisitor& visitor, void (LayerVisitor::*visit)(K*), K* self);

    void SetBits(uint32_t bits, bool on) { m_state = on ? (m_state | bits) : (m_state & ~bits); }
    // Shared walk of UpdateBoundsFrom / UpdateMaskBounds.
    void UpdateBoundsOf(const DataStorage::DataChannel* channel, const IntRect* hint, IntRect& bounds,
                        uint32_t wholeBit, uint32_t dirtyBit);

    uint32_t m_id = 0;
    QString m_name;
    uint32_t m_state = kStateDefault;
    uint32_t m_locks = 0;
    QPointF m_position{0, 0};
    IntRect m_bounds;
    QPointF m_maskOffset{0, 0};
    IntRect m_maskBounds;
    ChannelPtr m_mask;
    VectorMaskPtr m_vectorMask;
    LayerCombiner::ptr_t m_combiner;
    uint32_t m_blendChannels = 0;
    LayerCombinerFilter::ptr_t m_blendIf;
    std::vector<LayerEffect::ptr_t> m_effects;
    ThumbnailList m_thumbnails;
    ThumbnailList m_maskThumbnails;
};

} // namespace Zorpa::Document

#include "document/LayerVisitor.h"

template <class K>
void Zorpa::Document::Layer::AcceptAs(LayerVisitor& visitor, void (LayerVisitor::*visit)(K*), K* self)
{
    visitor.current = this;
    (visitor.*visit)(self);
}
