// The Linear Dodge of the Lab chroma channels (plus_ab): its factory, its
// public entry and, through them, its 81 channel-type instantiations.
#include "datastorage/kernels/BlendMode.h"
#include "datastorage/kernels/BlendModeTemplate.h"

namespace Zorpa::DataStorage {

ZORPA_DEFINE_BLEND_MODE(plus_ab)

} // namespace Zorpa::DataStorage
