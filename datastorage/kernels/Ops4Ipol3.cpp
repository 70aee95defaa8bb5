// Factory and public entry of ipol3. The 81 instantiations are spread over
// Ops4Ipol3_<destination type>.cpp.
#include "datastorage/kernels/Ops4.h"
#include "datastorage/kernels/OpsFactory.h"

namespace Zorpa::DataStorage {

namespace Detail {
// No body here: explicit specializations such as NewIpol3<float> supply it, so their signatures
// must match this one.
template <class D>
BaseDataProcessing* NewIpol3(int x1Type, int x2Type, int tType);
}

template <class D, class A, class B, class T>
ProcessingPtr DataProcessing_ipol3<D, A, B, T>::Create(int dstType, int x1Type, int x2Type, int tType)
{
    // The tag d carries the destination type; the trailing x2Type serves only the log line written
    // when the result is null.
    return Detail::CreateByDst(
        dstType, x1Type, x2Type, tType,
        [](auto d, int a, int b, int c) { return Detail::NewIpol3<typename decltype(d)::type>(a, b, c); }, x2Type);
}

ProcessingPtr MakeProcessing_ipol3(int dstType, int x1Type, int x2Type, int tType)
{
    // These uint8_t arguments only name a class to reach the static Create; the runtime codes pick
    // the types.
    return DataProcessing_ipol3<uint8_t, uint8_t, uint8_t, uint8_t>::Create(dstType, x1Type, x2Type, tType);
}

} // namespace Zorpa::DataStorage
