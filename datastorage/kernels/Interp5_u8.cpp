// The five-input interpolations with a uint8_t destination (27 combinations).
#include "datastorage/kernels/Interp5Impl.h"

namespace Zorpa::DataStorage::Detail {

BaseDataProcessing* CreateIpol5_u8(int firstType, int secondType, int weightType)
{
    return CreateIpol5For<uint8_t>(firstType, secondType, weightType);
}

} // namespace Zorpa::DataStorage::Detail
