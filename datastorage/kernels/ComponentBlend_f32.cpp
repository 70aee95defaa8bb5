// Component blend compositing with a float destination (27 combinations).
#include "datastorage/kernels/ComponentBlendImpl.h"

namespace Zorpa::DataStorage::Detail {

BaseDataProcessing* CreateHSL_f32(int x1Type, int x2Type, int a2Type)
{
    return CreateHSLFor<float>(x1Type, x2Type, a2Type);
}

} // namespace Zorpa::DataStorage::Detail
