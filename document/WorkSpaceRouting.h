// Tools and filters of a workspace.
//
// A workspace has at most one active tool (WorkSpaceTool: edits the document
// through the view) and one active filter (WorkSpaceFilter: computes a new
// state of the document or of a smart-object layer). Each owns a view part
// that the workspace installs into its bound image window. A tool or filter
// is active in one workspace at a time: activating it elsewhere first
// deactivates it where it was. The program defines no concrete tool or
// filter; they plug in through these interfaces, and filters are created by
// type name from the registry below (RegisterWorkSpaceFilter), which is the
// only source CreateFilter builds from.
#pragma once

#include "datastorage/RefCounted.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace Zorpa {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Zorpa

namespace Zorpa::Document {

class WorkSpace;
class WorkSpaceView;
class DocumentData;
struct ActiveLayers;

// The part of a tool or filter that lives in an image window: the window it
// is installed in, the workspace it serves, and a companion object that the
// workspace activates, asks whether it is ready and makes ready.
class WorkSpaceViewPart
{
public:
    virtual ~WorkSpaceViewPart() = default;

    WorkSpaceView* window = nullptr;
    QPointer<WorkSpace> workspace;

    virtual bool CompanionReady() const { return companionReady; }
    virtual void MakeCompanionReady() { companionReady = true; }
    virtual void ActivateCompanion(bool on) { companionActive = on; }
    bool CompanionActive() const { return companionActive; }

private:
    bool companionReady = false;
    bool companionActive = false;
};

class WorkSpaceTool : public QObject, public RefCounted<MultiThreadedLocks>
{
    Q_OBJECT
public:
    using ptr_t = SharedPtr<WorkSpaceTool, NeverClone<WorkSpaceTool>>;

    WorkSpaceTool() = default;
    ~WorkSpaceTool() override;

    virtual void WriteParams(SettingsGroupRW& params) const;
    // Non-zero: the tool wants the size of the window's base image.
    virtual uint32_t NeedsBaseImage() const { return 0; }
    virtual bool ShowsPathOutline() const { return false; }
    virtual int ChangeMask() const { return 0; }
    virtual void OnWorkSpaceChanges(unsigned changes) { (void)changes; }
    virtual void SetBaseImageSize(const QSize& size) { (void)size; }

    WorkSpaceViewPart& ViewPart() { return viewPart; }
    const WorkSpaceViewPart& ViewPart() const { return viewPart; }
    WorkSpaceView* Window() const { return viewPart.window; }
    void SetCommandOutput(bool on) { commandOutput = on; }

signals:
    void MenuActionStateChanged(int);
    void ShowPanelParameters(bool show);
    void WriteCommand(const char* tag, Zorpa::Document::WorkSpace* WS, Zorpa::SettingsGroupRO* params = nullptr);

public slots:
    // Applies the parameters of a command to the tool.
    virtual void RunCommand(Zorpa::SettingsGroupRO* params);
    // Announces a command with the tool's current parameters: the group
    // lives only during the emission.
    void SendCommand(const char* tag, Zorpa::Document::WorkSpace* WS);

private:
    WorkSpaceViewPart viewPart;
    bool commandOutput = false;
};

class WorkSpaceFilter : public QObject, public RefCounted<MultiThreadedLocks>
{
    Q_OBJECT
public:
    using ptr_t = SharedPtr<WorkSpaceFilter, NeverClone<WorkSpaceFilter>>;

    WorkSpaceFilter() = default;
    ~WorkSpaceFilter() override;

    virtual QString TypeName() const = 0;
    virtual QString SettingsName() const { return TypeName(); }
    virtual QString DisplayName() const { return TypeName(); }
    // Empty on success, else the text shown to the user.
    virtual QString Init(WorkSpace* ws)
    {
        (void)ws;
        return QString();
    }
    virtual bool SaveParams(SettingsGroupRW& params, bool all) const;
    virtual bool LoadParams(const SettingsGroupRO& params, bool replay);
    virtual void OnWorkSpaceChanges(unsigned changes) { (void)changes; }
    virtual bool ShowsPathOutline() const { return false; }
    virtual bool AcceptsSmartObjects() const { return true; }
    virtual void SetBaseImageSize(const QSize& size) { (void)size; }
    // The filter now serves ws (called by AttachView): a filter starts its
    // work here and ends it with a change carrying 0x8000 or 0x80000 (or by
    // EmitRemove_NIG_Filter), which sets the workspace's filter state.
    virtual void OnAttached(WorkSpace* ws) { (void)ws; }

    WorkSpaceViewPart& ViewPart() { return viewPart; }
    const WorkSpaceViewPart& ViewPart() const { return viewPart; }
    WorkSpaceView* Window() const { return viewPart.window; }
    bool Replay() const { return replay; }
    void SetReplay(int value) { replay = (value & 0xFF) != 0; }
    // Serves the workspace (none: serves nobody), installed as the default
    // tool of its window.
    void AttachView(WorkSpace* ws);

    // Class info "NoSmartFilter" declared by the filter's class.
    bool RefusesSmartFilter() const;

signals:
    void ChangedName();
    void MenuActionStateChanged(int);
    void ChangedAddonsUI();

private:
    WorkSpaceViewPart viewPart;
    bool replay = false;
};

// The registry of creatable filters, keyed by type name. Registering a name
// again replaces its factory; a null factory removes it.
using WorkSpaceFilterFactory = std::function<WorkSpaceFilter*()>;
void RegisterWorkSpaceFilter(const QString& typeName, WorkSpaceFilterFactory factory);

// A new filter of a registered type, initialised for the workspace, or null
// (after a debug line for an unknown name; silently for an empty one). A
// filter that refuses smart objects while one is the active layer, or whose
// Init fails, is reported into `error` when given, else in a message box.
WorkSpaceFilter::ptr_t CreateFilter(WorkSpace* ws, const QString& typeName, const SettingsGroupRO* params, int replay,
                                    QString* error);

// Bit 1 some listed layer is hidden, bit 2 some is visible.
int CountFlaggedLayers(const DocumentData* doc, const std::vector<uint32_t>& ids);

namespace UserCommands {

// Which smart-object commands apply to the active layers.
enum fSO_Flags : uint32_t {
    kSO_Unlocked = 0x2,
    kSO_FiltersVisible = 0x4,
    kSO_Editable = 0x18,
    kSO_HasFilters = 0x20,
    kSO_ActiveWithFilters = 0x240,
    kSO_SomeWithoutFilters = 0x100,
    kSO_ActiveWithoutFilters = 0x280,
    kSO_LinkChanged = 0x400,
};
uint32_t SO_Flags(const WorkSpace* ws, const ActiveLayers& active);

} // namespace UserCommands

} // namespace Zorpa::Document
