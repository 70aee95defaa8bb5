// The guide tool of a layered document's workspace.
//
// It is the rulers' guide tool of the window the workspace is bound to, so
// every guide drawn, moved or deleted there becomes one undo step of the
// workspace ("New Guidelines", "Refresh Guidelines", "Delete Guideline"),
// stored in the document. A right click on a guide (no other button, no
// Shift, Control or Alt) opens a menu of its four actions: the guide-lines
// dialog, deleting the guide under the pointer, clearing all guides and
// locking them. While the workspace is inside a transaction nothing changes
// the guides.
#pragma once

#include "dataview/GuidelinesUI.h"
#include "dataview/tools/GuideTool.h"
#include "document/WorkSpaceGuideTool.h"

#include <QPointer>

#include <functional>

class QAction;
class QMenu;

namespace Zorpa::DataView {
class ImageWindow;

// Installs the workspace guide-tool factory (every workspace built from then
// on gets a GuideToolWS).
void InstallWorkSpaceGuideTool();
} // namespace Zorpa::DataView

namespace Zorpa::Document {

class GuideToolWS : public DataView::GuideTool, public WorkSpaceGuideTool
{
    Q_OBJECT
public:
    explicit GuideToolWS(bool rulerForm);
    ~GuideToolWS() override;

    // --- the workspace's view of the tool
    void SetWorkSpace(WorkSpace* ws) override { workspace = ws; }
    WorkSpace* GetWorkSpace() const override { return workspace; }
    QAction* GuideAction(ActionKind which) const override;
    void SetWindow(QWidget* window) override;

    // True with a workspace that is not inside a transaction.
    bool CanChangeGuides() const;
    bool IsEditable() const override { return CanChangeGuides(); }
    // One undo step: the window's guides stored in the document.
    void CommitGuides(const QString& stepName) override;
    void OnMousePress(DataView::ToolEvent& e) override;

    // The window whose guides the actions work on: the bound view's window,
    // else the one the tool is attached to.
    DataView::ImageWindow* TargetWindow() const;
    DataView::GuidelinesUI& GuidelinesDialog() { return guidelinesDialog; }
    // The guide the context menu opened on (-1 when none).
    int MenuGuide() const { return menuGuide; }

    // Runs the context menu at a global position; QMenu::exec by default
    // (tests answer it without a human). Null restores the default.
    using MenuRunner = std::function<void(QMenu& menu, const QPoint& globalPos)>;
    static void SetMenuRunner(MenuRunner runner);

public slots:
    void ShowGuidelinesPopupForm(QWidget* parent) override;

private slots:
    void Retranslate();
    void on_actionDialog_triggered();
    void on_actionDelete_triggered();
    void on_actionLocks_triggered();
    void on_actionClears_triggered();
    void HideGuidelinesPopupForm(int result);

private:
    void storeWindowGuides(const QString& stepName);

    WorkSpace* workspace = nullptr;
    DataView::GuidelinesUI guidelinesDialog;
    QAction* actionDialog = nullptr;
    QAction* actionDelete = nullptr;
    QAction* actionClears = nullptr;
    QAction* actionLocks = nullptr;
    int menuGuide = -1;
    QPointer<DataView::ImageWindow> boundWindow;
};

} // namespace Zorpa::Document
