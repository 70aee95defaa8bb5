// The undo history of a workspace: a tree of branches of document states.
// Documents are copy-on-write, so consecutive states share everything the
// step between them did not touch, and a step costs only what changed.
//
// A branch (UndoRedo) holds the state before its first step (the base
// document), its steps oldest first, and the selected step (-1: the base
// document). The root branch has id 0; a step may carry a sub-branch that
// continues from it, and the position names the branch that holds the
// current state.
//
// A transaction opens a pending step (AddStep), which keeps the document of
// that moment as its snapshot; StorePendingStep closes it, recording a new
// step when the document object changed; CurrentDocument cancels it and
// gives the snapshot back. Recording after the selection drops the steps
// after it, except protected ones: checkpoints (kind 2, 3), the opened
// state (kind 1) and, where asked, steps whose document has a non-zero
// Reserved() word (the keep flag, cleared on every copy). Checkpoints that
// fall in a dropped range move in front of the opened-state step.
#pragma once

#include "datastorage/RefCounted.h"
#include "document/DocumentData.h"

#include <QString>

#include <utility>
#include <vector>

namespace Zorpa::Document {

class UndoRedoTree;

class UndoRedo : public RefCounted<MultiThreadedLocks>
{
public:
    using ptr_t = SharedPtr<UndoRedo>;

    enum Kind : int32_t {
        kChange = 0,
        kOpened = 1,
        kCheckpoint = 2,
        kAutoSave = 3,
    };

    struct sStep
    {
        DocumentData::ptr_t document;
        QString name;
        QString icon;
        ptr_t subBranch;
        int32_t kind = kChange;
    };

    UndoRedo() = default;
    explicit UndoRedo(int32_t id) : branchId(id) {}
    UndoRedo(const UndoRedo& other);
    ~UndoRedo() override;

    int32_t branchId = 0;
    DocumentData::ptr_t baseDocument;
    std::vector<sStep> steps;
    int32_t selected = -1;

    // Taken when the position enters this branch from elsewhere: a deep copy
    // of the whole tree and the parent's selection. Leaving the branch for
    // one outside it restores both.
    ptr_t savedRoot;
    int32_t savedParentIndex = -1;
};

class UndoRedoTree
{
public:
    using Step = UndoRedo::sStep;
    using State = std::pair<DocumentData::ptr_t, QString>;

    static const QString& CheckpointIcon();

    UndoRedoTree();

    // The largest number of steps a branch keeps; 0 or less: unlimited (-1).
    void SetLimit(int limit) { m_limit = limit <= 0 ? -1 : limit; }
    int Limit() const { return m_limit; }

    // Fills a new tree with the states of an opened file: every named state
    // becomes a checkpoint ("$AUTO_SAVE$" an automatic one, "Auto Save"),
    // a nameless last state is left out, and the chosen state (negative:
    // the last) ends the root as the opened step, selected. Returns the
    // chosen state's document.
    DocumentData::ptr_t AddCheckpoint(const std::vector<State>& states, int chosen, bool asSmartObject);
    // One opened document named name.
    DocumentData::ptr_t AddCheckpoint(const DocumentData::ptr_t& doc, const QString& name);

    // Opens the pending step; with merge the closing replaces the selected
    // step when it has the same kind and name (repeated live edits).
    void AddStep(const Step& step, bool merge);
    // Closes the pending step with doc: a new step when doc differs from
    // the snapshot. Answers whether a step was recorded.
    bool StorePendingStep(const DocumentData::ptr_t& doc);
    // Cancels the pending step: the snapshot document.
    DocumentData::ptr_t CurrentDocument();

    bool IsPending() const { return m_pending; }
    const DocumentData::ptr_t& Snapshot() const { return m_pendingStep.document; }
    const ActiveLayers& SnapshotActive() const { return m_snapshotActive; }

    const UndoRedo::ptr_t& Root() const { return m_root; }
    // The branch holding the current state and its id.
    UndoRedo::ptr_t CurrentBranch() const;
    int CurrentBranchId() const { return m_branchId; }
    // The selected index and the steps of the current branch.
    int Position() const;
    int Count() const;
    const Step& StepAt(int i) const;
    // The selected step of the current branch; at index -1 a step whose
    // document is the branch's base document.
    Step StepAtPosition() const;

    // Selects index (-1: the base document) in the branch branchId. An
    // invalid index is logged and refused; the position stays.
    bool SetPosition(int branchId, int index);
    bool SetPosition(int index) { return SetPosition(m_branchId, index); }

    // Undo walks back to the opened state, never into the checkpoints in
    // front of it; redo walks forward over the later steps.
    bool CanUndo() const;
    bool CanRedo() const;

    // Every state before the current one, oldest first.
    void DocumentsBeforePosition(std::vector<DocumentData::ptr_t>& list) const;
    // The states after doc's step, in order; nothing when doc is not held.
    void DocumentsAfter(const DocumentData::ptr_t& doc, std::vector<DocumentData::ptr_t>& list) const;

    void Swap(UndoRedoTree& other) noexcept;

private:
    bool IsProtected(const Step& step, bool protect) const;
    void TruncateAfter(UndoRedo& branch, int first);
    void RemoveSteps(UndoRedo& branch, int first, int last, bool protect);
    void TrimToLimit(UndoRedo& branch);
    UndoRedo* ParentOf(const UndoRedo* branch, int* index) const;
    bool PathTo(int branchId, std::vector<std::pair<UndoRedo*, int>>& path) const;

    int m_limit = -1;
    UndoRedo::ptr_t m_root;
    int m_branchId = 0;
    bool m_pending = false;
    bool m_merge = false;
    Step m_pendingStep;
    ActiveLayers m_snapshotActive;
};

} // namespace Zorpa::Document
