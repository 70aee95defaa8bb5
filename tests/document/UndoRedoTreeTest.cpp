// The undo tree: opened-file checkpoints, recording with merge and pruning
// (protected steps survive and move), the step limit, positions in the root
// and in sub-branches, and the document lists for thumbnails.
#include "document/UndoRedoTree.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

using Step = UndoRedoTree::Step;

// Sets only the document and the name, so the kind, icon and sub-branch stay at the defaults of
// Step.
Step Change(const DocumentData::ptr_t& doc, const QString& name)
{
    Step s;
    s.document = doc;
    s.name = name;
    return s;
}

DocumentData::ptr_t NewDoc() { return DocumentData::ptr_t(new DocumentData()); }

// Steps as "name" words, the selected one marked with "*".
std::string Render(const UndoRedo& b)
{
    // A selected index of -1 marks no step. The separator goes in before a step, so a nameless
    // step between a and c leaves two spaces: "a  c".
    std::string out;
    for (size_t i = 0; i < b.steps.size(); ++i) {
        if (!out.empty())
            out += ' ';
        out += b.steps[i].name.toStdString();
        if (int(i) == b.selected)
            out += '*';
    }
    return out;
}

// "cp:2 Open:1 a k! b": name, kind after ':', '!' sets the document's keep
// word. Each step gets a document of its own.
void Fill(UndoRedo& b, const std::string& spec)
{
    // Steps are appended without clearing the branch and without going through the tree, so
    // neither the step limit nor pruning applies here. A branch filled this way may start out
    // longer than the limit under test.
    for (const QString& word : QString::fromStdString(spec).split(' ', Qt::SkipEmptyParts)) {
        QString w = word;
        Step s;
        s.document = NewDoc();
        // The keep mark is cut off before the colon is looked for, because toInt on a text such as
        // "2!" would fail and give kind 0.
        if (w.endsWith('!')) {
            w.chop(1);
            s.document->SetReserved(1);
        }
        const int colon = w.indexOf(':');
        if (colon >= 0) {
            // For "cp:2" the colon is at index 2, so the kind becomes 2 and the name "cp". A word
            // without a colon keeps the default kind.
            s.kind = w.mid(colon + 1).toInt();
            w = w.left(colon);
        }
        s.name = w;
        // Checkpoint kinds start at 2 and carry the icon. The opened state (kind 1) and ordinary
        // changes have none.
        s.icon = s.kind >= 2 ? UndoRedoTree::CheckpointIcon() : QString();
        b.steps.push_back(s);
    }
    // Selects the last step, as if the steps had just been recorded. An empty spec on an empty
    // branch gives -1.
    b.selected = int(b.steps.size()) - 1;
}

// Records a change named name from the current position: "+name" a change,
// "~name" with the merge flag, "=name" a transaction that changed nothing.
void Record(UndoRedoTree& tree, const QString& op)
{
    const QString name = op.mid(1);
    // This one pointer serves twice: it is the document the change starts from, and for "=" it is
    // also the one stored at the end, which is how the tree sees that nothing changed.
    const DocumentData::ptr_t before = tree.StepAtPosition().document;
    tree.AddStep(Change(before, name), op[0] == '~');
    // A failed ASSERT leaves this helper only, not the test that called it, so the calling test
    // runs on after a failure here.
    ASSERT_TRUE(tree.IsPending());
    // Any fresh document counts as a change, because the steps in these tests are told apart by
    // pointer and not by content.
    tree.StorePendingStep(op[0] == '=' ? before : NewDoc());
    ASSERT_FALSE(tree.IsPending());
    ASSERT_FALSE(tree.Snapshot());
}

// One run of the recording test: fill the root from initial, apply ops from left to right, then
// compare the rendered root with expected.
struct RecordCase
{
    // Also turned into the test's name, so two rows must still differ once their punctuation and
    // spaces have become underscores.
    const char* what;
    // -1 means no limit.
    int limit;
    const char* initial;
    const char* ops; // "@N" selects index N; others as in Record
    // Kind digits are stripped before the comparison but "!" is not, so a kept step is written
    // here without its mark.
    const char* expected;
};

class UndoRecording : public ::testing::TestWithParam<RecordCase>
{};

// The root is filled directly and no checkpoint is added, so it gets no base document. The cases
// therefore select index 0 or higher and never -1.
TEST_P(UndoRecording, LeavesTheExpectedSteps)
{
    const RecordCase& c = GetParam();
    UndoRedoTree tree;
    tree.SetLimit(c.limit);
    Fill(*tree.Root(), c.initial);
    for (const QString& op : QString(c.ops).split(' ', Qt::SkipEmptyParts)) {
        // "@2" on "cp Open a b c" selects a. The next "+x" then drops b and c and leaves "cp Open
        // a x".
        if (op[0] == '@')
            ASSERT_TRUE(tree.SetPosition(op.mid(1).toInt())) << op.toStdString();
        else
            Record(tree, op);
    }
    // Expected steps are written like the initial ones; kinds are not shown.
    EXPECT_EQ(Render(*tree.Root()), QString(c.expected).remove(QRegularExpression(":\\d")).toStdString());
}

// Two kinds of step survive pruning. Checkpoints after the position move in front of the opened
// state: "Open a cp b" at index 0 plus x gives "cp Open x". Steps whose document has its keep word
// set stay behind it: "cp Open a k b" at index 1 plus x gives "cp Open k x". The limit counts
// changes and not the protected steps at the front, so limit 3 on "cp Open a b c" plus d drops
// only a.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoRecording,
    ::testing::Values(
        RecordCase{"unchanged document records nothing", -1, "Open:1", "=a", "Open:1*"},
        RecordCase{"plain changes append", -1, "Open:1", "+a +b", "Open:1 a b*"},
        RecordCase{"merge with the same name replaces", -1, "Open:1", "+a ~a", "Open:1 a*"},
        RecordCase{"merge with another name appends", -1, "Open:1", "+a ~b", "Open:1 a b*"},
        RecordCase{"same name without merge appends", -1, "Open:1", "+a +a", "Open:1 a a*"},
        RecordCase{"merge never replaces the opened state", -1, "Open:1", "~Open", "Open:1 Open*"},
        RecordCase{"undo then record drops later changes", -1, "cp:2 Open:1 a b c", "@2 +x", "cp:2 Open:1 a x*"},
        RecordCase{"checkpoints after the position move before Open", -1, "Open:1 a cp:2 b", "@0 +x", "cp:2 Open:1 x*"},
        RecordCase{"two checkpoints keep their order", -1, "Open:1 a c1:2 b c2:3", "@0 +x", "c1:2 c2:3 Open:1 x*"},
        RecordCase{"without an opened state checkpoints stay where the range was", -1, "a b cp:2 c", "@0 +x",
                   "a cp:2 x*"},
        RecordCase{"a kept change stays in place", -1, "cp:2 Open:1 a k! b", "@1 +x", "cp:2 Open:1 k x*"},
        RecordCase{"a kept change stays behind moved checkpoints", -1, "Open:1 a c:2 k! b", "@0 +x", "c:2 Open:1 k x*"},
        RecordCase{"limit drops the oldest change", 3, "cp:2 Open:1 a b c", "+d", "cp:2 Open:1 b c d*"},
        RecordCase{"limit keeps a root of protected steps", 2, "cp:2 Open:1", "+d", "cp:2 Open:1 d*"},
        RecordCase{"limit below the count of leading protected steps", 3, "Open:1 k! a b", "+x", "Open:1 k a b x*"},
        RecordCase{"limit with a protected step in the droppable range", 3, "Open:1 a cp:2 b", "+x",
                   "Open:1 a cp:2 b x*"},
        RecordCase{"limit under the count appends", 5, "Open:1 a", "+b +c", "Open:1 a b c*"},
        RecordCase{"long run at limit 4 keeps four changes", 4, "Open:1", "+a +b +c +d +e +f", "Open:1 c d e f*"},
        RecordCase{"merge of a selected change in the middle", -1, "Open:1 a b c", "@1 ~a", "Open:1 a*"}),
    [](const ::testing::TestParamInfo<RecordCase>& info) {
        // A parameterised test name may hold only letters, digits and underscores, so other
        // characters are replaced. The cast is needed because isalnum is undefined for negative
        // char values.
        std::string s;
        for (const char* p = info.param.what; *p; ++p)
            s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return s;
    });

// The first "move" carries the merge flag but follows the opened state, which is never replaced,
// so it is appended. The second finds a step of the same name and takes its place, which leaves
// two steps instead of three.
TEST(UndoRedoTree, MergeKeepsTheNewerDocument)
{
    UndoRedoTree tree;
    tree.AddCheckpoint(NewDoc(), QString());
    const DocumentData::ptr_t first = NewDoc(), second = NewDoc();
    tree.AddStep(Change(tree.StepAtPosition().document, "move"), true);
    tree.StorePendingStep(first);
    tree.AddStep(Change(first, "move"), true);
    // A merge still reports true, although the number of steps does not grow.
    EXPECT_TRUE(tree.StorePendingStep(second));
    ASSERT_EQ(tree.Count(), 2);
    EXPECT_EQ(tree.StepAtPosition().document.get(), second.get());
}

// A step started with AddStep stays pending until StorePendingStep. Asking for the current
// document in between cancels it.
TEST(UndoRedoTree, CancelledStepGivesTheSnapshotBackAndClearsEverything)
{
    UndoRedoTree tree;
    const DocumentData::ptr_t doc = tree.AddCheckpoint(NewDoc(), QString());
    tree.AddStep(Change(doc, "paint"), true);
    // This call does the cancelling, so it has to come before the checks below: it returns the
    // document held as snapshot and ends the pending state.
    EXPECT_EQ(tree.CurrentDocument().get(), doc.get());
    EXPECT_FALSE(tree.IsPending());
    EXPECT_FALSE(tree.Snapshot());
    EXPECT_EQ(tree.Count(), 1);
}

// One way of opening a file: the saved states by name, which of them is opened, and the steps that
// the root must hold afterwards.
struct OpenCase
{
    const char* what;
    std::vector<const char*> names; // "" for an unnamed state
    // Index into names. A negative value picks the last state.
    int chosen;
    bool smart;
    const char* expected; // Render of the root
    // Kind for each step of the root: 1 the opened state, 2 a checkpoint, 3 an auto-save
    // checkpoint.
    std::vector<int> kinds;
};

class UndoOpening : public ::testing::TestWithParam<OpenCase>
{};

// Compares documents by pointer throughout, so a state that was copied on the way into the tree
// would fail the test.
TEST_P(UndoOpening, BuildsCheckpointsAndTheOpenedStep)
{
    const OpenCase& c = GetParam();
    std::vector<UndoRedoTree::State> states;
    for (const char* n : c.names)
        states.emplace_back(NewDoc(), QString::fromUtf8(n));
    UndoRedoTree tree;
    const DocumentData::ptr_t chosen = tree.AddCheckpoint(states, c.chosen, c.smart);
    // Repeats the rule for the chosen index: -1 with three states means index 2.
    const size_t want = c.chosen < 0 ? states.size() - 1 : size_t(c.chosen);
    const UndoRedo& root = *tree.Root();
    EXPECT_EQ(Render(root), c.expected);
    EXPECT_EQ(chosen.get(), states[want].first.get());
    // The chosen document is held twice, as the base document of the root and as the document of
    // the selected opened step.
    EXPECT_EQ(root.baseDocument.get(), chosen.get());
    EXPECT_EQ(tree.StepAtPosition().document.get(), chosen.get());
    EXPECT_EQ(tree.CurrentBranchId(), 0);
    std::vector<int> kinds;
    for (size_t i = 0; i < root.steps.size(); ++i) {
        kinds.push_back(root.steps[i].kind);
        EXPECT_EQ(root.steps[i].icon, root.steps[i].kind >= 2 ? QStringLiteral("components/checkpoint") : QString());
        // Step i can be matched with state i because checkpoints keep the order of the states, and
        // the one state that may get no checkpoint is an unnamed last one.
        if (root.steps[i].kind >= 2) {
            EXPECT_EQ(root.steps[i].document.get(), states[i].first.get());
        }
    }
    EXPECT_EQ(kinds, c.kinds);
}

// An unnamed last state becomes just the opened step, while a named one gives a checkpoint and the
// opened step: {"doc"} yields "doc Open". The exact text "$AUTO_SAVE$" is shown as "Auto Save"
// with kind 3; in lower case it is an ordinary name of kind 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoOpening,
    ::testing::Values(
        OpenCase{"auto save and unnamed last",
                 {"Before crop", "$AUTO_SAVE$", ""},
                 -1,
                 false,
                 "Before crop Auto Save Open*",
                 {2, 3, 1}},
        OpenCase{"named last state is a checkpoint too", {"doc"}, -1, false, "doc Open*", {2, 1}},
        OpenCase{"single unnamed state", {""}, -1, false, "Open*", {1}},
        OpenCase{"as smart object", {""}, -1, true, "Open As Smart Object*", {1}},
        OpenCase{"chosen first of three", {"a", "b", "c"}, 0, false, "a b c Open*", {2, 2, 2, 1}},
        OpenCase{"auto save marker is case-sensitive", {"$auto_save$", ""}, -1, false, "$auto_save$ Open*", {2, 1}},
        OpenCase{"an unnamed middle state stays a nameless checkpoint",
                 {"a", "", "c"},
                 2,
                 false,
                 "a  c Open*",
                 {2, 2, 2, 1}}));

struct LimitCase
{
    int given, expected;
};

TEST(UndoRedoTree, LimitZeroOrLessMeansUnlimited)
{
    // Zero and negative limits are both stored as -1, so code that reads Limit() has one value to
    // test for. Positive values are kept as given.
    for (const LimitCase c : {LimitCase{0, -1}, LimitCase{-5, -1}, LimitCase{1, 1}, LimitCase{3, 3}}) {
        UndoRedoTree tree;
        tree.SetLimit(c.given);
        EXPECT_EQ(tree.Limit(), c.expected) << c.given;
    }
}

// Critical messages of the history, collected while alive.
struct LogCapture
{
    // The list is static because a Qt message handler is a plain function without an object to
    // write to. Captures alive at the same time would share it.
    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }
    static void Handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
    {
        // The category is checked for null first and then compared as text, since it is a C
        // string. While a capture is alive, messages that do not match are dropped and not passed
        // on to the previous handler.
        if (type == QtCriticalMsg && ctx.category && QByteArray(ctx.category) == "lib.doc")
            Lines() << msg;
    }
    // Installing returns the handler that was active before. It is kept so that the destructor can
    // put it back, also when an ASSERT ends the test early.
    LogCapture() : previous(qInstallMessageHandler(&Handler)) { Lines().clear(); }
    ~LogCapture() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// The root holds three steps, so -1 to 2 are valid positions. A rejected call must leave the
// position alone and log exactly one critical message.
TEST(UndoRedoTree, SetPositionInTheRootBranch)
{
    UndoRedoTree tree;
    const DocumentData::ptr_t opened = tree.AddCheckpoint({{NewDoc(), "cp"}, {NewDoc(), ""}}, -1, false);
    Record(tree, "+a");
    const DocumentData::ptr_t a = tree.StepAtPosition().document;
    ASSERT_EQ(Render(*tree.Root()), "cp Open a*");

    struct Case
    {
        int index;
        bool ok;
        // Position expected after the call, whether it succeeded or not.
        int selected;
    };
    LogCapture log;
    // The order matters, because a rejected call is expected to show the position of the call
    // before it: 3 and -2 leave -1, and 7 leaves the 2 just set.
    for (const Case c : {Case{-1, true, -1}, Case{3, false, -1}, Case{-2, false, -1}, Case{-1, true, -1},
                         Case{0, true, 0}, Case{2, true, 2}, Case{7, false, 2}}) {
        // Counted before the call, so that messages from earlier rows do not matter.
        const int logged = log.Lines().size();
        EXPECT_EQ(tree.SetPosition(0, c.index), c.ok) << c.index;
        EXPECT_EQ(tree.Position(), c.selected) << c.index;
        EXPECT_EQ(log.Lines().size(), logged + (c.ok ? 0 : 1)) << c.index;
    }
    EXPECT_TRUE(log.Lines().contains("UndoRedoTree::SetPosition: Invalid position(0[3] )\n"));
    ASSERT_TRUE(tree.SetPosition(-1));
    // Index -1 is the base document: the opened state.
    EXPECT_EQ(tree.StepAtPosition().document.get(), opened.get());
    // No step is selected at -1, so the returned step has a document but no name.
    EXPECT_TRUE(tree.StepAtPosition().name.isEmpty());
    ASSERT_TRUE(tree.SetPosition(2));
    EXPECT_EQ(tree.StepAtPosition().document.get(), a.get());
}

// Undo never steps from the opened state into the checkpoints in front of it. With "cp Open a b",
// index 1 is the lowest position that undo reaches.
TEST(UndoRedoTree, UndoStopsAtTheOpenedStateAndRedoRunsToTheEnd)
{
    UndoRedoTree tree;
    tree.AddCheckpoint({{NewDoc(), "cp"}, {NewDoc(), ""}}, -1, false);
    EXPECT_FALSE(tree.CanUndo());
    EXPECT_FALSE(tree.CanRedo());
    Record(tree, "+a");
    Record(tree, "+b");
    EXPECT_TRUE(tree.CanUndo());
    ASSERT_TRUE(tree.SetPosition(1));
    EXPECT_FALSE(tree.CanUndo());
    EXPECT_TRUE(tree.CanRedo());
    // A pending step blocks redo although a and b are still in the branch.
    tree.AddStep(Change(tree.StepAtPosition().document, "x"), false);
    EXPECT_FALSE(tree.CanRedo());
    // Called for its side effect: it cancels the pending step, and a and b can be redone again.
    tree.CurrentDocument();
    EXPECT_TRUE(tree.CanRedo());
}

TEST(UndoRedoTree, DocumentListsAroundThePosition)
{
    UndoRedoTree tree;
    tree.AddCheckpoint({{NewDoc(), ""}}, -1, false);
    Record(tree, "+a");
    Record(tree, "+b");
    Record(tree, "+c");
    const auto& s = tree.Root()->steps;
    ASSERT_EQ(s.size(), 4u);
    // Reduces the lists to raw pointers, so that whole vectors can be compared by identity.
    auto ptrs = [](const std::vector<DocumentData::ptr_t>& v) {
        std::vector<const DocumentData*> out;
        for (const auto& d : v)
            out.push_back(d.get());
        return out;
    };
    ASSERT_TRUE(tree.SetPosition(2));
    std::vector<DocumentData::ptr_t> before, after;
    // The step at the position is left out: position 2 gives the documents of steps 0 and 1.
    tree.DocumentsBeforePosition(before);
    EXPECT_EQ(ptrs(before), (std::vector<const DocumentData*>{s[0].document.get(), s[1].document.get()}));
    // This list starts from a document and not from the position. After step 1 come steps 2 and 3,
    // and step 2 is included although it is the current one.
    tree.DocumentsAfter(s[1].document, after);
    EXPECT_EQ(ptrs(after), (std::vector<const DocumentData*>{s[2].document.get(), s[3].document.get()}));

    // An unknown document, a null one and the position before the first step must each add
    // nothing.
    std::vector<DocumentData::ptr_t> none;
    tree.DocumentsAfter(NewDoc(), none);
    tree.DocumentsAfter(DocumentData::ptr_t(), none);
    ASSERT_TRUE(tree.SetPosition(-1));
    tree.DocumentsBeforePosition(none);
    EXPECT_TRUE(none.empty());
}

// A root "Open a b" whose step a carries branch 1 "x y".
struct BranchFixture
{
    // The tree stays positioned in the root at b. Only the step a knows of the branch, and it
    // shares the object with sub, so changes made through the tree can be read from sub.
    BranchFixture()
    {
        tree.AddCheckpoint({{NewDoc(), ""}}, -1, false);
        Record(tree, "+a");
        Record(tree, "+b");
        sub = UndoRedo::ptr_t(new UndoRedo(1));
        // The branch starts from the document of a, which is therefore what index -1 gives inside
        // the branch.
        sub->baseDocument = tree.Root()->steps[1].document;
        Fill(*sub, "x y");
        tree.Root()->steps[1].subBranch = sub;
    }
    UndoRedoTree tree;
    UndoRedo::ptr_t sub;
};

TEST(UndoRedoTree, PositionsInASubBranch)
{
    BranchFixture f;
    UndoRedoTree& tree = f.tree;
    EXPECT_EQ(tree.CurrentBranch().get(), tree.Root().get());

    // Entering the branch also moves the root's own selection, from b at index 2 to a at index 1.
    ASSERT_TRUE(tree.SetPosition(1, 0));
    EXPECT_EQ(tree.CurrentBranchId(), 1);
    EXPECT_EQ(tree.CurrentBranch().get(), f.sub.get());
    EXPECT_EQ(tree.Root()->selected, 1); // the step that holds the branch
    EXPECT_EQ(tree.StepAtPosition().name, "x");
    // With a single argument the index applies to the current branch, here branch 1.
    ASSERT_TRUE(tree.SetPosition(-1));
    EXPECT_EQ(tree.StepAtPosition().document.get(), f.sub->baseDocument.get());

    LogCapture log;
    // No branch has id 7, and the root has no index 3. Both calls fail without leaving branch 1,
    // and each logs one message.
    EXPECT_FALSE(tree.SetPosition(7, 0));
    EXPECT_FALSE(tree.SetPosition(0, 3));
    EXPECT_EQ(tree.CurrentBranchId(), 1);
    EXPECT_EQ(log.Lines().size(), 2);

    ASSERT_TRUE(tree.SetPosition(0, 2));
    EXPECT_EQ(tree.CurrentBranch().get(), tree.Root().get());
    EXPECT_EQ(tree.StepAtPosition().name, "b");
}

// At x, recording z drops y from the branch. In the root, b goes as well, because it came after
// the step that holds the branch.
TEST(UndoRedoTree, RecordingInASubBranchPrunesBothLevels)
{
    BranchFixture f;
    UndoRedoTree& tree = f.tree;
    ASSERT_TRUE(tree.SetPosition(1, 0));
    Record(tree, "+z");
    EXPECT_EQ(Render(*f.sub), "x z*");
    // The root keeps the path to the branch and drops what followed it.
    EXPECT_EQ(Render(*tree.Root()), "Open a*");
    EXPECT_EQ(tree.Root()->steps[1].subBranch.get(), f.sub.get());

    // The list runs through the root up to the branch and then on inside it. Step a, which holds
    // the branch, is left out, so before z there are Open and x.
    std::vector<DocumentData::ptr_t> before;
    tree.DocumentsBeforePosition(before);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].get(), tree.Root()->steps[0].document.get());
    EXPECT_EQ(before[1].get(), f.sub->steps[0].document.get());
}

// Work done inside the branch does not survive leaving it: z is gone, and y and b are back.
TEST(UndoRedoTree, LeavingABranchBringsBackTheTreeItWasEnteredFrom)
{
    BranchFixture f;
    UndoRedoTree& tree = f.tree;
    ASSERT_TRUE(tree.SetPosition(1, 0));
    Record(tree, "+z");
    ASSERT_EQ(Render(*tree.Root()), "Open a*");
    // Back in the root: the tree as it was before branch 1 was entered.
    ASSERT_TRUE(tree.SetPosition(0, 2));
    EXPECT_EQ(tree.CurrentBranchId(), 0);
    EXPECT_EQ(Render(*tree.Root()), "Open a b*");
    EXPECT_EQ(tree.StepAtPosition().name, "b");
    // Looked up through the root again, because f.sub is the object that received z. The selection
    // is back on y as well, where it was before the branch was entered.
    ASSERT_TRUE(tree.Root()->steps[1].subBranch);
    EXPECT_EQ(Render(*tree.Root()->steps[1].subBranch), "x y*");
}

// Copying a branch copies its sub-branches but shares the documents. Clearing the copied branch
// must not touch the original, while the document pointers stay equal.
TEST(UndoRedoTree, BranchCopiesAreDeep)
{
    BranchFixture f;
    UndoRedo copy(*f.tree.Root());
    ASSERT_TRUE(copy.steps[1].subBranch);
    EXPECT_NE(copy.steps[1].subBranch.get(), f.sub.get());
    copy.steps[1].subBranch->steps.clear();
    EXPECT_EQ(f.sub->steps.size(), 2u);
    EXPECT_EQ(copy.steps[0].document.get(), f.tree.Root()->steps[0].document.get());
}

TEST(UndoRedoTree, SwapExchangesEverything)
{
    UndoRedoTree a, b;
    a.SetLimit(4);
    const DocumentData::ptr_t doc = a.AddCheckpoint(NewDoc(), "x");
    // Left pending on purpose, so that the swap also has to carry the snapshot and the merge flag.
    a.AddStep(Change(doc, "pending"), true);
    a.Swap(b);
    // From here on a must look like a new tree: no limit, nothing pending, no steps, and a null
    // document at its position.
    EXPECT_EQ(a.Limit(), -1);
    EXPECT_FALSE(a.IsPending());
    EXPECT_EQ(a.Count(), 0);
    EXPECT_FALSE(a.StepAtPosition().document);
    EXPECT_EQ(b.Limit(), 4);
    EXPECT_TRUE(b.IsPending());
    EXPECT_EQ(b.Snapshot().get(), doc.get());
    // The checkpoint "x" and the opened state. The pending step is not counted until it is stored,
    // which makes three.
    EXPECT_EQ(b.Count(), 2);
    // The merge flag travelled too: the same name replaces nothing here
    // (the selected step is the opened state) and appends.
    EXPECT_TRUE(b.StorePendingStep(NewDoc()));
    EXPECT_EQ(b.Count(), 3);
}

} // namespace
