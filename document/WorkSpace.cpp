// Workspace transactions, change notification and the busy stack.
#include "document/WorkSpace.h"

#include "core/ZorpaApplication.h"
#include "document/Layer.h"
#include "document/LayerEffects.h"
#include "document/LayerGroup.h"
#include "document/LayerThumbnails.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/SmartObjectLayer.h"
#include "document/Selection.h"
#include "document/WorkSpaceGuideTool.h"
#include "document/WorkSpaceSmartFilters.h"
#include "document/WorkSpaceVisitors.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

using DataStorage::kAlphaMask;
using DataStorage::kColorChannelsMask;
using DataStorage::kColorsGray;
using DataStorage::kExtraChannelsMask;
using DataStorage::kMaskIndexed;

namespace {
[[noreturn]] void FatalOutsideTransaction()
{
    qFatal("Attempt change document outside transaction\n");
    std::abort();
}

// The guide tool is an object of the widget side (actions, cursors, a
// dialog): only a workspace built on the application's thread gets one.
// Smart-filter replays build workspaces on work threads.
std::unique_ptr<WorkSpaceGuideTool> MakeGuideTool()
{
    const WorkSpaceGuideToolFactory& factory = GetWorkSpaceGuideToolFactory();
    QCoreApplication* app = QCoreApplication::instance();
    if (!factory || !app || QThread::currentThread() != app->thread())
        return nullptr;
    return factory(true);
}
} // namespace

WorkSpace::WorkSpace(int sceneGraphMode, bool thumbnails)
    : guideTool(MakeGuideTool()), sceneGraph(std::make_unique<Detail::cSceneGraph>(sceneGraphMode, thumbnails))
{
    static const bool registered = [] {
        qRegisterMetaType<const Zorpa::Document::DocumentData*>("const DocumentData*");
        qRegisterMetaType<Zorpa::Document::DocumentData*>();
        qRegisterMetaType<Zorpa::Document::Layer*>();
        qRegisterMetaType<Zorpa::Document::SmartObjectLayer*>();
        qRegisterMetaType<Zorpa::Document::Selection*>();
        qRegisterMetaType<Zorpa::Document::LayerCombiner*>();
        // Smart objects validated anywhere run their filters through a
        // stand-alone cache.
        SmartObjectLayer::SetSmartFilterRunner(
            [](SmartObjectLayer& layer, const DocumentData& doc, void*) { return RunSmartFilters(layer, doc); });
        return true;
    }();
    (void)registered;
    if (guideTool)
        guideTool->SetWorkSpace(this);
    connect(sceneGraph.get(), &Detail::cSceneGraph::Validated, this, &WorkSpace::SG_Validated);
    if (thumbnails) {
        thumbnailThread = std::make_unique<Detail::ThumbnailThread>();
        thumbnailThread->Start(this);
    }
    if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance()))
        connect(app, &ZorpaApplication::styleScaleChanged, this, &WorkSpace::Rescale);
}

WorkSpace::~WorkSpace()
{
    // Stopping a thread processes events: a validation arriving meanwhile
    // must not hand new jobs to the thread being stopped.
    destroying = true;
    // Windows still showing this workspace let go of it first.
    for (WorkSpaceView** view : {&secondView, &boundView}) {
        if (WorkSpaceView* v = *view) {
            *view = nullptr;
            v->WorkSpaceClosing();
        }
    }
    if (sceneGraph)
        disconnect(sceneGraph.get(), nullptr, this, nullptr);
    if (inThumbnailReport) {
        // Destroyed from a slot of the picture's report: the thumbnail thread
        // is blocked until it returns, so it is stopped without waiting.
        Detail::ThumbnailThread::Abandon(std::move(thumbnailThread));
    } else if (thumbnailThread) {
        thumbnailThread->StopThread();
    }
    thumbnailThread.reset();
    if (sceneGraph && sceneGraph->InReport()) {
        // Destroyed from a slot reached through the graph's report: its
        // thread waits for that report, so the graph is let go without
        // waiting and goes once the thread has left.
        Detail::cSceneGraph::Abandon(std::move(sceneGraph));
    } else if (sceneGraph) {
        sceneGraph->StopThread();
    }
    sceneGraph.reset();
    if (guideTool)
        guideTool->SetWorkSpace(nullptr);
    guideTool.reset();
}

// ---- busy stack ---------------------------------------------------------------

int WorkSpace::EffectiveBusyState() const
{
    for (int s : busyStates) {
        if (s & 1)
            return s;
    }
    return busyStates.empty() ? 0 : busyStates.back();
}

void WorkSpace::ChangeBusyState(bool push, int state)
{
    const int before = EffectiveBusyState();
    if (push) {
        busyStates.push_back(state);
    } else {
        if (busyStates.empty())
            return;
        if (state == 0 || busyStates.back() == state) {
            busyStates.pop_back();
        } else {
            bool removed = false;
            for (size_t i = busyStates.size(); i-- > 0;) {
                if (busyStates[i] == state) {
                    busyStates.erase(busyStates.begin() + long(i));
                    removed = true;
                    break;
                }
            }
            if (!removed)
                busyStates.pop_back();
        }
    }
    if (EffectiveBusyState() != before)
        emit WorkSpaceBusyChanged();
}

BusyScope::BusyScope(WorkSpace* ws, bool enter) : m_enter(enter)
{
    if (!ws || ws->thread() != QThread::currentThread() || !QCoreApplication::instance() ||
        QCoreApplication::instance()->thread() != QThread::currentThread())
        return;
    const int eff = ws->EffectiveBusyState();
    m_saved = eff;
    if (enter && (eff == 0 || eff == 5)) {
        m_ws = ws;
        ws->ChangeBusyState(true, 9);
    } else if (!enter && eff == 9) {
        m_ws = ws;
        ws->ChangeBusyState(false, 9);
    }
}

BusyScope::~BusyScope()
{
    if (!m_ws)
        return;
    // Entering pushed 9 above the saved state: popping it restores the stack
    // as it was. Leaving popped 9: it goes back.
    if (m_enter)
        m_ws->ChangeBusyState(false, 9);
    else
        m_ws->ChangeBusyState(true, 9);
}

// ---- transactions -------------------------------------------------------------

void WorkSpace::Commit(const QString& name, const QString& icon, int busyCode)
{
    QString stepName = name;
    // Re-editing a smart filter: the step names the filter as its argument.
    if (filter && undoTree.CurrentBranchId() == 0 && !filter->property("SOF_EditId").toString().isEmpty())
        stepName = QStringLiteral("Edit Smart Filter ( %1 ){TT1}") + name + QStringLiteral("{/TT1}");
    undoTree.AddStep(UndoRedoTree::Step{document, stepName, icon, UndoRedo::ptr_t(), UndoRedo::kChange},
                     (busyCode & 0x20) != 0);
    ChangeBusyState(true, busyCode & ~0x20);
}

WorkSpace::DocumentHolder& WorkSpace::DocumentForWrite()
{
    if (!undoTree.IsPending())
        FatalOutsideTransaction();
    return document;
}

WorkSpace::LayerHolder& WorkSpace::LayerForWrite(DocumentHolder& holder, uint32_t id, int)
{
    // Like the other write accessors: a write outside a transaction would
    // change the state the undo history holds.
    if (!undoTree.IsPending())
        FatalOutsideTransaction();
    if (!holder || !holder->FindLayer(id))
        return Layer::EmptyHolder();
    holder.Detach();
    LayerHolder& layer = holder->FindLayerForWrite(id);
    if (!layer)
        return Layer::EmptyHolder();
    layer.Detach();
    return layer;
}

WorkSpace::LayerHolder& WorkSpace::TypedLayerForWrite(DocumentHolder& holder, uint32_t id, int flags, int kind)
{
    if (!undoTree.IsPending())
        FatalOutsideTransaction();
    if (!holder || !holder->FindLayer(id) || holder->FindLayer(id)->LayerType() != kind)
        return Layer::EmptyHolder();
    LayerHolder& layer = LayerForWrite(holder, id, flags);
    if (layer)
        sceneGraph->LayerChanged(id, DataStorage::kPlaneChannelsMask);
    return layer;
}

WorkSpace::LayerHolder& WorkSpace::ShapesLayerForWrite(DocumentHolder& holder, uint32_t id, int flags)
{
    return TypedLayerForWrite(holder, id, flags, 5);
}

WorkSpace::LayerHolder& WorkSpace::TextOnPathLayerForWrite(DocumentHolder& holder, uint32_t id, int flags)
{
    return TypedLayerForWrite(holder, id, flags, 7);
}

WorkSpace::LayerHolder& WorkSpace::AdjustLayerForWrite(DocumentHolder& holder, uint32_t id, int flags)
{
    return TypedLayerForWrite(holder, id, flags, 4);
}

const WorkSpace::LayerHolder& WorkSpace::FindSmartObjectLayer(uint32_t id) const
{
    if (!document)
        return Layer::EmptyHolder();
    return document->FindSmartObjectLayer(id);
}

WorkSpace::CopySuffix::CopySuffix() : text(QLatin1Char(' ') + QCoreApplication::translate("Document", "copy"))
{
    length = int32_t(text.size());
}

LayerEffect* WorkSpace::EffectForWrite(int layerId, int index)
{
    if (!undoTree.IsPending())
        FatalOutsideTransaction();
    LayerHolder& layer = LayerForWrite(document, uint32_t(layerId), 2);
    if (!layer || index < 0)
        return nullptr;
    auto& effects = layer->EffectsForWrite();
    if (size_t(index) >= effects.size() || !effects[size_t(index)])
        return nullptr;
    effects[size_t(index)].Detach();
    return effects[size_t(index)].get();
}

void WorkSpace::ApplyPending()
{
    int bits = 0x14000;
    bool refresh = false;
    // A lent filter mask never goes into the recorded states.
    if (sofCache && sofCache->Borrowed() && undoTree.Snapshot()) {
        DocumentData::ptr_t snapshot = undoTree.Snapshot();
        sofCache->ReturnMask(*snapshot);
        refresh = !(tool && tool->metaObject()->indexOfClassInfo("NoRefreshSOFsCacheOnCommit") >= 0 &&
                    !(sceneGraph->WorkingChannels() & 0x8000u));
    }
    if (filter)
        RecordSmartFilter(bits, refresh);
    if (refresh)
        SyncSmartFilterCache(0, false, -1);
    undoTree.StorePendingStep(document);
    // The selection travels with the state now current: the new step, or,
    // when nothing was written, the state the transaction started from (a
    // selection change alone records no step but is kept there, so undo and
    // redo come back to it). Only the layer selection is stored; the active
    // mask and path are document fields written through transactions.
    if (document && document->Active() != activeLayers)
        document->SetActiveLayers(activeLayers);
    if ((pendingChanges & (0x20 | 0x800 | 0x1000)) || (tool && tool->ShowsPathOutline()))
        UpdatePathOverlay(false);
    NotifyChanges(bits);
    if (sceneGraph->ThumbnailsEnabled() && !sceneGraph->ThumbnailQueue().empty())
        viewUpdates |= 0x10;
    ChangeBusyState(false, 0);
}

void WorkSpace::RevertToUndoPosition()
{
    const DocumentHolder edited = document;
    document = undoTree.CurrentDocument();
    if (filter && !filter->property("SO2RasterId").toString().isEmpty() && document && activeLayers.ids.size() == 1) {
        if (auto* so = dynamic_cast<SmartObjectLayer*>(document->FindLayer(activeLayers.ids[0]).get()))
            so->SetTreatedAsRaster(false);
    }
    if (edited.get() != document.get()) {
        int bits = 0x24011;
        if (boundView) {
            if (ResolutionDiffers(edited.get(), document.get()))
                bits |= 0x1000000;
            if (GuidesDiffer(edited.get(), document.get()))
                bits |= 0x2000000;
        }
        // The restored state's selection, keeping what the user had where
        // the restored document still holds it.
        const ActiveLayers previous = activeLayers;
        activeLayers = document ? document->Active() : ActiveLayers();
        if (document) {
            if (previous.activeSelection != activeLayers.activeSelection && previous.activeSelection != 0 &&
                document->FindSelection(previous.activeSelection, false))
                activeLayers.activeSelection = previous.activeSelection;
            if (previous.activePath != activeLayers.activePath && previous.activePath != 0 &&
                (previous.activePath == -1 || document->FindPath(previous.activePath)))
                activeLayers.activePath = previous.activePath;
            // The path-point selection stays; the overlay update below drops
            // it when it no longer fits the active path.
            activeLayers.layerSets = previous.layerSets;
            activeLayers.flag = previous.flag;
            if (previous != activeLayers && previous.IsValid(*document)) {
                activeLayers.ids = previous.ids;
                activeLayers.target = previous.target;
                activeLayers.subKind = previous.subKind;
                activeLayers.subSelection = previous.subSelection;
            }
        }
        UpdatePathOverlay(true);
        SyncSmartFilterCache(0, false, -1);
        NotifyChanges(bits);
    } else if ((viewUpdates & 0x10) && sceneGraph->State() == 4) {
        ProcessThumbnailRequests(document.get());
    }
    ChangeBusyState(false, 0);
}

void WorkSpace::UseUndoPosition()
{
    DocumentHolder next = undoTree.StepAtPosition().document;
    int bits = 0x4010;
    if (next.get() != document.get()) {
        if (boundView) {
            if (ResolutionDiffers(document.get(), next.get()))
                bits |= 0x1000000;
            if (GuidesDiffer(document.get(), next.get()))
                bits |= 0x2000000;
        }
        // A lent filter mask stays out of the state left behind.
        if (sofCache && sofCache->Borrowed() && document)
            sofCache->ReturnMask(*document);
        document = next;
        bool targetChanged = false;
        if (!(pendingChanges & 0x100000) && document) {
            const int32_t oldTarget = activeLayers.target;
            activeLayers = document->Active();
            UpdatePathOverlay(true);
            SyncSmartFilterCache(0, activeLayers.activeSelection > 0xFFFFFF, -1);
            targetChanged = activeLayers.target != oldTarget;
        }
        if (targetChanged) {
            ResetWorkingChannels();
            bits |= 0xC5;
        } else {
            bits |= 0x1;
        }
    }
    if (undoTree.CurrentBranchId() == 0 && document && document->Root()) {
        HasLinkedSO walk;
        document->Root()->Accept(walk);
        hasLinkedSmartObjects = walk.found;
    }
    if (document && document->Root() && document->Root()->Thumbnails(false).empty() &&
        sceneGraph->ThumbnailsEnabled()) {
        sceneGraph->QueueThumbnails(document.get(), 0, 2);
        viewUpdates |= 0x10;
    }
    NotifyChanges(bits);
}

bool WorkSpace::Undo()
{
    if (!undoTree.CanUndo())
        return false;
    undoTree.SetPosition(undoTree.Position() - 1);
    UseUndoPosition();
    return true;
}

bool WorkSpace::Redo()
{
    if (!undoTree.CanRedo())
        return false;
    undoTree.SetPosition(undoTree.Position() + 1);
    UseUndoPosition();
    return true;
}

void WorkSpace::SetDocuments(const std::vector<std::pair<DocumentHolder, QString>>& list, int active,
                             const QString& newTitle, bool markSaved)
{
    if (document) {
        if (thumbnailThread)
            thumbnailThread->SetActive(false);
        if (boundView)
            boundView->ClearGuideDecorations();
        sceneGraph->ThumbnailQueue().clear();
        sceneGraph->Reset();
        if (sofCache) {
            sofCache->MarkStale();
            sofCache.Reset();
        }
        document = DocumentHolder();
        documentTag = savedDocumentTag = 0;
        activeLayers.Clear();
        title.clear();
        UndoRedoTree fresh;
        fresh.SetLimit(undoTree.Limit());
        undoTree.Swap(fresh);
        pendingChanges = viewUpdates = lastUndoBranchId = 0;
    }
    title = newTitle;
    if (list.empty()) {
        activeLayers.Clear();
        document = DocumentHolder();
        documentTag = savedDocumentTag = 0;
        return;
    }
    const size_t index = (active < 0 || size_t(active) >= list.size()) ? list.size() - 1 : size_t(active);
    DocumentHolder doc = list[index].first;
    if (doc && !doc->Meta()) {
        doc.Detach();
        doc->SetMetaData(MetaData::ptr_t(new MetaData));
    }
    // Every state but the last needs a name to stay in the history: unnamed
    // ones are numbered on from the largest number that ends another name.
    std::vector<UndoRedoTree::State> states(list.begin(), list.end());
    states[index].first = doc;
    int number = 0;
    for (const auto& st : states) {
        bool ok = false;
        const int n = st.second.mid(st.second.lastIndexOf(QLatin1Char(' ')) + 1).toInt(&ok);
        if (ok)
            number = std::max(number, n);
    }
    for (size_t i = 0; i + 1 < states.size(); ++i)
        if (states[i].second.isEmpty())
            states[i].second = QStringLiteral("State %1").arg(++number);
    document = undoTree.AddCheckpoint(states, int(index), false);
    InitDocument();
    documentTag = document ? document->Tag() : 0;
    savedDocumentTag = (markSaved && document) ? document->Tag() : 0;
    activeLayers = document ? document->Active() : ActiveLayers();
    UpdatePathOverlay(true);
    SyncSmartFilterCache(0, false, -1);
    if (boundView) {
        UpdateGuidesResolution();
        UpdateGuideDecorations();
        UpdateLayersBounds(ActiveLayers());
    }
    NotifyChanges(0x4015);
}

void WorkSpace::InitDocument()
{
    if (!document || !document->Root())
        return;
    // The loaded state is the workspace's own: validating and naming it
    // changes no other holder's view of an earlier state.
    InitValidations walk(document.get(), thumbnailThread ? sceneGraph.get() : nullptr);
    document->Root()->Accept(walk);
    hasLinkedSmartObjects = walk.linkedFound;
    // Each unnamed layer takes the next number of its kind: the largest in
    // use is found once per kind (a walk per layer made loading a file of
    // many unnamed layers quadratic).
    int largest[2] = {-1, -1};
    for (Layer* layer : walk.unnamed) {
        const int kind = layer->LayerType() == 0 ? 0 : 1;
        if (largest[kind] < 0) {
            FindMaxLayerNameId finder(kind != 0);
            document->Root()->Accept(finder);
            largest[kind] = finder.largest;
        }
        ++largest[kind];
        layer->SetName(QCoreApplication::translate("Document", kind != 0 ? "Layer %1" : "Group %1").arg(largest[kind]));
    }
    if (sceneGraph->ThumbnailsEnabled() && !sceneGraph->ThumbnailQueue().empty())
        viewUpdates |= 0x10;
}

// ---- change notification --------------------------------------------------------

int WorkSpace::Rebuild(int)
{
    int bits = sceneGraph->Rebuild(document);
    if (!document)
        return bits;
    const uint32_t working = activeLayers.ids.size() == 1 ? activeLayers.ids[0] : 0;
    bits |=
        sceneGraph->SetWorkingLayer(working ? document->FindLayer(working) : Layer::ptr_t(), activeLayers.target, true);
    bits |= ShowActiveMask();
    return bits;
}

int WorkSpace::ShowActiveMask(const DocumentData::SelectionPtr& mask) { return sceneGraph->SetSelection(mask); }

int WorkSpace::ShowActiveMask()
{
    return ShowActiveMask((document && activeLayers.activeSelection)
                              ? document->FindSelection(activeLayers.activeSelection, false)
                              : DocumentData::SelectionPtr());
}

void WorkSpace::NotifyChanges(int bits)
{
    if (bits & 0x1000000) {
        bits &= ~0x1000000;
        UpdateGuidesResolution();
    }
    if (bits & 0x2000000) {
        bits &= ~0x2000000;
        UpdateGuideDecorations();
    }
    if (!bits)
        return;
    if (bits & 0x4000) {
        if (bits & 0x10)
            bits |= 0x7e0;
        bits |= 0x200000;
        const int branch = undoTree.CurrentBranchId();
        if (branch != lastUndoBranchId) {
            lastUndoBranchId = branch;
            bits |= 0x8000;
        }
    }
    const int32_t tag = document ? document->Tag() : 0;
    if (tag != documentTag) {
        documentTag = tag;
        bits |= 0x40000;
    }
    if (!(bits & 0x200000)) {
        pendingChanges |= bits;
        if (!(pendingChanges & 0x400000))
            return;
        // Preview: the scene graph takes the edits now; nothing is emitted.
        if (pendingChanges & 0x3)
            pendingChanges |= Rebuild((pendingChanges & 0x2) ? 10 : (pendingChanges & 0x100000) ? 12 : 9);
        else
            pendingChanges |= Rebuild(9);
        if (pendingChanges & 0xC) {
            UpdateWorkingColorFormat(true);
            ScheduleViewUpdates(pendingChanges);
        }
        pendingChanges &= int(0xFFAFFFFCu);
        return;
    }
    bits |= pendingChanges;
    pendingChanges = 0;
    // Every flush brings the scene graph in step: the snapshot comparison
    // finds what changed whatever bits the caller sent.
    bits |= Rebuild((bits & 0x2) ? 2 : (bits & 0x100000) ? 4 : 1);
    if ((bits & 0x4000) && boundView)
        UpdateLayersBounds(ActiveLayers());
    if (bits & 0xC) {
        UpdateWorkingColorFormat(true);
        ScheduleViewUpdates(bits);
    }
    if (sceneGraph->ThumbnailsEnabled() && !sceneGraph->ThumbnailQueue().empty()) {
        viewUpdates |= 0x10;
        // A valid composite serves the requests now; otherwise the next
        // validation does.
        if (sceneGraph->State() != 3 && !undoTree.IsPending())
            ProcessThumbnailRequests(document.get());
    }
    if (tool) {
        const unsigned mask = tool->Window() ? unsigned(tool->ChangeMask()) | 0x8086D4u : 0x8000u;
        if (unsigned(bits) & mask)
            tool->OnWorkSpaceChanges(unsigned(bits) & mask);
    }
    if (filter) {
        const unsigned mask = filter->Window() ? 0x808010u : 0x8000u;
        if (unsigned(bits) & mask)
            filter->OnWorkSpaceChanges(unsigned(bits) & mask);
    }
    if ((filterSet || filter) && !switching && (bits & 0x88000))
        filterState.exchange((bits & 0x20000) ? 2 : 1);
    emit WorkSpaceChanges(bits);
}

void WorkSpace::EmitRemove_NIG_Filter()
{
    if (!filterSet && !filter)
        return;
    if (!switching)
        filterState.exchange(1);
    emit WorkSpaceChanges(0x80000);
}

void WorkSpace::SetFilterActive(bool on)
{
    switching = true;
    filterSet = on;
    filterState.exchange(0);
    switching = false;
}

void WorkSpace::SG_Validated(const DocumentData* forDoc)
{
    if (viewUpdates & 0x1)
        ReconnectViewSources();
    else if ((viewUpdates & 0x2) && boundView)
        ShowSelectionOverlay();
    if ((viewUpdates & 0x10) && !undoTree.IsPending())
        ProcessThumbnailRequests(forDoc);
}

void WorkSpace::SubmitThumbnails(const std::vector<const ThumbnailRequest*>& requests)
{
    if (thumbnailThread)
        thumbnailThread->Submit(requests);
}

// ---- scene-graph entries -------------------------------------------------------------

void WorkSpace::UpdateLayer(uint32_t id, int channelMask, bool touchLayer)
{
    if (touchLayer && document && undoTree.IsPending()) {
        LayerHolder& l = LayerForWrite(document, id, 0);
        if (l) {
            if (channelMask & DataStorage::kLayerMaskBit)
                l->MarkMaskChanged();
            if (channelMask & kAlphaMask)
                l->MarkMoved();
        }
    }
    sceneGraph->LayerChanged(id, uint32_t(channelMask));
}

void WorkSpace::UpdateLayerRegion(uint32_t id, int channelMask, const DataStorage::RectList& rects, bool touchLayer)
{
    if (touchLayer && document && undoTree.IsPending()) {
        LayerHolder& l = LayerForWrite(document, id, 0);
        if (l) {
            if (channelMask & DataStorage::kLayerMaskBit)
                l->MarkMaskChanged();
            if (channelMask & kAlphaMask)
                l->MarkMoved();
        }
    }
    sceneGraph->LayerRegionChanged(id, uint32_t(channelMask), rects);
}

void WorkSpace::InvalidateLayer(uint32_t id, int changeKind)
{
    uint32_t flags = DataStorage::kPlaneChannelsMask;
    if (document) {
        if (const auto& l = document->FindLayer(id))
            flags = l->BlendChannels() ? l->BlendChannels() : flags;
    }
    sceneGraph->InvalidateLayer(id, changeKind, flags);
}

void WorkSpace::InvalidateLayerChannels(uint32_t id, int changeKind, int changeFlags)
{
    sceneGraph->InvalidateLayer(id, changeKind, uint32_t(changeFlags));
}

const DataStorage::PixelPlane& WorkSpace::CompositeImage(int vmode)
{
    if (vmode > 1)
        sceneGraph->Validate(vmode);
    return sceneGraph->PrimaryAnchorPlane();
}

DataStorage::DataPyramid& WorkSpace::CompositePyramid(int vmode)
{
    if (vmode > 1)
        sceneGraph->Validate(vmode);
    return sceneGraph->Output();
}

int WorkSpace::WorkingColorFormat() const { return int(sceneGraph->WorkingChannels()); }

namespace {
// Model of a set of colour channels: 2 RGB, 4 Lab, 3 CMYK when the channels
// lie within that model's, 1 gray and 5 indexed only for exactly their
// channel; 0 otherwise.
int ModelWithin(uint32_t b)
{
    if (b == 0)
        return 0;
    if (b == kColorsGray)
        return 1;
    if (b == kMaskIndexed)
        return 5;
    if (!(b & ~0x1Cu))
        return 2;
    if (!(b & ~0xE00u))
        return 4;
    if (!(b & ~0x1E0u))
        return 3;
    return 0;
}

int ModelExact(uint32_t mask)
{
    switch (mask & kColorChannelsMask) {
    case kColorsGray: return 1;
    case 0x1Cu: return 2;
    case 0x1E0u: return 3;
    case 0xE00u: return 4;
    case kMaskIndexed: return 5;
    default: return 0;
    }
}
} // namespace

void WorkSpace::ResetWorkingChannels()
{
    // The view goes back to the composite of the document's channels: a
    // channel view or a choice of colour channels made for the old target
    // does not fit the new one, and a state whose target is the layer mask
    // opens no mask view by itself (the next rebuild hands the graph the
    // working layer and its target). A graph still on another colour model
    // takes the document's channels when it is rebuilt.
    const auto& out = sceneGraph->Output();
    const uint32_t level = out.NumLevels() > 0 ? out.GetLevel(0).GetChannelMask() : 0u;
    const uint32_t format = uint32_t(document->ColorFormat()) & DataStorage::kPlaneChannelsMask;
    if (level != 0 && ModelExact(level) == ModelExact(format))
        sceneGraph->RequestWorkingChannels(format);
    UpdateWorkingColorFormat(true);
}

int WorkSpace::ComputeWorkingColorFormat(uint32_t a, uint32_t levelMask, int previous, int documentFormat,
                                         bool keepModel)
{
    uint32_t b = a & kColorChannelsMask;
    const uint32_t prev = uint32_t(previous) & kColorChannelsMask;
    const uint32_t doc = uint32_t(documentFormat) & kColorChannelsMask;
    if (b == 0) {
        if (ModelExact(levelMask) == ModelWithin(prev) && prev != 0)
            b = prev;
        else
            b = doc;
    } else if (!keepModel && previous != 0 && ModelWithin(b) == ModelWithin(prev)) {
        b = prev ? prev : doc;
    }
    return int((a & kExtraChannelsMask) | b | kAlphaMask);
}

void WorkSpace::UpdateWorkingColorFormat(bool keepModel)
{
    if (!document || sceneGraph->State() == 1)
        return;
    const auto& out = sceneGraph->Output();
    const uint32_t level = out.NumLevels() > 0 ? out.GetLevel(0).GetChannelMask() : 0u;
    workingColorFormat = ComputeWorkingColorFormat(sceneGraph->WorkingChannels(), level, workingColorFormat,
                                                   document->ColorFormat(), keepModel);
}

bool WorkSpace::ResolutionDiffers(const DocumentData* a, const DocumentData* b)
{
    if (!a || !b)
        return false;
    const QPointF ra = a->Resolution(), rb = b->Resolution();
    const double eps = double(1e-6f);
    return std::fabs(ra.x() - rb.x()) > eps || std::fabs(ra.y() - rb.y()) > eps;
}

bool WorkSpace::GuidesDiffer(const DocumentData* a, const DocumentData* b)
{
    if (!a || !b)
        return false;
    return a->GetMetaSection("/ZORPA").get() != b->GetMetaSection("/ZORPA").get();
}

} // namespace Zorpa::Document
