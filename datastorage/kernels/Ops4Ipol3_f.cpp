// ipol3 instantiations with a destination of type float.
#include "datastorage/kernels/Ops4.h"
#include "datastorage/kernels/OpsFactory.h"

namespace Zorpa::DataStorage::Detail {

template <class D>
BaseDataProcessing* NewIpol3(int x1Type, int x2Type, int tType);

template <>
BaseDataProcessing* NewIpol3<float>(int x1Type, int x2Type, int tType)
{
    return NewProcessing4ForDst<DataProcessing_ipol3, float>(x1Type, x2Type, tType);
}

} // namespace Zorpa::DataStorage::Detail
