// Factory and public entry of copy_not_zero; the file that instantiates its 27 type
// combinations.
#include "datastorage/kernels/Ops3.h"
#include "datastorage/kernels/OpsFactory.h"

namespace Zorpa::DataStorage {

template <class D, class A, class B>
ProcessingPtr DataProcessing_copy_not_zero<D, A, B>::Create(int dstType, int x1Type, int x2Type)
{
    return Detail::CreateProcessing3<DataProcessing_copy_not_zero>(dstType, x1Type, x2Type);
}

ProcessingPtr MakeProcessing_copy_not_zero(int dstType, int x1Type, int x2Type)
{
    return DataProcessing_copy_not_zero<uint8_t, uint8_t, uint8_t>::Create(dstType, x1Type, x2Type);
}

} // namespace Zorpa::DataStorage
