// The public entry of the five-input interpolation.
#include "datastorage/kernels/Interp5.h"

#include "datastorage/kernels/Interp5Impl.h"

namespace Zorpa::DataStorage {

// Selects a creator by destination type, which in turn resolves the two layer types and the weight
// type to one template instantiation.
ProcessingPtr MakeProcessing_ipol5(int dstType, int firstType, int secondType, int weightType)
{
    BaseDataProcessing* op = nullptr;
    switch (dstType) {
    case -1: op = Detail::CreateIpol5_u8(firstType, secondType, weightType); break;
    case -2: op = Detail::CreateIpol5_u16(firstType, secondType, weightType); break;
    case -3: op = Detail::CreateIpol5_f32(firstType, secondType, weightType); break;
    default: break;
    }
    // Null covers both an unlisted destination type, such as 0, and a creator that returned
    // nothing; callers then get a null pointer.
    if (!op)
        LogUnsupportedTypes(dstType, firstType, secondType);
    return ProcessingPtr(op);
}

} // namespace Zorpa::DataStorage
