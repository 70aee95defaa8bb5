// SSE row kernels of the four-argument operations (mul3 and the three
// interpolations) for destinations of type float.
#include "datastorage/kernels/OpsRowsKernels.h"

namespace Zorpa::DataStorage::Detail {

#define ZK_MUL3(D, A, B, C) template void SseMul3Rows<D, A, B, C>(PieceSize, D*, const A*, const B*, const C*);
#define ZK_LERP(D, A, B, T) template void SseLerpRows<D, A, B, T>(PieceSize, D*, const A*, const B*, const T*);
#define ZK_LERPS(D, A, B, T)                                                                                           \
    template void SseLerpScaledRows<D, A, B, T>(PieceSize, WorkType<A, B, T>, D*, const A*, const B*, const T*);
#define ZK_LERPC(D, A, B) template void SseLerpConstRows<D, A, B>(PieceSize, WorkType<A, B>, D*, const A*, const B*);

ZK_EACH4(ZK_MUL3, float)
ZK_EACH4(ZK_LERP, float)
ZK_EACH4(ZK_LERPS, float)
ZK_EACH3(ZK_LERPC, float)

} // namespace Zorpa::DataStorage::Detail
