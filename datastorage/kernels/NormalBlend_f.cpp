// Normal-blend instantiations with a destination of type float.
#include "datastorage/kernels/NormalBlend.h"
#include "datastorage/kernels/OpsFactory.h"

namespace Zorpa::DataStorage::Detail {

template <class D>
BaseDataProcessing* NewBlend(int xType, int x2Type, int a2Type);

template <>
BaseDataProcessing* NewBlend<float>(int xType, int x2Type, int a2Type)
{
    return NewProcessing4ForDst<DataProcessing_blend, float>(xType, x2Type, a2Type);
}

} // namespace Zorpa::DataStorage::Detail
