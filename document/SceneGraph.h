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
#include "document/Layer.h"
#include "document/LayerCombinerPool.h"
#include "document/LevelPlaneCache.h"
#include "document/Selection.h"
#include "document/WorkThread.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Zorpa::Document {

class Layer;

// What the scene graph reads of the view that shows its output. The image
// window implements it; tests use a stand-in.
class FastViewportLink
{
public:
    virtual ~FastViewportLink() = default;
    // The visible part of the image in full-resolution pixel coordinates.
    virtual QRectF GetVisibleImageRect() const = 0;
    // Screen pixels per full-resolution image pixel.
    virtual double GetImageZoom() const = 0;
};

namespace Detail {

struct NodeSG;

// The work planes of one render band by slot number (see
// cSceneGraph::Composite for the slots), each made on its first use: a
// composite of thousands of small layers uses few of its slots, and a table
// of them all would cost a plane object per slot and band. `nested` holds
// one plane per depth of the render: a layer or an isolated group laid onto
// its target with its own settings draws in the plane of its depth, which
// nothing reads once the node is laid and which is blank between nodes (a
// deque: planes deeper down are added without moving those in use).
class WorkSlots
{
public:
    DataStorage::PixelPlane& operator[](size_t slot) { return m_planes[slot]; }
    std::deque<DataStorage::PixelPlane> nested;

private:
    std::unordered_map<size_t, DataStorage::PixelPlane> m_planes;
};

// Validation modes: 0 and 1 asynchronous when a viewport is attached, 2 and
// above synchronous.
enum eSGValidationMode : int { kValidateAsync = 0, kValidateAsyncZoom = 1, kValidateSync = 2, kValidateSyncZoom = 3 };

class cSceneGraph : public QObject, public WorkJobContext
{
    Q_OBJECT
public:
    using Rect = Zorpa::Detail::RectT<int>;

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
    // Working channel mask (the document's colour format with alpha unless
    // a channel view or some colour channels were chosen).
    uint32_t WorkingChannels() const { return m_workingMask; }

    // Area still to be recomposited (document coordinates, 64-aligned).
    const DataStorage::RectList& Pending() const { return m_pending; }

    // A viewport makes modes 0 and 1 asynchronous and gives the zoom (which
    // cache level is composited) and the visible part (composited first).
    // SetViewportAttached(true) without a link acts as a viewport showing the
    // whole image at zoom 1. The link is not owned.
    void SetViewport(FastViewportLink* viewport);
    FastViewportLink* Viewport() const { return m_viewportLink; }
    void SetViewportAttached(bool on) { m_viewport = on; }
    bool ViewportAttached() const { return m_viewport || m_viewportLink; }

    // ---- working layer and channels
    // The working (active) layer: 0 when none or several. Returns change
    // bits for the workspace: 4 when the working channels were reset (the
    // channel view ended). editTarget 1 means its layer mask is edited;
    // moveAnchor points anchor slot 0 (kind 2) at the layer.
    int SetWorkingLayer(const Layer::ptr_t& layer, int editTarget, bool moveAnchor);
    uint32_t WorkingLayerId() const { return m_workingLayerId; }
    // Sets the working channels: colour bits of the document's model select
    // the composite (mode 1, possibly some colour channels only); exactly
    // one extra bit selects a channel view: 0x2000 the working layer's
    // alpha, 0x4000 its layer mask (mode 2), 0x8000 the selection (mode 3).
    // False, with a warning, for colour bits of another model, an empty
    // mask or several extra bits; false when nothing changed.
    bool SetWorkingChannels(uint32_t mask);
    // As SetWorkingChannels, then asks for a validation.
    bool RequestWorkingChannels(uint32_t mask);
    // 1 composite, 2 one extra channel of the working layer, 3 the selection.
    int WorkingMode() const { return m_workingMode; }
    // Display mode of what is shown: 4 for the composite, else the overlay
    // mode of the alpha, layer-mask or selection view. 4 and 5 show the
    // channel alone, other values over the composite.
    int ViewOverlayMode() const;
    // view 0 alpha, 1 layer mask, 2 selection; initial 4, 0 and 1.
    int OverlayMode(int view) const { return (view >= 0 && view < 3) ? m_overlayMode[view] : 4; }
    void SetOverlayMode(int view, int mode);

    // ---- selection overlay and channel view
    // The shown selection (null for none). Returns 8 when an overlay appeared
    // or disappeared, 4 when the selection view ended.
    int SetSelection(const DocumentData::SelectionPtr& selection);
    int32_t SelectionId() const { return m_selectionId; }
    // Rectangles of the shown selection's channel that changed (document
    // coordinates); refreshed at the next validation.
    void SelectionRegionChanged(int32_t selectionId, const DataStorage::RectList& rects);
    // The shown selection was copied for writing: the overlay follows the
    // new object (its changes come through SelectionRegionChanged); with
    // `thumbnail`, its picture is queued.
    void SelectionTakenForWriting(int32_t selectionId, const DocumentData::SelectionPtr& selection,
                                  const DocumentData* doc, bool thumbnail);
    // The selection mask as channel 15, 8-bit, document size.
    DataStorage::DataPyramid& SelectionOverlay() { return m_selOverlay; }
    // The channel shown in channel view as channel 13, 8-bit, no profile.
    DataStorage::DataPyramid& ChannelView() { return m_modeView; }
    const Rect& SelectionBounds() const { return m_selBounds; }
    const Rect& ChannelViewBounds() const { return m_modeBounds; }

    // The pool's "Const" entry (or the one named `key`): a channel of the
    // size and type with every sample at the type's maximum, made again when
    // either differs. Nodes use it wherever a full-coverage channel is needed.
    static DataStorage::DataChannel* ConstChannel(BlendPool& pool, const QSize& size, int type,
                                                  const QString& key = QStringLiteral("Const"));

    // ---- level cache and zoom
    // Cache of composited planes: level 0 full size, each further level
    // halves it, down to 512 pixels.
    const LevelPlaneCache& LevelCache() const { return m_cache; }
    // Level asked for by a zoom change, -1 for the viewport's.
    int RequestedLevel() const { return m_requestedLevel; }

    // Area composited at a cache level since construction (levels above 3
    // count as 3), and the level-0 tiles of layers read to refresh their
    // reductions for coarse levels.
    int64_t CompositedArea(int level) const
    {
        return m_compositedArea[std::clamp(level, 0, kCountedLevels - 1)].load();
    }
    int64_t LevelTilesRead() const { return m_levelTilesRead.load(); }
    // Area of groups' children rendered since construction: cached groups
    // render only their pending tiles.
    int64_t GroupChildArea() const { return m_groupChildArea.load(); }
    // Every cache level a job composites keeps the composite of the
    // top-level nodes beneath one of them (the one holding the working
    // layer, else the lowest one the last change touched): an update there
    // starts from it instead of rendering those nodes again. The index of
    // that node (0: none), and where the kept composite of a level is up to
    // date (level coordinates, on the level's 64 grid).
    int KeptBelowIndex() const { return m_belowIndex; }
    const DataStorage::RectList& KeptBelowArea(int level = 0) const;
    // Top-level node renders since construction, at every cache level: each
    // node rendered over a region adds the region's area (level pixels).
    int64_t NodeRenderArea() const { return m_nodeRenderArea.load(); }
    // Working-plane sets made for adjustments that process in another
    // format than the composite's, since construction: a set is kept while
    // the format holds and passes to the rebuilt node of the same layer.
    int64_t AdjustWorkPlanesMade() const { return m_adjustWorkMade.load(); }
    // The area over which the node of one layer (a group, a clipping base,
    // a clipped or nested layer alike) was rendered since construction, at
    // every cache level and depth; 0 for a layer never rendered.
    int64_t NodeRenderAreaOf(uint32_t layerId) const;
    // The kept composites inside the lists on the way to the working layer,
    // outermost first: the layer (or clipping base) id of the list entry
    // each lies beneath, and where it is up to date at a cache level (level
    // coordinates, on its 64 grid).
    int KeptInsideCount() const { return int(m_inside.size()); }
    uint32_t KeptInsideChild(int k) const { return m_inside[size_t(k)].child; }
    const DataStorage::RectList& KeptInsideArea(int k, int level = 0) const;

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
    // Whether isolated groups (and clipping bases) keep their children's
    // composite between validations; on unless turned off. A graph that
    // composites a document once (a file's picture) turns it off: the
    // caches would hold every group's tiles to the end for nothing. The
    // pixels are the same either way; it counts from the next rebuild.
    void SetGroupCaches(bool keep) { m_groupCaches = keep; }
    // Flags: 2 or 4 content (kind 0), 8 layer mask, 0x10 vector mask,
    // 0x20 document path. Nothing is queued with thumbnails disabled, and a
    // request already waiting is not queued twice.
    void QueueThumbnails(const DocumentData* doc, int id, int flags);
    void QueueThumbnail(int kind, const DocumentData* doc, int id);
    std::vector<ThumbnailRecord>& ThumbnailQueue() { return m_thumbnailQueue; }

    // Inside a report of the work thread (a pass or the end of a job), which
    // waits until the report returns.
    bool InReport() const { return m_inReport > 0; }
    // Lets go of a graph from inside its own report: its signals are cut,
    // its thread is told to stop without waiting for it, and the graph is
    // deleted on this thread once the thread has left.
    static void Abandon(std::unique_ptr<cSceneGraph> graph);

signals:
    void DeferredValidate();
    void Validated(const Zorpa::Document::DocumentData* forDoc);

public slots:
    void Validate(int vmode);
    void Validate() { Validate(kValidateAsyncZoom); }
    // Re-validates at a finer cache level when the zoom needs one; zooming
    // out keeps showing the finer level.
    void ViewportZoomed(double imageZoom);
    // Restarts a running two-pass job when the newly visible part is dirty.
    void ViewportPanned();
    virtual void SignalFromWorkThread(int n, const void* userData);

protected:
    void DoFillJobData(const void* userData) override;
    bool PrepareJobData() override;
    void EvalJob() override;

private:
    // One validation: the cache level it brings up to date, the part to
    // composite first (level 0, empty for none), the number of passes (1,
    // or 2 with a priority part), and what was pending on levels 0 to
    // level when it started.
    struct JobRecord
    {
        int level = 0;
        int passes = 1;
        Rect priority;
        std::vector<DataStorage::RectList> pending;
        std::vector<std::shared_ptr<NodeSG>> nodes;
        int below = 0; // the kept composite's node index for these nodes
        DocumentData::ptr_t doc;
        bool valid = false;
    };
    // What one finished pass composited, per level 0 to level.
    struct PassResult
    {
        int level = 0;
        std::vector<DataStorage::RectList> done;
    };
    void RunPass(JobRecord& job, int pass, PassResult& out, const std::atomic<int>* stop);
    void TakePass(const PassResult& pass);
    void EndJob(int completed, const DocumentData::ptr_t& doc, int level);
    void MarkDirty(const DataStorage::RectList& rects);
    JobRecord MakeJob(int level, bool withPriority);
    // Every pass of the job on the calling thread, then its end.
    void RunJobHere(JobRecord& job);

    void StopJob();
    void MarkAll();
    // Selection overlay and channel view (SceneGraphViews.cpp).
    int SyncSelectionOverlay(const QSize& size, const DocumentData::SelectionPtr& previous);
    void MarkSelectionChanged(const DocumentData::SelectionPtr& previous);
    void PrepareChannelView();
    // Brings the overlay and the channel view up to date; true when the
    // channel is shown alone and no composite is needed.
    bool UpdateViews();
    // The selection overlay over its dirty part (channel view mode 3 shows
    // it: its dirty part becomes the view's too).
    void UpdateSelectionOverlay();
    void ResetViewsForCanvas();
    // The working layer's alpha (or layer mask) as shown by the channel
    // view: the channel, where its origin lies, its rectangle in document
    // coordinates. False when the layer has no node or no such channel.
    bool WorkingSource(bool layerMask, DataStorage::DataChannel& channel, QPoint& at, Rect& bounds) const;
    QSize CanvasSize() const { return m_composite.Size(); }
    void RequestValidation();
    // Composites rects of cache level `level` into out (the composite for
    // level 0, else the cache level's plane) from nodes made for that level.
    // below > 0: the nodes beneath index below are taken from the level's
    // kept composite where it is up to date, and saved into it where they
    // are rendered.
    void Composite(const DataStorage::RectList& rects, const std::vector<std::shared_ptr<NodeSG>>& nodes,
                   const std::atomic<int>* stop, DataStorage::PixelPlane& out, int level, int below = 0);
    struct CompositeJob; // Composite's steps (SceneGraphCompose.cpp)
    void DeliverToConsumers(const DataStorage::PixelPlane& plane);
    void RenderAnchor(int kind, uint32_t layerId, DataStorage::PixelPlane& out);

    DocumentData::ptr_t m_doc;
    std::vector<std::shared_ptr<NodeSG>> m_nodes;
    std::vector<uint32_t> m_explicit;                                        // ids named by the change entries
    std::vector<std::pair<uint32_t, DataStorage::RectList>> m_explicitRects; // per layer id
    DataStorage::RectList m_pending;
    DataStorage::PixelPlane m_composite;
    LevelPlaneCache m_cache;
    int m_requestedLevel = -1;
    FastViewportLink* m_viewportLink = nullptr;
    uint32_t m_planeMask = 0; // channels of the composite
    uint32_t m_workingLayerId = 0;
    Layer::ptr_t m_workingLayer;
    int m_workingMode = 1;
    int m_overlayMode[3] = {4, 0, 1};
    int32_t m_selectionId = 0;
    DocumentData::SelectionPtr m_selection;
    DataStorage::RectList m_selDirty;
    Rect m_selBounds;
    DataStorage::DataPyramid m_selOverlay;
    DataStorage::RectList m_modeDirty;
    Rect m_modeBounds;
    DataStorage::DataPyramid m_modeView;
    DataStorage::DataChannel m_modeShown; // source last copied into the channel view
    QPoint m_modeShownAt;
    DataStorage::DataPyramid m_output;
    static constexpr int kMaxBands = 16;
    static constexpr int kCellsPerRun = 4;   // fewest 64-pixel tiles per parallel run
    static constexpr int kRunsPerSlot = 4;   // an even cut's runs per slot
    static constexpr int kLastRunShare = 16; // the smallest run is this share of one of them
    // Work planes per render band and node, scratch pools per band; kept
    // from one validation to the next (their contents are reset where used).
    std::vector<WorkSlots> m_work;
    std::vector<std::unique_ptr<BlendPool>> m_pools;
    std::vector<DataStorage::PixelPlane> m_bandPlanes; // one per render run
    DataStorage::PixelPlane m_levelScratch;            // layers placed at level 0 for reduction
    static constexpr int kCountedLevels = 4;
    std::atomic<int64_t> m_compositedArea[kCountedLevels] = {};
    std::atomic<int64_t> m_levelTilesRead{0};
    std::atomic<int64_t> m_groupChildArea{0};
    std::atomic<int64_t> m_nodeRenderArea{0};
    std::atomic<int64_t> m_adjustWorkMade{0};
    // The kept composite beneath top-level node m_belowIndex per cache
    // level: the plane, where it is up to date, and per parallel slot the
    // part a job saved into it (blank between jobs).
    struct KeptLevel
    {
        DataStorage::PixelPlane plane;
        DataStorage::RectList valid;
        std::vector<DataStorage::PixelPlane> saves;
    };
    int m_belowIndex = 0;
    std::vector<KeptLevel> m_belowLevels; // level 0 first
    void DropBelow();
    // Render area per layer id (NodeRenderAreaOf), gathered after each
    // composite from the runs' counts per node index.
    std::unordered_map<uint32_t, int64_t> m_renderAreaById;
    std::vector<std::vector<int64_t>> m_nodeAreas; // per slot, by node index
    // Kept composites inside the lists on the way from the top level to
    // the working layer (outermost first): in the list of a group, or of a
    // clipping node (its base counted first), the composite of the `at`
    // entries beneath the one that holds the working layer. Per cache
    // level: the plane (a pass-through group's holds the backdrop too; a
    // clipping node's also its base's alpha) and where it is up to date.
    // ownerIndex is the owner's node index in the current nodes; lo and
    // hi the range of the flattened nodes (Flatten order) it depends on.
    struct KeptScope
    {
        uint32_t owner = 0;
        int ownerKind = 0; // 1 isolated group, 2 pass-through group, 3 clipping node
        uint32_t child = 0;
        int at = 0;
        int ownerIndex = -1;
        bool clipping = false;
        size_t lo = 0, hi = 0;
        struct Level
        {
            DataStorage::PixelPlane plane;
            DataStorage::PixelPlane baseAlpha;
            DataStorage::RectList valid;
        };
        std::vector<Level> levels;
        bool SameAs(const KeptScope& o) const
        {
            return owner == o.owner && ownerKind == o.ownerKind && child == o.child && at == o.at;
        }
    };
    std::vector<KeptScope> m_inside;
    // After a rebuild: the lists on the way to the working layer in the new
    // nodes; those that stay keep their kept composites, less what changed
    // among the nodes they depend on (the changed entries, by Flatten
    // index); an added, removed or moved node there empties them.
    void KeepInside(const std::vector<std::shared_ptr<NodeSG>>& nodes, bool moved, size_t movedFrom, size_t movedTo,
                    const std::vector<std::pair<size_t, DataStorage::RectList>>& changed, const Rect& canvas);
    // After a rebuild: lowestTop is the lowest top-level node that changed
    // (INT_MAX none), moved whether nodes beneath the kept index moved,
    // belowDirty where the nodes beneath it changed.
    void KeepBelow(const std::vector<std::shared_ptr<NodeSG>>& nodes, int lowestTop, bool moved,
                   DataStorage::RectList& belowDirty, const Rect& canvas);
    DataStorage::PixelFormat m_format;
    int m_nodeCount = 0;
    uint32_t m_workingMask = 0;
    int m_state = 0;
    bool m_viewport = false;
    bool m_deferredPosted = false;
    int m_inReport = 0;
    bool m_abandoned = false;
    bool m_thumbnails = false;
    bool m_groupCaches = true;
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
    bool m_jobRunning = false;                // GUI side: a job was handed over and has not reported
    bool m_asyncMode = false;                 // the last validation went to the work thread
    int m_deferredCount = 0;                  // validation requests that arrived while a job ran
    std::atomic<bool> m_interruptible{false}; // a two-pass job is in its second pass
    bool OutputDiffersFromCache() const;
    std::vector<ThumbnailRecord> m_thumbnailQueue;
};

} // namespace Detail
} // namespace Zorpa::Document
