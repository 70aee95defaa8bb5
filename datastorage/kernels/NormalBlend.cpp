// Factory and public entry of the normal blend. The 81 instantiations are
// spread over NormalBlend_<destination type>.cpp.
#include "datastorage/kernels/NormalBlend.h"
#include "datastorage/kernels/OpsFactory.h"

namespace Zorpa::DataStorage {

namespace Detail {
template <class D>
BaseDataProcessing* NewBlend(int xType, int x2Type, int a2Type);
}

template <class D, class X, class B, class T>
ProcessingPtr DataProcessing_blend<D, X, B, T>::Create(int dstType, int x1Type, int x2Type, int a2Type)
{
    return Detail::CreateByDst(
        dstType, x1Type, x2Type, a2Type,
        [](auto d, int a, int b, int c) { return Detail::NewBlend<typename decltype(d)::type>(a, b, c); }, x2Type);
}

ProcessingPtr MakeProcessing_blend(int dstType, int x1Type, int a1Type, int x2Type, int a2Type)
{
    // Refused, not fatal: a mismatched caller gets a null handle.
    if (!CheckSameX1A1(x1Type, a1Type))
        return ProcessingPtr();
    return DataProcessing_blend<uint8_t, uint8_t, uint8_t, uint8_t>::Create(dstType, x1Type, x2Type, a2Type);
}

} // namespace Zorpa::DataStorage
