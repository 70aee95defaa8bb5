// The public entry of the component blend compositing.
#include "datastorage/kernels/ComponentBlend.h"

#include "datastorage/DsLog.h"
#include "datastorage/kernels/ComponentBlendImpl.h"

namespace Zorpa::DataStorage {

ProcessingPtr MakeBlendProcessing(int dstType, int x1Type, int a1Type, int x2Type, int a2Type, int bType)
{
    // A caller's breach of the contract: refused with a null handle rather
    // than ending the process.
    if (a1Type != x1Type) {
        qCCritical(lcDs(), "Assert a1 channelType same as x1 channelType\n");
        return ProcessingPtr();
    }
    if (bType != SampleTraits<float>::kType) {
        qCCritical(lcDs(), "Assert x3 channelType same as x1 channelType\n");
        return ProcessingPtr();
    }
    BaseDataProcessing* op = nullptr;
    switch (dstType) {
    case -1: op = Detail::CreateHSL_u8(x1Type, x2Type, a2Type); break;
    case -2: op = Detail::CreateHSL_u16(x1Type, x2Type, a2Type); break;
    case -3: op = Detail::CreateHSL_f32(x1Type, x2Type, a2Type); break;
    default: break;
    }
    if (!op)
        LogUnsupportedTypes(dstType, x1Type, x2Type);
    return ProcessingPtr(op);
}

} // namespace Zorpa::DataStorage
