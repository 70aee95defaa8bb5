// The table of fixed-pair converters, filled by the files that instantiate
// them (split so that the instantiations compile in parallel).
#pragma once

#include "cmm/PairConverters.h"

#include <vector>

namespace Zorpa::CMM::Detail {

struct sPairEntry
{
    uint32_t source;
    uint32_t destination;
    cProcessing* (*make)(const cXForm::ptr_t& transform);
};

template <uint32_t S, uint32_t D>
cProcessing* MakePairConverter(const cXForm::ptr_t& transform)
{
    return new DataStorage::tDefCMMProcessing<S, D>(transform);
}

// Every pair of one source with each destination of the pack.
template <uint32_t... Destinations>
struct tPairRow
{
    template <uint32_t... Sources>
    static void Add(std::vector<sPairEntry>& table)
    {
        (AddOne<Sources>(table), ...);
    }

private:
    template <uint32_t S>
    static void AddOne(std::vector<sPairEntry>& table)
    {
        (table.push_back({S, Destinations, &MakePairConverter<S, Destinations>}), ...);
    }
};

// The logical-order codes: four models, each without and with one alpha.
#define ZORPA_PAIR_FLOAT_CODES 0x40018u, 0x40098u, 0x50008u, 0x50088u, 0x60018u, 0x60098u, 0x80020u, 0x800a0u
#define ZORPA_PAIR_8BIT_CODES 0x40019u, 0x40099u, 0x50009u, 0x50089u, 0x60019u, 0x60099u, 0x80021u, 0x800a1u
#define ZORPA_PAIR_16BIT_CODES 0x4001au, 0x4009au, 0x5000au, 0x5008au, 0x6001au, 0x6009au, 0x80022u, 0x800a2u

constexpr uint32_t kDisplayBgr8 = 0x60419u;
constexpr uint32_t kDisplayBgra8 = 0x60c99u;

void AddFloatPairs(std::vector<sPairEntry>& table);
void Add8BitPairs(std::vector<sPairEntry>& table);
void Add16BitPairs(std::vector<sPairEntry>& table);

} // namespace Zorpa::CMM::Detail
