// The five-input interpolations with a float destination (27 combinations).
#include "datastorage/kernels/Interp5Impl.h"

namespace Zorpa::DataStorage::Detail {

BaseDataProcessing* CreateIpol5_f32(int firstType, int secondType, int weightType)
{
    return CreateIpol5For<float>(firstType, secondType, weightType);
}

} // namespace Zorpa::DataStorage::Detail
