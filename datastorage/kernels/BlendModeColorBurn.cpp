// The Color Burn blend mode: its factory, its public entry and, through them, its 81
// channel-type instantiations (one file per mode keeps the build parallel).
#include "datastorage/kernels/BlendMode.h"
#include "datastorage/kernels/BlendModeTemplate.h"

namespace Zorpa::DataStorage {

ZORPA_DEFINE_BLEND_MODE(color_burn)

} // namespace Zorpa::DataStorage
