// The five-input interpolations with a uint16_t destination (27 combinations).
#include "datastorage/kernels/Interp5Impl.h"

namespace Zorpa::DataStorage::Detail {

BaseDataProcessing* CreateIpol5_u16(int firstType, int secondType, int weightType)
{
    return CreateIpol5For<uint16_t>(firstType, secondType, weightType);
}

} // namespace Zorpa::DataStorage::Detail
