// SSE row kernels of the normal blend over an alpha backdrop, instantiated
// for every type combination (x1 and a1 share one type).
#include "datastorage/kernels/OpsRowsKernels.h"

namespace Zorpa::DataStorage::Detail {

#define ZK_NB(D, X, B, T)                                                                                              \
    template void SseNormalBlendRows<D, X, B, T>(PieceSize, float, D*, const X*, const X*, const B*, const T*);
#define ZK_NBC(D, X, B)                                                                                                \
    template void SseNormalBlendConstRows<D, X, B>(PieceSize, float, D*, const X*, const X*, const B*);

ZK_EACH4(ZK_NB, uint8_t)
ZK_EACH4(ZK_NB, uint16_t)
ZK_EACH4(ZK_NB, float)
ZK_EACH3(ZK_NBC, uint8_t)
ZK_EACH3(ZK_NBC, uint16_t)
ZK_EACH3(ZK_NBC, float)

} // namespace Zorpa::DataStorage::Detail
