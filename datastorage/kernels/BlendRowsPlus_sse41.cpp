// SSE row kernels of the Linear Dodge (plus) blend mode for the 81 channel-type
// combinations (one file per mode keeps the build parallel).
#include "datastorage/kernels/BlendRows_sse41.h"

namespace Zorpa::DataStorage::Simd {

ZORPA_INSTANTIATE_BLEND_ROWS(PlusFn)

} // namespace Zorpa::DataStorage::Simd
