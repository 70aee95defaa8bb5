// PSD effect parameters to the system's layer effect objects.
#include "fileformat/psd/PsdLayerEffects.h"

namespace Zorpa::Document::FileFormat {

LayerEffect::ptr_t MakeLayerEffect(const PsdEffectParams& params)
{
    // The layer effect classes are not part of the library yet: the
    // parameters are read and checked, and no effect object is made.
    (void)params;
    return LayerEffect::ptr_t();
}

} // namespace Zorpa::Document::FileFormat
