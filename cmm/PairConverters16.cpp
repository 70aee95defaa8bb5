// Fixed-pair converters from 16-bit codes: to every 8- and 16-bit code and to
// the two 8-bit display layouts.
#include "cmm/PairConvertersTable.h"

namespace Zorpa::CMM::Detail {

void Add16BitPairs(std::vector<sPairEntry>& table)
{
    tPairRow<ZORPA_PAIR_8BIT_CODES, ZORPA_PAIR_16BIT_CODES>::Add<ZORPA_PAIR_16BIT_CODES>(table);
    tPairRow<kDisplayBgr8>::Add<0x4001au, 0x5000au, 0x6001au, 0x80022u>(table);
    tPairRow<kDisplayBgra8>::Add<0x4009au, 0x5008au, 0x6009au, 0x800a2u>(table);
}

} // namespace Zorpa::CMM::Detail
