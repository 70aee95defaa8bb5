// SSE row kernels of the four-argument operations (mul3 and the three
// interpolations) for destinations of type uint16_t.
#include "datastorage/kernels/OpsRowsKernels.h"

namespace Zorpa::DataStorage::Detail {

#define ZK_MUL3(D, A, B, C) template void SseMul3Rows<D, A, B, C>(PieceSize, D*, const A*, const B*, const C*);
#define ZK_LERP(D, A, B, T) template void SseLerpRows<D, A, B, T>(PieceSize, D*, const A*, const B*, const T*);
#define ZK_LERPS(D, A, B, T)                                                                                           \
    template void SseLerpScaledRows<D, A, B, T>(PieceSize, WorkType<A, B, T>, D*, const A*, const B*, const T*);
#define ZK_LERPC(D, A, B) template void SseLerpConstRows<D, A, B>(PieceSize, WorkType<A, B>, D*, const A*, const B*);

ZK_EACH4(ZK_MUL3, uint16_t)
ZK_EACH4(ZK_LERP, uint16_t)
ZK_EACH4(ZK_LERPS, uint16_t)
ZK_EACH3(ZK_LERPC, uint16_t)

} // namespace Zorpa::DataStorage::Detail
