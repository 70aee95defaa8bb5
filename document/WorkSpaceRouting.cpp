// Switching tools and filters on a workspace, creating filters by type name,
// command announcements and the smart-object command flags.
#include "document/WorkSpaceRouting.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "document/DocLog.h"
#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpace.h"
#include "document/WorkSpaceSmartFilters.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>

#include <map>
#include <mutex>

namespace Zorpa::Document {

namespace {

// Guards Registry(). Both are function-local statics, so filters can be registered during static
// initialisation of other source files.
std::mutex& RegistryMutex()
{
    static std::mutex m;
    return m;
}

// The reference is handed out unlocked; callers hold RegistryMutex() for as long as they use the
// map or an iterator into it.
std::map<QString, WorkSpaceFilterFactory>& Registry()
{
    static std::map<QString, WorkSpaceFilterFactory> r;
    return r;
}

// Qt's lookup also covers base classes, so a subclass inherits the marker. A null object declares
// nothing.
bool DeclaresClassInfo(const QObject* object, const char* name)
{
    const QMetaObject* meta = object ? object->metaObject() : nullptr;
    return meta && meta->indexOfClassInfo(name) >= 0;
}

// Returns 0 for no active layer and for several alike; callers treat 0 as "no single layer" and
// skip the lookup.
uint32_t SingleActiveId(const ActiveLayers& active) { return active.ids.size() == 1 ? active.ids[0] : 0; }

void Report(WorkSpaceFilter* filter, const QString& text, QString* error)
{
    // A caller that supplies `error` takes over the reporting: the text is stored there, with no
    // log entry and no message box.
    if (error) {
        *error = text;
        return;
    }
    qCWarning(lcDoc) << text;
    // Widgets need a QApplication, so under a plain QCoreApplication the message goes to the log
    // alone.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, filter ? filter->DisplayName() : QString(), text, QMessageBox::Ok);
}

} // namespace

// ---- tool -------------------------------------------------------------------------------

WorkSpaceTool::~WorkSpaceTool() = default;

void WorkSpaceTool::WriteParams(SettingsGroupRW&) const {}

void WorkSpaceTool::RunCommand(SettingsGroupRO*) {}

// Collects the tool's parameters in a temporary settings store and announces them through
// WriteCommand. Nothing is gathered while commandOutput is off.
void WorkSpaceTool::SendCommand(const char* tag, WorkSpace* WS)
{
    if (!commandOutput)
        return;
    SettingsMap store;
    {
        // The group works on `store`, so the inner scope ends it first. Receivers get a pointer to
        // this local object and must finish with it before the emit returns; a queued connection
        // would outlive it.
        SettingsGroupRW group(&store, tag ? QString::fromLatin1(tag) : QString());
        WriteParams(group);
        emit WriteCommand(tag, WS, &group);
    }
}

// ---- filter -----------------------------------------------------------------------------

WorkSpaceFilter::~WorkSpaceFilter() = default;

bool WorkSpaceFilter::SaveParams(SettingsGroupRW&, bool) const { return true; }

// The defaults of SaveParams and LoadParams report success without touching the group, so a filter
// with no parameters need not override them.
bool WorkSpaceFilter::LoadParams(const SettingsGroupRO&, bool) { return true; }

bool WorkSpaceFilter::RefusesSmartFilter() const { return DeclaresClassInfo(this, "NoSmartFilter"); }

// Moves the filter's view part to another workspace, or detaches it when `ws` is null. Calling it
// again with the current workspace does nothing, so OnAttached does not run twice for one
// attachment.
void WorkSpaceFilter::AttachView(WorkSpace* ws)
{
    if (viewPart.workspace.data() == ws)
        return;
    // The old window lets go of its tools before the companion is switched off and the pointer is
    // cleared.
    if (viewPart.workspace && viewPart.window) {
        viewPart.window->RemoveTools();
        viewPart.ActivateCompanion(false);
        viewPart.window = nullptr;
    }
    viewPart.workspace = ws;
    if (!ws)
        return;
    viewPart.ActivateCompanion(true);
    if (WorkSpaceView* window = ws->View()) {
        // The companion is made ready before the window receives the view part as its default
        // tool. A workspace without a view skips this block but still reaches OnAttached.
        if (!viewPart.CompanionReady())
            viewPart.MakeCompanionReady();
        window->SetDefaultTool(&viewPart);
        viewPart.window = window;
    }
    OnAttached(ws);
}

// Registering a name again replaces its factory, and an empty factory removes the entry.
void RegisterWorkSpaceFilter(const QString& typeName, WorkSpaceFilterFactory factory)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    if (factory)
        Registry()[typeName] = std::move(factory);
    else
        Registry().erase(typeName);
}

// Builds, initialises and optionally loads a filter, returning null on failure. An unknown type is
// just logged at debug level, while a refused smart object or a failed Init goes through Report.
// `ws` may be null; then no layer is examined and Init receives null.
WorkSpaceFilter::ptr_t CreateFilter(WorkSpace* ws, const QString& typeName, const SettingsGroupRO* params, int replay,
                                    QString* error)
{
    const QByteArray name = typeName.toLatin1();
    if (name.isEmpty())
        return WorkSpaceFilter::ptr_t();
    WorkSpaceFilterFactory factory;
    {
        // The factory is copied out under the lock and called after it is released. std::mutex is
        // not recursive, so a factory that registers or creates another filter would otherwise
        // deadlock.
        std::lock_guard<std::mutex> lock(RegistryMutex());
        auto it = Registry().find(typeName);
        if (it != Registry().end())
            factory = it->second;
    }
    WorkSpaceFilter* made = factory ? factory() : nullptr;
    if (!made) {
        qCDebug(lcDoc, "CreateFilter, Error create effect: %s\n", name.constData());
        return WorkSpaceFilter::ptr_t();
    }
    WorkSpaceFilter::ptr_t filter(made);
    filter->SetReplay(replay);

    SmartObjectLayer* marked = nullptr;
    const DocumentData::ptr_t doc = ws ? ws->Document() : DocumentData::ptr_t();
    if (doc) {
        const uint32_t id = SingleActiveId(ws->Active());
        Layer* layer = id ? doc->FindLayer(id).get() : nullptr;
        // Applies when a single smart object is active. A filter carrying the "NoSmartFilter"
        // class info skips the block and goes straight to Init; any other must accept smart
        // objects or creation ends here.
        if (layer && layer->LayerType() == 8 && !filter->RefusesSmartFilter()) {
            if (!filter->AcceptsSmartObjects()) {
                Report(filter.get(),
                       QCoreApplication::translate("Document", "This filter does not work on the smart object."),
                       error);
                return WorkSpaceFilter::ptr_t();
            }
            marked = static_cast<SmartObjectLayer*>(layer);
            // The layer counts as raster just for the duration of Init, and the property tells the
            // filter which layer that is.
            marked->SetTreatedAsRaster(true);
            filter->setProperty("SO2RasterId", int(id));
        }
    }
    const QString failure = filter->Init(ws);
    // Undone before the failure test, so a failing Init does not leave the layer marked. Setting
    // an invalid QVariant removes the dynamic property.
    if (marked) {
        marked->SetTreatedAsRaster(false);
        filter->setProperty("SO2RasterId", QVariant());
    }
    if (!failure.isEmpty()) {
        Report(filter.get(), failure, error);
        return WorkSpaceFilter::ptr_t();
    }
    // Parameters are loaded after Init has succeeded, from the subgroup named by the filter's
    // SettingsName.
    if (params) {
        const SettingsGroupRO group(*params, filter->SettingsName());
        filter->LoadParams(group, filter->AcceptsSmartObjects() && filter->Replay());
    }
    return filter;
}

// ---- switching ------------------------------------------------------------------------------

void WorkSpace::SetTool(const WorkSpaceTool::ptr_t& newTool)
{
    qCDebug(lcDoc) << "SetTool( old:" << static_cast<QObject*>(tool.get())
                   << ", new:" << static_cast<QObject*>(newTool.get());
    if (newTool.get() == tool.get())
        return;
    // SetTool and SetFilter can call each other and themselves. The flag marks the outermost call,
    // which alone refreshes the path overlay; nested calls restore the value they found.
    const bool saved = switching;
    const bool outermost = !switching;
    switching = true;
    // The old tool is released from window and workspace before it is replaced, because the
    // assignment below may drop the last reference to it.
    if (tool && tool->ViewPart().workspace) {
        WorkSpaceViewPart& part = tool->ViewPart();
        if (part.window) {
            part.window->SetActiveTool(nullptr);
            part.window = nullptr;
        }
        part.workspace = nullptr;
    }
    const WorkSpaceTool::ptr_t keep = newTool; // newTool may be a reference into another workspace
    tool = keep;
    bool updated = false;
    // A tool serves one workspace at a time, so the one it is bound to gives it up first. That
    // nested call clears the tool's window and workspace pointers.
    if (tool && tool->ViewPart().workspace.data() != this) {
        WorkSpaceViewPart& part = tool->ViewPart();
        if (WorkSpace* other = part.workspace.data())
            other->SetTool(WorkSpaceTool::ptr_t());
        if (outermost) {
            // Must follow the assignment of `tool`, because ActiveOverlayPaths asks the current
            // tool whether a layer's path is shown.
            UpdatePathOverlay(true);
            updated = true;
        }
        // Still true only if the other workspace did not hold this tool, so its SetTool call left
        // the binding in place; the window is then released here.
        if (part.workspace && part.workspace.data() != this && part.window) {
            part.window->SetActiveTool(nullptr);
            part.window = nullptr;
        }
        part.workspace = this;
        if (boundView) {
            // As in AttachView, the companion is made ready before the window sees the view part.
            if (!part.CompanionReady())
                part.MakeCompanionReady();
            boundView->SetActiveTool(&part);
            part.window = boundView;
        }
    }
    if (outermost && !updated)
        UpdatePathOverlay(true);
    switching = saved;
}

void WorkSpace::SetFilter(const WorkSpaceFilter::ptr_t& newFilter)
{
    qCDebug(lcDoc) << "SetFilter( old:" << static_cast<QObject*>(filter.get())
                   << ", new:" << static_cast<QObject*>(newFilter.get());
    if (newFilter.get() == filter.get())
        return;
    filterState.exchange(0);
    const bool saved = switching;
    const bool outermost = !switching;
    switching = true;
    // Releases the old filter with the same steps as AttachView, but leaves the new one to
    // AttachView at the end.
    if (filter && filter->ViewPart().workspace) {
        WorkSpaceViewPart& part = filter->ViewPart();
        if (part.window) {
            part.window->RemoveTools();
            part.ActivateCompanion(false);
            part.window = nullptr;
        }
        part.workspace = nullptr;
    }
    // Any change of filter, including to null, also drops the current tool. `switching` is already
    // set, so this nested call does not refresh the overlay.
    if (tool)
        SetTool(WorkSpaceTool::ptr_t());
    const WorkSpaceFilter::ptr_t keep = newFilter;
    filter = keep;
    if (filter && filter->ViewPart().workspace.data() != this) {
        if (WorkSpace* other = filter->ViewPart().workspace.data())
            other->SetFilter(WorkSpaceFilter::ptr_t());
        if (outermost) {
            const uint32_t id = SingleActiveId(activeLayers);
            Layer* layer = (id && document) ? document->FindLayer(id).get() : nullptr;
            // Marks the single active smart object as raster while the new filter is being
            // attached. Unlike in CreateFilter, this function does not undo the mark.
            if (layer && layer->LayerType() == 8 && !filter->RefusesSmartFilter()) {
                static_cast<SmartObjectLayer*>(layer)->SetTreatedAsRaster(true);
                filter->setProperty("SO2RasterId", int(id));
                // Re-editing a smart filter starts from the stack below it.
                if (sofCache && activeLayers.subKind == 2 && !activeLayers.subSelection.empty() &&
                    !filter->property("SOF_EditId").toString().isEmpty())
                    RefreshSmartFilters(sofCache.get(), int(activeLayers.subSelection.back()) - 1);
            }
            UpdatePathOverlay(true);
        }
        // Runs after the layer is marked, so OnAttached already finds the mark and the SO2RasterId
        // property.
        filter->AttachView(this);
    }
    switching = saved;
}

// ---- flags ---------------------------------------------------------------------------------

int CountFlaggedLayers(const DocumentData* doc, const std::vector<uint32_t>& ids)
{
    // The result is a bit mask, not a count: 1 means some layer has state bit 0 clear, 2 means
    // some layer has it set. States 1 and 0 together give 3; unknown ids are skipped, and no
    // layers give 0.
    if (!doc)
        return 0;
    int result = 0;
    for (uint32_t id : ids) {
        const auto& layer = doc->FindLayer(id);
        if (!layer)
            continue;
        result |= (layer->State() & 1) ? 2 : 1;
    }
    return result;
}

namespace UserCommands {

namespace {

// Counts over every smart object of the tree that is not locked.
class sFnFindSO : public LayerVisitor
{
public:
    // Holds references to the document and the id list, so both must outlive the walk; SO_Flags
    // keeps all three on its stack.
    sFnFindSO(const DocumentData& d, const std::vector<uint32_t>& a) : LayerVisitor(true, true), doc(d), active(a) {}

    void VisitSmartObjectLayer(SmartObjectLayer* so) override
    {
        if (!so || (doc.CalcTotalLocks(so->Id()) & kLockAll))
            return;
        const bool isActive = std::find(active.begin(), active.end(), so->Id()) != active.end();
        if (!so->filters.empty()) {
            ++withFilters;
            activeWithFilters += isActive ? 1 : 0;
        } else {
            ++withoutFilters;
            activeWithoutFilters += isActive ? 1 : 0;
        }
        // The link counts cover the whole tree, active or not. An object with an empty link path
        // has no link to check and is left out.
        if (!so->linkPath.isEmpty()) {
            const int status = SmartObjectLayer::LinkStatus(so->linkPath, so->linkSize, so->linkTime);
            if (status == 2)
                ++linkChanged;
            else if (status == 1)
                ++linkMissing;
        }
    }

    const DocumentData& doc;
    const std::vector<uint32_t>& active;
    int withFilters = 0, activeWithFilters = 0;
    int withoutFilters = 0, activeWithoutFilters = 0;
    int linkChanged = 0, linkMissing = 0;
};

} // namespace

// Combines bits from the active layers and from the whole tree. Example: one unlocked, unlinked
// smart object without filters, active with target and subKind 0 and no broken link elsewhere,
// gives 2, then 0x18, 0x100 and 0x280, in total 0x39a.
uint32_t SO_Flags(const WorkSpace* ws, const ActiveLayers& activeIn)
{
    if (!ws || !ws->Document())
        return 0;
    const DocumentData& doc = *ws->Document();
    // Works on a copy, because NormalizeActiveLayers takes the selection by reference and the
    // caller's is const.
    ActiveLayers active = activeIn;
    doc.NormalizeActiveLayers(active, 0, true);
    if (active.ids.empty())
        return 0;
    const uint32_t single = SingleActiveId(active);
    Layer* layer = single ? doc.FindLayer(single).get() : nullptr;
    auto locked = [&](uint32_t id) { return (doc.CalcTotalLocks(id) & kLockAll) != 0; };
    uint32_t flags = 0;
    if (active.target == 0 && active.subKind == 0) {
        if (layer && !locked(single)) {
            flags = 2;
        } else {
            // Reached for several layers, for a single locked one or for one that was not found.
            // One locked layer is enough to withhold the bit from the whole selection.
            bool anyLocked = false;
            for (uint32_t id : active.ids)
                anyLocked = anyLocked || locked(id);
            flags = anyLocked ? 0 : 2;
        }
    }
    if (layer && layer->LayerType() == 8) {
        const auto* so = static_cast<const SmartObjectLayer*>(layer);
        const bool hasFilters = !so->filters.empty();
        // Bit 1 of the mask would mean the layer's state bit 0 is clear, so 4 is given to a layer
        // with filters whose state bit is set.
        if (hasFilters && !(CountFlaggedLayers(&doc, active.ids) & 1) && active.target == 0)
            flags |= 4;
        if (!locked(single))
            flags |= 0x18;
        if (hasFilters)
            flags |= 0x20;
    }
    sFnFindSO walk(doc, active.ids);
    if (doc.Root())
        doc.Root()->Accept(walk);
    // 0x240 shares the 0x200 bit with 0x280 below, so that bit alone does not tell whether the
    // active object has filters; 0x40 and 0x80 do.
    if (walk.activeWithFilters > 0)
        flags |= 0x240;
    if (walk.withoutFilters > 0)
        flags |= 0x100;
    if (walk.activeWithoutFilters != 0 && walk.activeWithoutFilters != walk.linkMissing)
        flags |= 0x280;
    if (walk.linkChanged > 0)
        flags |= 0x400;
    return flags;
}

} // namespace UserCommands

} // namespace Zorpa::Document
