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

#include "datastorage/RectList.h"
#include "document/DocumentData.h"
#include "document/UndoRedoTree.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace Zorpa::DataStorage {
class DataPyramid;
class PixelPlane;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

class Layer;
class LayerEffect;

struct ThumbnailRequest;

namespace Detail {
class cSceneGraph;
class ThumbnailThread;
} // namespace Detail

// What the workspace needs of a bound image window: guides and layer-bounds
// decorations and the resolution of its guides.
class WorkSpaceView
{
public:
    virtual ~WorkSpaceView() = default;
    virtual void SetGuidesResolution(double x, double y) = 0;
    virtual void RebuildGuideDecorations() = 0;
    virtual void ClearGuideDecorations() = 0;
    virtual void UpdateLayersBounds() = 0;
};

class WorkSpace : public QObject, public Tagged
{
    Q_OBJECT
public:
    using DocumentHolder = DocumentData::ptr_t;
    using LayerHolder = ScriptablePtr<Layer>;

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

    const DocumentHolder& Document() const { return document; }
    const QString& Title() const { return title; }
    const ActiveLayers& Active() const { return activeLayers; }
    void SetActiveLayers(const ActiveLayers& a) { activeLayers = a; }
    UndoRedoTree& UndoTree() { return undoTree; }
    Detail::cSceneGraph* SceneGraph() const { return sceneGraph.get(); }
    int PendingChanges() const { return pendingChanges; }
    int FilterState() const { return filterState.load(); }

    // Image window binding (not owned).
    void BindView(WorkSpaceView* view) { boundView = view; }
    // A filter that follows the workspace (the filter state machine).
    void SetFilterActive(bool on);

    // Background thumbnails (only when built with thumbnails enabled): the
    // requests are copied; each finished picture is stored with its object
    // under the request's stamp and announced by ThumbnailReady.
    void SubmitThumbnails(const std::vector<const ThumbnailRequest*>& requests);
    Detail::ThumbnailThread* ThumbnailRenderer() const { return thumbnailThread.get(); }

signals:
    void WorkSpaceBusyChanged();
    void ThumbnailReady(int type, int id);
    void WorkSpaceChanges(int changes);

public slots:
    void EmitRemove_NIG_Filter();
    void SG_Validated(const Zorpa::Document::DocumentData* forDoc);
    // Receives the thumbnail thread's finished requests (tag 0).
    void SignalFromThumbnailThread(int tag, const void* request);

private:
    void Rebuild(int mode);
    static bool ResolutionDiffers(const DocumentData* a, const DocumentData* b);
    static bool GuidesDiffer(const DocumentData* a, const DocumentData* b);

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
