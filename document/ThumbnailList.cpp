// The thumbnail list's operations that need no picture: see ThumbnailList.h.
#include "document/ThumbnailList.h"

namespace Zorpa::Document {

ThumbnailList::Store::~Store() = default;

// Clones the store, so the two lists share no pictures; a list without a store copies as one
// without.
ThumbnailList::ThumbnailList(const ThumbnailList& other) : m_store(other.m_store ? other.m_store->Clone() : nullptr) {}

ThumbnailList& ThumbnailList::operator=(const ThumbnailList& other)
{
    // The self-assignment check avoids a needless clone.
    if (this != &other)
        m_store = other.m_store ? other.m_store->Clone() : nullptr;
    return *this;
}

ThumbnailList::~ThumbnailList() = default;

bool ThumbnailList::Empty() const { return !m_store || m_store->Empty(); }

QString ThumbnailList::Stamp() const { return m_store ? m_store->Stamp() : QString(); }

// Without force, a stamp already present is kept. makeStamp runs only when its result is used.
void ThumbnailList::Restamp(bool force, const std::function<QString()>& makeStamp)
{
    // Also covers a missing store, which the lines below dereference.
    if (Empty())
        return;
    if (force || m_store->Stamp().isEmpty())
        m_store->SetStamp(makeStamp());
}

} // namespace Zorpa::Document
