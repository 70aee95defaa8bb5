// The workspace: owner of one open layered document and the only way to
// change it.
//
// Protocol: Commit opens a named transaction; DocumentForWrite, LayerForWrite
// and EffectForWrite hand out holders to detach and change (outside a
// transaction they stop the process with "Attempt change document outside
// transaction"); NotifyChanges collects change bits, previews them (0x400000:
// the scene graph takes the edits now, nothing is emitted) or flushes them
// (0x200000, also forced by 0x4000: emitted as WorkSpaceChanges); the
// transaction ends with ApplyPending (an undo step) or RevertToUndoPosition
// (the snapshot comes back). UseUndoPosition follows a move of the undo
// position and SetDocuments loads a new document; both end in NotifyChanges.
//
// The busy stack names what runs: 18 live panel editing, 5 one-shot edits,
// 9 background refresh. The effective state is the first odd entry from the
// bottom, else the top, else 0; WorkSpaceBusyChanged announces a change.
//
// The image window is reached through WorkSpaceView (the view code
// implements it); without one, nothing that needs a window runs and the
// composite validates synchronously.
#pragma once

#include "core/ProjectiveMatrix.h"
#include "datastorage/RectList.h"
#include "document/DocumentData.h"
#include "document/PathOverlay.h"
#include "document/UndoRedoTree.h"
#include "document/WorkSpaceRouting.h"

#include <QColor>
#include <QObject>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QSize>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace Zorpa::DataStorage {
class DataPyramid;
class PixelPlane;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

class Layer;
class LayerEffect;
class SmartObjectLayer;
class WorkSpaceGuideTool;

struct ThumbnailRequest;

namespace Detail {
class cSceneGraph;
class ThumbnailThread;
} // namespace Detail

// A guide line of a document: the straight line through (x, y) at `angle`
// degrees (0 horizontal, 90 vertical). Stored in the document's metadata,
// section "/ZORPA", key "Guidelines".
struct GuideLine
{
    double x = 0;
    double y = 0;
    float angle = 0;
    bool operator==(const GuideLine& o) const { return x == o.x && y == o.y && angle == o.angle; }
};

class WorkSpaceViewPart;

// The viewport's transparency pattern: two colours and the cell size.
struct ViewCheckerboard
{
    QColor a;
    QColor b;
    int cell = 8;
    bool operator==(const ViewCheckerboard& o) const { return a == o.a && b == o.b && cell == o.cell; }
    bool operator!=(const ViewCheckerboard& o) const { return !(*this == o); }
};

// What the workspace needs of a bound image window: its guides model, the
// rectangles it snaps to, its base image and view transform, and the slots
// of its active and default view tools. The view code implements it; every
// operation has a neutral default so a window implements what it has.
class WorkSpaceView
{
public:
    virtual ~WorkSpaceView() = default;
    // Guides model.
    virtual void SetGuidesResolution(double x, double y) = 0;
    virtual QPointF GuidesResolution() const { return QPointF(); }
    virtual void ClearGuideDecorations() = 0;
    virtual void SetGuides(const std::vector<GuideLine>& guides) { (void)guides; }
    virtual std::vector<GuideLine> Guides() const { return {}; }
    virtual bool GuidesLocked() const { return false; }
    virtual void SetGuidesLocked(bool on) { (void)on; }
    // Rectangles of the layers (document coordinates) to snap to.
    virtual void SetSnapRectangles(const std::vector<QRectF>& rects) { (void)rects; }
    virtual bool HasSnapRectangles() const { return false; }
    // The image the primary viewport shows and its image-to-view transform.
    virtual QSize BaseImageSize() const { return QSize(); }
    virtual ProjectiveMatrix ImageToView() const { return ProjectiveMatrix(); }
    // View tools: the active one (null clears) and the default one; removing
    // the tools leaves neither.
    virtual void SetActiveTool(WorkSpaceViewPart* part) { (void)part; }
    virtual void SetDefaultTool(WorkSpaceViewPart* part) { (void)part; }
    virtual void RemoveTools() {}
    // The image window itself (null when the view has no widget): parent of
    // the guide tool's menu and dialog, owner of the guides model it edits.
    virtual QWidget* ViewWindow() const { return nullptr; }
    // Pyramids the primary viewport draws at a stacking layer (the base
    // image is the one the window shows; 3..6 channel views over it, 8 the
    // selection overlay). Not owned: the workspace's scene graph keeps them.
    virtual bool IsSourceConnected(const DataStorage::DataPyramid* pyramid) const
    {
        (void)pyramid;
        return false;
    }
    virtual void ConnectSource(DataStorage::DataPyramid* pyramid, int layer, float opacity)
    {
        (void)pyramid, (void)layer, (void)opacity;
    }
    virtual void SetSourceLayer(DataStorage::DataPyramid* pyramid, int layer) { (void)pyramid, (void)layer; }
    virtual void SetSourceVisible(DataStorage::DataPyramid* pyramid, bool visible) { (void)pyramid, (void)visible; }
    // The channels of a connected pyramid the viewport shows (a channel-id
    // mask).
    virtual void SetSourceChannels(DataStorage::DataPyramid* pyramid, int channelMask)
    {
        (void)pyramid, (void)channelMask;
    }
    // The viewport's background and transparency pattern. Blocking the
    // viewport's signals keeps the workspace's own changes from coming back
    // as a scheme change; the previous blocking state is returned.
    virtual QColor BackgroundColor() const { return QColor(); }
    virtual void SetBackgroundColor(const QColor& c) { (void)c; }
    virtual ViewCheckerboard Checkerboard() const { return ViewCheckerboard(); }
    virtual void SetCheckerboard(const ViewCheckerboard& c) { (void)c; }
    virtual bool BlockViewportSignals(bool block)
    {
        (void)block;
        return false;
    }
    // The workspace's path overlay changed (shapes, visibility or
    // transform).
    virtual void PathOverlayChanged() {}
    // The workspace is being destroyed: the view lets go of its scene
    // graph's pyramids and of the workspace now (they go with it).
    virtual void WorkSpaceClosing() {}
};

class WorkSpace : public QObject, public Tagged
{
    Q_OBJECT
public:
    using DocumentHolder = DocumentData::ptr_t;
    using LayerHolder = ScriptablePtr<Layer>;
    class sSOFsCache;

    WorkSpace(int sceneGraphMode, bool thumbnails);
    ~WorkSpace() override;

    // Transactions.
    void Commit(const QString& name, const QString& icon, int busyCode);
    DocumentHolder& DocumentForWrite();
    LayerHolder& LayerForWrite(DocumentHolder& holder, uint32_t id, int thumbnailFlags);
    LayerEffect* EffectForWrite(int layerId, int index);
    void ApplyPending();
    void RevertToUndoPosition();
    void UseUndoPosition();
    bool InTransaction() const { return undoTree.IsPending(); }

    // Typed look-ups: the holder of the layer with that id when it is of the
    // kind (4 adjustment, 5 shapes, 7 text on a path), after detaching the document, the
    // groups on the way and the layer and telling the scene graph; else the
    // shared null holder, with nothing detached.
    LayerHolder& ShapesLayerForWrite(DocumentHolder& holder, uint32_t id, int flags);
    LayerHolder& TextOnPathLayerForWrite(DocumentHolder& holder, uint32_t id, int flags);
    // The same for an adjustment layer (kind 4).
    LayerHolder& AdjustLayerForWrite(DocumentHolder& holder, uint32_t id, int flags);
    // The current document's smart-object layer with that id, or the null
    // holder.
    const LayerHolder& FindSmartObjectLayer(uint32_t id) const;

    // Suffix of duplicated layer names: a blank and the translated "copy".
    struct CopySuffix
    {
        int32_t counter = 0;
        int32_t length = 0;
        QString text;
        CopySuffix();
    };

    // Undo and redo by one step (no transaction may be open).
    bool Undo();
    bool Redo();

    // Loads documents; each entry {document, name}; active index -1 = last.
    void SetDocuments(const std::vector<std::pair<DocumentHolder, QString>>& list, int active, const QString& title,
                      bool markSaved);

    void NotifyChanges(int bits);
    void ChangeBusyState(bool push, int state);
    int EffectiveBusyState() const;
    const std::vector<int>& BusyStates() const { return busyStates; }

    // Scene-graph change entries.
    void UpdateLayer(uint32_t id, int channelMask, bool touchLayer);
    void UpdateLayerRegion(uint32_t id, int channelMask, const DataStorage::RectList& rects, bool touchLayer);
    void InvalidateLayer(uint32_t id, int changeKind);
    void InvalidateLayerChannels(uint32_t id, int changeKind, int changeFlags);

    // The composite; validation modes above 1 validate first (synchronously).
    const DataStorage::PixelPlane& CompositeImage(int vmode);
    DataStorage::DataPyramid& CompositePyramid(int vmode);
    int WorkingColorFormat() const;
    // The channels the bound view shows (alpha bit 0x2000 always set): the
    // working channels, widened to the whole colour model they belong to
    // when the previous value had that model.
    int ViewColorFormat() const { return workingColorFormat; }
    void UpdateWorkingColorFormat(bool keepModel);
    // After a move through the history that changed the edit target: the
    // composite of the document's channels is shown again.
    void ResetWorkingChannels();
    // The rule of UpdateWorkingColorFormat: working channel mask, channel
    // mask of the first cached output level (0: none), previous value (0:
    // none), the document's format code.
    static int ComputeWorkingColorFormat(uint32_t working, uint32_t levelMask, int previous, int documentFormat,
                                         bool keepModel);

    const DocumentHolder& Document() const { return document; }
    const QString& Title() const { return title; }
    const ActiveLayers& Active() const { return activeLayers; }
    void SetActiveLayers(const ActiveLayers& a) { activeLayers = a; }
    UndoRedoTree& UndoTree() { return undoTree; }
    Detail::cSceneGraph* SceneGraph() const { return sceneGraph.get(); }
    int PendingChanges() const { return pendingChanges; }
    int FilterState() const { return filterState.load(); }

    // Image window binding (not owned). BindView records the window and
    // tells the guide tool the view's window; ConnectView also brings it in
    // step with the document (view sources, guides, snapping rectangles,
    // path overlay). Null unbinds.
    void BindView(WorkSpaceView* view);
    void ConnectView(WorkSpaceView* view);
    // A second, navigator-like window showing the composite (not owned).
    void BindSecondView(WorkSpaceView* view) { secondView = view; }
    WorkSpaceView* SecondView() const { return secondView; }
    // Which pyramid the bound viewport shows, with which background: the
    // composite in working mode 1, else the channel view; then the
    // selection overlay.
    void ReconnectViewSources();
    void ShowChannelView();
    void ShowSelectionOverlay();
    // The viewport stacking layer of the channel view for a display mode.
    static int ChannelViewLayer(int overlayMode);
    // The display mode of the view (4: the composite), the colours the
    // viewport takes when nothing forces black or white, and the stacking
    // layer of the selection overlay.
    int DisplayMode() const { return displayMode; }
    const QColor& BackgroundColor() const { return backgroundColor; }
    const ViewCheckerboard& Checkerboard() const { return checkerboard; }
    int OverlayItemLayer() const { return overlayItemLayer; }
    // A filter that follows the workspace (the filter state machine).
    void SetFilterActive(bool on);

    // Background thumbnails (only when built with thumbnails enabled): the
    // requests are copied; each finished picture is stored with its object
    // under the request's stamp and announced by ThumbnailReady.
    void SubmitThumbnails(const std::vector<const ThumbnailRequest*>& requests);
    Detail::ThumbnailThread* ThumbnailRenderer() const { return thumbnailThread.get(); }
    // Turns the scene graph's queued thumbnail requests into thread jobs or
    // immediate pictures; requests that cannot be served yet stay queued.
    void ProcessThumbnailRequests(const DocumentData* validated);
    // The stored picture of an object (kind 0 layer or document, 1 layer
    // mask, 2 vector mask, 3 selection, 4 document path, 5 text-on-path
    // path) of the current document, else of the newest earlier undo state
    // that has one. An empty object gives a 1 x 1 image carrying its stamp.
    void RenderThumbnail(int kind, int id, QImage& image, int size);
    int ViewUpdates() const { return viewUpdates; }
    // Whether the document (on the root undo branch) holds a linked smart
    // object.
    bool HasLinkedSmartObjects() const { return hasLinkedSmartObjects; }

    // Layer names: "Layer N" / "Group N" with N one above the largest number
    // ending a name of that kind (kind 0 a group, else a layer).
    QString NewLayerName(int kind) const;
    // Hands the bound window the rectangles of the visible layers outside
    // `exclude`, for snapping.
    void UpdateLayersBounds(const ActiveLayers& exclude);

    // Guides, kept as text in the document's metadata ("/ZORPA",
    // "Guidelines"). StoreGuides needs an open transaction.
    void LoadGuides(std::vector<GuideLine>& out) const;
    bool HasGuides() const;
    void StoreGuides(const std::vector<GuideLine>& guides);
    // One undo step "Clear Guidelines" when the document has guides.
    void ClearGuides();
    void SetGuidesLocked(bool on);
    static QString GuidesToText(const std::vector<GuideLine>& guides);
    static std::vector<GuideLine> GuidesFromText(const QString& text);
    void UpdateGuidesResolution();
    void UpdateGuideDecorations();
    // The guide tool of this document: made by the installed factory when
    // the workspace is built on the application's thread (else null).
    WorkSpaceGuideTool* GetGuideTool() const { return guideTool.get(); }

    // Tools and filters.
    void SetTool(const WorkSpaceTool::ptr_t& newTool);
    void SetFilter(const WorkSpaceFilter::ptr_t& newFilter);
    const WorkSpaceTool::ptr_t& Tool() const { return tool; }
    const WorkSpaceFilter::ptr_t& Filter() const { return filter; }
    WorkSpaceView* View() const { return boundView; }
    bool Switching() const { return switching; }

    // Smart filters: the cache of the selected smart object (may be null),
    // rendering its stack up to an index, and keeping it in step with the
    // selection (mode 1 drops it; inserted: a smart filter just added).
    sSOFsCache* SmartFilterCache() const;
    bool RefreshSmartFilters(sSOFsCache* cache, int last);
    void SyncSmartFilterCache(int mode, bool keep, int inserted);
    // Runs every enabled smart filter of the layer (a stand-alone cache);
    // false when the last enabled one gave no result.
    static bool RunSmartFilters(SmartObjectLayer& layer, const DocumentData& doc);

    // The active-path overlay.
    PathOverlay& Overlay() { return pathOverlay; }
    void UpdatePathOverlay(bool onlyIfChanged);
    void UpdatePathOverlayTransform();
    void SetPathOverlaySuppressed(bool on) { suppressPathOverlay = on; }

signals:
    void WorkSpaceBusyChanged();
    // A picture stored with its object. A receiver may delete the workspace
    // when the picture came from the thumbnail thread or was made at once
    // (an empty object) while a validation of the work thread was reported;
    // other pictures made at once are announced from inside workspace code
    // (a transaction, a synchronous validation), where a receiver closes it
    // with deleteLater.
    void ThumbnailReady(int type, int id);
    void WorkSpaceChanges(int changes);

public slots:
    void EmitRemove_NIG_Filter();
    void SG_Validated(const Zorpa::Document::DocumentData* forDoc);
    // Receives the thumbnail thread's finished requests (tag 0).
    void SignalFromThumbnailThread(int tag, const void* request);
    // Bound image window events.
    void ImageWindowSetBaseImage();
    void ImageWindowZoomed(double imageZoom);
    void ImageWindowMoved();
    void ImageWindowSized();
    // The viewport's background (effect 3) or checkerboard (effect 1)
    // changed.
    void ImageWindowEffectSchemeChanged(int effect);
    // The path overlay takes the interface scale.
    void Rescale();

private:
    // Brings the scene graph in step with the document, the working layer
    // and the active selection; returns the graph's change bits (0x4 the
    // channel view ended, 0x8 the selection overlay came or went).
    int Rebuild(int mode);
    // The scene graph shows `mask` (by default the document's active mask)
    // as the selection; returns its change bits (0x4, 0x8 as Rebuild).
    int ShowActiveMask(const DocumentData::SelectionPtr& mask);
    int ShowActiveMask();
    void InitDocument();
    LayerHolder& TypedLayerForWrite(DocumentHolder& holder, uint32_t id, int flags, int kind);
    // The active path set to overlay and its placement; null when none.
    DataStorage::VPaths::ptr_t ActiveOverlayPaths(ProjectiveMatrix& placement) const;
    // Stores a finished picture with the objects of `doc` and of the undo
    // states after it that share the object, until a newer picture.
    void PassThumbnailOn(const ThumbnailRequest& request);
    // The filter branch of ApplyPending: records the active filter as a
    // smart filter of the selected smart object, or stores the settings and
    // mask of the smart filter being edited (bits and the decision to
    // synchronise the cache may change).
    void RecordSmartFilter(int& bits, bool& refresh);
    // RecordSmartFilter's two cases: the edited filter of the smart object
    // takes the new parameters and the active mask; a new filter is added
    // after the selected one (or last).
    void UpdateEditedSmartFilter(SmartObjectLayer* so, int& bits, bool& refresh);
    void AddSmartFilter(SmartObjectLayer* so);
    static bool ResolutionDiffers(const DocumentData* a, const DocumentData* b);
    static bool GuidesDiffer(const DocumentData* a, const DocumentData* b);
    // The black or white forcing of display modes 2 and 3 (background for
    // the selection channel, else a one-colour checkerboard that hides the
    // channel view); returns whether the channel view stays visible.
    bool ApplyChannelViewColours(int mode, uint32_t workingMask);
    // The view work of change bits 0x4 (sources) and 0x8 (selection
    // overlay): now when the scene graph is valid, else at Validated.
    void ScheduleViewUpdates(int bits);

    DocumentHolder document;
    int32_t savedDocumentTag = 0;
    int32_t documentTag = 0;
    QString title;
    ActiveLayers activeLayers;
    UndoRedoTree undoTree;
    int lastUndoBranchId = 0;
    std::vector<int> busyStates;
    bool switching = false;
    int pendingChanges = 0;
    int viewUpdates = 0;
    bool filterSet = false;
    std::atomic<int> filterState{0};
    WorkSpaceView* boundView = nullptr;
    WorkSpaceView* secondView = nullptr;
    int overlayItemLayer = 8;
    int displayMode = 4;
    ViewCheckerboard checkerboard;
    QColor backgroundColor;
    SharedPtr<sSOFsCache, NeverClone<sSOFsCache>> sofCache;
    WorkSpaceTool::ptr_t tool;
    WorkSpaceFilter::ptr_t filter;
    PathOverlay pathOverlay;
    bool suppressPathOverlay = false;
    bool hasLinkedSmartObjects = false;
    int workingColorFormat = 0;
    bool destroying = false;
    // True while a finished picture is reported (SignalFromThumbnailThread):
    // the thumbnail thread then waits for this workspace.
    bool inThumbnailReport = false;
    // Made before the scene graph, destroyed after the threads.
    std::unique_ptr<WorkSpaceGuideTool> guideTool;
    std::unique_ptr<Detail::cSceneGraph> sceneGraph;
    std::unique_ptr<Detail::ThumbnailThread> thumbnailThread;
};

// Pushes busy state 9 for a background refresh when the effective state is
// 0 or 5 and restores the previous stack on exit (the saved state stays on
// the stack once, not twice).
class BusyScope
{
public:
    BusyScope(WorkSpace* ws, bool enter);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QPointer<WorkSpace> m_ws;
    bool m_enter = false;
    int m_saved = 0;
};

} // namespace Zorpa::Document
