// Normal-blend instantiations with a destination of type uint16_t.
#include "datastorage/kernels/NormalBlend.h"
#include "datastorage/kernels/OpsFactory.h"

namespace Zorpa::DataStorage::Detail {

template <class D>
BaseDataProcessing* NewBlend(int xType, int x2Type, int a2Type);

template <>
BaseDataProcessing* NewBlend<uint16_t>(int xType, int x2Type, int a2Type)
{
    return NewProcessing4ForDst<DataProcessing_blend, uint16_t>(xType, x2Type, a2Type);
}

} // namespace Zorpa::DataStorage::Detail
