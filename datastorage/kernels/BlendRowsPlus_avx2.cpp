// AVX2 row kernels of the Linear Dodge (plus) blend mode for the 81 channel-type
// combinations (one file per mode keeps the build parallel).
#include "datastorage/kernels/BlendRows_avx2.h"

namespace Zorpa::DataStorage::Simd {

ZORPA_INSTANTIATE_BLEND_ROWS_AVX2(PlusFn)

} // namespace Zorpa::DataStorage::Simd
