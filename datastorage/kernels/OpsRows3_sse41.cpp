// SSE row kernels of the three-argument operations (mul, invert_mul, the
// alpha union and its scaled forms), instantiated for every type combination.
#include "datastorage/kernels/OpsRowsKernels.h"

namespace Zorpa::DataStorage::Detail {

#define ZK_MUL(D, A, B) template void SseMulRows<D, A, B>(PieceSize, D*, const A*, const B*);
#define ZK_INVMUL(D, A, B) template void SseInvertMulRows<D, A, B>(PieceSize, D*, const A*, const B*);
#define ZK_UNION(D, A, B) template void SseAlphaUnionRows<D, A, B>(PieceSize, float, D*, const A*, const B*);
#define ZK_UNIONC(D, A) template void SseAlphaUnionConstRows<D, A>(PieceSize, float, D*, const A*);
#define ZK_SCALE(D, B) template void SseScaleRows<D, B>(PieceSize, B, D*, const B*);

#define ZK_ALL3(D)                                                                                                     \
    ZK_EACH3(ZK_MUL, D) ZK_EACH3(ZK_INVMUL, D) ZK_EACH3(ZK_UNION, D) ZK_EACH2(ZK_UNIONC, D) ZK_EACH2(ZK_SCALE, D)
ZK_ALL3(uint8_t)
ZK_ALL3(uint16_t)
ZK_ALL3(float)

} // namespace Zorpa::DataStorage::Detail
