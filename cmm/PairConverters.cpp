// Lookup of the fixed-pair converters by their two codes.
#include "cmm/PairConverters.h"

#include "cmm/PairConvertersTable.h"

#include <algorithm>
#include <vector>

namespace Zorpa::CMM {

namespace {

// Finds the converter for two format codes by binary search in a sorted table and builds it
// through the entry's factory function. Sorting and searching share one ordering, source code
// first and destination second, and must keep doing so.
bool Before(const Detail::sPairEntry& a, const Detail::sPairEntry& b)
{
    return a.source != b.source ? a.source < b.source : a.destination < b.destination;
}

// Built once, on first use; read-only afterwards.
const std::vector<Detail::sPairEntry>& Table()
{
    static const std::vector<Detail::sPairEntry> table = [] {
        std::vector<Detail::sPairEntry> t;
        // 72 float, 137 8-bit and 136 16-bit pairs make 345; another total would cost a
        // reallocation or leave spare room.
        t.reserve(345);
        Detail::AddFloatPairs(t);
        Detail::Add8BitPairs(t);
        Detail::Add16BitPairs(t);
        std::sort(t.begin(), t.end(), Before);
        return t;
    }();
    return table;
}

const Detail::sPairEntry* Find(uint32_t source, uint32_t destination)
{
    const auto& table = Table();
    const Detail::sPairEntry key{source, destination, nullptr};
    auto it = std::lower_bound(table.begin(), table.end(), key, Before);
    // The search stops at the first entry not below the key, which may be another pair: 0x40018 to
    // 0x40019 lands on 0x40018 to 0x40098.
    if (it == table.end() || it->source != source || it->destination != destination)
        return nullptr;
    return &*it;
}

} // namespace

bool HasPairConverter(uint32_t sourceCode, uint32_t destinationCode)
{
    return Find(sourceCode, destinationCode) != nullptr;
}

cProcessing::ptr_t CreatePairConverter(uint32_t sourceCode, uint32_t destinationCode, const cXForm::ptr_t& transform)
{
    if (!transform || !transform->IsValid())
        return cProcessing::ptr_t();
    const Detail::sPairEntry* entry = Find(sourceCode, destinationCode);
    if (!entry)
        return cProcessing::ptr_t();
    return cProcessing::ptr_t(entry->make(transform));
}

cProcessing::ptr_t CreatePairConverter(const cXForm::ptr_t& transform)
{
    // The codes are read through the pointer, so null must be caught before the other overload's
    // own check.
    if (!transform)
        return cProcessing::ptr_t();
    return CreatePairConverter(transform->inputFormat, transform->outputFormat, transform);
}

} // namespace Zorpa::CMM
