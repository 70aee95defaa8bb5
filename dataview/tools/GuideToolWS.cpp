/*
 * Carries guide edits between a window's guides model and a document workspace. Drags handled by
 * the base tool, the dialog and the delete action change the model first; each then ends in
 * storeWindowGuides, which copies the whole list into the document as one step. Clearing and
 * locking go to the workspace directly. The menu hands its guide index to the delete action
 * through menuGuide, which is set only while the menu runs.
 */
#include "dataview/tools/GuideToolWS.h"

#include "core/ZorpaApplication.h"
#include "dataview/FastViewport.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "document/WorkSpace.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

namespace Zorpa::DataView {

void InstallWorkSpaceGuideTool()
{
    Document::SetWorkSpaceGuideToolFactory([](bool rulerForm) -> std::unique_ptr<Document::WorkSpaceGuideTool> {
        return std::make_unique<Document::GuideToolWS>(rulerForm);
    });
}

} // namespace Zorpa::DataView

namespace Zorpa::Document {

using DataView::Guidelines;
using DataView::GuideList;
using DataView::ImageWindow;

namespace {

// One runner is shared by all tools and is built on first use. While it is empty, the menu runs
// itself.
GuideToolWS::MenuRunner& Runner()
{
    static GuideToolWS::MenuRunner runner;
    return runner;
}

// Keeps the order of the list, so an index means the same guide in both.
std::vector<GuideLine> ToDocumentGuides(const GuideList& list)
{
    std::vector<GuideLine> out;
    out.reserve(size_t(list.size()));
    for (const DataView::Guideline& g : list)
        out.push_back(GuideLine{g.x, g.y, g.angle});
    return out;
}

} // namespace

void GuideToolWS::SetMenuRunner(MenuRunner runner) { Runner() = std::move(runner); }

// The actions have no parent, so the destructor deletes them. All four must exist before
// Retranslate, which sets their text without a null check.
GuideToolWS::GuideToolWS(bool rulerForm) : DataView::GuideTool(rulerForm)
{
    actionDialog = new QAction(nullptr);
    actionDelete = new QAction(nullptr);
    actionClears = new QAction(nullptr);
    actionLocks = new QAction(nullptr);
    connect(actionDialog, &QAction::triggered, this, &GuideToolWS::on_actionDialog_triggered);
    connect(actionDelete, &QAction::triggered, this, &GuideToolWS::on_actionDelete_triggered);
    connect(actionClears, &QAction::triggered, this, &GuideToolWS::on_actionClears_triggered);
    connect(actionLocks, &QAction::triggered, this, &GuideToolWS::on_actionLocks_triggered);
    actionLocks->setCheckable(true);
    Retranslate();
    if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance()))
        connect(app, &ZorpaApplication::languageChanged, this, &GuideToolWS::Retranslate);
}

// Unbinds first, so the model lets go of this tool while it is still whole.
GuideToolWS::~GuideToolWS()
{
    SetWindow(nullptr);
    delete actionLocks;
    delete actionClears;
    delete actionDelete;
    delete actionDialog;
}

QAction* GuideToolWS::GuideAction(ActionKind which) const
{
    switch (which) {
    case ActionDialog: return actionDialog;
    case ActionDelete: return actionDelete;
    case ActionClears: return actionClears;
    case ActionLocks: return actionLocks;
    }
    return nullptr;
}

void GuideToolWS::SetWindow(QWidget* window)
{
    auto* w = qobject_cast<ImageWindow*>(window);
    if (w == boundWindow)
        return;
    // The old model is cleared only if it still points here; otherwise a tool set on it in the
    // meantime would be lost.
    if (Guidelines* old = Guidelines::Of(boundWindow))
        if (old->GuideToolLink() == this)
            old->SetGuideTool(nullptr);
    boundWindow = w;
    if (Guidelines* m = Guidelines::Of(w))
        m->SetGuideTool(this);
}

ImageWindow* GuideToolWS::TargetWindow() const
{
    if (workspace && workspace->View())
        if (auto* w = qobject_cast<ImageWindow*>(workspace->View()->ViewWindow()))
            return w;
    if (boundWindow)
        return boundWindow;
    return GetWindow();
}

bool GuideToolWS::CanChangeGuides() const { return workspace && !workspace->InTransaction(); }

// Copies the model as it stands, so callers must finish changing it first. Without a model or a
// workspace, or inside a transaction, nothing is stored.
void GuideToolWS::storeWindowGuides(const QString& stepName)
{
    Guidelines* m = Guidelines::Of(TargetWindow());
    if (!m || !CanChangeGuides())
        return;
    workspace->Commit(stepName, QString(), 5);
    workspace->StoreGuides(ToDocumentGuides(m->GetGuides()));
    workspace->ApplyPending();
}

void GuideToolWS::CommitGuides(const QString& stepName) { storeWindowGuides(stepName); }

void GuideToolWS::OnMousePress(DataView::ToolEvent& e)
{
    if (!viewport() || (workspace && workspace->InTransaction()))
        return;
    const Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // GuideAt is asked only for a plain right click. Every other press keeps -1 and goes to the
    // base tool, as does a right click that hits no guide.
    const int index =
        e.button == Qt::RightButton && e.buttons == Qt::RightButton && !(e.modifiers & held) ? GuideAt(e.pos) : -1;
    if (index < 0) {
        DataView::GuideTool::OnMousePress(e);
        return;
    }
    e.handled = true;
    ImageWindow* w = GetWindow();
    // setChecked emits toggled but not triggered, so refreshing the mark from the model does not
    // run the lock handler.
    if (Guidelines* m = Model())
        actionLocks->setChecked(m->IsLocked());
    // Must be set before the menu runs: triggered fires before the runner returns, and the delete
    // handler reads the index then.
    menuGuide = index;
    {
        QMenu menu(w);
        menu.addAction(actionDialog);
        menu.addAction(actionDelete);
        menu.addAction(actionClears);
        menu.addAction(actionLocks);
        const QPoint at = QCursor::pos();
        if (Runner())
            Runner()(menu, at);
        else
            menu.exec(at);
    }
    menuGuide = -1;
}

void GuideToolWS::Retranslate()
{
    // The macros only mark the strings for extraction; the lookup happens in the loop below, so
    // each language change translates again from the source text.
    struct Text
    {
        QAction* action;
        const char* text;
        const char* hint;
    };
    const Text texts[] = {
        {actionDialog, QT_TRANSLATE_NOOP("WorkSpace", "Guidelines Dialog..."),
         QT_TRANSLATE_NOOP("WorkSpace", "GuidelinesDlg_HINT")},
        {actionDelete, QT_TRANSLATE_NOOP("WorkSpace", "Guideline Delete"),
         QT_TRANSLATE_NOOP("WorkSpace", "GuidelineDelete_HINT")},
        {actionLocks, QT_TRANSLATE_NOOP("WorkSpace", "Lock Guidelines"),
         QT_TRANSLATE_NOOP("WorkSpace", "LockGuidelines_HINT")},
        {actionClears, QT_TRANSLATE_NOOP("WorkSpace", "Clear Guidelines"),
         QT_TRANSLATE_NOOP("WorkSpace", "ClearGuidelines_HINT")},
    };
    for (const Text& t : texts) {
        t.action->setText(QCoreApplication::translate("WorkSpace", t.text));
        t.action->setStatusTip(QCoreApplication::translate("WorkSpace", t.hint));
    }
}

void GuideToolWS::on_actionDialog_triggered()
{
    ImageWindow* w = TargetWindow();
    Guidelines* m = Guidelines::Of(w);
    if (!m)
        return;
    // The dialog is opened many times but must be connected once, or one closing would store
    // several steps.
    connect(&guidelinesDialog, &DataView::GuidelinesUI::hide, this, &GuideToolWS::HideGuidelinesPopupForm,
            Qt::UniqueConnection);
    guidelinesDialog.Popup(w, QCursor::pos(), m);
}

void GuideToolWS::ShowGuidelinesPopupForm(QWidget* parent)
{
    Guidelines* m = Guidelines::Of(TargetWindow());
    if (!m)
        return;
    connect(&guidelinesDialog, &DataView::GuidelinesUI::hide, this, &GuideToolWS::HideGuidelinesPopupForm,
            Qt::UniqueConnection);
    guidelinesDialog.PopupAt(parent, m);
}

// Only result 1 with a step name stores the guides; any other closing leaves the document as it
// was.
void GuideToolWS::HideGuidelinesPopupForm(int result)
{
    const QString step = guidelinesDialog.StepName();
    if (result == 1 && !step.isEmpty())
        storeWindowGuides(step);
}

void GuideToolWS::on_actionDelete_triggered()
{
    ImageWindow* w = TargetWindow();
    Guidelines* m = Guidelines::Of(w);
    if (!m || !CanChangeGuides() || !m->CheckLocked(w))
        return;
    GuideList& list = m->GetGuides();
    if (menuGuide < 0 || menuGuide >= list.size())
        return;
    // The index is dropped with the guide, since the next guide has now moved into its place. The
    // store comes last because it copies the shortened list.
    list.removeAt(menuGuide);
    menuGuide = -1;
    m->Reset(true);
    storeWindowGuides(QStringLiteral("Delete Guideline"));
}

void GuideToolWS::on_actionClears_triggered()
{
    ImageWindow* w = TargetWindow();
    Guidelines* m = Guidelines::Of(w);
    if (!m || !workspace || !workspace->View() || workspace->InTransaction() || !m->CheckLocked(w))
        return;
    workspace->ClearGuides();
}

// QAction flips its check state before it emits triggered, so isChecked already gives the new
// state. On a direct call sender is null and nothing happens.
void GuideToolWS::on_actionLocks_triggered()
{
    Guidelines* m = Guidelines::Of(TargetWindow());
    auto* action = qobject_cast<QAction*>(sender());
    if (!m || !workspace || !action)
        return;
    const bool on = action->isChecked();
    workspace->SetGuidesLocked(on);
    m->SetLocked(on);
}

} // namespace Zorpa::Document
