// Factory and public entry of mul3; instantiates its 81 type combinations.
#include "datastorage/kernels/Ops4.h"
#include "datastorage/kernels/OpsFactory.h"

namespace Zorpa::DataStorage {

template <class D, class A, class B, class C>
ProcessingPtr DataProcessing_mul3<D, A, B, C>::Create(int dstType, int x1Type, int x2Type, int x3Type)
{
    return Detail::CreateProcessing4<DataProcessing_mul3>(dstType, x1Type, x2Type, x3Type);
}

ProcessingPtr MakeProcessing_mul3(int dstType, int x1Type, int x2Type, int x3Type)
{
    return DataProcessing_mul3<uint8_t, uint8_t, uint8_t, uint8_t>::Create(dstType, x1Type, x2Type, x3Type);
}

} // namespace Zorpa::DataStorage
