// Fixed-pair converters from 8-bit codes: to every 8- and 16-bit code and to
// the two 8-bit display layouts.
#include "cmm/PairConvertersTable.h"

namespace Zorpa::CMM::Detail {

void Add8BitPairs(std::vector<sPairEntry>& table)
{
    tPairRow<ZORPA_PAIR_8BIT_CODES, ZORPA_PAIR_16BIT_CODES>::Add<ZORPA_PAIR_8BIT_CODES>(table);
    tPairRow<kDisplayBgr8>::Add<0x40019u, 0x50009u, 0x60019u, 0x80021u>(table);
    tPairRow<kDisplayBgra8>::Add<0x40099u, 0x50089u, 0x60099u, 0x800a1u, kDisplayBgra8>(table);
}

} // namespace Zorpa::CMM::Detail
