// Component blend compositing with a uint16_t destination (27 combinations).
#include "datastorage/kernels/ComponentBlendImpl.h"

namespace Zorpa::DataStorage::Detail {

BaseDataProcessing* CreateHSL_u16(int x1Type, int x2Type, int a2Type)
{
    return CreateHSLFor<uint16_t>(x1Type, x2Type, a2Type);
}

} // namespace Zorpa::DataStorage::Detail
