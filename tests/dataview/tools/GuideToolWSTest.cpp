// The workspace's guide tool on an image window bound to a workspace: every
// guide change is one undo step stored in the document, the right-click menu
// and its four actions, the lock, the dialog and the action texts.
#include "ToolWindow.h"

#include "dataview/Guidelines.h"
#include "dataview/WorkSpaceWindow.h"
#include "dataview/GuidelinesUI.h"
#include "dataview/tools/GuideToolWS.h"
#include "document/MetaData.h"
#include "document/WorkSpace.h"
#include "document/compose/ComposeTestUtil.h"
#include "gui/PopupDialog.h"
#include "common/ViewToolInput.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <thread>

// Checks that guide edits made through a workspace's guide tool keep the document's stored text,
// the window's guides and the undo tree in step. Most tests use a fixture that installs the tool
// factory, builds a workspace, binds it to an image window through a small view adapter and loads
// one document. They then send pointer input, trigger actions or hand the tool guides to commit,
// and compare guide texts and step counts. The factory and the menu runner are shared by the whole
// process, so a factory must be installed before a workspace is built and both are reset
// afterwards.
static void LoadTranslationResources() { Q_INIT_RESOURCE(zorpa_translate); }

using namespace Zorpa;
using namespace Zorpa::DataView;
using DocGuide = Zorpa::Document::GuideLine;
using Zorpa::Document::GuideToolWS;
using Zorpa::Document::WorkSpace;
using Zorpa::Document::WorkSpaceGuideTool;

namespace {

// Angle 0 is a horizontal guide through y and 90 a vertical one through x: G(100, 50, 0) is hit at
// (150, 50), G(200, 100, 90) at (200, 150).
Guideline G(double x, double y, float a)
{
    Guideline g;
    g.x = x;
    g.y = y;
    g.angle = a;
    return g;
}

// The window side of a workspace binding: guides in and out of the
// window's guides model.
class GuidesBinding : public Zorpa::Document::WorkSpaceView
{
public:
    explicit GuidesBinding(ImageWindow* w) : window(w) {}
    Guidelines* Model() const { return Guidelines::Of(window); }
    void SetGuidesResolution(double x, double y) override { Model()->SetResolution(GuidePoint(x, y)); }
    QPointF GuidesResolution() const override
    {
        const GuidePoint r = Model()->GetResolution();
        return QPointF(r.x, r.y);
    }
    void ClearGuideDecorations() override { Model()->SetGuides({}); }
    // Keeps the order of the guides, as Guides() does on the way back, because the tests compare
    // whole lists as text.
    void SetGuides(const std::vector<DocGuide>& guides) override
    {
        GuideList list;
        for (const DocGuide& g : guides)
            list.append(G(g.x, g.y, g.angle));
        Model()->SetGuides(list);
    }
    std::vector<DocGuide> Guides() const override
    {
        std::vector<DocGuide> out;
        for (const Guideline& g : Model()->GetGuides())
            out.push_back({g.x, g.y, g.angle});
        return out;
    }
    bool GuidesLocked() const override { return Model()->IsLocked(); }
    void SetGuidesLocked(bool on) override { Model()->SetLocked(on); }
    QWidget* ViewWindow() const override { return window; }

    // Not owned. The window must outlive the binding, which holds in the fixture because the
    // window is declared first.
    ImageWindow* window;
};

// Closes every message box that opens and keeps its text.
struct MessageCatcher
{
    QStringList texts;
    QTimer timer;
    MessageCatcher()
    {
        timer.setInterval(5);
        // A modal box runs an event loop of its own and would hold up the test until someone
        // answered it. The timer also fires inside that loop, notes the text and ends the box.
        // With no modal widget open the cast gives null and the tick does nothing.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        timer.start();
    }
};

struct Fixture
{
    ToolTest::ToolWindow w{300, 200};
    GuidesBinding binding{w.window.get()};
    std::unique_ptr<WorkSpace> ws;
    GuideToolWS* tool = nullptr;

    Fixture()
    {
        // Must come before the workspace is built: a workspace made without the factory has no
        // guide tool, and `tool` would stay null.
        InstallWorkSpaceGuideTool();
        ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
        tool = dynamic_cast<GuideToolWS*>(ws->GetGuideTool());
        ws->BindView(&binding);
        ws->SetDocuments({{ComposeTest::NewDocument(300, 200), QStringLiteral("doc")}}, -1, QStringLiteral("doc"),
                         false);
        Model()->SetGuideLinesEnabled(true);
        Model()->SetGuidesShown(true);
    }
    ~Fixture()
    {
        // The runner refers to locals of a finished RightClick call, so it is dropped first. The
        // window then releases the tool before the workspace that supplied it is destroyed, while
        // window and binding still exist. The factory goes last, so that no later test inherits
        // it.
        GuideToolWS::SetMenuRunner(nullptr);
        w.window->SetTool(nullptr);
        ws.reset();
        Zorpa::Document::SetWorkSpaceGuideToolFactory(nullptr);
    }
    Guidelines* Model() const { return Guidelines::Of(w.window.get()); }
    QString Stored() const
    {
        const auto& section = ws->Document()->GetMetaSection("/ZORPA");
        // A missing section reads as an empty string, which is also the text of an empty guide
        // list, so Stored() and Shown() agree when there are no guides.
        return section ? section->GetValue("Guidelines").toString() : QString();
    }
    QString Shown() const { return WorkSpace::GuidesToText(binding.Guides()); }
    // The state a change must keep together: the document's text and the
    // window's list.
    QByteArray Hash() const
    {
        // The separator keeps the two halves apart: text only in the document and the same text
        // only in the window give different hashes.
        return QCryptographicHash::hash((Stored() + QLatin1Char('|') + Shown()).toUtf8(), QCryptographicHash::Sha1)
            .toHex();
    }
    int Steps() const { return ws->UndoTree().Count(); }
    QString LastStep() const { return ws->UndoTree().StepAt(ws->UndoTree().Position()).name; }
    // Through the guide tool, in the ways a user changes guides.
    void SetThroughTool(const GuideList& guides, const QString& step)
    {
        // The window's list has to change first, because the commit takes the guides from there
        // and writes them to the document as one named step.
        Model()->SetGuides(guides);
        tool->CommitGuides(step);
    }
    // A drag out of the vertical ruler from image x0 to image x1.
    void RulerDrag(double x0, double x1)
    {
        // A value of 1 makes the new guide vertical, 0 horizontal. It must be set before the press
        // that creates the guide.
        Model()->SetNewGuideVertical(1);
        w.window->BeginTemporaryTool(tool);
        ViewToolInput::Press(*tool, w.View(x0, 60), Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
        ViewToolInput::Move(*tool, w.View(x1, 60), Qt::LeftButton, Qt::NoModifier);
        ViewToolInput::Release(*tool, w.View(x1, 60), Qt::NoButton, Qt::NoModifier, Qt::LeftButton);
    }
    // A right click at an image point: the actions the menu offered (with
    // the Locks checked state), then the named one (if any) is chosen.
    QStringList RightClick(double x, double y, QAction* choose, Qt::KeyboardModifiers mods = Qt::NoModifier,
                           bool* handled = nullptr, bool* locksChecked = nullptr)
    {
        QStringList offered;
        // The runner stands in for showing the menu and is called from within the press below. It
        // captures this call's locals by reference, so it is good for this call only and every
        // call sets a new one.
        GuideToolWS::SetMenuRunner([&](QMenu& menu, const QPoint&) {
            for (QAction* a : menu.actions())
                offered << a->text();
            // Read before the chosen action is triggered, since choosing Locks flips the state.
            if (locksChecked)
                *locksChecked = tool->GuideAction(WorkSpaceGuideTool::ActionLocks)->isChecked();
            // The choice has to be made while the menu is still open: the tool forgets the guide
            // under the pointer when the menu closes, and Delete would then find nothing to
            // remove.
            if (choose)
                choose->trigger();
        });
        bool h = false;
        w.window->SetTool(tool);
        h = ViewToolInput::Press(*tool, w.View(x, y), Qt::RightButton, mods, Qt::RightButton);
        if (handled)
            *handled = h;
        // An empty list means that no menu was opened.
        return offered;
    }
    QAction* Action(WorkSpaceGuideTool::ActionKind k) const { return tool->GuideAction(k); }
};

TEST(GuideToolWS, BuiltWithTheWorkSpaceAndItsActions)
{
    Fixture f;
    ASSERT_TRUE(f.tool);
    EXPECT_EQ(f.tool->GetWorkSpace(), f.ws.get());
    EXPECT_TRUE(f.tool->IsRulerForm());
    // Bound: the window's rulers use the workspace's tool.
    EXPECT_EQ(f.Model()->GuideToolLink(), f.tool);
    // The link records which tool is bound, while GetGuideTool() is what a ruler drag is given.
    // The second can be null although a tool is bound, as the transaction test shows.
    EXPECT_EQ(f.Model()->GetGuideTool(), f.tool);
    struct Case
    {
        WorkSpaceGuideTool::ActionKind kind;
        const char* text;
        const char* hint;
        bool checkable;
    };
    const Case cases[] = {
        {WorkSpaceGuideTool::ActionDialog, "Guidelines Dialog...", "GuidelinesDlg_HINT", false},
        {WorkSpaceGuideTool::ActionDelete, "Guideline Delete", "GuidelineDelete_HINT", false},
        {WorkSpaceGuideTool::ActionClears, "Clear Guidelines", "ClearGuidelines_HINT", false},
        {WorkSpaceGuideTool::ActionLocks, "Lock Guidelines", "LockGuidelines_HINT", true},
    };
    for (const Case& c : cases) {
        QAction* a = f.Action(c.kind);
        ASSERT_TRUE(a) << c.text;
        EXPECT_EQ(a->text(), QString::fromLatin1(c.text));
        // With no translator installed, translate() returns the key itself, so the tip is expected
        // to equal its hint key here.
        EXPECT_EQ(a->statusTip(), QCoreApplication::translate("WorkSpace", c.hint));
        EXPECT_FALSE(a->statusTip().isEmpty());
        EXPECT_EQ(a->isCheckable(), c.checkable) << c.text;
    }
    // Unbinding hands the rulers back to the window's own tool.
    f.ws->BindView(nullptr);
    EXPECT_EQ(f.Model()->GuideToolLink(), nullptr);
    f.ws->BindView(&f.binding);
    EXPECT_EQ(f.Model()->GuideToolLink(), f.tool);
}

TEST(GuideToolWS, WithoutTheFactoryAWorkSpaceHasNoGuideTool)
{
    // Cleared explicitly, so the result doesn't depend on which test ran before. The fixture can't
    // be used because it installs the factory.
    Zorpa::Document::SetWorkSpaceGuideToolFactory(nullptr);
    // The window outlives the workspace bound to it.
    ToolTest::ToolWindow w(50, 50);
    GuidesBinding b(w.window.get());
    WorkSpace ws(int(QThread::NormalPriority), false);
    EXPECT_EQ(ws.GetGuideTool(), nullptr);
    ws.BindView(&b); // nothing to tell
    EXPECT_EQ(Guidelines::Of(w.window.get())->GuideToolLink(), nullptr);
    ws.BindView(nullptr);
}

TEST(GuideToolWS, EveryChangeIsOneUndoStepAndUndoRestoresIt)
{
    Fixture f;
    // hashes[i] is the state after i steps and names[i - 1] the step that led to it, so there is
    // always one more hash than names.
    std::vector<QByteArray> hashes{f.Hash()};
    std::vector<QString> names;
    const int start = f.Steps();

    // A drag out of the ruler.
    f.RulerDrag(40, 120);
    ASSERT_EQ(f.Model()->GetGuides().size(), 1);
    // The 120 is where the drag ended. The 100 is half the picture's height and not the pointer's
    // y of 60.
    EXPECT_EQ(f.Stored(), QStringLiteral("120:100:90;"));
    names.push_back(QStringLiteral("New Guidelines"));
    hashes.push_back(f.Hash());
    // Changes the guide tool hands over with its step names.
    f.SetThroughTool({G(120, 100, 90), G(150, 30.25, 0)}, QStringLiteral("New Guidelines"));
    names.push_back(QStringLiteral("New Guidelines"));
    hashes.push_back(f.Hash());
    f.SetThroughTool({G(120, 100, 90), G(150, 44, 30)}, QStringLiteral("Refresh Guidelines"));
    names.push_back(QStringLiteral("Refresh Guidelines"));
    hashes.push_back(f.Hash());
    // Delete through the menu.
    f.RightClick(120, 10, f.Action(WorkSpaceGuideTool::ActionDelete));
    names.push_back(QStringLiteral("Delete Guideline"));
    hashes.push_back(f.Hash());
    EXPECT_EQ(f.Stored(), WorkSpace::GuidesToText({{150, 44, 30}}));
    // Clear.
    f.Action(WorkSpaceGuideTool::ActionClears)->trigger();
    names.push_back(QStringLiteral("Clear Guidelines"));
    hashes.push_back(f.Hash());
    EXPECT_TRUE(f.Model()->GetGuides().isEmpty());
    EXPECT_FALSE(f.ws->HasGuides());

    ASSERT_EQ(f.Steps(), start + int(names.size()));
    for (size_t i = 1; i < hashes.size(); ++i) {
        // Only neighbouring states must differ. The first and the last are both without guides and
        // have the same hash.
        EXPECT_NE(hashes[i], hashes[i - 1]) << i;
        // Counts back from the current step: with five names, i = 1 looks at Position() - 4, the
        // ruler drag, and i = 5 at the current step, the clear.
        EXPECT_EQ(f.ws->UndoTree().StepAt(f.ws->UndoTree().Position() - int(names.size() - i)).name, names[i - 1]);
    }
    // Every stored state is the window's state too.
    for (size_t i = hashes.size() - 1; i > 0; --i) {
        // The hashes are compared only with ones recorded earlier, which would also match if
        // document and window had disagreed from the start. This check rules that out.
        EXPECT_EQ(f.Stored(), f.Shown());
        ASSERT_TRUE(f.ws->Undo());
        EXPECT_EQ(f.Hash(), hashes[i - 1]) << "undo to " << i - 1;
    }
    // Starts from the state without guides that the undo loop ended in, and walks the same hashes
    // forwards.
    for (size_t i = 1; i < hashes.size(); ++i) {
        ASSERT_TRUE(f.ws->Redo());
        EXPECT_EQ(f.Hash(), hashes[i]) << "redo to " << i;
    }
}

TEST(GuideToolWS, NothingChangesInsideATransaction)
{
    Fixture f;
    f.SetThroughTool({G(100, 50, 0)}, QStringLiteral("New Guidelines"));
    const QString stored = f.Stored();
    const int steps = f.Steps();
    // Opens a transaction that lasts until ApplyPending() below. In between the tool must refuse
    // every guide change, whichever way it is asked.
    f.ws->Commit(QStringLiteral("Other"), QString(), 5);
    f.ws->DocumentForWrite().Detach();
    EXPECT_FALSE(f.tool->CanChangeGuides());
    // The rulers start no drag.
    EXPECT_EQ(f.Model()->GetGuideTool(), nullptr);
    // A left press starts no edit.
    f.w.window->BeginTemporaryTool(f.tool);
    ViewToolInput::Press(*f.tool, f.w.View(30, 60), Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    EXPECT_FALSE(f.tool->IsDragging());
    f.w.window->BeginTemporaryTool(nullptr);
    // A right click on a guide opens no menu.
    bool handled = true;
    // The point lies on the stored guide at y = 50, so a missing menu is due to the transaction
    // and not to a missed guide. `handled` starts as true so that the press has to report the
    // refusal.
    const QStringList offered = f.RightClick(150, 50, nullptr, Qt::NoModifier, &handled);
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_FALSE(handled);
    // Clear, Delete and a commit are refused.
    f.Action(WorkSpaceGuideTool::ActionClears)->trigger();
    f.Action(WorkSpaceGuideTool::ActionDelete)->trigger();
    f.tool->CommitGuides(QStringLiteral("New Guidelines"));
    f.ws->ApplyPending();
    // The one added step is "Other" itself. None of the refused changes may have been queued and
    // then applied along with it.
    EXPECT_EQ(f.Steps(), steps + 1);
    EXPECT_EQ(f.LastStep(), QStringLiteral("Other"));
    EXPECT_EQ(f.Stored(), stored);
    EXPECT_EQ(f.Model()->GetGuides().size(), 1);
    EXPECT_TRUE(f.tool->CanChangeGuides());
}

TEST(GuideToolWS, RightClickMenu)
{
    Fixture f;
    f.SetThroughTool({G(100, 50, 0), G(200, 100, 90)}, QStringLiteral("New Guidelines"));
    // The whole list is compared, so the order of the menu entries is checked as well as their
    // texts.
    const QStringList order{"Guidelines Dialog...", "Guideline Delete", "Clear Guidelines", "Lock Guidelines"};
    struct Case
    {
        double x, y;
        Qt::KeyboardModifiers mods;
        bool locked;
        bool menu;
    };
    const Case cases[] = {
        {150, 50, Qt::NoModifier, false, true},     // on the horizontal guide
        {200, 150, Qt::NoModifier, true, true},     // on the vertical one, locked
        {150, 52, Qt::NoModifier, false, true},     // within 4 view pixels
        {150, 58, Qt::NoModifier, false, false},    // too far
        {150, 50, Qt::ShiftModifier, false, false}, // Shift: the base tool's
        {150, 50, Qt::ControlModifier, false, false}, {150, 50, Qt::AltModifier, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " mods " << int(c.mods));
        f.Model()->SetLocked(c.locked);
        // `checked` starts as the opposite of what is expected, so a runner that was never called
        // can't pass the check.
        bool handled = false, checked = !c.locked;
        const QStringList offered = f.RightClick(c.x, c.y, nullptr, c.mods, &handled, &checked);
        EXPECT_EQ(handled, c.menu);
        if (c.menu) {
            EXPECT_EQ(offered, order);
            EXPECT_EQ(checked, c.locked);
        } else {
            EXPECT_TRUE(offered.isEmpty());
        }
        EXPECT_EQ(f.tool->MenuGuide(), -1); // forgotten once the menu closed
    }
    // Another button held with the right one: no menu.
    f.Model()->SetLocked(false);
    QStringList offered;
    // Replaces the runner left by the last RightClick with one that leaves a trace if a menu
    // opens.
    GuideToolWS::SetMenuRunner([&](QMenu&, const QPoint&) { offered << "menu"; });
    // Both buttons are reported as held and the right one as just pressed. The point is on the
    // horizontal guide, so only the second button can prevent the menu.
    ViewToolInput::Press(*f.tool, f.w.View(150, 50), Qt::RightButton | Qt::LeftButton, Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(offered.isEmpty());
    // Without a viewport (tool not attached) nothing happens.
    f.w.window->SetTool(nullptr);
    ViewToolInput::Press(*f.tool, f.w.View(150, 50), Qt::RightButton, Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(offered.isEmpty());
}

TEST(GuideToolWS, DeleteRemovesTheGuideUnderThePointer)
{
    Fixture f;
    // Each click below lies on exactly one of the guides and removes the first, second and third
    // in turn. The texts left show that the other two keep their order.
    const GuideList three{G(100, 50, 0), G(200, 100, 90), G(10, 150, 0)};
    struct Case
    {
        double x, y;
        QString left;
    };
    const Case cases[] = {
        {150, 50, WorkSpace::GuidesToText({{200, 100, 90}, {10, 150, 0}})},
        {200, 120, WorkSpace::GuidesToText({{100, 50, 0}, {10, 150, 0}})},
        {50, 150, WorkSpace::GuidesToText({{100, 50, 0}, {200, 100, 90}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Puts all three guides back for each round. This is a step of its own, so the count is
        // taken after it.
        f.SetThroughTool(three, QStringLiteral("New Guidelines"));
        const int steps = f.Steps();
        f.RightClick(c.x, c.y, f.Action(WorkSpaceGuideTool::ActionDelete));
        EXPECT_EQ(f.Steps(), steps + 1);
        EXPECT_EQ(f.LastStep(), QStringLiteral("Delete Guideline"));
        EXPECT_EQ(f.Stored(), c.left);
        EXPECT_EQ(f.Shown(), c.left);
    }
    // From elsewhere (no menu open) there is no guide under the pointer.
    const int steps = f.Steps();
    // No menu is open, so the tool has no guide to act on and the action must not fall back to the
    // one deleted last.
    f.Action(WorkSpaceGuideTool::ActionDelete)->trigger();
    EXPECT_EQ(f.Steps(), steps);
}

TEST(GuideToolWS, ClearWithAndWithoutStoredGuides)
{
    Fixture f;
    const int start = f.Steps();
    f.Action(WorkSpaceGuideTool::ActionClears)->trigger();
    EXPECT_EQ(f.Steps(), start); // nothing stored: no empty step
    f.SetThroughTool({G(100, 50, 0)}, QStringLiteral("New Guidelines"));
    // Makes sure that the section exists, so that its absence further down proves that the clear
    // removed it rather than left it empty.
    ASSERT_TRUE(f.ws->Document()->GetMetaSection("/ZORPA"));
    f.Action(WorkSpaceGuideTool::ActionClears)->trigger();
    // One step for setting the guide and one for clearing it. The first, empty clear added none.
    EXPECT_EQ(f.Steps(), start + 2);
    EXPECT_EQ(f.LastStep(), QStringLiteral("Clear Guidelines"));
    EXPECT_FALSE(f.ws->Document()->GetMetaSection("/ZORPA"));
    EXPECT_TRUE(f.Model()->GetGuides().isEmpty());
    // Not bound to a window: nothing.
    f.SetThroughTool({G(100, 50, 0)}, QStringLiteral("New Guidelines"));
    f.ws->BindView(nullptr);
    const int steps = f.Steps();
    f.Action(WorkSpaceGuideTool::ActionClears)->trigger();
    EXPECT_EQ(f.Steps(), steps);
    // The document keeps its guides after unbinding. Without a window the clear has to leave them
    // alone.
    EXPECT_TRUE(f.ws->HasGuides());
}

TEST(GuideToolWS, LockedGuidesRefuseWithAMessage)
{
    Fixture f;
    f.SetThroughTool({G(100, 50, 0), G(200, 100, 90)}, QStringLiteral("New Guidelines"));
    const QString stored = f.Stored();
    const int steps = f.Steps();
    // Locking through the menu is the window's state, not a step.
    f.RightClick(150, 50, f.Action(WorkSpaceGuideTool::ActionLocks));
    EXPECT_TRUE(f.Model()->IsLocked());
    EXPECT_EQ(f.Steps(), steps);

    // Must exist before the first refused action, since the message box would otherwise wait for
    // an answer and hang the test.
    MessageCatcher catcher;
    f.RightClick(150, 50, f.Action(WorkSpaceGuideTool::ActionDelete));
    f.Action(WorkSpaceGuideTool::ActionClears)->trigger();
    // One message for each refused action, the delete from the menu and the clear.
    ASSERT_EQ(catcher.texts.size(), 2);
    for (const QString& t : catcher.texts)
        EXPECT_EQ(t, QStringLiteral("Guidelines is locked"));
    EXPECT_EQ(f.Steps(), steps);
    EXPECT_EQ(f.Stored(), stored);
    EXPECT_EQ(f.Model()->GetGuides().size(), 2);

    // Unlocking through the menu: the Locks action was checked when it opened.
    bool checked = false;
    f.RightClick(150, 50, f.Action(WorkSpaceGuideTool::ActionLocks), Qt::NoModifier, nullptr, &checked);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(f.Model()->IsLocked());
    f.RightClick(150, 50, f.Action(WorkSpaceGuideTool::ActionDelete));
    EXPECT_EQ(f.Steps(), steps + 1);
    // Still two: the delete after unlocking went through without a message.
    EXPECT_EQ(catcher.texts.size(), 2);
}

TEST(GuideToolWS, DialogChangesBecomeOneStep)
{
    Fixture f;
    f.SetThroughTool({G(100, 50, 0)}, QStringLiteral("New Guidelines"));
    const int steps = f.Steps();
    GuidelinesUI& ui = f.tool->GuidelinesDialog();
    struct Case
    {
        bool accept;
        int stepsAdded;
    };
    // Rejecting comes first. If its added guide stayed behind, the accepted round would end with
    // three guides rather than the two checked at the end.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.accept);
        f.tool->ShowGuidelinesPopupForm(nullptr);
        ASSERT_TRUE(ui.Dialog());
        ui.AddButton()->click(); // adds the edited guide as a new one
        EXPECT_EQ(ui.StepName(), QStringLiteral("New Guidelines"));
        // The dialog's handlers are called directly in place of its buttons. The events processed
        // afterwards let work that was put off run before the steps are counted.
        if (c.accept)
            ui.on_accepted();
        else
            ui.on_rejected();
        QApplication::processEvents();
        EXPECT_EQ(f.Steps(), steps + c.stepsAdded);
        EXPECT_EQ(f.Stored(), f.Shown());
    }
    EXPECT_EQ(f.LastStep(), QStringLiteral("New Guidelines"));
    EXPECT_EQ(f.Model()->GetGuides().size(), 2);
}

class PrefixTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string tells Qt that this translator has no entry, so texts from other contexts
        // stay as they are.
        if (QByteArray(context) != "WorkSpace")
            return QString();
        return QStringLiteral("T:") + QString::fromLatin1(source);
    }
    // No catalogue is loaded, so the base class would report this translator as empty.
    bool isEmpty() const override { return false; }
};

TEST(GuideToolWS, RetranslateSetsTheFourTexts)
{
    Fixture f;
    PrefixTranslator tr;
    QCoreApplication::installTranslator(&tr);
    // Called by name through the meta-object system, which returns false if the tool has no such
    // invokable method, so a renamed slot fails here and not at compile time.
    ASSERT_TRUE(QMetaObject::invokeMethod(f.tool, "Retranslate"));
    // The actions keep the strings they were last given, so the texts can be checked after the
    // translator is gone. The second Retranslate below then brings back the source texts.
    QCoreApplication::removeTranslator(&tr);
    const struct
    {
        WorkSpaceGuideTool::ActionKind kind;
        const char* text;
        const char* hint;
    } cases[] = {
        {WorkSpaceGuideTool::ActionDialog, "Guidelines Dialog...", "GuidelinesDlg_HINT"},
        {WorkSpaceGuideTool::ActionDelete, "Guideline Delete", "GuidelineDelete_HINT"},
        {WorkSpaceGuideTool::ActionClears, "Clear Guidelines", "ClearGuidelines_HINT"},
        {WorkSpaceGuideTool::ActionLocks, "Lock Guidelines", "LockGuidelines_HINT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.Action(c.kind)->text(), QStringLiteral("T:") + QString::fromLatin1(c.text));
        EXPECT_EQ(f.Action(c.kind)->statusTip(), QStringLiteral("T:") + QString::fromLatin1(c.hint));
    }
    ASSERT_TRUE(QMetaObject::invokeMethod(f.tool, "Retranslate"));
    EXPECT_EQ(f.Action(WorkSpaceGuideTool::ActionLocks)->text(), QStringLiteral("Lock Guidelines"));
}

TEST(GuideToolWS, ShippedCataloguesHoldTheActionTexts)
{
    // Q_INIT_RESOURCE can't be used inside a namespace, so the call goes through the helper at
    // file scope.
    LoadTranslationResources();
    Fixture f;
    // Must stay in the order of the ActionKind values 0 to 3, because the loop below casts its
    // index to that type.
    const char* hints[] = {"GuidelinesDlg_HINT", "GuidelineDelete_HINT", "ClearGuidelines_HINT", "LockGuidelines_HINT"};
    for (const char* lang : {"en", "de"}) {
        SCOPED_TRACE(lang);
        QTranslator tr;
        ASSERT_TRUE(tr.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(QLatin1String(lang))));
        QCoreApplication::installTranslator(&tr);
        ASSERT_TRUE(QMetaObject::invokeMethod(f.tool, "Retranslate"));
        for (int k = 0; k < 4; ++k) {
            QAction* a = f.Action(WorkSpaceGuideTool::ActionKind(k));
            EXPECT_FALSE(a->statusTip().isEmpty());
            // A key without a catalogue entry comes back unchanged, so a tip that differs from its
            // key was really translated, in English too.
            EXPECT_NE(a->statusTip(), QString::fromLatin1(hints[k]));
            EXPECT_FALSE(a->text().isEmpty());
        }
        if (QByteArray(lang) == "de") {
            EXPECT_EQ(f.Action(WorkSpaceGuideTool::ActionLocks)->text(), QStringLiteral("Hilfslinien sperren"));
        }
        QCoreApplication::removeTranslator(&tr);
    }
    ASSERT_TRUE(QMetaObject::invokeMethod(f.tool, "Retranslate"));
}

TEST(GuideToolWS, ThroughTheWindowBinding)
{
    // The window binding of the view library in place of the test's own:
    // its window becomes the tool's, and undo and redo put the window's
    // guides back with the document's.
    InstallWorkSpaceGuideTool();
    ToolTest::ToolWindow w(300, 200);
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{ComposeTest::NewDocument(300, 200), QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    // Built after the document is loaded, whereas the fixture binds its view first. The tool has
    // to end up linked to the window in either order.
    auto binding = std::make_unique<WorkSpaceWindow>(w.window.get(), ws.get(), false);
    auto* tool = dynamic_cast<GuideToolWS*>(ws->GetGuideTool());
    ASSERT_TRUE(tool);
    Guidelines* m = Guidelines::Of(w.window.get());
    EXPECT_EQ(tool->TargetWindow(), w.window.get());
    EXPECT_EQ(m->GuideToolLink(), tool);
    m->SetGuideLinesEnabled(true);
    m->SetGuidesShown(true);
    auto stored = [&] {
        std::vector<DocGuide> g;
        ws->LoadGuides(g);
        return WorkSpace::GuidesToText(g);
    };
    auto shown = [&] { return WorkSpace::GuidesToText(binding->Guides()); };

    const int start = ws->UndoTree().Count();
    // 0 asks for a horizontal guide, so the drag from y 20 to y 70 at x 150 gives 150:70:0.
    m->SetNewGuideVertical(0);
    w.window->BeginTemporaryTool(tool);
    const IPoint from = w.View(150, 20), to = w.View(150, 70);
    ViewToolInput::Press(*tool, from, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
    ViewToolInput::Move(*tool, to, Qt::LeftButton, Qt::NoModifier);
    ViewToolInput::Release(*tool, to, Qt::NoButton, Qt::NoModifier, Qt::LeftButton);
    ASSERT_EQ(ws->UndoTree().Count(), start + 1);
    const QString one = stored();
    EXPECT_EQ(one, QStringLiteral("150:70:0;"));
    EXPECT_EQ(shown(), one);

    GuideToolWS::SetMenuRunner(
        [&](QMenu&, const QPoint&) { tool->GuideAction(WorkSpaceGuideTool::ActionDelete)->trigger(); });
    w.window->SetTool(tool);
    // The guide runs across the whole picture, so x = 40 hits it although its own point is at x =
    // 150. The runner triggers Delete during this press.
    ViewToolInput::Press(*tool, w.View(40, 70), Qt::RightButton, Qt::NoModifier, Qt::RightButton);
    GuideToolWS::SetMenuRunner(nullptr);
    EXPECT_EQ(ws->UndoTree().Count(), start + 2);
    EXPECT_EQ(stored(), QString());
    EXPECT_TRUE(m->GetGuides().isEmpty());

    ASSERT_TRUE(ws->Undo());
    EXPECT_EQ(stored(), one);
    EXPECT_EQ(shown(), one);
    ASSERT_TRUE(ws->Undo());
    EXPECT_EQ(shown(), QString());
    ASSERT_TRUE(ws->Redo());
    EXPECT_EQ(shown(), one);

    w.window->SetTool(nullptr);
    // The binding goes while window and workspace both still exist, and takes the window's link to
    // the tool with it. Only then may the workspace be destroyed.
    binding.reset();
    EXPECT_EQ(m->GuideToolLink(), nullptr);
    ws.reset();
    Zorpa::Document::SetWorkSpaceGuideToolFactory(nullptr);
}

TEST(GuideToolWS, AWorkSpaceWithoutADocumentStoresNothing)
{
    InstallWorkSpaceGuideTool();
    ToolTest::ToolWindow w(120, 80);
    GuidesBinding binding(w.window.get());
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->BindView(&binding);
    auto* tool = dynamic_cast<GuideToolWS*>(ws->GetGuideTool());
    ASSERT_TRUE(tool);
    Guidelines* m = Guidelines::Of(w.window.get());
    m->SetGuideLinesEnabled(true);
    m->SetGuidesShown(true);
    // Gives the window a guide, so that the commit has something to store and only the missing
    // document can stop it.
    m->SetGuides({G(60, 40, 0)});
    tool->CommitGuides(QStringLiteral("New Guidelines"));
    tool->GuideAction(WorkSpaceGuideTool::ActionClears)->trigger();
    GuideToolWS::SetMenuRunner(
        [&](QMenu&, const QPoint&) { tool->GuideAction(WorkSpaceGuideTool::ActionDelete)->trigger(); });
    w.window->SetTool(tool);
    ViewToolInput::Press(*tool, w.View(30, 40), Qt::RightButton, Qt::NoModifier, Qt::RightButton);
    GuideToolWS::SetMenuRunner(nullptr);
    EXPECT_FALSE(ws->HasGuides());
    EXPECT_EQ(ws->UndoTree().Count(), 0);
    // A refused change must not leave a transaction open behind it either.
    EXPECT_FALSE(ws->InTransaction());
    w.window->SetTool(nullptr);
    ws.reset();
    Zorpa::Document::SetWorkSpaceGuideToolFactory(nullptr);
}

// A full-form guide tool whose owner may refuse changes.
class GatedGuideTool : public GuideTool
{
public:
    using GuideTool::GuideTool;
    // The two overrides take the workspace's place: this one decides whether an edit may begin,
    // and CommitGuides notes the step name without storing anything.
    bool IsEditable() const override { return editable; }
    void CommitGuides(const QString& name) override { steps << name; }
    bool editable = true;
    QStringList steps;
};

TEST(GuideToolWS, TheBaseToolAsksBeforeEveryEdit)
{
    ToolTest::ToolWindow w(300, 200);
    Guidelines* m = Guidelines::Of(w.window.get());
    m->SetGuideLinesEnabled(true);
    m->SetGuidesShown(true);
    GatedGuideTool tool(false);
    w.window->SetTool(&tool);
    struct Case
    {
        bool editable;
        QStringList steps;
    };
    // When editable, each round expects two steps with the same name, one for the drag and one for
    // the double click. When not, neither gesture may commit.
    for (const Case& c : {Case{false, {}}, Case{true, {"Refresh Guidelines", "Refresh Guidelines"}}}) {
        SCOPED_TRACE(c.editable);
        m->SetGuides({G(100, 50, 0)});
        tool.editable = c.editable;
        tool.steps.clear();
        // A drag of the guide.
        ViewToolInput::Move(tool, w.View(150, 50), Qt::NoButton, Qt::NoModifier);
        ViewToolInput::Press(tool, w.View(150, 50), Qt::LeftButton, Qt::NoModifier, Qt::LeftButton);
        EXPECT_EQ(tool.IsDragging(), c.editable);
        ViewToolInput::Move(tool, w.View(150, 80), Qt::LeftButton, Qt::NoModifier);
        ViewToolInput::Release(tool, w.View(150, 80), Qt::NoButton, Qt::NoModifier, Qt::LeftButton);
        // A double click moves the pivot.
        ViewToolInput::Move(tool, w.View(40, m->GetGuides()[0].y), Qt::NoButton, Qt::NoModifier);
        // The y is read back from the model, so the click lands on the guide whether the drag
        // moved it to 80 or was refused and left it at 50.
        ViewToolInput::DoubleClick(tool, w.View(40, m->GetGuides()[0].y), Qt::LeftButton, Qt::NoModifier,
                                   Qt::LeftButton);
        EXPECT_EQ(tool.steps, c.steps);
        EXPECT_EQ(m->GetGuides()[0].y, c.editable ? 80 : 50);
    }
    w.window->SetTool(nullptr);
}

TEST(GuideToolWS, AWorkSpaceBuiltOffTheApplicationThreadHasNone)
{
    // Smart-filter replays build workspaces on work threads: the widget-side
    // tool must not be made there.
    InstallWorkSpaceGuideTool();
    // Both flags start with the value that fails, so the test can't pass if the thread's code
    // didn't run.
    bool made = true;
    bool built = false;
    std::thread worker([&] {
        WorkSpace ws(int(QThread::NormalPriority), false);
        built = true;
        made = ws.GetGuideTool() != nullptr;
    });
    // The worker writes to this function's locals, so it has to finish before they are read or go
    // out of scope.
    worker.join();
    EXPECT_TRUE(built);
    EXPECT_FALSE(made);
    // With the same factory, a workspace built on this thread does get a tool, so the null above
    // comes from the thread and not from a missing factory.
    WorkSpace here(int(QThread::NormalPriority), false);
    EXPECT_NE(here.GetGuideTool(), nullptr);
    Zorpa::Document::SetWorkSpaceGuideToolFactory(nullptr);
}

} // namespace
