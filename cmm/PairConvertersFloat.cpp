// Fixed-pair converters from float codes: to every float code and to the two
// 8-bit display layouts.
#include "cmm/PairConvertersTable.h"

namespace Zorpa::CMM::Detail {

void AddFloatPairs(std::vector<sPairEntry>& table)
{
    tPairRow<ZORPA_PAIR_FLOAT_CODES>::Add<ZORPA_PAIR_FLOAT_CODES>(table);
    tPairRow<kDisplayBgr8>::Add<0x40018u, 0x50008u, 0x60018u, 0x80020u>(table);
    tPairRow<kDisplayBgra8>::Add<0x40098u, 0x50088u, 0x60098u, 0x800a0u>(table);
}

} // namespace Zorpa::CMM::Detail
