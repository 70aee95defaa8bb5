// The undo history of a workspace: document states, oldest first, and the
// position of the current one. Documents are copy-on-write, so consecutive
// states share everything the step between them did not touch.
//
// A transaction opens a pending step (AddStep), which keeps the document of
// that moment as its snapshot; StorePendingStep closes it, recording a new
// state when the document object changed; CurrentDocument cancels it and
// gives the snapshot back. Steps after the position are dropped when a new
// one is recorded (one branch: the root, id 0).
#pragma once

#include "document/DocumentData.h"

#include <QString>

#include <vector>

namespace Zorpa::Document {

class UndoRedoTree
{
public:
    struct Step
    {
        DocumentData::ptr_t document;
        QString name;
        QString icon;
    };

    UndoRedoTree() = default;

    // Replaces the history by one state (the loaded document).
    DocumentData::ptr_t AddCheckpoint(const DocumentData::ptr_t& doc, const QString& name);
    // Opens the pending step; with merge the closing replaces the current
    // state instead of adding one after it (repeated live edits).
    void AddStep(const Step& step, bool merge);
    // Closes the pending step with doc: a new state when doc differs from
    // the snapshot. Answers whether a state was recorded.
    bool StorePendingStep(const DocumentData::ptr_t& doc);
    // Cancels the pending step: the snapshot document.
    DocumentData::ptr_t CurrentDocument();

    bool IsPending() const { return m_pending; }
    const DocumentData::ptr_t& Snapshot() const { return m_pendingStep.document; }
    const ActiveLayers& SnapshotActive() const { return m_snapshotActive; }
    int CurrentBranch() const { return 0; }
    int Position() const { return m_position; }
    int Count() const { return int(m_steps.size()); }
    const Step& StepAt(int i) const { return m_steps[size_t(i)]; }
    // The document of the current position (null for an empty history).
    DocumentData::ptr_t StepAtPosition() const;
    // Moves the position; false when out of range or a step is pending.
    bool SetPosition(int position);
    bool CanUndo() const { return !m_pending && m_position > 0; }
    bool CanRedo() const { return !m_pending && m_position + 1 < Count(); }

    void SetLimit(int limit) { m_limit = limit; }
    int Limit() const { return m_limit; }
    void Swap(UndoRedoTree& other) noexcept;

private:
    std::vector<Step> m_steps;
    int m_position = -1;
    bool m_pending = false;
    bool m_merge = false;
    Step m_pendingStep;
    ActiveLayers m_snapshotActive;
    int m_limit = 0; // 0: unlimited
};

} // namespace Zorpa::Document
