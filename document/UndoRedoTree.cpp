// Undo tree over shared document states.
#include "document/UndoRedoTree.h"

#include "document/DocLog.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace Zorpa::Document {

// Documents, base document and savedRoot are copied as pointers and stay shared; only the branch
// structure is duplicated. That keeps the whole-tree copies made in SetPosition cheap in document
// data.
UndoRedo::UndoRedo(const UndoRedo& other)
    : RefCounted<MultiThreadedLocks>(other), branchId(other.branchId), baseDocument(other.baseDocument),
      steps(other.steps), selected(other.selected), savedRoot(other.savedRoot), savedParentIndex(other.savedParentIndex)
{
    // A copy of a branch owns copies of its sub-branches, so that changing
    // one tree never reaches the other.
    for (sStep& s : steps)
        if (s.subBranch)
            s.subBranch = ptr_t(new UndoRedo(*s.subBranch));
}

UndoRedo::~UndoRedo() = default;

const QString& UndoRedoTree::CheckpointIcon()
{
    static const QString icon = QStringLiteral("components/checkpoint");
    return icon;
}

UndoRedoTree::UndoRedoTree() : m_root(new UndoRedo(0)) {}

// ---- opening --------------------------------------------------------------------

DocumentData::ptr_t UndoRedoTree::AddCheckpoint(const std::vector<State>& states, int chosen, bool asSmartObject)
{
    if (states.empty())
        return DocumentData::ptr_t();
    const QString openText = asSmartObject ? QStringLiteral("Open As Smart Object") : QStringLiteral("Open");
    // A negative or too large choice means the last state: with 3 states, both -1 and 7 give index
    // 2.
    const size_t index = (chosen < 0 || size_t(chosen) >= states.size()) ? states.size() - 1 : size_t(chosen);
    UndoRedo& root = *m_root;
    for (size_t i = 0; i < states.size(); ++i) {
        const State& st = states[i];
        // Only the checkpoint is left out; the nameless state can still be the one opened below. A
        // nameless state earlier in the list does become a checkpoint.
        if (i + 1 == states.size() && st.second.isEmpty())
            break;
        const bool autoSave = st.second == QLatin1String("$AUTO_SAVE$");
        Step s;
        s.document = st.first;
        s.name = autoSave ? QStringLiteral("Auto Save") : st.second;
        s.icon = CheckpointIcon();
        s.kind = autoSave ? UndoRedo::kAutoSave : UndoRedo::kCheckpoint;
        root.steps.push_back(std::move(s));
    }
    const DocumentData::ptr_t& doc = states[index].first;
    // The chosen document is stored twice, as the base and in the opened step that follows the
    // checkpoints. States A, B and a nameless C with chosen = -1 give the steps A, B, Open (C),
    // with index 2 selected.
    root.baseDocument = doc;
    Step opened;
    opened.document = doc;
    opened.name = openText;
    opened.kind = UndoRedo::kOpened;
    root.steps.push_back(std::move(opened));
    root.selected = int32_t(root.steps.size()) - 1;
    m_branchId = 0;
    return doc;
}

DocumentData::ptr_t UndoRedoTree::AddCheckpoint(const DocumentData::ptr_t& doc, const QString& name)
{
    return AddCheckpoint(std::vector<State>{State(doc, name)}, -1, false);
}

// ---- transactions -----------------------------------------------------------------

void UndoRedoTree::AddStep(const Step& step, bool merge)
{
    // A second opening replaces the snapshot and the name.
    m_pendingStep = step;
    // The active layers are kept apart from the document because they can be changed on the same
    // document object, and CurrentDocument has to put them back.
    m_snapshotActive = step.document ? step.document->Active() : ActiveLayers();
    m_merge = merge;
    m_pending = true;
}

bool UndoRedoTree::StorePendingStep(const DocumentData::ptr_t& doc)
{
    bool recorded = false;
    // Compares object identity, not content. Getting the snapshot object itself back means that
    // nothing changed, and the pending step is dropped without a record.
    if (m_pending && doc.get() != m_pendingStep.document.get()) {
        m_pendingStep.document = doc;
        UndoRedo::ptr_t branch = CurrentBranch();
        UndoRedo& b = *branch;
        // Read before pruning, since RemoveSteps moves the selection.
        const int i = b.selected;
        int first = i + 1;
        // On a merge the selected step goes too. With step 4 selected and the same kind and name,
        // removal starts at 4 and the new step takes its place; otherwise it starts at 5.
        if (m_merge && i >= 0 && i < int(b.steps.size()) && b.steps[size_t(i)].kind == m_pendingStep.kind &&
            b.steps[size_t(i)].name == m_pendingStep.name)
            first = i;
        TruncateAfter(b, first);
        // Trimming comes before the append and therefore makes room for one more step.
        TrimToLimit(b);
        b.steps.push_back(std::move(m_pendingStep));
        b.selected = int32_t(b.steps.size()) - 1;
        recorded = true;
    }
    // Runs whether or not a step was recorded, so the transaction is closed in either case and the
    // snapshot is released.
    m_pendingStep = Step();
    m_snapshotActive.Clear();
    m_pending = false;
    m_merge = false;
    return recorded;
}

// Not a plain getter: it ends the transaction and discards the pending step. Without a snapshot it
// returns the document at the current position.
DocumentData::ptr_t UndoRedoTree::CurrentDocument()
{
    // Holds its own reference, because m_pendingStep is reset before the document is returned.
    DocumentData::ptr_t snap = m_pendingStep.document;
    // The snapshot goes back with the selection it had when the step opened.
    if (snap && snap->Active() != m_snapshotActive)
        snap->SetActiveLayers(m_snapshotActive);
    m_pending = false;
    m_merge = false;
    m_pendingStep = Step();
    m_snapshotActive.Clear();
    if (!snap)
        return StepAtPosition().document;
    return snap;
}

// ---- pruning ----------------------------------------------------------------------

bool UndoRedoTree::IsProtected(const Step& step, bool protect) const
{
    // Checkpoints and the opened state are protected whatever the flag says; protect only adds
    // changes whose document has a non-zero Reserved() word.
    return step.kind != UndoRedo::kChange || (protect && step.document && step.document->Reserved() != 0);
}

void UndoRedoTree::TruncateAfter(UndoRedo& branch, int first)
{
    if (first < int(branch.steps.size()))
        RemoveSteps(branch, first, int(branch.steps.size()) - 1, true);
    if (&branch == m_root.get())
        return;
    int at = -1;
    // Climbs to the root, because the later steps of a parent no longer follow from the new state.
    // If step 2 of a five-step root holds this branch, root steps 3 and 4 are removed too, and
    // step 2 stays.
    if (UndoRedo* parent = ParentOf(&branch, &at))
        TruncateAfter(*parent, at + 1);
}

// Removes first to last inclusive, with last clamped to the end; a first outside the list does
// nothing. Protection applies in the root only, and the selection moves as a side effect.
void UndoRedoTree::RemoveSteps(UndoRedo& branch, int first, int last, bool protect)
{
    const int count = int(branch.steps.size());
    if (first < 0 || first >= count)
        return;
    last = std::min(last, count - 1);
    if (&branch != m_root.get()) {
        if (last < first)
            return;
        branch.steps.erase(branch.steps.begin() + first, branch.steps.begin() + last + 1);
        // Selects the step before the gap; when first is 0 that is -1, the base document.
        branch.selected = first - 1;
        return;
    }
    auto& steps = branch.steps;
    // Protected steps at the start of the range stay where they are, so g is the first step that
    // really goes. If it lies past last there is nothing to remove, and the selection is left
    // alone.
    int g = first;
    while (g < count && IsProtected(steps[size_t(g)], protect))
        ++g;
    if (g > last)
        return;
    // Protected steps further inside the range are copied out first, so that the range can be
    // erased in one piece.
    std::vector<Step> aside;
    for (int j = g + 1; j <= last; ++j)
        if (IsProtected(steps[size_t(j)], protect))
            aside.push_back(steps[size_t(j)]);
    steps.erase(steps.begin() + g, steps.begin() + last + 1);
    if (!aside.empty()) {
        // Insertion point for checkpoints: the opened step if it lies before the gap, otherwise
        // the gap itself.
        int k = g;
        for (int j = 0; j < g; ++j)
            if (steps[size_t(j)].kind == UndoRedo::kOpened) {
                k = j;
                break;
            }
        // A step kept only for its document stays where the range was;
        // checkpoints go in front of the opened state.
        auto f = aside.end();
        if (protect)
            f = std::find_if(aside.begin(), aside.end(), [](const Step& s) { return s.kind == UndoRedo::kChange; });
        if (f == aside.end()) {
            steps.insert(steps.begin() + k, aside.begin(), aside.end());
        } else if (aside.size() == 1) {
            steps.insert(steps.begin() + g, aside.front());
        } else {
            Step kept = *f;
            aside.erase(f);
            // The checkpoints inserted first push the gap back by n - 1. For checkpoint, opened,
            // change, checkpoint X, kept change K, removing 2 to 4 gives g = 2, k = 1 and n = 2: X
            // goes to index 1 and K to index 3, right after the opened step.
            const int n = int(aside.size()) + 1;
            steps.insert(steps.begin() + k, aside.begin(), aside.end());
            steps.insert(steps.begin() + (g + n - 1), std::move(kept));
        }
    }
    // Clamped to a step that exists, or -1 for an empty list. StorePendingStep sets the selection
    // again after its append.
    branch.selected = std::min(g, int(steps.size()) - 1);
}

void UndoRedoTree::TrimToLimit(UndoRedo& branch)
{
    const int count = int(branch.steps.size());
    if (m_limit == -1 || count < m_limit)
        return;
    // One more than the excess, to leave room for the step about to be appended: with a limit of
    // 20 and 20 steps, one goes.
    int n = count - m_limit + 1;
    if (&branch != m_root.get()) {
        if (n > 0)
            RemoveSteps(branch, 0, n - 1, true);
        return;
    }
    int i = 0;
    // Leading protected steps do not count against the limit. With a limit of 5, a checkpoint, an
    // opened state and 5 changes, n falls from 3 to 1, and only the oldest change is removed.
    while (i < count && IsProtected(branch.steps[size_t(i)], true)) {
        ++i;
        --n;
    }
    int left = n;
    if (left <= 0)
        return;
    // If at least as many protected steps lie further on as there are steps left to drop, nothing
    // is removed.
    for (int j = i; j < count; ++j) {
        if (IsProtected(branch.steps[size_t(j)], true) && --left <= 0)
            return;
    }
    if (n > 0)
        RemoveSteps(branch, i, i + n - 1, true);
}

// ---- positions ----------------------------------------------------------------------

UndoRedo::ptr_t UndoRedoTree::CurrentBranch() const
{
    // Follows the selected steps down from the root. It finds the branch m_branchId only while
    // every ancestor selects the step that holds the next branch, which SetPosition arranges. If
    // the chain breaks, the deepest branch reached is returned.
    UndoRedo::ptr_t b = m_root;
    while (b->branchId != m_branchId) {
        if (b->selected < 0 || b->selected >= int(b->steps.size()))
            break;
        const UndoRedo::ptr_t& next = b->steps[size_t(b->selected)].subBranch;
        if (!next)
            break;
        b = next;
    }
    return b;
}

int UndoRedoTree::Position() const { return CurrentBranch()->selected; }

int UndoRedoTree::Count() const { return int(CurrentBranch()->steps.size()); }

// An index out of range throws std::out_of_range. The reference points into the branch's step
// list, so do not keep it across a call that records or removes steps.
const UndoRedoTree::Step& UndoRedoTree::StepAt(int i) const { return CurrentBranch()->steps.at(size_t(i)); }

UndoRedoTree::Step UndoRedoTree::StepAtPosition() const
{
    const UndoRedo::ptr_t b = CurrentBranch();
    if (b->selected >= 0 && b->selected < int(b->steps.size()))
        return b->steps[size_t(b->selected)];
    // For a selection that is neither a step nor -1 the result is an empty step without a
    // document.
    Step s;
    if (b->selected == -1)
        s.document = b->baseDocument;
    return s;
}

// Returns null for the root or a branch not in the tree, and leaves index unset then.
UndoRedo* UndoRedoTree::ParentOf(const UndoRedo* branch, int* index) const
{
    // Along the selected steps first, then through the whole tree.
    for (UndoRedo* b = m_root.get(); b;) {
        if (b->selected < 0 || b->selected >= int(b->steps.size()))
            break;
        UndoRedo* sub = b->steps[size_t(b->selected)].subBranch.get();
        if (sub == branch) {
            *index = b->selected;
            return b;
        }
        b = sub;
    }
    // Needed for a branch that is off the selected road; it searches depth first.
    std::function<UndoRedo*(UndoRedo*)> search = [&](UndoRedo* b) -> UndoRedo* {
        for (size_t i = 0; i < b->steps.size(); ++i) {
            UndoRedo* sub = b->steps[i].subBranch.get();
            if (!sub)
                continue;
            if (sub == branch) {
                *index = int(i);
                return b;
            }
            if (UndoRedo* found = search(sub))
                return found;
        }
        return nullptr;
    };
    return search(m_root.get());
}

bool UndoRedoTree::PathTo(int branchId, std::vector<std::pair<UndoRedo*, int>>& path) const
{
    // Each entry: a branch and the step of its parent that holds it.
    std::function<bool(UndoRedo*, int)> search = [&](UndoRedo* b, int at) -> bool {
        // Pushed on the way down and popped on failure, so success leaves the road from the root
        // (its own index is -1) to the target, and failure leaves the list empty.
        path.emplace_back(b, at);
        if (b->branchId == branchId)
            return true;
        for (size_t i = 0; i < b->steps.size(); ++i)
            if (b->steps[i].subBranch && search(b->steps[i].subBranch.get(), int(i)))
                return true;
        path.pop_back();
        return false;
    };
    path.clear();
    return search(m_root.get(), -1);
}

bool UndoRedoTree::SetPosition(int branchId, int index)
{
    auto refuse = [&] {
        qCCritical(lcDoc()).noquote() << QString::asprintf("UndoRedoTree::SetPosition: Invalid position(%d[%d] )\n",
                                                           branchId, index);
        return false;
    };
    if (branchId == m_branchId) {
        UndoRedo::ptr_t b = CurrentBranch();
        // Reselecting the current index is accepted without a range check.
        if (index != b->selected && (index < -1 || index >= int(b->steps.size())))
            return refuse();
        b->selected = index;
        return true;
    }
    // Another branch. Leaving the current road below the part it shares
    // with the target's brings back the tree as it was when that branch was
    // entered; then every branch on the road to the target selects the step
    // that holds the next one, and each branch entered keeps a copy of the
    // tree and its parent's selection.
    std::vector<std::pair<UndoRedo*, int>> path, current;
    if (!PathTo(branchId, path))
        return refuse();
    PathTo(m_branchId, current);
    auto commonPrefix = [&] {
        // Compares branch objects, not ids, so the result holds only while both paths come from
        // the same m_root.
        size_t n = 0;
        while (n < path.size() && n < current.size() && path[n].first == current[n].first)
            ++n;
        return n;
    };
    size_t common = commonPrefix();
    if (common > 0 && common < current.size() && current[common].first->savedRoot) {
        UndoRedo* below = current[common].first;
        const int parentId = current[common - 1].first->branchId;
        const int parentIndex = below->savedParentIndex;
        // Keeps the replaced tree alive: below points into it, and a refusal has to put it back.
        UndoRedo::ptr_t previous = m_root;
        m_root = below->savedRoot;
        std::vector<std::pair<UndoRedo*, int>> parentPath;
        // The target and index are checked against the restored tree, which may lack branches or
        // steps added since the snapshot was taken.
        if (!PathTo(branchId, path) || index < -1 || index >= int(path.back().first->steps.size()) ||
            !PathTo(parentId, parentPath)) {
            m_root = previous;
            return refuse();
        }
        parentPath.back().first->selected = parentIndex;
        // The restored tree consists of other objects, so the current path and the shared part
        // must be worked out again.
        PathTo(m_branchId, current);
        common = commonPrefix();
    } else if (index < -1 || index >= int(path.back().first->steps.size())) {
        return refuse();
    }
    for (size_t i = 1; i < path.size(); ++i) {
        UndoRedo* parent = path[i - 1].first;
        UndoRedo* child = path[i].first;
        if (i >= common) {
            // Both values must be saved before the parent's selection is overwritten. If the root
            // is at 5 and enters a branch held by step 2, the branch keeps 5 and a copy of the
            // tree still selecting 5, and the root then selects 2.
            child->savedParentIndex = parent->selected;
            child->savedRoot = UndoRedo::ptr_t(new UndoRedo(*m_root));
        }
        parent->selected = path[i].second;
    }
    path.back().first->selected = index;
    m_branchId = branchId;
    return true;
}

bool UndoRedoTree::CanUndo() const
{
    if (m_pending)
        return false;
    const UndoRedo::ptr_t b = CurrentBranch();
    // The lowest position undo may reach: the opened step if the branch has one, otherwise the
    // base document, or step 0 without a base. With two checkpoints and the opened state at 2,
    // undo is possible from 3 but not from 2.
    int floor = b->baseDocument ? -1 : 0;
    for (size_t j = 0; j < b->steps.size(); ++j)
        if (b->steps[j].kind == UndoRedo::kOpened) {
            floor = int(j);
            break;
        }
    return b->selected > floor;
}

bool UndoRedoTree::CanRedo() const
{
    if (m_pending)
        return false;
    const UndoRedo::ptr_t b = CurrentBranch();
    return b->selected + 1 < int(b->steps.size());
}

// ---- document lists ---------------------------------------------------------------

void UndoRedoTree::DocumentsBeforePosition(std::vector<DocumentData::ptr_t>& list) const
{
    const UndoRedo::ptr_t current = CurrentBranch();
    const DocumentData* s = nullptr;
    if (current->selected >= 0 && current->selected < int(current->steps.size()))
        s = current->steps[size_t(current->selected)].document.get();
    if (current.get() == m_root.get() && !s)
        return;
    const UndoRedo* b = m_root.get();
    for (size_t i = 0; b && i < b->steps.size(); ++i) {
        const Step& step = b->steps[i];
        if (step.document.get() == s)
            return;
        if (step.subBranch) {
            b = step.subBranch.get();
            // Wraps to 0 at the loop's increment, so the walk goes on with the first step of the
            // sub-branch.
            i = size_t(-1);
            continue;
        }
        list.push_back(step.document);
    }
}

void UndoRedoTree::DocumentsAfter(const DocumentData::ptr_t& doc, std::vector<DocumentData::ptr_t>& list) const
{
    if (!doc)
        return;
    // Stops at the first step holding this document object and lists only the later steps of that
    // same branch, without entering their sub-branches.
    std::function<bool(const UndoRedo&)> search = [&](const UndoRedo& b) -> bool {
        for (size_t i = 0; i < b.steps.size(); ++i) {
            if (b.steps[i].document.get() == doc.get()) {
                for (size_t j = i + 1; j < b.steps.size(); ++j)
                    list.push_back(b.steps[j].document);
                return true;
            }
            if (b.steps[i].subBranch && search(*b.steps[i].subBranch))
                return true;
        }
        return false;
    };
    search(*m_root);
}

// Exchanges the complete state, including the limit and an open transaction, so a pending step
// moves along with its tree.
void UndoRedoTree::Swap(UndoRedoTree& other) noexcept
{
    std::swap(m_limit, other.m_limit);
    m_root.Swap(other.m_root);
    std::swap(m_branchId, other.m_branchId);
    std::swap(m_pending, other.m_pending);
    std::swap(m_merge, other.m_merge);
    std::swap(m_pendingStep, other.m_pendingStep);
    m_snapshotActive.Swap(other.m_snapshotActive);
}

} // namespace Zorpa::Document
