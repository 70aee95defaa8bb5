// AVX2 row kernels of the Multiply blend mode for the 81 channel-type
// combinations (one file per mode keeps the build parallel).
#include "datastorage/kernels/BlendRows_avx2.h"

namespace Zorpa::DataStorage::Simd {

ZORPA_INSTANTIATE_BLEND_ROWS_AVX2(MultiplyFn)

} // namespace Zorpa::DataStorage::Simd
