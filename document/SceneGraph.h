// The scene graph: the layer tree of one document as compositing nodes, the
// composite plane they render into, and the tracking of what changed.
//
// Nodes are snapshots: each holds copy-on-write copies of its layer's pixels,
// mask and blend settings taken at Rebuild, so a layer edited in place inside
// a workspace transaction never changes what a node renders. Rebuild compares
// the new snapshots with the old ones and marks dirty exactly the areas that
// can differ:
//  - a layer whose pixels alone changed: the 64 x 64 tiles whose tile objects
//    differ (copy-on-write makes an edited tile a new object);
//  - a layer whose placement, blend settings, masks, visibility or Blend-If
//    changed: its old and new extents;
//  - a group whose own settings changed: the extents of its descendants;
//  - layers whose place in the tree changed: their old and new extents.
// Validate recomposites only the dirty rectangles (on the 64-pixel grid, so
// every pixel operation sees the same tile pieces as a full composite and
// incremental results equal full ones bit for bit), from a transparent
// canvas upward through every node, into the composite plane, then copies
// them into the output pyramid.
//
// Validation runs on the calling thread (mode 2 and above, or without a
// viewport), or on the graph's work thread: Validate hands the dirty region
// and the node list to the job, the job composites into the plane, and the
// result reaches the GUI thread through the blocking queued signal, where
// the output pyramid takes it and Validated is emitted. The GUI thread never
// changes nodes while a job runs: every change first stops the job
// (SetActive(false) waits for it), and a cancelled job leaves its region
// pending.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "document/DocumentData.h"
#include "document/LayerCombinerPool.h"
#include "document/WorkThread.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Zorpa::Document {

class Layer;
class FastViewportLink;

namespace Detail {

struct NodeSG;

// Validation modes: 0 and 1 asynchronous when a viewport is attached, 2 and
// above synchronous.
enum eSGValidationMode : int { kValidateAsync = 0, kValidateAsyncZoom = 1, kValidateSync = 2, kValidateSyncZoom = 3 };

class cSceneGraph : public QObject, public WorkJobContext
{
    Q_OBJECT
public:
    cSceneGraph(int threadPriority, bool thumbnailsEnabled);
    ~cSceneGraph() override;

    // State: 0 no document, 1 document without nodes, 3 dirty, 4 valid.
    int State() const { return m_state; }

    // Rebuilds the node list from the document and marks what changed since
    // the previous one (everything after Reset or a change of size or
    // format). Returns change bits for the workspace (0 here). Posts one
    // deferred validation.
    int Rebuild(const DocumentData::ptr_t& doc);
    // Drops document, nodes and output.
    void Reset();

    // Explicit change entries. A change of layer id marks the layer's whole
    // extent (old and new), a region change the given rectangles (document
    // coordinates) in addition. They take effect at the next Rebuild, which
    // the workspace runs when the change is previewed or flushed.
    void LayerChanged(uint32_t id, uint32_t channelMask);
    void LayerRegionChanged(uint32_t id, uint32_t channelMask, const DataStorage::RectList& rects);
    void InvalidateLayer(uint32_t id, int changeKind, uint32_t changeFlags);

    // The composite (level 0), valid after a validation.
    const DataStorage::PixelPlane& PrimaryAnchorPlane() const { return m_composite; }

    // Anchor slots name planes other parts read (the adjustment panels the
    // image under the working layer): kind 0 the full composite, 1 a
    // layer's own composited pixels, 2 the composite below a layer, 3 the
    // composite up to and including it. For a layer inside an isolated
    // group, 2 and 3 stop before that group.
    struct AnchorSlot
    {
        int kind = 1;
        uint32_t layerId = 0;
    };
    static constexpr int kAnchorSlots = 2;
    void SetAnchor(int slot, int kind, uint32_t layerId);
    const AnchorSlot& Anchor(int slot) const { return m_anchors[slot]; }
    // The plane of the slot that names this layer id and kind, validated
    // first with vmode; an empty plane for id 0, no matching slot, or a
    // layer the graph does not show.
    const DataStorage::PixelPlane& AnchorPlane(uint32_t layerId, int kind, int vmode);

    // Consumers wait for the full-resolution result: each callable gets the
    // composite (or, with a consumer transform set, the composite resampled
    // through it) once, when a validation leaves nothing pending, and is
    // then forgotten. `rect` is the part it needs.
    using ConsumerFn = std::function<void(const DataStorage::PixelPlane&)>;
    void AddConsumer(ConsumerFn fn, const Zorpa::Detail::RectT<int>& rect);
    int ConsumerCount() const { return int(m_consumers.size()); }
    // A consumer point p reads the composite at R(-angle)(p - c) / (sx, sy) + c,
    // c the centre; the consumer plane has `size`. Scale 1 and angle 0 turn
    // it off.
    void SetConsumerTransform(double scaleX, double scaleY, float angleDegrees, int centreX, int centreY,
                              const QSize& size);
    DataStorage::DataPyramid& Output() { return m_output; }
    // Working channel mask (the document's colour format with alpha).
    uint32_t WorkingChannels() const { return m_workingMask; }

    // Area still to be recomposited (document coordinates, 64-aligned).
    const DataStorage::RectList& Pending() const { return m_pending; }

    // A viewport makes modes 0 and 1 asynchronous (the workspace binds one;
    // tests use a stand-in).
    void SetViewportAttached(bool on) { m_viewport = on; }
    bool ViewportAttached() const { return m_viewport; }

    // The document at the last Validated emission.
    int32_t ValidatedDocTag() const { return m_validatedDocTag; }

    // Waits until an asynchronous job has ended (processing non-input events).
    void WaitForJob();

    // Thumbnail requests waiting for the workspace (kind as ThumbnailRequest:
    // 0 layer content, id 0 the document; 1 layer mask; 2 vector mask;
    // 3 document mask; 4 document path; 5 text-on-path path).
    struct ThumbnailRecord
    {
        int kind = 0;
        QPointer<DocumentData> document;
        int id = 0;
    };
    bool ThumbnailsEnabled() const { return m_thumbnails; }
    // Flags: 2 or 4 content (kind 0), 8 layer mask, 0x10 vector mask,
    // 0x20 document path. Nothing is queued with thumbnails disabled, and a
    // request already waiting is not queued twice.
    void QueueThumbnails(const DocumentData* doc, int id, int flags);
    void QueueThumbnail(int kind, const DocumentData* doc, int id);
    std::vector<ThumbnailRecord>& ThumbnailQueue() { return m_thumbnailQueue; }

signals:
    void DeferredValidate();
    void Validated(const Zorpa::Document::DocumentData* forDoc);

public slots:
    void Validate(int vmode);
    void Validate() { Validate(kValidateAsyncZoom); }
    virtual void SignalFromWorkThread(int n, const void* userData);

protected:
    void DoFillJobData(const void* userData) override;
    bool PrepareJobData() override;
    void EvalJob() override;

private:
    struct JobRecord
    {
        DataStorage::RectList rects;
        std::vector<std::shared_ptr<NodeSG>> nodes;
        DocumentData::ptr_t doc;
        bool valid = false;
    };

    void StopJob();
    void MarkAll();
    void RequestValidation();
    void Composite(const DataStorage::RectList& rects, const std::vector<std::shared_ptr<NodeSG>>& nodes,
                   const std::atomic<int>* stop);
    void Finish(const DataStorage::RectList& done, const DocumentData::ptr_t& doc);
    void DeliverToConsumers(const DataStorage::PixelPlane& plane);
    void RenderAnchor(int kind, uint32_t layerId, DataStorage::PixelPlane& out);

    DocumentData::ptr_t m_doc;
    std::vector<std::shared_ptr<NodeSG>> m_nodes;
    std::vector<uint32_t> m_explicit;                                        // ids named by the change entries
    std::vector<std::pair<uint32_t, DataStorage::RectList>> m_explicitRects; // per layer id
    DataStorage::RectList m_pending;
    DataStorage::PixelPlane m_composite;
    DataStorage::DataPyramid m_output;
    static constexpr int kMaxBands = 16;
    static constexpr int kCellsPerRun = 4; // fewest 64-pixel tiles per parallel run
    // Work planes per render band and node, scratch pools per band; kept
    // from one validation to the next (their contents are reset where used).
    std::vector<std::vector<DataStorage::PixelPlane>> m_work;
    std::vector<std::unique_ptr<BlendPool>> m_pools;
    DataStorage::PixelFormat m_format;
    DataStorage::DataChannel m_opaque; // shared read-only by the bands
    int m_nodeCount = 0;
    uint32_t m_workingMask = 0;
    int m_state = 0;
    bool m_viewport = false;
    bool m_deferredPosted = false;
    bool m_thumbnails = false;
    int32_t m_validatedDocTag = 0;
    std::atomic<int> m_control{0};
    AnchorSlot m_anchors[kAnchorSlots];
    DataStorage::PixelPlane m_anchorPlane;
    struct Consumer
    {
        ConsumerFn fn;
        Zorpa::Detail::RectT<int> rect;
    };
    std::vector<Consumer> m_consumers;
    DataStorage::PixelPlane m_consumerPlane;
    DataStorage::RectList m_consumerDirty;
    double m_consumerScaleX = 1.0, m_consumerScaleY = 1.0;
    float m_consumerAngle = 0.0f;
    int m_consumerCentreX = 0, m_consumerCentreY = 0;
    JobRecord m_request;
    JobRecord m_current;
    bool m_jobRunning = false; // GUI side: a job was handed over and has not reported
    std::vector<ThumbnailRecord> m_thumbnailQueue;
};

} // namespace Detail
} // namespace Zorpa::Document
