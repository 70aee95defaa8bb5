// The guide tool a workspace owns, seen from the workspace.
//
// The tool itself is a view tool and lives with the image view; the
// workspace only creates it, hands it a back pointer, tells it the window it
// is bound to and offers its actions and its guide-lines dialog to menus. The
// view library installs the factory (SetWorkSpaceGuideToolFactory); without
// one a workspace has no guide tool, and the guide operations that need a
// window do nothing.
#pragma once

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace Zorpa::Document {

class WorkSpace;

class WorkSpaceGuideTool
{
public:
    enum ActionKind {
        ActionDialog, // "Guidelines Dialog..."
        ActionDelete, // "Guideline Delete"
        ActionClears, // "Clear Guidelines"
        ActionLocks,  // "Lock Guidelines" (checkable)
    };

    virtual ~WorkSpaceGuideTool() = default;

    // The owning workspace (not owned); null detaches the tool from it.
    virtual void SetWorkSpace(WorkSpace* workspace) = 0;
    virtual WorkSpace* GetWorkSpace() const = 0;
    virtual QAction* GuideAction(ActionKind which) const = 0;
    // The image window of the bound view (null: none). The tool becomes the
    // guide tool of that window's rulers.
    virtual void SetWindow(QWidget* window) = 0;
    // Opens the guide-lines dialog below `parent` (the window's top-left
    // corner when null); an accepted change becomes one undo step.
    virtual void ShowGuidelinesPopupForm(QWidget* parent) = 0;
};

// Builds the guide tool of a new workspace; the argument is the view tool's
// ruler-form flag (workspaces pass true).
using WorkSpaceGuideToolFactory = std::function<std::unique_ptr<WorkSpaceGuideTool>(bool rulerForm)>;

void SetWorkSpaceGuideToolFactory(WorkSpaceGuideToolFactory factory);
const WorkSpaceGuideToolFactory& GetWorkSpaceGuideToolFactory();

} // namespace Zorpa::Document
