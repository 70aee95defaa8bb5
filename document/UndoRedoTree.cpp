// Linear undo history over shared document states.
#include "document/UndoRedoTree.h"

#include <utility>

namespace Zorpa::Document {

DocumentData::ptr_t UndoRedoTree::AddCheckpoint(const DocumentData::ptr_t& doc, const QString& name)
{
    m_steps.clear();
    m_steps.push_back(Step{doc, name, QString()});
    m_position = 0;
    m_pending = false;
    m_pendingStep = Step();
    return doc;
}

void UndoRedoTree::AddStep(const Step& step, bool merge)
{
    // A second opening replaces the snapshot and the name.
    m_pendingStep = step;
    m_snapshotActive = step.document ? step.document->Active() : ActiveLayers();
    m_merge = merge;
    m_pending = true;
}

bool UndoRedoTree::StorePendingStep(const DocumentData::ptr_t& doc)
{
    const bool changed = m_pending && doc.get() != m_pendingStep.document.get();
    m_pending = false;
    if (!changed) {
        m_pendingStep = Step();
        return false;
    }
    Step s{doc, m_pendingStep.name, m_pendingStep.icon};
    m_pendingStep = Step();
    if (m_position + 1 < Count())
        m_steps.erase(m_steps.begin() + (m_position + 1), m_steps.end());
    if (m_merge && m_position > 0) {
        m_steps[size_t(m_position)] = s;
    } else {
        m_steps.push_back(s);
        ++m_position;
    }
    if (m_limit > 0 && Count() > m_limit + 1) {
        const int drop = Count() - (m_limit + 1);
        m_steps.erase(m_steps.begin(), m_steps.begin() + drop);
        m_position -= drop;
    }
    return true;
}

DocumentData::ptr_t UndoRedoTree::CurrentDocument()
{
    DocumentData::ptr_t snap = m_pendingStep.document;
    m_pending = false;
    m_pendingStep = Step();
    if (!snap)
        return StepAtPosition();
    return snap;
}

DocumentData::ptr_t UndoRedoTree::StepAtPosition() const
{
    if (m_position < 0 || m_position >= Count())
        return DocumentData::ptr_t();
    return m_steps[size_t(m_position)].document;
}

bool UndoRedoTree::SetPosition(int position)
{
    if (m_pending || position < 0 || position >= Count())
        return false;
    m_position = position;
    return true;
}

void UndoRedoTree::Swap(UndoRedoTree& other) noexcept
{
    std::swap(m_steps, other.m_steps);
    std::swap(m_position, other.m_position);
    std::swap(m_pending, other.m_pending);
    std::swap(m_merge, other.m_merge);
    std::swap(m_pendingStep, other.m_pendingStep);
    m_snapshotActive.Swap(other.m_snapshotActive);
    std::swap(m_limit, other.m_limit);
}

} // namespace Zorpa::Document
